// Customer returns with their lines, and the shipping table of the same shape.

#include "SchemaInternal.h"

namespace {

// clang-format off
const SchemaColumn kReturnsHeaderColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identityinvoiceno",  kNumber, 0,    100,   kKey },
    { "identityemployeeno", kNumber, 0,    80,    kNoKey },
    { "identitycustomerno", kNumber, 0,    100,   kNoKey },
    { "sdate",              kText,   10,   100,   kKey },
};

const SchemaColumn kReturnsColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identityinvoiceno",  kNumber, 0,    100,   kKey },
    { "identityemployeeno", kNumber, 0,    80,    kNoKey },
    { "identitycustomerno", kNumber, 0,    100,   kNoKey },
    { "identityitemno",     kNumber, 0,    100,   kKey },
    { "scancode",           kText,   30,   100,   kNoKey },
    { "weight",             kText,   15,   100,   kNoKey },
    { "itemdescription",    kText,   40,   100,   kNoKey },
    { "sdate",              kText,   10,   100,   kKey },
    { "quantity",           kText,   15,   100,   kNoKey },
    { "unitprice",          kText,   10,   100,   kNoKey },
    { "taxrate",            kText,   10,   100,   kNoKey },
    { "discountpercent",    kText,   10,   100,   kNoKey },
    { "discountamount",     kText,   10,   100,   kNoKey },
};
// clang-format on

}

const SchemaTable kReturnsHeaderTable { "returns_header", kReturnsHeaderColumns };
const SchemaTable kReturnsTable { "returns", kReturnsColumns };
// shippings repeats the columns of returns, in the same order, sizes, widths and keys.
const SchemaTable kShippingsTable { "shippings", kReturnsColumns };
