#pragma once

// The exchange of the file engine's client mode with a database server: one XML request per
// connection to the local pipe "mynamedpipe", answered by one tagged reply.
//
// Request (UTF-16, then one NUL character; no blanks or line breaks):
//   <request><database>PATH</database><command>NAME</command>
//   <parameters><NAME1>VALUE1</NAME1>...</parameters></request>
// Every text between tags is escaped: '&' -> "&amp;", '<' -> "&lt;", '>' -> "&gt;".
//
// Reply: UTF-16 text of any shape holding elements "<Tag>value</Tag>"; "ReturnValue" is "true"
// (any case) on success. The reply ends at its first NUL character or at the end of the bytes.
//
// A unit of writes that the server holds for one client (BeginTransaction .. CommitTransaction
// or RollbackTransaction):
//   - BeginTransaction (TransactionID) goes out on a connection that the client keeps open, its
//     side not ended. The server answers ReturnValue "true" and the unit's UnitID (a text that no
//     other unit of any run of the server has), ends the reply with a NUL character and keeps the
//     connection open while it holds the unit: when the client's side ends first (its exit, a
//     kill), the server rolls the unit back. A server that cannot start a unit answers another
//     ReturnValue with its reason in "Message"; a reply with neither comes from a server that
//     does not know the request, and the client's writes then go one by one.
//   - While the unit is held, every request of the client carries UnitID as its last parameter.
//     The server answers other clients' requests once the unit has ended, and refuses a UnitID
//     it does not hold (one it has rolled back, or one of an earlier run).
//   - CommitTransaction and RollbackTransaction (TransactionID, UnitID) travel one per connection
//     as any request. "true" to a commit means the unit's writes are on the disk; a commit that
//     fails has rolled the unit back. The server closes the unit's connection once it has ended.
//   - A server that stops while it holds a unit leaves it to the engine's journal, which takes it
//     back at the next opening of the database.

#include "framework/vokString.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace plat {
class PipeClient;
}

// The request under construction: the database path, the command and the parameters in the
// order added.
class pipeRequest {
public:
    explicit pipeRequest(vokString databasePath);

    void setCommand(vokString name) { command = name; }
    void addParameter(vokString name, vokString value);

    vokString database;
    vokString command;
    std::vector<std::pair<vokString, vokString>> parameters;
};

// The request text, without its terminating NUL; always 1.
int buildRequestText(const pipeRequest& request, vokString* text);

// Sends the request and answers the reply; empty after any failure of the exchange, which has
// shown its message box (the server address is used only there).
vokString sendPipeRequest(const pipeRequest& request, const vokString& serverAddress);

// The value of the first element named like `name` (ignoring case; a longer name that begins
// with it is found too) up to the first closing tag after it, unescaped; 1 when found,
// possibly empty. The value is empty when it is not found, so a caller that reads a missing
// element as an empty one may ignore the answer.
int getTagValue(const vokString& reply, const vokString& name, vokString* value);
int getReturnValue(const vokString& reply, vokString* value);

// One parameter of a forwarded operation; ints travel in decimal.
struct PipeParameter {
    PipeParameter(const char16_t* parameterName, vokString parameterValue);
    PipeParameter(const char16_t* parameterName, int parameterValue);

    const char16_t* name;
    vokString value;
};

// A flag as it travels: "true" or "false".
vokString pipeFlag(int flag);

enum class PipeValueNeed {
    Required,
    Optional, // empty when the reply lacks it
};

// A reply value that a forwarded operation copies into one of its out arguments (which may be
// null) once the reply has answered "true" and holds every required value.
class PipeReplyValue {
public:
    PipeReplyValue(const char16_t* tag, int* number);
    PipeReplyValue(const char16_t* tag, vokString* text, PipeValueNeed need = PipeValueNeed::Required);

    const char16_t* tag;
    int* number { nullptr }; // not owned
    vokString* text { nullptr }; // not owned
    PipeValueNeed need { PipeValueNeed::Required };
};

// Sends one operation for the database and answers 1 when the reply's ReturnValue is "true"
// (any case) and it holds every required value, each number as decimal digits within the int
// range; the values are then stored. Otherwise 0 and no out argument changes. The reply goes to `reply` when it is not null.
// A unit id that is not empty goes out as the last parameter, UnitID.
int forwardPipeRequest(const vokString& database, const vokString& serverAddress, const char16_t* command,
    std::initializer_list<PipeParameter> parameters, std::initializer_list<PipeReplyValue> values,
    vokString* reply = nullptr, const vokString& unitId = vokString());

// The client's side of a unit the server holds: the connection kept open from BeginTransaction
// to the end of the unit. Closing it (abandon, or the object's end) lets the server roll back a
// unit it still holds.
class PipeUnit {
public:
    enum class Start {
        Held,
        Refused, // the server gave its reason
        NotKnown, // the server does not know units
        Unreached, // the exchange failed; its message box has been shown
    };
    enum class End {
        Done, // committed and on the server's disk, or rolled back
        Refused, // the server gave its reason; a refused commit has been rolled back
        Lost, // the server had ended the unit already (it stopped, or rolled the unit back)
        Unreached, // the request did not reach the server, so the unit cannot commit any more
        Unknown, // the request went out and no answer came back: a commit may or may not have been made
    };

    PipeUnit();
    ~PipeUnit();
    PipeUnit(const PipeUnit&) = delete;
    PipeUnit& operator=(const PipeUnit&) = delete;

    // Asks the server for a unit; `reason` takes the server's Message of a refusal.
    [[nodiscard]] Start begin(const vokString& database, const vokString& serverAddress, int transactionId,
        vokString* reason);
    // Sends "CommitTransaction" or "RollbackTransaction" for the unit, which is no longer held
    // afterwards whatever the outcome.
    [[nodiscard]] End end(const char16_t* command, const vokString& database, const vokString& serverAddress,
        int transactionId, vokString* reason);

    bool held() const { return m_connection != nullptr; }
    // Held, and the server has not closed the unit's connection.
    [[nodiscard]] bool alive() const;
    // Empty when no unit is held.
    const vokString& id() const { return m_id; }
    int transactionId() const { return m_transactionId; }
    void abandon();

private:
    std::unique_ptr<plat::PipeClient> m_connection;
    vokString m_id;
    int m_transactionId { -1 };
};

// The pipe's name and the longest time one busy answer is waited for.
inline constexpr const char16_t* kPipeName = u"\\\\.\\pipe\\mynamedpipe";
inline constexpr int kPipeBusyWaitMilliseconds = 20000;
// The reply is read in pieces of this many bytes.
inline constexpr int kPipeReadPieceBytes = 16184;
// A reply beyond this size is refused as a failed exchange, so that a runaway server cannot
// exhaust the client's memory.
inline constexpr long kPipeMaxReplyBytes = 64L * 1024 * 1024;
