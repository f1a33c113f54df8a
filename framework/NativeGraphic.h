#pragma once

// The drawing back end of one device context: a window's or printer's device borrowed from its
// owner, or an off-screen buffer (memory device and bitmap) that it owns. Every operation does
// nothing and answers 0 while there is no device.

#include "framework/Forward.h"
#include "platform/Win32Types.h"

class vokFont;

class NativeGraphic {
public:
    NativeGraphic();
    virtual ~NativeGraphic();
    NativeGraphic(const NativeGraphic&) = delete;
    NativeGraphic& operator=(const NativeGraphic&) = delete;

    void attachDevice(plat::HDC device);
    plat::HDC getDevice();
    void releaseBuffer();
    [[nodiscard]] int createCompatible(NativeGraphic* source, int width, int height);
    [[nodiscard]] int bitBlt(NativeGraphic* source, int x, int y, int width, int height, int srcX, int srcY);
    [[nodiscard]] int stretchBlt(NativeGraphic* source, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
        int srcHeight);

    [[nodiscard]] int setBackgroundColor(vokColor color);
    [[nodiscard]] int setTextColor(vokColor color);
    [[nodiscard]] int getBackgroundColor(vokColor& color);
    [[nodiscard]] int getTextColor(vokColor& color);
    [[nodiscard]] int setTransparentText(int flag);
    [[nodiscard]] int isTransparentText();

    [[nodiscard]] int fillRect(vokRect* rect);
    int getTextWidth(vokString text);
    int getTextHeight(vokString text);
    [[nodiscard]] int drawLine(int x1, int y1, int x2, int y2);
    [[nodiscard]] int drawRect(vokRect* rect);
    [[nodiscard]] int drawPenFocusRect(vokRect* rect);
    [[nodiscard]] int drawFocusRect(vokRect* rect);
    [[nodiscard]] int drawCheckMark(vokRect* rect, int checked, int enabled);
    [[nodiscard]] int drawRadioMark(vokRect* rect, int checked, int enabled);
    [[nodiscard]] int setFont(vokFont font);

    [[nodiscard]] int drawText(vokString text, vokRect* rect, int alignment, int singleLine, int centerVertically);
    [[nodiscard]] int drawVerticalText(vokString text, vokRect* rect, int alignment);
    [[nodiscard]] int drawWrappedText(vokString text, vokRect* rect);
    [[nodiscard]] int drawImage(vokString path, vokRect* rect, int stretch);
    [[nodiscard]] int fillGradient(vokRect* rect, vokColor from, vokColor to, int direction);

    [[nodiscard]] int drawShadedArea(vokRect* rect, int unused, int highlighted, int unused2);
    [[nodiscard]] int drawShadedAreaAlt(vokRect* rect, int unused, int highlighted, int unused2);

private:
    bool hasDevice() const { return m_hasDevice && m_device; }
    [[nodiscard]] int drawFrameMark(vokRect* rect, unsigned state);
    [[nodiscard]] int drawSingleLine(const vokString& text, int left, int top, int right, int bottom, int alignment);

    plat::HDC m_device { nullptr };
    int m_hasDevice { 0 };
    int m_ownsBitmap { 0 };
    plat::HBITMAP m_bitmap { nullptr };
    plat::HGDIOBJ m_previousBitmap { nullptr };
    int m_width { 0 };
    int m_height { 0 };
    plat::COLORREF m_backgroundColor { 0xFFFFFF };
    plat::COLORREF m_textColor { 0 };
    int m_lastMeasure { 0 };
    // The font setFont selected last; it stays selected and is freed with this object.
    plat::HFONT m_font { nullptr };
};
