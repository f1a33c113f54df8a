#pragma once

// The recordset guard of the loaders and helpers of this folder: the framework's ScopedRecordset
// (closed on every way out, its row lock given up first) with the reads they share and a row
// lock that waits for another user's. Private to common/.

#include "framework/ScopedRecordset.h"
#include "framework/vokString.h"

#include <cstddef>

namespace common_internal {

class OwnedRecordset : public ScopedRecordset {
public:
    // Creates the recordset; created() is false without a database or when that failed.
    explicit OwnedRecordset(vokDatabase* database)
        : ScopedRecordset(database)
    {
    }

    [[nodiscard]] bool filter(const vokString& column, const vokString& op, const vokString& value, int compareAsNumber);
    // The filters "key = number" (as numbers) and "isActive <> N", the open and the move to the
    // first row: the active row of that number.
    [[nodiscard]] bool openActiveRow(const vokString& table, const vokString& keyColumn, const vokString& number);

    // A column of the current row; empty when it cannot be read.
    vokString text(const vokString& column) { return field(column); }
    // A flag column: true when it holds "Y" in any case.
    bool flag(const vokString& column);
    [[nodiscard]] bool set(const vokString& column, const vokString& value) { return setField(column, value); }

    // Locks the current row for a read and its write, waiting a short while for another user's
    // lock to go (where ScopedRecordset::lockCurrentRow tries once); the lock goes at unlock() or
    // when the recordset closes. A lock that unlock() cannot release goes then too, so its answer
    // is passed over.
    [[nodiscard]] bool lockCurrentRow();
    void unlock() { (void)unlockCurrentRow(); }

    vokString lastError() { return lastErrorText(); }
};

// A text field of a record and the column it is read from.
template <class Record>
struct ColumnField {
    const char16_t* column;
    vokString Record::*field;
};

// Reads the columns of the current row into their fields, in the order given.
template <class Record, std::size_t Count>
void readColumns(OwnedRecordset& row, Record& record, const ColumnField<Record> (&columns)[Count])
{
    for (const ColumnField<Record>& column : columns)
        record.*column.field = row.text(column.column);
}

// The text of a stock count: rounded to a whole number, halves away from zero, never "-0".
vokString wholeCountText(double count);

// True when the text is a whole number above 0, blanks around it allowed.
bool isPositiveWholeNumber(const vokString& text);

}
