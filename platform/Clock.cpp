/*
 * Turns points of the system clock into SYSTEMTIME and lets a scope replace the source of local
 * time. An empty function in installedClock() stands for the system clock; ScopedClock swaps its
 * own in and its destructor restores the former one, so nested scopes must end in reverse order.
 * GetLocalTime and ClockReading::now both consult that shared function.
 */
#include "platform/Clock.h"

#include <ctime>
#include <utility>

namespace plat {

namespace {

LocalClock& installedClock()
{
    static LocalClock s_clock;
    return s_clock;
}

SYSTEMTIME localTimeAt(std::chrono::system_clock::time_point now)
{
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1000);
    long long milliseconds = sinceEpoch % 1000;
    // Division rounds toward zero, so times before 1970 need a borrow: -1 ms gives second 0 and -1
    // ms, corrected to second -1 and 999 ms.
    if (milliseconds < 0) {
        milliseconds += 1000;
        --seconds;
    }
    // The conversion is costly and callers ask many times a second: the last second converted
    // is kept.
    thread_local std::time_t s_second = 0;
    thread_local std::tm s_local {};
    thread_local bool s_known = false;
    SYSTEMTIME time;
    // The flag is needed because 0 is itself a valid second. The milliseconds stay outside the
    // cache and are fresh on each call.
    if (!s_known || seconds != s_second) {
        std::tm converted {};
        if (!localtime_r(&seconds, &converted))
            return time;
        s_local = converted;
        s_second = seconds;
        s_known = true;
    }
    const std::tm& local = s_local;
    time.wYear = static_cast<WORD>(local.tm_year + 1900);
    time.wMonth = static_cast<WORD>(local.tm_mon + 1);
    time.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    time.wDay = static_cast<WORD>(local.tm_mday);
    time.wHour = static_cast<WORD>(local.tm_hour);
    time.wMinute = static_cast<WORD>(local.tm_min);
    // A leap second reads as the last second of its minute.
    time.wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec);
    time.wMilliseconds = static_cast<WORD>(milliseconds);
    return time;
}

}

SYSTEMTIME systemLocalTime(std::chrono::milliseconds offset)
{
    return localTimeAt(std::chrono::system_clock::now() + offset);
}

// An installed clock is called at once, since it may step on or be replaced before localTime() is
// asked.
ClockReading ClockReading::now()
{
    ClockReading reading;
    if (const LocalClock& clock = installedClock())
        reading.m_installed = clock();
    else
        reading.m_at = std::chrono::system_clock::now();
    return reading;
}

SYSTEMTIME ClockReading::localTime() const
{
    return m_installed ? *m_installed : localTimeAt(m_at);
}

void GetLocalTime(SYSTEMTIME* time)
{
    if (!time)
        return;
    const LocalClock& clock = installedClock();
    *time = clock ? clock() : systemLocalTime(std::chrono::milliseconds(0));
}

// The lambda reads m_fixed through this at each call, which is how setTime takes effect and why
// the object must stay in place.
ScopedClock::ScopedClock(const SYSTEMTIME& time)
    : m_previous(std::exchange(installedClock(), [this] { return m_fixed; }))
    , m_fixed(time)
{
}

ScopedClock::ScopedClock(std::chrono::milliseconds offset)
    : m_previous(std::exchange(installedClock(), [offset] { return systemLocalTime(offset); }))
{
}

ScopedClock::ScopedClock(LocalClock clock)
    : m_previous(std::exchange(installedClock(), std::move(clock)))
{
}

ScopedClock::~ScopedClock()
{
    installedClock() = std::move(m_previous);
}

void ScopedClock::setTime(const SYSTEMTIME& time)
{
    m_fixed = time;
}

}
