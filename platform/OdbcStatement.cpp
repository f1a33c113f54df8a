#include "platform/OdbcStatement.h"

#include "platform/OdbcConnection.h"
#include "platform/Unicode.h"

#include <sql.h>
#include <sqlext.h>

#include <utility>

namespace plat {

namespace {

constexpr std::size_t kFieldChunk = 1024;

}

bool OdbcStatement::prepareHandle(const OdbcConnection& connection)
{
    close();
    m_lastError.clear();
    if (!connection.isOpen()) {
        m_lastError = u"The connection is not open.";
        return false;
    }
    m_statement = OdbcHandle::allocate(OdbcHandle::Kind::Statement, &connection.handle());
    if (!m_statement) {
        m_lastError = connection.handle().diagnostics();
        if (m_lastError.empty())
            m_lastError = u"The statement handle could not be allocated.";
        return false;
    }
    // Statements are sent as they are: the driver does not rewrite escape clauses in them.
    SQLSetStmtAttrW(m_statement.get(), SQL_ATTR_NOSCAN, reinterpret_cast<SQLPOINTER>(SQL_NOSCAN_ON), 0);
    return true;
}

bool OdbcStatement::execute(const OdbcConnection& connection, std::u16string_view sql)
{
    if (!prepareHandle(connection))
        return false;
    std::u16string text(sql);
    SQLRETURN result = SQLExecDirectW(m_statement.get(), reinterpret_cast<SQLWCHAR*>(text.data()),
        static_cast<SQLINTEGER>(text.size()));
    // A statement that touches no row answers SQL_NO_DATA, which is no failure.
    if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) {
        fail(u"The statement could not be executed.");
        return false;
    }
    return describe();
}

bool OdbcStatement::tables(const OdbcConnection& connection)
{
    if (!prepareHandle(connection))
        return false;
    std::u16string type = u"TABLE";
    SQLRETURN result = SQLTablesW(m_statement.get(), nullptr, 0, nullptr, 0, nullptr, 0,
        reinterpret_cast<SQLWCHAR*>(type.data()), static_cast<SQLSMALLINT>(type.size()));
    if (!SQL_SUCCEEDED(result)) {
        fail(u"The table list could not be read.");
        return false;
    }
    return describe();
}

bool OdbcStatement::describe()
{
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(m_statement.get(), &count))) {
        fail(u"The result could not be described.");
        return false;
    }
    m_columns.resize(static_cast<std::size_t>(count));
    m_columnIndex.clear();
    m_row.assign(m_columns.size(), std::u16string());
    for (SQLSMALLINT i = 0; i < count; ++i) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT dataType = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        if (!SQL_SUCCEEDED(SQLDescribeColW(m_statement.get(), static_cast<SQLUSMALLINT>(i + 1), name,
                static_cast<SQLSMALLINT>(std::size(name)), &nameLength, &dataType, &size, &digits, &nullable))) {
            fail(u"The result could not be described.");
            return false;
        }
        if (nameLength > static_cast<SQLSMALLINT>(std::size(name) - 1))
            nameLength = static_cast<SQLSMALLINT>(std::size(name) - 1);
        Column& column = m_columns[static_cast<std::size_t>(i)];
        column.name.assign(reinterpret_cast<const char16_t*>(name), static_cast<std::size_t>(nameLength));
        column.size = static_cast<std::size_t>(size);
        std::u16string key = toLowerCase(column.name);
        // The first of two columns with one name is the one found.
        m_columnIndex.emplace(std::move(key), static_cast<int>(i));
    }
    m_hasRow = false;
    m_atEnd = count == 0;
    return true;
}

void OdbcStatement::close()
{
    if (m_statement)
        SQLFreeStmt(m_statement.get(), SQL_CLOSE);
    m_statement.reset();
    m_columns.clear();
    m_columnIndex.clear();
    m_row.clear();
    m_hasRow = false;
    m_atEnd = false;
}

long long OdbcStatement::rowCount() const
{
    SQLLEN count = -1;
    if (!m_statement || !SQL_SUCCEEDED(SQLRowCount(m_statement.get(), &count)))
        return -1;
    return static_cast<long long>(count);
}

bool OdbcStatement::fetch()
{
    m_hasRow = false;
    if (!m_statement || m_atEnd)
        return false;
    SQLRETURN result = SQLFetch(m_statement.get());
    if (result == SQL_NO_DATA) {
        m_atEnd = true;
        return false;
    }
    if (!SQL_SUCCEEDED(result)) {
        fail(u"The next row could not be fetched.");
        return false;
    }
    for (int column = 0; column < columnCount(); ++column) {
        if (!readField(column, m_row[static_cast<std::size_t>(column)]))
            return false;
    }
    m_hasRow = true;
    return true;
}

// Reads one field as UTF-16 text, in pieces when it is longer than the buffer.
bool OdbcStatement::readField(int column, std::u16string& value)
{
    value.clear();
    m_buffer.resize(kFieldChunk);
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN result = SQLGetData(m_statement.get(), static_cast<SQLUSMALLINT>(column + 1), SQL_C_WCHAR,
            m_buffer.data(), static_cast<SQLLEN>(m_buffer.size() * sizeof(char16_t)), &indicator);
        if (result == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(result)) {
            fail(u"A field could not be read.");
            return false;
        }
        if (indicator == SQL_NULL_DATA)
            return true;
        std::size_t room = m_buffer.size() - 1;
        std::size_t units = room;
        if (indicator != SQL_NO_TOTAL && static_cast<std::size_t>(indicator) / sizeof(char16_t) < room)
            units = static_cast<std::size_t>(indicator) / sizeof(char16_t);
        value.append(m_buffer.data(), units);
        if (result == SQL_SUCCESS)
            return true;
        // SQL_SUCCESS_WITH_INFO: the field was cut to the buffer; the next call gives the rest.
        if (indicator != SQL_NO_TOTAL && static_cast<std::size_t>(indicator) / sizeof(char16_t) <= room)
            return true;
    }
}

const std::u16string& OdbcStatement::columnName(int column) const
{
    static const std::u16string s_empty;
    if (column < 0 || column >= columnCount())
        return s_empty;
    return m_columns[static_cast<std::size_t>(column)].name;
}

std::size_t OdbcStatement::columnSize(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    return m_columns[static_cast<std::size_t>(column)].size;
}

int OdbcStatement::findColumn(std::u16string_view name) const
{
    auto found = m_columnIndex.find(toLowerCase(name));
    return found == m_columnIndex.end() ? -1 : found->second;
}

bool OdbcStatement::text(int column, std::u16string& value) const
{
    if (!m_hasRow || column < 0 || column >= columnCount())
        return false;
    value = m_row[static_cast<std::size_t>(column)];
    return true;
}

std::u16string_view OdbcStatement::view(int column) const
{
    if (!m_hasRow || column < 0 || column >= columnCount())
        return {};
    return m_row[static_cast<std::size_t>(column)];
}

void OdbcStatement::fail(std::u16string_view fallback)
{
    m_lastError = m_statement.diagnostics();
    if (m_lastError.empty())
        m_lastError = fallback;
}

}
