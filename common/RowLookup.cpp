/*
 * Tells an absent row from a failed read by counting rows before moving, and walks a recordset
 * under the same rule.
 */
#include "common/RowLookup.h"

#include "framework/ScopedRecordset.h"

RowLookup firstRow(ScopedRecordset& rows)
{
    // A recordset that cannot move answers as an empty one does: its count tells them apart.
    int count = 0;
    if (!rows.rowCount(count))
        return RowLookup::Failed;
    if (count == 0)
        return RowLookup::Missing;
    // Rows were counted, so a failed move here is an error, not absence.
    return rows.moveFirst() ? RowLookup::Found : RowLookup::Failed;
}

RowLookup lookUpActiveRow(ScopedRecordset& rows, const vokString& table, const vokString& keyColumn, const vokString& number)
{
    if (!rows.openNumbered(table, keyColumn, number))
        return RowLookup::Failed;
    return firstRow(rows);
}

bool forEachRow(ScopedRecordset& rows, const std::function<bool()>& visit)
{
    // Counted once, before the first visit; with 0 rows nothing is visited and the answer is true.
    int count = 0;
    if (!rows.rowCount(count))
        return false;
    for (int row = 0; row < count; ++row) {
        if (!(row == 0 ? rows.moveFirst() : rows.moveNext()) || !visit())
            return false;
    }
    return true;
}
