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
    if (database->CreateRecordset(&m_id) == 1) {
        m_database = database;
        return;
    }
    vokString text;
    (void)database->GetLastErrorText(&text);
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

bool ScopedRecordset::fail(const char16_t* operation)
{
    vokString text;
    if (m_database && (m_database->GetLastErrorText(&text) != 1 || text.length() == 0))
        (void)m_database->RecordsetGetLastErrorText(m_id, &text);
    m_error = text.length() > 0 ? text : vokString(operation) + u" failed.";
    return false;
}

bool ScopedRecordset::addFilter(
    const vokString& column, const vokString& comparison, const vokString& value, Compare compare, Operand operand)
{
    if (!m_database)
        return false;
    if (m_database->RecordsetAddFilterColumn(
            m_id, column, comparison, value, compare == Compare::AsNumber ? 1 : 0, operand == Operand::Column ? 1 : 0)
        == 1)
        return true;
    m_filterFailed = true;
    return fail(u"RecordsetAddFilterColumn");
}

bool ScopedRecordset::addFilters(const std::vector<ResultFilter>& filters)
{
    for (const ResultFilter& filter : filters) {
        Compare compare = filter.compareAsNumeric ? Compare::AsNumber : Compare::AsText;
        if (!addFilter(filter.column, filter.op, filter.value, compare))
            return false;
    }
    return true;
}

bool ScopedRecordset::clearFilters()
{
    if (!m_database)
        return false;
    m_filterFailed = false;
    m_error = vokString();
    return m_database->RecordsetClearFilters(m_id) == 1;
}

bool ScopedRecordset::open(const vokString& table)
{
    if (!m_database || m_filterFailed)
        return false;
    return m_database->RecordsetOpen(m_id, table) == 1 || fail(u"RecordsetOpen");
}

bool ScopedRecordset::openEmpty(const vokString& table)
{
    if (!m_database || m_filterFailed)
        return false;
    return m_database->RecordsetNew(m_id, table) == 1 || fail(u"RecordsetNew");
}

bool ScopedRecordset::openNumbered(
    const vokString& table, const vokString& keyColumn, const vokString& number, Rows rows)
{
    return addFilter(keyColumn, u"=", number, Compare::AsNumber)
        && (rows == Rows::All || addFilter(u"isActive", u"<>", u"N")) && open(table);
}

bool ScopedRecordset::openActiveRow(const vokString& table, const vokString& keyColumn, const vokString& number)
{
    return openNumbered(table, keyColumn, number) && moveFirst();
}

bool ScopedRecordset::sort(const vokString& column, bool ascending)
{
    if (!m_database)
        return false;
    // The back ends disagree on whether sorting no rows fails.
    int rows = 0;
    if (m_database->RecordsetGetRowCount(m_id, &rows) == 1 && rows == 0)
        return true;
    return m_database->RecordsetSort(m_id, column, ascending ? 1 : 0) == 1 || fail(u"RecordsetSort");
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

bool ScopedRecordset::rowCount(int& count)
{
    count = 0;
    return m_database && m_database->RecordsetGetRowCount(m_id, &count) == 1;
}

bool ScopedRecordset::getField(const vokString& column, vokString& value)
{
    return m_database && m_database->RecordsetGetFieldValue(m_id, column, &value) == 1;
}

vokString ScopedRecordset::field(const vokString& column)
{
    vokString value;
    if (!getField(column, value))
        return vokString();
    return value;
}

bool ScopedRecordset::flag(const vokString& column)
{
    return field(column).equals(u"Y");
}

bool ScopedRecordset::addRow(int transactionId)
{
    return m_database && m_database->RecordsetAddRow(m_id, transactionId) == 1;
}

bool ScopedRecordset::setField(const vokString& column, const vokString& value, int transactionId)
{
    return m_database && m_database->RecordsetSetFieldValue(m_id, column, value, transactionId) == 1;
}

bool ScopedRecordset::update(int transactionId)
{
    return m_database && m_database->RecordsetUpdate(m_id, transactionId) == 1;
}

bool ScopedRecordset::deleteCurrentRow(int transactionId)
{
    return m_database && m_database->RecordsetDeleteCurrentRow(m_id, transactionId) == 1;
}

bool ScopedRecordset::trimToSize(int count)
{
    return m_database && m_database->RecordsetTrimToSize(m_id, count) == 1;
}

bool ScopedRecordset::rewriteRows(int count, const std::function<bool(int index)>& write)
{
    if (count > 0 && !moveFirst() && !addRow())
        return false;
    for (int index = 0; index < count; ++index) {
        if (!write(index))
            return false;
        if (index + 1 < count && !moveNext() && !addRow())
            return false;
    }
    int stored = 0;
    if (!rowCount(stored))
        return false;
    for (int surplus = stored - count; surplus > 0; --surplus) {
        if (!moveLast() || !deleteCurrentRow())
            return false;
    }
    return true;
}

bool ScopedRecordset::lockCurrentRow()
{
    for (int attempt = 0; attempt < kLockAttempts && m_database; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(kLockPauseMilliseconds));
        if (m_database->RecordsetLockCurrentRecord(m_id) == 1) {
            m_locked = true;
            return true;
        }
    }
    return false;
}

bool ScopedRecordset::unlockCurrentRow()
{
    if (!m_database || !m_locked)
        return false;
    m_locked = false;
    return m_database->RecordsetUnlockCurrentRecord(m_id) == 1;
}

vokString ScopedRecordset::lastErrorText()
{
    if (m_error.length() > 0)
        return m_error;
    vokString text;
    if (m_database)
        m_database->RecordsetGetLastErrorText(m_id, &text);
    return text;
}

bool ScopedRecordset::close()
{
    return closeRecordset();
}

bool ScopedRecordset::closeRecordset()
{
    if (!m_database)
        return false;
    vokDatabase* database = std::exchange(m_database, nullptr);
    // The close drops the row's lock with the recordset: the unlock's answer adds nothing.
    if (std::exchange(m_locked, false))
        database->RecordsetUnlockCurrentRecord(m_id);
    return database->RecordsetClose(m_id) == 1;
}
