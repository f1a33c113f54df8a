/*
 * Reads the employee and cycle tables into pairs of text and number for choice lists, and looks up
 * the pay date of one cycle. The two list readers differ only in the table and column names they
 * hand to one shared loop.
 */
#include "payroll/PayrollDialogRows.h"

#include "framework/ScopedRecordset.h"

namespace {

// "first<separator>second" per row of the table, in the table's order, standing for its key.
bool readJoinedChoices(vokDatabase* database, const char16_t* table, const char16_t* first, const char16_t* separator,
    const char16_t* second, const char16_t* key, std::vector<PayrollChoice>& choices)
{
    // Cleared before the table is opened, so a failed read leaves an empty list and not the
    // earlier entries.
    choices.clear();
    ScopedRecordset rows(database);
    if (!rows.open(table))
        return false;
    for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext()) {
        // A cycle from 20240101 to 20240115 becomes "20240101-20240115".
        vokString text = rows.field(first);
        text += separator;
        text += rows.field(second);
        choices.push_back({ text, rows.field(key) });
    }
    return true;
}

}

bool readEmployeeChoices(vokDatabase* database, std::vector<PayrollChoice>& choices)
{
    return readJoinedChoices(database, u"employee", u"firstname", u" ", u"lastname", u"identityemployeeno", choices);
}

bool readCycleChoices(vokDatabase* database, std::vector<PayrollChoice>& choices)
{
    return readJoinedChoices(database, u"PayrollCycle", u"startdate", u"-", u"enddate", u"PayrollCycleId", choices);
}

bool readCyclePayDate(vokDatabase* database, const vokString& cycle, vokString& payDate)
{
    ScopedRecordset cycles(database);
    if (!cycles.addFilter(u"PayrollCycleId", u"=", cycle, ScopedRecordset::Compare::AsNumber)
        || !cycles.open(u"PayrollCycle") || !cycles.moveFirst())
        return false;
    // Reached only with a row found; on failure payDate keeps its former value. The text is passed
    // on unchecked.
    payDate = cycles.field(u"paydate");
    return true;
}
