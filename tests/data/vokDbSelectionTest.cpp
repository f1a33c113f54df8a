// Selection, filtering by one column, sorting, field information and locks of the file
// engine's recordsets, and the locations kept in its locations table.

#include "FileDbTestSupport.h"

#include "framework/LocationRecord.h"

#include <gtest/gtest.h>

using namespace filedb_test;

namespace {

using Names = std::vector<std::string>;

// Runs the row selection, column filter, sort, field and lock calls on one open recordset of three
// rows, then checks the engine's list of locations. The fixture's helpers work on the recordset in
// id, so a test that opens its own can store that id there and keep using them. The location tests
// stand apart from the fixture: they open a separate engine on a new database, write the first
// locations directly and then let AddLocation continue from them. One engine subclass makes
// setting a chosen column fail, to reach the error paths inside AddLocation.
class SelectionTest : public testing::Test {
protected:
    SelectionTest()
        : database(testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        database.addTable(u"person", { { u"name", 10 }, { u"city", 10 } });
        // The cities of A and C differ only in case, so a filter on smith should find two rows.
        // The rows are added before the recordset is opened, which therefore contains them.
        database.addRows(u"person",
            { { { u"name", u"A" }, { u"city", u"smith" } }, { { u"name", u"B" }, { u"city", u"Rome" } },
                { { u"name", u"C" }, { u"city", u"SMITH" } } });
        id = database.open(u"person");
    }

    // The names of the rows from row file order, shown or not, as the bookmarks count them.
    Names allNames()
    {
        Names values;
        // The loop ends when a bookmark is refused, that is behind the last row. It moves the
        // current row on its way, so a test that needs current() has to call it first.
        for (int bookmark = 0; db().RecordsetSetBookmark(id, bookmark); ++bookmark) {
            vokString value;
            db().RecordsetGetFieldValue(id, u"name", &value);
            values.push_back(utf8(value));
        }
        return values;
    }
    std::string current()
    {
        // If there is no current record, the read fails and the text stays empty.
        vokString value;
        db().RecordsetGetFieldValue(id, u"name", &value);
        return utf8(value);
    }
    vokDb& db() { return database.db; }

    Database database;
    // The recordset the helpers read; the sort test replaces it with its own.
    int id { 0 };
};

TEST_F(SelectionTest, SelectingRowsCountsLiveRowsOnly)
{
    ASSERT_EQ(db().RecordsetSetBookmark(id, 1), 1);
    ASSERT_EQ(db().RecordsetDeleteCurrentRow(id, -1), 1); // rows A, B (deleted), C
    // Row positions skip deleted rows: with B gone, A is 0 and C is 1, so this selects C.
    EXPECT_EQ(db().RecordsetSelectRow(id, 1, 1), 1);
    EXPECT_EQ(db().RecordsetIsRowSelected(id, 1), 1);
    EXPECT_EQ(db().RecordsetIsRowSelected(id, 0), 0);
    int count = 0;
    ASSERT_EQ(db().RecordsetGetSelectedRowCount(id, &count), 1);
    EXPECT_EQ(count, 1);
    // The limit and the position are counted differently. All three entries set the limit, so 2 is
    // accepted, but the live rows end at 1 and nothing is selected; 3 is out of range and returns
    // 0.
    EXPECT_EQ(db().RecordsetSelectRow(id, 2, 1), 1) << "three entries, two live: nothing changes";
    EXPECT_EQ(db().RecordsetSelectRow(id, 3, 1), 0);
    db().RecordsetGetSelectedRowCount(id, &count);
    EXPECT_EQ(count, 1);

    // The arguments are the first row, the last row and 1 to select or 0 to deselect.
    EXPECT_EQ(db().RecordsetSelectRowsRange(id, 2, 1, 1), 1);
    db().RecordsetGetSelectedRowCount(id, &count);
    EXPECT_EQ(count, 1) << "a range that starts after its end selects nothing";
    ASSERT_EQ(db().RecordsetSelectAllRows(id, 1), 1);
    db().RecordsetGetSelectedRowCount(id, &count);
    EXPECT_EQ(count, 2);
    // Both ends belong to the range: 0 to 0 deselects exactly one row, A.
    ASSERT_EQ(db().RecordsetSelectRowsRange(id, 0, 0, 0), 1);
    EXPECT_EQ(db().RecordsetIsRowSelected(id, 0), 0);

    // Moves between selected rows: only C is selected now.
    ASSERT_EQ(db().RecordsetMoveFirst(id), 1);
    ASSERT_EQ(db().RecordsetMoveToFirstSelectedRow(id), 1);
    EXPECT_EQ(current(), "C");
    EXPECT_EQ(db().RecordsetMoveToNextSelectedRow(id), 1) << "no selected row after: 1 and the row stays";
    EXPECT_EQ(current(), "C");
    // Selecting A leaves C current, so the previous selected row is A.
    ASSERT_EQ(db().RecordsetSelectRow(id, 0, 1), 1);
    ASSERT_EQ(db().RecordsetMoveToPrevSelectedRow(id), 1);
    EXPECT_EQ(current(), "A");
    ASSERT_EQ(db().RecordsetMoveToLastSelectedRow(id), 1);
    EXPECT_EQ(current(), "C");
}

TEST_F(SelectionTest, EmptyRecordsetTexts)
{
    int empty = 0;
    ASSERT_EQ(db().CreateRecordset(&empty), 1);
    // RecordsetNew opens the recordset without reading the table: person holds three rows, yet
    // this recordset has none.
    ASSERT_EQ(db().RecordsetNew(empty, u"person"), 1);
    // The count starts at 5 to show that the failing call still sets it to 0.
    int count = 5;
    EXPECT_EQ(db().RecordsetGetSelectedRowCount(empty, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(database.lastError(), "This recordset contains zero records.");
    EXPECT_EQ(db().RecordsetSelectAllRows(empty, 1), 0);
    EXPECT_EQ(db().RecordsetMoveToFirstSelectedRow(empty), 0);
    EXPECT_EQ(database.lastError(), "RecordsetMoveToFirstSelectedRow: This recordset contains zero records.");
    // Counting filtered rows succeeds with 0 on an empty recordset, whereas counting selected ones
    // fails.
    EXPECT_EQ(db().RecordsetGetFilteredCount(empty, &count), 1);
    EXPECT_EQ(count, 0);
}

TEST_F(SelectionTest, FilterByColumnReplacesTheLastFilter)
{
    // Column name and value are matched ignoring case, so smith finds the cities of A and C.
    ASSERT_EQ(db().RecordsetFilterByColumn(id, u"CITY", u"smith"), 1);
    int count = 0;
    ASSERT_EQ(db().RecordsetGetFilteredCount(id, &count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(database.column(id, u"name"), (Names { "A", "C" }));
    db().RecordsetGetRowCount(id, &count);
    EXPECT_EQ(count, 3) << "hidden rows still count";
    ASSERT_EQ(db().RecordsetFilterByColumn(id, u"name", u"b"), 1);
    EXPECT_EQ(database.column(id, u"name"), (Names { "B" })) << "a second filter shows rows the first hid";
    // Without its trailing blank the value would match the Rome of row B. Filters added before
    // opening ignore outer blanks; this one does not.
    ASSERT_EQ(db().RecordsetFilterByColumn(id, u"city", u"rome "), 1);
    db().RecordsetGetFilteredCount(id, &count);
    EXPECT_EQ(count, 0) << "the value is not trimmed";
    EXPECT_EQ(db().RecordsetFilterByColumn(id, u"nosuch", u"x"), 0);
    EXPECT_EQ(database.lastError(), "RecordsetFilterByColumn: Unable to retrieve the column information.");
}

TEST_F(SelectionTest, SortKeepsEqualKeysInOrder)
{
    // The fixture's recordset is closed and four rows without a city are added. The filter on an
    // empty city then leaves out A, B and C of the constructor, so exactly the new four are
    // sorted.
    db().RecordsetClose(id);
    database.addRows(u"person", { { { u"name", u"b" } }, { { u"name", u"A" } }, { { u"name", u"a" } }, { { u"name", u"C" } } });
    int sorted = 0;
    ASSERT_EQ(db().CreateRecordset(&sorted), 1);
    ASSERT_EQ(db().RecordsetAddFilterColumn(sorted, u"city", u"=", u"", 0, 0), 1);
    ASSERT_EQ(db().RecordsetOpen(sorted, u"person"), 1);
    id = sorted;
    ASSERT_EQ(db().RecordsetSort(id, u"name", 1), 1);
    // 1 sorts ascending and ignores case: b, A, a, C becomes A, a, b, C, where the equal keys A
    // and a keep the order they were added in.
    EXPECT_EQ(allNames(), (Names { "A", "a", "b", "C" }));
    // 0 sorts descending. The result is the exact reverse of the list above, so the equal keys now
    // come as a, A.
    ASSERT_EQ(db().RecordsetSort(id, u"NAME", 0), 1);
    EXPECT_EQ(current(), "C") << "the sort moves to the first row";
    EXPECT_EQ(allNames(), (Names { "C", "b", "a", "A" }));

    std::filesystem::path rowFile = database.files.hostPath("vokrs" + std::to_string(id) + ".vrs");
    // After two sorts the file has 8 * 260 = 2080 bytes, eight units for four rows: sorting does
    // not shrink the file to what its entries need.
    EXPECT_EQ(std::filesystem::file_size(rowFile), 8u * 260u) << "the copies after the last entry stay";

    ASSERT_EQ(db().RecordsetAddRow(id, -1), 1);
    EXPECT_EQ(db().RecordsetSort(id, u"name", 1), 1) << "the new row was given a staged copy by AddRow";
    int fresh = 0;
    ASSERT_EQ(db().CreateRecordset(&fresh), 1);
    // Whether a new row can be sorted before any field is set depends on its table: a person row
    // can, a row of the locations table cannot.
    ASSERT_EQ(db().RecordsetOpen(fresh, u"system_locations_table1234"), 1);
    ASSERT_EQ(db().RecordsetAddRow(fresh, -1), 1);
    EXPECT_EQ(db().RecordsetSort(fresh, u"locationname", 1), 0) << "a new row without a staged copy cannot be sorted";
}

TEST_F(SelectionTest, FieldInformation)
{
    int count = 0;
    ASSERT_EQ(db().RecordsetGetFieldCount(id, &count), 1);
    // Two columns were declared, but the table has four. The other two come first, which is why
    // name is column 2.
    EXPECT_EQ(count, 4);
    vokString name;
    vokString type;
    int size = 0;
    ASSERT_EQ(db().RecordsetGetFieldInfo(id, 2, &name, &type, &size), 1);
    EXPECT_EQ(utf8(name), "name");
    EXPECT_EQ(utf8(type), "VOK_CHAR");
    EXPECT_EQ(size, 10);
    ASSERT_EQ(db().RecordsetGetFieldSize(id, 0, &size), 1);
    EXPECT_EQ(size, 20);
    std::size_t lines = readLines(database.files.hostPath("shop.log")).size();
    // The valid numbers are 0 to 3, so 4 is the first one behind the end.
    EXPECT_EQ(db().RecordsetGetFieldName(id, 4, &name), 0);
    EXPECT_EQ(database.lastError(), "RecordsetGetFieldName: Invalid field# - Must be 0..(NumTableColumns-1).");
    EXPECT_EQ(readLines(database.files.hostPath("shop.log")).size(), lines) << "stored without a log line";
    vokString text;
    // The text asked for by recordset is the same as the last error of the engine.
    ASSERT_EQ(db().RecordsetGetLastErrorText(id, &text), 1);
    EXPECT_EQ(utf8(text), database.lastError());
    EXPECT_EQ(db().RecordsetIsConnected(id), 1);
    EXPECT_EQ(db().RecordsetIsConnected(id + 100), 0);
}

TEST_F(SelectionTest, Locks)
{
    ASSERT_EQ(db().RecordsetMoveFirst(id), 1);
    EXPECT_EQ(db().RecordsetIsCurrentRowLocked(id), 0);
    EXPECT_EQ(db().RecordsetLockCurrentRecord(id), 1);
    // The holder may repeat a lock, and below an unlock, without an error.
    EXPECT_EQ(db().RecordsetLockCurrentRecord(id), 1);
    EXPECT_EQ(db().RecordsetIsCurrentRowLocked(id), 1);
    EXPECT_EQ(db().RecordsetUnlockCurrentRecord(id), 1);
    EXPECT_EQ(db().RecordsetUnlockCurrentRecord(id), 1);
    EXPECT_EQ(db().RecordsetIsCurrentRowLocked(id), 0);
    ASSERT_EQ(db().RecordsetSetFieldValue(id, u"name", u"Z", -1), 1);
    EXPECT_EQ(db().RecordsetLockCurrentRecord(id), 0) << "a row with a staged copy is not locked";
    // LockAll returns 0 because row A, with its staged copy, cannot be locked, but it does not
    // stop there: C is locked afterwards. UnlockAll also returns 0 here and still frees C, so 0
    // does not mean that nothing was done.
    EXPECT_EQ(db().RecordsetLockAll(id), 0);
    ASSERT_EQ(db().RecordsetSetBookmark(id, 2), 1);
    EXPECT_EQ(db().RecordsetIsCurrentRowLocked(id), 1) << "the pass locked the other rows";
    EXPECT_EQ(db().RecordsetUnlockAll(id), 0);
    EXPECT_EQ(db().RecordsetIsCurrentRowLocked(id), 0);
}

TEST_F(SelectionTest, ALockKeepsEveryOtherRecordsetOfTheEngineOut)
{
    // Two recordsets of the same engine now stand on the same table; locks belong to a recordset,
    // not to the engine.
    int other = database.open(u"person");
    ASSERT_EQ(db().RecordsetMoveFirst(id), 1);
    ASSERT_EQ(db().RecordsetMoveFirst(other), 1);
    ASSERT_EQ(db().RecordsetLockCurrentRecord(id), 1);
    EXPECT_EQ(db().RecordsetLockCurrentRecord(other), 0) << "row A is held";
    // The question is whether this recordset holds the lock. Row A is locked by id, and other
    // still gets 0.
    EXPECT_EQ(db().RecordsetIsCurrentRowLocked(other), 0);
    // The return value 1 does not prove that a lock was released; the next attempt to lock the row
    // fails as before.
    EXPECT_EQ(db().RecordsetUnlockCurrentRecord(other), 1) << "unlocking a lock it does not hold frees nothing";
    EXPECT_EQ(db().RecordsetLockCurrentRecord(other), 0);
    ASSERT_EQ(db().RecordsetMoveNext(other), 1);
    EXPECT_EQ(db().RecordsetLockCurrentRecord(other), 1) << "row B is free";
    // The pass returns 0 because of row A but takes C, and other keeps B, which it had locked
    // itself.
    EXPECT_EQ(db().RecordsetLockAll(other), 0);
    ASSERT_EQ(db().RecordsetSetBookmark(other, 2), 1);
    EXPECT_EQ(db().RecordsetIsCurrentRowLocked(other), 1);
    ASSERT_EQ(db().RecordsetSetBookmark(other, 0), 1);
    EXPECT_EQ(db().RecordsetIsCurrentRowLocked(other), 0) << "the pass leaves a row held elsewhere";

    // The holder writes under its lock; the other recordset reads the written row.
    ASSERT_EQ(db().RecordsetSetFieldValue(id, u"city", u"Oslo", -1), 1);
    ASSERT_EQ(db().RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db().RecordsetUnlockCurrentRecord(id), 1);
    // other was opened before the write and has not been reopened, yet after taking the lock it
    // reads Oslo.
    ASSERT_EQ(db().RecordsetLockCurrentRecord(other), 1);
    vokString city;
    ASSERT_EQ(db().RecordsetGetFieldValue(other, u"city", &city), 1);
    EXPECT_EQ(utf8(city), "Oslo");

    // Closing a recordset releases every lock it held.
    ASSERT_EQ(db().RecordsetClose(other), 1);
    // other held A and C when it was closed. That id can lock both now shows that no lock outlived
    // its recordset.
    ASSERT_EQ(db().RecordsetLockCurrentRecord(id), 1);
    ASSERT_EQ(db().RecordsetSetBookmark(id, 2), 1);
    EXPECT_EQ(db().RecordsetLockCurrentRecord(id), 1);
}

// Locations 0 "Head office" and 1 "Main".
void seedLocations(vokDb& db)
{
    // AddLocation adds nothing to an empty table, so the first rows have to be written directly. A
    // failed ASSERT leaves this function only; the calling test goes on.
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetNew(id, u"system_locations_table1234"), 1);
    for (const char16_t* location : { u"0", u"1" }) {
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"locationid", location, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"locationname", location[0] == u'0' ? u"Head office" : u"Main", -1), 1);
    }
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    db.RecordsetClose(id);
}

// A file engine that refuses to set one column.
class RefusingDb : public LocatedDb {
public:
    int RecordsetSetFieldValue(int RecordsetID, const vokString& ColumnName, const vokString& ColumnValue, int TransactionID) override
    {
        // The null check comes first, since there is no text to compare with until a test sets
        // one. A refused call returns 0 like a failed one and changes nothing; any other column
        // goes to the base class.
        if (refused && ColumnName.compare(refused) == 0)
            return 0;
        return LocatedDb::RecordsetSetFieldValue(RecordsetID, ColumnName, ColumnValue, TransactionID);
    }

    // The column to refuse, or null to refuse none. The text is not copied, so it has to outlive
    // its use here; the tests pass literals.
    const char16_t* refused { nullptr };
};

// The ids and names of every location, in table order.
std::vector<std::string> locationList(vokDb& db)
{
    // Each location becomes one text such as "1 Main", so a whole list can be compared in one
    // check.
    std::vector<LocationRecord> locations;
    EXPECT_EQ(db.GetLocations(&locations), 1);
    std::vector<std::string> list;
    for (const LocationRecord& location : locations)
        list.push_back(utf8(location.locationid) + " " + utf8(location.locationname));
    return list;
}

// The current location filters every table but the locations table, which lists each location
// whichever is current: a login can move from one location to any other.
TEST(LocationsTest, LocationsTable)
{
    Database database("locations");
    database.db.CloseDatabase();
    LocatedDb db;
    ASSERT_EQ(db.OpenDatabase(database.path, 0, vokString()), 1);
    // The list starts with two blank entries to show that GetLocations replaces what is in it.
    std::vector<LocationRecord> locations(2);
    ASSERT_EQ(db.GetLocations(&locations), 1);
    EXPECT_TRUE(locations.empty());
    EXPECT_EQ(db.AddLocation(u"North"), 0) << "nothing is added to an empty table";

    seedLocations(db);
    // The new id is one more than the highest: after 0 and 1, North becomes 2.
    ASSERT_EQ(db.AddLocation(u"North"), 1);
    const std::vector<std::string> three { "0 Head office", "1 Main", "2 North" };
    EXPECT_EQ(locationList(db), three);
    db.setLocation(u"2");
    EXPECT_EQ(locationList(db), three) << "location 2 current";
    db.setLocation(u"1");
    // If the ids were taken from what location 1 sees in other tables, 0 and 1, South would become
    // 2 and clash with North. It has to become 3.
    ASSERT_EQ(db.AddLocation(u"South"), 1);
    EXPECT_EQ(locationList(db), (std::vector<std::string> { "0 Head office", "1 Main", "2 North", "3 South" }))
        << "the new id follows every id, not only those of the current location";
    db.setLocation(u"");

    // An id to switch to, and the current id and name expected after the switch.
    struct Step {
        const char16_t* id;
        const char* currentId;
        const char* currentName;
    };
    // The steps build on one another: 9 keeps the id and name of the step before it, and the empty
    // id clears the id but leaves Main as the name.
    const Step steps[] {
        { u"1", "1", "Main" },
        { u"2", "2", "North" },
        { u"3", "3", "South" },
        { u"1", "1", "Main" },
        { u"9", "1", "Main" }, // no such row: nothing changes
        { u"", "", "Main" }, // an id of 0 keeps the name
        { u"3", "3", "South" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(utf8(step.id));
        // The call returns 1 even for the unknown id 9, so the result has to be read from the
        // current location.
        ASSERT_EQ(db.SetCurrentLocation(step.id), 1);
        vokString locationid;
        vokString name;
        db.GetCurrentLocation(&locationid, &name);
        EXPECT_EQ(utf8(locationid), step.currentId);
        EXPECT_EQ(utf8(name), step.currentName);
    }

    db.CloseDatabase();
    // One blank entry is put in so that the check can tell an emptied list from an untouched one:
    // the failing call still clears it.
    locations.resize(1);
    EXPECT_EQ(db.GetLocations(&locations), 0);
    EXPECT_TRUE(locations.empty());
}

// A new location whose id or name does not go into its row is not written, and the call says so.
TEST(LocationsTest, ALocationWithoutItsIdOrNameIsNotAdded)
{
    for (const char16_t* refused : { u"locationid", u"locationname" }) {
        SCOPED_TRACE(utf8(refused));
        // Each round has its own database, so the locations of the first do not appear in the
        // second.
        Database database("refused-" + utf8(refused));
        database.db.CloseDatabase();
        RefusingDb db;
        ASSERT_EQ(db.OpenDatabase(database.path, 0, vokString()), 1);
        seedLocations(db);
        // This is set after seeding, because seedLocations sets the same two columns and would
        // fail as well.
        db.refused = refused;
        EXPECT_EQ(db.AddLocation(u"North"), 0);
        db.refused = nullptr;
        // South gets id 2, the id North would have had, so the refused attempts left no row behind
        // and used up no id.
        ASSERT_EQ(db.AddLocation(u"South"), 1);

        EXPECT_EQ(locationList(db), (std::vector<std::string> { "0 Head office", "1 Main", "2 South" }));
        db.CloseDatabase();
    }
}

}
