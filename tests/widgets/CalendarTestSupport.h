#pragma once

// A fixed local date for the calendars, and the recorder of their selection events.

#include "SelectionLog.h"
#include "platform/Clock.h"

inline plat::SYSTEMTIME localDate(int year, int month, int day)
{
    plat::SYSTEMTIME time;
    time.wYear = static_cast<plat::WORD>(year);
    time.wMonth = static_cast<plat::WORD>(month);
    time.wDay = static_cast<plat::WORD>(day);
    return time;
}
