#include "station/StoreSetupRows.h"

#include "common/IdentityKeys.h"
#include "framework/MoneyText.h"
#include "station/StationInternal.h"

namespace {

const StoreGridRow* findRow(const std::vector<StoreGridRow>& rows, bool isDepartment, const vokString& key)
{
    for (const StoreGridRow& row : rows) {
        if (row.isDepartment == isDepartment && row.key.equals(key))
            return &row;
    }
    return nullptr;
}

// Visits every active row of the table that the tree has a row for; the number of rows visited,
// or -1 when the table cannot be read or a row cannot be set.
template <class Set>
int stageActiveRows(ScopedRecordset& rows, const char16_t* table, const char16_t* keyColumn,
    const std::vector<StoreGridRow>& tree, bool isDepartment, Set set)
{
    if (!rows.addFilter(u"isActive", u"<>", u"N") || !rows.open(table))
        return -1;
    int changed = 0;
    // A table without active rows has no first row: nothing to write.
    for (bool more = rows.moveFirst(); more; more = rows.moveNext()) {
        const StoreGridRow* row = findRow(tree, isDepartment, rows.field(keyColumn));
        if (!row)
            continue;
        if (!set(*row))
            return -1;
        ++changed;
    }
    return changed;
}

}

NewItemOutcome addStoreItem(vokDatabase* database, const NewStoreItem& item, vokString& itemNumber)
{
    // An SKU or a name of blanks only is none: the item is scanned and listed by them.
    if (vokString(item.sku).trim().length() == 0)
        return NewItemOutcome::NoSku;
    if (vokString(item.name).trim().length() == 0)
        return NewItemOutcome::NoName;
    if (item.unitPrice.length() == 0)
        return NewItemOutcome::NoUnitPrice;
    {
        ScopedRecordset sameSku(database);
        if (sameSku.addFilter(u"scancode", u"=", item.sku) && sameSku.addFilter(u"isActive", u"<>", u"N")
            && sameSku.open(u"inventory") && sameSku.moveFirst())
            return NewItemOutcome::SkuInUse;
    }
    vokString number;
    if (!getNextIdentityKey(database, u"IDENTITYITEMNO", number))
        return NewItemOutcome::NoNumber;
    ScopedRecordset rows(database);
    bool written = rows.open(u"inventory") && rows.addRow() && rows.setField(u"identityitemno", number)
        && rows.setField(u"identitydeptno", item.departmentNo) && rows.setField(u"identitycategoryno", item.category)
        && rows.setField(u"scancode", item.sku) && rows.setField(u"itemdescription", item.name)
        && rows.setField(u"identitysalestaxno", item.taxCode) && rows.setField(u"unitprice", item.unitPrice)
        && rows.setField(u"currentinventory", item.quantity)
        && rows.setField(u"picturefilename", vokString(u"item") + number + u".bmp") && rows.setField(u"isService", u"N")
        && rows.setField(u"taxable", u"Y") && rows.setField(u"groupitem", u"N") && rows.setField(u"commissionable", u"N")
        && rows.setField(u"allowModifiers", u"N") && rows.setField(u"isActive", u"Y") && rows.update();
    if (!written)
        return NewItemOutcome::NotWritten;
    itemNumber = number;
    return NewItemOutcome::Added;
}

bool writeStoreSetupValues(vokDatabase* database, const std::vector<StoreGridRow>& rows)
{
    if (rows.empty())
        return true;
    DocumentSave unit(database);
    if (!unit.begin())
        return false;
    ScopedRecordset items(database);
    int itemsChanged = stageActiveRows(items, u"inventory", u"identityitemno", rows, false, [&items](const StoreGridRow& row) {
        vokString quantity = row.quantity;
        if (quantity.trim().length() == 0)
            quantity = u"0";
        return items.setField(u"unitprice", moneyText(row.unitPrice.toDouble())) && items.setField(u"currentinventory", quantity);
    });
    if (itemsChanged < 0)
        return false;
    ScopedRecordset departments(database);
    int departmentsChanged = stageActiveRows(departments, u"department", u"identitydeptno", rows, true,
        [&departments](const StoreGridRow& row) { return departments.setField(u"amount", moneyText(row.amount.toDouble())); });
    if (departmentsChanged < 0)
        return false;
    return (itemsChanged == 0 || items.update()) && (departmentsChanged == 0 || departments.update()) && unit.commit();
}

bool deactivateStoreSetupRow(vokDatabase* database, bool isDepartment, const vokString& key)
{
    ScopedRecordset rows(database);
    if (!rows.addFilter(u"isActive", u"<>", u"N") || !rows.addFilter(isDepartment ? u"identitydeptno" : u"identityitemno", u"=", key)
        || !rows.open(isDepartment ? u"department" : u"inventory"))
        return false;
    if (!rows.moveFirst())
        return true;
    return rows.setField(u"isActive", u"N") && rows.update();
}

void readStockCategoryChoices(vokDatabase* database, std::vector<StoreSetupChoice>& choices)
{
    choices.clear();
    ScopedRecordset rows(database);
    if (!rows.addFilter(u"categorytype", u"=", u"STOCK") || !rows.addFilter(u"isActive", u"<>", u"N")
        || !rows.open(u"categories"))
        return;
    for (bool more = rows.moveFirst(); more; more = rows.moveNext()) {
        vokString name = rows.field(u"categoryname");
        choices.push_back({ name.trim(), rows.field(u"identitycategoryno") });
    }
}

void readTaxCodeChoices(vokDatabase* database, std::vector<StoreSetupChoice>& choices)
{
    choices.clear();
    ScopedRecordset rows(database);
    if (!rows.addFilter(u"isActive", u"<>", u"N") || !rows.open(u"taxcodes"))
        return;
    for (bool more = rows.moveFirst(); more; more = rows.moveNext()) {
        vokString code;
        if (rows.getField(u"identitysalestaxno", code))
            choices.push_back({ rows.field(u"taxname"), code });
    }
}
