// Row locks of the SQL back end. A lock is the server's own row lock, taken by a locking SELECT of
// the row by its vokuid inside a transaction of the connection; the row's copies in the row cache
// file then take the values that the server holds under the lock, so that a read after the lock
// sees every change another program committed before it. The transaction, and with it every lock,
// ends at the next RecordsetUpdate (which commits or rolls back), at the unlock of the last lock
// or at the close of the last recordset that holds one. Inside the caller's own transaction the
// locks are that transaction's and end with it.

#include "data/vokDbADO.h"

#include "data/vokDbADOInternal.h"
#include "platform/OdbcConnection.h"
#include "platform/OdbcStatement.h"

#include <algorithm>
#include <vector>

using namespace ado;

namespace {

constexpr const char16_t* kNoCurrentRow = u"Current record not set!";
constexpr const char16_t* kRowLocked = u"The record is locked by another user.";

bool holds(const vokRecordsetInfo& info, int row)
{
    return std::find(info.lockedRows.begin(), info.lockedRows.end(), row) != info.lockedRows.end();
}

}

// The locking SELECT of one row. The lock is refused at once rather than waited for where the
// server can say so; DB2 waits up to its lock timeout.
vokString vokDbADO::lockingSelectText(const vokString& tableName, const vokString& keyColumn, const vokString& key,
    bool* quotable)
{
    vokString literal;
    *quotable = appendLiteral(&literal, key);
    vokString condition = vokString(u" WHERE UPPER(") + keyColumn + u")=UPPER(" + literal + u")";
    if (m_serverType.compare(u"SQLSERVER") == 0)
        return vokString(u"SELECT * FROM ") + tableName + u" WITH (UPDLOCK, ROWLOCK, NOWAIT)" + condition;
    if (m_serverType.compare(u"POSTGRES") == 0)
        return vokString(u"SELECT * FROM ") + tableName + condition + u" FOR UPDATE NOWAIT";
    return vokString(u"SELECT * FROM ") + tableName + condition + u" FOR UPDATE WITH RS";
}

int vokDbADO::RecordsetLockCurrentRecord(int RecordsetID)
{
    vokRecordsetInfo* info = rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::Open) | static_cast<unsigned>(Preamble::Current), kNoCurrentRow);
    if (!info)
        return 0;
    int row = info->currentRow;
    if (holds(*info, row))
        return 1;
    // Only a row as the server has it can be locked: not one that is new, deleted or changed
    // here, whose copies the server's values would overwrite.
    RowHeader header;
    if (!readHeader(*info, row, &header) || header.is(kDeleted) || header.is(kNew) || header.is(kChanged))
        return 0;
    ColumnSpot key;
    if (!findColumn(info, u"vokuid", &key) || m_queryOpen)
        return 0;
    std::vector<char16_t> characters(static_cast<std::size_t>(kFlagCount + 2 * info->rowWidth) + 1, u'\0');
    if (!readCopy(*info, row, Copy::Stored, characters.data()))
        return 0;
    bool quotable = false;
    vokString sql = lockingSelectText(info->tableName, structureColumnName(m_currentTableStructure, key.index),
        columnText(characters.data(), key.offset, key.size), &quotable);
    if (!quotable)
        return 0;

    if (!reachServer()) {
        info->lastErrorText = m_lastErrorText;
        return 0;
    }
    plat::OdbcConnection& connection = sharedConnection();
    bool opened = false;
    if (!connection.inTransaction()) {
        if (!BeginTrans()) {
            info->lastErrorText = m_lastErrorText;
            return 0;
        }
        opened = true;
        m_lockTransaction = true;
    }
    // In a transaction that holds more than this lock, a refused lock must not abort the rest.
    bool guarded = !opened && m_abortsTransactions && savepoint(u"SAVEPOINT", u"vok_lock");
    log(maskLiterals(sql));
    plat::OdbcStatement& query = sharedQuery();
    bool locked = query.execute(connection, viewOf(sql)) && query.fetch();
    if (locked) {
        std::vector<int> queryColumns;
        for (int column = 0; column < m_currentTableStructure.columnCount; ++column)
            queryColumns.push_back(query.findColumn(viewOf(structureColumnName(m_currentTableStructure, column))));
        loadQueryRow(*info, queryColumns, characters.data());
        locked = writeCopy(*info, row, Copy::Stored, characters.data() + kFlagCount)
            && writeCopy(*info, row, Copy::Current, characters.data() + kFlagCount + info->rowWidth);
    } else {
        serverFailure(query.lastError().empty() ? vokString(kRowLocked) : serverText(query.lastError(), sql));
        info->lastErrorText = m_lastErrorText;
    }
    query.close();
    if (guarded && !m_connectionLost && !locked)
        savepoint(u"ROLLBACK TO SAVEPOINT", u"vok_lock");
    if (guarded && !m_connectionLost && locked && !releaseSavepoint(u"vok_lock")) {
        locked = false;
        info->lastErrorText = m_lastErrorText;
    }
    if (!locked) {
        if (opened)
            endLockTransaction(Completion::RollBack);
        return 0;
    }
    info->lockedRows.push_back(row);
    return 1;
}

int vokDbADO::RecordsetUnlockCurrentRecord(int RecordsetID)
{
    vokRecordsetInfo* info = rowPreamble(RecordsetID, static_cast<unsigned>(Preamble::Open) | static_cast<unsigned>(Preamble::Current), kNoCurrentRow);
    if (!info)
        return 0;
    std::erase(info->lockedRows, info->currentRow);
    releaseLockTransactionWhenUnused();
    return 1;
}

int vokDbADO::RecordsetIsCurrentRowLocked(int RecordsetID)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    return info && info->open && holds(*info, info->currentRow) ? 1 : 0;
}

void vokDbADO::releaseLockTransactionWhenUnused()
{
    if (!m_lockTransaction)
        return;
    for (const vokRecordsetInfo& info : m_recordsets) {
        if (!info.lockedRows.empty())
            return;
    }
    endLockTransaction(Completion::Commit);
}

void vokDbADO::endLockTransaction(Completion completion)
{
    if (m_lockTransaction) {
        // Nothing but locking reads ran in it: an update would have ended it.
        if (completion == Completion::Commit)
            CommitTrans();
        else
            RollbackTrans();
    }
    forgetLocks();
}

void vokDbADO::forgetLocks()
{
    m_lockTransaction = false;
    for (vokRecordsetInfo& info : m_recordsets)
        info.lockedRows.clear();
}
