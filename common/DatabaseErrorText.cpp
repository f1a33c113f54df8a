/*
 * Turns the error texts of the database or of one recordset into Status failures, and joins such a
 * failure with a sentence on what failed for an error box. A missing database gives a failure with
 * an empty text, which failureText then leaves out.
 */
#include "common/DatabaseErrorText.h"

#include "framework/SaveOutcome.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

const char16_t* const kDamagedLinesText
    = u"The lines on the screen could not all be kept or read back, so nothing was saved. Clear the screen and enter them again.";

Status databaseError(vokDatabase* database)
{
    vokString text;
    if (database)
        database->GetLastErrorText(&text);
    return Status::failure(text);
}

Status databaseError()
{
    return databaseError(theApplication.getDatabase());
}

Status withDatabaseText(const Status& failure, vokDatabase* database)
{
    return failure.text().length() > 0 ? failure : databaseError(database);
}

Status recordsetError(vokDatabase* database, int recordsetId)
{
    vokString text;
    // An answer other than 1 means there is no usable text, so whatever the call left in it is
    // cleared.
    if (database && database->RecordsetGetLastErrorText(recordsetId, &text) != 1)
        text = vokString();
    return Status::failure(text);
}

vokString failureText(const vokString& what, const Status& failure)
{
    vokString shown = trimmed(failure.text());
    if (shown.length() == 0)
        return what;
    // A save whose outcome is not known may be stored: "could not be saved" would have it entered
    // again.
    if (saysOutcomeNotKnown(shown))
        return shown;
    return what + u"\n\n" + shown;
}
