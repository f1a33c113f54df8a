/*
 * Draws a band with two texts and a double bevelled edge. paint leads to repaint, which builds the
 * rectangle from the component's own position and size, has paintBar draw it and then calls
 * repaintComponent. paintBar takes any drawable, so it also works apart from repaint, but only
 * while the bar is showing.
 */
#include "framework/vokStatusBar.h"

#include "framework/vokDrawable.h"
#include "framework/vokGraphics.h"
#include "framework/vokRect.h"

namespace {

constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 2;

const vokColor kBand(236, 233, 213);
const vokColor kBlack(0, 0, 0);
const vokColor kWhite(255, 255, 255);
const vokColor kShadow(172, 168, 153);

// Lines up the left and along the top in one colour, along the bottom and up the right in the
// other.
void drawEdge(vokDrawable* drawable, const vokRect& r, vokColor topLeft, vokColor bottomRight)
{
    drawable->setForegroundColor(topLeft);
    drawable->drawLine(r.x, r.getBottom(), r.x, r.y);
    drawable->drawLine(r.x, r.y, r.getRight(), r.y);
    drawable->setForegroundColor(bottomRight);
    drawable->drawLine(r.x, r.getBottom(), r.getRight(), r.getBottom());
    drawable->drawLine(r.getRight(), r.getBottom(), r.getRight(), r.y);
}

}

vokStatusBar::vokStatusBar()
{
    m_focusable = 0;
}

vokStatusBar::~vokStatusBar() = default;

void vokStatusBar::paint()
{
    if (isShowing())
        repaint();
}

void vokStatusBar::repaint()
{
    if (!isShowing() || !m_painting)
        return;
    vokGraphics* graphics = getGraphics(this);
    if (!graphics || m_width == 0 || m_height == 0)
        return;
    vokRect rect(m_x, m_y, m_width, m_height);
    paintBar(graphics, &rect);
    repaintComponent(this);
}

// Shrinks the caller's rectangle while drawing, so pass a copy if it is needed afterwards. The
// fill comes first because it would cover the texts and edges.
void vokStatusBar::paintBar(vokDrawable* drawable, vokRect* r)
{
    if (!isShowing() || !drawable || !r)
        return;
    drawable->setFont(drawable->getDefaultFontName(), drawable->getDefaultFontSize(), 0, 0, 0);
    drawable->setBackgroundColor(kBand);
    drawable->fillRect(r);
    drawable->setForegroundColor(kBlack);
    // Both texts share this area, 10 pixels in from each side: a bar at x 0 and 200 wide gives 10
    // to 189.
    vokRect text(r->x + 10, r->y, r->width - 20, r->height);
    if (m_leftText.length() > 0)
        drawable->drawText(m_leftText, &text, kAlignLeft, 1, 1);
    if (m_rightText.length() > 0)
        drawable->drawText(m_rightText, &text, kAlignRight, 1, 1);
    drawEdge(drawable, *r, kWhite, kShadow);
    // The second edge runs 2 pixels inside the first with its colours swapped.
    r->x += 2;
    r->y += 2;
    r->width -= 4;
    r->height -= 4;
    drawEdge(drawable, *r, kShadow, kWhite);
}
