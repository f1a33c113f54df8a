#include "framework/NativeGraphic.h"

#include "framework/NativeGraphicInternal.h"
#include "framework/vokColor.h"
#include "framework/vokFont.h"
#include "framework/vokRect.h"
#include "framework/vokString.h"
#include "platform/Gdi.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace plat;

namespace {

constexpr DWORD kPitchAndFamily = 0x22; // variable pitch, swiss family
constexpr int kNoDeviceTextHeight = 22;
constexpr UINT kFormatLeft = DT_SINGLELINE | DT_VCENTER;
constexpr UINT kWrappedFormat = DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL;

UINT singleLineFormat(int alignment)
{
    if (alignment == 2)
        return kFormatLeft | DT_RIGHT;
    if (alignment == 4)
        return kFormatLeft | DT_CENTER;
    return kFormatLeft;
}

// A one-pixel solid pen of the device's text colour, selected for one call.
class TextColorPen {
public:
    explicit TextColorPen(HDC device)
        : m_device(device)
        , m_pen(CreatePen(PS_SOLID, 1, GetTextColor(device)))
        , m_previous(SelectObject(device, m_pen))
    {
    }
    ~TextColorPen()
    {
        SelectObject(m_device, m_previous);
        DeleteObject(m_pen);
    }
    TextColorPen(const TextColorPen&) = delete;
    TextColorPen& operator=(const TextColorPen&) = delete;

private:
    HDC m_device;
    HPEN m_pen;
    HGDIOBJ m_previous;
};

}

COLORREF toColorRef(const vokColor& color)
{
    return RGB(static_cast<BYTE>(color.red & 0xFF), static_cast<BYTE>(color.green & 0xFF),
        static_cast<BYTE>(color.blue & 0xFF));
}

vokColor fromColorRef(COLORREF color)
{
    return vokColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

RECT toGdiRect(const vokRect& rect)
{
    return RECT { rect.x, rect.y, rect.getRight(), rect.getBottom() };
}

BackgroundModeSaver::BackgroundModeSaver(HDC device, int mode)
    : m_device(device)
    , m_previous(SetBkMode(device, mode))
{
}

BackgroundModeSaver::~BackgroundModeSaver()
{
    if (m_previous)
        SetBkMode(m_device, m_previous);
}

NativeGraphic::NativeGraphic() = default;

NativeGraphic::~NativeGraphic()
{
    releaseBuffer();
    // Still selected into a borrowed device, the font goes when that device lets go of it.
    if (m_font)
        DeleteObject(m_font);
}

void NativeGraphic::attachDevice(HDC device)
{
    if (!device)
        return;
    releaseBuffer();
    m_device = device;
    m_hasDevice = 1;
}

HDC NativeGraphic::getDevice()
{
    return hasDevice() ? m_device : nullptr;
}

void NativeGraphic::releaseBuffer()
{
    if (!m_hasDevice)
        return;
    if (m_ownsBitmap && m_device) {
        SelectObject(m_device, m_previousBitmap);
        DeleteObject(m_bitmap);
        DeleteDC(m_device);
        m_bitmap = nullptr;
        m_previousBitmap = nullptr;
        m_device = nullptr;
    }
    m_hasDevice = 0;
    m_ownsBitmap = 0;
}

int NativeGraphic::createCompatible(NativeGraphic* source, int width, int height)
{
    if (!source || !source->hasDevice())
        return 0;
    releaseBuffer();
    HDC device = CreateCompatibleDC(source->m_device);
    if (!device)
        return 0;
    HBITMAP bitmap = CreateCompatibleBitmap(source->m_device, width, height);
    if (!bitmap) {
        DeleteDC(device);
        return 0;
    }
    m_previousBitmap = SelectObject(device, bitmap);
    m_device = device;
    m_bitmap = bitmap;
    m_width = width;
    m_height = height;
    m_hasDevice = 1;
    m_ownsBitmap = 1;
    return 1;
}

int NativeGraphic::bitBlt(NativeGraphic* source, int x, int y, int width, int height, int srcX, int srcY)
{
    if (!hasDevice() || !source || !source->hasDevice())
        return 0;
    return BitBlt(m_device, x, y, width, height, source->m_device, srcX, srcY, SRCCOPY);
}

int NativeGraphic::stretchBlt(
    NativeGraphic* source, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight)
{
    if (!hasDevice() || !source || !source->hasDevice())
        return 0;
    return StretchBlt(m_device, x, y, width, height, source->m_device, srcX, srcY, srcWidth, srcHeight, SRCCOPY);
}

int NativeGraphic::setBackgroundColor(vokColor color)
{
    if (!hasDevice())
        return 0;
    m_backgroundColor = toColorRef(color);
    SetBkColor(m_device, m_backgroundColor);
    return 1;
}

int NativeGraphic::setTextColor(vokColor color)
{
    if (!hasDevice())
        return 0;
    m_textColor = toColorRef(color);
    SetTextColor(m_device, m_textColor);
    return 1;
}

int NativeGraphic::getBackgroundColor(vokColor& color)
{
    if (!hasDevice())
        return 0;
    color = fromColorRef(GetBkColor(m_device));
    return 1;
}

int NativeGraphic::getTextColor(vokColor& color)
{
    if (!hasDevice())
        return 0;
    color = fromColorRef(GetTextColor(m_device));
    return 1;
}

int NativeGraphic::setTransparentText(int flag)
{
    if (!hasDevice())
        return 0;
    SetBkMode(m_device, flag ? TRANSPARENT : OPAQUE);
    return 1;
}

int NativeGraphic::isTransparentText()
{
    if (!hasDevice())
        return 0;
    return GetBkMode(m_device) == TRANSPARENT ? 1 : 0;
}

int NativeGraphic::fillRect(vokRect* rect)
{
    if (!hasDevice() || !rect || rect->width == 0 || rect->height == 0)
        return 0;
    RECT area = toGdiRect(*rect);
    HBRUSH brush = CreateSolidBrush(GetBkColor(m_device));
    FillRect(m_device, &area, brush);
    DeleteObject(brush);
    return 1;
}

int NativeGraphic::getTextWidth(vokString text)
{
    SIZE size;
    if (!hasDevice() || !GetTextExtentPoint32W(m_device, text.getBuffer(), text.length(), &size))
        return 0;
    m_lastMeasure = size.cx;
    return m_lastMeasure;
}

int NativeGraphic::getTextHeight(vokString)
{
    SIZE size;
    if (!hasDevice() || !GetTextExtentPoint32W(m_device, u"AAA", 3, &size))
        return kNoDeviceTextHeight;
    m_lastMeasure = size.cy + 2;
    return m_lastMeasure < 1 ? kNoDeviceTextHeight : m_lastMeasure;
}

int NativeGraphic::drawLine(int x1, int y1, int x2, int y2)
{
    if (!hasDevice())
        return 0;
    TextColorPen pen(m_device);
    MoveToEx(m_device, x1, y1, nullptr);
    LineTo(m_device, x2, y2);
    return 1;
}

int NativeGraphic::drawRect(vokRect* rect)
{
    if (!hasDevice() || !rect || rect->width == 0 || rect->height == 0)
        return 0;
    int right = rect->x + rect->width - 1;
    int bottom = rect->y + rect->height - 1;
    TextColorPen pen(m_device);
    MoveToEx(m_device, rect->x, rect->y, nullptr);
    LineTo(m_device, right, rect->y);
    LineTo(m_device, right, bottom);
    LineTo(m_device, rect->x, bottom);
    LineTo(m_device, rect->x, rect->y);
    return 1;
}

int NativeGraphic::drawPenFocusRect(vokRect* rect)
{
    if (!hasDevice() || !rect || rect->width == 0 || rect->height == 0)
        return 0;
    TextColorPen pen(m_device);
    RECT area = toGdiRect(*rect);
    DrawFocusRect(m_device, &area);
    return 1;
}

int NativeGraphic::drawFocusRect(vokRect* rect)
{
    if (!hasDevice() || !rect)
        return 0;
    RECT area = toGdiRect(*rect);
    DrawFocusRect(m_device, &area);
    return 0;
}

int NativeGraphic::drawFrameMark(vokRect* rect, unsigned state)
{
    if (!hasDevice() || !rect)
        return 0;
    RECT area = toGdiRect(*rect);
    return DrawFrameControl(m_device, &area, DFC_BUTTON, state);
}

int NativeGraphic::drawCheckMark(vokRect* rect, int checked, int enabled)
{
    return drawFrameMark(rect, DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE));
}

int NativeGraphic::drawRadioMark(vokRect* rect, int checked, int enabled)
{
    return drawFrameMark(rect, DFCS_BUTTONRADIO | (checked ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE));
}

int NativeGraphic::setFont(vokFont font)
{
    if (!hasDevice())
        return 0;
    int height = -MulDiv(font.size, GetDeviceCaps(m_device, LOGPIXELSY), 72);
    HFONT created = CreateFontW(height, 0, 0, 0, font.bold > 0 ? FW_BOLD : FW_NORMAL, font.italic ? 1 : 0, 0, 0, 0,
        0, 0, 0, kPitchAndFamily, font.face.getBuffer());
    if (!created)
        return 1;
    HGDIOBJ replaced = SelectObject(m_device, created);
    DeleteObject(replaced);
    // A font of ours left in a device this object no longer draws on goes too.
    if (m_font && m_font != replaced)
        DeleteObject(m_font);
    m_font = created;
    return 1;
}

int NativeGraphic::drawSingleLine(const vokString& text, int left, int top, int right, int bottom, int alignment)
{
    RECT area { left, top, right, bottom };
    return DrawTextW(m_device, text.getBuffer(), text.length(), &area, singleLineFormat(alignment));
}

int NativeGraphic::drawText(vokString text, vokRect* rect, int alignment, int singleLine, int centerVertically)
{
    if (!hasDevice() || !rect || rect->width == 0 || rect->height == 0)
        return 0;
    BackgroundModeSaver transparent(m_device, TRANSPARENT);
    if (singleLine) {
        drawSingleLine(text, rect->x, rect->y, rect->getRight(), rect->getBottom(), alignment);
        return 1;
    }
    // Every line feed ends a line, kept even when empty; a non-empty rest is the last line.
    std::vector<vokString> lines;
    int start = 0;
    for (int i = 0; i < text.length(); ++i) {
        if (text.charAt(i) == u'\n') {
            lines.push_back(text.mid(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.length())
        lines.push_back(text.mid(start, text.length() - start));
    int lineHeight = getTextHeight(text) + 1;
    int top = rect->y;
    if (centerVertically)
        top = std::max(rect->y, top + (rect->height - lineHeight * static_cast<int>(lines.size())) / 2);
    for (const vokString& line : lines) {
        int bottom = top + lineHeight - 1;
        if (bottom > rect->getBottom())
            break;
        drawSingleLine(line, rect->x, top, rect->getRight(), bottom, alignment);
        top += lineHeight;
    }
    return 1;
}

int NativeGraphic::drawVerticalText(vokString text, vokRect* rect, int alignment)
{
    if (!hasDevice() || !rect)
        return 0;
    HFONT font = CreateFontW(-MulDiv(10, GetDeviceCaps(m_device, LOGPIXELSY), 72), 0, 900, 900, FW_NORMAL, 0, 0, 0,
        0, 0, 0, 0, kPitchAndFamily, u"Arial");
    HGDIOBJ previous = SelectObject(m_device, font);
    BackgroundModeSaver transparent(m_device, TRANSPARENT);
    SIZE extent;
    if (!GetTextExtentPoint32W(m_device, text.getBuffer(), text.length(), &extent))
        extent = SIZE {};
    RECT area = toGdiRect(*rect);
    if (extent.cy < rect->width)
        area.left += (rect->width - extent.cy) / 2;
    int length = extent.cx;
    if (alignment == 1 && length < rect->height)
        area.bottom = area.top + length + 20;
    else if (alignment == 4 && length < rect->height)
        area.bottom = area.top + (rect->height - length) / 2 + length;
    DrawTextW(m_device, text.getBuffer(), text.length(), &area, DT_BOTTOM | DT_SINGLELINE);
    SelectObject(m_device, previous);
    DeleteObject(font);
    return 1;
}

int NativeGraphic::drawWrappedText(vokString text, vokRect* rect)
{
    if (!hasDevice() || !rect || rect->width == 0 || rect->height == 0)
        return 0;
    BackgroundModeSaver transparent(m_device, TRANSPARENT);
    RECT area = toGdiRect(*rect);
    DrawTextW(m_device, text.getBuffer(), text.length(), &area, kWrappedFormat);
    return 1;
}

int NativeGraphic::fillGradient(vokRect* rect, vokColor from, vokColor to, int)
{
    if (!hasDevice() || !rect)
        return 0;
    RECT area = toGdiRect(*rect);
    COLORREF fromColor = toColorRef(from);
    if (fromColor == toColorRef(to)) {
        HBRUSH brush = CreateSolidBrush(fromColor);
        FillRect(m_device, &area, brush);
        DeleteObject(brush);
        return 1;
    }
    int deltaRed = (to.red & 0xFF) - (from.red & 0xFF);
    int deltaGreen = (to.green & 0xFF) - (from.green & 0xFF);
    int deltaBlue = (to.blue & 0xFF) - (from.blue & 0xFF);
    int steps = std::max({ std::abs(deltaRed), std::abs(deltaGreen), std::abs(deltaBlue), 1 });
    float bandHeight = static_cast<float>(rect->getBottom() - rect->y) / static_cast<float>(steps);
    float stepRed = static_cast<float>(deltaRed) / static_cast<float>(steps);
    float stepGreen = static_cast<float>(deltaGreen) / static_cast<float>(steps);
    float stepBlue = static_cast<float>(deltaBlue) / static_cast<float>(steps);
    int right = rect->getRight() + 1;
    for (int i = 0; i < steps; ++i) {
        RECT band { rect->x, rect->y + static_cast<int>(static_cast<float>(i) * bandHeight), right,
            rect->y + static_cast<int>(static_cast<float>(i + 1) * bandHeight) };
        auto channel = [i](int start, float step) {
            return static_cast<BYTE>(static_cast<int>(static_cast<float>(start) + static_cast<float>(i) * step));
        };
        HBRUSH brush = CreateSolidBrush(RGB(channel(from.red & 0xFF, stepRed), channel(from.green & 0xFF, stepGreen),
            channel(from.blue & 0xFF, stepBlue)));
        FillRect(m_device, &band, brush);
        DeleteObject(brush);
    }
    return 1;
}
