// Sums, rows and last rows of the file engine, read from the records themselves in one pass over
// the rows a recordset of the same filters would hold; a last row through the index of its
// column where a long table has one.

#include "data/vokDb.h"

#include "data/FileDbIndex.h"
#include "data/FileDbInternal.h"

#include <map>

using namespace filedb;

namespace {

// A field read failed the way RecordsetGetFieldValue fails on a row too short for its column:
// the text already set stays.
int fieldReadFailed(vokDb& db)
{
    vokString text;
    db.GetLastErrorText(&text);
    if (text.length() == 0)
        db.SetLastError(u"RecordsetGetFieldValue failed.");
    return 0;
}

}

// Resolves a request in the order connection, table, columns, filters, and stops with false at the
// first that fails. On success found holds the requested columns in request order and, when extra
// is given, that column as the last entry, so callers reach it with columns.back(). Two requested
// columns and a group column give indexes 0, 1 and 2.
bool vokDb::prepareResult(const vokString& table, const std::vector<ResultFilter>& filters,
    const std::vector<vokString>& requested, const vokString* extra, std::vector<PreparedFilter>* prepared,
    std::size_t* usable, std::vector<ColumnInfo>* found)
{
    std::vector<const vokString*> columns;
    for (const vokString& column : requested)
        columns.push_back(&column);
    if (extra)
        columns.push_back(extra);
    if (!m_connected) {
        fail(u"CreateRecordset", u"This object is not connected to any database.");
        return false;
    }
    // The table has to be looked up first: the column lookups below read from the m_tableBuffer
    // passed here.
    TableLookup lookup = lookUpTable(m_tableBuffer.data(), table);
    if (lookup == TableLookup::Failed)
        return false;
    if (lookup == TableLookup::NotFound) {
        fail(nullptr, vokString(u"Invalid table name.") + table);
        return false;
    }
    auto missing = [&](const vokString& column) {
        SetLastError(vokString(u"The table has no column ") + column + u".");
        return false;
    };
    // The vector gets its full size before the loop because each lookup writes through a pointer
    // to its own element.
    found->assign(columns.size(), ColumnInfo {});
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (!lookUpColumn(m_tableBuffer.data(), textView(*columns[index]), &(*found)[index]))
            return missing(*columns[index]);
    }
    // A filter on an unknown column fails the whole request instead of matching no rows.
    std::vector<recordsetFilter> sources;
    for (const ResultFilter& filter : filters) {
        ColumnInfo column;
        if (!lookUpColumn(m_tableBuffer.data(), textView(filter.column), &column))
            return missing(filter.column);
        recordsetFilter source;
        source.ColumnName = filter.column;
        source.ComparisonOperator = filter.op;
        source.ColumnValue = filter.value;
        source.CompareAsNumeric = filter.compareAsNumeric;
        sources.push_back(source);
    }
    *usable = sources.size();
    // The location filter joins after usable has been counted, so usable covers the request's own
    // filters alone. Two request filters and a location give usable 2, while the prepared list is
    // built from three.
    recordsetFilter location;
    if (locationFilter(table, &location))
        sources.push_back(location);
    *prepared = prepareFilters(sources);
    return true;
}

// Adds up the requested columns over the rows that pass the filters, in total or per text of the
// group column. The groups are cleared first and filled only after the whole scan has succeeded,
// so a failure after that point returns 0 with no groups.
int vokDb::GetSums(const SumsRequest& request, SumsResult* result)
{
    if (m_clientMode)
        return vokDatabase::GetSums(request, result);
    if (!result)
        return 0;
    result->groups.clear();
    const bool grouped = request.groupColumn.length() > 0;
    std::vector<PreparedFilter> filters;
    std::vector<ColumnInfo> columns;
    std::size_t usable = 0;
    if (!prepareResult(request.table, request.filters, request.columns, grouped ? &request.groupColumn : nullptr, &filters,
            &usable, &columns))
        return 0;

    // Collects the totals while scanTable hands over the rows. With grouping, columns holds one
    // entry more than summed, the group column at the end, which the summing loop must not reach.
    // The transparent std::less<> lets a string view be looked up without building a string for
    // each row.
    struct Sum : RecordVisitor {
        const std::vector<ColumnInfo>& columns;
        const std::size_t summed;
        const bool grouped;
        const SumAs as;
        SumsGroup all;
        std::map<std::u16string, SumsGroup, std::less<>> groups;
        bool failed { false };

        Sum(const std::vector<ColumnInfo>& columns, std::size_t summed, bool grouped, SumAs as)
            : columns(columns)
            , summed(summed)
            , grouped(grouped)
            , as(as)
        {
            // Sized before the scan, so an ungrouped request over no rows still answers with a
            // zero for each column.
            all.sums.assign(summed, 0);
        }

        bool visit(const RecordView& record) override
        {
            char16_t buffer[kValueBufferCharacters];
            SumsGroup* group = &all;
            if (grouped) {
                const ColumnInfo& column = columns.back();
                // A row whose length does not reach past the column's offset fails: with offset
                // 10, a length of 10 fails and 11 passes. The assignment yields true, so the
                // return value is false.
                if (column.offset >= record.rowLength)
                    return !(failed = true);
                // The key has to be used up before the summing loop, which reuses buffer. It is
                // not folded, so "Paid" and "PAID" make two groups.
                std::u16string_view key = columnText(record, column, buffer);
                auto at = groups.find(key);
                if (at == groups.end()) {
                    at = groups.emplace(std::u16string(key), SumsGroup {}).first;
                    at->second.key = toVokString(key);
                    at->second.sums.assign(summed, 0);
                }
                group = &at->second;
            }
            ++group->rows;
            for (std::size_t index = 0; index < summed; ++index) {
                if (columns[index].offset >= record.rowLength)
                    return !(failed = true);
                std::u16string_view text = columnText(record, columns[index], buffer);
                group->sums[index] += sumMillionths(text.data(), text.size(), as);
            }
            return true;
        }
    } sum(columns, request.columns.size(), grouped, request.as);

    // A failed scan is reported first; the visitor's own flag then tells a row too short for its
    // column from a read failure.
    if (!scanTable(filters, usable, sum))
        return fail(nullptr, readFailure());
    if (sum.failed)
        return fieldReadFailed(*this);
    // Without grouping there is one group even if no row passed; with grouping, no rows mean no
    // groups.
    if (!grouped) {
        result->groups.push_back(std::move(sum.all));
        return 1;
    }
    // The map hands the groups out in ascending order of their key text, compared by code unit, so
    // "10" comes before "9".
    for (auto& entry : sum.groups)
        result->groups.push_back(std::move(entry.second));
    return 1;
}

// Finds the offset of the last row first and reads its values afterwards. The offset comes from
// savedLastInOrder, else from an index, else from a full scan. Finding no row is a success: the
// result is 1 with found false.
int vokDb::GetLastRow(const LastRowRequest& request, LastRowResult* result)
{
    if (m_clientMode)
        return vokDatabase::GetLastRow(request, result);
    if (!result)
        return 0;
    result->found = false;
    // The values get their count here, so a caller sees one empty text per column even when no row
    // is found.
    result->values.assign(request.columns.size(), vokString());
    std::vector<PreparedFilter> filters;
    std::vector<ColumnInfo> columns;
    std::size_t usable = 0;
    if (!prepareResult(request.table, request.filters, request.columns, &request.orderColumn, &filters, &usable, &columns))
        return 0;

    // The last of the rows in RecordsetSort's order: the greatest text trimmed and folded, of
    // rows of equal text the one the table holds last. An index of the column reads only the
    // rows that can be last; without one every row that passes is read.
    std::int64_t found = -1;
    if (!savedLastInOrder(filters, usable, columns.back(), &found)) {
        const std::vector<std::int64_t>* chain = recordChain(m_currentTableOffset, m_tableBuffer.data(), &m_scanDamage);
        if (!chain)
            return fail(nullptr, readFailure());
        bool indexed = m_indexes->lastInOrder(
            m_files->data, m_currentTableOffset, *chain, columns.back(), filters, usable,
            [&](const RecordView& record) { return keepsRecord(record, filters); }, &found);
        // A false from lastInOrder is no error, it only sends the search on to the scan. An error
        // is reported when the scan fails too.
        if (!indexed && !lastByScan(filters, usable, columns.back(), &found))
            return fail(nullptr, readFailure());
    }
    if (found < 0)
        return 1;
    RecordView record;
    if (!readRecord(Source::DataFile, found, &record))
        return fail(u"RecordsetGetFieldValue", u"File Read Error");
    char16_t buffer[kValueBufferCharacters];
    for (std::size_t index = 0; index < request.columns.size(); ++index) {
        if (columns[index].offset >= record.rowLength)
            return fieldReadFailed(*this);
        result->values[index] = toVokString(columnText(record, columns[index], buffer));
    }
    // Set last, because a row too short for a later column returns after earlier values have
    // already been filled in.
    result->found = true;
    return 1;
}

bool vokDb::lastByScan(const std::vector<PreparedFilter>& filters, std::size_t usable, const ColumnInfo& order,
    std::int64_t* found)
{
    // Keeps the best key and the offset of its record. The key is copied into best because its
    // view may point into buffer, which ends with each visit.
    struct Last : RecordVisitor {
        const ColumnInfo& order;
        std::u16string best;
        std::int64_t record { -1 };

        explicit Last(const ColumnInfo& order)
            : order(order)
        {
        }

        bool visit(const RecordView& view) override
        {
            char16_t buffer[kValueBufferCharacters];
            std::u16string_view key = folded(columnText(view, order, buffer), buffer);
            // Equal keys replace the earlier one, so the row visited last wins: of the keys 5, 7
            // and 7 the third is kept. The comparison is of text, which puts "9" after "10".
            if (record < 0 || key.compare(best) >= 0) {
                best.assign(key);
                record = view.offset;
            }
            return true;
        }
    } last(order);

    // The offset is handed over even if the scan failed, so the caller must check the return value
    // before using it. With no passing row it stays -1.
    bool scanned = scanTable(filters, usable, last);
    *found = last.record;
    return scanned;
}

int vokDb::GetRows(const RowsRequest& request, RowsResult* result)
{
    if (m_clientMode)
        return vokDatabase::GetRows(request, result);
    if (!result)
        return 0;
    result->columns = request.columns.size();
    result->clear();
    std::vector<PreparedFilter> filters;
    std::vector<ColumnInfo> columns;
    std::size_t usable = 0;
    if (!prepareResult(request.table, request.filters, request.columns, nullptr, &filters, &usable, &columns))
        return 0;

    // Adds the values straight to the caller's result, row after row in request order. With three
    // columns, the seventh value added opens the third row.
    struct Read : RecordVisitor {
        const std::vector<ColumnInfo>& columns;
        RowsResult& result;
        bool failed { false };

        Read(const std::vector<ColumnInfo>& columns, RowsResult& result)
            : columns(columns)
            , result(result)
        {
        }

        bool visit(const RecordView& record) override
        {
            char16_t buffer[kValueBufferCharacters];
            for (const ColumnInfo& column : columns) {
                if (column.offset >= record.rowLength)
                    return !(failed = true);
                result.add(columnText(record, column, buffer));
            }
            return true;
        }
    } read(columns, *result);

    bool scanned = scanTable(filters, usable, read);
    // Rows added before a failure are dropped again, so the caller gets either all rows or none.
    if (!scanned || read.failed) {
        result->clear();
        return scanned ? fieldReadFailed(*this) : fail(nullptr, readFailure());
    }
    return 1;
}
