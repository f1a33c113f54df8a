#pragma once

// Helpers that the sales screens and their storage share: a recordset of their own and the
// database's error text. Private to sales/.

#include "common/DatabaseErrorText.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokString.h"

namespace sales_internal {

// A recordset for one read or write, closed on every way out.
class Rows : public ScopedRecordset {
public:
    explicit Rows(vokDatabase* database)
        : ScopedRecordset(database)
    {
    }

    [[nodiscard]] bool filter(const vokString& column, const vokString& op, const vokString& value, int compareAsNumber)
    {
        return addFilter(column, op, value, compareAsNumber ? Compare::AsNumber : Compare::AsText);
    }
    // The number of rows; 0 where it cannot be told.
    int count();
    // A column of the current row; empty when it cannot be read.
    vokString text(const vokString& column) { return field(column); }
    [[nodiscard]] bool set(const vokString& column, const vokString& value) { return setField(column, value); }
};

// The database's error texts, as common/ words them.
using ::databaseError;
using ::failureText;

}
