#include "customers/CampaignMailServer.h"

#include "common/DatabaseErrorText.h"
#include "framework/ScopedRecordset.h"

RowLookup readCampaignMailServer(vokDatabase* database, CampaignMailServer& settings, vokString& error)
{
    settings = CampaignMailServer();
    ScopedRecordset row(database);
    RowLookup found = row.open(u"emailsetup") ? firstRow(row) : RowLookup::Failed;
    if (found == RowLookup::Found
        && (!row.getField(u"smtpport", settings.port) || !row.getField(u"smtpserver", settings.server)
            || !row.getField(u"smtpemailaccount", settings.account)))
        found = RowLookup::Failed;
    if (found == RowLookup::Failed) {
        error = row.moveFailure().text();
        settings = CampaignMailServer();
    }
    return found;
}
