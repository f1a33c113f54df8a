#include "shell/SetupRowsPresence.h"

#include "framework/ScopedRecordset.h"

ActiveRows activeRowsOf(vokDatabase* database, const vokString& table)
{
    ScopedRecordset recordset(database);
    if (!recordset.created())
        return ActiveRows::Unknown;
    if (!recordset.addFilter(u"isActive", u"<>", u"N") || !recordset.open(table))
        return ActiveRows::Unknown;
    return recordset.moveFirst() ? ActiveRows::Some : ActiveRows::None;
}
