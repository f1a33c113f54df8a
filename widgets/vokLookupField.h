#pragma once

#include "framework/vokComponent.h"
#include "framework/vokRect.h"

class vokDrawable;

// A read-only value field: a display text with a hidden code beside it, chosen elsewhere. Its
// "..." button (or F4) asks the list handler to pick a value, which the handler stores back with
// setValue; an optional "+" button asks the handler for another way to pick one.
class vokLookupField : public vokComponent {
public:
    vokLookupField();
    ~vokLookupField() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    int tabKeyPressed(KeyEvent& event) override;
    void f4KeyPressed(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void paint() override;

    // Shows the "+" button beside "..." for a non-zero flag; a press on it asks the list
    // handler's plusButtonPressed.
    void setPlusVisible(int flag);
    void setValue(const vokString& text, const vokString& code);
    int getValue(vokString& text, vokString& code);
    void repaint();
    void draw(vokDrawable* graphics, vokRect* rect);

    const vokRect& getTextRect() const { return m_textRect; }
    const vokRect& getLookupButtonRect() const { return m_lookupButtonRect; }
    const vokRect& getPlusButtonRect() const { return m_plusButtonRect; }

private:
    vokRect m_textRect;
    vokRect m_plusButtonRect;
    vokRect m_lookupButtonRect;
    vokString m_text;
    vokString m_code;
    int m_plusVisible { 0 };
};
