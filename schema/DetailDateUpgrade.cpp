#include "DatabaseSchema.h"

#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokString.h"

namespace {

constexpr int kNoTransaction = -1;

// A date is complete when it has at least the eight characters of YYYYMMDD.
constexpr int kCompleteDateLength = 8;

ApplicationDatabaseProvider s_applicationDatabaseProvider { nullptr };

// Opens the recordset on the table and makes its first row current; on failure, or when the
// table has no row, the recordset is closed again.
bool openAtFirstRow(vokDatabase& database, int recordsetId, const vokString& table)
{
    if (database.RecordsetOpen(recordsetId, table) && database.RecordsetMoveFirst(recordsetId))
        return true;
    (void)database.RecordsetClose(recordsetId);
    return false;
}

// Header and detail tables of one kind of document, joined on the key column; both tables
// use the same names for the key and the date column.
struct DocumentTables {
    const char* headerTable;
    const char* detailTable;
    const char* keyColumn;
    const char* dateColumn;
};

const DocumentTables kDocuments[] = {
    { "layaway_header", "layaway", "identitylayawayno", "sdate" },
    { "returns_header", "returns", "identityinvoiceno", "sdate" },
    { "invoice_header", "invoice_detail", "identityinvoiceno", "sdate" },
    { "purchase_order_header", "purchase_order", "identityorderno", "sdate" },
};

}

void setApplicationDatabaseProvider(ApplicationDatabaseProvider provider)
{
    s_applicationDatabaseProvider = provider;
}

vokDatabase* applicationDatabase()
{
    return s_applicationDatabaseProvider ? s_applicationDatabaseProvider() : theApplication.getDatabase();
}

void upgradeDetailDates()
{
    for (const DocumentTables& document : kDocuments) {
        copyHeaderDatesToDetails(document.headerTable, document.detailTable, document.keyColumn,
            document.dateColumn, document.keyColumn, document.dateColumn);
    }
}

// Every header row is walked, hidden ones too; each one with a complete date fills its
// detail rows. The header recordset stays open meanwhile.
void copyHeaderDatesToDetails(const vokString& headerTable, const vokString& detailTable,
    const vokString& headerKeyColumn, const vokString& headerDateColumn,
    const vokString& detailKeyColumn, const vokString& detailDateColumn)
{
    vokDatabase* database = applicationDatabase();
    if (!database)
        return;

    int recordsetId = 0;
    if (!database->CreateRecordset(&recordsetId) || !openAtFirstRow(*database, recordsetId, headerTable))
        return;
    do {
        vokString keyValue;
        vokString headerDate;
        (void)database->RecordsetGetFieldValue(recordsetId, headerKeyColumn, &keyValue);
        (void)database->RecordsetGetFieldValue(recordsetId, headerDateColumn, &headerDate);
        if (headerDate.length() >= kCompleteDateLength)
            fillDetailDates(detailTable, detailKeyColumn, detailDateColumn, keyValue, headerDate);
    } while (database->RecordsetMoveNext(recordsetId));
    (void)database->RecordsetClose(recordsetId);
}

// Detail rows are matched on the key as text. A row whose date is already complete keeps it,
// even when it differs from the header's.
void fillDetailDates(const vokString& detailTable, const vokString& detailKeyColumn,
    const vokString& detailDateColumn, const vokString& keyValue, const vokString& headerDate)
{
    vokDatabase* database = applicationDatabase();
    if (!database)
        return;

    int recordsetId = 0;
    if (!database->CreateRecordset(&recordsetId))
        return;
    (void)database->RecordsetAddFilterColumn(recordsetId, detailKeyColumn, "=", keyValue, 0, 0);
    if (!openAtFirstRow(*database, recordsetId, detailTable))
        return;
    bool changed = false;
    do {
        vokString detailDate;
        (void)database->RecordsetGetFieldValue(recordsetId, detailDateColumn, &detailDate);
        if (detailDate.length() < kCompleteDateLength) {
            (void)database->RecordsetSetFieldValue(recordsetId, detailDateColumn, headerDate, kNoTransaction);
            changed = true;
        }
    } while (database->RecordsetMoveNext(recordsetId));
    if (changed)
        (void)database->RecordsetUpdate(recordsetId, kNoTransaction);
    (void)database->RecordsetClose(recordsetId);
}
