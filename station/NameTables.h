#pragma once

// The name tables of a report: the text column of a table's rows by their number, read once.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// A name table read once: the text column of every row that passes the filters, by the row's
// number column read as a whole number. The first row of a number wins, as a lookup's first
// row would.
class NameLookup {
public:
    [[nodiscard]] Status load(
        const char16_t* table, const char16_t* numberColumn, const char16_t* textColumn, int activeOnly);
    bool find(const vokString& number, vokString& text) const;
    // The text kept for the number, or null; valid while the lookup lives unchanged.
    const vokString* nameOf(std::u16string_view number) const;

private:
    const vokString* nameOfKey(int key) const;

    std::vector<int> m_numbers; // in ascending order, each once
    std::vector<vokString> m_names; // by m_numbers' order
    mutable vokString m_number; // the number looked up, in memory kept from one look-up to the next
};

// The name tables of one run of a report (one showing, or a run over many days): each read at its
// first use and kept for the rest of the run. A table that cannot be read is not kept: the next
// use reads it again and answers that read's error.
class NameTables {
public:
    // The lookup of the table's text column by its number column, over its active rows or all of
    // them; a failure, with the lookup null, when the table cannot be read.
    [[nodiscard]] Status get(const char16_t* table, const char16_t* numberColumn, const char16_t* textColumn,
        int activeOnly, const NameLookup*& lookup);

private:
    std::map<std::u16string, NameLookup> m_tables; // by table, columns and activeOnly
};
