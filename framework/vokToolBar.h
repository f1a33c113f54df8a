#pragma once

// The tool bar: push buttons with a picture and a label on the gradient band, and separators.
// Each paint places the buttons that fit; only placed buttons take presses. A press and a release
// on the same enabled button fire an ActionEvent with its command id.

#include "framework/vokComponent.h"
#include "framework/vokRect.h"

#include <vector>

class vokDrawable;

class vokToolBar : public vokComponent {
public:
    class vokToolbarPopupMenuItem {
    public:
        virtual ~vokToolbarPopupMenuItem() = default;
        vokString label;
        int first { 0 };
        int second { 0 };
    };

    class vokToolbarButton {
    public:
        virtual ~vokToolbarButton() = default;
        int pressed { 0 };
        int enabled { 1 };
        vokString label;
        vokString imagePath;
        int commandId { 0 };
        int kind { 1 };
        int showLabel { 0 };
        vokRect bounds;
        vokRect imageArea;
        vokRect labelArea;
        std::vector<vokToolbarPopupMenuItem> popupItems;
    };

    static constexpr int kPushButton = 1;
    static constexpr int kSeparator = 4;

    vokToolBar();
    ~vokToolBar() override;

    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void paint() override;

    void addButton(const vokString& label, int commandId, const vokString& imagePath, int showLabel);
    void addSeparator();
    vokString getButtonText(int commandId) const;
    void setButtonText(int commandId, const vokString& label);
    void repaint();
    void paintBar(vokDrawable* drawable, vokRect rect);
    void drawSeparator(vokDrawable* drawable, int x, int top, int bottom);

    const std::vector<vokToolbarButton>& getButtons() const { return m_buttons; }
    int getLastVisible() const { return m_lastVisible; }
    int getHover() const { return m_hover; }

private:
    // The placed push button under the point, or the placed entry when any kind will do.
    int entryAt(int x, int y, bool pushButtonsOnly) const;

    std::vector<vokToolbarButton> m_buttons;
    int m_firstVisible { 0 };
    int m_lastVisible { -1 };
    int m_hover { -1 };
};
