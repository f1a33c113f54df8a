#include "customers/AccountDayView.h"

#include "common/CustomerBalance.h"
#include "common/DocumentSave.h"
#include "customers/CustomerPostings.h"
#include "framework/DateHelpers.h"
#include "framework/Event.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokLanguageDictionary.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kYes = 1;
constexpr int kYesNo = 5;
constexpr char16_t kCustomer[] = u"identitycustomerno";

void addCustomer(std::vector<vokString>& customers, const vokString& number)
{
    if (number.toInt() <= 0)
        return;
    for (const vokString& known : customers) {
        if (known.toInt() == number.toInt())
            return;
    }
    customers.push_back(number);
}

// The customers of the day's stored rows; false when the table cannot be read.
bool addStoredCustomers(vokDatabase* database, const vokString& table, const vokString& date, std::vector<vokString>& customers)
{
    ScopedRecordset rows(database);
    if (!rows.addFilter(u"sdate", u"=", date) || !rows.addFilter(u"isActive", u"<>", u"N") || !rows.open(table))
        return false;
    for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext())
        addCustomer(customers, rows.field(kCustomer));
    return true;
}

// Works out again the stored balance of each active customer; a failure with the reason when one
// cannot be written.
Status refreshBalances(vokDatabase* database, const std::vector<vokString>& customers)
{
    for (const vokString& number : customers) {
        vokString name;
        vokString stored;
        if (!findActiveCustomer(database, number, name, stored))
            continue;
        vokString balance;
        if (Status status = recalculateCustomerBalance(database, number, balance); !status)
            return status;
    }
    return Status();
}

}

AccountDayView::AccountDayView(const AccountDayDefinition& definition)
    : m_definition(definition)
    , m_shownDate(getTodayDate())
{
    setDefaultButton(m_doneButton);
    setCancelButton(m_doneButton);
    setTitle(definition.caption);
}

AccountDayView::~AccountDayView() = default;

vokButton& AccountDayView::getButton(int command)
{
    switch (command) {
    case kAddCommand:
        return m_addButton;
    case kModifyCommand:
        return m_modifyButton;
    case kDeleteCommand:
        return m_deleteButton;
    case kPreviousDayCommand:
        return m_previousButton;
    case kNextDayCommand:
        return m_nextButton;
    default:
        return m_doneButton;
    }
}

void AccountDayView::buildUI(WindowEvent&)
{
    setTitle(m_definition.caption);
    setSize(800, 500);
    setCentered(1);
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    addTracks(*pane, { kFillTrack, kFillTrack, kFillTrack, kFillTrack, kFillTrack, kFillTrack },
        { vokTablePanel::kFillSize, 30 });
    pane->add(&m_grid, 0, 0, 6, 1, 0);

    struct Button {
        vokButton* button;
        const char16_t* label;
        int command;
        int column;
    };
    std::vector<Button> buttons;
    if (m_definition.canAdd)
        buttons.push_back({ &m_addButton, u"LBL_Add", kAddCommand, 0 });
    buttons.push_back({ &m_modifyButton, u"LBL_Modify", kModifyCommand, m_definition.canAdd ? 1 : 0 });
    buttons.push_back({ &m_deleteButton, u"LBL_Delete", kDeleteCommand, 2 });
    buttons.push_back({ &m_previousButton, u"LBL_Previous_Day", kPreviousDayCommand, 3 });
    buttons.push_back({ &m_nextButton, u"LBL_Next_Day", kNextDayCommand, 4 });
    buttons.push_back({ &m_doneButton, u"LBL_Done", kDoneCommand, 5 });
    for (const Button& button : buttons) {
        setUpButton(*button.button, this, button.label, button.command);
        pane->add(button.button, button.column, 1, 1, 1, 0);
    }

    for (const AccountDayColumn& column : m_definition.columns)
        m_grid.addColumn(column.field, column.title, column.width, column.alignment, 0, column.type, vokString(),
            0, 0, vokColor(255, 255, 255), vokColor(0, 0, 0), 1, 0, 0, 0, 0, vokString(), vokString(), 0);
    m_grid.setColumnLookup(u"identitycustomerno", u"customers", u"identitycustomerno", u"customername", 1);
    m_grid.setMouseHandler(this);
    loadDay(m_shownDate);
}

bool AccountDayView::canClose(WindowEvent&)
{
    return confirmSave() == 1;
}

void AccountDayView::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kDoneCommand:
        onDone();
        return;
    case kPreviousDayCommand:
        previousDay();
        return;
    case kNextDayCommand:
        nextDay();
        return;
    case kAddCommand:
        addEntry();
        return;
    case kDeleteCommand:
        deleteRow();
        return;
    case kModifyCommand:
        modifyEntry();
        return;
    default:
        return;
    }
}

void AccountDayView::mouseClicked(MouseEvent& event)
{
    if (event.clickCount > 1)
        modifyEntry();
}

vokString AccountDayView::dayTitle() const
{
    vokString shown = m_shownDate;
    if (m_shownDate.length() >= 8)
        shown = m_shownDate.mid(4, 2) + u"/" + m_shownDate.mid(6, 2) + u"/" + m_shownDate.left(4);
    if (m_definition.canAdd)
        return vokString(u"Account Sales on ") + shown;
    return translate(m_definition.caption) + u" on " + shown;
}

void AccountDayView::loadDay(const vokString& date)
{
    m_grid.clearFilters();
    m_grid.addFilter(u"sdate", u"=", date, 0, 0);
    m_grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    if (m_grid.openTable(m_definition.table, 1) != 1)
        m_grid.clearFilters();
    m_shownDate = date;
    m_grid.setTitle(dayTitle());
    m_grid.clearModified();
}

int AccountDayView::confirmSave()
{
    if (m_grid.isModified() == 0)
        return 1;
    vokDatabase* database = theApplication.getDatabase();
    auto warn = [this](vokString reason) {
        showWarning(vokString(u"Error saving changes\n\n") + reason, u"Database Error", 0);
    };
    if (askQuestion(u"Save changes?", vokString(), kYesNo) == kYes) {
        // The day's rows are written as one unit: a save that fails writes none of them, and the
        // changes stay pending for another try.
        DocumentSave unit(database);
        if (Status status = unit.begin(); !status) {
            warn(status.text());
            return 0;
        }
        // Every customer whose rows of the day change, before and after, gets the balance worked
        // out again in the same unit.
        std::vector<vokString> customers;
        if (!addStoredCustomers(database, m_definition.table, m_shownDate, customers)) {
            warn(unit.fail().text());
            return 0;
        }
        for (int row = 0; row < m_grid.getRowCount(); ++row) {
            vokString customer;
            if (m_grid.setCellValue(row, u"sdate", m_shownDate) != 1 || m_grid.getCellValue(row, kCustomer, customer) != 1) {
                warn(unit.fail().text());
                return 0;
            }
            addCustomer(customers, customer);
        }
        if (m_grid.saveChanges() != 1) {
            warn(unit.fail().text());
            return 0;
        }
        // The rows went out with the unit: a failure from here on takes them back, so they are
        // pending again.
        if (Status refreshed = refreshBalances(database, customers); !refreshed) {
            Status failure = unit.fail(refreshed);
            m_grid.markModified();
            warn(failure.text());
            return 0;
        }
        if (Status status = unit.commit(); !status) {
            m_grid.markModified();
            warn(status.text());
            return 0;
        }
    }
    m_grid.clearModified();
    return 1;
}

void AccountDayView::onDone()
{
    if (confirmSave() == 1)
        closeWindow();
}

void AccountDayView::previousDay()
{
    if (confirmSave() != 1)
        return;
    vokString date = m_shownDate;
    getPreviousDay(date);
    loadDay(date);
}

void AccountDayView::nextDay()
{
    if (confirmSave() != 1)
        return;
    vokString date = m_shownDate;
    getNextDay(date);
    loadDay(date);
}

void AccountDayView::deleteRow()
{
    if (askQuestion(u"Are you sure you wish to delete the selected item?", u"Confirm Deletion", kYesNo) == kYes)
        m_grid.deleteCurrentRow();
}
