/*
 * Configures the shared search dialog for products entirely in its constructor; listing, filtering
 * and picking stay in the base class.
 */
#include "common/Shared_ProductSearchDialog.h"

Shared_ProductSearchDialog::Shared_ProductSearchDialog()
{
    setTitle(u"Please select a Product");
    setTableName(u"inventory");
    addResultColumn(u"identityitemno", u"Product\nNo", 100, 1);
    addResultColumn(u"itemdescription", u"Product\nName", 200, 1);
    addResultColumn(u"scancode", u"Barcode", 100, 1);
    addResultColumn(u"make", u"Make", 100, 1);
    addResultColumn(u"style", u"Style", 100, 1);
    addResultColumn(u"unitprice", u"Unit\nPrice", 100, 1);
    addFilterColumn(u"itemdescription", u"Product Name");
    addFilterColumn(u"scancode", u"Barcode");
    addFilterColumn(u"make", u"Make");
    addFilterColumn(u"style", u"Style");
    addFilterColumn(u"unitprice", u"Unit Price");
    // The pick returns the item number as key and the description as display text. acceptSelection
    // reads both from the grid's cells under these names.
    setKeyAndDisplayColumns(u"identityitemno", u"itemdescription");
}

Shared_ProductSearchDialog::~Shared_ProductSearchDialog() = default;
