/*
 * Draws menus and runs the modal loop in which the user picks from them. runBar and TrackPopupMenu
 * set up a Loop on the stack, make it current through s_loop, and hand it to runLoop, which feeds
 * mouse and key messages to onMouse and onKey until one sets done. Painting reads the same Loop:
 * paintPopup draws the open pop-up and menuBandSurface the bar, so a change of the highlight needs
 * a repaint after it. One loop runs at a time. Queued script answers let TrackPopupMenu finish
 * without a window.
 */
#include "platform/MenuInternal.h"

#include "platform/DisplayDriver.h"
#include "platform/MenuModel.h"
#include "platform/Unicode.h"
#include "platform/UserInternal.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>

namespace plat {

namespace {

const char16_t kPopupClassName[] = u"VokMenuPopup";
constexpr char kFont[] = "Arial 9";
// The text insets count from the pop-up's outer edge. Item rectangles start inside the frame, so
// paintPopup takes the border off again: 1 + 24 - 1 = 24.
constexpr INT kTextLeft = 24;
constexpr INT kTextRight = 24;
constexpr INT kMinimumPopupWidth = 120;
constexpr INT kTitlePadding = 8;

struct Rgb {
    int r;
    int g;
    int b;
};
constexpr Rgb kFace { 236, 233, 216 };
constexpr Rgb kMenuBack { 252, 252, 249 };
constexpr Rgb kSelection { 49, 106, 197 };
constexpr Rgb kText { 0, 0, 0 };
constexpr Rgb kSelectedText { 255, 255, 255 };
constexpr Rgb kGrayText { 172, 168, 153 };
constexpr Rgb kFrame { 128, 128, 128 };
constexpr Rgb kSeparatorLine { 197, 194, 184 };

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfaceHolder = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A pango layout in the menu font on a cairo context.
class TextLayout {
public:
    TextLayout(cairo_t* cr, const std::u16string& text)
        : m_layout(pango_cairo_create_layout(cr))
    {
        PangoFontDescription* font = pango_font_description_from_string(kFont);
        pango_layout_set_font_description(m_layout, font);
        // The layout has taken its own copy, so the description can be freed at once.
        pango_font_description_free(font);
        std::string utf8 = toUtf8Lossy(text);
        pango_layout_set_text(m_layout, utf8.c_str(), static_cast<int>(utf8.size()));
    }
    ~TextLayout() { g_object_unref(m_layout); }
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    SIZE size() const
    {
        int width = 0;
        int height = 0;
        pango_layout_get_pixel_size(m_layout, &width, &height);
        return SIZE { width, height };
    }
    // Draws the text with its left edge at x, centred in the rows from top to bottom.
    void draw(cairo_t* cr, double x, INT top, INT bottom, Rgb colour) const
    {
        cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
        // Rows 0 to 20 with a text 14 high start the text at 0 + (20 - 14) / 2 = 3.
        cairo_move_to(cr, x, top + (bottom - top - size().cy) / 2);
        pango_cairo_show_layout(cr, m_layout);
    }

private:
    PangoLayout* m_layout;
};

INT textWidth(const std::u16string& text)
{
    // A layout needs a cairo context even to be measured; nothing is drawn, so one pixel is
    // enough.
    SurfaceHolder scratch(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
    cairo_t* cr = cairo_create(scratch.get());
    INT width = TextLayout(cr, text).size().cx;
    cairo_destroy(cr);
    return width;
}

void setColour(cairo_t* cr, Rgb colour)
{
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

void fill(cairo_t* cr, INT x, INT y, INT width, INT height, Rgb colour)
{
    setColour(cr, colour);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

INT itemHeight(const MenuItem& item)
{
    return item.isSeparator() ? kMenuSeparatorHeight : kMenuItemHeight;
}

// Greyed items count too: the highlight can rest on them although choose refuses them.
bool selectable(const MenuItem& item)
{
    return !item.isSeparator();
}

// An item that holds a submenu is no command, so a click or Enter on it leaves the loop running.
bool choosable(const MenuItem& item)
{
    return !item.isSeparator() && !item.isGrayed() && !item.submenu;
}

// Must agree with itemRect on heights. A plain item, a separator and a plain item give 2 + 20 + 9
// + 20 = 51; the width follows the longest text but is at least kMinimumPopupWidth.
SIZE popupSize(HMENU menu)
{
    INT width = kMinimumPopupWidth;
    INT height = 2 * kMenuBorder;
    for (const auto& item : menuTable().items(menu)) {
        height += itemHeight(item);
        if (!item.isSeparator())
            width = std::max(width, kTextLeft + textWidth(item.text) + kTextRight);
    }
    return SIZE { width, height };
}

// The rectangle of the item at a position, in the pop-up's client coordinates.
bool itemRect(HMENU menu, INT position, RECT* rect)
{
    const auto& items = menuTable().items(menu);
    if (position < 0 || static_cast<std::size_t>(position) >= items.size())
        return false;
    INT width = popupSize(menu).cx;
    // Sums the heights of the items above: after a plain item and a separator the third item spans
    // 1 + 20 + 9 = 30 to 50.
    INT top = kMenuBorder;
    for (INT i = 0; i < position; ++i)
        top += itemHeight(items[static_cast<std::size_t>(i)]);
    *rect = RECT { kMenuBorder, top, width - kMenuBorder, top + itemHeight(items[static_cast<std::size_t>(position)]) };
    return true;
}

// Answers a separator's position as well, so callers test what they hit; -1 means the frame or a
// point outside.
INT itemAt(HMENU menu, INT x, INT y)
{
    const auto& items = menuTable().items(menu);
    for (INT i = 0; i < static_cast<INT>(items.size()); ++i) {
        RECT rect;
        if (itemRect(menu, i, &rect) && x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
            return i;
    }
    return -1;
}

// One rectangle per item, separators included, so that an index here is also the position in the
// bar. Titles with texts 30 and 40 wide span 0 to 46 and 46 to 102.
std::vector<RECT> barTitleRects(HMENU bar)
{
    std::vector<RECT> rects;
    INT x = 0;
    for (const auto& item : menuTable().items(bar)) {
        INT width = item.isSeparator() ? kTitlePadding : textWidth(item.text) + 2 * kTitlePadding;
        rects.push_back(RECT { x, 0, x + width, kMenuBandHeight });
        x += width;
    }
    return rects;
}

// One running menu loop: a context menu, or a bar with at most one open drop-down.
struct Loop {
    HWND owner { nullptr }; // not owned
    HMENU bar { nullptr };
    // The highlighted title; closePopup leaves it alone, so the bar stays highlighted when its
    // drop-down closes.
    INT barIndex { -1 };
    HMENU menu { nullptr };
    HWND popup { nullptr };
    // Position of the highlighted item in menu, -1 for none.
    INT hot { -1 };
    bool rightButton { false };
    // A release chooses only after the pointer moved or a button went down inside the loop,
    // so that the release of the press that opened the menu chooses nothing.
    bool armed { false };
    // The pointer's place when runLoop began; leaving it arms the loop.
    POINT start;
    // Where the pointer was last seen: a move report that keeps it there (a window mapped or a
    // grab taken under a resting pointer) leaves the keyboard's choice alone.
    POINT lastMove;
    bool done { false };
    // Stays 0 when the loop is dismissed, so an item with id 0 cannot be told from a dismissal.
    UINT chosen { 0 };
    // A press that ended the loop where no menu shows: it goes on to the window under it.
    std::optional<MSG> passedOn;
};

Loop* s_loop { nullptr }; // not owned; lives on the stack of runBar or TrackPopupMenu

// Makes the loop the running one for its scope. It is so before its first pop-up opens, so that
// the pop-up paints its items from its first WM_PAINT, before it shows.
class RunningLoop {
public:
    explicit RunningLoop(Loop& loop)
        : m_outer(s_loop)
    {
        s_loop = &loop;
    }
    // Being a destructor, this clears the running loop on each way out of the scope, so that later
    // menus are not refused.
    ~RunningLoop() { s_loop = m_outer; }
    RunningLoop(const RunningLoop&) = delete;
    RunningLoop& operator=(const RunningLoop&) = delete;

private:
    Loop* m_outer; // not owned
};

std::map<HWND, SurfaceHolder>& bandSurfaces()
{
    // Allocated once and never freed, so the map stays usable while static objects are being
    // destroyed. menuBandSurface drops the entries of windows that are gone.
    static auto* s_bands = new std::map<HWND, SurfaceHolder>;
    return *s_bands;
}

void paintPopup(HWND window)
{
    cairo_surface_t* surface = windowSurface(window);
    RECT client;
    // The window's content lives in the running Loop, so a pop-up that is not the loop's current
    // one has nothing to paint.
    if (!surface || !s_loop || s_loop->popup != window || !GetClientRect(window, &client))
        return;
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Fills everything with the frame colour and then the inside with the background, which leaves
    // a border of kMenuBorder on each side.
    fill(cr, 0, 0, client.right, client.bottom, kFrame);
    fill(cr, kMenuBorder, kMenuBorder, client.right - 2 * kMenuBorder, client.bottom - 2 * kMenuBorder, kMenuBack);
    const auto& items = menuTable().items(s_loop->menu);
    for (INT i = 0; i < static_cast<INT>(items.size()); ++i) {
        const MenuItem& item = items[static_cast<std::size_t>(i)];
        RECT rect;
        if (!itemRect(s_loop->menu, i, &rect))
            continue;
        if (item.isSeparator()) {
            fill(cr, rect.left + 2, (rect.top + rect.bottom) / 2, rect.right - rect.left - 4, 1, kSeparatorLine);
            continue;
        }
        bool highlighted = i == s_loop->hot;
        if (highlighted)
            fill(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, kSelection);
        // Grey wins over the highlight: a highlighted greyed item keeps grey text on the selection
        // colour.
        Rgb colour = item.isGrayed() ? kGrayText : (highlighted ? kSelectedText : kText);
        TextLayout(cr, item.text).draw(cr, rect.left + kTextLeft - kMenuBorder, rect.top, rect.bottom, colour);
        if (item.submenu) {
            setColour(cr, colour);
            INT middle = (rect.top + rect.bottom) / 2;
            cairo_move_to(cr, rect.right - 12, middle - 4);
            cairo_line_to(cr, rect.right - 8, middle);
            cairo_line_to(cr, rect.right - 12, middle + 4);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

LRESULT popupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        paintPopup(window);
        EndPaint(window, &paint);
        return 0;
    }
    // Claims the background as erased, because paintPopup covers the whole client area itself.
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool registerPopupClass()
{
    return ensureWindowClass(kPopupClassName, popupProc, 0);
}

void refreshBand(Loop& loop)
{
    // A context menu has no bar and needs nothing here.
    if (loop.bar && IsWindow(loop.owner))
        displayDriver().present(loop.owner);
}

void repaintPopup(Loop& loop)
{
    if (!loop.popup)
        return;
    InvalidateRect(loop.popup, nullptr, FALSE);
    // Paints at once instead of waiting for a WM_PAINT from the queue, so the highlight follows
    // the input directly.
    UpdateWindow(loop.popup);
}

void closePopup(Loop& loop)
{
    // The window may already be gone, for example destroyed along with its owner by a handler that
    // the loop dispatched to.
    if (loop.popup && IsWindow(loop.popup))
        DestroyWindow(loop.popup);
    loop.popup = nullptr;
    loop.menu = nullptr;
    loop.hot = -1;
}

INT firstSelectable(HMENU menu)
{
    const auto& items = menuTable().items(menu);
    for (INT i = 0; i < static_cast<INT>(items.size()); ++i) {
        if (selectable(items[static_cast<std::size_t>(i)]))
            return i;
    }
    return -1;
}

// Shows the menu's pop-up window with its top-left corner at the screen point, kept on the
// screen. Captures the mouse so that presses outside reach the loop.
bool openPopup(Loop& loop, HMENU menu, INT x, INT y)
{
    // Comes before the checks, so there is at most one pop-up and a failed opening leaves none.
    closePopup(loop);
    if (menuTable().items(menu).empty() || !registerPopupClass())
        return false;
    SIZE size = popupSize(menu);
    INT screenWidth = GetSystemMetrics(SM_CXSCREEN);
    INT screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Sideways the pop-up is pushed back: 120 wide at x 1000 on a 1024 screen moves to 904.
    // Downwards it flips above the point: 62 high at y 750 on a 768 screen moves to 750 - 62 =
    // 688. Neither goes below 0.
    if (x + size.cx > screenWidth)
        x = std::max<INT>(screenWidth - size.cx, 0);
    if (y + size.cy > screenHeight)
        y = std::max<INT>(y - size.cy, 0);
    HWND window = CreateWindowExW(0, kPopupClassName, u"", WS_POPUP, x, y, size.cx, size.cy,
        IsWindow(loop.owner) ? loop.owner : nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return false;
    // Both must be set before ShowWindow, as paintPopup refuses a window that is not the loop's
    // popup.
    loop.popup = window;
    loop.menu = menu;
    // Shows the pop-up without activating it, so the owner stays the active window.
    ShowWindow(window, SW_SHOWNA);
    BringWindowToTop(window);
    SetCapture(window);
    repaintPopup(loop);
    return true;
}

// Switches the bar to another title, closing the drop-down that was open. The title is highlighted
// even when nothing opens because it is greyed, has no submenu, or its submenu is empty.
void openDropDown(Loop& loop, INT index, bool selectFirst)
{
    const auto& titles = menuTable().items(loop.bar);
    if (index < 0 || static_cast<std::size_t>(index) >= titles.size())
        return;
    closePopup(loop);
    loop.barIndex = index;
    RECT outer;
    auto rects = barTitleRects(loop.bar);
    HMENU submenu = titles[static_cast<std::size_t>(index)].submenu;
    // The band lies at the top of the window's outer rectangle: for a window at 100, 50 and a
    // title starting at 46, the drop-down opens at 146, 70.
    if (GetWindowRect(loop.owner, &outer) && !titles[static_cast<std::size_t>(index)].isGrayed()
        && openPopup(loop, submenu, outer.left + rects[static_cast<std::size_t>(index)].left,
            outer.top + kMenuBandHeight)) {
        // Set after openPopup, whose closePopup resets hot to -1, and therefore painted a second
        // time.
        loop.hot = selectFirst ? firstSelectable(submenu) : -1;
        repaintPopup(loop);
    } else {
        // With no pop-up to hold the capture the owner takes it, so that mouse input still comes
        // to the loop.
        SetCapture(loop.owner);
    }
    refreshBand(loop);
}

void choose(Loop& loop, INT index)
{
    const auto& items = menuTable().items(loop.menu);
    // Also catches -1, which Enter passes when no item is highlighted.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return;
    const MenuItem& item = items[static_cast<std::size_t>(index)];
    if (!choosable(item))
        return;
    loop.chosen = item.id;
    loop.done = true;
}

// Moves the highlight by one, wrapping round and skipping separators. With three items, Down from
// 2 gives (2 + 1 + 3) % 3 = 0 and Up from 0 gives 2; from -1, Down starts at the first item and Up
// at the last.
void moveHot(Loop& loop, int step)
{
    const auto& items = menuTable().items(loop.menu);
    INT count = static_cast<INT>(items.size());
    if (count == 0)
        return;
    INT index = loop.hot;
    // At most one round, so a menu of nothing but separators ends the search with the highlight
    // unchanged.
    for (INT tries = 0; tries < count; ++tries) {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (selectable(items[static_cast<std::size_t>(index)])) {
            loop.hot = index;
            repaintPopup(loop);
            return;
        }
    }
}

bool inRect(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Three kinds of answer: -2 outside the pop-up or with none open, -1 on its frame, otherwise the
// item's position. onMouse therefore tests item >= -1 for "inside the pop-up".
INT popupItemAt(Loop& loop, POINT screen)
{
    RECT rect;
    if (!loop.popup || !GetWindowRect(loop.popup, &rect) || !inRect(rect, screen))
        return -2;
    return itemAt(loop.menu, screen.x - rect.left, screen.y - rect.top);
}

// Answers -1 both for a context menu and for a point beside the titles.
INT barTitleAt(Loop& loop, POINT screen)
{
    RECT outer;
    if (!loop.bar || !GetWindowRect(loop.owner, &outer))
        return -1;
    POINT local { screen.x - outer.left, screen.y - outer.top };
    auto rects = barTitleRects(loop.bar);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (inRect(rects[i], local))
            return static_cast<INT>(i);
    }
    return -1;
}

bool isMouseMessage(UINT message)
{
    return message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL;
}

bool isKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR || message == WM_SYSKEYDOWN
        || message == WM_SYSKEYUP;
}

// Works from screen coordinates, since the window that a message was addressed to says little
// while the mouse is captured. Presses open or dismiss; items are chosen on release.
void onMouse(Loop& loop, const MSG& message)
{
    POINT point = message.pt;
    INT item = popupItemAt(loop, point);
    INT title = barTitleAt(loop, point);
    switch (message.message) {
    case WM_MOUSEMOVE:
        if (point.x == loop.lastMove.x && point.y == loop.lastMove.y)
            return;
        loop.lastMove = point;
        if (point.x != loop.start.x || point.y != loop.start.y)
            loop.armed = true;
        if (item >= -1) {
            // Over a separator or the frame no item is highlighted; greyed items are.
            INT hot = item >= 0 && selectable(menuTable().items(loop.menu)[static_cast<std::size_t>(item)]) ? item : -1;
            if (hot != loop.hot) {
                loop.hot = hot;
                repaintPopup(loop);
            }
        } else if (title >= 0 && loop.popup && title != loop.barIndex) {
            // While a drop-down is open, gliding along the bar switches menus without a click.
            openDropDown(loop, title, false);
        } else if (loop.hot != -1) {
            loop.hot = -1;
            repaintPopup(loop);
        }
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
        loop.armed = true;
        // A press inside the pop-up waits for its release, which does the choosing.
        if (item >= -1)
            return;
        // A press on the title whose drop-down is open fails this test and falls through to done,
        // so a second click closes the menu.
        if (title >= 0 && (title != loop.barIndex || !loop.popup)) {
            openDropDown(loop, title, false);
            return;
        }
        // With no drop-down open (the bar after Escape) nothing the user sees takes the press.
        if (title < 0 && !loop.popup)
            loop.passedOn = message;
        loop.done = true;
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // rightButton comes from TPM_RIGHTBUTTON; loops of a bar leave it false and ignore right
        // releases.
        if (message.message == WM_RBUTTONUP && !loop.rightButton)
            return;
        if (loop.armed && item >= 0)
            choose(loop, item);
        return;
    default:
        return;
    }
}

void onKey(Loop& loop, const MSG& message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return;
    // For a context menu bar is null and the count 0, which also keeps the modulo below from
    // dividing by zero.
    INT titleCount = static_cast<INT>(menuTable().items(loop.bar).size());
    switch (message.wParam) {
    case VK_ESCAPE:
        // Escape goes in two steps on a bar: the first closes the drop-down and hands the capture
        // to the owner, the second ends the loop. A context menu ends at once.
        if (loop.bar && loop.popup) {
            closePopup(loop);
            SetCapture(loop.owner);
            refreshBand(loop);
        } else {
            loop.done = true;
        }
        return;
    case VK_MENU:
    case VK_F10:
        loop.done = true;
        return;
    case VK_UP:
    case VK_DOWN:
        if (loop.popup)
            moveHot(loop, message.wParam == VK_DOWN ? 1 : -1);
        else if (loop.bar && message.wParam == VK_DOWN)
            openDropDown(loop, loop.barIndex, true);
        return;
    case VK_LEFT:
    case VK_RIGHT:
        if (loop.bar && titleCount > 0) {
            INT step = message.wParam == VK_RIGHT ? 1 : -1;
            // Adding titleCount keeps the result from going negative: with three titles, Left from
            // 0 gives (0 - 1 + 3) % 3 = 2.
            INT index = (loop.barIndex + step + titleCount) % titleCount;
            if (loop.popup) {
                // An open drop-down is replaced by the neighbour's, first item highlighted; with
                // none open just the title's highlight moves.
                openDropDown(loop, index, true);
            } else {
                loop.barIndex = index;
                refreshBand(loop);
            }
        }
        return;
    case VK_RETURN:
    case VK_SPACE:
        if (loop.popup)
            choose(loop, loop.hot);
        else if (loop.bar)
            openDropDown(loop, loop.barIndex, true);
        return;
    default:
        return;
    }
}

// Runs the loop until a choice, a dismissal, or the end of the program's loop; answers the
// chosen command id or 0.
UINT runLoop(Loop& loop)
{
    GetCursorPos(&loop.start);
    loop.lastMove = loop.start;
    MSG message;
    while (!loop.done) {
        // A context menu without its pop-up has nothing left to wait for.
        if (!loop.popup && !loop.bar)
            break;
        if (!takeModalMessage(message))
            break;
        // Mouse and key messages end here and are not dispatched, so the program's windows see no
        // input while a menu is tracked. Others go on as usual, among them the pop-up's own
        // WM_PAINT.
        if (isMouseMessage(message.message)) {
            onMouse(loop, message);
        } else if (isKeyMessage(message.message)) {
            onKey(loop, message);
        } else {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // A dispatched message may have destroyed the window whose bar this is.
        if (!IsWindow(loop.owner) && loop.bar)
            break;
    }
    closePopup(loop);
    ReleaseCapture();
    if (loop.bar)
        refreshBand(loop);
    // Comes after the pop-up is closed and the capture released, so that neither of them takes the
    // press again.
    if (loop.passedOn)
        routePressAgain(*loop.passedOn);
    // A loop that broke off without done answers 0, like a dismissal.
    return loop.done ? loop.chosen : 0;
}

void runBar(HWND window, INT index, bool keyboard)
{
    // Menus do not nest: a message dispatched by a running loop cannot start a second one.
    if (s_loop)
        return;
    HMENU bar = GetMenu(window);
    if (!menuBandHeight(bar) || menuTable().items(bar).empty())
        return;
    Loop loop;
    loop.owner = window;
    loop.bar = bar;
    RunningLoop running(loop);
    if (keyboard) {
        // Keyboard mode highlights the first title and opens nothing until Down, Enter or Space.
        loop.barIndex = 0;
        SetCapture(window);
        refreshBand(loop);
    } else {
        openDropDown(loop, index, false);
    }
    UINT chosen = runLoop(loop);
    // Checked again because the window may have died in the loop. The command is posted, so its
    // handler runs after this Loop has left the stack; a high word of 0 marks a menu command.
    if (chosen && IsWindow(window))
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
}

// answers is used up from the front, one per tracking; tracked grows until clearMenuScript.
struct Script {
    std::deque<UINT> answers;
    std::vector<TrackedMenu> tracked;
};

Script& script()
{
    static Script s_script;
    return s_script;
}

// The caller makes sure that an answer is queued, as front() needs one. The record is kept even
// when nothing is chosen.
UINT scriptedAnswer(HMENU menu, HWND owner, INT x, INT y)
{
    UINT wanted = script().answers.front();
    script().answers.pop_front();
    TrackedMenu record { owner, POINT { x, y }, {}, 0 };
    const auto& items = menuTable().items(menu);
    for (const auto& item : items)
        record.texts.push_back(item.isSeparator() ? u"-" : item.text);
    // Searches the menu's own items and not its submenus. With answers 5 and 0 queued, the first
    // tracking chooses 5 if that item is choosable, and the second is a dismissal.
    for (const auto& item : items) {
        if (wanted && item.id == wanted && choosable(item)) {
            record.answer = wanted;
            break;
        }
    }
    script().tracked.push_back(record);
    return record.answer;
}

}

BOOL TrackPopupMenu(HMENU menu, UINT flags, INT x, INT y, INT, HWND owner, const RECT*)
{
    if (!IsMenu(menu) || !IsWindow(owner) || s_loop)
        return FALSE;
    UINT chosen = 0;
    // A queued answer replaces the whole loop: no window opens and no input is read.
    if (!script().answers.empty()) {
        chosen = scriptedAnswer(menu, owner, x, y);
    } else {
        Loop loop;
        loop.owner = owner;
        loop.rightButton = (flags & TPM_RIGHTBUTTON) != 0;
        RunningLoop running(loop);
        if (openPopup(loop, menu, x, y))
            chosen = runLoop(loop);
    }
    // The id itself is the result here and nothing is posted; 0 stands for a dismissal or a menu
    // that did not open.
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (!chosen)
        return FALSE;
    PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return TRUE;
}

cairo_surface_t* menuBandSurface(HWND window)
{
    auto& bands = bandSurfaces();
    // Drops the surfaces of destroyed windows first, so the map does not grow with each window
    // that ever had a bar.
    std::erase_if(bands, [](const auto& entry) { return !IsWindow(entry.first); });
    HMENU bar = GetMenu(window);
    RECT outer;
    if (!menuBandHeight(bar) || !GetWindowRect(window, &outer))
        return nullptr;
    INT width = std::max<INT>(outer.right - outer.left, 1);
    SurfaceHolder& surface = bands[window];
    // The surface is kept between calls and replaced when the window's width changes; its pixels
    // are redrawn on each call.
    if (!surface || cairo_image_surface_get_width(surface.get()) != width)
        surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, kMenuBandHeight));
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    fill(cr, 0, 0, width, kMenuBandHeight, kFace);
    fill(cr, 0, kMenuBandHeight - 1, width, 1, kSeparatorLine);
    const auto& titles = menuTable().items(bar);
    auto rects = barTitleRects(bar);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (titles[i].isSeparator())
            continue;
        const RECT& rect = rects[i];
        bool highlighted = s_loop && s_loop->bar == bar && s_loop->barIndex == static_cast<INT>(i);
        // One row shorter than the band, which keeps the line along the bottom visible.
        if (highlighted)
            fill(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top - 1, kSelection);
        Rgb colour = titles[i].isGrayed() ? kGrayText : (highlighted ? kSelectedText : kText);
        TextLayout(cr, titles[i].text).draw(cr, rect.left + kTitlePadding, rect.top, rect.bottom, colour);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return surface.get();
}

bool menuBarItemRect(HWND window, INT index, RECT* rect)
{
    HMENU bar = GetMenu(window);
    auto rects = barTitleRects(bar);
    if (!menuBandHeight(bar) || !rect || index < 0 || static_cast<std::size_t>(index) >= rects.size())
        return false;
    *rect = rects[static_cast<std::size_t>(index)];
    return true;
}

void trackMenuBarMouse(HWND window, POINT screen)
{
    RECT outer;
    if (s_loop || !GetWindowRect(window, &outer))
        return;
    auto rects = barTitleRects(GetMenu(window));
    POINT local { screen.x - outer.left, screen.y - outer.top };
    // A press on the band beside the titles matches nothing and starts no loop.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (inRect(rects[i], local)) {
            runBar(window, static_cast<INT>(i), false);
            return;
        }
    }
}

// Alt down then Alt up starts the bar. Alt down, another key down, Alt up does not, because the
// second key clears s_altAlone; that key answers false unless it is F10.
bool menuSystemKey(HWND window, UINT message, WPARAM key)
{
    // Alt starts keyboard mode when it is released with no other key pressed meanwhile.
    static bool s_altAlone = false;
    if (message == WM_SYSKEYDOWN) {
        bool alone = key == VK_MENU;
        s_altAlone = alone;
        if (alone)
            return true;
        if (key != VK_F10)
            return false;
        runBar(window, 0, true);
        return true;
    }
    if (message == WM_SYSKEYUP && key == VK_MENU) {
        bool start = s_altAlone;
        // Cleared before runBar, whose loop dispatches messages that could lead back here.
        s_altAlone = false;
        if (start)
            runBar(window, 0, true);
        return true;
    }
    return false;
}

HWND openMenuWindow()
{
    return s_loop ? s_loop->popup : nullptr;
}

bool openMenuItemRect(INT position, RECT* rect)
{
    // With the drop-down closed, menu is null and has no items, so itemRect answers false.
    return s_loop && rect && itemRect(s_loop->menu, position, rect);
}

void scriptMenuAnswer(UINT commandId)
{
    script().answers.push_back(commandId);
}

void clearMenuScript()
{
    script().answers.clear();
    script().tracked.clear();
}

const std::vector<TrackedMenu>& trackedMenus()
{
    // Refers to the live list: later trackings add to it and clearMenuScript empties it, so copy
    // what must last.
    return script().tracked;
}

}
