#include "sales/SalesInternal.h"

#include "common/DocumentSave.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

namespace sales_internal {

namespace {

constexpr char16_t kProducts[] = u"inventory";
constexpr char16_t kItemNumber[] = u"identityitemno";

bool openActiveProduct(Rows& product, const vokString& number)
{
    return product.filter(kItemNumber, u"=", number, 1) && product.filter(u"isActive", u"<>", u"N", 0)
        && product.open(kProducts) && product.moveFirst();
}

}

int Rows::count()
{
    int rows = 0;
    return rowCount(rows) ? rows : 0;
}

vokString databaseError()
{
    vokString text;
    if (vokDatabase* database = theApplication.getDatabase())
        (void)database->GetLastErrorText(&text);
    return text;
}

vokString failureText(const vokString& what, const vokString& reason)
{
    if (reason.length() == 0)
        return what;
    return what + u"\n\n" + reason;
}

bool productExists(const vokString& number)
{
    Rows product(theApplication.getDatabase());
    return openActiveProduct(product, number);
}

bool keepStockCounts(DocumentSave& save, const vokString& number)
{
    bool isPackage = false;
    {
        Rows product(theApplication.getDatabase());
        if (!openActiveProduct(product, number))
            return true;
        isPackage = product.text(u"groupitem").equals(u"Y");
    }
    if (!isPackage)
        return save.keepRows(kProducts, kItemNumber, number, { u"currentinventory" });
    Rows members(theApplication.getDatabase());
    if (!members.filter(u"identitygroupno", u"=", number, 1) || !members.filter(u"isActive", u"<>", u"N", 0)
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

}
