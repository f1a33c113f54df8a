#include "data/vokDbADO.h"

#include "data/vokDbADOInternal.h"
#include "framework/SaveOutcome.h"
#include "platform/MessageBox.h"
#include "platform/OdbcConnection.h"
#include "platform/OdbcStatement.h"

#include "platform/Unicode.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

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
    // The connection is made first, so that it outlives the statement at exit.
    (void)sharedConnection();
    static plat::OdbcStatement s_query;
    return s_query;
}

PlannedStatements& plannedStatements()
{
    static PlannedStatements s_planned;
    return s_planned;
}

bool parameterized(std::u16string_view sql, std::u16string* shape, std::vector<std::u16string_view>* literals)
{
    shape->clear();
    shape->reserve(sql.size());
    literals->clear();
    const char16_t* const begin = sql.data();
    const char16_t* const end = begin + sql.size();
    const char16_t* copied = begin;
    char number[16];
    for (const char16_t* at = begin; at != end;) {
        char16_t character = *at;
        if (character != u'\'' && character != u'"') {
            ++at;
            continue;
        }
        // A quoted name is copied as it is: a quote in it starts no literal.
        const char16_t* close = std::find(at + 1, end, character);
        if (close == end)
            return false;
        if (character == u'"') {
            at = close + 1;
            continue;
        }
        // A doubled quote is part of the literal.
        while (close + 1 != end && close[1] == u'\'') {
            close = std::find(close + 2, end, u'\'');
            if (close == end)
                return false;
        }
        shape->append(copied, at);
        literals->emplace_back(at, static_cast<std::size_t>(close + 1 - at));
        auto written = std::to_chars(number, number + sizeof(number), literals->size());
        *shape += u'$';
        for (const char* digit = number; digit != written.ptr; ++digit)
            *shape += static_cast<char16_t>(*digit);
        at = copied = close + 1;
    }
    shape->append(copied, end);
    return true;
}

vokString fromView(std::u16string_view text)
{
    // A text ends at its first zero character.
    vokString made;
    made.assign(text.substr(0, text.find(u'\0')));
    return made;
}

std::u16string_view viewOf(const vokString& text)
{
    return std::u16string_view(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

bool isQuotable(const vokString& value)
{
    return isQuotable(viewOf(value));
}

bool isQuotable(std::u16string_view characters)
{
    for (std::size_t i = 0; i < characters.size(); ++i) {
        char16_t character = characters[i];
        if (character == 0)
            return false;
        if (character >= 0xD800 && character <= 0xDBFF) {
            if (i + 1 >= characters.size() || characters[i + 1] < 0xDC00 || characters[i + 1] > 0xDFFF)
                return false;
            ++i;
        } else if (character >= 0xDC00 && character <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

bool appendLiteral(std::u16string* sql, std::u16string_view value)
{
    if (!isQuotable(value))
        return false;
    *sql += u'\'';
    for (std::size_t at = 0; at < value.size();) {
        std::size_t quote = std::min(value.find(u'\'', at), value.size());
        *sql += value.substr(at, quote - at);
        if (quote < value.size())
            *sql += u"''";
        at = quote + 1;
    }
    *sql += u'\'';
    return true;
}

bool appendLiteral(vokString* sql, const vokString& value)
{
    std::u16string literal;
    if (!appendLiteral(&literal, viewOf(value)))
        return false;
    *sql += literal.c_str();
    return true;
}

vokString maskLiterals(const vokString& sql)
{
    std::u16string masked;
    std::u16string_view text = viewOf(sql);
    bool inLiteral = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t character = text[i];
        if (!inLiteral) {
            masked += character;
            if (character == u'\'') {
                inLiteral = true;
                masked += u"***";
            }
            continue;
        }
        if (character != u'\'')
            continue;
        if (i + 1 < text.size() && text[i + 1] == u'\'') {
            ++i;
            continue;
        }
        inLiteral = false;
        masked += character;
    }
    return fromView(masked);
}

}

using namespace ado;

namespace {

// The connection is one for the process: another object's Disconnect closes it under this one.
constexpr const char16_t* kConnectionClosed = u"The connection to the database server is closed.";
constexpr const char16_t* kConnectionLost = u"The connection to the database server was lost: ";
constexpr const char16_t* kLossTold = u"The connection to the database server was lost. What was being saved has not been "
                                      u"saved; the program connects to the server again for the next save.";
constexpr const char16_t* kAnswerLost = u"The connection to the database server broke while the save was being committed, before the server answered";
constexpr const char16_t* kAnswerLostTold = u"The connection to the database server was lost before the server answered a save: whether "
                                            u"it was saved is not known. Look for it before entering it again; the program connects "
                                            u"to the server again for the next save.";
constexpr const char16_t* kMask = u"***";

void replaceAll(std::u16string& text, std::u16string_view what, std::u16string_view with)
{
    if (what.empty())
        return;
    for (std::size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

bool equalsIgnoringAsciiCase(std::u16string_view left, std::u16string_view right)
{
    return left.size() == right.size()
        && std::equal(left.begin(), left.end(), right.begin(),
            [](char16_t a, char16_t b) { return plat::foldCase(a) == plat::foldCase(b); });
}

// The value of the password key (PWD or PASSWORD) of an ODBC connection string; a value in
// braces is taken without them.
std::u16string connectionPassword(std::u16string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t equals = text.find(u'=', start);
        if (equals == std::u16string_view::npos)
            break;
        std::u16string_view key = text.substr(start, equals - start);
        while (!key.empty() && key.front() == u' ')
            key.remove_prefix(1);
        while (!key.empty() && key.back() == u' ')
            key.remove_suffix(1);
        std::size_t end = equals + 1;
        if (end < text.size() && text[end] == u'{') {
            std::size_t close = text.find(u'}', end);
            end = close == std::u16string_view::npos ? text.size() : close + 1;
        }
        end = std::min(text.find(u';', end), text.size());
        std::u16string_view value = text.substr(equals + 1, end - equals - 1);
        if (value.size() >= 2 && value.front() == u'{' && value.back() == u'}')
            value = value.substr(1, value.size() - 2);
        if (equalsIgnoringAsciiCase(key, u"pwd") || equalsIgnoringAsciiCase(key, u"password"))
            return std::u16string(value);
        start = end + 1;
    }
    return {};
}

// The contents of the string literals of a statement, their doubled quotes made single.
std::vector<std::u16string> literalContents(std::u16string_view sql)
{
    std::vector<std::u16string> contents;
    std::u16string current;
    bool inLiteral = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        if (!inLiteral) {
            inLiteral = sql[i] == u'\'';
            continue;
        }
        if (sql[i] != u'\'') {
            current += sql[i];
        } else if (i + 1 < sql.size() && sql[i + 1] == u'\'') {
            current += sql[i++];
        } else {
            if (!current.empty())
                contents.push_back(std::move(current));
            current.clear();
            inLiteral = false;
        }
    }
    return contents;
}

// What a statement does and to which table, for its failure text: "INSERT INTO people",
// "UPDATE people", "SELECT FROM people", "ALTER TABLE people"; its values stay out.
vokString statementSummary(const vokString& sql)
{
    std::vector<std::u16string_view> words;
    std::u16string_view text = viewOf(sql);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find_first_of(u" \t\r\n", at);
        if (end == std::u16string_view::npos)
            end = text.size();
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (words.empty())
        return vokString();
    auto nameAfter = [&](std::size_t index) {
        std::u16string_view name = index < words.size() ? words[index] : std::u16string_view();
        return name.substr(0, name.find_first_of(u"('\",;"));
    };
    std::u16string summary(words[0].substr(0, words[0].find(u'\'')));
    if (equalsIgnoringAsciiCase(words[0], u"UPDATE"))
        return fromView(summary + u" " + std::u16string(nameAfter(1)));
    for (std::size_t index = 1; index < words.size(); ++index) {
        if (words[index].find(u'\'') != std::u16string_view::npos)
            break;
        for (const char16_t* keyword : { u"INTO", u"FROM", u"TABLE", u"DATABASE", u"ON" }) {
            if (!equalsIgnoringAsciiCase(words[index], keyword))
                continue;
            // "CREATE INDEX ... ON t" keeps the kind of object it makes.
            if (index > 1 && std::all_of(words[1].begin(), words[1].end(), [](char16_t character) {
                    return (character >= u'A' && character <= u'Z') || (character >= u'a' && character <= u'z');
                }) && !equalsIgnoringAsciiCase(words[1], u"TABLE") && !equalsIgnoringAsciiCase(words[1], u"DATABASE")
                && (equalsIgnoringAsciiCase(words[0], u"CREATE") || equalsIgnoringAsciiCase(words[0], u"DROP")
                    || equalsIgnoringAsciiCase(words[0], u"ALTER")))
                summary += u" " + std::u16string(words[1]);
            summary += u" " + std::u16string(words[index]) + u" " + std::u16string(nameAfter(index + 1));
            return fromView(summary);
        }
    }
    return fromView(summary);
}

}

namespace ado {

vokString withoutPassword(std::u16string_view text, const vokString& connectionString)
{
    std::u16string cleaned(text);
    replaceAll(cleaned, connectionPassword(viewOf(connectionString)), kMask);
    return fromView(cleaned);
}

}

vokDbADO::vokDbADO()
    : m_serverType(u"DB2")
{
}

vokDbADO::~vokDbADO()
{
    closeAllRecordsets();
    Disconnect();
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
    Connect(path);
    if (IsConnectionOpen()) {
        m_connectionString = path;
        resetTableStructureCache();
    }
    return IsConnectionOpen();
}

int vokDbADO::CloseDatabase()
{
    closeAllRecordsets();
    if (m_connected)
        Disconnect();
    return 1;
}

// Closes every recordset, newest first, as RecordsetClose does, and deletes the structure cache.
int vokDbADO::closeAllRecordsets()
{
    while (!m_recordsets.empty()) {
        vokRecordsetInfo& info = m_recordsets.back();
        if (info.open && info.file != plat::INVALID_HANDLE_VALUE)
            discardRowFile(info);
        m_recordsets.pop_back();
    }
    std::vector<char>().swap(m_spareRows);
    releaseLockTransactionWhenUnused();
    forgetKnownStructures();
    if (createCacheFolder())
        removeCacheFile(kStructureCacheFile);
    return 1;
}

// A unit starts on a connection known to work: one that broke since the last call is opened
// again first, so that a server restarted in between costs no unit.
int vokDbADO::BeginTransaction(int)
{
    if (!m_connected)
        return 0;
    if (!m_callerTransaction && !sharedConnection().inTransaction())
        probeConnection();
    // A refused begin (one is open already) leaves the open transaction as it was.
    int result = BeginTrans();
    if (result == 1) {
        endCallerTransaction(Completion::Commit);
        m_callerTransaction = true;
        m_unitFailed = false;
        m_unitFailure = vokString();
    }
    return result;
}

// The unit is kept only when nothing in it failed and the server confirmed the commit; otherwise
// it is taken back and the answer is 0 with the first failure's text.
int vokDbADO::CommitTransaction(int)
{
    if (!m_connected)
        return 0;
    bool unitFailed = m_callerTransaction && m_unitFailed;
    vokString failure = m_unitFailure;
    m_callerTransaction = false;
    m_unitFailed = false;
    m_unitFailure = vokString();
    forgetLocks();
    if (unitFailed) {
        RollbackTrans();
        endCallerTransaction(Completion::RollBack);
        m_lastErrorText = failure;
        log(vokString(u"The transaction was rolled back: ") + failure);
        return 0;
    }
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
    m_unitFailed = false;
    m_unitFailure = vokString();
    forgetLocks();
    int result = RollbackTrans();
    endCallerTransaction(Completion::RollBack);
    return result;
}

static_assert(sizeof(vokRecordsetInfo::WrittenRow::flags) == sizeof(RowHeader::flags));

namespace {

// A row written in a transaction that was rolled back is pending again as it was before.
bool restoreFlags(vokRecordsetInfo& info, const vokRecordsetInfo::WrittenRow& written)
{
    RowHeader header;
    if (!readHeader(info, written.row, &header))
        return false;
    for (Flag flag : { kNew, kChanged, kWritten })
        header.flags[flag] = written.flags[flag];
    return writeHeader(info, written.row, header);
}

}

void vokDbADO::endCallerTransaction(Completion completion)
{
    for (vokRecordsetInfo& info : m_recordsets) {
        if (completion == Completion::RollBack) {
            // A row whose flags still say sent would never be sent again.
            for (const vokRecordsetInfo::WrittenRow& written : info.writtenInTransaction) {
                if (!restoreFlags(info, written))
                    info.unrestored.push_back(written);
            }
            if (!info.unrestored.empty())
                log(vokString(u"The rows of the transaction that was rolled back could not all be marked pending again in the row cache of ")
                    + info.tableName + u"; the next update marks them first.");
        }
        info.writtenInTransaction.clear();
    }
}

bool vokDbADO::restoreUnrestoredRows(vokRecordsetInfo* info)
{
    std::vector<vokRecordsetInfo::WrittenRow> failed;
    for (const vokRecordsetInfo::WrittenRow& written : info->unrestored) {
        if (!restoreFlags(*info, written))
            failed.push_back(written);
    }
    info->unrestored = std::move(failed);
    if (info->unrestored.empty())
        return true;
    info->lastErrorText = vokString(u"RecordsetUpdate: File Write Error: the rows of a transaction that was rolled back cannot be "
                                    u"marked pending again, so nothing was sent.");
    m_lastErrorText = info->lastErrorText;
    log(m_lastErrorText);
    failUnit(m_lastErrorText);
    return false;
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
    IsConnectionOpen();
    return 0;
}

int vokDbADO::GenerateSQLScriptVariant()
{
    IsConnectionOpen();
    return 0;
}

int vokDbADO::RecordsetHasChanged(int)
{
    return 1;
}

int vokDbADO::RecordsetMoveToFirstSelectedRow(int)
{
    IsConnectionOpen();
    return 0;
}

int vokDbADO::RecordsetMoveToNextSelectedRow(int)
{
    IsConnectionOpen();
    return 0;
}

int vokDbADO::RecordsetMoveToPrevSelectedRow(int)
{
    IsConnectionOpen();
    return 0;
}

int vokDbADO::RecordsetMoveToLastSelectedRow(int)
{
    IsConnectionOpen();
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
    if (!openConnection(connectionString))
        return 0;
    m_connected = 1;
    m_callerTransaction = false;
    return 1;
}

bool vokDbADO::openConnection(const vokString& connectionString)
{
    plat::OdbcConnection& connection = sharedConnection();
    sharedQuery().close();
    m_queryOpen = 0;
    m_connectionLost = false;
    m_lossTold = false;
    m_unitFailed = false;
    plannedStatements().forget();
    if (!connection.open(viewOf(connectionString))) {
        m_lastErrorText = withoutPassword(connection.lastError(), connectionString);
        return false;
    }
    // Kept to open the connection again when it breaks.
    m_connectionString = connectionString;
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
            bool versioned = standard && check.text(1, version);
            int versionNumber = versioned ? fromView(version).toInt() : 0;
            m_strictIntegerInput = versioned && versionNumber < 160000;
            // From version 12 a session can keep one plan for each of its prepared statements: the
            // result statements of a shape are then planned once, not at every request.
            plannedStatements().usable
                = versionNumber >= 120000 && connection.execute(u"SET plan_cache_mode = force_generic_plan");
        }
        plat::OdbcStatement collation;
        std::u16string name;
        std::u16string provider;
        m_byteOrdered = standard
            && collation.execute(connection,
                u"SELECT datcollate, COALESCE(to_jsonb(d)->>'datlocprovider', 'c') FROM pg_database d WHERE datname = current_database()")
            && collation.fetch() && collation.text(0, name) && collation.text(1, provider) && provider == u"c"
            && (name == u"C" || name == u"POSIX" || name == u"C.UTF-8" || name == u"C.utf8");
        if (!standard) {
            m_lastErrorText = vokString(u"The server does not use standard-conforming strings.");
            connection.close();
            return false;
        }
    }
    return true;
}

void vokDbADO::probeConnection()
{
    plat::OdbcConnection& connection = sharedConnection();
    if (m_connectionLost || !connection.isOpen())
        return;
    if (!connection.execute(u"SELECT 1") && connection.isDead()) {
        m_connectionLost = true;
        m_lossText = vokString(kConnectionLost) + serverText(connection.lastError());
        log(m_lossText);
        forgetLocks();
    }
}

bool vokDbADO::reachServer()
{
    plat::OdbcConnection& connection = sharedConnection();
    if (!m_connectionLost) {
        if (connection.isOpen())
            return true;
        failClosedConnection();
        failUnit(m_lastErrorText);
        return false;
    }
    // Inside the caller's unit the connection stays as it is: the unit fails, whole.
    if (m_callerTransaction || connection.inTransaction()) {
        serverFailure(m_lossText);
        return false;
    }
    vokString lost = m_lossText;
    bool told = m_lossTold;
    if (openConnection(m_connectionString)) {
        log(u"The connection to the database server was opened again.");
        return true;
    }
    // Still unreachable: the server's reason now, told already when the loss was.
    m_connectionLost = true;
    m_lossTold = told;
    m_lossText = lost;
    serverFailure(vokString(u"The connection to the database server was lost and could not be opened again: ")
        + m_lastErrorText);
    return false;
}

int vokDbADO::serverFailure(vokString text, bool logged)
{
    plat::OdbcConnection& connection = sharedConnection();
    if (!m_connectionLost && connection.isOpen() && connection.isDead()) {
        m_connectionLost = true;
        text = vokString(kConnectionLost) + text;
        m_lossText = text;
        forgetLocks();
        // Outside the caller's unit nothing is left to end: the server ended the transaction.
        if (!m_callerTransaction && !m_inUpdate)
            (void)connection.rollback();
        logged = true;
    }
    m_lastErrorText = text;
    if (logged)
        log(text);
    failUnit(text);
    if (m_connectionLost && !m_lossTold) {
        m_lossTold = true;
        plat::MessageBoxW(nullptr, kLossTold, u"Database Error", plat::MB_OK | plat::MB_ICONEXCLAMATION);
    }
    return 0;
}

int vokDbADO::catalogFailure(const vokString& text)
{
    if (sharedConnection().isDead())
        return serverFailure(text);
    m_lastErrorText = text;
    return 0;
}

void vokDbADO::failUnit(const vokString& text)
{
    if (!m_callerTransaction || m_unitFailed)
        return;
    m_unitFailed = true;
    m_unitFailure = text;
}

vokString vokDbADO::serverText(std::u16string_view text, const vokString& sql) const
{
    // Lines that detail a failure (the values of the refused row or key, the statement's context)
    // are left out; the ';' that ended one ends the line before it.
    std::u16string kept;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = std::min(text.find(u'\n', start), text.size());
        std::u16string_view line = text.substr(start, end - start);
        if (line.starts_with(u"DETAIL:") || line.starts_with(u"CONTEXT:") || line.starts_with(u"QUERY:")) {
            if (line.ends_with(u';') && !kept.empty() && kept.back() != u';')
                kept += u';';
        } else {
            if (start > 0)
                kept += u'\n';
            kept += line;
        }
        start = end + 1;
    }
    // A value of the statement that the server quotes, and any long one it repeats, is masked.
    for (const std::u16string& value : literalContents(viewOf(sql))) {
        replaceAll(kept, u"\"" + value + u"\"", u"\"***\"");
        if (value.size() >= 8)
            replaceAll(kept, value, kMask);
    }
    return withoutPassword(kept, m_connectionString);
}

int vokDbADO::Disconnect()
{
    CloseQuery();
    if (!m_connected)
        return 1;
    // Closing the connection takes back the transaction that is open on it.
    sharedConnection().close();
    plannedStatements().forget();
    m_connected = 0;
    m_callerTransaction = false;
    m_unitFailed = false;
    m_connectionLost = false;
    forgetLocks();
    endCallerTransaction(Completion::RollBack);
    return 1;
}

int vokDbADO::BeginTrans()
{
    if (!m_connected)
        return 0;
    if (!reachServer())
        return 0;
    plat::OdbcConnection& connection = sharedConnection();
    // A begin inside an open transaction is refused; the open one goes on unharmed.
    if (connection.inTransaction()) {
        m_lastErrorText = vokString(u"A transaction is already open.");
        log(m_lastErrorText);
        return 0;
    }
    if (!connection.beginTransaction())
        return serverFailure(serverText(connection.lastError()));
    return 1;
}

// A commit counts only when the server took it: a driver that lost the connection may answer a
// commit with success, having nothing left to send it over.
int vokDbADO::CommitTrans()
{
    if (!m_connected)
        return 0;
    plat::OdbcConnection& connection = sharedConnection();
    if (!connection.isOpen())
        return failClosedConnection();
    if (m_connectionLost) {
        // The server ended the transaction with the connection: the rollback frees only this
        // side, and the loss is the answer.
        (void)connection.rollback();
        return serverFailure(m_lossText);
    }
    bool committed = connection.commit();
    if (connection.isDead())
        return commitNotAnswered(serverText(committed ? u"the commit was not confirmed" : connection.lastError()));
    if (!committed)
        return serverFailure(serverText(connection.lastError()));
    return 1;
}

// The commit went out over a connection that then broke: the server may have kept the unit before
// it went away, or never seen the commit. Only a look at the data can tell.
int vokDbADO::commitNotAnswered(const vokString& cause)
{
    m_connectionLost = true;
    m_lossText = vokString(kConnectionLost) + cause;
    forgetLocks();
    m_lastErrorText = outcomeNotKnownText(kAnswerLost) + u" The driver's reason: " + cause;
    log(m_lastErrorText);
    if (!m_lossTold) {
        m_lossTold = true;
        plat::MessageBoxW(nullptr, kAnswerLostTold, u"Database Error", plat::MB_OK | plat::MB_ICONEXCLAMATION);
    }
    return 0;
}

// A connection that broke took its transaction with it: the server keeps nothing of it, so the
// roll-back is done.
int vokDbADO::RollbackTrans()
{
    if (!m_connected)
        return 0;
    plat::OdbcConnection& connection = sharedConnection();
    if (!connection.isOpen())
        return failClosedConnection();
    bool rolledBack = connection.rollback();
    if (m_connectionLost || connection.isDead()) {
        if (!m_connectionLost)
            serverFailure(serverText(connection.lastError()));
        return 1;
    }
    if (!rolledBack)
        return serverFailure(serverText(connection.lastError()));
    return 1;
}

bool vokDbADO::savepoint(const char16_t* verb, const char16_t* name)
{
    return sharedConnection().execute(std::u16string(verb) + u" " + name);
}

bool vokDbADO::releaseSavepoint(const char16_t* name)
{
    if (savepoint(u"RELEASE SAVEPOINT", name))
        return true;
    serverFailure(serverText(sharedConnection().lastError()));
    return false;
}

int vokDbADO::ExecuteSQL(vokString sql, int)
{
    if (!m_connected)
        return 0;
    vokString statement = sql;
    statement.trim();
    // The log holds every statement, with the values of its literals masked.
    log(maskLiterals(statement));
    if (!reachServer())
        return 0;
    plat::OdbcConnection& connection = sharedConnection();
    // Inside the caller's transaction a refused statement must not abort the ones after it.
    bool guarded = m_callerTransaction && m_abortsTransactions && !m_inUpdate && connection.inTransaction()
        && savepoint(u"SAVEPOINT", u"vok_statement");
    bool quotable = isQuotable(statement);
    m_affectedRows = -1;
    if (!quotable || !connection.execute(viewOf(statement), &m_affectedRows)) {
        // The text names what failed and the server's reason, never the statement's values.
        vokString description = quotable ? serverText(connection.lastError(), statement)
                                         : vokString(u"The statement holds a character that cannot be sent.");
        if (guarded && !connection.isDead())
            savepoint(u"ROLLBACK TO SAVEPOINT", u"vok_statement");
        return serverFailure(vokString(u"Error executing : ") + statementSummary(statement) + u" : " + description);
    }
    if (guarded && !releaseSavepoint(u"vok_statement"))
        return 0;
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
    plat::MessageBoxW(nullptr, text, caption, plat::MB_OK | plat::MB_ICONINFORMATION);
    return 0;
}

int vokDbADO::failClosedConnection()
{
    m_lastErrorText = vokString(kConnectionClosed);
    log(m_lastErrorText);
    failUnit(m_lastErrorText);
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
    // A lost connection was told once; its other failures show no box of their own.
    bool lossTold = m_connectionLost;
    if (!reachServer()) {
        if (!lossTold && !m_connectionLost)
            plat::MessageBoxW(nullptr, m_lastErrorText.getBuffer(), u"Database Error", plat::MB_OK);
        return 0;
    }
    plat::OdbcStatement& query = sharedQuery();
    if (!isQuotable(sql) || !query.execute(connection, viewOf(sql))) {
        serverFailure(isQuotable(sql) ? serverText(query.lastError(), sql) : vokString(u"ADO::Recordset Open Error"));
        if (!m_connectionLost)
            plat::MessageBoxW(nullptr, m_lastErrorText.getBuffer(), u"Database Error", plat::MB_OK);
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
