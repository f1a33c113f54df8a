/*
 * Runs vokDb as the client of a database server and checks that its calls are carried out there,
 * or fail in a defined way. Tests with TestServerProcess use a real server on a database file made
 * beforehand; tests with PipeTestServer script the replies and examine the requests sent. The
 * fixture records message boxes, so a test can tell an error shown to the user from one kept for
 * GetLastErrorText. The later tests cover units: writes between BeginTransaction and its commit or
 * rollback, which the server keeps or takes back as a whole.
 */
#include "FileDbTestSupport.h"

#include "PipeTestServer.h"
#include "framework/LocationRecord.h"
#include "framework/TableStructure.h"
#include "platform/MessageBox.h"
#include "support/TestServerProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace filedb_test;

namespace {

// Base of the tests here. Message boxes are answered by a script and recorded, so no test waits
// for a user and an unexpected box can be reported by its caption.
class ClientModeTest : public testing::Test {
protected:
    ClientModeTest()
        : m_guard(m_boxes)
    {
    }

    std::string lastCaption() const
    {
        // "(none)" keeps "no box was shown" apart from a box whose caption is empty, which does
        // occur.
        return m_boxes.asked().empty() ? std::string("(none)") : utf8(vokString(m_boxes.asked().back().caption.c_str()));
    }

    // Must stay declared before m_guard: members are built in this order and destroyed in reverse,
    // and the guard refers to the boxes.
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_guard;
};

std::string field(vokDb& db, int id, const char16_t* name)
{
    // The starting text reveals a call that answers 1 without delivering a value.
    vokString value(u"(unchanged)");
    EXPECT_EQ(db.RecordsetGetFieldValue(id, name, &value), 1) << utf8(vokString(name));
    return utf8(value);
}

// Sends a broad run of calls through one client, then stops the server and opens the file directly
// to see what was really stored. The steps build on each other, so a new step in the middle can
// shift positions and counts that later ones expect.
TEST_F(ClientModeTest, EverySlotReachesTheServersDatabase)
{
    DatabaseFiles files("shared");
    vokString path = files.path("shop.vdb");
    {
        Database local("shared");
        local.addTable(u"item", { { u"name", 20 }, { u"qty", 5 } });
        local.addRows(u"item", { { { u"name", u"a" }, { u"qty", u"1" } }, { { u"name", u"b" }, { u"qty", u"2" } }, { { u"name", u"c" }, { u"qty", u"3" } } });
        // The local program closes the database before the server starts, so the server finds a
        // complete file that no one else holds.
        ASSERT_EQ(local.db.CloseDatabase(), 1);
    }
    TestServerProcess server;
    ASSERT_TRUE(server.ready());

    vokDb client;
    // The second argument 1 selects client mode and the third names the server. The check at the
    // end passes 0 to open the same path directly.
    ASSERT_EQ(client.OpenDatabase(path, 1, u"127.0.0.1"), 1);
    EXPECT_EQ(client.IsConnected(), 0) << "client mode never sets the connected flag";
    EXPECT_TRUE(client.keepsTransactions());

    int id = 0;
    ASSERT_EQ(client.CreateRecordset(&id), 1);
    EXPECT_GE(id, 2301124);
    // Filters must be sent before the open. This one hides "b", so the recordset has the rows "a"
    // and "c" at positions 0 and 1, and the bookmark of "c" is 1.
    ASSERT_EQ(client.RecordsetAddFilterColumn(id, u"name", u"<>", u"b", 0, 0), 1);
    ASSERT_EQ(client.RecordsetOpen(id, u"item"), 1);
    EXPECT_EQ(client.RecordsetAddFilterColumn(id, u"name", u"=", u"x", 0, 0), 0) << "the server refuses filters now";
    int count = -1;
    ASSERT_EQ(client.RecordsetGetRowCount(id, &count), 1);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(client.RecordsetMoveFirst(id), 1);
    EXPECT_EQ(field(client, id, u"name"), "a");
    ASSERT_EQ(client.RecordsetMoveNext(id), 1);
    EXPECT_EQ(field(client, id, u"qty"), "3");
    EXPECT_EQ(client.RecordsetMoveNext(id), 0);
    int bookmark = -1;
    ASSERT_EQ(client.RecordsetGetBookmark(id, &bookmark), 1);
    EXPECT_EQ(bookmark, 1);
    ASSERT_EQ(client.RecordsetSetBookmark(id, 0), 1);
    EXPECT_EQ(client.RecordsetCanBookmark(id), 1);
    EXPECT_EQ(client.RecordsetHasChanged(id), 0);
    // The characters "<", "&" and ">" have a meaning in the request markup. They must be escaped
    // on the way out and restored by the server, which the final read of the file confirms.
    ASSERT_EQ(client.RecordsetSetFieldValue(id, u"name", u"a<&>z", -1), 1);
    EXPECT_EQ(client.RecordsetHasChanged(id), 1);
    // No update is sent between the edit of row 0 and this add, yet both "a<&>z" and "d" must be
    // in the file at the end.
    ASSERT_EQ(client.RecordsetAddRow(id, -1), 1);
    ASSERT_EQ(client.RecordsetSetFieldValue(id, u"name", u"d", -1), 1);
    ASSERT_EQ(client.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(client.RecordsetFindRow(id, u"name", u"C"), 1);
    EXPECT_EQ(field(client, id, u"name"), "c");
    ASSERT_EQ(client.RecordsetSelectRow(id, 0, 1), 1);
    EXPECT_EQ(client.RecordsetIsRowSelected(id, 0), 1);
    EXPECT_EQ(client.RecordsetIsRowSelected(id, 1), 0);
    ASSERT_EQ(client.RecordsetGetSelectedRowCount(id, &count), 1);
    EXPECT_EQ(count, 1);
    // The last argument 0 sorts downwards: of "a<&>z", "c" and "d", the last comes first.
    ASSERT_EQ(client.RecordsetSort(id, u"name", 0), 1);
    ASSERT_EQ(client.RecordsetMoveFirst(id), 1);
    EXPECT_EQ(field(client, id, u"name"), "d");
    ASSERT_EQ(client.RecordsetGetFieldCount(id, &count), 1);
    // The table was made with two columns, but the recordset counts four. The two others come
    // first, so "name" is field 2 and "qty" field 3.
    EXPECT_EQ(count, 4);
    vokString name;
    ASSERT_EQ(client.RecordsetGetFieldName(id, 2, &name), 1);
    EXPECT_EQ(utf8(name), "name");
    vokString type(u"stale");
    int size = 0;
    ASSERT_EQ(client.RecordsetGetFieldInfo(id, 3, &name, &type, &size), 1);
    EXPECT_EQ(utf8(name), "qty");
    EXPECT_EQ(utf8(type), "") << "a reply without FieldType gives an empty type";
    EXPECT_EQ(size, 5);
    EXPECT_EQ(client.RecordsetIsConnected(id), 1);
    ASSERT_EQ(client.RecordsetClose(id), 1);
    EXPECT_EQ(client.RecordsetIsConnected(id), 0);
    EXPECT_EQ(client.RecordsetMoveFirst(id), 0) << "the server forgot the id";
    vokString unchanged(u"kept");
    // A failed read through the server leaves the caller's string as it was.
    EXPECT_EQ(client.RecordsetGetFieldValue(id, u"name", &unchanged), 0);
    EXPECT_EQ(utf8(unchanged), "kept");

    ASSERT_EQ(client.AppendTable(u"other"), 1);
    ASSERT_EQ(client.AppendColumn(u"item", u"extra", 4, 100, 8, 0, 0, 0, 0, 0, vokString()), 1);

    // Operations that are not forwarded.
    std::vector<LocationRecord> locations;
    // These calls answer 0 in client mode without showing a message box. Closing the database
    // still answers 1.
    EXPECT_EQ(client.GetLocations(&locations), 0);
    TableStructure structure;
    EXPECT_EQ(client.GetTableInformation(&structure, u"item"), 0);
    std::vector<vokString> tables;
    EXPECT_EQ(client.getTablesList(&tables), 0);
    EXPECT_EQ(client.RestoreDatabase(vokString()), 0);
    EXPECT_EQ(client.CloseDatabase(), 1);
    EXPECT_TRUE(m_boxes.asked().empty()) << lastCaption();

    // The server has to let go of the file before it is opened directly below.
    server.stop();
    Database check("shared-check");
    ASSERT_EQ(check.db.CloseDatabase(), 1);
    ASSERT_EQ(check.db.OpenDatabase(path, 0, vokString()), 1) << check.lastError();
    int localId = check.open(u"item");
    // This open has no filter, so "b" appears again. The rows are in stored order, as the sort
    // applied just to the client's recordset.
    EXPECT_EQ(check.column(localId, u"name"), (std::vector<std::string> { "a<&>z", "b", "c", "d" }));
    ASSERT_EQ(check.db.RecordsetClose(localId), 1);
    ASSERT_EQ(check.db.getTablesList(&tables), 1);
    // The test knows of "item" and "other"; the third table belongs to the database itself.
    EXPECT_EQ(tables.size(), 3u);
    std::vector<vokString> columns;
    ASSERT_EQ(check.db.getTableColumnsList(u"item", &columns), 1);
    EXPECT_EQ(utf8(columns.back()), "extra");
}

// Two clients stand for two programs. A row lock taken by one must refuse the other until it is
// released, either by an unlock or by closing the recordset.
TEST_F(ClientModeTest, TwoProgramsOnTheServerCannotHoldOneRowAtOnce)
{
    DatabaseFiles files("twoprograms");
    vokString path = files.path("shop.vdb");
    {
        Database local("twoprograms");
        local.addTable(u"item", { { u"name", 20 }, { u"qty", 5 } });
        local.addRows(u"item", { { { u"name", u"a" }, { u"qty", u"10" } } });
        ASSERT_EQ(local.db.CloseDatabase(), 1);
    }
    TestServerProcess server;
    ASSERT_TRUE(server.ready());
    vokDb first;
    vokDb second;
    ASSERT_EQ(first.OpenDatabase(path, 1, u"127.0.0.1"), 1);
    ASSERT_EQ(second.OpenDatabase(path, 1, u"127.0.0.1"), 1);
    // Leaves each client on the first row, the single row a=10, so that both lock the same record.
    auto openItem = [](vokDb& client) {
        int id = 0;
        EXPECT_EQ(client.CreateRecordset(&id), 1);
        EXPECT_EQ(client.RecordsetOpen(id, u"item"), 1);
        EXPECT_EQ(client.RecordsetMoveFirst(id), 1);
        return id;
    };
    int one = openItem(first);
    int two = openItem(second);
    ASSERT_EQ(first.RecordsetLockCurrentRecord(one), 1);
    EXPECT_EQ(second.RecordsetLockCurrentRecord(two), 0) << "the first program holds the row";
    ASSERT_EQ(first.RecordsetSetFieldValue(one, u"qty", u"11", -1), 1);
    ASSERT_EQ(first.RecordsetUpdate(one, -1), 1);
    ASSERT_EQ(first.RecordsetUnlockCurrentRecord(one), 1);
    ASSERT_EQ(second.RecordsetLockCurrentRecord(two), 1);
    // The second client opened its recordset before the write and had seen 10 stored. Getting 11
    // shows that taking the lock reads the row afresh, so a change is not based on an old value.
    EXPECT_EQ(field(second, two, u"qty"), "11") << "read under the lock, after the first program's write";
    EXPECT_EQ(first.RecordsetLockCurrentRecord(one), 0);
    ASSERT_EQ(second.RecordsetClose(two), 1);
    EXPECT_EQ(first.RecordsetLockCurrentRecord(one), 1) << "the close released the row";
    ASSERT_EQ(first.RecordsetClose(one), 1);
    EXPECT_TRUE(m_boxes.asked().empty()) << lastCaption();
}

TEST_F(ClientModeTest, RefusedOpenShowsTheServersMessage)
{
    TestServerProcess server;
    ASSERT_TRUE(server.ready());
    vokDb client;
    EXPECT_EQ(client.OpenDatabase(u"C:\\nowhere\\missing.vdb", 1, u"srv"), 0);
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_EQ(lastCaption(), "");
    // Searching backwards from position 0 can match at the start alone, so this tests for a prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(utf8(vokString(m_boxes.asked()[0].text.c_str())).rfind("Error opening the database file: C:\\nowhere\\missing.vdb", 0), 0u);
}

// With no server running, each forwarded call must answer 0, leave its output arguments alone and
// show one box with the address.
TEST_F(ClientModeTest, WithoutAServerEveryForwardedOperationFails)
{
    vokDb client;
    EXPECT_EQ(client.OpenDatabase(u"C:\\d\\a.vdb", 1, u"10.1.2.3"), 0);
    int id = 77;
    int count = 5;
    vokString value(u"kept");
    struct Case {
        const char* name;
        int result;
    };
    // The calls run while this table is being built, in the order listed; the loop below merely
    // looks at their results.
    const Case cases[] = {
        { "CreateRecordset", client.CreateRecordset(&id) },
        { "RecordsetOpen", client.RecordsetOpen(5, u"item") },
        { "RecordsetGetRowCount", client.RecordsetGetRowCount(5, &count) },
        { "RecordsetGetFieldValue", client.RecordsetGetFieldValue(5, u"name", &value) },
        { "RecordsetUpdate", client.RecordsetUpdate(5, -1) },
        { "RecordsetLockAll", client.RecordsetLockAll(5) },
        { "AppendTable", client.AppendTable(u"t") },
        { "RebuildDatabase", client.RebuildDatabase() },
        { "BackupDatabase", client.BackupDatabase(u"D") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, 0);
    }
    EXPECT_EQ(id, 77);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(utf8(value), "kept");
    // One box for each entry and one for the failed open. The address was kept from that open,
    // since the later calls show it too.
    ASSERT_EQ(m_boxes.asked().size(), std::size(cases) + 1);
    for (const auto& box : m_boxes.asked()) {
        EXPECT_EQ(utf8(vokString(box.text.c_str())), "10.1.2.3");
        EXPECT_EQ(utf8(vokString(box.caption.c_str())), "Error connecting to the db server at IP address:");
    }
}

// The replies are used up in order, one per request: the open, then CreateRecordset,
// RecordsetGetFieldInfo, RecordsetGetRowCount twice and RecordsetHasChanged. Adding a call means
// adding its reply at the same place.
TEST_F(ClientModeTest, MissingReplyValuesFailTheOperation)
{
    PipeTestServer server({
        { ScriptedAnswer::Action::Reply, u"<ReturnValue>true</ReturnValue>" },
        { ScriptedAnswer::Action::Reply, u"<ReturnValue>true</ReturnValue>" },
        { ScriptedAnswer::Action::Reply, u"<ReturnValue>true</ReturnValue><FieldSize>12</FieldSize>" },
        { ScriptedAnswer::Action::Reply, u"<ReturnValue>TRUE</ReturnValue><RowCount>9</RowCount>" },
        { ScriptedAnswer::Action::Reply, u"<ReturnValue>yes</ReturnValue><RowCount>9</RowCount>" },
        { ScriptedAnswer::Action::Reply, u"<ReturnValue></ReturnValue>" },
    });
    vokDb client;
    ASSERT_EQ(client.OpenDatabase(u"C:\\d\\a.vdb", 1, u"srv"), 1);
    int id = 77;
    EXPECT_EQ(client.CreateRecordset(&id), 0) << "a true reply without RecordsetID";
    EXPECT_EQ(id, 77);
    vokString name(u"stale");
    vokString type(u"stale");
    int size = 0;
    // Here the values that the reply leaves out do not fail the call. The size is taken as 12, and
    // both strings are emptied so that no stale text remains.
    EXPECT_EQ(client.RecordsetGetFieldInfo(5, 0, &name, &type, &size), 1);
    EXPECT_EQ(size, 12);
    EXPECT_EQ(utf8(name), "");
    EXPECT_EQ(utf8(type), "");
    int count = 0;
    // "TRUE" counts as true whatever its case. In the next reply "yes" does not, so the RowCount
    // of 9 beside it is ignored and count stays 0.
    EXPECT_EQ(client.RecordsetGetRowCount(5, &count), 1);
    EXPECT_EQ(count, 9);
    count = 0;
    EXPECT_EQ(client.RecordsetGetRowCount(5, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(client.RecordsetHasChanged(5), 0);
    server.stop();
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 6u);
    // An open sends its element for parameters even though it has none. The number and order of
    // elements are compared literally, so any change to the request format shows here.
    EXPECT_EQ(vokString(requests[0].c_str()).toUtf8(),
        "<request><database>C:\\d\\a.vdb</database><command>OpenDatabase</command><parameters></parameters></request>");
    EXPECT_EQ(vokString(requests[2].c_str()).toUtf8(),
        "<request><database>C:\\d\\a.vdb</database><command>RecordsetGetFieldInfo</command><parameters>"
        "<RecordsetID>5</RecordsetID><FieldNumber>0</FieldNumber></parameters></request>");
}

// A count must consist of digits, with blanks allowed around it, and fit an int. 2147483647 is the
// largest accepted value; 2147483648, one more, fails like "12x" or "-3". On failure the caller's
// 5 is kept.
TEST_F(ClientModeTest, ANumberThatIsNoWholeNumberFailsTheOperation)
{
    struct Case {
        const char16_t* value;
        int result;
        int count;
    };
    const Case cases[] = {
        { u"9", 1, 9 },
        { u" 12 ", 1, 12 },
        { u"2147483647", 1, 2147483647 },
        { u"", 0, 5 },
        { u"abc", 0, 5 },
        { u"12x", 0, 5 },
        { u"-3", 0, 5 },
        { u"1.5", 0, 5 },
        { u"2147483648", 0, 5 },
        { u"99999999999999999999", 0, 5 },
    };
    // The first reply serves the open; after it comes one reply per case, in the order in which
    // the loop below asks.
    std::vector<ScriptedAnswer> answers { { ScriptedAnswer::Action::Reply, u"<ReturnValue>true</ReturnValue>" } };
    for (const Case& c : cases)
        answers.push_back({ ScriptedAnswer::Action::Reply,
            std::u16string(u"<ReturnValue>true</ReturnValue><RowCount>") + c.value + u"</RowCount>" });
    PipeTestServer server(answers);
    vokDb client;
    ASSERT_EQ(client.OpenDatabase(u"C:\\d\\a.vdb", 1, u"srv"), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(vokString(c.value)));
        int count = 5;
        EXPECT_EQ(client.RecordsetGetRowCount(5, &count), c.result);
        EXPECT_EQ(count, c.count);
    }
}

// A database of the test root with the table item (name, qty) holding the row a=10.
vokString itemDatabase(const std::string& name)
{
    Database local(name);
    local.addTable(u"item", { { u"name", 20 }, { u"qty", 5 } });
    local.addRows(u"item", { { { u"name", u"a" }, { u"qty", u"10" } } });
    // The file is closed before its path is handed out, so that a server can open it.
    EXPECT_EQ(local.db.CloseDatabase(), 1);
    return local.path;
}

// The rows of item as "name=qty", in move order.
std::vector<std::string> items(vokDb& db)
{
    std::vector<std::string> rows;
    int id = 0;
    // The odd row makes a failed open visible in the comparison, where an empty list could be
    // taken for an empty table.
    if (!db.CreateRecordset(&id) || !db.RecordsetOpen(id, u"item"))
        return { "(item cannot be read)" };
    for (int more = db.RecordsetMoveFirst(id); more; more = db.RecordsetMoveNext(id))
        rows.push_back(field(db, id, u"name") + "=" + field(db, id, u"qty"));
    (void)db.RecordsetClose(id);
    return rows;
}

// The writes of one document: a new row b=1 and a=9.
bool writeDocument(vokDb& db)
{
    int added = 0;
    int changed = 0;
    // The chain stops at the first failure and then answers false. The filter is set before the
    // open, as the server requires, and leaves "a" as the one row to change. Nothing is committed
    // here: whether the writes last is decided by the unit the caller has begun.
    return db.CreateRecordset(&added) && db.RecordsetNew(added, u"item") && db.RecordsetAddRow(added, -1)
        && db.RecordsetSetFieldValue(added, u"name", u"b", -1) && db.RecordsetSetFieldValue(added, u"qty", u"1", -1)
        && db.RecordsetUpdate(added, -1) && db.RecordsetClose(added) && db.CreateRecordset(&changed)
        && db.RecordsetAddFilterColumn(changed, u"name", u"=", u"a", 0, 0) && db.RecordsetOpen(changed, u"item")
        && db.RecordsetMoveFirst(changed) && db.RecordsetSetFieldValue(changed, u"qty", u"9", -1)
        && db.RecordsetUpdate(changed, -1) && db.RecordsetClose(changed);
}

std::string lastError(vokDb& db)
{
    vokString text;
    (void)db.GetLastErrorText(&text);
    return utf8(text);
}

// Opens the database through the server and begins a unit.
testing::AssertionResult openWithUnit(vokDb& client, const vokString& path)
{
    // The two failures are told apart because a refused BeginTransaction leaves its reason in the
    // error text.
    if (client.OpenDatabase(path, 1, u"srv") != 1)
        return testing::AssertionFailure() << "the database does not open";
    if (client.BeginTransaction(-1) != 1)
        return testing::AssertionFailure() << lastError(client);
    return testing::AssertionSuccess();
}

// The stored rows without and with the writes of writeDocument. The changed row keeps its place
// and the new one follows it.
const std::vector<std::string> kBefore { "a=10" };
const std::vector<std::string> kAfter { "a=9", "b=1" };

// The server keeps a unit's writes only when it is committed: a rollback, a close, or the end of
// the program that holds it (its connection closes) takes them all back, and another program
// reading afterwards sees the database as before.
TEST_F(ClientModeTest, TheServerKeepsAUnitOnlyWhenItIsCommitted)
{
    vokString path = itemDatabase("units");
    TestServerProcess server;
    ASSERT_TRUE(server.ready());
    enum class Ending { Rollback,
        Close,
        ProgramEnds,
        Commit };
    struct Case {
        const char* name;
        Ending ending;
        std::vector<std::string> stored;
    };
    // The commit has to come last. The cases share one file, and the ones before it expect to find
    // a=10 still there.
    const Case cases[] = {
        { "rollback", Ending::Rollback, kBefore },
        { "close", Ending::Close, kBefore },
        { "the program ends", Ending::ProgramEnds, kBefore },
        { "commit", Ending::Commit, kAfter },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held by pointer so that the client can be destroyed in the middle of the loop, which is
        // how the case of the ending program closes its connection.
        auto client = std::make_unique<vokDb>();
        ASSERT_TRUE(openWithUnit(*client, path));
        // The refused second begin must not disturb the unit that is already running; the writes
        // that follow still belong to it.
        EXPECT_EQ(client->BeginTransaction(-1), 0) << "one unit at a time";
        ASSERT_TRUE(writeDocument(*client));
        if (c.ending == Ending::Rollback) {
            EXPECT_EQ(client->RollbackTransaction(-1), 1) << lastError(*client);
        } else if (c.ending == Ending::Close) {
            EXPECT_EQ(client->CloseDatabase(), 1);
        } else if (c.ending == Ending::Commit) {
            EXPECT_EQ(client->CommitTransaction(-1), 1) << lastError(*client);
        }
        // For the case "the program ends" this is the ending itself, as no call was made to finish
        // the unit. The reader is opened afterwards, so its rows show what the server kept.
        client.reset();
        vokDb reader;
        ASSERT_EQ(reader.OpenDatabase(path, 1, u"srv"), 1);
        EXPECT_EQ(items(reader), c.stored);
    }
    server.stop();
    Database check("units-check");
    ASSERT_EQ(check.db.CloseDatabase(), 1);
    ASSERT_EQ(check.db.OpenDatabase(path, 0, vokString()), 1) << check.lastError();
    // Read without the server, so the result cannot come from something the server merely held in
    // memory.
    EXPECT_EQ(items(check.db), kAfter) << "the commit reached the file";
    EXPECT_TRUE(m_boxes.asked().empty()) << lastCaption();
}

// While one program holds a unit, another's requests wait for its end: they never see writes
// that are then taken back.
TEST_F(ClientModeTest, AnotherProgramWaitsUntilTheUnitHasEnded)
{
    vokString path = itemDatabase("waits");
    TestServerProcess server;
    ASSERT_TRUE(server.ready());
    vokDb writer;
    ASSERT_TRUE(openWithUnit(writer, path));
    ASSERT_TRUE(writeDocument(writer));

    // Atomic because both threads use it. The two plain variables below are written by the other
    // thread and read after the join.
    std::atomic<bool> ended { false };
    bool answeredAfterTheEnd = false;
    std::vector<std::string> seen;
    std::thread other([&] {
        vokDb reader;
        if (reader.OpenDatabase(path, 1, u"srv"))
            seen = items(reader);
        answeredAfterTheEnd = ended;
    });
    // Gives the reader time to send its request while the unit is held. If the reader starts late,
    // the test still passes; the wait can miss an early answer but cannot cause a false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Set before the rollback, not after it: the reader may be answered as soon as the unit ends,
    // and would otherwise find the flag still false.
    ended = true;
    EXPECT_EQ(writer.RollbackTransaction(-1), 1) << lastError(writer);
    other.join();
    EXPECT_TRUE(answeredAfterTheEnd) << "the other program was answered while the unit was held";
    EXPECT_EQ(seen, kBefore);
}

// A server that stops while it holds a unit leaves it to its journal. The program that held the
// unit sends nothing more of it and its commit says that nothing was saved; the server's next
// run refuses the old unit's id and, at its opening of the database, takes the unit back.
TEST_F(ClientModeTest, AUnitOfAServerThatStoppedIsTakenBack)
{
    vokString path = itemDatabase("stopped");
    TestServerProcess server;
    ASSERT_TRUE(server.ready());
    vokDb client;
    ASSERT_TRUE(openWithUnit(client, path));
    int id = 0;
    ASSERT_EQ(client.CreateRecordset(&id), 1);
    ASSERT_EQ(client.RecordsetNew(id, u"item"), 1);
    ASSERT_EQ(client.RecordsetAddRow(id, -1), 1);
    ASSERT_EQ(client.RecordsetSetFieldValue(id, u"name", u"b", -1), 1);
    ASSERT_EQ(client.RecordsetUpdate(id, -1), 1);

    // The unit is neither committed nor rolled back at this point, and its new row b has already
    // been sent with an update.
    server.kill();
    ASSERT_TRUE(server.start());
    EXPECT_EQ(client.RecordsetUpdate(id, -1), 0) << "nothing of the unit goes to the new run";
    EXPECT_EQ(client.CommitTransaction(-1), 0);
    EXPECT_NE(lastError(client).find("nothing of it was saved"), std::string::npos) << lastError(client);
    // The lost unit is reported through the error text alone; no box is shown.
    EXPECT_TRUE(m_boxes.asked().empty()) << lastCaption();

    vokDb reader;
    ASSERT_EQ(reader.OpenDatabase(path, 1, u"srv"), 1);
    // This request is built by hand because the client itself sends nothing more of a lost unit.
    // It carries a unit id that the new run has not given out.
    pipeRequest stale(path);
    stale.setCommand(u"CreateRecordset");
    stale.addParameter(u"UnitID", u"4-5-6");
    vokString returnValue;
    ASSERT_EQ(getReturnValue(sendPipeRequest(stale, u"srv"), &returnValue), 1);
    EXPECT_EQ(utf8(returnValue), "false") << "a unit the server does not hold";
    // The row b that was updated before the server was killed must be gone.
    EXPECT_EQ(items(reader), kBefore);

    // The client goes on without opening the database again; losing a unit does not spoil its
    // connection data.
    ASSERT_EQ(client.BeginTransaction(-1), 1) << "the next unit starts on the new run";
    ASSERT_TRUE(writeDocument(client));
    ASSERT_EQ(client.CommitTransaction(-1), 1) << lastError(client);
    EXPECT_EQ(items(reader), kAfter);
}

// The requests of a unit carry its id; the end of the unit answers as the server did, or says
// what is known when the server did not answer.
TEST_F(ClientModeTest, TheEndOfAUnitAnswersWhatTheServerSaid)
{
    const std::u16string kTrue = u"<ReturnValue>true</ReturnValue>";
    struct Case {
        const char* name;
        bool unitKeptOpen;
        const char16_t* command;
        ScriptedAnswer end;
        int result;
        const char* reason;
    };
    // An unanswered commit fails, as the outcome is unknown. An unanswered rollback succeeds,
    // because a unit whose connection has ended is taken back anyway.
    const Case cases[] = {
        { "commit made", true, u"CommitTransaction", { ScriptedAnswer::Action::Reply, kTrue }, 1, "" },
        { "commit refused", true, u"CommitTransaction",
            { ScriptedAnswer::Action::Reply, u"<ReturnValue>false</ReturnValue><Message>the disk is full</Message>" }, 0,
            "CommitTransaction: the disk is full" },
        { "commit not answered", true, u"CommitTransaction", { ScriptedAnswer::Action::CloseBeforeReading, u"" }, 0,
            "whether the transaction was saved is not known" },
        { "rollback not answered", true, u"RollbackTransaction", { ScriptedAnswer::Action::CloseBeforeReading, u"" }, 1, "" },
        { "rollback refused", true, u"RollbackTransaction",
            { ScriptedAnswer::Action::Reply, u"<ReturnValue>false</ReturnValue><Message>cannot write</Message>" }, 0,
            "RollbackTransaction: cannot write" },
        { "unit ended by the server", false, u"CommitTransaction", { ScriptedAnswer::Action::Reply, kTrue }, 0,
            "nothing of it was saved" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        // Four replies for four requests: the open, the begin, RecordsetMoveFirst and the end of
        // the unit. The begin reply either keeps its connection open for the unit or closes it,
        // which is how the server ends the unit early.
        PipeTestServer server({
            { ScriptedAnswer::Action::Reply, kTrue },
            { c.unitKeptOpen ? ScriptedAnswer::Action::ReplyKeepingOpen : ScriptedAnswer::Action::Reply,
                u"<ReturnValue>true</ReturnValue><UnitID>u&amp;7</UnitID>" },
            { ScriptedAnswer::Action::Reply, kTrue },
            c.end,
        });
        vokDb client;
        ASSERT_EQ(client.OpenDatabase(u"C:\\d\\a.vdb", 1, u"srv"), 1);
        ASSERT_EQ(client.BeginTransaction(7), 1);
        // The server's end of the unit's connection reaches the client before its next request
        // (the reply can be read before the server has closed).
        if (!c.unitKeptOpen) {
            // Counts two closed connections, that of the open and that of the begin.
            ASSERT_TRUE(testing_support::waitUntil([&] { return server.closed() >= 2; }));
        }
        EXPECT_EQ(client.RecordsetMoveFirst(5), c.unitKeptOpen ? 1 : 0);
        // Compared as a string_view, because two plain character pointers would be compared by
        // address.
        bool commit = std::u16string_view(c.command) == u"CommitTransaction";
        EXPECT_EQ(commit ? client.CommitTransaction(7) : client.RollbackTransaction(7), c.result);
        if (c.result == 0) {
            EXPECT_NE(lastError(client).find(c.reason), std::string::npos) << lastError(client);
        }
        // A unit is over after its end was tried, whatever the outcome: a second commit answers 0
        // even where the first was refused.
        EXPECT_EQ(client.CommitTransaction(7), 0) << "the unit has ended";
        server.stop();
        auto requests = server.requests();
        ASSERT_GE(requests.size(), 2u);
        EXPECT_EQ(utf8(vokString(requests[1].c_str())), "<request><database>C:\\d\\a.vdb</database><command>BeginTransaction</command>"
                                                        "<parameters><TransactionID>7</TransactionID></parameters></request>");
        if (!c.unitKeptOpen) {
            // The client has noticed the closed connection by itself, so neither the move nor the
            // commit was sent.
            EXPECT_EQ(requests.size(), 2u) << "no request of a unit the server has ended goes out";
            continue;
        }
        ASSERT_GE(requests.size(), 3u);
        // The id arrives escaped as "u&amp;7" and means "u&7". It must be decoded once and escaped
        // once: sending it on without decoding would give "u&amp;amp;7" here.
        EXPECT_EQ(utf8(vokString(requests[2].c_str())), "<request><database>C:\\d\\a.vdb</database><command>RecordsetMoveFirst</command>"
                                                        "<parameters><RecordsetID>5</RecordsetID><UnitID>u&amp;7</UnitID></parameters></request>");
        // A connection closed before reading leaves no recorded request, so the fourth one is
        // checked just for the cases in which the server replied.
        if (c.end.action == ScriptedAnswer::Action::Reply) {
            ASSERT_EQ(requests.size(), 4u);
            EXPECT_EQ(utf8(vokString(requests[3].c_str())), "<request><database>C:\\d\\a.vdb</database><command>" + utf8(vokString(c.command)) + "</command><parameters><TransactionID>7</TransactionID><UnitID>u&amp;7</UnitID></parameters></request>");
        }
    }
}

// A server that answers BeginTransaction as a request it does not know keeps no units: the
// client then says that a save is not one unit, until the database is opened again. A refusal
// with a reason, or no answer at all, says nothing of the kind.
TEST_F(ClientModeTest, AServerThatDoesNotKnowUnitsMakesSavesNotOneUnit)
{
    struct Case {
        const char* name;
        ScriptedAnswer begin;
        bool keepsTransactions;
        const char* reason;
    };
    // The error text alone does not decide the outcome. A bare "false", a reply without
    // ReturnValue, and "true" without a UnitID all mean that units are unknown; a refusal with a
    // Message, or silence, leaves keepsTransactions true.
    const Case cases[] = {
        { "false", { ScriptedAnswer::Action::Reply, u"<ReturnValue>false</ReturnValue>" }, false, "does not keep transactions" },
        { "no ReturnValue", { ScriptedAnswer::Action::Reply, u"<reply><Error>unknown request</Error></reply>" }, false,
            "does not keep transactions" },
        { "true without a unit", { ScriptedAnswer::Action::Reply, u"<ReturnValue>true</ReturnValue>" }, false,
            "does not keep transactions" },
        { "a refusal with its reason",
            { ScriptedAnswer::Action::Reply, u"<ReturnValue>false</ReturnValue><Message>the journal cannot be made</Message>" },
            true, "BeginTransaction: the journal cannot be made" },
        { "no answer", { ScriptedAnswer::Action::CloseBeforeReading, u"" }, true, "could not be reached" },
    };
    const std::u16string kTrue = u"<ReturnValue>true</ReturnValue>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third reply is meant for the second open. The commit in between must not send a
        // request, or it would use up that reply.
        PipeTestServer server({ { ScriptedAnswer::Action::Reply, kTrue }, c.begin, { ScriptedAnswer::Action::Reply, kTrue } });
        vokDb client;
        ASSERT_EQ(client.OpenDatabase(u"C:\\d\\a.vdb", 1, u"srv"), 1);
        EXPECT_TRUE(client.keepsTransactions());
        EXPECT_EQ(client.BeginTransaction(-1), 0);
        // The flag is true after the open and changes through the answer to BeginTransaction, so a
        // caller should ask again after a failed begin.
        EXPECT_EQ(client.keepsTransactions(), c.keepsTransactions);
        EXPECT_NE(lastError(client).find(c.reason), std::string::npos) << lastError(client);
        EXPECT_EQ(client.CommitTransaction(-1), 0) << "no unit was begun";
        // Opening again clears what was learned about the server, even on the same client object.
        ASSERT_EQ(client.OpenDatabase(u"C:\\d\\a.vdb", 1, u"srv"), 1);
        EXPECT_TRUE(client.keepsTransactions()) << "the server may know units by now";
    }
}
}
