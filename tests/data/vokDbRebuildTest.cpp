#include "FileDbTestSupport.h"

#include "data/FileDbInternal.h"
#include "framework/FileHelpers.h"
#include "platform/Clock.h"
#include "platform/FaultFileDriver.h"
#include "platform/MessageBox.h"
#include "support/FaultSweep.h"
#include "support/PassThroughFileDriver.h"
#include "support/TestSupport.h"
#include "StagingLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

using namespace filedb_test;

namespace {

constexpr int kYes = plat::IDYES;
constexpr int kNo = plat::IDNO;

std::filesystem::path backupFolder(char drive = 'c')
{
    return testing_support::testRoot() / std::string(1, drive) / "morvanebackups";
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder, const std::string& extension)
{
    std::vector<std::filesystem::path> found;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().extension() == extension)
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> rows(Database& database, const char16_t* table, const char16_t* column)
{
    int id = database.open(table);
    std::vector<std::string> values = database.column(id, column);
    EXPECT_EQ(database.db.RecordsetClose(id), 1);
    return values;
}

// The first rename to a backup's name is done and then answered with a failure, as when the
// folder could not be synced.
class RenamedButNotSynced final : public PassThroughFileDriver {
public:
    using PassThroughFileDriver::PassThroughFileDriver;

    bool struck() const { return m_struck; }

    int rename(const std::filesystem::path& from, const std::filesystem::path& to, plat::RenameMode mode) override
    {
        int result = m_inner.rename(from, to, mode);
        if (result == 0 && !m_struck && to.extension() == ".vbk") {
            m_struck = true;
            return -EIO;
        }
        return result;
    }

private:
    bool m_struck { false };
};

// A file system that cannot trade two names in one step; what comes after the refusal can be
// armed by the test.
class NoExchange final : public PassThroughFileDriver {
public:
    NoExchange(plat::FileDriver& inner, std::function<void()> afterRefusal)
        : PassThroughFileDriver(inner)
        , m_afterRefusal(std::move(afterRefusal))
    {
    }

    int refused() const { return m_refused; }

    int rename(const std::filesystem::path& from, const std::filesystem::path& to, plat::RenameMode mode) override
    {
        if (mode != plat::RenameMode::Exchange)
            return m_inner.rename(from, to, mode);
        ++m_refused;
        if (m_afterRefusal)
            m_afterRefusal();
        return -EINVAL;
    }

private:
    std::function<void()> m_afterRefusal;
    int m_refused { 0 };
};

// A message-box driver for one test: scripted answers, every box recorded.
class RebuildTest : public testing::Test {
protected:
    // Every test starts with no backups kept, whatever ran before in this process.
    RebuildTest()
        : m_guard(m_boxes)
    {
        std::error_code ignored;
        for (char drive : { 'c', 'd' })
            std::filesystem::remove_all(backupFolder(drive), ignored);
    }

    std::vector<std::string> captions() const
    {
        std::vector<std::string> result;
        for (const auto& box : m_boxes.asked())
            result.push_back(vokString(box.caption.c_str()).toUtf8());
        return result;
    }

    // A database with table "item" (name 20, note 60) and rows a .. e, of which b and d are
    // deleted, then a column "extra" appended.
    void fill(Database& database)
    {
        database.addTable(u"item", { { u"name", 20 }, { u"note", 60 } });
        database.addRows(u"item",
            { { { u"name", u"a" } }, { { u"name", u"b" } }, { { u"name", u"c" } }, { { u"name", u"d" } }, { { u"name", u"e" } } });
        int id = database.open(u"item");
        ASSERT_EQ(database.db.RecordsetFindRow(id, u"name", u"b"), 1);
        ASSERT_EQ(database.db.RecordsetDeleteCurrentRow(id, -1), 1);
        ASSERT_EQ(database.db.RecordsetFindRow(id, u"name", u"d"), 1);
        ASSERT_EQ(database.db.RecordsetDeleteCurrentRow(id, -1), 1);
        ASSERT_EQ(database.db.RecordsetUpdate(id, -1), 1);
        ASSERT_EQ(database.db.RecordsetClose(id), 1);
        ASSERT_EQ(database.db.AppendColumn(u"item", u"extra", 4, 100, 8, 0, 0, 0, 0, 0, vokString()), 1);
    }

    // A case of a table starts with no boxes asked and no backups kept.
    void startCase()
    {
        m_boxes.clear();
        std::error_code ignored;
        std::filesystem::remove_all(backupFolder(), ignored);
    }

    int rebuild(Database& database)
    {
        m_boxes.pushAnswer(kYes);
        m_boxes.pushAnswer(kYes);
        return database.db.RebuildDatabase();
    }

    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_guard;
};

TEST_F(RebuildTest, CompactsLiveRecordsToTheCurrentRowSize)
{
    Database database("compact");
    fill(database);
    auto before = database.dataBytes();
    int id = database.open(u"item");
    ASSERT_EQ(database.db.RecordsetMoveFirst(id), 1);
    EXPECT_EQ(database.db.RecordsetSetFieldValue(id, u"extra", u"x", -1), 0) << "an old record lacks the new column";
    ASSERT_EQ(database.db.RecordsetClose(id), 1);

    struct stat oldFile {};
    ASSERT_EQ(::stat(database.files.hostPath("shop.vdb").c_str(), &oldFile), 0);
    plat::FaultFileDriver counter(plat::fileDriver());
    {
        plat::ScopedFileDriver guard(counter);
        ASSERT_EQ(rebuild(database), 1) << database.lastError();
    }
    EXPECT_TRUE(database.db.IsConnected());
    EXPECT_EQ(captions(),
        (std::vector<std::string> { "Confirm Rebuild", "Confirm Rebuild", "Backup Completed Successfully!", "Status" }));
    EXPECT_EQ(counter.callCount(plat::FaultOperations::Sync), 3)
        << "the data file takes the units its journal kept, the spent journal is voided, the rebuilt file reaches the disk; "
           "the backup is not copied";
    EXPECT_EQ(counter.callCount(plat::FaultOperations::Rename), 3)
        << "the two files trade names, then the old one takes the backup's name and the old file's";

    auto after = database.dataBytes();
    EXPECT_LT(after.size(), before.size());
    // Header, locations table, item table and three records of 292 + 2 x 89 bytes.
    EXPECT_EQ(after.size(), 1190u + 20170u + 20170u + 3u * (292u + 2u * (20u + 1u + 20u + 60u + 8u)));
    EXPECT_EQ(rows(database, u"item", u"name"), (std::vector<std::string> { "a", "c", "e" }));
    id = database.open(u"item");
    ASSERT_EQ(database.db.RecordsetMoveFirst(id), 1);
    EXPECT_EQ(database.db.RecordsetSetFieldValue(id, u"extra", u"x", -1), 1) << "the record was widened";
    ASSERT_EQ(database.db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(database.db.RecordsetClose(id), 1);
    EXPECT_EQ(rows(database, u"item", u"extra"), (std::vector<std::string> { "x", "", "" }));
    database.addRows(u"item", { { { u"name", u"f" } } });
    // The engine took the rebuilt file's chains without walking it: another open, which walks
    // and checks the file, must find the same rows.
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
    EXPECT_EQ(rows(database, u"item", u"name"), (std::vector<std::string> { "a", "c", "e", "f" }));
    std::vector<vokString> tables;
    ASSERT_EQ(database.db.getTablesList(&tables), 1);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(utf8(tables[0]), "item") << "the chain keeps its order";

    auto old = filesIn(backupFolder(), ".bak");
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].filename().string().substr(0, 3), "old");
    EXPECT_EQ(withoutCopyMark(readBytes(old[0])), withoutCopyMark(before));
    struct stat kept {};
    ASSERT_EQ(::stat(old[0].c_str(), &kept), 0);
    EXPECT_EQ(kept.st_ino, oldFile.st_ino) << "the old file itself is kept, under a second name";
    ASSERT_EQ(filesIn(backupFolder(), ".vbk").size(), 1u);
    EXPECT_EQ(withoutCopyMark(readBytes(filesIn(backupFolder(), ".vbk")[0])), withoutCopyMark(before)) << "the rows stored since went to the rebuilt file only";
    EXPECT_FALSE(std::filesystem::exists(backupFolder() / "vdbbuild.vdb"));
}

// A field value that holds a marker text is data, not a block: the rows after it survive.
TEST_F(RebuildTest, MarkerTextsInFieldValuesAreNotBlocks)
{
    Database database("markers");
    database.addTable(u"item", { { u"name", 20 }, { u"note", 200 } });
    database.addRows(u"item",
        { { { u"name", u"a" }, { u"note", u"<VOKRECORDHDRSTART>item" } }, { { u"name", u"b" }, { u"note", u"<vokdbtablestart>" } },
            { { u"name", u"c" }, { u"note", u"                                                  <VOKRECORDHDRSTART>" } } });
    // Enough rows after the markers for a block the size of a table structure record.
    std::vector<std::string> expected { "a", "b", "c" };
    int id = 0;
    ASSERT_EQ(database.db.CreateRecordset(&id), 1);
    ASSERT_EQ(database.db.RecordsetNew(id, u"item"), 1);
    for (int row = 0; row < 40; ++row) {
        ASSERT_EQ(database.db.RecordsetAddRow(id, -1), 1);
        vokString name(u"f");
        name += vokString(row);
        ASSERT_EQ(database.db.RecordsetSetFieldValue(id, u"name", name, -1), 1);
        expected.push_back(utf8(name));
    }
    ASSERT_EQ(database.db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(database.db.RecordsetClose(id), 1);

    ASSERT_EQ(rebuild(database), 1);
    EXPECT_EQ(rows(database, u"item", u"name"), expected);
    std::vector<vokString> tables;
    ASSERT_EQ(database.db.getTablesList(&tables), 1);
    EXPECT_EQ(tables.size(), 2u);
}

// A record appended without its link (an add cut short) is adopted; a block torn at the end of
// the file, and one whose row runs past the end, are passed over.
TEST_F(RebuildTest, AdoptsUnlinkedRecordsAndPassesOverTornOnes)
{
    Database database("torn");
    database.addTable(u"item", { { u"name", 20 } });
    database.addRows(u"item", { { { u"name", u"a" } }, { { u"name", u"b" } } });
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    auto bytes = database.dataBytes();
    // A copy of the newest record, renamed, appended outside every chain.
    std::size_t newest = static_cast<std::size_t>(numberAt(bytes, 20170 + 1190 + 200));
    std::vector<std::uint8_t> record(bytes.begin() + static_cast<long>(newest), bytes.begin() + static_cast<long>(newest) + 292 + 2 * 41);
    record[292 + 42] = 'z';
    bytes.insert(bytes.end(), record.begin(), record.end());
    // A header whose row would run past the end, then a bare table marker.
    std::vector<std::uint8_t> torn(record.begin(), record.begin() + 292);
    Image length(292);
    length.number(154, 5000);
    std::copy(length.bytes().begin() + 154, length.bytes().begin() + 194, torn.begin() + 154);
    bytes.insert(bytes.end(), torn.begin(), torn.end());
    Image marker(34);
    marker.text(0, u"<VOKDBTABLESTART>");
    bytes.insert(bytes.end(), marker.bytes().begin(), marker.bytes().end());
    writeBytes(database.files.hostPath("shop.vdb"), bytes);
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    EXPECT_EQ(rows(database, u"item", u"name"), (std::vector<std::string> { "a", "b" }));

    ASSERT_EQ(rebuild(database), 1) << database.lastError();
    EXPECT_EQ(rows(database, u"item", u"name"), (std::vector<std::string> { "a", "b", "z" }));
}

// Appends cut short by a crash: a record header whose row was never written, and the first
// part of a table structure record. Later rows were appended where their rest would be; the
// rebuild keeps those rows and adopts nothing.
TEST_F(RebuildTest, BlocksCutShortHideNoLaterRows)
{
    Database database("cut");
    database.addTable(u"item", { { u"name", 20 } });
    database.addRows(u"item", { { { u"name", u"a" } }, { { u"name", u"b" } } });
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    auto bytes = database.dataBytes();
    std::size_t newest = static_cast<std::size_t>(numberAt(bytes, 20170 + 1190 + 200));
    std::vector<std::uint8_t> header(bytes.begin() + static_cast<long>(newest), bytes.begin() + static_cast<long>(newest) + 292);
    std::vector<std::uint8_t> table(bytes.begin() + 1190, bytes.begin() + 1190 + 4096);
    for (int round = 0; round < 2; ++round) {
        bytes = database.dataBytes();
        const auto& cut = round == 0 ? header : table;
        bytes.insert(bytes.end(), cut.begin(), cut.end());
        writeBytes(database.files.hostPath("shop.vdb"), bytes);
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
        database.addRows(u"item", { { { u"name", round == 0 ? u"c" : u"e" } }, { { u"name", round == 0 ? u"d" : u"f" } } });
        ASSERT_EQ(database.db.CloseDatabase(), 1);
    }
    std::vector<std::string> expected { "a", "b", "c", "d", "e", "f" };
    // Enough rows after the cut table structure record for the whole size of one.
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    for (int row = 0; row < 60; ++row) {
        vokString name(u"g");
        name += vokString(row);
        database.addRows(u"item", { { { u"name", name.getBuffer() } } });
        expected.push_back(utf8(name));
    }
    ASSERT_EQ(rows(database, u"item", u"name"), expected);
    ASSERT_EQ(rebuild(database), 1) << database.lastError();
    EXPECT_EQ(rows(database, u"item", u"name"), expected);
    std::vector<vokString> tables;
    ASSERT_EQ(database.db.getTablesList(&tables), 1);
    EXPECT_EQ(tables.size(), 2u);
}

// A file the open refuses as damaged can still be backed up and rebuilt: the rebuild finds the
// blocks by their markers, and what it writes opens again.
TEST_F(RebuildTest, ADamagedFileRefusedAtOpenIsRecoveredByTheRebuild)
{
    struct Case {
        const char* name;
        std::size_t field; // from the item table's structure record
        std::size_t width;
        const char16_t* text;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // The newest-record link points nowhere: every record is adopted by its markers.
        { "torn link", 200, 50, u"17", { "a", "c", "e" } },
        // The row size no longer adds up: the rebuild takes the sum of the columns.
        { "row size", 160, 40, u"7", { "a", "c", "e" } },
        // A column count past the written slots: the count ends at the last slot that has a size.
        { "column count", 150, 10, u"9", { "a", "c", "e" } },
        // The end marker of a table the chain reaches is written anew.
        { "end marker", 20140, 30, u"<VOKDBTABLEENX>", { "a", "c", "e" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        Database database(std::string("recover") + std::to_string(&c - cases));
        fill(database);
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        auto bytes = database.dataBytes();
        std::size_t item = static_cast<std::size_t>(numberAt(bytes, 0));
        ASSERT_EQ(textAt(bytes, item + 34, 66), u"item");
        Image field(c.width);
        field.text(0, c.text);
        std::copy(field.bytes().begin(), field.bytes().end(), bytes.begin() + static_cast<long>(item + c.field));
        writeBytes(database.files.hostPath("shop.vdb"), bytes);

        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 0);
        EXPECT_NE(database.lastError().find("a rebuild of the database may recover its data"), std::string::npos);
        ASSERT_EQ(rebuild(database), 1) << database.lastError();
        EXPECT_EQ(captions(), (std::vector<std::string> { "Confirm Rebuild", "Confirm Rebuild", "Backup Completed Successfully!", "Status" }));
        ASSERT_TRUE(database.db.IsConnected()) << database.lastError();
        EXPECT_EQ(rows(database, u"item", u"name"), c.rows);
        std::vector<vokString> columns;
        ASSERT_EQ(database.db.getTableColumnsList(u"item", &columns), 1);
        EXPECT_EQ(columns.size(), 5u);
        auto backups = filesIn(backupFolder(), ".vbk");
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(withoutCopyMark(readBytes(backups[0])), withoutCopyMark(bytes)) << "the damaged file was backed up as it was";
    }
}

// The fuzzer's seeds: sound files open as they are, damaged ones are refused and come back
// through the rebuild.
TEST_F(RebuildTest, FuzzSeedsOpenOrAreRecovered)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::fixturePath("fuzz"))) {
        if (entry.path().extension() != ".vdb")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++seeds;
        m_boxes.clear();
        DatabaseFiles files("seed-" + entry.path().stem().string());
        std::filesystem::copy_file(entry.path(), files.hostPath("shop.vdb"), std::filesystem::copy_options::overwrite_existing);
        vokDb db;
        bool damaged = entry.path().stem().string().rfind("damaged", 0) == 0;
        EXPECT_EQ(db.OpenDatabase(files.path("shop.vdb"), 0, vokString()), damaged ? 0 : 1);
        if (damaged) {
            m_boxes.pushAnswer(kYes);
            m_boxes.pushAnswer(kYes);
            EXPECT_EQ(db.RebuildDatabase(), 1);
        }
        EXPECT_TRUE(db.IsConnected());
        std::vector<vokString> tables;
        EXPECT_EQ(db.getTablesList(&tables), 1);
        EXPECT_FALSE(tables.empty());
        (void)db.CloseDatabase();
    }
    EXPECT_GE(seeds, 4);
}

TEST_F(RebuildTest, DatabaseWithoutTablesRebuildsToItsHeader)
{
    DatabaseFiles files("empty");
    Image header(1190);
    header.text(0, u"-1");
    writeBytes(files.hostPath("shop.vdb"), header.bytes());
    vokDb db;
    ASSERT_EQ(db.OpenDatabase(files.path("shop.vdb"), 0, vokString()), 1);
    m_boxes.pushAnswer(kYes);
    m_boxes.pushAnswer(kYes);
    ASSERT_EQ(db.RebuildDatabase(), 1);
    auto bytes = readBytes(files.hostPath("shop.vdb"));
    ASSERT_EQ(bytes.size(), 1190u);
    EXPECT_EQ(textAt(bytes, 0, 50), u"-1");
    EXPECT_EQ(db.CloseDatabase(), 1);
}

TEST_F(RebuildTest, AnythingButYesChangesNothing)
{
    struct Case {
        const char* name;
        std::vector<int> answers;
        std::size_t boxes;
    };
    const Case cases[] = {
        { "no other users? no", { kNo }, 1 },
        { "back up first? no", { kYes, kNo }, 2 },
    };
    Database database("declined");
    fill(database);
    auto before = database.dataBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        for (int answer : c.answers)
            m_boxes.pushAnswer(answer);
        EXPECT_EQ(database.db.RebuildDatabase(), 0);
        EXPECT_EQ(m_boxes.asked().size(), c.boxes);
        EXPECT_EQ(database.dataBytes(), before);
        EXPECT_TRUE(database.db.IsConnected());
    }
    EXPECT_FALSE(std::filesystem::exists(backupFolder()));

    vokDb closed;
    m_boxes.clear();
    EXPECT_EQ(closed.RebuildDatabase(), 0);
    EXPECT_EQ(closed.BackupDatabase(u"C"), 0);
    EXPECT_EQ(closed.RestoreDatabase(vokString()), 0);
    EXPECT_EQ(captions(), (std::vector<std::string> { "Error!", "Error!", "Error!" }));
    EXPECT_EQ(utf8(vokString(m_boxes.asked()[0].text.c_str())), "Not connected to the database.");
}

TEST_F(RebuildTest, BackupsGoToTheNamedDriveAndNeverReplaceEachOther)
{
    Database database("backups");
    fill(database);
    auto bytes = database.dataBytes();
    std::filesystem::create_directories(testing_support::testRoot() / "d");
    plat::SYSTEMTIME moment {};
    moment.wYear = 2024;
    moment.wMonth = 1;
    moment.wDay = 31;
    moment.wHour = 23;
    moment.wMinute = 59;
    moment.wSecond = 59;
    plat::ScopedClock clock(moment);

    EXPECT_EQ(database.db.BackupDatabase(u"D:\\somewhere\\else"), 1);
    EXPECT_EQ(database.db.BackupDatabase(vokString()), 1);
    EXPECT_EQ(database.db.BackupDatabase(u"c"), 1);
    EXPECT_TRUE(database.db.IsConnected());
    auto onD = filesIn(backupFolder('d'), ".vbk");
    ASSERT_EQ(onD.size(), 1u);
    EXPECT_EQ(onD[0].filename(), "shop_20240131235959.vbk");
    EXPECT_EQ(withoutCopyMark(readBytes(onD[0])), withoutCopyMark(bytes));
    auto onC = filesIn(backupFolder('c'), ".vbk");
    ASSERT_EQ(onC.size(), 2u) << "a second backup in the same second gets its own name";
    EXPECT_EQ(onC[0].filename(), "shop_20240131235959.vbk");
    EXPECT_EQ(onC[1].filename(), "shop_20240131235959_2.vbk");
    EXPECT_EQ(withoutCopyMark(readBytes(onC[1])), withoutCopyMark(bytes));
    EXPECT_EQ(utf8(vokString(m_boxes.asked().back().text.c_str())), onC[1].string()) << "the box names the file where it is";

    // A drive is a folder under the root: one without a folder is named, and no file is made.
    m_boxes.clear();
    EXPECT_EQ(database.db.BackupDatabase(u"A"), 0);
    EXPECT_TRUE(database.db.IsConnected());
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_EQ(utf8(vokString(m_boxes.asked()[0].text.c_str())),
        "Error backing up the database. Drive A: stands for the folder " + (testing_support::testRoot() / "a").string()
            + ", which does not exist.");
    EXPECT_FALSE(std::filesystem::exists(testing_support::testRoot() / "a"));
}

// A backup answers success only once its file is synced and has its name (the rename syncs the
// folder); a sync or a rename that fails leaves no backup file behind and answers 0.
TEST_F(RebuildTest, ABackupAnswersSuccessOnlyOnceSyncedAndNamed)
{
    Database database("backup-synced");
    fill(database);
    plat::FaultFileDriver counter(plat::fileDriver());
    {
        plat::ScopedFileDriver guard(counter);
        ASSERT_EQ(database.db.BackupDatabase(u"C"), 1);
    }
    EXPECT_EQ(counter.callCount(plat::FaultOperations::Sync), 3)
        << "the data file takes the units its journal kept, the spent journal is voided, the backup file reaches the disk";
    EXPECT_EQ(counter.callCount(plat::FaultOperations::Rename), 1) << "then its name, with its folder";
    std::filesystem::remove_all(backupFolder());
    for (plat::FaultOperations operation : { plat::FaultOperations::Sync, plat::FaultOperations::Rename }) {
        SCOPED_TRACE(operation == plat::FaultOperations::Sync ? "sync" : "rename");
        plat::FaultFileDriver faults(plat::fileDriver());
        {
            plat::ScopedFileDriver guard(faults);
            faults.arm({ operation, 1, plat::FaultKind::Fail, plat::FaultPersistence::Once });
            EXPECT_EQ(database.db.BackupDatabase(u"C"), 0);
        }
        EXPECT_EQ(faults.injectedCount(), 1);
        EXPECT_TRUE(filesIn(backupFolder(), ".vbk").empty());
        EXPECT_TRUE(filesIn(backupFolder(), ".part").empty());
        EXPECT_EQ(captions().back(), "Error!");
        EXPECT_TRUE(database.db.IsConnected());
    }
    // A rename that moved the file but could not sync its folder: the name may not last, so
    // the backup failed, and the file under its name goes too.
    RenamedButNotSynced renames(plat::fileDriver());
    {
        plat::ScopedFileDriver guard(renames);
        EXPECT_EQ(database.db.BackupDatabase(u"C"), 0);
    }
    EXPECT_TRUE(renames.struck());
    EXPECT_TRUE(filesIn(backupFolder(), ".vbk").empty());
    EXPECT_TRUE(filesIn(backupFolder(), ".part").empty());
    EXPECT_EQ(captions().back(), "Error!");
}

// Where the file system cannot trade the two files' names, the rebuild's backup is a copy of the
// data file, synced and named after the build file is written; a backup that fails at its copy,
// its sync or its name leaves no file, says so, and only Yes goes on.
TEST_F(RebuildTest, AFailedBackupAsksBeforeAnythingIsSwapped)
{
    struct Case {
        const char* name;
        plat::FaultOperations operation; // its first call in the rebuild is the backup's
        int answer;
    };
    const Case cases[] = {
        { "copy, no", plat::FaultOperations::Write, kNo },
        { "copy, yes", plat::FaultOperations::Write, kYes },
        { "sync, no", plat::FaultOperations::Sync, kNo },
        { "sync, yes", plat::FaultOperations::Sync, kYes },
        { "name, no", plat::FaultOperations::Rename, kNo },
        { "name, yes", plat::FaultOperations::Rename, kYes },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        Database database(std::string("backup-fails") + std::to_string(&c - cases));
        fill(database);
        auto before = database.dataBytes();
        plat::FaultFileDriver faults(plat::fileDriver());
        NoExchange noExchange(faults, [&] { faults.arm({ c.operation, 1, plat::FaultKind::Fail, plat::FaultPersistence::Once }); });
        int result = 0;
        {
            plat::ScopedFileDriver guard(noExchange);
            m_boxes.pushAnswer(kYes);
            m_boxes.pushAnswer(kYes);
            m_boxes.pushAnswer(plat::IDOK);
            m_boxes.pushAnswer(c.answer);
            result = database.db.RebuildDatabase();
        }
        EXPECT_EQ(noExchange.refused(), 1);
        EXPECT_EQ(faults.injectedCount(), 1);
        EXPECT_TRUE(database.db.IsConnected());
        std::vector<std::string> expected { "Confirm Rebuild", "Confirm Rebuild", "Error!", "Confirm Rebuild" };
        if (c.answer == kYes)
            expected.push_back("Status");
        EXPECT_EQ(captions(), expected);
        EXPECT_EQ(utf8(vokString(m_boxes.asked()[2].text.c_str())), "Error backing up the database. Could not create the backup file.");
        EXPECT_TRUE(filesIn(backupFolder(), ".vbk").empty());
        EXPECT_TRUE(filesIn(backupFolder(), ".part").empty());
        EXPECT_TRUE(filesIn(database.files.host, ".vbuild").empty());
        if (c.answer == kYes) {
            EXPECT_EQ(result, 1) << database.lastError();
            EXPECT_LT(database.dataBytes().size(), before.size());
            EXPECT_EQ(filesIn(backupFolder(), ".bak").size(), 1u);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(database.dataBytes(), before);
            EXPECT_TRUE(filesIn(backupFolder(), ".bak").empty());
        }
        EXPECT_EQ(rows(database, u"item", u"name"), (std::vector<std::string> { "a", "c", "e" }));
    }
}

// The backup is the old file itself where the two files can trade names, and a copy where they
// cannot or where the old file cannot take the backup's name (the names are traded back first).
// Either way the backup and the old file hold the old database, also after rows are stored in
// the rebuilt one.
TEST_F(RebuildTest, TheBackupHoldsTheOldFileHoweverItIsMade)
{
    struct Case {
        const char* name;
        bool exchange;
        int refusedRename; // 0: none; 2: the backup's name after the trade
        int renames; // the rename and link calls that reach the file system
    };
    const Case cases[] = {
        { "traded names", true, 0, 3 },
        { "no trade on the file system", false, 0, 3 },
        { "the backup's name refused", true, 2, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        Database database(std::string("backup-kinds") + std::to_string(&c - cases));
        fill(database);
        auto before = database.dataBytes();
        plat::FaultFileDriver faults(plat::fileDriver());
        NoExchange noExchange(faults, {});
        if (c.refusedRename > 0)
            faults.arm({ plat::FaultOperations::Rename, c.refusedRename, plat::FaultKind::Fail, plat::FaultPersistence::Once });
        int result = 0;
        {
            plat::ScopedFileDriver guard(c.exchange ? static_cast<plat::FileDriver&>(faults) : noExchange);
            result = rebuild(database);
        }
        EXPECT_EQ(result, 1) << database.lastError();
        EXPECT_EQ(faults.injectedCount(), c.refusedRename > 0 ? 1 : 0);
        EXPECT_EQ(faults.callCount(plat::FaultOperations::Rename), c.renames);
        EXPECT_EQ(captions(),
            (std::vector<std::string> { "Confirm Rebuild", "Confirm Rebuild", "Backup Completed Successfully!", "Status" }));
        EXPECT_LT(database.dataBytes().size(), before.size());
        database.addRows(u"item", { { { u"name", u"f" } } });
        EXPECT_EQ(rows(database, u"item", u"name"), (std::vector<std::string> { "a", "c", "e", "f" }));
        auto backups = filesIn(backupFolder(), ".vbk");
        auto old = filesIn(backupFolder(), ".bak");
        ASSERT_EQ(backups.size(), 1u);
        ASSERT_EQ(old.size(), 1u);
        EXPECT_EQ(withoutCopyMark(readBytes(backups[0])), withoutCopyMark(before));
        EXPECT_EQ(withoutCopyMark(readBytes(old[0])), withoutCopyMark(before));
        EXPECT_TRUE(filesIn(database.files.host, ".vbuild").empty());
    }
}

// The power goes at every write or sync of a rebuild in turn: the database then opens with its
// rows, as before or as rebuilt, and a backup that has its name holds the old file whole.
TEST_F(RebuildTest, APowerCutAnywhereLeavesTheOldOrTheRebuiltDatabase)
{
    int cuts = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("power cut at write or sync " + std::to_string(k));
        startCase();
        Database database("power" + std::to_string(k));
        fill(database);
        auto before = database.dataBytes();
        plat::FaultFileDriver faults(plat::fileDriver());
        int result = 0;
        {
            plat::ScopedFileDriver guard(faults);
            faults.armPowerCut({ k, static_cast<std::uint32_t>(k * 7919), 512, {} });
            result = rebuild(database);
            (void)database.db.CloseDatabase();
        }
        bool cut = faults.powerWasCut();
        faults.disarm();
        cuts += cut ? 1 : 0;
        if (!cut) {
            EXPECT_EQ(result, 1) << database.lastError();
        }
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        EXPECT_EQ(rows(database, u"item", u"name"), (std::vector<std::string> { "a", "c", "e" }));
        if (result == 1) {
            EXPECT_LT(database.dataBytes().size(), before.size()) << "a rebuild that answered success is on the disk";
        }
        for (const auto& backup : filesIn(backupFolder(), ".vbk"))
            EXPECT_EQ(withoutCopyMark(readBytes(backup)), withoutCopyMark(before)) << backup;
        for (const auto& old : filesIn(backupFolder(), ".bak"))
            EXPECT_EQ(withoutCopyMark(readBytes(old)), withoutCopyMark(before)) << old;
        if (!cut || testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(cuts, 3) << "the cuts reached the backup's and the build file's writes and syncs";
}

// Two rebuilds in the same second keep both old files: the second takes a name of its own.
TEST_F(RebuildTest, EveryRebuildKeepsItsOldFileAlsoInTheSameSecond)
{
    Database database("old-files");
    fill(database);
    auto first = database.dataBytes();
    plat::SYSTEMTIME moment {};
    moment.wYear = 2024;
    moment.wMonth = 2;
    moment.wDay = 29;
    moment.wHour = 12;
    plat::ScopedClock clock(moment);
    ASSERT_EQ(rebuild(database), 1) << database.lastError();
    database.addRows(u"item", { { { u"name", u"f" } } });
    auto second = database.dataBytes();
    ASSERT_EQ(rebuild(database), 1) << database.lastError();
    auto old = filesIn(backupFolder(), ".bak");
    ASSERT_EQ(old.size(), 2u);
    EXPECT_EQ(old[0].filename(), "old20240229120000.bak");
    EXPECT_EQ(old[1].filename(), "old20240229120000_2.bak");
    EXPECT_EQ(withoutCopyMark(readBytes(old[0])), withoutCopyMark(first));
    EXPECT_EQ(withoutCopyMark(readBytes(old[1])), withoutCopyMark(second));
    EXPECT_TRUE(filesIn(database.files.host, ".vbuild").empty()) << "no build file is left";
}

// An update fails under a fault at each file operation in turn, which may leave its rollback
// to the next operation (or the file untrusted after a failed sync); the rebuild that follows,
// with the fault gone, keeps the rows the session showed: the rollback left pending is never
// put into the rebuilt file.
TEST_F(RebuildTest, ARebuildAfterAFailedUpdateKeepsWhatTheSessionShowed)
{
    int rebuilt = 0;
    testing_support::sweepFaults(testing_support::kFailFromThenOn, plat::FaultOperations::All, [&](testing_support::FaultRun& run) {
        startCase();
        Database database("after-failed-update" + std::to_string(run.operation()));
        fill(database);
        (void)run.underFault([&] {
            int id = database.open(u"item");
            bool done = database.db.RecordsetMoveFirst(id) && database.db.RecordsetSetFieldValue(id, u"note", u"changed", -1)
                && database.db.RecordsetMoveNext(id) && database.db.RecordsetDeleteCurrentRow(id, -1)
                && database.db.RecordsetUpdate(id, -1);
            (void)database.db.RecordsetClose(id);
            return done;
        });
        const std::vector<std::string> names = rows(database, u"item", u"name");
        const std::vector<std::string> notes = rows(database, u"item", u"note");
        rebuilt += rebuild(database);
        if (!database.db.IsConnected()) {
            ADD_FAILURE() << "the rebuild left the database closed: " << database.lastError();
            ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        }
        EXPECT_EQ(rows(database, u"item", u"name"), names);
        EXPECT_EQ(rows(database, u"item", u"note"), notes);
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        EXPECT_EQ(rows(database, u"item", u"name"), names);
        EXPECT_EQ(rows(database, u"item", u"note"), notes);
    });
    EXPECT_GT(rebuilt, 0);
}

TEST_F(RebuildTest, RestoreAndScriptsOnlyCheckExclusiveAccess)
{
    Database database("restore");
    fill(database);
    auto before = database.dataBytes();
    EXPECT_EQ(database.db.RestoreDatabase(vokString()), 1);
    EXPECT_EQ(database.db.GenerateSQLScript(), 1);
    EXPECT_TRUE(m_boxes.asked().empty());
    EXPECT_EQ(withoutCloseMark(database.dataBytes()), withoutCloseMark(before));
    EXPECT_TRUE(database.db.IsConnected());
}

// Faults in the file layer at every file operation of a rebuild: a rebuild that answers 1
// kept every row; one that answers 0 left the data file as it was and the database open.
TEST_F(RebuildTest, FileFaultsNeverPassForSuccess)
{
    int sweepNumber = 0;
    for (const auto& sweep : testing_support::kStandardSweeps) {
        ++sweepNumber;
        int runs = testing_support::sweepFaults(sweep, plat::FaultOperations::All, [&](testing_support::FaultRun& run) {
            std::error_code ignored;
            std::filesystem::remove_all(backupFolder(), ignored);
            Database database("faults" + std::to_string(sweepNumber) + "_" + std::to_string(run.operation()));
            fill(database);
            auto before = database.dataBytes();
            int result = run.underFault([&] { return rebuild(database); });
            std::string why = database.lastError();
            if (!database.db.IsConnected()) {
                // A database left closed says so.
                bool told = false;
                for (const auto& box : m_boxes.asked())
                    told = told || box.text.find(u"could not be opened again") != std::u16string::npos;
                EXPECT_TRUE(told) << why;
                ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << "the data file opens again: " << database.lastError();
            }
            if (result == 0) {
                EXPECT_EQ(database.dataBytes(), before);
                // The reopening's own lines never stand for the reason.
                EXPECT_NE(why.rfind("Opened ", 0), 0u) << why;
                // A sync that failed takes no write until the database is opened again.
                ASSERT_EQ(database.db.CloseDatabase(), 1);
                ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
            }
            EXPECT_EQ(rows(database, u"item", u"name"), (std::vector<std::string> { "a", "c", "e" }));
            // No backup or old file follows the database's later writes.
            database.addRows(u"item", { { { u"name", u"f" } } });
            for (const char* extension : { ".vbk", ".bak" }) {
                for (const auto& kept : filesIn(backupFolder(), extension))
                    EXPECT_EQ(withoutCopyMark(readBytes(kept)), withoutCopyMark(before)) << kept;
            }
            m_boxes.clear();
            if (!run.injected()) {
                EXPECT_EQ(result, 1);
            }
        });
        EXPECT_GT(runs, 15) << "the sweep reached the rebuild's file operations";
    }
}

}

namespace {

// A death (every write whole: a kill) or a power cut (the writes since each file's last sync
// kept as the seed says) at every write, sync, rename, link and sync of a folder of a rebuild
// whose journal holds the units the session saved before it: the database then opens by
// itself, with its rows, as before or as rebuilt.
TEST_F(RebuildTest, ADeathAnywhereInARebuildLeavesADatabaseThatOpensByItself)
{
    for (const bool kill : { true, false }) {
        int cuts = 0;
        for (int k = 1;; ++k) {
            SCOPED_TRACE(std::string(kill ? "killed" : "power cut") + " at call " + std::to_string(k));
            startCase();
            Database database(std::string("death") + (kill ? "k" : "p") + std::to_string(k));
            fill(database);
            ASSERT_TRUE(std::filesystem::file_size(database.files.hostPath("shop.vjr")) > 0) << "the journal holds the units";
            plat::FaultFileDriver faults(plat::fileDriver());
            int result = 0;
            {
                plat::ScopedFileDriver guard(faults);
                plat::PowerCutPlan plan { k, static_cast<std::uint32_t>(k * 7919), 512, {} };
                plan.counted = plat::FaultOperations::Write | plat::FaultOperations::Sync | plat::FaultOperations::Rename
                    | plat::FaultOperations::SyncFolder;
                if (kill)
                    plan.keep = [](const plat::PendingWrite& write) { return std::vector<bool>(write.sectors, true); };
                faults.armPowerCut(plan);
                result = rebuild(database);
                (void)database.db.CloseDatabase();
            }
            const bool cut = faults.powerWasCut();
            faults.disarm();
            cuts += cut ? 1 : 0;
            ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
            EXPECT_EQ(rows(database, u"item", u"name"), (std::vector<std::string> { "a", "c", "e" }));
            database.addRows(u"item", { { { u"name", u"f" } } });
            EXPECT_EQ(rows(database, u"item", u"name"), (std::vector<std::string> { "a", "c", "e", "f" }));
            if (!cut) {
                EXPECT_EQ(result, 1) << database.lastError();
            }
            if (!cut || testing::Test::HasFailure())
                break;
        }
        EXPECT_GT(cuts, 8) << "the cuts reached the trade of names and what follows it";
    }
}

// A program makes a backup, saves more and dies; the backup is then copied over the data file,
// beside the journal the death left. The copy opens as it was backed up: the journal is set
// aside, never applied, and the box says where it went. Once the opening writes, the copy is a
// database like any other, whose own journal a death leaves to the next open.
TEST_F(RebuildTest, ABackupPutBackAfterADeathOpensAsItWasBackedUp)
{
    filedb_test::SmallStagingLimit limit;
    const std::vector<std::string> backedUp { "a", "c", "e" };
    struct Case {
        const char* name;
        bool rebuilt; // the backup is the old file a rebuild kept
        bool transaction; // the death comes inside a unit over the staging limit
    };
    const Case cases[] = {
        { "rows saved after the backup", false, false },
        { "a unit over the staging limit after the backup", false, true },
        { "rows saved after a rebuild", true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        Database database(std::string("put-back") + std::to_string(&c - cases));
        fill(database);
        if (c.rebuilt)
            ASSERT_EQ(rebuild(database), 1) << database.lastError();
        else
            ASSERT_EQ(database.db.BackupDatabase(u"C"), 1) << database.lastError();
        auto backups = filesIn(backupFolder(), ".vbk");
        ASSERT_EQ(backups.size(), 1u);
        const std::vector<std::uint8_t> backup = readBytes(backups[0]);
        EXPECT_EQ(filedb_test::textAt(backup, 150, 20), u"BACKUP");
        database.addRows(u"item", { { { u"name", u"f" } }, { { u"name", u"g" } } });
        database.addRows(u"item", { { { u"name", u"h" } } });
        if (c.transaction) {
            ASSERT_EQ(database.db.BeginTransaction(3), 1);
            int id = 0;
            ASSERT_EQ(database.db.CreateRecordset(&id), 1);
            ASSERT_EQ(database.db.RecordsetNew(id, u"item"), 1);
            for (int key = 0; key < 200; ++key) {
                ASSERT_EQ(database.db.RecordsetAddRow(id, 3), 1);
                ASSERT_EQ(database.db.RecordsetSetFieldValue(id, u"name", vokString(key), 3), 1);
            }
            ASSERT_EQ(database.db.RecordsetUpdate(id, 3), 1);
            ASSERT_EQ(database.db.RecordsetClose(id), 1);
        }
        // The files as the death leaves them.
        const std::vector<std::uint8_t> journal = readBytes(database.files.hostPath("shop.vjr"));
        ASSERT_FALSE(journal.empty());
        if (c.transaction)
            (void)database.db.RollbackTransaction(3);
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        writeBytes(database.files.hostPath("shop.vdb"), backup);
        writeBytes(database.files.hostPath("shop.vjr"), journal);
        m_boxes.clear();

        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        EXPECT_EQ(rows(database, u"item", u"name"), backedUp) << "the copy opens as it was backed up";
        ASSERT_EQ(m_boxes.asked().size(), 1u);
        const std::string told = utf8(vokString(m_boxes.asked()[0].text.c_str()));
        const std::string aside = told.substr(told.rfind(" as ") + 4, told.size() - told.rfind(" as ") - 5);
        EXPECT_NE(told.find("backup copy put back"), std::string::npos) << told;
        EXPECT_TRUE(readBytes(aside) == journal) << "the journal is kept whole where the box says: " << told;
        EXPECT_EQ(std::filesystem::status(aside).permissions() & std::filesystem::perms::others_read, std::filesystem::perms::none);
        EXPECT_FALSE(std::filesystem::exists(database.files.hostPath("shop.vjr"))
            && std::filesystem::file_size(database.files.hostPath("shop.vjr")) > 0);

        // The opening's first write clears the mark; a death then leaves the copy's own journal.
        database.addRows(u"item", { { { u"name", u"i" } } });
        EXPECT_EQ(filedb_test::textAt(database.dataBytes(), 150, 20), u"");
        const std::vector<std::uint8_t> own = readBytes(database.files.hostPath("shop.vjr"));
        const std::vector<std::uint8_t> data = database.dataBytes();
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        writeBytes(database.files.hostPath("shop.vdb"), data);
        writeBytes(database.files.hostPath("shop.vjr"), own);
        m_boxes.clear();
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        EXPECT_EQ(rows(database, u"item", u"name"), (std::vector<std::string> { "a", "c", "e", "i" }));
        EXPECT_TRUE(m_boxes.asked().empty()) << "the copy's own journal is no other file's";
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        std::filesystem::remove(aside);
    }
}

}
