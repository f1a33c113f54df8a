#include "platform/SdlDriver.h"

#include "platform/Icon.h"
#include "platform/MenuInternal.h"
#include "platform/Termination.h"
#include "platform/Unicode.h"
#include "platform/User.h"
#include "platform/UserInternal.h"
#include "platform/X11Window.h"
#include "platform/XErrorHandler.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

namespace plat {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

UINT virtualKey(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<UINT>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<UINT>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + static_cast<UINT>(key - SDLK_F1);
    switch (key) {
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_END:
        return VK_END;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    default:
        return 0;
    }
}

InputEvent::Button buttonOf(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_RIGHT:
        return InputEvent::Button::Right;
    case SDL_BUTTON_MIDDLE:
        return InputEvent::Button::Middle;
    default:
        return InputEvent::Button::Left;
    }
}

// Menus and other captionless pop-ups show without a frame and stay out of the task bar.
bool isPopupMenu(HWND window)
{
    DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    return (style & WS_POPUP) && !(style & WS_CAPTION);
}

// Wraps a cairo RGB24 surface's pixels, which are 32-bit native xRGB.
SdlSurface wrap(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    return SdlSurface(SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface),
        cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), 32,
        cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_RGB888));
}

// The event that only ends a wait; registered before the first signal can ask for it.
std::atomic<Uint32> s_wakeEvent { 0 };

// How long a restored window's place is left to the window manager before it is fitted.
constexpr std::uint64_t kRestoredPlaceSettles = 150;

// Called by the termination waker's thread; SDL_PushEvent may be called from any thread.
void pushWakeEvent()
{
    SDL_Event event {};
    event.type = s_wakeEvent.load();
    SDL_PushEvent(&event);
}

bool isSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// The SDL video drivers that show windows on the display the environment names. Left to
// itself SDL settles for its offscreen driver when they all fail, and the program would run
// on windows nobody sees. SDL_VIDEODRIVER, when set, still decides.
std::string displayVideoDrivers()
{
    std::string drivers;
    if (isSet("DISPLAY"))
        drivers = "x11";
    if (isSet("WAYLAND_DISPLAY"))
        drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

// Where the display has the window's client area (band included), and its size.
SDL_Rect placeOf(SDL_Window* sdl)
{
    SDL_Rect place {};
    SDL_GetWindowPosition(sdl, &place.x, &place.y);
    SDL_GetWindowSize(sdl, &place.w, &place.h);
    return place;
}

// A restored window keeps its frame on the work area that the window manager leaves free of
// panels (_NET_WORKAREA where it sets it, else the screen): one that would stick out is made
// smaller and moved in. Its new place comes back as the window manager's moves.
void fitIntoWorkArea(SDL_Window* sdl)
{
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(sdl), 0), &area) != 0)
        return;
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(sdl, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    SDL_Rect place = placeOf(sdl);
    int fittedWidth = std::max(std::min(place.w, area.w - left - right), 1);
    int fittedHeight = std::max(std::min(place.h, area.h - top - bottom), 1);
    int fittedX = std::clamp(place.x, area.x + left, std::max(area.x + area.w - right - fittedWidth, area.x + left));
    int fittedY = std::clamp(place.y, area.y + top, std::max(area.y + area.h - bottom - fittedHeight, area.y + top));
    if (fittedWidth != place.w || fittedHeight != place.h)
        SDL_SetWindowSize(sdl, fittedWidth, fittedHeight);
    if (fittedX != place.x || fittedY != place.y)
        SDL_SetWindowPosition(sdl, fittedX, fittedY);
}

void setIcon(SDL_Window* sdl, HWND window)
{
    HICON icon = windowIcon(window);
    if (!icon || icon->pixels.empty())
        return;
    SdlSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32,
        icon->width * 4, SDL_PIXELFORMAT_ARGB8888));
    if (surface)
        SDL_SetWindowIcon(sdl, surface.get());
}
}

std::unique_ptr<SdlDriver> SdlDriver::open(std::string* failure)
{
    auto fail = [failure](std::string reason) {
        if (failure)
            *failure = std::move(reason);
        return nullptr;
    };
    std::string drivers = displayVideoDrivers();
    if (drivers.empty() && !isSet("SDL_VIDEODRIVER"))
        return fail("neither DISPLAY nor WAYLAND_DISPLAY names a display");
    if (!drivers.empty())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Window surfaces go to the display as they are. A surface drawn through a renderer makes SDL
    // recreate a shown window at its first present, and the new X window has lost its owner.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A click that comes within moments of the window taking the focus counts, as on Windows. SDL
    // drops it by default, and a busy program reads the focus and the click together.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL would turn the signals into a quit event; the program handles them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* display = std::getenv("DISPLAY");
        return fail(std::string("SDL found no display") + (display ? std::string(" on DISPLAY=") + display : "")
            + ": " + SDL_GetError());
    }
    if (s_wakeEvent.load() == 0) {
        Uint32 wake = SDL_RegisterEvents(1);
        if (wake != static_cast<Uint32>(-1)) {
            s_wakeEvent.store(wake);
            setTerminationWaker(pushWakeEvent);
        }
    }
    if (const char* video = SDL_GetCurrentVideoDriver(); video && std::string(video) == "x11")
        installXErrorHandler();
    SDL_StartTextInput();
    return std::unique_ptr<SdlDriver>(new SdlDriver);
}

SdlDriver::~SdlDriver()
{
    for (auto& [window, sdl] : m_windows)
        SDL_DestroyWindow(sdl);
    if (m_waitCursor) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(m_waitCursor);
    }
    // SDL's video stays up to the end of the process: quitting it unloads the display's libraries,
    // whose caches would then show as leaks that no one can name.
}

INT SdlDriver::screenWidth() const
{
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 1024;
}

INT SdlDriver::screenHeight() const
{
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : 768;
}

std::uint64_t SdlDriver::now()
{
    return SDL_GetTicks64();
}

SDL_Window* SdlDriver::sdlWindow(HWND window) const
{
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second;
}

HWND SdlDriver::windowOf(std::uint32_t windowId) const
{
    for (const auto& [window, sdl] : m_windows) {
        if (SDL_GetWindowID(sdl) == windowId)
            return window;
    }
    return nullptr;
}

SDL_Window* SdlDriver::create(HWND window)
{
    RECT outer;
    if (!GetWindowRect(window, &outer))
        return nullptr;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (isPopupMenu(window))
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    else if (GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME)
        flags |= SDL_WINDOW_RESIZABLE;
    if (IsZoomed(window) && !isPopupMenu(window))
        flags |= SDL_WINDOW_MAXIMIZED;
    std::string title = toUtf8Lossy(windowTitle(window));
    SDL_Window* sdl = SDL_CreateWindow(title.c_str(), outer.left, outer.top, std::max<INT>(outer.right - outer.left, 1),
        std::max<INT>(outer.bottom - outer.top, 1), flags);
    if (!sdl)
        return nullptr;
    // A window manager maximises the window as it maps it, and restores it to the place it was
    // mapped at: that is the window's restored rectangle. Without one the window shows as it is.
    RECT restored;
    if ((flags & SDL_WINDOW_MAXIMIZED) && windowManagerRuns(sdl) && restoredWindowRect(window, &restored)) {
        SDL_SetWindowSize(sdl, std::max<INT>(restored.right - restored.left, 1),
            std::max<INT>(restored.bottom - restored.top, 1));
        SDL_SetWindowPosition(sdl, restored.left, restored.top);
    }
    m_windows[window] = sdl;
    setIcon(sdl, window);
    // An owned window stays above its owner (WM_TRANSIENT_FOR); one whose owner is disabled is modal.
    HWND owner = GetParent(window);
    if (SDL_Window* parent = sdlWindow(owner); parent && !isPopupMenu(window)) {
        SDL_SetWindowModalFor(sdl, parent);
        if (!IsWindowEnabled(owner))
            markModal(sdl);
    }
    return sdl;
}

void SdlDriver::show(HWND window, SDL_Window* sdl)
{
    SDL_ShowWindow(sdl);
    if (!isPopupMenu(window)) {
        SDL_RaiseWindow(sdl);
        SDL_SetWindowInputFocus(sdl);
    }
}

void SdlDriver::windowRaised(HWND window)
{
    // The window and the windows it owns, which the z order keeps above it, in that order.
    std::vector<HWND> order = windowsInZOrder();
    auto from = std::find(order.begin(), order.end(), window);
    for (auto it = from; it != order.end(); ++it) {
        SDL_Window* sdl = sdlWindow(*it);
        if (sdl && !isPopupMenu(*it) && (SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN))
            SDL_RaiseWindow(sdl);
    }
    if (SDL_Window* focused = sdlWindow(GetFocus()); focused && (SDL_GetWindowFlags(focused) & SDL_WINDOW_SHOWN))
        SDL_SetWindowInputFocus(focused);
}

void SdlDriver::iconChanged(HWND window)
{
    if (SDL_Window* sdl = sdlWindow(window))
        setIcon(sdl, window);
}

void SdlDriver::windowDestroyed(HWND window)
{
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    SDL_DestroyWindow(it->second);
    m_windows.erase(it);
    m_restoring.erase(window);
    // The display's keyboard focus went with the window: give it to the window that has the
    // focus now (the owner of a closed dialog).
    if (SDL_Window* focused = sdlWindow(GetFocus()))
        SDL_SetWindowInputFocus(focused);
}

void SdlDriver::windowChanged(HWND window)
{
    SDL_Window* sdl = sdlWindow(window);
    if (!IsWindowVisible(window)) {
        if (sdl)
            SDL_HideWindow(sdl);
        return;
    }
    if (!sdl && !(sdl = create(window)))
        return;
    RECT outer;
    GetWindowRect(window, &outer);
    SDL_Rect place = placeOf(sdl);
    // A maximised window has the place the window manager gives it.
    bool placedByDisplay = (SDL_GetWindowFlags(sdl) & SDL_WINDOW_MAXIMIZED) && IsZoomed(window);
    if (!placedByDisplay && (place.x != outer.left || place.y != outer.top))
        SDL_SetWindowPosition(sdl, outer.left, outer.top);
    if (!placedByDisplay && (place.w != outer.right - outer.left || place.h != outer.bottom - outer.top))
        SDL_SetWindowSize(sdl, std::max<INT>(outer.right - outer.left, 1), std::max<INT>(outer.bottom - outer.top, 1));
    // The window manager keeps a resizable window at the size its layout needs.
    POINT minimum = minimumTrackSize(window);
    int minimumWidth = 0;
    int minimumHeight = 0;
    SDL_GetWindowMinimumSize(sdl, &minimumWidth, &minimumHeight);
    if (minimum.x > 0 && minimum.y > 0 && (minimum.x != minimumWidth || minimum.y != minimumHeight))
        SDL_SetWindowMinimumSize(sdl, minimum.x, minimum.y);
    std::string title = toUtf8Lossy(windowTitle(window));
    if (title != SDL_GetWindowTitle(sdl))
        SDL_SetWindowTitle(sdl, title.c_str());
    // A window that is to be painted shows with its first paint (present), never blank before it.
    present(window);
}

void SdlDriver::present(HWND window)
{
    SDL_Window* sdl = sdlWindow(window);
    cairo_surface_t* client = windowSurface(window);
    if (!sdl || !client || !IsWindowVisible(window))
        return;
    if (!(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN)) {
        if (GetUpdateRect(window, nullptr, FALSE))
            return;
        show(window, sdl);
    }
    SDL_Surface* target = SDL_GetWindowSurface(sdl);
    if (!target)
        return;
    INT band = 0;
    if (cairo_surface_t* bar = menuBandSurface(window)) {
        band = cairo_image_surface_get_height(bar);
        if (SdlSurface source = wrap(bar))
            SDL_BlitSurface(source.get(), nullptr, target, nullptr);
    }
    if (SdlSurface source = wrap(client)) {
        SDL_Rect place { 0, band, source->w, source->h };
        SDL_BlitSurface(source.get(), nullptr, target, &place);
    }
    SDL_UpdateWindowSurface(sdl);
}

void SdlDriver::captureChanged(HWND window)
{
    SDL_CaptureMouse(window ? SDL_TRUE : SDL_FALSE);
}

void SdlDriver::cursorChanged(bool busy)
{
    if (busy) {
        if (!m_waitCursor)
            m_waitCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
        if (m_waitCursor)
            SDL_SetCursor(m_waitCursor);
    } else {
        SDL_SetCursor(SDL_GetDefaultCursor());
    }
}

void SdlDriver::push(InputEvent event)
{
    event.time = now();
    m_pending.push_back(event);
}

void SdlDriver::translate(const SDL_Event& event)
{
    auto screenPoint = [this](std::uint32_t windowId, int x, int y) {
        RECT outer;
        HWND window = windowOf(windowId);
        if (window && GetWindowRect(window, &outer))
            m_pointer = POINT { outer.left + x, outer.top + y };
        return m_pointer;
    };
    InputEvent input;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        input.kind = InputEvent::Kind::MouseMove;
        {
            POINT point = screenPoint(event.motion.windowID, event.motion.x, event.motion.y);
            input.x = point.x;
            input.y = point.y;
        }
        push(input);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        input.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
        POINT point = screenPoint(event.button.windowID, event.button.x, event.button.y);
        input.x = point.x;
        input.y = point.y;
        input.button = buttonOf(event.button.button);
        push(input);
        return;
    }
    case SDL_MOUSEWHEEL:
        input.kind = InputEvent::Kind::Wheel;
        input.x = m_pointer.x;
        input.y = m_pointer.y;
        input.wheelDelta = (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y) * 120;
        if (input.wheelDelta)
            push(input);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        input.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        input.key = virtualKey(event.key.keysym.sym);
        m_heldModifiers = event.key.keysym.mod;
        if (input.key)
            push(input);
        return;
    case SDL_TEXTINPUT: {
        // Characters typed with Ctrl or Alt are the control keys' business. The keys held are
        // those of the key events read up to the text: SDL's own state has already taken in
        // every key that waits behind it (a Ctrl pressed just after a letter).
        if (m_heldModifiers & (KMOD_CTRL | KMOD_ALT))
            return;
        for (char16_t character : fromUtf8Lossy(event.text.text)) {
            input.kind = InputEvent::Kind::Char;
            input.key = character;
            push(input);
        }
        return;
    }
    case SDL_WINDOWEVENT: {
        HWND window = windowOf(event.window.windowID);
        if (!window)
            return;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            input.kind = InputEvent::Kind::CloseRequest;
            input.window = window;
            push(input);
            return;
        case SDL_WINDOWEVENT_EXPOSED:
            present(window);
            return;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            followWindowManager(window, event.window.event == SDL_WINDOWEVENT_RESTORED);
            return;
        default:
            return;
        }
    }
    default:
        return;
    }
}

void SdlDriver::followWindowManager(HWND window, bool restored)
{
    // The window manager placed, sized, maximised or restored the window: the model follows.
    SDL_Window* sdl = sdlWindow(window);
    // A window the display does not show yet has the place the program gives it.
    if (!(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN))
        return;
    SDL_Rect place = placeOf(sdl);
    bool maximized = (SDL_GetWindowFlags(sdl) & SDL_WINDOW_MAXIMIZED) != 0;
    followDisplayPlacement(window, place.x, place.y, place.w, place.h, maximized);
    // A window manager gives the restored place before or after it says that the window is
    // restored: the place is fitted once the window manager has left it alone for a moment.
    if (maximized)
        m_restoring.erase(window);
    else if (restored || m_restoring.count(window))
        m_restoring[window] = now() + kRestoredPlaceSettles;
}

void SdlDriver::fitRestoredWindows()
{
    std::uint64_t current = now();
    for (auto it = m_restoring.begin(); it != m_restoring.end();) {
        if (it->second > current) {
            ++it;
            continue;
        }
        SDL_Window* sdl = sdlWindow(it->first);
        if (sdl && !(SDL_GetWindowFlags(sdl) & SDL_WINDOW_MAXIMIZED))
            fitIntoWorkArea(sdl);
        it = m_restoring.erase(it);
    }
}

bool SdlDriver::pollEvent(InputEvent& event)
{
    SDL_Event sdl;
    while (m_pending.empty() && SDL_PollEvent(&sdl))
        translate(sdl);
    if (m_pending.empty())
        return false;
    event = m_pending.front();
    m_pending.pop_front();
    return true;
}

DisplayDriver::Wait SdlDriver::waitEvent(InputEvent& event, std::optional<std::uint64_t> deadline)
{
    fitRestoredWindows();
    if (pollEvent(event))
        return Wait::Event;
    // The wake-up that a termination signal pushes can be lost on x11 (it is sent to a window
    // that may just have gone): the wait never lasts longer than a quarter second, so that the
    // caller sees the request in any case. A restored window waits for its fitting.
    constexpr std::uint64_t kLongestWait = 250;
    std::uint64_t current = now();
    std::uint64_t timeout = kLongestWait;
    if (deadline)
        timeout = *deadline > current ? std::min(*deadline - current, kLongestWait) : 0;
    for (const auto& [window, settles] : m_restoring)
        timeout = std::min(timeout, settles > current ? settles - current : 0);
    SDL_Event sdl;
    int got = SDL_WaitEventTimeout(&sdl, static_cast<int>(timeout));
    if (!got)
        return Wait::Timeout;
    translate(sdl);
    return pollEvent(event) ? Wait::Event : Wait::Timeout;
}

bool SdlDriver::setClipboardText(const std::u16string& text)
{
    auto utf8 = toUtf8(text);
    return utf8 && SDL_SetClipboardText(utf8->c_str()) == 0;
}

std::optional<std::u16string> SdlDriver::clipboardText()
{
    if (!SDL_HasClipboardText())
        return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text)
        return std::nullopt;
    std::u16string result = fromUtf8Lossy(text);
    SDL_free(text);
    return result;
}

void SdlDriver::clearClipboard()
{
    SDL_SetClipboardText("");
}

}
