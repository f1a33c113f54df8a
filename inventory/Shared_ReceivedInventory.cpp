/*
 * Records goods received from a vendor. selectVendor sets the vendor number and shows the vendor,
 * addItem and deleteItem edit the lines in the grid, and saveAndClose passes both through
 * saveItems to saveReceivedInventory. The window closes with m_result 1 only after saveItems
 * reports success. The grid's modified flag marks unsaved lines and is cleared once they are
 * stored.
 */
#include "inventory/Shared_ReceivedInventory.h"

#include "common/DatabaseErrorText.h"
#include "common/SUPPLIERINFO.h"
#include "common/SupplierLoader.h"
#include "framework/vokTablePanel.h"
#include "inventory/InventoryInternal.h"
#include "inventory/PurchaseDocuments.h"
#include "inventory/Shared_VendorSetup.h"

using namespace inventory_internal;

Shared_ReceivedInventory::Shared_ReceivedInventory() = default;

Shared_ReceivedInventory::~Shared_ReceivedInventory() = default;

vokButton& Shared_ReceivedInventory::getButton(int command)
{
    switch (command) {
    case kSaveCommand:
        return m_saveButton;
    case kAddItemCommand:
        return m_addItemButton;
    case kDeleteItemCommand:
        return m_deleteItemButton;
    case kSelectVendorCommand:
        return m_selectVendorButton;
    // Every command without a case above gets the Cancel button.
    default:
        return m_cancelButton;
    }
}

void Shared_ReceivedInventory::buildUI(WindowEvent&)
{
    setDefaultButton(m_saveButton);
    setCancelButton(m_cancelButton);
    setTitle(u"Received Inventory");
    setMaximized();
    // Cancel closes without touching the result, so it has to start at 0 to differ from a save.
    m_result = 0;
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_save.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_close.gif");
    setUpButton(m_addItemButton, this, u"LBL_Add_Item", kAddItemCommand, u"\\button_add.gif");
    setUpButton(m_deleteItemButton, this, u"LBL_Delete_Item", kDeleteItemCommand, u"\\button_delete.gif");
    setUpButton(m_selectVendorButton, this, u"LBL_Select_Vendor", kSelectVendorCommand, u"\\button_default.gif");

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { 120, 150, 150, vokTablePanel::kFillSize, 110, 5, 110 })
        pane->addColumn(width);
    // Row 8 takes the remaining height, and the grid placed there spans all 7 columns.
    for (int height : { 40, 25, 25, 25, 25, 25, 25, 10, vokTablePanel::kFillSize, 10, 25 })
        pane->addRow(height);

    m_titleLabel.setText(u"RECEIVED INVENTORY");
    m_titleLabel.setAlignment(kLeft);
    m_titleLabel.setTextColor(vokColor(98, 98, 98));
    m_titleLabel.setFont(u"Courier new", 24, 1, 0);
    pane->add(&m_titleLabel, 0, 0, 7, 1, 0);
    pane->add(&m_separator, 0, 1, 7, 1, 0);
    m_vendorLabel.setText(u"Vendor:");
    m_vendorLabel.setAlignment(kLeft);
    m_vendorLabel.setFont(u"Arial", 10, 1, 0);
    pane->add(&m_vendorLabel, 1, 2, 1, 1, 0);
    pane->add(&m_selectVendorButton, 2, 2, 1, 1, 0);
    m_vendor.place(*pane, 0, 3, 2);
    pane->add(&m_addItemButton, 4, 6, 1, 1, 0);
    pane->add(&m_deleteItemButton, 6, 6, 1, 1, 0);
    pane->add(&m_grid, 0, 8, 7, 1, 0);
    pane->add(&m_saveButton, 4, 10, 1, 1, 0);
    pane->add(&m_cancelButton, 6, 10, 1, 1, 0);

    m_grid.setTitle(u"LBL_Received_Inventory");
    setUpPurchaseLineGrid(m_grid, { 1, 1, 1, 1 });
    m_grid.openCacheTable(1);
}

void Shared_ReceivedInventory::actionPerformed(ActionEvent& event)
{
    // The source is compared with the ids of the buttons themselves, not with the command
    // constants, so a new button needs a branch here as well as its setUpButton call.
    int source = event.secondId;
    if (source == m_saveButton.getId())
        saveAndClose();
    else if (source == m_cancelButton.getId())
        closeWindow();
    else if (source == m_addItemButton.getId())
        addItem();
    else if (source == m_deleteItemButton.getId())
        deleteItem();
    else if (source == m_selectVendorButton.getId())
        selectVendor();
}

void Shared_ReceivedInventory::selectVendor()
{
    Shared_VendorSetup vendors(1);
    vendors.showModal(this);
    vokString chosen;
    vendors.getSelectedKey(chosen);
    // No choice in the list keeps the vendor that was selected before.
    if (chosen.toInt() <= 0)
        return;
    m_vendorNumber = chosen;
    SUPPLIERINFO supplier;
    if (loadSupplier(chosen, supplier) != 1)
        return;
    m_vendor.show(supplier);
}

void Shared_ReceivedInventory::addItem()
{
    addPickedLine(m_grid, this);
}

void Shared_ReceivedInventory::deleteItem()
{
    deleteCurrentLine(m_grid, *this);
}

// Returns 0 only after an error was shown, which tells saveAndClose to keep the window open.
int Shared_ReceivedInventory::saveItems()
{
    ReceiptRecord receipt;
    receipt.supplierNumber = m_vendorNumber;
    // Taken before the cells are read: if gridLines raises the count, for example from 0 to 1, the
    // lines are incomplete and nothing is stored.
    const int failedReads = m_grid.failedReads();
    receipt.lines = gridLines(m_grid);
    if (m_grid.rowsDamaged() || m_grid.failedReads() != failedReads) {
        showError(kDamagedLinesText, u"Database Error", 0);
        return 0;
    }
    // An empty receipt counts as success, so Save simply closes the window. The test follows the
    // damage check so that lines which could not be read are not taken for an empty grid.
    if (receipt.lines.empty())
        return 1;
    if (Status status = saveReceivedInventory(receipt); !status) {
        showError(status.text(), u"Database Error", 0);
        return 0;
    }
    // Reached only once the receipt is stored; after a failure the flag stays, and the lines still
    // count as unsaved work.
    m_grid.clearModified();
    return 1;
}

void Shared_ReceivedInventory::saveAndClose()
{
    if (saveItems() == 0)
        return;
    m_result = 1;
    closeWindow();
}

bool Shared_ReceivedInventory::holdsUnsavedWork()
{
    // Covers edited lines as well as changes that the dialog itself has noted, so either one is
    // enough.
    return m_grid.isModified() || getChanged();
}
