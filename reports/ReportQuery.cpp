/*
 * Reads database tables for reports in two ways: by walking a recordset, or by asking for a
 * finished result in one call. A recordset query runs through filters, open, an optional sort and
 * then first, next and field, and each step tests the flags set by the earlier ones, so nothing is
 * read after a failed creation, filter or open. The one-call requests share a template that leaves
 * either the answer or an empty result with an error text. Name lookups are built on the rows
 * request and kept for reuse.
 */
#include "reports/ReportQuery.h"

#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The database's last error text, or the request's name when it gave none.
void failedRequest(vokDatabase* database, const char16_t* request, vokString& error)
{
    // Cleared first, so that the length test below sees only what the database delivers now and
    // not a text left by an earlier request.
    error = vokString();
    if (!database) {
        error = u"No database is open.";
        return;
    }
    (void)database->GetLastErrorText(&error);
    if (error.length() == 0)
        error = vokString(request) + u" failed.";
}

// One result request: the answer, or an empty result and the database's error text.
template <typename Request, typename Result>
bool ask(vokDatabase* database, int (vokDatabase::*method)(const Request&, Result*), const char16_t* name,
    const Request& request, Result& result, vokString& error)
{
    result = Result();
    if (database && (database->*method)(request, &result) == 1)
        return true;
    // A failed call may have filled part of the result, so it is emptied again; callers never see
    // half an answer.
    result = Result();
    failedRequest(database, name, error);
    return false;
}
}

ReportQuery::ReportQuery()
    : m_database(theApplication.getDatabase())
{
    if (!m_database) {
        m_error = u"No database is open.";
        return;
    }
    // The id counts only when m_created is set. The destructor goes by that flag and not by
    // m_open, so a recordset that was created but never opened is closed too.
    m_created = m_database->CreateRecordset(&m_id) == 1;
    if (!m_created)
        fail(u"CreateRecordset");
}

ReportQuery::~ReportQuery()
{
    if (m_created)
        (void)m_database->RecordsetClose(m_id);
}

void ReportQuery::fail(const char16_t* operation)
{
    vokString text;
    if (m_database)
        (void)m_database->GetLastErrorText(&text);
    m_error = text.length() > 0 ? text : vokString(operation) + u" failed.";
}

void ReportQuery::addFilter(const char16_t* column, const char16_t* op, const vokString& value, int compareAsNumeric)
{
    // After one filter has failed the rest are skipped, which also keeps the first failure's text
    // in m_error.
    if (!m_created || m_filterFailed)
        return;
    if (m_database->RecordsetAddFilterColumn(m_id, column, op, value, compareAsNumeric, 0) != 1) {
        m_filterFailed = true;
        fail(u"RecordsetAddFilterColumn");
    }
}

bool ReportQuery::open(const char16_t* table)
{
    if (!m_created || m_filterFailed)
        return false;
    m_open = m_database->RecordsetOpen(m_id, table) == 1;
    if (!m_open)
        fail(u"RecordsetOpen");
    return m_open;
}

bool ReportQuery::sort(const char16_t* column, int ascending)
{
    if (!m_open)
        return false;
    // An empty recordset has nothing to sort; the back ends disagree on whether that fails.
    int rows = 0;
    if (m_database->RecordsetGetRowCount(m_id, &rows) == 1 && rows == 0)
        return true;
    if (m_database->RecordsetSort(m_id, column, ascending) == 1)
        return true;
    fail(u"RecordsetSort");
    return false;
}

bool ReportQuery::first()
{
    return m_open && m_database->RecordsetMoveFirst(m_id) == 1;
}

bool ReportQuery::next()
{
    return m_open && m_database->RecordsetMoveNext(m_id) == 1;
}

vokString ReportQuery::field(const char16_t* column)
{
    vokString value;
    // Without an open recordset the value stays empty, the same answer as for an empty column.
    if (m_open)
        (void)m_database->RecordsetGetFieldValue(m_id, column, &value);
    return value;
}

bool askSums(vokDatabase* database, const SumsRequest& request, SumsResult& result, vokString& error)
{
    return ask(database, &vokDatabase::GetSums, u"GetSums", request, result, error);
}

bool askLastRow(vokDatabase* database, const LastRowRequest& request, LastRowResult& result, vokString& error)
{
    return ask(database, &vokDatabase::GetLastRow, u"GetLastRow", request, result, error);
}

bool askRows(vokDatabase* database, const RowsRequest& request, RowsResult& result, vokString& error)
{
    return ask(database, &vokDatabase::GetRows, u"GetRows", request, result, error);
}

double sumAsDouble(std::int64_t units)
{
    return static_cast<double>(units) / static_cast<double>(kSumUnitsPerOne);
}

int sumAsInt(std::int64_t units)
{
    // The division drops the fraction towards zero: 2750000 units give 2 and -2750000 give -2.
    // Clamping happens in 64 bits, before the cast, so a huge sum ends at the limit of int instead
    // of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(units / kSumUnitsPerOne, INT_MIN, INT_MAX));
}

// A whole number and a power of ten that a double holds exactly: their quotient is the correctly
// rounded value, as strtod's is.
double decimalValue(const vokString& text)
{
    return decimalValue(std::u16string_view(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

double decimalValue(std::u16string_view text)
{
    // Indexed by the number of decimals. The digit limit in the loop keeps that at 15 or less, so
    // the sixteen entries cover every case.
    static constexpr double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14,
        1e15 };
    // Anything else is read as the text's own reading reads it.
    auto asText = [&] { return vokString(std::u16string(text).c_str()).toDouble(); };
    const char16_t* units = text.data();
    const int length = static_cast<int>(text.size());
    int at = 0;
    bool negative = false;
    if (at < length && (units[at] == u'-' || units[at] == u'+'))
        negative = units[at++] == u'-';
    std::int64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; at < length; ++at) {
        char16_t unit = units[at];
        if (unit == u'.' && !point) {
            point = true;
            continue;
        }
        // A second point, a blank, an exponent or a sixteenth digit ends the short way. Fifteen
        // digits stay below 2^53, so the whole number converts to a double without rounding.
        if (unit < u'0' || unit > u'9' || digits == 15)
            return asText();
        whole = whole * 10 + (unit - u'0');
        ++digits;
        if (point)
            ++decimals;
    }
    // An empty text, a lone sign or a lone point has no digits to divide.
    if (digits == 0)
        return asText();
    // For "-12.50" whole is 1250 and decimals is 2, so 1250 / 100 gives 12.5 and the sign makes it
    // -12.5. The sign goes on after the conversion, so "-0" keeps its negative zero.
    double value = static_cast<double>(whole) / kPowers[decimals];
    return negative ? -value : value;
}

int numericKey(const vokString& text)
{
    vokString trimmed = text;
    trimmed.trim();
    return trimmed.toInt();
}

bool NameLookup::load(
    const char16_t* table, const char16_t* numberColumn, const char16_t* textColumn, int activeOnly, vokString& error)
{
    // Emptied before the read, so a failed load leaves no names of an earlier table behind.
    m_names.clear();
    // The order of the two columns here fixes the indexes 0 and 1 used when the rows are stored.
    RowsRequest request { table, {}, { numberColumn, textColumn } };
    if (activeOnly)
        request.filters.push_back(ResultFilter { u"isActive", u"<>", u"N", 0 });
    RowsResult rows;
    if (!askRows(theApplication.getDatabase(), request, rows, error))
        return false;
    for (std::size_t row = 0; row < rows.rows(); ++row)
        (void)m_names.emplace(numericKey(rows.text(row, 0)), rows.text(row, 1));
    return true;
}

bool NameLookup::find(const vokString& number, vokString& text) const
{
    auto found = m_names.find(numericKey(number));
    // An unknown number leaves the caller's text as it was.
    if (found == m_names.end())
        return false;
    text = found->second;
    return true;
}

const NameLookup* NameTables::get(
    const char16_t* table, const char16_t* numberColumn, const char16_t* textColumn, int activeOnly, vokString& error)
{
    // The line breaks keep the parts apart: without them "ab" with "c" and "a" with "bc" would
    // share a key. The last character separates the active rows from the full table.
    std::u16string key = std::u16string(table) + u'\n' + numberColumn + u'\n' + textColumn + (activeOnly ? u"\n1" : u"\n0");
    auto found = m_tables.find(key);
    if (found != m_tables.end())
        return &found->second;
    NameLookup names;
    if (!names.load(table, numberColumn, textColumn, activeOnly, error))
        return nullptr;
    // Adding to a std::map does not move its other entries, so pointers handed out earlier stay
    // valid as long as this object lives.
    return &m_tables.emplace(std::move(key), std::move(names)).first->second;
}
