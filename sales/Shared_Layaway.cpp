/*
 * Runs the layaway screen on two grids, layawayNumber and customerNumber. layawayNumber is empty
 * when nothing is open, the marker while a new layaway is entered, and the stored number once it
 * is saved or opened; save, void and load branch on it. Commands arrive through actionPerformed,
 * and lines live only in the items grid until saveLayaway turns them into a record. Payments go
 * straight to the database, after which the grid is brought into line. Whatever replaces the lines
 * on screen for another layaway, or closes the screen through Done, goes through offerSave first.
 */
#include "sales/Shared_Layaway.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "common/IdentityKeys.h"
#include "common/Shared_ChoiceList.h"
#include "common/Shared_InvoiceItemEntry.h"
#include "customers/CustomerPostings.h"
#include "customers/Shared_CustomerSetup.h"
#include "customers/Shared_Payment.h"
#include "framework/DateHelpers.h"
#include "framework/Event.h"
#include "framework/MoneyText.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kDateColumn = 7;
// kYesNo is the third argument of askQuestion and kYes is compared with its answer; any other
// answer counts as no.
constexpr int kYes = 1;
constexpr int kYesNo = 5;

const vokColor kHeadingBackground { 237, 234, 218 };

constexpr char16_t kSaveQuestion[] = u"Would you like to save the current invoice?";
constexpr char16_t kSaveCaption[] = u"Save Confirmation";

// A column that no cell of can be typed into; hidden columns carry a line's other values.
void addColumn(vokTable& grid, const vokString& field, const vokString& caption, int share, int alignment,
    int type = kTextColumn, int visible = 1)
{
    grid.addColumn(field, caption, share, alignment, 0, type, vokString(), 0, 0, vokColor::white(),
        vokColor::black(), visible, 0, 0, 0, 0, vokString(), vokString(), 255);
}

// The result of getCellValue is not passed on, so a caller cannot tell a failed read from an empty
// cell here. saveLayaway therefore compares the grid's failedReads count around its reading pass.
vokString cell(vokTable& grid, int row, const vokString& field)
{
    vokString value;
    grid.getCellValue(row, field, value);
    return value;
}

// True while the number stands for a layaway that is being entered and has no stored number yet.
// An empty number is not the marker: it means that no layaway is open.
bool isMarker(const vokString& number)
{
    return number.equals(kNewLayawayMarker);
}

// The customer payment dialog whose Save stores the payment against the layaway: a row of its
// payments, checked against what is still due on it.
class LayawayPaymentDialog : public Shared_Payment {
public:
    // The due amount is fixed when the dialog is built and is what the entered payment is checked
    // against, so the caller works it out just before opening the dialog.
    LayawayPaymentDialog(const vokString& customerNumber, const vokString& layawayNumber, double due)
        : Shared_Payment(customerNumber, vokString())
        , m_layawayNumber(layawayNumber)
        , m_due(due)
    {
    }

    // Only the Save command is taken over; all others keep the behaviour of the customer payment
    // dialog.
    void actionPerformed(ActionEvent& event) override
    {
        if (event.sourceId == kSaveCommand)
            saveToLayaway();
        else
            Shared_Payment::actionPerformed(event);
    }

private:
    // Collects the fields, checks them and posts the payment. Each refusal returns before posted
    // is set and before the window closes, so the entries stay on screen to be corrected.
    void saveToLayaway()
    {
        vokString method = getMethodList().getSelectedText();
        method.trim();
        PaymentEntry entry;
        entry.customerNumber = getCustomerField().getText();
        entry.date = maskedText(getDateField());
        entry.amount = getAmountField().getText();
        entry.methodNumber = method;
        entry.paymentNumber = getPaymentNumberField().getText();
        entry.expirationDate = getExpirationField().getText();
        entry.paymentType = method;
        // The balance handed to the check is what is still due on this layaway. With a total of
        // 120 and 50 paid, it is the text for 70.
        entry.balance = moneyText(m_due);
        // The payment number is stored with the layaway's payment, in a column of its own width.
        const ColumnWidths widths(theApplication.getDatabase(), u"layaway_payments");
        FieldFailure failure;
        if (!widths.fits(u"paymentno", entry.paymentNumber, captionFieldName(u"LBL_Payment_Number:"), failure)) {
            showFieldFailure(*this, failure);
            return;
        }
        EntryCheck check = checkPaymentEntry(theApplication.getDatabase(), entry);
        if (!check.passed()) {
            showWarning(check.text, check.caption, 0);
            return;
        }
        // The record is built from the checked entry rather than from the fields again, so what is
        // posted is what passed the check.
        LayawayPayment payment;
        payment.date = entry.date;
        payment.amount = entry.amount;
        payment.type = entry.paymentType;
        payment.number = entry.paymentNumber;
        payment.expirationDate = entry.expirationDate;
        if (Status status
            = postLayawayPayment(m_layawayNumber, entry.customerNumber, payment, theApplication.getEmployeeNumber());
            !status) {
            // Nothing was written: the entries stay for another try.
            showWarning(vokString(u"Error posting the payment\n\n") + status.text(), u"Database Error.", 0);
            return;
        }
        // addPayment looks at this flag once the dialog has closed, and rereads the layaway only
        // when it is 1.
        posted = 1;
        closeWindow();
    }

    vokString m_layawayNumber;
    double m_due;
};

}

Shared_Layaway::Shared_Layaway()
{
    // Enter saves and then closes (onEnterKey), whichever buttons the edit mode enables; Escape is
    // Done.
    setDefaultButton(m_doneButton);
    setCancelButton(m_doneButton);
}

Shared_Layaway::~Shared_Layaway() = default;

// Gives the button that belongs to a command number. An unknown command gives the Done button,
// just as kDoneCommand does, so the result is a valid reference for any argument.
vokButton& Shared_Layaway::getButton(int command)
{
    switch (command) {
    case kSaveCommand:
        return m_saveButton;
    case kNewLayawayCommand:
        return m_newLayawayButton;
    case kEditLayawayCommand:
        return m_editLayawayButton;
    case kVoidLayawayCommand:
        return m_voidLayawayButton;
    case kPrintCommand:
        return m_printButton;
    case kAddItemCommand:
        return m_addItemButton;
    case kDeleteItemCommand:
        return m_deleteItemButton;
    case kEditItemCommand:
        return m_editItemButton;
    case kAddPaymentCommand:
        return m_addPaymentButton;
    case kDeletePaymentCommand:
        return m_deletePaymentButton;
    default:
        return m_doneButton;
    }
}

// Sets up the buttons, the layout and the columns of both grids, then leaves the screen with no
// layaway open. The field names given to the columns here are the keys by which the other methods
// read and write cells, so a renamed field must be changed there too.
void Shared_Layaway::buildUI(WindowEvent&)
{
    setTitle(u"LBL_Layaway");
    setMaximized();
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_save.gif");
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    setUpButton(m_newLayawayButton, this, u"LBL_New_Layaway", kNewLayawayCommand, u"\\button_new.gif");
    setUpButton(m_editLayawayButton, this, u"LBL_Edit_Layaway", kEditLayawayCommand, u"\\button_find.gif");
    setUpButton(m_voidLayawayButton, this, u"LBL_Void_Layaway", kVoidLayawayCommand, u"\\button_void.gif");
    setUpButton(m_printButton, this, u"LBL_Print", kPrintCommand, u"\\button_print.gif");
    setUpButton(m_addItemButton, this, u"LBL_Add_Item", kAddItemCommand, u"\\button_add.gif");
    setUpButton(m_deleteItemButton, this, u"LBL_Delete_Item", kDeleteItemCommand, u"\\button_delete.gif");
    setUpButton(m_editItemButton, this, u"LBL_Edit_Item", kEditItemCommand, u"\\button_edit.gif");
    setUpButton(m_addPaymentButton, this, u"LBL_Add_Payment", kAddPaymentCommand, u"\\button_addpayment.gif");
    setUpButton(m_deletePaymentButton, this, u"LBL_Delete_Payment", kDeletePaymentCommand, u"\\button_deletepayment.gif");

    if (vokTablePanel* pane = getContentPane()) {
        int rowHeight = theApplication.getRowHeight();
        pane->setInsets(20, 20, 20, 20);
        // The first column takes the grids and the remaining width, the second is an empty gap and
        // the third holds the buttons.
        for (int width : { vokTablePanel::kFillSize, 20, 160 })
            pane->addColumn(width);
        // Rows 4 and 11 stretch while the others keep the row height. Each lies inside the span of
        // one grid, rows 1 to 7 and 9 to 13, so both grids grow with the window, and in the button
        // column they form the gaps between groups.
        for (int row = 0; row < 14; ++row)
            pane->addRow(row == 4 || row == 11 ? vokTablePanel::kFillSize : rowHeight);
        pane->add(&m_itemsHeading, 0, 0, 1, 1, 0);
        pane->add(&itemsTable, 0, 1, 1, 7, 0);
        pane->add(&m_newLayawayButton, 2, 0, 1, 1, 0);
        pane->add(&m_editLayawayButton, 2, 1, 1, 1, 0);
        pane->add(&m_voidLayawayButton, 2, 2, 1, 1, 0);
        pane->add(&m_printButton, 2, 3, 1, 1, 0);
        pane->add(&m_addItemButton, 2, 5, 1, 1, 0);
        pane->add(&m_deleteItemButton, 2, 6, 1, 1, 0);
        pane->add(&m_editItemButton, 2, 7, 1, 1, 0);
        pane->add(&m_paymentsHeading, 0, 8, 1, 1, 0);
        pane->add(&paymentsTable, 0, 9, 1, 5, 0);
        pane->add(&m_addPaymentButton, 2, 9, 1, 1, 0);
        pane->add(&m_deletePaymentButton, 2, 10, 1, 1, 0);
        pane->add(&m_saveButton, 2, 12, 1, 1, 0);
        pane->add(&m_doneButton, 2, 13, 1, 1, 0);
    }

    m_itemsHeading.setText(u"Layaway Items");
    m_paymentsHeading.setText(u"Payments");
    for (vokLabel* heading : { &m_itemsHeading, &m_paymentsHeading }) {
        heading->setAlignment(kCentred);
        heading->setBackgroundColor(kHeadingBackground);
        heading->setTextColor(vokColor(0, 0, 0));
        heading->setFont(u"Arial", 10, 1, 0);
        heading->setBorder(1);
    }

    itemsTable.setTitle(u"LBL_Items_On_Layaway");
    addColumn(itemsTable, u"scancode", u"Sku", 1, kCentred);
    addColumn(itemsTable, u"itemdescription", u"Description", 2, kCentred);
    addColumn(itemsTable, u"quantity", u"Quantity", 1, kCentred);
    addColumn(itemsTable, u"unitprice", u"Unit\nPrice", 1, kCentred);
    addColumn(itemsTable, u"itemtotal", u"Item\nTotal", 1, kCentred);
    // These stay behind the five shown columns, because printItems picks its columns by index from
    // 0 up to the visible count.
    for (const char16_t* hidden : { u"identitylayawayno", u"identitycustomerno", u"enteredbyemployeeno",
             u"identityemployeeno", u"identityitemno", u"weight", u"sdate", u"identitysalestaxno", u"taxrate",
             u"discountpercent", u"taxAmount", u"isActive" })
        addColumn(itemsTable, hidden, hidden, 1, kLeft, kTextColumn, 0);
    itemsTable.openCacheTable(1);

    paymentsTable.setTitle(u"LBL_Layaway_Payments");
    addColumn(paymentsTable, u"sdate", u"Date", 1, kCentred, kDateColumn);
    addColumn(paymentsTable, u"amount", u"Payment\nAmount", 1, kRight);
    addColumn(paymentsTable, u"paymenttype", u"Payment\nType", 1, kCentred);
    addColumn(paymentsTable, u"paymentno", u"Payment\nID", 1, kLeft);
    addColumn(paymentsTable, u"note", u"Note", 2, kCentred);
    paymentsTable.openCacheTable(1);

    // setEditMode(0) turns the payment buttons on, so they are turned off again afterwards: no
    // layaway is open yet that a payment could belong to.
    setEditMode(0);
    m_addPaymentButton.setEnabled(0);
    m_deletePaymentButton.setEnabled(0);
}

// Lines can be changed only before the layaway is stored, and payments need a stored layaway to be
// posted against, so the two groups of buttons are switched opposite to each other. New, Edit and
// Done are left as they are and work in either mode.
void Shared_Layaway::setEditMode(int flag)
{
    for (vokButton* button :
        { &m_voidLayawayButton, &m_printButton, &m_addItemButton, &m_deleteItemButton, &m_editItemButton, &m_saveButton })
        button->setEnabled(flag);
    for (vokButton* button : { &m_addPaymentButton, &m_deletePaymentButton })
        button->setEnabled(flag ? 0 : 1);
}

// Voiding and printing also apply to a stored layaway. setEditMode(0) disables both buttons, so
// they must be enabled after it and not before.
void Shared_Layaway::viewMode()
{
    setEditMode(0);
    m_voidLayawayButton.setEnabled(1);
    m_printButton.setEnabled(1);
}

// Routes the command numbers given to the buttons in buildUI. The results of saveLayaway and
// voidLayaway are not needed here, since both show their own messages; an unknown command is
// ignored.
void Shared_Layaway::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kSaveCommand:
        saveLayaway();
        return;
    case kDoneCommand:
        done();
        return;
    case kNewLayawayCommand:
        newLayaway();
        return;
    case kEditLayawayCommand:
        openLayaway();
        return;
    case kVoidLayawayCommand:
        voidLayaway();
        return;
    case kPrintCommand:
        printItems();
        return;
    case kAddItemCommand:
        addItem();
        return;
    case kDeleteItemCommand:
        deleteItem();
        return;
    case kEditItemCommand:
        editItem();
        return;
    case kAddPaymentCommand:
        addPayment();
        return;
    case kDeletePaymentCommand:
        deletePayment();
        return;
    default:
        return;
    }
}

// Both the save and the totals read the lines through here. Rows whose isActive is N are left out,
// so an index into the result need not be the row number in the grid.
std::vector<LayawayLine> Shared_Layaway::gridLines()
{
    std::vector<LayawayLine> lines;
    for (int row = 0; row < itemsTable.getRowCount(); ++row) {
        if (cell(itemsTable, row, u"isActive").equals(u"N"))
            continue;
        LayawayLine line;
        line.itemNumber = cell(itemsTable, row, u"identityitemno");
        line.sku = cell(itemsTable, row, u"scancode");
        line.weight = cell(itemsTable, row, u"weight");
        line.description = cell(itemsTable, row, u"itemdescription");
        line.date = cell(itemsTable, row, u"sdate");
        line.quantity = cell(itemsTable, row, u"quantity");
        line.unitPrice = cell(itemsTable, row, u"unitprice");
        line.taxRate = cell(itemsTable, row, u"taxrate");
        line.taxAmount = cell(itemsTable, row, u"taxAmount");
        line.itemTotal = cell(itemsTable, row, u"itemTotal");
        line.employeeNumber = cell(itemsTable, row, u"enteredbyemployeeno");
        lines.push_back(line);
    }
    return lines;
}

// No row is skipped, so the index in the result equals the grid row; deletePayment relies on that.
// The expiration date has no column and is not filled in.
std::vector<LayawayPayment> Shared_Layaway::gridPayments()
{
    std::vector<LayawayPayment> payments;
    for (int row = 0; row < paymentsTable.getRowCount(); ++row) {
        LayawayPayment payment;
        payment.date = cell(paymentsTable, row, u"sdate");
        payment.amount = cell(paymentsTable, row, u"amount");
        payment.type = cell(paymentsTable, row, u"paymenttype");
        payment.number = cell(paymentsTable, row, u"paymentno");
        payment.note = cell(paymentsTable, row, u"note");
        payments.push_back(payment);
    }
    return payments;
}

// Emptying the grid must not count as an unsaved change, or offerSave would ask about lines that
// were dropped on purpose.
void Shared_Layaway::clearLines()
{
    itemsTable.deleteAllRows();
    itemsTable.clearModified();
}

void Shared_Layaway::clearPayments()
{
    paymentsTable.deleteAllRows();
    paymentsTable.clearModified();
}

// Replaces the contents of both grids with the record. Painting is off while each grid is filled
// and is turned on again afterwards, so there must be no early return between the two calls.
void Shared_Layaway::showLayaway(const LayawayRecord& layaway)
{
    clearLines();
    clearPayments();
    itemsTable.setPaintEnabled(0);
    for (const LayawayLine& line : layaway.lines) {
        // A row that cannot be added is passed over; writing on would put its values into
        // whichever row is current.
        if (itemsTable.addRow() != 1)
            continue;
        const std::pair<const char16_t*, vokString> cells[] = {
            { u"identitylayawayno", layaway.number },
            { u"identitycustomerno", layaway.customerNumber },
            { u"enteredbyemployeeno", line.employeeNumber },
            { u"identityitemno", line.itemNumber },
            { u"scancode", line.sku },
            { u"weight", line.weight },
            { u"itemdescription", line.description },
            { u"sdate", line.date },
            { u"quantity", line.quantity },
            { u"unitprice", line.unitPrice },
            { u"taxrate", line.taxRate },
            { u"taxAmount", line.taxAmount },
            { u"itemTotal", line.itemTotal },
            { u"isActive", u"Y" },
        };
        for (const auto& [field, value] : cells)
            itemsTable.setCurrentRowValue(field, value);
    }
    itemsTable.setPaintEnabled(1);
    paymentsTable.setPaintEnabled(0);
    for (const LayawayPayment& payment : layaway.payments) {
        if (paymentsTable.addRow() != 1)
            continue;
        paymentsTable.setCurrentRowValue(u"sdate", payment.date);
        paymentsTable.setCurrentRowValue(u"amount", payment.amount);
        paymentsTable.setCurrentRowValue(u"paymenttype", payment.type);
        paymentsTable.setCurrentRowValue(u"paymentno", payment.number);
        paymentsTable.setCurrentRowValue(u"note", payment.note);
    }
    paymentsTable.setPaintEnabled(1);
    // What was just filled in equals the given record, so neither grid may count as modified.
    // offerSave and saveLayaway both decide by the flag of the items grid.
    itemsTable.clearModified();
    paymentsTable.clearModified();
    itemsTable.repaint();
    paymentsTable.repaint();
}

// Only the items grid is asked, because payments are posted and deleted in the database at once
// and never wait for a save. True means that the caller may go on and drop the lines: nothing was
// unsaved, the user declined to save, or the save succeeded.
bool Shared_Layaway::offerSave()
{
    if (!itemsTable.isModified())
        return true;
    if (askQuestion(kSaveQuestion, kSaveCaption, kYesNo) != kYes)
        return true;
    return saveLayaway() == 1;
}

// The customer is chosen first, so backing out of that choice leaves the current layaway and its
// mode untouched.
void Shared_Layaway::newLayaway()
{
    vokString chosen = chooseCustomerFromSetup(this);
    if (chosen.length() == 0)
        return;
    if (loadLayaway(kNewLayawayMarker) != 1)
        return;
    // Set only after loadLayaway has returned: the save it may offer still concerns the previous
    // layaway, which has to be stored under its own customer.
    customerNumber = chosen;
    clearPayments();
    setEditMode(1);
}

void Shared_Layaway::openLayaway()
{
    Shared_ChoiceList chooser;
    chooser.setTitle(u"LBL_Please_select_a_layaway_invoice");
    chooser.setTableName(u"layaway_header");
    // Rows whose isActive is N are not offered.
    chooser.addFilterColumn(u"isActive", u"<>", u"N", 0);
    chooser.addGridColumn(u"identitylayawayno", u"Invoice#", 100, kTextColumn);
    chooser.addGridColumn(u"sdate", u"Layaway Date", 120, kDateColumn);
    chooser.setKeyColumn(u"identitylayawayno");
    vokString chosen;
    if (chooser.choose(this, chosen) != 1)
        return;
    // A failed save or an unreadable layaway gives 0, and the mode then stays as it was, to match
    // the lines still on screen.
    if (loadLayaway(chosen) != 1)
        return;
    viewMode();
}

// The screen changes only once the layaway has been read: one that cannot be read leaves the
// screen as it was.
int Shared_Layaway::loadLayaway(vokString number)
{
    // This must come before anything is replaced, since the save works on the lines, number and
    // customer now on screen.
    if (!offerSave())
        return 0;
    // The marker is never looked up in the database; it starts an empty layaway. customerNumber is
    // left alone here and newLayaway sets it.
    if (isMarker(number)) {
        clearLines();
        clearPayments();
        layawayNumber = number;
        // A number drawn by a failed save belongs to the layaway that is being left and must not
        // pass to the new one.
        m_pendingNumber = vokString();
        return 1;
    }
    LayawayRecord layaway;
    bool found = false;
    if (Status status = readLayaway(number, layaway, found); !status || !found) {
        // A failed read is reported with its text, whereas a number that is not found gives 0
        // without a message.
        if (!status)
            showWarning(status.text(), u"Database Error", 0);
        return 0;
    }
    showLayaway(layaway);
    customerNumber = layaway.customerNumber;
    layawayNumber = number;
    m_pendingNumber = vokString();
    return 1;
}

// Adds the picked product as a line on screen; nothing is stored until saveLayaway. If the picker
// is not accepted or no row can be added, the grid stays as it was.
void Shared_Layaway::addItem()
{
    Shared_InvoiceItemEntry picker;
    picker.showModal(this);
    if (picker.accepted != 1)
        return;
    // The tax and total are worked out once, when the line is entered, and kept in the row as
    // text. gridLines later copies them into the record without computing them again.
    LayawayLineAmounts amounts = computeLayawayLine(picker.quantity, picker.unitprice, picker.taxpercent, picker.discountpercent);
    if (itemsTable.addRow() != 1)
        return;
    vokString employee = theApplication.getEmployeeNumber();
    const std::pair<const char16_t*, vokString> cells[] = {
        { u"identitylayawayno", layawayNumber },
        { u"identitycustomerno", customerNumber },
        { u"enteredbyemployeeno", employee },
        { u"identityemployeeno", employee },
        { u"identityitemno", picker.identityitemno },
        { u"scancode", picker.scancode },
        { u"weight", vokString() },
        { u"itemdescription", picker.itemdescription },
        { u"sdate", getTodayDate() },
        { u"quantity", picker.quantity },
        { u"unitprice", picker.unitprice },
        { u"identitysalestaxno", picker.identitysalestaxno },
        { u"taxrate", picker.taxpercent },
        { u"discountpercent", picker.discountpercent },
        { u"taxAmount", amounts.taxText },
        { u"itemTotal", amounts.totalText },
        { u"isActive", u"Y" },
    };
    for (const auto& [field, value] : cells)
        itemsTable.setCurrentRowValue(field, value);
}

void Shared_Layaway::editItem()
{
    int row = 0;
    if (itemsTable.getCurrentRow(row) != 1)
        return;
    // The picker has no part in these three values. They are read before it opens and written back
    // with the new ones, so an edited line keeps its original date and its active mark.
    vokString weight = cell(itemsTable, row, u"weight");
    vokString date = cell(itemsTable, row, u"sdate");
    vokString active = cell(itemsTable, row, u"isActive");

    Shared_InvoiceItemEntry picker;
    picker.scancode = cell(itemsTable, row, u"scancode");
    picker.quantity = cell(itemsTable, row, u"quantity");
    picker.unitprice = cell(itemsTable, row, u"unitprice");
    picker.discountpercent = vokString();
    picker.showModal(this);
    if (picker.accepted != 1)
        return;
    // Quantity, price or product may have changed, so tax and total are computed afresh rather
    // than carried over from the row.
    LayawayLineAmounts amounts = computeLayawayLine(picker.quantity, picker.unitprice, picker.taxpercent, picker.discountpercent);
    const std::pair<const char16_t*, vokString> cells[] = {
        { u"identityitemno", picker.identityitemno },
        { u"scancode", picker.scancode },
        { u"weight", weight },
        { u"itemdescription", picker.itemdescription },
        { u"sdate", date },
        { u"quantity", picker.quantity },
        { u"unitprice", picker.unitprice },
        { u"taxrate", picker.taxpercent },
        { u"taxAmount", amounts.taxText },
        { u"itemTotal", amounts.totalText },
        { u"isActive", active },
    };
    // The values go to the row noted before the picker opened. Columns not listed above, such as
    // the layaway and customer numbers, keep what they hold.
    for (const auto& [field, value] : cells)
        itemsTable.setCellValue(row, field, value);
}

// The line leaves the screen only: a new layaway's lines are stored together by its save.
void Shared_Layaway::deleteItem()
{
    int row = 0;
    if (itemsTable.getCurrentRow(row) != 1)
        return;
    if (askQuestion(u"Are you sure you want to delete the selected item?", u"Delete Confirmation", kYesNo) != kYes)
        return;
    itemsTable.deleteCurrentRow();
}

// Works from the rows on screen, not from the database, so lines that are not yet saved count and
// rows marked N do not. The result is 1 in every case.
int Shared_Layaway::computeTotals(double& total, double& paid)
{
    LayawayTotals totals = computeLayawayTotals(gridLines(), gridPayments());
    total = totals.total;
    paid = totals.paid;
    return 1;
}

// Takes a payment only while less than the total has been paid. With a total of 120 and 50 paid,
// the dialog opens with 70 due; with 120 paid, it does not open.
void Shared_Layaway::addPayment()
{
    double total = 0;
    double paid = 0;
    computeTotals(total, paid);
    if (paid < total) {
        LayawayPaymentDialog payment(customerNumber, layawayNumber, total - paid);
        payment.showModal(this);
        if (payment.posted != 1)
            return;
        // The payment is already in the database, so the layaway is read again and both grids are
        // rebuilt from it. If that read fails, the payment stays posted and the grids keep their
        // earlier rows.
        LayawayRecord stored;
        bool found = false;
        Status status = readLayaway(layawayNumber, stored, found);
        if (!status)
            showWarning(status.text(), u"Database Error", 0);
        else if (found)
            showLayaway(stored);
        return;
    }
    // Here at least the total has been paid. A total of 0 with nothing paid gives the first
    // message, a total of 80 with 80 paid the second.
    if (paid == 0)
        showWarning(u"There is no balance on this layaway.", u"Cannot post payment.", 0);
    else
        showWarning(u"This order has already been paid in full.", u"No payment is required.", 0);
}

void Shared_Layaway::deletePayment()
{
    int row = 0;
    if (paymentsTable.getCurrentRow(row) != 1)
        return;
    if (askQuestion(u"Delete selected payment?", u"Confirm Deletion", kYesNo) != kYes)
        return;
    std::vector<LayawayPayment> payments = gridPayments();
    // The row number is used as an index into the records, so it is checked against their count
    // before the access below.
    if (row < 0 || row >= static_cast<int>(payments.size()))
        return;
    // The database goes first, and the row leaves the grid only after the delete has succeeded. A
    // failure thus leaves the payment visible.
    if (Status status = deleteLayawayPayment(layawayNumber, payments[static_cast<std::size_t>(row)]); !status) {
        showWarning(status.text(), u"Database Error", 0);
        return;
    }
    paymentsTable.deleteCurrentRow();
    // The deletion is already stored, so it must not remain as a pending change of the grid.
    paymentsTable.clearModified();
}

// The list printout shows the five shown columns: the hidden ones that carry each line's other
// values are left out of a copy of the grid.
void Shared_Layaway::printItems()
{
    // The copy is a local grid of its own, so printing does not touch the rows or the modified
    // flag of the items grid.
    vokTable printed;
    printed.setTitle(itemsTable.getTitle());
    int shown = itemsTable.getVisibleColumnCount();
    for (int index = 0; index < shown; ++index) {
        const vokGridBase::ListBaseColumn* column = itemsTable.getColumn(index);
        addColumn(printed, column->fieldName, column->title, column->requestedWidth, column->alignment, column->type);
    }
    printed.openCacheTable(0);
    for (int row = 0; row < itemsTable.getRowCount(); ++row) {
        // If a row cannot be added, nothing is printed at all rather than a list with lines left
        // out.
        if (printed.addRow() != 1)
            return;
        for (int index = 0; index < shown; ++index) {
            const vokString& field = itemsTable.getColumn(index)->fieldName;
            printed.setCurrentRowValue(field, cell(itemsTable, row, field));
        }
    }
    printed.print(0, 0);
}

int Shared_Layaway::getNextLayawayNumber(vokString& number)
{
    return getNextIdentityKey(theApplication.getDatabase(), u"IDENTITYLAYAWAYNO", number);
}

// A result of 1 means that nothing on screen is waiting to be stored, which includes the case
// where there was nothing to write. A result of 0 means that the save was refused or failed and
// the screen must stay open. offerSave and onEnterKey both decide by this.
int Shared_Layaway::saveLayaway()
{
    // Shared by the two places that find no lines: a new layaway that was never touched, and one
    // whose modified grid yields no line to store.
    auto refuseBlank = [this] {
        showWarning(u"Layaway does not contain any items.", u"Blank layaways cannot be saved.", 0);
        return 0;
    };
    if (!itemsTable.isModified()) {
        // A new layaway that never had a line is blank; otherwise nothing changed since the
        // layaway was read, or nothing is being entered: no write.
        if (isMarker(layawayNumber) && itemsTable.getRowCount() == 0)
            return refuseBlank();
        if (layawayNumber.length() > 0 && !isMarker(layawayNumber))
            viewMode();
        return 1;
    }
    if (!isMarker(layawayNumber)) {
        // A stored layaway's lines cannot be changed on screen.
        itemsTable.clearModified();
        return 1;
    }
    LayawayRecord layaway;
    layaway.number = layawayNumber;
    layaway.customerNumber = customerNumber;
    // The count is taken before gridLines reads the cells. If it differs afterwards, at least one
    // cell could not be read, and the record might hold an empty value where the grid holds a real
    // one, so nothing is stored.
    const int failedReads = itemsTable.failedReads();
    layaway.lines = gridLines();
    if (itemsTable.rowsDamaged() || itemsTable.failedReads() != failedReads) {
        showWarning(kDamagedLinesText, u"Save Error", 0);
        return 0;
    }
    if (layaway.lines.empty())
        return refuseBlank();
    // The pending number goes along so that a retry uses the number drawn by the failed attempt
    // instead of another one.
    if (Status status = saveNewLayaway(layaway, m_pendingNumber); !status) {
        // Nothing was stored: the screen keeps the layaway as it is, in its mode.
        showWarning(status.text(), u"Save Error", 0);
        return 0;
    }
    // The record went in with the marker as its number and now carries the stored one. From here
    // on the layaway counts as stored, and payments and voiding refer to this number.
    layawayNumber = layaway.number;
    LayawayRecord stored;
    bool found = false;
    if (readLayaway(layawayNumber, stored, found) && found) {
        showLayaway(stored);
    } else {
        // Stored, but not read back: the lines on screen are what was stored.
        for (int row = 0; row < itemsTable.getRowCount(); ++row)
            itemsTable.setCellValue(row, u"identitylayawayno", layawayNumber);
        itemsTable.clearModified();
    }
    viewMode();
    return 1;
}

// Gives 1 only when a layaway was dropped or voided; declining the question, having none open and
// a database failure all give 0.
int Shared_Layaway::voidLayaway()
{
    if (askQuestion(u"Are you sure you want to void this layaway?", u"Void Confirmation", kYesNo) != kYes)
        return 0;
    // A layaway still being entered exists only on screen, so dropping its lines is enough and the
    // database is not called. Its pending number is dropped with it.
    if (isMarker(layawayNumber)) {
        clearLines();
        layawayNumber = vokString();
        m_pendingNumber = vokString();
        setEditMode(0);
        return 1;
    }
    if (layawayNumber.length() == 0)
        return 0;
    // The screen is cleared only after the database has accepted the void, so a failure leaves the
    // layaway on screen with its number.
    if (Status status = voidStoredLayaway(layawayNumber); !status) {
        showWarning(status.text(), u"Database Error", 0);
        return 0;
    }
    clearLines();
    clearPayments();
    layawayNumber = vokString();
    setEditMode(0);
    return 1;
}

// A save that was asked for and failed keeps the screen open with its lines.
void Shared_Layaway::done()
{
    if (!offerSave())
        return;
    closeWindow();
}

// Unlike Done, Enter saves without asking first. With nothing open and nothing modified,
// saveLayaway gives 1 and the screen simply closes; a new layaway without lines is refused and the
// screen stays.
void Shared_Layaway::onEnterKey()
{
    if (saveLayaway() == 1)
        closeWindow();
}

bool Shared_Layaway::canClose(WindowEvent&)
{
    return offerSave();
}
