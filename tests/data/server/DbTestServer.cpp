// A database server for the client-mode tests, written from the request and reply formats
// alone: it listens on the pipe's socket, reads one NUL-terminated UTF-16 request per
// connection, carries the operation out on a real file database (the engine in local mode)
// and answers "<reply><ReturnValue>true|false</ReturnValue><Tag>value</Tag>...</reply>".
// It holds one client's unit at a time as data/vokDbPipe.h describes: the unit is a transaction
// of its engine, the client's open connection is watched, and the requests of other clients
// wait until the unit has ended.
//
// Usage: vokdb-test-server SOCKET-PATH [--without-units]. It runs until it is sent SIGTERM; it
// writes "ready" to standard output once it listens. Without units it answers the transaction
// requests as a server that does not know them.

#include "data/vokDb.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The SIGTERM handler writes this and the loop in main reads it; volatile sig_atomic_t is a type
// that a signal handler may write without undefined behaviour.
volatile std::sig_atomic_t s_stop = 0;

// One parsed request. The database, the command and the parameter values are held unescaped; the
// parameter names are kept as sent. A name sent twice keeps its later value, because parseRequest
// assigns by key.
struct Request {
    std::u16string database;
    std::u16string command;
    std::map<std::u16string, std::u16string> parameters;
};

// Undoes escape in a single pass from left to right. What a replacement yields is not looked at
// again, so &amp;lt; becomes &lt; and not a bare angle bracket.
std::u16string unescape(std::u16string_view text)
{
    std::u16string result;
    for (std::size_t index = 0; index < text.size();) {
        if (text.substr(index, 4) == u"&lt;") {
            result += u'<';
            index += 4;
        } else if (text.substr(index, 4) == u"&gt;") {
            result += u'>';
            index += 4;
        } else if (text.substr(index, 5) == u"&amp;") {
            result += u'&';
            index += 5;
        } else {
            // An ampersand that starts none of the three sequences ends up here and is kept as it
            // is.
            result += text[index++];
        }
    }
    return result;
}

// Goes character by character, so the ampersands of the replacements are not escaped a second
// time. Quotes pass unchanged, since values stand between tags and not in attributes.
std::u16string escape(std::u16string_view text)
{
    std::u16string result;
    for (char16_t character : text) {
        if (character == u'&')
            result += u"&amp;";
        else if (character == u'<')
            result += u"&lt;";
        else if (character == u'>')
            result += u"&gt;";
        else
            result += character;
    }
    return result;
}

// "<name>value</name>" at position; advances past it.
bool element(std::u16string_view text, std::size_t* position, std::u16string* name, std::u16string* value)
{
    // The end of the text gives false just as malformed input does. Position moves on success
    // alone, so a caller tells the two apart by comparing it with the size of the text.
    if (*position >= text.size() || text[*position] != u'<' || text.substr(*position, 2) == u"</")
        return false;
    // An element named a with the value x, read at position 0, has its closing bracket at 2 and
    // its ending at 4, and leaves position at 8.
    std::size_t close = text.find(u'>', *position);
    if (close == std::u16string_view::npos)
        return false;
    *name = std::u16string(text.substr(*position + 1, close - *position - 1));
    // The ending is searched by name, so a value may itself hold elements with other names. That
    // is how the whole parameters block comes back as one value, still escaped.
    std::u16string ending = u"</" + *name + u">";
    std::size_t end = text.find(ending, close + 1);
    if (end == std::u16string_view::npos)
        return false;
    *value = std::u16string(text.substr(close + 1, end - close - 1));
    *position = end + ending.size();
    return true;
}

// Accepts one fixed order: database, command, parameters and nothing after them. Values are
// unescaped after the tags around them have been split off, since an unescaped angle bracket would
// be read as a tag. On false the request may be partly filled and must not be used.
bool parseRequest(std::u16string_view text, Request* request)
{
    constexpr std::u16string_view kOpen = u"<request>";
    constexpr std::u16string_view kClose = u"</request>";
    // The size test comes before the subtraction, which would wrap around for a text shorter than
    // the closing tag. The shortest text that passes has 9 + 10 = 19 characters, and it then fails
    // for want of a database element.
    if (text.substr(0, kOpen.size()) != kOpen || text.size() < kOpen.size() + kClose.size()
        || text.substr(text.size() - kClose.size()) != kClose)
        return false;
    std::u16string_view body = text.substr(kOpen.size(), text.size() - kOpen.size() - kClose.size());
    std::size_t position = 0;
    std::u16string name;
    std::u16string value;
    if (!element(body, &position, &name, &value) || name != u"database")
        return false;
    request->database = unescape(value);
    if (!element(body, &position, &name, &value) || name != u"command")
        return false;
    request->command = unescape(value);
    if (!element(body, &position, &name, &value) || name != u"parameters" || position != body.size())
        return false;
    std::size_t inner = 0;
    std::u16string parameter;
    std::u16string parameterValue;
    // Here value is the raw inside of the parameters element, and each value in it is unescaped on
    // its own.
    while (element(value, &inner, &parameter, &parameterValue))
        request->parameters[parameter] = unescape(parameterValue);
    // The loop stops at the end as well as at a malformed element, and only the first leaves inner
    // at the size. An empty parameters element passes with 0 == 0.
    return inner == value.size();
}

// Sends the reply as UTF-16 with the low byte first, whatever the byte order of the machine, and
// ends it with one zero code unit. The caller keeps the connection and closes it.
void sendAll(int connection, const std::u16string& reply)
{
    std::string out;
    for (char16_t character : reply) {
        // For example, U+20AC goes out as the bytes AC 20.
        out += static_cast<char>(character & 0xFF);
        out += static_cast<char>(character >> 8);
    }
    out.append(2, '\0');
    std::size_t sent = 0;
    // One send may take only part of the bytes, so the loop goes on from what was accepted. With
    // MSG_NOSIGNAL a client that has gone gives an error here instead of a SIGPIPE that would end
    // the server. The rest of the reply is then dropped and the caller is not told.
    while (sent < out.size()) {
        ssize_t n = ::send(connection, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
}

// A unit id no other run hands out.
std::u16string newUnitId()
{
    std::random_device random;
    std::string text = std::to_string(random()) + "-" + std::to_string(random()) + "-" + std::to_string(::getpid());
    // The text has digits and hyphens only, so widening it char by char is exact and it can stand
    // in a reply without escaping.
    return std::u16string(text.begin(), text.end());
}

// Decides whose turn it is and runs requests on the one engine. While no unit is held,
// m_unitConnection is -1 and m_unitId is empty; serve sets both when a begin succeeds and endUnit
// resets both. A connection passed to take belongs to the server from then on, so the caller must
// not close it.
class Server {
public:
    explicit Server(bool withUnits)
        : m_withUnits(withUnits)
    {
    }

    // Answers the request that came on the connection, or keeps it for later while another
    // client's unit is held. The connection is closed once answered, unless it holds a unit now.
    void take(int connection, const Request& request);
    // The unit's connection ended before the unit: the unit is rolled back.
    void clientGone();
    // Gives -1 while no unit is held; main uses that to leave the second poll entry out.
    int unitConnection() const { return m_unitConnection; }

private:
    std::u16string answer(const Request& request);
    void serve(int connection, const Request& request);
    void endUnit();

    // A parameter that was not sent reads as an empty text, so a missing one is not reported as an
    // error. Passing c_str() loses nothing, as handle cuts the request at its first zero code
    // unit.
    vokString text(const Request& request, const char16_t* name) const
    {
        auto found = request.parameters.find(name);
        return found == request.parameters.end() ? vokString() : vokString(found->second.c_str());
    }
    int number(const Request& request, const char16_t* name) const { return text(request, name).toInt(); }
    // A missing parameter counts as 0 here, because an empty text is not "true".
    int flag(const Request& request, const char16_t* name) const { return text(request, name).equals(u"true") ? 1 : 0; }

    // One engine serves all the connections, so an open database and its recordsets outlive the
    // connection that asked for them and are shared by the clients.
    vokDb m_db;
    // The name as the last successful OpenDatabase request gave it; empty after a failed open.
    std::u16string m_openDatabase;
    bool m_withUnits;
    int m_unitConnection { -1 };
    std::u16string m_unitId;
    // Requests put off while a unit is held, in order of arrival. Their connections stay open and
    // unanswered until endUnit reaches them.
    std::deque<std::pair<int, Request>> m_waiting;
};

// The message is escaped because it may quote names or values that contain markup characters.
std::u16string failure(const vokString& message)
{
    return u"<reply><ReturnValue>false</ReturnValue><Message>" + escape(std::u16string(message.getBuffer())) + u"</Message></reply>";
}

void Server::take(int connection, const Request& request)
{
    // Without units a UnitID is ignored. As serve then never sets m_unitConnection, both tests
    // below fail and the request is served at once.
    auto unit = m_withUnits ? request.parameters.find(u"UnitID") : request.parameters.end();
    // A BeginTransaction carries no UnitID either, so a second client that begins also waits and
    // two units never overlap. The request is copied into the queue, since the caller's object
    // ends when handle returns.
    if (unit == request.parameters.end() && m_unitConnection >= 0) {
        m_waiting.emplace_back(connection, request);
        return;
    }
    // An id that is not the current one belongs to a unit that has ended. Refusing it keeps a late
    // request of that unit from being carried out outside its transaction or inside another
    // client's.
    if (unit != request.parameters.end() && (m_unitConnection < 0 || unit->second != m_unitId)) {
        sendAll(connection, failure(u"The database server holds no such transaction: it has ended."));
        ::close(connection);
        return;
    }
    serve(connection, request);
}

// Runs a request whose turn has come, called from take or from the queue in endUnit. The three
// transaction commands are handled here because they change who holds the unit; the others go to
// answer.
void Server::serve(int connection, const Request& request)
{
    const std::u16string& command = request.command;
    bool begin = command == u"BeginTransaction";
    bool commit = command == u"CommitTransaction";
    // Without units the transaction commands go to answer too, match no branch there and get a
    // plain false.
    if (!m_withUnits || (!begin && !commit && command != u"RollbackTransaction")) {
        sendAll(connection, answer(request));
        ::close(connection);
        return;
    }
    int id = number(request, u"TransactionID");
    int result = 0;
    if (begin)
        result = m_db.BeginTransaction(id);
    else
        result = commit ? m_db.CommitTransaction(id) : m_db.RollbackTransaction(id);
    vokString reason;
    (void)m_db.GetLastErrorText(&reason);
    // The connection of a successful begin stays open, as its end is how main notices that the
    // client has gone. The client must send the new id with its further requests of this unit; one
    // without it would wait in the queue behind the client's own unit.
    if (begin && result) {
        m_unitId = newUnitId();
        m_unitConnection = connection;
        sendAll(connection, u"<reply><ReturnValue>true</ReturnValue><UnitID>" + m_unitId + u"</UnitID></reply>");
        return;
    }
    // A begin that failed also comes here: it gets the reason and its connection is closed, with
    // no unit held.
    sendAll(connection, result ? u"<reply><ReturnValue>true</ReturnValue></reply>" : failure(reason));
    ::close(connection);
    // The reply is already out, so the client does not wait while endUnit works through the queue.
    // The connection closed above brought the commit or rollback; endUnit closes the one that
    // began the unit.
    if (!begin)
        endUnit();
}

void Server::clientGone()
{
    if (m_unitConnection < 0)
        return;
    (void)m_db.RollbackTransaction(-1);
    // This must follow the rollback: endUnit serves the waiting requests, and they must not see
    // the changes of the lost unit.
    endUnit();
}

void Server::endUnit()
{
    ::close(m_unitConnection);
    // Reset before the queue is served, since a waiting BeginTransaction sets both fields again.
    m_unitConnection = -1;
    m_unitId.clear();
    // Stops as soon as a waiting request holds a unit of its own. With a read, a begin and another
    // read waiting, the first read is answered, the begin takes the unit and the last read stays
    // queued.
    while (m_unitConnection < 0 && !m_waiting.empty()) {
        // Taken out of the queue before it is served: a waiting commit or rollback calls endUnit
        // again from serve, and that inner call works on the same queue.
        auto [connection, request] = std::move(m_waiting.front());
        m_waiting.pop_front();
        serve(connection, request);
    }
}

// Turns one command into its engine call and builds the reply from the result and the gathered
// values. A command that matches no branch leaves result at 0 and is answered with false. Sending
// and closing are left to serve.
std::u16string Server::answer(const Request& request)
{
    // Values are gathered first because ReturnValue leads the reply and the result decides which
    // of them are sent.
    std::vector<std::pair<std::u16string, vokString>> values;
    auto put = [&](const char16_t* tag, const vokString& value) { values.emplace_back(tag, value); };
    const std::u16string& command = request.command;
    int id = number(request, u"RecordsetID");
    int result = 0;
    int count = 0;
    vokString out;
    vokString second;

    if (command == u"OpenDatabase") {
        // The database open already stays open with its recordsets: other clients work on it.
        result = m_db.IsConnected() && request.database == m_openDatabase;
        // Reached for another database name or when nothing is connected. Opening another database
        // closes the current one for the other clients as well.
        if (!result) {
            if (m_db.IsConnected())
                (void)m_db.CloseDatabase();
            result = m_db.OpenDatabase(vokString(request.database.c_str()), 0, vokString());
            m_openDatabase = result ? request.database : std::u16string();
        }
        if (!result) {
            (void)m_db.GetLastErrorText(&out);
            // Message is the one tag that the loop at the end lets through after a failure.
            put(u"Message", out);
        }
    } else if (command == u"AppendTable") {
        result = m_db.AppendTable(text(request, u"TableName"));
    } else if (command == u"AppendColumn") {
        // The three column flags are read with number and so travel as digits, unlike Select or
        // Ascending, which travel as true or false.
        result = m_db.AppendColumn(text(request, u"TableName"), text(request, u"ColumnName"), number(request, u"ColumnType"),
            number(request, u"ColumnDisplayWidthInPixels"), number(request, u"ColumnSize"), number(request, u"ColumnPrecision"),
            number(request, u"ColumnScale"), number(request, u"ColumnIsKey"), number(request, u"ColumnIsUnique"),
            number(request, u"ColumnIsProtected"), text(request, u"ColumnTitle"));
    } else if (command == u"RebuildDatabase") {
        result = m_db.RebuildDatabase();
    } else if (command == u"BackupDatabase") {
        // The argument is fixed; nothing is taken from the request.
        result = m_db.BackupDatabase(u"C");
    } else if (command == u"CreateRecordset") {
        result = m_db.CreateRecordset(&count);
        // The client sends this id back as RecordsetID in later requests, each on a connection of
        // its own. As here, put is called without a look at result, because the loop at the end
        // drops the value of a failed call.
        put(u"RecordsetID", vokString(count));
    } else if (command == u"RecordsetAddFilterColumn") {
        result = m_db.RecordsetAddFilterColumn(id, text(request, u"ColumnName"), text(request, u"ComparisonOperator"),
            text(request, u"ColumnValue"), flag(request, u"CompareAsNumeric"), flag(request, u"ColumnValueIsDbColumnName"));
    } else if (command == u"RecordsetClearFilters") {
        result = m_db.RecordsetClearFilters(id);
    } else if (command == u"RecordsetOpen") {
        result = m_db.RecordsetOpen(id, text(request, u"TableName"));
    } else if (command == u"RecordsetNew") {
        result = m_db.RecordsetNew(id, text(request, u"TableName"));
    } else if (command == u"RecordsetClose") {
        result = m_db.RecordsetClose(id);
    } else if (command == u"RecordsetHasChanged") {
        // For a yes or no question like this one the ReturnValue is itself the answer, so the
        // reply has no further tag.
        result = m_db.RecordsetHasChanged(id);
    } else if (command == u"RecordsetAddRow") {
        result = m_db.RecordsetAddRow(id, number(request, u"TransactionID"));
    } else if (command == u"RecordsetUpdate") {
        result = m_db.RecordsetUpdate(id, number(request, u"TransactionID"));
    } else if (command == u"RecordsetDeleteCurrentRow") {
        result = m_db.RecordsetDeleteCurrentRow(id, number(request, u"TransactionID"));
    } else if (command == u"RecordsetDeleteAll") {
        result = m_db.RecordsetDeleteAll(id, number(request, u"TransactionID"));
    } else if (command == u"RecordsetTrimToSize") {
        result = m_db.RecordsetTrimToSize(id, number(request, u"RecordCount"));
    } else if (command == u"RecordsetSetFieldValue") {
        result = m_db.RecordsetSetFieldValue(id, text(request, u"ColumnName"), text(request, u"ColumnValue"),
            number(request, u"TransactionID"));
    } else if (command == u"RecordsetGetFieldValue") {
        result = m_db.RecordsetGetFieldValue(id, text(request, u"ColumnName"), &out);
        put(u"ColumnValue", out);
    } else if (command == u"RecordsetMoveFirst") {
        result = m_db.RecordsetMoveFirst(id);
    } else if (command == u"RecordsetMoveNext") {
        result = m_db.RecordsetMoveNext(id);
    } else if (command == u"RecordsetMovePrev") {
        result = m_db.RecordsetMovePrev(id);
    } else if (command == u"RecordsetMoveLast") {
        result = m_db.RecordsetMoveLast(id);
    } else if (command == u"RecordsetCanBookmark") {
        result = m_db.RecordsetCanBookmark(id);
    } else if (command == u"RecordsetGetBookmark") {
        result = m_db.RecordsetGetBookmark(id, &count);
        // Parameters are looked up by their exact name, so the spelling with a capital M must be
        // the same here and in RecordsetSetBookmark.
        put(u"BookMark", vokString(count));
    } else if (command == u"RecordsetSetBookmark") {
        result = m_db.RecordsetSetBookmark(id, number(request, u"BookMark"));
    } else if (command == u"RecordsetFindRow") {
        result = m_db.RecordsetFindRow(id, text(request, u"ColumnName"), text(request, u"ColumnValue"));
    } else if (command == u"RecordsetGetRowCount" || command == u"RecordsetGetSelectedRowCount"
        || command == u"RecordsetGetFilteredCount") {
        // The three counts differ only in the engine call and share one reply tag.
        if (command == u"RecordsetGetRowCount")
            result = m_db.RecordsetGetRowCount(id, &count);
        else if (command == u"RecordsetGetSelectedRowCount")
            result = m_db.RecordsetGetSelectedRowCount(id, &count);
        else
            result = m_db.RecordsetGetFilteredCount(id, &count);
        put(u"RowCount", vokString(count));
    } else if (command == u"RecordsetSelectAllRows") {
        result = m_db.RecordsetSelectAllRows(id, flag(request, u"Select"));
    } else if (command == u"RecordsetSelectRowsRange") {
        result = m_db.RecordsetSelectRowsRange(id, number(request, u"StartIndex"), number(request, u"EndIndex"), flag(request, u"Select"));
    } else if (command == u"RecordsetSelectRow") {
        result = m_db.RecordsetSelectRow(id, number(request, u"RowIndex"), flag(request, u"Select"));
    } else if (command == u"RecordsetIsRowSelected") {
        result = m_db.RecordsetIsRowSelected(id, number(request, u"RowIndex"));
    } else if (command == u"RecordsetMoveToFirstSelectedRow") {
        result = m_db.RecordsetMoveToFirstSelectedRow(id);
    } else if (command == u"RecordsetMoveToNextSelectedRow") {
        result = m_db.RecordsetMoveToNextSelectedRow(id);
    } else if (command == u"RecordsetMoveToPrevSelectedRow") {
        result = m_db.RecordsetMoveToPrevSelectedRow(id);
    } else if (command == u"RecordsetMoveToLastSelectedRow") {
        result = m_db.RecordsetMoveToLastSelectedRow(id);
    } else if (command == u"RecordsetFilterByColumn") {
        result = m_db.RecordsetFilterByColumn(id, text(request, u"ColumnName"), text(request, u"ColumnValue"));
    } else if (command == u"RecordsetSort") {
        result = m_db.RecordsetSort(id, text(request, u"ColumnName"), flag(request, u"Ascending"));
    } else if (command == u"RecordsetGetLastErrorText") {
        result = m_db.RecordsetGetLastErrorText(id, &out);
        put(u"ErrorText", out);
    } else if (command == u"RecordsetGetFieldCount") {
        result = m_db.RecordsetGetFieldCount(id, &count);
        put(u"FieldCount", vokString(count));
    } else if (command == u"RecordsetGetFieldName") {
        result = m_db.RecordsetGetFieldName(id, number(request, u"FieldNumber"), &out);
        put(u"FieldName", out);
    } else if (command == u"RecordsetGetFieldInfo") {
        result = m_db.RecordsetGetFieldInfo(id, number(request, u"FieldNumber"), &out, &second, &count);
        // Name and type are optional in the reply; this server sends only the size and name.
        put(u"FieldSize", vokString(count));
        put(u"FieldName", out);
    } else if (command == u"RecordsetGetFieldSize") {
        result = m_db.RecordsetGetFieldSize(id, number(request, u"FieldNumber"), &count);
        put(u"FieldSize", vokString(count));
    } else if (command == u"RecordsetIsConnected") {
        result = m_db.RecordsetIsConnected(id);
    } else if (command == u"RecordsetIsCurrentRowLocked") {
        result = m_db.RecordsetIsCurrentRowLocked(id);
    } else if (command == u"RecordsetLockCurrentRecord") {
        result = m_db.RecordsetLockCurrentRecord(id);
    } else if (command == u"RecordsetUnlockCurrentRecord") {
        result = m_db.RecordsetUnlockCurrentRecord(id);
    } else if (command == u"RecordsetLockAll") {
        result = m_db.RecordsetLockAll(id);
    } else if (command == u"RecordsetUnlockAll") {
        result = m_db.RecordsetUnlockAll(id);
    }

    // Any result other than 0 is sent as true.
    std::u16string reply = u"<reply><ReturnValue>";
    reply += result ? u"true" : u"false";
    reply += u"</ReturnValue>";
    // Values go out only with a success, as a careful server would.
    for (const auto& [tag, value] : values) {
        if (!result && tag != u"Message")
            continue;
        // The tags are literals of this method and need no escaping; the values may hold any text
        // and do.
        reply += u"<" + tag + u">" + escape(std::u16string(value.getBuffer())) + u"</" + tag + u">";
    }
    return reply + u"</reply>";
}

// Reads the request that came on the connection and hands it to the server.
void handle(Server& server, int connection)
{
    // The request may arrive in several pieces, so bytes are gathered until the zero code unit is
    // found. If the client closes or the read fails before that, complete stays false and the
    // request is refused below.
    std::string bytes;
    char buffer[4096];
    bool complete = false;
    while (!complete) {
        ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        // Looks at the new bytes only, but starts at an even index so that a code unit split
        // between two reads is seen whole: with 5 bytes held and 3 more received, it starts at 4.
        // Steps of two also keep the bytes 41 00 00 01, two characters, from passing for a
        // terminator.
        for (std::size_t index = (bytes.size() - static_cast<std::size_t>(got)) & ~std::size_t { 1 }; index + 1 < bytes.size(); index += 2) {
            if (bytes[index] == 0 && bytes[index + 1] == 0) {
                // Cuts off the terminator and whatever followed it, as a connection carries one
                // request.
                bytes.resize(index);
                complete = true;
                break;
            }
        }
    }
    std::u16string text;
    // The mirror of sendAll, low byte first. The casts to unsigned char matter where char is
    // signed: the bytes E4 00 would otherwise give FFE4 instead of 00E4.
    for (std::size_t index = 0; index + 1 < bytes.size(); index += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[index]) | (static_cast<unsigned char>(bytes[index + 1]) << 8));
    Request request;
    if (complete && parseRequest(text, &request)) {
        // From here the server owns the connection and may have queued it or kept it for a unit,
        // so it is not closed here.
        server.take(connection, request);
        return;
    }
    sendAll(connection, u"<reply><ReturnValue>false</ReturnValue></reply>");
    ::close(connection);
}

}

int main(int argc, char** argv)
{
    // Two arguments, program name included, mean a server with units; the one other accepted form
    // has the switch as its third.
    bool withUnits = argc == 2;
    if (argc != 2 && !(argc == 3 && std::strcmp(argv[2], "--without-units") == 0)) {
        std::fprintf(stderr, "usage: %s SOCKET-PATH [--without-units]\n", argv[0]);
        return 2;
    }
    std::filesystem::path path(argv[1]);
    std::error_code ignored;
    // An error is ignored here because a directory that cannot be used makes bind fail below. The
    // parent directory, new or not, is then opened to its owner alone, and a socket file left by
    // an earlier run is removed, since bind fails on a path that exists.
    std::filesystem::create_directories(path.parent_path(), ignored);
    ::chmod(path.parent_path().c_str(), 0700);
    ::unlink(path.c_str());
    int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The address starts out zeroed and the copy leaves the last character alone, so the path is
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // The tests stop at the first call that fails, so errno below belongs to that call.
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 16) != 0) {
        std::fprintf(stderr, "cannot listen on %s: %s\n", path.c_str(), std::strerror(errno));
        return 1;
    }
    struct sigaction stop { };
    // The handler does nothing but set the flag. poll is not resumed after a signal: it returns
    // -1, and the loop then sees the flag and ends.
    stop.sa_handler = [](int) { s_stop = 1; };
    sigaction(SIGTERM, &stop, nullptr);
    // Written after listen and after the handler is in place, so whoever waits for it can connect
    // or send SIGTERM at once. The flush is needed because output to a pipe is buffered.
    std::printf("ready\n");
    std::fflush(stdout);
    Server server(withUnits);
    while (!s_stop) {
        // The unit's connection first: a client gone takes its unit back before anyone else's
        // request is answered.
        pollfd ready[2] = { { listener, POLLIN, 0 }, { server.unitConnection(), POLLIN, 0 } };
        if (::poll(ready, server.unitConnection() >= 0 ? 2 : 1, -1) <= 0)
            continue;
        // Any event counts as the end of the client, readable data included, because the requests
        // of a unit come on connections of their own. clientGone may serve a waiting begin and so
        // change the unit's connection; ready[1] is not used after this.
        if (server.unitConnection() >= 0 && ready[1].revents != 0)
            server.clientGone();
        // One connection is accepted per turn. Others wait in the listen queue, so the unit's
        // connection is looked at again before each of them.
        if (ready[0].revents & POLLIN) {
            int connection = ::accept(listener, nullptr, nullptr);
            if (connection >= 0)
                handle(server, connection);
        }
    }
    ::unlink(path.c_str());
    return 0;
}
