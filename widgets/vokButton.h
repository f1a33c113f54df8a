#pragma once

#include "framework/vokComponent.h"

class vokDrawable;
class vokRect;

// The push button: a release inside it, or Space while it has the focus, sends an ActionEvent
// with its command id to its action handler.
class vokButton : public vokComponent {
public:
    vokButton();
    ~vokButton() override;

    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void charTyped(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void paint() override;
    void pressByKey() override;

    void setText(const vokString& text);
    vokString getText() const { return m_text; }
    void setCommandId(int id) { m_commandId = id; }
    int getCommandId() const { return m_commandId; }
    void setImage(const vokString& path, int flag);
    vokString getImage() const { return m_imagePath; }
    int isPressed() const { return m_pressed; }
    void fireAction();
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

private:
    vokString m_text;
    vokString m_imagePath;
    int m_pressed { 0 };
    int m_commandId { 0 };
};
