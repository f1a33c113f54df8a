#pragma once

// One connection to a data source through the ODBC driver manager. Failures answer false and
// leave the driver's diagnostics as the last error text.

#include "platform/OdbcHandle.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A statement handle with what its attributes of a block of rows point at: the count of rows a
// fetch gave, each row's status and the buffer the columns are bound to. They move together,
// on the heap, between the statements and their connection's pool, so that the attributes
// point into live memory for as long as the handle lives. The attributes as set are kept here
// too: a statement sets only those its block needs changed.
struct OdbcStatementHandle {
    // SQL_ATTR_ROW_BIND_TYPE (the bytes of a bound row; 0 while bound by column) and
    // SQL_ATTR_ROW_ARRAY_SIZE as set on the handle.
    std::size_t rowBytes { 0 };
    std::size_t rows { 1 };
    // Whether SQL_ATTR_ROWS_FETCHED_PTR and SQL_ATTR_ROW_STATUS_PTR point at the members below
    // (set once, when the handle is allocated); without them every fetch is of one row.
    bool blockPointers { false };
    unsigned long fetchedRows { 0 };
    std::unique_ptr<unsigned short[]> rowStatus;
    // The bound rows (in 8-byte words, so that the lengths stay aligned); it grows, and is not
    // cleared: the driver fills a row before it is read.
    std::unique_ptr<long long[]> block;
    std::size_t blockWords { 0 };
    // Declared last, so freed first: nothing writes through the attributes once it is gone.
    OdbcHandle handle;
};

// What the statements of one open connection share: the statement handles that closed
// statements left for the next ones (their cursors closed, their columns unbound; their block
// attributes point into their own OdbcStatementHandle), and what the driver answered about
// reading fields. Ended, with its handles, before the connection is.
struct OdbcStatementPool {
    std::vector<std::unique_ptr<OdbcStatementHandle>> handles;
    // The driver's SQL_GETDATA_EXTENSIONS, asked at the first need.
    bool extensionsKnown { false };
    unsigned extensions { 0 };
};

class OdbcConnection {
public:
    OdbcConnection() = default;
    ~OdbcConnection();

    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    // Connects with an ODBC connection string, without prompting.
    [[nodiscard]] bool open(std::u16string_view connectionString);
    // Rolls back an open transaction and disconnects.
    void close();
    bool isOpen() const { return m_open; }
    // Whether the driver found the open connection broken (the server went away); such a
    // connection answers every call with a failure until it is opened anew.
    bool isDead() const;

    // Runs one statement and drops any result it has; affectedRows, when given, gets the number
    // of rows it changed (-1 when the driver cannot tell).
    [[nodiscard]] bool execute(std::u16string_view sql, long long* affectedRows = nullptr);

    // Transactions switch auto-commit off until the commit or roll-back.
    [[nodiscard]] bool beginTransaction();
    [[nodiscard]] bool commit();
    [[nodiscard]] bool rollback();
    bool inTransaction() const { return m_inTransaction; }

    // The server product's name as the driver reports it ("PostgreSQL", ...).
    std::u16string dbmsName() const;

    const std::u16string& lastError() const { return m_lastError; }
    const OdbcHandle& handle() const { return m_connection; }
    // Null while the connection is not open.
    const std::shared_ptr<OdbcStatementPool>& statementPool() const { return m_statementPool; }

private:
    [[nodiscard]] bool endTransaction(short completion);
    void setError(const OdbcHandle& handle, std::u16string_view fallback);

    OdbcHandle m_connection;
    std::shared_ptr<OdbcStatementPool> m_statementPool;
    bool m_open { false };
    bool m_inTransaction { false };
    std::u16string m_lastError;
};

}
