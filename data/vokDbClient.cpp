// Client mode: every forwarded operation becomes one request to the database server, answered
// by one reply (vokDbPipe.h). No local file is touched and no last error text is set, but for the
// transactions, whose unit the server holds: they say why they fail.

#include "data/vokDb.h"

#include "framework/SaveOutcome.h"
#include "platform/MessageBox.h"

namespace {

constexpr const char16_t* kUnitLost = u"the database server ended the transaction before it was committed (the server stopped, "
                                      u"or it took the transaction back); nothing of it was saved.";

}

int vokDb::forward(const char16_t* command, std::initializer_list<PipeParameter> parameters,
    std::initializer_list<PipeReplyValue> values)
{
    // Inside a unit that the server no longer holds, a write would be kept on its own.
    if (m_serverUnit.held() && !m_serverUnit.alive())
        return fail(command, vokString(u"Not sent: ") + kUnitLost, Logging::StoredOnly);
    return forwardPipeRequest(m_dataFilePath, m_serverAddress, command, parameters, values, nullptr, m_serverUnit.id());
}

// A server that refuses the database says why in the reply's "Message".
int vokDb::openClientMode()
{
    m_serverUnit.abandon();
    m_serverKeepsUnits = true;
    vokString reply;
    if (forwardPipeRequest(m_dataFilePath, m_serverAddress, u"OpenDatabase", {}, {}, &reply))
        return 1;
    vokString returnValue;
    if (getReturnValue(reply, &returnValue)) {
        vokString message;
        getTagValue(reply, u"Message", &message);
        plat::MessageBoxW(nullptr, message.getBuffer(), u"", plat::MB_OK);
    }
    return 0;
}

int vokDb::closeClientMode()
{
    // A unit still held ends here whatever the answer: a server that keeps it takes it back when
    // it sees its connection end.
    if (m_serverUnit.held())
        endServerUnit(u"RollbackTransaction", m_serverUnit.transactionId());
    return 1;
}

int vokDb::beginServerUnit(int TransactionID)
{
    const char16_t* operation = u"BeginTransaction";
    if (m_serverUnit.held())
        return fail(operation, u"A transaction is already open on this database; a transaction cannot be started inside or beside another.");
    vokString reason;
    switch (m_serverUnit.begin(m_dataFilePath, m_serverAddress, TransactionID, &reason)) {
    case PipeUnit::Start::Held:
        return 1;
    case PipeUnit::Start::NotKnown:
        m_serverKeepsUnits = false;
        return fail(operation, u"the database server does not keep transactions: the writes of a save go to it one by one.");
    case PipeUnit::Start::Refused:
        return fail(operation, reason.length() > 0 ? reason : vokString(u"the database server refused the transaction."));
    case PipeUnit::Start::Unreached:
        break;
    }
    return fail(operation, vokString(u"the database server at ") + m_serverAddress + u" could not be reached.");
}

int vokDb::endServerUnit(const char16_t* command, int TransactionID)
{
    if (!m_serverUnit.held())
        return fail(command, u"No transaction is open on this database.");
    bool commit = vokString(command).equals(u"CommitTransaction");
    vokString reason;
    switch (m_serverUnit.end(command, m_dataFilePath, m_serverAddress, TransactionID, &reason)) {
    case PipeUnit::End::Done:
        return 1;
    case PipeUnit::End::Refused:
        // A refused commit has been rolled back; a refused rollback is the server's to finish.
        return fail(command, reason.length() > 0 ? reason : vokString(u"the database server refused it."));
    // Short of a commit the server has, the unit cannot commit any more: the server takes it back
    // when it sees the unit's connection end, or its journal does at the next opening.
    case PipeUnit::End::Lost:
        return commit ? fail(command, kUnitLost) : 1;
    case PipeUnit::End::Unreached:
        return commit ? fail(command, vokString(u"the database server at ") + m_serverAddress + u" could not be reached; nothing of the transaction was saved.") : 1;
    case PipeUnit::End::Unknown:
        break;
    }
    if (!commit)
        return 1;
    return fail(command, outcomeNotKnownText(vokString(u"the connection to the database server at ") + m_serverAddress + u" broke before the server answered"));
}
