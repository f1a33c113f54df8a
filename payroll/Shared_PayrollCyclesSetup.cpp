#include "payroll/Shared_PayrollCyclesSetup.h"

#include "common/DatabaseErrorText.h"
#include "framework/DateHelpers.h"
#include "framework/Event.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "payroll/Payroll.h"
#include "widgets/PromptHelpers.h"
#include "widgets/StockDialogParts.h"

#include <string>

namespace {

constexpr char16_t kCycleTable[] = u"PayrollCycle";
constexpr char16_t kIdColumn[] = u"PayrollCycleId";
constexpr char16_t kStartColumn[] = u"startdate";
constexpr char16_t kEndColumn[] = u"enddate";
constexpr char16_t kError[] = u"Error";
constexpr int kCentred = 4;
constexpr int kTextKind = 1;
constexpr int kDateKind = 7;

// A stored date as the number YYYYMMDD; false when it is not a date of that form.
bool dateNumber(const vokString& text, long& value)
{
    return text.length() == 8 && isValidDateText(text) && readWholeNumber(text, value);
}

PayrollCycleWrite refused(const vokString& message, const vokString& caption = kError)
{
    PayrollCycleWrite result;
    result.message = message;
    result.caption = caption;
    return result;
}

// Checks the dates against the stored cycles but the one numbered except (0: none) and finds the
// next free number.
PayrollCycleWrite checkCycle(vokDatabase* database, const vokString& start, const vokString& end, long except, long& next)
{
    long newStart = 0;
    long newEnd = 0;
    if (!dateNumber(start, newStart) || !dateNumber(end, newEnd))
        return refused(u"Please enter the cycle start and end dates as valid dates (YYYYMMDD).");
    if (newStart > newEnd)
        return refused(u"Start date cannot be after the end date", u"Invalid date range");
    ScopedRecordset cycles(database);
    if (!cycles.open(kCycleTable))
        return refused(failureText(u"Error reading the payroll cycles", databaseError()));
    next = 1;
    for (bool onRow = cycles.moveFirst(); onRow; onRow = cycles.moveNext()) {
        long id = 0;
        bool numbered = readWholeNumber(cycles.field(kIdColumn), id);
        if (numbered && id >= next)
            next = id + 1;
        if (numbered && id == except)
            continue;
        long otherStart = 0;
        long otherEnd = 0;
        if (!dateNumber(cycles.field(kStartColumn), otherStart) || !dateNumber(cycles.field(kEndColumn), otherEnd))
            continue;
        if (otherStart <= newStart && newStart <= otherEnd)
            return refused(u"The cycle start date you entered overlaps with that of another cycle.");
        if (otherStart <= newEnd && newEnd <= otherEnd)
            return refused(u"The cycle end date you entered overlaps with that of another cycle.");
        if (newStart < otherStart && otherEnd < newEnd)
            return refused(u"The cycle dates you entered enclose another cycle.");
    }
    return PayrollCycleWrite();
}

PayrollCycleWrite writeFailed()
{
    return refused(failureText(u"Error updating the database", databaseError()));
}

}

PayrollCycleWrite addPayrollCycle(vokDatabase* database, const vokString& start, const vokString& end)
{
    long next = 1;
    PayrollCycleWrite result = checkCycle(database, start, end, 0, next);
    if (!result.ok())
        return result;
    vokString id;
    id.format(u"%d", static_cast<int>(next));
    ScopedRecordset cycles(database);
    if (!cycles.openEmpty(kCycleTable) || !cycles.addRow() || !cycles.setField(kIdColumn, id)
        || !cycles.setField(kStartColumn, start) || !cycles.setField(kEndColumn, end) || !cycles.update())
        return writeFailed();
    result.cycleId = id;
    return result;
}

PayrollCycleWrite changePayrollCycle(vokDatabase* database, const vokString& cycleId, const vokString& start,
    const vokString& end)
{
    long id = 0;
    if (!readWholeNumber(cycleId, id) || id <= 0)
        return refused(u"Please select the payroll cycle you wish to change.");
    long next = 1;
    PayrollCycleWrite result = checkCycle(database, start, end, id, next);
    if (!result.ok())
        return result;
    vokString key;
    key.format(u"%d", static_cast<int>(id));
    ScopedRecordset cycles(database);
    if (!cycles.addFilter(kIdColumn, u"=", key, ScopedRecordset::Compare::AsNumber) || !cycles.open(kCycleTable)
        || !cycles.moveFirst() || !cycles.setField(kStartColumn, start) || !cycles.setField(kEndColumn, end)
        || !cycles.update())
        return writeFailed();
    result.cycleId = key;
    return result;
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
        { kIdColumn, u"Cycle\nID", kTextKind, 100 },
        { kStartColumn, u"Cycle\nStart Date", kDateKind, 150 },
        { kEndColumn, u"Cycle\nEnd Date", kDateKind, 150 },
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
    m_grid.openTable(kCycleTable, 1);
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
    m_grid.findRow(kIdColumn, result.cycleId, 1);
}

void Shared_PayrollCyclesSetup::editCycle()
{
    vokString id;
    vokString start;
    vokString end;
    int row = 0;
    if (!m_grid.isBound() || m_grid.getCurrentRow(row) != 1 || m_grid.getCurrentRowValue(kIdColumn, id) != 1)
        return;
    m_grid.getCurrentRowValue(kStartColumn, start);
    m_grid.getCurrentRowValue(kEndColumn, end);
    if (m_prompt(this, start, end) != 1)
        return;
    PayrollCycleWrite result = changePayrollCycle(theApplication.getDatabase(), id, start, end);
    if (!result.ok()) {
        showWarning(result.message, result.caption, 0);
        return;
    }
    reopenGrid();
    m_grid.findRow(kIdColumn, result.cycleId, 1);
}
