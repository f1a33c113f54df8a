#include "sales/GiftCertificateRows.h"

#include "common/IdentityKeys.h"
#include "framework/ScopedRecordset.h"
#include "sales/SalesInternal.h"

using sales_internal::databaseError;

// The errors are taken while the recordset is open: its closing may replace them.

Status addCertificateRow(
    vokDatabase* database, const std::vector<CertificateText>& texts, vokString& number, CertificateAdd& outcome)
{
    bool written = false;
    // A recordset for the new row only: the stored certificates need not be read.
    ScopedRecordset row(database);
    if (row.openEmpty(kGiftCertificateTable)) {
        vokString drawn;
        if (getNextIdentityKey(database, u"IDENTITYCERTIFICATENO", drawn) != 1) {
            outcome = CertificateAdd::NoNumber;
            return databaseError();
        }
        written = row.addRow() && row.setField(kGiftCertificateNumber, drawn);
        for (const CertificateText& text : texts)
            written = written && row.setField(text.first, text.second);
        written = written && row.update();
        if (written)
            number = drawn;
    }
    if (!written) {
        outcome = CertificateAdd::NotWritten;
        return databaseError();
    }
    outcome = CertificateAdd::Added;
    return Status();
}

bool readCertificateRow(vokDatabase* database, const vokString& number, const std::vector<const char16_t*>& columns,
    std::vector<vokString>& texts)
{
    texts.clear();
    ScopedRecordset row(database);
    if (!row.openNumbered(kGiftCertificateTable, kGiftCertificateNumber, number) || !row.moveFirst())
        return false;
    for (const char16_t* column : columns)
        texts.push_back(row.field(column));
    return true;
}

Status voidCertificateRow(vokDatabase* database, const vokString& number)
{
    ScopedRecordset row(database);
    if (!row.openNumbered(kGiftCertificateTable, kGiftCertificateNumber, number))
        return databaseError();
    // A certificate that is gone already has nothing left to mark.
    if (row.moveFirst() && (!row.setField(u"isActive", u"N") || !row.update()))
        return databaseError();
    return Status();
}
