#pragma once

#include "framework/vokSelectionHandler.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokCardPanel.h"
#include "widgets/vokTabBar.h"

// A tab bar over a card panel: each tab shows the page added under its label. Tab changes are
// passed on to the pane's own selection handler.
class vokTabbedPane : public vokTablePanel, public vokSelectionHandler {
public:
    vokTabbedPane();
    ~vokTabbedPane() override;

    int checkState() override;
    int isTabbedPane() override;
    void selectionChanged(SelectionEvent& event) override;

    // The new tab's index; callers building their own tabs may ignore it.
    int addTab(const vokString& label, int tabId, vokComponent* component, int showImage, const vokString& imagePath);
    void setTabVisible(const vokString& label, int flag);
    // The first shown tab and its page, as a press on the tab gives them.
    void showFirstTab();

    vokTabBar& getTabBar() { return m_tabBar; }
    vokCardPanel& getCardPanel() { return m_cardPanel; }

private:
    vokTabBar m_tabBar;
    vokCardPanel m_cardPanel;
};
