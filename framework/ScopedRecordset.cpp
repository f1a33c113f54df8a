/*
 * Owns one recordset of a database, from its creation in the constructor to its close, and turns
 * the database's 1-or-not answers into Status values with a text. Filters are added first, then
 * open or openEmpty runs, and then the moves, field calls and row changes work on the current row.
 * A non-null m_database means that the recordset is live; without it the operations fail instead
 * of calling the database. m_error keeps the text of a failed creation, filter, open or sort, and
 * later failures repeat it.
 */
#include "framework/ScopedRecordset.h"

#include "framework/vokDatabase.h"

#include <chrono>
#include <thread>
#include <utility>

ScopedRecordset::ScopedRecordset(vokDatabase* database)
{
    if (!database) {
        m_error = u"No database is open.";
        return;
    }
    // The database is stored only once the recordset exists, so a failed creation leaves nothing
    // to close and created() answers m_error.
    if (database->CreateRecordset(&m_id) == 1) {
        m_database = database;
        return;
    }
    vokString text;
    (void)database->GetLastErrorText(&text); // an empty text takes the operation's name below
    m_error = text.length() > 0 ? text : vokString(u"CreateRecordset failed.");
}

ScopedRecordset::ScopedRecordset(vokDatabase& database)
    : ScopedRecordset(&database)
{
}

ScopedRecordset::~ScopedRecordset()
{
    release();
}

// The source loses its database pointer, so its destructor closes nothing and the recordset has
// one owner.
ScopedRecordset::ScopedRecordset(ScopedRecordset&& other) noexcept
    : m_database(std::exchange(other.m_database, nullptr))
    , m_id(std::exchange(other.m_id, 0))
    , m_locked(std::exchange(other.m_locked, false))
    , m_filterFailed(std::exchange(other.m_filterFailed, false))
    , m_error(std::exchange(other.m_error, vokString()))
{
}

ScopedRecordset& ScopedRecordset::operator=(ScopedRecordset&& other) noexcept
{
    if (this != &other) {
        // The recordset held so far is closed before its id is overwritten, as nothing could close
        // it afterwards. The self check keeps an object from closing its own recordset here.
        release();
        m_database = std::exchange(other.m_database, nullptr);
        m_id = std::exchange(other.m_id, 0);
        m_locked = std::exchange(other.m_locked, false);
        m_filterFailed = std::exchange(other.m_filterFailed, false);
        m_error = std::exchange(other.m_error, vokString());
    }
    return *this;
}

void ScopedRecordset::release()
{
    // The end of a scope has nobody to tell of a failed close.
    closeRecordset();
}

// Looks for a text in the database first, then in the recordset, and falls back on the operation's
// name, so the failure is never without words. The text is also kept for moveFailure.
Status ScopedRecordset::fail(const char16_t* operation)
{
    vokString text;
    if (m_database && (m_database->GetLastErrorText(&text) != 1 || text.length() == 0))
        (void)m_database->RecordsetGetLastErrorText(m_id, &text); // an empty text: the name below
    m_error = text.length() > 0 ? text : vokString(operation) + u" failed.";
    return Status::failure(m_error);
}

// A kept text goes first because it names the earlier cause. Otherwise the recordset's own last
// error is read, which may be empty.
Status ScopedRecordset::moveFailure()
{
    if (m_error.length() > 0)
        return Status::failure(m_error);
    vokString text;
    if (m_database)
        (void)m_database->RecordsetGetLastErrorText(m_id, &text); // an empty text says nothing more
    return Status::failure(text);
}

// The database call is made while the argument is worked out, so the error text read here is the
// one that call left.
Status ScopedRecordset::answer(bool answered)
{
    return answered ? Status() : moveFailure();
}

Status ScopedRecordset::created() const
{
    return m_database ? Status() : Status::failure(m_error);
}

Status ScopedRecordset::addFilter(
    const vokString& column, const vokString& comparison, const vokString& value, Compare compare, Operand operand)
{
    if (!m_database)
        return moveFailure();
    if (m_database->RecordsetAddFilterColumn(
            m_id, column, comparison, value, compare == Compare::AsNumber ? 1 : 0, operand == Operand::Column ? 1 : 0)
        == 1)
        return Status();
    // A lost filter would let the recordset open with more rows than asked for, so open and
    // openEmpty refuse from here on until clearFilters.
    m_filterFailed = true;
    return fail(u"RecordsetAddFilterColumn");
}

Status ScopedRecordset::addFilters(const std::vector<ResultFilter>& filters)
{
    // Stops at the first filter that fails; those added before it stay on the recordset.
    for (const ResultFilter& filter : filters) {
        Compare compare = filter.compareAsNumeric ? Compare::AsNumber : Compare::AsText;
        if (Status status = addFilter(filter.column, filter.op, filter.value, compare); !status)
            return status;
    }
    return Status();
}

Status ScopedRecordset::clearFilters()
{
    if (!m_database)
        return moveFailure();
    // Both marks go before the call, so that a failure here tells its own text and not that of an
    // earlier filter.
    m_filterFailed = false;
    m_error = vokString();
    return answer(m_database->RecordsetClearFilters(m_id) == 1);
}

Status ScopedRecordset::open(const vokString& table)
{
    if (!m_database || m_filterFailed)
        return moveFailure();
    return m_database->RecordsetOpen(m_id, table) == 1 ? Status() : fail(u"RecordsetOpen");
}

Status ScopedRecordset::openEmpty(const vokString& table)
{
    if (!m_database || m_filterFailed)
        return moveFailure();
    return m_database->RecordsetNew(m_id, table) == 1 ? Status() : fail(u"RecordsetNew");
}

// The number is compared as a number, not as text. Filters added earlier still apply, and
// Rows::Active passes whatever isActive holds other than "N".
Status ScopedRecordset::openNumbered(
    const vokString& table, const vokString& keyColumn, const vokString& number, Rows rows)
{
    if (Status status = addFilter(keyColumn, u"=", number, Compare::AsNumber); !status)
        return status;
    if (rows == Rows::Active)
        if (Status status = addFilter(u"isActive", u"<>", u"N"); !status)
            return status;
    return open(table);
}

Status ScopedRecordset::openActiveRow(const vokString& table, const vokString& keyColumn, const vokString& number)
{
    if (Status status = openNumbered(table, keyColumn, number); !status)
        return status;
    // Success needs the first move as well as the open, so the caller then has a current row to
    // read.
    return answer(moveFirst());
}

Status ScopedRecordset::sort(const vokString& column, bool ascending)
{
    if (!m_database)
        return moveFailure();
    // The back ends disagree on whether sorting no rows fails.
    int rows = 0;
    // Only a known count of 0 skips the sort; when the count cannot be read, the sort is tried and
    // gives the answer.
    if (m_database->RecordsetGetRowCount(m_id, &rows) == 1 && rows == 0)
        return Status();
    return m_database->RecordsetSort(m_id, column, ascending ? 1 : 0) == 1 ? Status() : fail(u"RecordsetSort");
}

bool ScopedRecordset::moveFirst()
{
    return m_database && m_database->RecordsetMoveFirst(m_id) == 1;
}

bool ScopedRecordset::moveNext()
{
    return m_database && m_database->RecordsetMoveNext(m_id) == 1;
}

bool ScopedRecordset::movePrevious()
{
    return m_database && m_database->RecordsetMovePrev(m_id) == 1;
}

bool ScopedRecordset::moveLast()
{
    return m_database && m_database->RecordsetMoveLast(m_id) == 1;
}

bool ScopedRecordset::findRow(const vokString& column, const vokString& value)
{
    return m_database && m_database->RecordsetFindRow(m_id, column, value) == 1;
}

Status ScopedRecordset::rowCount(int& count)
{
    // A failed count then leaves 0 here unless the database call itself wrote something.
    count = 0;
    return answer(m_database && m_database->RecordsetGetRowCount(m_id, &count) == 1);
}

Status ScopedRecordset::getField(const vokString& column, vokString& value)
{
    return answer(m_database && m_database->RecordsetGetFieldValue(m_id, column, &value) == 1);
}

// A failed read and an empty field look the same here; getField tells them apart.
vokString ScopedRecordset::field(const vokString& column)
{
    vokString value;
    if (!getField(column, value))
        return vokString();
    return value;
}

bool ScopedRecordset::flag(const vokString& column)
{
    // Anything but "Y" is false, a field that could not be read included.
    return field(column).equals(u"Y");
}

Status ScopedRecordset::addRow(int transactionId)
{
    return answer(m_database && m_database->RecordsetAddRow(m_id, transactionId) == 1);
}

Status ScopedRecordset::setField(const vokString& column, const vokString& value, int transactionId)
{
    return answer(m_database && m_database->RecordsetSetFieldValue(m_id, column, value, transactionId) == 1);
}

Status ScopedRecordset::update(int transactionId)
{
    return answer(m_database && m_database->RecordsetUpdate(m_id, transactionId) == 1);
}

Status ScopedRecordset::deleteCurrentRow(int transactionId)
{
    return answer(m_database && m_database->RecordsetDeleteCurrentRow(m_id, transactionId) == 1);
}

Status ScopedRecordset::trimToSize(int count)
{
    return answer(m_database && m_database->RecordsetTrimToSize(m_id, count) == 1);
}

// Reuses the stored rows from the first on, adds rows when the moves run out and deletes what is
// left over. With 5 stored and a count of 3, rows 0 to 2 are written and 2 deleted; with 2 stored,
// the third is added. A count of 0 deletes them all. write fills the current row, and its false
// stops the work with the earlier changes left in place. No update is called here.
Status ScopedRecordset::rewriteRows(int count, const std::function<bool(int index)>& write)
{
    if (count > 0 && !moveFirst() && !addRow())
        return moveFailure();
    for (int index = 0; index < count; ++index) {
        if (!write(index))
            return moveFailure();
        // No step follows the last index, or a surplus empty row could be added.
        if (index + 1 < count && !moveNext() && !addRow())
            return moveFailure();
    }
    int stored = 0;
    if (Status status = rowCount(stored); !status)
        return status;
    for (int surplus = stored - count; surplus > 0; --surplus) {
        // Moves to the last row anew for each deletion, so it does not depend on where the
        // previous one left the current row.
        if (!moveLast() || !deleteCurrentRow())
            return moveFailure();
    }
    return Status();
}

Status ScopedRecordset::lockCurrentRow()
{
    // The pause comes before each attempt but the first and holds up the calling thread, so n
    // attempts wait n - 1 times.
    for (int attempt = 0; attempt < kLockAttempts && m_database; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(kLockPauseMilliseconds));
        if (m_database->RecordsetLockCurrentRecord(m_id) == 1) {
            m_locked = true;
            return Status();
        }
    }
    return moveFailure();
}

Status ScopedRecordset::unlockCurrentRow()
{
    if (!m_database || !m_locked)
        return moveFailure();
    // Cleared before the answer is known, so closing does not try a failed unlock again.
    m_locked = false;
    return answer(m_database->RecordsetUnlockCurrentRecord(m_id) == 1);
}

Status ScopedRecordset::close()
{
    // Closed, the recordset has no text of its own to tell.
    return closeRecordset() ? Status() : Status::failure(m_error);
}

bool ScopedRecordset::closeRecordset()
{
    if (!m_database)
        return false;
    // Cleared first, so a second close or the destructor after close() finds no database and does
    // not close the id twice.
    vokDatabase* database = std::exchange(m_database, nullptr);
    // The close drops the row's lock with the recordset: the unlock's answer adds nothing.
    if (std::exchange(m_locked, false))
        database->RecordsetUnlockCurrentRecord(m_id);
    return database->RecordsetClose(m_id) == 1;
}
