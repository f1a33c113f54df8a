#pragma once

// Helpers that the sales screens and their storage share: a recordset of their own, the
// database's error text and the stock notes of a document unit. Private to sales/.

#include "framework/ScopedRecordset.h"
#include "framework/vokString.h"

class DocumentSave;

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

// The application database's last error text.
vokString databaseError();
// The text of an error box about a write that failed: what failed and the database's reason.
vokString failureText(const vokString& what, const vokString& reason);

// Whether the active product of that number is there.
bool productExists(const vokString& number);
// Notes, for the unit's undo, the stock counts that a move of the product changes: its own, or
// for a package those of its active members.
[[nodiscard]] bool keepStockCounts(DocumentSave& save, const vokString& number);

}
