#include "framework/vokDrawable.h"

#include "framework/vokDrawableInternal.h"
#include "framework/vokRect.h"

namespace {

const vokColor kButtonGradientTop(255, 255, 237);
const vokColor kButtonGradientBottom(206, 203, 188);
const vokColor kToolbarGradientBottom(239, 237, 229);

}

ColorStateSaver::ColorStateSaver(NativeGraphic& graphic)
    : m_graphic(graphic)
{
    m_graphic.getBackgroundColor(m_background);
    m_graphic.getTextColor(m_text);
}

ColorStateSaver::~ColorStateSaver()
{
    m_graphic.setBackgroundColor(m_background);
    if (m_restoreText)
        m_graphic.setTextColor(m_text);
}

vokDrawable::vokDrawable() = default;

vokDrawable::~vokDrawable() = default;

NativeGraphic* vokDrawable::getNativeGraphic()
{
    return &m_nativeGraphic;
}

void vokDrawable::setFlushEnabled(int flag)
{
    m_flushEnabled = flag;
}

int vokDrawable::createBuffer(vokDrawable* target, int width, int height)
{
    if (!target)
        return 0;
    if (!m_nativeGraphic.createCompatible(&target->m_nativeGraphic, width, height))
        return 0;
    m_target = target;
    return 1;
}

int vokDrawable::flush(int x, int y, int width, int height, int srcX, int srcY)
{
    if (!m_target || !m_target->m_flushEnabled)
        return 0;
    if (!m_target->m_nativeGraphic.bitBlt(&m_nativeGraphic, x, y, width, height, srcX, srcY))
        return 0;
    m_target->flush(x, y, width, height, x, y);
    return 1;
}

int vokDrawable::flushStretched(int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight)
{
    if (!m_target || !m_target->m_flushEnabled)
        return 0;
    if (!m_target->m_nativeGraphic.stretchBlt(&m_nativeGraphic, x, y, width, height, srcX, srcY, srcWidth, srcHeight))
        return 0;
    m_target->flush(x, y, width, height, x, y);
    return 1;
}

vokColor vokDrawable::getBackgroundColor()
{
    m_nativeGraphic.getBackgroundColor(m_backgroundColor);
    return m_backgroundColor;
}

vokColor vokDrawable::getForegroundColor()
{
    m_nativeGraphic.getTextColor(m_foregroundColor);
    return m_foregroundColor;
}

int vokDrawable::setBackgroundColor(vokColor color)
{
    return m_nativeGraphic.setBackgroundColor(color);
}

int vokDrawable::setForegroundColor(vokColor color)
{
    return m_nativeGraphic.setTextColor(color);
}

int vokDrawable::setTransparentText(int flag)
{
    return m_nativeGraphic.setTransparentText(flag);
}

int vokDrawable::setFont(vokString face, int size, int bold, int italic, int fourthFlag)
{
    vokFont font;
    font.face = face;
    font.size = size;
    font.bold = bold;
    font.italic = italic;
    font.fourthFlag = fourthFlag;
    int result = m_nativeGraphic.setFont(font);
    if (result == 1)
        m_font = font;
    return result;
}

int vokDrawable::getTextWidth(vokString text)
{
    return m_nativeGraphic.getTextWidth(text);
}

int vokDrawable::getTextHeight(vokString text)
{
    return m_nativeGraphic.getTextHeight(text);
}

vokString vokDrawable::getDefaultFontName()
{
    return vokString(u"Arial");
}

int vokDrawable::getDefaultFontSize()
{
    return 9;
}

int vokDrawable::drawText(vokString text, vokRect* rect, int alignment, int singleLine, int centerVertically)
{
    return m_nativeGraphic.drawText(text, rect, alignment, singleLine, centerVertically);
}

int vokDrawable::drawVerticalText(vokString text, vokRect* rect, int alignment)
{
    return m_nativeGraphic.drawVerticalText(text, rect, alignment);
}

int vokDrawable::drawWrappedText(vokString text, vokRect* rect)
{
    return m_nativeGraphic.drawWrappedText(text, rect);
}

int vokDrawable::fillRect(vokRect* rect)
{
    ColorStateSaver colors(m_nativeGraphic);
    return m_nativeGraphic.fillRect(rect);
}

int vokDrawable::fillGradient(vokRect* rect, vokColor from, vokColor to, int direction)
{
    ColorStateSaver colors(m_nativeGraphic);
    return m_nativeGraphic.fillGradient(rect, from, to, direction);
}

int vokDrawable::fillButtonGradient(vokRect* rect, int direction)
{
    return fillGradient(rect, kButtonGradientTop, kButtonGradientBottom, direction);
}

int vokDrawable::fillToolbarGradient(vokRect* rect)
{
    return fillGradient(rect, vokColor::white(), kToolbarGradientBottom, 1);
}

int vokDrawable::fillButtonFace(vokRect* rect)
{
    ColorStateSaver colors(m_nativeGraphic);
    return fillButtonGradient(rect, 1);
}

void vokDrawable::fillWith(vokRect* rect, vokColor color)
{
    ColorStateSaver colors(m_nativeGraphic);
    m_nativeGraphic.setBackgroundColor(color);
    m_nativeGraphic.fillRect(rect);
}

int vokDrawable::fillFaceColor(vokRect* rect)
{
    fillWith(rect, vokColor::faceColor());
    return 1;
}

int vokDrawable::fillWhite(vokRect* rect)
{
    fillWith(rect, vokColor::white());
    return 1;
}

int vokDrawable::fillSelectionColor(vokRect* rect)
{
    fillWith(rect, vokColor::selectionColor());
    return 1;
}

int vokDrawable::fillDisabledColor(vokRect* rect)
{
    fillWith(rect, vokColor::disabledColor());
    return 1;
}

int vokDrawable::clearWhite(vokRect* rect)
{
    return fillWhite(rect);
}

int vokDrawable::drawRect(vokRect* rect)
{
    ColorStateSaver colors(m_nativeGraphic);
    return m_nativeGraphic.drawRect(rect);
}

int vokDrawable::drawFocusRect(vokRect* rect)
{
    ColorStateSaver colors(m_nativeGraphic);
    return m_nativeGraphic.drawPenFocusRect(rect);
}

int vokDrawable::drawLine(int x1, int y1, int x2, int y2)
{
    ColorStateSaver colors(m_nativeGraphic);
    return m_nativeGraphic.drawLine(x1, y1, x2, y2);
}

int vokDrawable::drawImage(vokString path, vokRect* rect, int stretch)
{
    ColorStateSaver colors(m_nativeGraphic);
    m_nativeGraphic.drawImage(path, rect, stretch);
    return 1;
}

void vokDrawable::drawShadedCaption(vokRect* rect, const vokString& text, int framed)
{
    int madeTransparent = !m_nativeGraphic.isTransparentText();
    if (madeTransparent)
        m_nativeGraphic.setTransparentText(1);
    m_nativeGraphic.drawText(text, rect, 4, 1, 1);
    if (framed)
        draw3DFrame(rect, 0);
    if (madeTransparent)
        m_nativeGraphic.setTransparentText(0);
}

void vokDrawable::drawShadedTitle(vokRect* rect, vokString text, int highlighted, int framed)
{
    ColorStateSaver colors(m_nativeGraphic);
    m_nativeGraphic.drawShadedAreaAlt(rect, 0, highlighted, 0);
    drawShadedCaption(rect, text, framed);
}

void vokDrawable::drawShadedTitleAlt(vokRect* rect, vokString text, int highlighted, int framed)
{
    ColorStateSaver colors(m_nativeGraphic);
    m_nativeGraphic.drawShadedArea(rect, 0, highlighted, 0);
    drawShadedCaption(rect, text, framed);
}
