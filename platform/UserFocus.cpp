/*
 * Keeps the keyboard focus, the mouse capture and the caret in the shared state() record and tells
 * the windows concerned through synchronous messages. The new focus or capture is stored before
 * any message goes out, so a handler that asks GetFocus or GetCapture already sees it. The caret
 * is plain data here: caretState hands out a copy with its visibility worked out from the hide
 * count.
 */
#include "platform/User.h"

#include "platform/UserInternal.h"
#include "platform/UserStateInternal.h"

// The keyboard focus, the mouse capture and the caret.

namespace plat {

using namespace user_state;

HWND SetFocus(HWND handle)
{
    auto& s = state();
    HWND previous = s.focus;
    if (handle && !findWindow(handle))
        return nullptr;
    if (handle == previous)
        return previous;
    s.focus = handle;
    if (previous && findWindow(previous))
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    // The WM_KILLFOCUS handler has run by now and may have moved the focus or destroyed this
    // window, so both are checked again.
    if (handle && s.focus == handle && findWindow(handle))
        SendMessageW(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus()
{
    return state().focus;
}

BOOL CreateCaret(HWND handle, HBITMAP, INT w, INT h)
{
    if (!findWindow(handle))
        return FALSE;
    // The hide count starts at 1: a new caret stays invisible until the first ShowCaret.
    state().caret = Caret { handle, w, h, 0, 0, 1 };
    return TRUE;
}

BOOL DestroyCaret()
{
    auto& caret = state().caret;
    if (!caret.owner)
        return FALSE;
    caret = Caret {};
    return TRUE;
}

BOOL ShowCaret(HWND handle)
{
    auto& caret = state().caret;
    if (!caret.owner || (handle && handle != caret.owner))
        return FALSE;
    // Extra calls stop at zero, so a single HideCaret hides the caret however often it was shown
    // before.
    if (caret.hideCount > 0)
        --caret.hideCount;
    return TRUE;
}

BOOL HideCaret(HWND handle)
{
    auto& caret = state().caret;
    if (!caret.owner || (handle && handle != caret.owner))
        return FALSE;
    ++caret.hideCount;
    return TRUE;
}

BOOL SetCaretPos(INT x, INT y)
{
    auto& caret = state().caret;
    if (!caret.owner)
        return FALSE;
    caret.x = x;
    caret.y = y;
    return TRUE;
}

BOOL GetCaretPos(POINT* point)
{
    auto& caret = state().caret;
    if (!caret.owner || !point)
        return FALSE;
    *point = POINT { caret.x, caret.y };
    return TRUE;
}

HWND SetCapture(HWND handle)
{
    auto& s = state();
    HWND previous = s.capture;
    if (findWindow(handle)) {
        s.capture = handle;
        displayDriver().captureChanged(handle);
    }
    return previous;
}

BOOL ReleaseCapture()
{
    auto& s = state();
    HWND previous = s.capture;
    s.capture = nullptr;
    if (previous) {
        displayDriver().captureChanged(nullptr);
        SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture()
{
    return state().capture;
}

CaretState caretState()
{
    auto& caret = state().caret;
    return CaretState { caret.owner, caret.x, caret.y, caret.width, caret.height, caret.owner && caret.hideCount == 0 };
}

}
