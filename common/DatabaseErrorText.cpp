#include "common/DatabaseErrorText.h"

#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

vokString databaseError(vokDatabase* database)
{
    vokString text;
    if (database)
        (void)database->GetLastErrorText(&text);
    return text;
}

vokString databaseError()
{
    return databaseError(theApplication.getDatabase());
}

vokString failureText(const vokString& what, const vokString& reason)
{
    if (reason.length() == 0)
        return what;
    return what + u"\n\n" + reason;
}
