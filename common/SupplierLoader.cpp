/*
 * Copies the columns of one active suppliers row into a supplier record.
 */
#include "common/SupplierLoader.h"

#include "common/SUPPLIERINFO.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"

int loadSupplier(vokString number, SUPPLIERINFO& record)
{
    ScopedRecordset row(theApplication.getDatabase());
    // Returning before the first assignment is what leaves the record untouched when no row was
    // opened.
    if (!row.openActiveRow(u"suppliers", u"identitysupplierno", number))
        return 0;
    // The number comes from the row, not from the argument, so the record holds it as the table
    // stores it.
    record.supplierNumber = row.field(u"identitysupplierno");
    record.name = row.field(u"suppliername");
    record.address = row.field(u"supplieraddress");
    record.city = row.field(u"suppliercity");
    record.state = row.field(u"supplierstate");
    record.zipCode = row.field(u"supplierzipcode");
    record.telephone = row.field(u"suppliertelephone");
    record.fax = row.field(u"supplierfax");
    record.contactName = row.field(u"contactname");
    record.contactPhone = row.field(u"contactphone");
    record.contactExtension = row.field(u"contactextension");
    record.contactEmail = row.field(u"contactemail");
    return 1;
}
