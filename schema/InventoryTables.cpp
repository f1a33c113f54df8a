// Store products, packages, departments, categories, tax codes, suppliers and shipping lists.

#include "SchemaInternal.h"

namespace {

// clang-format off
const SchemaColumn kDepartmentColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identitydeptno",     kNumber, 0,    100,   kKey },
    { "deptdescription",    kText,   40,   100,   kNoKey },
    { "reportedseparately", kText,   1,    100,   kNoKey },
    { "manager",            kText,   50,   100,   kNoKey },
    { "location",           kText,   60,   100,   kNoKey },
    { "description",        kText,   100,  100,   kNoKey },
    { "amount",             kText,   15,   100,   kNoKey },
};

const SchemaColumn kFobcodesColumns[] = {
    // column             type     size  width  key
    { "CreatedDate",       kText,   10,   100,   kNoKey },
    { "identityfobcodeno", kNumber, 0,    100,   kKey },
    { "code",              kText,   20,   100,   kNoKey },
    { "description",       kText,   40,   100,   kNoKey },
};

const SchemaColumn kShipcodesColumns[] = {
    // column                 type     size  width  key
    { "CreatedDate",           kText,   10,   100,   kNoKey },
    { "identityshipcodeno",    kNumber, 0,    100,   kKey },
    { "identityshipcompanyno", kNumber, 0,    100,   kKey },
    { "shippingcompanyname",   kText,   40,   100,   kNoKey },
    { "code",                  kText,   20,   100,   kNoKey },
    { "description",           kText,   40,   100,   kNoKey },
};

const SchemaColumn kShipcompanyColumns[] = {
    // column                 type     size  width  key
    { "CreatedDate",           kText,   10,   100,   kNoKey },
    { "identityshipcompanyno", kNumber, 0,    100,   kKey },
    { "name",                  kText,   40,   100,   kNoKey },
    { "address",               kText,   60,   100,   kNoKey },
    { "city",                  kText,   35,   100,   kNoKey },
    { "state",                 kText,   20,   100,   kNoKey },
    { "zipcode",               kText,   15,   100,   kNoKey },
    { "telephone",             kText,   14,   100,   kNoKey },
    { "fax",                   kText,   14,   100,   kNoKey },
    { "email",                 kText,   80,   100,   kNoKey },
    { "accountno",             kText,   50,   100,   kNoKey },
};

const SchemaColumn kCategoriesColumns[] = {
    // column               type     size  width  key
    { "CreatedDate",         kText,   10,   100,   kNoKey },
    { "identitycategoryno",  kNumber, 0,    100,   kKey },
    { "categorytype",        kText,   20,   100,   kNoKey },
    { "reportedseparately",  kText,   1,    100,   kNoKey },
    { "categorynumber",      kNumber, 0,    100,   kNoKey },
    { "categoryname",        kText,   20,   100,   kNoKey },
    { "categorydescription", kText,   50,   200,   kNoKey },
    { "picturefilename",     kText,   50,   100,   kNoKey },
};

const SchemaColumn kInventoryColumns[] = {
    // column                     type     size  width  key
    { "CreatedDate",               kText,   10,   100,   kNoKey },
    { "identityitemno",            kNumber, 0,    100,   kKey },
    { "identitydeptno",            kNumber, 0,    100,   kNoKey },
    { "identitycategoryno",        kNumber, 0,    100,   kNoKey },
    { "scancode",                  kText,   30,   100,   kNoKey },
    { "itemnumber",                kText,   30,   100,   kNoKey },
    { "isService",                 kText,   1,    100,   kNoKey },
    { "itemdescription",           kText,   40,   100,   kNoKey },
    { "sortorder",                 kNumber, 0,    80,    kNoKey },
    { "lastvendorno",              kNumber, 0,    100,   kNoKey },
    { "make",                      kText,   20,   100,   kNoKey },
    { "style",                     kText,   20,   100,   kNoKey },
    { "weight",                    kText,   15,   100,   kNoKey },
    { "itemsize",                  kText,   15,   100,   kNoKey },
    { "identitysalestaxno",        kNumber, 0,    80,    kNoKey },
    { "location",                  kText,   30,   100,   kNoKey },
    { "groupitem",                 kText,   1,    100,   kNoKey },
    { "commissionable",            kText,   1,    100,   kNoKey },
    { "commissionrate",            kText,   10,   100,   kNoKey },
    { "commissionMethod",          kText,   1,    100,   kNoKey },
    { "picturefilename",           kText,   50,   100,   kNoKey },
    { "unitprice",                 kText,   15,   100,   kNoKey },
    { "lastcost",                  kText,   15,   100,   kNoKey },
    { "lastcostdate",              kText,   10,   100,   kNoKey },
    { "returnprice",               kText,   15,   100,   kNoKey },
    { "discountedunitprice1",      kText,   15,   100,   kNoKey },
    { "discountedunitprice2",      kText,   15,   100,   kNoKey },
    { "discountedunitprice3",      kText,   15,   100,   kNoKey },
    { "orderedinventory",          kText,   15,   100,   kNoKey },
    { "initialinventory",          kText,   15,   100,   kNoKey },
    { "currentinventory",          kText,   15,   100,   kNoKey },
    { "minquantity",               kText,   15,   100,   kNoKey },
    { "maxquantity",               kText,   15,   100,   kNoKey },
    { "reorderlevel_aboveminimum", kText,   15,   100,   kNoKey },
    { "taxable",                   kText,   1,    100,   kNoKey },
    { "allowModifiers",            kText,   1,    100,   kNoKey },
};

const SchemaColumn kInventoryGroupsColumns[] = {
    // column           type     size  width  key
    { "CreatedDate",     kText,   10,   100,   kNoKey },
    { "identitygroupno", kNumber, 0,    100,   kKey },
    { "identityitemno",  kNumber, 0,    100,   kKey },
    { "quantity",        kText,   15,   100,   kNoKey },
};

const SchemaColumn kTaxcodesColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identitysalestaxno", kNumber, 0,    100,   kKey },
    { "taxname",            kText,   50,   100,   kNoKey },
    { "taxpercent",         kText,   10,   100,   kNoKey },
};

const SchemaColumn kItemSuppliersColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identityitemno",     kNumber, 0,    100,   kKey },
    { "identitysupplierno", kNumber, 0,    100,   kKey },
    { "supplieritemname",   kText,   20,   100,   kNoKey },
    { "price",              kText,   10,   100,   kNoKey },
    { "discontinued",       kText,   1,    100,   kNoKey },
};

const SchemaColumn kSuppliersColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identitysupplierno", kNumber, 0,    100,   kKey },
    { "suppliername",       kText,   50,   100,   kNoKey },
    { "supplieraddress",    kText,   60,   100,   kNoKey },
    { "suppliercity",       kText,   35,   100,   kNoKey },
    { "supplierstate",      kText,   20,   100,   kNoKey },
    { "supplierzipcode",    kText,   15,   100,   kNoKey },
    { "suppliertelephone",  kText,   14,   100,   kNoKey },
    { "supplierfax",        kText,   14,   100,   kNoKey },
    { "contactname",        kText,   40,   100,   kNoKey },
    { "contactphone",       kText,   14,   100,   kNoKey },
    { "contactextension",   kText,   10,   100,   kNoKey },
    { "contactemail",       kText,   100,  100,   kNoKey },
    { "paymentterm",        kText,   10,   100,   kNoKey },
};

const SchemaColumn kPaymentstosuppliersColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identitypaymentno",  kNumber, 0,    100,   kKey },
    { "identityinvoiceno",  kNumber, 0,    100,   kNoKey },
    { "identitysupplierno", kNumber, 0,    100,   kNoKey },
    { "identityemployeeno", kNumber, 0,    100,   kNoKey },
    { "sdate",              kText,   10,   100,   kKey },
    { "paymentamount",      kText,   15,   100,   kNoKey },
    { "paymenttype",        kText,   15,   100,   kNoKey },
    { "paymentno",          kText,   25,   100,   kNoKey },
    { "paymentexpdate",     kText,   10,   100,   kNoKey },
};
// clang-format on

}

const SchemaTable kDepartmentTable { "department", kDepartmentColumns };
const SchemaTable kFobcodesTable { "fobcodes", kFobcodesColumns };
const SchemaTable kShipcodesTable { "shipcodes", kShipcodesColumns };
const SchemaTable kShipcompanyTable { "shipcompany", kShipcompanyColumns };
const SchemaTable kCategoriesTable { "categories", kCategoriesColumns };
const SchemaTable kInventoryTable { "inventory", kInventoryColumns };
const SchemaTable kInventoryGroupsTable { "inventory_groups", kInventoryGroupsColumns };
const SchemaTable kTaxcodesTable { "taxcodes", kTaxcodesColumns };
const SchemaTable kItemSuppliersTable { "item_suppliers", kItemSuppliersColumns };
const SchemaTable kSuppliersTable { "suppliers", kSuppliersColumns };
const SchemaTable kPaymentstosuppliersTable { "paymentstosuppliers", kPaymentstosuppliersColumns };
