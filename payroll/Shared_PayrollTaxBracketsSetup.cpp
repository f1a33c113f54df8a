/*
 * Runs the dialog that edits the tax tables of one year. Retrieve fills the allowance and flat tax
 * fields and, once the period, tax type and filing status are chosen too, binds the grid to the
 * matching brackets. That selection stays in m_bound, which filters the grid and supplies the key
 * values of added rows; a new radio or combo choice drops it. Bracket edits go through a modal
 * editor straight to the table, while the allowance and flat taxes wait for Save. m_readEntries is
 * the baseline that tells whether those fields hold unsaved typing.
 */
#include "payroll/Shared_PayrollTaxBracketsSetup.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "framework/Event.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "payroll/PayrollTax.h"
#include "payroll/Shared_PayrollTaxBracket.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kCentred = 4;
constexpr int kRowLayout = 6;
constexpr int kYes = 1;

constexpr char16_t kBracketsTable[] = u"TaxBracketsTable";
constexpr char16_t kStartColumn[] = u"IncomeBracketStart";
constexpr char16_t kEndColumn[] = u"IncomeBracketEnd";
constexpr char16_t kRateColumn[] = u"IncomeBracketTaxPercent";
constexpr char16_t kMissingSelection[] = u"Missing selection";
constexpr char16_t kUpdateError[] = u"Error updating the database";


// A radio choice. The value also arrives as sourceId in actionPerformed, so it must lie within
// kFederal to kLocal or kDaily to kAnnually, clear of the button commands 1 to 6. The code is what
// the bracket rows hold.
struct Option {
    const char16_t* text;
    int value;
    const char16_t* code;
};
constexpr Option kTaxTypes[] = {
    { u"Federal Tax Brackets", 50, u"F" },
    { u"State Tax Brackets", 51, u"S" },
    { u"Local Tax Brackets", 52, u"L" },
};
// A code has meaning only within its own column: S is Semi-Monthly here and State among the tax
// types. getBracketSelection passes the count 8 to codeOf by hand, so a ninth entry would not be
// found until that count grows.
constexpr Option kFrequencies[] = {
    { u"Daily", 61, u"D" },
    { u"Weekly", 62, u"W" },
    { u"Bi-Weekly", 63, u"B" },
    { u"Semi-Monthly", 64, u"S" },
    { u"Monthly", 65, u"M" },
    { u"Quarterly", 66, u"Q" },
    { u"Semi-Annually", 67, u"H" },
    { u"Annually", 68, u"A" },
};

// Searches by value: 63 among the frequencies gives B. A value that is not among the first count
// entries gives nullptr, which the caller must test before making a string of it.
const char16_t* codeOf(const Option* options, int count, int value)
{
    for (int index = 0; index < count; ++index) {
        if (options[index].value == value)
            return options[index].code;
    }
    return nullptr;
}

bool sameIgnoringCase(vokString first, vokString second)
{
    return first.toLower().equals(second.toLower());
}


// A typed amount or rate: empty, or a plain number of its kind that fits its column as typed
// (the engine reads each as a number, and a back end cuts a longer text); false with its failure.
bool checkFigure(const vokString& field, FieldKind kind, const vokString& text, int width, FieldFailure& failure)
{
    FieldRule rule(field, kind);
    rule.width = width;
    return checkField(rule, text, failure);
}

bool checkBracket(const vokString& start, const vokString& end, const vokString& rate, FieldFailure& failure)
{
    const ColumnWidths widths(theApplication.getDatabase(), kBracketsTable);
    return checkFigure(captionFieldName(u"LBL_Bracket_Start_Amount"), FieldKind::Money, start, widths.of(kStartColumn), failure)
        && checkFigure(captionFieldName(u"LBL_Bracket_End_Amount"), FieldKind::Money, end, widths.of(kEndColumn), failure)
        && checkFigure(captionFieldName(u"LBL_Bracket_Tax_Rate"), FieldKind::Rate, rate, widths.of(kRateColumn), failure);
}

// Returns with the first failure, the allowance before the flat taxes. The widths are looked up
// twice because the allowance is kept in a different table from the flat taxes.
bool checkTaxTables(const TaxTablesEntry& entry, FieldFailure& failure)
{
    vokDatabase* database = theApplication.getDatabase();
    if (!checkFigure(captionFieldName(u"LBL_Exemption_Amount:"), FieldKind::Money, entry.annualExemption,
            ColumnWidths(database, kAllowanceTable).of(kAllowanceColumn), failure))
        return false;
    const ColumnWidths widths(database, kOtherTaxesTable);
    const char16_t* taxes[] = { u"LBL_Social_Security", u"LBL_Medicare", u"LBL_Disability_Insurance", u"LBL_Other_Taxes" };
    for (int index = 0; index < kFlatTaxFieldCount; ++index) {
        // Rates and ceilings alternate: index 5 is odd, so a ceiling, and 5 / 2 = 2 picks
        // disability insurance. The entry, kFlatTaxColumns and the fields from
        // kSocialSecurityRateField on must keep this same order.
        bool rate = index % 2 == 0;
        vokString field = captionFieldName(taxes[index / 2]) + u" " + captionFieldName(rate ? u"LBL_Rate" : u"LBL_Ceiling");
        if (!checkFigure(field, rate ? FieldKind::Rate : FieldKind::Money, entry.flatTaxes[index],
                widths.of(kFlatTaxColumns[index]), failure))
            return false;
    }
    return true;
}
}

Shared_PayrollTaxBracketsSetup::Shared_PayrollTaxBracketsSetup()
{
    setDefaultButton(getButton(kSaveCommand));
    setCancelButton(getButton(kDoneCommand));
}

Shared_PayrollTaxBracketsSetup::~Shared_PayrollTaxBracketsSetup() = default;

void Shared_PayrollTaxBracketsSetup::buildUI(WindowEvent&)
{
    setSize(800, 500);
    setMaximized();
    setTitle(u"LBL_Tax_Brackets_Setup");
    struct ButtonSpec {
        const char16_t* text;
        const char16_t* picture;
    };
    // Follows the order of the command constants: entry 0 gets command 1, kSaveCommand, and
    // getButton takes the 1 off again. Moving an entry would give its button another one's action.
    const ButtonSpec buttons[6] = {
        { u"LBL_Save", u"\\button_ok.gif" },
        { u"LBL_Done", u"\\button_close.gif" },
        { u"LBL_Retrieve", u"\\button_retrieve.gif" },
        { u"LBL_Add_Tax_Bracket", u"\\button_add.gif" },
        { u"LBL_Modify_Tax_Bracket", u"\\button_edit.gif" },
        { u"LBL_Delete_Tax_Bracket", u"\\button_delete.gif" },
    };
    for (int index = 0; index < 6; ++index)
        setUpButton(m_buttons[index], this, buttons[index].text, index + 1, buttons[index].picture);
    enableBracketButtons(0);

    m_taxTypeGroup.setAlignment(kRowLayout);
    for (const Option& option : kTaxTypes)
        m_taxTypeGroup.addOption(option.text, option.value);
    m_taxTypeGroup.setActionHandler(this);
    for (const Option& option : kFrequencies)
        m_frequencyGroup.addOption(option.text, option.value);
    m_frequencyGroup.setActionHandler(this);
    m_filingStatusCombo.addItem(u"Married", u"81", 1);
    m_filingStatusCombo.addItem(u"Single", u"82", 1);
    m_filingStatusCombo.setSelectionHandler(this);

    m_grid.addColumn(kStartColumn, u"Bracket\nStart Amount", 150, kCentred, 0, 1, vokString(), 0, 0, vokColor::white(),
        vokColor::black(), 1, 0, 0, 0, 0, vokString(), vokString(), 15);
    m_grid.addColumn(kEndColumn, u"Bracket\nEnd Amount", 150, kCentred, 0, 1, vokString(), 0, 0, vokColor::white(),
        vokColor::black(), 1, 0, 0, 0, 0, vokString(), vokString(), 15);
    m_grid.addColumn(kRateColumn, u"Bracket\nTax Rate", 120, kCentred, 0, 1, vokString(), 0, 0, vokColor::white(),
        vokColor::black(), 1, 0, 0, 0, 0, vokString(), vokString(), 15);
    m_grid.setTitle(u"LBL_Tax_Bracket_Setup");

    vokTablePanel* pane = getContentPane();
    if (!pane)
        return;
    pane->setInsets(20, 20, 20, 20);
    for (int width : { 80, 90, 10, 100, vokTablePanel::kFillSize, 100, 100, 100, 70, 70 })
        pane->addColumn(width);
    // Rows count from 0. Row 5 is a narrow gap, and row 11 takes the spare height, which goes to
    // the frequency choices and to the grid spanning rows 8 to 14.
    for (int height : { 30, 30, 30, 30, 30, 10, 30, 30, 30, 30, 30, vokTablePanel::kFillSize, 30, 30, 30, 30 })
        pane->addRow(height);

    struct LabelSpec {
        const char16_t* text;
        int alignment;
        int column;
        int row;
        int span;
    };
    // Positions matter: after the loop, entry 9, the empty text across all ten columns, is
    // coloured as a bar, and entry 10 gets its own font.
    const LabelSpec labels[12] = {
        { u"LBL_Tax_Year:", kLeft, 0, 0, 2 },
        { u"LBL_Marital_Status", kLeft, 0, 2, 2 },
        { u"LBL_Rate", kCentred, 5, 0, 1 },
        { u"LBL_Ceiling", kCentred, 6, 0, 1 },
        { u"LBL_Social_Security", kRight, 4, 1, 1 },
        { u"LBL_Medicare", kRight, 4, 2, 1 },
        { u"LBL_Disability_Insurance", kRight, 4, 3, 1 },
        { u"LBL_Other_Taxes", kRight, 4, 4, 1 },
        { u"LBL_Exemption_Amount:", kLeft, 8, 0, 2 },
        { u"", kLeft, 0, 6, 10 },
        { u"LBL_Category:", kRight, 3, 7, 1 },
        { u"LBL_Payroll_Frequency", kLeft, 0, 10, 2 },
    };
    for (int index = 0; index < 12; ++index) {
        m_labels[index].setText(labels[index].text);
        m_labels[index].setAlignment(labels[index].alignment);
        pane->add(&m_labels[index], labels[index].column, labels[index].row, labels[index].span, 1, 0);
    }
    m_labels[9].setBackgroundColor(vokColor(53, 102, 158));
    m_labels[10].setFont(u"Arial", 12, 1, 0);

    pane->add(&m_fields[kTaxYearField], 0, 1, 2, 1, 0);
    pane->add(&m_filingStatusCombo, 0, 3, 2, 1, 0);
    pane->add(&getButton(kRetrieveCommand), 0, 4, 2, 1, 0);
    // One flat tax to a row, next to its label. Tax 2 takes fields 2 + 2 * 2 = 6 for the rate and
    // 7 for the ceiling, both on row 3.
    for (int tax = 0; tax < 4; ++tax) {
        pane->add(&m_fields[kSocialSecurityRateField + 2 * tax], 5, tax + 1, 1, 1, 0);
        pane->add(&m_fields[kSocialSecurityRateField + 2 * tax + 1], 6, tax + 1, 1, 1, 0);
    }
    pane->add(&m_fields[kExemptionField], 8, 1, 2, 1, 0);
    pane->add(&getButton(kSaveCommand), 8, 4, 2, 1, 0);
    pane->add(&m_taxTypeGroup, 4, 7, 4, 1, 0);
    pane->add(&m_frequencyGroup, 0, 11, 2, 1, 0);
    pane->add(&getButton(kAddCommand), 0, 12, 2, 1, 0);
    pane->add(&getButton(kModifyCommand), 0, 13, 2, 1, 0);
    pane->add(&getButton(kDeleteCommand), 0, 14, 2, 1, 0);
    pane->add(&m_grid, 3, 8, 7, 7, 0);
    pane->add(&getButton(kDoneCommand), 8, 15, 2, 1, 0);
    // The starting texts become the baseline, so a dialog in which nothing was typed holds no
    // unsaved work.
    m_readEntries = savedEntries();
}

// The tax year comes before kExemptionField and is left out, so typing a year alone is not unsaved
// work. The newline after each text keeps neighbours apart; without it, 1 and 2 would compare
// equal to 12 and an empty field.
vokString Shared_PayrollTaxBracketsSetup::savedEntries()
{
    vokString text;
    for (int field = kExemptionField; field < kFieldCount; ++field)
        text += m_fields[field].getText() + u"\n";
    return text;
}

// Compares texts, not amounts: 5 changed to 5.0 counts as unsaved, and typing that was put back by
// hand does not.
bool Shared_PayrollTaxBracketsSetup::holdsUnsavedWork()
{
    return !savedEntries().equals(m_readEntries);
}

// saveTaxTables returns no result, but a refusal or a failed write leaves it before requestClose,
// so a closed dialog is the sign that the save went through.
bool Shared_PayrollTaxBracketsSetup::saveUnsavedWork()
{
    saveTaxTables();
    return isClosed() != 0;
}

void Shared_PayrollTaxBracketsSetup::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kSaveCommand:
        saveTaxTables();
        return;
    case kDoneCommand:
        requestClose();
        return;
    case kRetrieveCommand:
        retrieveTaxTables();
        return;
    case kAddCommand:
        addTaxBracket();
        return;
    case kModifyCommand:
        modifyTaxBracket();
        return;
    case kDeleteCommand:
        deleteTaxBracket();
        return;
    default:
        break;
    }
    // The radio groups send the chosen option's value as sourceId. The brackets on show belong to
    // the earlier choice, so they go until the next Retrieve.
    if ((event.sourceId >= kFederal && event.sourceId <= kLocal) || (event.sourceId >= kDaily && event.sourceId <= kAnnually))
        clearBrackets();
}

void Shared_PayrollTaxBracketsSetup::selectionChanged(SelectionEvent&)
{
    clearBrackets();
}

// Returns to the state before a retrieve. The three steps belong together: addTaxBracket takes an
// empty year in m_bound to mean that no brackets are on show.
void Shared_PayrollTaxBracketsSetup::clearBrackets()
{
    m_grid.closeData();
    m_bound = BracketSelection();
    enableBracketButtons(0);
}

void Shared_PayrollTaxBracketsSetup::enableBracketButtons(int enabled)
{
    for (int command : { kAddCommand, kModifyCommand, kDeleteCommand })
        getButton(command).setEnabled(enabled);
}

bool Shared_PayrollTaxBracketsSetup::checkYear()
{
    TaxYearCheck check = checkTaxYear(m_fields[kTaxYearField].getText());
    if (check.ok())
        return true;
    showWarning(check.warning, check.caption, 0);
    return false;
}

// The first failed test ends the method, so the user sees one warning at a time. On false the
// selection may be partly filled, since the marital status is set before the type and frequency
// are looked up; use it only after true.
bool Shared_PayrollTaxBracketsSetup::getBracketSelection(BracketSelection& selection)
{
    if (!checkYear())
        return false;
    if (m_frequencyGroup.getSelectedIndex() < 0) {
        showWarning(u"Please select a payroll period.", kMissingSelection, 0);
        return false;
    }
    if (m_taxTypeGroup.getSelectedIndex() < 0) {
        showWarning(u"Please select a tax type.", kMissingSelection, 0);
        return false;
    }
    vokString status = m_filingStatusCombo.getSelectedText();
    if (status.length() == 0) {
        showWarning(u"Please select a filing status.", kMissingSelection, 0);
        return false;
    }
    if (sameIgnoringCase(status, u"Married")) {
        selection.maritalStatus = u"M";
    } else if (sameIgnoringCase(status, u"Single")) {
        selection.maritalStatus = u"S";
    } else {
        showWarning(u"Please select the Filing Status", vokString(), 0);
        return false;
    }
    const char16_t* type = codeOf(kTaxTypes, 3, m_taxTypeGroup.getSelectedValue());
    if (!type) {
        showWarning(u"Please select the Tax Type", vokString(), 0);
        return false;
    }
    const char16_t* frequency = codeOf(kFrequencies, 8, m_frequencyGroup.getSelectedValue());
    if (!frequency) {
        showWarning(u"Please select a Payroll Frequency", vokString(), 0);
        return false;
    }
    selection.taxType = type;
    selection.frequency = frequency;
    selection.taxYear = trimmed(m_fields[kTaxYearField].getText());
    return true;
}

// The allowance and flat taxes depend on the year alone, so they load even when no period, type or
// status is chosen. The brackets need all four, and an incomplete selection warns and empties the
// grid.
void Shared_PayrollTaxBracketsSetup::retrieveTaxTables()
{
    if (!checkYear()) {
        clearBrackets();
        return;
    }
    TaxTablesEntry entry;
    entry.taxYear = m_fields[kTaxYearField].getText();
    entry.annualExemption = m_fields[kExemptionField].getText();
    if (readTaxTables(theApplication.getDatabase(), entry) == 1) {
        m_fields[kExemptionField].setText(entry.annualExemption);
        for (int index = 0; index < kFlatTaxFieldCount; ++index)
            m_fields[kSocialSecurityRateField + index].setText(entry.flatTaxes[index]);
        // Texts just read count as saved. A read that does not return 1 skips this and leaves both
        // the fields and the baseline as they were.
        m_readEntries = savedEntries();
    }
    BracketSelection selection;
    if (getBracketSelection(selection))
        loadTaxBrackets(selection);
    else
        clearBrackets();
}

// m_bound has to be set before reopenGrid, which builds its filters from it. The buttons come on
// even when no bracket matches, so that a first one can be added; modify and delete test for a
// current row themselves.
void Shared_PayrollTaxBracketsSetup::loadTaxBrackets(const BracketSelection& selection)
{
    enableBracketButtons(0);
    m_bound = selection;
    reopenGrid();
    const char16_t* title = selection.taxType.equals(u"F") ? u"LBL_Federal_Tax_Brackets"
        : selection.taxType.equals(u"S")                   ? u"LBL_State_Tax_Brackets"
                                                           : u"LBL_Local_Tax_Brackets";
    m_grid.setTitle(title);
    enableBracketButtons(1);
}

// The bound selection's brackets as the database holds them; a reopen after a failed write drops
// what the write left in the grid.
void Shared_PayrollTaxBracketsSetup::reopenGrid()
{
    m_grid.clearFilters();
    m_grid.addFilter(u"taxyear", u"=", m_bound.taxYear, 1, 0);
    m_grid.addFilter(u"payrollfrequency", u"=", m_bound.frequency, 0, 0);
    m_grid.addFilter(u"taxtype", u"=", m_bound.taxType, 0, 0);
    m_grid.addFilter(u"marital_status", u"=", m_bound.maritalStatus, 0, 0);
    m_grid.openTable(kBracketsTable, 1);
}

void Shared_PayrollTaxBracketsSetup::addTaxBracket()
{
    // Serves only to check that the choices are still complete; the new row takes its key values
    // from m_bound, not from here.
    BracketSelection selection;
    if (m_bound.taxYear.length() == 0 || !getBracketSelection(selection))
        return;
    vokString start;
    vokString end;
    vokString rate;
    while (editBracket(start, end, rate)) {
        FieldFailure failure;
        // editBracket has already put the typed texts into start, end and rate, so going round
        // again reopens the editor on them for correction.
        if (!checkBracket(start, end, rate, failure)) {
            showFieldFailure(*this, failure);
            continue;
        }
        // The row belongs to the year, frequency, type and status that the grid shows.
        bool written = m_grid.isBound() && m_grid.addRow() == 1 && m_grid.setCurrentRowValue(u"taxyear", m_bound.taxYear) == 1
            && m_grid.setCurrentRowValue(u"payrollfrequency", m_bound.frequency) == 1
            && m_grid.setCurrentRowValue(u"taxtype", m_bound.taxType) == 1
            && m_grid.setCurrentRowValue(u"marital_status", m_bound.maritalStatus) == 1 && writeAmounts(start, end, rate);
        if (written)
            return;
        // The editor comes back with what was typed.
        showWarning(failureText(kUpdateError, databaseError()), vokString(), 0);
        // Without this, a second attempt would add another row next to the half-filled one.
        reopenGrid();
    }
}

bool Shared_PayrollTaxBracketsSetup::editBracket(vokString& start, vokString& end, vokString& rate)
{
    Shared_PayrollTaxBracket editor(start, end, rate);
    runDialog(editor, this);
    if (editor.isAccepted() != 1)
        return false;
    start = editor.getStart();
    end = editor.getEnd();
    rate = editor.getRate();
    return true;
}

// The chain ends at the first step that fails, so saveChanges runs only when all three amounts are
// in the row. For an added row the key values are set before this call, so keys and amounts go out
// in one save.
bool Shared_PayrollTaxBracketsSetup::writeAmounts(const vokString& start, const vokString& end, const vokString& rate)
{
    return m_grid.setCurrentRowValue(kStartColumn, start) == 1 && m_grid.setCurrentRowValue(kEndColumn, end) == 1
        && m_grid.setCurrentRowValue(kRateColumn, rate) == 1 && m_grid.saveChanges() == 1;
}

// Returns silently when there is no bound grid or no readable current row. The row number is taken
// at the start because a failed write reopens the grid, after which the row must be selected
// again.
void Shared_PayrollTaxBracketsSetup::modifyTaxBracket()
{
    int row = 0;
    vokString start;
    vokString end;
    vokString rate;
    if (!m_grid.isBound() || m_grid.getCurrentRow(row) != 1 || m_grid.getCurrentRowValue(kStartColumn, start) != 1
        || m_grid.getCurrentRowValue(kEndColumn, end) != 1 || m_grid.getCurrentRowValue(kRateColumn, rate) != 1)
        return;
    while (editBracket(start, end, rate)) {
        FieldFailure failure;
        if (!checkBracket(start, end, rate, failure)) {
            showFieldFailure(*this, failure);
            continue;
        }
        if (writeAmounts(start, end, rate))
            return;
        // The error text is fetched before reopenGrid, whose own database work could replace it.
        showWarning(failureText(kUpdateError, databaseError()), vokString(), 0);
        // The grid shows the stored brackets again, and the editor comes back with the typed texts
        // over the same row.
        reopenGrid();
        // The next write goes to whichever row is current, so the edit ends here if the old
        // position cannot be selected, rather than change another bracket.
        if (m_grid.selectRow(row) != 1)
            return;
    }
}

void Shared_PayrollTaxBracketsSetup::deleteTaxBracket()
{
    int row = 0;
    vokString start;
    // The start amount is read only to make sure that the current row can be read; its value is
    // not used.
    if (!m_grid.isBound() || m_grid.getCurrentRow(row) != 1 || m_grid.getCurrentRowValue(kStartColumn, start) != 1)
        return;
    if (askQuestion(u"Are you sure you want to delete the selected tax bracket?", u"Confirm Deletion", 5) != kYes)
        return;
    // Deletion takes two steps: the row leaves the grid, then saveChanges carries that to the
    // table. If the second step fails, the reopen shows again what the table still holds.
    if (m_grid.deleteCurrentRow() != 1) {
        showWarning(u"Error deleting selected item.", vokString(), 0);
        return;
    }
    if (m_grid.saveChanges() == 1)
        return;
    showWarning(failureText(u"Error deleting selected item.", databaseError()), vokString(), 0);
    reopenGrid();
}

void Shared_PayrollTaxBracketsSetup::saveTaxTables()
{
    if (!checkYear())
        return;
    TaxTablesEntry entry;
    entry.taxYear = m_fields[kTaxYearField].getText();
    entry.annualExemption = m_fields[kExemptionField].getText();
    for (int index = 0; index < kFlatTaxFieldCount; ++index)
        entry.flatTaxes[index] = m_fields[kSocialSecurityRateField + index].getText();
    FieldFailure failure;
    if (!checkTaxTables(entry, failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    // The status tests true on success. Its own error goes into the warning, where the grid writes
    // ask databaseError() instead.
    if (Status status = writeTaxTables(theApplication.getDatabase(), entry); !status) {
        showWarning(failureText(kUpdateError, status), vokString(), 0);
        return;
    }
    requestClose();
}
