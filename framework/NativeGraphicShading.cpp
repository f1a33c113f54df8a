// The shaded header bars: 8-bit palette bitmaps built pixel by pixel and put on the device in
// one call.
#include "framework/NativeGraphic.h"

#include "framework/vokRect.h"
#include "platform/Gdi.h"
#include "platform/PaletteDib.h"
#include "platform/User.h"

#include <algorithm>
#include <cstdlib>

using namespace plat;

namespace {

constexpr int kHorizontalSteepness = 120;
constexpr int kVerticalSteepness = 112;
constexpr int kHighlightBlendPercent = 10;

struct ShadeColors {
    COLORREF light;
    COLORREF face;
    COLORREF shadow;
};

ShadeColors shadeColors(int highlighted)
{
    if (highlighted)
        return { 0xC0C000, 0x989800, 0x666600 };
    return { GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DSHADOW) };
}

BYTE mixChannel(int high, int low, int i)
{
    return static_cast<BYTE>((high * i + low * (128 - i)) / 128);
}

COLORREF mix(COLORREF high, COLORREF low, int i)
{
    return RGB(mixChannel(GetRValue(high), GetRValue(low), i), mixChannel(GetGValue(high), GetGValue(low), i),
        mixChannel(GetBValue(high), GetBValue(low), i));
}

// Entry 0 is the shadow, 128 the face and 255 the light colour.
void buildPalette(PaletteDib& dib, const ShadeColors& colors)
{
    for (int i = 0; i <= 128; ++i)
        dib.setPaletteColor(i, mix(colors.face, colors.shadow, i));
    for (int i = 1; i <= 128; ++i)
        dib.setPaletteColor(127 + i, mix(colors.light, colors.face, i));
}

// -8 to +8, from a random number of 0 to 32767 (the C library's rand reaches further here).
int noise()
{
    return (std::rand() % 32768) / 2047 - 8;
}

int profile(int t, int steepness)
{
    return 128 + (((t * t * t / 128) / 128) * steepness) / 128;
}

BYTE withNoise(int value)
{
    return static_cast<BYTE>(value + noise());
}

// Puts the bitmap on the device, its palette first pulled towards the light when highlighted.
int present(HDC device, PaletteDib& dib, const vokRect& rect, int highlighted, const ShadeColors& colors)
{
    if (highlighted)
        dib.blendPalette(colors.light, kHighlightBlendPercent);
    SetStretchBltMode(device, COLORONCOLOR);
    dib.draw(device, rect.x, rect.y);
    return 1;
}

// A bitmap of the rectangle's size with the shading palette; false when none can be made.
bool prepare(PaletteDib& dib, const vokRect* rect, const ShadeColors& colors)
{
    if (!rect || rect->width < 1 || rect->height < 1 || !dib.create(rect->width, rect->height))
        return false;
    buildPalette(dib, colors);
    return true;
}

}

int NativeGraphic::drawShadedArea(vokRect* rect, int, int highlighted, int)
{
    PaletteDib dib;
    ShadeColors colors = shadeColors(highlighted);
    if (!hasDevice() || !prepare(dib, rect, colors))
        return 0;
    int w = rect->width;
    int h = rect->height;
    for (int x = 0; x < w; ++x) {
        int value = profile((w - x) * 255 / w - 127, kHorizontalSteepness);
        for (int row = 0; row < h; ++row)
            dib.row(row)[x] = withNoise(value);
    }
    return present(m_device, dib, *rect, highlighted, colors);
}

int NativeGraphic::drawShadedAreaAlt(vokRect* rect, int, int highlighted, int)
{
    PaletteDib dib;
    ShadeColors colors = shadeColors(highlighted);
    if (!hasDevice() || !prepare(dib, rect, colors))
        return 0;
    int w = rect->width;
    int h = rect->height;
    for (int row = 0; row < h; ++row) {
        int value = profile(row * 255 / h - 127, kVerticalSteepness);
        BYTE* pixels = dib.row(row);
        for (int x = 0; x < w; ++x)
            pixels[x] = withNoise(value);
    }
    long long quarterSquare = static_cast<long long>(h) * h / 4;
    if (quarterSquare >= 1 && w / 6 >= 1) {
        // The rounded sides: bands e pixels wide on the middle row, narrowing to the top and bottom.
        int e = std::min(16, w / 6);
        for (int row = 0; row < h; ++row) {
            int dy = row - h / 2;
            int threshold = static_cast<int>(static_cast<long long>(dy) * dy * e / quarterSquare) + w / 2 - e;
            BYTE* pixels = dib.row(row);
            for (int x = 0; x < w; ++x) {
                int dx = x - w / 2;
                if (dx > threshold)
                    pixels[x] = static_cast<BYTE>((w - x) * 128 / e + 8);
                else if (threshold + dx < 0)
                    pixels[x] = static_cast<BYTE>(247 - x * 128 / e);
                pixels[x] = withNoise(pixels[x]);
            }
        }
    }
    return present(m_device, dib, *rect, highlighted, colors);
}
