/*
 * Collects columns, rows and child components for a grid container and paints it. Tracks and
 * children only record what was asked for; real positions and sizes come from layout(), which
 * paint() runs before it draws the children. The border flag and the title together decide how
 * much of the panel's area is left for the grid.
 */
#include "framework/vokTablePanel.h"

#include "framework/vokApplication.h"
#include "framework/vokGraphics.h"
#include "framework/vokRect.h"


namespace {

constexpr int kAlignCentre = 4;

}

vokTablePanel::vokTablePanel()
{
    m_type = kTypeTablePanel;
    m_focusable = 0;
    m_border = 0;
}

vokTablePanel::~vokTablePanel() = default;

bool vokTablePanel::isContainer()
{
    return true;
}

vokColor vokTablePanel::getBackgroundColor()
{
    return vokColor::faceColor();
}

// The flag goes to every child whatever the child's own state. Nothing is painted here.
void vokTablePanel::setShown(int flag)
{
    m_shownByParent = flag;
    for (int i = 0; i < m_children.size(); ++i) {
        vokComponent* child = m_children.get(i);
        if (!child)
            continue;
        // Panels pass it on to their children; a card panel shows its current card again.
        child->setShown(flag);
    }
}

int vokTablePanel::checkState()
{
    return 1;
}

int vokTablePanel::isTabbedPane()
{
    return 0;
}

int vokTablePanel::reservedOperation()
{
    return 0;
}

// A negative size asks for a fill track, stored as the marker kFillSize, so a fixed track of
// exactly 2258 pixels cannot be requested. The size set here is provisional until layout() works
// it out.
void vokTablePanel::addColumn(int size)
{
    vokTablePanelColumn column;
    column.requestedSize = size < 0 ? kFillSize : size;
    column.size = column.requestedSize;
    m_columns.push_back(column);
}

void vokTablePanel::addRow(int size)
{
    vokTablePanelRow row;
    row.requestedSize = size < 0 ? kFillSize : size;
    row.size = row.requestedSize;
    m_rows.push_back(row);
}

void vokTablePanel::add(vokComponent* component, int column, int row, int columnSpan, int rowSpan, int)
{
    if (!component)
        return;
    // A component that is already in the panel is left as it is, so adding it again does not move
    // it to another cell.
    for (int i = 0; i < m_children.size(); ++i) {
        if (m_children.get(i) == component)
            return;
    }
    // The cell is passed on unchecked; layout() brings it into the grid. Until then the child has
    // no area.
    component->setCell(column, row, columnSpan, rowSpan);
    component->setLocation(0, 0);
    component->setSize(0, 0);
    vokContainer::add(component);
    component->setParent(this);
    component->setParentId(m_id);
}

void vokTablePanel::setInsets(int left, int top, int right, int bottom)
{
    m_leftMargin = left;
    m_topMargin = top;
    m_rightMargin = right;
    m_bottomMargin = bottom;
}

// A non-empty title switches the border on, but clearing the title does not switch it off: the
// panel then has a plain frame.
void vokTablePanel::setTitle(const vokString& text)
{
    if (text.length() > 0)
        m_border = 1;
    m_title = text;
    paint();
}

void vokTablePanel::paint()
{
    vokGraphics* graphics = getGraphics(this);
    if (!graphics || !isShowing())
        return;
    vokRect bounds(m_x, m_y, m_width, m_height);
    graphics->fillFaceColor(&bounds);
    // The border takes 10 pixels on each side, 12 at the bottom and 24 at the top, or 36 with a
    // title. getMinimumSize() adds the same sums (20 wide, 36 or 48 high), so the two must change
    // together.
    if (!m_border)
        layout(m_x, m_y, m_width, m_height);
    else if (m_title.length() == 0)
        layout(m_x + 10, m_y + 24, m_width - 20, m_height - 36);
    else
        layout(m_x + 10, m_y + 36, m_width - 20, m_height - 48);
    if (m_border) {
        if (m_title.length() == 0) {
            graphics->draw3DFrame(&bounds, 0);
        } else {
            // The frame starts 12 pixels down, half the label's height of 24, so its top line runs
            // level with the middle of the title.
            vokRect frame(m_x, m_y + 12, m_width, m_height - 12);
            graphics->draw3DFrame(&frame, 0);
            vokString label = vokString(u" ") + m_title + vokString(u" ");
            // The font must be set before the label is measured. A label 80 wide in a panel 300
            // wide starts 110 pixels from the left, and filling its rectangle first breaks the
            // frame line behind the text.
            graphics->setFont(getApplicationFontName(), getApplicationFontSize(), 1, 0, 0);
            int width = graphics->getTextWidth(label);
            vokRect labelRect(m_x + (m_width - width) / 2, m_y, width, 24);
            graphics->fillFaceColor(&labelRect);
            graphics->setForegroundColor(vokColor::black());
            graphics->drawText(label, &labelRect, kAlignCentre, 1, 1);
        }
    }
    repaintComponent(this);
    paintChildren(graphics);
}

// Relies on the positions from the last layout(). Children are drawn in the order they were added,
// so a later one covers an earlier one.
void vokTablePanel::paintChildren(vokDrawable* drawable)
{
    if (!isShowing() || !drawable)
        return;
    for (int i = 0; i < m_children.size(); ++i) {
        vokComponent* child = m_children.get(i);
        if (!child || !child->isShowing())
            continue;
        vokRect rect(child->getX(), child->getY(), child->getWidth(), child->getHeight());
        drawable->fillFaceColor(&rect);
        child->paint();
    }
    // Open drop-down lists are painted again over the neighbours they cover.
    for (int i = 0; i < m_children.size(); ++i) {
        vokComponent* child = m_children.get(i);
        if (!child || !child->isShowing() || !child->isListOpen())
            continue;
        vokRect rect(child->getX(), child->getY(), child->getWidth(), child->getHeight());
        drawable->fillFaceColor(&rect);
        child->paint();
    }
}
