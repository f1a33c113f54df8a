// Device contexts, drawing objects, fills, lines, marks and copies on cairo.
#include "platform/GdiInternal.h"
#include "platform/ScreenText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace plat {

namespace {

// Draws the device-context calls on cairo surfaces, with antialiasing off so that each pixel is
// exact. A device holds one selected pen, brush, font and bitmap; selection counts on those
// objects decide when a deleted one is really freed, and a shared set of live handles decides
// which ones SelectObject and DeleteObject accept. Selecting a bitmap into a memory device swaps
// the device's surface, and every surface change builds a new cairo context. A device without a
// surface has no cairo context, so its drawing calls draw nothing. Fills and copies are also
// reported to noteCovered and noteCopied, which must be kept up when a new drawing path is added.
constexpr int kMaxBitmapSide = 32768;
// Bounds the area as well as the sides: 32768 by 2048 is exactly this many pixels and is accepted,
// while 32768 by 32768 passes the side limit but is refused here. At four bytes a pixel the
// largest bitmap takes 256 MB.
constexpr int kMaxBitmapPixels = 64 * 1024 * 1024;
constexpr COLORREF kInactiveFace = RGB(236, 233, 216);

// The objects handed out and not yet freed; a handle that is not here is refused, so that a
// handle used after its deletion does no harm.
std::unordered_set<const NativeGdiObject*>& liveObjects()
{
    // Built on the first call, so it exists whenever the first object is registered. Nothing locks
    // it, so calls that create, select or delete objects must not run at the same time.
    static std::unordered_set<const NativeGdiObject*> s_live;
    return s_live;
}

// Compares the address only and never reads the object, so it can be asked about a handle that has
// already been freed. Callers must ask before they look at any field.
bool isLive(const NativeGdiObject* object)
{
    return object && liveObjects().count(object) > 0;
}

void release(NativeGdiObject* object)
{
    if (!object || object->stock)
        return;
    // Taken out of the set before the delete, so the set never holds the address of a freed
    // object. Stock objects have static storage and must never reach this point.
    liveObjects().erase(object);
    delete object;
}

// One device context lets go of an object.
void deselect(NativeGdiObject* object)
{
    if (!object)
        return;
    // Undoes one increment made by SelectObject or selectInitialObjects. The object may be freed
    // here, so the caller must not read it afterwards without asking isLive.
    --object->selections;
    if (object->selections == 0 && object->deletePending)
        release(object);
}

template <typename Object>
Object makeStock()
{
    // Returned by value and therefore not registered here: the lasting address is that of the
    // static variable it ends up in, which registeredStock adds.
    Object object;
    object.stock = true;
    return object;
}

template <typename Object>
Object& registeredStock(Object& object)
{
    // Runs on every request for a stock object; inserting an address that is already in the set
    // changes nothing.
    liveObjects().insert(&object);
    return object;
}

PenObject& stockPen()
{
    static PenObject s_pen = makeStock<PenObject>();
    return registeredStock(s_pen);
}

BrushObject& stockBrush()
{
    static BrushObject s_brush = makeStock<BrushObject>();
    return registeredStock(s_brush);
}

FontObject& stockFont()
{
    static FontObject s_font = [] {
        FontObject font = makeStock<FontObject>();
        font.height = -12;
        font.family = "Liberation Sans,sans-serif";
        return font;
    }();
    return registeredStock(s_font);
}

BitmapObject& stockBitmap()
{
    // Has no surface of its own. SelectObject takes that as the sign to go back to the device's
    // default surface.
    static BitmapObject s_bitmap = makeStock<BitmapObject>();
    return registeredStock(s_bitmap);
}

void setSourceColor(cairo_t* cr, COLORREF color)
{
    // Cairo takes each channel from 0 to 1, so RGB(255, 128, 0) becomes 1.0, about 0.502, and 0.
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

// Makes the cairo context for the device's current surface, in device pixels.
void rebuildCairo(HDC dc)
{
    // The old context goes first, and its clip and settings go with it. With no surface the
    // pointer stays null, which is what the drawing calls test for.
    dc->cairo.reset();
    if (!dc->surface)
        return;
    dc->cairo.reset(cairo_create(dc->surface.get()));
    // Lets callers keep drawing in device pixels on a page measured in points: on a 600 dpi
    // printer the scale is 0.12, so 600 pixels become 72 points, one inch.
    cairo_scale(dc->cairo.get(), dc->unitScale, dc->unitScale);
    cairo_set_antialias(dc->cairo.get(), CAIRO_ANTIALIAS_NONE);
}

void selectInitialObjects(HDC dc)
{
    // The slots are filled with stock objects so that they are not null, and each is counted as
    // selected. DeleteDC takes the same four counts back.
    dc->pen = &stockPen();
    dc->brush = &stockBrush();
    dc->font = &stockFont();
    dc->bitmap = &stockBitmap();
    for (auto* object : { dc->pen, dc->brush, dc->font, dc->bitmap })
        ++object->selections;
}

HDC newDevice(DeviceKind kind, int dpi)
{
    // The caller owns the device and ends it with DeleteDC. It has no surface yet, so the public
    // creators attach one or leave that to a later setDeviceSurface.
    auto* dc = new NativeDeviceContext;
    dc->kind = kind;
    dc->dpiX = dpi;
    dc->dpiY = dpi;
    selectInitialObjects(dc);
    return dc;
}

bool isImageSurface(cairo_surface_t* surface)
{
    return surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
}

// Direct access to the pixels of an image surface; marks them changed when it ends.
class PixelAccess {
public:
    // Any surface that is not an image, or a null one, leaves the data pointer null; callers test
    // valid() before touching pixels.
    explicit PixelAccess(cairo_surface_t* surface)
        : m_surface(isImageSurface(surface) ? surface : nullptr)
    {
        if (!m_surface)
            return;
        // Cairo may still hold drawing back; the flush brings it into memory before the bytes are
        // read or changed.
        cairo_surface_flush(m_surface);
        m_data = cairo_image_surface_get_data(m_surface);
        m_stride = cairo_image_surface_get_stride(m_surface);
        m_width = cairo_image_surface_get_width(m_surface);
        m_height = cairo_image_surface_get_height(m_surface);
    }
    ~PixelAccess()
    {
        // Without this cairo could go on using what it remembered of the old pixels. Read-only use
        // skips it.
        if (m_surface && m_changed)
            cairo_surface_mark_dirty(m_surface);
    }
    PixelAccess(const PixelAccess&) = delete;
    PixelAccess& operator=(const PixelAccess&) = delete;

    bool valid() const { return m_data != nullptr; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // Does not check the range: callers ask contains() first or stay inside the size they created.
    // The stride is in bytes, so with a stride of 40 the pixel (3, 2) lies at byte 2 * 40 + 3 * 4
    // = 92. The cast keeps the row offset from overflowing an int.
    std::uint32_t& at(int x, int y)
    {
        return *reinterpret_cast<std::uint32_t*>(m_data + static_cast<std::ptrdiff_t>(y) * m_stride + x * 4);
    }
    void changed() { m_changed = true; }

private:
    cairo_surface_t* m_surface { nullptr };
    unsigned char* m_data { nullptr };
    int m_stride { 0 };
    int m_width { 0 };
    int m_height { 0 };
    bool m_changed { false };
};

// The surface keeps red in the high byte and COLORREF keeps it in the low one: pixel 0x00112233
// becomes 0x00332211.
COLORREF fromPixel(std::uint32_t pixel)
{
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

// Only adds to the current path; the caller fills it. Many rectangles can so be gathered and
// painted in one fill.
void pixelRectangle(cairo_t* cr, int x, int y, int width, int height)
{
    cairo_rectangle(cr, x, y, width, height);
}

// The pixels of a one-pixel line from (x1, y1) towards (x2, y2), the end point left out.
template <typename Plot>
void walkLine(int x1, int y1, int x2, int y2, Plot plot)
{
    // Bresenham's method, with dy kept negative so that one error term serves both axes. From (0,
    // 0) to (3, 1): dx is 3, dy is -1 and error starts at 2. It plots (0, 0) and (1, 0), steps in
    // both axes at the second pixel, plots (2, 1) and stops on reaching (3, 1).
    int dx = std::abs(x2 - x1);
    int dy = -std::abs(y2 - y1);
    int stepX = x1 < x2 ? 1 : -1;
    int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    // The test comes before the plot, which leaves out the end point; equal start and end points
    // plot nothing.
    while (x != x2 || y != y2) {
        plot(x, y);
        int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

// A square box with a two-pixel sunken edge, as the check-box mark.
void drawCheckBoxMark(HDC dc, int left, int top, int side, bool checked, bool inactive)
{
    const COLORREF outerDark = RGB(128, 128, 128);
    const COLORREF innerDark = RGB(64, 64, 64);
    const COLORREF innerLight = RGB(212, 208, 200);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF interior = inactive ? kInactiveFace : white;
    // The last column and row inside the box, not one past them.
    int right = left + side - 1;
    int bottom = top + side - 1;
    fillDevicePixels(dc, left, top, side, 1, outerDark);
    fillDevicePixels(dc, left, top, 1, side, outerDark);
    // Drawn after the dark edges on purpose: the light lines take over the bottom-left and
    // top-right corner pixels.
    fillDevicePixels(dc, left, bottom, side, 1, white);
    fillDevicePixels(dc, right, top, 1, side, white);
    // A box of one or two pixels has no room for the second ring, whose length would be zero or
    // negative.
    if (side > 2) {
        fillDevicePixels(dc, left + 1, top + 1, side - 2, 1, innerDark);
        fillDevicePixels(dc, left + 1, top + 1, 1, side - 2, innerDark);
        fillDevicePixels(dc, left + 1, bottom - 1, side - 2, 1, innerLight);
        fillDevicePixels(dc, right - 1, top + 1, 1, side - 2, innerLight);
    }
    // What is left inside two pixels of edge on both sides; at four pixels or fewer the box is
    // edge only.
    int inner = side - 4;
    if (inner <= 0)
        return;
    fillDevicePixels(dc, left + 2, top + 2, inner, inner, interior);
    if (!checked || inner < 3)
        return;
    // The tick: seven columns, each three cells high, falling then rising.
    static constexpr int kTickTop[7] = { 2, 3, 4, 3, 2, 1, 0 };
    // The tick grows in whole cells. A side of 13 gives inner 9, cell 1 and a tick 7 wide, set one
    // pixel inside the interior; a side of 22 gives inner 18, cell 2 and a tick 14 wide, set in by
    // two.
    int cell = std::max(1, inner / 9);
    int tickSize = 7 * cell;
    int originX = left + 2 + std::max(0, (inner - tickSize) / 2);
    int originY = top + 2 + std::max(0, (inner - tickSize) / 2);
    COLORREF tick = inactive ? RGB(128, 128, 128) : RGB(0, 0, 0);
    for (int column = 0; column < 7; ++column) {
        int x = originX + column * cell;
        int y = originY + kTickTop[column] * cell;
        // An interior narrower than the tick cuts it instead of letting it run over the edge. With
        // inner 3 the columns stop after the third, and only the first has any height left, one
        // pixel.
        if (x + cell > left + 2 + inner)
            break;
        int height = std::min(3 * cell, top + 2 + inner - y);
        if (height > 0)
            fillDevicePixels(dc, x, y, cell, height, tick);
    }
}

// A round mark: a two-pixel ring, dark at the upper left and light at the lower right.
void drawRadioMark(HDC dc, int left, int top, int side, bool checked, bool inactive)
{
    const double radius = side / 2.0;
    const double centre = radius;
    const COLORREF interior = inactive ? kInactiveFace : RGB(255, 255, 255);
    const COLORREF dot = inactive ? RGB(128, 128, 128) : RGB(0, 0, 0);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            // Measures from pixel centres, which keeps the circle symmetric: for a side of 13 the
            // first column lies at -6 and the last at +6.
            double dx = column + 0.5 - centre;
            double dy = row + 0.5 - centre;
            double distance = std::sqrt(dx * dx + dy * dy);
            // Pixels outside the circle are left alone, so the background shows at the corners.
            if (distance > radius)
                continue;
            // Splits the ring along the diagonal from lower left to upper right; pixels exactly on
            // it count as the light side.
            bool upperLeft = dx + dy < 0;
            COLORREF color;
            // The tests run from the outside in, so their order matters. For a side of 13 the
            // radius is 6.5: distances above 5.5 are the outer ring, above 4.5 the inner ring, and
            // a checked mark has its dot up to about 2.17.
            if (distance > radius - 1)
                color = upperLeft ? RGB(128, 128, 128) : RGB(255, 255, 255);
            else if (distance > radius - 2)
                color = upperLeft ? RGB(64, 64, 64) : RGB(212, 208, 200);
            else if (checked && distance <= std::max(1.0, radius / 3))
                color = dot;
            else
                color = interior;
            fillDevicePixels(dc, left + column, top + row, 1, 1, color);
        }
    }
}

CairoSurfacePtr snapshotOf(cairo_surface_t* surface)
{
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    CairoSurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    CairoContextPtr cr(cairo_create(copy.get()));
    cairo_set_source_surface(cr.get(), surface, 0, 0);
    // Replaces the new surface's pixels instead of blending with them, giving an exact copy. The
    // source must be an image surface, as its size is read from it.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    return copy;
}

// Copies source pixels (srcX, srcY, srcWidth, srcHeight) onto (x, y, width, height) of the
// device, scaled to the nearest pixel.
BOOL copyPixels(HDC dc, int x, int y, int width, int height, cairo_surface_t* source, double srcX, double srcY,
    double srcWidth, double srcHeight)
{
    cairo_t* cr = dc->cairo.get();
    // Zero source sizes are refused because the scale below divides by them.
    if (!cr || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0)
        return FALSE;
    // The clip, translation and scale below hold for this copy only; the matching restore brings
    // back the device's pixel coordinates.
    cairo_save(cr);
    // A negative size mirrors the picture, and the clip needs its edges in order: x 50 with width
    // -10 clips to 40 up to 50, while the negative scale below does the mirroring.
    cairo_rectangle(cr, std::min(x, x + width), std::min(y, y + height), std::abs(width), std::abs(height));
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / srcWidth, height / srcHeight);
    cairo_set_source_surface(cr, source, -srcX, -srcY);
    // The filter belongs to the pattern that the call above has just created, so it must be set
    // after it. A 2-pixel source drawn 4 wide gives each pixel twice, with no blended colours.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    return TRUE;
}

BOOL blit(HDC dc, int x, int y, int width, int height, HDC source, int srcX, int srcY, int srcWidth,
    int srcHeight, DWORD rop)
{
    // Only plain copies from image surfaces are done, so a printer page can receive pixels but not
    // supply them.
    if (!dc || !source || rop != SRCCOPY || !dc->cairo || !isImageSurface(source->surface.get()))
        return FALSE;
    noteCopied(dc->surface.get(), RECT { x, y, x + width, y + height }, source->surface.get(),
        RECT { srcX, srcY, srcX + srcWidth, srcY + srcHeight });
    // Compares surfaces, not devices, since two devices can show the same one. The snapshot keeps
    // an overlapping copy, such as a scroll, from reading pixels it has already overwritten.
    if (source->surface.get() == dc->surface.get()) {
        CairoSurfacePtr copy = snapshotOf(source->surface.get());
        return copyPixels(dc, x, y, width, height, copy.get(), srcX, srcY, srcWidth, srcHeight);
    }
    return copyPixels(dc, x, y, width, height, source->surface.get(), srcX, srcY, srcWidth, srcHeight);
}

}

int MulDiv(int number, int numerator, int denominator)
{
    // Also the answer for a result that does not fit, so callers cannot tell these failures from a
    // true -1.
    if (denominator == 0)
        return -1;
    // Widened before multiplying, so the product of two ints cannot overflow. For 7 * 3 / 2 the
    // quotient is 10 with remainder 1, and twice 1 reaches 2, so the result is 11; for -7 it is
    // -11.
    long long product = static_cast<long long>(number) * numerator;
    long long result = product / denominator;
    long long remainder = product % denominator;
    // Halves round away from zero.
    if (2 * std::llabs(remainder) >= std::llabs(static_cast<long long>(denominator)))
        result += ((product < 0) != (denominator < 0)) ? -1 : 1;
    if (result > INT32_MAX || result < INT32_MIN)
        return -1;
    return static_cast<int>(result);
}

HDC createSurfaceDC(cairo_surface_t* surface, int dpi)
{
    HDC dc = newDevice(DeviceKind::Surface, dpi);
    setDeviceSurface(dc, surface);
    return dc;
}

void setDeviceSurface(HDC dc, cairo_surface_t* surface)
{
    if (!dc)
        return;
    // The device takes its own reference, so the caller keeps and must still release its own. The
    // new reference is taken before the old one is dropped, so passing the surface already in use
    // is fine. Null detaches the device from drawing.
    dc->surface.reset(surface ? cairo_surface_reference(surface) : nullptr);
    rebuildCairo(dc);
}

cairo_surface_t* deviceSurface(HDC dc)
{
    // Borrowed: the pointer holds only as long as the device keeps this surface, unless the caller
    // takes a reference.
    return dc ? dc->surface.get() : nullptr;
}

HDC createPrinterDC(int dpi, std::unique_ptr<DeviceExtension> extension)
{
    HDC dc = newDevice(DeviceKind::Printer, dpi);
    // Must be set before a surface is attached, because the scale is read when the cairo context
    // is built. The dpi must not be zero. The device starts without a surface, so nothing is drawn
    // until setDeviceSurface gives it one.
    dc->unitScale = 72.0 / dpi;
    dc->extension = std::move(extension);
    return dc;
}

cairo_t* deviceCairo(HDC dc)
{
    // Borrowed, and replaced whenever the surface changes; callers should fetch it again rather
    // than keep it.
    return dc ? dc->cairo.get() : nullptr;
}

void fillDevicePixels(HDC dc, int x, int y, int width, int height, COLORREF color)
{
    cairo_t* cr = deviceCairo(dc);
    // Empty and negative sizes draw nothing and are not reported as covered.
    if (!cr || width <= 0 || height <= 0)
        return;
    setSourceColor(cr, color);
    pixelRectangle(cr, x, y, width, height);
    cairo_fill(cr);
    // Reported here, so the callers that fill through this function need no call of their own.
    noteCovered(dc->surface.get(), RECT { x, y, x + width, y + height });
}

NativeGdiObject* registerObject(NativeGdiObject* object)
{
    // An object that skips this step is refused by SelectObject and DeleteObject.
    liveObjects().insert(object);
    return object;
}

const FontObject& selectedFont(HDC dc)
{
    // Falls back to the stock font for a null device too, so the caller gets a usable font in
    // every case. The reference must not be kept past the font's deletion.
    if (dc && dc->font && dc->font->kind == GdiObjectKind::Font)
        return static_cast<const FontObject&>(*dc->font);
    return stockFont();
}

HDC CreateCompatibleDC(HDC source)
{
    int dpi = source ? source->dpiY : 96;
    HDC dc = newDevice(DeviceKind::Memory, dpi);
    dc->dpiX = source ? source->dpiX : 96;
    // A one-pixel surface stands in until a bitmap is selected, so the device can already be drawn
    // on. It is kept for the device's lifetime, as SelectObject returns to it.
    dc->defaultSurface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
    setDeviceSurface(dc, dc->defaultSurface.get());
    return dc;
}

BOOL DeleteDC(HDC dc)
{
    if (!dc)
        return FALSE;
    // Frees any object whose deletion was waiting for this device. Devices themselves are not in
    // the live set, so each must be deleted exactly once.
    for (auto* object : { dc->pen, dc->brush, dc->font, dc->bitmap })
        deselect(object);
    delete dc;
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    if (!dc || width < 0 || height < 0)
        return nullptr;
    // A zero side is raised to one pixel, while negative sides were refused above.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width > kMaxBitmapSide || height > kMaxBitmapSide
        || static_cast<long long>(width) * height > kMaxBitmapPixels)
        return nullptr;
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    // Cairo reports failure through the surface's status rather than a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    auto* bitmap = new BitmapObject;
    bitmap->surface = std::move(surface);
    return registerObject(bitmap);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto* brush = new BrushObject;
    // Drops the top byte, so a stored colour is always a plain 24-bit one.
    brush->color = color & 0xFFFFFF;
    return registerObject(brush);
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    auto* pen = new PenObject;
    // Stored unchecked: LineTo looks only for PS_NULL and draws every other style as a solid line.
    pen->style = style;
    pen->width = std::max(width, 1);
    pen->color = color & 0xFFFFFF;
    return registerObject(pen);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    // The live check must come first, since the fields of a freed object cannot be read. An object
    // waiting for deletion cannot be selected again.
    if (!dc || !isLive(object) || object->deletePending)
        return nullptr;
    NativeGdiObject** slot = nullptr;
    switch (object->kind) {
    case GdiObjectKind::Pen:
        slot = &dc->pen;
        break;
    case GdiObjectKind::Brush:
        slot = &dc->brush;
        break;
    case GdiObjectKind::Font:
        slot = &dc->font;
        break;
    case GdiObjectKind::Bitmap:
        // Other devices get their surface from setDeviceSurface, and a bitmap would replace it.
        if (dc->kind != DeviceKind::Memory)
            return nullptr;
        // A bitmap can be selected into one device only.
        if (object != dc->bitmap && !object->stock && object->selections > 0)
            return nullptr;
        slot = &dc->bitmap;
        break;
    }
    NativeGdiObject* previous = *slot;
    // Selecting the same object again must leave the count alone, or it would never return to
    // zero.
    if (previous == object)
        return previous;
    ++object->selections;
    *slot = object;
    if (object->kind == GdiObjectKind::Bitmap) {
        auto* bitmap = static_cast<BitmapObject*>(object);
        // The device moves to the new surface before the old bitmap is let go. A stock bitmap has
        // none, so putting it back returns the device to its default surface.
        setDeviceSurface(dc, bitmap->surface ? bitmap->surface.get() : dc->defaultSurface.get());
    }
    deselect(previous);
    // An object deleted while selected is gone once it is selected out.
    return isLive(previous) ? previous : nullptr;
}

BOOL DeleteObject(HGDIOBJ object)
{
    if (!isLive(object) || object->stock || object->deletePending)
        return FALSE;
    // An object still selected into a device is freed when the last device lets go of it.
    if (object->selections > 0) {
        // From here on the object can neither be selected nor deleted a second time; deselect
        // frees it.
        object->deletePending = true;
        return TRUE;
    }
    release(object);
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index)
{
    if (!dc)
        return 0;
    auto surfaceSide = [dc](bool horizontal) {
        cairo_surface_t* surface = dc->surface.get();
        // A printer's or other non-image surface has no pixel size to report.
        if (!isImageSurface(surface))
            return 0;
        return horizontal ? cairo_image_surface_get_width(surface) : cairo_image_surface_get_height(surface);
    };
    bool printer = dc->kind == DeviceKind::Printer;
    switch (index) {
    case LOGPIXELSX:
        return dc->dpiX;
    case LOGPIXELSY:
        return dc->dpiY;
    case BITSPIXEL:
        return 24;
    case HORZRES:
        // The printable width: the page less the same margin on both sides, so 5000 with an offset
        // of 100 gives 4800.
        return printer ? dc->pageWidth - 2 * dc->offsetX : surfaceSide(true);
    case VERTRES:
        return printer ? dc->pageHeight - 2 * dc->offsetY : surfaceSide(false);
    case PHYSICALWIDTH:
        return printer ? dc->pageWidth : 0;
    case PHYSICALHEIGHT:
        return printer ? dc->pageHeight : 0;
    case PHYSICALOFFSETX:
        return printer ? dc->offsetX : 0;
    case PHYSICALOFFSETY:
        return printer ? dc->offsetY : 0;
    default:
        return 0;
    }
}

int SetMapMode(HDC dc, int mode)
{
    if (!dc || mode != MM_TEXT)
        return 0;
    int previous = dc->mapMode;
    dc->mapMode = mode;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->bkColor;
    // The mask keeps stored colours apart from CLR_INVALID, so a returned previous colour is not
    // mistaken for a failure.
    dc->bkColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC dc)
{
    return dc ? dc->bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->textColor;
    dc->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC dc)
{
    return dc ? dc->textColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode)
{
    // Zero is free to mean failure, as both valid modes are above it.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

int GetBkMode(HDC dc)
{
    return dc ? dc->bkMode : 0;
}

int SetStretchBltMode(HDC dc, int mode)
{
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    int previous = dc->stretchMode;
    // Kept only to be returned by the next call; blit does not look at it.
    dc->stretchMode = mode;
    return previous;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (!dc || !rect || !brush || brush->kind != GdiObjectKind::Brush || !dc->cairo)
        return 0;
    // An empty rectangle counts as success with nothing drawn. The brush is passed in directly and
    // need not be selected.
    if (rect->right <= rect->left || rect->bottom <= rect->top)
        return 1;
    fillDevicePixels(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
        static_cast<BrushObject*>(brush)->color);
    return 1;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->position;
    dc->position = { x, y };
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    if (!dc)
        return FALSE;
    POINT from = dc->position;
    // Moves before the checks below, so a run of LineTo calls goes on from the right point even
    // with a null pen or no surface.
    dc->position = { x, y };
    cairo_t* cr = dc->cairo.get();
    if (!cr || !dc->pen || dc->pen->kind != GdiObjectKind::Pen)
        return cr ? TRUE : FALSE;
    auto& pen = static_cast<PenObject&>(*dc->pen);
    if (pen.style == PS_NULL)
        return TRUE;
    setSourceColor(cr, pen.color);
    int thickness = pen.width;
    // Pixels of thickness that fall before the line: 3 gives one on each side, 4 gives one before
    // and two after.
    int before = (thickness - 1) / 2;
    if (from.y == y || from.x == x) {
        // Straight lines as one rectangle: the end point is left out.
        if (from.y == y && from.x != x) {
            // Going left, the end is the smaller x and is skipped by the + 1, while the start must
            // be included: from 5 to 2 covers 3, 4 and 5. From 2 to 5 covers 2, 3 and 4.
            int left = x < from.x ? x + 1 : from.x;
            int right = x < from.x ? from.x + 1 : x;
            pixelRectangle(cr, left, y - before, right - left, thickness);
        } else if (from.x == x && from.y != y) {
            int top = y < from.y ? y + 1 : from.y;
            int bottom = y < from.y ? from.y + 1 : y;
            pixelRectangle(cr, x - before, top, thickness, bottom - top);
        }
    } else {
        // Stamps a square of the pen's thickness at each step. The squares overlap, but they are
        // filled together as one path.
        walkLine(from.x, from.y, x, y,
            [&](int px, int py) { pixelRectangle(cr, px - before, py - before, thickness, thickness); });
    }
    cairo_fill(cr);
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    if (!dc || !rect || !dc->cairo)
        return FALSE;
    int left = rect->left;
    int top = rect->top;
    // Turns the exclusive right and bottom edges into the last pixels of the frame.
    int right = rect->right - 1;
    int bottom = rect->bottom - 1;
    if (right < left || bottom < top)
        return TRUE;
    PixelAccess pixels(dc->surface.get());
    // Visits each frame pixel exactly once. The columns leave out the corners, and the two
    // inequality tests cover frames one pixel high or wide; a second visit would invert a pixel
    // back.
    auto dotted = [&](auto plot) {
        for (int x = left; x <= right; ++x) {
            plot(x, top);
            if (bottom != top)
                plot(x, bottom);
        }
        for (int y = top + 1; y < bottom; ++y) {
            plot(left, y);
            if (right != left)
                plot(right, y);
        }
    };
    if (pixels.valid()) {
        // Every other pixel of the frame is inverted, so that drawing it twice removes it.
        dotted([&](int x, int y) {
            // The pattern hangs on device coordinates, not on the rectangle's corner, so the same
            // rectangle always picks the same pixels. Parts outside the surface are skipped.
            if (((x + y) & 1) == 0 && pixels.contains(x, y)) {
                // Flips the three colour bytes: 0x123456 becomes 0xEDCBA9, and the same step again
                // restores it.
                pixels.at(x, y) ^= 0x00FFFFFF;
                pixels.changed();
            }
        });
        return TRUE;
    }
    // A printer page cannot be inverted: the dots are drawn in the text colour.
    dotted([&](int x, int y) {
        if (((x + y) & 1) == 0)
            pixelRectangle(dc->cairo.get(), x, y, 1, 1);
    });
    setSourceColor(dc->cairo.get(), dc->textColor);
    cairo_fill(dc->cairo.get());
    return TRUE;
}

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT kind, UINT state)
{
    if (!dc || !rect || kind != DFC_BUTTON || !dc->cairo)
        return FALSE;
    int width = rect->right - rect->left;
    int height = rect->bottom - rect->top;
    // The mark is the largest square that fits, centred: in a rectangle 20 wide and 13 high it is
    // 13 wide and starts 3 pixels in.
    int side = std::min(width, height);
    if (side <= 0)
        return TRUE;
    int left = rect->left + (width - side) / 2;
    int top = rect->top + (height - side) / 2;
    bool checked = (state & DFCS_CHECKED) != 0;
    bool inactive = (state & DFCS_INACTIVE) != 0;
    // The low byte holds the button type and the state flags lie above it. Any type other than the
    // radio button is drawn as a check box.
    if ((state & 0xFF) == DFCS_BUTTONRADIO)
        drawRadioMark(dc, left, top, side, checked, inactive);
    else
        drawCheckBoxMark(dc, left, top, side, checked, inactive);
    return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    if (!dc)
        return CLR_INVALID;
    PixelAccess pixels(dc->surface.get());
    // Points outside the surface and devices without an image surface, such as printer pages, have
    // no pixel to read.
    if (!pixels.valid() || !pixels.contains(x, y))
        return CLR_INVALID;
    return fromPixel(pixels.at(x, y));
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int srcX, int srcY, DWORD rop)
{
    return blit(dc, x, y, width, height, source, srcX, srcY, width, height, rop);
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int srcX, int srcY, int srcWidth,
    int srcHeight, DWORD rop)
{
    return blit(dc, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, rop);
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT startScan,
    UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    if (!dc || !dc->cairo || !bits || !info || usage != DIB_RGB_COLORS)
        return 0;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // The height's sign gives the row order, so its absolute value is what is limited.
    if (header.biBitCount != 8 || header.biCompression != BI_RGB || header.biWidth <= 0 || header.biHeight == 0
        || header.biWidth > kMaxBitmapSide || std::abs(header.biHeight) > kMaxBitmapSide)
        return 0;
    int dibWidth = header.biWidth;
    int dibHeight = std::abs(header.biHeight);
    bool bottomUp = header.biHeight > 0;
    // Rows are padded to a multiple of four bytes: a width of 5 takes 8 bytes, a width of 8 stays
    // at 8.
    int stride = (dibWidth + 3) & ~3;
    // The rows must start at scan 0 and may be fewer than the height; rows not supplied stay
    // black, as a new image surface is cleared.
    if (startScan != 0 || lines > static_cast<UINT>(dibHeight))
        return 0;
    CairoSurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, dibWidth, dibHeight));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        return 0;
    {
        // Lives in its own block so that it ends, and marks the image changed, before cairo reads
        // the image as a source.
        PixelAccess pixels(image.get());
        const auto* source = static_cast<const BYTE*>(bits);
        for (int row = 0; row < static_cast<int>(lines); ++row) {
            // Row 0 of a bottom-up bitmap is the bottom row on the device.
            int deviceRow = bottomUp ? dibHeight - 1 - row : row;
            const BYTE* line = source + static_cast<std::ptrdiff_t>(row) * stride;
            for (int column = 0; column < dibWidth; ++column) {
                // A byte index cannot pass the end of the 256-entry table.
                const RGBQUAD& entry = info->bmiColors[line[column]];
                pixels.at(column, deviceRow) = (static_cast<std::uint32_t>(entry.rgbRed) << 16)
                    | (static_cast<std::uint32_t>(entry.rgbGreen) << 8) | entry.rgbBlue;
            }
        }
        pixels.changed();
    }
    // Compared as unsigned values, so a huge width is cut to the bitmap's instead of turning
    // negative.
    int drawWidth = static_cast<int>(std::min<DWORD>(width, static_cast<DWORD>(dibWidth)));
    int drawHeight = static_cast<int>(std::min<DWORD>(height, static_cast<DWORD>(dibHeight)));
    // Source rows are counted from the bottom of a bottom-up bitmap.
    int sourceTop = bottomUp ? dibHeight - srcY - drawHeight : srcY;
    // With a bottom-up height of 10, srcY 2 and drawHeight 4, sourceTop is 4: rows 2 to 5 from the
    // bottom are rows 4 to 7 from the top.
    if (drawWidth <= 0 || drawHeight <= 0)
        return static_cast<int>(lines);
    copyPixels(dc, x, y, drawWidth, drawHeight, image.get(), srcX, sourceTop, drawWidth, drawHeight);
    // Reported here because copyPixels does not report what it draws.
    noteCovered(dc->surface.get(), RECT { x, y, x + drawWidth, y + drawHeight });
    return static_cast<int>(lines);
}

bool saveDeviceContextPng(HDC dc, const char* path)
{
    if (!dc || !path || !isImageSurface(dc->surface.get()))
        return false;
    // Finishes pending drawing so that the file shows all of it.
    cairo_surface_flush(dc->surface.get());
    return cairo_surface_write_to_png(dc->surface.get(), path) == CAIRO_STATUS_SUCCESS;
}

}
