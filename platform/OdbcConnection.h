#pragma once

// One connection to a data source through the ODBC driver manager. Failures answer false and
// leave the driver's diagnostics as the last error text.

#include "platform/OdbcHandle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// What the statements of one open connection share: the statement handles that closed
// statements left for the next ones (their cursors closed, their columns unbound, their
// attributes as allocated), and what the driver answered about reading fields. Ended, with
// its handles, before the connection is.
struct OdbcStatementPool {
    std::vector<OdbcHandle> handles;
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
