#pragma once

// Names of the common business services' types, for headers that only pass pointers or references.

