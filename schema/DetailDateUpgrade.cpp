#include "DatabaseSchema.h"

#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokString.h"

namespace {

// A date is complete when it has at least the eight characters of YYYYMMDD.
constexpr int kCompleteDateLength = 8;

ApplicationDatabaseProvider s_applicationDatabaseProvider { nullptr };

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

    ScopedRecordset headers(database);
    if (!headers.open(headerTable) || !headers.moveFirst())
        return;
    do {
        vokString keyValue = headers.field(headerKeyColumn);
        vokString headerDate = headers.field(headerDateColumn);
        if (headerDate.length() >= kCompleteDateLength)
            fillDetailDates(detailTable, detailKeyColumn, detailDateColumn, keyValue, headerDate);
    } while (headers.moveNext());
}

// Detail rows are matched on the key as text. A row whose date is already complete keeps it,
// even when it differs from the header's.
void fillDetailDates(const vokString& detailTable, const vokString& detailKeyColumn,
    const vokString& detailDateColumn, const vokString& keyValue, const vokString& headerDate)
{
    vokDatabase* database = applicationDatabase();
    if (!database)
        return;

    ScopedRecordset details(database);
    // Without its condition the open would reach every header's details.
    if (!details.addFilter(detailKeyColumn, "=", keyValue) || !details.open(detailTable) || !details.moveFirst())
        return;
    // A row that cannot be written, or an update that fails, stops the upgrade of this header; the
    // next start tries the rows still incomplete again.
    bool changed = false;
    do {
        if (details.field(detailDateColumn).length() < kCompleteDateLength) {
            if (!details.setField(detailDateColumn, headerDate))
                return;
            changed = true;
        }
    } while (details.moveNext());
    if (changed)
        (void)details.update();
}
