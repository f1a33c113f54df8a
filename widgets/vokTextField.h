#pragma once

#include "framework/vokComponent.h"
#include "widgets/vokTextFieldHelper.h"

#include <functional>

class vokDrawable;
class vokRect;

// The one-line entry field of the forms: the editing engine in a sunken frame. Enter sends an
// ActionEvent with the value; losing the focus with a changed value sends a ChangeEvent.
class vokTextField : public vokComponent {
public:
    vokTextField();
    ~vokTextField() override;

    void mousePressed(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void charTyped(KeyEvent& event) override;
    void leftKeyPressed(KeyEvent& event) override;
    void rightKeyPressed(KeyEvent& event) override;
    void homeKeyPressed(KeyEvent& event) override;
    void endKeyPressed(KeyEvent& event) override;
    void insertKeyPressed(KeyEvent& event) override;
    void deleteKeyPressed(KeyEvent& event) override;
    void backspaceKeyPressed(KeyEvent& event) override;
    void enterKeyPressed(KeyEvent& event) override;
    int takesControlCharacters() override { return 1; }
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void paint() override;

    vokString getText();
    void setText(const vokString& text);
    void setMask(const vokString& mask);
    void setPasswordMode();
    void setNumericMode(int decimals);
    void setDateMode();
    void setPhoneMode();
    void setKeepTypedCase(int flag) { m_helper.setKeepTypedCase(flag); }
    // The whole text becomes the selection, so that what is typed next replaces it.
    void selectAll() { m_helper.selectAll(); }
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

    const vokTextFieldHelper& getHelper() const { return m_helper; }

private:
    void editThroughHelper(const std::function<void()>& edit);

    vokTextFieldHelper m_helper;
    vokString m_textAtFocus;
};
