/*
 * Runs the invoice screen: it lays out the tabs, the line grid, the totals and the command
 * buttons, and turns clicks and cell edits into grid changes or calls on the document manager.
 * While the user works, the grid holds the lines; recalculate works out their amounts, and
 * saveInvoice copies the grid and the blocks into m_document, which stores them. Loading goes the
 * other way, from m_document into the blocks and the grid. The grid's modified flag decides
 * whether leaving an invoice raises the save question, so loading and recalculating leave it clear
 * when the user has changed nothing. setState fits the controls to the document: idle, new, viewed
 * or read-only.
 */
#include "sales/Shared_InvoicePanel.h"

#include "common/COMPANYPROFILE.h"
#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "common/INVENTORYINFO.h"
#include "common/ItemLookup.h"
#include "common/RowLookup.h"
#include "common/Shared_ChoiceList.h"
#include "common/Shared_InvoiceItemEntry.h"
#include "customers/Shared_CustomerSetup.h"
#include "customers/Shared_Payment.h"
#include "framework/DateHelpers.h"
#include "framework/Event.h"
#include "framework/MoneyText.h"
#include "framework/vokApplication.h"
#include "reports/vokMasterDetailReportDialog.h"
#include "sales/InvoiceCustomer.h"
#include "sales/InvoicePrintout.h"
#include "sales/InvoiceScreenTotals.h"
#include "widgets/PromptHelpers.h"

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kNumberColumn = 6;
// Passed to askQuestion, whose answer is then compared with kYes; an answer other than kYes counts
// as a no.
constexpr int kYesNo = 5;
constexpr int kYes = 1;

// Marks the one shipping line: addShippingLine writes it and looks for it before adding another,
// and editItem tests it to ask for a charge instead of opening the item dialog.
constexpr char16_t kShippingScanCode[] = u"SHIPPING";
constexpr char16_t kShippingItemNo[] = u"99999999";
// The caption doubles as the button's mode: actionPerformed clears the screen when the text ends
// in "Clear_Screen" and otherwise may close the window, so a new wording must keep that ending.
constexpr char16_t kClearScreenText[] = u"LBL_Clear_Screen";

// The quantities and unit prices typed into the lines' cells, as the item entry dialog takes
// them (a line's discount is worked out again from its percent); the first that is not fills the
// failure, which names the cell's column and the line's item.
bool checkLineFigures(vokTable& grid, FieldFailure& failure)
{
    struct Figure {
        const char16_t* field;
        const char16_t* name;
        FieldKind kind;
        DecimalBounds bounds;
    };
    // A quantity may be negative, down to -999999, while a unit price starts at 0.
    const Figure figures[] = {
        { u"quantity", u"Quantity of ", FieldKind::Quantity, { -999999, 999999, 4 } },
        { u"unitprice", u"Unit Price of ", FieldKind::Money, { 0, 99999, 4 } },
    };
    // Rows are checked from the top and the quantity before the price, so one failure is reported
    // at a time. A bad quantity on the item "Lamp" is named "Quantity of Lamp". An empty grid
    // passes.
    for (int row = 0; row < grid.getRowCount(); ++row) {
        vokString item;
        grid.getCellValue(row, u"itemdescription", item);
        for (const Figure& figure : figures) {
            vokString text;
            grid.getCellValue(row, figure.field, text);
            FieldRule rule(vokString(figure.name) + item, figure.kind);
            rule.bounds = figure.bounds;
            if (!checkField(rule, text, failure))
                return false;
        }
    }
    return true;
}

InvoiceAddress addressOf(Shared_InvoiceAddressPanel& block)
{
    // The order must follow the members of InvoiceAddress (name, street, city, state, zipcode):
    // all five are texts, so a swapped pair would still compile and be stored in the wrong fields.
    return { block.getAddressName(), block.getStreet(), block.getCity(), block.getState(), block.getZipcode() };
}

InvoicePaymentsReportOpener& paymentsReportOpener()
{
    // A local static is built on first use, so the opener can be set from another file's start-up
    // code without depending on the order in which globals are built.
    static InvoicePaymentsReportOpener opener;
    return opener;
}

// Fixes the settings that the line columns have in common, leaving the caller those that differ. A
// column with visible 0 is not shown but still holds a value for each row.
void addLineColumn(vokTable& grid, const vokString& field, const vokString& title, int width, int alignment, int type, int visible)
{
    grid.addColumn(field, title, width, alignment, 1, type, vokString(), 0, 0, vokColor::white(), vokColor::black(), visible, 0,
        0, 0, 0, vokString(), vokString(), 255);
}

}

void setInvoicePaymentsReportOpener(InvoicePaymentsReportOpener opener)
{
    // One opener serves every panel of the program, and a later call replaces the earlier one.
    // While none is set, showPostedPayments does nothing and returns 0.
    paymentsReportOpener() = std::move(opener);
}

Shared_InvoicePanel::Shared_InvoicePanel()
{
    buildPanel();
}

Shared_InvoicePanel::~Shared_InvoicePanel() = default;

// The clear button answers its own command and any unknown one too, so the reference is valid for
// every number; a caller cannot tell a wrong command from the result.
vokButton& Shared_InvoicePanel::getButton(int command)
{
    switch (command) {
    case kSaveCommand:
        return m_saveButton;
    case kNewOrderCommand:
        return m_newOrderButton;
    case kViewOrderCommand:
        return m_viewOrderButton;
    case kVoidOrderCommand:
        return m_voidOrderButton;
    case kPrintOrderCommand:
        return m_printOrderButton;
    case kAddItemCommand:
        return m_addItemButton;
    case kDeleteItemCommand:
        return m_deleteItemButton;
    case kEditItemCommand:
        return m_editItemButton;
    case kPostPaymentCommand:
        return m_postPaymentButton;
    case kAddShippingCommand:
        return m_addShippingButton;
    case kPostedPaymentsCommand:
        return m_postedPaymentsButton;
    case kAddMultipleItemsCommand:
        return m_addMultipleItemsButton;
    default:
        return m_clearButton;
    }
}

void Shared_InvoicePanel::buildPanel()
{
    // The invoice view is complete, and idle, before it becomes a card. The two cards share the
    // same space, and showItemSelection and choosingFinished switch between them.
    buildInvoiceView();
    m_itemSelectionView.addColumn(kFillSize);
    m_itemSelectionView.addRow(kFillSize);
    m_itemSelectionView.add(&m_itemSelector, 0, 0, 1, 1, 0);
    m_cardPanel.addCard(u"InvoiceView", &m_invoiceView);
    m_cardPanel.addCard(u"ItemSelectionView", &m_itemSelectionView);
    addColumn(kFillSize);
    addRow(kFillSize);
    add(&m_cardPanel, 0, 0, 1, 1, 0);
    // The selector reports back through itemChosen for a picked item and choosingFinished when the
    // user is done.
    m_itemSelector.setListener(this);
}

void Shared_InvoicePanel::buildInvoiceView()
{
    // The order matters: the layout's columns and rows exist before parts are placed in them, and
    // the buttons and the grid are set up before setState enables or locks them.
    setUpTabs();
    layOutInvoiceView();
    placeOrderParts();
    setUpCommandButtons();
    setUpLinesGrid();
    // Idle leaves the commands on a document disabled. New Order and View Order are not touched by
    // setState, so they remain the ways to start work.
    setState(State::Idle);
    m_skuField.setActionHandler(this);
}

// The order, customer, shipping and address blocks as tabs; those of shipping show in shipping
// mode only.
void Shared_InvoicePanel::setUpTabs()
{
    m_tabPane.addTab(u"Order", 1, &m_headerBlock, 0, vokString());
    m_tabPane.addTab(u"Customer", 2, &m_customerBlock, 0, vokString());
    m_tabPane.addTab(u"Shipping Info", 5, &m_shippingBlock, 0, vokString());
    m_tabPane.addTab(u"Bill-To", 3, &m_billToBlock, 0, vokString());
    m_tabPane.addTab(u"Ship-To", 4, &m_shipToBlock, 0, vokString());
    // Comes after the tabs are added, because setShippingMode finds them by their titles.
    setShippingMode(shippingMode);
    // No customer is shown yet, so both blocks start with owner number 0; showCustomer puts the
    // customer's number in its place. "B" marks the bill-to block and "S" the ship-to block.
    m_billToBlock.setAddressOwner(u"B", u"C", u"0");
    m_shipToBlock.setAddressOwner(u"S", u"C", u"0");
}

// Seven columns for the tabs, the lines and the totals, then the logo's and the buttons'; rows for
// the tabs, the SKU, the lines and the totals.
void Shared_InvoicePanel::layOutInvoiceView()
{
    // These are columns 0 to 6. The next loop adds 7 to 10: a gap, the logo's column, another gap
    // and the buttons' column, 140 wide. The column numbers in placeOrderParts and
    // setUpCommandButtons count on this.
    for (int column = 0; column < 7; ++column)
        m_invoiceView.addColumn(kFillSize);
    for (int width : { 5, kFillSize, 5, 140 })
        m_invoiceView.addColumn(width);
    // Rows alternate between a 23 high content row and a 2 high gap. The five pairs make rows 0 to
    // 9, the next three heights rows 10 to 12, the three pairs rows 13 to 18, the filling row is
    // 19 and the last four pairs are 20 to 27. Inserting a row shifts every part placed below it.
    for (int pair = 0; pair < 5; ++pair) {
        m_invoiceView.addRow(23);
        m_invoiceView.addRow(2);
    }
    for (int height : { 50, 20, 23 })
        m_invoiceView.addRow(height);
    for (int pair = 0; pair < 3; ++pair) {
        m_invoiceView.addRow(2);
        m_invoiceView.addRow(23);
    }
    // Row 19 takes up the spare height. The grid spans rows 14 to 25 and so grows with the window,
    // while the buttons and the totals keep their height.
    m_invoiceView.addRow(kFillSize);
    for (int pair = 0; pair < 4; ++pair) {
        m_invoiceView.addRow(2);
        m_invoiceView.addRow(23);
    }
}

// The tabs and the logo, the SKU field, the lines and the totals.
void Shared_InvoicePanel::placeOrderParts()
{
    m_invoiceView.add(&m_tabPane, 0, 0, 7, 11, 0);
    m_companyLogo.setImage(theApplication.getImagesDirectory() + u"\\company_logo.gif", 1);
    m_invoiceView.add(&m_companyLogo, 8, 2, 1, 9, 0);
    m_invoiceView.add(&m_separator, 0, 11, 11, 1, 0);
    m_skuLabel.setText(u"LBL_SKU (BARCODE):");
    m_skuLabel.setAlignment(kRight);
    m_invoiceView.add(&m_skuLabel, 0, 12, 2, 1, 0);
    m_invoiceView.add(&m_skuField, 2, 12, 7, 1, 0);
    m_invoiceView.add(&m_grid, 0, 14, 9, 12, 0);
    const char16_t* captions[] = { u"LBL_Subtotal:", u"LBL_Tax:", u"LBL_Discount:", u"LBL_Total:" };
    const int captionColumns[] = { 0, 2, 4, 6 };
    // The total's value goes to column 8 because column 7 is only a 5 wide gap. The order of
    // subtotal, tax, discount and total must match the sums that recalculate writes into these
    // labels.
    const int valueColumns[] = { 1, 3, 5, 8 };
    for (int index = 0; index < 4; ++index) {
        m_captionLabels[index].setText(captions[index]);
        m_captionLabels[index].setAlignment(kRight);
        m_valueLabels[index].setBorders(1);
        m_invoiceView.add(&m_captionLabels[index], captionColumns[index], 27, 1, 1, 0);
        m_invoiceView.add(&m_valueLabels[index], valueColumns[index], 27, 1, 1, 0);
    }
}

// The buttons down the right-hand column, each at its row.
void Shared_InvoicePanel::setUpCommandButtons()
{
    struct ButtonRow {
        vokButton* button;
        int command;
        const char16_t* text;
        const char16_t* picture;
        int row;
    };
    // Each row number must be a 23 high row of layOutInvoiceView: 0 to 8 by twos, 12 to 18 by
    // twos, then 21 to 27 by twos. A button put on a row between them, such as 13, would get only
    // 2 of height.
    const ButtonRow buttons[] = {
        { &m_saveButton, kSaveCommand, u"LBL_Save", u"\\button_save.gif", 23 },
        { &m_clearButton, kClearCommand, kClearScreenText, u"\\button_cancel.gif", 27 },
        { &m_newOrderButton, kNewOrderCommand, u"LBL_New_Order", u"\\button_new.gif", 0 },
        { &m_viewOrderButton, kViewOrderCommand, u"LBL_View_Order", u"\\button_open.gif", 2 },
        { &m_voidOrderButton, kVoidOrderCommand, u"LBL_Void_Order", u"\\button_delete.gif", 4 },
        { &m_printOrderButton, kPrintOrderCommand, u"LBL_Print_Order", u"\\button_print.gif", 25 },
        { &m_addItemButton, kAddItemCommand, u"LBL_Add_Item", u"\\button_add.gif", 12 },
        { &m_deleteItemButton, kDeleteItemCommand, u"LBL_Delete_Item", u"\\button_delete.gif", 16 },
        { &m_editItemButton, kEditItemCommand, u"LBL_Edit_Item", u"\\button_edit.gif", 18 },
        { &m_postPaymentButton, kPostPaymentCommand, u"LBL_Post_Payment", u"\\button_payment.gif", 21 },
        { &m_addShippingButton, kAddShippingCommand, u"LBL_Add_Shipping", nullptr, 6 },
        { &m_postedPaymentsButton, kPostedPaymentsCommand, u"LBL_Posted_Payments", u"\\button_postedpayments.gif", 8 },
        { &m_addMultipleItemsButton, kAddMultipleItemsCommand, u"LBL_Add_Multiple_Items", u"\\button_add.gif", 14 },
    };
    for (const ButtonRow& row : buttons) {
        row.button->setText(row.text);
        row.button->setCommandId(row.command);
        row.button->setActionHandler(this);
        // The shipping button has no picture, and adding a null pointer to the directory text must
        // be avoided.
        if (row.picture)
            row.button->setImage(theApplication.getImagesDirectory() + row.picture, 1);
        m_invoiceView.add(row.button, 10, row.row, 1, 1, 0);
    }
    if (shippingMode == 0)
        m_addShippingButton.setVisible(0);
}

// The lines' grid: its visible columns, then those the lines carry unseen, over scratch rows.
void Shared_InvoicePanel::setUpLinesGrid()
{
    m_grid.setTitle(u"LBL_Order_Items");
    struct ColumnRow {
        const char16_t* title;
        const char16_t* field;
        int width;
        int alignment;
        int type;
        int visible;
    };
    // The hidden columns carry what a line needs but the user does not see, such as its item
    // number, employee, tax code and tax rate. recalculate and saveInvoice read them by field
    // name, so a column dropped here would lose its value between loading and saving.
    const ColumnRow columns[] = {
        { u"SKU#", u"scancode", 2, kLeft, kTextColumn, 1 },
        { u"Description", u"itemdescription", 4, kLeft, kTextColumn, 1 },
        { u"Quantity", u"quantity", 2, kRight, kNumberColumn, 1 },
        { u"Unit\nPrice", u"unitprice", 2, kRight, kNumberColumn, 1 },
        { u"Tax\nAmount", u"taxamount", 2, kRight, kTextColumn, 1 },
        { u"Discount\nAmount", u"discountamount", 2, kRight, kNumberColumn, 1 },
        { u"Item\nTotal", u"itemtotal", 2, kRight, kTextColumn, 1 },
        { u"identityemployeeno", u"identityemployeeno", 1, kLeft, kTextColumn, 0 },
        { u"identityitemno", u"identityitemno", 1, kLeft, kTextColumn, 0 },
        { u"commissionamount", u"commissionamount", 1, kLeft, kTextColumn, 0 },
        { u"shippedby", u"shippedby", 1, kLeft, kTextColumn, 0 },
        { u"taxrate", u"taxrate", 1, kLeft, kTextColumn, 0 },
        { u"discountpercent", u"discountpercent", 1, kLeft, kTextColumn, 0 },
        { u"duedate", u"duedate", 1, kLeft, kTextColumn, 0 },
        { u"identitysalestaxno", u"identitysalestaxno", 1, kLeft, kTextColumn, 0 },
        { u"ShippedQuantity", u"shippedquantity", 1, kRight, kTextColumn, 0 },
        { u"isservice", u"isservice", 1, kLeft, kTextColumn, 0 },
    };
    for (const ColumnRow& column : columns)
        addLineColumn(m_grid, column.field, column.title, column.width, column.alignment, column.type, column.visible);
    m_grid.openCacheTable(1);
    m_grid.setMouseHandler(this);
    // From here on an edited cell reaches dataChanged, which works the amounts out again.
    m_grid.setDataChangeHandler(this);
}

// Pass 0 or 1: other methods compare the mode with both values. The mode also decides whether
// viewOrder opens an invoice for editing and what shipped quantity a line gets. Lines already in
// the grid are not changed by the switch.
void Shared_InvoicePanel::setShippingMode(int flag)
{
    shippingMode = flag;
    for (const char16_t* tab : { u"Shipping Info", u"Bill-To", u"Ship-To" })
        m_tabPane.setTabVisible(tab, flag);
    m_addShippingButton.setVisible(flag);
}

void Shared_InvoicePanel::setState(State state)
{
    // The two flags overlap on purpose. A new invoice can be edited but not voided, printed or
    // paid; a viewed one allows both groups; a read-only one allows only the commands on a stored
    // document; idle allows neither.
    const int editing = state == State::NewInvoice || state == State::Viewed ? 1 : 0;
    const int stored = state == State::Viewed || state == State::ReadOnly ? 1 : 0;
    m_saveButton.setEnabled(editing);
    // The list is typed by the common base because it mixes buttons with the SKU field.
    for (vokComponent* component : std::initializer_list<vokComponent*> { &m_addItemButton, &m_addMultipleItemsButton,
             &m_addShippingButton, &m_skuField, &m_deleteItemButton, &m_editItemButton })
        component->setEnabled(editing);
    for (vokButton* button : { &m_voidOrderButton, &m_printOrderButton, &m_postPaymentButton, &m_postedPaymentsButton })
        button->setEnabled(stored);
    m_headerBlock.setEditable(editing);
    m_customerBlock.setEditable(editing);
    m_shippingBlock.setEditable(editing);
    m_billToBlock.setEditable(editing);
    m_shipToBlock.setEditable(editing);
    // A read-only invoice keeps its lines as stored: no later save question can store edits.
    m_grid.setCellsEditable(editing);
    // Any state but Idle also restores the Clear Screen caption, which enterIdleState may have
    // turned into Done; otherwise the button would close the window in the middle of an invoice.
    if (state == State::Idle)
        m_clearButton.setEnabled(0);
    else
        setClearButtonForWork();
}

// Caption and enabled state are set together, since the caption decides what a click does.
void Shared_InvoicePanel::setClearButtonForWork()
{
    m_clearButton.setText(kClearScreenText);
    m_clearButton.setEnabled(1);
}

void Shared_InvoicePanel::enterIdleState()
{
    // Must run before the Done caption is set, because entering Idle disables the button. With
    // doneMode at 1 the user can then close the window from the emptied screen; in other modes the
    // button stays disabled.
    setState(State::Idle);
    if (doneMode == 1) {
        m_clearButton.setText(u"LBL_Done");
        m_clearButton.setEnabled(1);
    }
}

void Shared_InvoicePanel::actionPerformed(ActionEvent& event)
{
    // Buttons carry their command id first and their component id second; the dispatch goes by
    // component.
    const int source = event.secondId >= 0 ? event.secondId : event.sourceId;
    // Confirming the SKU field and pressing Add Item lead to the same method, which looks at the
    // field's text to choose between a direct lookup and the item dialog.
    if (source == m_skuField.getId() || source == m_addItemButton.getId()) {
        addItem();
    } else if (source == m_saveButton.getId()) {
        saveInvoice();
    } else if (source == m_clearButton.getId()) {
        // The caption tells the button's two uses apart. With "LBL_Done" the click closes the
        // window, provided doneMode is 1 and the panel sits in a window.
        if (m_clearButton.getText().endsWith(u"Clear_Screen", 1))
            clearScreen();
        else if (doneMode == 1 && getWindow())
            getWindow()->closeWindow();
    } else if (source == m_newOrderButton.getId()) {
        newOrder();
    } else if (source == m_viewOrderButton.getId()) {
        viewOrder();
    } else if (source == m_voidOrderButton.getId()) {
        voidInvoice();
    } else if (source == m_printOrderButton.getId()) {
        printOrder();
    } else if (source == m_addMultipleItemsButton.getId()) {
        showItemSelection();
    } else if (source == m_deleteItemButton.getId()) {
        deleteItem();
    } else if (source == m_editItemButton.getId()) {
        editItem();
    } else if (source == m_postPaymentButton.getId()) {
        postPayment();
    } else if (source == m_addShippingButton.getId()) {
        addShippingLine();
    } else if (source == m_postedPaymentsButton.getId()) {
        showPostedPayments();
    }
}

void Shared_InvoicePanel::dataChanged(ChangeEvent& event)
{
    // A changed quantity, price or discount shows in the line's amounts and in the totals at once;
    // changes from other components are ignored.
    if (event.sourceId == m_grid.getId())
        recalculate();
}

void Shared_InvoicePanel::mouseClicked(MouseEvent& event)
{
    // The edit button's state guards the double click too, so a read-only invoice cannot be opened
    // for editing through the grid.
    if (m_editItemButton.isEnabled() && event.clickCount >= 2 && event.sourceId == m_grid.getId())
        editItem();
}

void Shared_InvoicePanel::itemChosen(const vokPOSItemButton& item)
{
    // The selection card stays in front, so several items can be added one after another until
    // choosingFinished brings the invoice back.
    addLine(item.itemNo, item.quantity, item.price, item.discountPercent);
}

void Shared_InvoicePanel::choosingFinished()
{
    m_cardPanel.showCard(u"InvoiceView", 1);
}

void Shared_InvoicePanel::showItemSelection()
{
    m_cardPanel.showCard(u"ItemSelectionView", 1);
}

// Lines and totals ---------------------------------------------------------------------------

void Shared_InvoicePanel::recalculate()
{
    // Remembered because the cells written below count as changes. Without restoring the flag at
    // the end, merely loading or printing an invoice would raise the save question.
    const int modified = m_grid.isModified();
    const int count = m_grid.getRowCount();
    // All rows are read before any is written, so the computation sees the figures as they stood
    // and not a mix of old and new ones. Row n of the grid is entry n of both cells and
    // totals.rows.
    std::vector<RowCells> cells(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        RowCells& line = cells[static_cast<std::size_t>(row)];
        m_grid.getCellValue(row, u"quantity", line.quantity);
        m_grid.getCellValue(row, u"unitprice", line.unitPrice);
        m_grid.getCellValue(row, u"taxrate", line.taxRate);
        m_grid.getCellValue(row, u"discountpercent", line.discountPercent);
        m_grid.getCellValue(row, u"discountamount", line.discountAmount);
    }
    const InvoiceScreenTotals totals = computeInvoiceScreenTotals(cells);
    for (int row = 0; row < count; ++row) {
        const RowAmounts& amounts = totals.rows[static_cast<std::size_t>(row)];
        // The percent is written back only when it was derived; otherwise the cell keeps the text
        // it already had.
        if (amounts.percentDerived)
            m_grid.setCellValue(row, u"discountpercent", amounts.discountPercentText);
        m_grid.setCellValue(row, u"itemtotal", moneyText(amounts.total));
        m_grid.setCellValue(row, u"taxAmount", moneyText(amounts.tax));
        m_grid.setCellValue(row, u"discountAmount", moneyText(amounts.discount));
    }
    // Kept as numbers for printInvoice, while the labels show the same sums as money text.
    subtotal = totals.subtotal;
    taxTotal = totals.taxTotal;
    discountTotal = totals.discountTotal;
    total = totals.total;
    const double sums[] = { subtotal, taxTotal, discountTotal, total };
    for (int index = 0; index < 4; ++index)
        m_valueLabels[index].setText(moneyText(sums[index]));
    // Clears only the marks made by this method: if the user had already changed something, the
    // flag stays set.
    if (!modified)
        m_grid.clearModified();
}

// Returns 1 when a line was added. A cancelled prompt or dialog, an unknown barcode or a refused
// line gives 0 and leaves the lines as they were.
int Shared_InvoicePanel::addItem()
{
    // The SKU field calls this as well, so the button's state is checked here and not left to the
    // button alone.
    if (!m_addItemButton.isEnabled())
        return 0;
    const vokString sku = m_skuField.getText();
    if (sku.length() > 0) {
        INVENTORYINFO item;
        // On a failed lookup the typed code stays in the field for correction; only a successful
        // addLine empties it.
        if (loadInventoryItemByScanCode(sku, item) != 1) {
            showWarning(u"Please enter a valid item barcode.", u"Invalid sku", 0);
            return 0;
        }
        vokString quantity = u"1";
        if (!promptForNumber(getWindow(), 1, 10000, 0, u"Quantity", quantity, vokString()))
            return 0;
        // A second check on the text itself, so that a quantity that reads as 0 never becomes a
        // line.
        if (quantity.toInt() <= 0)
            return 0;
        // A scanned item takes the price from its inventory record and starts without a discount;
        // both can be changed later through editItem.
        return addLine(item.itemNumber, quantity, item.unitPrice, u"0");
    }
    Shared_InvoiceItemEntry entry;
    entry.showModal(getWindow());
    if (entry.accepted == 0)
        return 0;
    return addLine(entry.identityitemno, entry.quantity, entry.unitprice, entry.discountpercent);
}

int Shared_InvoicePanel::addLine(const vokString& itemNumber, const vokString& quantity, const vokString& unitPrice,
    const vokString& discountPercent)
{
    // A line without its product's tax code, name and scan code would be saved so; a product no
    // longer there gives a line of the typed figures alone.
    INVENTORYINFO item;
    // The lookup comes before the row is added, so a database error leaves no half-filled line
    // behind.
    if (findInventoryItem(itemNumber, item) == RowLookup::Failed) {
        showError(failureText(u"The item could not be read.", databaseError()), u"Database Error", 0);
        return 0;
    }
    // Only a commissionable item asks for the agent. For the others the employee stays empty, and
    // the manager puts in the logged-in employee when the line is handed over for saving.
    vokString employee;
    if (item.commissionable)
        employee = chooseSalesAgent();
    if (m_grid.addRow() != 1)
        return 0;
    // Painting is held back until the row and the totals are complete. No return may come between
    // this and the call that turns it on again, or the grid would stop painting.
    m_grid.setPaintEnabled(0);
    writeItemRow(itemNumber, employee, item.sku, item.isService, item.itemName, quantity, unitPrice, item.salesTaxCode, item.taxRate,
        discountPercent);
    recalculate();
    m_grid.setPaintEnabled(1);
    // Empties the field for the next scan.
    m_skuField.setText(vokString());
    return 1;
}

// Writes into the grid's current row, so the caller must have just added a row or have one
// selected. It does not write the amounts; both callers follow it with recalculate.
void Shared_InvoicePanel::writeItemRow(const vokString& itemNumber, const vokString& employee, const vokString& scanCode,
    int isService, const vokString& description, const vokString& quantity, const vokString& unitPrice, const vokString& taxCode,
    const vokString& taxRate, const vokString& discountPercent)
{
    m_grid.setCurrentRowValue(u"identityitemno", itemNumber);
    m_grid.setCurrentRowValue(u"identityemployeeno", employee);
    m_grid.setCurrentRowValue(u"scancode", scanCode);
    // The grid keeps the flag as "Y" or "N", while the document uses 1 and 0; saveInvoice and
    // loadInvoice convert between them.
    m_grid.setCurrentRowValue(u"isService", isService ? u"Y" : u"N");
    m_grid.setCurrentRowValue(u"itemdescription", description);
    m_grid.setCurrentRowValue(u"quantity", quantity);
    m_grid.setCurrentRowValue(u"unitprice", unitPrice);
    m_grid.setCurrentRowValue(u"identitysalestaxno", taxCode);
    m_grid.setCurrentRowValue(u"taxrate", taxRate);
    m_grid.setCurrentRowValue(u"discountpercent", discountPercent);
    // Without shipping mode the goods count as handed over at once: a quantity of 3 gives a
    // shipped quantity of 3. In shipping mode the same line starts at 0.
    m_grid.setCurrentRowValue(u"shippedquantity", shippingMode == 1 ? vokString(u"0") : quantity);
    m_grid.setCurrentRowValue(u"sdate", getTodayDate());
}

vokString Shared_InvoicePanel::chooseSalesAgent()
{
    Shared_ChoiceList chooser;
    chooser.setTitle(u"LBL_Sales_Agent_Responsible_For_This_Sale?");
    chooser.setTableName(u"employee");
    chooser.addFilterColumn(u"isActive", u"<>", u"N", 0);
    chooser.addGridColumn(u"firstname", u"First\nName", 100, 1);
    chooser.addGridColumn(u"lastname", u"Last\nName", 100, 1);
    chooser.addGridColumn(u"workposition", u"Title", 100, 1);
    chooser.setKeyColumn(u"identityemployeeno");
    vokString chosen;
    // Closing the list without a choice credits the sale to the logged-in employee, so cancelling
    // does not stop the line from being added.
    if (!chooser.choose(getWindow(), chosen))
        return theApplication.getEmployeeNumber();
    return chosen;
}

void Shared_InvoicePanel::editItem()
{
    int row = 0;
    // The row number itself is not needed; the call only makes sure that a row is selected before
    // the current row's cells are read.
    if (!m_editItemButton.isEnabled() || m_grid.getCurrentRow(row) != 1)
        return;
    vokString itemNumber, scanCode, description, quantity, unitPrice, taxCode, taxRate, discountPercent;
    m_grid.getCurrentRowValue(u"identityitemno", itemNumber);
    m_grid.getCurrentRowValue(u"scancode", scanCode);
    m_grid.getCurrentRowValue(u"itemdescription", description);
    m_grid.getCurrentRowValue(u"quantity", quantity);
    m_grid.getCurrentRowValue(u"unitprice", unitPrice);
    m_grid.getCurrentRowValue(u"identitysalestaxno", taxCode);
    m_grid.getCurrentRowValue(u"taxrate", taxRate);
    m_grid.getCurrentRowValue(u"discountpercent", discountPercent);
    // The shipping line is no inventory item, so only its charge can be changed. Its quantity is
    // 1, which makes the unit price the whole charge. A cancelled prompt leaves the line as it
    // was.
    if (scanCode.equals(kShippingScanCode)) {
        vokString charge = unitPrice;
        if (!promptForNumber(getWindow(), 1, 10000, 2, u"Total Shipping Charge:", charge, vokString()))
            return;
        m_grid.setCurrentRowValue(u"unitprice", charge);
        recalculate();
        return;
    }
    Shared_InvoiceItemEntry entry;
    entry.identityitemno = itemNumber;
    entry.scancode = scanCode;
    entry.itemdescription = description;
    entry.quantity = quantity;
    entry.unitprice = unitPrice;
    entry.identitysalestaxno = taxCode;
    entry.discountpercent = discountPercent;
    entry.showModal(getWindow());
    if (entry.accepted == 0)
        return;
    vokString employee;
    // The item dialog is not given the employee, so the line's own is read and passed on;
    // writeItemRow would otherwise overwrite it.
    m_grid.getCurrentRowValue(u"identityemployeeno", employee);
    m_grid.setPaintEnabled(0);
    writeItemRow(entry.identityitemno, employee, entry.scancode, entry.isService, entry.itemdescription, entry.quantity, entry.unitprice,
        entry.identitysalestaxno, entry.taxpercent, entry.discountpercent);
    recalculate();
    m_grid.setPaintEnabled(1);
}

void Shared_InvoicePanel::deleteItem()
{
    int row = 0;
    if (!m_deleteItemButton.isEnabled() || m_grid.getCurrentRow(row) != 1)
        return;
    if (askQuestion(u"Are you sure you want to delete the selected item?", u"Delete Confirmation", kYesNo) != kYes)
        return;
    // Only the grid changes here. The document takes over the remaining lines in saveInvoice, so a
    // stored invoice keeps the deleted line until then.
    m_grid.deleteCurrentRow();
    recalculate();
}

// Returns 1 when the line was added and 0 when shipping is not available now, the invoice already
// has a shipping line or no row could be made. The charge starts at 0 and is entered afterwards
// through editItem.
int Shared_InvoicePanel::addShippingLine()
{
    if (!m_addShippingButton.isEnabled())
        return 0;
    // An invoice holds one shipping charge at most, recognised by its scan code.
    if (m_grid.findRow(u"scancode", kShippingScanCode, 1) == 1)
        return 0;
    if (m_grid.addRow() != 1)
        return 0;
    m_grid.setPaintEnabled(0);
    // The amounts are written directly as 0 and recalculate is not called, because a line of 1 at
    // price 0 leaves the totals unchanged.
    const std::pair<const char16_t*, const char16_t*> cells[] = {
        { u"identityitemno", kShippingItemNo },
        { u"scancode", kShippingScanCode },
        { u"itemdescription", u"Total Shipping Charge" },
        { u"quantity", u"1" },
        { u"shippedquantity", u"0" },
        { u"unitprice", u"0" },
        { u"identitysalestaxno", u"0" },
        { u"taxrate", u"0" },
        { u"discountpercent", u"0" },
        { u"itemtotal", u"0" },
        { u"taxAmount", u"0" },
        { u"discountAmount", u"0" },
        { u"isservice", u"N" },
    };
    for (const auto& [field, value] : cells)
        m_grid.setCurrentRowValue(field, value);
    m_grid.setPaintEnabled(1);
    return 1;
}

// Document commands --------------------------------------------------------------------------

int Shared_InvoicePanel::askToSaveChanges()
{
    if (!m_grid.isModified())
        return 1;
    if (askQuestion(u"Would you like to save the changes you have made to the current invoice?", u"Save Confirmation", kYesNo) != kYes)
        return 1;
    return saveInvoice();
}

// Empties the screen only; m_document keeps its contents, and newInvoice and loadInvoice reset or
// replace it themselves. Returns what the grid reports for the removal of its rows.
int Shared_InvoicePanel::clearFields()
{
    m_customerBlock.clear();
    m_headerBlock.clear();
    m_billToBlock.clear();
    m_shipToBlock.clear();
    m_shippingBlock.clear();
    invoiceNumber = vokString();
    const int cleared = m_grid.deleteAllRows();
    // Removing rows must not count as an edit, or the next command would offer to save an emptied
    // invoice.
    m_grid.clearModified();
    return cleared;
}

void Shared_InvoicePanel::newOrder()
{
    // Asked here because newInvoice drops the current lines without a question; code calling
    // newInvoice directly has to ask first if edits matter.
    if (askToSaveChanges() == 0)
        return;
    newInvoice(vokString());
}

void Shared_InvoicePanel::newInvoice(const vokString& customerNo)
{
    invoiceNumber = vokString();
    m_document.newInvoice();
    clearFields();
    m_grid.clearModified();
    vokString customer = customerNo;
    // A customer number above 0, such as "42", is used as it is; an empty text or "0" opens the
    // customer choice.
    if (customer.toInt() <= 0 && chooseCustomer(customer) != 1)
        return;
    showCustomer(customer);
    // Clears the block after showCustomer, which writes the sales representative into it; the
    // values for the new order therefore have to be set after this line.
    m_headerBlock.clear();
    m_headerBlock.setOrderDate(getTodayDate());
    m_headerBlock.setOrderStatus(u"New");
    m_headerBlock.setSalesRepresentative(theApplication.getUserName());
    m_grid.setTitle(u"New Invoice");
    setState(State::NewInvoice);
}

int Shared_InvoicePanel::chooseCustomer(vokString& customerNo)
{
    vokString chosen = chooseCustomerFromSetup(getWindow());
    // An empty result means that nobody was chosen; the caller's number is then left as it was.
    if (chosen.length() == 0)
        return 0;
    customerNo = chosen;
    return 1;
}

void Shared_InvoicePanel::showCustomer(const vokString& customerNo)
{
    m_customerBlock.clear();
    // The number is shown before the customer is read, so it stays visible even when the read
    // fails.
    m_customerBlock.setCustomerNo(customerNo);
    InvoiceCustomer customer;
    // When there is no customer to read, the method ends with the address blocks and
    // customerNumber as they were.
    if (!readInvoiceCustomer(theApplication.getDatabase(), customerNo, customer))
        return;
    const vokString name = customer.name;
    m_customerBlock.setCustomerNo(customerNo);
    m_customerBlock.setCustomerName(name);
    m_customerBlock.setCurrentBalance(customer.balance);
    m_customerBlock.setPaymentTerm(customer.paymentTerm);
    m_headerBlock.setSalesRepresentative(theApplication.getUserName());
    // Both blocks are tied to this customer and filled from the customer's record. The ship-to
    // block has its own street, city, state and zipcode but shares the customer's name.
    m_billToBlock.setAddressOwner(u"B", u"C", customerNo);
    m_billToBlock.setAddressName(name);
    m_billToBlock.setStreet(customer.street);
    m_billToBlock.setCity(customer.city);
    m_billToBlock.setState(customer.state);
    m_billToBlock.setZipcode(customer.zipcode);
    m_shipToBlock.setAddressOwner(u"S", u"C", customerNo);
    m_shipToBlock.setAddressName(name);
    m_shipToBlock.setStreet(customer.shipToStreet);
    m_shipToBlock.setCity(customer.shipToCity);
    m_shipToBlock.setState(customer.shipToState);
    m_shipToBlock.setZipcode(customer.shipToZipcode);
    // saveInvoice takes the customer for the header and for each line from this field, not from
    // the number shown in the block.
    customerNumber = customerNo;
    setClearButtonForWork();
}

void Shared_InvoicePanel::viewOrder()
{
    vokString chosen;
    Shared_ChoiceList chooser;
    // The invoice is chosen before the save question is asked, so cancelling the list leaves the
    // current work untouched and asks nothing.
    if (chooser.chooseInvoice(getWindow(), chosen) != 1)
        return;
    if (askToSaveChanges() == 0)
        return;
    // The question was asked once; a No lets the chosen invoice replace the edits.
    if (loadInvoice(chosen, SaveQuestion::AlreadyAsked) == 0)
        return;
    m_grid.clearModified();
    // A stored invoice can be edited only in shipping mode; otherwise it opens read-only, with
    // void, print and payment still available.
    setState(shippingMode == 1 ? State::Viewed : State::ReadOnly);
}

int Shared_InvoicePanel::loadInvoice(const vokString& number)
{
    // The entry for callers that have not asked about unsaved changes; it returns 0 when the save
    // they wanted fails.
    return loadInvoice(number, SaveQuestion::Ask);
}

// The number is a copy: callers pass invoiceNumber itself, which the load empties first.
int Shared_InvoicePanel::loadInvoice(vokString number, SaveQuestion question)
{
    if (question == SaveQuestion::Ask && askToSaveChanges() == 0)
        return 0;
    invoiceNumber = vokString();
    // The screen is emptied before the load, so a failed one leaves no lines of the former invoice
    // next to the manager's empty document. The method does not set the state; its callers do
    // that.
    clearFields();
    if (m_document.load(number) != 1) {
        showError(u"Error retrieving selected invoice", u"Database Error", 0);
        return 0;
    }
    INVOICEHEADERINFO header;
    m_document.getHeader(header);
    // Comes before the header block is cleared, because it writes the current user there as sales
    // representative, which does not belong to a stored invoice.
    showCustomer(header.identitycustomerno);
    // The invoice stays its customer's even when that customer is no longer active: a save must
    // not hand it to the customer shown before.
    customerNumber = header.identitycustomerno;
    m_headerBlock.clear();
    m_headerBlock.setOrderNo(number);
    m_headerBlock.setOrderDate(header.sdate);
    // The order and paid totals come from the stored header, while the totals below the grid are
    // worked out from the lines.
    m_headerBlock.setOrderTotal(header.invoiceTotal);
    m_headerBlock.setPaidTotal(header.paymentTotal);
    m_shippingBlock.setFob(header.identityfobcodeno);
    m_shippingBlock.setShipCompany(header.identityshipcompanyno);
    m_shippingBlock.setShippingMethod(header.identityshipcodeno);
    m_shippingBlock.setRequestedShipDate(header.requestedshipdate);
    m_shippingBlock.setShipOnRequestedDate(header.shiponrequesteddate);
    invoiceNumber = number;
    m_grid.setTitle(vokString(u"Invoice Number: ") + number);

    m_grid.setPaintEnabled(0);
    std::vector<INVOICEDETAILINFO> lines;
    // The lines arrive without their tax amounts and totals, which is why recalculate has to run
    // once the rows are filled.
    m_document.getLines(lines);
    for (const INVOICEDETAILINFO& line : lines) {
        if (m_grid.addRow() != 1)
            continue;
        m_grid.setCurrentRowValue(u"identityitemno", line.identityitemno);
        m_grid.setCurrentRowValue(u"identityemployeeno", line.identityemployeeno);
        m_grid.setCurrentRowValue(u"scancode", line.scancode);
        m_grid.setCurrentRowValue(u"isService", line.isService == 1 ? u"Y" : u"N");
        m_grid.setCurrentRowValue(u"itemdescription", line.itemdescription);
        m_grid.setCurrentRowValue(u"quantity", line.quantity);
        m_grid.setCurrentRowValue(u"unitprice", line.unitprice);
        m_grid.setCurrentRowValue(u"identitysalestaxno", line.identitysalestaxno);
        m_grid.setCurrentRowValue(u"taxrate", line.taxrate);
        m_grid.setCurrentRowValue(u"discountpercent", line.discountpercent);
        m_grid.setCurrentRowValue(u"shippedquantity", line.shippedquantity);
    }
    m_grid.setPaintEnabled(1);
    // Must come before recalculate, which restores the flag it finds: filling the rows has marked
    // the grid as changed, and the loaded invoice would otherwise raise the save question.
    m_grid.clearModified();
    recalculate();
    return 1;
}

// Returns 1 when the invoice is stored and shown read-only, and 0 after a message, with the lines
// still in the grid. The steps are: check the figures, copy grid and blocks into m_document, make
// sure that each cell was read, store, reload.
int Shared_InvoicePanel::saveInvoice()
{
    // The count is taken before any cell is read and compared after the copying. If it has grown,
    // some value came back incomplete and the invoice must not be stored.
    const int failedReads = m_grid.failedReads();
    recalculate();
    // A figure typed into a line is stored as typed: one the line cannot hold is refused first.
    if (FieldFailure failure; !checkLineFigures(m_grid, failure)) {
        showFieldFailure(*this, failure);
        return 0;
    }
    const int count = m_grid.getRowCount();
    // Only a new invoice is refused for having no lines; an empty number reads as 0. A stored
    // invoice whose lines were all deleted passes this check.
    if (invoiceNumber.toInt() == 0 && count <= 0) {
        showError(u"Invoice does not contain any items.", u"Blank invoice cannot be saved.", 0);
        return 0;
    }
    const vokString today = getTodayDate();
    // The lines are rebuilt from the grid on each attempt, so a retry after a failed save does not
    // store them twice. The document's number stays, which keeps a stored invoice under the same
    // number.
    m_document.clearLines();
    // Each save writes the current day and the logged-in employee into the header, also for an
    // invoice stored before.
    m_document.setHeader(today, theApplication.getEmployeeNumber(), customerNumber, m_shippingBlock.getFob(),
        m_shippingBlock.getShippingMethod(), m_shippingBlock.getShipCompany(), m_shippingBlock.getRequestedShipDate(),
        m_shippingBlock.isShipOnRequestedDate(), m_billToBlock.getAddressNo(), m_shipToBlock.getAddressNo());
    for (int row = 0; row < count; ++row) {
        // Returns the text of one cell in this row. A failed read is not reported here; it shows
        // only in the grid's count, which is compared after the loop.
        auto cell = [&](const char16_t* field) {
            vokString value;
            m_grid.getCellValue(row, field, value);
            return value;
        };
        const vokString quantity = cell(u"quantity");
        // Without shipping mode the shipped quantity follows the quantity typed last, even if the
        // hidden cell still holds an older figure.
        const vokString shipped = shippingMode == 0 ? quantity : cell(u"shippedquantity");
        vokString lineDate = cell(u"sdate");
        if (lineDate.length() == 0)
            lineDate = today;
        const int isService = cell(u"isservice").equals(u"Y") ? 1 : 0;
        m_document.addLine(cell(u"identityitemno"), cell(u"scancode"), isService, cell(u"weight"), cell(u"itemdescription"),
            cell(u"shippedby"), shipped, quantity, cell(u"unitprice"), cell(u"taxrate"), cell(u"discountpercent"),
            cell(u"discountamount"), cell(u"duedate"), cell(u"identitysalestaxno"), customerNumber, cell(u"identityemployeeno"), lineDate);
    }
    // Can be tested only after the loop, when all cells have been read. The document may hold
    // damaged lines now, but nothing is stored and the next attempt clears them.
    if (m_grid.rowsDamaged() || m_grid.failedReads() != failedReads) {
        showError(kDamagedLinesText, u"Database Error", 0);
        return 0;
    }
    // The address book goes with the invoice: all of it is stored or none.
    m_document.setAddresses(addressOf(m_billToBlock), addressOf(m_shipToBlock));
    if (m_document.save() != 1) {
        // Nothing was stored: the lines stay on screen, still changed, for another try.
        vokString reason = m_document.lastError();
        if (reason.length() == 0)
            reason = u"The invoice could not be saved.";
        showError(reason, u"Database Error", 0);
        return 0;
    }
    // Read back because the save draws the number of a new invoice and works out its total.
    INVOICEHEADERINFO header;
    m_document.getHeader(header);
    invoiceNumber = header.identityinvoiceno;
    m_headerBlock.setOrderNo(invoiceNumber);
    m_headerBlock.setOrderTotal(header.invoiceTotal);
    m_headerBlock.setPaidTotal(header.paymentTotal);
    // Has to come before loadInvoice below, which asks about unsaved changes: with the flag still
    // set, the user would be offered to save what was just saved.
    m_grid.clearModified();
    setState(State::ReadOnly);
    // Reloading shows the invoice as it was stored. Its result is not used, because the save has
    // succeeded either way.
    loadInvoice(invoiceNumber);
    return 1;
}

void Shared_InvoicePanel::clearScreen()
{
    // The question appears only when there are changes to lose; any answer but yes keeps the
    // screen as it is.
    if (m_grid.isModified()
        && askQuestion(u"Are you sure you want to disregard the current changes?", u"Cancel Confirmation", kYesNo) != kYes)
        return;
    clearFields();
    enterIdleState();
}

int Shared_InvoicePanel::voidInvoice()
{
    // A new invoice has no number, which reads as 0, so there is nothing stored to void.
    if (invoiceNumber.toInt() == 0)
        return 0;
    if (askQuestion(u"Are you sure you want to void this invoice?", u"Void Confirmation", kYesNo) != kYes)
        return 0;
    if (m_document.voidInvoice() != 1) {
        // The invoice stays stored and on screen.
        vokString reason = m_document.lastError();
        if (reason.length() == 0)
            reason = u"The invoice could not be voided.";
        showError(reason, u"Database Error", 0);
        return 0;
    }
    // The manager already holds a new document after a successful void, so only the screen is left
    // to empty.
    clearFields();
    invoiceNumber = vokString();
    enterIdleState();
    return 1;
}

// Returns 1 once the payment dialog has been shown, even if it was closed without posting, and 0
// when it could not be opened.
int Shared_InvoicePanel::postPayment()
{
    // Changes are saved without a question, since a payment needs the stored invoice; if the save
    // fails, no payment is taken.
    if (m_grid.isModified() && saveInvoice() == 0)
        return 0;
    // Read after the save, which has put the stored number into the header block. Both numbers
    // must be above 0 to tie the payment to an invoice and a customer.
    const vokString orderNo = m_headerBlock.getOrderNo();
    const vokString customerNo = m_customerBlock.getCustomerNo();
    if (orderNo.toInt() <= 0 || customerNo.toInt() <= 0)
        return 0;
    recalculate();
    Shared_Payment payment(customerNo, orderNo);
    payment.showModal(getWindow());
    if (payment.posted == 1) {
        // Reloaded also after a save above: that save showed the paid total before the payment.
        loadInvoice(invoiceNumber);
        if (askQuestion(u"Would you like to print the invoice?", u"Confirm Printing", kYesNo) == kYes)
            printInvoice();
    }
    return 1;
}

int Shared_InvoicePanel::showPostedPayments()
{
    const vokString number = m_headerBlock.getOrderNo();
    // Needs a stored invoice and an opener set through setInvoicePaymentsReportOpener; without
    // either it returns 0.
    if (number.toInt() <= 0 || !paymentsReportOpener())
        return 0;
    paymentsReportOpener()(getWindow(), number);
    return 1;
}

int Shared_InvoicePanel::printOrder()
{
    // Printing stops only when a wanted save fails. After a no the lines are printed as they stand
    // on the screen, unsaved changes included.
    if (m_grid.isModified() && askToSaveChanges() == 0)
        return 0;
    printInvoice();
    return 1;
}

void Shared_InvoicePanel::printInvoice()
{
    if (m_grid.getRowCount() == 0)
        return;
    InvoicePrintSource source;
    source.printDate = formatDisplayDate(getTodayDate());
    // Brings the subtotal, tax and discount copied below up to date with the lines.
    recalculate();
    COMPANYPROFILE company;
    loadCompanyProfile(theApplication.getDatabase(), &company);
    source.invoiceNumber = invoiceNumber;
    source.customerName = m_customerBlock.getCustomerName();
    source.street = m_billToBlock.getStreet();
    source.city = m_billToBlock.getCity();
    source.state = m_billToBlock.getState();
    source.zipcode = m_billToBlock.getZipcode();
    // The order and paid totals are the texts shown in the header block, so they reflect the last
    // load or save and not edits made since.
    source.orderTotal = m_headerBlock.getOrderTotal();
    source.paidTotal = m_headerBlock.getPaidTotal();
    source.subtotal = subtotal;
    source.taxTotal = taxTotal;
    source.discountTotal = discountTotal;
    const InvoicePrintout printout = computeInvoicePrintout(source, company);

    vokMasterDetailReportDialog preview;
    for (const InvoicePrintout::Line& line : printout.headerLines)
        preview.addHeaderLine(kInvoiceFace, line.size, line.leftText, line.rightText, line.color, line.color);
    for (const InvoicePrintout::Line& line : printout.totalLines)
        preview.addTotalLine(kInvoiceFace, line.size, line.leftText, line.rightText, line.color, line.color);
    preview.setReportTitle(kInvoiceReportTitle);
    preview.addColumn(u"quantity", u"QTY", 10, kCentred);
    preview.addColumn(u"scancode", u"SKU", 30, kCentred);
    preview.addColumn(u"itemdescription", u"DESC", 50, kCentred);
    preview.addColumn(u"unitprice", u"UNITPRICE", 20, kRight);
    preview.addColumn(u"discountamount", u"DISCOUNT", 20, kRight);
    preview.addColumn(u"itemtotal", u"TOTAL", 20, kRight);
    // The report takes its rows from the screen's own grid, through the field names given above;
    // the grid belongs to the panel and stays in place while the modal preview is open.
    preview.setGrid(&m_grid);
    preview.showModal(getWindow());
}
