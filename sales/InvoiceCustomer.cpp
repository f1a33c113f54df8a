/*
 * Looks up one active row of table customers by customer number and copies eleven of its columns
 * into the record the caller passes in.
 */
#include "sales/InvoiceCustomer.h"

#include "framework/ScopedRecordset.h"

bool readInvoiceCustomer(vokDatabase* database, const vokString& customerNo, InvoiceCustomer& shown)
{
    // Emptied before the lookup, so a number that is not found leaves nothing of the customer
    // shown before.
    shown = InvoiceCustomer();
    ScopedRecordset customer(database);
    if (!customer.openActiveRow(u"customers", u"identitycustomerno", customerNo))
        return false;
    shown.name = customer.field(u"customername");
    shown.balance = customer.field(u"customerbalance");
    shown.paymentTerm = customer.field(u"paymentterm");
    shown.street = customer.field(u"customeraddress");
    shown.city = customer.field(u"customercity");
    shown.state = customer.field(u"customerstate");
    shown.zipcode = customer.field(u"customerzipcode");
    shown.shipToStreet = customer.field(u"shiptoaddress");
    shown.shipToCity = customer.field(u"shiptocity");
    shown.shipToState = customer.field(u"shiptostate");
    shown.shipToZipcode = customer.field(u"shiptozipcode");
    return true;
}
