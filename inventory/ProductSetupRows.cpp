/*
 * Reads and adds rows beside the product form, each function with its own recordset that lasts for
 * the call. Filters are set before a table is opened, and rows marked inactive are passed over in
 * every lookup.
 */
#include "inventory/ProductSetupRows.h"

#include "common/IdentityKeys.h"
#include "framework/ScopedRecordset.h"
#include "inventory/InventoryInternal.h"

using namespace inventory_internal;

// itemNumber is written only on Found. If several active products share the barcode, the first row
// the table yields is taken.
RowLookup findActiveProductBySku(vokDatabase* database, const vokString& sku, vokString& itemNumber)
{
    ScopedRecordset product(database);
    if (!product.created())
        return RowLookup::Failed;
    if (!product.addFilter(u"scancode", u"=", sku) || !product.addFilter(u"isActive", u"<>", u"N")
        || !product.open(u"inventory"))
        return RowLookup::Failed;
    if (!product.moveFirst())
        return RowLookup::Missing;
    itemNumber = product.field(u"identityitemno");
    return RowLookup::Found;
}

bool readActiveProductSkus(vokDatabase* database, std::vector<vokString>& skus)
{
    // Emptied before anything can fail, so a false answer never leaves barcodes from an earlier
    // call.
    skus.clear();
    ScopedRecordset products(database);
    if (!products.addFilter(u"isActive", u"<>", u"N") || !products.open(u"inventory") || !products.moveFirst())
        return false;
    // moveFirst already stands on the first row, so that row is read before moving on.
    do
        skus.push_back(products.field(u"scancode"));
    while (products.moveNext());
    return true;
}

Status addStockCategory(
    vokDatabase* database, const vokString& name, int separately, vokString& number, CategoryAdd& outcome)
{
    // The error is taken while the recordset is open: its closing may replace it.
    auto failed = [&](CategoryAdd what) {
        outcome = what;
        return databaseError();
    };
    ScopedRecordset categories(database);
    if (!categories.created())
        return failed(CategoryAdd::Unread);
    if (!categories.addFilter(u"categorytype", u"=", u"STOCK") || !categories.addFilter(u"categoryname", u"=", name)
        || !categories.addFilter(u"isActive", u"<>", u"N") || !categories.open(u"categories"))
        return failed(CategoryAdd::Unread);
    if (categories.moveFirst()) {
        // An existing name is an ok status with number left untouched; the caller has to look at
        // outcome to know that nothing was added.
        outcome = CategoryAdd::Exists;
        return Status();
    }
    // The number is drawn before the row is written, so number may be filled in although outcome
    // is Failed. Rely on it only with Added.
    if (!categories.addRow() || getNextIdentityKey(database, u"IDENTITYCATEGORYNO", number) != 1)
        return failed(CategoryAdd::Failed);
    // The chain stops at the first field that fails, so update is reached only with a complete
    // row.
    if (!categories.setField(u"identitycategoryno", number) || !categories.setField(u"categorytype", u"STOCK")
        || !categories.setField(u"categoryname", name) || !categories.setField(u"categorydescription", vokString())
        || !categories.setField(u"reportedseparately", flagText(separately)) || !categories.setField(u"isActive", u"Y")
        || !categories.update())
        return failed(CategoryAdd::Failed);
    outcome = CategoryAdd::Added;
    return Status();
}
