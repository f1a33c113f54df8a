#pragma once

// An 8-bit device-independent bitmap with a 256-entry colour table: rows of one byte per pixel,
// padded to a multiple of 4 bytes and stored bottom-up (row 0 is the bottom row on the device).

#include "platform/Gdi.h"

#include <memory>
#include <vector>

namespace plat {

class PaletteDib {
public:
    // False when the size is not positive or the pixels cannot be allocated.
    [[nodiscard]] bool create(int width, int height);

    int width() const { return m_info ? m_info->bmiHeader.biWidth : 0; }
    int height() const { return m_info ? m_info->bmiHeader.biHeight : 0; }
    int rowStride() const { return (width() + 3) & ~3; }
    bool valid() const { return m_info != nullptr; }

    RGBQUAD* palette() { return m_info ? m_info->bmiColors : nullptr; }
    const RGBQUAD* palette() const { return m_info ? m_info->bmiColors : nullptr; }
    void setPaletteColor(int index, COLORREF color);

    // The bytes of bitmap row `row`, counted from the bottom.
    BYTE* row(int row) { return m_bits.data() + static_cast<std::ptrdiff_t>(row) * rowStride(); }
    const BYTE* bits() const { return m_bits.data(); }
    const BITMAPINFO* info() const { return m_info.get(); }

    // Moves every colour table entry `percent` (at most 100) of the way towards `color`.
    void blendPalette(COLORREF color, int percent);

    // Puts the whole bitmap on the device with its top left corner at (x, y).
    int draw(HDC dc, int x, int y) const;

private:
    std::unique_ptr<BITMAPINFO> m_info;
    std::vector<BYTE> m_bits;
};

}
