/*
 * Fills a COMPANYPROFILE straight from the first row of its table, using a list that pairs each
 * column with its field. This overload takes the record by reference and so needs no null check.
 */
#include "common/CompanyProfileLoader.h"

#include "common/COMPANYPROFILE.h"
#include "common/RecordsetInternal.h"

using common_internal::ColumnField;
using common_internal::OwnedRecordset;

namespace {

const ColumnField<COMPANYPROFILE> kColumns[] = {
    { u"companyname", &COMPANYPROFILE::companyname },
    { u"companyaddress", &COMPANYPROFILE::companyaddress },
    { u"companycity", &COMPANYPROFILE::companycity },
    { u"companystate", &COMPANYPROFILE::companystate },
    { u"companyzipcode", &COMPANYPROFILE::companyzipcode },
    { u"companytelephone", &COMPANYPROFILE::companytelephone },
    { u"companyfax", &COMPANYPROFILE::companyfax },
    { u"companyemail", &COMPANYPROFILE::companyemail },
    { u"companywebsite", &COMPANYPROFILE::companywebsite },
};

}

int loadCompanyProfile(vokDatabase* database, COMPANYPROFILE& record)
{
    record = COMPANYPROFILE();
    OwnedRecordset row(database);
    // A table that cannot be opened and one without a row both end here, with the record already
    // emptied.
    if (!row.open(u"companyprofile") || !row.moveFirst())
        return 0;
    common_internal::readColumns(row, record, kColumns);
    return 1;
}
