#include "common/DocumentSave.h"

#include "common/DatabaseErrorText.h"
#include "framework/vokDatabase.h"

namespace {

constexpr int kNoTransaction = -1;
}

DocumentSave::DocumentSave(vokDatabase* database)
    : m_database(database)
{
}

DocumentSave::~DocumentSave()
{
    undo();
}

Status DocumentSave::begin()
{
    m_error = vokString();
    if (!m_database) {
        m_error = u"No database is open.";
        return Status::failure(m_error);
    }
    if (m_open)
        return Status();
    // A back end may find out only when it is asked for one that it keeps no transactions (a
    // file database reached through a server that does not know them).
    if (m_database->keepsTransactions() && m_database->BeginTransaction(kNoTransaction) != 1
        && m_database->keepsTransactions()) {
        m_error = databaseError(m_database).text();
        if (m_error.length() == 0)
            m_error = u"The database could not start a transaction.";
        return Status::failure(m_error);
    }
    m_open = true;
    m_withoutTransaction = !m_database->keepsTransactions();
    return Status();
}

Status DocumentSave::fail()
{
    return fail(databaseError(m_database));
}

Status DocumentSave::fail(const Status& reason)
{
    if (m_error.length() == 0)
        m_error = reason.text();
    // The rollback's answer is in the text: a rollback that failed adds its note to it.
    undo();
    return Status::failure(m_error);
}

Status DocumentSave::failWith(const vokString& what)
{
    return Status::failure(failureText(what, fail()));
}

Status DocumentSave::commit()
{
    if (!m_open)
        return Status::failure(m_error);
    if (m_withoutTransaction) {
        m_open = false;
        return Status();
    }
    if (m_database->CommitTransaction(kNoTransaction) != 1) {
        // A commit that fails ends the transaction: the database took the writes back, or lost the
        // commit's answer with its connection, and its last error says which.
        m_open = false;
        if (m_error.length() == 0)
            m_error = databaseError(m_database).text();
        return Status::failure(m_error);
    }
    m_open = false;
    return Status();
}

bool DocumentSave::undo()
{
    if (!m_open)
        return true;
    m_open = false;
    // The failure's reason as the database tells it before the rollback.
    if (m_error.length() == 0)
        m_error = databaseError(m_database).text();
    bool rolledBack = !m_withoutTransaction && m_database->RollbackTransaction(kNoTransaction) == 1;
    if (!rolledBack) {
        vokString reason = m_withoutTransaction ? vokString(u"the database server takes no transactions.")
                                                : databaseError(m_database).text();
        m_error = m_error + vokString(u" The writes made before the failure could not be rolled back: ") + reason;
    }
    // The database's last error keeps telling why the unit failed, for callers that read it there.
    if (m_error.length() > 0)
        m_database->SetLastError(m_error);
    return rolledBack;
}
