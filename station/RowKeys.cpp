/*
 * Maps key texts to row numbers with a hash table whose slots hold indexes into the key and row
 * vectors. add() and find() cut the key with keyText() and locate it through slotOf(), which
 * compares capitals. At least half of the slots stay free, and the probing in slotOf() relies on
 * this to end. Keys are never removed, so a free slot proves that a key is absent.
 */
#include "station/RowKeys.h"

#include "framework/vokStringFormat.h"

#include <cstdint>
#include <utility>

namespace {

std::u16string_view keyText(std::u16string_view key)
{
    std::size_t zero = key.find(u'\0');
    return zero == std::u16string_view::npos ? key : key.substr(0, zero);
}

// Hashes the capitals, so "ab" and "AB" start at the same slot. The final shift mixes high bits
// into the low ones, which the slot mask selects.
std::size_t hashOf(std::u16string_view key)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (char16_t character : key) {
        hash ^= toUpperChar(character);
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

bool sameKey(std::u16string_view capitals, std::u16string_view key)
{
    if (capitals.size() != key.size())
        return false;
    for (std::size_t at = 0; at < key.size(); ++at)
        if (capitals[at] != toUpperChar(key[at]))
            return false;
    return true;
}

}

int RowKeys::find(std::u16string_view key) const
{
    // slotOf() needs at least one slot, as its mask is the slot count less one.
    if (m_slots.empty())
        return -1;
    int entry = m_slots[slotOf(keyText(key))];
    return entry == 0 ? -1 : m_rows[static_cast<std::size_t>(entry - 1)];
}

void RowKeys::reserve(std::size_t keys)
{
    m_capitals.reserve(keys * 4);
    m_ends.reserve(keys);
    m_rows.reserve(keys);
    if (keys * 2 > m_slots.size())
        grow(keys * 2);
}

void RowKeys::add(std::u16string_view key, int row)
{
    key = keyText(key);
    // Grows before the slot is sought, since growing moves the entries. With 64 slots the 33rd key
    // asks for 66 and gets 128.
    if ((m_rows.size() + 1) * 2 > m_slots.size())
        grow((m_rows.size() + 1) * 2);
    std::size_t slot = slotOf(key);
    if (m_slots[slot] != 0)
        return;
    for (char16_t character : key)
        m_capitals.push_back(toUpperChar(character));
    m_ends.push_back(m_capitals.size());
    m_rows.push_back(row);
    m_slots[slot] = static_cast<int>(m_rows.size());
}

std::u16string_view RowKeys::keyAt(std::size_t index) const
{
    // Keys "AB" and "CDE" have ends 2 and 5, so index 1 begins at 2 and is 3 long.
    std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
    return std::u16string_view(m_capitals).substr(begin, m_ends[index] - begin);
}

std::size_t RowKeys::slotOf(std::u16string_view key) const
{
    std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask) {
        int entry = m_slots[slot];
        if (entry == 0 || sameKey(keyAt(static_cast<std::size_t>(entry - 1)), key))
            return slot;
    }
}

void RowKeys::grow(std::size_t least)
{
    std::size_t size = m_slots.empty() ? 64 : m_slots.size() * 2;
    while (size < least)
        size *= 2;
    std::vector<int> slots(size, 0);
    std::swap(m_slots, slots);
    std::size_t mask = m_slots.size() - 1;
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        std::size_t slot = hashOf(keyAt(index)) & mask;
        // The stored keys all differ, so the first free slot will do without comparing.
        while (m_slots[slot] != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = static_cast<int>(index + 1);
    }
}
