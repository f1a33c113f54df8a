// An opening of a file closed cleanly: the close mark, and the index file of the chains and
// indexes that spares the next opening of the same state its walk and its read of every record.

#include "FileDbTestSupport.h"

#include "data/FileDbIndexFile.h"
#include "platform/MessageBox.h"
#include "support/PassThroughFileDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace filedb_test;

namespace {

constexpr int kDays = 40;
constexpr int kPerDay = 20;

std::u16string dateOf(int day)
{
    std::string text = "200901" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    if (day > 31)
        text = "200902" + std::string(day - 31 < 10 ? "0" : "") + std::to_string(day - 31);
    return { text.begin(), text.end() };
}

bool addSale(vokDb& db, int id, int day, int key)
{
    return db.RecordsetAddRow(id, -1) && db.RecordsetSetFieldValue(id, u"k", vokString(key), -1)
        && db.RecordsetSetFieldValue(id, u"d", vokString(dateOf(day).c_str()), -1);
}

// A table "sale" of kDays days of kPerDay rows: k the row's number from 1, d its day's date.
void fillSales(Database& database)
{
    database.addTable(u"sale", { { u"k", 10 }, { u"d", 8 } });
    vokDb& db = database.db;
    int id = 0;
    ASSERT_TRUE(db.CreateRecordset(&id) && db.RecordsetNew(id, u"sale"));
    for (int row = 0; row < kDays * kPerDay; ++row)
        ASSERT_TRUE(addSale(db, id, 1 + row / kPerDay, row + 1));
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1) << database.lastError();
    (void)db.RecordsetClose(id);
}

// The keys of the rows dated from `first` to `last` (days), sorted; the error's text alone when
// the read fails.
std::vector<std::string> keysOf(vokDb& db, int first, int last)
{
    int id = 0;
    std::vector<std::string> keys;
    bool opened = db.CreateRecordset(&id) && db.RecordsetAddFilterColumn(id, u"d", u">=", dateOf(first).c_str(), 0, 0)
        && db.RecordsetAddFilterColumn(id, u"d", u"<=", dateOf(last).c_str(), 0, 0) && db.RecordsetOpen(id, u"sale");
    if (!opened) {
        vokString text;
        db.GetLastErrorText(&text);
        (void)db.RecordsetClose(id);
        return { utf8(text) };
    }
    if (db.RecordsetMoveFirst(id)) {
        do {
            vokString key;
            (void)db.RecordsetGetFieldValue(id, u"k", &key);
            keys.push_back(utf8(key));
        } while (db.RecordsetMoveNext(id));
    }
    (void)db.RecordsetClose(id);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The keys the rows of days `first` to `last` have when none was changed since fillSales.
std::vector<std::string> filledKeys(int first, int last)
{
    std::vector<std::string> keys;
    for (int key = (first - 1) * kPerDay + 1; key <= last * kPerDay; ++key)
        keys.push_back(std::to_string(key));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The row of that key gets another day, written in place. (A numeric filter: no index is made
// for it.)
bool redate(vokDb& db, int key, int day)
{
    int id = 0;
    bool done = db.CreateRecordset(&id) && db.RecordsetAddFilterColumn(id, u"k", u"=", vokString(key), 1, 0)
        && db.RecordsetOpen(id, u"sale") && db.RecordsetMoveFirst(id)
        && db.RecordsetSetFieldValue(id, u"d", vokString(dateOf(day).c_str()), -1) && db.RecordsetUpdate(id, -1);
    (void)db.RecordsetClose(id);
    return done;
}

// The offset of the record whose row holds the text, found in the file's bytes.
std::size_t recordHolding(const std::vector<std::uint8_t>& bytes, const std::u16string& text)
{
    auto found = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const std::uint8_t*>(text.data()),
        reinterpret_cast<const std::uint8_t*>(text.data() + text.size()));
    const std::u16string marker = u"<VOKRECORDHDRSTART>";
    for (auto at = found - bytes.begin(); at > 0; at -= 2) {
        if (std::memcmp(bytes.data() + at, marker.data(), marker.size() * 2) == 0)
            return static_cast<std::size_t>(at);
    }
    return 0;
}

void breakStartMarker(std::vector<std::uint8_t>& bytes, std::size_t record)
{
    bytes[record + 2] = 'X';
}

std::string markerDamage(std::size_t record)
{
    return "Error reading the database table records: the file is damaged (a record without its markers at offset "
        + std::to_string(record) + "). A rebuild of the database may recover its data.";
}

// The sales filled, their index of the date made by a read of days 10 to 12 and saved by the
// close: the index file's path.
std::filesystem::path closedWithIndex(Database& database)
{
    fillSales(database);
    EXPECT_EQ(keysOf(database.db, 10, 12), filledKeys(10, 12));
    EXPECT_EQ(database.db.CloseDatabase(), 1);
    return database.files.hostPath("shop.vix");
}

class OpeningTest : public testing::Test {
protected:
    OpeningTest()
        : m_guard(m_boxes)
    {
    }
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_guard;
};

TEST_F(OpeningTest, TheCloseMarkSaysWhetherTheLastOpeningClosedTheFile)
{
    Database database("mark");
    fillSales(database);
    EXPECT_EQ(textAt(database.dataBytes(), 50, 20), u"OPEN") << "written since the first write of the opening";
    ASSERT_EQ(keysOf(database.db, 1, 2), filledKeys(1, 2));
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    const std::vector<std::uint8_t> closed = database.dataBytes();
    EXPECT_EQ(textAt(closed, 50, 20), u"CLOSED");
    EXPECT_EQ(numberAt(closed, 70), static_cast<long long>(closed.size()));
    EXPECT_EQ(numberAt(closed, 110), numberAt(closed, 1150)) << "the change count at the close";

    // A session that only reads what the index file holds leaves both files as they were.
    const auto indexFile = database.files.hostPath("shop.vix");
    ASSERT_TRUE(std::filesystem::exists(indexFile));
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(indexFile).permissions() & (perms::group_all | perms::others_all), perms::none)
        << "the index file is the owner's alone";
    const std::vector<std::uint8_t> index = readBytes(indexFile);
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    EXPECT_EQ(keysOf(database.db, 3, 5), filledKeys(3, 5));
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    EXPECT_TRUE(database.dataBytes() == closed);
    EXPECT_TRUE(readBytes(indexFile) == index);

    // A program that dies in its first unit has marked the file open before its writes.
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vokDb db;
        int id = 0;
        if (!db.OpenDatabase(database.path, 0, vokString()) || !db.BeginTransaction(1) || !db.CreateRecordset(&id)
            || !db.RecordsetNew(id, u"sale") || !addSale(db, id, 2, 9999) || !db.RecordsetUpdate(id, 1))
            _exit(3);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(textAt(database.dataBytes(), 50, 20), u"OPEN");
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
    EXPECT_EQ(keysOf(database.db, 1, 3), filledKeys(1, 3)) << "the unit was taken back";
}

// An open trusts the mark only for the very state it was written in: any other gets the whole
// check, which finds a record's damage at once.
TEST_F(OpeningTest, AMarkThatDoesNotFitTheFileGetsTheWholeCheck)
{
    Database database("stale-mark");
    fillSales(database);
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    std::vector<std::uint8_t> closed = database.dataBytes();
    const std::size_t damaged = recordHolding(closed, dateOf(30));
    ASSERT_GT(damaged, 0u);
    breakStartMarker(closed, damaged);
    std::filesystem::remove(database.files.hostPath("shop.vix"));

    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> change;
        bool refusedAtOpen;
    };
    const Case cases[] = {
        { "as closed", [](auto&) {}, false },
        { "changed by a unit since", [](auto& bytes) {
             Image count(1190);
             count.number(1110, numberAt(bytes, 1150) + 1);
             count.number(1150, numberAt(bytes, 1150) + 1);
             std::copy(count.bytes().begin() + 1110, count.bytes().end(), bytes.begin() + 1110);
         },
            true },
        { "grown since", [](auto& bytes) { bytes.resize(bytes.size() + 1000, 0); }, true },
        { "marked open", [](auto& bytes) { std::fill(bytes.begin() + 50, bytes.begin() + 60, 0); }, true },
        { "made before marks", [](auto& bytes) { std::fill(bytes.begin() + 50, bytes.begin() + 150, 0); }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = closed;
        c.change(bytes);
        writeBytes(database.files.hostPath("shop.vdb"), bytes);
        vokDb db;
        if (c.refusedAtOpen) {
            EXPECT_EQ(db.OpenDatabase(database.path, 0, vokString()), 0);
            vokString text;
            db.GetLastErrorText(&text);
            EXPECT_NE(utf8(text).find("the file is damaged (a record without its markers at offset " + std::to_string(damaged)),
                std::string::npos)
                << utf8(text);
            continue;
        }
        ASSERT_EQ(db.OpenDatabase(database.path, 0, vokString()), 1);
        EXPECT_EQ(keysOf(db, 1, 2), std::vector<std::string> { markerDamage(damaged) });
    }
}

// For each file by name: its reads, and how many of them the host was left to read ahead of
// (no hint given since the open, or the last one Normal).
class ReadAheadSeen final : public PassThroughFileDriver {
public:
    using PassThroughFileDriver::PassThroughFileDriver;

    struct Reads {
        int count { 0 };
        int readAhead { 0 };
    };
    const std::map<std::string, Reads>& reads() const { return m_reads; }

    int open(const std::filesystem::path& path, const plat::FileOpenRequest& request, plat::OpenedFile& opened) override
    {
        const int result = m_inner.open(path, request, opened);
        if (result == 0)
            m_open[opened.descriptor] = { path.filename().string(), true };
        return result;
    }
    int advise(int descriptor, plat::FileAccessPattern pattern) override
    {
        if (auto file = m_open.find(descriptor); file != m_open.end())
            file->second.readAhead = pattern == plat::FileAccessPattern::Normal;
        return m_inner.advise(descriptor, pattern);
    }
    std::int64_t read(int descriptor, void* buffer, std::size_t count) override
    {
        seen(descriptor);
        return m_inner.read(descriptor, buffer, count);
    }
    std::int64_t readAt(int descriptor, void* buffer, std::size_t count, std::int64_t offset) override
    {
        seen(descriptor);
        return m_inner.readAt(descriptor, buffer, count, offset);
    }
    int close(int descriptor) override
    {
        m_open.erase(descriptor);
        return m_inner.close(descriptor);
    }

private:
    struct Open {
        std::string name;
        bool readAhead { true };
    };
    void seen(int descriptor)
    {
        if (auto file = m_open.find(descriptor); file != m_open.end()) {
            Reads& reads = m_reads[file->second.name];
            ++reads.count;
            reads.readAhead += file->second.readAhead ? 1 : 0;
        }
    }
    std::map<int, Open> m_open;
    std::map<std::string, Reads> m_reads;
};

// An opening and a read of a few days read the data file and the index file here and there: the
// host is asked to read of each only what the reads want, not its window after every read (more
// of a larger file), and the rows are those the files hold.
TEST_F(OpeningTest, AnOpeningAndAReadOfAFewDaysAskTheHostForWhatTheyReadOnly)
{
    Database database("read-ahead");
    ASSERT_TRUE(std::filesystem::exists(closedWithIndex(database)));
    ReadAheadSeen driver(plat::fileDriver());
    plat::ScopedFileDriver installed(driver);
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
    EXPECT_EQ(keysOf(database.db, 10, 12), filledKeys(10, 12));
    for (const char* name : { "shop.vdb", "shop.vix" }) {
        SCOPED_TRACE(name);
        const auto reads = driver.reads().find(name);
        ASSERT_NE(reads, driver.reads().end()) << "the file was read";
        EXPECT_GT(reads->second.count, 0);
        EXPECT_EQ(reads->second.readAhead, 0) << "of " << reads->second.count << " reads";
    }
}

TEST_F(OpeningTest, TheIndexFileSparesTheWalkAndTheReadOfEveryRecord)
{
    Database database("index-file");
    fillSales(database);
    ASSERT_EQ(keysOf(database.db, 10, 12), filledKeys(10, 12));
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    ASSERT_TRUE(std::filesystem::exists(database.files.hostPath("shop.vix")));

    // A record outside the period loses its marker: no read of the period comes near it.
    std::vector<std::uint8_t> bytes = database.dataBytes();
    const std::size_t damaged = recordHolding(bytes, dateOf(30));
    breakStartMarker(bytes, damaged);
    writeBytes(database.files.hostPath("shop.vdb"), bytes);
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    EXPECT_EQ(keysOf(database.db, 10, 12), filledKeys(10, 12));
    EXPECT_EQ(keysOf(database.db, 1, kDays), std::vector<std::string> { markerDamage(damaged) }) << "a read of every row finds it";
    ASSERT_EQ(database.db.CloseDatabase(), 1);

    // Without the index file the chain is walked, and its damage found.
    std::filesystem::remove(database.files.hostPath("shop.vix"));
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    EXPECT_EQ(keysOf(database.db, 10, 12), std::vector<std::string> { markerDamage(damaged) });
}

// A read of a few days after an opening reads the part of the saved index that holds them: a
// damaged part elsewhere spoils only the reads that need it, which then read the records and
// leave a sound index file at the close.
TEST_F(OpeningTest, AReadOfAFewDaysNeedsOnlyThePartOfTheSavedIndexThatHoldsThem)
{
    Database database("index-part");
    const auto indexFile = closedWithIndex(database);
    // A key of the last days changes in the index file.
    const std::vector<std::uint8_t> sound = readBytes(indexFile);
    std::vector<std::uint8_t> index = sound;
    const std::u16string lateKey = dateOf(35);
    auto key = std::search(index.begin(), index.end(), reinterpret_cast<const std::uint8_t*>(lateKey.data()),
        reinterpret_cast<const std::uint8_t*>(lateKey.data() + lateKey.size()));
    ASSERT_NE(key, index.end());
    key[14] ^= 1; // its last digit
    writeBytes(indexFile, index);

    // Reads of the first days take what they need from the index file: the close finds nothing
    // to save anew.
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    EXPECT_EQ(keysOf(database.db, 10, 12), filledKeys(10, 12));
    LastRowRequest request { u"sale", { ResultFilter { u"d", u"<", dateOf(12).c_str(), 0 } }, u"d", { u"k", u"d" } };
    LastRowResult last;
    ASSERT_EQ(database.db.GetLastRow(request, &last), 1) << database.lastError();
    ASSERT_TRUE(last.found);
    EXPECT_EQ(utf8(last.values[0]), std::to_string(11 * kPerDay)) << "the last row of day 11";
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    EXPECT_TRUE(readBytes(indexFile) == index) << "the saved index served every read";

    // A read of the last days needs the damaged part: it reads the records, and the close saves
    // the index it made.
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    EXPECT_EQ(keysOf(database.db, 34, 36), filledKeys(34, 36));
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    EXPECT_TRUE(readBytes(indexFile) == sound) << "the damaged index file is made anew";
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    EXPECT_EQ(keysOf(database.db, 34, 36), filledKeys(34, 36));
}

// Rows written in place, before the first read of the period in an opening and after it, are
// read again: the saved index never keeps a row where it no longer belongs, nor misses one.
TEST_F(OpeningTest, RowsWrittenInPlaceAfterAnOpeningAreFoundWhereTheyAreNow)
{
    Database database("in-place");
    fillSales(database);
    ASSERT_EQ(keysOf(database.db, 10, 12), filledKeys(10, 12));
    ASSERT_EQ(database.db.CloseDatabase(), 1);

    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    ASSERT_TRUE(redate(database.db, 190, 30)) << database.lastError(); // out of days 10 to 12
    ASSERT_TRUE(redate(database.db, 700, 11)) << database.lastError(); // into them
    ASSERT_TRUE(redate(database.db, 210, 12)) << database.lastError(); // within them
    std::vector<std::string> expected = filledKeys(10, 12);
    expected.erase(std::find(expected.begin(), expected.end(), "190"));
    expected.push_back("700");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keysOf(database.db, 10, 12), expected);
    ASSERT_TRUE(redate(database.db, 700, 20));
    ASSERT_TRUE(redate(database.db, 5, 12));
    expected.erase(std::find(expected.begin(), expected.end(), "700"));
    expected.push_back("5");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keysOf(database.db, 10, 12), expected);
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    EXPECT_EQ(keysOf(database.db, 10, 12), expected);
}

// Runs the writes in a child that is killed at their end, its database open: the file is left
// as a death leaves it.
void dieAfter(Database& database, const std::function<bool(vokDb&)>& writes)
{
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vokDb db;
        if (!db.OpenDatabase(database.path, 0, vokString()) || !writes(db))
            _exit(3);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writes failed";
    ASSERT_EQ(textAt(database.dataBytes(), 50, 20), u"OPEN");
}

std::string openingDamage(std::size_t record)
{
    return "the file is damaged (a record without its markers at offset " + std::to_string(record) + ")";
}

// A file left open by a death since a clean close: what changed since (rows appended, rows
// written in place) is walked and checked at open and seen by the saved index; what did not is
// taken from the index file and checked at its first use, as after a clean close.
TEST_F(OpeningTest, AFileLeftOpenTrustsItsLastCloseForWhatDidNotChangeSince)
{
    Database database("left-open");
    fillSales(database);
    ASSERT_EQ(keysOf(database.db, 10, 12), filledKeys(10, 12));
    ASSERT_EQ(database.db.CloseDatabase(), 1);

    dieAfter(database, [](vokDb& db) {
        int id = 0;
        bool added = db.CreateRecordset(&id) && db.RecordsetNew(id, u"sale") && addSale(db, id, 11, 9001) && db.RecordsetUpdate(id, -1);
        (void)db.RecordsetClose(id);
        return added && redate(db, 190, 30) && redate(db, 700, 11);
    });
    std::vector<std::string> expected = filledKeys(10, 12);
    expected.erase(std::find(expected.begin(), expected.end(), "190"));
    expected.push_back("700");
    expected.push_back("9001");
    std::sort(expected.begin(), expected.end());
    // A record that did not change since the close loses its marker: the open does not walk to it.
    std::vector<std::uint8_t> bytes = database.dataBytes();
    // (The key with its column's padding and the date: the header's random stamps hold digits.)
    const std::size_t unchanged = recordHolding(bytes, u"600" + std::u16string(7, u'\0') + dateOf(30));
    ASSERT_GT(unchanged, 0u);
    breakStartMarker(bytes, unchanged);
    writeBytes(database.files.hostPath("shop.vdb"), bytes);
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
    EXPECT_EQ(keysOf(database.db, 10, 12), expected) << "the rows appended and written in place since are seen";
    EXPECT_EQ(keysOf(database.db, 1, kDays), std::vector<std::string> { markerDamage(unchanged) }) << "a read of every row finds it";
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    bytes = database.dataBytes();
    bytes[unchanged + 2] = 'V';
    writeBytes(database.files.hostPath("shop.vdb"), bytes);
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    EXPECT_EQ(keysOf(database.db, 10, 12), expected) << "as the close left it";
    ASSERT_EQ(database.db.CloseDatabase(), 1);

    // What changed since is checked at open: a row appended, a row written in place.
    struct Case {
        const char* name;
        std::function<bool(vokDb&)> writes;
        std::u16string damagedRow;
    };
    const Case cases[] = {
        { "appended", [](vokDb& db) {
             int id = 0;
             bool added = db.CreateRecordset(&id) && db.RecordsetNew(id, u"sale") && addSale(db, id, 3, 9002) && db.RecordsetUpdate(id, -1);
             (void)db.RecordsetClose(id);
             return added;
         },
            u"9002" + std::u16string(6, u'\0') + dateOf(3) },
        { "written in place", [](vokDb& db) { return redate(db, 777, 12); }, u"777" + std::u16string(7, u'\0') + dateOf(12) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dieAfter(database, c.writes);
        // A death leaves the units in the data file (the system has their writes): without the
        // journal, which would write them again, the damage stays for the open to find.
        std::filesystem::remove(database.files.hostPath("shop.vjr"));
        bytes = database.dataBytes();
        const std::size_t changed = recordHolding(bytes, c.damagedRow);
        ASSERT_GT(changed, 0u);
        breakStartMarker(bytes, changed);
        writeBytes(database.files.hostPath("shop.vdb"), bytes);
        EXPECT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 0);
        EXPECT_NE(database.lastError().find(openingDamage(changed)), std::string::npos) << database.lastError();
        EXPECT_TRUE(database.dataBytes() == bytes) << "nothing is written into a damaged file";
        bytes[changed + 2] = 'V';
        writeBytes(database.files.hostPath("shop.vdb"), bytes);
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        ASSERT_EQ(database.db.CloseDatabase(), 1);
    }
}

// An index file of another state, or damaged anywhere, is not used: the reads are as the data
// file says, and the close leaves one that the next opening can use.
TEST_F(OpeningTest, AStaleOrDamagedIndexFileIsNeverTrusted)
{
    Database database("stale-index");
    const auto indexFile = closedWithIndex(database);
    const std::vector<std::uint8_t> earlier = readBytes(indexFile);
    ASSERT_GT(earlier.size(), 64u);

    // A later state: a row added in the period, one moved out of it in place.
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    int id = 0;
    ASSERT_TRUE(database.db.CreateRecordset(&id) && database.db.RecordsetNew(id, u"sale") && addSale(database.db, id, 11, 5000)
        && database.db.RecordsetUpdate(id, -1));
    (void)database.db.RecordsetClose(id);
    ASSERT_TRUE(redate(database.db, 200, 25));
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    std::vector<std::string> expected = filledKeys(10, 12);
    expected.erase(std::find(expected.begin(), expected.end(), "200"));
    expected.push_back("5000");
    std::sort(expected.begin(), expected.end());
    const std::vector<std::uint8_t> current = readBytes(indexFile);
    // A record outside the period without its marker: a read of the period that does not fail
    // took the chain and the index from the index file.
    const std::vector<std::uint8_t> data = database.dataBytes();
    std::vector<std::uint8_t> damaged = data;
    breakStartMarker(damaged, recordHolding(damaged, dateOf(30)));

    struct Case {
        const char* name;
        std::function<std::vector<std::uint8_t>()> bytes;
    };
    auto changed = [&](std::size_t at) {
        return [&, at] {
            std::vector<std::uint8_t> bytes = current;
            bytes[at] ^= 0x10;
            return bytes;
        };
    };
    const Case cases[] = {
        { "of the earlier state", [&] { return earlier; } },
        { "its binding changed", changed(30) },
        { "its directory changed", changed(70) },
        { "a section changed", changed(current.size() / 2) },
        { "its last checksum changed", changed(current.size() - 1) },
        { "cut short", [&] { return std::vector<std::uint8_t>(current.begin(), current.begin() + static_cast<long>(current.size() / 2)); } },
        { "empty", [] { return std::vector<std::uint8_t>(); } },
        { "not an index file", [&] { return std::vector<std::uint8_t>(current.size(), 'z'); } },
        { "of an earlier format's marker", [&] {
             std::vector<std::uint8_t> bytes = current;
             bytes[7] = '1';
             return bytes;
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(indexFile, c.bytes());
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        EXPECT_EQ(keysOf(database.db, 10, 12), expected);
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        writeBytes(database.files.hostPath("shop.vdb"), damaged);
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
        EXPECT_EQ(keysOf(database.db, 10, 12), expected) << "the index file was made anew";
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        writeBytes(database.files.hostPath("shop.vdb"), data);
    }
}

// An index file whose checksums hold but whose index names a column that starts before the row
// is not used: the close that brings the indexes up to the rows written never reads through it.
TEST_F(OpeningTest, AnIndexOfAColumnBeforeTheRowIsNotUsed)
{
    Database database("column-before");
    const auto indexFile = closedWithIndex(database);
    std::vector<std::uint8_t> bytes = readBytes(indexFile);
    const std::int32_t before = -100000000;
    std::memcpy(bytes.data() + 64 + bytes[48] * 24 + 12, &before, sizeof before); // the first index's column offset
    filedb::IndexFile::seal(&bytes);
    writeBytes(indexFile, bytes);

    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    int id = 0;
    ASSERT_TRUE(database.db.CreateRecordset(&id) && database.db.RecordsetNew(id, u"sale") && addSale(database.db, id, 11, 5000)
        && database.db.RecordsetUpdate(id, -1));
    (void)database.db.RecordsetClose(id);
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    std::vector<std::string> expected = filledKeys(10, 12);
    expected.push_back("5000");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keysOf(database.db, 10, 12), expected);
}

// The rebuild takes the index file of the file it replaces away; the rebuilt file gets its own.
TEST_F(OpeningTest, TheRebuildLeavesNoIndexFileOfTheOldFile)
{
    Database database("rebuilt-index");
    fillSales(database);
    ASSERT_TRUE(redate(database.db, 30, 25));
    ASSERT_EQ(keysOf(database.db, 1, 2).size(), 39u);
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    const auto indexFile = database.files.hostPath("shop.vix");
    ASSERT_TRUE(std::filesystem::exists(indexFile));
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    m_boxes.pushAnswer(plat::IDYES);
    m_boxes.pushAnswer(plat::IDYES);
    ASSERT_EQ(database.db.RebuildDatabase(), 1) << database.lastError();
    EXPECT_FALSE(std::filesystem::exists(indexFile));
    EXPECT_EQ(textAt(database.dataBytes(), 50, 20), u"") << "the rebuilt file carries no mark";
    std::vector<std::string> expected = filledKeys(1, 2);
    expected.erase(std::find(expected.begin(), expected.end(), "30"));
    EXPECT_EQ(keysOf(database.db, 1, 2), expected);
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    ASSERT_TRUE(std::filesystem::exists(indexFile));
    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    EXPECT_EQ(keysOf(database.db, 1, 2), expected);
}

}

// A journal beside the data file is found at the opening whatever the case of its name (as a
// copy from another system may leave it), and the units it holds reach the file.
TEST_F(OpeningTest, AJournalIsFoundWhateverTheCaseOfItsName)
{
    struct Case {
        const char* journal;
        const char* folder;
    };
    const Case cases[] = {
        { "shop.vjr", "journal-lower" },
        { "SHOP.VJR", "journal-upper" },
        { "Shop.Vjr", "journal-mixed" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journal);
        Database database(c.folder);
        fillSales(database);
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        // A death after two units, the data file as it was between them: the second is the
        // journal's alone.
        const auto between = database.files.hostPath("between.bin");
        dieAfter(database, [&](vokDb& db) {
            std::error_code failed;
            return redate(db, 777, 12) && std::filesystem::copy_file(database.files.hostPath("shop.vdb"), between, failed)
                && redate(db, 778, 13);
        });
        const auto journal = database.files.hostPath("shop.vjr");
        ASSERT_TRUE(std::filesystem::exists(journal));
        writeBytes(database.files.hostPath("shop.vdb"), readBytes(between));
        std::filesystem::rename(journal, database.files.hostPath(c.journal));

        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        const std::vector<std::string> day13 = keysOf(database.db, 13, 13);
        EXPECT_NE(std::find(day13.begin(), day13.end(), "778"), day13.end()) << "the journal's unit reached the file";
        const std::vector<std::string> day12 = keysOf(database.db, 12, 12);
        EXPECT_NE(std::find(day12.begin(), day12.end(), "777"), day12.end());
        ASSERT_EQ(database.db.CloseDatabase(), 1);
    }
}
