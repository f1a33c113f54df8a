/*
 * Fills a CUSTOMERINFO from the active row of table customers that carries the given number. The
 * row is opened in the application's database through a recordset that lives only for the call,
 * and the column table then drives the copy. A column is therefore read only when it has an entry
 * in that table, and a new field needs nothing else here.
 */
#include "common/CustomerLoader.h"

#include "common/CUSTOMERINFO.h"
#include "common/RecordsetInternal.h"
#include "framework/vokApplication.h"

namespace {

// The columns read, in the order read; dateofbirth is not among them.
constexpr common_internal::ColumnField<CUSTOMERINFO> kColumns[] = {
    { u"identitycustomerno", &CUSTOMERINFO::identitycustomerno },
    { u"customername", &CUSTOMERINFO::customername },
    { u"customerfirstname", &CUSTOMERINFO::customerfirstname },
    { u"customerlastname", &CUSTOMERINFO::customerlastname },
    { u"customeraddress", &CUSTOMERINFO::customeraddress },
    { u"customercity", &CUSTOMERINFO::customercity },
    { u"customerstate", &CUSTOMERINFO::customerstate },
    { u"customerzipcode", &CUSTOMERINFO::customerzipcode },
    { u"customertelephone", &CUSTOMERINFO::customertelephone },
    { u"customerfax", &CUSTOMERINFO::customerfax },
    { u"email", &CUSTOMERINFO::email },
    { u"customerbalance", &CUSTOMERINFO::customerbalance },
    { u"initialbalance", &CUSTOMERINFO::initialbalance },
    { u"shiptoaddress", &CUSTOMERINFO::shiptoaddress },
    { u"shiptocity", &CUSTOMERINFO::shiptocity },
    { u"shiptostate", &CUSTOMERINFO::shiptostate },
    { u"shiptozipcode", &CUSTOMERINFO::shiptozipcode },
    { u"contactname", &CUSTOMERINFO::contactname },
    { u"contactphone", &CUSTOMERINFO::contactphone },
    { u"contactextension", &CUSTOMERINFO::contactextension },
    { u"contactemail", &CUSTOMERINFO::contactemail },
    { u"paymentterm", &CUSTOMERINFO::paymentterm },
    { u"customersince", &CUSTOMERINFO::customersince },
    { u"creditcardno", &CUSTOMERINFO::creditcardno },
    { u"credittype", &CUSTOMERINFO::credittype },
    { u"creditexpdate", &CUSTOMERINFO::creditexpdate },
    { u"creditcardowner", &CUSTOMERINFO::creditcardowner },
    { u"customernote", &CUSTOMERINFO::customernote },
    { u"discountlevel", &CUSTOMERINFO::discountlevel },
    { u"max_allowable_balance", &CUSTOMERINFO::max_allowable_balance },
    { u"tax_exempt", &CUSTOMERINFO::tax_exempt },
    { u"tax_exempt_reason", &CUSTOMERINFO::tax_exempt_reason },
    { u"includeinmailinglist", &CUSTOMERINFO::includeinmailinglist },
    { u"picturefilename", &CUSTOMERINFO::picturefilename },
};

}

// A null record and a row that does not open both leave before the copy starts. The reason the row
// did not open is dropped, so the caller sees 0 for either case.
int loadCustomer(const vokString& number, CUSTOMERINFO* record)
{
    if (!record)
        return 0;
    ScopedRecordset row(theApplication.getDatabase());
    if (!row.openActiveRow(u"customers", u"identitycustomerno", number))
        return 0;
    // The fields are overwritten one by one and the record is not cleared first, so a record
    // reused for a second customer still shows the first one's dateofbirth.
    common_internal::readColumns(row, *record, kColumns);
    return 1;
}
