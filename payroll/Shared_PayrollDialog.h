#pragma once

// Payroll entry: the user picks a payroll cycle and an employee and types that employee's payroll
// for the cycle into five grids (pay, earned benefits, taxes, pre-tax and after-tax deductions),
// one row per type of the code lists; the gross pay of a pay row is hours times rate, and a row
// whose rate is left empty takes the employee's hourly pay rate once hours are typed. Changing
// the employee or the cycle first saves what the grids show to the payroll they show. A save
// that is refused or fails shows why and keeps the grids, the payroll they belong to and the
// selection as they were. Done and the close box ask before they drop grids holding changes not
// saved (Yes saves them), and Escape leaves them.

#include "framework/vokDataChangeHandler.h"
#include "framework/vokDialog.h"
#include "framework/vokListHandler.h"
#include "framework/vokSelectionHandler.h"
#include "framework/vokTablePanel.h"
#include "payroll/Payroll.h"
#include "payroll/PayrollEntry.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTabbedPane.h"
#include "widgets/vokTextField.h"

class Shared_PayrollDialog : public vokDialog,
                             public vokListHandler,
                             public vokDataChangeHandler,
                             public vokSelectionHandler {
public:
    static constexpr int kSaveCommand = 1;
    static constexpr int kDoneCommand = 2;
    static constexpr int kDeleteCommand = 3;
    static constexpr int kNewCycleCommand = 14;

    Shared_PayrollDialog();
    ~Shared_PayrollDialog() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void plusButtonPressed(vokComponent* source) override;
    void listNotification(vokComponent* source) override;
    void lookupButtonPressed(vokComponent* source) override;
    void dataChanged(ChangeEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;
    // The grids changed since the payroll they show was read or saved; their save is Save's.
    bool holdsUnsavedWork() override;
    bool saveUnsavedWork() override;

    void loadEmployees();
    void loadCycles();
    // Shows the payroll of the employee for the cycle; ids that are no numbers above 0 change
    // nothing, and a failed read shows its error and keeps what is shown.
    void loadPayroll(const vokString& cycleId, const vokString& employeeId);
    // Writes what the grids show as that payroll; true when written or when the ids name none.
    bool savePayroll(const vokString& cycleId, const vokString& employeeId);
    // Deletes the payroll of the employee and cycle selected in the combos, after a question.
    void deletePayroll();
    void fillPayTypeRows();
    void fillDeductionTypeRows();
    void fillTaxTypeRows();
    void fillBenefitTypeRows();

    // What the grids show, as a payroll entry.
    PayrollEntry shownEntry();

    vokTable& getGrid(PayrollEntryList list) { return m_grids[list]; }
    vokButton& getDoneButton() { return m_doneButton; }
    vokComboBox& getEmployeeCombo() { return m_employeeCombo; }
    vokComboBox& getCycleCombo() { return m_cycleCombo; }
    vokTextField& getPayDateField() { return m_payDateField; }
    vokTabbedPane& getTabs() { return m_tabs; }
    vokButton& getButton(int command);
    const vokString& getCurrentEmployeeId() const { return m_currentEmployeeId; }
    const vokString& getCurrentCycleId() const { return m_currentCycleId; }

private:
    // Saves the payroll shown, then shows the one of the combos; on a failure the combos go
    // back to the payroll shown.
    void switchPayroll();
    void selectShownPayroll();
    void showEntry(const PayrollEntry& entry);
    // The rows of the list's types that its grid does not show yet, appended with empty values.
    void appendTypeRows(PayrollEntryList list, const std::vector<PayrollEntryLine>& types);
    int listOf(const vokComponent* grid) const;

    vokTabbedPane m_tabs;
    vokTablePanel m_cards[kPayrollEntryListCount];
    vokLabel m_cycleLabel;
    vokLabel m_payDateLabel;
    vokLabel m_employeeLabel;
    vokTablePanel m_payeePanel;
    Payroll m_payroll;
    vokString m_currentEmployeeId;
    vokString m_currentCycleId;
    vokString m_hourlyRate; // of the employee shown; empty when the employee has none
    vokComboBox m_employeeCombo;
    vokButton m_deleteButton;
    vokComboBox m_cycleCombo;
    vokButton m_newCycleButton;
    vokTextField m_payDateField;
    vokTable m_grids[kPayrollEntryListCount];
    vokButton m_saveButton;
    vokButton m_doneButton;
    bool m_reselecting { false };
};
