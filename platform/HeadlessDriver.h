#pragma once

// The display driver of the tests: a screen in memory of a settable size, a virtual clock, input
// that the test injects, an in-process clipboard, and PNG dumps of windows and of the screen.
// When a message loop would wait, the driver runs the next queued idle step; with none left it
// moves its clock to the next timer, and with no timer either it reports the loop as stalled.

#include "platform/DisplayDriver.h"

#include <deque>
#include <functional>
#include <string>

namespace plat {

class HeadlessDriver final : public DisplayDriver {
public:
    explicit HeadlessDriver(INT width = 1024, INT height = 768);

    void setScreenSize(INT width, INT height);
    INT screenWidth() const override { return m_width; }
    INT screenHeight() const override { return m_height; }

    std::uint64_t now() override { return m_clock; }
    void advanceTime(std::uint64_t milliseconds) { m_clock += milliseconds; }
    // A loop that runs past this virtual time without input stalls (guards against endless timers).
    void setTimeLimit(std::uint64_t milliseconds) { m_timeLimit = milliseconds; }

    // Mouse input at screen coordinates.
    void moveMouse(INT x, INT y);
    void pressButton(INT x, INT y, InputEvent::Button button = InputEvent::Button::Left);
    void releaseButton(INT x, INT y, InputEvent::Button button = InputEvent::Button::Left);
    // A press and a release, after which the clock moves past the double-click time.
    void click(INT x, INT y, InputEvent::Button button = InputEvent::Button::Left);
    // Two presses and releases within the double-click time.
    void doubleClick(INT x, INT y);
    void wheel(INT x, INT y, INT delta);

    // The same, at client coordinates of a window.
    POINT toScreen(HWND window, INT x, INT y) const;
    void clickClient(HWND window, INT x, INT y, InputEvent::Button button = InputEvent::Button::Left);

    // Keys: a virtual key down and up; pressKey wraps it in Ctrl and Shift when asked.
    void keyDown(UINT virtualKey);
    void keyUp(UINT virtualKey);
    enum Modifier : unsigned {
        None = 0,
        Shift = 1,
        Control = 2,
    };
    void pressKey(UINT virtualKey, unsigned modifiers = None);
    void typeChar(char16_t character);
    void typeText(const std::u16string& text);
    void requestClose(HWND window);
    // A user drags the window's border to this outer size, as a window manager passes it on; the
    // window keeps its minimum size as on a display.
    void resizeWindow(HWND window, INT width, INT height);

    // Runs when a message loop has nothing else to do, one step per wait, in order.
    void whenIdle(std::function<void()> step);
    std::size_t pendingEvents() const { return m_events.size(); }
    std::size_t pendingIdleSteps() const { return m_idle.size(); }
    int stallCount() const { return m_stalls; }

    bool saveWindowPng(HWND window, const std::string& path) const;
    bool saveScreenPng(const std::string& path) const;
    // The pixel of the window's surface at client coordinates, as a COLORREF.
    COLORREF pixel(HWND window, INT x, INT y) const;

    bool pollEvent(InputEvent& event) override;
    Wait waitEvent(InputEvent& event, std::optional<std::uint64_t> deadline) override;

    bool setClipboardText(const std::u16string& text) override;
    std::optional<std::u16string> clipboardText() override;
    void clearClipboard() override;
    // Puts content on the clipboard that is no text (an image).
    void setClipboardImage();

private:
    void push(InputEvent event);
    void pushMouse(InputEvent::Kind kind, INT x, INT y, InputEvent::Button button);
    void pushKey(InputEvent::Kind kind, UINT key);

    INT m_width { 1024 };
    INT m_height { 768 };
    std::uint64_t m_clock { 1000 };
    std::uint64_t m_timeLimit { 3600 * 1000 };
    std::deque<InputEvent> m_events;
    std::deque<std::function<void()>> m_idle;
    int m_stalls { 0 };
    std::optional<std::u16string> m_clipboard;
};

}
