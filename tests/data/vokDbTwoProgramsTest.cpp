// Two programs on databases at the same moment, as child processes: a rebuild in a loop while
// the other program adds rows in a loop loses no acknowledged row; two rebuilds of two
// databases never swap their rows; a row file of another program in the folder is never taken
// over. Each loop is bounded in time.

#include "FileDbTestSupport.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace filedb_test;

namespace {

constexpr auto kLoopTime = std::chrono::milliseconds(2500);

bool addRow(vokDb& db, long key, const char16_t* value)
{
    int id = 0;
    bool done = db.CreateRecordset(&id) && db.RecordsetNew(id, u"t") && db.RecordsetAddRow(id, -1)
        && db.RecordsetSetFieldValue(id, u"k", vokString(static_cast<int>(key)), -1)
        && db.RecordsetSetFieldValue(id, u"v", value, -1) && db.RecordsetUpdate(id, -1);
    (void)db.RecordsetClose(id);
    return done;
}

// A child that runs `body` with the write end of a pipe, then ends with 0; the parent reads
// what it wrote.
struct Child {
    pid_t pid { -1 };
    int output { -1 };
};

Child start(const std::function<void(int)>& body)
{
    int lines[2];
    EXPECT_EQ(pipe(lines), 0);
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(lines[0]);
        body(lines[1]);
        _exit(0);
    }
    close(lines[1]);
    return { pid, lines[0] };
}

// Waits for the child and answers everything it wrote.
std::string finish(const Child& child)
{
    std::string received;
    char buffer[4096];
    for (;;) {
        ssize_t got = read(child.output, buffer, sizeof buffer);
        if (got <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(got));
    }
    close(child.output);
    int status = 0;
    EXPECT_EQ(waitpid(child.pid, &status, 0), child.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with " << status;
    return received;
}

void say(int fd, const std::string& line)
{
    (void)!write(fd, line.data(), line.size());
}

// Rebuilds the database again and again until the time is up; writes a line per rebuild that
// answered success.
void rebuildLoop(const vokString& path, int fd)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    auto until = std::chrono::steady_clock::now() + kLoopTime;
    while (std::chrono::steady_clock::now() < until) {
        vokDb db;
        if (!db.OpenDatabase(path, 0, vokString())) {
            usleep(500);
            continue;
        }
        boxes.pushAnswer(plat::IDYES);
        boxes.pushAnswer(plat::IDYES);
        if (db.RebuildDatabase())
            say(fd, "B\n");
        if (db.IsConnected())
            (void)db.CloseDatabase();
    }
}

TEST(TwoProgramsTest, ARebuildLoopLosesNoRowAnotherProgramWasToldWasAdded)
{
    Database database("rebuild-against-adds");
    database.addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    const vokString path = database.path;

    Child rebuilder = start([&](int fd) { rebuildLoop(path, fd); });
    Child adder = start([&](int fd) {
        auto until = std::chrono::steady_clock::now() + kLoopTime;
        for (long key = 1; std::chrono::steady_clock::now() < until;) {
            vokDb db;
            if (!db.OpenDatabase(path, 0, vokString())) {
                usleep(500);
                continue;
            }
            if (addRow(db, key, u"added"))
                say(fd, "K " + std::to_string(key) + "\n");
            ++key;
            (void)db.CloseDatabase();
        }
    });
    std::string rebuilds = finish(rebuilder);
    std::string added = finish(adder);

    std::set<std::string> acknowledged;
    std::istringstream lines(added);
    for (std::string line; std::getline(lines, line);)
        acknowledged.insert(line.substr(2));
    ASSERT_EQ(database.db.OpenDatabase(path, 0, vokString()), 1) << database.lastError();
    std::map<std::string, std::string> rows = keyValueRows(database.db, u"t");
    int missing = 0;
    for (const std::string& key : acknowledged)
        missing += rows.count(key) == 0;
    std::printf("%zu rebuilds, %zu acknowledged adds, %zu rows\n", rebuilds.size() / 2, acknowledged.size(), rows.size());
    EXPECT_EQ(missing, 0) << "acknowledged adds lost";
    EXPECT_GT(rebuilds.size(), 0u) << "no rebuild succeeded";
    EXPECT_GT(acknowledged.size(), 0u) << "no add succeeded";
    for (const auto& [key, value] : rows)
        EXPECT_TRUE(acknowledged.count(key)) << "row " << key << " was never acknowledged";
}

TEST(TwoProgramsTest, TwoRebuildsOfTwoDatabasesAtOnceKeepEachDatabasesRows)
{
    Database first("rebuild-pair-a");
    Database second("rebuild-pair-b");
    for (Database* database : { &first, &second }) {
        database->addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
        ASSERT_TRUE(addRow(database->db, 1, database == &first ? u"first" : u"second"));
        ASSERT_TRUE(addRow(database->db, 2, database == &first ? u"first" : u"second"));
        ASSERT_EQ(database->db.CloseDatabase(), 1);
    }
    Child one = start([&](int fd) { rebuildLoop(first.path, fd); });
    Child other = start([&](int fd) { rebuildLoop(second.path, fd); });
    std::string oneRebuilt = finish(one);
    std::string otherRebuilt = finish(other);
    EXPECT_GT(oneRebuilt.size(), 0u);
    EXPECT_GT(otherRebuilt.size(), 0u);
    for (Database* database : { &first, &second }) {
        ASSERT_EQ(database->db.OpenDatabase(database->path, 0, vokString()), 1) << database->lastError();
        std::string own = database == &first ? "first" : "second";
        EXPECT_EQ(keyValueRows(database->db, u"t"), (std::map<std::string, std::string> { { "1", own }, { "2", own } }));
    }
}

// Another program's recordset of the same id has its row file in the folder: a recordset here
// makes its own and leaves that one as it is, open or closed.
TEST(TwoProgramsTest, ARowFileOfAnotherProgramIsNeverTakenOver)
{
    Database database("shared-row-files");
    database.addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
    database.addRows(u"t", { { { u"k", u"2" }, { u"v", u"b" } }, { { u"k", u"1" }, { u"v", u"a" } } });
    int id = 0;
    ASSERT_EQ(database.db.CreateRecordset(&id), 1);
    const auto foreign = database.files.hostPath("vokrs" + std::to_string(id) + ".vrs");
    const std::vector<std::uint8_t> theirs(2 * 260, 0x5A);
    writeBytes(foreign, theirs);
    ASSERT_EQ(database.db.RecordsetOpen(id, u"t"), 1) << database.lastError();
    ASSERT_EQ(database.db.RecordsetSort(id, u"k", 1), 1);
    EXPECT_TRUE(readBytes(foreign) == theirs) << "the other program's row file is untouched while the recordset is open";
    ASSERT_EQ(database.db.RecordsetMoveFirst(id), 1);
    vokString value;
    ASSERT_EQ(database.db.RecordsetGetFieldValue(id, u"v", &value), 1);
    EXPECT_EQ(value.toUtf8(), "a");
    ASSERT_EQ(database.db.RecordsetClose(id), 1);
    ASSERT_TRUE(std::filesystem::exists(foreign)) << "the close removes only its own row file";
    EXPECT_TRUE(readBytes(foreign) == theirs);
    std::size_t rowFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(database.files.host))
        rowFiles += entry.path().extension() == ".vrs";
    EXPECT_EQ(rowFiles, 1u) << "the recordset's own row file is gone";
}

}
