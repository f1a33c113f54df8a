/*
 * Shows the inventory table as a grid, turns the current row into an INVENTORYINFO for the form,
 * and writes the record that comes back into the table. editRecord and writeColumns are mirror
 * images over nearly the same columns, so a column added to one usually belongs in the other.
 * Writes go to the grid's current row, which is why saveRecord first selects the edited row or
 * adds a new one. Grid changes, a new item number and the commit run inside one DocumentSave.
 */
#include "inventory/Shared_InventorySetupList.h"

#include "common/DocumentSave.h"
#include "common/INVENTORYINFO.h"
#include "common/IdentityKeys.h"
#include "framework/vokApplication.h"
#include "inventory/InventoryInternal.h"
#include "widgets/vokListFormControllerPanel.h"

using namespace inventory_internal;

namespace {

// The key column is named once here because the constructor, the reading of a row and the
// numbering of a new row have to agree on it.
constexpr char16_t kTable[] = u"inventory";
constexpr char16_t kItemNumber[] = u"identityitemno";

// Anything that does not equal Y, a blank included, counts as no.
bool isYes(const vokString& text)
{
    return text.equals(u"Y");
}

}

Shared_InventorySetupList::Shared_InventorySetupList()
    : InventorySetupListPanel(kTable, kItemNumber)
{
    buildPanel();
}

Shared_InventorySetupList::~Shared_InventorySetupList() = default;

// The three columns are set up before openGrid is called. They are just what the user sees;
// editRecord reads many more columns of the same row.
void Shared_InventorySetupList::buildPanel()
{
    m_grid.setTitle(u"Product Setup");
    addGridColumn(m_grid, u"scancode", u"SKU", 150, kLeft);
    addGridColumn(m_grid, u"itemdescription", u"Description", 400, kLeft);
    addGridColumn(m_grid, u"unitprice", u"Price", 100, kLeft);
    openGrid();
}

void Shared_InventorySetupList::editRecord()
{
    int row = 0;
    // Without a current row no form opens, and m_editedRow keeps its earlier value.
    if (m_grid.getCurrentRow(row) != 1)
        return;
    INVENTORYINFO product;
    auto text = [this](const char16_t* column) { return currentText(column); };
    product.itemNumber = text(kItemNumber);
    product.departmentNumber = text(u"identitydeptno");
    product.categoryNumber = text(u"identitycategoryno");
    product.sku = text(u"scancode");
    // Both columns hold the item number; the copy written by this list wins when it has one.
    vokString itemNumberCopy = text(u"itemnumber");
    // With 41 in the key column and a blank copy, the product keeps 41. The next save writes 41
    // into the copy too, since writeColumns fills itemnumber from this member.
    if (itemNumberCopy.length() > 0)
        product.itemNumber = itemNumberCopy;
    product.isService = isYes(text(u"isService")) ? 1 : 0;
    product.itemName = text(u"itemdescription");
    product.sortOrder = text(u"sortorder");
    product.lastVendorNumber = text(u"lastvendorno");
    product.make = text(u"make");
    product.style = text(u"style");
    product.weight = text(u"weight");
    product.size = text(u"itemsize");
    product.salesTaxCode = text(u"identitysalestaxno");
    product.taxable = isYes(text(u"taxable")) ? 1 : 0;
    product.location = text(u"location");
    product.isPackage = isYes(text(u"groupitem")) ? 1 : 0;
    product.commissionable = isYes(text(u"commissionable")) ? 1 : 0;
    product.allowModifiers = isYes(text(u"allowModifiers")) ? 1 : 0;
    product.commissionRate = text(u"commissionrate");
    product.commissionMethod = text(u"commissionMethod");
    product.pictureFile = text(u"picturefilename");
    product.unitPrice = text(u"unitprice");
    product.lastCost = text(u"lastcost");
    product.returnPrice = text(u"returnprice");
    product.discountPrice1 = text(u"discountedunitprice1");
    product.discountPrice2 = text(u"discountedunitprice2");
    product.discountPrice3 = text(u"discountedunitprice3");
    product.initialInventory = text(u"initialinventory");
    product.currentInventory = text(u"currentinventory");
    product.minimumQuantity = text(u"minquantity");
    product.maximumQuantity = text(u"maxquantity");
    product.reorderLevel = text(u"reorderlevel_aboveminimum");
    m_editedRow = row;
    // The record lives on this function's stack, so the pointer is good only until the function
    // returns. Without a controller nothing opens, though the edited row has already been noted.
    if (vokListFormControllerPanel* controller = getControllerPanel())
        controller->showRecordForm(&product);
}

// Copies the product into the grid's current row and touches no other row, so the caller must have
// made the right row current. It stores nothing by itself: saveChanges follows in saveRecord. The
// key column is left out on purpose of order, as saveRecord sets it for a new row and an existing
// row keeps its own.
bool Shared_InventorySetupList::writeColumns(const INVENTORYINFO& product)
{
    struct Column {
        const char16_t* name;
        vokString value;
    };
    // The flags must come out of flagText in the form isYes recognises, or a ticked box would read
    // back as unticked. isActive is not taken from the product: a save through here marks the row
    // active.
    const Column columns[] = {
        { u"identitydeptno", product.departmentNumber },
        { u"identitycategoryno", product.categoryNumber },
        { u"scancode", product.sku },
        { u"itemnumber", product.itemNumber },
        { u"isService", flagText(product.isService) },
        { u"itemdescription", product.itemName },
        { u"sortorder", product.sortOrder },
        { u"lastvendorno", product.lastVendorNumber },
        { u"make", product.make },
        { u"style", product.style },
        { u"weight", product.weight },
        { u"itemsize", product.size },
        { u"identitysalestaxno", product.salesTaxCode },
        { u"taxable", flagText(product.taxable) },
        { u"location", product.location },
        { u"groupitem", flagText(product.isPackage) },
        { u"commissionable", flagText(product.commissionable) },
        { u"commissionrate", product.commissionRate },
        { u"commissionMethod", product.commissionMethod },
        { u"allowModifiers", flagText(product.allowModifiers) },
        { u"picturefilename", product.pictureFile },
        { u"unitprice", product.unitPrice },
        { u"lastcost", product.lastCost },
        { u"returnprice", product.returnPrice },
        { u"discountedunitprice1", product.discountPrice1 },
        { u"discountedunitprice2", product.discountPrice2 },
        { u"discountedunitprice3", product.discountPrice3 },
        { u"initialinventory", product.initialInventory },
        { u"currentinventory", product.currentInventory },
        { u"minquantity", product.minimumQuantity },
        { u"maxquantity", product.maximumQuantity },
        { u"reorderlevel_aboveminimum", product.reorderLevel },
        { u"isActive", u"Y" },
    };
    // Stops at the first refused column; the columns before it have already changed in the grid,
    // so a false result means a half-filled row that must not be saved.
    for (const Column& column : columns) {
        if (m_grid.setCurrentRowValue(column.name, column.value) != 1)
            return false;
    }
    return true;
}

// Returns 1 once the commit has gone through. The caller's record is then updated with the values
// the list decided itself: for a new product the item number, the picture name and the stock on
// hand.
int Shared_InventorySetupList::saveRecord(void* record)
{
    auto* product = static_cast<INVENTORYINFO*>(record);
    if (!product)
        return 0;
    // Checked before the unit begins, so a missing name costs neither a transaction nor a number.
    if (product->itemName.length() == 0) {
        showWarning(u"Please enter an item name", u"Error", 0);
        return 0;
    }
    // The product's row and a new product's number are one unit: a save that fails writes
    // neither, spends no number and leaves the record as the form built it.
    DocumentSave unit(theApplication.getDatabase());
    if (Status status = unit.begin(); !status) {
        showWarning(failureText(u"The product could not be saved.", status), u"Database Error", 0);
        return 0;
    }
    // Changes go into a copy because the item number decides between new and existing. If a failed
    // save left its number in the caller's record, a second try would look for a row that was
    // never stored.
    INVENTORYINFO stored = *product;
    // A number above 0 means an existing product, whose row must be current again before writing,
    // or the values could land on another row. Anything else is treated as new.
    if (stored.itemNumber.toInt() > 0) {
        if (!selectEditedRow(stored.itemNumber)) {
            showWarning(u"The product is no longer in the list; it may have been deleted.", u"Database Error", 0);
            return 0;
        }
    } else {
        vokString number;
        if (getNextIdentityKey(theApplication.getDatabase(), u"IDENTITYITEMNO", number) != 1) {
            showWarning(failureText(u"Error generating a new item#", unit.fail()), u"Database error", 0);
            return 0;
        }
        // The row is added after the number was obtained, so a failure to get one leaves no empty
        // row in the grid. The writes below rely on the added row being the current one.
        if (m_grid.addRow() != 1) {
            unit.fail();
            return failSave(u"The product could not be added.");
        }
        stored.itemNumber = number;
        stored.pictureFile = vokString(u"item") + number + u".bmp";
        // A new product has on hand what it starts with.
        stored.currentInventory = stored.initialInventory;
        // With number 57 the picture name is item57.bmp, whatever name the form supplied, and 57
        // goes into the key column here and into itemnumber through writeColumns.
        if (m_grid.setCurrentRowValue(kItemNumber, number) != 1) {
            unit.fail();
            return failSave(u"The product could not be saved.");
        }
    }
    // The order matters, and each step runs only if the one before succeeded: fill the row, send
    // the grid's changes, then commit. A refused column therefore never reaches saveChanges.
    if (!writeColumns(stored) || m_grid.saveChanges() != 1 || !unit.commit()) {
        unit.fail();
        return failSave(u"The product could not be saved.");
    }
    *product = stored;
    // Reached only after the commit, so neither the record nor the remembered row reflects a save
    // that failed.
    rememberCurrentRow();
    return 1;
}
