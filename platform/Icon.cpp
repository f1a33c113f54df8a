/*
 * Decodes a picture file with gdk-pixbuf, scales it when both sizes are given, and packs it into a
 * NativeIcon that the caller owns until DestroyIcon deletes it.
 */
#include "platform/Icon.h"

#include "platform/Paths.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>

namespace plat {

namespace {

struct PixbufDeleter {
    void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};

}

HICON LoadImageW(HINSTANCE, LPCWSTR name, UINT type, INT width, INT height, UINT flags)
{
    if (!name || type != IMAGE_ICON || !(flags & LR_LOADFROMFILE))
        return nullptr;
    auto path = mapPath(wideView(name));
    if (!path || path->kind != HostPathKind::File)
        return nullptr;
    GError* error = nullptr;
    std::unique_ptr<GdkPixbuf, PixbufDeleter> loaded(gdk_pixbuf_new_from_file(path->path.c_str(), &error));
    if (error)
        g_error_free(error);
    if (!loaded)
        return nullptr;
    if (width > 0 && height > 0)
        loaded.reset(gdk_pixbuf_scale_simple(loaded.get(), width, height, GDK_INTERP_BILINEAR));
    // Gives the picture four channels whatever its file held, so the loop below can step four
    // bytes a pixel; with FALSE the three colour arguments are ignored and no colour turns
    // transparent.
    std::unique_ptr<GdkPixbuf, PixbufDeleter> rgba(gdk_pixbuf_add_alpha(loaded.get(), FALSE, 0, 0, 0));
    if (!rgba)
        return nullptr;
    auto icon = std::make_unique<NativeIcon>();
    icon->width = gdk_pixbuf_get_width(rgba.get());
    icon->height = gdk_pixbuf_get_height(rgba.get());
    int stride = gdk_pixbuf_get_rowstride(rgba.get());
    const guchar* data = gdk_pixbuf_read_pixels(rgba.get());
    icon->pixels.reserve(static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height));
    for (INT y = 0; y < icon->height; ++y) {
        // Rows may be padded, so each starts at a multiple of the stride, not of width * 4.
        const guchar* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (INT x = 0; x < icon->width; ++x) {
            const guchar* p = row + x * 4;
            // The bytes come as red, green, blue, alpha: 255, 128, 0, 255 becomes 0xFFFF8000.
            icon->pixels.push_back((std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2]);
        }
    }
    return icon.release();
}

BOOL DestroyIcon(HICON icon)
{
    if (!icon)
        return FALSE;
    delete icon;
    return TRUE;
}

}
