/*
 * Shows the suppliers in a grid and moves them between its current row and SUPPLIERINFO records.
 * editRecord copies the row into a record for the form, and saveRecord writes a record back, into
 * the edited row or into a new one with a freshly drawn number. Both go through kColumns, so a
 * field missing there would be neither loaded nor saved.
 */
#include "inventory/Shared_VendorSetupList.h"

#include "common/IdentityKeys.h"
#include "common/SUPPLIERINFO.h"
#include "framework/vokApplication.h"
#include "inventory/InventoryInternal.h"
#include "widgets/vokListFormControllerPanel.h"

using namespace inventory_internal;

namespace {

constexpr char16_t kNumber[] = u"identitysupplierno";

// The columns after the number, each with its field of the record.
struct Column {
    const char16_t* name;
    vokString SUPPLIERINFO::*field;
};

// Wider than the visible grid: address, zip code, fax and the contact's fields have no grid column
// but still travel with the record.
const Column kColumns[] = {
    { u"suppliername", &SUPPLIERINFO::name },
    { u"supplieraddress", &SUPPLIERINFO::address },
    { u"suppliercity", &SUPPLIERINFO::city },
    { u"supplierstate", &SUPPLIERINFO::state },
    { u"supplierzipcode", &SUPPLIERINFO::zipCode },
    { u"suppliertelephone", &SUPPLIERINFO::telephone },
    { u"supplierfax", &SUPPLIERINFO::fax },
    { u"contactname", &SUPPLIERINFO::contactName },
    { u"contactphone", &SUPPLIERINFO::contactPhone },
    { u"contactextension", &SUPPLIERINFO::contactExtension },
    { u"contactemail", &SUPPLIERINFO::contactEmail },
};

}

Shared_VendorSetupList::Shared_VendorSetupList()
    : InventorySetupListPanel(u"suppliers", kNumber)
{
    m_grid.setTitle(u"Suppliers");
    addGridColumn(m_grid, kNumber, u"Supplier\nNo", 100, kLeft);
    addGridColumn(m_grid, u"suppliername", u"Supplier\nName", 200, kLeft);
    addGridColumn(m_grid, u"suppliercity", u"City", 130, kLeft);
    addGridColumn(m_grid, u"supplierstate", u"State", 70, kLeft);
    addGridColumn(m_grid, u"suppliertelephone", u"Telephone", 120, kLeft);
    openGrid();
}

Shared_VendorSetupList::~Shared_VendorSetupList() = default;

void Shared_VendorSetupList::editRecord()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1)
        return;
    SUPPLIERINFO supplier;
    supplier.supplierNumber = currentText(kNumber);
    for (const Column& column : kColumns)
        supplier.*column.field = currentText(column.name);
    m_editedRow = row;
    // The record lives only for this call, so the form has to copy its texts, as
    // Shared_VendorSetupForm::showRecord does.
    if (vokListFormControllerPanel* controller = getControllerPanel())
        controller->showRecordForm(&supplier);
}

int Shared_VendorSetupList::saveRecord(void* record)
{
    auto* supplier = static_cast<SUPPLIERINFO*>(record);
    if (!supplier)
        return 0;
    // Checked ahead of the number, so that an empty name does not use one up.
    if (supplier->name.length() == 0) {
        showWarning(u"Please enter a vendor name", u"Error", 0);
        return 0;
    }
    if (supplier->supplierNumber.toInt() > 0) {
        // Values go to whichever row is current, so the edited row has to be selected first; if it
        // cannot be, nothing is written.
        if (!selectEditedRow(supplier->supplierNumber)) {
            showWarning(u"The vendor is no longer in the list; it may have been deleted.", u"Database Error", 0);
            return 0;
        }
    } else {
        vokString number;
        // The number is drawn before the row is added, so a failure here leaves no unfinished row
        // in the grid.
        if (getNextIdentityKey(theApplication.getDatabase(), u"IDENTITYSUPPLIERNO", number) != 1) {
            showWarning(failureText(u"Error generating a new supplier#", databaseError()), u"Database error", 0);
            return 0;
        }
        if (m_grid.addRow() != 1)
            return failSave(u"The vendor could not be added.");
        // Also hands the new number back to the caller through its record.
        supplier->supplierNumber = number;
        if (m_grid.setCurrentRowValue(kNumber, number) != 1)
            return failSave(u"The vendor could not be saved.");
    }
    // The number is not among these columns, so an edit leaves the row's key as it is.
    for (const Column& column : kColumns) {
        if (m_grid.setCurrentRowValue(column.name, supplier->*column.field) != 1)
            return failSave(u"The vendor could not be saved.");
    }
    if (m_grid.saveChanges() != 1)
        return failSave(u"The vendor could not be saved.");
    rememberCurrentRow();
    return 1;
}
