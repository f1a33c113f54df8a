#pragma once

// One read of a table for a report: a recordset of the application database that is created
// with the query, filtered, opened, walked and closed on every way out. A failure keeps the
// database's own error text, so that the report can show it instead of figures that look like
// an empty period. Sums, last rows and the texts of named columns are asked of the database as
// results, with the same handling of failures.

#include "framework/vokString.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class vokDatabase;
struct LastRowRequest;
struct LastRowResult;
struct RowsRequest;
struct RowsResult;
struct SumsRequest;
struct SumsResult;

class ReportQuery {
public:
    ReportQuery();
    ~ReportQuery();
    ReportQuery(const ReportQuery&) = delete;
    ReportQuery& operator=(const ReportQuery&) = delete;

    // Text comparisons unless the flag asks for numbers. A filter that cannot be added fails the
    // open that follows.
    void addFilter(const char16_t* column, const char16_t* op, const vokString& value, int compareAsNumeric);
    [[nodiscard]] bool open(const char16_t* table);
    [[nodiscard]] bool sort(const char16_t* column, int ascending);

    bool first();
    bool next();
    vokString field(const char16_t* column);

    const vokString& error() const { return m_error; }

private:
    void fail(const char16_t* operation);

    vokDatabase* m_database { nullptr }; // not owned
    int m_id { 0 };
    bool m_created { false };
    bool m_open { false };
    bool m_filterFailed { false };
    vokString m_error;
};

// A result asked of the database instead of walking a recordset: true with the answer, or false
// with the database's error text, as a query keeps it.
[[nodiscard]] bool askSums(vokDatabase* database, const SumsRequest& request, SumsResult& result, vokString& error);
[[nodiscard]] bool askLastRow(vokDatabase* database, const LastRowRequest& request, LastRowResult& result, vokString& error);
[[nodiscard]] bool askRows(vokDatabase* database, const RowsRequest& request, RowsResult& result, vokString& error);

// A sum in millionths as a number, and as the whole number it holds, kept to the range of int.
double sumAsDouble(std::int64_t units);
int sumAsInt(std::int64_t units);

// What toDouble reads from a text, without its copy and conversion where the text is a plain
// decimal (a sign, at most 15 digits and a point): the same double, bit for bit.
double decimalValue(const vokString& text);
double decimalValue(std::u16string_view text);

// The key under which a number column's text is looked up: the whole number that the database
// compares when it compares as numbers.
int numericKey(const vokString& text);

// A name table read once: the text column of every row that passes the filters, by the row's
// number column read as a whole number. The first row of a number wins, as a lookup's first
// row would.
class NameLookup {
public:
    [[nodiscard]] bool load(const char16_t* table, const char16_t* numberColumn, const char16_t* textColumn,
        int activeOnly, vokString& error);
    bool find(const vokString& number, vokString& text) const;

private:
    std::map<int, vokString> m_names;
};

// The name tables of one run of a report (one showing, or a run over many days): each read at its
// first use and kept for the rest of the run. A table that cannot be read is not kept: the next
// use reads it again and answers that read's error.
class NameTables {
public:
    // The lookup of the table's text column by its number column, over its active rows or all of
    // them; null with the error when the table cannot be read.
    const NameLookup* get(const char16_t* table, const char16_t* numberColumn, const char16_t* textColumn,
        int activeOnly, vokString& error);

private:
    std::map<std::u16string, NameLookup> m_tables; // by table, columns and activeOnly
};
