// Pictures through gdk-pixbuf, drawn with cairo.
#include "platform/GdiPicture.h"

#include "platform/GdiInternal.h"
#include "platform/ScreenText.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <cstring>

namespace plat {

namespace {

// Pixel density assumed for a decoded picture, whatever density its file states.
constexpr int kScreenDpi = 96;
constexpr int kHimetricPerInch = 2540;

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};

// Premultiplied ARGB pixels of a decoded image.
CairoSurfacePtr surfaceFromPixbuf(GdkPixbuf* pixbuf)
{
    int width = gdk_pixbuf_get_width(pixbuf);
    int height = gdk_pixbuf_get_height(pixbuf);
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    // The loop below takes one byte per sample and reads in[2] of each pixel, so other layouts are
    // refused.
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3)
        return nullptr;
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // cairo reports a failed creation through the status of the returned surface, not through a
    // null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
    int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
    unsigned char* target = cairo_image_surface_get_data(surface.get());
    int targetStride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // Rows are found by stride, since both libraries may pad a row beyond width times pixel
        // size.
        const guchar* in = source + static_cast<std::ptrdiff_t>(y) * sourceStride;
        auto* out = reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * targetStride);
        for (int x = 0; x < width; ++x, in += channels) {
            // An image without alpha counts as opaque. With alpha 128 a red of 200 is stored as
            // 200 * 128 / 255 = 100, because cairo expects colours already multiplied by alpha.
            // Building whole 32-bit words keeps this independent of byte order.
            std::uint32_t a = alpha ? in[3] : 255;
            std::uint32_t r = in[0] * a / 255;
            std::uint32_t g = in[1] * a / 255;
            std::uint32_t b = in[2] * a / 255;
            out[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Pixels were written behind cairo's back, so it must be told before the surface is used as a
    // source.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

class PixbufPicture final : public IPicture {
public:
    // The surface must not be null. m_surface is declared before the two sizes, so it is already
    // filled when they are read from it.
    explicit PixbufPicture(CairoSurfacePtr surface)
        : m_surface(std::move(surface))
        , m_width(cairo_image_surface_get_width(m_surface.get()))
        , m_height(cairo_image_surface_get_height(m_surface.get()))
    {
    }

    // 96 pixels give 2540 units, one inch; a 48 pixel picture gives 1270.
    LONG get_Width() const override { return MulDiv(m_width, kHimetricPerInch, kScreenDpi); }
    LONG get_Height() const override { return MulDiv(m_height, kHimetricPerInch, kScreenDpi); }

    // Returns FALSE and draws nothing when a size is zero, which also keeps the divisions below
    // defined. For a 96 x 48 picture the source (0, 1270, 2540, -1270) becomes pixelX 0, pixelY 0,
    // pixelWidth 96 and pixelHeight 48.
    BOOL Render(HDC dc, LONG x, LONG y, LONG width, LONG height, LONG srcX, LONG srcY, LONG srcWidth,
        LONG srcHeight, const RECT* bounds) const override
    {
        cairo_t* cr = deviceCairo(dc);
        LONG himetricWidth = get_Width();
        LONG himetricHeight = get_Height();
        if (!cr || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0 || himetricWidth == 0
            || himetricHeight == 0)
            return FALSE;
        // The source in picture pixels, y counted down from the top.
        double pixelX = static_cast<double>(srcX) * m_width / himetricWidth;
        double pixelWidth = static_cast<double>(srcWidth) * m_width / himetricWidth;
        double pixelY = static_cast<double>(himetricHeight - srcY) * m_height / himetricHeight;
        double pixelHeight = -static_cast<double>(srcHeight) * m_height / himetricHeight;
        cairo_save(cr);
        // The clip is set before the translation and scaling, while units are still device pixels.
        // cairo_paint fills the whole clip, so this confines the drawing to the target rectangle.
        cairo_rectangle(cr, x, y, width, height);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, width / pixelWidth, height / pixelHeight);
        // After the scaling one unit is one picture pixel; the negative offset puts the source
        // part's corner at the target's corner.
        cairo_set_source_surface(cr, m_surface.get(), -pixelX, -pixelY);
        bool enlarged = width > pixelWidth || height > pixelHeight;
        // The filter belongs to the pattern that cairo_set_source_surface just made, so it can
        // only be set after that call.
        cairo_pattern_set_filter(cairo_get_source(cr), enlarged ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        noteCovered(deviceSurface(dc), RECT { x, y, x + width, y + height });
        return TRUE;
    }

private:
    CairoSurfacePtr m_surface;
    int m_width;
    int m_height;
};

// A loader for the picture format the data's first bytes name. Only data of another format is
// left to the library's own sniffing, which goes through the system's type cache and keeps a
// buffer for the life of the process.
GdkPixbufLoader* newLoaderFor(const BYTE* data, DWORD size)
{
    struct Magic {
        const char* bytes;
        DWORD length;
        const char* type;
    };
    static constexpr Magic kMagics[] = {
        { "BM", 2, "bmp" },
        { "GIF8", 4, "gif" },
        { "\x89PNG", 4, "png" },
        { "\xFF\xD8\xFF", 3, "jpeg" },
    };
    for (const Magic& magic : kMagics) {
        // The length test comes first so that memcmp stays inside short data.
        if (size >= magic.length && std::memcmp(data, magic.bytes, magic.length) == 0) {
            // If the library has no loader of that name, control ends at the generic loader below.
            if (GdkPixbufLoader* typed = gdk_pixbuf_loader_new_with_type(magic.type, nullptr))
                return typed;
        }
    }
    return gdk_pixbuf_loader_new();
}

}

std::unique_ptr<IPicture> OleLoadPicture(const BYTE* data, DWORD size)
{
    if (!data || size == 0)
        return nullptr;
    std::unique_ptr<GdkPixbufLoader, GObjectRelease> loader(newLoaderFor(data, size));
    GError* error = nullptr;
    bool written = gdk_pixbuf_loader_write(loader.get(), data, size, &error);
    if (error)
        g_clear_error(&error);
    // The loader is closed even after a failed write, as gdk-pixbuf requires before the last
    // reference goes. Closing also reports truncated data. The error has to be null again before
    // it is passed a second time.
    bool closed = gdk_pixbuf_loader_close(loader.get(), &error);
    if (error)
        g_clear_error(&error);
    if (!written || !closed)
        return nullptr;
    // The pixbuf belongs to the loader and is not released here; its pixels are copied to a
    // surface before the loader goes.
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    if (!pixbuf)
        return nullptr;
    CairoSurfacePtr surface = surfaceFromPixbuf(pixbuf);
    if (!surface)
        return nullptr;
    return std::make_unique<PixbufPicture>(std::move(surface));
}

}
