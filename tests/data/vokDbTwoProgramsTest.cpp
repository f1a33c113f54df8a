// Two programs on databases at the same moment, as child processes: a rebuild in a loop while
// the other program adds rows in a loop loses no acknowledged row; two rebuilds of two
// databases never swap their rows; no program gets a database while its rebuild is still at
// it; backups of two databases of one name never take each other's files; a row file of
// another program in the folder is never taken over. Each loop runs a fixed number of rounds.

#include "FileDbTestSupport.h"

#include "platform/Clock.h"
#include "platform/FaultFileDriver.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"
#include "support/TimeSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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

// The rounds of the loops that race each other: rebuilds of each rebuilding program, adds of the
// adding one.
constexpr int kRebuilds = 50;
constexpr int kAdds = 100;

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

// The next line the child wrote, without its end; empty when it ended first.
std::string readLine(int fd)
{
    std::string line;
    char next = 0;
    while (read(fd, &next, 1) == 1 && next != '\n')
        line += next;
    return line;
}

// Waits for the child, killed first unless it is left to end, and answers how it ended.
enum class Ending { Killed,
    OnItsOwn };
int waitFor(const Child& child, Ending ending)
{
    if (ending == Ending::Killed)
        (void)kill(child.pid, SIGKILL);
    int status = 0;
    EXPECT_EQ(waitpid(child.pid, &status, 0), child.pid);
    close(child.output);
    return status;
}

bool setValue(vokDb& db, const char16_t* table, const char16_t* key, const char16_t* value, int transaction)
{
    int id = 0;
    bool done = db.CreateRecordset(&id) && db.RecordsetAddFilterColumn(id, u"k", u"=", key, 0, 0)
        && db.RecordsetOpen(id, table) && db.RecordsetMoveFirst(id)
        && db.RecordsetSetFieldValue(id, u"v", value, transaction) && db.RecordsetUpdate(id, transaction);
    (void)db.RecordsetClose(id);
    return done;
}

// Message boxes as scripted, with a step run when the first box of a caption shows.
class StepAtBox final : public plat::MessageBoxDriver {
public:
    StepAtBox(std::u16string caption, std::function<void()> step)
        : m_caption(std::move(caption))
        , m_step(std::move(step))
    {
    }

    const plat::ScriptedMessageBoxes& boxes() const { return m_boxes; }

    int showMessageBox(plat::HWND owner, std::u16string_view text, std::u16string_view caption, plat::UINT type) override
    {
        if (caption == m_caption && m_step)
            std::exchange(m_step, nullptr)();
        return m_boxes.showMessageBox(owner, text, caption, type);
    }

private:
    std::u16string m_caption;
    std::function<void()> m_step;
    plat::ScriptedMessageBoxes m_boxes;
};

std::filesystem::path backupFolder()
{
    return testing_support::testRoot() / "c" / "morvanebackups";
}

std::vector<std::filesystem::path> filesEndingIn(const std::filesystem::path& folder, const std::string& ending)
{
    std::vector<std::filesystem::path> found;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().filename().string().ends_with(ending))
            found.push_back(entry.path());
    }
    return found;
}

bool holds(const std::vector<std::uint8_t>& bytes, const std::u16string& text)
{
    std::vector<std::uint8_t> wanted;
    for (char16_t character : text) {
        wanted.push_back(static_cast<std::uint8_t>(character & 0xFF));
        wanted.push_back(static_cast<std::uint8_t>(character >> 8));
    }
    return std::search(bytes.begin(), bytes.end(), wanted.begin(), wanted.end()) != bytes.end();
}

// Opens the database, again while another program's rebuild holds it; false only when it stays
// refused up to the hang guard.
bool openOnceFree(vokDb& db, const vokString& path)
{
    auto guard = std::chrono::steady_clock::now() + testing_support::kHangGuard;
    while (!db.OpenDatabase(path, 0, vokString())) {
        if (std::chrono::steady_clock::now() >= guard)
            return false;
        usleep(500);
    }
    return true;
}

// Rebuilds the database kRebuilds times; writes a line per rebuild that answered success. Ends
// with 2 when the database stays refused.
void rebuildLoop(const vokString& path, int fd)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    for (int round = 0; round < kRebuilds; ++round) {
        vokDb db;
        if (!openOnceFree(db, path))
            _exit(2);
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
        for (long key = 1; key <= kAdds; ++key) {
            vokDb db;
            if (!openOnceFree(db, path))
                _exit(2);
            if (addRow(db, key, u"added"))
                say(fd, "K " + std::to_string(key) + "\n");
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

// Another program opens the database while the rebuild shows its backup, and starts a transfer
// of 500 from one account to the other; it is killed half way. The rebuild holds the database
// until it has opened it again, so the other program never gets it, no half transfer can stay,
// and the rebuild says it is done only once it is.
TEST(TwoProgramsTest, NoProgramGetsTheDatabaseWhileItsRebuildIsStillAtIt)
{
    Database database("held-by-the-rebuild");
    database.addTable(u"account", { { u"k", 10 }, { u"v", 12 } });
    database.addRows(u"account", { { { u"k", u"1" }, { u"v", u"20000" } }, { { u"k", u"2" }, { u"v", u"20000" } } });
    const vokString path = database.path;
    // Opened anew, the database holds no journal open that would stand in the other's way.
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    ASSERT_EQ(database.db.OpenDatabase(path, 0, vokString()), 1);
    Child other;
    std::string said;
    StepAtBox boxes(u"Backup Completed Successfully!", [&] {
        other = start([&](int fd) {
            vokDb db;
            if (!db.OpenDatabase(path, 0, vokString())) {
                say(fd, "refused\n");
                return;
            }
            bool started = db.BeginTransaction(1) && setValue(db, u"account", u"1", u"19500", 1);
            say(fd, started ? "half way\n" : "failed\n");
            pause();
        });
        said = readLine(other.output);
    });
    int rebuilt = 0;
    {
        plat::ScopedMessageBoxDriver guard(boxes);
        rebuilt = database.db.RebuildDatabase();
    }
    ASSERT_GT(other.pid, 0) << "the rebuild showed its backup";
    (void)waitFor(other, Ending::Killed);
    EXPECT_EQ(said, "refused") << "the other program got the database";
    EXPECT_EQ(rebuilt, 1) << database.lastError();
    EXPECT_TRUE(database.db.IsConnected()) << database.lastError();
    ASSERT_FALSE(boxes.boxes().asked().empty());
    const auto& last = boxes.boxes().asked().back();
    EXPECT_EQ(utf8(vokString(last.caption.c_str())) + ": " + utf8(vokString(last.text.c_str())),
        "Status: The database rebuild process completed successfully.");
    if (!database.db.IsConnected()) {
        ASSERT_EQ(database.db.OpenDatabase(path, 0, vokString()), 1) << database.lastError();
    }
    std::map<std::string, std::string> rows = keyValueRows(database.db, u"account");
    EXPECT_EQ(std::atol(rows["1"].c_str()) + std::atol(rows["2"].c_str()), 40000) << rows["1"] << " + " << rows["2"];
}

// Two databases of one name, each backed up again and again within one second (the first also
// rebuilt, whose backup is its old file): every backup acknowledged holds its own database,
// under a name of its own.
TEST(TwoProgramsTest, BackupsOfTwoDatabasesOfOneNameInOneSecondKeepTheirOwn)
{
    constexpr int kRounds = 60;
    Database first("same-name-first");
    Database second("same-name-second");
    for (Database* database : { &first, &second }) {
        database->addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
        ASSERT_TRUE(addRow(database->db, 1, database == &first ? u"only-first" : u"only-second"));
        ASSERT_EQ(database->db.CloseDatabase(), 1);
    }
    // Writes the path of every backup acknowledged, a line each.
    auto backUp = [](const vokString& path, bool rebuilds, int fd) {
        plat::ScopedClock clock(testing_support::localTime(2024, 1, 31, 23, 0, 0, 0));
        plat::ScriptedMessageBoxes boxes;
        plat::ScopedMessageBoxDriver guard(boxes);
        vokDb db;
        if (!db.OpenDatabase(path, 0, vokString()))
            return;
        for (int round = 0; round < kRounds; ++round) {
            boxes.clear();
            (void)(rebuilds && round % 2 ? db.RebuildDatabase() : db.BackupDatabase(u"C"));
            for (const auto& box : boxes.asked()) {
                if (box.caption == u"Backup Completed Successfully!")
                    say(fd, utf8(vokString(box.text.c_str())) + "\n");
            }
        }
    };
    Child one = start([&](int fd) { backUp(first.path, true, fd); });
    Child other = start([&](int fd) { backUp(second.path, false, fd); });
    const std::string paths[] = { finish(one), finish(other) };
    std::set<std::string> seen;
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "first" : "second");
        int acknowledged = 0;
        int missing = 0;
        int foreign = 0;
        std::istringstream lines(paths[which]);
        for (std::string line; std::getline(lines, line);) {
            ++acknowledged;
            EXPECT_TRUE(seen.insert(line).second) << line << " was acknowledged twice";
            if (!std::filesystem::exists(line)) {
                ++missing;
                continue;
            }
            auto bytes = readBytes(line);
            foreign += !holds(bytes, which == 0 ? u"only-first" : u"only-second") || holds(bytes, which == 0 ? u"only-second" : u"only-first");
        }
        EXPECT_EQ(acknowledged, kRounds);
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(foreign, 0) << "backups that hold the other database, or no database";
    }
    EXPECT_TRUE(filesEndingIn(backupFolder(), ".part").empty());
}

// A backup or a rebuild killed half way leaves its unfinished file: backups and rebuilds of
// another database of the same name leave it alone, the next one of its own database clears it.
TEST(TwoProgramsTest, WhatAKilledBackupOrRebuildLeavesOnlyTheNextOfItsOwnDatabaseClears)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    struct Case {
        const char* name;
        bool rebuild; // what is killed
        std::string leftover;
        bool clearedByRebuild;
    };
    const Case cases[] = {
        { "backup, then a backup", false, ".part", false },
        { "backup, then a rebuild", false, ".part", true },
        { "rebuild, then a rebuild", true, ".vbuild", true },
    };
    auto maintain = [](vokDb& db, bool rebuild) { return rebuild ? db.RebuildDatabase() : db.BackupDatabase(u"C"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        std::filesystem::remove_all(backupFolder(), ignored);
        Database own("killed-own-" + std::to_string(&c - cases));
        Database other("killed-other-" + std::to_string(&c - cases));
        for (Database* database : { &own, &other })
            database->addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
        ASSERT_EQ(own.db.CloseDatabase(), 1);
        const vokString path = own.path;
        // Killed at its first write to a file it made, a second before what follows.
        Child killed = start([&](int) {
            plat::ScopedClock clock(std::chrono::milliseconds(-1000));
            plat::ScriptedMessageBoxes childBoxes;
            plat::ScopedMessageBoxDriver childGuard(childBoxes);
            plat::FaultFileDriver faults(plat::fileDriver());
            plat::ScopedFileDriver driverGuard(faults);
            vokDb db;
            if (!db.OpenDatabase(path, 0, vokString()))
                return;
            faults.armPowerCut({ 1, 1, 4096, [] { _exit(9); } });
            (void)maintain(db, c.rebuild);
        });
        int status = waitFor(killed, Ending::OnItsOwn);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "the child died half way";
        const std::filesystem::path folder = c.rebuild ? own.files.host : backupFolder();
        ASSERT_EQ(filesEndingIn(folder, c.leftover).size(), 1u);

        for (bool rebuild : { false, true })
            EXPECT_EQ(maintain(other.db, rebuild), 1) << other.lastError();
        EXPECT_EQ(filesEndingIn(folder, c.leftover).size(), 1u) << "another database's backup or rebuild took it";

        ASSERT_EQ(own.db.OpenDatabase(path, 0, vokString()), 1) << own.lastError();
        EXPECT_EQ(maintain(own.db, c.clearedByRebuild), 1) << own.lastError();
        EXPECT_TRUE(filesEndingIn(folder, c.leftover).empty()) << "the next one of its own database clears it";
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
