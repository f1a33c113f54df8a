#pragma once

// The fuel-grade settings of the station (see FuelGradeSettings): the five starting
// inventories, whether Plus is blended and its two blend ratios. OK writes the one row of
// fueltypes, adding it on the first save; a blended Plus needs ratios that total 100.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokCheckBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class App_FuelType : public vokDialog {
public:
    static constexpr int kLabelCount = 9;

    App_FuelType();
    ~App_FuelType() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    // Changed since it was shown; its save is the default button.
    bool holdsUnsavedWork() override;

    int getResult() const { return m_result; }
    vokTextField& getRegularField() { return m_regularField; }
    vokTextField& getPlusField() { return m_plusField; }
    vokTextField& getSuperField() { return m_superField; }
    vokTextField& getDieselField() { return m_dieselField; }
    vokTextField& getPropaneField() { return m_propaneField; }
    vokCheckBox& getBlendedCheck() { return m_blendedCheck; }
    vokTextField& getLowBlendField() { return m_lowBlendField; }
    vokTextField& getHighBlendField() { return m_highBlendField; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    void updateBlendFields();
    void save();

    vokButton m_okButton;
    vokButton m_cancelButton;
    vokLabel m_labels[kLabelCount];
    vokTextField m_regularField;
    vokTextField m_plusField;
    vokTextField m_superField;
    vokTextField m_dieselField;
    vokTextField m_propaneField;
    vokCheckBox m_blendedCheck;
    vokTextField m_lowBlendField;
    vokTextField m_highBlendField;
    int m_result { 0 }; // 1 once OK has written the row
};
