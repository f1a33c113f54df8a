/*
 * Shows a row of tabs of which one can be selected, with an arrow at either end when visible tabs
 * are left out there. draw lays out the tabs from m_firstShown as far as they fit and records
 * m_lastShown and the rectangles of the tabs and arrows; mousePressed works from these, so it
 * follows the last painting. An arrow press changes only the start of the window, while a press on
 * a tab goes through selectTab, which also sends the selection event.
 */
#include "widgets/vokTabBar.h"

#include "framework/ComponentTypes.h"
#include "framework/vokApplication.h"
#include "framework/vokDrawable.h"
#include "widgets/WidgetRepaint.h"

namespace {

constexpr int kArrowWidth = 16;
// Leaves room for the left arrow, 16 pixels wide, so the first tab does not shift when the arrow
// comes or goes.
constexpr int kRowStart = 18;
constexpr int kTabGap = 3;

const vokColor kOutline { 186, 195, 204 };
const vokColor kShadow { 92, 92, 92 };
const vokColor kSelectedMark { 255, 128, 0 };

}

vokTabBar::vokTabBar()
{
    m_type = kTypeTabBar;
}

vokTabBar::~vokTabBar() = default;

int vokTabBar::addTab(const vokString& label, int id, int showImage, const vokString& imagePath)
{
    TabItem tab;
    tab.label = label;
    tab.id = id;
    tab.showImage = showImage;
    tab.imagePath = imagePath;
    m_tabs.push_back(tab);
    return getTabCount() - 1;
}

void vokTabBar::setTabVisible(const vokString& label, int flag)
{
    for (TabItem& tab : m_tabs) {
        if (tab.label.equals(label)) {
            // Hidden tabs keep their place in the list, so the indexes returned by addTab stay
            // valid.
            tab.visible = flag;
            repaint();
            return;
        }
    }
}

vokString& vokTabBar::getSelectedLabel(vokString& label)
{
    if (m_selected >= 0 && m_selected < getTabCount())
        label = m_tabs[static_cast<std::size_t>(m_selected)].label;
    else
        label = u"";
    return label;
}

int vokTabBar::visibleBefore(int index) const
{
    for (int i = index - 1; i >= 0; --i) {
        if (i < getTabCount() && m_tabs[static_cast<std::size_t>(i)].visible)
            return i;
    }
    return -1;
}

int vokTabBar::visibleAfter(int index) const
{
    for (int i = index + 1; i < getTabCount(); ++i) {
        if (i >= 0 && m_tabs[static_cast<std::size_t>(i)].visible)
            return i;
    }
    return -1;
}

void vokTabBar::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!graphics || !rect || !isShowing())
        return;
    graphics->fillFaceColor(rect);
    if (m_tabs.empty())
        return;
    int x = rect->x;
    int y = rect->y;
    int w = rect->width;
    int h = rect->height;
    int right = x + w - 1;
    int bottom = y + h - 1;
    int t = y + 2;
    int b = bottom - 3;
    int cx = x + kRowStart;
    // Starts one before the window so that, if no tab from m_firstShown on is visible, the loop
    // over the shown tabs in mousePressed has nothing to run through.
    m_lastShown = m_firstShown - 1;
    bool selectedDrawn = false;
    int selectedX = 0;
    int selectedWidth = 0;
    auto line = [graphics](vokColor color, int x1, int y1, int x2, int y2) {
        graphics->setForegroundColor(color);
        graphics->drawLine(x1, y1, x2, y2);
    };
    for (int i = m_firstShown; i < getTabCount(); ++i) {
        TabItem& tab = m_tabs[static_cast<std::size_t>(i)];
        if (!tab.visible)
            continue;
        bool selected = i == m_selected;
        // The font is set before the label is measured, because the selected tab is drawn with a
        // different one and its width must match.
        graphics->setFont(graphics->getDefaultFontName(), getApplicationFontSize(), selected ? 1 : 0, 0, 0);
        int width = 10;
        if (tab.label.length() > 0)
            width = graphics->getTextWidth(tab.label) + (tab.showImage ? 32 : 10);
        // The limit makes sure the first tab fits, so a long label cannot leave the window empty:
        // in a bar 200 wide the tab is at most 164 and ends at offset 181, within the bound of
        // 183.
        if (width > w - 36)
            width = w - 36;
        if (cx + width - 1 > right - kArrowWidth)
            break;
        tab.rect = vokRect(cx, t, width, b - t + 1);
        int r = cx + width;
        line(kOutline, cx, b, cx, t + 3);
        line(kOutline, cx, t + 3, cx + 3, t);
        line(kOutline, cx + 3, t, r - 4, t);
        line(kOutline, r - 4, t, r - 1, t + 3);
        line(kOutline, r - 1, t + 3, r - 1, b);
        vokRect labelRect;
        if (tab.showImage) {
            vokRect imageBox(cx + 4, t + 3, 16, tab.rect.height - 6);
            if (tab.imagePath.length() > 0)
                graphics->drawImage(tab.imagePath, &imageBox, 1);
            else
                graphics->draw3DFrame(&imageBox, 0);
            labelRect = vokRect(cx + 21, t, width - 22, tab.rect.height);
        } else {
            labelRect = vokRect(cx + 4, t, width - 4, tab.rect.height);
        }
        graphics->setForegroundColor(vokColor::black());
        graphics->drawText(tab.label, &labelRect, 0, 1, 1);
        if (selected) {
            line(kSelectedMark, cx + 3, t + 1, r - 4, t + 1);
            line(kShadow, r, b + 1, r, t + 3);
            line(kShadow, r + 1, b + 1, r + 1, t + 3);
            selectedDrawn = true;
            selectedX = cx;
            selectedWidth = width;
        } else {
            line(kShadow, cx, b + 1, r, b + 1);
            line(kShadow, r, b + 1, r, t + 3);
            line(kShadow, r + 1, b + 1, r + 1, t + 3);
            line(kShadow, r + 1, t + 3, r - 2, t);
        }
        m_lastShown = i;
        cx = r + kTabGap;
    }
    // The base line is left open under the selected tab, which joins it to the area below; it is
    // not drawn when that tab is outside the window.
    if (selectedDrawn) {
        int sx = selectedX;
        int sr = selectedX + selectedWidth - 1;
        line(kOutline, x, b + 2, sx, b + 2);
        line(kOutline, sx, b + 2, sx, b - 1);
        line(kOutline, sr, b + 2, sr, b - 1);
        line(kOutline, sr, b + 2, right, b + 2);
    }
    // An arrow that is not drawn leaves no rectangle behind: a stale one from an earlier, narrower
    // paint would swallow presses on the tabs that now stand there.
    m_leftArrowRect = vokRect();
    m_rightArrowRect = vokRect();
    if (visibleBefore(m_firstShown) >= 0) {
        m_leftArrowRect = vokRect(x, y + 2, kArrowWidth, h - 5);
        graphics->drawLeftArrowButton(&m_leftArrowRect, 1, 0);
    }
    if (visibleAfter(m_lastShown) >= 0) {
        m_rightArrowRect = vokRect(right - kArrowWidth, y + 2, kArrowWidth, h - 5);
        graphics->drawRightArrowButton(&m_rightArrowRect, 1, 0);
    }
}

void vokTabBar::repaint()
{
    repaintWidget(*this);
}

void vokTabBar::paint()
{
    if (isShowing())
        repaint();
}

void vokTabBar::selectTab(int index)
{
    if (index < 0 || index >= getTabCount() || !m_tabs[static_cast<std::size_t>(index)].visible || index == m_selected)
        return;
    m_selected = index;
    if (index < m_firstShown)
        m_firstShown = index;
    repaint();
    // The selection is stored before the event goes out, so a listener that asks getSelectedLabel
    // gets the new tab, and one that selects the same tab again is stopped by the check above.
    const TabItem& tab = m_tabs[static_cast<std::size_t>(index)];
    SelectionEvent selection;
    selection.sourceId = tab.id;
    selection.secondId = getId();
    selection.newText = tab.label;
    fireSelectionEvent(selection);
}

void vokTabBar::mousePressed(MouseEvent& event)
{
    requestFocus();
    int px = event.x;
    int py = event.y;
    if (m_leftArrowRect.contains(px, py)) {
        int before = visibleBefore(m_firstShown);
        if (before >= 0) {
            m_firstShown = before;
            repaint();
        }
        return;
    }
    if (m_rightArrowRect.contains(px, py)) {
        // The window moves by one visible tab, not by a page, and only while a visible tab is left
        // beyond the last one shown: with tabs 0 to 2 of 5 shown, the start goes to 1.
        if (m_lastShown >= getTabCount() - 1 || visibleAfter(m_lastShown) < 0)
            return;
        int after = visibleAfter(m_firstShown);
        if (after >= 0) {
            m_firstShown = after;
            repaint();
        }
        return;
    }
    for (int i = m_firstShown; i <= m_lastShown && i < getTabCount(); ++i) {
        const TabItem& tab = m_tabs[static_cast<std::size_t>(i)];
        // A hidden tab inside the window keeps the rectangle of an earlier draw, so it must be
        // skipped before the hit test.
        if (!tab.visible || !tab.rect.contains(px, py))
            continue;
        selectTab(i);
        return;
    }
}

void vokTabBar::mouseDoubleClicked(MouseEvent& event)
{
    mousePressed(event);
}
