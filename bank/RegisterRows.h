#pragma once

// The rows of the bank_transactions recordset that a register is bound to, as the register
// writes them: by row index and by the column names it was given. The recordset belongs to the
// register's owner, which opened it and closes it; every write goes outside any transaction and
// stays pending in the recordset until update() sends it to the table.

#include "bank/RegisterTotals.h"
#include "framework/Status.h"
#include "framework/vokString.h"

class vokDatabase;

class RegisterRows {
public:
    RegisterRows() = default;
    RegisterRows(vokDatabase* database, int recordsetId)
        : m_database(database)
        , m_recordsetId(recordsetId)
    {
    }

    // Makes row index the current row.
    [[nodiscard]] Status moveTo(int row);
    // Sets one column of the current row.
    [[nodiscard]] Status setColumn(const vokString& column, const vokString& value);
    // Sets the eight columns of the current row, up to the first value the recordset refused.
    [[nodiscard]] Status writeCurrentRow(const RegisterColumnNames& names, const WBANKTRANSACTION& row);
    // Adds a row with the eight values as the current row. A row with a value refused is not kept
    // half written: it goes again, and nothing is added.
    [[nodiscard]] Status addRow(const RegisterColumnNames& names, const WBANKTRANSACTION& row);
    // Removes the current row from the recordset.
    [[nodiscard]] Status deleteCurrentRow();
    // Sends the pending changes to the table; refused ones stay pending.
    [[nodiscard]] Status update();
    // The failure the recordset tells now, after a write that failed.
    [[nodiscard]] Status failure() const;

private:
    [[nodiscard]] Status answer(int result) const;

    vokDatabase* m_database { nullptr }; // not owned
    int m_recordsetId { 0 }; // not owned: the owner closes it
};
