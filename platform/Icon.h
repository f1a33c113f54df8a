#pragma once

// Window icons loaded from picture files (ICO, PNG, GIF ...), kept as 32-bit ARGB pixels for the
// display driver.

#include "platform/User.h"

#include <cstdint>
#include <vector>

namespace plat {

constexpr UINT IMAGE_ICON = 1;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_LOADFROMFILE = 0x0010;

struct NativeIcon {
    INT width { 0 };
    INT height { 0 };
    // Rows top to bottom, 0xAARRGGBB.
    std::vector<std::uint32_t> pixels;
};

// IMAGE_ICON with LR_LOADFROMFILE only: the picture in the file at that Windows path; null when it
// cannot be read. Width and height 0 keep the picture's own size.
HICON LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, INT width, INT height, UINT flags);
BOOL DestroyIcon(HICON icon);

}
