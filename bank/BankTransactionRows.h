#pragma once

// The register's transactions: the active rows of bank_transactions of one account between two
// dates, held open while the register (vokBankStatement) is bound to them and changes them, and
// stored with every row stamped with the account's key.

#include "framework/ScopedRecordset.h"
#include "framework/Status.h"
#include "framework/vokString.h"

class BankTransactionRows {
public:
    BankTransactionRows() = default;

    // Closes the rows held, then opens the account's active rows dated first to last (dates as
    // stored), in date order. Nothing is held after a failure.
    [[nodiscard]] Status open(
        vokDatabase* database, const vokString& accountKey, const vokString& first, const vokString& last);
    // Closes the rows held, whatever their state.
    void close();
    // Whether rows are held and the database still holds their recordset open.
    [[nodiscard]] bool connected() const;
    // The recordset the register binds; 0 when none is held.
    [[nodiscard]] int id() const { return m_rows.id(); }

    // Stamps every row with the account's key and stores the recordset's pending changes, as one
    // unit: all of them or none.
    [[nodiscard]] Status save(const vokString& accountKey);
    // The failure the rows tell now, after a write of the register that failed: the recordset's
    // text, else the database's.
    [[nodiscard]] Status failure() const;

private:
    vokDatabase* m_database { nullptr }; // not owned
    ScopedRecordset m_rows { static_cast<vokDatabase*>(nullptr) };
};
