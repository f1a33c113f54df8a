// Fonts and text on pango. One pango context lays out every text in device pixels, with integer
// glyph advances, so that a text measures the same on a window, a memory bitmap and a printer page.
#include "platform/GdiInternal.h"
#include "platform/ScreenText.h"
#include "platform/Unicode.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace plat {

namespace {

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectRelease>;

struct FontDescriptionRelease {
    void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionRelease>;

struct FontMetricsRelease {
    void operator()(PangoFontMetrics* metrics) const { pango_font_metrics_unref(metrics); }
};

struct FontOptionsRelease {
    void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

// Owns the font map and the context made from it. The map is declared first, so it exists when the
// context is created and is released after it.
class TextContext {
public:
    TextContext()
        : m_fontMap(pango_cairo_font_map_new())
        , m_context(pango_font_map_create_context(m_fontMap.get()))
    {
        std::unique_ptr<cairo_font_options_t, FontOptionsRelease> options(cairo_font_options_create());
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        // Outlines stay unhinted while metrics are rounded to whole pixels, which gives the
        // integer advances that measuring and drawing both rely on.
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(m_context.get(), options.get());
    }

    PangoContext* context() const { return m_context.get(); }

private:
    std::unique_ptr<PangoFontMap, GObjectRelease> m_fontMap;
    std::unique_ptr<PangoContext, GObjectRelease> m_context;
};

PangoContext* textContext()
{
    // Created at the first use and shared by all layouts and font probes, so a change to its
    // options would alter measuring and drawing alike.
    static TextContext s_context;
    return s_context.context();
}

// The families the faces of the program's texts resolve to.
struct FaceSubstitute {
    const char* face;
    const char* family;
};
// Keys must be lower case, because familyFor lowers the requested face before comparing. Only
// whole names match: "arial black" is not caught by "arial".
constexpr FaceSubstitute kFaceSubstitutes[] = {
    { "arial", "Liberation Sans" },
    { "arial narrow", "Liberation Sans Narrow,Liberation Sans" },
    { "helvetica", "Liberation Sans" },
    { "ms sans serif", "Liberation Sans" },
    { "courier new", "Liberation Mono" },
    { "courier", "Liberation Mono" },
    { "times new roman", "Liberation Serif" },
    { "times", "Liberation Serif" },
};

// The family sits in the upper four bits of pitchAndFamily: 0x12 & 0xF0 is 0x10, which selects the
// serif fallback.
constexpr DWORD kFamilyMask = 0xF0;
constexpr DWORD kFamilyRoman = 0x10;
constexpr DWORD kFamilyModern = 0x30;

// Length in UTF-16 units. A null text counts as empty whatever the count says, and a negative
// count means the text ends at its first NUL.
int textLength(LPCWSTR text, int count)
{
    if (!text)
        return 0;
    if (count >= 0)
        return count;
    int length = 0;
    while (text[length])
        ++length;
    return length;
}

// Builds the pango family list once, when the font is created. A known face yields its substitute
// list as it stands; another face is kept and followed by a generic family, so "Foo" with the
// modern family becomes "Foo,monospace".
std::string familyFor(LPCWSTR face, DWORD pitchAndFamily)
{
    std::u16string_view wide = face ? std::u16string_view(face, static_cast<std::size_t>(textLength(face, -1))) : u"";
    std::string name = toUtf8Lossy(wide);
    std::string lower = toUtf8Lossy(toLowerCase(wide));
    for (const auto& substitute : kFaceSubstitutes) {
        if (lower == substitute.face)
            return substitute.family;
    }
    // Commas would start a new family in a pango family list.
    std::replace(name.begin(), name.end(), ',', ' ');
    const char* generic = "sans-serif";
    if ((pitchAndFamily & kFamilyMask) == kFamilyRoman)
        generic = "serif";
    else if ((pitchAndFamily & kFamilyMask) == kFamilyModern)
        generic = "monospace";
    if (name.empty())
        return std::string("Liberation Sans,") + generic;
    return name + "," + generic;
}

// Weights collapse to two: 500 is drawn normal, 600 and above bold.
FontDescriptionPtr describe(const FontObject& font, double emPixels)
{
    FontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), font.family.c_str());
    pango_font_description_set_weight(
        description.get(), font.weight >= 600 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description.get(), font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size is in device units, so pango applies no resolution of its own. Pango counts
    // in 1/1024 units: 12 pixels are passed as 12288.
    pango_font_description_set_absolute_size(description.get(), emPixels * PANGO_SCALE);
    return description;
}

// The em height in device pixels; a positive height is the whole cell (ascent and descent).
double emPixelsOf(const FontObject& font, int dpi)
{
    // A height of -16 is already an em of 16 pixels; the dpi matters only for the default height
    // of 0, which gives 12 pixels at 96 dpi and 75 at 600.
    if (font.height < 0)
        return -font.height;
    if (font.height == 0)
        return 12.0 * dpi / 96;
    // The ratio of cell to em is a property of the face, so it is measured at an em of 100. If the
    // cell there is 115 pixels, a requested height of 23 gives 23 * 100 / 115 = 20.
    constexpr double kProbe = 100.0;
    FontDescriptionPtr probe = describe(font, kProbe);
    std::unique_ptr<PangoFontMetrics, FontMetricsRelease> metrics(
        pango_context_get_metrics(textContext(), probe.get(), nullptr));
    double cell = (pango_font_metrics_get_ascent(metrics.get()) + pango_font_metrics_get_descent(metrics.get()))
        / static_cast<double>(PANGO_SCALE);
    // Without usable metrics the division below has no meaning, so the cell height serves as the
    // em height.
    if (cell <= 0)
        return font.height;
    return font.height * kProbe / cell;
}

// Common start of measuring and drawing, so both see the same font and size. The device must not
// be null, but needs no surface. The layout copies the description and the text, so both may go
// out of scope here.
LayoutPtr layoutFor(HDC dc, const std::string& text)
{
    LayoutPtr layout(pango_layout_new(textContext()));
    const FontObject& font = selectedFont(dc);
    FontDescriptionPtr description = describe(font, emPixelsOf(font, dc->dpiY));
    pango_layout_set_font_description(layout.get(), description.get());
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    return layout;
}

// Takes the logical rectangle, not the inked one, so spaces count towards the width and the height
// does not depend on which letters occur.
PangoRectangle logicalExtent(PangoLayout* layout)
{
    PangoRectangle logical {};
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    return logical;
}

// x and baseline are device pixels, and height is that of the background band. The background has
// to be filled before the glyphs, or it would cover them.
void paintLayoutLine(HDC dc, PangoLayoutLine* line, double x, double baseline, int width, int height)
{
    cairo_t* cr = dc->cairo.get();
    if (dc->bkMode == OPAQUE) {
        PangoRectangle logical {};
        pango_layout_line_get_pixel_extents(line, nullptr, &logical);
        // logical.y is measured from the baseline and negative above it: a baseline of 20 with
        // logical.y of -15 starts the band at 5.
        fillDevicePixels(dc, static_cast<int>(x), static_cast<int>(baseline) + logical.y,
            std::max(width, logical.width), height, dc->bkColor);
    }
    cairo_set_source_rgb(
        cr, GetRValue(dc->textColor) / 255.0, GetGValue(dc->textColor) / 255.0, GetBValue(dc->textColor) / 255.0);
    cairo_move_to(cr, x, baseline);
    pango_cairo_show_layout_line(cr, line);
    // Drops the current point left by cairo_move_to, so that later path drawing on this context
    // starts fresh.
    cairo_new_path(cr);
}

// A text on one line with the font's escapement: it is turned about its top left corner.
int drawTurnedText(HDC dc, PangoLayout* layout, const RECT& rect, UINT format)
{
    const FontObject& font = selectedFont(dc);
    PangoRectangle logical = logicalExtent(layout);
    cairo_t* cr = dc->cairo.get();
    double angle = font.escapement / 10.0 * M_PI / 180.0;
    // Text reading upwards starts at the bottom (DT_BOTTOM) or ends at the top.
    double originY = (format & DT_BOTTOM) ? rect.bottom : rect.top + logical.width;
    cairo_save(cr);
    cairo_translate(cr, rect.left, originY);
    // cairo's positive angles turn clockwise while y grows downwards, but escapement counts
    // counter-clockwise, hence the minus sign.
    cairo_rotate(cr, -angle);
    cairo_set_source_rgb(
        cr, GetRValue(dc->textColor) / 255.0, GetGValue(dc->textColor) / 255.0, GetBValue(dc->textColor) / 255.0);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_new_path(cr);
    cairo_restore(cr);
    return logical.height;
}

// DT_CENTER wins over DT_RIGHT. In a rectangle from 0 to 100 a width of 40 centres at 30; a width
// of 120 gives -10, so the excess spills over both sides.
int alignedX(const RECT& rect, int width, UINT format)
{
    if (format & DT_CENTER)
        return rect.left + (rect.right - rect.left - width) / 2;
    if (format & DT_RIGHT)
        return rect.right - width;
    return rect.left;
}

int drawSingleLine(HDC dc, PangoLayout* layout, const RECT& rect, UINT format, RECT& drawn)
{
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    // Turned text reports the whole rectangle as its drawn area; level text narrows this to its
    // own box below.
    drawn = rect;
    if (selectedFont(dc).escapement != 0)
        return drawTurnedText(dc, layout, rect, format);
    PangoRectangle logical = logicalExtent(layout);
    int top = rect.top;
    if (format & DT_VCENTER)
        top = rect.top + (rect.bottom - rect.top - logical.height) / 2;
    else if (format & DT_BOTTOM)
        top = rect.bottom - logical.height;
    int x = alignedX(rect, logical.width, format);
    drawn = RECT { x, top, x + logical.width, top + logical.height };
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (line)
        paintLayoutLine(dc, line, x, top + pango_layout_get_baseline(layout) / PANGO_SCALE, logical.width,
            logical.height);
    return logical.height;
}

int drawLines(HDC dc, PangoLayout* layout, const RECT& rect, UINT format)
{
    if (format & DT_WORDBREAK) {
        // The width is kept at 0 or more because pango reads a negative width as no wrapping at
        // all. PANGO_WRAP_WORD_CHAR breaks inside a word only when the word alone is too wide.
        pango_layout_set_width(layout, std::max(0L, static_cast<long>(rect.right - rect.left)) * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    int top = rect.top;
    // Follows the bottom of the last line painted, so the result leaves out lines skipped by
    // DT_EDITCONTROL; it is 0 when not even the first one fits.
    int drawnBottom = rect.top;
    PangoLayoutIter* iterator = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
        int lineTop = 0;
        int lineBottom = 0;
        pango_layout_iter_get_line_yrange(iterator, &lineTop, &lineBottom);
        // The iterator gives pango units relative to the layout's top: 17408 / 1024 is 17 pixels
        // below rect.top.
        lineTop = top + lineTop / PANGO_SCALE;
        lineBottom = top + lineBottom / PANGO_SCALE;
        // DT_EDITCONTROL shows no partly visible last line.
        if ((format & DT_EDITCONTROL) && lineBottom > rect.bottom)
            break;
        PangoRectangle logical {};
        pango_layout_line_get_pixel_extents(line, nullptr, &logical);
        int baseline = top + pango_layout_iter_get_baseline(iterator) / PANGO_SCALE;
        // Alignment is worked out line by line from each line's own width, as the layout itself is
        // left at its default alignment.
        paintLayoutLine(dc, line, alignedX(rect, logical.width, format), baseline, logical.width,
            lineBottom - lineTop);
        drawnBottom = lineBottom;
    } while (pango_layout_iter_next_line(iterator));
    pango_layout_iter_free(iterator);
    return drawnBottom - rect.top;
}

}

std::string utf8FromWide(const char16_t* text, int count)
{
    // A negative count is taken as 0, since converting it to an unsigned size would give a huge
    // length.
    return toUtf8Lossy(std::u16string_view(text, static_cast<std::size_t>(std::max(count, 0))));
}

// Only the request is stored. The em size is worked out when a layout is made, because it can
// depend on the device's dpi. The returned handle stands for a registered object that the caller
// later deletes.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
    DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
    DWORD pitchAndFamily, LPCWSTR face)
{
    auto* font = new FontObject;
    font->height = height;
    font->escapement = escapement;
    font->weight = weight == 0 ? FW_NORMAL : weight;
    font->italic = italic != 0;
    font->family = familyFor(face, pitchAndFamily);
    return registerObject(font);
}

// Needs a count of 0 or more, unlike DrawTextW. Line breaks do not add lines here, and a device
// without a cairo context can still be measured.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size)
{
    if (!dc || !size || (count > 0 && !text) || count < 0)
        return FALSE;
    LayoutPtr layout = layoutFor(dc, utf8FromWide(text, textLength(text, count)));
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    PangoRectangle logical = logicalExtent(layout.get());
    size->cx = logical.width;
    size->cy = logical.height;
    return TRUE;
}

// Returns the text height in device pixels even where the clip hides part of it, and 0 when there
// is nothing to draw on. The clip and antialias changes are undone by cairo_restore before
// returning.
int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format)
{
    if (!dc || !rect || !dc->cairo)
        return 0;
    int length = textLength(text, count);
    LayoutPtr layout = layoutFor(dc, utf8FromWide(text, length));
    cairo_t* cr = dc->cairo.get();
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    if (!(format & DT_NOCLIP)) {
        cairo_rectangle(cr, rect->left, rect->top, std::max(0L, static_cast<long>(rect->right - rect->left)),
            std::max(0L, static_cast<long>(rect->bottom - rect->top)));
        cairo_clip(cr);
    }
    RECT drawn = *rect;
    int height = (format & DT_SINGLELINE) ? drawSingleLine(dc, layout.get(), *rect, format, drawn)
                                          : drawLines(dc, layout.get(), *rect, format);
    cairo_restore(cr);
    if (screenTextEnabled()) {
        // For several lines only the bottom is adjusted, so the noted area spans the full width of
        // the rectangle.
        if (!(format & DT_SINGLELINE))
            drawn.bottom = rect->top + height;
        // Clipped text can reach beyond the rectangle, so the noted area is cut down to what could
        // be painted.
        if (!(format & DT_NOCLIP))
            drawn = RECT { std::max(drawn.left, rect->left), std::max(drawn.top, rect->top),
                std::min(drawn.right, rect->right), std::min(drawn.bottom, rect->bottom) };
        noteTextDrawn(dc->surface.get(), drawn, std::u16string_view(text ? text : u"", static_cast<std::size_t>(length)));
    }
    return height;
}

}
