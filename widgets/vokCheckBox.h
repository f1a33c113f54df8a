#pragma once

#include "framework/vokComponent.h"

class vokDrawable;
class vokRect;

// A labelled yes/no box: a press or Space toggles it and sends an ActionEvent with its command id.
class vokCheckBox : public vokComponent {
public:
    vokCheckBox();
    ~vokCheckBox() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void charTyped(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void paint() override;

    void setText(const vokString& text);
    vokString getText() const { return m_label; }
    void setChecked(int flag);
    int isChecked() const { return m_ticked; }
    void setCommandId(int id) { m_commandId = id; }
    int getCommandId() const { return m_commandId; }
    void toggle();
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

private:
    // The press of the mouse and of Space: the pressed look while the box toggles.
    void press();

    vokString m_label;
    int m_ticked { 0 };
    int m_pressed { 0 };
    int m_commandId { 0 };
};
