#pragma once

// The editor of one fuel tax: a name, a rate with up to six decimals, and whether the rate is a
// percentage of the invoice amount (otherwise an amount per gallon). Run through runNew or
// runEdit, which hand the accepted values back.

#include "station/SetupEditorDialog.h"
#include "widgets/vokCheckBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class vokWindow;

class App_FuelTax : public SetupEditorDialog {
public:
    App_FuelTax();
    ~App_FuelTax() override;

    void buildUI(WindowEvent& event) override;

    // Runs the editor over the parent; 1 with the values when it was accepted, else 0 with the
    // outputs untouched.
    int runNew(vokWindow* parent, vokString& name, double& rate, int& isPercentage);
    // The same, with the editor showing the values first.
    int runEdit(vokWindow* parent, vokString& name, double& rate, int& isPercentage);

    vokTextField& getNameField() { return m_nameField; }
    vokTextField& getRateField() { return m_rateField; }
    vokCheckBox& getPercentCheck() { return m_percentCheck; }

private:
    bool entryPasses() override;

    vokLabel m_nameCaption;
    vokLabel m_rateCaption;
    vokLabel m_hintLabel;
    vokTextField m_nameField;
    vokTextField m_rateField;
    vokCheckBox m_percentCheck;
};
