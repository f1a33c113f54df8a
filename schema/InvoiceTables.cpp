// Sales invoices with their lines, and account sales.

#include "SchemaInternal.h"

namespace {

// clang-format off
const SchemaColumn kInvoiceHeaderColumns[] = {
    // column                 type     size  width  key
    { "CreatedDate",           kText,   10,   100,   kNoKey },
    { "identityemployeeno",    kNumber, 0,    80,    kNoKey },
    { "identitycustomerno",    kNumber, 0,    100,   kNoKey },
    { "identityinvoiceno",     kNumber, 0,    100,   kKey },
    { "identityfobcodeno",     kNumber, 0,    80,    kNoKey },
    { "identityshipcodeno",    kNumber, 0,    80,    kNoKey },
    { "identityshipcompanyno", kNumber, 0,    80,    kNoKey },
    { "billtoaddressid",       kNumber, 0,    80,    kNoKey },
    { "shiptoaddressid",       kNumber, 0,    80,    kNoKey },
    { "sdate",                 kText,   10,   100,   kKey },
    { "requestedshipdate",     kText,   10,   100,   kNoKey },
    { "shiponrequesteddate",   kText,   1,    100,   kNoKey },
    { "isClosed",              kText,   1,    100,   kNoKey },
    { "invoiceTotal",          kText,   15,   100,   kNoKey },
    { "paymentTotal",          kText,   15,   100,   kNoKey },
};

const SchemaColumn kInvoiceDetailColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identityemployeeno", kNumber, 0,    80,    kNoKey },
    { "identitycustomerno", kNumber, 0,    100,   kNoKey },
    { "identityinvoiceno",  kNumber, 0,    100,   kKey },
    { "identityitemno",     kNumber, 0,    100,   kKey },
    { "scancode",           kText,   30,   100,   kNoKey },
    { "isService",          kText,   1,    100,   kNoKey },
    { "weight",             kText,   15,   100,   kNoKey },
    { "itemdescription",    kText,   40,   100,   kNoKey },
    { "shippedby",          kNumber, 0,    80,    kNoKey },
    { "sdate",              kText,   10,   100,   kKey },
    { "quantity",           kText,   15,   100,   kNoKey },
    { "shippedquantity",    kText,   15,   100,   kNoKey },
    { "unitprice",          kText,   10,   100,   kNoKey },
    { "taxrate",            kText,   10,   100,   kNoKey },
    { "taxamount",          kText,   10,   100,   kNoKey },
    { "discountpercent",    kText,   10,   100,   kNoKey },
    { "discountamount",     kText,   10,   100,   kNoKey },
    { "itemTotal",          kText,   10,   100,   kNoKey },
    { "commissionamount",   kText,   10,   100,   kNoKey },
    { "duedate",            kText,   10,   100,   kNoKey },
    { "identitysalestaxno", kNumber, 0,    100,   kNoKey },
    { "itemtype",           kText,   10,   100,   kNoKey },
    { "isRental",           kText,   1,    100,   kNoKey },
    { "sides",              kText,   30,   100,   kNoKey },
    { "includedmodifiers",  kText,   20,   100,   kNoKey },
    { "excludedmodifiers",  kText,   20,   100,   kNoKey },
    { "splitInvoiceCode",   kText,   1,    100,   kNoKey },
};

const SchemaColumn kAccountSalesColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identitycustomerno", kNumber, 0,    80,    kNoKey },
    { "itemdescription",    kText,   100,  100,   kNoKey },
    { "buyername",          kText,   50,   100,   kNoKey },
    { "amount",             kText,   10,   100,   kNoKey },
    { "sdate",              kText,   10,   100,   kKey },
    { "enteredby",          kText,   50,   100,   kNoKey },
};
// clang-format on

}

const SchemaTable kInvoiceHeaderTable { "invoice_header", kInvoiceHeaderColumns };
const SchemaTable kInvoiceDetailTable { "invoice_detail", kInvoiceDetailColumns };
const SchemaTable kAccountSalesTable { "account_sales", kAccountSalesColumns };
