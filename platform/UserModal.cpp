/*
 * Runs a modal window in a nested message loop until its done flag is set, the window is gone or
 * no further message can be had. The owner is disabled for that time and is enabled, raised and
 * focused again by restore.
 */
#include "platform/User.h"

#include "platform/UserInternal.h"
#include "platform/UserStateInternal.h"

#include <algorithm>
#include <utility>

// Modal runs: the owner disabled for as long as one lasts, the owner a window without one takes,
// where such a window goes, and the loop of the platform's own modal windows.

namespace plat {

using namespace user_state;

// Remembers the owner only if it was enabled until now, so a nested run over the same owner leaves
// enabling it to the outer one.
ScopedOwnerDisable::ScopedOwnerDisable(HWND owner)
{
    // EnableWindow answers whether the window was disabled before.
    if (IsWindow(owner) && EnableWindow(owner, FALSE) == FALSE)
        m_owner = owner;
}

void ScopedOwnerDisable::restore()
{
    // Emptying m_owner first makes a second call do nothing.
    HWND owner = std::exchange(m_owner, nullptr);
    if (!IsWindow(owner))
        return;
    EnableWindow(owner, TRUE);
    BringWindowToTop(owner);
    SetFocus(owner);
}

// GetMessageW has used up the quit, so it is posted again with its code for the enclosing loop to
// end too. A stalled wait (-1) also answers false, but posts nothing.
bool takeModalMessage(MSG& message)
{
    BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0)
        PostQuitMessage(static_cast<INT>(message.wParam));
    return got > 0;
}

HWND defaultModalOwner()
{
    auto& s = state();
    for (auto it = s.zOrder.rbegin(); it != s.zOrder.rend(); ++it) {
        Window* w = findWindow(*it);
        if (w && w->visible && w->enabled && (w->style & WS_CAPTION) == WS_CAPTION)
            return w->handle;
    }
    return nullptr;
}

// Centred over a visible owner, otherwise on the screen: width 200 over an owner from 100 to 500
// starts at 100 + (400 - 200) / 2 = 200. Negative results become 0.
POINT modalWindowPosition(HWND owner, INT width, INT height)
{
    RECT area { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    if (IsWindow(owner) && IsWindowVisible(owner))
        GetWindowRect(owner, &area);
    return POINT { std::max<INT>(area.left + (area.right - area.left - width) / 2, 0),
        std::max<INT>(area.top + (area.bottom - area.top - height) / 2, 0) };
}

void runModalWindow(HWND window, HWND owner, const bool& done)
{
    {
        ScopedOwnerDisable ownerDisabled(owner);
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
        MSG message;
        while (!done && IsWindow(window)) {
            if (!takeModalMessage(message))
                break;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (IsWindow(window)) {
            SetWindowLongW(window, GWL_USERDATA, 0);
            ShowWindow(window, SW_HIDE);
        }
    }
    if (IsWindow(window))
        DestroyWindow(window);
}

}
