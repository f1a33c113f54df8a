#pragma once

#include "platform/User.h"

#include <vector>

class vokTimerHandler;

// Periodic timers for handlers: each timer has a hidden window of its own that carries the
// handler, and its ticks arrive through whichever message loop runs. The handlers are not owned;
// a handler stops its timers before it goes.
class vokTimerManager {
public:
    vokTimerManager();
    vokTimerManager(const vokTimerManager&) = delete;
    vokTimerManager& operator=(const vokTimerManager&) = delete;
    virtual ~vokTimerManager();

    // 0 when the handler's timer of that id already runs (it goes on running) or no timer could be
    // made; a timer only repeats a step already done, so callers may ignore the answer.
    int startTimer(vokTimerHandler* handler, unsigned int timerId, unsigned int interval);
    void stopTimer(vokTimerHandler* handler, unsigned int timerId);

    static void timerProc(plat::HWND window, plat::UINT message, plat::UINT_PTR eventId, plat::DWORD time);
    static plat::LRESULT timerWindowProc(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

    // Running timers, for tests.
    int getTimerCount() const { return static_cast<int>(m_entries.size()); }

private:
    struct TimerEntry {
        plat::HWND window { nullptr };
        unsigned int timerId { 0 };
        vokTimerHandler* handler { nullptr }; // not owned
        plat::UINT_PTR systemTimer { 0 };
    };

    std::vector<TimerEntry> m_entries;
    unsigned int m_classAtom { 0 };
};
