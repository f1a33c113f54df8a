#pragma once

// ScopedRecordset: one recordset of a database object, held by a scope: the one way this program
// reads and writes a table's rows.
//
// The database interface (vokDatabase) reaches rows through recordset ids: CreateRecordset,
// conditions, RecordsetOpen, moves, field reads and writes, RecordsetUpdate, RecordsetClose. A
// ScopedRecordset holds one id from its creation to the end of its scope and closes it there, on
// every way out, and first releases a row lock it took. An early return after a failed slot thus
// leaves no recordset open and no row locked:
//
//     ScopedRecordset customers(database);
//     if (Status status = customers.openActiveRow(u"customers", u"customerno", number); !status)
//         return failed(status.text());
//     vokString name = customers.field(u"customername");
//     ...
//     Status status;
//     if (!(status = customers.setField(u"customername", edited)) || !(status = customers.update()))
//         return failed(status.text()); // the screen keeps the user's edits
//     return 1; // closed here, as after every return above
//
// Rules:
// 1. Each call makes one slot call on the recordset (rewriteRows, sort, the opens of a number's
//    rows and the waiting lock a run of them) and answers a Status: ok when that slot answered 1,
//    else a failure with its text (rule 7). Check it: only field(), flag() and the destructor
//    pass a failure over, by design. The moves and findRow answer whether they reached a row.
// 2. A guard whose creation failed (no database, or CreateRecordset refused) fails every call,
//    reads empty fields and closes nothing. created() tells it apart.
// 3. Writes carry a transaction id; kNoTransaction writes outside any transaction. A document
//    saved as one unit passes the id of the transaction that BeginTransaction opened.
// 4. close() closes early and answers RecordsetClose's result, for callers that report it; the
//    guard then holds nothing. Moving hands the recordset on; the moved-from guard holds nothing.
// 5. The lock of lockCurrentRow() belongs to the row that was current then: stay on that row until
//    unlockCurrentRow() or the end of the scope.
// 6. id() and database() reach the slots that have no call here (bookmarks, selection).
// 7. A failure's text: after a failed creation, condition, open or sort, the database's last
//    error text as it was then, else the recordset's own, else the name of the call that failed;
//    "No database is open." without a database. The recordset keeps that text until clearFilters
//    or the next such failure: a condition that failed fails the open that follows with it, and
//    the failures of the other steps tell it. Without a kept text they tell the recordset's text
//    then (RecordsetGetLastErrorText).

#include "framework/Forward.h"
#include "framework/Status.h"
#include "framework/vokString.h"

#include <functional>
#include <vector>

class ScopedRecordset {
public:
    static constexpr int kNoTransaction = -1;
    // How often lockCurrentRow asks for a row that another user holds, and the pause between.
    static constexpr int kLockAttempts = 40;
    static constexpr int kLockPauseMilliseconds = 25;

    // How a condition compares: the column's text with the value's, or both as numbers.
    enum class Compare {
        AsText,
        AsNumber,
    };
    // What the value of a condition names: a value, or another column of the row.
    enum class Operand {
        Value,
        Column,
    };

    // Creates a recordset of the database (CreateRecordset); a null database creates none.
    explicit ScopedRecordset(vokDatabase* database);
    explicit ScopedRecordset(vokDatabase& database);
    ~ScopedRecordset();

    ScopedRecordset(ScopedRecordset&& other) noexcept;
    ScopedRecordset& operator=(ScopedRecordset&& other) noexcept;
    ScopedRecordset(const ScopedRecordset&) = delete;
    ScopedRecordset& operator=(const ScopedRecordset&) = delete;

    // Ok when the recordset was created, else the failure of its creation.
    [[nodiscard]] Status created() const;
    [[nodiscard]] int id() const { return m_id; }
    // The database the recordset belongs to; null when none was created.
    [[nodiscard]] vokDatabase* database() const { return m_database; }

    // Conditions, added before open: RecordsetAddFilterColumn. clearFilters also forgets a
    // condition that failed (rule 7).
    [[nodiscard]] Status addFilter(const vokString& column, const vokString& comparison, const vokString& value,
        Compare compare = Compare::AsText, Operand operand = Operand::Value);
    // The conditions of a result request (ResultFilter), in order; the failure of the first refused.
    [[nodiscard]] Status addFilters(const std::vector<ResultFilter>& filters);
    [[nodiscard]] Status clearFilters();

    // The rows of the table that meet the conditions (RecordsetOpen), or no row at all but the
    // table's columns (RecordsetNew), for adding rows only.
    [[nodiscard]] Status open(const vokString& table);
    [[nodiscard]] Status openEmpty(const vokString& table);

    // Which rows of a number the opens below take: those not voided (isActive <> N), or all.
    enum class Rows {
        Active,
        All,
    };
    // The conditions "keyColumn = number", compared as numbers (and "isActive <> N" for the active
    // rows), and the open: the rows of a document or record of that number.
    [[nodiscard]] Status openNumbered(
        const vokString& table, const vokString& keyColumn, const vokString& number, Rows rows = Rows::Active);
    // The same for the active rows, and the move to the first: the active row of that number.
    [[nodiscard]] Status openActiveRow(const vokString& table, const vokString& keyColumn, const vokString& number);

    // Puts the open rows in the column's order (RecordsetSort); an empty recordset has nothing to
    // sort and answers ok, whatever the back end would.
    [[nodiscard]] Status sort(const vokString& column, bool ascending = true);

    // Moves; false at the end as on failure. A caller for whom the row had to be there takes
    // moveFailure() as the failure.
    [[nodiscard]] bool moveFirst();
    [[nodiscard]] bool moveNext();
    [[nodiscard]] bool movePrevious();
    [[nodiscard]] bool moveLast();
    [[nodiscard]] bool findRow(const vokString& column, const vokString& value);
    // The failure of a move or findRow that reached no row: the text of rule 7.
    [[nodiscard]] Status moveFailure();
    // The number of rows; 0 where it cannot be told.
    [[nodiscard]] Status rowCount(int& count);

    // The current row's value of the column; getField answers whether it could be read, field
    // reads "" where it could not (for loaders that keep a default).
    [[nodiscard]] Status getField(const vokString& column, vokString& value);
    [[nodiscard]] vokString field(const vokString& column);
    // A flag column: true when it holds "Y" (false where it cannot be read).
    [[nodiscard]] bool flag(const vokString& column);

    // Writes (rule 3): a new row becomes current, a value goes into the current row, and the
    // recordset's pending changes go to the table.
    [[nodiscard]] Status addRow(int transactionId = kNoTransaction);
    [[nodiscard]] Status setField(const vokString& column, const vokString& value, int transactionId = kNoTransaction);
    [[nodiscard]] Status update(int transactionId = kNoTransaction);
    [[nodiscard]] Status deleteCurrentRow(int transactionId = kNoTransaction);
    // Keeps the first count rows and drops the rest (RecordsetTrimToSize).
    [[nodiscard]] Status trimToSize(int count);
    // Writes count rows in recordset order: the rows there are reused, missing ones added and
    // surplus ones deleted; write(index) sets the fields of the current row. A failure at the
    // first that fails. The caller updates.
    [[nodiscard]] Status rewriteRows(int count, const std::function<bool(int index)>& write);

    // Row locks (rule 5). Another program holds a row only from its read to its write: the lock
    // is asked for again for a while (kLockAttempts) before it counts as refused.
    [[nodiscard]] Status lockCurrentRow();
    [[nodiscard]] Status unlockCurrentRow();

    // Releases the lock, closes now and answers RecordsetClose's result (rule 4); a failure when
    // nothing was open.
    [[nodiscard]] Status close();

private:
    void release();
    bool closeRecordset();
    // Keeps the failure's text (rule 7) and answers it.
    Status fail(const char16_t* operation);
    // Ok when the slot answered 1, else moveFailure().
    Status answer(bool answered);

    vokDatabase* m_database { nullptr }; // not owned
    int m_id { 0 };
    bool m_locked { false };
    bool m_filterFailed { false };
    vokString m_error; // the kept text of rule 7
};
