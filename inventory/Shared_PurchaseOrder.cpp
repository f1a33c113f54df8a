/*
 * Runs the purchase order screen, where newOrder or viewOrder puts an order on screen, addItem and
 * deleteItem change its lines, and saveOrder, voidOrder and printOrder act on the result.
 * m_orderNumber tells a new order (no number yet) from a stored one, and m_vendorNumber goes into
 * the record with it. The lines live in the grid, and gridLines turns them into a record for
 * saving or printing. The grid's modified flag decides whether loadOrder and canClose ask about
 * saving, so each step that replaces or stores the lines clears it afterwards.
 */
#include "inventory/Shared_PurchaseOrder.h"

#include "common/COMPANYPROFILE.h"
#include "common/COMPANYPROFILE.h"
#include "common/DatabaseErrorText.h"
#include "common/SUPPLIERINFO.h"
#include "common/Shared_ChoiceList.h"
#include "common/SupplierLoader.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "inventory/InventoryInternal.h"
#include "inventory/PurchaseDocuments.h"
#include "inventory/PurchaseOrderPrintout.h"
#include "inventory/Shared_VendorSetup.h"
#include "reports/vokMasterDetailReportDialog.h"

using namespace inventory_internal;

namespace {

constexpr int kDateColumn = 7;
const vokColor kTitleColor { 98, 98, 98 };

}

Shared_PurchaseOrder::Shared_PurchaseOrder() = default;

Shared_PurchaseOrder::~Shared_PurchaseOrder() = default;

vokButton& Shared_PurchaseOrder::getButton(int command)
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
    case kPrintCommand:
        return m_printButton;
    case kAddItemCommand:
        return m_addItemButton;
    case kDeleteItemCommand:
        return m_deleteItemButton;
    // Any command without a case of its own, not just kDoneCommand, gets the Done button.
    default:
        return m_doneButton;
    }
}

void Shared_PurchaseOrder::buildUI(WindowEvent&)
{
    setTitle(u"Purchase Order");
    setMaximized();
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_save.gif");
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    setUpButton(m_newOrderButton, this, u"LBL_New_Order", kNewOrderCommand, u"\\button_new.gif");
    setUpButton(m_viewOrderButton, this, u"LBL_View_Order", kViewOrderCommand, u"\\button_find.gif");
    setUpButton(m_voidOrderButton, this, u"LBL_Void_Order", kVoidOrderCommand, u"\\button_void.gif");
    setUpButton(m_printButton, this, u"LBL_Print", kPrintCommand, u"\\button_print.gif");
    setUpButton(m_addItemButton, this, u"LBL_Add_Item", kAddItemCommand, u"\\button_add.gif");
    setUpButton(m_deleteItemButton, this, u"LBL_Delete_Item", kDeleteItemCommand, u"\\button_delete.gif");
    // Number and date are display only: they are filled from the stored order, after a save or a
    // load.
    for (vokTextField* field : { &m_orderNumberField, &m_orderDateField }) {
        field->setEnabled(0);
        field->setAlignment(kLeft);
    }

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { 120, 350, vokTablePanel::kFillSize, 150, 10, 150 })
        pane->addColumn(width);
    // These 19 rows are what the grid below relies on: it starts at row 8 and spans 11, so it ends
    // at row 18, the last one, beside the button column.
    for (int height : { 40, 20, 25, 22, 22, 22, 22, 10, 25, 25, 25, vokTablePanel::kFillSize, 25, 25, 25,
             vokTablePanel::kFillSize, 25, 25, 25 })
        pane->addRow(height);

    m_titleLabel.setText(u"PURCHASE ORDER");
    m_titleLabel.setAlignment(kLeft);
    m_titleLabel.setTextColor(kTitleColor);
    m_titleLabel.setFont(u"Courier New", 24, 1, 0);
    pane->add(&m_titleLabel, 0, 0, 6, 1, 0);
    pane->add(&m_separator, 0, 1, 6, 1, 0);
    m_vendorHeading.setText(u"Vendor Information:");
    m_vendorHeading.setAlignment(kLeft);
    m_vendorHeading.setFont(u"Arial", 10, 1, 0);
    pane->add(&m_vendorHeading, 1, 2, 3, 1, 0);
    m_vendor.place(*pane, 0, 3, 1);
    for (auto [label, text] : { std::pair { &m_dateLabel, u"P.O.Date:" }, std::pair { &m_numberLabel, u"P.O.No." } }) {
        label->setText(text);
        label->setAlignment(kLeft);
        label->setFont(u"Arial", 10, 1, 0);
    }
    pane->add(&m_dateLabel, 3, 3, 1, 1, 0);
    pane->add(&m_orderDateField, 3, 4, 1, 1, 0);
    pane->add(&m_numberLabel, 3, 5, 1, 1, 0);
    pane->add(&m_orderNumberField, 3, 6, 1, 1, 0);
    pane->add(&m_grid, 0, 8, 4, 11, 0);
    pane->add(&m_saveButton, 5, 16, 1, 1, 0);
    pane->add(&m_doneButton, 5, 18, 1, 1, 0);
    pane->add(&m_newOrderButton, 5, 4, 1, 1, 0);
    pane->add(&m_viewOrderButton, 5, 5, 1, 1, 0);
    pane->add(&m_voidOrderButton, 5, 6, 1, 1, 0);
    pane->add(&m_printButton, 5, 17, 1, 1, 0);
    pane->add(&m_addItemButton, 5, 8, 1, 1, 0);
    pane->add(&m_deleteItemButton, 5, 10, 1, 1, 0);

    m_grid.setTitle(u"LBL_Purchase_Order");
    setUpPurchaseLineGrid(m_grid, { 2, 3, 1, 1 });
    m_grid.openCacheTable(1);
    // The screen opens without an order, so only New Order, View Order and Done can be used until
    // one is started or loaded.
    setEditable(0);
}

// Switches just the buttons that need an order on screen. New Order, View Order and Done stay
// usable whatever the flag.
void Shared_PurchaseOrder::setEditable(int flag)
{
    for (vokButton* button : { &m_voidOrderButton, &m_printButton, &m_addItemButton, &m_deleteItemButton, &m_saveButton })
        button->setEnabled(flag);
}

void Shared_PurchaseOrder::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kSaveCommand:
        saveOrder();
        return;
    case kDoneCommand:
        closeWindow();
        return;
    case kNewOrderCommand:
        newOrder();
        return;
    case kViewOrderCommand:
        viewOrder();
        return;
    case kVoidOrderCommand:
        voidOrder();
        return;
    case kPrintCommand:
        printOrder();
        return;
    case kAddItemCommand:
        addItem();
        return;
    case kDeleteItemCommand:
        deleteItem();
        return;
    default:
        return;
    }
}

void Shared_PurchaseOrder::showVendor(const vokString& number)
{
    SUPPLIERINFO supplier;
    // A supplier that cannot be loaded leaves the block as it is. Both callers clear it first, so
    // the user then sees an empty block and not the previous vendor.
    if (loadSupplier(number, supplier) != 1)
        return;
    m_vendor.show(supplier);
}

void Shared_PurchaseOrder::newOrder()
{
    Shared_VendorSetup vendors(1);
    vendors.showModal(this);
    vokString chosen;
    vendors.getSelectedKey(chosen);
    // Leaving the vendor list without a choice ends here, before anything on screen has changed.
    if (chosen.toInt() <= 0)
        return;
    m_vendorNumber = chosen;
    // Without a number, the next save stores a new order and does not overwrite the one shown
    // before.
    m_orderNumber = vokString();
    // A number drawn by a failed save belonged to the previous order and must not pass to this
    // one.
    m_pendingOrderNumber = vokString();
    m_orderNumberField.setText(vokString());
    m_orderDateField.setText(vokString());
    m_vendor.clear();
    showVendor(chosen);
    setEditable(1);
    m_grid.deleteAllRows();
    // Cleared after the rows are removed, so that emptying the grid does not count as a change to
    // the new order.
    m_grid.clearModified();
}

void Shared_PurchaseOrder::addItem()
{
    addPickedLine(m_grid, this);
}

void Shared_PurchaseOrder::deleteItem()
{
    deleteCurrentLine(m_grid, *this);
}

// Returns 1 only when the order is stored; loadOrder and canClose rely on this to keep the screen
// when it is not.
int Shared_PurchaseOrder::saveOrder()
{
    // Only a new order is refused for having no lines. A stored one, say number 12, may be saved
    // after its last line was deleted.
    if (m_orderNumber.toInt() == 0 && m_grid.getRowCount() <= 0) {
        showError(u"Order does not contain any items.", u"Blank orders cannot be saved.", 0);
        return 0;
    }
    PurchaseOrderRecord order;
    order.orderNumber = m_orderNumber;
    order.supplierNumber = m_vendorNumber;
    // The count is taken before gridLines reads the cells and compared afterwards. If it goes from
    // 2 to 3, a cell could not be read during this pass, and the record may lack data; earlier
    // failures alone do not block the save.
    const int failedReads = m_grid.failedReads();
    order.lines = gridLines(m_grid);
    if (m_grid.rowsDamaged() || m_grid.failedReads() != failedReads) {
        showError(kDamagedLinesText, u"Database Error", 0);
        return 0;
    }
    // m_pendingOrderNumber goes in with the record so that a number drawn by a failed try is kept
    // for the next one.
    if (Status status = savePurchaseOrder(order, m_pendingOrderNumber); !status) {
        // Nothing was stored: the screen keeps the order as it is, lines and changes included.
        showError(status.text(), u"Database Error", 0);
        return 0;
    }
    // From here on the order counts as stored, so a second Save updates this number and Void Order
    // accepts it.
    m_orderNumber = order.orderNumber;
    m_orderNumberField.setText(order.orderNumber);
    m_orderDateField.setText(formatDisplayDate(order.date));
    setEditable(1);
    m_grid.clearModified();
    showInfo(u"Order Saved!", u"Saved.", 0);
    return 1;
}

int Shared_PurchaseOrder::viewOrder()
{
    Shared_ChoiceList chooser;
    chooser.setTitle(u"LBL_Please_select_a_purchase_order");
    chooser.setTableName(u"purchase_order_header");
    chooser.addFilterColumn(u"isActive", u"<>", u"N", 0);
    chooser.addGridColumn(u"identityorderno", u"Invoice#", 100, kTextColumn);
    chooser.addGridColumn(u"sdate", u"Order Date", 120, kDateColumn);
    chooser.setKeyColumn(u"identityorderno");
    vokString chosen;
    // Cancelling the chooser leaves the order on screen untouched, changes included.
    if (chooser.choose(this, chosen) != 1)
        return 0;
    if (loadOrder(chosen) != 1)
        return 0;
    m_grid.clearModified();
    setEditable(1);
    return 1;
}

// The screen changes only once the order has been read: an order that cannot be read leaves the
// one on screen as it was.
int Shared_PurchaseOrder::loadOrder(const vokString& number)
{
    // Answering No goes on and gives up the changes once the other order is read. Yes goes on only
    // if the save succeeds, since the rows are about to be replaced.
    if (m_grid.isModified() && askQuestion(u"Would you like to save the current invoice?", u"Save Confirmation", kYesNo) == kYes
        && saveOrder() != 1)
        return 0;
    PurchaseOrderRecord order;
    if (loadPurchaseOrder(number, order) != 1) {
        showWarning(vokString(u"Purchase order ") + number + u" cannot be read.", u"Database Error", 0);
        return 0;
    }
    m_orderNumber = vokString();
    // The loaded order has a number of its own, so one left from an unsaved order must go.
    m_pendingOrderNumber = vokString();
    m_grid.deleteAllRows();
    // Has to come before showVendor, which leaves the block alone when the supplier cannot be
    // loaded.
    m_vendor.clear();
    showVendor(order.supplierNumber);
    m_vendorNumber = order.supplierNumber;
    m_orderNumber = number;
    m_orderNumberField.setText(number);
    m_orderDateField.setText(formatDisplayDate(order.date));
    m_grid.setTitle(vokString(u"Order Number: ") + number);
    // Painting is off while the lines are appended, so the grid is not redrawn for each one. It
    // must be switched on again after the loop.
    m_grid.setPaintEnabled(0);
    for (const PurchaseLine& line : order.lines)
        appendStoredLine(m_grid, line);
    m_grid.setPaintEnabled(1);
    // Appending stored lines is not an edit; without this, closing right after viewing would ask
    // about saving.
    m_grid.clearModified();
    return 1;
}

int Shared_PurchaseOrder::voidOrder()
{
    // An order not saved yet has no number and nothing stored to void.
    if (m_orderNumber.toInt() == 0)
        return 0;
    if (askQuestion(u"Are you sure you want to void this purchase order?", u"Void Confirmation", kYesNo) != kYes)
        return 0;
    // The screen is emptied only after the void has succeeded, so a failure leaves the order in
    // view.
    if (Status status = voidPurchaseOrder(m_orderNumber); !status) {
        showError(status.text(), u"Database Error", 0);
        return 0;
    }
    m_grid.deleteAllRows();
    m_grid.clearModified();
    m_orderNumber = vokString();
    setEditable(0);
    return 1;
}

int Shared_PurchaseOrder::printOrder()
{
    int count = m_grid.getRowCount();
    // Without lines no preview opens, and the caller gets 0.
    if (count == 0)
        return 0;
    COMPANYPROFILE company;
    loadCompanyProfile(theApplication.getDatabase(), &company);
    PurchaseOrderPrintout printout
        = computePurchaseOrderPrintout(m_orderNumberField.getText(), m_orderDateField.getText(), gridLines(m_grid), company);
    // The line totals travel in a hidden column that the preview reads; they are no change of
    // the order.
    int modified = m_grid.isModified();
    // Row and total go by position: lineTotals needs an entry for each grid row, in grid order, as
    // gridLines delivered them.
    for (int row = 0; row < count; ++row)
        m_grid.setCellValue(row, u"total", printout.lineTotals[static_cast<std::size_t>(row)]);
    // An order that was already modified keeps its flag, so its real changes are still offered for
    // saving.
    if (!modified)
        m_grid.clearModified();

    vokMasterDetailReportDialog preview;
    for (const PurchaseOrderPrintout::Line& line : printout.headerLines)
        preview.addHeaderLine(kPurchaseOrderFace, line.size, line.leftText, line.rightText, line.color, line.color);
    const PurchaseOrderPrintout::Line& total = printout.totalLine;
    preview.addTotalLine(kPurchaseOrderFace, total.size, total.leftText, total.rightText, total.color, total.color);
    preview.setReportTitle(vokString());
    preview.addColumn(u"quantity", u"Quantity", 10, kCentred);
    preview.addColumn(u"description", u"Description", 50, kCentred);
    preview.addColumn(u"price", u"Unit Price", 20, kRight);
    preview.addColumn(u"total", u"Total Amount", 20, kRight);
    // The preview reads the grid itself, so the totals must be written before this, and m_grid has
    // to outlive the preview.
    preview.setGrid(&m_grid);
    preview.showModal(this);
    return 1;
}

// Unchanged lines close at once, and No closes without saving. After Yes, the window closes only
// if saveOrder stored the order.
bool Shared_PurchaseOrder::canClose(WindowEvent&)
{
    if (!m_grid.isModified())
        return true;
    if (askQuestion(u"Would you like to save the current invoice?", u"Save Confirmation", kYesNo) != kYes)
        return true;
    return saveOrder() == 1;
}
