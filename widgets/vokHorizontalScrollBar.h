#pragma once

// The paging bar along the bottom of a scrolling widget: Home, PgUp and a row-back button on the
// left, a row-forward button, PgDn and End on the right, and "page OF pages" between them. It is
// a plain member of its owner, which lays it out and paints it from its own paint and passes on
// its left-button presses and releases. Holding a step button repeats the step every 150 ms.
// Button rectangles come from the last paint, so presses hit what was drawn.

#include "framework/vokRect.h"
#include "framework/vokTimerHandler.h"

class Event;
class vokDrawable;
class vokScrollable;

// The page label of a bar: the page that the first visible row lies on (a partly scrolled page
// counts as the next one) and the number of pages; page 1 of 0 when no row fits.
void computePageLabel(int first, int visible, int count, int& page, int& pages);

class vokHorizontalScrollBar : public vokTimerHandler {
public:
    vokHorizontalScrollBar();
    // Stops the repeat timers, so that the timer manager never ticks a bar that is gone.
    ~vokHorizontalScrollBar() override;

    void setTarget(vokScrollable* target) { m_target = target; }
    void setPlusButtonVisible(int flag) { m_plusVisible = flag ? 1 : 0; }
    void layout(vokRect* owner);
    void getBounds(vokRect* out);
    void paint(vokDrawable* graphics);
    int handlePress(Event* event);
    int stopAutoRepeat();
    void onTimer(unsigned int timerId) override;

    int stepBack();
    int stepForward();
    int pageBack();
    int pageForward();
    int scrollHome();
    int scrollEnd();

    // The rectangles of the last paint.
    const vokRect& getMiddleArea() const { return m_middleArea; }
    const vokRect& getRowBackButton() const { return m_rowBackButton; }
    const vokRect& getRowForwardButton() const { return m_rowForwardButton; }
    const vokRect& getPageBackButton() const { return m_pageBackButton; }
    const vokRect& getPageForwardButton() const { return m_pageForwardButton; }
    const vokRect& getHomeButton() const { return m_homeButton; }
    const vokRect& getEndButton() const { return m_endButton; }
    const vokRect& getPageNumberCell() const { return m_pageNumberCell; }
    const vokRect& getOfCell() const { return m_ofCell; }
    const vokRect& getPageCountCell() const { return m_pageCountCell; }
    const vokRect& getPlusButton() const { return m_plusButton; }

private:
    // Scrolls to the row only when it lies in 0 ... count - 2.
    void apply(int first, int count);
    void startRepeat(unsigned int timerId);
    void layoutLeftGroup(vokDrawable* graphics, int& left);
    void layoutRightGroup(vokDrawable* graphics, int left, int& end);
    void paintPageLabel(vokDrawable* graphics, int left, int end);

    vokScrollable* m_target { nullptr }; // not owned
    vokRect m_bounds;
    vokRect m_middleArea;
    vokRect m_rowBackButton;
    vokRect m_rowForwardButton;
    vokRect m_pageBackButton;
    vokRect m_pageForwardButton;
    vokRect m_homeButton;
    vokRect m_endButton;
    vokRect m_pageNumberCell;
    vokRect m_ofCell;
    vokRect m_pageCountCell;
    vokRect m_plusButton;
    vokRect m_minusButton;
    int m_plusVisible { 0 };
    int m_minusVisible { 0 };
};
