/*
 * Opens one ODBC connection, runs statements and transactions on it and closes it again. open
 * takes the process-wide environment, allocates a connection handle below it and connects; only
 * then is the connection marked open and given a new statement pool. close takes these down in the
 * opposite order. A failing step leaves its text in m_lastError, where the driver's diagnostics
 * come before the fixed fallback.
 */
#include "platform/OdbcConnection.h"

#include "platform/OdbcStatement.h"

#include <sql.h>
#include <sqlext.h>

namespace plat {

namespace {

// SQLWCHAR is a 16-bit character in unixODBC, as char16_t is.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));

SQLWCHAR* sqlText(std::u16string& text)
{
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

}

OdbcConnection::~OdbcConnection()
{
    close();
}

bool OdbcConnection::open(std::u16string_view connectionString)
{
    close();
    const OdbcHandle* environment = odbcEnvironment();
    if (!environment) {
        m_lastError = u"The ODBC driver manager could not be initialised.";
        return false;
    }
    m_connection = OdbcHandle::allocate(OdbcHandle::Kind::Connection, environment);
    if (!m_connection) {
        setError(*environment, u"The ODBC connection handle could not be allocated.");
        return false;
    }
    std::u16string text(connectionString);
    SQLSMALLINT outLength = 0;
    SQLRETURN result = SQLDriverConnectW(m_connection.get(), nullptr, sqlText(text),
        static_cast<SQLSMALLINT>(text.size()), nullptr, 0, &outLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(result)) {
        // The diagnostics live on the handle, so they are read before the reset; an empty handle
        // has none to give.
        setError(m_connection, u"The connection could not be opened.");
        m_connection.reset();
        return false;
    }
    m_open = true;
    m_inTransaction = false;
    // Each successful open makes a new pool, so a statement left from an earlier connection finds
    // its weak pointer expired and cannot put its old handle here.
    m_statementPool = std::make_shared<OdbcStatementPool>();
    return true;
}

void OdbcConnection::close()
{
    // The kept statement handles go first; a statement still open frees its own.
    m_statementPool.reset();
    if (m_open) {
        // The disconnect takes an open unit back in any case.
        if (m_inTransaction)
            (void)endTransaction(SQL_ROLLBACK);
        SQLDisconnect(m_connection.get());
    }
    m_open = false;
    m_inTransaction = false;
    m_connection.reset();
}

bool OdbcConnection::execute(std::u16string_view sql, long long* affectedRows)
{
    // The statement is local: its destructor closes any result and offers the handle to the pool,
    // so the row count and error text are taken before it goes.
    OdbcStatement statement;
    if (!statement.execute(*this, sql)) {
        m_lastError = statement.lastError();
        return false;
    }
    if (affectedRows)
        *affectedRows = statement.rowCount();
    return true;
}

bool OdbcConnection::beginTransaction()
{
    if (!m_open) {
        m_lastError = u"The connection is not open.";
        return false;
    }
    if (m_inTransaction) {
        m_lastError = u"A transaction is already open.";
        return false;
    }
    // The attribute's value travels in the pointer argument itself; nothing is dereferenced.
    SQLRETURN result = SQLSetConnectAttrW(m_connection.get(), SQL_ATTR_AUTOCOMMIT,
        reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
    if (!SQL_SUCCEEDED(result)) {
        setError(m_connection, u"The transaction could not be started.");
        return false;
    }
    m_inTransaction = true;
    return true;
}

bool OdbcConnection::commit()
{
    return endTransaction(SQL_COMMIT);
}

bool OdbcConnection::rollback()
{
    return endTransaction(SQL_ROLLBACK);
}

bool OdbcConnection::endTransaction(short completion)
{
    if (!m_open || !m_inTransaction) {
        m_lastError = u"No transaction is open.";
        return false;
    }
    // The error text is taken before the next call on this handle, because an ODBC call replaces
    // the diagnostics of the one before.
    bool ended = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_connection.get(), completion));
    if (!ended)
        setError(m_connection, u"The transaction could not be ended.");
    // Auto-commit goes back on in every case, so that a failed end leaves no transaction open.
    SQLRETURN result = SQLSetConnectAttrW(m_connection.get(), SQL_ATTR_AUTOCOMMIT,
        reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
    // A failed commit or roll-back keeps its own error text; this failure is reported only when
    // the end itself succeeded. False can therefore also follow a commit that took effect.
    if (!SQL_SUCCEEDED(result) && ended) {
        setError(m_connection, u"Auto-commit could not be restored.");
        ended = false;
    }
    m_inTransaction = false;
    return ended;
}

bool OdbcConnection::isDead() const
{
    if (!m_open)
        return false;
    SQLUINTEGER dead = SQL_CD_FALSE;
    // An attribute the driver cannot answer counts as not dead.
    return SQL_SUCCEEDED(SQLGetConnectAttrW(m_connection.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr))
        && dead == SQL_CD_TRUE;
}

std::u16string OdbcConnection::dbmsName() const
{
    if (!m_open)
        return {};
    SQLWCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(m_connection.get(), SQL_DBMS_NAME, name, sizeof(name), &length)))
        return {};
    // The driver reports the length in bytes, without the end mark: 20 bytes are 10 characters.
    // For a name longer than the buffer it reports the full length, hence the limit to 127
    // characters below.
    std::size_t characters = static_cast<std::size_t>(length) / sizeof(SQLWCHAR);
    if (characters >= std::size(name))
        characters = std::size(name) - 1;
    return std::u16string(reinterpret_cast<const char16_t*>(name), characters);
}

void OdbcConnection::setError(const OdbcHandle& handle, std::u16string_view fallback)
{
    m_lastError = handle.diagnostics();
    if (m_lastError.empty())
        m_lastError = fallback;
}

}
