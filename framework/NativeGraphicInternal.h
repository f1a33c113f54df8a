#pragma once

// Conversions and guards that the drawing layer's sources share.

#include "platform/Win32Types.h"

class vokColor;
class vokRect;

// Red | green << 8 | blue << 16, each channel taken as its low byte.
plat::COLORREF toColorRef(const vokColor& color);
vokColor fromColorRef(plat::COLORREF color);

// The device rectangle of a rectangle: right and bottom are its last column and row.
plat::RECT toGdiRect(const vokRect& rect);

// Sets a background mode for one scope and puts the previous one back.
class BackgroundModeSaver {
public:
    BackgroundModeSaver(plat::HDC device, int mode);
    ~BackgroundModeSaver();
    BackgroundModeSaver(const BackgroundModeSaver&) = delete;
    BackgroundModeSaver& operator=(const BackgroundModeSaver&) = delete;

private:
    plat::HDC m_device;
    int m_previous;
};
