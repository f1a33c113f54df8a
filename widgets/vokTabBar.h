#pragma once

#include "framework/vokComponent.h"
#include "framework/vokRect.h"

#include <vector>

class vokDrawable;

// A one-row strip of self-drawn tabs. A press on another tab selects it and reports the tab's id
// and label to the selection handler; arrow buttons at both ends move a row that does not fit.
class vokTabBar : public vokComponent {
public:
    struct TabItem {
        int visible { 1 };
        vokString label;
        int id { -1 };
        int showImage { 1 };
        vokString imagePath;
        vokRect rect;
    };

    vokTabBar();
    ~vokTabBar() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void paint() override;

    int addTab(const vokString& label, int id, int showImage, const vokString& imagePath);
    void setTabVisible(const vokString& label, int flag);
    vokString& getSelectedLabel(vokString& label);
    // Selects a shown tab as a press on it does, and brings it into the row.
    void selectTab(int index);
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

    int getTabCount() const { return static_cast<int>(m_tabs.size()); }
    const TabItem& getTab(int index) const { return m_tabs[static_cast<std::size_t>(index)]; }
    int getFirstShownIndex() const { return m_firstShown; }
    int getLastShownIndex() const { return m_lastShown; }
    int getSelectedIndex() const { return m_selected; }

private:
    // The nearest visible tab before or after the index, -1 when there is none.
    int visibleBefore(int index) const;
    int visibleAfter(int index) const;

    std::vector<TabItem> m_tabs;
    int m_firstShown { 0 };
    int m_lastShown { -1 };
    int m_selected { 0 };
    vokRect m_leftArrowRect;
    vokRect m_rightArrowRect;
};
