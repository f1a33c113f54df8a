/*
 * Draws a caption from stored settings and lets the user copy its text. setText repaints at once,
 * while the other setters only store their value, which shows at the next draw. Translation
 * happens in draw, so m_text, getText and the clipboard keep the untranslated text.
 */
#include "widgets/vokLabel.h"

#include "framework/Clipboard.h"
#include "framework/ComponentTypes.h"
#include "framework/vokDrawable.h"
#include "framework/vokLanguageDictionary.h"
#include "framework/vokRect.h"
#include "widgets/EditMenu.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>

namespace {

constexpr int kCentredBand = 4;
constexpr int kBottomBand = 3;

}

vokLabel::vokLabel()
{
    m_type = kTypeLabel;
    setFocusable(0);
    m_alignment = 2;
}

vokLabel::~vokLabel() = default;

void vokLabel::setText(const vokString& text)
{
    m_text = text;
    repaint();
}

void vokLabel::setVerticalAlignment(int code)
{
    m_verticalAlignment = code;
}

void vokLabel::setWordWrap(int flag)
{
    m_wordWrap = flag;
}

void vokLabel::setUnderline(int flag)
{
    m_underline = flag;
}

void vokLabel::setTextColor(const vokColor& color)
{
    m_textColor = color;
    // The flag, not the colour value, decides whether draw uses m_textColor, so black can be
    // chosen explicitly too.
    m_textColorSet = 1;
}

void vokLabel::setBackgroundColor(const vokColor& color)
{
    m_fillColor = color;
    m_fillColorSet = 1;
}

void vokLabel::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect)
        return;
    graphics->setFont(m_fontFace, m_fontSize, m_bold, m_italic, 0);
    vokColor textColor = vokColor::black();
    // In this branch the parent's background replaces m_fillColor even if that was set, but a text
    // colour of the label's own still wins.
    if (m_useParentColors && m_parent) {
        graphics->setBackgroundColor(m_parent->getBackgroundColor());
        graphics->fillRect(rect);
        textColor = m_textColorSet ? m_textColor : m_parent->getForegroundColor();
    } else {
        if (m_fillColorSet) {
            graphics->setBackgroundColor(m_fillColor);
            graphics->fillRect(rect);
        } else {
            graphics->fillFaceColor(rect);
        }
        if (m_textColorSet)
            textColor = m_textColor;
    }
    graphics->setForegroundColor(textColor);
    vokRect textRect(rect->x + 2, rect->y, rect->width - 4, rect->height);
    vokString text = translate(m_text);
    if (m_wordWrap) {
        graphics->drawWrappedText(text, &textRect);
    } else if (m_verticalAlignment == kCentredBand || m_verticalAlignment == kBottomBand) {
        // Limiting h to the rectangle keeps tall text from starting above it. In a height of 30,
        // text of 12 starts 9 pixels down when centred and 18 when at the bottom. Wrapped text
        // ignores the vertical alignment.
        int h = std::min(graphics->getTextHeight(text), rect->height);
        int top = m_verticalAlignment == kCentredBand ? rect->y + (rect->height - h) / 2 : rect->getBottom() - h + 1;
        vokRect band(textRect.x, top, textRect.width, h);
        graphics->drawText(text, &band, m_alignment, 1, 1);
    } else {
        graphics->drawText(text, &textRect, m_alignment, 1, 1);
    }
    vokRect frame(rect->x, rect->y, rect->width - 1, rect->height - 1);
    // A border takes precedence: with both flags set, no underline is drawn.
    if (m_border) {
        graphics->drawGreyRect(&frame);
    } else if (m_underline) {
        graphics->setForegroundColor(textColor);
        int y = rect->y + rect->height - 2;
        graphics->drawLine(rect->x, y, rect->x + rect->width - 2, y);
    }
}

void vokLabel::repaint()
{
    repaintWidget(*this);
}

void vokLabel::paint()
{
    if (isShowing())
        repaint();
}

void vokLabel::rightMousePressed(MouseEvent& event)
{
    if (trackEditMenu(event, EditMenuItems::CopyOnly) == kCopyCommand)
        setClipboardText(m_text);
}
