#pragma once

// The display driver of real displays: each visible top-level window becomes an SDL window at the
// place the window manager keeps for it, with the menu bar band above its client surface. SDL's
// input comes back as the platform's events in screen coordinates, typed text as characters as
// the keyboard layout makes them, and the clipboard is the display's.

#include "platform/DisplayDriver.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace plat {

class SdlDriver final : public DisplayDriver {
public:
    // The driver on the display that $DISPLAY or $WAYLAND_DISPLAY names; null when there is
    // none, with the reason in failure when given. SIGINT and SIGTERM are left to the program
    // (Termination.h), and wake the driver's wait.
    static std::unique_ptr<SdlDriver> open(std::string* failure = nullptr);
    ~SdlDriver() override;
    SdlDriver(const SdlDriver&) = delete;
    SdlDriver& operator=(const SdlDriver&) = delete;

    INT screenWidth() const override;
    INT screenHeight() const override;
    std::uint64_t now() override;

    void iconChanged(HWND window) override;
    void windowDestroyed(HWND window) override;
    void windowChanged(HWND window) override;
    void windowRaised(HWND window) override;
    void present(HWND window) override;
    void captureChanged(HWND window) override;
    void cursorChanged(bool busy) override;
    bool typesCharacters() const override { return true; }

    bool pollEvent(InputEvent& event) override;
    Wait waitEvent(InputEvent& event, std::optional<std::uint64_t> deadline) override;

    bool setClipboardText(const std::u16string& text) override;
    std::optional<std::u16string> clipboardText() override;
    void clearClipboard() override;

    // The SDL window that shows a window, null while it is hidden.
    SDL_Window* sdlWindow(HWND window) const;

private:
    SdlDriver() = default;
    void translate(const SDL_Event& event);
    HWND windowOf(std::uint32_t windowId) const;
    SDL_Window* create(HWND window);
    void show(HWND window, SDL_Window* sdl);
    void push(InputEvent event);
    void followWindowManager(HWND window, bool restored);
    void fitRestoredWindows();

    std::map<HWND, SDL_Window*> m_windows;
    // Windows that the window manager restored, with the time (driver clock) when their place is
    // fitted into the work area unless the window manager moves them again before.
    std::map<HWND, std::uint64_t> m_restoring;
    SDL_Cursor* m_waitCursor { nullptr };
    // The modifier keys (SDL_Keymod) held as of the last key event translated.
    std::uint16_t m_heldModifiers { 0 };
    std::deque<InputEvent> m_pending;
    POINT m_pointer;
};

}
