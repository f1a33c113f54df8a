#pragma once

// City and state of a five-character zip code, from the sorted record file "vokZipcodes.sbz" in
// the application folder.

#include "framework/Forward.h"

// True with both outputs set when the file holds the code; false with the outputs untouched.
bool lookupZipCode(const char* zip, vokString& city, vokString& state);
