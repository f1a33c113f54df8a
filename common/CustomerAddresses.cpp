#include "common/CustomerAddresses.h"

#include "common/IdentityKeys.h"
#include "common/RecordsetInternal.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"

#include <utility>

using common_internal::OwnedRecordset;

vokString findOrAddAddress(const vokString& ownerKind, const vokString& ownerId, const vokString& addressType,
    const vokString& addressName, const vokString& street, const vokString& city, const vokString& state,
    const vokString& zipcode)
{
    vokDatabase* database = theApplication.getDatabase();
    OwnedRecordset rows(database);
    bool opened = rows.filter(u"addressowner", u"=", ownerKind, 0) && rows.filter(u"addressownerid", u"=", ownerId, 1)
        && rows.filter(u"addresstype", u"=", addressType, 0) && rows.filter(u"address", u"=", street, 0)
        && rows.filter(u"city", u"=", city, 0) && rows.filter(u"state", u"=", state, 0)
        && rows.filter(u"zipcode", u"=", zipcode, 0) && rows.filter(u"isActive", u"<>", u"N", 0)
        && rows.open(u"addresses");
    if (!opened)
        return vokString();
    if (rows.moveFirst())
        return rows.text(u"identityaddressno");

    vokString number;
    if (!getNextIdentityKey(database, u"IDENTITYADDRESSNO", number) || !rows.addRow())
        return vokString();
    const std::pair<const char16_t*, vokString> fields[] = {
        { u"identityaddressno", number },
        { u"addressowner", ownerKind },
        { u"addressownerid", ownerId },
        { u"addressname", addressName },
        { u"address", street },
        { u"city", city },
        { u"state", state },
        { u"zipcode", zipcode },
        { u"sdate", getTodayDate() },
        { u"addresstype", addressType },
        { u"isActive", u"Y" },
    };
    for (const auto& [column, value] : fields) {
        if (!rows.set(column, value))
            return vokString();
    }
    // A number whose row was not written names nothing: it is not handed out.
    if (!rows.update())
        return vokString();
    return number;
}
