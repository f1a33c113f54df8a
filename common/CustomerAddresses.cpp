/*
 * Finds an owner's address in the address book or adds it, and gives its number. keepAddress does
 * the work: it filters for an active row with the same owner, type and address, returns that row's
 * number if there is one, and otherwise draws a new number and writes a row under it.
 * findOrAddAddress wraps it for callers that need no reason for a failure.
 */
#include "common/CustomerAddresses.h"

#include "common/DatabaseErrorText.h"
#include "common/IdentityKeys.h"
#include "common/RowLookup.h"
#include "framework/DateHelpers.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"

#include <utility>

vokString findOrAddAddress(const vokString& ownerKind, const vokString& ownerId, const vokString& addressType,
    const vokString& addressName, const vokString& street, const vokString& city, const vokString& state,
    const vokString& zipcode)
{
    vokString number;
    if (!keepAddress(ownerKind, ownerId, addressType, addressName, street, city, state, zipcode, number))
        return vokString();
    return number;
}

Status keepAddress(const vokString& ownerKind, const vokString& ownerId, const vokString& addressType,
    const vokString& addressName, const vokString& street, const vokString& city, const vokString& state,
    const vokString& zipcode, vokString& number)
{
    vokDatabase* database = theApplication.getDatabase();
    // Falls back to a general text when the database gives no reason, so a failure from here has a
    // message to show.
    auto failed = [&] {
        Status failure = databaseError(database);
        if (failure.text().length() == 0)
            return Status::failure(u"The address book could not be written.");
        return failure;
    };
    ScopedRecordset rows(database);
    // The address name is not among the filters: the same street under another name finds the
    // existing row, which keeps its stored name.
    bool opened = rows.addFilter(u"addressowner", u"=", ownerKind)
        && rows.addFilter(u"addressownerid", u"=", ownerId, ScopedRecordset::Compare::AsNumber)
        && rows.addFilter(u"addresstype", u"=", addressType) && rows.addFilter(u"address", u"=", street)
        && rows.addFilter(u"city", u"=", city) && rows.addFilter(u"state", u"=", state)
        && rows.addFilter(u"zipcode", u"=", zipcode) && rows.addFilter(u"isActive", u"<>", u"N")
        && rows.open(u"addresses");
    if (!opened)
        return failed();
    // A failed lookup has to stay apart from an empty one, since adding a row after a failure
    // could store an address twice.
    switch (firstRow(rows)) {
    case RowLookup::Failed:
        return failed();
    case RowLookup::Found:
        number = rows.field(u"identityaddressno");
        return Status();
    case RowLookup::Missing:
        break;
    }

    // The new number stays in a local until the row is written, so the caller's number is
    // unchanged after a failure.
    vokString drawn;
    if (!getNextIdentityKey(database, u"IDENTITYADDRESSNO", drawn) || !rows.addRow())
        return failed();
    const std::pair<const char16_t*, vokString> fields[] = {
        { u"identityaddressno", drawn },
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
        if (!rows.setField(column, value))
            return failed();
    }
    // A number whose row was not written names nothing: it is not handed out.
    if (!rows.update())
        return failed();
    number = drawn;
    return Status();
}
