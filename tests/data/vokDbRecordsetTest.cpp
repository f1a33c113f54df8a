// The file engine's recordsets: filters and the location filter, staged changes, moves,
// bookmarks, deleted rows, the row search and columns added after rows were written.

#include "FileDbTestSupport.h"

#include "framework/DateHelpers.h"

#include <gtest/gtest.h>

using namespace filedb_test;

namespace {

using Names = std::vector<std::string>;

// Runs the recordset calls of a file-based database engine and checks return codes, the values
// read back and the last error text. The fixture gives the running test its own database with a
// person table; a test adds rows, opens a recordset and passes its integer id to the later calls.
// Edits collect in the recordset and reach the table with RecordsetUpdate, so a test that checks
// stored data closes the recordset and opens a second one. Filters belong between CreateRecordset
// and RecordsetOpen, an order openWith keeps.
class RecordsetTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test and has set current_test_info() by
    // then, so the database can be named after the test that is about to run.
    RecordsetTest()
        : database(testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        // Tests rely on the width of 10 to see a value cut, and on the engine filling CreatedDate
        // when a row is added. The locationid column is not listed here, yet the tests read and
        // set it on this table.
        database.addTable(u"person", { { u"name", 10 }, { u"other", 10 }, { u"CreatedDate", 8 } });
    }

    // Each tuple holds column, operator, value, a flag for comparing as numbers and a flag that
    // makes the value the name of another column. The checks are EXPECT because ASSERT needs a
    // function that returns void. The caller gets an open recordset.
    int openWith(std::initializer_list<std::tuple<const char16_t*, const char16_t*, const char16_t*, int, int>> filters)
    {
        int id = 0;
        EXPECT_EQ(db().CreateRecordset(&id), 1);
        for (const auto& [column, op, value, numeric, isColumn] : filters)
            EXPECT_EQ(db().RecordsetAddFilterColumn(id, column, op, value, numeric, isColumn), 1);
        EXPECT_EQ(db().RecordsetOpen(id, u"person"), 1) << database.lastError();
        return id;
    }

    Names names(int id) { return database.column(id, u"name"); }
    vokDb& db() { return database.db; }

    Database database;
};

// One filter on the name column with the names it lets through, in the order the rows were added.
// The engine takes UTF-16 text, while the results are compared as UTF-8.
struct FilterCase {
    const char16_t* op;
    const char16_t* value;
    // With 1 the two sides are compared as numbers, so "7" equals "007"; with 0 they are compared
    // as text.
    int numeric;
    Names expected;
};

TEST_F(RecordsetTest, FiltersByEveryOperator)
{
    // The last row sets no column and reads back as an empty name. "ABC " keeps its trailing blank
    // when read, although the comparisons below ignore it.
    database.addRows(u"person",
        { { { u"name", u"ABC " } }, { { u"name", u"Abc" } }, { { u"name", u"a" } }, { { u"name", u"abd" } },
            { { u"name", u"xabc" } }, { { u"name", u"7" } }, { { u"name", u"007" } }, { { u"name", u"-3" } }, {} });
    // Text comparison ignores case and outer blanks: " ABC" finds both "ABC " and "Abc". In a
    // numeric comparison a name that is no number passes "< 1" and fails "> 0", as 0 would. As
    // text, the empty name, "-3", "007" and "7" sort before "a", so "<= a" returns them too. "%"
    // works as a prefix match here, since "ab" leaves out "xabc", and "like" lets all nine rows
    // through.
    const FilterCase cases[] = {
        { u"=", u"abc", 0, { "ABC ", "Abc" } },
        { u"=", u" ABC", 0, { "ABC ", "Abc" } },
        { u"=", u"7", 1, { "7", "007" } },
        { u"<", u"1", 1, { "ABC ", "Abc", "a", "abd", "xabc", "-3", "" } },
        { u"<>", u"abc", 0, { "a", "abd", "xabc", "7", "007", "-3", "" } },
        { u">", u"abd", 0, { "xabc" } },
        { u">=", u"ABD", 0, { "abd", "xabc" } },
        { u"<=", u"a", 0, { "a", "7", "007", "-3", "" } },
        { u">", u"0", 1, { "7", "007" } },
        { u"startsWith", u"AB", 0, { "ABC ", "Abc", "abd" } },
        { u"endsWith", u"bc", 0, { "ABC ", "Abc", "xabc" } },
        { u"contains", u"bc", 0, { "ABC ", "Abc", "xabc" } },
        // The empty text, as one of blanks, is part of every text.
        { u"contains", u"", 0, { "ABC ", "Abc", "a", "abd", "xabc", "7", "007", "-3", "" } },
        { u"startsWith", u" ", 0, { "ABC ", "Abc", "a", "abd", "xabc", "7", "007", "-3", "" } },
        { u"endsWith", u"", 0, { "ABC ", "Abc", "a", "abd", "xabc", "7", "007", "-3", "" } },
        { u"=", u" ", 0, { "" } },
        { u"%", u"ab", 0, { "ABC ", "Abc", "abd" } },
        { u"like", u"zzz", 0, { "ABC ", "Abc", "a", "abd", "xabc", "7", "007", "-3", "" } },
    };
    // An open recordset takes no more filters, so each case needs a new one. The column is given
    // as NAME to show that its case does not matter.
    for (const FilterCase& filter : cases) {
        int id = openWith({ { u"NAME", filter.op, filter.value, filter.numeric, 0 } });
        EXPECT_EQ(names(id), filter.expected) << utf8(vokString(filter.op)) << " " << utf8(vokString(filter.value));
        db().RecordsetClose(id);
    }
    int id = openWith({ { u"nosuchcolumn", u"=", u"x", 0, 0 } });
    EXPECT_EQ(names(id).size(), 9u) << "a filter on a column the table lacks passes";
}

TEST_F(RecordsetTest, FilterValueFromAnotherColumn)
{
    database.addRows(u"person",
        { { { u"name", u"ann" }, { u"other", u"ANN" } }, { { u"name", u"bob" }, { u"other", u"cy" } }, { { u"name", u"" } } });
    // The last flag is 1, so each name is compared with the other column of the same row. ann
    // matches ANN ignoring case, bob differs from cy, and in the third row two empty values are
    // equal.
    int id = openWith({ { u"name", u"=", u"other", 0, 1 } });
    EXPECT_EQ(names(id), (Names { "ann", "" }));
}

TEST_F(RecordsetTest, LocationFilter)
{
    LocatedDb located;
    // The fixture's engine closes the database before a second engine, whose current location the
    // test can set, opens the same path. The rest of the test goes through located.
    ASSERT_EQ(db().CloseDatabase(), 1);
    ASSERT_EQ(located.OpenDatabase(database.path, 0, vokString()), 1);
    // Each text is stored both as the location id and as the name, so a list of names shows
    // directly which location ids got through.
    const char16_t* locations[] = { u"0", u"1", u"", u"-5", u"2", u" 3", u"03", u"3" };
    int id = 0;
    ASSERT_EQ(located.CreateRecordset(&id), 1);
    ASSERT_EQ(located.RecordsetNew(id, u"person"), 1);
    for (const char16_t* location : locations) {
        ASSERT_EQ(located.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(located.RecordsetSetFieldValue(id, u"locationid", location, -1), 1);
        ASSERT_EQ(located.RecordsetSetFieldValue(id, u"name", location, -1), 1);
    }
    ASSERT_EQ(located.RecordsetUpdate(id, -1), 1);
    located.RecordsetClose(id);

    // The location is set before the recordset is opened, so it is in place when the rows are
    // chosen. MoveFirst already stands on the first row, hence the do loop; if it returns 0 the
    // list stays empty.
    auto visible = [&](const char16_t* current) {
        located.setLocation(current);
        int read = 0;
        located.CreateRecordset(&read);
        located.RecordsetOpen(read, u"person");
        Names found;
        if (located.RecordsetMoveFirst(read)) {
            do {
                vokString value;
                located.RecordsetGetFieldValue(read, u"name", &value);
                found.push_back(utf8(value));
            } while (located.RecordsetMoveNext(read));
        }
        located.RecordsetClose(read);
        return found;
    };
    // With no location or location 1 current, the rows with ids 0, 1, empty and -5 are seen, the
    // ids that count as 1 or less.
    EXPECT_EQ(visible(u""), (Names { "0", "1", "", "-5" }));
    EXPECT_EQ(visible(u"1"), (Names { "0", "1", "", "-5" }));
    // Any match here is by text without outer blanks: " 3" belongs to location 3 but "03" does
    // not, although both are the number 3. The rows with id 0, 1 or no id stay hidden from this
    // location.
    EXPECT_EQ(visible(u"3"), (Names { " 3", "3" }));
    located.CloseDatabase();
}

TEST_F(RecordsetTest, RowsAddedToATableWithoutTheDateColumnLogNothing)
{
    database.addTable(u"note", { { u"body", 20 } });
    // Log length and error text are taken after the table exists, so a difference later can come
    // only from adding the rows.
    std::size_t logLines = readLines(database.files.hostPath("shop.log")).size();
    std::string error = database.lastError();
    database.addRows(u"note", { { { u"body", u"first" } }, { { u"body", u"second" } } });
    EXPECT_EQ(readLines(database.files.hostPath("shop.log")).size(), logLines) << "a missing date column is no failure";
    EXPECT_EQ(database.lastError(), error);
    int id = database.open(u"note");
    EXPECT_EQ(database.column(id, u"body"), (Names { "first", "second" }));
    db().RecordsetClose(id);
}

TEST_F(RecordsetTest, AddedRowsComeBackInOrderWithLocationAndDate)
{
    database.addRows(u"person", { { { u"name", u"A" } }, { { u"name", u"B" } }, { { u"name", u"C" } } });
    // The table was created as person and is opened as PERSON; the columns below are also asked
    // for in another case. Neither makes a difference to the engine.
    int id = database.open(u"PERSON");
    EXPECT_EQ(names(id), (Names { "A", "B", "C" }));
    ASSERT_EQ(db().RecordsetMoveLast(id), 1);
    vokString value;
    ASSERT_EQ(db().RecordsetGetFieldValue(id, u"createddate", &value), 1);
    // No test step set the date or the location: the engine filled in today's date, and the
    // location id is empty.
    EXPECT_EQ(utf8(value), utf8(getTodayDate()));
    ASSERT_EQ(db().RecordsetGetFieldValue(id, u"LocationID", &value), 1);
    EXPECT_EQ(utf8(value), "");

    // Values are cut to the column; shorter ones come back without padding.
    ASSERT_EQ(db().RecordsetAddRow(id, -1), 1);
    // The cut happens when the value is set, not when it is written: the 16 letters read back as
    // the ten "abcdefghij" before RecordsetUpdate has run.
    ASSERT_EQ(db().RecordsetSetFieldValue(id, u"name", u"abcdefghijklmnop", -1), 1);
    ASSERT_EQ(db().RecordsetGetFieldValue(id, u"name", &value), 1);
    EXPECT_EQ(utf8(value), "abcdefghij");
    ASSERT_EQ(db().RecordsetUpdate(id, -1), 1);
    db().RecordsetClose(id);
    id = database.open(u"person");
    EXPECT_EQ(names(id), (Names { "A", "B", "C", "abcdefghij" }));
}

// Rows added one after another to recordsets of two tables in turn, then to one of them after a
// column was appended to its table: each comes back with its own values and date, and the rows
// added after the new column have room for it.
TEST_F(RecordsetTest, RowsAddedInTurnToTwoTablesAndAfterANewColumnKeepTheirOwnRecords)
{
    database.addTable(u"note", { { u"body", 20 }, { u"CreatedDate", 8 } });
    // Both recordsets stay open during all the additions, so a record layout or buffer kept from
    // the last added row would belong to the other table.
    int people = database.open(u"person");
    int notes = database.open(u"note");
    for (int row = 0; row < 3; ++row) {
        const std::string number = std::to_string(row);
        ASSERT_EQ(db().RecordsetAddRow(people, -1), 1);
        ASSERT_EQ(db().RecordsetSetFieldValue(people, u"name", vokString(("p" + number).c_str()), -1), 1);
        ASSERT_EQ(db().RecordsetAddRow(notes, -1), 1);
        ASSERT_EQ(db().RecordsetSetFieldValue(notes, u"body", vokString(("note " + number).c_str()), -1), 1);
    }
    // The column arrives while people is open with three added rows not yet written. The same
    // recordset must use the longer row for "late" and "later" without being reopened.
    ASSERT_EQ(db().AppendColumn(u"person", u"extra", 4, 100, 5, 0, 0, 0, 0, 0, vokString()), 1);
    for (const char16_t* name : { u"late", u"later" }) {
        ASSERT_EQ(db().RecordsetAddRow(people, -1), 1);
        ASSERT_EQ(db().RecordsetSetFieldValue(people, u"name", name, -1), 1);
        ASSERT_EQ(db().RecordsetSetFieldValue(people, u"extra", u"x", -1), 1) << database.lastError();
    }
    ASSERT_EQ(db().RecordsetUpdate(people, -1), 1) << database.lastError();
    ASSERT_EQ(db().RecordsetUpdate(notes, -1), 1) << database.lastError();
    db().RecordsetClose(people);
    db().RecordsetClose(notes);

    people = database.open(u"person");
    EXPECT_EQ(names(people), (Names { "p0", "p1", "p2", "late", "later" }));
    // p0 to p2 were added before the column existed and show an empty text; the two later rows
    // kept their "x".
    EXPECT_EQ(database.column(people, u"extra"), (Names { "", "", "", "x", "x" }));
    const std::string today = utf8(getTodayDate());
    EXPECT_EQ(database.column(people, u"CreatedDate"), Names(5, today));
    notes = database.open(u"note");
    EXPECT_EQ(database.column(notes, u"body"), (Names { "note 0", "note 1", "note 2" }));
    EXPECT_EQ(database.column(notes, u"CreatedDate"), Names(3, today));
    db().RecordsetClose(people);
    db().RecordsetClose(notes);
}

TEST_F(RecordsetTest, ChangesWithoutUpdateAreDropped)
{
    database.addRows(u"person", { { { u"name", u"A" } }, { { u"name", u"B" } } });
    // The raw bytes are kept so that the test can show that closing without an update wrote
    // nothing at all, not merely that the names look the same.
    std::vector<std::uint8_t> before = database.dataBytes();
    int id = database.open(u"person");
    EXPECT_EQ(db().RecordsetHasChanged(id), 0);
    ASSERT_EQ(db().RecordsetMoveFirst(id), 1);
    ASSERT_EQ(db().RecordsetSetFieldValue(id, u"name", u"changed", -1), 1);
    EXPECT_EQ(db().RecordsetHasChanged(id), 1);
    vokString value;
    db().RecordsetGetFieldValue(id, u"name", &value);
    EXPECT_EQ(utf8(value), "changed") << "the staged copy is read back";
    // All three kinds of change are now staged: A has a new name, a third row is added and deleted
    // again, and B, at bookmark 1, is deleted.
    ASSERT_EQ(db().RecordsetAddRow(id, -1), 1);
    ASSERT_EQ(db().RecordsetDeleteCurrentRow(id, -1), 1);
    ASSERT_EQ(db().RecordsetSetBookmark(id, 1), 1);
    ASSERT_EQ(db().RecordsetDeleteCurrentRow(id, -1), 1);
    // Closing succeeds with changes still pending and discards them.
    ASSERT_EQ(db().RecordsetClose(id), 1);
    EXPECT_TRUE(database.dataBytes() == before);

    id = database.open(u"person");
    EXPECT_EQ(names(id), (Names { "A", "B" }));
    // The same rename and deletion as above, this time followed by an update, which writes both at
    // once and clears the changed state.
    ASSERT_EQ(db().RecordsetMoveFirst(id), 1);
    ASSERT_EQ(db().RecordsetSetFieldValue(id, u"name", u"changed", -1), 1);
    ASSERT_EQ(db().RecordsetMoveNext(id), 1);
    ASSERT_EQ(db().RecordsetDeleteCurrentRow(id, -1), 1);
    ASSERT_EQ(db().RecordsetUpdate(id, -1), 1);
    EXPECT_EQ(db().RecordsetHasChanged(id), 0);
    db().RecordsetClose(id);
    id = database.open(u"person");
    EXPECT_EQ(names(id), (Names { "changed" })) << "updated in place, deleted row gone";
    // The deleted row keeps its room in the data file, so the size is the same with one row left
    // as with two.
    EXPECT_EQ(database.dataBytes().size(), before.size()) << "changes and deletions write in place";
}

TEST_F(RecordsetTest, MovesBookmarksAndDeletedRows)
{
    database.addRows(u"person", { { { u"name", u"A" } }, { { u"name", u"B" } }, { { u"name", u"C" } } });
    int id = database.open(u"person");
    ASSERT_EQ(db().RecordsetMoveFirst(id), 1);
    ASSERT_EQ(db().RecordsetMoveNext(id), 1);
    ASSERT_EQ(db().RecordsetMoveNext(id), 1);
    // A move past the end returns 0 and stores a text, but it does not clear the current row, as
    // the bookmark below shows.
    EXPECT_EQ(db().RecordsetMoveNext(id), 0);
    EXPECT_EQ(database.lastError(), "RecordsetMoveNext: Reached End of File");
    int bookmark = -1;
    // Bookmarks count from 0, so A, B and C are 0, 1 and 2.
    ASSERT_EQ(db().RecordsetGetBookmark(id, &bookmark), 1);
    EXPECT_EQ(bookmark, 2) << "the current row stays on the last row";

    // Deleting B makes A current; deleting A makes the next shown row (C) current.
    ASSERT_EQ(db().RecordsetSetBookmark(id, 1), 1);
    ASSERT_EQ(db().RecordsetDeleteCurrentRow(id, -1), 1);
    vokString value;
    db().RecordsetGetFieldValue(id, u"name", &value);
    EXPECT_EQ(utf8(value), "A");
    ASSERT_EQ(db().RecordsetGetBookmark(id, &bookmark), 1);
    EXPECT_EQ(bookmark, 0);
    // With B gone the positions close up: A is 0 and C has moved from 2 to 1.
    ASSERT_EQ(db().RecordsetSetBookmark(id, 1), 1) << "bookmarks skip deleted rows";
    db().RecordsetGetFieldValue(id, u"name", &value);
    EXPECT_EQ(utf8(value), "C");
    // Two rows are left, so 0 and 1 are the valid bookmarks; 2 and -1 are refused.
    EXPECT_EQ(db().RecordsetSetBookmark(id, 2), 0);
    EXPECT_EQ(db().RecordsetSetBookmark(id, -1), 0);
    ASSERT_EQ(db().RecordsetMoveFirst(id), 1);
    ASSERT_EQ(db().RecordsetDeleteCurrentRow(id, -1), 1);
    db().RecordsetGetFieldValue(id, u"name", &value);
    EXPECT_EQ(utf8(value), "C");
    int count = 0;
    // The count leaves out the two deleted rows although the deletions have not been written yet.
    ASSERT_EQ(db().RecordsetGetRowCount(id, &count), 1);
    EXPECT_EQ(count, 1);

    ASSERT_EQ(db().RecordsetDeleteCurrentRow(id, -1), 1);
    // The variable gets a known text first, to show that a failed read does not touch its output.
    value = u"unchanged";
    EXPECT_EQ(db().RecordsetGetFieldValue(id, u"name", &value), 0) << "no neighbour could be reached";
    EXPECT_EQ(utf8(value), "unchanged");
}

TEST_F(RecordsetTest, EmptyRecordsetMovesLeaveNoText)
{
    int id = database.open(u"person");
    // A text is planted so that a move which stored its own would be noticed. On an empty
    // recordset a move returns 0 silently, unlike MoveNext behind the last row of a filled one.
    db().SetLastError(u"before");
    EXPECT_EQ(db().RecordsetMoveFirst(id), 0);
    EXPECT_EQ(db().RecordsetMoveNext(id), 0);
    EXPECT_EQ(db().RecordsetMovePrev(id), 0);
    EXPECT_EQ(db().RecordsetMoveLast(id), 0);
    EXPECT_EQ(database.lastError(), "before");
    int bookmark = 0;
    EXPECT_EQ(db().RecordsetGetBookmark(id, &bookmark), 0);
    EXPECT_EQ(database.lastError(), "RecordsetGetBookmark: This recordset contains zero records.");
}

TEST_F(RecordsetTest, TrimAndFind)
{
    database.addRows(u"person",
        { { { u"name", u"abc" } }, { { u"name", u"ABCD" } }, { { u"name", u"x" } }, { { u"name", u"y" } }, { { u"name", u"z" } } });
    int id = database.open(u"person");
    // A successful search makes the found row current, which is how the value is read back.
    ASSERT_EQ(db().RecordsetFindRow(id, u"name", u"x"), 1);
    vokString value;
    db().RecordsetGetFieldValue(id, u"name", &value);
    EXPECT_EQ(utf8(value), "x");
    // The current row is x, which lies behind ABCD, so the search has to begin again at the first
    // row. It passes over abc because the searched text is longer than that value.
    ASSERT_EQ(db().RecordsetFindRow(id, u"NAME", u"abcd"), 1);
    db().RecordsetGetFieldValue(id, u"name", &value);
    EXPECT_EQ(utf8(value), "ABCD") << "a prefix match ignoring case, from the first entry";
    // The empty text is a prefix of any value, so the first row is found.
    ASSERT_EQ(db().RecordsetFindRow(id, u"name", u""), 1);
    db().RecordsetGetFieldValue(id, u"name", &value);
    EXPECT_EQ(utf8(value), "abc");
    // The row x does not match: the value must begin with the searched text, not the other way
    // round.
    EXPECT_EQ(db().RecordsetFindRow(id, u"name", u"xy"), 0);
    EXPECT_EQ(db().RecordsetFindRow(id, u"nosuch", u"x"), 0);
    EXPECT_EQ(database.lastError(), "RecordsetFindRow: Unable to retrieve the column information.");

    // Five rows already fit into ten, so nothing is removed and no change is pending. Trimming to
    // two drops three rows and counts as a change.
    ASSERT_EQ(db().RecordsetTrimToSize(id, 10), 1);
    EXPECT_EQ(db().RecordsetHasChanged(id), 0);
    ASSERT_EQ(db().RecordsetTrimToSize(id, 2), 1);
    int count = 0;
    db().RecordsetGetRowCount(id, &count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(db().RecordsetHasChanged(id), 1);
}

TEST_F(RecordsetTest, ColumnAddedAfterRowsWereWritten)
{
    // The order matters: this row is stored before the column exists, so its record ends before
    // the place of extra.
    database.addRows(u"person", { { { u"name", u"old" } } });
    ASSERT_EQ(db().AppendColumn(u"person", u"extra", 4, 100, 5, 0, 0, 0, 0, 0, vokString()), 1);
    database.addRows(u"person", { { { u"name", u"new" }, { u"extra", u"e" } } });

    // An empty value would differ from "zzz" and pass, so the missing row shows that a record
    // without the column is not treated as one with an empty value.
    int id = openWith({ { u"extra", u"<>", u"zzz", 0, 0 } });
    EXPECT_EQ(names(id), (Names { "new" })) << "the shorter stored row fails every filter on the column";
    db().RecordsetClose(id);

    id = database.open(u"person");
    ASSERT_EQ(db().RecordsetMoveFirst(id), 1);
    vokString value(u"unchanged");
    db().SetLastError(u"before");
    // Reading and setting both return 0 without a text, so a caller has to look at the return
    // value; the last error still shows an older message.
    EXPECT_EQ(db().RecordsetGetFieldValue(id, u"extra", &value), 0);
    EXPECT_EQ(utf8(value), "unchanged");
    EXPECT_EQ(db().RecordsetSetFieldValue(id, u"extra", u"x", -1), 0);
    EXPECT_EQ(database.lastError(), "before") << "no text for a column beyond the stored row";
    ASSERT_EQ(db().RecordsetMoveNext(id), 1);
    ASSERT_EQ(db().RecordsetGetFieldValue(id, u"extra", &value), 1);
    EXPECT_EQ(utf8(value), "e");
}

TEST_F(RecordsetTest, ErrorTexts)
{
    vokString unused;
    int number = 0;
    // No recordset with id 4 has been created. The texts are compared literally, and they differ
    // in small ways: the one of RecordsetCanBookmark ends with a full stop.
    EXPECT_EQ(db().RecordsetMoveNext(4), 0);
    EXPECT_EQ(database.lastError(), "RecordsetMoveNext: Invalid recordset id");
    EXPECT_EQ(db().RecordsetGetFieldValue(4, u"name", &unused), 0);
    EXPECT_EQ(database.lastError(), "RecordsetGetFieldValue: Invalid recordset id");
    EXPECT_EQ(db().RecordsetCanBookmark(4), 0);
    EXPECT_EQ(database.lastError(), "RecordsetCanBookmark: Invalid recordset id.");
    EXPECT_EQ(db().RecordsetOpen(4, u"person"), 0);
    EXPECT_EQ(database.lastError(), "RecordsetOpen: Invalid recordset id");

    int id = 0;
    ASSERT_EQ(db().CreateRecordset(&id), 1);
    EXPECT_EQ(db().RecordsetAddRow(id, -1), 0);
    EXPECT_EQ(database.lastError(), "RecordsetAddRow: This recordset must first be opened before you can add records to it.");
    EXPECT_EQ(db().RecordsetCanBookmark(id), 0);
    EXPECT_EQ(database.lastError(), "RecordsetCanBookmark: This recordset is disconnected.");
    // A failed open leaves the recordset created but not open, so the same id serves for the
    // checks of unopened recordsets and can still be opened further down.
    EXPECT_EQ(db().RecordsetOpen(id, u"nosuch"), 0);
    EXPECT_EQ(database.lastError(), "Invalid table name.nosuch");

    // The log length is taken before the two calls to show that their texts go to the last error
    // alone.
    std::size_t logLines = readLines(database.files.hostPath("shop.log")).size();
    EXPECT_EQ(db().RecordsetUpdate(id, -1), 0);
    EXPECT_EQ(database.lastError(), "This recordset is not open.");
    EXPECT_EQ(db().RecordsetFindRow(id, u"name", u"x"), 0);
    EXPECT_EQ(database.lastError(), "RecordsetFindRow: This recordset is not open.");
    EXPECT_EQ(readLines(database.files.hostPath("shop.log")).size(), logLines) << "both are stored without a log line";

    ASSERT_EQ(db().RecordsetOpen(id, u"person"), 1);
    EXPECT_EQ(db().RecordsetOpen(id, u"person"), 0);
    EXPECT_EQ(database.lastError(), "This recordset is already open.");
    EXPECT_EQ(db().RecordsetAddFilterColumn(id, u"name", u"=", u"x", 0, 0), 0);
    EXPECT_EQ(database.lastError(),
        "RecordsetAddFilterColumn: Filters are useless when a recordset is already open. Add your filters after calling CreateRecordset, but before calling RecordsetOpen.");
    // The table has no rows, so opening it sets no current record. RecordsetAddRow then provides
    // one, which lets the next call get as far as looking up the column.
    EXPECT_EQ(db().RecordsetGetFieldValue(id, u"name", &unused), 0);
    EXPECT_EQ(database.lastError(), "RecordsetGetFieldValue: No current record is set.");
    ASSERT_EQ(db().RecordsetAddRow(id, -1), 1);
    EXPECT_EQ(db().RecordsetSetFieldValue(id, u"nosuch", u"x", -1), 0);
    EXPECT_EQ(database.lastError(), "RecordsetSetFieldValue: column nosuch does not exist, please rebuild the database to get rid of this error.");
    // The added row counts at once, before any update.
    EXPECT_EQ(db().RecordsetGetRowCount(id, &number), 1);
    EXPECT_EQ(number, 1);

    // A recordset created but never opened closes without a file; the id is then unknown.
    int closedId = 0;
    ASSERT_EQ(db().CreateRecordset(&closedId), 1);
    EXPECT_EQ(db().RecordsetClose(closedId), 1);
    EXPECT_EQ(db().RecordsetClose(closedId), 0);
    EXPECT_EQ(database.lastError(), "RecordsetClose: Invalid recordset id");

    // The rows stay in memory: no row file until a sort writes one, which then lives as long as
    // its recordset is open.
    std::filesystem::path rowFile = database.files.hostPath("vokrs" + std::to_string(id) + ".vrs");
    // The file name contains the recordset id, which is still open here with one row.
    EXPECT_FALSE(std::filesystem::exists(rowFile));
    ASSERT_EQ(db().RecordsetUpdate(id, -1), 1);
    EXPECT_FALSE(std::filesystem::exists(rowFile));
    ASSERT_EQ(db().RecordsetSort(id, u"name", 1), 1);
    EXPECT_TRUE(std::filesystem::exists(rowFile));
    ASSERT_EQ(db().CloseDatabase(), 1);
    EXPECT_FALSE(std::filesystem::exists(rowFile)) << "closing the database removes the row files";
    // Once the database is closed, closing a recordset still returns 1, whereas creating one fails
    // with a text.
    EXPECT_EQ(db().RecordsetClose(id), 1) << "not connected";
    EXPECT_EQ(db().CreateRecordset(&id), 0);
    EXPECT_EQ(database.lastError(), "CreateRecordset: This object is not connected to any database.");
}

}
