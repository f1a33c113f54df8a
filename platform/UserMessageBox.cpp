/*
 * Draws and runs message boxes as modal windows of the platform's own. runMessageBoxWindow fills a
 * Box on its stack, lays it out, creates the window hidden and attaches the Box as user data
 * before runModalWindow shows it. From then on messageBoxProc reaches the Box through boxOf,
 * paints it and turns keys and clicks into an answer, which sets the flag that ends the modal
 * loop. The Box must outlive the window's use of it, and runModalWindow ensures that by clearing
 * the user data before it returns.
 */
#include "platform/UserMessageBox.h"

#include "platform/DisplayDriver.h"
#include "platform/ScreenText.h"
#include "platform/Unicode.h"
#include "platform/UserInternal.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace plat {

// Also the check in messageBoxButtonRect that a window's user data really points at a Box.
const char16_t kMessageBoxClassName[] = u"VokMessageBox";

namespace {

constexpr INT kMargin = 12;
constexpr INT kIconSize = 32;
constexpr INT kButtonWidth = 75;
constexpr INT kButtonHeight = 23;
constexpr INT kButtonGap = 6;
// The title strip is painted inside the client area, so all content below it is offset by this
// height.
constexpr INT kTitleHeight = 22;
// Measuring and painting must wrap at this same width, or the text would take more lines than the
// layout reserved.
constexpr INT kMaxTextWidth = 560;
constexpr char kFont[] = "Arial 9";

struct BoxButton {
    INT id { 0 };
    const char* label { "" };
    RECT rect;
};

// State of one running box. focused and pressed are indexes into buttons, with -1 for no pressed
// button, and icon is 0 when none shows. answer stays 0 if the loop ends before a choice is made.
struct Box {
    std::string text;
    std::string caption;
    UINT type { 0 };
    UINT icon { 0 };
    std::vector<BoxButton> buttons;
    std::size_t focused { 0 };
    INT pressed { -1 };
    INT answer { 0 };
    bool done { false };
};

const char* labelOf(INT id)
{
    switch (id) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "Abort";
    case IDRETRY:
        return "Retry";
    case IDIGNORE:
        return "Ignore";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    default:
        return "";
    }
}

// Owns a Pango layout for one scope. The layout copies the font description, so that can be freed
// at once.
struct LayoutHolder {
    explicit LayoutHolder(cairo_t* cr)
        : layout(pango_cairo_create_layout(cr))
    {
        PangoFontDescription* font = pango_font_description_from_string(kFont);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
    }
    ~LayoutHolder() { g_object_unref(layout); }
    LayoutHolder(const LayoutHolder&) = delete;
    LayoutHolder& operator=(const LayoutHolder&) = delete;
    PangoLayout* layout;
};

// Measures the text wrapped at the widest line allowed.
void measureText(const std::string& text, INT* width, INT* height)
{
    // Nothing is drawn on this one-pixel surface; Pango only needs a cairo context to measure
    // with.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    {
        LayoutHolder holder(cr);
        pango_layout_set_width(holder.layout, kMaxTextWidth * PANGO_SCALE);
        // Breaks between words, but inside a word that is longer than a whole line, such as a long
        // path.
        pango_layout_set_wrap(holder.layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(holder.layout, text.c_str(), -1);
        pango_layout_get_pixel_size(holder.layout, width, height);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
}

void setColor(cairo_t* cr, int r, int g, int b)
{
    cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
}

void fillBox(cairo_t* cr, const RECT& rect)
{
    cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    cairo_fill(cr);
}

void drawCentredText(cairo_t* cr, const char* text, double centreX, double centreY, bool bold)
{
    LayoutHolder holder(cr);
    if (bold) {
        PangoFontDescription* font = pango_font_description_from_string("Arial Bold 9");
        pango_layout_set_font_description(holder.layout, font);
        pango_font_description_free(font);
    }
    pango_layout_set_text(holder.layout, text, -1);
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(holder.layout, &w, &h);
    // Rounded down to whole pixels so the text stays sharp: a 21 pixel wide label centred at 60
    // starts at 49, not 49.5.
    cairo_move_to(cr, std::floor(centreX - w / 2.0), std::floor(centreY - h / 2.0));
    pango_cairo_show_layout(cr, holder.layout);
}

void drawIcon(cairo_t* cr, UINT icon, double x, double y)
{
    double centreX = x + kIconSize / 2.0;
    double centreY = y + kIconSize / 2.0;
    const char* mark = "";
    switch (icon) {
    case MB_ICONERROR:
        setColor(cr, 204, 0, 0);
        mark = "X";
        break;
    case MB_ICONQUESTION:
    case MB_ICONINFORMATION:
        setColor(cr, 33, 87, 189);
        mark = icon == MB_ICONQUESTION ? "?" : "i";
        break;
    case MB_ICONWARNING:
        setColor(cr, 240, 200, 0);
        mark = "!";
        break;
    default:
        // An unknown icon draws nothing, though the layout has still reserved its space.
        return;
    }
    if (icon == MB_ICONWARNING) {
        cairo_move_to(cr, centreX, y + 1);
        cairo_line_to(cr, x + kIconSize - 1, y + kIconSize - 2);
        cairo_line_to(cr, x + 1, y + kIconSize - 2);
        cairo_close_path(cr);
    } else {
        cairo_arc(cr, centreX, centreY, kIconSize / 2.0 - 1, 0, 2 * M_PI);
    }
    cairo_fill(cr);
    if (icon == MB_ICONWARNING)
        setColor(cr, 0, 0, 0);
    else
        setColor(cr, 255, 255, 255);
    // The mark sits 3 pixels lower in the warning triangle, whose wide part is at the bottom.
    drawCentredText(cr, mark, centreX, centreY + (icon == MB_ICONWARNING ? 3 : 0), true);
}

void paintBox(HWND window, const Box& box)
{
    cairo_surface_t* surface = windowSurface(window);
    RECT client;
    if (!surface || !GetClientRect(window, &client))
        return;
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    setColor(cr, 236, 233, 216);
    cairo_paint(cr);
    noteCovered(surface, client);
    setColor(cr, 0, 84, 227);
    fillBox(cr, RECT { 0, 0, client.right, kTitleHeight });
    setColor(cr, 255, 255, 255);
    {
        LayoutHolder holder(cr);
        pango_layout_set_text(holder.layout, box.caption.c_str(), -1);
        pango_layout_set_width(holder.layout, (client.right - 2 * kMargin) * PANGO_SCALE);
        pango_layout_set_ellipsize(holder.layout, PANGO_ELLIPSIZE_END);
        int w = 0;
        int h = 0;
        pango_layout_get_pixel_size(holder.layout, &w, &h);
        cairo_move_to(cr, kMargin / 2, (kTitleHeight - h) / 2);
        pango_cairo_show_layout(cr, holder.layout);
        noteTextDrawn(surface, RECT { kMargin / 2, (kTitleHeight - h) / 2, kMargin / 2 + w, (kTitleHeight + h) / 2 },
            fromUtf8Lossy(box.caption));
    }
    setColor(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    // A line one pixel wide is centred on its path, so the half-pixel offset makes it fill exactly
    // one row or column. In a box 200 wide the path runs from 0.5 to 199.5 and covers columns 0
    // and 199.
    cairo_rectangle(cr, 0.5, 0.5, client.right - 1, client.bottom - 1);
    cairo_stroke(cr);

    // Text starts at 12 without an icon and at 12 + 32 + 12 = 56 with one; layoutBox reserves the
    // same space.
    INT textX = kMargin + (box.icon ? kIconSize + kMargin : 0);
    if (box.icon)
        drawIcon(cr, box.icon, kMargin, kTitleHeight + kMargin);
    {
        LayoutHolder holder(cr);
        pango_layout_set_width(holder.layout, kMaxTextWidth * PANGO_SCALE);
        pango_layout_set_wrap(holder.layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(holder.layout, box.text.c_str(), -1);
        setColor(cr, 0, 0, 0);
        cairo_move_to(cr, textX, kTitleHeight + kMargin);
        pango_cairo_show_layout(cr, holder.layout);
        int w = 0;
        int h = 0;
        pango_layout_get_pixel_size(holder.layout, &w, &h);
        noteTextDrawn(surface, RECT { textX, kTitleHeight + kMargin, textX + w, kTitleHeight + kMargin + h },
            fromUtf8Lossy(box.text));
    }
    for (std::size_t i = 0; i < box.buttons.size(); ++i) {
        const BoxButton& button = box.buttons[i];
        bool pressed = box.pressed == static_cast<INT>(i);
        setColor(cr, pressed ? 206 : 244, pressed ? 203 : 243, pressed ? 188 : 238);
        fillBox(cr, button.rect);
        setColor(cr, 0, 60, 116);
        cairo_rectangle(cr, button.rect.left + 0.5, button.rect.top + 0.5, kButtonWidth - 1, kButtonHeight - 1);
        cairo_stroke(cr);
        if (i == box.focused) {
            double dashes[] = { 1.0 };
            cairo_set_dash(cr, dashes, 1, 0);
            setColor(cr, 0, 0, 0);
            cairo_rectangle(cr, button.rect.left + 3.5, button.rect.top + 3.5, kButtonWidth - 7, kButtonHeight - 7);
            cairo_stroke(cr);
            // The cairo context is shared by the whole loop, so without this reset the next
            // button's border would be dotted too.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        setColor(cr, 0, 0, 0);
        drawCentredText(cr, button.label, (button.rect.left + button.rect.right) / 2.0,
            (button.rect.top + button.rect.bottom) / 2.0, false);
    }
    cairo_destroy(cr);
    // The surface belongs to the window and is read elsewhere, so pending drawing is completed
    // before it is left.
    cairo_surface_flush(surface);
}

Box* boxOf(HWND window)
{
    return reinterpret_cast<Box*>(GetWindowLongW(window, GWL_USERDATA));
}

void answer(HWND /*window*/, Box& box, INT id)
{
    // Only records the choice; the modal loop notices done and destroys the window later, so
    // handlers may go on using the box after this call.
    box.answer = id;
    box.done = true;
}

INT buttonAt(const Box& box, INT x, INT y)
{
    for (std::size_t i = 0; i < box.buttons.size(); ++i) {
        const RECT& r = box.buttons[i].rect;
        // Right and bottom edges are exclusive, matching the filled area; a point in the gap
        // between two buttons gives -1.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return static_cast<INT>(i);
    }
    return -1;
}

void repaint(HWND window)
{
    // No erase is needed because paintBox fills the whole client area itself.
    InvalidateRect(window, nullptr, FALSE);
}

LRESULT messageBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Box* box = boxOf(window);
    // The user data is null for messages sent while the window is being created and again once
    // runModalWindow has cleared it.
    if (!box)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        paintBox(window, *box);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased, which leaves the filling to paintBox and avoids
        // flicker.
        return 1;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_RETURN:
        case VK_SPACE:
            answer(window, *box, box->buttons[box->focused].id);
            return 0;
        case VK_ESCAPE:
            // An answer of 0 means that Escape may not dismiss this box, so it stays open.
            // WM_CLOSE follows the same rule.
            if (INT id = messageBoxEscapeAnswer(box->type))
                answer(window, *box, id);
            return 0;
        case VK_TAB:
        case VK_RIGHT:
        case VK_LEFT: {
            bool back = wParam == VK_LEFT || (wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0);
            std::size_t count = box->buttons.size();
            // Wraps at both ends. Adding count before subtracting keeps the unsigned index from
            // going below zero: with three buttons, back from 0 gives (0 + 3 - 1) % 3 = 2.
            box->focused = back ? (box->focused + count - 1) % count : (box->focused + 1) % count;
            repaint(window);
            return 0;
        }
        default:
            return 0;
        }
    case WM_LBUTTONDOWN:
    // Handled like a single press, so that a quick second click on a button is not lost.
    case WM_LBUTTONDBLCLK:
        box->pressed = buttonAt(*box, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (box->pressed >= 0) {
            box->focused = static_cast<std::size_t>(box->pressed);
            // With the capture, the release arrives here even when the pointer has left the
            // window; otherwise the button would stay pressed.
            SetCapture(window);
        }
        repaint(window);
        return 0;
    case WM_LBUTTONUP: {
        // Taken and cleared first, because ReleaseCapture sends WM_CAPTURECHANGED back into this
        // procedure before it returns.
        INT pressed = box->pressed;
        box->pressed = -1;
        if (GetCapture() == window)
            ReleaseCapture();
        repaint(window);
        // Counts as a click only when the release is over the button that was pressed, so dragging
        // off it cancels.
        if (pressed >= 0 && buttonAt(*box, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) == pressed)
            answer(window, *box, box->buttons[static_cast<std::size_t>(pressed)].id);
        return 0;
    }
    case WM_CLOSE:
        if (INT id = messageBoxEscapeAnswer(box->type))
            answer(window, *box, id);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool registerClass()
{
    // Called for every box; a class that is registered already is left as it is.
    return ensureWindowClass(kMessageBoxClassName, messageBoxProc, kMessageBoxClassStyle);
}

// Lays the box out and answers its client size.
SIZE layoutBox(Box& box, UINT type)
{
    // Example with an icon, text of 100 by 14 and two buttons: the buttons take 2 * 75 + 6 = 156,
    // and the width is the larger of 168 and 180, raised to 200. The buttons start at 22 + 12 + 32
    // + 12 + 4 = 82, the height is 82 + 23 + 12 = 117, and the buttons stand at x 22 and 103.
    INT textWidth = 0;
    INT textHeight = 0;
    measureText(box.text, &textWidth, &textHeight);
    INT iconSpace = box.icon ? kIconSize + kMargin : 0;
    INT contentHeight = std::max(textHeight, box.icon ? kIconSize : 0);
    auto ids = messageBoxButtons(type);
    INT buttonsWidth = static_cast<INT>(ids.size()) * kButtonWidth + (static_cast<INT>(ids.size()) - 1) * kButtonGap;
    INT width = std::max(kMargin * 2 + iconSpace + textWidth, kMargin * 2 + buttonsWidth);
    width = std::max(width, 200);
    INT buttonTop = kTitleHeight + kMargin + contentHeight + kMargin + 4;
    INT height = buttonTop + kButtonHeight + kMargin;
    INT left = (width - buttonsWidth) / 2;
    for (INT id : ids) {
        // Buttons are appended, so a Box may be laid out only once.
        box.buttons.push_back(BoxButton { id, labelOf(id), RECT { left, buttonTop, left + kButtonWidth, buttonTop + kButtonHeight } });
        left += kButtonWidth + kButtonGap;
    }
    box.focused = messageBoxDefaultButton(type);
    return SIZE { width, height };
}

}

// Answers the id of the chosen button, or 0 when the class or window could not be made or the loop
// ended without a choice.
INT runMessageBoxWindow(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type)
{
    if (!registerClass())
        return 0;
    Box box;
    box.text = toUtf8Lossy(text);
    box.caption = toUtf8Lossy(caption);
    box.type = type;
    box.icon = type & MB_ICONMASK;
    SIZE size = layoutBox(box, type);

    // Without a usable owner the active window takes that role, so it is disabled and given back
    // like a named one.
    if (!IsWindow(owner))
        owner = defaultModalOwner();
    POINT at = modalWindowPosition(owner, size.cx, size.cy);
    HWND window = CreateWindowExW(0, kMessageBoxClassName, caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, at.x,
        at.y, size.cx, size.cy, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return 0;
    // The window was created without WS_VISIBLE, so it cannot be painted or clicked before the box
    // is attached here.
    SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&box));
    runModalWindow(window, owner, box.done);
    return box.answer;
}

int DrawnMessageBoxes::showMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type)
{
    // The views need not end in a null character, while the window title is passed as a C string,
    // hence the copies.
    return runMessageBoxWindow(owner, std::u16string(text), std::u16string(caption), type);
}

bool messageBoxButtonRect(HWND window, INT buttonId, RECT* rect)
{
    // The class is checked before the user data is read, since another window's user data may be
    // something else entirely. The rectangle handed out is in client coordinates.
    Box* box = windowClassName(window) == kMessageBoxClassName ? boxOf(window) : nullptr;
    if (!box || !rect)
        return false;
    for (const auto& button : box->buttons) {
        if (button.id == buttonId) {
            *rect = button.rect;
            return true;
        }
    }
    return false;
}

}
