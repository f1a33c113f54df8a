/*
 * Fills the item chooser's button lists from the database. Both readers empty the caller's list
 * first, so a failed open or a result without rows leaves it empty, not stale. moveFirst has
 * already put the recordset on a row, which is why each loop reads before it moves on.
 */
#include "sales/SelectorItems.h"

#include "common/TaxCodeLookup.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"

void readSelectorCategories(vokDatabase* database, std::vector<vokPOSCategoryButton>& categories)
{
    categories.clear();
    ScopedRecordset rows(database);
    if (!rows.open(u"categories") || !rows.moveFirst())
        return;
    do {
        vokPOSCategoryButton category;
        category.categoryNo = rows.field(u"identitycategoryno");
        category.name = rows.field(u"categoryname");
        category.pictureFile = theApplication.getImagesDirectory() + u"\\" + rows.field(u"picturefilename");
        categories.push_back(category);
    } while (rows.moveNext());
}

void readSelectorItems(vokDatabase* database, const vokString& categoryNo, std::vector<vokPOSItemButton>& items)
{
    items.clear();
    ScopedRecordset rows(database);
    // The filter must be in place before the open; the first step that fails ends the read.
    if (!rows.addFilter(u"identitycategoryno", u"=", categoryNo, ScopedRecordset::Compare::AsNumber) || !rows.open(u"inventory")
        || !rows.moveFirst())
        return;
    do {
        vokPOSItemButton item;
        item.thirdFlag = 1;
        item.itemNo = rows.field(u"identityitemno");
        item.description = rows.field(u"itemdescription");
        item.price = rows.field(u"unitprice");
        item.scanCode = rows.field(u"scancode");
        // The row holds only the tax code's number, so its rate is looked up once per item.
        item.taxRate = lookupTaxCodeRate(rows.field(u"identitysalestaxno")).toDouble();
        items.push_back(item);
    } while (rows.moveNext());
}
