// The file engine's files byte for byte, its database-level operations and their error texts,
// and damaged data files.

#include "data/FileDbInternal.h"
#include "data/FileDbLimits.h"
#include "FileDbTestSupport.h"

#include "framework/TableStructure.h"
#include "platform/Clock.h"
#include "platform/FaultFileDriver.h"
#include "platform/MessageBox.h"
#include "support/TimeSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <filesystem>
#include <map>
#include <random>
#include <regex>

using namespace filedb_test;

namespace {

// The blocks of the format, laid out independently of the engine.
void tableRecord(Image& image, std::size_t at, const std::u16string& name, long long next,
    std::initializer_list<std::pair<std::u16string, int>> columns, long long firstRecord)
{
    // Each text unit is two bytes, so the 17-character marker fills bytes 0 to 33 and the name
    // starts at 34. The 66 bytes up to 100 hold 32 characters and a terminator. Column names,
    // sizes and flags lie in three separate arrays with room for 255 columns: 250 + 255 x 66 =
    // 17080, 17080 + 255 x 10 = 19630, 19630 + 255 x 2 = 20140. With the 30 bytes of the end
    // marker the block is 20170 bytes long, however many columns are in use.
    image.text(at, u"<VOKDBTABLESTART>");
    image.text(at + 34, name);
    image.number(at + 100, next);
    image.number(at + 150, static_cast<long long>(columns.size()));
    int rowSize = 0;
    int slot = 0;
    // Sizes count characters, not bytes. Their sum is the row size, so that field can only be
    // written after the loop: 20 + 1 + 100 gives 121 for the locations table.
    for (const auto& [column, size] : columns) {
        image.text(at + 250 + slot * 66, column);
        image.number(at + 17080 + slot * 10, size);
        image.text(at + 19630 + slot * 2, u"N");
        rowSize += size;
        ++slot;
    }
    image.number(at + 160, rowSize);
    // Holds -1 while the table has no rows; otherwise it is the offset of the newest record, whose
    // own link leads to the older ones.
    image.number(at + 200, firstRecord);
    image.text(at + 20140, u"<VOKDBTABLEEND>");
}

// The header takes 292 bytes: the 19-character marker ends at 38, the owner's name at 104, and the
// 34 bytes of the end marker run from 258 to 292. The row's characters follow directly at two
// bytes each, so a row of 21 characters makes a record of 292 + 42 = 334 bytes.
void recordHeader(Image& image, std::size_t at, const std::u16string& table, long long next, int rowLength)
{
    image.text(at, u"<VOKRECORDHDRSTART>");
    image.text(at + 38, table);
    image.number(at + 104, next);
    image.number(at + 154, rowLength);
    image.text(at + 194, u"NN");
    image.text(at + 258, u"<VOKRECORDHDREND>");
}

// Builds the whole file a second time from the layout helpers and compares every byte, so a stray
// byte in an unused part of a block fails the test as surely as a wrong field. A deliberate change
// of the format has to be made in the helpers and in the offsets here as well.
TEST(vokDbStorageTest, NewDatabaseAndFirstRecordAreByteExact)
{
    Database database("exact");
    std::vector<std::uint8_t> created = database.dataBytes();

    // The header's stamps: the id drawn at creation; the last commit's tag, and as many changes
    // as journal syncs of the units so far (adding the locations table, then its third column).
    const long long databaseId = numberAt(created, 1030);
    EXPECT_GT(databaseId, 0);
    // The id and the tag are copied from the file under test because they cannot be predicted. The
    // comparison therefore pins where and how they are stored, not their values; the change counts
    // are given by the caller and are really checked.
    auto stamp = [databaseId](Image& image, const std::vector<std::uint8_t>& bytes, long long changes) {
        image.number(1030, databaseId);
        image.number(1070, numberAt(bytes, 1070));
        image.number(1110, changes);
        image.number(1150, changes);
    };
    // The 1190-byte database header plus one table structure record: 1190 + 20170 = 21360.
    Image expected(21360);
    expected.number(0, 1190);
    stamp(expected, created, 2);
    // Closed by the creation: its length and change count then.
    expected.text(50, u"CLOSED");
    expected.number(70, 21360);
    expected.number(110, 2);
    tableRecord(expected, 1190, u"system_locations_table1234", -1, { { u"locationid", 20 }, { u"isactive", 1 }, { u"locationname", 100 } }, -1);
    ASSERT_EQ(created.size(), 21360u);
    EXPECT_TRUE(created == expected.bytes());
    // Guards against an id that is constant or derived from the layout, which the comparison above
    // would accept since it copies the id from the file.
    EXPECT_NE(numberAt(Database("exact-other").dataBytes(), 1030), databaseId) << "each database has an id of its own";

    database.addTable(u"customer", {});
    // Adding the table and adding the row are two units, which takes the change count from 2 to 4
    // in the image below.
    database.addRows(u"customer", { { { u"isactive", u"Y" } } });
    std::vector<std::uint8_t> bytes = database.dataBytes();

    // The new table record starts at the old end, 21360, and ends at 41530. The row's record of
    // 334 bytes follows and ends at 41864.
    Image appended(41864);
    // The header links to the newest table. That one links back to 1190, so adding a table never
    // touches the older table's record: its image is the same as before.
    appended.number(0, 21360);
    stamp(appended, bytes, 4);
    // Open since the first write of this opening, and since the creation's close: its length,
    // change count and tag; no record was written in place since.
    appended.text(50, u"OPEN");
    appended.number(70, 21360);
    appended.number(110, 2);
    appended.number(170, numberAt(created, 1070));
    tableRecord(appended, 1190, u"system_locations_table1234", -1, { { u"locationid", 20 }, { u"isactive", 1 }, { u"locationname", 100 } }, -1);
    tableRecord(appended, 21360, u"customer", 1190, { { u"locationid", 20 }, { u"isactive", 1 } }, 41530);
    recordHeader(appended, 41530, u"customer", -1, 21);
    // The row's characters begin at 41530 + 292 = 41822. The column isactive comes after the 20
    // characters of locationid, hence 40 bytes further on. The unset locationid stays zero.
    appended.text(41822 + 40, u"Y");
    ASSERT_EQ(bytes.size(), 41864u);
    EXPECT_TRUE(bytes == appended.bytes());
    EXPECT_EQ(numberAt(bytes, 21360 + 200), 41530);

    // The staged copy of the new row stays in memory: no write file is made.
    EXPECT_FALSE(std::filesystem::exists(database.files.hostPath("shop.vwr")));

    // A recordset's row file: one 260-byte entry per row. The entries stay in memory, with no
    // file, until a sort writes them, after the current ones and then over them.
    int id = database.open(u"customer");
    const auto rowFile = database.files.hostPath("vokrs" + std::to_string(id) + ".vrs");
    EXPECT_FALSE(std::filesystem::exists(rowFile));
    ASSERT_EQ(database.db.RecordsetSort(id, u"isactive", 1), 1);
    std::vector<std::uint8_t> sorted = readBytes(rowFile);
    // One row gives one entry, written twice by the sort: 2 x 260 = 520 bytes.
    ASSERT_EQ(sorted.size(), 520u);
    EXPECT_TRUE(std::equal(sorted.begin(), sorted.begin() + 260, sorted.begin() + 260)) << "the copy and the entry in place agree";
    std::vector<std::uint8_t> entries(sorted.begin(), sorted.begin() + 260);
    Image entry(260);
    // The entry names its table in the first 66 bytes and then holds three numbers in fields of
    // 50, 50 and 40 bytes. The first of them is the offset of the row's record in the data file.
    entry.text(0, u"customer");
    entry.number(66, 41530);
    entry.number(116, -1);
    entry.number(166, -1);
    entry.text(206, u"YNNN");
    entry.text(254, u"NNY");
    EXPECT_TRUE(entries == entry.bytes());
    database.db.RecordsetClose(id);
}

// A number field: its decimal text in UTF-16, cut to leave room for the terminator, zeros to
// the field's end; what readNumber reads back.
TEST(vokDbStorageTest, NumberFieldsHoldTheirDecimalText)
{
    struct Case {
        std::int64_t value;
        int width;
        std::u16string text;
        std::int64_t readBack;
    };
    // The width is in bytes. A field of 10 holds five UTF-16 units, one of them the terminator, so
    // four digits fit: 12345 is stored as 1234 and reads back as 1234. Callers have to choose a
    // width that holds their largest value, as 50 does for the 20 characters of INT64_MIN.
    const Case cases[] = {
        { 0, 10, u"0", 0 },
        { 7, 10, u"7", 7 },
        { 10, 10, u"10", 10 },
        { 99, 10, u"99", 99 },
        { 100, 10, u"100", 100 },
        { 1234, 10, u"1234", 1234 },
        { 12345, 10, u"1234", 1234 },
        { -1, 50, u"-1", -1 },
        { -905, 50, u"-905", -905 },
        { 2147483647, 50, u"2147483647", 2147483647 },
        { 1000000007, 40, u"1000000007", 1000000007 },
        { INT64_MAX, 50, u"9223372036854775807", INT64_MAX },
        { INT64_MIN, 50, u"-9223372036854775808", INT64_MIN },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Two guard bytes stand on each side of the field. The fill value is not zero, so the test
        // sees both a write outside the field and a byte inside it that was left unzeroed.
        std::vector<std::uint8_t> field(static_cast<std::size_t>(c.width) + 4, 0xEE);
        filedb::writeNumber(field.data(), 2, c.width, c.value);
        std::vector<std::uint8_t> expected(field.size(), 0);
        expected.front() = expected[1] = expected[field.size() - 2] = expected.back() = 0xEE;
        for (std::size_t index = 0; index < c.text.size(); ++index)
            expected[2 + index * 2] = static_cast<std::uint8_t>(c.text[index]);
        EXPECT_EQ(field, expected);
        // The two extremes of the type are compared as stored bytes only; the read back is checked
        // for the values between them.
        if (c.value > INT64_MIN && c.value < INT64_MAX) {
            EXPECT_EQ(filedb::readNumber(field.data(), 2, c.width), c.readBack);
        }
    }
}

TEST(vokDbStorageTest, OpeningSplitsThePathAndLogsThreeLines)
{
    DatabaseFiles files("split");
    vokDb creator;
    ASSERT_EQ(creator.CreateDatabase(vokString(), files.path("shop.xyz"), vokString()), 1);
    EXPECT_TRUE(std::filesystem::exists(files.hostPath("shop.vdb"))) << "the given extension plays no part";
    // The creation writes a log of its own. Without removing it, the checks below that no log
    // exists yet, and the count of exactly four lines, would fail.
    std::filesystem::remove(files.hostPath("shop.log")); // the creation's

    vokDb db;
    ASSERT_EQ(db.OpenDatabase(files.path("shop.xyz"), 0, vokString()), 1);
    vokString text;
    db.GetLastErrorText(&text);
    EXPECT_EQ(utf8(text), "Opened log file " + files.folder + "\\shop.log");
    // Neither support file is made before it is written: the opening's lines wait for the next.
    EXPECT_FALSE(std::filesystem::exists(files.hostPath("shop.vwr")));
    EXPECT_FALSE(std::filesystem::exists(files.hostPath("shop.log")));

    // This failing call is also what flushes the log: its error text is a write, and the three
    // lines held since the opening go out ahead of it.
    EXPECT_EQ(db.OpenDatabase(files.path("shop.vdb"), 0, vokString()), 0);
    db.GetLastErrorText(&text);
    EXPECT_EQ(utf8(text), "This object is already attached to an open database");
    std::vector<std::string> lines = readLines(files.hostPath("shop.log"));
    ASSERT_EQ(lines.size(), 4u) << "every error text reaches the log, after the opening's lines";
    // A line is fourteen digits of local time, a colon, a space and the text. The lines end in CR
    // LF and the carriage return is still part of the string here, so the pattern needs it because
    // regex_match must cover the whole string.
    std::regex line("[0-9]{14}: (.*)\r");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match, line));
    EXPECT_EQ(match[1].str(), "Opened database " + files.folder + "\\shop.vdb");
    ASSERT_TRUE(std::regex_match(lines[2], match, line));
    EXPECT_EQ(match[1].str(), "Opened log file " + files.folder + "\\shop.log");
    ASSERT_TRUE(std::regex_match(lines[3], match, line));
    EXPECT_EQ(match[1].str(), "This object is already attached to an open database");

    // The first object still has the file open, so a second one is refused even with the right
    // name. This check has to stay before the close below.
    vokDb second;
    EXPECT_EQ(second.OpenDatabase(files.path("shop.vdb"), 0, vokString()), 0) << "the data file is not shared";

    ASSERT_EQ(db.CloseDatabase(), 1);
    EXPECT_FALSE(std::filesystem::exists(files.hostPath("shop.vwr")));
    // A second close is an error with its own text, not a silent success. Code that closes
    // defensively must expect 0 here.
    EXPECT_EQ(db.CloseDatabase(), 0);
    db.GetLastErrorText(&text);
    EXPECT_EQ(utf8(text), "This object is not connected to any database.");
}

// The opening's lines are stamped when they are logged, not when they reach the file. The clock is
// moved on by more than a day between the two, so a stamp taken at the flush would show in the
// first three lines.
TEST(vokDbStorageTest, HeldLogLinesKeepTheTimeOfTheOpening)
{
    DatabaseFiles files("held-log-time");
    vokDb creator;
    ASSERT_EQ(creator.CreateDatabase(vokString(), files.path("shop.vdb"), vokString()), 1);
    std::filesystem::remove(files.hostPath("shop.log"));

    plat::ScopedClock clock(testing_support::localTime(2009, 6, 1, 8, 30, 15, 0));
    vokDb db;
    ASSERT_EQ(db.OpenDatabase(files.path("shop.vdb"), 0, vokString()), 1);
    clock.setTime(testing_support::localTime(2009, 6, 2, 17, 45, 59, 0));
    // The object is already attached, so this open fails at the new time and its error text brings
    // the held lines to the file.
    EXPECT_EQ(db.OpenDatabase(files.path("shop.vdb"), 0, vokString()), 0);
    const std::vector<std::string> lines = readLines(files.hostPath("shop.log"));
    ASSERT_EQ(lines.size(), 4u);
    // Sixteen characters are the fourteen digits of the stamp with the colon and the space after
    // them.
    for (std::size_t line = 0; line < 3; ++line)
        EXPECT_EQ(lines[line].substr(0, 16), "20090601083015: ") << lines[line];
    EXPECT_EQ(lines[3].substr(0, 16), "20090602174559: ") << lines[3];
    EXPECT_EQ(db.CloseDatabase(), 1);
}
TEST(vokDbStorageTest, OpenAndCreateFailures)
{
    DatabaseFiles files("failures");
    vokDb db;
    vokString text;
    EXPECT_EQ(db.OpenDatabase(files.path("missing.vdb"), 0, vokString()), 0);
    db.GetLastErrorText(&text);
    // Comparing the position with 0 makes this a prefix check: what follows the comma is left
    // open, since it is not part of the fixed text.
    EXPECT_EQ(utf8(text).rfind("Error opening the database file: " + files.folder + "\\missing.vdb , ", 0), 0u) << utf8(text);

    ASSERT_EQ(db.CreateDatabase(vokString(), files.path("shop.vdb"), vokString()), 1);
    std::vector<std::uint8_t> before = readBytes(files.hostPath("shop.vdb"));
    // The refused creation shows a message box as well as setting the error text. The scripted
    // driver has to be in place before that call, to answer the box and to record it for the
    // checks below.
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver driver(boxes);
    EXPECT_EQ(db.CreateDatabase(vokString(), files.path("shop.vdb"), vokString()), 0);
    db.GetLastErrorText(&text);
    EXPECT_EQ(utf8(text), "The database you are attempting to create already exist.");
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text, u"The database you are attempting to create already exist.");
    EXPECT_EQ(boxes.asked()[0].caption, u"Create Database Error");
    EXPECT_EQ(boxes.asked()[0].type & plat::MB_ICONMASK, plat::MB_ICONWARNING);
    // Refusing must come before any write: the existing database keeps every byte.
    EXPECT_TRUE(readBytes(files.hostPath("shop.vdb")) == before);
}

TEST(vokDbStorageTest, TablesAndColumns)
{
    Database database("tables");
    vokDb& db = database.db;

    // Table names are compared without regard to case, so the upper-case spelling counts as the
    // existing table.
    EXPECT_EQ(db.AppendTable(u"SYSTEM_LOCATIONS_TABLE1234"), 0);
    EXPECT_EQ(database.lastError(), "Table already exists.");
    // This name has 33 characters and the one accepted below has 32, which is what the 66-byte
    // name field holds together with a terminator.
    EXPECT_EQ(db.AppendTable(u"t23456789012345678901234567890123"), 0);
    EXPECT_EQ(database.lastError(), "Table name length may not exceed 32 characters.");
    ASSERT_EQ(db.AppendTable(u"t2345678901234567890123456789012"), 1);

    ASSERT_EQ(db.AppendTable(u"item"), 1);
    EXPECT_EQ(db.AppendColumn(u"item", u"c23456789012345678901234567890123", 4, 100, 5, 0, 0, 0, 0, 0, vokString()), 0);
    EXPECT_EQ(database.lastError(), "Column name length may not exceed 32 characters.");
    EXPECT_EQ(db.AppendColumn(u"nosuch", u"a", 4, 100, 5, 0, 0, 0, 0, 0, vokString()), 0);
    EXPECT_EQ(database.lastError(), "Invalid table name.nosuch");
    // Every new table starts with the columns locationid and isactive, so this name is taken
    // before any column has been appended.
    EXPECT_EQ(db.AppendColumn(u"item", u"ISACTIVE", 4, 100, 5, 0, 0, 0, 0, 0, vokString()), 0);
    EXPECT_EQ(database.lastError(), "Column already exists!");
    // The size passed for this column is 0, yet it is accepted and gets 15 characters: the size
    // argument does not decide the width for this type. A text column with size 0 is refused
    // further down.
    ASSERT_EQ(db.AppendColumn(u"ITEM", u"price", 3, 100, 0, 0, 0, 0, 0, 0, vokString()), 1);
    ASSERT_EQ(db.AppendColumn(u"item", u"cost", 2, 100, 0, 8, 2, 0, 0, 0, vokString()), 1);

    // A text column of size 0 shows a plain box and adds nothing.
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver driver(boxes);
    EXPECT_EQ(db.AppendColumn(u"item", u"empty", 4, 100, 0, 0, 0, 0, 0, 0, vokString()), 0);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text, u"Failed adding the Column empty to table item because the column size specified is zero");
    EXPECT_EQ(boxes.asked()[0].caption, u"Add Column Error");
    EXPECT_EQ(boxes.asked()[0].type, plat::MB_OK);

    TableStructure structure;
    ASSERT_EQ(db.GetTableInformation(&structure, u"Item"), 1);
    // The two built-in columns plus price and cost. The count also shows that the refused columns
    // left nothing behind.
    EXPECT_EQ(structure.columnCount, 4);
    EXPECT_EQ(std::u16string(structure.tableName), u"item");
    EXPECT_EQ(std::u16string(structure.columnNames[2]), u"price");
    EXPECT_EQ(structure.columnSizes[2], 15);
    EXPECT_EQ(structure.numericFlags[2], 1);
    EXPECT_EQ(structure.columnSizes[3], 11);
    EXPECT_EQ(structure.numericFlags[0], 0);
    int size = 0;
    int offset = 0;
    ASSERT_EQ(db.GetColumnSizeAndOffset(&structure, u"COST", &size, &offset), 1);
    EXPECT_EQ(size, 11);
    // Offsets count characters from the start of the row: locationid 20, isactive 1 and price 15
    // come before cost, which makes 36.
    EXPECT_EQ(offset, 36);

    std::vector<vokString> tables;
    ASSERT_EQ(db.getTablesList(&tables), 1);
    // The names that were refused above must not appear; three is the locations table plus the two
    // successful appends.
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(utf8(tables[0]), "item") << "newest first";
    EXPECT_EQ(utf8(tables[1]), "t2345678901234567890123456789012");
    EXPECT_EQ(utf8(tables[2]), "system_locations_table1234");
    std::vector<vokString> columns;
    ASSERT_EQ(db.getTableColumnsList(u"system_locations_table1234", &columns), 1);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(utf8(columns[2]), "locationname");
    EXPECT_EQ(db.getTableColumnsList(u"nosuch", &columns), 0);
    EXPECT_EQ(database.lastError(), "getTableColumnsList: Invalid table name.");
}

// Table structure records lie across the cache's pages: looked up in turn, in one unit and
// after a reopen, each table shows its own columns and rows, never those of the table before.
TEST(vokDbStorageTest, TablesLookedUpInTurnShowTheirOwnStructure)
{
    Database database("tablesinturn");
    vokDb& db = database.db;
    constexpr int kTables = 9;
    // Table t has t + 1 columns of its own, and its column c is 3 + c characters wide. No two
    // tables share a column count, column names or row size, so a structure left over from another
    // lookup cannot pass for the right one.
    auto name = [](int table) { return vokString(u"t") + vokString(static_cast<long>(table)); };
    auto columnName = [](int table, int column) {
        return vokString(u"c") + vokString(static_cast<long>(table)) + u"_" + vokString(static_cast<long>(column));
    };
    for (int table = 0; table < kTables; ++table) {
        ASSERT_EQ(db.AppendTable(name(table)), 1);
        for (int column = 0; column <= table; ++column)
            ASSERT_EQ(db.AppendColumn(name(table), columnName(table, column), 4, 100, 3 + column, 0, 0, 0, 0, 0, vokString()), 1);
    }
    // The order jumps back and forth instead of following the file, and tables 0, 3 and 8 come
    // twice, so that they are looked up again after others have taken their place in the cache.
    const int order[] = { 0, 8, 3, 5, 1, 7, 2, 6, 4, 3, 0, 8 };
    auto check = [&](const char* when) {
        for (int table : order) {
            SCOPED_TRACE(std::string(when) + ", table " + std::to_string(table));
            TableStructure structure;
            ASSERT_EQ(db.GetTableInformation(&structure, name(table)), 1);
            EXPECT_EQ(std::u16string(structure.tableName), std::u16string(name(table).getBuffer()));
            // The last own column of table t is at index t + 2, behind the two built-in ones.
            // Table 4 has 7 columns, and its last one, at index 6, is 7 characters wide.
            ASSERT_EQ(structure.columnCount, table + 3) << "locationid, isactive and the table's own";
            EXPECT_EQ(std::u16string(structure.columnNames[table + 2]), std::u16string(columnName(table, table).getBuffer()));
            EXPECT_EQ(structure.columnSizes[table + 2], 3 + table);
        }
    };

    // One unit adds a row to each table in turn, as an invoice does.
    ASSERT_EQ(db.BeginTransaction(1), 1);
    // All rows belong to the one outer transaction. Each recordset is closed before the next
    // table's turn, so a lookup cannot lean on one that is still open.
    for (int table : order) {
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetNew(id, name(table)), 1);
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, columnName(table, table), vokString(static_cast<long>(table)), -1), 1);
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1) << database.lastError();
        db.RecordsetClose(id);
    }
    ASSERT_EQ(db.CommitTransaction(1), 1) << database.lastError();
    check("open");

    ASSERT_EQ(db.CloseDatabase(), 1);
    ASSERT_EQ(db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
    check("reopened");
    for (int table = 0; table < kTables; ++table) {
        SCOPED_TRACE("rows of table " + std::to_string(table));
        // The number of rows follows from the order above: two for tables 0, 3 and 8, one for the
        // others. Changing the order needs no change here.
        const auto rows = static_cast<std::size_t>(std::count(std::begin(order), std::end(order), table));
        int id = database.open(name(table).getBuffer());
        const std::vector<std::string> values = database.column(id, columnName(table, table).getBuffer());
        EXPECT_EQ(values, std::vector<std::string>(rows, std::to_string(table)));
        db.RecordsetClose(id);
    }
}

TEST(vokDbStorageTest, TheTwoHundredFiftySixthColumnIsRefused)
{
    Database database("wide");
    vokDb& db = database.db;
    ASSERT_EQ(db.AppendTable(u"wide"), 1);
    // Numbers 2 to 254 are 253 columns. With locationid and isactive that fills the 255 slots of
    // the table structure record, so the next one has no place in it.
    for (int column = 2; column < 255; ++column)
        ASSERT_EQ(db.AppendColumn(u"wide", vokString(column), 4, 100, 1, 0, 0, 0, 0, 0, vokString()), 1) << column;
    EXPECT_EQ(db.AppendColumn(u"wide", u"one more", 4, 100, 1, 0, 0, 0, 0, 0, vokString()), 0);
    EXPECT_EQ(database.lastError(), "Maximum number of columns per table has been reached.");
}

// Damaged data files: each case breaks one field of a valid file. Opening refuses the file with
// a text that names the damage and points to the rebuild, and writes nothing: no byte of the
// data file changes, and no write file or log appears. A file closed cleanly is opened without
// a walk of its records: damage there fails the first read of its table instead, naming the
// damage and giving no row. A file whose last opening did not close it is checked whole.
struct Damage {
    // Becomes part of the test's name and of the folder names, so it has to be unique within the
    // list and made of letters, digits or underscores, as the test library requires.
    const char* name;
    std::size_t offset; // 0 with an empty text: the file is cut to 1000 bytes
    std::u16string text;
    // The text expected between the parentheses. Both the refusal of an opening and a failed read
    // of a table quote it unchanged.
    std::string problem;
    bool inRecords; // found by the walk of the table's records
};

class DamagedFileTest : public testing::TestWithParam<Damage> {
};

// Gives the bytes of a small valid file whose offsets the damage cases rely on: customer's
// structure at 21360, ann's record at 41530, bob's at 41884. A record is 292 + 2 x 31 = 354 bytes,
// so the file ends at 42238. Changing the columns or the rows moves these offsets and breaks the
// cases.
std::vector<std::uint8_t> twoRowFile(const std::string& name)
{
    Database source("source" + name);
    source.addTable(u"customer", { { u"name", 10 } });
    // Records of 31 characters: ann at 41530, bob at 41884 (the table's newest).
    source.addRows(u"customer", { { { u"name", u"ann" } }, { { u"name", u"bob" } } });
    // Closing first puts the state CLOSED into the header; the cases start from a cleanly closed
    // file and mark it open themselves.
    source.db.CloseDatabase();
    return source.dataBytes();
}

// The end of the text when an opening is refused. The test with random changes also uses it to
// tell such a refusal from any other failure to open.
const char* const kRebuildHint = ". Nothing was written to it; a rebuild of the database may recover its data.";

// Runs each damage against two copies of the file, one closed cleanly and one marked open. Damage
// in the header or in a table structure is refused by the opening in both. Damage in the records
// is refused by the opening only for the copy marked open; for the other it appears when the table
// is read.
TEST_P(DamagedFileTest, IsRefusedWithoutWriting)
{
    const Damage& damage = GetParam();
    std::vector<std::uint8_t> bytes = twoRowFile(damage.name);
    // Confirms the layout that the fixed offsets assume. If it has moved, the test stops here
    // instead of damaging some other field.
    ASSERT_EQ(numberAt(bytes, 21360 + 200), 41884);
    ASSERT_EQ(textAt(bytes, 50, 20), u"CLOSED");
    if (damage.text.empty()) {
        // Less than the 1190 bytes of the database header, so there is not even a complete header
        // to read.
        bytes.resize(1000);
    } else {
        // The loop runs one past the text to write its terminator too. Without it, 100 written
        // over 21360 would read as 10060. A marker fills its field completely, so there the
        // terminator falls on the first character of what comes next.
        for (std::size_t index = 0; index <= damage.text.size(); ++index) {
            char16_t character = index < damage.text.size() ? damage.text[index] : 0;
            bytes[damage.offset + index * 2] = static_cast<std::uint8_t>(character & 0xFF);
            bytes[damage.offset + index * 2 + 1] = static_cast<std::uint8_t>(character >> 8);
        }
    }
    for (bool closed : { true, false }) {
        SCOPED_TRACE(closed ? "closed cleanly" : "left open");
        DatabaseFiles files(std::string("damaged") + damage.name + (closed ? "-closed" : "-open"));
        writeBytes(files.hostPath("shop.vdb"), bytes);
        if (!closed)
            markOpen(files.hostPath("shop.vdb"));
        // Taken after the state was changed, so that the comparisons below show only what the
        // engine itself wrote.
        const std::vector<std::uint8_t> written = readBytes(files.hostPath("shop.vdb"));

        vokDb db;
        vokString text;
        if (closed && damage.inRecords) {
            ASSERT_EQ(db.OpenDatabase(files.path("shop.vdb"), 0, vokString()), 1);
            int id = 0;
            ASSERT_EQ(db.CreateRecordset(&id), 1);
            EXPECT_EQ(db.RecordsetOpen(id, u"customer"), 0);
            db.GetLastErrorText(&text);
            EXPECT_EQ(utf8(text), "Error reading the database table records: the file is damaged (" + damage.problem
                    + "). A rebuild of the database may recover its data.");
            // Starts at -1 so that the 0 expected below must have been stored by the call.
            int rows = -1;
            EXPECT_EQ(db.RecordsetGetRowCount(id, &rows), 1);
            EXPECT_EQ(rows, 0) << "no row of a damaged chain is read";
            (void)db.RecordsetClose(id);
            ASSERT_EQ(db.CloseDatabase(), 1);
            EXPECT_TRUE(readBytes(files.hostPath("shop.vdb")) == written) << "nothing is written into a damaged file";
            continue;
        }
        // Reached for every damage when the file was left open, and for damage outside the records
        // when it was closed cleanly.
        EXPECT_EQ(db.OpenDatabase(files.path("shop.vdb"), 0, vokString()), 0);
        EXPECT_FALSE(db.IsConnected());
        db.GetLastErrorText(&text);
        EXPECT_EQ(utf8(text), "Error opening the database file: " + files.folder + "\\shop.vdb , the file is damaged (" + damage.problem + ")" + kRebuildHint);
        EXPECT_TRUE(readBytes(files.hostPath("shop.vdb")) == written) << "nothing is written into a damaged file";
        EXPECT_FALSE(std::filesystem::exists(files.hostPath("shop.vwr")));
        EXPECT_FALSE(std::filesystem::exists(files.hostPath("shop.log")));
    }
}

// Links must point to an earlier place in the file, which also rules out loops: a table linking to
// itself and the older record linking to the newer one are both refused. An odd offset is refused
// even where a block would fit, as 21361 + 20170 = 41531 is below the file's 42238. A count of 4
// reaches a column slot that has no size; a row size of 30 misses the true sum, 20 + 1 + 10 = 31.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest,
    testing::Values(Damage { "short", 0, u"", "the file is shorter than a database header", false },
        Damage { "headerpastend", 0, u"99999999", "a link to a table structure record at offset 99999999 that does not lie inside the file before the block that holds it", false },
        Damage { "headerbelow", 0, u"100", "a link to a table structure record at offset 100 that does not lie inside the file before the block that holds it", false },
        Damage { "headerodd", 0, u"21361", "a link to a table structure record at offset 21361 that does not lie inside the file before the block that holds it", false },
        Damage { "headerword", 0, u"21x60", "a damaged database header", false },
        Damage { "tableloop", 21360 + 100, u"21360", "a link to a table structure record at offset 21360 that does not lie inside the file before the block that holds it", false },
        Damage { "tablemarker", 21360, u"<XOKDBTABLESTART>", "a table structure record without its markers at offset 21360", false },
        Damage { "tableendmarker", 21360 + 20140, u"<VOKDBTABLEENX>", "a table structure record without its markers at offset 21360", false },
        Damage { "columns", 21360 + 150, u"300", "a table structure record with a damaged column count at offset 21360", false },
        Damage { "columncount", 21360 + 150, u"4", "a table structure record with a damaged column size at offset 21360", false },
        Damage { "rowsize", 21360 + 160, u"30", "a table structure record whose row size is not the sum of its columns at offset 21360", false },
        Damage { "recordpastend", 21360 + 200, u"900000", "a link to a record at offset 900000 that does not lie inside the file before the block that holds it", false },
        Damage { "recordloop", 41530 + 104, u"41884", "a link to a record at offset 41884 that does not lie inside the file before the block that holds it", true },
        Damage { "recordmarker", 41884, u"<XOKRECORDHDRSTART>", "a record without its markers at offset 41884", true },
        Damage { "recordowner", 41530 + 38, u"customex", "a record of another table at offset 41530", true },
        Damage { "recordflag", 41530 + 196, u"X", "a record with a damaged flag at offset 41530", true },
        Damage { "recordlink", 41884 + 104, u"4153O", "a record with a damaged link or row length at offset 41884", true },
        Damage { "rowlength", 41884 + 154, u"2000000", "a record whose row ends outside the file at offset 41884", true }),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Every cut of a fresh file, down to nothing, loses its newest block: each is refused.
TEST(vokDbStorageTest, EveryTruncationIsRefused)
{
    std::vector<std::uint8_t> bytes = twoRowFile("truncations");
    DatabaseFiles files("truncations");
    // The lengths around 1190, 21360 and 41530 cut just before, at and just after the end of a
    // block, where a check that is off by one would show. The steps of 331 bytes add cuts
    // throughout the blocks.
    std::vector<std::size_t> lengths { 0, 1, 1189, 1190, 1191, 21359, 21360, 41529, 41530, 41531, bytes.size() - 2, bytes.size() - 1 };
    for (std::size_t length = 0; length < bytes.size(); length += 331)
        lengths.push_back(length);
    for (std::size_t length : lengths) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
        writeBytes(files.hostPath("shop.vdb"), cut);
        vokDb db;
        // The header still says CLOSED in every cut that is long enough to hold it, and the
        // opening must notice the loss all the same, without waiting for a table to be read.
        EXPECT_EQ(db.OpenDatabase(files.path("shop.vdb"), 0, vokString()), 0);
        vokString text;
        db.GetLastErrorText(&text);
        // The damage named in the text depends on where the cut falls, so only the words common to
        // all of them are looked for.
        EXPECT_NE(utf8(text).find("the file is damaged"), std::string::npos) << utf8(text);
        EXPECT_TRUE(readBytes(files.hostPath("shop.vdb")) == cut);
    }
}

// A changed byte in the blocks' own fields either is refused at open, or fails the read of its
// table saying that the file is damaged, or changes nothing a reader sees of the tables and the
// number of their rows. (Changes inside a row are values, which the format cannot tell from
// others.)
TEST(vokDbStorageTest, ChangedBytesNeverLoseTablesOrRowsSilently)
{
    Database source("mutations-source");
    source.addTable(u"customer", { { u"name", 10 }, { u"city", 8 } });
    source.addRows(u"customer", { { { u"name", u"ann" } }, { { u"name", u"bob" } }, { { u"name", u"cy" } } });
    source.addRows(u"system_locations_table1234", { { { u"locationname", u"main" } } });
    source.addTable(u"item", { { u"code", 6 } });
    source.addRows(u"item", { { { u"code", u"x1" } }, { { u"code", u"x2" } } });
    ASSERT_EQ(source.db.AppendColumn(u"customer", u"zip", 4, 100, 5, 0, 0, 0, 0, 0, vokString()), 1);
    source.addRows(u"customer", { { { u"name", u"dee" } } });
    // A table whose read fails counts -1 rows, its text in `failure`.
    auto counts = [](vokDb& db, std::string* failure = nullptr) {
        // Comparing this map compares the set of tables and their row counts at once. If the list
        // of tables cannot be read the map stays empty, which never equals the expected one.
        std::map<std::string, int> result;
        std::vector<vokString> tables;
        if (!db.getTablesList(&tables))
            return result;
        for (const vokString& table : tables) {
            int id = 0;
            int rows = -1;
            if (db.CreateRecordset(&id) && db.RecordsetOpen(id, table)) {
                (void)db.RecordsetGetRowCount(id, &rows);
            } else if (failure) {
                vokString text;
                db.GetLastErrorText(&text);
                *failure = utf8(text);
            }
            (void)db.RecordsetClose(id);
            std::string name = utf8(table);
            // Table names are the same to the engine in either case. A changed byte that only
            // turns a letter into its capital loses nothing, so it must not count as a difference.
            for (char& character : name)
                character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
            result[name] = rows;
        }
        return result;
    };
    const std::map<std::string, int> expected = counts(source.db);
    // Makes sure the unchanged file is read as intended before any change is judged against it.
    ASSERT_EQ(expected, (std::map<std::string, int> { { "customer", 4 }, { "item", 2 }, { "system_locations_table1234", 1 } }));
    ASSERT_EQ(source.db.CloseDatabase(), 1);
    const std::vector<std::uint8_t> bytes = source.dataBytes();

    // The bytes the blocks' fields occupy: the header's link, every table structure record's
    // fields up to its column slots and its end marker, every record header.
    std::vector<std::size_t> positions;
    for (std::size_t byte = 0; byte < 50; ++byte)
        positions.push_back(byte);
    // Blocks start at even offsets because every block has an even length, so a step of two finds
    // them all. The bound keeps the longer marker's 38 bytes inside the file.
    for (std::size_t at = 1190; at + 38 <= bytes.size(); at += 2) {
        if (textAt(bytes, at, 34) == u"<VOKDBTABLESTART>") {
            // Covers the fields up to and including the first three column names; the next loop
            // takes six column sizes, and the last one the 30 bytes of the end marker.
            for (std::size_t byte = 0; byte < 250 + 3 * 66; ++byte)
                positions.push_back(at + byte);
            for (std::size_t byte = 17080; byte < 17080 + 6 * 10; ++byte)
                positions.push_back(at + byte);
            for (std::size_t byte = 20140; byte < 20170; ++byte)
                positions.push_back(at + byte);
        }
        if (textAt(bytes, at, 38) == u"<VOKRECORDHDRSTART>") {
            for (std::size_t byte = 0; byte < 292; ++byte)
                positions.push_back(at + byte);
        }
    }
    // The seed is fixed and the numbers are reduced with a plain remainder. The generator's
    // sequence is set by the C++ standard while that of its distributions is not, so the same
    // bytes are changed in every run and a failure can be repeated.
    std::mt19937 random(20240131);
    DatabaseFiles files("mutations");
    int refused = 0;
    for (int copy = 0; copy < 300; ++copy) {
        std::size_t position = positions[random() % positions.size()];
        std::uint8_t value = static_cast<std::uint8_t>(random() % 256);
        // Flipping the lowest bit when the drawn value is already there ensures that each copy
        // really differs from the valid file.
        if (value == bytes[position])
            value ^= 0x01;
        SCOPED_TRACE("byte " + std::to_string(position) + " set to " + std::to_string(value));
        std::vector<std::uint8_t> changed = bytes;
        changed[position] = value;
        writeBytes(files.hostPath("shop.vdb"), changed);
        vokDb db;
        if (!db.OpenDatabase(files.path("shop.vdb"), 0, vokString())) {
            ++refused;
            vokString text;
            db.GetLastErrorText(&text);
            EXPECT_NE(utf8(text).find(kRebuildHint), std::string::npos) << utf8(text);
            EXPECT_TRUE(readBytes(files.hostPath("shop.vdb")) == changed);
            continue;
        }
        std::string failure;
        // The counts are taken before the close, and the file is compared only after it, so a
        // write made while closing is noticed as well.
        std::map<std::string, int> found = counts(db, &failure);
        (void)db.CloseDatabase();
        if (!failure.empty()) {
            ++refused;
            EXPECT_NE(failure.find("the file is damaged"), std::string::npos) << failure;
            EXPECT_TRUE(readBytes(files.hostPath("shop.vdb")) == changed);
            continue;
        }
        // The change was accepted without any error, so a reader must find exactly what the valid
        // file holds.
        EXPECT_EQ(found, expected);
    }
    // Keeps the test from passing on nothing: if the checks for damage stopped working, few copies
    // would be refused.
    EXPECT_GT(refused, 50) << "most changes to the fields are damage";
}

}

namespace {

// Offsets are signed 32-bit: an append that would carry the data file past 2^31 - 1 bytes fails
// instead of wrapping, and one that ends exactly there still works. The file is made sparse.
TEST(vokDbStorageTest, AppendsStopAtTheThirtyTwoBitLimit)
{
    constexpr std::uintmax_t kLimit = 0x7FFFFFFF;
    // A record header and the 21 characters of customer's built-in columns at two bytes each: 334.
    constexpr std::uintmax_t kRecord = 292 + 2 * 21;
    Database database("limit");
    database.addTable(u"customer", {});
    database.db.CloseDatabase();
    std::filesystem::path file = database.files.hostPath("shop.vdb");
    // The length becomes 2147483647 - 334 - 1 = 2147483312, which is even like the end of every
    // block. One record takes it to 2147483646. The added zeros belong to no block, and the
    // opening below has to accept them.
    std::filesystem::resize_file(file, kLimit - kRecord - 1);

    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    EXPECT_EQ(database.db.AppendTable(u"another"), 0);
    EXPECT_EQ(database.lastError(), "Error adding table structure");
    // The failed append must not leave a partly written block at the end, which would use up the
    // room for the record that still fits.
    EXPECT_EQ(std::filesystem::file_size(file), kLimit - kRecord - 1);

    database.addRows(u"customer", { { { u"isactive", u"Y" } } });
    EXPECT_EQ(std::filesystem::file_size(file), kLimit - 1) << "a record that fits is appended";
    int id = 0;
    ASSERT_EQ(database.db.CreateRecordset(&id), 1);
    ASSERT_EQ(database.db.RecordsetNew(id, u"customer"), 1);
    ASSERT_EQ(database.db.RecordsetAddRow(id, -1), 1);
    // Adding the row to the recordset still works because it is only staged; the limit is met when
    // the update appends the record to the data file.
    ASSERT_EQ(database.db.RecordsetUpdate(id, -1), 0) << "the row was not written";
    EXPECT_EQ(database.lastError(), "RecordsetUpdate: AddDatabaseRecord Failed");
    EXPECT_EQ(std::filesystem::file_size(file), kLimit - 1) << "the second record would pass the limit";
    database.db.RecordsetClose(id);

    // A fresh recordset reads the table's chain again: the row that fitted is there, and the
    // failed one was not linked.
    id = database.open(u"customer");
    int rows = 0;
    database.db.RecordsetGetRowCount(id, &rows);
    EXPECT_EQ(rows, 1);
    database.db.RecordsetClose(id);
    database.db.CloseDatabase();
    // The file claims nearly 2 GiB, so it is removed at once, before anything copies or reads it
    // whole.
    std::filesystem::remove(file);
}

}

namespace {

// A data file larger than a 32-bit offset reaches was not written by the engine: its size is
// read whole and the open refuses it, where it used to open as a database without tables.
TEST(vokDbStorageTest, FilesPastTheThirtyTwoBitLimitAreRefused)
{
    Database database("toolarge");
    database.addTable(u"customer", {});
    database.db.CloseDatabase();
    std::filesystem::path file = database.files.hostPath("shop.vdb");
    // The first size is one byte past the largest signed 32-bit offset. The second has 21360 as
    // its lower 32 bits, the length of a valid new database, so a size cut to 32 bits would look
    // right.
    for (std::uintmax_t size : { std::uintmax_t { 0x80000000 }, std::uintmax_t { 0x100000000 } + 21360 }) {
        SCOPED_TRACE(size);
        std::filesystem::resize_file(file, size);
        EXPECT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 0);
        EXPECT_NE(database.lastError().find("the file is larger than a database file can be"), std::string::npos) << database.lastError();
    }
    std::filesystem::remove(file);
}

// Staged copies stay in memory while they fit; past the limit the oldest pages go to the write
// file and come back when a later change reaches them. A page that cannot go out fails the
// change that needed the room, which can be repeated.
TEST(vokDbStorageTest, StagedCopiesGoToTheWriteFileOnlyWhenMemoryRunsShort)
{
    // The limit is shared by the whole process. Restoring it in a destructor also covers a failed
    // ASSERT, which returns from the test early and would leave later tests with two pages. It is
    // declared before the database and so outlives it.
    struct Limit {
        Limit() { filedb::setStagingMemoryLimit(2 * filedb::StagingFile::kPageSize); }
        ~Limit() { filedb::setStagingMemoryLimit(64u << 20); }
    } limit;
    Database database("spill");
    database.addTable(u"t", { { u"v", 1000 } });
    const std::filesystem::path writeFile = database.files.hostPath("shop.vwr");
    vokDb& db = database.db;
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetNew(id, u"t"), 1);
    // A record is 292 + 2042 = 2334 bytes, which makes 280080 bytes for 120 rows. Rows that no
    // longer exceed the limit of two pages would leave the rest of the test without a write file.
    constexpr int kRows = 120; // records of 292 + 2 x 1021 bytes: more than four pages
    for (int row = 0; row < kRows; ++row) {
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"v", vokString(u"row ") + vokString(row), -1), 1);
        // At this point 21 records, 49014 bytes, are staged.
        if (row == 20) {
            EXPECT_FALSE(std::filesystem::exists(writeFile)) << "the first pages fit: no write file is made";
        }
    }
    // Read while the recordset is still open and before any update, so these bytes can only be
    // staged copies. The oldest page is at the start of the file, and the first record starts at
    // its first byte.
    std::vector<std::uint8_t> spilled = readBytes(writeFile);
    ASSERT_GE(spilled.size(), 2 * filedb::StagingFile::kPageSize);
    EXPECT_EQ(textAt(spilled, 0, 38), u"<VOKRECORDHDRSTART>");
    EXPECT_EQ(textAt(spilled, 38, 66), u"t");
    EXPECT_EQ(numberAt(spilled, 154), 1021);
    // The value follows the record header and the 21 characters of locationid and isactive.
    EXPECT_EQ(textAt(spilled, 292 + 2 * 21, 40), u"row 0");

    // The first row's page is in the write file only: changing it brings it back, and sends
    // another page out. That write fails once: the change fails and can be repeated.
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    // Wraps the driver in use, so every operation except the one failure armed below goes through
    // to it.
    plat::FaultFileDriver faults(plat::fileDriver());
    {
        plat::ScopedFileDriver guard(faults);
        faults.arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Fail, plat::FaultPersistence::Once });
        EXPECT_EQ(db.RecordsetSetFieldValue(id, u"v", u"first", -1), 0);
        // Exactly one injected failure shows that the change failed because a page could not be
        // written out, and not for some other reason.
        EXPECT_EQ(faults.injectedCount(), 1);
    }
    // The same call again, now without the fault. It succeeds only if the failed attempt left the
    // staged pages and the current row as they were.
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"v", u"first", -1), 1) << database.lastError();
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);

    id = database.open(u"t");
    std::vector<std::string> values = database.column(id, u"v");
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kRows));
    // The changed row, its neighbour and the last row show that pages which went out, came back or
    // stayed in memory all reach the data file with their own content.
    EXPECT_EQ(values[0], "first");
    EXPECT_EQ(values[1], "row 1");
    EXPECT_EQ(values[kRows - 1], "row " + std::to_string(kRows - 1));
    db.RecordsetClose(id);
}

// Every operation that answers success has synced its unit, with one sync: the journal takes
// the bytes the unit wrote in one write; the data file takes them without a sync of its own.
TEST(vokDbStorageTest, AcknowledgedWritesAreSynced)
{
    struct Case {
        const char* name;
        std::function<bool(Database&)> run;
        int syncs;
    };
    // Opens the table, applies the change and updates. The recordset is closed first in the final
    // expression, so it is closed even when an earlier step failed, and the result is true only if
    // everything worked.
    auto update = [](Database& database, const std::function<bool(vokDb&, int)>& change) {
        int id = 0;
        bool done = database.db.CreateRecordset(&id) && database.db.RecordsetOpen(id, u"t") && change(database.db, id)
            && database.db.RecordsetUpdate(id, -1);
        return database.db.RecordsetClose(id) && done;
    };
    const Case cases[] = {
        { "rows added", [&](Database& database) { return update(database, [](vokDb& db, int id) { return db.RecordsetAddRow(id, -1) && db.RecordsetSetFieldValue(id, u"k", u"3", -1) && db.RecordsetAddRow(id, -1); }); },
            1 },
        { "a row changed", [&](Database& database) { return update(database, [](vokDb& db, int id) { return db.RecordsetMoveFirst(id) && db.RecordsetSetFieldValue(id, u"k", u"9", -1); }); },
            1 },
        { "a row deleted", [&](Database& database) { return update(database, [](vokDb& db, int id) { return db.RecordsetMoveFirst(id) && db.RecordsetDeleteCurrentRow(id, -1); }); },
            1 },
        { "rows added, changed and deleted", [&](Database& database) { return update(database, [](vokDb& db, int id) { return db.RecordsetMoveFirst(id) && db.RecordsetSetFieldValue(id, u"k", u"9", -1) && db.RecordsetMoveNext(id)
                                                                                                                           && db.RecordsetDeleteCurrentRow(id, -1) && db.RecordsetAddRow(id, -1); }); },
            1 },
        { "nothing changed", [&](Database& database) { return update(database, [](vokDb&, int) { return true; }); }, 0 },
        { "a column appended", [](Database& database) { return database.db.AppendColumn(u"t", u"w", 4, 100, 3, 0, 0, 0, 0, 0, vokString()) == 1; }, 1 },
        { "a table appended", [](Database& database) { return database.db.AppendTable(u"other") == 1; }, 1 },
        { "a transaction over tables", [&](Database& database) {
              // The transaction makes one unit of two structure changes and a recordset update.
              // Each would sync once by itself, but inside the transaction only the commit does,
              // so one sync is expected instead of three.
              vokDb& db = database.db;
              return db.BeginTransaction(1) && db.AppendTable(u"other") && update(database, [](vokDb& db, int id) { return db.RecordsetMoveFirst(id) && db.RecordsetSetFieldValue(id, u"k", u"9", -1) && db.RecordsetAddRow(id, -1); })
                  && db.AppendColumn(u"other", u"w", 4, 100, 3, 0, 0, 0, 0, 0, vokString()) && db.CommitTransaction(1); },
            1 },
        { "a record added directly", [](Database& database) {
              int offset = 0;
              return database.db.InternalAddDatabaseRecord(u"t", u"12345678901234567890123456789012", 32, &offset) == 1; },
            1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position of the case in the list gives each one a folder of its own, so no case sees
        // the changes of another.
        Database database(std::string("synced") + std::to_string(&c - cases));
        database.addTable(u"t", { { u"k", 10 } });
        database.addRows(u"t", { { { u"k", u"1" } }, { { u"k", u"2" } } });
        // No fault is armed; the driver serves only as a counter. It is put in place after the
        // table and rows have been made, so the syncs of the preparation are not counted.
        plat::FaultFileDriver counter(plat::fileDriver());
        bool done = false;
        {
            plat::ScopedFileDriver guard(counter);
            done = c.run(database);
        }
        // Checked together with the count: an operation that failed early could otherwise match an
        // expected count of zero syncs.
        EXPECT_TRUE(done) << database.lastError();
        EXPECT_EQ(counter.callCount(plat::FaultOperations::Sync), c.syncs);
    }
}

}
