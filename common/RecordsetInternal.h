#pragma once

// A recordset of a database that the loaders and helpers of this folder open for one call: it
// closes on every way out and gives up the row lock it took. Private to common/.

#include "framework/vokString.h"

#include <cstddef>

class vokDatabase;

namespace common_internal {

class OwnedRecordset {
public:
    // Creates the recordset; created() is false without a database or when that failed.
    explicit OwnedRecordset(vokDatabase* database);
    ~OwnedRecordset();
    OwnedRecordset(const OwnedRecordset&) = delete;
    OwnedRecordset& operator=(const OwnedRecordset&) = delete;

    bool created() const { return m_created; }
    int id() const { return m_id; }

    [[nodiscard]] bool filter(const vokString& column, const vokString& op, const vokString& value, int compareAsNumber);
    [[nodiscard]] bool open(const vokString& table);
    [[nodiscard]] bool moveFirst();
    [[nodiscard]] bool moveNext();
    // The filters "key = number" (as numbers) and "isActive <> N", the open and the move to the
    // first row: the active row of that number.
    [[nodiscard]] bool openActiveRow(const vokString& table, const vokString& keyColumn, const vokString& number);

    // A column of the current row; empty when it cannot be read.
    vokString text(const vokString& column);
    // A flag column: true when it holds "Y" in any case.
    bool flag(const vokString& column);
    [[nodiscard]] bool set(const vokString& column, const vokString& value);
    [[nodiscard]] bool addRow();
    [[nodiscard]] bool update();

    // Locks the current row for a read and its write, waiting a short while for another user's
    // lock to go; the lock goes at unlock() or when the recordset closes.
    [[nodiscard]] bool lockCurrentRow();
    void unlock();

    vokString lastError();

private:
    vokDatabase* m_database; // not owned
    int m_id { 0 };
    bool m_created { false };
    bool m_locked { false };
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
