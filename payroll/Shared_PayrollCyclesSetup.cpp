#include "payroll/Shared_PayrollCyclesSetup.h"

#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/PromptHelpers.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kCentred = 4;
constexpr int kTextKind = 1;
constexpr int kDateKind = 7;

}

Shared_PayrollCyclesSetup::Shared_PayrollCyclesSetup()
    : m_prompt([](vokWindow* parent, vokString& start, vokString& end) {
        return promptForDateRange(parent, start, end, vokString());
    })
{
    setDefaultButton(getButton(kOkCommand));
    setCancelButton(getButton(kDoneCommand));
}

Shared_PayrollCyclesSetup::~Shared_PayrollCyclesSetup() = default;

void Shared_PayrollCyclesSetup::buildUI(WindowEvent&)
{
    setSize(750, 500);
    setCentered(1);
    setTitle(u"LBL_Payroll_Cycles");
    struct ButtonSpec {
        const char16_t* text;
        const char16_t* picture;
    };
    const ButtonSpec buttons[4] = {
        { u"LBL_OK", u"\\button_ok.gif" },
        { u"LBL_Done", u"\\button_close.gif" },
        { u"LBL_Add_Cycle", u"\\button_add.gif" },
        { u"LBL_Edit_Cycle", u"\\button_edit.gif" },
    };
    for (int index = 0; index < 4; ++index)
        setUpButton(m_buttons[index], this, buttons[index].text, index + 1, buttons[index].picture);

    vokTablePanel* pane = getContentPane();
    if (!pane)
        return;
    setUpPane(*pane, 20, 20, 20, 20, { kFillTrack, 20, 150 }, { 30, 30, 30, kFillTrack, 30, 30, kFillTrack, 30, 30 });
    pane->add(&m_grid, 0, 0, 1, 9, 0);
    pane->add(&getButton(kAddCommand), 2, 0, 1, 1, 0);
    pane->add(&getButton(kEditCommand), 2, 1, 1, 1, 0);
    pane->add(&getButton(kOkCommand), 2, 7, 1, 1, 0);
    pane->add(&getButton(kDoneCommand), 2, 8, 1, 1, 0);

    m_grid.setTitle(u"LBL_Payroll_Cycle_Setup");
    struct ColumnSpec {
        const char16_t* field;
        const char16_t* title;
        int kind;
        int width;
    };
    const ColumnSpec columns[4] = {
        { kPayrollCycleIdColumn, u"Cycle\nID", kTextKind, 100 },
        { kPayrollCycleStartColumn, u"Cycle\nStart Date", kDateKind, 150 },
        { kPayrollCycleEndColumn, u"Cycle\nEnd Date", kDateKind, 150 },
        { u"paydate", u"Pay\nDate", kDateKind, 80 },
    };
    for (const ColumnSpec& column : columns)
        m_grid.addColumn(column.field, column.title, column.width, kCentred, 0, column.kind, vokString(), 0, 0,
            vokColor::white(), vokColor::black(), 1, 0, 0, 0, 0, vokString(), vokString(), 10);
    reopenGrid();
}

void Shared_PayrollCyclesSetup::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
    case kDoneCommand:
        requestClose();
        return;
    case kAddCommand:
        addCycle();
        return;
    case kEditCommand:
        editCycle();
        return;
    default:
        return;
    }
}

void Shared_PayrollCyclesSetup::reopenGrid()
{
    m_grid.openTable(kPayrollCycleTable, 1);
}

void Shared_PayrollCyclesSetup::addCycle()
{
    vokString start;
    vokString end;
    if (m_prompt(this, start, end) != 1)
        return;
    PayrollCycleWrite result = addPayrollCycle(theApplication.getDatabase(), start, end);
    if (!result.ok()) {
        showWarning(result.message, result.caption, 0);
        return;
    }
    reopenGrid();
    m_grid.findRow(kPayrollCycleIdColumn, result.cycleId, 1);
}

void Shared_PayrollCyclesSetup::editCycle()
{
    vokString id;
    vokString start;
    vokString end;
    int row = 0;
    if (!m_grid.isBound() || m_grid.getCurrentRow(row) != 1 || m_grid.getCurrentRowValue(kPayrollCycleIdColumn, id) != 1)
        return;
    m_grid.getCurrentRowValue(kPayrollCycleStartColumn, start);
    m_grid.getCurrentRowValue(kPayrollCycleEndColumn, end);
    if (m_prompt(this, start, end) != 1)
        return;
    PayrollCycleWrite result = changePayrollCycle(theApplication.getDatabase(), id, start, end);
    if (!result.ok()) {
        showWarning(result.message, result.caption, 0);
        return;
    }
    reopenGrid();
    m_grid.findRow(kPayrollCycleIdColumn, result.cycleId, 1);
}
