#include "FileDbTestSupport.h"

#include "PipeTestServer.h"
#include "framework/LocationRecord.h"
#include "framework/TableStructure.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace filedb_test;

namespace {

// The test server in a process of its own, answering from the database files under the test
// root.
class ServerProcess {
public:
    ServerProcess()
    {
        int output[2];
        if (pipe(output) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            std::string socket = PipeTestServer::socketPath().string();
            execl(VOKDB_TEST_SERVER, VOKDB_TEST_SERVER, socket.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(output[1]);
        char ready[6] {};
        m_ready = read(output[0], ready, 5) == 5 && std::string(ready) == "ready";
        close(output[0]);
    }
    ~ServerProcess() { stop(); }

    bool ready() const { return m_ready; }

    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid { -1 };
    bool m_ready { false };
};

class ClientModeTest : public testing::Test {
protected:
    ClientModeTest()
        : m_guard(m_boxes)
    {
    }

    std::string lastCaption() const
    {
        return m_boxes.asked().empty() ? std::string("(none)") : utf8(vokString(m_boxes.asked().back().caption.c_str()));
    }

    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_guard;
};

std::string field(vokDb& db, int id, const char16_t* name)
{
    vokString value(u"(unchanged)");
    EXPECT_EQ(db.RecordsetGetFieldValue(id, name, &value), 1) << utf8(vokString(name));
    return utf8(value);
}

TEST_F(ClientModeTest, EverySlotReachesTheServersDatabase)
{
    DatabaseFiles files("shared");
    vokString path = files.path("shop.vdb");
    {
        Database local("shared");
        local.addTable(u"item", { { u"name", 20 }, { u"qty", 5 } });
        local.addRows(u"item", { { { u"name", u"a" }, { u"qty", u"1" } }, { { u"name", u"b" }, { u"qty", u"2" } }, { { u"name", u"c" }, { u"qty", u"3" } } });
        ASSERT_EQ(local.db.CloseDatabase(), 1);
    }
    ServerProcess server;
    ASSERT_TRUE(server.ready());

    vokDb client;
    ASSERT_EQ(client.OpenDatabase(path, 1, u"127.0.0.1"), 1);
    EXPECT_EQ(client.IsConnected(), 0) << "client mode never sets the connected flag";
    EXPECT_FALSE(client.keepsTransactions()) << "the server's protocol carries no transactions";

    int id = 0;
    ASSERT_EQ(client.CreateRecordset(&id), 1);
    EXPECT_GE(id, 2301124);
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
    ASSERT_EQ(client.RecordsetSetFieldValue(id, u"name", u"a<&>z", -1), 1);
    EXPECT_EQ(client.RecordsetHasChanged(id), 1);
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
    ASSERT_EQ(client.RecordsetSort(id, u"name", 0), 1);
    ASSERT_EQ(client.RecordsetMoveFirst(id), 1);
    EXPECT_EQ(field(client, id, u"name"), "d");
    ASSERT_EQ(client.RecordsetGetFieldCount(id, &count), 1);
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
    EXPECT_EQ(client.RecordsetGetFieldValue(id, u"name", &unchanged), 0);
    EXPECT_EQ(utf8(unchanged), "kept");

    ASSERT_EQ(client.AppendTable(u"other"), 1);
    ASSERT_EQ(client.AppendColumn(u"item", u"extra", 4, 100, 8, 0, 0, 0, 0, 0, vokString()), 1);

    // Operations that are not forwarded.
    std::vector<LocationRecord> locations;
    EXPECT_EQ(client.GetLocations(&locations), 0);
    TableStructure structure;
    EXPECT_EQ(client.GetTableInformation(&structure, u"item"), 0);
    std::vector<vokString> tables;
    EXPECT_EQ(client.getTablesList(&tables), 0);
    EXPECT_EQ(client.BeginTransaction(-1), 0);
    EXPECT_EQ(client.RestoreDatabase(vokString()), 0);
    EXPECT_EQ(client.CloseDatabase(), 1);
    EXPECT_TRUE(m_boxes.asked().empty()) << lastCaption();

    server.stop();
    Database check("shared-check");
    ASSERT_EQ(check.db.CloseDatabase(), 1);
    ASSERT_EQ(check.db.OpenDatabase(path, 0, vokString()), 1) << check.lastError();
    int localId = check.open(u"item");
    EXPECT_EQ(check.column(localId, u"name"), (std::vector<std::string> { "a<&>z", "b", "c", "d" }));
    ASSERT_EQ(check.db.RecordsetClose(localId), 1);
    ASSERT_EQ(check.db.getTablesList(&tables), 1);
    EXPECT_EQ(tables.size(), 3u);
    std::vector<vokString> columns;
    ASSERT_EQ(check.db.getTableColumnsList(u"item", &columns), 1);
    EXPECT_EQ(utf8(columns.back()), "extra");
}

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
    ServerProcess server;
    ASSERT_TRUE(server.ready());
    vokDb first;
    vokDb second;
    ASSERT_EQ(first.OpenDatabase(path, 1, u"127.0.0.1"), 1);
    ASSERT_EQ(second.OpenDatabase(path, 1, u"127.0.0.1"), 1);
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
    EXPECT_EQ(field(second, two, u"qty"), "11") << "read under the lock, after the first program's write";
    EXPECT_EQ(first.RecordsetLockCurrentRecord(one), 0);
    ASSERT_EQ(second.RecordsetClose(two), 1);
    EXPECT_EQ(first.RecordsetLockCurrentRecord(one), 1) << "the close released the row";
    ASSERT_EQ(first.RecordsetClose(one), 1);
    EXPECT_TRUE(m_boxes.asked().empty()) << lastCaption();
}

TEST_F(ClientModeTest, RefusedOpenShowsTheServersMessage)
{
    ServerProcess server;
    ASSERT_TRUE(server.ready());
    vokDb client;
    EXPECT_EQ(client.OpenDatabase(u"C:\\nowhere\\missing.vdb", 1, u"srv"), 0);
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_EQ(lastCaption(), "");
    EXPECT_EQ(utf8(vokString(m_boxes.asked()[0].text.c_str())).rfind("Error opening the database file: C:\\nowhere\\missing.vdb", 0), 0u);
}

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
    ASSERT_EQ(m_boxes.asked().size(), std::size(cases) + 1);
    for (const auto& box : m_boxes.asked()) {
        EXPECT_EQ(utf8(vokString(box.text.c_str())), "10.1.2.3");
        EXPECT_EQ(utf8(vokString(box.caption.c_str())), "Error connecting to the db server at IP address:");
    }
}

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
    EXPECT_EQ(client.RecordsetGetFieldInfo(5, 0, &name, &type, &size), 1);
    EXPECT_EQ(size, 12);
    EXPECT_EQ(utf8(name), "");
    EXPECT_EQ(utf8(type), "");
    int count = 0;
    EXPECT_EQ(client.RecordsetGetRowCount(5, &count), 1);
    EXPECT_EQ(count, 9);
    count = 0;
    EXPECT_EQ(client.RecordsetGetRowCount(5, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(client.RecordsetHasChanged(5), 0);
    server.stop();
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(vokString(requests[0].c_str()).toUtf8(),
        "<request><database>C:\\d\\a.vdb</database><command>OpenDatabase</command><parameters></parameters></request>");
    EXPECT_EQ(vokString(requests[2].c_str()).toUtf8(),
        "<request><database>C:\\d\\a.vdb</database><command>RecordsetGetFieldInfo</command><parameters>"
        "<RecordsetID>5</RecordsetID><FieldNumber>0</FieldNumber></parameters></request>");
}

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
}
