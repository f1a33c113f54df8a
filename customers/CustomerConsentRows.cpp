/*
 * Fetches the form's database values through recordsets that live only for one call; each function
 * clears its output first, so a failed read leaves nothing from an earlier customer.
 */
#include "customers/CustomerConsentRows.h"

#include "framework/ScopedRecordset.h"

Status readConsentTerms(vokDatabase* database, std::vector<vokString>& terms)
{
    terms.clear();
    ScopedRecordset rows(database);
    Status status;
    // The assignments keep the status of the step that failed, and a refused filter ends the read
    // before the table is opened without it.
    if (!(status = rows.addFilter(u"isActive", u"<>", u"N")) || !(status = rows.open(u"consentterms")))
        return status;
    for (bool more = rows.moveFirst(); more; more = rows.moveNext())
        terms.push_back(rows.field(u"termtext"));
    return {};
}

Status readCustomerBirthDate(vokDatabase* database, const vokString& customerNumber, vokString& birthDate)
{
    birthDate = vokString();
    ScopedRecordset row(database);
    if (Status status = row.openNumbered(u"customers", u"identitycustomerno", customerNumber); !status)
        return status;
    if (row.moveFirst())
        birthDate = row.field(u"dateofbirth");
    return {};
}
