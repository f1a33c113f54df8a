#pragma once

// One result set read through ODBC, a row at a time. Every field is fetched as text (UTF-16):
// numbers, dates and the rest arrive in the server's text form, and a null field reads as empty.
//
// Where the driver allows it, the rows arrive a block at a time into buffers bound to the
// columns (those of a huge size get a buffer of a moderate one); a field longer than its buffer
// is read whole on its own (SQLGetData).
//
// A closed statement leaves its handle to the next statement of its connection, which then
// allocates none.

#include "platform/OdbcHandle.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {

class OdbcConnection;
struct OdbcStatementHandle;
struct OdbcStatementPool;

class OdbcStatement {
public:
    OdbcStatement() = default;
    ~OdbcStatement();

    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    // Runs a query; its result set is then read with fetch.
    [[nodiscard]] bool execute(const OdbcConnection& connection, std::u16string_view sql);
    // The data source's tables (catalog function), with the columns TABLE_NAME and TABLE_TYPE.
    [[nodiscard]] bool tables(const OdbcConnection& connection);
    void close();
    bool isOpen() const { return static_cast<bool>(m_statement); }

    // Moves to the next row and reads its fields; false after the last row or on a failure
    // (lastError then tells which).
    [[nodiscard]] bool fetch();
    bool atEnd() const { return m_atEnd; }
    // The rows of the result as the driver counts them after execute (asked once); -1 when it
    // cannot tell.
    long long rowCount() const;

    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const std::u16string& columnName(int column) const;
    // The column's size in characters as the driver describes it (0 when unknown).
    std::size_t columnSize(int column) const;
    // The index of the first column whose name equals the given one, ignoring the case of A-Z;
    // -1 when there is none.
    int findColumn(std::u16string_view name) const;

    // A field of the current row; false when there is no current row or no such column.
    [[nodiscard]] bool text(int column, std::u16string& value) const;
    // The same field without a copy; empty when there is no such field. Valid until the next fetch.
    std::u16string_view view(int column) const;

    const std::u16string& lastError() const { return m_lastError; }

private:
    struct Column {
        std::u16string name;
        std::size_t size { 0 };
        // The column's place in a bound row: its length (an SQLLEN) at `offset` bytes, its
        // characters after it. No characters: the column is not bound.
        std::size_t offset { 0 };
        std::size_t characters { 0 };
    };

    [[nodiscard]] bool prepareHandle(const OdbcConnection& connection);
    [[nodiscard]] bool describe(const OdbcConnection& connection);
    // The columns' names and sizes, asked of the driver at the first need: a result of one row
    // is read field by field, and needs neither.
    [[nodiscard]] bool describeColumns() const;
    const Column* describedColumn(int column) const;
    void bindColumns(const OdbcConnection& connection);
    // Sets the block attributes the handle does not have yet; false when the driver refused one.
    [[nodiscard]] bool setBlockAttributes(std::size_t rowBytes, std::size_t rows);
    [[nodiscard]] bool fetchBlock();
    [[nodiscard]] bool readField(int column, std::u16string& value);
    // The bound length of a column in the current row of the block.
    long long boundLength(const Column& column) const;
    void fail(std::u16string_view fallback);

    // The handle with its block's memory; null while no statement runs.
    std::unique_ptr<OdbcStatementHandle> m_statement;
    // Where the handle goes back to when the statement is closed; expired once the connection
    // closed, and then the handle is freed.
    std::weak_ptr<OdbcStatementPool> m_pool;
    // The columns' names and sizes, and the index by name, are filled at their first use.
    mutable std::vector<Column> m_columns;
    mutable bool m_described { false };
    mutable std::unordered_map<std::u16string, int> m_columnIndex;
    mutable long long m_rowCount { -1 };
    mutable bool m_rowCountKnown { false };
    // Fields read on their own (whole), and whether the current row's field is one of them.
    std::vector<std::u16string> m_row;
    std::vector<char> m_readAlone;
    std::vector<char16_t> m_buffer;
    // This result's block: a bound row's size in bytes (0: no column bound), the rows a fetch
    // gives, and the current row in the block.
    std::size_t m_rowBytes { 0 };
    std::size_t m_blockRows { 1 };
    std::size_t m_blockRow { 0 };
    bool m_hasRow { false };
    bool m_atEnd { false };
    std::u16string m_lastError;
};

}
