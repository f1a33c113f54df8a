#include "framework/vokDatabase.h"

#include "framework/ScopedRecordset.h"

#include <algorithm>
#include <climits>
#include <map>

namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The recordset of a walk; a failure leaves the database's last error text for the request's
// caller: the database's own, else what the recordset kept, else the failed call's name.
class Walk {
public:
    explicit Walk(vokDatabase& database)
        : m_database(database)
        , m_rows(database)
    {
    }

    bool open(const vokString& table, const std::vector<ResultFilter>& filters)
    {
        Status status;
        return ((status = m_rows.addFilters(filters)) && (status = m_rows.open(table))) || fail(nullptr, status);
    }

    // Fails naming the first of the columns the table does not have: the columns read, those
    // the filters compare and, when given, one more.
    bool hasColumns(const std::vector<vokString>& read, const std::vector<ResultFilter>& filters, const vokString* more)
    {
        std::vector<vokString> columns = read;
        for (const ResultFilter& filter : filters)
            columns.push_back(filter.column);
        if (more)
            columns.push_back(*more);
        int count = 0;
        if (m_database.RecordsetGetFieldCount(m_rows.id(), &count) != 1)
            return fail(u"RecordsetGetFieldCount");
        std::vector<vokString> names;
        for (int field = 0; field < count; ++field) {
            vokString name;
            if (m_database.RecordsetGetFieldName(m_rows.id(), field, &name) != 1)
                return fail(u"RecordsetGetFieldName");
            name.toUpper();
            names.push_back(name);
        }
        for (const vokString& column : columns) {
            vokString wanted = column;
            wanted.toUpper();
            if (std::none_of(names.begin(), names.end(), [&](const vokString& name) { return name.compare(wanted) == 0; })) {
                m_database.SetLastError(vokString(u"The table has no column ") + column + u".");
                return false;
            }
        }
        return true;
    }

    bool sort(const vokString& column)
    {
        Status status = m_rows.sort(column);
        return status || fail(nullptr, status);
    }

    bool first() { return m_rows.moveFirst(); }
    bool next() { return m_rows.moveNext(); }
    bool last() { return m_rows.moveLast(); }

    bool field(const vokString& column, vokString& value)
    {
        return m_rows.getField(column, value) || fail(u"RecordsetGetFieldValue");
    }

private:
    // The failure of an open or a sort tells its text; a failed read names the call.
    bool fail(const char16_t* operation, const Status& failure = Status())
    {
        vokString text;
        m_database.GetLastErrorText(&text);
        if (text.length() == 0)
            m_database.SetLastError(operation ? vokString(operation) + u" failed." : failure.text());
        return false;
    }

    vokDatabase& m_database;
    ScopedRecordset m_rows;
};

}

std::int64_t sumMillionths(const char16_t* text, std::size_t length, SumAs as)
{
    std::size_t i = 0;
    while (i < length && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Whole numbers saturate as toInt does; decimals are held to what millionths can carry.
    const std::int64_t limit = as == SumAs::WholeNumber ? static_cast<std::int64_t>(INT_MAX) + 1
                                                        : INT64_MAX / kMillionthsPerOne / 10;
    std::int64_t whole = 0;
    for (; i < length && isDigit(text[i]); ++i)
        whole = std::min(limit, whole * 10 + (text[i] - u'0'));
    if (as == SumAs::WholeNumber) {
        if (!negative && whole > INT_MAX)
            whole = INT_MAX;
        return (negative ? -whole : whole) * kMillionthsPerOne;
    }
    std::int64_t fraction = 0;
    if (i < length && text[i] == u'.') {
        ++i;
        std::int64_t scale = kMillionthsPerOne;
        for (; i < length && isDigit(text[i]); ++i) {
            scale /= 10;
            if (scale > 0) {
                fraction += (text[i] - u'0') * scale;
            } else {
                // The seventh decimal rounds the sixth, half away from zero.
                if (text[i] >= u'5')
                    ++fraction;
                break;
            }
        }
    }
    std::int64_t millionths = whole * kMillionthsPerOne + fraction;
    return negative ? -millionths : millionths;
}

int vokDatabase::GetSums(const SumsRequest& request, SumsResult* result)
{
    if (!result)
        return 0;
    result->groups.clear();
    Walk walk(*this);
    if (!walk.open(request.table, request.filters))
        return 0;
    bool grouped = request.groupColumn.length() > 0;
    if (!walk.hasColumns(request.columns, request.filters, grouped ? &request.groupColumn : nullptr))
        return 0;
    std::map<std::u16string, SumsGroup> groups;
    SumsGroup all;
    all.sums.assign(request.columns.size(), 0);
    for (bool more = walk.first(); more; more = walk.next()) {
        SumsGroup* group = &all;
        if (grouped) {
            vokString key;
            if (!walk.field(request.groupColumn, key))
                return 0;
            auto [at, added] = groups.try_emplace(std::u16string(key.getBuffer(), static_cast<std::size_t>(key.length())));
            if (added) {
                at->second.key = key;
                at->second.sums.assign(request.columns.size(), 0);
            }
            group = &at->second;
        }
        ++group->rows;
        for (std::size_t column = 0; column < request.columns.size(); ++column) {
            vokString value;
            if (!walk.field(request.columns[column], value))
                return 0;
            group->sums[column] += sumMillionths(value.getBuffer(), static_cast<std::size_t>(value.length()), request.as);
        }
    }
    if (!grouped) {
        result->groups.push_back(std::move(all));
        return 1;
    }
    for (auto& entry : groups)
        result->groups.push_back(std::move(entry.second));
    return 1;
}

int vokDatabase::GetLastRow(const LastRowRequest& request, LastRowResult* result)
{
    if (!result)
        return 0;
    result->found = false;
    result->values.assign(request.columns.size(), vokString());
    Walk walk(*this);
    if (!walk.open(request.table, request.filters))
        return 0;
    if (!walk.hasColumns(request.columns, request.filters, &request.orderColumn) || !walk.sort(request.orderColumn))
        return 0;
    if (!walk.last())
        return 1;
    for (std::size_t column = 0; column < request.columns.size(); ++column)
        if (!walk.field(request.columns[column], result->values[column]))
            return 0;
    result->found = true;
    return 1;
}

void RowsResult::add(std::u16string_view field)
{
    field = field.substr(0, std::min(field.size(), field.find(u'\0')));
    characters.append(field);
    characters.push_back(u'\0');
    ends.push_back(characters.size() - 1);
}

int vokDatabase::GetRows(const RowsRequest& request, RowsResult* result)
{
    if (!result)
        return 0;
    result->columns = request.columns.size();
    result->clear();
    Walk walk(*this);
    if (!walk.open(request.table, request.filters) || !walk.hasColumns(request.columns, request.filters, nullptr))
        return 0;
    for (bool more = walk.first(); more; more = walk.next()) {
        for (const vokString& column : request.columns) {
            vokString value;
            if (!walk.field(column, value)) {
                result->clear();
                return 0;
            }
            result->add({ value.getBuffer(), static_cast<std::size_t>(value.length()) });
        }
    }
    return 1;
}
