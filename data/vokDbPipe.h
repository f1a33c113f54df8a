#pragma once

// The exchange of the file engine's client mode with a database server: one XML request per
// connection to the local pipe "mynamedpipe", answered by one tagged reply.
//
// Request (UTF-16, then one NUL unit; no blanks or line breaks):
//   <request><database>PATH</database><command>NAME</command>
//   <parameters><NAME1>VALUE1</NAME1>...</parameters></request>
// Every text between tags is escaped: '&' -> "&amp;", '<' -> "&lt;", '>' -> "&gt;".
//
// Reply: UTF-16 text of any shape holding elements "<Tag>value</Tag>"; "ReturnValue" is "true"
// (any case) on success. The reply ends at its first NUL unit or at the end of the bytes.

#include "framework/vokString.h"

#include <initializer_list>
#include <utility>
#include <vector>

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

// The request text, without its terminating NUL.
int buildRequestText(const pipeRequest& request, vokString* text);

// Sends the request and answers the reply; empty after any failure of the exchange, which has
// shown its message box (the server address is used only there).
vokString sendPipeRequest(const pipeRequest& request, const vokString& serverAddress);

// The value of the first element named like `name` (ignoring case; a longer name that begins
// with it is found too) up to the first closing tag after it, unescaped; 1 when found,
// possibly empty.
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
int forwardPipeRequest(const vokString& database, const vokString& serverAddress, const char16_t* command,
    std::initializer_list<PipeParameter> parameters, std::initializer_list<PipeReplyValue> values,
    vokString* reply = nullptr);

// The pipe's name and the longest time one busy answer is waited for.
inline constexpr const char16_t* kPipeName = u"\\\\.\\pipe\\mynamedpipe";
inline constexpr int kPipeBusyWaitMilliseconds = 20000;
// The reply is read in pieces of this many bytes.
inline constexpr int kPipeReadPieceBytes = 16184;
// A reply beyond this size is refused as a failed exchange, so that a runaway server cannot
// exhaust the client's memory.
inline constexpr long kPipeMaxReplyBytes = 64L * 1024 * 1024;

// Tests shorten the busy wait; 0 restores the standard limit.
void setPipeBusyWaitForTesting(int milliseconds);
