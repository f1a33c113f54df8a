/*
 * Opens a recordset on active rows by adding both filters before the open, then moves and counts
 * within it.
 */
#include "common/RecordRows.h"

#include "framework/vokDatabase.h"

bool RecordRows::openActiveRow(const vokString& table, const vokString& keyColumn, const vokString& number)
{
    return filter(keyColumn, u"=", number, 1) && filter(u"isActive", u"<>", u"N", 0) && open(table) && moveFirst();
}

bool RecordRows::moveTo(int row)
{
    return created() && database()->RecordsetSetBookmark(id(), row) == 1;
}

// Answers 0 also when counting fails; rowCount tells the two apart.
int RecordRows::count()
{
    int rows = 0;
    return rowCount(rows) ? rows : 0;
}
