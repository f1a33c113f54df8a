#pragma once

// Pictures decoded from the bytes of an image file (GIF, JPEG, BMP, PNG, ICO), in place of OLE
// picture loading. A picture reports its size in HIMETRIC units (0.01 mm) as if its pixels were
// 96 per inch, so that MulDiv(size, LOGPIXELS, 2540) gives its natural pixel size on a screen and
// the same physical size on a printer.

#include "platform/Win32Types.h"

#include <memory>

namespace plat {

class IPicture {
public:
    virtual ~IPicture() = default;

    virtual LONG get_Width() const = 0;
    virtual LONG get_Height() const = 0;

    // Draws the source part (HIMETRIC units; y counts up from the bottom, so a source of
    // (0, height, width, -height) is the whole picture upright) into the device rectangle
    // (x, y, width, height), scaled.
    virtual BOOL Render(HDC dc, LONG x, LONG y, LONG width, LONG height, LONG srcX, LONG srcY, LONG srcWidth,
        LONG srcHeight, const RECT* bounds) const = 0;
};

// Decodes a picture; null when the bytes are no image of a known format.
std::unique_ptr<IPicture> OleLoadPicture(const BYTE* data, DWORD size);

}
