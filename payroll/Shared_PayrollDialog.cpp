/*
 * Moves payroll lines between the database and the grids, with one table of column descriptions
 * driving the set-up, the filling and the reading back. A selection in either combo runs
 * selectionChanged and then switchPayroll, which saves the grids under m_currentCycleId and
 * m_currentEmployeeId and loads the pair the combos name. Those two ids say whose payroll the
 * grids hold, which can differ from the combos, so saves go by the ids. m_reselecting mutes the
 * handler while the cycle combo is emptied or the old selection is put back. The plus buttons add
 * a type to a code list and append its row without reloading the grids.
 */
#include "payroll/Shared_PayrollDialog.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "framework/Event.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"
#include "payroll/PayrollDialogRows.h"
#include "payroll/Shared_PayrollCyclesSetup.h"
#include "payroll/Shared_PayrollDeductionDialog.h"
#include "widgets/PromptHelpers.h"
#include "widgets/StockDialogParts.h"

#include <memory>
#include <vector>

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kTextKind = 1;
constexpr int kYes = 1;
constexpr int kYesNo = 5;

using Field = vokString PayrollEntryLine::*;

// Ties a grid column to the PayrollEntryLine member it shows. showEntry writes and shownEntry
// reads through the member pointer, so a member without a column in a grid keeps its default when
// the grid is read back: a benefit line returns with code, name and hours, but with no rate or
// amount set.
struct ColumnSpec {
    const char16_t* field;
    const char16_t* heading;
    int width;
    int alignment;
    int editable;
    Field value;
};

// appendTypeRows takes columns[0] as the code and columns[1] as the name without checking, so each
// list needs at least these two, in this order. dataChanged looks up payrate, hours and grosspay
// by field name; renaming one of them here means changing it there too.
struct GridSpec {
    const char16_t* tab;
    const char16_t* title;
    std::vector<ColumnSpec> columns; // the hidden code first, then the type name
};

// Both deduction grids copy these columns, so a change here reaches the pre-tax and the after-tax
// list alike.
const ColumnSpec kDeductionColumns[] = {
    { u"deductiontypeid", u"BId", 0, kLeft, 0, &PayrollEntryLine::code },
    { u"deductiontype", u"Deduction\nType", 150, kLeft, 0, &PayrollEntryLine::name },
    { u"amount", u"Deduction\nAmount", 100, kRight, 1, &PayrollEntryLine::amount },
};

// In the order of PayrollEntryList.
const GridSpec kGrids[kPayrollEntryListCount] = {
    { u"Pay Types", u"Pay",
        { { u"paytypeid", u"BId", 0, kLeft, 0, &PayrollEntryLine::code },
            { u"paytype", u"Pay\nType", 150, kLeft, 0, &PayrollEntryLine::name },
            { u"payrate", u"Pay\nRate", 100, kRight, 1, &PayrollEntryLine::rate },
            { u"hours", u"Hours", 100, kRight, 1, &PayrollEntryLine::hours },
            { u"grosspay", u"Gross\nPay", 80, kRight, 0, &PayrollEntryLine::amount } } },
    { u"Benefit Pay", u"Earned Benefits",
        { { u"benefittypeid", u"BId", 0, kLeft, 0, &PayrollEntryLine::code },
            { u"benefittype", u"Benefit\nType", 150, kLeft, 0, &PayrollEntryLine::name },
            { u"hours", u"Earned\nHours", 100, kRight, 1, &PayrollEntryLine::hours } } },
    { u"Taxes", u"Payroll Taxes",
        { { u"taxtypeid", u"BId", 0, kLeft, 0, &PayrollEntryLine::code },
            { u"taxtype", u"Tax\nType", 300, kLeft, 0, &PayrollEntryLine::name },
            { u"amount", u"Tax\nAmount", 200, kRight, 1, &PayrollEntryLine::amount } } },
    { u"Pre-Tax Deductions", u"Pre-Tax Deductions", { std::begin(kDeductionColumns), std::end(kDeductionColumns) } },
    { u"After-Tax Deductions", u"After-Tax Deductions",
        { std::begin(kDeductionColumns), std::end(kDeductionColumns) } },
};

// Text that does not read as a whole number counts like 0 or a negative number: as no choice. The
// callers use this to skip work until both a cycle and an employee are known.
bool positive(const vokString& id)
{
    long number = 0;
    return readWholeNumber(id, number) && number > 0;
}

// Compares the numbers and not the texts. An id that does not read as a number matches nothing,
// not even itself, so the empty ids held before the first load never equal a selected payroll.
bool sameId(const vokString& first, const vokString& second)
{
    long a = 0;
    long b = 0;
    return readWholeNumber(first, a) && readWholeNumber(second, b) && a == b;
}

// A new type's name against the width of the code list's name column, which a back end cuts a
// longer name to: false after the message that names the field.
bool nameFits(vokComponent& owner, const char16_t* table, const char16_t* column, const vokString& name, const char16_t* field)
{
    // The limit is asked of the connected database for the given table and column, not kept as a
    // constant here.
    FieldFailure failure;
    if (ColumnWidths(theApplication.getDatabase(), table).fits(column, name, field, failure))
        return true;
    showFieldFailure(owner, failure);
    return false;
}

// A name of blanks only names no type.
bool isNamed(const vokString& name)
{
    return vokString(name).trim().length() != 0;
}

// A new tax's rate and cap as the code list stores them: a percentage with two decimals, and an
// amount of money, -1 standing for no cap. Another text would be stored as 0 or rounded.
bool taxFiguresFit(vokComponent& owner, const vokString& rate, const vokString& cap)
{
    FieldRule rateRule(u"Tax Rate", FieldKind::Percentage);
    rateRule.bounds.maximumDecimals = 2;
    FieldRule capRule(u"Cap Amount", FieldKind::Money);
    capRule.bounds.minimum = -1;
    FieldFailure failure;
    if (checkField(rateRule, rate, failure) && checkField(capRule, cap, failure))
        return true;
    showFieldFailure(owner, failure);
    return false;
}
}

Shared_PayrollDialog::Shared_PayrollDialog() = default;

Shared_PayrollDialog::~Shared_PayrollDialog() = default;

// A command other than Save, Done and Delete gives the New Cycle button, so an unknown number also
// ends there instead of failing.
vokButton& Shared_PayrollDialog::getButton(int command)
{
    switch (command) {
    case kSaveCommand:
        return m_saveButton;
    case kDoneCommand:
        return m_doneButton;
    case kDeleteCommand:
        return m_deleteButton;
    default:
        return m_newCycleButton;
    }
}

void Shared_PayrollDialog::buildUI(WindowEvent&)
{
    setSize(850, 500);
    setTitle(u"LBL_Payroll");
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_save.gif");
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    setUpButton(m_deleteButton, this, u"LBL_Delete_Employee_Payroll", kDeleteCommand, u"\\button_delete.gif");
    setUpButton(m_newCycleButton, this, u"LBL_New_Payroll_Cycle", kNewCycleCommand, u"\\button_payroll.gif");
    m_cycleCombo.setSelectionHandler(this);
    m_employeeCombo.setSelectionHandler(this);
    // Only the pay grid reports its cell changes here, because its gross pay is worked out from
    // other cells of the row.
    m_grids[kPayList].setDataChangeHandler(this);

    // Each grid sits alone in a card whose single row and column take all the space, so it fills
    // its tab. Tabs are numbered from 1 and lists from 0, hence list + 1.
    for (int list = 0; list < kPayrollEntryListCount; ++list) {
        vokTablePanel& card = m_cards[list];
        card.addColumn(vokTablePanel::kFillSize);
        card.addRow(vokTablePanel::kFillSize);
        card.add(&m_grids[list], 0, 0, 1, 1, 0);
        m_tabs.addTab(kGrids[list].tab, list + 1, &card, 0, vokString());
    }

    vokTablePanel* pane = getContentPane();
    if (!pane)
        return;
    setUpPane(*pane, 20, 20, 20, 20, { kFillTrack, 10, 200 }, { kFillTrack });
    pane->add(&m_tabs, 0, 0, 1, 1, 0);
    pane->add(&m_payeePanel, 2, 0, 1, 1, 0);

    m_payeePanel.setTitle(u"Payee Information");
    m_payeePanel.addColumn(vokTablePanel::kFillSize);
    // Rows 3 and 6 stay empty as gaps of 40 between the groups, and the empty row 10 takes the
    // remaining height, which pushes Save and Done in rows 11 and 12 to the bottom. A row inserted
    // here shifts the row numbers used in the add calls below.
    for (int height : { 23, 23, 23, 40, 23, 23, 40, 23, 23, 23, vokTablePanel::kFillSize, 23, 23 })
        m_payeePanel.addRow(height);
    m_cycleLabel.setText(u"LBL_Payroll_Cycle: ");
    m_payDateLabel.setText(u"LBL_Payroll_Date: ");
    m_employeeLabel.setText(u"LBL_Employee: ");
    for (vokLabel* label : { &m_cycleLabel, &m_payDateLabel, &m_employeeLabel })
        label->setAlignment(kLeft);
    m_payDateField.setDateMode();
    m_payDateField.setEnabled(0);
    m_payeePanel.add(&m_newCycleButton, 0, 0, 1, 1, 0);
    m_payeePanel.add(&m_cycleLabel, 0, 1, 1, 1, 0);
    m_payeePanel.add(&m_cycleCombo, 0, 2, 1, 1, 0);
    m_payeePanel.add(&m_payDateLabel, 0, 4, 1, 1, 0);
    m_payeePanel.add(&m_payDateField, 0, 5, 1, 1, 0);
    m_payeePanel.add(&m_deleteButton, 0, 7, 1, 1, 0);
    m_payeePanel.add(&m_employeeLabel, 0, 8, 1, 1, 0);
    m_payeePanel.add(&m_employeeCombo, 0, 9, 1, 1, 0);
    m_payeePanel.add(&m_saveButton, 0, 11, 1, 1, 0);
    m_payeePanel.add(&m_doneButton, 0, 12, 1, 1, 0);

    for (int list = 0; list < kPayrollEntryListCount; ++list) {
        vokTable& grid = m_grids[list];
        grid.setTitle(kGrids[list].title);
        // The code column has width 0 and gets 0 instead of 1 for the flag that depends on the
        // width. It still holds its value, which shownEntry reads back so that a saved line keeps
        // its type.
        for (const ColumnSpec& column : kGrids[list].columns)
            grid.addColumn(column.field, column.heading, column.width, column.alignment, column.editable, kTextKind,
                vokString(), 0, 0, vokColor::white(), vokColor::black(), column.width > 0 ? 1 : 0, 0, 0, 0, 0, vokString(),
                vokString(), 50);
        grid.openCacheTable(1);
        grid.setScrollBarOption(1);
        grid.setListHandler(this);
    }

    // The combos are filled last, because a selection leads through switchPayroll to showEntry,
    // which writes into the grid columns added above.
    loadEmployees();
    loadCycles();
}

void Shared_PayrollDialog::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kSaveCommand:
        savePayroll(m_currentCycleId, m_currentEmployeeId);
        break;
    case kDoneCommand:
        // Done asks before it drops what the grids hold, as the close box does.
        if (holdsUnsavedWork() && askToSaveChanges() && !saveUnsavedWork())
            break;
        // Reached when nothing is unsaved, when the user declines to save, or after a save that
        // worked. A save that failed has left the switch above, so the dialog stays open with the
        // edits.
        requestClose();
        break;
    case kDeleteCommand:
        deletePayroll();
        break;
    case kNewCycleCommand: {
        auto setup = std::make_unique<Shared_PayrollCyclesSetup>();
        setup->showModal(this);
        // The list is read again however the setup ended, since cycles can have been added or
        // changed in it.
        loadCycles();
        break;
    }
    default:
        break;
    }
}

void Shared_PayrollDialog::loadEmployees()
{
    m_employeeCombo.removeAllItems();
    // Every employee, also those set inactive, in the order of the names.
    std::vector<PayrollChoice> employees;
    if (!readEmployeeChoices(theApplication.getDatabase(), employees))
        return;
    for (const PayrollChoice& employee : employees)
        m_employeeCombo.addItem(employee.text, employee.number, 1);
}

void Shared_PayrollDialog::loadCycles()
{
    std::vector<PayrollChoice> cycles;
    // The read comes before the combo is emptied, so a failed one leaves the earlier choices in
    // place.
    if (!readCycleChoices(theApplication.getDatabase(), cycles))
        return;
    // Muted so that emptying the combo cannot run selectionChanged, which would clear the pay date
    // and try to switch the payroll.
    m_reselecting = true;
    m_cycleCombo.removeAllItems();
    m_reselecting = false;
    for (const PayrollChoice& cycle : cycles)
        m_cycleCombo.addItem(cycle.text, cycle.number, 1);
}

void Shared_PayrollDialog::selectionChanged(SelectionEvent& event)
{
    if (m_reselecting)
        return;
    if (event.sourceId == m_cycleCombo.getId()) {
        vokString cycle = m_cycleCombo.getSelectedValue();
        // Emptied before the read, so a cycle whose date cannot be read shows no date instead of
        // that of the cycle chosen before.
        m_payDateField.setText(vokString());
        vokString payDate;
        if (positive(cycle) && readCyclePayDate(theApplication.getDatabase(), cycle, payDate))
            m_payDateField.setText(payDate);
        switchPayroll();
    } else if (event.sourceId == m_employeeCombo.getId()) {
        switchPayroll();
    }
}

void Shared_PayrollDialog::switchPayroll()
{
    vokString cycle = m_cycleCombo.getSelectedValue();
    vokString employee = m_employeeCombo.getSelectedValue();
    // With only one of the two chosen there is no payroll to show: a cycle picked first brings up
    // its pay date but leaves the grids alone.
    if (!positive(cycle) || !positive(employee))
        return;
    // The save goes to the payroll in the grids, not to the new choice. With cycle 4 and employee
    // 9 shown, picking employee 12 writes 4 and 9, then loads 4 and 12. Before the first load the
    // ids are empty, and savePayroll returns true without writing. A refused save has to stop
    // here, because loadPayroll would replace the edited rows.
    if (!savePayroll(m_currentCycleId, m_currentEmployeeId)) {
        selectShownPayroll();
        return;
    }
    loadPayroll(cycle, employee);
}

// The combos show the payroll of the grids again, without a further save or load.
void Shared_PayrollDialog::selectShownPayroll()
{
    // Nothing has been loaded yet, so there is no earlier selection to return to.
    if (m_currentCycleId.length() == 0)
        return;
    m_reselecting = true;
    m_cycleCombo.selectValue(m_currentCycleId);
    m_employeeCombo.selectValue(m_currentEmployeeId);
    m_reselecting = false;
}

void Shared_PayrollDialog::loadPayroll(const vokString& cycleId, const vokString& employeeId)
{
    if (!positive(cycleId) || !positive(employeeId))
        return;
    // Read into a local entry first. The grids and the ids change only after the read succeeded,
    // so a failure cannot leave the lines of one payroll under the ids of another, where the next
    // save would write them.
    PayrollEntry entry;
    PayrollEntryResult read = readPayrollEntry(theApplication.getDatabase(), cycleId, employeeId, entry);
    if (!read.ok()) {
        showError(read.message, read.caption, 0);
        selectShownPayroll();
        return;
    }
    showEntry(entry);
    m_currentEmployeeId = employeeId;
    m_currentCycleId = cycleId;
    // Kept for dataChanged, which then needs no query for each changed cell. It belongs to the
    // employee just loaded and has to change together with m_currentEmployeeId.
    m_hourlyRate = employeeHourlyRate(theApplication.getDatabase(), employeeId);
}

void Shared_PayrollDialog::showEntry(const PayrollEntry& entry)
{
    for (int list = 0; list < kPayrollEntryListCount; ++list) {
        vokTable& grid = m_grids[list];
        grid.deleteAllRows();
        for (const PayrollEntryLine& line : entry.lists[list]) {
            // Without a new row the values below would go into whichever row is current, so the
            // line is skipped.
            if (grid.addRow() != 1)
                continue;
            for (const ColumnSpec& column : kGrids[list].columns)
                grid.setCurrentRowValue(column.field, line.*column.value);
        }
        // Filling the grid is not an edit by the user. Without this reset holdsUnsavedWork could
        // report changes right after a load.
        grid.clearModified();
    }
}

// Takes each row of each grid, also the types for which no figures were typed. The results of
// getCellValue are not looked at here; savePayroll notices a failed read through the counters of
// the grids.
PayrollEntry Shared_PayrollDialog::shownEntry()
{
    PayrollEntry entry;
    for (int list = 0; list < kPayrollEntryListCount; ++list) {
        vokTable& grid = m_grids[list];
        for (int row = 0; row < grid.getRowCount(); ++row) {
            PayrollEntryLine line;
            for (const ColumnSpec& column : kGrids[list].columns)
                grid.getCellValue(row, column.field, line.*column.value);
            entry.lists[list].push_back(line);
        }
    }
    return entry;
}

// Both ids are strings, so swapped arguments would compile: the cycle comes first. Ids that name
// no payroll give true, which lets switchPayroll and deletePayroll go on when nothing is shown
// yet.
bool Shared_PayrollDialog::savePayroll(const vokString& cycleId, const vokString& employeeId)
{
    if (!positive(cycleId) || !positive(employeeId))
        return true;
    // Adds up the counters before shownEntry and subtracts them after it, so failures from earlier
    // reads cancel out. With 2 before and 3 after the result is -1, and anything but 0 means that
    // a cell could not be read for this entry.
    int failedReads = 0;
    for (vokTable& grid : m_grids)
        failedReads += grid.failedReads();
    const PayrollEntry entry = shownEntry();
    for (vokTable& grid : m_grids)
        failedReads -= grid.failedReads();
    for (vokTable& grid : m_grids) {
        // Stops before the write, since an entry with unread cells or damaged rows would replace
        // good stored lines with incomplete ones.
        if (grid.rowsDamaged() || failedReads != 0) {
            showError(kDamagedLinesText, u"Database Error", 0);
            return false;
        }
    }
    PayrollEntryResult written = writePayrollEntry(theApplication.getDatabase(), cycleId, employeeId, entry);
    if (written.ok()) {
        // The edits count as saved only when they went to the payroll the grids belong to. Writing
        // the same rows under other ids leaves the grids marked as changed.
        if (sameId(cycleId, m_currentCycleId) && sameId(employeeId, m_currentEmployeeId))
            for (vokTable& grid : m_grids)
                grid.clearModified();
        return true;
    }
    showError(written.message, written.caption, 0);
    return false;
}

bool Shared_PayrollDialog::holdsUnsavedWork()
{
    // Rows can be appended by a plus button before a payroll is shown. They belong to no cycle and
    // employee, so there is nothing to ask about.
    if (!positive(m_currentCycleId) || !positive(m_currentEmployeeId))
        return false;
    for (vokTable& grid : m_grids)
        if (grid.isModified())
            return true;
    return false;
}

bool Shared_PayrollDialog::saveUnsavedWork()
{
    return savePayroll(m_currentCycleId, m_currentEmployeeId);
}

void Shared_PayrollDialog::deletePayroll()
{
    vokString cycle = m_cycleCombo.getSelectedValue();
    vokString employee = m_employeeCombo.getSelectedValue();
    if (!positive(employee)) {
        showError(u"Please select the employee whose payroll you wish to delete.", u"No employee selected", 0);
        return;
    }
    if (!positive(cycle)) {
        showError(u"Please select the employee payroll cycle you wish to delete.", u"No payroll cycle selected", 0);
        return;
    }
    if (askQuestion(u"Are you sure you want to delete the selected employee payroll?", u"Confirm Deletion", kYesNo) != kYes)
        return;
    // The grids may show another payroll, with edits: it is saved before another one is shown.
    bool shown = sameId(cycle, m_currentCycleId) && sameId(employee, m_currentEmployeeId);
    // Needed because loadPayroll at the end replaces the grids. When the selected payroll is the
    // one shown, its edits are not saved first, as they go with the payroll being deleted.
    if (!shown && !savePayroll(m_currentCycleId, m_currentEmployeeId))
        return;
    PayrollEntryResult deleted = deletePayrollEntry(theApplication.getDatabase(), cycle, employee);
    if (!deleted.ok()) {
        showError(deleted.message, deleted.caption, 0);
        return;
    }
    // Reads the deleted payroll again, so the grids show what is now stored for this pair and the
    // current ids follow the combos. A failed delete returns before this and leaves the grids as
    // they were.
    loadPayroll(cycle, employee);
}

// Finds the list by the address of its grid. Any other component gives -1, for which
// plusButtonPressed does nothing.
int Shared_PayrollDialog::listOf(const vokComponent* grid) const
{
    for (int list = 0; list < kPayrollEntryListCount; ++list) {
        if (grid == &m_grids[list])
            return list;
    }
    return -1;
}

void Shared_PayrollDialog::plusButtonPressed(vokComponent* source)
{
    int list = listOf(source);
    int password = 0;
    // The add shows no message of its own: a type the database did not take is said here.
    auto tell = [this](int added, const char16_t* what) {
        if (added != 1)
            showError(failureText(what, databaseError()), u"Database Error", 0);
    };
    if (list == kPayList) {
        vokString name;
        // The order of the tests matters here and in the branches below: a cancelled prompt or a
        // blank name ends quietly, and only a real name is measured, with a message if it is too
        // long.
        if (promptForString(this, u"Pay Type:", name, password, u"Add new pay type...") == 1 && isNamed(name)
            && nameFits(*this, u"Payroll_Pay_Type", u"PayTypeName", name, u"Pay Type")) {
            // The message comes before the rows are filled, so databaseError is read right after
            // the add it describes. The rows are filled also after a failed add, which then
            // appends just the types not listed yet.
            tell(Payroll::addPayType(name), u"The pay type could not be added.");
            fillPayTypeRows();
        }
    } else if (list == kPreTaxList || list == kAfterTaxList) {
        auto dialog = std::make_unique<Shared_PayrollDeductionDialog>();
        dialog->showModal(this);
        if (dialog->accepted == 1 && isNamed(dialog->getDeductionName())
            && nameFits(*this, u"Payroll_Deduction_Types", u"DeductionName", dialog->getDeductionName(), u"Deduction Name")) {
            tell(Payroll::addDeductionType(dialog->getDeductionName(), dialog->getBeforeTaxBox().isChecked()),
                u"The deduction type could not be added.");
            // Both deduction grids are filled, because the check box decides the list and not the
            // tab whose plus button was pressed: a type added from the after-tax tab with the box
            // ticked is a pre-tax one.
            fillDeductionTypeRows();
        }
    } else if (list == kTaxList) {
        vokString name;
        vokString rate;
        vokString cap;
        if (promptForThreeStrings(this, u"Tax Name:", name, u"Tax Rate:", rate, u"Cap Amount: (-1 for no CAP)", cap,
                u"Add new payroll tax...")
                == 1
            && isNamed(name) && nameFits(*this, u"Payroll_Tax_Types", u"TaxName", name, u"Tax Name")
            && taxFiguresFit(*this, rate, cap)) {
            tell(Payroll::addTaxType(name, rate.toDouble(), cap.toDouble()), u"The payroll tax could not be added.");
            fillTaxTypeRows();
        }
    } else if (list == kBenefitList) {
        vokString name;
        if (promptForString(this, u"Benefit Type:", name, password, u"Add new benefit type...") == 1 && isNamed(name)
            && nameFits(*this, u"Payroll_Benefit_Types", u"BenefitName", name, u"Benefit Type")) {
            tell(Payroll::addBenefitType(name), u"The benefit type could not be added.");
            fillBenefitTypeRows();
        }
    }
}

void Shared_PayrollDialog::listNotification(vokComponent*) { }

void Shared_PayrollDialog::lookupButtonPressed(vokComponent*) { }

void Shared_PayrollDialog::dataChanged(ChangeEvent& event)
{
    vokTable& pay = m_grids[kPayList];
    int row = -1;
    // Edits in other grids, and a change with no current row, have no gross pay to work out.
    if (event.sourceId != pay.getId() || pay.getCurrentRow(row) != 1 || row < 0)
        return;
    vokString rate;
    vokString hours;
    pay.getCellValue(row, u"payrate", rate);
    pay.getCellValue(row, u"hours", hours);
    // Hours typed into a row without a rate are paid at the employee's hourly rate, shown in
    // the row so that it is saved with it; a rate typed in the row is kept.
    double hoursValue = 0.0;
    // With an hourly rate of 20, typing 8 hours into a row without a rate sets the rate to 20 and
    // the gross pay to 160. Hours that are 0 or unreadable leave the rate empty. Clearing the rate
    // of a row that has hours brings the employee's rate back, as the row then looks like one
    // never given a rate.
    if (trimmed(rate).length() == 0 && m_hourlyRate.length() != 0 && readPayrollNumber(hours, hoursValue)
        && hoursValue > 0.0) {
        rate = m_hourlyRate;
        pay.setCellValue(row, u"payrate", rate);
    }
    // Uses the local rate, which already holds a rate filled in just above, so rate and gross pay
    // agree within the same change.
    pay.setCellValue(row, u"grosspay", payrollGrossPayText(rate, hours));
}

// Adds rows only and never touches existing ones, so figures typed but not yet saved survive the
// adding of a type.
void Shared_PayrollDialog::appendTypeRows(PayrollEntryList list, const std::vector<PayrollEntryLine>& types)
{
    vokTable& grid = m_grids[list];
    const ColumnSpec& code = kGrids[list].columns[0];
    const ColumnSpec& name = kGrids[list].columns[1];
    for (const PayrollEntryLine& type : types) {
        bool listed = false;
        // Types are matched by name, not by code. The row count is taken anew for each type, so a
        // name that occurs twice in types is appended once: the second finds the row of the first.
        for (int row = 0; !listed && row < grid.getRowCount(); ++row) {
            vokString shown;
            listed = grid.getCellValue(row, name.field, shown) == 1 && shown.equals(type.name);
        }
        if (listed || grid.addRow() != 1)
            continue;
        grid.setCurrentRowValue(code.field, type.code);
        grid.setCurrentRowValue(name.field, type.name);
    }
}

void Shared_PayrollDialog::fillPayTypeRows()
{
    appendTypeRows(kPayList, payrollTypeLines(kPayList));
}

void Shared_PayrollDialog::fillDeductionTypeRows()
{
    appendTypeRows(kPreTaxList, payrollTypeLines(kPreTaxList));
    appendTypeRows(kAfterTaxList, payrollTypeLines(kAfterTaxList));
}

void Shared_PayrollDialog::fillTaxTypeRows()
{
    appendTypeRows(kTaxList, payrollTypeLines(kTaxList));
}

void Shared_PayrollDialog::fillBenefitTypeRows()
{
    appendTypeRows(kBenefitList, payrollTypeLines(kBenefitList));
}
