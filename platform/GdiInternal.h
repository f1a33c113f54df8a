#pragma once

// Internals of the device contexts, shared by the platform's own sources (windows, printing).
// Nothing outside platform/ includes this header.
//
// A device context draws through one cairo context on one surface:
//
//   kind      surface                                      units
//   Surface   a surface owned elsewhere (a window's store) device pixels
//   Memory    the bitmap selected into it (1 x 1 at first) device pixels
//   Printer   the page of the running document (PDF)       device pixels, scaled to points

#include "platform/Gdi.h"

#include <cairo.h>

#include <memory>
#include <string>

namespace plat {

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;

struct CairoContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using CairoContextPtr = std::unique_ptr<cairo_t, CairoContextRelease>;

enum class GdiObjectKind {
    Pen,
    Brush,
    Font,
    Bitmap,
};

enum class DeviceKind {
    Surface,
    Memory,
    Printer,
};

// Extra state a kind of device keeps (the printer's job).
struct DeviceExtension {
    virtual ~DeviceExtension() = default;
};

}

struct plat::NativeGdiObject {
    explicit NativeGdiObject(GdiObjectKind objectKind)
        : kind(objectKind)
    {
    }
    virtual ~NativeGdiObject() = default;

    GdiObjectKind kind;
    bool stock { false };
    int selections { 0 }; // device contexts that have it selected
    bool deletePending { false }; // deleted while selected: freed when the last device lets go
};

namespace plat {

struct PenObject final : NativeGdiObject {
    PenObject()
        : NativeGdiObject(GdiObjectKind::Pen)
    {
    }
    int style { PS_SOLID };
    int width { 1 };
    COLORREF color { 0 };
};

struct BrushObject final : NativeGdiObject {
    BrushObject()
        : NativeGdiObject(GdiObjectKind::Brush)
    {
    }
    COLORREF color { 0xFFFFFF };
};

struct FontObject final : NativeGdiObject {
    FontObject()
        : NativeGdiObject(GdiObjectKind::Font)
    {
    }
    int height { 0 }; // negative: the em height in pixels; positive: the cell height
    int escapement { 0 }; // tenths of a degree, counter-clockwise
    int weight { FW_NORMAL };
    bool italic { false };
    std::string family; // fontconfig family list, UTF-8
};

struct BitmapObject final : NativeGdiObject {
    BitmapObject()
        : NativeGdiObject(GdiObjectKind::Bitmap)
    {
    }
    CairoSurfacePtr surface; // null for the stock 1 x 1 bitmap
};

}

struct plat::NativeDeviceContext {
    DeviceKind kind { DeviceKind::Memory };
    int dpiX { 96 };
    int dpiY { 96 };
    double unitScale { 1.0 }; // cairo user units per device pixel

    CairoSurfacePtr surface;
    CairoContextPtr cairo;
    CairoSurfacePtr defaultSurface; // a memory device's own 1 x 1 bitmap

    COLORREF bkColor { 0xFFFFFF };
    COLORREF textColor { 0 };
    int bkMode { OPAQUE };
    int mapMode { MM_TEXT };
    int stretchMode { BLACKONWHITE };
    POINT position;

    NativeGdiObject* pen { nullptr }; // not owned
    NativeGdiObject* brush { nullptr }; // not owned
    NativeGdiObject* font { nullptr }; // not owned
    NativeGdiObject* bitmap { nullptr }; // not owned

    // Printer pages, in device pixels.
    int pageWidth { 0 };
    int pageHeight { 0 };
    int offsetX { 0 };
    int offsetY { 0 };

    std::unique_ptr<DeviceExtension> extension;
};

namespace plat {

// A device context that draws on a surface owned elsewhere, such as a window's back store; it holds
// its own reference to the surface. DeleteDC releases it.
HDC createSurfaceDC(cairo_surface_t* surface, int dpi);

// Points the device context at another surface (after a window was resized); colours, mode and
// selected objects stay.
void setDeviceSurface(HDC dc, cairo_surface_t* surface);

// The surface a device context draws on now; null when it has none.
cairo_surface_t* deviceSurface(HDC dc);

// A device context for printer pages: the caller sets the page fields and the surface
// (setDeviceSurface) when a document starts.
HDC createPrinterDC(int dpi, std::unique_ptr<DeviceExtension> extension);

// The cairo context of the device set up for device pixels; null without a surface.
cairo_t* deviceCairo(HDC dc);

// Fills device pixels [x, x + width) x [y, y + height) in a colour, without antialiasing.
void fillDevicePixels(HDC dc, int x, int y, int width, int height, COLORREF color);

// UTF-8 of a UTF-16 text for pango and CUPS; unpaired surrogates and NULs become U+FFFD.
std::string utf8FromWide(const char16_t* text, int count);

// Counts a new object as live; every object the creation calls hand out goes through it.
NativeGdiObject* registerObject(NativeGdiObject* object);

// The font selected into the device, or the stock font.
const FontObject& selectedFont(HDC dc);

}
