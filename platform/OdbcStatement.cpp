#include "platform/OdbcStatement.h"

#include "platform/OdbcConnection.h"
#include "platform/Unicode.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace plat {

namespace {

static_assert(sizeof(SQLULEN) == sizeof(unsigned long));
static_assert(sizeof(SQLUSMALLINT) == sizeof(unsigned short));
static_assert(sizeof(SQLLEN) == sizeof(long long));

constexpr std::size_t kFieldChunk = 1024;
// Columns of more characters than this get a buffer of kLongFieldCharacters: most of their
// fields fit in it, the longer ones are read on their own.
constexpr std::size_t kMaxBoundCharacters = 2000;
constexpr std::size_t kLongFieldCharacters = 512;
// The characters of the buffer of a column of unknown size (a row's place, a computed value).
constexpr std::size_t kUnknownSizeCharacters = 64;
// The bytes of bound rows fetched at once, and the most rows.
constexpr std::size_t kBlockBytes = 65536;
constexpr std::size_t kMaxBlockRows = 256;

// The characters a bound field of a column of `size` characters takes: one of the server's
// characters may be two (a surrogate pair), the text of a number has its sign and point beside
// its digits, and the end mark.
std::size_t boundCharacters(std::size_t size)
{
    if (size == 0)
        return kUnknownSizeCharacters;
    return size <= kMaxBoundCharacters ? 2 * size + 8 + 1 : kLongFieldCharacters + 1;
}

// The most statement handles a connection keeps for reuse.
constexpr std::size_t kMostKeptHandles = 4;

}

OdbcStatement::~OdbcStatement()
{
    close();
}

bool OdbcStatement::prepareHandle(const OdbcConnection& connection)
{
    close();
    m_lastError.clear();
    if (!connection.isOpen()) {
        m_lastError = u"The connection is not open.";
        return false;
    }
    m_pool = connection.statementPool();
    if (const auto& pool = connection.statementPool(); pool && !pool->handles.empty()) {
        m_statement = std::move(pool->handles.back());
        pool->handles.pop_back();
        return true;
    }
    auto kept = std::make_unique<OdbcStatementHandle>();
    kept->handle = OdbcHandle::allocate(OdbcHandle::Kind::Statement, &connection.handle());
    if (!kept->handle) {
        m_lastError = connection.handle().diagnostics();
        if (m_lastError.empty())
            m_lastError = u"The statement handle could not be allocated.";
        return false;
    }
    SQLHSTMT statement = kept->handle.get();
    // Statements are sent as they are: the driver does not rewrite escape clauses in them.
    SQLSetStmtAttrW(statement, SQL_ATTR_NOSCAN, reinterpret_cast<SQLPOINTER>(SQL_NOSCAN_ON), 0);
    // The count and status of a block's rows have their place for the handle's life.
    kept->rowStatus = std::make_unique<unsigned short[]>(kMaxBlockRows);
    kept->blockPointers = SQL_SUCCEEDED(SQLSetStmtAttrW(statement, SQL_ATTR_ROWS_FETCHED_PTR, &kept->fetchedRows, 0))
        && SQL_SUCCEEDED(SQLSetStmtAttrW(statement, SQL_ATTR_ROW_STATUS_PTR, kept->rowStatus.get(), 0));
    m_statement = std::move(kept);
    return true;
}

bool OdbcStatement::execute(const OdbcConnection& connection, std::u16string_view sql)
{
    if (!prepareHandle(connection))
        return false;
    // The driver only reads the text.
    SQLRETURN result = SQLExecDirectW(m_statement->handle.get(), reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(sql.data())),
        static_cast<SQLINTEGER>(sql.size()));
    // A statement that touches no row answers SQL_NO_DATA, which is no failure.
    if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) {
        fail(u"The statement could not be executed.");
        return false;
    }
    return describe(connection);
}

bool OdbcStatement::tables(const OdbcConnection& connection)
{
    if (!prepareHandle(connection))
        return false;
    std::u16string type = u"TABLE";
    SQLRETURN result = SQLTablesW(m_statement->handle.get(), nullptr, 0, nullptr, 0, nullptr, 0,
        reinterpret_cast<SQLWCHAR*>(type.data()), static_cast<SQLSMALLINT>(type.size()));
    if (!SQL_SUCCEEDED(result)) {
        fail(u"The table list could not be read.");
        return false;
    }
    return describe(connection);
}

bool OdbcStatement::describe(const OdbcConnection& connection)
{
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(m_statement->handle.get(), &count))) {
        fail(u"The result could not be described.");
        return false;
    }
    m_columns.assign(static_cast<std::size_t>(count), Column());
    m_described = false;
    m_columnIndex.clear();
    m_row.assign(m_columns.size(), std::u16string());
    m_readAlone.assign(m_columns.size(), 1);
    m_hasRow = false;
    m_atEnd = count == 0;
    m_rowBytes = 0;
    m_blockRows = 1;
    m_blockRow = 0;
    // What the handle fetched for the statement before is none of this one's rows.
    m_statement->fetchedRows = 0;
    if (count == 0)
        return true;
    // A block of bound rows pays where rows are many; the fields of a single row are read on
    // their own.
    if (long long expected = rowCount(); expected < 0 || expected > 1) {
        if (!describeColumns()) {
            fail(u"The result could not be described.");
            return false;
        }
        bindColumns(connection);
    }
    // Unbound, a fetch is of one row, whatever the statement before had the handle fetch.
    if (m_rowBytes == 0 && !setBlockAttributes(m_statement->rowBytes, 1)) {
        fail(u"The result could not be read.");
        return false;
    }
    return true;
}

bool OdbcStatement::setBlockAttributes(std::size_t rowBytes, std::size_t rows)
{
    OdbcStatementHandle& kept = *m_statement;
    SQLHSTMT statement = kept.handle.get();
    if (kept.rowBytes != rowBytes) {
        // Unknown until the driver took it.
        kept.rowBytes = static_cast<std::size_t>(-1);
        if (!SQL_SUCCEEDED(SQLSetStmtAttrW(statement, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(rowBytes), 0)))
            return false;
        kept.rowBytes = rowBytes;
    }
    if (kept.rows != rows) {
        kept.rows = 0;
        if (!SQL_SUCCEEDED(SQLSetStmtAttrW(statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rows), 0)))
            return false;
        kept.rows = rows;
    }
    return true;
}

bool OdbcStatement::describeColumns() const
{
    if (m_described)
        return true;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT dataType = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        if (!SQL_SUCCEEDED(SQLDescribeColW(m_statement->handle.get(), static_cast<SQLUSMALLINT>(i + 1), name,
                static_cast<SQLSMALLINT>(std::size(name)), &nameLength, &dataType, &size, &digits, &nullable)))
            return false;
        if (nameLength > static_cast<SQLSMALLINT>(std::size(name) - 1))
            nameLength = static_cast<SQLSMALLINT>(std::size(name) - 1);
        Column& column = m_columns[i];
        column.name.assign(reinterpret_cast<const char16_t*>(name), static_cast<std::size_t>(nameLength));
        column.size = static_cast<std::size_t>(size);
    }
    m_described = true;
    return true;
}

const OdbcStatement::Column* OdbcStatement::describedColumn(int column) const
{
    if (column < 0 || column >= columnCount() || !describeColumns())
        return nullptr;
    return &m_columns[static_cast<std::size_t>(column)];
}

// Binds the columns of a moderate or an unknown size to row-wise buffers, a block of rows at a
// time. A field the fetch cannot put whole in its buffer is read again with SQLGetData, which
// needs the driver to read any column, bound or not, in any order, and (for blocks of more than
// one row) in a block. Without that the columns stay unbound; a binding the driver refuses
// leaves that column unbound.
void OdbcStatement::bindColumns(const OdbcConnection& connection)
{
    const std::shared_ptr<OdbcStatementPool>& pool = connection.statementPool();
    if (!pool || !m_statement->blockPointers)
        return;
    if (!pool->extensionsKnown) {
        SQLUINTEGER answer = 0;
        if (!SQL_SUCCEEDED(SQLGetInfoW(connection.handle().get(), SQL_GETDATA_EXTENSIONS, &answer, sizeof(answer), nullptr)))
            return;
        pool->extensions = answer;
        pool->extensionsKnown = true;
    }
    const SQLUINTEGER extensions = pool->extensions;
    constexpr SQLUINTEGER kNeeded = SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER | SQL_GD_BOUND;
    if ((extensions & kNeeded) != kNeeded)
        return;
    std::size_t rowBytes = 0;
    for (Column& column : m_columns) {
        column.characters = boundCharacters(column.size);
        if (column.characters == 0)
            continue;
        column.offset = rowBytes;
        std::size_t bytes = sizeof(SQLLEN) + column.characters * sizeof(char16_t);
        rowBytes += (bytes + sizeof(SQLLEN) - 1) / sizeof(SQLLEN) * sizeof(SQLLEN);
    }
    if (rowBytes == 0)
        return;
    std::size_t rows = std::clamp<std::size_t>(kBlockBytes / rowBytes, 1, kMaxBlockRows);
    if (long long expected = rowCount(); expected > 0)
        rows = std::min(rows, static_cast<std::size_t>(expected));
    if ((extensions & SQL_GD_BLOCK) == 0)
        rows = 1;
    if (!setBlockAttributes(rowBytes, rows)) {
        for (Column& column : m_columns)
            column.characters = 0;
        return;
    }
    OdbcStatementHandle& kept = *m_statement;
    std::size_t words = rowBytes / sizeof(long long) * rows;
    if (kept.blockWords < words) {
        kept.block = std::make_unique_for_overwrite<long long[]>(words);
        kept.blockWords = words;
    }
    m_rowBytes = rowBytes;
    m_blockRows = rows;
    SQLHSTMT statement = kept.handle.get();
    char* base = reinterpret_cast<char*>(kept.block.get());
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        Column& column = m_columns[i];
        if (column.characters != 0
            && !SQL_SUCCEEDED(SQLBindCol(statement, static_cast<SQLUSMALLINT>(i + 1), SQL_C_WCHAR,
                base + column.offset + sizeof(SQLLEN), static_cast<SQLLEN>(column.characters * sizeof(char16_t)),
                reinterpret_cast<SQLLEN*>(base + column.offset))))
            column.characters = 0;
    }
}

void OdbcStatement::close()
{
    if (m_statement) {
        // The handle is kept with no cursor and no bound column; its block attributes go with
        // it, as they are (a handle the driver did not take one of is not kept).
        SQLHSTMT statement = m_statement->handle.get();
        bool reusable = SQL_SUCCEEDED(SQLFreeStmt(statement, SQL_CLOSE))
            && (m_rowBytes == 0 || SQL_SUCCEEDED(SQLFreeStmt(statement, SQL_UNBIND)))
            && m_statement->rows != 0 && m_statement->rowBytes != static_cast<std::size_t>(-1);
        std::shared_ptr<OdbcStatementPool> pool = m_pool.lock();
        if (reusable && pool && pool->handles.size() < kMostKeptHandles)
            pool->handles.push_back(std::move(m_statement));
    }
    m_pool.reset();
    m_statement.reset();
    m_columns.clear();
    m_described = false;
    m_columnIndex.clear();
    m_rowCount = -1;
    m_rowCountKnown = false;
    m_row.clear();
    m_readAlone.clear();
    m_rowBytes = 0;
    m_blockRows = 1;
    m_blockRow = 0;
    m_hasRow = false;
    m_atEnd = false;
}

long long OdbcStatement::rowCount() const
{
    if (!m_statement)
        return -1;
    if (!m_rowCountKnown) {
        SQLLEN count = -1;
        m_rowCount = SQL_SUCCEEDED(SQLRowCount(m_statement->handle.get(), &count)) ? static_cast<long long>(count) : -1;
        m_rowCountKnown = true;
    }
    return m_rowCount;
}

bool OdbcStatement::fetchBlock()
{
    unsigned long& fetched = m_statement->fetchedRows;
    fetched = 0;
    m_blockRow = 0;
    SQLRETURN result = SQLFetch(m_statement->handle.get());
    if (result == SQL_NO_DATA) {
        m_atEnd = true;
        return false;
    }
    if (!SQL_SUCCEEDED(result)) {
        fail(u"The next row could not be fetched.");
        return false;
    }
    // Without bound columns the driver has no block: each fetch is one row.
    if (m_rowBytes == 0)
        fetched = 1;
    if (fetched == 0) {
        m_atEnd = true;
        return false;
    }
    return true;
}

long long OdbcStatement::boundLength(const Column& column) const
{
    SQLLEN length = 0;
    std::memcpy(&length, reinterpret_cast<const char*>(m_statement->block.get()) + m_blockRow * m_rowBytes + column.offset, sizeof(length));
    return length;
}

bool OdbcStatement::fetch()
{
    m_hasRow = false;
    if (!m_statement || m_atEnd)
        return false;
    if (++m_blockRow >= m_statement->fetchedRows && !fetchBlock())
        return false;
    if (m_rowBytes != 0) {
        SQLUSMALLINT status = m_statement->rowStatus[m_blockRow];
        if (status == SQL_ROW_ERROR || status == SQL_ROW_NOROW) {
            fail(u"The next row could not be fetched.");
            return false;
        }
    }
    // The fields not whole in their buffers are read on their own, the row of the block first
    // made the cursor's row.
    bool positioned = m_blockRows == 1;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const Column& column = m_columns[i];
        m_readAlone[i] = 0;
        if (column.characters != 0) {
            long long length = boundLength(column);
            if (length == SQL_NULL_DATA
                || (length >= 0 && static_cast<std::size_t>(length) / sizeof(char16_t) < column.characters))
                continue;
        }
        if (!positioned
            && !SQL_SUCCEEDED(SQLSetPos(m_statement->handle.get(), static_cast<SQLSETPOSIROW>(m_blockRow + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE))) {
            fail(u"A field could not be read.");
            return false;
        }
        positioned = true;
        if (!readField(static_cast<int>(i), m_row[i]))
            return false;
        m_readAlone[i] = 1;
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
        SQLRETURN result = SQLGetData(m_statement->handle.get(), static_cast<SQLUSMALLINT>(column + 1), SQL_C_WCHAR,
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
        std::size_t characters = room;
        if (indicator != SQL_NO_TOTAL && static_cast<std::size_t>(indicator) / sizeof(char16_t) < room)
            characters = static_cast<std::size_t>(indicator) / sizeof(char16_t);
        value.append(m_buffer.data(), characters);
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
    const Column* described = describedColumn(column);
    return described ? described->name : s_empty;
}

std::size_t OdbcStatement::columnSize(int column) const
{
    const Column* described = describedColumn(column);
    return described ? described->size : 0;
}

int OdbcStatement::findColumn(std::u16string_view name) const
{
    if (m_columnIndex.empty() && describeColumns()) {
        // The first of two columns with one name is the one found.
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            m_columnIndex.emplace(toLowerCase(m_columns[i].name), static_cast<int>(i));
    }
    auto found = m_columnIndex.find(toLowerCase(name));
    return found == m_columnIndex.end() ? -1 : found->second;
}

bool OdbcStatement::text(int column, std::u16string& value) const
{
    if (!m_hasRow || column < 0 || column >= columnCount())
        return false;
    value = view(column);
    return true;
}

std::u16string_view OdbcStatement::view(int column) const
{
    if (!m_hasRow || column < 0 || column >= columnCount())
        return {};
    auto index = static_cast<std::size_t>(column);
    if (m_readAlone[index])
        return m_row[index];
    const Column& field = m_columns[index];
    if (field.characters == 0)
        return {};
    long long length = boundLength(field);
    if (length <= 0)
        return {};
    const char* characters = reinterpret_cast<const char*>(m_statement->block.get()) + m_blockRow * m_rowBytes + field.offset + sizeof(SQLLEN);
    return std::u16string_view(reinterpret_cast<const char16_t*>(characters), static_cast<std::size_t>(length) / sizeof(char16_t));
}

void OdbcStatement::fail(std::u16string_view fallback)
{
    m_lastError = m_statement ? m_statement->handle.diagnostics() : std::u16string();
    if (m_lastError.empty())
        m_lastError = fallback;
}

}
