#pragma once

// The editor of one pump: its number, which must not be blank, and its location. The pumps
// list fills it before the run and reads the two fields after it.

#include "station/SetupEditorDialog.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class App_Pump : public SetupEditorDialog {
public:
    App_Pump();
    ~App_Pump() override;

    void buildUI(WindowEvent& event) override;

    vokTextField& getNumberField() { return m_numberField; }
    vokTextField& getLocationField() { return m_locationField; }

private:
    bool entryPasses() override;

    vokLabel m_numberLabel;
    vokLabel m_locationLabel;
    vokTextField m_numberField;
    vokTextField m_locationField;
};
