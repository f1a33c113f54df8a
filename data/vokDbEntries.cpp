/*
 * Keeps a table of row entries in little memory by storing one 32-bit code per entry. A code of -1
 * or more is the record offset of a plain entry, one that equals the base entry in everything
 * else; a lower code points into m_whole, where entry and state are kept in full. Writes pass
 * through codeOf, which picks the form, and reads rebuild a plain entry from the base. The base
 * must therefore be set before the first entry goes in.
 */
#include "data/FileDbInternal.h"
#include "data/vokDb.h"

#include <cassert>
#include <cstring>

using namespace filedb;

vokDb::EntryState vokDb::EntryTable::stateOf(const rowEntry& entry)
{
    EntryState state;
    state.record = readNumber(entry.bytes, kEntryRecordOffset, kEntryRecordOffsetWidth);
    state.copy = readNumber(entry.bytes, kEntryCopyOffset, kEntryCopyOffsetWidth);
    state.deleted = readFlag(entry.bytes, kEntryDeleted);
    char16_t visible;
    std::memcpy(&visible, entry.bytes + kEntryVisible, 2);
    // Any character but N or n counts as visible, a zero one included; a deleted entry is not
    // shown whatever it holds.
    state.shown = !state.deleted && visible != u'N' && visible != u'n';
    state.isNew = readFlag(entry.bytes, kEntryNew);
    state.changed = readFlag(entry.bytes, kEntryChanged);
    state.transaction = readNumber(entry.bytes, kEntryTransaction, kEntryTransactionWidth);
    return state;
}

void vokDb::EntryTable::setBase(const rowEntry& base)
{
    // Plain codes mean something only against the base they were made from, so it may not change
    // under them.
    assert(m_codes.empty());
    m_base = base;
    m_baseState = stateOf(base);
}

void vokDb::EntryTable::clear()
{
    m_codes.clear();
    m_whole.clear();
}

void vokDb::EntryTable::release()
{
    // Swapping with an empty vector gives the memory back, which clear() does not promise.
    std::vector<std::int32_t>().swap(m_codes);
    m_whole.release();
}

void vokDb::EntryTable::plainEntry(std::int64_t record, rowEntry* entry) const
{
    *entry = m_base;
    writeNumber(entry->bytes, kEntryRecordOffset, kEntryRecordOffsetWidth, record);
}

const vokDb::rowEntry vokDb::EntryTable::operator[](std::size_t index) const
{
    std::int32_t code = m_codes[index];
    // Code -2 is slot 0 of m_whole, -3 is slot 1, and so on.
    if (code < -1)
        return m_whole[static_cast<std::size_t>(-2 - code)].entry;
    rowEntry entry;
    plainEntry(code, &entry);
    return entry;
}

vokDb::EntryState vokDb::EntryTable::state(std::size_t index) const
{
    std::int32_t code = m_codes[index];
    if (code < -1)
        return m_whole[static_cast<std::size_t>(-2 - code)].state;
    EntryState state = m_baseState;
    state.record = code;
    return state;
}

std::int32_t vokDb::EntryTable::codeOf(const rowEntry& entry, const EntryState& state, std::int32_t old)
{
    // The fields around the record offset first: most entries that are not plain differ there.
    // A plain entry's state is the base's with its record offset (no staged copy, so no length).
    constexpr int kAfterRecord = kEntryRecordOffset + kEntryRecordOffsetWidth;
    if (std::memcmp(entry.bytes + kAfterRecord, m_base.bytes + kAfterRecord, kEntrySize - kAfterRecord) == 0
        && std::memcmp(entry.bytes, m_base.bytes, kEntryRecordOffset) == 0 && state.copyLength == m_baseState.copyLength) {
        std::int64_t record = readNumber(entry.bytes, kEntryRecordOffset, kEntryRecordOffsetWidth);
        std::uint8_t field[kEntryRecordOffsetWidth];
        writeNumber(field, 0, kEntryRecordOffsetWidth, record);
        // The offset must also write back to the very same bytes; otherwise the rebuilt entry
        // would differ from the one stored.
        if (record >= -1 && record <= kMaxFileSize && record == state.record
            && std::memcmp(field, entry.bytes + kEntryRecordOffset, kEntryRecordOffsetWidth) == 0)
            return static_cast<std::int32_t>(record);
    }
    // An entry already kept whole reuses its slot, so repeated changes do not grow m_whole.
    if (old < -1) {
        m_whole[static_cast<std::size_t>(-2 - old)] = { entry, state };
        return old;
    }
    m_whole.push_back({ entry, state });
    // Taken after the push: the first whole entry makes the size 1 and gets code -2.
    return -1 - static_cast<std::int32_t>(m_whole.size());
}

void vokDb::EntryTable::set(std::size_t index, const rowEntry& entry)
{
    set(index, entry, stateOf(entry));
}

void vokDb::EntryTable::set(std::size_t index, const rowEntry& entry, const EntryState& state)
{
    m_codes[index] = codeOf(entry, state, m_codes[index]);
}

void vokDb::EntryTable::push_back(const rowEntry& entry)
{
    push_back(entry, stateOf(entry));
}

void vokDb::EntryTable::push_back(const rowEntry& entry, const EntryState& state)
{
    m_codes.push_back(codeOf(entry, state, -1));
}

bool vokDb::EntryTable::holdsCopies() const
{
    // Goes by the codes, so a slot of m_whole that no entry uses any more is not counted.
    for (std::int32_t code : m_codes)
        if (code < -1 && m_whole[static_cast<std::size_t>(-2 - code)].state.copy >= 0)
            return true;
    return false;
}

void vokDb::EntryTable::resize(std::size_t count)
{
    // Each added entry is kept whole on its own: zeros are no base entry.
    while (m_codes.size() < count)
        push_back(rowEntry {}, EntryState {});
    m_codes.resize(count);
}

void vokDb::EntryTable::copy(std::size_t first, std::size_t count, rowEntry* out) const
{
    for (std::size_t index = 0; index < count; ++index)
        out[index] = (*this)[first + index];
}

vokDb::EntryTable::iterator::iterator(const EntryTable& table, std::size_t index)
    : m_table(table)
    , m_index(index)
    , m_entry(table.m_base)
{
}

const vokDb::rowEntry& vokDb::EntryTable::iterator::operator*()
{
    std::int32_t code = m_table.m_codes[m_index];
    if (code < -1)
        return m_table.m_whole[static_cast<std::size_t>(-2 - code)].entry;
    // Only the offset field is rewritten, so the reference returned for a plain entry changes with
    // the next plain one read through this iterator.
    writeNumber(m_entry.bytes, kEntryRecordOffset, kEntryRecordOffsetWidth, code);
    return m_entry;
}
