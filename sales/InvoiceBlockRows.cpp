#include "sales/InvoiceBlockRows.h"

#include "framework/ScopedRecordset.h"

void readBlockChoices(vokDatabase* database, const vokString& table, const vokString& textColumn,
    const vokString& numberColumn, const vokString& filterColumn, const vokString& filterNumber,
    std::vector<BlockChoice>& choices)
{
    choices.clear();
    ScopedRecordset rows(database);
    if (filterColumn.length() > 0 && !rows.addFilter(filterColumn, u"=", filterNumber, ScopedRecordset::Compare::AsNumber))
        return;
    if (!rows.addFilter(u"isActive", u"<>", u"N") || !rows.open(table) || !rows.moveFirst())
        return;
    do {
        vokString number;
        if (!rows.getField(numberColumn, number))
            continue;
        choices.push_back({ rows.field(textColumn), number });
    } while (rows.moveNext());
}

bool readOwnedAddress(vokDatabase* database, const vokString& addressNo, const vokString& ownerNo,
    const vokString& kind, const vokString& type, vokString& number, InvoiceAddress& address)
{
    ScopedRecordset rows(database);
    if (!rows.addFilter(u"identityaddressno", u"=", addressNo, ScopedRecordset::Compare::AsNumber)
        || !rows.addFilter(u"isActive", u"<>", u"N") || !rows.addFilter(u"addressownerid", u"=", ownerNo, ScopedRecordset::Compare::AsNumber)
        || !rows.addFilter(u"addressowner", u"=", kind) || !rows.addFilter(u"addresstype", u"=", type) || !rows.open(u"addresses")
        || !rows.moveFirst())
        return false;
    number = rows.field(u"identityaddressno");
    address.name = rows.field(u"addressname");
    address.street = rows.field(u"address");
    address.city = rows.field(u"city");
    address.state = rows.field(u"state");
    address.zipcode = rows.field(u"zipcode");
    return true;
}
