#pragma once

// The cash drawer setup: the device string, the port and the port type of table cashdrawer,
// saved by OK and tried out by Test.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokRadioButton.h"
#include "widgets/vokTextField.h"

class Shared_CashDrawerSetup : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;
    static constexpr int kTestCommand = 3;
    // The width of table cashdrawer's porttype.
    static constexpr int kPortTypeWidth = 10;

    Shared_CashDrawerSetup();
    ~Shared_CashDrawerSetup() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    // Writes the dialog's values to the first row of cashdrawer: 1 when written.
    int saveSettings();
    void onOk();

    int getResult() const { return m_result; }
    vokTextField& getDeviceStringField() { return m_deviceStringField; }
    vokComboBox& getPortCombo() { return m_portCombo; }
    vokRadioButton& getPortTypes() { return m_portTypes; }
    vokButton& getButton(int command);

private:
    void loadSettings();
    // The same checks and message for OK and Test; false when nothing was written.
    bool saveWithMessage();

    vokLabel m_deviceStringLabel;
    vokLabel m_hintLabel;
    vokLabel m_portLabel;
    vokLabel m_portTypeLabel;
    vokTextField m_deviceStringField;
    vokComboBox m_portCombo;
    vokRadioButton m_portTypes;
    vokButton m_testButton;
    vokButton m_okButton;
    vokButton m_cancelButton;
    int m_result { 0 };
};
