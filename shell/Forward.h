#pragma once

// Names of the shell's types, for headers that only pass pointers or references.

