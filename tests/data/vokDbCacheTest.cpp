/*
 * Exercises vokDbCache through its public calls and, for layout and cleanup, through the scratch
 * file that holds a recordset's rows. Tests mostly fill a recordset with ScratchRows, act on it,
 * and read it back with fieldOf or column, while scratchFile, fileBytes and int32At look at the
 * same rows on disk. The calls depend on order: create, add fields, open, add a row, then set
 * values in the current row. Methods answer 1 or 0, so refusals are tested as plain results. The
 * last two tests repeat adds, deletes and selections while file operations are made to fail.
 */
#include "data/vokDbCache.h"

#include "platform/FaultFileDriver.h"
#include "platform/Paths.h"
#include "platform/ScratchFolder.h"
#include "support/FaultSweep.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The host file of a recordset: in this process's own folder inside the scratch folder.
std::filesystem::path scratchFile(int id, const char16_t* folder = u"c:\\temp\\")
{
    // The result is an empty path when the folder cannot be resolved to a host path. fileBytes
    // then gives no bytes and an existence check answers false, so the test that uses the path
    // fails at its own check.
    auto own = plat::processScratchFolder(folder);
    auto host = own ? plat::mapPath(*own) : std::nullopt;
    return host ? host->path / ("drec" + std::to_string(id) + ".vrs") : std::filesystem::path();
}

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path)
{
    // A file that cannot be opened yields an empty vector, not an error, so callers compare the
    // size before they trust single bytes.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::int32_t int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    // Zero also stands for "the file is too short". A test that expects 0 at an offset therefore
    // has to check the file size first. The copy through memcpy allows offsets that are not
    // aligned for an int.
    std::int32_t value = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

vokString fieldOf(vokDbCache& cache, int id, const char16_t* name)
{
    // The starting text makes a call that answers 1 without filling the value show up as
    // "unchanged" in the comparison.
    vokString value(u"unchanged");
    EXPECT_EQ(cache.RecordsetGetFieldValue(id, name, &value), 1) << vokString(name).toUtf8();
    return value;
}

// A scratch recordset with the given fields, opened, holding one row per value of the first
// field.
class ScratchRows {
public:
    // Runs the whole setup in the order the cache demands. Each value goes into the row added just
    // before it, because an added row becomes current; afterwards the last row is current, and
    // tests rely on that when they set further fields. Values need at least one field, since the
    // first field receives them. The checks are EXPECT because the fatal ASSERT macros cannot be
    // used in a constructor.
    ScratchRows(vokDbCache& cache, std::vector<std::pair<const char16_t*, int>> fields,
        std::vector<const char16_t*> firstFieldValues = {})
        : m_cache(cache)
    {
        EXPECT_EQ(cache.CreateRecordset(&m_id), 1);
        for (auto& [name, width] : fields)
            EXPECT_EQ(cache.addField(m_id, name, width), 1);
        EXPECT_EQ(cache.RecordsetOpen(m_id, u"GridBase"), 1);
        for (const char16_t* value : firstFieldValues) {
            EXPECT_EQ(cache.RecordsetAddRow(m_id, -1), 1);
            EXPECT_EQ(cache.RecordsetSetFieldValue(m_id, fields.front().first, value, -1), 1);
        }
    }

    int id() const { return m_id; }

    // Walks the recordset from first to last row and so moves the current row: afterwards the last
    // row is current. Tests that care about the position must set it again.
    std::vector<std::string> column(const char16_t* name)
    {
        std::vector<std::string> values;
        // Without this exit the loop below, which reads before it moves, would ask an empty
        // recordset for a field and fail inside fieldOf.
        if (!m_cache.RecordsetMoveFirst(m_id))
            return values;
        do
            values.push_back(fieldOf(m_cache, m_id, name).toUtf8());
        while (m_cache.RecordsetMoveNext(m_id));
        return values;
    }

private:
    // Held by reference, so the cache must outlive this object. There is no destructor here; the
    // recordset stays open until the test closes it or the cache is destroyed.
    vokDbCache& m_cache;
    int m_id { 0 };
};

// Pins the file layout: 4 bytes with the record width in characters, then rows of a 12 byte header
// and two bytes per character of field width.
TEST(vokDbCacheTest, RowsLieAtComputedPositionsInTheScratchFile)
{
    vokDbCache cache;
    ScratchRows rows(cache, { { u"Name", 20 }, { u"Amount", 60 } }, { u"a", u"b", u"c" });
    // Lands in row "c", the one added last. The field was declared as "Amount", so this also
    // relies on names matching in any case.
    ASSERT_EQ(cache.RecordsetSetFieldValue(rows.id(), u"amount", u"12.50", -1), 1);

    auto bytes = fileBytes(scratchFile(rows.id()));
    // The widths 20 and 60 make 80 characters, or 160 bytes, so a row takes 172 bytes and three
    // rows with the leading 4 bytes take 520. The assertion is fatal because the indexing below
    // would otherwise run past the end of a short file.
    ASSERT_EQ(bytes.size(), 4u + 3u * (12u + 160u));
    EXPECT_EQ(int32At(bytes, 0), 80);
    // Row 2 starts at byte 348: valid marker, reserved, selected flag, then its fields.
    EXPECT_EQ(int32At(bytes, 348), 1);
    EXPECT_EQ(int32At(bytes, 352), 0);
    EXPECT_EQ(int32At(bytes, 356), 0);
    // Row 2 begins at 4 + 2 * 172 = 348, and its fields follow the 12 byte header at 360. The zero
    // byte after 'c' is the upper half of a two byte character.
    EXPECT_EQ(bytes[360], 'c');
    EXPECT_EQ(bytes[362], 0);
    // Amount starts 20 characters, or 40 bytes, after Name. In "12.50" the '5' is character 3,
    // hence 6 bytes further on.
    EXPECT_EQ(bytes[360 + 40], '1');
    EXPECT_EQ(bytes[360 + 40 + 6], '5');
}

// The cases share one row and run in this order on purpose: "abc" is written over a full 20
// characters, so leftovers of the longer value would show. The 25 letters from A to Y come back as
// the 20 from A to T.
TEST(vokDbCacheTest, ValuesAreCutOrKeptToTheFieldWidth)
{
    struct Case {
        const char* name;
        const char16_t* value;
        const char* expected;
    };
    const Case cases[] = {
        { "longer value is cut", u"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST" },
        { "shorter value kept exactly", u"abc", "abc" },
        { "value fills the width", u"12345678901234567890", "12345678901234567890" },
        { "empty value", u"", "" },
    };
    vokDbCache cache;
    ScratchRows rows(cache, { { u"Amount", 20 }, { u"Other", 5 } }, { u"x" });
    // The neighbouring field is filled completely, so a value of Amount that ran past its 20
    // characters would damage it and be noticed in the loop.
    ASSERT_EQ(cache.RecordsetSetFieldValue(rows.id(), u"Other", u"zzzzz", -1), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(cache.RecordsetSetFieldValue(rows.id(), u"amount", c.value, -1), 1);
        EXPECT_EQ(fieldOf(cache, rows.id(), u"AMOUNT").toUtf8(), c.expected);
        EXPECT_EQ(fieldOf(cache, rows.id(), u"other").toUtf8(), "zzzzz");
    }
}

// Covers the refusals for a recordset without rows, a field that was not added and an id that was
// not created.
TEST(vokDbCacheTest, UnknownFieldsAndMissingRowsFail)
{
    vokDbCache cache;
    ScratchRows rows(cache, { { u"Name", 10 } });
    vokString value(u"kept");
    EXPECT_EQ(cache.RecordsetGetFieldValue(rows.id(), u"Name", &value), 0);
    // The failed read has emptied the caller's string, so callers cannot count on keeping an old
    // value after a 0.
    EXPECT_EQ(value.toUtf8(), "");
    EXPECT_EQ(cache.RecordsetSetFieldValue(rows.id(), u"Name", u"x", -1), 0);
    // From here on there is a current row, so the next refusals come from the field name or the id
    // and not from the lack of a row.
    ASSERT_EQ(cache.RecordsetAddRow(rows.id(), -1), 1);
    EXPECT_EQ(cache.RecordsetSetFieldValue(rows.id(), u"Missing", u"x", -1), 0);
    EXPECT_EQ(cache.RecordsetGetFieldValue(rows.id(), u"Missing", &value), 0);
    EXPECT_EQ(cache.RecordsetGetFieldValue(rows.id() + 1000, u"Name", &value), 0);
}

TEST(vokDbCacheTest, FieldsCanOnlyBeAddedBeforeTheOpen)
{
    vokDbCache cache;
    int id = 0;
    ASSERT_EQ(cache.CreateRecordset(&id), 1);
    ASSERT_EQ(cache.addField(id, u"a", 4), 1);
    // Both widths are refused: the negative one, and 0x7FFFFFFF, whose size in bytes at two per
    // character no longer fits a 32 bit int.
    EXPECT_EQ(cache.addField(id, u"b", -1), 0);
    EXPECT_EQ(cache.addField(id, u"b", 0x7FFFFFFF), 0);
    ASSERT_EQ(cache.RecordsetOpen(id, u"x"), 1);
    EXPECT_EQ(cache.addField(id, u"c", 6), 0);
    EXPECT_EQ(cache.addField(id + 1000, u"c", 6), 0);
    ASSERT_EQ(cache.RecordsetAddRow(id, -1), 1);
    // The stored width is 4, so the refused fields "b" and "c" left no trace. One row makes 4 + 12
    // + 8 = 24 bytes.
    EXPECT_EQ(int32At(fileBytes(scratchFile(id)), 0), 4);
    EXPECT_EQ(fileBytes(scratchFile(id)).size(), 4u + 12u + 8u);
    // A second open changes nothing.
    EXPECT_EQ(cache.RecordsetOpen(id, u"x"), 1);
    int count = 0;
    EXPECT_EQ(cache.RecordsetGetRowCount(id, &count), 1);
    EXPECT_EQ(count, 1);
}

// Deletes from the middle, then from the end, then the last remaining row, to show which row
// becomes current each time.
TEST(vokDbCacheTest, DeletingTheCurrentRowMovesLaterRowsUp)
{
    vokDbCache cache;
    ScratchRows rows(cache, { { u"Name", 8 } }, { u"A", u"B", u"C" });
    // Row 2 is "C" and the bookmark is put on "B" at 1. After the delete "C" sits at position 1,
    // so its flag must be found there.
    ASSERT_EQ(cache.RecordsetSelectRow(rows.id(), 2, 1), 1);
    ASSERT_EQ(cache.RecordsetSetBookmark(rows.id(), 1), 1);

    ASSERT_EQ(cache.RecordsetDeleteCurrentRow(rows.id(), -1), 1);
    EXPECT_EQ(fieldOf(cache, rows.id(), u"Name").toUtf8(), "C");
    EXPECT_EQ(cache.RecordsetIsRowSelected(rows.id(), 1), 1) << "the selected flag moves with its row";
    EXPECT_EQ(rows.column(u"Name"), (std::vector<std::string> { "A", "C" }));

    // "C" is now last. With no later row to move up, deleting it makes the row before it, "A",
    // current.
    ASSERT_EQ(cache.RecordsetMoveLast(rows.id()), 1);
    ASSERT_EQ(cache.RecordsetDeleteCurrentRow(rows.id(), -1), 1);
    EXPECT_EQ(fieldOf(cache, rows.id(), u"Name").toUtf8(), "A");
    ASSERT_EQ(cache.RecordsetDeleteCurrentRow(rows.id(), -1), 1);
    int count = -1;
    ASSERT_EQ(cache.RecordsetGetRowCount(rows.id(), &count), 1);
    EXPECT_EQ(count, 0);
    int bookmark = -1;
    // An emptied recordset has no current row: asking for the bookmark fails, and so does another
    // delete.
    EXPECT_EQ(cache.RecordsetGetBookmark(rows.id(), &bookmark), 0);
    EXPECT_EQ(cache.RecordsetDeleteCurrentRow(rows.id(), -1), 0);
}

// A move past either end answers 0 and leaves the current row in place. Bookmarks are positions
// from 0, so with three rows 2 is the highest accepted value.
TEST(vokDbCacheTest, MovesStopAtTheEnds)
{
    vokDbCache cache;
    ScratchRows empty(cache, { { u"Name", 8 } });
    EXPECT_EQ(cache.RecordsetMoveFirst(empty.id()), 0);
    EXPECT_EQ(cache.RecordsetMoveLast(empty.id()), 0);
    // Even an empty search text finds nothing when there are no rows.
    EXPECT_EQ(cache.RecordsetFindRow(empty.id(), u"Name", u""), 0);

    ScratchRows rows(cache, { { u"Name", 8 } }, { u"A", u"B", u"C" });
    int bookmark = -1;
    ASSERT_EQ(cache.RecordsetGetBookmark(rows.id(), &bookmark), 1);
    EXPECT_EQ(bookmark, 2) << "the added row is current";
    EXPECT_EQ(cache.RecordsetMoveNext(rows.id()), 0);
    ASSERT_EQ(cache.RecordsetMoveFirst(rows.id()), 1);
    EXPECT_EQ(cache.RecordsetMovePrev(rows.id()), 0);
    ASSERT_EQ(cache.RecordsetGetBookmark(rows.id(), &bookmark), 1);
    EXPECT_EQ(bookmark, 0);
    EXPECT_EQ(cache.RecordsetSetBookmark(rows.id(), 3), 0);
    EXPECT_EQ(cache.RecordsetSetBookmark(rows.id(), -1), 0);
    ASSERT_EQ(cache.RecordsetSetBookmark(rows.id(), 2), 1);
    EXPECT_EQ(fieldOf(cache, rows.id(), u"Name").toUtf8(), "C");
}

// The search for "BETA" stops at position 1 although "beta" at 2 matches as well: the first match
// wins.
TEST(vokDbCacheTest, FindRowMatchesWholeValuesIgnoringCase)
{
    vokDbCache cache;
    ScratchRows rows(cache, { { u"Code", 8 } }, { u"alpha", u"Beta", u"beta" });
    ASSERT_EQ(cache.RecordsetFindRow(rows.id(), u"code", u"BETA"), 1);
    int bookmark = -1;
    ASSERT_EQ(cache.RecordsetGetBookmark(rows.id(), &bookmark), 1);
    EXPECT_EQ(bookmark, 1);
    EXPECT_EQ(cache.RecordsetFindRow(rows.id(), u"code", u"alp"), 0) << "no prefix match";
    EXPECT_EQ(cache.RecordsetFindRow(rows.id(), u"missing", u"alpha"), 0);
    ASSERT_EQ(cache.RecordsetGetBookmark(rows.id(), &bookmark), 1);
    EXPECT_EQ(bookmark, 1) << "a failed find keeps the current row";
}

// The last argument of the select calls does not clear anything: with 0 the rows are marked just
// as with 1.
TEST(vokDbCacheTest, SelectionOnlyEverMarksRows)
{
    vokDbCache cache;
    ScratchRows rows(cache, { { u"Name", 4 } }, { u"A", u"B", u"C" });
    EXPECT_EQ(cache.RecordsetSelectRowsRange(rows.id(), 0, 0, 0), 1);
    EXPECT_EQ(cache.RecordsetIsRowSelected(rows.id(), 0), 1);
    // A range whose start lies after its end answers 1 and marks nothing, as row 2 shows.
    EXPECT_EQ(cache.RecordsetSelectRowsRange(rows.id(), 5, 2, 1), 1);
    EXPECT_EQ(cache.RecordsetIsRowSelected(rows.id(), 2), 0);
    // The range 2 to 5 is cut to the rows that exist, so row 2 alone is marked. A single row
    // outside the recordset, as with row 3 below, is refused instead.
    EXPECT_EQ(cache.RecordsetSelectRowsRange(rows.id(), 2, 5, 1), 1);
    EXPECT_EQ(cache.RecordsetIsRowSelected(rows.id(), 1), 0);
    EXPECT_EQ(cache.RecordsetIsRowSelected(rows.id(), 2), 1);
    EXPECT_EQ(cache.RecordsetSelectRow(rows.id(), 1, 0), 1);
    EXPECT_EQ(cache.RecordsetIsRowSelected(rows.id(), 1), 1);
    EXPECT_EQ(cache.RecordsetSelectRow(rows.id(), 3, 1), 0);
    EXPECT_EQ(cache.RecordsetIsRowSelected(rows.id(), 3), 0);

    // This recordset is created but not opened. Marking all rows or a range succeeds with nothing
    // to do, while a single row is refused.
    int closedId = 0;
    ASSERT_EQ(cache.CreateRecordset(&closedId), 1);
    EXPECT_EQ(cache.RecordsetSelectAllRows(closedId, 1), 1);
    EXPECT_EQ(cache.RecordsetSelectRowsRange(closedId, 0, 1, 1), 1);
    EXPECT_EQ(cache.RecordsetSelectRow(closedId, 0, 1), 0);
    EXPECT_EQ(cache.RecordsetSelectAllRows(closedId + 1000, 1), 0);
}

TEST(vokDbCacheTest, TrimAndDeleteAllKeepTheFileAndReuseItsRows)
{
    vokDbCache cache;
    ScratchRows rows(cache, { { u"Name", 4 }, { u"Other", 4 } }, { u"A", u"B", u"C" });
    ASSERT_EQ(cache.RecordsetSetFieldValue(rows.id(), u"Other", u"old", -1), 1);
    // Trimming to more rows than there are is accepted and changes nothing; a negative size is
    // refused.
    EXPECT_EQ(cache.RecordsetTrimToSize(rows.id(), 10), 1);
    EXPECT_EQ(rows.column(u"Name").size(), 3u);
    EXPECT_EQ(cache.RecordsetTrimToSize(rows.id(), -1), 0);
    ASSERT_EQ(cache.RecordsetTrimToSize(rows.id(), 2), 1);
    EXPECT_EQ(rows.column(u"Name"), (std::vector<std::string> { "A", "B" }));

    ASSERT_EQ(cache.RecordsetDeleteAll(rows.id(), -1), 1);
    ASSERT_EQ(cache.RecordsetAddRow(rows.id(), -1), 1);
    // The added row takes the position that held "A" in the file. It must read as blank, so adding
    // a row has to clear the old contents.
    EXPECT_EQ(rows.column(u"Name"), (std::vector<std::string> { "" }));
    EXPECT_EQ(rows.column(u"Other"), (std::vector<std::string> { "" }));
    // Two fields of 4 characters make 16 bytes, so the file stays at 4 + 3 * 28 = 88 bytes
    // although the recordset now has one row.
    EXPECT_EQ(fileBytes(scratchFile(rows.id())).size(), 4u + 3u * (12u + 16u)) << "the file never shrinks";
}

// One recordset is closed by hand and the other is left to the destructor of the cache. The paths
// are declared outside the block because the second is checked after the cache is gone.
TEST(vokDbCacheTest, ClosingDeletesTheScratchFiles)
{
    std::filesystem::path first;
    std::filesystem::path second;
    {
        vokDbCache cache;
        ScratchRows a(cache, { { u"Name", 4 } }, { u"A" });
        ScratchRows b(cache, { { u"Name", 4 } }, { u"B" });
        EXPECT_EQ(b.id(), a.id() + 1);
        first = scratchFile(a.id());
        second = scratchFile(b.id());
        ASSERT_TRUE(std::filesystem::exists(first));
        EXPECT_EQ(cache.RecordsetIsConnected(a.id()), 1);
        ASSERT_EQ(cache.RecordsetClose(a.id()), 1);
        EXPECT_FALSE(std::filesystem::exists(first));
        EXPECT_EQ(cache.RecordsetIsConnected(a.id()), 0);
        EXPECT_EQ(cache.RecordsetClose(a.id()), 1) << "closing an unknown id answers 1";
        // Closing an id again is harmless and answers 1, but other calls on that id answer 0.
        EXPECT_EQ(cache.RecordsetMoveFirst(a.id()), 0);
        ASSERT_TRUE(std::filesystem::exists(second));
    }
    EXPECT_FALSE(std::filesystem::exists(second)) << "the destructor closes every recordset";
}

// Ids start again in every process, so two programs on one root draw the same ids: each keeps
// its own files all the same. The child is forked before either draws an id, as a fresh process
// would start, and fills and closes its recordset while the parent's is open.
TEST(vokDbCacheTest, TwoProcessesOnOneRootKeepTheirOwnFiles)
{
    vokDbCache cache;
    int start[2];
    int done[2];
    ASSERT_EQ(::pipe(start), 0);
    ASSERT_EQ(::pipe(done), 0);
    // The child gets a copy of the id counter as it stands now, so both draw the same next id even
    // if earlier tests in this process have used some.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char go = 0;
        // Blocks until the parent has filled its own recordset, so that the two files exist side
        // by side.
        bool ok = ::read(start[0], &go, 1) == 1;
        vokDbCache other;
        int id = 0;
        ok = ok && other.CreateRecordset(&id) == 1 && other.addField(id, u"Name", 6) == 1
            && other.RecordsetOpen(id, u"GridBase") == 1 && other.RecordsetAddRow(id, -1) == 1
            && other.RecordsetSetFieldValue(id, u"Name", u"CHILD", -1) == 1 && other.RecordsetClose(id) == 1;
        // The write comes before "&& ok" so that the id is sent even after a failure. The parent
        // keeps its own copy of done[1] open, so its read would otherwise wait forever. Leaving
        // through _exit skips the destructors and test reporting copied from the parent.
        ok = ::write(done[1], &id, sizeof id) == sizeof id && ok;
        ::_exit(ok ? 0 : 1);
    }
    ScratchRows rows(cache, { { u"Name", 6 } }, { u"A", u"B" });
    ASSERT_EQ(::write(start[1], "x", 1), 1);
    int childId = 0;
    EXPECT_EQ(::read(done[0], &childId, sizeof childId), static_cast<ssize_t>(sizeof childId));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (int descriptor : { start[0], start[1], done[0], done[1] })
        ::close(descriptor);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(childId, rows.id()) << "both drew the same id";
    EXPECT_EQ(rows.column(u"Name"), (std::vector<std::string> { "A", "B" }));
    // The child has closed its recordset and so deleted its file by now; with a shared file the
    // parent's would be gone too.
    EXPECT_TRUE(std::filesystem::exists(scratchFile(rows.id())));
}

// An accepted path is brought into one form: slashes become backslashes, blanks become underscores
// and a closing backslash is added. A refused path leaves the default folder in force.
TEST(vokDbCacheTest, OpenDatabaseBuildsTheScratchFolder)
{
    struct Case {
        const char* name;
        const char16_t* path;
        int result;
        const char* folder;
        const char* hostFolder;
    };
    const Case cases[] = {
        { "default", u"c:\\temp\\", 1, "c:\\temp\\", "c/temp" },
        { "slashes and blanks", u"d:/scratch area", 1, "d:\\scratch_area\\", "d/scratch_area" },
        { "nested", u"c:\\a\\b\\", 1, "c:\\a\\b\\", "c/a/b" },
        { "no drive", u"temp\\", 0, "c:\\temp\\", "" },
        { "long drive name", u"cd:\\temp", 0, "c:\\temp\\", "" },
    };
    // Drive D exists as a folder under the root; the scratch folders do not yet.
    std::filesystem::create_directories(testing_support::testRoot() / "d");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vokDbCache cache;
        EXPECT_EQ(cache.OpenDatabase(c.path, 0, vokString()), c.result);
        EXPECT_EQ(cache.folder().toUtf8(), c.folder);
        // The refused cases give no host folder and skip this check.
        if (*c.hostFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(testing_support::testRoot() / c.hostFolder));
        }
    }
    vokDbCache cache;
    ASSERT_EQ(cache.OpenDatabase(u"d:/scratch area", 0, vokString()), 1);
    ScratchRows rows(cache, { { u"Name", 4 } }, { u"A" });
    std::filesystem::path file = scratchFile(rows.id(), cache.folder().getBuffer());
    // Two steps up, because the file lies in the process's own folder and that folder lies in the
    // scratch folder.
    EXPECT_EQ(file.parent_path().parent_path(), testing_support::testRoot() / "d" / "scratch_area");
    EXPECT_TRUE(std::filesystem::exists(file));
}

// The cache answers the calls of a real database connection without one: it counts as connected,
// and its error text is empty even straight after a failed call.
TEST(vokDbCacheTest, AnswersAsAConnectedDatabaseWithoutErrors)
{
    vokDbCache cache;
    EXPECT_EQ(cache.IsConnected(), 1);
    EXPECT_EQ(cache.RecordsetMoveFirst(12345), 0);
    vokString text(u"stale");
    EXPECT_EQ(cache.GetLastErrorText(&text), 1);
    EXPECT_EQ(text.toUtf8(), "");
    EXPECT_EQ(cache.RecordsetUpdate(12345, -1), 0);
    EXPECT_EQ(cache.RecordsetAddFilterColumn(12345, u"a", u"=", u"b", 0, 0), 0);
}

}

namespace {

// Every k-th file operation of an add-and-set fails once or from then on: each operation either
// succeeds with the data in place, or answers 0 and leaves the rows as they were.
TEST(vokDbCacheTest, FileFaultsNeverPassForSuccess)
{
    for (const auto& sweep : testing_support::kStandardSweeps) {
        int runs = testing_support::sweepFaults(sweep, plat::FaultOperations::All, [&](testing_support::FaultRun& run) {
            vokDbCache cache;
            ScratchRows rows(cache, { { u"Name", 6 } }, { u"A", u"B" });
            // These start at 0 so that a call that is skipped counts as failed in the checks
            // below.
            int added = 0;
            int set = 0;
            vokString value;
            int read = 0;
            run.underFault([&] {
                added = cache.RecordsetAddRow(rows.id(), -1);
                // After a failed add "B" is still the current row, and setting the value would
                // overwrite it with "C".
                if (added)
                    set = cache.RecordsetSetFieldValue(rows.id(), u"Name", u"C", -1);
                read = cache.RecordsetGetFieldValue(rows.id(), u"Name", &value);
            });
            int count = 0;
            ASSERT_EQ(cache.RecordsetGetRowCount(rows.id(), &count), 1);
            EXPECT_EQ(count, added ? 3 : 2);
            if (read && set) {
                EXPECT_EQ(value.toUtf8(), "C");
            }
            std::vector<std::string> expected { "A", "B" };
            if (added && set)
                expected.push_back("C");
            std::vector<std::string> names = rows.column(u"Name");
            // When the row was added but its value was refused, the test makes no claim about the
            // new row's contents and compares just the two older rows.
            if (added && !set)
                names.pop_back();
            EXPECT_EQ(names, expected);
        });
        // Guards against a sweep that passes because it had next to nothing to fail.
        EXPECT_GT(runs, 4) << "the sweep reached the file operations";
    }
}

// A delete moves the later rows up and a selection marks rows: under a fault either is done
// whole or answers 0. A delete that answers 0 after a passing fault keeps every row where it
// was; under faults from then on the rows are as the failing disk left them.
TEST(vokDbCacheTest, DeletesAndSelectionsUnderFaultsAreDoneOrAnswerZero)
{
    for (const auto& sweep : testing_support::kStandardSweeps) {
        int runs = testing_support::sweepFaults(sweep, plat::FaultOperations::All, [&](testing_support::FaultRun& run) {
            vokDbCache cache;
            ScratchRows rows(cache, { { u"Name", 6 } }, { u"A", u"B", u"C", u"D" });
            // Puts the delete on "B", with two rows behind it that must move up, so a fault can
            // strike in the middle of the moves.
            ASSERT_EQ(cache.RecordsetSetBookmark(rows.id(), 1), 1);
            int deleted = 0;
            int selected = 0;
            run.underFault([&] {
                deleted = cache.RecordsetDeleteCurrentRow(rows.id(), -1);
                // Runs whether or not the delete succeeded, so the selection is tested on three
                // rows as well as on four.
                selected = cache.RecordsetSelectAllRows(rows.id(), 1);
            });
            if (deleted) {
                EXPECT_EQ(rows.column(u"Name"), (std::vector<std::string> { "A", "C", "D" }));
            } else if (sweep.persistence == plat::FaultPersistence::Once) {
                EXPECT_EQ(rows.column(u"Name"), (std::vector<std::string> { "A", "B", "C", "D" }));
            }
            int count = 0;
            ASSERT_EQ(cache.RecordsetGetRowCount(rows.id(), &count), 1);
            for (int row = 0; selected && row < count; ++row)
                EXPECT_EQ(cache.RecordsetIsRowSelected(rows.id(), row), 1) << row;
            // The run in which no fault was injected must succeed completely; without this check,
            // calls that always answer 0 would pass.
            if (!run.injected()) {
                EXPECT_EQ(deleted, 1);
                EXPECT_EQ(selected, 1);
            }
        });
        EXPECT_GT(runs, 4) << "the sweep reached the file operations";
    }
}

}
