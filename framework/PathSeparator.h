#pragma once

#include "framework/vokString.h"

// The separator that joins a folder and a file name in the program's (Windows) paths.
vokString getPathSeparator();
