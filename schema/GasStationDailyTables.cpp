// What the station records for each business day; every row carries its day in sdate.

#include "SchemaInternal.h"

namespace {

// clang-format off
const SchemaColumn kFuelPricesColumns[] = {
    // column              type     size  width  key
    { "sdate",              kText,   10,   100,   kKey },
    { "stime",              kText,   4,    100,   kKey },
    { "identityemployeeno", kNumber, 0,    80,    kNoKey },
    { "regselfcash",        kText,   15,   100,   kNoKey },
    { "regselfcredit",      kText,   15,   100,   kNoKey },
    { "regfullcash",        kText,   15,   100,   kNoKey },
    { "regfullcredit",      kText,   15,   100,   kNoKey },
    { "plusselfcash",       kText,   15,   100,   kNoKey },
    { "plusselfcredit",     kText,   15,   100,   kNoKey },
    { "plusfullcash",       kText,   15,   100,   kNoKey },
    { "plusfullcredit",     kText,   15,   100,   kNoKey },
    { "superselfcash",      kText,   15,   100,   kNoKey },
    { "superselfcredit",    kText,   15,   100,   kNoKey },
    { "superfullcash",      kText,   15,   100,   kNoKey },
    { "superfullcredit",    kText,   15,   100,   kNoKey },
    { "dieselselfcash",     kText,   15,   100,   kNoKey },
    { "dieselselfcredit",   kText,   15,   100,   kNoKey },
    { "dieselfullcash",     kText,   15,   100,   kNoKey },
    { "dieselfullcredit",   kText,   15,   100,   kNoKey },
    { "propaneselfcash",    kText,   15,   100,   kNoKey },
    { "propaneselfcredit",  kText,   15,   100,   kNoKey },
    { "propanefullcash",    kText,   15,   100,   kNoKey },
    { "propanefullcredit",  kText,   15,   100,   kNoKey },
};

const SchemaColumn kFuelSalesColumns[] = {
    // column              type     size  width  key
    { "sdate",              kText,   10,   100,   kKey },
    { "identityemployeeno", kNumber, 0,    80,    kNoKey },
    { "pumpnumber",         kText,   20,   100,   kNoKey },
    { "regulargallonssold", kText,   15,   100,   kNoKey },
    { "regulardollarssold", kText,   15,   100,   kNoKey },
    { "plusgallonssold",    kText,   15,   100,   kNoKey },
    { "plusdollarssold",    kText,   15,   100,   kNoKey },
    { "supergallonssold",   kText,   15,   100,   kNoKey },
    { "superdollarssold",   kText,   15,   100,   kNoKey },
    { "dieselgallonssold",  kText,   15,   100,   kNoKey },
    { "dieseldollarssold",  kText,   15,   100,   kNoKey },
};

const SchemaColumn kPropaneSalesColumns[] = {
    // column              type     size  width  key
    { "sdate",              kText,   10,   100,   kKey },
    { "identityemployeeno", kNumber, 0,    80,    kNoKey },
    { "gallonssold",        kText,   15,   100,   kNoKey },
    { "dollarssold",        kText,   15,   100,   kNoKey },
};

const SchemaColumn kStickreadingColumns[] = {
    // column               type     size  width  key
    { "sdate",               kText,   10,   100,   kKey },
    { "identityemployeeno",  kNumber, 0,    80,    kNoKey },
    { "regularstickreading", kText,   15,   100,   kNoKey },
    { "plusstickreading",    kText,   15,   100,   kNoKey },
    { "superstickreading",   kText,   15,   100,   kNoKey },
    { "dieselstickreading",  kText,   15,   100,   kNoKey },
    { "propanestickreading", kText,   15,   100,   kNoKey },
};

const SchemaColumn kFuelPurchasesColumns[] = {
    // column                type     size  width  key
    { "sdate",                kText,   10,   100,   kKey },
    { "identityinvoiceno",    kNumber, 0,    80,    kNoKey },
    { "identityemployeeno",   kNumber, 0,    80,    kNoKey },
    { "identitysupplierno",   kNumber, 0,    80,    kNoKey },
    { "supplier_invoiceno",   kText,   30,   100,   kNoKey },
    { "bolno",                kText,   30,   100,   kNoKey },
    { "shiptono",             kText,   30,   100,   kNoKey },
    { "reggrossgallons",      kText,   15,   100,   kNoKey },
    { "regnetgallons",        kText,   15,   100,   kNoKey },
    { "regcostpergallon",     kText,   15,   100,   kNoKey },
    { "regamount",            kText,   15,   100,   kNoKey },
    { "plusgrossgallons",     kText,   15,   100,   kNoKey },
    { "plusnetgallons",       kText,   15,   100,   kNoKey },
    { "pluscostpergallon",    kText,   15,   100,   kNoKey },
    { "plusamount",           kText,   15,   100,   kNoKey },
    { "supergrossgallons",    kText,   15,   100,   kNoKey },
    { "supernetgallons",      kText,   15,   100,   kNoKey },
    { "supercostpergallon",   kText,   15,   100,   kNoKey },
    { "superamount",          kText,   15,   100,   kNoKey },
    { "dieselgrossgallons",   kText,   15,   100,   kNoKey },
    { "dieselnetgallons",     kText,   15,   100,   kNoKey },
    { "dieselcostpergallon",  kText,   15,   100,   kNoKey },
    { "dieselamount",         kText,   15,   100,   kNoKey },
    { "propanegrossgallons",  kText,   15,   100,   kNoKey },
    { "propanenetgallons",    kText,   15,   100,   kNoKey },
    { "propanecostpergallon", kText,   15,   100,   kNoKey },
    { "propaneamount",        kText,   15,   100,   kNoKey },
};

const SchemaColumn kFuelPurchasesTaxesColumns[] = {
    // column                 type     size  width  key
    { "sdate",                 kText,   10,   100,   kKey },
    { "identityinvoiceno",     kNumber, 0,    80,    kNoKey },
    { "taxname",               kText,   30,   100,   kKey },
    { "taxrate",               kText,   15,   100,   kNoKey },
    { "taxrate_is_percentage", kText,   1,    100,   kNoKey },
    { "calculated_taxamount",  kText,   15,   100,   kNoKey },
};

const SchemaColumn kStoreItemSalesColumns[] = {
    // column              type     size  width  key
    { "sdate",              kText,   10,   100,   kKey },
    { "identityemployeeno", kNumber, 0,    80,    kNoKey },
    { "identityitemno",     kNumber, 0,    100,   kNoKey },
    { "unitprice",          kText,   15,   100,   kNoKey },
    { "quantity",           kText,   15,   100,   kNoKey },
    { "amount",             kText,   15,   100,   kNoKey },
    { "identitytaxno",      kNumber, 0,    100,   kNoKey },
    { "taxrate",            kText,   10,   100,   kNoKey },
    { "salespersonno",      kNumber, 0,    80,    kNoKey },
};

const SchemaColumn kStoreDepartmentSalesColumns[] = {
    // column              type     size  width  key
    { "sdate",              kText,   10,   100,   kKey },
    { "identityemployeeno", kNumber, 0,    80,    kNoKey },
    { "identitydeptno",     kNumber, 0,    100,   kNoKey },
    { "salesamount",        kText,   15,   100,   kNoKey },
    { "salespersonno",      kNumber, 0,    80,    kNoKey },
};

const SchemaColumn kStorePurchasesHeaderColumns[] = {
    // column              type     size  width  key
    { "sdate",              kText,   10,   100,   kKey },
    { "identityemployeeno", kNumber, 0,    80,    kNoKey },
    { "identitysupplierno", kNumber, 0,    80,    kNoKey },
    { "identityinvoiceno",  kNumber, 0,    80,    kNoKey },
    { "supplier_invoiceno", kText,   30,   100,   kNoKey },
};

const SchemaColumn kStorePurchasesColumns[] = {
    // column             type     size  width  key
    { "identityinvoiceno", kNumber, 0,    80,    kNoKey },
    { "identitydeptno",    kNumber, 0,    80,    kNoKey },
    { "identityitemno",    kNumber, 0,    80,    kNoKey },
    { "sdate",             kText,   10,   100,   kKey },
    { "quantity",          kText,   10,   100,   kNoKey },
    { "unitprice",         kText,   10,   100,   kNoKey },
    { "amount",            kText,   15,   100,   kNoKey },
    { "isDepartment",      kText,   1,    100,   kNoKey },
};

const SchemaColumn kAssetsColumns[] = {
    // column           type     size  width  key
    { "sdate",           kText,   10,   100,   kKey },
    { "identityassetno", kNumber, 0,    80,    kNoKey },
    { "amount",          kText,   12,   100,   kNoKey },
};

const SchemaColumn kPaidoutsColumns[] = {
    // column            type     size  width  key
    { "sdate",            kText,   10,   100,   kKey },
    { "identityvendorno", kNumber, 0,    100,   kNoKey },
    { "description",      kText,   50,   100,   kNoKey },
    { "amount",           kText,   15,   100,   kNoKey },
};

const SchemaColumn kPriceAdjustmentsColumns[] = {
    // column              type     size  width  key
    { "sdate",              kText,   10,   100,   kKey },
    { "identityemployeeno", kNumber, 0,    80,    kNoKey },
    { "identityitemno",     kNumber, 0,    80,    kNoKey },
    { "soldunits",          kText,   15,   100,   kNoKey },
    { "unitprice",          kText,   15,   100,   kNoKey },
    { "unitsperpackage",    kText,   15,   100,   kNoKey },
    { "packageprice",       kText,   15,   100,   kNoKey },
};
// clang-format on

}

const SchemaTable kFuelPricesTable { "fuel_prices", kFuelPricesColumns };
const SchemaTable kFuelSalesTable { "fuel_sales", kFuelSalesColumns };
const SchemaTable kPropaneSalesTable { "propane_sales", kPropaneSalesColumns };
const SchemaTable kStickreadingTable { "stickreading", kStickreadingColumns };
const SchemaTable kFuelPurchasesTable { "fuel_purchases", kFuelPurchasesColumns };
const SchemaTable kFuelPurchasesTaxesTable { "fuel_purchases_taxes", kFuelPurchasesTaxesColumns };
const SchemaTable kStoreItemSalesTable { "store_item_sales", kStoreItemSalesColumns };
const SchemaTable kStoreDepartmentSalesTable { "store_department_sales", kStoreDepartmentSalesColumns };
const SchemaTable kStorePurchasesHeaderTable { "store_purchases_header", kStorePurchasesHeaderColumns };
const SchemaTable kStorePurchasesTable { "store_purchases", kStorePurchasesColumns };
const SchemaTable kAssetsTable { "assets", kAssetsColumns };
const SchemaTable kPaidoutsTable { "paidouts", kPaidoutsColumns };
const SchemaTable kPriceAdjustmentsTable { "price_adjustments", kPriceAdjustmentsColumns };
