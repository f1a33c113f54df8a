#pragma once

// The drawing back end of one device context: a window's or printer's device borrowed from its
// owner, or an off-screen buffer (memory device and bitmap) that it owns. Every operation does
// nothing and answers 0 while there is no device. The colour and drawing calls answer nothing
// else: a paint that fails is drawn again at the next paint, and a printout that fails is told
// by the printer's end of document, so callers may ignore their answers.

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

    int setBackgroundColor(vokColor color);
    int setTextColor(vokColor color);
    int getBackgroundColor(vokColor& color);
    int getTextColor(vokColor& color);
    int setTransparentText(int flag);
    [[nodiscard]] int isTransparentText();

    int fillRect(vokRect* rect);
    int getTextWidth(vokString text);
    int getTextHeight(vokString text);
    int drawLine(int x1, int y1, int x2, int y2);
    int drawRect(vokRect* rect);
    int drawPenFocusRect(vokRect* rect);
    int drawFocusRect(vokRect* rect);
    int drawCheckMark(vokRect* rect, int checked, int enabled);
    int drawRadioMark(vokRect* rect, int checked, int enabled);
    int setFont(vokFont font);

    int drawText(vokString text, vokRect* rect, int alignment, int singleLine, int centerVertically);
    int drawVerticalText(vokString text, vokRect* rect, int alignment);
    int drawWrappedText(vokString text, vokRect* rect);
    int drawImage(vokString path, vokRect* rect, int stretch);
    int fillGradient(vokRect* rect, vokColor from, vokColor to, int direction);

    int drawShadedArea(vokRect* rect, int unused, int highlighted, int unused2);
    int drawShadedAreaAlt(vokRect* rect, int unused, int highlighted, int unused2);

private:
    bool hasDevice() const { return m_hasDevice && m_device; }
    int drawFrameMark(vokRect* rect, unsigned state);
    int drawSingleLine(const vokString& text, int left, int top, int right, int bottom, int alignment);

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
