/*
 * Stands in for a display by keeping input, time and the clipboard in memory. Calls such as click
 * or typeText queue events stamped with a simulated clock, and the message loop takes them out
 * through pollEvent and waitEvent. When the queue is empty, waitEvent runs a queued idle step,
 * moves the clock to the next deadline or reports a stall, so it never sleeps. Results are read
 * back from the windows' cairo surfaces, as PNG files or single pixels.
 */
#include "platform/HeadlessDriver.h"

#include "platform/MenuInternal.h"
#include "platform/User.h"
#include "platform/UserInternal.h"

#include <cairo.h>

namespace plat {

namespace {

// Added to the clock after a finished click, so that the next press is stamped 600 later and is
// not taken as the second half of a double click.
constexpr std::uint64_t kPastDoubleClick = 600;

}

HeadlessDriver::HeadlessDriver(INT width, INT height)
    : m_width(width)
    , m_height(height)
{
}

void HeadlessDriver::setScreenSize(INT width, INT height)
{
    m_width = width;
    m_height = height;
}

// Overwrites any time the caller put in the event. Events queued without a clock change in between
// carry the same time.
void HeadlessDriver::push(InputEvent event)
{
    event.time = m_clock;
    m_events.push_back(event);
}

void HeadlessDriver::pushMouse(InputEvent::Kind kind, INT x, INT y, InputEvent::Button button)
{
    InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    push(event);
}

void HeadlessDriver::moveMouse(INT x, INT y)
{
    // A move has no button; Left merely fills the parameter.
    pushMouse(InputEvent::Kind::MouseMove, x, y, InputEvent::Button::Left);
}

void HeadlessDriver::pressButton(INT x, INT y, InputEvent::Button button)
{
    pushMouse(InputEvent::Kind::ButtonDown, x, y, button);
}

void HeadlessDriver::releaseButton(INT x, INT y, InputEvent::Button button)
{
    pushMouse(InputEvent::Kind::ButtonUp, x, y, button);
}

void HeadlessDriver::click(INT x, INT y, InputEvent::Button button)
{
    moveMouse(x, y);
    pressButton(x, y, button);
    releaseButton(x, y, button);
    m_clock += kPastDoubleClick;
}

// The clock stands still between the two presses, so both carry the same time and position; it
// moves on only after the last release.
void HeadlessDriver::doubleClick(INT x, INT y)
{
    moveMouse(x, y);
    pressButton(x, y);
    releaseButton(x, y);
    pressButton(x, y);
    releaseButton(x, y);
    m_clock += kPastDoubleClick;
}

void HeadlessDriver::wheel(INT x, INT y, INT delta)
{
    InputEvent event;
    event.kind = InputEvent::Kind::Wheel;
    event.x = x;
    event.y = y;
    event.wheelDelta = delta;
    push(event);
}

POINT HeadlessDriver::toScreen(HWND window, INT x, INT y) const
{
    POINT point { x, y };
    ClientToScreen(window, &point);
    return point;
}

void HeadlessDriver::clickClient(HWND window, INT x, INT y, InputEvent::Button button)
{
    POINT point = toScreen(window, x, y);
    click(point.x, point.y, button);
}

void HeadlessDriver::pushKey(InputEvent::Kind kind, UINT key)
{
    InputEvent event;
    event.kind = kind;
    event.key = key;
    push(event);
}

void HeadlessDriver::keyDown(UINT virtualKey)
{
    pushKey(InputEvent::Kind::KeyDown, virtualKey);
}

void HeadlessDriver::keyUp(UINT virtualKey)
{
    pushKey(InputEvent::Kind::KeyUp, virtualKey);
}

// Modifiers are released in reverse order, so they enclose the key: Control down, Shift down, key
// down, key up, Shift up, Control up. No Char event is queued; text goes through typeChar.
void HeadlessDriver::pressKey(UINT virtualKey, unsigned modifiers)
{
    if (modifiers & Control)
        keyDown(VK_CONTROL);
    if (modifiers & Shift)
        keyDown(VK_SHIFT);
    keyDown(virtualKey);
    keyUp(virtualKey);
    if (modifiers & Shift)
        keyUp(VK_SHIFT);
    if (modifiers & Control)
        keyUp(VK_CONTROL);
}

// The key field carries a UTF-16 unit here, not a virtual key. A character outside the basic plane
// therefore arrives as two events.
void HeadlessDriver::typeChar(char16_t character)
{
    pushKey(InputEvent::Kind::Char, character);
}

void HeadlessDriver::typeText(const std::u16string& text)
{
    for (char16_t character : text)
        typeChar(character);
}

void HeadlessDriver::requestClose(HWND window)
{
    InputEvent event;
    event.kind = InputEvent::Kind::CloseRequest;
    event.window = window;
    push(event);
}

// Acts at once instead of queueing an event, and keeps the window's top left corner where it is.
void HeadlessDriver::resizeWindow(HWND window, INT width, INT height)
{
    RECT outer;
    if (!GetWindowRect(window, &outer))
        return;
    followDisplayPlacement(window, outer.left, outer.top, width, height, false);
}

// Steps run in the order they were added, one for each waitEvent call that finds no event.
void HeadlessDriver::whenIdle(std::function<void()> step)
{
    m_idle.push_back(std::move(step));
}

bool HeadlessDriver::pollEvent(InputEvent& event)
{
    if (m_events.empty())
        return false;
    event = m_events.front();
    m_events.pop_front();
    return true;
}

DisplayDriver::Wait HeadlessDriver::waitEvent(InputEvent& event, std::optional<std::uint64_t> deadline)
{
    if (pollEvent(event))
        return Wait::Event;
    // The step is moved out and removed before it runs, because it may add further steps or enter
    // waitEvent again; left in the queue, it would run twice.
    if (!m_idle.empty()) {
        auto step = std::move(m_idle.front());
        m_idle.pop_front();
        step();
        // The step may have posted messages or closed windows: let the loop look again.
        return pollEvent(event) ? Wait::Event : Wait::Timeout;
    }
    // Instead of waiting, the clock jumps: at 1000 with a deadline of 1500 it becomes 1500. A
    // deadline already past leaves it alone, so time never runs backwards. A deadline beyond
    // m_timeLimit counts as a stall.
    if (deadline && *deadline <= m_timeLimit) {
        if (*deadline > m_clock)
            m_clock = *deadline;
        return Wait::Timeout;
    }
    ++m_stalls;
    return Wait::Stalled;
}

bool HeadlessDriver::setClipboardText(const std::u16string& text)
{
    m_clipboard = text;
    return true;
}

std::optional<std::u16string> HeadlessDriver::clipboardText()
{
    return m_clipboard;
}

void HeadlessDriver::clearClipboard()
{
    m_clipboard.reset();
}

void HeadlessDriver::setClipboardImage()
{
    // Only text is kept, so an image just replaces it: clipboardText then returns no value.
    m_clipboard.reset();
}

bool HeadlessDriver::saveWindowPng(HWND window, const std::string& path) const
{
    cairo_surface_t* surface = windowSurface(window);
    if (!surface)
        return false;
    // Completes pending drawing so that the file shows the current state.
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool HeadlessDriver::saveScreenPng(const std::string& path) const
{
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height);
    cairo_t* cr = cairo_create(screen);
    cairo_set_source_rgb(cr, 0.23, 0.43, 0.65);
    cairo_paint(cr);
    // Each window is painted over those before it, so the list has to run from the bottom window
    // to the top one.
    for (HWND window : windowsInZOrder()) {
        RECT rect;
        POINT client;
        cairo_surface_t* surface = windowSurface(window);
        if (!IsWindowVisible(window) || !surface || !GetWindowRect(window, &rect) || !ClientToScreen(window, &client))
            continue;
        // The menu band is placed at the outer corner of the window, the surface below at the
        // client origin.
        if (cairo_surface_t* band = menuBandSurface(window)) {
            cairo_set_source_surface(cr, band, rect.left, rect.top);
            cairo_paint(cr);
        }
        cairo_surface_flush(surface);
        cairo_set_source_surface(cr, surface, client.x, client.y);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    bool saved = cairo_surface_write_to_png(screen, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(screen);
    return saved;
}

// Returns 0 for a missing surface or a point outside it, which cannot be told from a black pixel.
// Coordinates are relative to the window's surface.
COLORREF HeadlessDriver::pixel(HWND window, INT x, INT y) const
{
    cairo_surface_t* surface = windowSurface(window);
    if (!surface || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface)
        || y >= cairo_image_surface_get_height(surface))
        return 0;
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    std::uint32_t value = row[x];
    // The stored word has red in bits 16 to 23, while RGB puts red lowest, so the channels are
    // taken apart: 0xFF204060 becomes RGB(0x20, 0x40, 0x60).
    return RGB(static_cast<BYTE>((value >> 16) & 0xFF), static_cast<BYTE>((value >> 8) & 0xFF),
        static_cast<BYTE>(value & 0xFF));
}

}
