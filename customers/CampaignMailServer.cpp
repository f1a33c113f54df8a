/*
 * Supplies the e-mail campaign with its customers, as an opened grid, and with its mail server
 * settings, read from one row. Both report a database failure through the returned Status, apart
 * from a setup that is merely empty.
 */
#include "customers/CampaignMailServer.h"

#include "common/DatabaseErrorText.h"
#include "common/RowLookup.h"
#include "framework/ScopedRecordset.h"
#include "reports/vokGridBase.h"

Status openCampaignCustomers(vokGridBase& grid)
{
    grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    grid.addFilter(u"includeinmailinglist", u"<>", u"N", 0, 0);
    if (grid.openTable(u"customers", 1) != 1)
        return databaseError();
    return {};
}

Status readCampaignMailServer(vokDatabase* database, CampaignMailServer& settings, bool& found)
{
    settings = CampaignMailServer();
    found = false;
    ScopedRecordset row(database);
    RowLookup lookup = row.open(u"emailsetup") ? firstRow(row) : RowLookup::Failed;
    if (lookup == RowLookup::Found
        && (!row.getField(u"smtpport", settings.port) || !row.getField(u"smtpserver", settings.server)
            || !row.getField(u"smtpemailaccount", settings.account)))
        lookup = RowLookup::Failed;
    // Port or server may already be filled when a later field fails, so the settings are emptied
    // again and no half-read set reaches the caller.
    if (lookup == RowLookup::Failed) {
        settings = CampaignMailServer();
        return row.moveFailure();
    }
    found = lookup == RowLookup::Found;
    return {};
}
