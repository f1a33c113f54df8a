/*
 * Fills a SYSTEMTIME field by field from plain ints, each cast to a WORD without a range check or
 * time zone conversion, so callers pass the values exactly as wanted.
 */
#pragma once

#include "platform/Win32Types.h"

namespace testing_support {

inline plat::SYSTEMTIME localTime(int year, int month, int day, int hour, int minute, int second, int milliseconds)
{
    plat::SYSTEMTIME time;
    time.wYear = static_cast<plat::WORD>(year);
    time.wMonth = static_cast<plat::WORD>(month);
    time.wDay = static_cast<plat::WORD>(day);
    time.wHour = static_cast<plat::WORD>(hour);
    time.wMinute = static_cast<plat::WORD>(minute);
    time.wSecond = static_cast<plat::WORD>(second);
    time.wMilliseconds = static_cast<plat::WORD>(milliseconds);
    return time;
}

}
