#include "station/NameTables.h"

#include "common/TableResults.h"
#include "framework/vokApplication.h"

#include <utility>

Status NameLookup::load(const char16_t* table, const char16_t* numberColumn, const char16_t* textColumn, int activeOnly)
{
    m_names.clear();
    RowsRequest request { table, {}, { numberColumn, textColumn } };
    if (activeOnly)
        request.filters.push_back(activeRowsFilter());
    TableResults results(theApplication.getDatabase());
    RowsResult rows;
    if (Status status = results.rows(request, rows); !status)
        return status;
    for (std::size_t row = 0; row < rows.rows(); ++row)
        m_names.emplace(numericKey(rows.text(row, 0)), rows.text(row, 1));
    return Status();
}

bool NameLookup::find(const vokString& number, vokString& text) const
{
    const vokString* name = nameOf(std::u16string_view(number.getBuffer(), static_cast<std::size_t>(number.length())));
    if (!name)
        return false;
    text = *name;
    return true;
}

const vokString* NameLookup::nameOf(std::u16string_view number) const
{
    auto found = m_names.find(numericKey(m_number.assign(number)));
    return found == m_names.end() ? nullptr : &found->second;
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
    lookup = &m_tables.emplace(std::move(key), std::move(names)).first->second;
    return Status();
}
