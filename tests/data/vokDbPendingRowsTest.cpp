// An unfiltered read of a long table reads its records as the caller moves to them. What the
// recordset shows must still be the rows as they were at its open: writes by another recordset
// (a row moved to another location, rows added, a row deleted), a transaction taken back and
// counts, bookmarks and sorts asked for part-way all leave the rows the open found. So they do
// when the table outgrows the page cache and its read streams through views of the file.

#include "FileDbTestSupport.h"

#include "data/FileDbInternal.h"
#include "data/FileDbLimits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using filedb_test::Database;
using filedb_test::utf8;

// Long enough that the open leaves its rows to be read as they are wanted.
constexpr int kRows = 600;
// Rows read before the step of each case.
constexpr int kReadFirst = 100;

// The data file's pages limited for the openings made while it lives.
struct PageCacheLimit {
    explicit PageCacheLimit(std::size_t bytes) { filedb::setPageCacheMemoryLimit(bytes); }
    ~PageCacheLimit() { filedb::setPageCacheMemoryLimit(filedb::kPageCacheMemoryLimit); }
    PageCacheLimit(const PageCacheLimit&) = delete;
    PageCacheLimit& operator=(const PageCacheLimit&) = delete;
};
// Two pages: far less than the table, whose read then streams.
constexpr std::size_t kSmallPageCache = 2 * filedb::CachedFile::kPageSize;

std::u16string keyOf(int row)
{
    std::string text = "k" + std::to_string(row);
    return { text.begin(), text.end() };
}

// A database with a table of kRows rows that no read has gone through yet.
class LongTable {
public:
    explicit LongTable(const std::string& name)
        : m_database("pending-" + name)
    {
        m_database.addTable(u"sales", { { u"k", 10 }, { u"v", 10 } });
        int id = 0;
        EXPECT_EQ(db().CreateRecordset(&id), 1);
        EXPECT_EQ(db().RecordsetNew(id, u"sales"), 1);
        for (int row = 0; row < kRows; ++row) {
            EXPECT_EQ(db().RecordsetAddRow(id, -1), 1);
            EXPECT_EQ(db().RecordsetSetFieldValue(id, u"k", vokString(keyOf(row).c_str()), -1), 1);
            EXPECT_EQ(db().RecordsetSetFieldValue(id, u"v", u"1", -1), 1);
        }
        EXPECT_EQ(db().RecordsetUpdate(id, -1), 1) << m_database.lastError();
        EXPECT_EQ(db().RecordsetClose(id), 1);
    }

    vokDb& db() { return m_database.db; }

    // Moves a recordset of its own to the row of the key and sets the columns there, then
    // stores the change; inside `transaction` when it is not -1.
    void change(int row, const char16_t* column, const char16_t* value, int transaction = -1)
    {
        int id = m_database.open(u"sales");
        ASSERT_EQ(db().RecordsetFindRow(id, u"k", vokString(keyOf(row).c_str())), 1);
        ASSERT_EQ(db().RecordsetSetFieldValue(id, column, value, transaction), 1);
        ASSERT_EQ(db().RecordsetUpdate(id, transaction), 1) << m_database.lastError();
        ASSERT_EQ(db().RecordsetClose(id), 1);
    }

    // The keys of the first kReadFirst rows, the recordset left on the next.
    void readFirst(int id, std::vector<std::string>* keys)
    {
        ASSERT_EQ(db().RecordsetMoveFirst(id), 1);
        for (int row = 0; row < kReadFirst; ++row) {
            vokString key;
            ASSERT_EQ(db().RecordsetGetFieldValue(id, u"k", &key), 1);
            keys->push_back(utf8(key));
            ASSERT_EQ(db().RecordsetMoveNext(id), 1);
        }
    }

    // The keys a recordset shows from its current row on, the current row first.
    std::vector<std::string> keysFromHere(int id)
    {
        std::vector<std::string> keys;
        do {
            vokString key;
            EXPECT_EQ(db().RecordsetGetFieldValue(id, u"k", &key), 1);
            keys.push_back(utf8(key));
        } while (db().RecordsetMoveNext(id));
        return keys;
    }

    Database m_database;
};

TEST(PendingRowsTest, TheRowsShownAreThoseOfTheOpen)
{
    std::vector<std::string> all;
    for (int row = 0; row < kRows; ++row)
        all.push_back(utf8(vokString(keyOf(row).c_str())));
    struct Case {
        const char* name;
        // Runs after kReadFirst rows were read; the rows the recordset shows after it.
        std::function<void(LongTable&, int id)> step;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "a row not read yet moved to another location",
            [](LongTable& test, int) { test.change(kRows - 10, u"locationid", u"2"); }, all },
        { "rows added to the table",
            [](LongTable& test, int) {
                test.m_database.addRows(u"sales", { { { u"k", u"added1" }, { u"v", u"1" } }, { { u"k", u"added2" }, { u"v", u"1" } } });
            },
            all },
        { "a row not read yet deleted",
            [](LongTable& test, int) {
                int id = test.m_database.open(u"sales");
                ASSERT_EQ(test.db().RecordsetFindRow(id, u"k", u"k500"), 1);
                ASSERT_EQ(test.db().RecordsetDeleteCurrentRow(id, -1), 1);
                ASSERT_EQ(test.db().RecordsetUpdate(id, -1), 1);
                ASSERT_EQ(test.db().RecordsetClose(id), 1);
            },
            all },
        { "a row moved to another location in a transaction taken back",
            [](LongTable& test, int) {
                ASSERT_EQ(test.db().BeginTransaction(7), 1);
                test.change(kRows - 20, u"locationid", u"2", 7);
                ASSERT_EQ(test.db().RollbackTransaction(7), 1);
            },
            all },
        { "the count and a bookmark asked for",
            [](LongTable& test, int id) {
                int count = 0;
                ASSERT_EQ(test.db().RecordsetGetRowCount(id, &count), 1);
                EXPECT_EQ(count, kRows);
                int mark = 0;
                ASSERT_EQ(test.db().RecordsetGetBookmark(id, &mark), 1);
                EXPECT_EQ(mark, kReadFirst);
            },
            all },
        { "the last row moved to and back",
            [](LongTable& test, int id) {
                int mark = 0;
                ASSERT_EQ(test.db().RecordsetGetBookmark(id, &mark), 1);
                ASSERT_EQ(test.db().RecordsetMoveLast(id), 1);
                vokString key;
                ASSERT_EQ(test.db().RecordsetGetFieldValue(id, u"k", &key), 1);
                EXPECT_EQ(utf8(key), "k" + std::to_string(kRows - 1));
                ASSERT_EQ(test.db().RecordsetSetBookmark(id, mark), 1);
            },
            all },
    };
    for (const std::size_t cache : { filedb::kPageCacheMemoryLimit, kSmallPageCache }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(cache == kSmallPageCache ? "a page cache of two pages" : "the page cache as it is");
            PageCacheLimit limit(cache);
            LongTable test("case" + std::to_string(&c - cases) + "-" + std::to_string(cache));
            int id = test.m_database.open(u"sales");
            std::vector<std::string> shown;
            ASSERT_NO_FATAL_FAILURE(test.readFirst(id, &shown));
            c.step(test, id);
            for (const std::string& key : test.keysFromHere(id))
                shown.push_back(key);
            EXPECT_EQ(shown, c.expected);
            EXPECT_EQ(test.db().RecordsetClose(id), 1);
        }
    }
}

// Once a read has gone through the whole table, the next reads know its rows without reading
// them; after a write they still show the table as it is then.
TEST(PendingRowsTest, ReadsAfterAWholeReadShowTheTableAsItIs)
{
    LongTable test("again");
    int first = test.m_database.open(u"sales");
    EXPECT_EQ(test.m_database.column(first, u"k").size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(test.db().RecordsetClose(first), 1);
    test.change(5, u"locationid", u"2");
    test.m_database.addRows(u"sales", { { { u"k", u"added" }, { u"v", u"1" } } });
    int second = test.m_database.open(u"sales");
    std::vector<std::string> keys = test.m_database.column(second, u"k");
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(keys[5], "k6");
    EXPECT_EQ(keys.back(), "added");
    EXPECT_EQ(test.db().RecordsetClose(second), 1);
}

// Another program cuts the data file in the middle of a read that streams through views of it:
// the read ends short of the table, the process goes on, and every row shown is the table's.
TEST(PendingRowsTest, ADataFileCutUnderAStreamedReadEndsTheRead)
{
    PageCacheLimit limit(kSmallPageCache);
    LongTable test("cut");
    int id = test.m_database.open(u"sales");
    std::vector<std::string> shown;
    ASSERT_NO_FATAL_FAILURE(test.readFirst(id, &shown));
    const std::filesystem::path data = test.m_database.files.hostPath("shop.vdb");
    std::filesystem::resize_file(data, std::filesystem::file_size(data) / 2);
    do {
        vokString key;
        if (test.db().RecordsetGetFieldValue(id, u"k", &key) != 1)
            break;
        shown.push_back(utf8(key));
    } while (test.db().RecordsetMoveNext(id));
    EXPECT_GE(shown.size(), static_cast<std::size_t>(kReadFirst));
    EXPECT_LT(shown.size(), static_cast<std::size_t>(kRows)) << "rows the file no longer holds";
    for (std::size_t row = 0; row < shown.size(); ++row)
        EXPECT_EQ(shown[row], utf8(vokString(keyOf(static_cast<int>(row)).c_str()))) << row;
    EXPECT_EQ(test.db().RecordsetClose(id), 1);
}

}
