#include "common/DocumentStock.h"

#include "common/DocumentSave.h"
#include "common/RecordsetInternal.h"
#include "framework/vokApplication.h"

using common_internal::OwnedRecordset;

namespace {

constexpr char16_t kProducts[] = u"inventory";
constexpr char16_t kItemNumber[] = u"identityitemno";

}

bool stockItemExists(const vokString& itemNumber)
{
    OwnedRecordset product(theApplication.getDatabase());
    return product.openActiveRow(kProducts, kItemNumber, itemNumber);
}

bool keepStockCounts(DocumentSave& save, const vokString& itemNumber)
{
    bool isPackage = false;
    {
        OwnedRecordset product(theApplication.getDatabase());
        if (!product.openActiveRow(kProducts, kItemNumber, itemNumber))
            return true;
        isPackage = product.flag(u"groupitem");
    }
    if (!isPackage)
        return save.keepRows(kProducts, kItemNumber, itemNumber, { u"currentinventory" });
    OwnedRecordset members(theApplication.getDatabase());
    if (!members.filter(u"identitygroupno", u"=", itemNumber, 1) || !members.filter(u"isActive", u"<>", u"N", 0)
        || !members.open(u"inventory_groups"))
        return false;
    if (members.moveFirst()) {
        do {
            if (!save.keepRows(kProducts, kItemNumber, members.text(kItemNumber), { u"currentinventory" }))
                return false;
        } while (members.moveNext());
    }
    return true;
}
