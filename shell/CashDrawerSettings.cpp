/*
 * Loads and stores the cash drawer setup in the same table that openCashDrawer reads. Both
 * functions work on the row that moveFirst reaches, so repeated saves keep rewriting one row.
 */
#include "shell/CashDrawerSettings.h"

#include "framework/ScopedRecordset.h"

namespace {

constexpr char16_t kTable[] = u"cashdrawer";

}

bool loadCashDrawerSettings(vokDatabase* database, CashDrawerSettings& settings)
{
    // Cleared before the first check, so that a failed load does not leave the caller's earlier
    // values standing.
    settings = CashDrawerSettings();
    if (!database)
        return false;
    ScopedRecordset recordset(database);
    if (!recordset.created() || !recordset.open(kTable) || !recordset.moveFirst())
        return false;
    settings.port = recordset.field(u"portno");
    settings.portType = recordset.field(u"porttype");
    settings.deviceString = recordset.field(u"devicestring");
    return true;
}

bool saveCashDrawerSettings(vokDatabase* database, const CashDrawerSettings& settings)
{
    if (!database)
        return false;
    ScopedRecordset recordset(database);
    if (!recordset.created() || !recordset.open(kTable))
        return false;
    if (!recordset.moveFirst() && !recordset.addRow())
        return false;
    // A field that fails returns before update, so a half-changed row is not stored.
    if (!recordset.setField(u"portno", settings.port) || !recordset.setField(u"porttype", settings.portType)
        || !recordset.setField(u"devicestring", settings.deviceString) || !recordset.setField(u"devicetype", vokString()))
        return false;
    return recordset.update().ok();
}
