#include "station/StoreSalesDay.h"

#include "common/INVENTORYINFO.h"
#include "common/ItemLookup.h"
#include "station/StationInternal.h"

namespace {

bool openDate(ScopedRecordset& rows, const char16_t* table, const vokString& date)
{
    return rows.addFilter(u"sdate", u"=", date) && rows.open(table);
}

}

void readStoreSalesDay(vokDatabase* database, const vokString& date, std::vector<StoredStoreLine>& lines)
{
    lines.clear();
    {
        ScopedRecordset items(database);
        if (openDate(items, u"store_item_sales", date)) {
            for (bool more = items.moveFirst(); more; more = items.moveNext()) {
                StoredStoreLine line;
                if (!items.getField(u"identityitemno", line.key))
                    continue;
                line.quantity = items.field(u"quantity");
                line.unitPrice = items.field(u"unitprice");
                line.amount = items.field(u"amount");
                lines.push_back(line);
            }
        }
    }
    ScopedRecordset departments(database);
    if (!openDate(departments, u"store_department_sales", date))
        return;
    for (bool more = departments.moveFirst(); more; more = departments.moveNext()) {
        StoredStoreLine line;
        line.isDepartment = true;
        if (!departments.getField(u"identitydeptno", line.key))
            continue;
        line.amount = departments.field(u"salesamount");
        lines.push_back(line);
    }
}

ItemTax lookupItemTax(const vokString& itemNumber)
{
    ItemTax tax;
    tax.rate = u"0";
    INVENTORYINFO item;
    if (loadInventoryItem(itemNumber, item)) {
        tax.code = item.salesTaxCode;
        tax.rate = item.taxRate;
    }
    return tax;
}

bool writeStoreSalesDay(vokDatabase* database, const vokString& date, const vokString& employeeNumber,
    const std::vector<StoreLine>& lines)
{
    std::vector<const StoreLine*> items;
    std::vector<const StoreLine*> departments;
    for (const StoreLine& line : lines)
        (line.isDepartment ? departments : items).push_back(&line);
    // The taxes are looked up before any row is touched.
    std::vector<ItemTax> taxes;
    for (const StoreLine* line : items)
        taxes.push_back(lookupItemTax(line->key));

    DocumentSave unit(database);
    if (!unit.begin())
        return false;
    ScopedRecordset itemRows(database);
    ScopedRecordset departmentRows(database);
    bool staged = openDate(itemRows, u"store_item_sales", date)
        && stageRows(itemRows, static_cast<int>(items.size()), [&](int index) {
               const StoreLine& line = *items[static_cast<std::size_t>(index)];
               const ItemTax& tax = taxes[static_cast<std::size_t>(index)];
               return itemRows.setField(u"sdate", date) && itemRows.setField(u"identityemployeeno", employeeNumber)
                   && itemRows.setField(u"identityitemno", line.key) && itemRows.setField(u"quantity", vokString(line.quantity))
                   && itemRows.setField(u"unitprice", line.unitPrice) && itemRows.setField(u"amount", line.amount)
                   && itemRows.setField(u"identitytaxno", tax.code) && itemRows.setField(u"taxrate", tax.rate);
           })
        && openDate(departmentRows, u"store_department_sales", date) && stageRows(departmentRows, static_cast<int>(departments.size()), [&](int index) {
               const StoreLine& line = *departments[static_cast<std::size_t>(index)];
               return departmentRows.setField(u"sdate", date) && departmentRows.setField(u"identityemployeeno", employeeNumber)
                   && departmentRows.setField(u"identitydeptno", line.key) && departmentRows.setField(u"salesamount", line.amount);
           });
    return staged && itemRows.update() && departmentRows.update() && unit.commit();
}
