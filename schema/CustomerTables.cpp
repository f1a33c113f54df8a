// Customers and the entries of their house accounts.

#include "SchemaInternal.h"

namespace {

// clang-format off
const SchemaColumn kCustomersColumns[] = {
    // column                 type     size  width  key
    { "CreatedDate",           kText,   10,   100,   kNoKey },
    { "identitycustomerno",    kNumber, 0,    100,   kKey },
    { "customername",          kText,   50,   100,   kNoKey },
    { "customerfirstname",     kText,   25,   100,   kNoKey },
    { "customerlastname",      kText,   25,   100,   kNoKey },
    { "customeraddress",       kText,   60,   100,   kNoKey },
    { "customercity",          kText,   35,   100,   kNoKey },
    { "customerstate",         kText,   20,   100,   kNoKey },
    { "customerzipcode",       kText,   15,   100,   kNoKey },
    { "customertelephone",     kText,   14,   100,   kNoKey },
    { "customerfax",           kText,   14,   100,   kNoKey },
    { "dateofbirth",           kText,   10,   100,   kNoKey },
    { "email",                 kText,   100,  100,   kNoKey },
    { "gender",                kText,   1,    100,   kNoKey },
    { "initialbalance",        kText,   14,   100,   kNoKey },
    { "customerbalance",       kText,   14,   100,   kNoKey },
    { "max_allowable_balance", kText,   10,   100,   kNoKey },
    { "shiptoaddress",         kText,   60,   100,   kNoKey },
    { "shiptocity",            kText,   35,   100,   kNoKey },
    { "shiptostate",           kText,   20,   100,   kNoKey },
    { "shiptozipcode",         kText,   15,   100,   kNoKey },
    { "contactname",           kText,   40,   100,   kNoKey },
    { "contactphone",          kText,   14,   100,   kNoKey },
    { "contactextension",      kText,   10,   100,   kNoKey },
    { "contactemail",          kText,   100,  100,   kNoKey },
    { "paymentterm",           kText,   10,   100,   kNoKey },
    { "customersince",         kText,   10,   100,   kNoKey },
    { "lastvisitdate",         kText,   10,   100,   kNoKey },
    { "totalexpenditures",     kText,   15,   100,   kNoKey },
    { "referredbycustno",      kNumber, 0,    100,   kNoKey },
    { "referredbycustname",    kText,   50,   100,   kNoKey },
    { "referrercredited",      kText,   1,    100,   kNoKey },
    { "referrercreditamount",  kText,   15,   100,   kNoKey },
    { "includeinmailinglist",  kText,   1,    100,   kNoKey },
    { "discountonproducts",    kText,   3,    100,   kNoKey },
    { "discountonservices",    kText,   3,    100,   kNoKey },
    { "employeeno",            kNumber, 0,    100,   kNoKey },
    { "creditcardno",          kText,   30,   100,   kNoKey },
    { "credittype",            kText,   20,   100,   kNoKey },
    { "creditexpdate",         kText,   10,   100,   kNoKey },
    { "creditcardowner",       kText,   40,   100,   kNoKey },
    { "customernote",          kText,   255,  100,   kNoKey },
    { "discountlevel",         kText,   1,    100,   kNoKey },
    { "tax_exempt",            kText,   1,    100,   kNoKey },
    { "tax_exempt_reason",     kText,   60,   100,   kNoKey },
    { "picturefilename",       kText,   50,   100,   kNoKey },
    { "lastbillingdate",       kText,   10,   100,   kNoKey },
};

// This layout has no key column, so nothing in it tells one row from another. The text is also the
// longest column in this file, at 400.
const SchemaColumn kConsenttermsColumns[] = {
    // column       type     size  width  key
    { "CreatedDate", kText,   10,   100,   kNoKey },
    { "termtext",    kText,   400,  100,   kNoKey },
};

// Keyed by the customer's number alone: a contact has no number of its own, and the id column is
// ordinary text outside the key. Name, address, city, state, zip code and telephone have the same
// sizes as the matching columns of kCustomersColumns, so a value that fits there fits here; keep
// them equal when changing either.
const SchemaColumn kCustomerAuthorizedContactsColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identitycustomerno", kNumber, 0,    100,   kKey },
    { "name",               kText,   50,   100,   kNoKey },
    { "address",            kText,   60,   100,   kNoKey },
    { "city",               kText,   35,   100,   kNoKey },
    { "state",              kText,   20,   100,   kNoKey },
    { "zipcode",            kText,   15,   100,   kNoKey },
    { "telephone",          kText,   14,   100,   kNoKey },
    { "id",                 kText,   20,   100,   kNoKey },
    { "note",               kText,   60,   100,   kNoKey },
};

// Both the method's own number and the customer's number are key columns. The account number and
// expiry date are as wide as paymentno and paymentexpdate in kPaymentsColumns, 25 and 10, so they
// can be carried into a payment without being cut.
const SchemaColumn kCustomerPaymentMethodsColumns[] = {
    // column                   type     size  width  key
    { "CreatedDate",             kText,   10,   100,   kNoKey },
    { "identitypaymentmethodno", kNumber, 0,    100,   kKey },
    { "identitycustomerno",      kNumber, 0,    100,   kKey },
    { "accountno",               kText,   25,   100,   kNoKey },
    { "accountname",             kText,   40,   100,   kNoKey },
    { "accounttype",             kText,   15,   100,   kNoKey },
    { "description",             kText,   50,   100,   kNoKey },
    { "expirationdate",          kText,   10,   100,   kNoKey },
};

// The key takes in the payment, its method and the date, while the invoice and the customer are
// ordinary columns. Because sdate is text, sorting by it follows the characters, and matches the
// calendar just when the dates are written year first: "01/15/2021" sorts before "12/31/2020".
const SchemaColumn kPaymentsColumns[] = {
    // column                   type     size  width  key
    { "CreatedDate",             kText,   10,   100,   kNoKey },
    { "identitypaymentno",       kNumber, 0,    100,   kKey },
    { "identitypaymentmethodno", kNumber, 0,    100,   kKey },
    { "identityinvoiceno",       kNumber, 0,    100,   kNoKey },
    { "identitycustomerno",      kNumber, 0,    100,   kNoKey },
    { "identityemployeeno",      kNumber, 0,    100,   kNoKey },
    { "sdate",                   kText,   10,   100,   kKey },
    { "amount",                  kText,   15,   100,   kNoKey },
    { "paymenttype",             kText,   25,   100,   kNoKey },
    { "paymentno",               kText,   25,   100,   kNoKey },
    { "paymentexpdate",          kText,   10,   100,   kNoKey },
};

// Two columns have similar names: identityrefundno is the numeric key, while refundno is free text
// of up to 30 and no key. The customer is not part of the key here, unlike in kCreditsColumns.
const SchemaColumn kRefundsColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identityrefundno",   kNumber, 0,    100,   kKey },
    { "identitycustomerno", kNumber, 0,    100,   kNoKey },
    { "identityemployeeno", kNumber, 0,    100,   kNoKey },
    { "sdate",              kText,   10,   100,   kKey },
    { "reason",             kText,   80,   100,   kNoKey },
    { "amount",             kText,   15,   100,   kNoKey },
    { "creditrefund",       kText,   1,    100,   kNoKey },
    { "refundno",           kText,   30,   100,   kNoKey },
};

// Matches the first seven columns of kRefundsColumns in order, type and size, apart from the name
// of the record's own number. The difference lies in the key, which here includes the customer.
const SchemaColumn kCreditsColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identitycreditno",   kNumber, 0,    100,   kKey },
    { "identitycustomerno", kNumber, 0,    100,   kKey },
    { "identityemployeeno", kNumber, 0,    100,   kNoKey },
    { "sdate",              kText,   10,   100,   kKey },
    { "reason",             kText,   80,   100,   kNoKey },
    { "amount",             kText,   15,   100,   kNoKey },
};

// A late fee has no number of its own; customer and date form the key, so two fees for one
// customer on the same date carry equal key values and differ in description or amount at most.
const SchemaColumn kLatefeesColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identitycustomerno", kNumber, 0,    100,   kKey },
    { "identityemployeeno", kNumber, 0,    100,   kNoKey },
    { "sdate",              kText,   10,   100,   kKey },
    { "description",        kText,   150,  100,   kNoKey },
    { "amount",             kText,   15,   100,   kNoKey },
};
// clang-format on

}

// Money columns in this table differ in width: customerbalance holds 14 characters and
// max_allowable_balance 10. "12345678.90" has 11, so it fits the first and not the second.
const SchemaTable kCustomersTable { "customers", kCustomersColumns };
const SchemaTable kConsenttermsTable { "consentterms", kConsenttermsColumns };
// The table's name has underscores where the constant has none, so a search for one spelling does
// not find the other.
const SchemaTable kCustomerAuthorizedContactsTable { "customer_authorized_contacts", kCustomerAuthorizedContactsColumns };
const SchemaTable kCustomerPaymentMethodsTable { "customer_payment_methods", kCustomerPaymentMethodsColumns };
// The amount is text of size 15, one wider than customerbalance in the customers table, so a
// balance text that fits there also fits here.
const SchemaTable kPaymentsTable { "payments", kPaymentsColumns };
const SchemaTable kRefundsTable { "refunds", kRefundsColumns };
const SchemaTable kCreditsTable { "credits", kCreditsColumns };
// Like the other tables here except consentterms, this one refers to the customer through
// identitycustomerno. The link rests on that shared column name and number type, and these layouts
// declare no relation, so a rename has to be made in all of them together.
const SchemaTable kLatefeesTable { "latefees", kLatefeesColumns };
