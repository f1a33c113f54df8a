#pragma once

// Names of this library's types, for headers that only pass pointers or references.
