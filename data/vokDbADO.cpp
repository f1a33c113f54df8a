#include "data/vokDbADO.h"

#include "data/vokDbADOInternal.h"
#include "platform/MessageBox.h"
#include "platform/OdbcConnection.h"
#include "platform/OdbcStatement.h"

#include <string>

namespace ado {

plat::OdbcConnection& sharedConnection()
{
    // The environment is made first, so that it outlives the connection at exit.
    (void)plat::odbcEnvironment();
    static plat::OdbcConnection s_connection;
    return s_connection;
}

plat::OdbcStatement& sharedQuery()
{
    (void)sharedConnection();
    static plat::OdbcStatement s_query;
    return s_query;
}

vokString fromView(std::u16string_view text)
{
    return vokString(std::u16string(text).c_str());
}

std::u16string_view viewOf(const vokString& text)
{
    return std::u16string_view(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

bool isQuotable(const vokString& value)
{
    std::u16string_view units = viewOf(value);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char16_t unit = units[i];
        if (unit == 0)
            return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return false;
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

bool appendLiteral(vokString* sql, const vokString& value)
{
    if (!isQuotable(value))
        return false;
    std::u16string literal = u"'";
    for (char16_t unit : viewOf(value)) {
        literal += unit;
        if (unit == u'\'')
            literal += u'\'';
    }
    literal += u'\'';
    *sql += literal.c_str();
    return true;
}

vokString maskLiterals(const vokString& sql)
{
    std::u16string masked;
    std::u16string_view text = viewOf(sql);
    bool inLiteral = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (!inLiteral) {
            masked += unit;
            if (unit == u'\'') {
                inLiteral = true;
                masked += u"***";
            }
            continue;
        }
        if (unit != u'\'')
            continue;
        if (i + 1 < text.size() && text[i + 1] == u'\'') {
            ++i;
            continue;
        }
        inLiteral = false;
        masked += unit;
    }
    return fromView(masked);
}

}

using namespace ado;

namespace {

// The connection is one for the process: another object's Disconnect closes it under this one.
constexpr const char16_t* kConnectionClosed = u"The connection to the database server is closed.";

}

vokDbADO::vokDbADO()
    : m_serverType(u"DB2")
{
}

vokDbADO::~vokDbADO()
{
    (void)closeAllRecordsets();
    (void)Disconnect();
}

void vokDbADO::setServerType(vokString serverType)
{
    serverType.trim();
    m_serverType = serverType.length() == 0 ? vokString(u"DB2") : serverType;
}

int vokDbADO::IsSqlDatabase()
{
    return 1;
}

int vokDbADO::IsConnected()
{
    return IsConnectionOpen();
}

// A caller hands on a failure of its own here, which GetLastErrorText then gives as the
// database's last error. It is not logged: such texts mostly come from this back end, which has
// logged them already.
int vokDbADO::SetLastError(vokString text)
{
    m_lastErrorText = text;
    return 1;
}

int vokDbADO::SetDebugging(int debugging)
{
    m_debugging = debugging;
    return m_debugging;
}

int vokDbADO::GetLastErrorText(vokString* text)
{
    *text = m_lastErrorText;
    return 1;
}

int vokDbADO::OpenDatabase(vokString path, int multiUser, vokString)
{
    // A connection that another object closed is no connection: this open makes a new one.
    if (m_connected && !sharedConnection().isOpen()) {
        m_connected = 0;
        m_callerTransaction = false;
    }
    if (IsConnectionOpen())
        return 1;
    m_clientMode = multiUser;
    (void)Connect(path);
    if (IsConnectionOpen()) {
        m_connectionString = path;
        (void)resetTableStructureCache();
    }
    return IsConnectionOpen();
}

int vokDbADO::CloseDatabase()
{
    (void)closeAllRecordsets();
    if (m_connected)
        (void)Disconnect();
    return 1;
}

// Closes every recordset, newest first, as RecordsetClose does, and deletes the structure cache.
int vokDbADO::closeAllRecordsets()
{
    while (!m_recordsets.empty()) {
        vokRecordsetInfo& info = m_recordsets.back();
        if (info.open && info.file != plat::INVALID_HANDLE_VALUE) {
            (void)closeFile(info.file);
            (void)deleteFile(info.fileName);
        }
        m_recordsets.pop_back();
    }
    std::vector<char>().swap(m_spareRows);
    releaseLockTransactionWhenUnused();
    forgetKnownStructures();
    if (createCacheFolder())
        (void)deleteFile(kStructureCacheFile);
    return 1;
}

int vokDbADO::BeginTransaction(int)
{
    if (!m_connected)
        return 0;
    // A refused begin (one is open already) leaves the open transaction as it was.
    int result = BeginTrans();
    if (result == 1) {
        endCallerTransaction(Completion::Commit);
        m_callerTransaction = true;
    }
    return result;
}

int vokDbADO::CommitTransaction(int)
{
    if (!m_connected)
        return 0;
    m_callerTransaction = false;
    forgetLocks();
    int result = CommitTrans();
    // A commit the server refused took the transaction back.
    endCallerTransaction(result == 1 ? Completion::Commit : Completion::RollBack);
    return result;
}

int vokDbADO::RollbackTransaction(int)
{
    if (!m_connected)
        return 0;
    m_callerTransaction = false;
    forgetLocks();
    int result = RollbackTrans();
    endCallerTransaction(Completion::RollBack);
    return result;
}

static_assert(sizeof(vokRecordsetInfo::WrittenRow::flags) == sizeof(RowHeader::flags));

void vokDbADO::endCallerTransaction(Completion completion)
{
    for (vokRecordsetInfo& info : m_recordsets) {
        if (completion == Completion::RollBack) {
            for (const vokRecordsetInfo::WrittenRow& written : info.writtenInTransaction) {
                RowHeader header;
                if (!readHeader(info, written.row, &header))
                    continue;
                for (Flag flag : { kNew, kChanged, kWritten })
                    header.flags[flag] = written.flags[flag];
                (void)writeHeader(info, written.row, header);
            }
        }
        info.writtenInTransaction.clear();
    }
}

int vokDbADO::RebuildDatabase()
{
    return RebuildSqlDatabase(vokString());
}

int vokDbADO::BackupDatabase(vokString drive)
{
    return BackupSqlDatabase(drive, vokString());
}

int vokDbADO::RestoreDatabase(vokString unused)
{
    return RestoreSqlDatabase(unused, vokString());
}

int vokDbADO::ExportToSQLDatabase(vokString, vokString databaseName)
{
    return ExportSqlDatabase(databaseName);
}

int vokDbADO::GenerateSQLScript()
{
    (void)IsConnectionOpen();
    return 0;
}

int vokDbADO::GenerateSQLScriptVariant()
{
    (void)IsConnectionOpen();
    return 0;
}

int vokDbADO::RecordsetHasChanged(int)
{
    return 1;
}

int vokDbADO::RecordsetMoveToFirstSelectedRow(int)
{
    (void)IsConnectionOpen();
    return 0;
}

int vokDbADO::RecordsetMoveToNextSelectedRow(int)
{
    (void)IsConnectionOpen();
    return 0;
}

int vokDbADO::RecordsetMoveToPrevSelectedRow(int)
{
    (void)IsConnectionOpen();
    return 0;
}

int vokDbADO::RecordsetMoveToLastSelectedRow(int)
{
    (void)IsConnectionOpen();
    return 0;
}

int vokDbADO::RecordsetFilterByColumn(int, vokString, vokString)
{
    return 0;
}

int vokDbADO::RecordsetLockAll(int)
{
    return IsConnectionOpen() > 0 ? 1 : 0;
}

int vokDbADO::RecordsetUnlockAll(int)
{
    return IsConnectionOpen() > 0 ? 1 : 0;
}

vokRecordsetInfo* vokDbADO::findRecordset(int id)
{
    for (vokRecordsetInfo& info : m_recordsets) {
        if (info.recordsetId == id)
            return &info;
    }
    return nullptr;
}

int vokDbADO::RecordsetCanBookmark(int RecordsetID)
{
    if (!IsConnectionOpen())
        return 0;
    return findRecordset(RecordsetID) ? 1 : 0;
}

int vokDbADO::RecordsetGetBookmark(int RecordsetID, int* BookMark)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    if (!info)
        return 0;
    if (info->currentRow < 0 || info->currentRow >= info->rowCount) {
        info->currentRow = 0;
        return 0;
    }
    // A current row marked deleted has no position; it stays current.
    int position = positionOfRecord(*info, info->currentRow);
    if (position < 0)
        return 0;
    *BookMark = position;
    return 1;
}

int vokDbADO::RecordsetSetBookmark(int RecordsetID, int BookMark)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    int record = info ? recordAtPosition(*info, BookMark) : -1;
    if (record < 0)
        return 0;
    info->currentRow = record;
    return 1;
}

int vokDbADO::RecordsetGetSelectedRowCount(int RecordsetID, int* RowCount)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    if (!info)
        return 0;
    *RowCount = info->selectedCount;
    return 1;
}

int vokDbADO::RecordsetGetFilteredCount(int RecordsetID, int* RowCount)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    if (!info)
        return 0;
    *RowCount = info->filteredCount;
    return 1;
}

int vokDbADO::RecordsetGetLastErrorText(int RecordsetID, vokString* ErrorText)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    if (!info)
        return 0;
    *ErrorText = info->lastErrorText;
    return 1;
}

int vokDbADO::RecordsetIsConnected(int RecordsetID)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    return info ? info->open : 0;
}

int vokDbADO::IsConnectionOpen()
{
    return m_connected;
}

int vokDbADO::Connect(vokString connectionString)
{
    if (m_connected)
        return 0;
    plat::OdbcConnection& connection = sharedConnection();
    sharedQuery().close();
    if (!connection.open(viewOf(connectionString))) {
        m_lastErrorText = fromView(connection.lastError());
        return 0;
    }
    // Values go into statements as literals with their quotes doubled, which is safe only while
    // the server reads a backslash as an ordinary character.
    m_abortsTransactions = connection.dbmsName() == u"PostgreSQL";
    if (m_abortsTransactions) {
        bool standard = connection.execute(u"SET standard_conforming_strings = on");
        m_strictIntegerInput = false;
        if (standard) {
            plat::OdbcStatement check;
            std::u16string value;
            std::u16string version;
            standard = check.execute(connection,
                           u"SELECT current_setting('standard_conforming_strings'), current_setting('server_version_num')")
                && check.fetch() && check.text(0, value) && value == u"on";
            // Up to version 15 the server reads an integer only as decimal digits, with a sign and
            // blanks around them; later versions also read underscores and 0x, 0o and 0b forms.
            m_strictIntegerInput = standard && check.text(1, version) && fromView(version).toInt() < 160000;
        }
        if (!standard) {
            m_lastErrorText = vokString(u"The server does not use standard-conforming strings.");
            connection.close();
            return 0;
        }
    }
    m_connected = 1;
    m_callerTransaction = false;
    return 1;
}

int vokDbADO::Disconnect()
{
    (void)CloseQuery();
    if (!m_connected)
        return 1;
    // Closing the connection takes back the transaction that is open on it.
    sharedConnection().close();
    m_connected = 0;
    m_callerTransaction = false;
    forgetLocks();
    endCallerTransaction(Completion::RollBack);
    return 1;
}

int vokDbADO::BeginTrans()
{
    if (!m_connected)
        return 0;
    plat::OdbcConnection& connection = sharedConnection();
    if (!connection.isOpen())
        return failClosedConnection();
    if (!connection.beginTransaction()) {
        m_lastErrorText = fromView(connection.lastError());
        log(m_lastErrorText);
        return 0;
    }
    return 1;
}

int vokDbADO::CommitTrans()
{
    if (!m_connected)
        return 0;
    plat::OdbcConnection& connection = sharedConnection();
    if (!connection.isOpen())
        return failClosedConnection();
    if (!connection.commit()) {
        m_lastErrorText = fromView(connection.lastError());
        log(m_lastErrorText);
        return 0;
    }
    return 1;
}

int vokDbADO::RollbackTrans()
{
    if (!m_connected)
        return 0;
    plat::OdbcConnection& connection = sharedConnection();
    if (!connection.isOpen())
        return failClosedConnection();
    if (!connection.rollback()) {
        m_lastErrorText = fromView(connection.lastError());
        log(m_lastErrorText);
        return 0;
    }
    return 1;
}

bool vokDbADO::savepoint(const char16_t* verb, const char16_t* name)
{
    return sharedConnection().execute(std::u16string(verb) + u" " + name);
}

int vokDbADO::ExecuteSQL(vokString sql, int)
{
    if (!m_connected)
        return 0;
    vokString statement = sql;
    statement.trim();
    // The log holds every statement, with the values of its literals masked.
    log(maskLiterals(statement));
    plat::OdbcConnection& connection = sharedConnection();
    // Inside the caller's transaction a refused statement must not abort the ones after it.
    bool guarded = m_callerTransaction && m_abortsTransactions && !m_inUpdate && connection.inTransaction()
        && savepoint(u"SAVEPOINT", u"vok_statement");
    bool quotable = isQuotable(statement);
    m_affectedRows = -1;
    if (!quotable || !connection.execute(viewOf(statement), &m_affectedRows)) {
        vokString description = quotable ? fromView(connection.lastError())
                                         : vokString(u"The statement holds a character that cannot be sent.");
        if (guarded)
            (void)savepoint(u"ROLLBACK TO SAVEPOINT", u"vok_statement");
        m_lastErrorText = vokString(u"Error executing : ") + statement + u" : " + description;
        log(vokString(u"Error executing : ") + maskLiterals(statement) + u" : " + description);
        return 0;
    }
    if (guarded)
        (void)savepoint(u"RELEASE SAVEPOINT", u"vok_statement");
    return 1;
}

int vokDbADO::CreateSqlDatabase(vokString name)
{
    if (!m_connected || name.length() == 0)
        return 0;
    return ExecuteSQL(vokString(u"CREATE DATABASE ") + name, 1);
}

int vokDbADO::DropSqlDatabase(vokString name)
{
    if (!m_connected || name.length() == 0)
        return 0;
    return ExecuteSQL(vokString(u"DROP DATABASE ") + name, 1);
}

// Rebuild, backup and restore of a server's database are the server's own business: the user
// is told so, and nothing passes for done.
int vokDbADO::leaveToTheServer(const char16_t* text, const char16_t* caption)
{
    m_lastErrorText = vokString(text);
    log(m_lastErrorText);
    (void)plat::MessageBoxW(nullptr, text, caption, plat::MB_OK | plat::MB_ICONINFORMATION);
    return 0;
}

int vokDbADO::failClosedConnection()
{
    m_lastErrorText = vokString(kConnectionClosed);
    log(m_lastErrorText);
    return 0;
}

int vokDbADO::RebuildSqlDatabase(vokString)
{
    return leaveToTheServer(u"A SQL database is rebuilt with the database server's own tools; this program does not rebuild it.",
        u"Rebuild Database");
}

// Nothing is exported, so the export is not reported as done.
int vokDbADO::ExportSqlDatabase(vokString)
{
    m_lastErrorText = vokString(u"This program does not export a database to another server.");
    log(m_lastErrorText);
    return 0;
}

int vokDbADO::BackupSqlDatabase(vokString, vokString)
{
    return leaveToTheServer(
        u"A SQL database is backed up with the database server's own tools; this program does not back it up.",
        u"Backup Database");
}

int vokDbADO::RestoreSqlDatabase(vokString, vokString)
{
    return leaveToTheServer(
        u"A SQL database is restored with the database server's own tools; this program does not restore it.",
        u"Restore Database");
}

int vokDbADO::IsConnectionAvailable(vokString value, int)
{
    // Every value of a connected object passes, except one that no literal can carry.
    return m_connected != 0 && isQuotable(value) ? 1 : 0;
}

int vokDbADO::OpenQuery(vokString sql)
{
    if (!m_connected || m_queryOpen)
        return 0;
    plat::OdbcConnection& connection = sharedConnection();
    if (!connection.isOpen()) {
        (void)failClosedConnection();
        (void)plat::MessageBoxW(nullptr, m_lastErrorText.getBuffer(), u"Database Error", plat::MB_OK);
        return 0;
    }
    plat::OdbcStatement& query = sharedQuery();
    if (!isQuotable(sql) || !query.execute(connection, viewOf(sql))) {
        m_lastErrorText = isQuotable(sql) ? fromView(query.lastError()) : vokString(u"ADO::Recordset Open Error");
        (void)plat::MessageBoxW(nullptr, m_lastErrorText.getBuffer(), u"Database Error", plat::MB_OK);
        log(m_lastErrorText);
        query.close();
        return 0;
    }
    m_queryOpen = 1;
    m_queryRow = -1;
    return 1;
}

int vokDbADO::FetchNextQueryRow()
{
    if (!m_connected || !m_queryOpen)
        return 0;
    plat::OdbcStatement& query = sharedQuery();
    if (query.atEnd() || !query.fetch())
        return 0;
    ++m_queryRow;
    return 1;
}

// Every field arrives as text from the driver (numbers, dates and booleans in the server's text
// form), so no value needs converting here; a null field reads as an empty text.
int vokDbADO::GetQueryFieldValue(vokString columnName, vokString* value)
{
    if (!m_connected || !m_queryOpen)
        return 0;
    plat::OdbcStatement& query = sharedQuery();
    std::u16string text;
    if (!query.text(query.findColumn(viewOf(columnName)), text)) {
        log(m_lastErrorText);
        return 0;
    }
    *value = fromView(text);
    return 1;
}

int vokDbADO::CloseQuery()
{
    if (m_connected && m_queryOpen) {
        sharedQuery().close();
        m_queryOpen = 0;
    }
    return 1;
}
