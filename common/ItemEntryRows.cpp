#include "common/ItemEntryRows.h"

#include "framework/ScopedRecordset.h"

void readItemEntryCategories(vokDatabase* database, std::vector<ItemEntryChoice>& categories)
{
    categories.clear();
    ScopedRecordset rows(database);
    if (!rows.addFilter(u"categorytype", u"=", u"STOCK") || !rows.addFilter(u"isActive", u"<>", u"N")
        || !rows.open(u"categories") || !rows.moveFirst())
        return;
    do
        categories.push_back({ rows.field(u"categoryname"), rows.field(u"identitycategoryno") });
    while (rows.moveNext());
}

ItemEntryRead readItemEntryProduct(
    vokDatabase* database, const vokString& sku, ItemEntryProduct& read, vokString& error)
{
    ScopedRecordset product(database);
    if (!product.created())
        return ItemEntryRead::NoRecordset;
    Status status;
    if (!(status = product.addFilter(u"scancode", u"=", sku)) || !(status = product.addFilter(u"isActive", u"<>", u"N"))
        || !(status = product.open(u"inventory"))) {
        error = status.text();
        return ItemEntryRead::Unread;
    }
    if (!product.moveFirst())
        return ItemEntryRead::Missing;
    read.itemNumber = product.field(u"identityitemno");
    read.departmentNo = product.field(u"identitydeptno");
    read.categoryNo = product.field(u"identitycategoryno");
    read.isService = product.flag(u"isService") ? 1 : 0;
    read.description = product.field(u"itemdescription");
    read.taxCode = product.field(u"identitysalestaxno");
    return ItemEntryRead::Found;
}

bool readItemEntryTaxPercent(vokDatabase* database, const vokString& taxCode, vokString& percent)
{
    ScopedRecordset tax(database);
    if (!tax.addFilter(u"identitysalestaxno", u"=", taxCode) || !tax.addFilter(u"isActive", u"<>", u"N")
        || !tax.open(u"taxcodes") || !tax.moveFirst())
        return false;
    percent = tax.field(u"taxpercent");
    return true;
}
