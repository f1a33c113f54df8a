#include "payroll/Shared_PayrollCycleReport.h"

#include "framework/Event.h"
#include "framework/MoneyText.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "payroll/PayrollDialogRows.h"
#include "widgets/StockDialogParts.h"

#include <vector>

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kTextKind = 1;

}

Shared_PayrollCycleReport::Shared_PayrollCycleReport() = default;

Shared_PayrollCycleReport::~Shared_PayrollCycleReport() = default;

void Shared_PayrollCycleReport::buildUI(WindowEvent&)
{
    setSize(1000, 700);
    setTitle(u"LBL_Payroll_Cycle_Summary");
    setUpButton(m_retrieveButton, this, u"LBL_Retrieve", kRetrieveCommand, u"\\button_retrieve.gif");
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    m_cycleLabel.setText(u"LBL_Payroll_Cycle: ");
    m_cycleLabel.setAlignment(kRight);

    vokTablePanel* pane = getContentPane();
    if (!pane)
        return;
    setUpPane(*pane, 10, 10, 10, 10, { 140, 200, 100, kFillTrack, 100 }, { 25, 5, kFillTrack, 5, 25 });
    pane->add(&m_cycleLabel, 0, 0, 1, 1, 0);
    pane->add(&m_cycleCombo, 1, 0, 1, 1, 0);
    pane->add(&m_retrieveButton, 2, 0, 1, 1, 0);
    pane->add(&m_grid, 0, 2, 5, 1, 0);
    pane->add(&m_doneButton, 4, 4, 1, 1, 0);

    loadCycles();
    m_grid.setTitle(u"Payroll Cycle Report");
    struct ColumnSpec {
        const char16_t* field;
        const char16_t* title;
        int width;
        int alignment;
    };
    const ColumnSpec columns[7] = {
        { u"employeeid", u"Employee\nNo.", 80, kLeft },
        { u"firstname", u"First\nName", 110, kLeft },
        { u"lastname", u"Last\nName", 110, kLeft },
        { u"grosspay", u"Gross\nPay", 100, kRight },
        { u"taxes", u"Taxes", 100, kRight },
        { u"deductions", u"Deductions", 100, kRight },
        { u"netpay", u"Net\nPay", 100, kRight },
    };
    for (const ColumnSpec& column : columns)
        m_grid.addColumn(column.field, column.title, column.width, column.alignment, 0, kTextKind, vokString(), 0, 0,
            vokColor::white(), vokColor::black(), 1, 0, 0, 0, 0, vokString(), vokString(), 50);
    m_grid.openCacheTable(1);
}

void Shared_PayrollCycleReport::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kRetrieveCommand)
        showCycleTotals();
    else if (event.sourceId == kDoneCommand)
        requestClose();
}

void Shared_PayrollCycleReport::loadCycles()
{
    std::vector<PayrollChoice> cycles;
    if (!readCycleChoices(theApplication.getDatabase(), cycles))
        return;
    m_cycleCombo.removeAllItems();
    for (const PayrollChoice& cycle : cycles)
        m_cycleCombo.addItem(cycle.text, cycle.number, 1);
}

void Shared_PayrollCycleReport::showCycleTotals()
{
    m_grid.deleteAllRows();
    PayrollCycleReportResult result = computePayrollCycleTotals(theApplication.getDatabase(), m_cycleCombo.getSelectedValue());
    for (const PayrollCycleTotals& row : result.rows) {
        if (m_grid.addRow() != 1)
            continue;
        m_grid.setCurrentRowValue(u"employeeid", row.employeeNo);
        m_grid.setCurrentRowValue(u"firstname", row.firstName);
        m_grid.setCurrentRowValue(u"lastname", row.lastName);
        m_grid.setCurrentRowValue(u"grosspay", moneyText(row.grossPay));
        m_grid.setCurrentRowValue(u"taxes", moneyText(row.taxes));
        m_grid.setCurrentRowValue(u"deductions", moneyText(row.deductions));
        m_grid.setCurrentRowValue(u"netpay", moneyText(row.netPay()));
    }
    if (result.message.length() == 0)
        return;
    if (result.rows.empty() && result.caption.equals(u"Selection Missing"))
        showError(result.message, result.caption, 0);
    else
        showWarning(result.message, result.caption, 0);
}
