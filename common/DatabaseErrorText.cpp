#include "common/DatabaseErrorText.h"

#include "framework/SaveOutcome.h"
#include "framework/ScopedRecordset.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

const char16_t* const kDamagedLinesText
    = u"The lines on the screen could not all be kept or read back, so nothing was saved. Clear the screen and enter them again.";

vokString databaseError(vokDatabase* database)
{
    vokString text;
    if (database)
        database->GetLastErrorText(&text);
    return text;
}

vokString databaseError()
{
    return databaseError(theApplication.getDatabase());
}

vokString recordsetError(ScopedRecordset& recordset, vokDatabase* database)
{
    vokString error = recordset.lastErrorText();
    return error.length() > 0 ? error : databaseError(database);
}

vokString failureText(const vokString& what, const vokString& reason)
{
    vokString shown = trimmed(reason);
    if (shown.length() == 0)
        return what;
    // A save whose outcome is not known may be stored: "could not be saved" would have it entered
    // again.
    if (saysOutcomeNotKnown(shown))
        return shown;
    return what + u"\n\n" + shown;
}
