/*
 * Paints a value field with its one or two buttons and turns presses and F4 into calls on the list
 * handler. draw lays out the text and button rectangles at each painting, and mousePressed tests
 * the pointer against those stored rectangles, so what can be hit is what was last drawn. setValue
 * and setPlusVisible change the stored state and ask for a repaint.
 */
#include "widgets/vokLookupField.h"

#include "framework/ComponentTypes.h"
#include "framework/vokDrawable.h"
#include "framework/vokListHandler.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>

namespace {

constexpr int kButtonReach = 25;

}

vokLookupField::vokLookupField()
{
    m_type = kTypeLookupField;
}

vokLookupField::~vokLookupField() = default;

void vokLookupField::setPlusVisible(int flag)
{
    m_plusVisible = flag ? 1 : 0;
    repaint();
}

void vokLookupField::setValue(const vokString& text, const vokString& code)
{
    m_text = text;
    m_code = code;
    repaint();
}

int vokLookupField::getValue(vokString& text, vokString& code)
{
    text = m_text;
    code = m_code;
    return 1;
}

void vokLookupField::repaint()
{
    repaintWidget(*this);
}

void vokLookupField::paint()
{
    if (isShowing())
        repaint();
}

void vokLookupField::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect)
        return;
    graphics->setFont(graphics->getDefaultFontName(), graphics->getDefaultFontSize(), 0, 0, 0);
    graphics->fillDisabledColor(rect);
    graphics->setForegroundColor(vokColor::disabledTextColor());

    int right = rect->getRight();
    // The clamp keeps the button from starting left of a narrow field. With x 0 and a right edge
    // of 99 it starts at 74 and is 26 wide, as the edge column counts too; the "+" button then
    // covers 49 to 73 and the text gets a width of 49.
    int lookupX = std::max(right - kButtonReach, rect->x);
    m_lookupButtonRect = vokRect(lookupX, rect->y, right - lookupX + 1, rect->height);
    if (m_plusVisible) {
        int plusX = std::max(lookupX - kButtonReach, rect->x);
        m_plusButtonRect = vokRect(plusX, rect->y, lookupX - plusX, rect->height);
    } else {
        // Without the button its rectangle is emptied, so no place from an earlier drawing is
        // kept.
        m_plusButtonRect = vokRect(lookupX, rect->y, 0, 0);
    }
    int firstButtonX = m_plusVisible ? m_plusButtonRect.x : lookupX;
    m_textRect = vokRect(rect->x, rect->y, firstButtonX - rect->x, rect->height);

    if (m_text.length() > 0)
        graphics->drawText(vokString(u" ") + m_text, &m_textRect, 0, 1, 1);
    if (m_plusVisible)
        graphics->drawButton(&m_plusButtonRect, u"+", isEnabled(), 0, 0, 1, vokString(), 0, vokColor::black(),
            vokColor::white());
    graphics->drawButton(&m_lookupButtonRect, u"...", isEnabled(), 0, 0, 1, vokString(), 0, vokColor::black(),
        vokColor::white());
    graphics->setForegroundColor(vokColor(92, 92, 92));
    graphics->drawRect(rect);
}

void vokLookupField::mousePressed(MouseEvent& event)
{
    if (!isEnabled() || !isShowing() || !m_listHandler)
        return;
    if (m_lookupButtonRect.contains(event.x, event.y))
        m_listHandler->lookupButtonPressed(this);
    else if (m_plusVisible && m_plusButtonRect.contains(event.x, event.y))
        m_listHandler->plusButtonPressed(this);
}

void vokLookupField::mouseDoubleClicked(MouseEvent& event)
{
    // A double click counts as one more press on the button under the pointer.
    mousePressed(event);
}

int vokLookupField::tabKeyPressed(KeyEvent&)
{
    return 0;
}

void vokLookupField::f4KeyPressed(KeyEvent&)
{
    if (isEnabled() && isShowing() && m_listHandler)
        m_listHandler->lookupButtonPressed(this);
}

void vokLookupField::focusGained(FocusEvent&) { }

void vokLookupField::focusLost(FocusEvent&) { }
