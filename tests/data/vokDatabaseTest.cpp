/*
 * Checks the behaviour that back ends share through vokDatabase, with no real database behind it.
 * NullDatabase fills the slots with failures, and UnreadableLocations overrides a few of them to
 * act as a small table whose reads can be made to fail. The tests hand these objects to the
 * location functions, or call the id generators they inherit, and compare results and output
 * arguments. The last two tests need no back end: they cover the column lookup in a TableStructure
 * and the storage of fields in RowsResult.
 */
#include "framework/vokDatabase.h"

#include "data/LocationsInternal.h"
#include "framework/LocationRecord.h"
#include "framework/TableStructure.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The smallest back end: every slot fails; what is tested is the base class.
class NullDatabase : public vokDatabase {
public:
    // 0 is the failure value of these slots, and the output arguments are left untouched. A slot
    // that is pure in the base class needs an override here, or neither this class nor
    // UnreadableLocations can be created.
    int IsSqlDatabase() override { return 0; }
    int IsConnected() override { return 0; }
    int SetLastError(vokString) override { return 0; }
    int SetCurrentLocation(vokString) override { return 0; }
    int GetCurrentLocation(vokString*, vokString*) override { return 0; }
    int GetLocations(std::vector<LocationRecord>*) override { return 0; }
    int AddLocation(vokString) override { return 0; }
    int SetDebugging(int) override { return 0; }
    int GetLastErrorText(vokString*) override { return 0; }
    int OpenDatabase(vokString, int, vokString) override { return 0; }
    int CreateDatabase(vokString, vokString, vokString) override { return 0; }
    int CloseDatabase() override { return 0; }
    int AppendTable(vokString) override { return 0; }
    int AppendColumn(vokString, vokString, int, int, int, int, int, int, int, int, vokString) override { return 0; }
    int BeginTransaction(int) override { return 0; }
    int CommitTransaction(int) override { return 0; }
    int RollbackTransaction(int) override { return 0; }
    int RebuildDatabase() override { return 0; }
    int BackupDatabase(vokString) override { return 0; }
    int RestoreDatabase(vokString) override { return 0; }
    int ExportToSQLDatabase(vokString, vokString) override { return 0; }
    int GenerateSQLScript() override { return 0; }
    int GenerateSQLScriptVariant() override { return 0; }
    // The one slot that succeeds: it passes on an id drawn by the base class, which makes the
    // shared counter visible to the tests.
    int CreateRecordset(int* id) override
    {
        *id = drawRecordsetId();
        return 1;
    }
    int RecordsetAddFilterColumn(int, vokString, vokString, vokString, int, int) override { return 0; }
    int RecordsetClearFilters(int) override { return 0; }
    int RecordsetOpen(int, vokString) override { return 0; }
    int RecordsetNew(int, vokString) override { return 0; }
    int RecordsetClose(int) override { return 0; }
    int RecordsetHasChanged(int) override { return 0; }
    int RecordsetAddRow(int, int) override { return 0; }
    int RecordsetUpdate(int, int) override { return 0; }
    int RecordsetDeleteCurrentRow(int, int) override { return 0; }
    int RecordsetDeleteAll(int, int) override { return 0; }
    int RecordsetTrimToSize(int, int) override { return 0; }
    int RecordsetSetFieldValue(int, const vokString&, const vokString&, int) override { return 0; }
    int RecordsetGetFieldValue(int, const vokString&, vokString*) override { return 0; }
    int RecordsetMoveFirst(int) override { return 0; }
    int RecordsetMoveNext(int) override { return 0; }
    int RecordsetMovePrev(int) override { return 0; }
    int RecordsetMoveLast(int) override { return 0; }
    int RecordsetCanBookmark(int) override { return 0; }
    int RecordsetGetBookmark(int, int*) override { return 0; }
    int RecordsetSetBookmark(int, int) override { return 0; }
    int RecordsetFindRow(int, vokString, vokString) override { return 0; }
    int RecordsetGetRowCount(int, int*) override { return 0; }
    int RecordsetGetSelectedRowCount(int, int*) override { return 0; }
    int RecordsetGetFilteredCount(int, int*) override { return 0; }
    int RecordsetSelectAllRows(int, int) override { return 0; }
    int RecordsetSelectRowsRange(int, int, int, int) override { return 0; }
    int RecordsetSelectRow(int, int, int) override { return 0; }
    int RecordsetIsRowSelected(int, int) override { return 0; }
    int RecordsetMoveToFirstSelectedRow(int) override { return 0; }
    int RecordsetMoveToNextSelectedRow(int) override { return 0; }
    int RecordsetMoveToPrevSelectedRow(int) override { return 0; }
    int RecordsetMoveToLastSelectedRow(int) override { return 0; }
    int RecordsetFilterByColumn(int, vokString, vokString) override { return 0; }
    int RecordsetSort(int, vokString, int) override { return 0; }
    int RecordsetGetLastErrorText(int, vokString*) override { return 0; }
    int RecordsetGetFieldCount(int, int*) override { return 0; }
    int RecordsetGetFieldName(int, int, vokString*) override { return 0; }
    int RecordsetGetFieldInfo(int, int, vokString*, vokString*, int*) override { return 0; }
    int RecordsetGetFieldSize(int, int, int*) override { return 0; }
    int RecordsetIsConnected(int) override { return 0; }
    int RecordsetIsCurrentRowLocked(int) override { return 0; }
    int RecordsetLockCurrentRecord(int) override { return 0; }
    int RecordsetUnlockCurrentRecord(int) override { return 0; }
    int RecordsetLockAll(int) override { return 0; }
    int RecordsetUnlockAll(int) override { return 0; }
    int getTablesList(std::vector<vokString>*) override { return 0; }
    int getTableColumnsList(vokString, std::vector<vokString>*) override { return 0; }
    int GetTableInformation(TableStructure*, vokString) override { return 0; }
    int GetColumnSizeAndOffset(const TableStructure*, vokString, int*, int*) override { return 0; }
};

// A locations table of two rows (ids 7 and 3) whose listed columns cannot be read; with
// `refuseConditions`, no condition can be set.
class UnreadableLocations : public NullDatabase {
public:
    // The names in unreadable are compared exactly with the column asked for, so they must be
    // spelled as the location functions spell them.
    explicit UnreadableLocations(std::vector<std::u16string> unreadable, bool refuseConditions = false)
        : m_unreadable(std::move(unreadable))
        , m_refuseConditions(refuseConditions)
    {
    }
    int IsConnected() override { return 1; }
    // An accepted condition is not applied, so both rows stay visible. A search for location 7
    // still ends at the right row because 7 is the first one.
    int RecordsetAddFilterColumn(int, vokString, vokString, vokString, int, int) override { return m_refuseConditions ? 0 : 1; }
    int RecordsetOpen(int, vokString) override { return 1; }
    int RecordsetClose(int) override { return 1; }
    int RecordsetMoveFirst(int) override
    {
        m_row = 0;
        return 1;
    }
    // Counts up before comparing: after RecordsetMoveFirst the first call reaches row 1 and
    // returns 1, the second makes m_row 2 and returns 0.
    int RecordsetMoveNext(int) override { return ++m_row < 2 ? 1 : 0; }
    int RecordsetGetFieldValue(int, const vokString& column, vokString* value) override
    {
        // An unreadable column fails without touching value, so the caller is left with whatever
        // the variable held before. Of the readable ones, locationid gives 7 and then 3, and any
        // other column gives Main.
        if (std::find(m_unreadable.begin(), m_unreadable.end(), column.getBuffer()) != m_unreadable.end())
            return 0;
        *value = column.equals(u"locationid") ? vokString(m_row == 0 ? u"7" : u"3") : vokString(u"Main");
        return 1;
    }
    // Stores nothing; the count lets a test prove that no row was added.
    int RecordsetAddRow(int, int) override
    {
        ++m_added;
        return 1;
    }

    int added() const { return m_added; }

private:
    std::vector<std::u16string> m_unreadable;
    bool m_refuseConditions;
    int m_row { 0 };
    int m_added { 0 };
};

// The location slots take no value they could not read: the current location stays, the list
// stays empty and no row is added with an id that may repeat one.
TEST(vokDatabaseTest, LocationsAreNeverTakenFromValuesThatCouldNotBeRead)
{
    struct Case {
        const char* name;
        std::vector<std::u16string> unreadable;
        bool refuseConditions;
    };
    // Each case breaks one step: setting the condition, reading the name or reading the id.
    for (const Case& test : { Case { "condition refused", {}, true }, Case { "name unreadable", { u"locationname" }, false },
             Case { "id unreadable", { u"locationid" }, false } }) {
        SCOPED_TRACE(test.name);
        UnreadableLocations database(test.unreadable, test.refuseConditions);
        // These starting values differ from anything the table gives (7, 3 and Main), so an
        // unwanted write would show.
        vokString id(u"1");
        vokString name(u"Before");
        // Setting the current location needs the condition and the name. The id comes from the
        // caller, so the case with the unreadable id is expected to succeed with 1.
        const bool conditionOrName = test.refuseConditions || (!test.unreadable.empty() && test.unreadable[0] == u"locationname");
        EXPECT_EQ(setCurrentLocation(database, u"7", id, name), conditionOrName ? 0 : 1);
        if (conditionOrName) {
            EXPECT_EQ(id.toUtf8(), "1");
            EXPECT_EQ(name.toUtf8(), "Before");
        }
        // The case with the refused condition ends here; the list and the added row are checked
        // with an unreadable column.
        if (test.unreadable.empty())
            continue;
        // Starts with one element, so an empty list afterwards shows that getLocations cleared it
        // and did not merely leave it alone.
        std::vector<LocationRecord> locations(1);
        EXPECT_EQ(getLocations(database, &locations), 0);
        EXPECT_TRUE(locations.empty());
        // A new row needs an id that differs from the existing ones, which cannot be chosen when
        // those cannot be read. The count confirms that the failure came before any row was added.
        if (test.unreadable[0] == u"locationid") {
            EXPECT_EQ(addLocation(database, u"Second"), 0);
            EXPECT_EQ(database.added(), 0);
        }
    }
}

TEST(vokDatabaseTest, RecordsetIdsComeFromOneCounterSharedByAllObjects)
{
    NullDatabase first;
    NullDatabase second;
    int id1 = 0;
    int id2 = 0;
    int id3 = 0;
    first.CreateRecordset(&id1);
    second.CreateRecordset(&id2);
    first.CreateRecordset(&id3);
    // Just a lower bound, as other tests in this process may have drawn ids before. The next two
    // checks are exact: drawing from first, second and first again gives three consecutive
    // numbers, which a counter per object would not.
    EXPECT_GE(id1, 2301124);
    EXPECT_EQ(id2, id1 + 1);
    EXPECT_EQ(id3, id2 + 1);
}

TEST(vokDatabaseTest, TheFirstRecordsetIdOfAProcessIs2301124)
{
    // A fresh process, whatever ran before in this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child process runs the test binary anew, with the counter at its
    // start. The comparison travels out as the exit status: another id exits with 1 and fails the
    // expectation.
    EXPECT_EXIT(
        {
            NullDatabase database;
            int id = 0;
            database.CreateRecordset(&id);
            std::exit(id == 2301124 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(vokDatabaseTest, UniqueIdsAreTimestampedAndTheCounterWraps)
{
    plat::SYSTEMTIME time;
    time.wYear = 2024;
    time.wMonth = 1;
    time.wDay = 31;
    time.wHour = 23;
    time.wMinute = 59;
    time.wSecond = 58;
    time.wMilliseconds = 7;
    // Holds the clock at this time until the test ends, so the timestamp part stays the same
    // through the thousands of calls below.
    plat::ScopedClock clock(time);

    NullDatabase database;
    vokString text;
    vokString returned = database.generateUniqueId(&text);
    // The text is the date 20240131, the time 235958, the milliseconds padded to 007 and the
    // counter 10001, 22 digits in all.
    EXPECT_EQ(text.toUtf8(), "2024013123595800710001");
    EXPECT_EQ(returned.toUtf8(), text.toUtf8());

    // 20001 calls end in 10001 .. 30000 and then 10000.
    for (int call = 2; call <= 20000; ++call)
        database.generateUniqueId(&text);
    // Call n ends in 10000 + n, so call 20000 gives 30000. The next one wraps to 10000, one below
    // the number the object started with.
    EXPECT_EQ(text.toUtf8(), "2024013123595800730000");
    database.generateUniqueId(&text);
    EXPECT_EQ(text.toUtf8(), "2024013123595800710000");

    NullDatabase other;
    // With the same clock time this repeats the very first text of the other object: the counter
    // tells apart the ids of one object, not those of two.
    other.generateUniqueId(&text);
    EXPECT_EQ(text.toUtf8(), "2024013123595800710001") << "each object has its own counter";
}

TEST(vokDatabaseTest, TableStructureColumnLookup)
{
    TableStructure structure;
    // Name and NAME differ in case alone and have different sizes, so the result shows which of
    // them was found.
    const char16_t* names[] = { u"locationid", u"Name", u"notes", u"NAME" };
    const int sizes[] = { 20, 1, 100, 7 };
    for (int column = 0; column < 4; ++column) {
        std::u16string_view name(names[column]);
        // Copies the characters without a terminator; the rest of each name array stays as
        // TableStructure starts out.
        std::copy(name.begin(), name.end(), structure.columnNames[column]);
        structure.columnSizes[column] = sizes[column];
    }
    int size = -1;
    int offset = -1;
    // The names are already filled in at this point, so this shows that the lookup goes by
    // columnCount and not by what the arrays hold.
    structure.columnCount = 0;
    EXPECT_EQ(findColumnSizeAndOffset(&structure, u"locationid", &size, &offset), 0) << "a count of 0 finds nothing";

    structure.columnCount = 4;
    // Found although the case differs. The offset is the sum of the sizes before the column: 20 +
    // 1 = 21.
    EXPECT_EQ(findColumnSizeAndOffset(&structure, u"NOTES", &size, &offset), 1);
    EXPECT_EQ(size, 100);
    EXPECT_EQ(offset, 21);
    // Taking the later NAME instead would give size 7 and offset 20 + 1 + 100 = 121.
    EXPECT_EQ(findColumnSizeAndOffset(&structure, u"name", &size, &offset), 1);
    EXPECT_EQ(size, 1) << "the first of two equal names wins";
    EXPECT_EQ(offset, 20);
    EXPECT_EQ(findColumnSizeAndOffset(&structure, u"missing", &size, &offset), 0);
}

TEST(vokDatabaseTest, RowsResultFieldsAreTextsAsTheyKeepThem)
{
    RowsResult rows;
    // Fields are added one after another without row marks; the column count alone divides the
    // four fields into two rows.
    rows.columns = 2;
    // The last field is given its length of 8, as a view made from the bare literal would end at
    // the zero character and never carry the rest into add.
    const std::u16string_view fields[] = { u"12.50", u"", u"Item with a long name", std::u16string_view(u"cut\0here", 8) };
    for (std::u16string_view field : fields)
        rows.add(field);
    ASSERT_EQ(rows.rows(), 2u);
    // The empty field keeps its place, and the last one is kept up to its zero character.
    const std::u16string_view kept[] = { u"12.50", u"", u"Item with a long name", u"cut" };
    for (std::size_t field = 0; field < 4; ++field) {
        SCOPED_TRACE(field);
        // Fields lie row by row: field 3 is row 3 / 2 = 1, column 3 % 2 = 1. Both ways of reading,
        // value and text, must give the same characters.
        EXPECT_EQ(rows.value(field / 2, field % 2), kept[field]);
        EXPECT_EQ(std::u16string(rows.text(field / 2, field % 2).getBuffer()), kept[field]);
    }
    rows.clear();
    EXPECT_EQ(rows.rows(), 0u);
}

}
