#include "data/FileDbInternal.h"
#include "data/vokDb.h"

#include <cassert>
#include <cstring>

using namespace filedb;

void vokDb::EntryTable::setBase(const rowEntry& base)
{
    assert(m_codes.empty());
    m_base = base;
}

void vokDb::EntryTable::clear()
{
    m_codes.clear();
    m_whole.clear();
}

void vokDb::EntryTable::release()
{
    std::vector<std::int64_t>().swap(m_codes);
    m_whole.release();
}

void vokDb::EntryTable::plainEntry(std::int64_t record, rowEntry* entry) const
{
    *entry = m_base;
    writeNumber(entry->bytes, kEntryRecordOffset, kEntryRecordOffsetWidth, record);
}

const vokDb::rowEntry vokDb::EntryTable::operator[](std::size_t index) const
{
    std::int64_t code = m_codes[index];
    if (code < -1)
        return m_whole[static_cast<std::size_t>(-2 - code)];
    rowEntry entry;
    plainEntry(code, &entry);
    return entry;
}

std::int64_t vokDb::EntryTable::codeOf(const rowEntry& entry, std::int64_t old)
{
    // The fields around the record offset first: most entries that are not plain differ there.
    constexpr int kAfterRecord = kEntryRecordOffset + kEntryRecordOffsetWidth;
    if (std::memcmp(entry.bytes + kAfterRecord, m_base.bytes + kAfterRecord, kEntrySize - kAfterRecord) == 0
        && std::memcmp(entry.bytes, m_base.bytes, kEntryRecordOffset) == 0) {
        std::int64_t record = readNumber(entry.bytes, kEntryRecordOffset, kEntryRecordOffsetWidth);
        std::uint8_t field[kEntryRecordOffsetWidth];
        writeNumber(field, 0, kEntryRecordOffsetWidth, record);
        if (record >= -1 && std::memcmp(field, entry.bytes + kEntryRecordOffset, kEntryRecordOffsetWidth) == 0)
            return record;
    }
    if (old < -1) {
        m_whole[static_cast<std::size_t>(-2 - old)] = entry;
        return old;
    }
    m_whole.push_back(entry);
    return -1 - static_cast<std::int64_t>(m_whole.size());
}

void vokDb::EntryTable::set(std::size_t index, const rowEntry& entry)
{
    m_codes[index] = codeOf(entry, m_codes[index]);
}

void vokDb::EntryTable::push_back(const rowEntry& entry)
{
    m_codes.push_back(codeOf(entry, -1));
}

void vokDb::EntryTable::resize(std::size_t count)
{
    // Each added entry is kept whole on its own: zeros are no base entry.
    while (m_codes.size() < count)
        push_back(rowEntry {});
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
    std::int64_t code = m_table.m_codes[m_index];
    if (code < -1)
        return m_table.m_whole[static_cast<std::size_t>(-2 - code)];
    writeNumber(m_entry.bytes, kEntryRecordOffset, kEntryRecordOffsetWidth, code);
    return m_entry;
}
