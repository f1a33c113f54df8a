#include "platform/PrintDialog.h"

#include "platform/Unicode.h"
#include "platform/UserInternal.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

namespace plat {

namespace {

const char16_t kClassName[] = u"VokPrintDialog";
constexpr INT kWidth = 360;
constexpr INT kTitleHeight = 22;
constexpr INT kMargin = 12;
constexpr INT kRowHeight = 20;
constexpr INT kVisibleRows = 8;
constexpr INT kButtonWidth = 75;
constexpr INT kButtonHeight = 23;
constexpr INT kOk = 1;
constexpr INT kCancel = 2;

struct Dialog {
    std::vector<std::u16string> printers;
    INT selected { 0 };
    bool done { false };
    bool confirmed { false };
};

RECT listRect()
{
    INT top = kTitleHeight + kMargin + kRowHeight;
    return RECT { kMargin, top, kWidth - kMargin, top + kVisibleRows * kRowHeight + 2 };
}

RECT buttonRect(INT button)
{
    INT top = listRect().bottom + kMargin;
    INT right = kWidth - kMargin - (button == kOk ? kButtonWidth + 6 : 0);
    return RECT { right - kButtonWidth, top, right, top + kButtonHeight };
}

INT height()
{
    return buttonRect(kOk).bottom + kMargin;
}

bool inside(const RECT& rect, INT x, INT y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

Dialog* dialogOf(HWND window)
{
    if (windowClassName(window) != kClassName)
        return nullptr;
    return reinterpret_cast<Dialog*>(GetWindowLongW(window, GWL_USERDATA));
}

void fill(cairo_t* cr, const RECT& rect, double r, double g, double b)
{
    cairo_set_source_rgb(cr, r / 255, g / 255, b / 255);
    cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    cairo_fill(cr);
}

void text(cairo_t* cr, const std::u16string& value, INT x, INT top, INT bottom, bool white, bool bold = false)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(bold ? "Arial Bold 9" : "Arial 9");
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    std::string utf8 = toUtf8Lossy(value);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    int width = 0;
    int textHeight = 0;
    pango_layout_get_pixel_size(layout, &width, &textHeight);
    cairo_set_source_rgb(cr, white ? 1 : 0, white ? 1 : 0, white ? 1 : 0);
    cairo_move_to(cr, x, top + (bottom - top - textHeight) / 2);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

void paint(HWND window, const Dialog& dialog)
{
    cairo_surface_t* surface = windowSurface(window);
    if (!surface)
        return;
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    fill(cr, RECT { 0, 0, kWidth, height() }, 236, 233, 216);
    fill(cr, RECT { 0, 0, kWidth, kTitleHeight }, 0, 84, 227);
    text(cr, u"Print", kMargin / 2, 0, kTitleHeight, true, true);
    text(cr, u"Printer:", kMargin, kTitleHeight + kMargin, kTitleHeight + kMargin + kRowHeight, false);
    RECT list = listRect();
    fill(cr, list, 128, 128, 128);
    fill(cr, RECT { list.left + 1, list.top + 1, list.right - 1, list.bottom - 1 }, 255, 255, 255);
    INT first = std::max<INT>(0, dialog.selected - kVisibleRows + 1);
    for (INT row = first; row < static_cast<INT>(dialog.printers.size()) && row < first + kVisibleRows; ++row) {
        RECT rect;
        printDialogRowRect(window, row, &rect);
        bool selected = row == dialog.selected;
        if (selected)
            fill(cr, rect, 49, 106, 197);
        text(cr, dialog.printers[static_cast<std::size_t>(row)], rect.left + 4, rect.top, rect.bottom, selected);
    }
    for (INT button : { kOk, kCancel }) {
        RECT rect = buttonRect(button);
        fill(cr, rect, 0, 60, 116);
        fill(cr, RECT { rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1 }, 244, 243, 238);
        text(cr, button == kOk ? u"OK" : u"Cancel", rect.left + (button == kOk ? 28 : 17), rect.top, rect.bottom,
            false);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void finish(Dialog& dialog, bool confirmed)
{
    dialog.confirmed = confirmed && !dialog.printers.empty();
    dialog.done = true;
}

INT rowAt(HWND window, const Dialog& dialog, INT x, INT y)
{
    for (INT row = 0; row < static_cast<INT>(dialog.printers.size()); ++row) {
        RECT rect;
        if (printDialogRowRect(window, row, &rect) && inside(rect, x, y))
            return row;
    }
    return -1;
}

LRESULT dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Dialog* dialog = dialogOf(window);
    if (!dialog)
        return DefWindowProcW(window, message, wParam, lParam);
    INT x = GET_X_LPARAM(lParam);
    INT y = GET_Y_LPARAM(lParam);
    INT count = static_cast<INT>(dialog->printers.size());
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paintStruct;
        BeginPaint(window, &paintStruct);
        paint(window, *dialog);
        EndPaint(window, &paintStruct);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN)
            finish(*dialog, true);
        else if (wParam == VK_ESCAPE)
            finish(*dialog, false);
        else if ((wParam == VK_UP || wParam == VK_DOWN) && count > 0)
            dialog->selected = std::clamp<INT>(dialog->selected + (wParam == VK_DOWN ? 1 : -1), 0, count - 1);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (INT row = rowAt(window, *dialog, x, y); row >= 0) {
            dialog->selected = row;
            if (message == WM_LBUTTONDBLCLK)
                finish(*dialog, true);
        } else if (inside(buttonRect(kOk), x, y)) {
            finish(*dialog, true);
        } else if (inside(buttonRect(kCancel), x, y)) {
            finish(*dialog, false);
        }
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_CLOSE:
        finish(*dialog, false);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}

std::optional<std::u16string> runPrintDialogWindow(HWND owner, const std::vector<std::u16string>& printers)
{
    if (!ensureWindowClass(kClassName, dialogProc, CS_DBLCLKS))
        return std::nullopt;
    Dialog dialog;
    dialog.printers = printers;
    owner = IsWindow(owner) ? owner : defaultModalOwner();
    POINT at = modalWindowPosition(owner, kWidth, height());
    HWND window = CreateWindowExW(0, kClassName, u"Print", WS_POPUP | WS_CAPTION | WS_SYSMENU, at.x, at.y, kWidth,
        height(), owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return std::nullopt;
    SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&dialog));
    runModalWindow(window, owner, dialog.done);
    if (!dialog.confirmed)
        return std::nullopt;
    return dialog.printers[static_cast<std::size_t>(dialog.selected)];
}

bool printDialogRowRect(HWND dialog, INT row, RECT* rect)
{
    Dialog* state = dialogOf(dialog);
    if (!state || !rect || row < 0 || row >= static_cast<INT>(state->printers.size()))
        return false;
    INT first = std::max<INT>(0, state->selected - kVisibleRows + 1);
    if (row < first || row >= first + kVisibleRows)
        return false;
    RECT list = listRect();
    INT top = list.top + 1 + (row - first) * kRowHeight;
    *rect = RECT { list.left + 1, top, list.right - 1, top + kRowHeight };
    return true;
}

bool printDialogButtonRect(HWND dialog, INT button, RECT* rect)
{
    if (!dialogOf(dialog) || !rect || (button != kOk && button != kCancel))
        return false;
    *rect = buttonRect(button);
    return true;
}

}
