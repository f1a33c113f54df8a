/*
 * Draws a paging bar and turns presses on it into scrolling of m_target. layout must run before
 * paint, because it sets the bounds that paint divides up; paint in turn sets the button
 * rectangles that handlePress tests. The step and page methods compute a new first row from the
 * target's current counts and hand it to apply. A held button starts a timer, and onTimer repeats
 * the same method until the mouse button is up. No scroll position is kept here, so the target
 * remains the one source of it.
 */
#include "widgets/vokHorizontalScrollBar.h"

#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokDrawable.h"
#include "platform/User.h"
#include "widgets/vokScrollable.h"

#include <algorithm>

namespace {

constexpr int kMaxHeight = 22;
constexpr int kSideButtonWidth = 20;
constexpr int kPagingButtonWidth = 40;
constexpr int kOfCellWidth = 20;
constexpr int kFontSize = 8;
constexpr unsigned int kRowBackTimer = 9282;
constexpr unsigned int kRowForwardTimer = 9283;
constexpr unsigned int kPageBackTimer = 9284;
constexpr unsigned int kPageForwardTimer = 9286;
constexpr unsigned int kRepeatTimers[] = { kRowBackTimer, kRowForwardTimer, kPageBackTimer, kPageForwardTimer };
constexpr unsigned int kRepeatInterval = 150;

// A rectangle of the width, cut so that it ends at the right edge given.
vokRect cutAt(int x, int y, int width, int height, int right)
{
    // The right edge is inclusive: x 95, width 20 and right 100 give a width of 6. An x beyond the
    // edge gives zero or less.
    return vokRect(x, y, std::min(width, right - x + 1), height);
}

void drawBarButton(vokDrawable* graphics, vokRect* rect, const vokString& caption)
{
    graphics->drawButton(rect, caption, 1, 0, 0, 1, vokString(), 0, vokColor::black(), vokColor::white());
}

void drawCentred(vokDrawable* graphics, const vokString& text, vokRect* rect)
{
    graphics->drawText(text, rect, 4, 1, 1);
}

}

void computePageLabel(int first, int visible, int count, int& page, int& pages)
{
    page = 1;
    pages = 0;
    if (visible <= 0)
        return;
    // Rounds up when first is not on a page boundary. With 10 visible rows, first 20 gives 30 / 10
    // = page 3, while first 21 gives 31 / 10 + 1 = page 4. A count of 45 makes 5 pages.
    page = (first + visible) / visible + (first % visible > 0 ? 1 : 0);
    pages = count / visible + (count % visible > 0 ? 1 : 0);
    // Near the end the rounding can pass the last page: first 41 of 45 rows gives 6, cut to 5. An
    // empty list with visible rows ends as page 0 of 0.
    page = std::min(page, pages);
}

vokHorizontalScrollBar::vokHorizontalScrollBar() = default;

vokHorizontalScrollBar::~vokHorizontalScrollBar()
{
    stopAutoRepeat();
}

void vokHorizontalScrollBar::layout(vokRect* owner)
{
    if (!m_target || !owner)
        return;
    // Zero bounds make paint return at once, so an owner without area gets no bar.
    if (owner->width < 1 || owner->height < 1) {
        m_bounds = vokRect(0, 0, 0, 0);
        return;
    }
    int height = std::min(kMaxHeight, owner->height);
    // Puts the bar on the owner's last pixel rows: an owner at y 0 with height 300 has its bottom
    // at 299, so a bar of 22 starts at 278.
    m_bounds = vokRect(owner->x, owner->getBottom() - height + 1, owner->width, height);
}

void vokHorizontalScrollBar::getBounds(vokRect* out)
{
    if (out)
        *out = m_bounds;
}

void vokHorizontalScrollBar::paint(vokDrawable* graphics)
{
    if (!graphics || m_bounds.width <= 0 || m_bounds.height <= 0 || !m_target)
        return;
    graphics->setFont(graphics->getDefaultFontName(), kFontSize, 0, 0, 0);
    graphics->fillWhite(&m_bounds);

    // Cleared first because the layout below may stop early in a narrow bar. Without this, a
    // button left out now could still be hit at its former place.
    m_middleArea = m_rowBackButton = m_rowForwardButton = m_pageBackButton = m_pageForwardButton = vokRect();
    m_homeButton = m_endButton = m_pageNumberCell = m_ofCell = m_pageCountCell = m_plusButton = m_minusButton
        = vokRect();

    int barRight = m_bounds.getRight();
    if (m_plusVisible) {
        m_plusButton = cutAt(m_bounds.x, m_bounds.y, kSideButtonWidth, m_bounds.height, barRight);
        drawBarButton(graphics, &m_plusButton, u"+");
    } else {
        // A hidden button still gets a rectangle of zero width at its place, so the next x can be
        // derived from its right edge in both cases.
        m_plusButton = vokRect(m_bounds.x, 0, 0, 0);
    }
    int minusX = m_plusButton.getRight() + 1;
    if (m_minusVisible) {
        m_minusButton = cutAt(minusX, m_bounds.y, kSideButtonWidth, m_bounds.height, barRight);
        drawBarButton(graphics, &m_minusButton, u"-");
    } else {
        m_minusButton = vokRect(minusX, m_bounds.y, 0, 0);
    }
    m_middleArea = vokRect(m_minusButton.getRight() + 1, m_bounds.y + 1,
        m_bounds.width - m_minusButton.width - m_plusButton.width - 1, m_bounds.height - 2);
    graphics->setForegroundColor(vokColor::black());

    int left = m_middleArea.x;
    // The left group goes first and moves left past its buttons; the right group may then use only
    // what remains, and the label gets the rest. In a narrow bar the label and the right buttons
    // are therefore the first to go.
    layoutLeftGroup(graphics, left);
    int end = m_middleArea.getRight() + 1;
    layoutRightGroup(graphics, left, end);
    if (left < end)
        paintPageLabel(graphics, left, end);

    graphics->setForegroundColor(vokColor(172, 168, 153));
    graphics->drawRect(&m_middleArea);
}

void vokHorizontalScrollBar::layoutLeftGroup(vokDrawable* graphics, int& left)
{
    int middleRight = m_middleArea.getRight();
    int y = m_middleArea.y;
    int height = m_middleArea.height;
    // Equals the height of the middle area, which makes the row buttons square.
    int step = m_bounds.height - 2;
    if (m_middleArea.width <= 0)
        return;
    m_homeButton = vokRect(left, y, kPagingButtonWidth, height);
    drawBarButton(graphics, &m_homeButton, u"Home");
    left = m_homeButton.getRight() + 1;
    // Leaving here keeps the buttons already placed, and left tells the caller where free space
    // begins. A button that is started is drawn at full width, not cut at the middle area's edge.
    if (left >= middleRight)
        return;
    m_pageBackButton = vokRect(left, y, kPagingButtonWidth, height);
    drawBarButton(graphics, &m_pageBackButton, u"PgUp");
    left = m_pageBackButton.getRight() + 1;
    if (left >= middleRight)
        return;
    m_rowBackButton = vokRect(left, y, step, height);
    drawBarButton(graphics, &m_rowBackButton, vokString());
    graphics->drawUpArrow(&m_rowBackButton, vokColor::black(), 1);
    left = m_rowBackButton.getRight() + 1;
}

void vokHorizontalScrollBar::layoutRightGroup(vokDrawable* graphics, int left, int& end)
{
    int y = m_middleArea.y;
    int height = m_middleArea.height;
    int step = m_bounds.height - 2;
    // Each button ends just left of the one placed before it; the first ends at the area's end.
    int right = end - 1;
    // Places a button against right and moves right and end to just before it. With right 399 and
    // width 40 the button covers 360 to 399, and the next one ends at 359. If less room remains,
    // the button shrinks to start at left; with right at or before left nothing is placed.
    auto place = [&](vokRect& button, int width) {
        if (right <= left)
            return false;
        int x = std::max(right - width + 1, left);
        button = vokRect(x, y, right - x + 1, height);
        end = button.x - 1;
        right = button.x - 1;
        return true;
    };
    // Placed from the outside inwards, so the row-forward button is dropped before PgDn, and PgDn
    // before End.
    if (!place(m_endButton, kPagingButtonWidth))
        return;
    drawBarButton(graphics, &m_endButton, u"End");
    if (!place(m_pageForwardButton, kPagingButtonWidth))
        return;
    drawBarButton(graphics, &m_pageForwardButton, u"PgDn");
    if (!place(m_rowForwardButton, step))
        return;
    drawBarButton(graphics, &m_rowForwardButton, vokString());
    graphics->drawDownArrow(&m_rowForwardButton, vokColor::black(), 1);
}

void vokHorizontalScrollBar::paintPageLabel(vokDrawable* graphics, int left, int end)
{
    int page = 1;
    int pages = 0;
    computePageLabel(m_target->getFirstVisibleItem(), m_target->getVisibleItemCount(), m_target->getItemCount(),
        page, pages);
    // Each number cell is meant to take half the space, and the OF cell comes out of the second
    // half. With left 100 and end 299 the page number covers 100 to 199, OF covers 200 to 219, and
    // the page count is cut to 220 to 299.
    int cellWidth = (end - left + 1) / 2;
    int y = m_middleArea.y;
    int height = m_middleArea.height;

    m_pageNumberCell = cutAt(left, y, cellWidth, height, end);
    graphics->fillWhite(&m_pageNumberCell);
    drawCentred(graphics, vokString(static_cast<long>(page)), &m_pageNumberCell);
    graphics->draw3DFrame(&m_pageNumberCell, 0);
    if (m_pageNumberCell.getRight() + 1 >= end)
        return;
    m_ofCell = cutAt(m_pageNumberCell.getRight() + 1, y, kOfCellWidth, height, end);
    drawCentred(graphics, u"OF", &m_ofCell);
    if (m_ofCell.getRight() + 1 >= end)
        return;
    m_pageCountCell = cutAt(m_ofCell.getRight() + 1, y, cellWidth, height, end);
    drawCentred(graphics, vokString(static_cast<long>(pages)), &m_pageCountCell);
    graphics->draw3DFrame(&m_pageCountCell, 0);
}

// Returns 1 when the press belongs to the bar, even if it scrolls nothing, as on the page label or
// on Home in a short list. 0 leaves the press to the caller.
int vokHorizontalScrollBar::handlePress(Event* event)
{
    if (!m_target || !event)
        return 0;
    int x = event->x;
    int y = event->y;
    if (m_plusVisible && m_plusButton.contains(x, y)) {
        m_target->onPlusButton();
        return 1;
    }
    if (m_minusVisible && m_minusButton.contains(x, y)) {
        m_target->onMinusButton();
        return 1;
    }
    if (m_homeButton.contains(x, y)) {
        scrollHome();
        return 1;
    }
    if (m_endButton.contains(x, y)) {
        scrollEnd();
        return 1;
    }
    struct Repeating {
        const vokRect& button;
        int (vokHorizontalScrollBar::*action)();
        unsigned int timerId;
    };
    const Repeating repeating[] = {
        { m_pageBackButton, &vokHorizontalScrollBar::pageBack, kPageBackTimer },
        { m_rowBackButton, &vokHorizontalScrollBar::stepBack, kRowBackTimer },
        { m_rowForwardButton, &vokHorizontalScrollBar::stepForward, kRowForwardTimer },
        { m_pageForwardButton, &vokHorizontalScrollBar::pageForward, kPageForwardTimer },
    };
    for (const Repeating& entry : repeating) {
        if (!entry.button.contains(x, y))
            continue;
        // The first step happens at once; the timer is started only if the method returns nonzero,
        // so holding a row-back button at the top starts none.
        if ((this->*entry.action)())
            startRepeat(entry.timerId);
        return 1;
    }
    return m_middleArea.contains(x, y) ? 1 : 0;
}

void vokHorizontalScrollBar::startRepeat(unsigned int timerId)
{
    // A refused start (the timer already runs) leaves the one step done.
    theApplication.getTimerManager().startTimer(this, timerId, kRepeatInterval);
}

int vokHorizontalScrollBar::stopAutoRepeat()
{
    // No field records which timer runs, so all four are stopped.
    for (unsigned int timerId : kRepeatTimers)
        theApplication.getTimerManager().stopTimer(this, timerId);
    return 1;
}

void vokHorizontalScrollBar::onTimer(unsigned int timerId)
{
    // GetKeyState is negative while the key is down. Asking on each tick ends the repeat even if
    // the release was never passed to this bar.
    if (plat::GetKeyState(plat::VK_LBUTTON) >= 0) {
        stopAutoRepeat();
        return;
    }
    switch (timerId) {
    case kRowBackTimer:
        stepBack();
        break;
    case kRowForwardTimer:
        stepForward();
        break;
    case kPageBackTimer:
        pageBack();
        break;
    case kPageForwardTimer:
        pageForward();
        break;
    default:
        break;
    }
}

// Uses m_target unchecked, so callers must have tested it for null.
void vokHorizontalScrollBar::apply(int first, int count)
{
    if (first >= 0 && first < count - 1)
        m_target->scrollToItem(first);
}

int vokHorizontalScrollBar::stepBack()
{
    if (!m_target)
        return 0;
    int first = m_target->getFirstVisibleItem();
    if (first < 1)
        return 0;
    apply(first - 1, m_target->getItemCount());
    return 1;
}

int vokHorizontalScrollBar::stepForward()
{
    if (!m_target)
        return 0;
    int count = m_target->getItemCount();
    int first = m_target->getFirstVisibleItem();
    // Compares the last visible row with the last row: with 30 rows, 10 visible and first 20, both
    // are 29 and the step is refused.
    if (first + m_target->getVisibleItemCount() - 1 >= count - 1)
        return 0;
    apply(first + 1, count);
    return 1;
}

int vokHorizontalScrollBar::pageBack()
{
    if (!m_target)
        return 0;
    int first = m_target->getFirstVisibleItem();
    if (first < 1)
        return 0;
    apply(std::max(first - m_target->getVisibleItemCount(), 0), m_target->getItemCount());
    return 1;
}

int vokHorizontalScrollBar::pageForward()
{
    if (!m_target)
        return 0;
    int count = m_target->getItemCount();
    int first = m_target->getFirstVisibleItem();
    int visible = m_target->getVisibleItemCount();
    if (first + visible - 1 >= count - 1)
        return 1;
    // Finds the last row of the next page, limits it to the last row of all, and goes back to that
    // page's top. With 45 rows, 10 visible and first 30, 49 is cut to 44 and the new first row is
    // 35, so the page stays full. The outer max covers lists shorter than a page.
    apply(std::max(std::min(first + 2 * visible - 1, count - 1) - visible + 1, 0), count);
    return 1;
}

int vokHorizontalScrollBar::scrollHome()
{
    if (!m_target)
        return 0;
    int count = m_target->getItemCount();
    if (count >= 2)
        apply(0, count);
    return 1;
}

int vokHorizontalScrollBar::scrollEnd()
{
    if (!m_target)
        return 0;
    int count = m_target->getItemCount();
    int visible = m_target->getVisibleItemCount();
    // When all rows fit, or none is visible, there is no later page to show. Otherwise 45 rows
    // with 10 visible scroll to row 35.
    if (visible < 1 || count <= visible)
        return 0;
    apply(count - visible, count);
    return 1;
}
