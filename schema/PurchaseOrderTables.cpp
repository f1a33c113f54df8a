// Purchase orders with their lines, and received goods.

#include "SchemaInternal.h"

namespace {

// clang-format off
const SchemaColumn kPurchaseOrderHeaderColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identityemployeeno", kNumber, 0,    80,    kNoKey },
    { "identitysupplierno", kNumber, 0,    80,    kNoKey },
    { "identityorderno",    kNumber, 0,    100,   kKey },
    { "sdate",              kText,   10,   100,   kKey },
    { "shipvia",            kText,   30,   100,   kNoKey },
    { "fob",                kText,   30,   100,   kNoKey },
    { "shippingterms",      kText,   30,   100,   kNoKey },
};

const SchemaColumn kPurchaseOrderColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identityemployeeno", kNumber, 0,    80,    kNoKey },
    { "identitysupplierno", kNumber, 0,    80,    kNoKey },
    { "identityorderno",    kNumber, 0,    100,   kKey },
    { "identityitemno",     kNumber, 0,    100,   kKey },
    { "scancode",           kText,   30,   100,   kNoKey },
    { "weight",             kText,   15,   100,   kNoKey },
    { "itemdescription",    kText,   40,   100,   kNoKey },
    { "sdate",              kText,   10,   100,   kKey },
    { "quantity",           kText,   15,   100,   kNoKey },
    { "unitprice",          kText,   10,   100,   kNoKey },
};

const SchemaColumn kReceivedInventoryColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identityemployeeno", kNumber, 0,    80,    kNoKey },
    { "identitysupplierno", kNumber, 0,    80,    kNoKey },
    { "identityorderno",    kNumber, 0,    100,   kKey },
    { "identityitemno",     kNumber, 0,    100,   kKey },
    { "scancode",           kText,   30,   100,   kNoKey },
    { "weight",             kText,   15,   100,   kNoKey },
    { "itemdescription",    kText,   40,   100,   kNoKey },
    { "sdate",              kText,   10,   100,   kKey },
    { "quantity",           kText,   15,   100,   kNoKey },
    { "unitprice",          kText,   10,   100,   kNoKey },
};
// clang-format on

}

const SchemaTable kPurchaseOrderHeaderTable { "purchase_order_header", kPurchaseOrderHeaderColumns };
const SchemaTable kPurchaseOrderTable { "purchase_order", kPurchaseOrderColumns };
const SchemaTable kReceivedInventoryTable { "received_inventory", kReceivedInventoryColumns };
