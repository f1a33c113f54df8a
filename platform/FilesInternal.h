#pragma once

// Shared by the sources of the file calls only.

#include "platform/Win32Types.h"

namespace plat {

// The Win32 code for a negative driver result (-errno).
[[nodiscard]] DWORD errorFromDriverResult(long long result);

// Sets the last error for a negative driver result; returns FALSE for convenience.
BOOL failWithDriverResult(long long result);

// Sets the last error; returns FALSE for convenience.
BOOL failWith(DWORD code);

}
