/*
 * Applies a document line to its product's stock: the quantity text becomes whole units, and the
 * product is looked up before its stock is adjusted.
 */
#include "common/DocumentStock.h"

#include "common/ItemLookup.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"

#include <climits>

RowLookup findStockItem(const vokString& itemNumber)
{
    ScopedRecordset product(theApplication.getDatabase());
    return lookUpActiveRow(product, u"inventory", u"identityitemno", itemNumber);
}

bool moveDocumentStock(const vokString& itemNumber, int quantity)
{
    if (quantity == 0)
        return true;
    switch (findStockItem(itemNumber)) {
    case RowLookup::Missing:
        return true;
    case RowLookup::Failed:
        return false;
    case RowLookup::Found:
        break;
    }
    return adjustItemStock(itemNumber, quantity) == 1;
}

int documentStockQuantity(const vokString& quantity)
{
    int whole = quantity.toInt();
    // INT_MIN has no positive counterpart in an int; -2147483647 can be negated to 2147483647.
    return whole == INT_MIN ? -INT_MAX : whole;
}
