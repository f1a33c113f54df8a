/*
 * Lists one table's rows for a range of dates and can delete one of them, with texts, columns and
 * optional buttons taken from a definition. The All and By Customer buttons both end in loadRows,
 * which rebuilds the grid's filters from the calendars and remembers the customer shown.
 * deleteSelected removes the row and recalculates the customer's balance in one unit, and goes
 * back to loadRows with that remembered customer when the unit fails. Enter closes with result 1,
 * Done with result 0.
 */
#include "customers/AccountHistoryDialog.h"

#include "common/CustomerBalance.h"
#include "common/DatabaseErrorText.h"
#include "common/DocumentSave.h"
#include "customers/Shared_CustomerSetup.h"
#include "framework/Event.h"
#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kYes = 1;
constexpr int kYesNo = 5;

}

// Only a reference to the definition is kept, so the definition must outlive the dialog.
AccountHistoryDialog::AccountHistoryDialog(const AccountHistoryDefinition& definition)
    : m_definition(definition)
{
    // Enter accepts the range (onEnterKey) where Done only closes; Escape closes.
    setDefaultButton(m_doneButton);
    setTitle(definition.windowTitle);
}

AccountHistoryDialog::~AccountHistoryDialog() = default;

vokButton& AccountHistoryDialog::getButton(int command)
{
    if (command == kAllCommand)
        return m_allButton;
    if (command == kByCustomerCommand)
        return m_customerButton;
    // The optional buttons are answered under the same conditions by which buildUI places them; a
    // command whose button is not placed falls through to Done.
    if (m_definition.printCheck && command == kPrintCheckCommand)
        return m_printCheckButton;
    if (m_definition.deleteLabel && command == m_definition.deleteCommand)
        return m_deleteButton;
    return m_doneButton;
}

void AccountHistoryDialog::buildUI(WindowEvent&)
{
    setTitle(m_definition.windowTitle);
    setMaximized();
    // Cleared each time the window is built, so a result of 1 from an earlier showing does not
    // carry over.
    m_result = 0;
    setUpButton(m_allButton, this, m_definition.allLabel, kAllCommand, u"\\button_showall.gif");
    setUpButton(m_customerButton, this, u"LBL_By_Customer", kByCustomerCommand, u"\\button_showbycustomer.gif");
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    std::vector<vokButton*> buttons { &m_allButton, &m_customerButton };
    if (m_definition.printCheck) {
        setUpButton(m_printCheckButton, this, u"LBL_Print_Check", kPrintCheckCommand, u"\\button_print.gif");
        buttons.push_back(&m_printCheckButton);
    }
    if (m_definition.deleteLabel) {
        setUpButton(m_deleteButton, this, m_definition.deleteLabel, m_definition.deleteCommand, u"\\button_delete.gif");
        buttons.push_back(&m_deleteButton);
    }
    buttons.push_back(&m_doneButton);

    m_startLabel.setText(u"LBL_Start_Date:");
    m_startLabel.setAlignment(0);
    m_endLabel.setText(u"LBL_End_Date:");
    m_endLabel.setAlignment(m_definition.endLabelAlignment);
    for (vokLabel* label : { &m_startLabel, &m_endLabel })
        label->setFont(u"Arial", 10, 1, 0);

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    // Columns 0 and 2 share the free width for the calendars, 1 and 3 are gaps, and 4 holds the
    // buttons. The grid below spans all five.
    for (int width : { vokTablePanel::kFillSize, 10, vokTablePanel::kFillSize, 10, 160 })
        pane->addColumn(width);
    for (int height : m_definition.rows)
        pane->addRow(height);
    // The grid takes the last row. The calendars start in row 1 and span gridRow - 2 rows, which
    // leaves one row free above the grid: with 8 rows the grid is in row 7, the calendars cover
    // rows 1 to 5, and row 6 stays empty. A definition needs at least 4 rows, or the span drops
    // below 1.
    const int gridRow = static_cast<int>(m_definition.rows.size()) - 1;
    pane->add(&m_startLabel, 0, 0, 1, 1, 0);
    pane->add(&m_endLabel, 2, 0, 1, 1, 0);
    pane->add(&m_startCalendar, 0, 1, 1, gridRow - 2, 0);
    pane->add(&m_endCalendar, 2, 1, 1, gridRow - 2, 0);
    // Buttons fill column 4 from row 1 down in the order of the vector, so leaving out an optional
    // one closes the gap and Done stays last.
    for (std::size_t index = 0; index < buttons.size(); ++index)
        pane->add(buttons[index], 4, 1 + static_cast<int>(index), 1, 1, 0);
    pane->add(&m_grid, 0, gridRow, 5, 1, 0);

    m_grid.setTitle(m_definition.gridTitle);
    for (const AccountHistoryColumn& column : m_definition.columns) {
        const bool lookup = column.lookupTable != nullptr;
        vokColor first = vokString(column.field).equals(u"identitycustomerno") ? vokColor(192, 192, 192)
                                                                               : vokColor(255, 255, 255);
        m_grid.addColumn(column.field, column.title, column.width, column.alignment, 0, column.type, vokString(),
            0, 0, first, vokColor(0, 0, 0), 1, 0, 0, 0, 0, vokString(), vokString(), 0);
        if (lookup)
            m_grid.setColumnLookup(column.field, column.lookupTable, column.lookupValue, column.lookupText, 1);
    }
}

void AccountHistoryDialog::actionPerformed(ActionEvent& event)
{
    // The definition's delete command is compared last. It must differ from the fixed commands
    // handled before it, or the earlier branch would take the click and no row would be deleted.
    const int command = event.sourceId;
    if (command == kOkCommand)
        accept();
    else if (command == kDoneCommand)
        requestClose();
    else if (command == kAllCommand)
        showAll();
    else if (command == kByCustomerCommand)
        showCustomer();
    else if (m_definition.printCheck && command == kPrintCheckCommand)
        printCheck();
    else if (m_definition.deleteLabel && command == m_definition.deleteCommand)
        deleteSelected();
}

void AccountHistoryDialog::onEnterKey()
{
    accept();
}

void AccountHistoryDialog::accept()
{
    m_result = 1;
    closeWindow();
}

void AccountHistoryDialog::showAll()
{
    loadRows(vokString());
}

void AccountHistoryDialog::showCustomer()
{
    vokString number = chooseCustomerFromSetup(this);
    // Without this return, an empty number would reach loadRows, where it means every customer.
    if (number.length() == 0)
        return;
    loadRows(number);
}

void AccountHistoryDialog::loadRows(const vokString& customerNumber)
{
    vokString start = m_startCalendar.getSelectedDate();
    vokString end = m_endCalendar.getSelectedDate();
    m_grid.setPaintEnabled(0);
    // Filters add up in the grid, so those of the previous listing must go first; otherwise a
    // customer's filter would still narrow a later All.
    m_grid.clearFilters();
    if (customerNumber.length() > 0)
        m_grid.addFilter(u"identitycustomerno", u"=", customerNumber, 1, 0);
    // Both ends belong to the range, so the same date in both calendars lists that one day.
    m_grid.addFilter(u"sdate", u">=", start, 0, 0);
    m_grid.addFilter(u"sdate", u"<=", end, 0, 0);
    m_grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    const bool opened = m_grid.openTable(m_definition.table, 1) == 1;
    vokString dates = start + u"-" + end;
    if (customerNumber.length() > 0)
        m_grid.setTitle(vokString(m_definition.customerTitle) + customerNumber + m_definition.customerTitleDates + dates);
    else
        m_grid.setTitle(vokString(m_definition.allTitle) + dates);
    m_grid.setPaintEnabled(1);
    // Kept for the reload after a failed delete. The dates are not kept: a reload reads the
    // calendars again.
    m_customer = customerNumber;
    if (!opened) {
        // An empty list would read as a range without rows.
        m_grid.clearFilters();
        showErrorBox(this, databaseError().text(), u"Database Error");
    }
}

void AccountHistoryDialog::deleteSelected()
{
    if (askQuestion(m_definition.deleteQuestion, u"Confirm...", kYesNo) != kYes)
        return;
    vokString customer;
    // The number has to be read while the row is still in the grid, because the balance is worked
    // out after the row is gone.
    if (m_grid.getCurrentRowValue(u"identitycustomerno", customer) != 1)
        return;
    // The delete and the customer's balance worked out without the row are one unit.
    vokDatabase* database = theApplication.getDatabase();
    DocumentSave unit(database);
    Status status = unit.begin();
    // The steps run left to right: the grid drops the row, then saveChanges writes that to the
    // table, and it is not tried when the drop failed. Any answer other than 1 fails the unit, and
    // the failed status then skips both the balance and the commit.
    if (status && (m_grid.deleteCurrentRow() != 1 || m_grid.saveChanges() != 1))
        status = unit.fail();
    vokString balance;
    if (status) {
        // The recalculation must follow the saved delete within the unit, or it would still count
        // the deleted row. Its own status is handed to the unit, so the message below gives the
        // cause.
        if (Status recalculated = recalculateCustomerBalance(database, customer, balance); !recalculated)
            status = unit.fail(recalculated);
    }
    if (status)
        status = unit.commit();
    if (!status) {
        // The row is still stored: say why and show the rows as the table holds them.
        m_grid.closeData(); // the delete that failed is dropped, not tried again by the reload
        loadRows(m_customer);
        showErrorBox(this, failureText(u"The row could not be deleted.", status), u"Database Error");
    }
}

void AccountHistoryDialog::printCheck()
{
    showWarning(u"Not yet implemented!\nWill be implemented in a future release", u"Information", 0);
}
