/*
 * Hands the program its messages in a fixed order: a termination request, posted messages, display
 * input, a posted quit, paints, then due timers, and waits on the display when there are none.
 * Input is never returned directly: translate queues the messages an event makes, and the loop
 * goes round to find them among the posted ones. Sent messages skip the queue and call the window
 * procedure at once. The key state stored with a queued message becomes messageKeys when
 * GetMessageW takes it, and TranslateMessage reads it from there, so it must run before the next
 * message is taken.
 */
#include "platform/User.h"

#include "platform/ScreenText.h"
#include "platform/Termination.h"
#include "platform/UserStateInternal.h"

#include <algorithm>

// The message queue and the loop over it: posted and sent messages, input taken from the
// display one event at a time, paints and timers when nothing else waits, and the quit.

namespace plat {

using namespace user_state;

namespace {

// Runs just before the loop waits, so that what the handlers drew is on the display while the
// program is idle.
void presentAll()
{
    bool readBack = screenTextEnabled();
    for (HWND handle : state().zOrder) {
        Window* w = findWindow(handle);
        if (w && w->visible)
            displayDriver().present(handle);
        if (readBack)
            writeScreenText(handle);
    }
}

bool matchesFilter(const MSG& message, HWND window)
{
    return !window || message.hwnd == window;
}

}

BOOL GetMessageW(MSG* message, HWND window, UINT, UINT)
{
    auto& s = state();
    if (!message)
        return -1;
    for (;;) {
        // The program is asked to end: every loop, however deeply nested, ends as on WM_QUIT.
        if (terminationRequested()) {
            *message = MSG { nullptr, WM_QUIT, 0, 0, static_cast<DWORD>(displayDriver().now()), s.cursor };
            return FALSE;
        }
        auto it = std::find_if(s.posted.begin(), s.posted.end(),
            [window](const QueuedMessage& queued) { return matchesFilter(queued.message, window); });
        if (it != s.posted.end()) {
            *message = it->message;
            // A message queued without a key state leaves the last one in place.
            if (it->keys)
                s.messageKeys = *it->keys;
            s.posted.erase(it);
            return TRUE;
        }
        // Input is routed one event at a time, when what came before it has been handled, so
        // that capture and focus are those the earlier messages left.
        InputEvent input;
        if (displayDriver().pollEvent(input)) {
            translate(input);
            continue;
        }
        // The quit is a flag, not a queued message, so matching posted messages and pending input
        // go first. Clearing it means one PostQuitMessage ends one loop.
        if (s.quitPosted) {
            s.quitPosted = false;
            *message = MSG { nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0,
                static_cast<DWORD>(displayDriver().now()), s.cursor };
            return FALSE;
        }
        if (takePaint(message) && matchesFilter(*message, window))
            return TRUE;
        if (takeDueTimer(message))
            return TRUE;
        presentAll();
        InputEvent event;
        // A timeout just goes round again, and takeDueTimer then finds the timer that was waited
        // for.
        switch (displayDriver().waitEvent(event, nextTimerDue())) {
        case DisplayDriver::Wait::Event:
            translate(event);
            break;
        case DisplayDriver::Wait::Timeout:
            break;
        case DisplayDriver::Wait::Stalled:
            return -1;
        }
    }
}

BOOL TranslateMessage(const MSG* message)
{
    if (!message || message->message != WM_KEYDOWN)
        return FALSE;
    UINT key = static_cast<UINT>(message->wParam);
    auto& keys = state().messageKeys;
    bool ctrl = keys[VK_CONTROL];
    bool shift = keys[VK_SHIFT];
    char16_t character = 0;
    // When the display types characters itself, only the four control keys and Ctrl with a letter
    // get their character here; otherwise letters, digits and space do too. Ctrl+C gives 67 - 65 +
    // 1 = 3, and an unshifted A gives 65 + 32 = 97.
    bool layoutTyped = displayDriver().typesCharacters();
    // The codes of these four keys equal their control characters, such as 13 for Enter.
    if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE)
        character = static_cast<char16_t>(key);
    else if (layoutTyped && !(ctrl && key >= 'A' && key <= 'Z'))
        return FALSE;
    else if (key >= 'A' && key <= 'Z')
        character = ctrl ? static_cast<char16_t>(key - 'A' + 1) : static_cast<char16_t>(shift ? key : key + 32);
    else if (!ctrl && ((key >= '0' && key <= '9') || key == VK_SPACE))
        character = static_cast<char16_t>(key);
    if (!character)
        return FALSE;
    QueuedMessage queued;
    queued.message = *message;
    queued.message.message = WM_CHAR;
    queued.message.wParam = character;
    // The character goes before anything that arrived after its key.
    state().posted.push_front(queued);
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* message)
{
    if (!message)
        return 0;
    // takeDueTimer puts the timer's procedure in lParam. It is called in place of the window
    // procedure, so a timer without a window works as well.
    if (message->message == WM_TIMER && message->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(message->lParam);
        proc(message->hwnd, WM_TIMER, message->wParam, message->time);
        return 0;
    }
    Window* window = findWindow(message->hwnd);
    if (!window)
        return 0;
    return window->proc(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL PostMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& s = state();
    // A null handle is accepted, but GetMessageW returns such a message only when called without a
    // window filter.
    if (handle && !findWindow(handle))
        return FALSE;
    QueuedMessage queued;
    queued.message = MSG { handle, message, wParam, lParam, static_cast<DWORD>(displayDriver().now()), s.cursor };
    s.posted.push_back(queued);
    return TRUE;
}

LRESULT SendMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = findWindow(handle);
    if (!window)
        return 0;
    return window->proc(handle, message, wParam, lParam);
}

void PostQuitMessage(INT exitCode)
{
    state().quitPosted = true;
    state().quitCode = exitCode;
}

}
