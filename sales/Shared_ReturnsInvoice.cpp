/*
 * Runs the returns screen, where the grid is the working copy of one return. newReturn and
 * loadReturn fill the screen, addItem and editItem change rows, and recalculateRows rewrites the
 * derived cells and the four totals. saveReturn copies the grid into a ReturnDocument, stores it
 * and then has the customer's balance recomputed. An empty returnNumber stands for a return not
 * yet stored, and the table's modified mark decides whether closing or loading asks to save, so
 * each path that replaces the rows has to keep both in step.
 */
#include "sales/Shared_ReturnsInvoice.h"

#include "common/CustomerBalance.h"
#include "common/DatabaseErrorText.h"
#include "common/IdentityKeys.h"
#include "common/Shared_ChoiceList.h"
#include "common/Shared_InvoiceItemEntry.h"
#include "customers/Shared_CustomerSetup.h"
#include "framework/DateHelpers.h"
#include "framework/MoneyText.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "sales/ReturnsDocument.h"
#include "widgets/PromptHelpers.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kDateColumn = 7;
constexpr int kYes = 1;
constexpr int kYesNo = 5;
constexpr char16_t kSaveQuestion[] = u"Would you like to save the current invoice?";

// The grid's columns: field, caption, share of the width, shown.
struct LineColumn {
    const char16_t* field;
    const char16_t* caption;
    int share;
    int visible;
};
// Cells are read and written by field name, so the order here affects the display alone. The
// columns with visible 0 carry values that the row needs for recalculation and saving but that the
// user does not see.
const LineColumn kLineColumns[] = {
    { u"sku", u"Sku", 1, 1 },
    { u"description", u"Description", 3, 1 },
    { u"quantity", u"Quantity", 1, 1 },
    { u"price", u"Unit\nPrice", 1, 1 },
    { u"itemno", u"itemno", 1, 0 },
    { u"invoiceno", u"invoiceno", 1, 0 },
    { u"identitysalestaxno", u"identitysalestaxno", 1, 0 },
    { u"taxrate", u"taxrate", 1, 0 },
    { u"taxamount", u"taxamount", 1, 0 },
    { u"discountpercent", u"discountpercent", 1, 0 },
    { u"discountamount", u"discountamount", 1, 0 },
    { u"location", u"location", 1, 0 },
    { u"identityemployeeno", u"identityemployeeno", 1, 0 },
};

}

// A line as the item entry dialog and the receipt give it.
struct Shared_ReturnsInvoice::PickedLine {
    // The order of these members matters: addItem and appendStoredLine fill the struct by
    // position, and as each member is a vokString, a swapped pair would still compile.
    vokString itemNumber;
    vokString sku;
    vokString description;
    vokString quantity;
    vokString price;
    vokString salesTaxNumber;
    vokString taxRate;
    vokString taxAmount;
    // The amount stands before the percentage here, while the lines built in gridToDocument take
    // the percentage first.
    vokString discountAmount;
    vokString discountPercent;
};

Shared_ReturnsInvoice::Shared_ReturnsInvoice()
{
    // Enter saves and then closes (onEnterKey), whichever buttons the edit mode enables; Escape is
    // Done.
    setDefaultButton(doneButton);
    setCancelButton(doneButton);
}

Shared_ReturnsInvoice::~Shared_ReturnsInvoice() = default;

vokButton& Shared_ReturnsInvoice::getButton(int command)
{
    switch (command) {
    case kSaveCommand:
        return saveButton;
    case kNewCommand:
        return newButton;
    case kViewCommand:
        return viewButton;
    case kVoidCommand:
        return voidButton;
    case kPrintCommand:
        return printButton;
    case kAddItemCommand:
        return addItemButton;
    case kDeleteItemCommand:
        return deleteItemButton;
    case kEditItemCommand:
        return editItemButton;
    // An unknown command yields the Done button as well, so a new command needs its own case.
    default:
        return doneButton;
    }
}

void Shared_ReturnsInvoice::buildUI(WindowEvent&)
{
    setSize(1024, 738);
    setTitle(u"Returns Invoice");
    setMaximized();
    setUpButton(saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_save.gif");
    setUpButton(doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    setUpButton(newButton, this, u"LBL_New", kNewCommand, u"\\button_new.gif");
    setUpButton(viewButton, this, u"LBL_View", kViewCommand, u"\\button_find.gif");
    setUpButton(voidButton, this, u"LBL_Void", kVoidCommand, u"\\button_void.gif");
    setUpButton(printButton, this, u"LBL_Print", kPrintCommand, u"\\button_print.gif");
    setUpButton(addItemButton, this, u"LBL_Add_Item", kAddItemCommand, u"\\button_add.gif");
    setUpButton(deleteItemButton, this, u"LBL_Delete_Item", kDeleteItemCommand, u"\\button_delete.gif");
    setUpButton(editItemButton, this, u"LBL_Edit_Item", kEditItemCommand, u"\\button_edit.gif");

    tabs.setAlignment(1);
    tabs.addTab(u"Order", 1, &headerPanel, 0, vokString());
    tabs.addTab(u"Customer", 2, &customerPanel, 0, vokString());

    // Without a content pane the placing is skipped, but the label and the table below are still
    // set up, so the grid's columns exist either way.
    if (vokTablePanel* pane = getContentPane()) {
        pane->setInsets(20, 20, 20, 20);
        for (int width : { vokTablePanel::kFillSize, 50, vokTablePanel::kFillSize, 10, 150 })
            pane->addColumn(width);
        int row = theApplication.getRowHeight();
        // Sixteen rows: the tabs span rows 0 to 5 and the table rows 6 to 15. The buttons in
        // column 4 are placed by these row numbers, so a height added or removed here shifts them
        // all.
        for (int height : { row, row, row, row, row, 50, vokTablePanel::kFillSize, row, row, vokTablePanel::kFillSize, row,
                 row, row, vokTablePanel::kFillSize, row, row })
            pane->addRow(height);
        pane->add(&tabs, 0, 0, 3, 6, 0);
        pane->add(&itemsTable, 0, 6, 3, 10, 0);
        pane->add(&newButton, 4, 1, 1, 1, 0);
        pane->add(&viewButton, 4, 2, 1, 1, 0);
        pane->add(&voidButton, 4, 3, 1, 1, 0);
        pane->add(&printButton, 4, 4, 1, 1, 0);
        pane->add(&receiptLabel, 4, 7, 1, 1, 0);
        pane->add(&receiptNumberField, 4, 8, 1, 1, 0);
        pane->add(&addItemButton, 4, 10, 1, 1, 0);
        pane->add(&deleteItemButton, 4, 11, 1, 1, 0);
        pane->add(&editItemButton, 4, 12, 1, 1, 0);
        pane->add(&saveButton, 4, 14, 1, 1, 0);
        pane->add(&doneButton, 4, 15, 1, 1, 0);
    }
    receiptLabel.setText(u"LBL_Receipt_Number");
    receiptLabel.setAlignment(kCentred);
    receiptLabel.setFont(u"Arial", 10, 1, 0);

    itemsTable.setTitle(u"LBL_Customer_Returns");
    for (const LineColumn& column : kLineColumns)
        itemsTable.addColumn(column.field, column.caption, column.share, kCentred, 0, kTextColumn, vokString(), 0, 0,
            vokColor::white(), vokColor::black(), column.visible, 0, 0, 0, 0, vokString(), vokString(), 255);
    itemsTable.openCacheTable(1);
    receiptNumberField.setEnabled(0);
    // No return is on screen yet, so the buttons that act on one start disabled.
    setEditMode(0);
}

void Shared_ReturnsInvoice::setEditMode(int flag)
{
    // New, View and Done are left out on purpose of this switch: they must work while no return is
    // open.
    for (vokButton* button : { &voidButton, &printButton, &addItemButton, &deleteItemButton, &editItemButton, &saveButton })
        button->setEnabled(flag);
}

void Shared_ReturnsInvoice::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kSaveCommand:
        saveReturn();
        return;
    case kDoneCommand:
        requestClose();
        return;
    case kNewCommand:
        newReturn();
        return;
    case kViewCommand:
        viewReturn();
        return;
    case kVoidCommand:
        voidReturn();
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
    default:
        return;
    }
}

void Shared_ReturnsInvoice::showCustomer(const vokString& number)
{
    // The result of the read is not tested, so the number is shown even for a customer who cannot
    // be read.
    ReturnCustomer customer;
    readReturnCustomer(number, customer);
    customerPanel.clear();
    customerPanel.setCustomerNo(number);
    customerPanel.setCustomerName(customer.name);
    customerPanel.setCurrentBalance(customer.balance);
    customerPanel.setPaymentTerm(customer.paymentTerm);
}

int Shared_ReturnsInvoice::newReturn()
{
    // The customer is chosen before anything is changed, so backing out here leaves the return on
    // screen as it was.
    vokString chosen = chooseCustomerFromSetup(this);
    if (chosen.length() == 0)
        return 0;
    // Emptied before the question: after a No, or a cancelled prompt, applyReceipt must not find
    // the receipt of an earlier return.
    receiptNumberField.setText(vokString());
    if (askQuestion(u"Does the customer have the original sales receipt?", vokString(), kYesNo) == kYes) {
        vokString receipt;
        int password = 0;
        if (promptForString(this, u"Please enter the original sales receipt#", receipt, password, vokString()) == 1)
            receiptNumberField.setText(receipt);
    }
    // Both numbers are dropped together. A returnNumber left over would make the next save write
    // to the earlier return, and a pendingNumber left over belongs to another return's failed
    // save.
    returnNumber = vokString();
    pendingNumber = vokString();
    customerNumber = chosen;
    showCustomer(chosen);
    headerPanel.clear();
    headerPanel.setOrderDate(getTodayDate());
    headerPanel.setOrderStatus(u"New Invoice");
    headerPanel.setSalesRepresentative(theApplication.getUserName());
    itemsTable.deleteAllRows();
    // Comes after the rows are deleted, so that emptying the grid does not itself count as a
    // change to be saved.
    itemsTable.clearModified();
    setEditMode(1);
    return 1;
}

int Shared_ReturnsInvoice::viewReturn()
{
    Shared_ChoiceList chooser;
    chooser.setTitle(u"LBL_Please_select_a_return_invoice");
    chooser.setTableName(u"returns_header");
    chooser.addFilterColumn(u"isActive", u"<>", u"N", 0);
    chooser.addGridColumn(u"identityinvoiceno", u"Invoice#", 100, kTextColumn);
    chooser.addGridColumn(u"sdate", u"Invoice Date", 120, kDateColumn);
    chooser.setKeyColumn(u"identityinvoiceno");
    vokString chosen;
    if (chooser.choose(this, chosen) != 1)
        return 0;
    // Stored lines carry their own prices and discounts. A receipt number left here would let
    // applyReceipt replace them as soon as such a line is edited.
    receiptNumberField.setText(vokString());
    if (loadReturn(chosen) != 1)
        return 0;
    // Filling the grid row by row is not a change by the user; with the mark cleared, closing
    // right after viewing asks nothing.
    itemsTable.clearModified();
    setEditMode(1);
    return 1;
}

int Shared_ReturnsInvoice::deleteItem()
{
    int row = 0;
    if (itemsTable.getCurrentRow(row) != 1)
        return 0;
    // The totals are not adjusted here; saveReturn and getTotals each run recalculateRows before
    // they use the grid.
    if (askQuestion(u"Are you sure you want to delete the selected item?", u"Delete Confirmation", kYesNo) == kYes)
        itemsTable.deleteCurrentRow();
    return 0;
}

int Shared_ReturnsInvoice::printItems()
{
    itemsTable.print(0, 0);
    return 1;
}

bool Shared_ReturnsInvoice::canClose(WindowEvent&)
{
    if (!itemsTable.isModified())
        return true;
    // Answering No closes the window and gives up the changes; after Yes, the save has to succeed
    // for the window to close.
    if (askQuestion(kSaveQuestion, u"Save Confirmation", kYesNo) != kYes)
        return true;
    return saveReturn() == 1;
}

void Shared_ReturnsInvoice::onEnterKey()
{
    // A successful save has already cleared the modified mark, so canClose has nothing left to
    // ask. After a failure the window stays open with its lines.
    if (saveReturn() == 1)
        closeWindow();
}

// Lines.

// The cells of a line and the fields of the line they hold.
const std::vector<std::pair<const char16_t*, vokString Shared_ReturnsInvoice::PickedLine::*>>&
Shared_ReturnsInvoice::lineCells()
{
    // One table serves both directions, rowLine for reading and setCurrentLine for writing, so a
    // field added here is carried both ways. The cells invoiceno and identityemployeeno are
    // missing because they do not come from the picked item; setCurrentLine writes them itself.
    static const std::vector<std::pair<const char16_t*, vokString PickedLine::*>> cells = {
        { u"sku", &PickedLine::sku },
        { u"itemno", &PickedLine::itemNumber },
        { u"description", &PickedLine::description },
        { u"quantity", &PickedLine::quantity },
        { u"price", &PickedLine::price },
        { u"identitysalestaxno", &PickedLine::salesTaxNumber },
        { u"taxrate", &PickedLine::taxRate },
        { u"taxamount", &PickedLine::taxAmount },
        { u"discountamount", &PickedLine::discountAmount },
        { u"discountpercent", &PickedLine::discountPercent },
    };
    return cells;
}

Shared_ReturnsInvoice::PickedLine Shared_ReturnsInvoice::rowLine(int row)
{
    PickedLine line;
    // Results of the single reads are not tested here; saveReturn compares the table's count of
    // failed reads before and after instead.
    for (const auto& [field, member] : lineCells())
        itemsTable.getCellValue(row, field, line.*member);
    return line;
}

void Shared_ReturnsInvoice::applyReceipt(PickedLine& line)
{
    // The sale's line is found by receipt number and sku, so line.sku must be set before this
    // call. Without a match the line keeps the values it came with; with one, price, tax and
    // discount come from the sale, while item, description and quantity stay as picked.
    ReceiptLine sold;
    if (lookupReceiptLine(receiptNumberField.getText(), line.sku, sold) != 1)
        return;
    line.price = sold.price;
    line.taxRate = sold.taxRate;
    line.taxAmount = sold.taxAmount;
    line.discountAmount = sold.discountAmount;
    line.discountPercent = sold.discountPercent;
}

void Shared_ReturnsInvoice::setCurrentLine(const PickedLine& line)
{
    // Writes to the table's current row, so callers must have that row current: addItem and
    // appendStoredLine call this straight after addRow, editItem after getCurrentRow.
    for (const auto& [field, member] : lineCells())
        itemsTable.setCurrentRowValue(field, line.*member);
    // Still empty on lines added before the first save. That does no harm to saving, since
    // gridToDocument takes the number from returnNumber and not from this cell.
    itemsTable.setCurrentRowValue(u"invoiceno", returnNumber);
    itemsTable.setCurrentRowValue(u"identityemployeeno", theApplication.getEmployeeNumber());
}

int Shared_ReturnsInvoice::addItem()
{
    PickedLine line;
    {
        // The inner block ends the dialog's life before the receipt lookup and the grid changes
        // begin; what is needed from it is copied into line first.
        Shared_InvoiceItemEntry picker;
        picker.showModal(this);
        if (picker.accepted != 1)
            return 0;
        // Filled by position. The two empty strings are the tax amount and the discount amount,
        // which the dialog does not give: the receipt may supply them, and recalculateRows writes
        // both cells afterwards.
        line = { picker.identityitemno, picker.scancode, picker.itemdescription, picker.quantity, picker.unitprice,
            picker.identitysalestaxno, picker.taxpercent, vokString(), vokString(), picker.discountpercent };
    }
    // Has to run before setCurrentLine, which copies the line into the cells; a later lookup would
    // not reach the grid.
    applyReceipt(line);
    if (itemsTable.addRow() != 1)
        return 0;
    setCurrentLine(line);
    recalculateRows();
    return 1;
}

int Shared_ReturnsInvoice::editItem()
{
    int row = 0;
    if (itemsTable.getCurrentRow(row) != 1)
        return 0;
    // The whole row is read first because the dialog covers part of it: the tax amount and
    // discount amount keep the row's values unless the receipt replaces them.
    PickedLine line = rowLine(row);
    {
        Shared_InvoiceItemEntry picker;
        picker.identityitemno = line.itemNumber;
        picker.scancode = line.sku;
        picker.itemdescription = line.description;
        picker.quantity = line.quantity;
        picker.unitprice = line.price;
        // The dialog is given the tax code but not the rate; the rate is taken back from it
        // together with the code below.
        picker.identitysalestaxno = line.salesTaxNumber;
        picker.discountpercent = line.discountPercent;
        picker.showModal(this);
        // Cancelling leaves the row untouched, since line is a copy and nothing has been written
        // to the table yet.
        if (picker.accepted != 1)
            return 0;
        line.itemNumber = picker.identityitemno;
        line.sku = picker.scancode;
        line.description = picker.itemdescription;
        line.quantity = picker.quantity;
        line.price = picker.unitprice;
        line.salesTaxNumber = picker.identitysalestaxno;
        line.taxRate = picker.taxpercent;
        line.discountPercent = picker.discountpercent;
    }
    applyReceipt(line);
    setCurrentLine(line);
    recalculateRows();
    return 1;
}

void Shared_ReturnsInvoice::recalculateRows()
{
    // Zeroed before the row count is asked for, so a count that fails leaves zero totals and not
    // those of an earlier grid.
    subtotal = 0.0;
    taxTotal = 0.0;
    discountTotal = 0.0;
    total = 0.0;
    int count = 0;
    if (itemsTable.getRowCount(count) != 1)
        return;
    // Two passes: every row is gathered first, computeReturnTotals works on them together, and the
    // results are written back. Each row is pushed even if a cell could not be read, so that index
    // n in the results still means grid row n.
    std::vector<RowCells> rows;
    for (int row = 0; row < count; ++row) {
        RowCells cells;
        itemsTable.getCellValue(row, u"quantity", cells.quantity);
        itemsTable.getCellValue(row, u"price", cells.unitPrice);
        itemsTable.getCellValue(row, u"taxrate", cells.taxRate);
        itemsTable.getCellValue(row, u"discountpercent", cells.discountPercent);
        itemsTable.getCellValue(row, u"discountamount", cells.discountAmount);
        rows.push_back(cells);
    }
    ReturnTotals totals = computeReturnTotals(rows);
    for (int row = 0; row < count; ++row) {
        const RowAmounts& amounts = totals.rows[static_cast<std::size_t>(row)];
        // The percentage is replaced just where the calculation derived it; elsewhere the text
        // that was entered stays as it is.
        if (amounts.percentDerived)
            itemsTable.setCellValue(row, u"discountpercent", amounts.discountPercentText);
        itemsTable.setCellValue(row, u"taxamount", moneyText(amounts.tax));
        itemsTable.setCellValue(row, u"discountamount", moneyText(amounts.discount));
    }
    // The totals come from the computed numbers, not from adding up the cells, which hold
    // formatted text.
    subtotal = totals.subtotal;
    taxTotal = totals.tax;
    discountTotal = totals.discount;
    total = totals.total;
}

int Shared_ReturnsInvoice::getTotals(double& totalOut, double& zero, double& subtotalOut, double& tax, double& discount)
{
    // Recalculated on each call, so the figures match the grid even after a row was deleted. The
    // second output is 0.0 in every case.
    recalculateRows();
    totalOut = total;
    zero = 0.0;
    subtotalOut = subtotal;
    tax = taxTotal;
    discount = discountTotal;
    return 1;
}

// Storage.

int Shared_ReturnsInvoice::getNextReturnNumber(vokString& number)
{
    return getNextIdentityKey(theApplication.getDatabase(), u"IDENTITYINVOICENO", number);
}

void Shared_ReturnsInvoice::gridToDocument(ReturnDocument& document)
{
    // Empty for a new return; saveReturn reads document.number back after storing.
    document.number = returnNumber;
    document.customerNumber = customerNumber;
    int count = itemsTable.getRowCount();
    for (int row = 0; row < count; ++row) {
        PickedLine line = rowLine(row);
        // Filled by position, with the percentage before the amount, the reverse of PickedLine.
        // The tax amount and the sales tax code are not passed on; the tax rate is.
        document.lines.push_back({ line.itemNumber, line.sku, line.description, line.quantity, line.price, line.taxRate,
            line.discountPercent, line.discountAmount });
    }
}

void Shared_ReturnsInvoice::recalculateBalance()
{
    // A customer who is gone has no balance to keep.
    ReturnCustomer customer;
    if (readReturnCustomer(customerNumber, customer) != 1)
        return;
    vokString balance;
    if (Status status = recalculateCustomerBalance(theApplication.getDatabase(), customerNumber, balance); !status)
        showError(vokString(u"The customer's balance could not be recomputed.\n\n") + status.text(), u"Database Error", 0);
}

int Shared_ReturnsInvoice::saveReturn()
{
    // Taken before recalculateRows, so that a read failing there or in gridToDocument raises the
    // count above this value. With 2 failures before and 3 after, the save is refused; 2 and 2
    // lets it go on.
    const int failedReads = itemsTable.failedReads();
    recalculateRows();
    // This refuses an empty new return. A stored return whose lines were all deleted has a number
    // and passes.
    if (returnNumber.toInt() == 0 && itemsTable.getRowCount() <= 0) {
        showError(kBlankReturnText, u"Blank invoice cannot be saved.", 0);
        return 0;
    }
    ReturnDocument document;
    gridToDocument(document);
    // Checked once all cells have been read and before anything is stored, so that a row read
    // incompletely cannot replace good stored data.
    if (itemsTable.rowsDamaged() || itemsTable.failedReads() != failedReads) {
        showError(kDamagedLinesText, u"Database Error", 0);
        return 0;
    }
    if (Status status = saveReturnDocument(document, pendingNumber); !status) {
        // Nothing was stored: the lines stay on screen with their changes.
        showError(status.text(), u"Database Error", 0);
        return 0;
    }
    // Taken from the document because a new return gets its number during the save. Without this
    // line a second save would again be treated as that of a new return.
    returnNumber = document.number;
    setEditMode(1);
    // Runs after the return is stored, so the balance is computed with it in place. A failure here
    // shows its own message, and the save still reports 1.
    recalculateBalance();
    itemsTable.clearModified();
    showInfo(u"Invoice saved!.", u"Status.", 0);
    return 1;
}

void Shared_ReturnsInvoice::appendStoredLine(const ReturnLine& line)
{
    // The line's tax and its sales tax code are not stored: the row rule gives the tax again.
    if (itemsTable.addRow() == 1)
        setCurrentLine({ line.itemNumber, line.sku, line.description, line.quantity, line.price, vokString(), line.taxRate,
            vokString(), line.discountAmount, line.discountPercent });
}

// The screen changes only once the return has been read: one that cannot be read leaves the
// screen as it was.
int Shared_ReturnsInvoice::loadReturn(vokString number)
{
    // The question comes up for changed lines alone. Yes requires a successful save before going
    // on; No lets the load replace the changes. The number is passed by value because saveReturn
    // assigns returnNumber: a caller passing getReturnNumber() by reference would see its argument
    // change midway.
    if (itemsTable.isModified() && askQuestion(kSaveQuestion, u"Save Confirmation", kYesNo) == kYes && saveReturn() != 1)
        return 0;
    ReturnDocument document;
    if (loadReturnDocument(number, document) != 1) {
        showWarning(vokString(u"Return ") + number + u" cannot be read.", u"Database Error", 0);
        return 0;
    }
    itemsTable.deleteAllRows();
    // Must be set before the lines are appended, since setCurrentLine writes it into each row.
    returnNumber = number;
    // A stored return has its number already; one drawn for an unsaved return must not be carried
    // into it.
    pendingNumber = vokString();
    customerNumber = document.customerNumber;
    itemsTable.setTitle(vokString(u"Invoice Number: ") + number);
    showCustomer(customerNumber);
    headerPanel.clear();
    headerPanel.setOrderDate(document.date);
    // The status field shows the number of a stored return, where newReturn shows the words New
    // Invoice.
    headerPanel.setOrderStatus(number);
    headerPanel.setSalesRepresentative(theApplication.getUserName());
    // Painting is off while rows are added, sparing a redraw for each one. A return placed between
    // here and the matching call below would leave the table unpainted.
    itemsTable.setPaintEnabled(0);
    for (const ReturnLine& line : document.lines)
        appendStoredLine(line);
    itemsTable.setPaintEnabled(1);
    // Needed after the last line: the stored lines arrive without a tax amount, and this fills it
    // in and sets the totals.
    recalculateRows();
    return 1;
}

int Shared_ReturnsInvoice::voidReturn()
{
    // A return without a number has nothing stored that could be voided.
    if (returnNumber.toInt() == 0)
        return 0;
    if (askQuestion(u"Are you sure you want to void this invoice?", u"Void Confirmation", kYesNo) != kYes)
        return 0;
    // On failure the screen is left alone, with the lines and the number still in place for
    // another try.
    if (Status status = voidReturnDocument(returnNumber); !status) {
        showError(status.text(), u"Database Error", 0);
        return 0;
    }
    // Comes after the void so that the balance reflects it. It relies on customerNumber, which
    // must therefore still be that of the voided return.
    recalculateBalance();
    itemsTable.deleteAllRows();
    // Otherwise closing the window would offer to save the rows just removed.
    itemsTable.clearModified();
    returnNumber = vokString();
    pendingNumber = vokString();
    // Disabling Save does not stop the Enter key, which calls saveReturn directly. With the number
    // emptied and no rows left, that call ends at the blank invoice message.
    setEditMode(0);
    receiptNumberField.setText(vokString());
    return 1;
}
