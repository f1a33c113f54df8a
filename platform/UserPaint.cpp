/*
 * Keeps one bounding rectangle and an erase flag per window for what needs painting, and gives
 * each window a device context over its surface. InvalidateRect widens the rectangle, takePaint
 * and UpdateWindow turn it into WM_PAINT, and BeginPaint passes it to the handler and clears it.
 * Making the message does not clear it, so a handler that calls neither BeginPaint nor
 * ValidateRect gets WM_PAINT again and again.
 */
#include "platform/User.h"

#include "platform/GdiInternal.h"
#include "platform/UserStateInternal.h"

#include <algorithm>

// Painting: the update region that invalidation leaves, WM_PAINT, and each window's device
// context over its surface.

namespace plat {

using namespace user_state;

namespace {

constexpr int kScreenDpi = 96;

}

namespace user_state {

bool takePaint(MSG* message)
{
    auto& s = state();
    for (HWND handle : s.zOrder) {
        Window* w = findWindow(handle);
        if (w && w->visible && w->hasUpdate) {
            *message = MSG { handle, WM_PAINT, 0, 0, static_cast<DWORD>(displayDriver().now()), s.cursor };
            return true;
        }
    }
    return false;
}

}

BOOL UpdateWindow(HWND handle)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    if (window->visible && window->hasUpdate)
        SendMessageW(handle, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase)
{
    // Without a handle every window is invalidated whole, and the rectangle is not looked at.
    if (!handle) {
        for (auto& [key, window] : state().windows)
            invalidateAll(*window, erase != FALSE);
        return TRUE;
    }
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    if (!rect) {
        invalidateAll(*window, erase != FALSE);
        return TRUE;
    }
    RECT clipped { std::max<LONG>(rect->left, 0), std::max<LONG>(rect->top, 0),
        std::min<LONG>(rect->right, width(window->rect)), std::min<LONG>(rect->bottom, height(window->rect)) };
    // A rectangle wholly outside the client area leaves the update as it was, and that still
    // counts as success.
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom)
        return TRUE;
    if (!window->hasUpdate) {
        window->update = clipped;
    } else {
        // The update grows to the box around both: (0, 0, 10, 10) and (50, 50, 60, 60) become (0,
        // 0, 60, 60).
        window->update.left = std::min(window->update.left, clipped.left);
        window->update.top = std::min(window->update.top, clipped.top);
        window->update.right = std::max(window->update.right, clipped.right);
        window->update.bottom = std::max(window->update.bottom, clipped.bottom);
    }
    window->hasUpdate = true;
    // Once asked for, erasing stays due even if later calls do not want it.
    window->eraseUpdate = window->eraseUpdate || erase;
    return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT*)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    window->hasUpdate = false;
    window->eraseUpdate = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND handle, RECT* rect, BOOL)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    if (rect)
        *rect = window->hasUpdate ? window->update : RECT {};
    return window->hasUpdate ? TRUE : FALSE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint)
{
    Window* window = findWindow(handle);
    if (!window || !paint)
        return nullptr;
    *paint = PAINTSTRUCT {};
    paint->rcPaint = window->hasUpdate ? window->update : RECT {};
    bool erase = window->eraseUpdate;
    // Cleared before WM_ERASEBKGND is sent, so that whatever its handler invalidates stays for the
    // next WM_PAINT.
    window->hasUpdate = false;
    window->eraseUpdate = false;
    // fErase is TRUE when the handler answered 0, which leaves the background to the painting
    // code.
    if (erase)
        paint->fErase = SendMessageW(handle, WM_ERASEBKGND, 0, 0) ? FALSE : TRUE;
    // GetDC looks the handle up again, since the handler may have destroyed the window.
    paint->hdc = GetDC(handle);
    return paint->hdc;
}

HDC GetDC(HWND handle)
{
    Window* window = findWindow(handle);
    if (!window)
        return nullptr;
    if (!window->dc)
        window->dc = createSurfaceDC(window->surface.get(), kScreenDpi);
    return window->dc;
}

INT ReleaseDC(HWND handle, HDC dc)
{
    // Every window keeps its one device context until it is destroyed.
    Window* window = findWindow(handle);
    return window && dc && window->dc == dc ? 1 : 0;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT*)
{
    if (!findWindow(handle))
        return FALSE;
    displayDriver().present(handle);
    return TRUE;
}

}
