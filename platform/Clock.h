#pragma once

// The local clock. GetLocalTime reads the installed clock source: the system's local time,
// unless a test has installed its own with a ScopedClock.

#include "platform/Win32Types.h"

#include <chrono>
#include <functional>
#include <optional>

namespace plat {

void GetLocalTime(SYSTEMTIME* time);

// Gives the local time now, milliseconds included.
using LocalClock = std::function<SYSTEMTIME()>;

// The system's local time, shifted by offset.
SYSTEMTIME systemLocalTime(std::chrono::milliseconds offset);

// A reading of the local clock that is turned into the local time only when asked: a reading
// of the system's clock leaves the time zone unread until then.
class ClockReading {
public:
    // The installed clock's time, or the system's clock now.
    [[nodiscard]] static ClockReading now();
    // The local time of the reading, as GetLocalTime answered then.
    [[nodiscard]] SYSTEMTIME localTime() const;

private:
    std::optional<SYSTEMTIME> m_installed;
    std::chrono::system_clock::time_point m_at;
};

// Installs a clock for its lifetime and puts the previous one back when it ends.
class ScopedClock {
public:
    // A clock that stands still at time until setTime moves it.
    explicit ScopedClock(const SYSTEMTIME& time);
    // The system clock shifted by offset.
    explicit ScopedClock(std::chrono::milliseconds offset);
    // Any source, e.g. one that steps through a list of times.
    explicit ScopedClock(LocalClock clock);
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
    ~ScopedClock();

    // Moves a standing clock to time.
    void setTime(const SYSTEMTIME& time);

private:
    LocalClock m_previous;
    SYSTEMTIME m_fixed;
};

}
