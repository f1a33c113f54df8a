#pragma once

// The payroll of one cycle per employee: gross pay (hours times rate of each pay row), taxes,
// deductions and net pay. Every employee numbered 1 or more gets a row, inactive ones and those
// without postings in the cycle too. Benefit rows do not count.

#include "framework/vokDialog.h"
#include "payroll/PayrollCycleTotals.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"

class Shared_PayrollCycleReport : public vokDialog {
public:
    static constexpr int kRetrieveCommand = 1;
    static constexpr int kDoneCommand = 2;

    Shared_PayrollCycleReport();
    ~Shared_PayrollCycleReport() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void loadCycles();
    void showCycleTotals();

    vokTable& getGrid() { return m_grid; }
    vokComboBox& getCycleCombo() { return m_cycleCombo; }
    vokButton& getButton(int command) { return command == kRetrieveCommand ? m_retrieveButton : m_doneButton; }

private:
    vokTable m_grid;
    vokLabel m_cycleLabel;
    vokComboBox m_cycleCombo;
    vokButton m_retrieveButton;
    vokButton m_doneButton;
};
