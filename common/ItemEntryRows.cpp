#include "common/ItemEntryRows.h"

#include "common/DatabaseErrorText.h"
#include "framework/ScopedRecordset.h"
#include "reports/vokGridBase.h"

Status openItemEntryProducts(vokGridBase& grid, const vokString& category)
{
    grid.closeData();
    grid.clearFilters();
    if (category.length() > 0)
        grid.addFilter(u"identitycategoryno", u"=", category, 1, 0);
    grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    if (grid.openTable(u"inventory", 1) != 1)
        return databaseError();
    return {};
}

Status readItemEntryCategories(vokDatabase* database, std::vector<ItemEntryChoice>& categories)
{
    categories.clear();
    ScopedRecordset rows(database);
    Status status;
    if (!(status = rows.addFilter(u"categorytype", u"=", u"STOCK")) || !(status = rows.addFilter(u"isActive", u"<>", u"N"))
        || !(status = rows.open(u"categories")))
        return status;
    if (!rows.moveFirst())
        return {};
    do
        categories.push_back({ rows.field(u"categoryname"), rows.field(u"identitycategoryno") });
    while (rows.moveNext());
    return {};
}

Status readItemEntryProduct(vokDatabase* database, const vokString& sku, ItemEntryProduct& read, bool& found)
{
    found = false;
    ScopedRecordset product(database);
    Status status;
    if (!(status = product.created()) || !(status = product.addFilter(u"scancode", u"=", sku))
        || !(status = product.addFilter(u"isActive", u"<>", u"N")) || !(status = product.open(u"inventory")))
        return status;
    if (!product.moveFirst())
        return {};
    read.itemNumber = product.field(u"identityitemno");
    read.departmentNo = product.field(u"identitydeptno");
    read.categoryNo = product.field(u"identitycategoryno");
    read.isService = product.flag(u"isService") ? 1 : 0;
    read.description = product.field(u"itemdescription");
    read.taxCode = product.field(u"identitysalestaxno");
    found = true;
    return {};
}

Status readItemEntryTaxPercent(vokDatabase* database, const vokString& taxCode, vokString& percent, bool& found)
{
    found = false;
    ScopedRecordset tax(database);
    Status status;
    if (!(status = tax.addFilter(u"identitysalestaxno", u"=", taxCode)) || !(status = tax.addFilter(u"isActive", u"<>", u"N"))
        || !(status = tax.open(u"taxcodes")))
        return status;
    if (!tax.moveFirst())
        return {};
    vokString read;
    if (!(status = tax.getField(u"taxpercent", read)))
        return status;
    percent = read;
    found = true;
    return {};
}
