#pragma once

// The editor of one tank: its number, position and figures, and the grade it holds, chosen from
// the five fixed grade words. OK takes the entry only with a number and with figures that are
// what their fields take; the texts are kept as typed. The tanks list hands the values in before
// the run and reads them after it, by column name of table fueltanks.

#include "station/SetupEditorDialog.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class App_Tank : public SetupEditorDialog {
public:
    static constexpr int kLabelCount = 12;
    static constexpr int kFieldCount = 13;

    App_Tank();
    ~App_Tank() override;

    void buildUI(WindowEvent& event) override;

    // The value of a fueltanks column: a text field's text, or for "fueltype" the selected
    // grade (empty when none). Setting a grade that is not one of the five selects none.
    vokString getValue(const vokString& column);
    void setValue(const vokString& column, const vokString& value);

    vokTextField* getField(const vokString& column);
    vokComboBox& getGradeCombo() { return m_gradeCombo; }

private:
    bool entryPasses() override;

    vokLabel m_labels[kLabelCount];
    vokTextField m_fields[kFieldCount];
    vokComboBox m_gradeCombo;
    vokString m_grade; // selected once the combo is filled
};
