#pragma once

// A headless window surface for drawing tests: a memory device over a bitmap, attached to a
// vokGraphics as a window's device is, with pixel reading.

#include "framework/vokGraphics.h"
#include "platform/Gdi.h"

#include <string>

namespace drawing_test {

class Surface {
public:
    Surface(int width, int height)
        : m_width(width)
        , m_height(height)
        , m_device(plat::CreateCompatibleDC(nullptr))
        , m_bitmap(plat::CreateCompatibleBitmap(m_device, width, height))
        , m_previous(plat::SelectObject(m_device, m_bitmap))
    {
        clear(plat::RGB(255, 255, 255));
        graphics.getNativeGraphic()->attachDevice(m_device);
    }
    ~Surface()
    {
        plat::SelectObject(m_device, m_previous);
        plat::DeleteObject(m_bitmap);
        plat::DeleteDC(m_device);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    plat::HDC device() const { return m_device; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    void clear(plat::COLORREF color)
    {
        plat::HBRUSH brush = plat::CreateSolidBrush(color);
        plat::RECT all { 0, 0, m_width, m_height };
        plat::FillRect(m_device, &all, brush);
        plat::DeleteObject(brush);
    }

    plat::COLORREF pixel(int x, int y) const { return plat::GetPixel(m_device, x, y); }

    // Each row as text: '.' for the background colour, '#' for anything else.
    std::string picture(plat::COLORREF background = plat::RGB(255, 255, 255)) const
    {
        std::string out;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x)
                out += pixel(x, y) == background ? '.' : '#';
            out += '\n';
        }
        return out;
    }

    // Rows [top, bottom] that hold a pixel darker than mid grey.
    bool inkInRows(int top, int bottom) const
    {
        for (int y = top; y <= bottom && y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                plat::COLORREF c = pixel(x, y);
                if (plat::GetRValue(c) + plat::GetGValue(c) + plat::GetBValue(c) < 3 * 128)
                    return true;
            }
        return false;
    }

    vokGraphics graphics;

private:
    int m_width;
    int m_height;
    plat::HDC m_device;
    plat::HBITMAP m_bitmap;
    plat::HGDIOBJ m_previous;
};

}
