#include "common/DocumentStock.h"

#include "common/ItemLookup.h"
#include "common/RecordsetInternal.h"
#include "framework/vokApplication.h"

#include <climits>

using common_internal::OwnedRecordset;

bool stockItemExists(const vokString& itemNumber)
{
    OwnedRecordset product(theApplication.getDatabase());
    return product.openActiveRow(u"inventory", u"identityitemno", itemNumber);
}

bool moveDocumentStock(const vokString& itemNumber, int quantity)
{
    if (quantity == 0 || !stockItemExists(itemNumber))
        return true;
    return adjustItemStock(itemNumber, quantity) == 1;
}

int documentStockQuantity(const vokString& quantity)
{
    int whole = quantity.toInt();
    return whole == INT_MIN ? -INT_MAX : whole;
}
