#pragma once

// File times (100-nanosecond intervals since 1601-01-01 UTC) as calendar times.

#include "platform/Win32Types.h"

namespace plat {

// Only the local time zone of the process is served: the zone argument must be null.
struct TIME_ZONE_INFORMATION;

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);
BOOL SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* timeZone, const SYSTEMTIME* universalTime,
    SYSTEMTIME* localTime);

}
