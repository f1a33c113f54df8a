#pragma once

// The editor of one pump: its number, which must not be blank, and its location. The pumps
// list fills it before the run and reads the two fields after it.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class App_Pump : public vokDialog {
public:
    App_Pump();
    ~App_Pump() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void acceptEntry();

    int isAccepted() const { return m_accepted; }
    vokTextField& getNumberField() { return m_numberField; }
    vokTextField& getLocationField() { return m_locationField; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    vokLabel m_numberLabel;
    vokLabel m_locationLabel;
    vokTextField m_numberField;
    vokTextField m_locationField;
    vokButton m_okButton;
    vokButton m_cancelButton;
    int m_accepted { 0 };
};
