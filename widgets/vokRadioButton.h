#pragma once

#include "framework/vokComponent.h"
#include "framework/vokRect.h"

#include <vector>

class vokDrawable;

// A whole group of mutually exclusive options in one widget, in a column (layout code 5) or a
// row (6). A press on an option selects it and sends an ActionEvent carrying the option's value;
// the arrow keys scroll the options that do not fit.
class vokRadioButton : public vokComponent {
public:
    struct RadioOption {
        vokString text;
        int value { -1 };
        vokRect cell; // where the option was last drawn
    };

    vokRadioButton();
    ~vokRadioButton() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void leftKeyPressed(KeyEvent& event) override;
    void rightKeyPressed(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void paint() override;

    void addOption(const vokString& text, int value);
    void selectText(const vokString& text);
    int getSelectedIndex() const { return m_selectedIndex; }
    vokString getSelectedText() const;
    int getSelectedValue() const;
    void setText(const vokString& text);
    vokString getText() const { return m_caption; }
    int getOptionCount() const { return static_cast<int>(m_options.size()); }
    const RadioOption* getOption(int index) const;
    int getFirstShown() const { return m_firstShown; }
    int getLastShown() const { return m_lastShown; }
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

private:
    bool isRowLayout() const;
    void showEarlier();
    void showLater();

    std::vector<RadioOption> m_options;
    vokString m_caption;
    int m_selectedIndex { -1 };
    int m_firstShown { 0 };
    int m_lastShown { -1 };
};
