#pragma once

// The rows of a report section found again by a key text, letter case ignored (a-z read as A-Z,
// no other character changes), each key ending at its first zero character. The first row added
// under a key keeps it. The keys are kept in capitals in one buffer: adding one makes no object
// of its own, and a look-up makes nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class RowKeys {
public:
    // The row added under the key, or -1.
    int find(std::u16string_view key) const;
    // Keeps the row under the key unless the key has a row already.
    void add(std::u16string_view key, int row);
    // Room for as many keys, of a few characters each, without growing.
    void reserve(std::size_t keys);

private:
    std::u16string_view keyAt(std::size_t index) const;
    // The slot of the key, or the empty slot where it would go.
    std::size_t slotOf(std::u16string_view key) const;
    // Twice the slots, or more where `least` wants more, every key placed again.
    void grow(std::size_t least);

    std::u16string m_capitals; // the keys in capitals, one after another
    std::vector<std::size_t> m_ends; // per key: where it ends in m_capitals
    std::vector<int> m_rows; // per key
    std::vector<int> m_slots; // open addressing, a power of two of them: a key's index + 1, 0 free
};
