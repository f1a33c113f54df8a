#include "framework/vokTablePanel.h"

namespace {

constexpr int kTypeTablePanel = 13;
constexpr int kTypeCardPanel = 57;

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

void vokTablePanel::setShown(int flag)
{
    m_shownByParent = flag;
    for (int i = 0; i < m_children.size(); ++i) {
        vokComponent* child = m_children.get(i);
        if (!child)
            continue;
        // A card panel is a table panel whose own setShown shows its current card.
        if (child->getType() == kTypeTablePanel || child->getType() == kTypeCardPanel)
            static_cast<vokTablePanel*>(child)->setShown(flag);
        else
            child->setShownByParent(flag);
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
    for (int i = 0; i < m_children.size(); ++i) {
        if (m_children.get(i) == component)
            return;
    }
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

void vokTablePanel::setTitle(const vokString& text)
{
    if (text.length() > 0)
        m_border = 1;
    m_title = text;
    paint();
}

void vokTablePanel::paint()
{
    // FIXME: drawing comes with the drawing layer; until then a panel without graphics does not paint.
    if (!getGraphics(this) || !isShowing())
        return;
}

void vokTablePanel::paintChildren(vokDrawable*)
{
}
