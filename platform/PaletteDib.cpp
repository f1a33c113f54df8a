/*
 * Builds an 8-bit bitmap in memory, edits its colour table and hands both to GDI. A null m_info
 * marks the empty state, in which the palette edits do nothing and draw answers 0.
 */
#include "platform/PaletteDib.h"

#include <algorithm>
#include <new>

namespace plat {

namespace {
constexpr int kMaxSide = 32768;
constexpr long long kMaxBytes = 256LL * 1024 * 1024;
}

bool PaletteDib::create(int width, int height)
{
    m_info.reset();
    m_bits.clear();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    // Rows round up to 4 bytes: width 5 and height 3 take 8 * 3 = 24 bytes. The side limits alone
    // would still let through 1 GiB.
    long long bytes = static_cast<long long>((width + 3) & ~3) * height;
    if (bytes > kMaxBytes)
        return false;
    auto info = std::unique_ptr<BITMAPINFO>(new (std::nothrow) BITMAPINFO {});
    if (!info)
        return false;
    try {
        m_bits.assign(static_cast<std::size_t>(bytes), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;
    info->bmiHeader.biBitCount = 8;
    info->bmiHeader.biSizeImage = static_cast<DWORD>(bytes);
    info->bmiHeader.biClrUsed = 256;
    // Set last, so that a failure above leaves the bitmap invalid.
    m_info = std::move(info);
    return true;
}

void PaletteDib::setPaletteColor(int index, COLORREF color)
{
    if (!m_info || index < 0 || index > 255)
        return;
    // RGBQUAD holds blue first, COLORREF red in its low byte.
    m_info->bmiColors[index] = { GetBValue(color), GetGValue(color), GetRValue(color), 0 };
}

void PaletteDib::blendPalette(COLORREF color, int percent)
{
    if (!m_info)
        return;
    percent = std::clamp(percent, 0, 100);
    auto mix = [percent](int channel, int target) {
        // Channel 200 towards 100 by 25 gives 17500 / 100 = 175. Repeated blends compound,
        // starting from the stored result.
        return static_cast<BYTE>((channel * (100 - percent) + target * percent) / 100);
    };
    for (RGBQUAD& entry : m_info->bmiColors) {
        entry.rgbRed = mix(entry.rgbRed, GetRValue(color));
        entry.rgbGreen = mix(entry.rgbGreen, GetGValue(color));
        entry.rgbBlue = mix(entry.rgbBlue, GetBValue(color));
    }
}

int PaletteDib::draw(HDC dc, int x, int y) const
{
    if (!m_info)
        return 0;
    return SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width()), static_cast<DWORD>(height()), 0, 0, 0,
        static_cast<UINT>(height()), m_bits.data(), m_info.get(), DIB_RGB_COLORS);
}

}
