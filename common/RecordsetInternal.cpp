#include "common/RecordsetInternal.h"

#include "framework/vokDatabase.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace common_internal {

namespace {

// Another program holds a row only from its read to its write; this waits for well over that.
constexpr int kLockAttempts = 40;
constexpr std::chrono::milliseconds kLockPause { 25 };

}

OwnedRecordset::OwnedRecordset(vokDatabase* database)
    : m_database(database)
    , m_created(database && database->CreateRecordset(&m_id) == 1)
{
}

OwnedRecordset::~OwnedRecordset()
{
    unlock();
    if (m_created)
        (void)m_database->RecordsetClose(m_id);
}

bool OwnedRecordset::filter(const vokString& column, const vokString& op, const vokString& value, int compareAsNumber)
{
    return m_created && m_database->RecordsetAddFilterColumn(m_id, column, op, value, compareAsNumber, 0) == 1;
}

bool OwnedRecordset::open(const vokString& table)
{
    return m_created && m_database->RecordsetOpen(m_id, table) == 1;
}

bool OwnedRecordset::moveFirst()
{
    return m_created && m_database->RecordsetMoveFirst(m_id) == 1;
}

bool OwnedRecordset::moveNext()
{
    return m_created && m_database->RecordsetMoveNext(m_id) == 1;
}

bool OwnedRecordset::openActiveRow(const vokString& table, const vokString& keyColumn, const vokString& number)
{
    return filter(keyColumn, u"=", number, 1) && filter(u"isActive", u"<>", u"N", 0) && open(table) && moveFirst();
}

vokString OwnedRecordset::text(const vokString& column)
{
    vokString value;
    if (!m_created || m_database->RecordsetGetFieldValue(m_id, column, &value) != 1)
        return vokString();
    return value;
}

bool OwnedRecordset::flag(const vokString& column)
{
    return text(column).equals(u"Y");
}

bool OwnedRecordset::set(const vokString& column, const vokString& value)
{
    return m_created && m_database->RecordsetSetFieldValue(m_id, column, value, -1) == 1;
}

bool OwnedRecordset::addRow()
{
    return m_created && m_database->RecordsetAddRow(m_id, -1) == 1;
}

bool OwnedRecordset::update()
{
    return m_created && m_database->RecordsetUpdate(m_id, -1) == 1;
}

bool OwnedRecordset::lockCurrentRow()
{
    if (!m_created)
        return false;
    for (int attempt = 0; attempt < kLockAttempts && !m_locked; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(kLockPause);
        m_locked = m_database->RecordsetLockCurrentRecord(m_id) == 1;
    }
    return m_locked;
}

void OwnedRecordset::unlock()
{
    if (m_locked)
        (void)m_database->RecordsetUnlockCurrentRecord(m_id);
    m_locked = false;
}

vokString OwnedRecordset::lastError()
{
    vokString text;
    if (m_created)
        (void)m_database->RecordsetGetLastErrorText(m_id, &text);
    return text;
}

// The text's own formatting rounds a half to the even neighbour, as printf does; a count rounds
// it away from zero, so the rounding is done first and the formatting only prints a whole number.
vokString wholeCountText(double count)
{
    vokString text;
    text.setDouble(std::round(count), 0, -1, u' ');
    return text.equals(u"-0") ? vokString(u"0") : text;
}

bool isPositiveWholeNumber(const vokString& text)
{
    vokString trimmed = text;
    trimmed.trim();
    if (trimmed.length() == 0 || trimmed.length() > 18)
        return false;
    bool nonZero = false;
    for (int index = 0; index < trimmed.length(); ++index) {
        char16_t character = trimmed.charAt(index);
        if (character < u'0' || character > u'9')
            return false;
        nonZero = nonZero || character != u'0';
    }
    return nonZero;
}

}
