// Layaways with their lines and payments, and gift certificates.

#include "SchemaInternal.h"

namespace {

// clang-format off
const SchemaColumn kLayawayHeaderColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identitylayawayno",  kNumber, 0,    100,   kKey },
    { "identitycustomerno", kNumber, 0,    80,    kNoKey },
    { "sdate",              kText,   10,   100,   kNoKey },
    { "layawaysTotal",      kText,   15,   100,   kNoKey },
    { "paymentTotal",       kText,   15,   100,   kNoKey },
};

const SchemaColumn kLayawayColumns[] = {
    // column                 type     size  width  key
    { "CreatedDate",           kText,   10,   100,   kNoKey },
    { "identitylayawayno",     kNumber, 0,    100,   kKey },
    { "identitycustomerno",    kNumber, 0,    80,    kNoKey },
    { "identityitemno",        kNumber, 0,    100,   kNoKey },
    { "scancode",              kText,   30,   100,   kNoKey },
    { "weight",                kText,   15,   100,   kNoKey },
    { "itemdescription",       kText,   40,   100,   kNoKey },
    { "sdate",                 kText,   10,   100,   kNoKey },
    { "quantity",              kText,   10,   100,   kNoKey },
    { "unitprice",             kText,   10,   100,   kNoKey },
    { "taxrate",               kText,   10,   100,   kNoKey },
    { "taxamount",             kText,   10,   100,   kNoKey },
    { "itemTotal",             kText,   10,   100,   kNoKey },
    { "enteredbyemployeeno",   kNumber, 0,    100,   kNoKey },
    { "delivered",             kText,   1,    100,   kNoKey },
    { "deliveredquantity",     kText,   10,   100,   kNoKey },
    { "deliveredbyemployeeno", kNumber, 0,    100,   kNoKey },
};

const SchemaColumn kLayawayPaymentsColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identitylayawayno",  kNumber, 0,    100,   kKey },
    { "identityemployeeno", kNumber, 0,    100,   kNoKey },
    { "identitycustomerno", kNumber, 0,    80,    kNoKey },
    { "sdate",              kText,   10,   100,   kNoKey },
    { "amount",             kText,   15,   100,   kNoKey },
    { "paymenttype",        kText,   15,   100,   kNoKey },
    { "paymentno",          kText,   25,   100,   kNoKey },
    { "paymentexpdate",     kText,   10,   100,   kNoKey },
    { "note",               kText,   40,   100,   kNoKey },
};

const SchemaColumn kGiftCertificateColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identitycertno",     kNumber, 0,    100,   kKey },
    { "purchasevalue",      kText,   15,   100,   kNoKey },
    { "redemptionvalue",    kText,   15,   100,   kNoKey },
    { "redeemed",           kText,   1,    100,   kNoKey },
    { "buyeridentityno",    kNumber, 0,    100,   kNoKey },
    { "buyerfirstname",     kText,   40,   100,   kNoKey },
    { "buyerlastname",      kText,   40,   100,   kNoKey },
    { "redeemeridentityno", kNumber, 0,    100,   kNoKey },
    { "redeemerfirstname",  kText,   40,   100,   kNoKey },
    { "redeemerlastname",   kText,   40,   100,   kNoKey },
    { "expdate",            kText,   10,   100,   kNoKey },
    { "sdate",              kText,   10,   100,   kNoKey },
    { "note",               kText,   80,   100,   kNoKey },
    { "isUsed",             kText,   1,    100,   kNoKey },
    { "lastUsedDate",       kText,   10,   100,   kNoKey },
};
// clang-format on

}

const SchemaTable kLayawayHeaderTable { "layaway_header", kLayawayHeaderColumns };
const SchemaTable kLayawayTable { "layaway", kLayawayColumns };
const SchemaTable kLayawayPaymentsTable { "layaway_payments", kLayawayPaymentsColumns };
const SchemaTable kGiftCertificateTable { "gift_certificate", kGiftCertificateColumns };
