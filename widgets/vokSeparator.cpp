/*
 * Paints one etched line at half the height of the given rectangle, so a rectangle at y 100 with
 * height 21 gets it at 110, and keeps the component from taking the focus.
 */
#include "widgets/vokSeparator.h"

#include "framework/ComponentTypes.h"
#include "framework/vokDrawable.h"
#include "framework/vokRect.h"
#include "widgets/WidgetRepaint.h"

vokSeparator::vokSeparator()
{
    m_type = kTypeSeparator;
    setFocusable(0);
}

vokSeparator::~vokSeparator() = default;

void vokSeparator::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect)
        return;
    graphics->drawEtchedHorizontalLine(rect->x, rect->y + rect->height / 2, rect->width);
}

void vokSeparator::repaint()
{
    repaintWidget(*this);
}

void vokSeparator::paint()
{
    if (isShowing())
        repaint();
}
