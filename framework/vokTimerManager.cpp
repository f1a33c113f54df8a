#include "framework/vokTimerManager.h"

#include "framework/vokTimerHandler.h"

#include <algorithm>

namespace {

constexpr char16_t kTimerClassName[] = u"vokTimerManagerWndClass";

}

vokTimerManager::vokTimerManager()
{
    plat::WNDCLASSEXW windowClass;
    windowClass.style = plat::CS_HREDRAW | plat::CS_VREDRAW;
    windowClass.lpfnWndProc = timerWindowProc;
    windowClass.hInstance = plat::GetModuleHandleW(nullptr);
    windowClass.hCursor = plat::LoadCursorW(nullptr, plat::IDC_ARROW);
    windowClass.lpszClassName = kTimerClassName;
    m_classAtom = plat::RegisterClassExW(&windowClass);
}

vokTimerManager::~vokTimerManager()
{
    for (const auto& entry : m_entries) {
        plat::KillTimer(entry.window, entry.systemTimer);
        plat::DestroyWindow(entry.window);
    }
    m_entries.clear();
}

int vokTimerManager::startTimer(vokTimerHandler* handler, unsigned int timerId, unsigned int interval)
{
    if (m_classAtom == 0 || !handler)
        return 0;
    for (const auto& entry : m_entries) {
        if (entry.handler == handler && entry.timerId == timerId)
            return 0;
    }
    plat::HWND window = plat::CreateWindowExW(0, kTimerClassName, u"", plat::WS_OVERLAPPEDWINDOW, plat::CW_USEDEFAULT,
        plat::CW_USEDEFAULT, plat::CW_USEDEFAULT, plat::CW_USEDEFAULT, nullptr, nullptr, plat::GetModuleHandleW(nullptr),
        nullptr);
    if (!window)
        return 0;
    plat::SetWindowLongW(window, plat::GWL_USERDATA, reinterpret_cast<plat::LONG_PTR>(handler));
    plat::UINT_PTR systemTimer = plat::SetTimer(window, timerId, interval, timerProc);
    m_entries.push_back(TimerEntry { window, timerId, handler, systemTimer });
    return 1;
}

void vokTimerManager::stopTimer(vokTimerHandler* handler, unsigned int timerId)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
        [&](const TimerEntry& entry) { return entry.handler == handler && entry.timerId == timerId; });
    if (it == m_entries.end())
        return;
    plat::KillTimer(it->window, it->systemTimer);
    plat::DestroyWindow(it->window);
    m_entries.erase(it);
}

void vokTimerManager::timerProc(plat::HWND window, plat::UINT, plat::UINT_PTR eventId, plat::DWORD)
{
    if (!window)
        return;
    auto* handler = reinterpret_cast<vokTimerHandler*>(plat::GetWindowLongW(window, plat::GWL_USERDATA));
    if (!handler)
        return;
    handler->onTimer(static_cast<unsigned int>(eventId));
}

plat::LRESULT vokTimerManager::timerWindowProc(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_DESTROY:
    case plat::WM_PAINT:
    case plat::WM_COMMAND:
        return 0;
    default:
        return plat::DefWindowProcW(window, message, wParam, lParam);
    }
}
