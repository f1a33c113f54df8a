#pragma once

// The seam between the window manager (User.cpp) and what shows windows and produces input.
// HeadlessDriver keeps everything in memory for tests; a driver on a real display shows each
// top-level window and turns its input into the same events.

#include "platform/Win32Types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace plat {

struct InputEvent {
    enum class Kind {
        MouseMove,
        ButtonDown,
        ButtonUp,
        Wheel,
        KeyDown,
        KeyUp,
        Char,
        CloseRequest,
    };
    enum class Button {
        Left,
        Right,
        Middle,
    };
    Kind kind { Kind::MouseMove };
    // Screen coordinates of the pointer for the mouse kinds.
    INT x { 0 };
    INT y { 0 };
    Button button { Button::Left };
    // Virtual key for KeyDown/KeyUp, the UTF-16 character for Char.
    UINT key { 0 };
    // Signed, multiples of 120 per notch, positive away from the user.
    INT wheelDelta { 0 };
    // The window whose close box was used (CloseRequest).
    HWND window { nullptr };
    // When it happened, on the driver's clock.
    std::uint64_t time { 0 };
};

class DisplayDriver {
public:
    virtual ~DisplayDriver() = default;

    virtual INT screenWidth() const = 0;
    virtual INT screenHeight() const = 0;

    // Milliseconds of the driver's clock; timers run on it.
    virtual std::uint64_t now() = 0;

    // Window life and state changes, so that a driver can mirror them.
    virtual void windowCreated(HWND) { }
    virtual void windowDestroyed(HWND) { }
    virtual void windowChanged(HWND) { }
    // The window went to the top with the windows it owns above it (BringWindowToTop, or a press
    // on a disabled owner brought its modal window forward).
    virtual void windowRaised(HWND) { }
    // The window's surface holds new pixels.
    virtual void present(HWND) { }
    // The mouse capture moved to this window, or was released (null).
    virtual void captureChanged(HWND) { }
    // The pointer shows the wait cursor (busy) or the arrow.
    virtual void cursorChanged(bool) { }
    // The window's own icon was set (WM_SETICON); windowIcon tells which.
    virtual void iconChanged(HWND) { }
    // True when the driver delivers typed characters itself (as the keyboard layout makes
    // them): TranslateMessage then makes characters only of the control keys.
    virtual bool typesCharacters() const { return false; }

    // Takes one pending event without waiting.
    virtual bool pollEvent(InputEvent& event) = 0;

    enum class Wait {
        Event,
        Timeout,
        Stalled,
    };
    // Waits for an event until the deadline (driver clock; none = for ever). Stalled means that
    // no event can ever come (a headless run with nothing left to inject and no deadline).
    virtual Wait waitEvent(InputEvent& event, std::optional<std::uint64_t> deadline) = 0;

    // The clipboard, as text of UTF-16 characters. Another kind of content reads as no text.
    virtual bool setClipboardText(const std::u16string& text) = 0;
    virtual std::optional<std::u16string> clipboardText() = 0;
    virtual void clearClipboard() = 0;
};

// The installed driver; the first call installs the one VOKGAS_DRIVER names, else sdl on a
// display and headless without one.
DisplayDriver& displayDriver();

// Installs the driver as displayDriver() does, and says whether it is the one asked for: false,
// with the reason, when VOKGAS_DRIVER names sdl and no display can be opened, or names no driver.
// A program ends then, before it touches its database; displayDriver() itself runs headless.
[[nodiscard]] bool openDisplayDriver(std::string& failure);

// Installs a driver for the scope's life and puts the previous one back afterwards.
class DisplayDriverScope {
public:
    explicit DisplayDriverScope(DisplayDriver& driver);
    ~DisplayDriverScope();
    DisplayDriverScope(const DisplayDriverScope&) = delete;
    DisplayDriverScope& operator=(const DisplayDriverScope&) = delete;

private:
    DisplayDriver* m_previous { nullptr }; // not owned
};

}
