// The file engine's files byte for byte, its database-level operations and their error texts,
// and damaged data files.

#include "FileDbTestSupport.h"

#include "framework/TableStructure.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

using namespace filedb_test;

namespace {

// The blocks of the format, laid out independently of the engine.
void tableRecord(Image& image, std::size_t at, const std::u16string& name, long long next,
    std::initializer_list<std::pair<std::u16string, int>> columns, long long firstRecord)
{
    image.text(at, u"<VOKDBTABLESTART>");
    image.text(at + 34, name);
    image.number(at + 100, next);
    image.number(at + 150, static_cast<long long>(columns.size()));
    int rowSize = 0;
    int slot = 0;
    for (const auto& [column, size] : columns) {
        image.text(at + 250 + slot * 66, column);
        image.number(at + 17080 + slot * 10, size);
        image.text(at + 19630 + slot * 2, u"N");
        rowSize += size;
        ++slot;
    }
    image.number(at + 160, rowSize);
    image.number(at + 200, firstRecord);
    image.text(at + 20140, u"<VOKDBTABLEEND>");
}

void recordHeader(Image& image, std::size_t at, const std::u16string& table, long long next, int rowLength)
{
    image.text(at, u"<VOKRECORDHDRSTART>");
    image.text(at + 38, table);
    image.number(at + 104, next);
    image.number(at + 154, rowLength);
    image.text(at + 194, u"NN");
    image.text(at + 258, u"<VOKRECORDHDREND>");
}

TEST(vokDbStorageTest, NewDatabaseAndFirstRecordAreByteExact)
{
    Database database("exact");
    std::vector<std::uint8_t> created = database.dataBytes();

    Image expected(21360);
    expected.number(0, 1190);
    tableRecord(expected, 1190, u"system_locations_table1234", -1, { { u"locationid", 20 }, { u"isactive", 1 }, { u"locationname", 100 } }, -1);
    ASSERT_EQ(created.size(), 21360u);
    EXPECT_TRUE(created == expected.bytes());

    database.addTable(u"customer", {});
    database.addRows(u"customer", { { { u"isactive", u"Y" } } });
    std::vector<std::uint8_t> bytes = database.dataBytes();

    Image appended(41864);
    appended.number(0, 21360);
    tableRecord(appended, 1190, u"system_locations_table1234", -1, { { u"locationid", 20 }, { u"isactive", 1 }, { u"locationname", 100 } }, -1);
    tableRecord(appended, 21360, u"customer", 1190, { { u"locationid", 20 }, { u"isactive", 1 } }, 41530);
    recordHeader(appended, 41530, u"customer", -1, 21);
    appended.text(41822 + 40, u"Y");
    ASSERT_EQ(bytes.size(), 41864u);
    EXPECT_TRUE(bytes == appended.bytes());
    EXPECT_EQ(numberAt(bytes, 21360 + 200), 41530);

    // The staged copy of the new row in the write file is the record as it was appended.
    std::vector<std::uint8_t> staged = readBytes(database.files.hostPath("shop.vwr"));
    EXPECT_TRUE(staged == std::vector<std::uint8_t>(bytes.begin() + 41530, bytes.end()));

    // A recordset's row file: one 260-byte entry per row.
    int id = database.open(u"customer");
    std::vector<std::uint8_t> entries = readBytes(database.files.hostPath("vokrs" + std::to_string(id) + ".vrs"));
    Image entry(260);
    entry.text(0, u"customer");
    entry.number(66, 41530);
    entry.number(116, -1);
    entry.number(166, -1);
    entry.text(206, u"YNNN");
    entry.text(254, u"NNY");
    EXPECT_TRUE(entries == entry.bytes());
    database.db.RecordsetClose(id);
}

TEST(vokDbStorageTest, OpeningSplitsThePathAndLogsThreeLines)
{
    DatabaseFiles files("split");
    vokDb creator;
    ASSERT_EQ(creator.CreateDatabase(vokString(), files.path("shop.xyz"), vokString()), 1);
    EXPECT_TRUE(std::filesystem::exists(files.hostPath("shop.vdb"))) << "the given extension plays no part";

    vokDb db;
    ASSERT_EQ(db.OpenDatabase(files.path("shop.xyz"), 0, vokString()), 1);
    vokString text;
    db.GetLastErrorText(&text);
    EXPECT_EQ(utf8(text), "Opened log file " + files.folder + "\\shop.log");
    EXPECT_TRUE(std::filesystem::exists(files.hostPath("shop.vwr")));

    std::vector<std::string> lines = readLines(files.hostPath("shop.log"));
    ASSERT_EQ(lines.size(), 3u);
    std::regex line("[0-9]{14}: (.*)\r");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match, line));
    EXPECT_EQ(match[1].str(), "Opened database " + files.folder + "\\shop.vdb");
    ASSERT_TRUE(std::regex_match(lines[2], match, line));
    EXPECT_EQ(match[1].str(), "Opened log file " + files.folder + "\\shop.log");

    EXPECT_EQ(db.OpenDatabase(files.path("shop.vdb"), 0, vokString()), 0);
    db.GetLastErrorText(&text);
    EXPECT_EQ(utf8(text), "This object is already attached to an open database");
    EXPECT_EQ(readLines(files.hostPath("shop.log")).size(), 4u) << "every error text reaches the log";

    vokDb second;
    EXPECT_EQ(second.OpenDatabase(files.path("shop.vdb"), 0, vokString()), 0) << "the data file is not shared";

    ASSERT_EQ(db.CloseDatabase(), 1);
    EXPECT_FALSE(std::filesystem::exists(files.hostPath("shop.vwr")));
    EXPECT_EQ(db.CloseDatabase(), 0);
    db.GetLastErrorText(&text);
    EXPECT_EQ(utf8(text), "This object is not connected to any database.");
}

TEST(vokDbStorageTest, OpenAndCreateFailures)
{
    DatabaseFiles files("failures");
    vokDb db;
    vokString text;
    EXPECT_EQ(db.OpenDatabase(files.path("missing.vdb"), 0, vokString()), 0);
    db.GetLastErrorText(&text);
    EXPECT_EQ(utf8(text).rfind("Error opening the database file: " + files.folder + "\\missing.vdb , ", 0), 0u) << utf8(text);

    ASSERT_EQ(db.CreateDatabase(vokString(), files.path("shop.vdb"), vokString()), 1);
    std::vector<std::uint8_t> before = readBytes(files.hostPath("shop.vdb"));
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver driver(boxes);
    EXPECT_EQ(db.CreateDatabase(vokString(), files.path("shop.vdb"), vokString()), 0);
    db.GetLastErrorText(&text);
    EXPECT_EQ(utf8(text), "The database you are attempting to create already exist.");
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text, u"The database you are attempting to create already exist.");
    EXPECT_EQ(boxes.asked()[0].caption, u"Create Database Error");
    EXPECT_EQ(boxes.asked()[0].type & plat::MB_ICONMASK, plat::MB_ICONWARNING);
    EXPECT_TRUE(readBytes(files.hostPath("shop.vdb")) == before);
}

TEST(vokDbStorageTest, TablesAndColumns)
{
    Database database("tables");
    vokDb& db = database.db;

    EXPECT_EQ(db.AppendTable(u"SYSTEM_LOCATIONS_TABLE1234"), 0);
    EXPECT_EQ(database.lastError(), "Table already exists.");
    EXPECT_EQ(db.AppendTable(u"t23456789012345678901234567890123"), 0);
    EXPECT_EQ(database.lastError(), "Table name length may not exceed 32 characters.");
    ASSERT_EQ(db.AppendTable(u"t2345678901234567890123456789012"), 1);

    ASSERT_EQ(db.AppendTable(u"item"), 1);
    EXPECT_EQ(db.AppendColumn(u"item", u"c23456789012345678901234567890123", 4, 100, 5, 0, 0, 0, 0, 0, vokString()), 0);
    EXPECT_EQ(database.lastError(), "Column name length may not exceed 32 characters.");
    EXPECT_EQ(db.AppendColumn(u"nosuch", u"a", 4, 100, 5, 0, 0, 0, 0, 0, vokString()), 0);
    EXPECT_EQ(database.lastError(), "Invalid table name.nosuch");
    EXPECT_EQ(db.AppendColumn(u"item", u"ISACTIVE", 4, 100, 5, 0, 0, 0, 0, 0, vokString()), 0);
    EXPECT_EQ(database.lastError(), "Column already exists!");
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
    EXPECT_EQ(offset, 36);

    std::vector<vokString> tables;
    ASSERT_EQ(db.getTablesList(&tables), 1);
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

TEST(vokDbStorageTest, TheTwoHundredFiftySixthColumnIsRefused)
{
    Database database("wide");
    vokDb& db = database.db;
    ASSERT_EQ(db.AppendTable(u"wide"), 1);
    for (int column = 2; column < 255; ++column)
        ASSERT_EQ(db.AppendColumn(u"wide", vokString(column), 4, 100, 1, 0, 0, 0, 0, 0, vokString()), 1) << column;
    EXPECT_EQ(db.AppendColumn(u"wide", u"one more", 4, 100, 1, 0, 0, 0, 0, 0, vokString()), 0);
    EXPECT_EQ(database.lastError(), "Maximum number of columns per table has been reached.");
}

// Damaged data files: each case breaks one field of a valid file and runs one operation over
// the damage. Opening the database works (it reads no block); the operation fails with a clear
// text, nothing hangs, and the data file is left as it was.
enum class Walk { Tables,
    Open,
    Add };

struct Damage {
    const char* name;
    std::size_t offset; // 0 with an empty text: the file is cut to 1000 bytes
    std::u16string text;
    Walk walk;
    int result;
    std::string error;
};

class DamagedFileTest : public testing::TestWithParam<Damage> {
};

TEST_P(DamagedFileTest, FailsCleanlyWithoutWriting)
{
    const Damage& damage = GetParam();
    std::vector<std::uint8_t> bytes;
    {
        Database source(std::string("source") + damage.name);
        source.addTable(u"customer", { { u"name", 10 } });
        // Records of 31 characters: ann at 41530, bob at 41884 (the table's newest).
        source.addRows(u"customer", { { { u"name", u"ann" } }, { { u"name", u"bob" } } });
        source.db.CloseDatabase();
        bytes = source.dataBytes();
    }
    ASSERT_EQ(numberAt(bytes, 21360 + 200), 41884);
    if (damage.text.empty()) {
        bytes.resize(1000);
    } else {
        for (std::size_t unit = 0; unit <= damage.text.size(); ++unit) {
            char16_t character = unit < damage.text.size() ? damage.text[unit] : 0;
            bytes[damage.offset + unit * 2] = static_cast<std::uint8_t>(character & 0xFF);
            bytes[damage.offset + unit * 2 + 1] = static_cast<std::uint8_t>(character >> 8);
        }
    }
    DatabaseFiles files(std::string("damaged") + damage.name);
    writeBytes(files.hostPath("shop.vdb"), bytes);

    vokDb db;
    ASSERT_EQ(db.OpenDatabase(files.path("shop.vdb"), 0, vokString()), 1);
    int result = -1;
    if (damage.walk == Walk::Tables) {
        std::vector<vokString> tables;
        result = db.getTablesList(&tables);
        EXPECT_EQ(db.AppendTable(u"another"), 0);
    } else {
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        if (damage.walk == Walk::Open) {
            result = db.RecordsetOpen(id, u"customer");
        } else {
            ASSERT_EQ(db.RecordsetNew(id, u"customer"), 1);
            ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
            ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", u"cy", -1), 1);
            result = db.RecordsetUpdate(id, -1);
        }
        db.RecordsetClose(id);
    }
    vokString text;
    db.GetLastErrorText(&text);
    EXPECT_EQ(result, damage.result);
    EXPECT_EQ(utf8(text), damage.error);
    db.CloseDatabase();
    EXPECT_TRUE(readBytes(files.hostPath("shop.vdb")) == bytes) << "nothing is written into a damaged file";
}

const char* const kTableText = "GetTableInfo: Error reading the database table structure record";

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest,
    testing::Values(Damage { "short", 0, u"", Walk::Tables, 0, "GetTableInfo: Error reading the database header" },
        Damage { "headerpastend", 0, u"99999999", Walk::Tables, 0, kTableText },
        Damage { "headerbelow", 0, u"100", Walk::Tables, 0, kTableText },
        Damage { "headerodd", 0, u"21361", Walk::Tables, 0, kTableText },
        Damage { "tableloop", 21360 + 100, u"21360", Walk::Tables, 0, kTableText },
        Damage { "tablemarker", 21360, u"<XOKDBTABLESTART>", Walk::Tables, 0, kTableText },
        Damage { "columns", 21360 + 150, u"300", Walk::Open, 0, "GetTableInfo: Error reading the database table structure record" },
        Damage { "recordpastend", 21360 + 200, u"900000", Walk::Open, 0, "Error reading the database table records" },
        Damage { "recordloop", 41530 + 104, u"41884", Walk::Open, 0, "Error reading the database table records" },
        Damage { "recordmarker", 41884, u"<XOKRECORDHDRSTART>", Walk::Open, 0, "Error reading the database table records" },
        Damage { "rowlength", 41884 + 154, u"2000000", Walk::Open, 1, "RecordsetOpen: File Read Error" },
        Damage { "addpastend", 21360 + 200, u"900000", Walk::Add, 0, "RecordsetUpdate: AddDatabaseRecord Failed" }),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}

namespace {

// Offsets are signed 32-bit: an append that would carry the data file past 2^31 - 1 bytes fails
// instead of wrapping, and one that ends exactly there still works. The file is made sparse.
TEST(vokDbStorageTest, AppendsStopAtTheThirtyTwoBitLimit)
{
    constexpr std::uintmax_t kLimit = 0x7FFFFFFF;
    constexpr std::uintmax_t kRecord = 292 + 2 * 21;
    Database database("limit");
    database.addTable(u"customer", {});
    database.db.CloseDatabase();
    std::filesystem::path file = database.files.hostPath("shop.vdb");
    std::filesystem::resize_file(file, kLimit - kRecord - 1);

    ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1);
    EXPECT_EQ(database.db.AppendTable(u"another"), 0);
    EXPECT_EQ(database.lastError(), "Error adding table structure");
    EXPECT_EQ(std::filesystem::file_size(file), kLimit - kRecord - 1);

    database.addRows(u"customer", { { { u"isactive", u"Y" } } });
    EXPECT_EQ(std::filesystem::file_size(file), kLimit - 1) << "a record that fits is appended";
    int id = 0;
    ASSERT_EQ(database.db.CreateRecordset(&id), 1);
    ASSERT_EQ(database.db.RecordsetNew(id, u"customer"), 1);
    ASSERT_EQ(database.db.RecordsetAddRow(id, -1), 1);
    ASSERT_EQ(database.db.RecordsetUpdate(id, -1), 0) << "the row was not written";
    EXPECT_EQ(database.lastError(), "RecordsetUpdate: AddDatabaseRecord Failed");
    EXPECT_EQ(std::filesystem::file_size(file), kLimit - 1) << "the second record would pass the limit";
    database.db.RecordsetClose(id);

    id = database.open(u"customer");
    int rows = 0;
    database.db.RecordsetGetRowCount(id, &rows);
    EXPECT_EQ(rows, 1);
    database.db.RecordsetClose(id);
    database.db.CloseDatabase();
    std::filesystem::remove(file);
}

}
