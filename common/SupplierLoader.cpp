#include "common/SupplierLoader.h"

#include "common/RecordsetInternal.h"
#include "common/SUPPLIERINFO.h"
#include "framework/vokApplication.h"

using common_internal::OwnedRecordset;

int loadSupplier(vokString number, SUPPLIERINFO& record)
{
    OwnedRecordset row(theApplication.getDatabase());
    if (!row.openActiveRow(u"suppliers", u"identitysupplierno", number))
        return 0;
    record.supplierNumber = row.text(u"identitysupplierno");
    record.name = row.text(u"suppliername");
    record.address = row.text(u"supplieraddress");
    record.city = row.text(u"suppliercity");
    record.state = row.text(u"supplierstate");
    record.zipCode = row.text(u"supplierzipcode");
    record.telephone = row.text(u"suppliertelephone");
    record.fax = row.text(u"supplierfax");
    record.contactName = row.text(u"contactname");
    record.contactPhone = row.text(u"contactphone");
    record.contactExtension = row.text(u"contactextension");
    record.contactEmail = row.text(u"contactemail");
    return 1;
}
