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
    // A column of the current row; empty when it cannot be read.
    vokString text(const vokString& column) { return field(column); }
    // A flag column: true when it holds "Y" in any case.
    bool flag(const vokString& column) { return text(column).equals(u"Y"); }
    [[nodiscard]] bool set(const vokString& column, const vokString& value) { return setField(column, value); }
};
