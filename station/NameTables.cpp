/*
 * Reads two columns of a table once and answers later look-ups from memory. load() sorts the rows
 * by number into two parallel vectors, which nameOfKey() searches by bisection. Stored and sought
 * numbers both pass through numericKey(), so they compare alike. NameTables::get() keeps one
 * loaded lookup for each combination of table, columns and filter setting, and hands out pointers
 * into its map.
 */
#include "station/NameTables.h"

#include "common/TableResults.h"
#include "framework/vokApplication.h"

#include <algorithm>
#include <utility>
#include <vector>

Status NameLookup::load(const char16_t* table, const char16_t* numberColumn, const char16_t* textColumn, int activeOnly)
{
    // Emptied before the read, so a failed load leaves no names of an earlier table behind.
    m_numbers.clear();
    m_names.clear();
    RowsRequest request { table, {}, { numberColumn, textColumn } };
    if (activeOnly)
        request.filters.push_back(activeRowsFilter());
    TableResults results(theApplication.getDatabase());
    RowsResult rows;
    if (Status status = results.rows(request, rows); !status)
        return status;
    std::vector<std::pair<int, std::size_t>> numbers; // and the row of each
    numbers.reserve(rows.rows());
    for (std::size_t row = 0; row < rows.rows(); ++row)
        numbers.emplace_back(numericKey(rows.text(row, 0)), row);
    // The sort has to be stable: equal numbers stay in row order, so the loop below keeps the
    // first row's text. Numbers 7, 3, 7 in rows 0, 1, 2 become 3, 7, 7, and row 2 is dropped.
    std::stable_sort(numbers.begin(), numbers.end(),
        [](const auto& first, const auto& second) { return first.first < second.first; });
    for (const auto& [number, row] : numbers)
        if (m_numbers.empty() || m_numbers.back() != number) {
            m_numbers.push_back(number);
            m_names.push_back(rows.text(row, 1));
        }
    return Status();
}

bool NameLookup::find(const vokString& number, vokString& text) const
{
    const vokString* name = nameOfKey(numericKey(number));
    if (!name)
        return false;
    text = *name;
    return true;
}

const vokString* NameLookup::nameOf(std::u16string_view number) const
{
    return nameOfKey(numericKey(m_number.assign(number)));
}

const vokString* NameLookup::nameOfKey(int key) const
{
    auto found = std::lower_bound(m_numbers.begin(), m_numbers.end(), key);
    if (found == m_numbers.end() || *found != key)
        return nullptr;
    return &m_names[static_cast<std::size_t>(found - m_numbers.begin())];
}

Status NameTables::get(const char16_t* table, const char16_t* numberColumn, const char16_t* textColumn, int activeOnly,
    const NameLookup*& lookup)
{
    lookup = nullptr;
    std::u16string key = std::u16string(table) + u'\n' + numberColumn + u'\n' + textColumn + (activeOnly ? u"\n1" : u"\n0");
    auto found = m_tables.find(key);
    if (found != m_tables.end()) {
        lookup = &found->second;
        return Status();
    }
    NameLookup names;
    if (Status status = names.load(table, numberColumn, textColumn, activeOnly); !status)
        return status;
    // Map entries stay where they are when others are added, so lookups handed out earlier remain
    // valid.
    lookup = &m_tables.emplace(std::move(key), std::move(names)).first->second;
    return Status();
}
