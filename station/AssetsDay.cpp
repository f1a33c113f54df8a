/*
 * Moves asset types and a day's amounts between their tables and plain vectors, each function over
 * a recordset of its own. The two readers empty the caller's vector before they open the table, so
 * a failed read leaves no older entries in it. Writing first brings the day's row count to the
 * number of amounts, then fills the rows from the first one on and calls update once at the end.
 */
#include "station/AssetsDay.h"

#include "station/StationInternal.h"

bool readAssetTypes(vokDatabase* database, std::vector<AssetType>& types)
{
    types.clear();
    ScopedRecordset rows(database);
    if (!rows.open(u"assettypes"))
        return false;
    for (bool more = rows.moveFirst(); more; more = rows.moveNext()) {
        AssetType type;
        type.number = rows.field(u"identityassetno");
        type.name = rows.field(u"assettype");
        types.push_back(type);
    }
    return true;
}

void readAssetsDay(vokDatabase* database, const vokString& date, std::vector<AssetAmount>& amounts)
{
    amounts.clear();
    ScopedRecordset rows(database);
    if (!rows.addFilter(u"sdate", u"=", date) || !rows.open(u"assets"))
        return;
    for (bool more = rows.moveFirst(); more; more = rows.moveNext()) {
        AssetAmount amount;
        amount.assetNumber = rows.field(u"identityassetno");
        amount.amount = rows.field(u"amount");
        amounts.push_back(amount);
    }
}

bool writeAssetsDay(vokDatabase* database, const vokString& date, const std::vector<AssetAmount>& amounts)
{
    ScopedRecordset rows(database);
    int stored = 0;
    if (!rows.addFilter(u"sdate", u"=", date) || !rows.open(u"assets") || !rows.rowCount(stored))
        return false;
    int wanted = static_cast<int>(amounts.size());
    // With 2 rows stored and 5 amounts, three rows are added; with 5 stored and 2 wanted the loop
    // does not run and the trim below cuts the surplus.
    for (int row = stored; row < wanted; ++row) {
        if (!rows.addRow())
            return false;
    }
    if (wanted < stored && !rows.trimToSize(wanted))
        return false;
    if (!rows.moveFirst())
        return false;
    for (int row = 0; row < wanted; ++row) {
        const AssetAmount& amount = amounts[static_cast<std::size_t>(row)];
        if (!rows.setField(u"sdate", date) || !rows.setField(u"identityassetno", amount.assetNumber)
            || !rows.setField(u"amount", amount.amount))
            return false;
        // No move follows the last amount: there is no further row, and a failed move would end
        // the write before update.
        if (row + 1 < wanted && !rows.moveNext())
            return false;
    }
    return rows.update().ok();
}
