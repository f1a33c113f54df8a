#include "widgets/vokTabbedPane.h"

#include "framework/ComponentTypes.h"
#include "framework/Event.h"

namespace {

constexpr int kTabRowHeight = 26;
constexpr int kGapRowHeight = 2;

}

vokTabbedPane::vokTabbedPane()
{
    addColumn(-1);
    addRow(kTabRowHeight);
    addRow(kGapRowHeight);
    addRow(-1);
    add(&m_tabBar, 0, 0, 1, 1, 0);
    add(&m_cardPanel, 0, 2, 1, 1, 0);
    m_tabBar.setSelectionHandler(this);
}

vokTabbedPane::~vokTabbedPane()
{
    m_tabBar.setSelectionHandler(nullptr);
}

int vokTabbedPane::addTab(const vokString& label, int tabId, vokComponent* component, int showImage,
    const vokString& imagePath)
{
    if (!component)
        return -1;
    int index = m_tabBar.addTab(label, tabId, showImage, imagePath);
    m_cardPanel.addCard(label, component);
    return index;
}

void vokTabbedPane::setTabVisible(const vokString& label, int flag)
{
    m_tabBar.setTabVisible(label, flag);
}

void vokTabbedPane::showFirstTab()
{
    for (int i = 0; i < m_tabBar.getTabCount(); ++i) {
        if (m_tabBar.getTab(i).visible) {
            m_tabBar.selectTab(i);
            return;
        }
    }
}

void vokTabbedPane::selectionChanged(SelectionEvent& event)
{
    vokString label;
    m_cardPanel.showCard(m_tabBar.getSelectedLabel(label), 1);
    fireSelectionEvent(event);
}

int vokTabbedPane::checkState()
{
    for (int i = 0; i < m_cardPanel.getComponentCount(); ++i) {
        vokComponent* page = m_cardPanel.getComponent(i);
        if (page && page->getType() == kTypeTablePanel && !static_cast<vokTablePanel*>(page)->checkState())
            return 0;
    }
    return 1;
}

int vokTabbedPane::isTabbedPane()
{
    return 1;
}
