#pragma once

// A recordset for one read or write, closed on every way out, with the short reads and writes
// that the document screens and their storage share.

#include "framework/ScopedRecordset.h"
#include "framework/vokString.h"

class RecordRows : public ScopedRecordset {
public:
    explicit RecordRows(vokDatabase* database)
        : ScopedRecordset(database)
    {
    }

    [[nodiscard]] bool filter(const vokString& column, const vokString& op, const vokString& value, int compareAsNumber)
    {
        return addFilter(column, op, value, compareAsNumber ? Compare::AsNumber : Compare::AsText);
    }
    // The filters "key = number" (as numbers) and "isActive <> N", the open and the move to the
    // first row: the active row of that number.
    [[nodiscard]] bool openActiveRow(const vokString& table, const vokString& keyColumn, const vokString& number);
    // Makes the row of that index (from 0, in recordset order) current.
    [[nodiscard]] bool moveTo(int row);
    // The number of rows; 0 where it cannot be told.
    int count();
    // A column of the current row; empty when it cannot be read.
    vokString text(const vokString& column) { return field(column); }
    // A flag column: true when it holds "Y" in any case.
    bool flag(const vokString& column) { return text(column).equals(u"Y"); }
    [[nodiscard]] bool set(const vokString& column, const vokString& value) { return setField(column, value); }
};
