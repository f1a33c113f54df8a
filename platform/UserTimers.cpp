/*
 * Keeps the timers in a list, each with the time it next falls due. None fires by itself:
 * GetMessageW takes due ones through takeDueTimer and limits its wait with nextTimerDue.
 */
#include "platform/User.h"

#include "platform/UserStateInternal.h"

#include <algorithm>

// Timers, which the message loop delivers as WM_TIMER when they fall due, and the tick count.

namespace plat {

using namespace user_state;

namespace {

constexpr UINT kMinimumTimerInterval = 10;

}

namespace user_state {

std::optional<std::uint64_t> nextTimerDue()
{
    std::optional<std::uint64_t> due;
    for (auto& timer : state().timers) {
        if (!due || timer.due < *due)
            due = timer.due;
    }
    return due;
}

bool takeDueTimer(MSG* message)
{
    auto& s = state();
    std::uint64_t now = displayDriver().now();
    Timer* earliest = nullptr;
    for (auto& timer : s.timers) {
        if (timer.due <= now && (!earliest || timer.due < earliest->due))
            earliest = &timer;
    }
    if (!earliest)
        return false;
    // Counted from now, so missed ticks are not made up: a timer of 50 due at 100 but taken at 230
    // is next due at 280.
    earliest->due = now + earliest->elapse;
    *message = MSG { earliest->window, WM_TIMER, earliest->id, reinterpret_cast<LPARAM>(earliest->proc),
        static_cast<DWORD>(now), s.cursor };
    return true;
}

}

UINT_PTR SetTimer(HWND handle, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    auto& s = state();
    if (handle && !findWindow(handle))
        return 0;
    UINT interval = std::max(elapse, kMinimumTimerInterval);
    // Without a window the given id is ignored and a new one made, so the caller needs the
    // returned id for KillTimer. With a window, an id already in use has its timer replaced and
    // restarted.
    if (!handle)
        id = s.nextThreadTimerId++;
    else if (id == 0)
        id = 1;
    std::uint64_t due = displayDriver().now() + interval;
    for (auto& timer : s.timers) {
        if (timer.window == handle && timer.id == id) {
            timer = Timer { handle, id, interval, proc, due };
            return id;
        }
    }
    s.timers.push_back(Timer { handle, id, interval, proc, due });
    return id;
}

BOOL KillTimer(HWND handle, UINT_PTR id)
{
    auto& timers = state().timers;
    auto it = std::find_if(
        timers.begin(), timers.end(), [&](const Timer& timer) { return timer.window == handle && timer.id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    return TRUE;
}

DWORD GetTickCount()
{
    return static_cast<DWORD>(displayDriver().now());
}

}
