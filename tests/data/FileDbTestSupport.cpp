/*
 * Builds a test database through the engine's own calls and reads or changes its files from the
 * host side, past the engine. A Database creates and opens its file when constructed, takes tables
 * and then rows, and is read back through a recordset or the key and value walk. The byte helpers
 * load a whole file into memory, where text and numbers are UTF-16 characters, low byte first, at
 * fixed offsets.
 */
#include "FileDbTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace filedb_test {

std::string utf8(const vokString& text)
{
    return text.toUtf8();
}

namespace {

// Names the program creates are stored in lower case.
std::string lowerCase(std::string text)
{
    for (char& character : text)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return text;
}

}

// VOKGAS_ROOT must be set before this runs, as the result of getenv goes straight into a path. The
// name "Shop" gives the folder C:\Shop and the host folder c/shop under the root.
DatabaseFiles::DatabaseFiles(const std::string& name)
    : folder("C:\\" + name)
    , host(std::filesystem::path(std::getenv("VOKGAS_ROOT")) / "c" / lowerCase(name))
{
    std::filesystem::create_directories(host);
}

vokString DatabaseFiles::path(const std::string& file) const
{
    return vokString::fromUtf8(folder + "\\" + file);
}

std::filesystem::path DatabaseFiles::hostPath(const std::string& file) const
{
    return host / file;
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    // EXPECT rather than ASSERT, because a fatal check cannot stand in a function that returns a
    // value; a file that did not open gives an empty vector.
    EXPECT_TRUE(stream.good()) << path;
    return { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> readLines(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

void Image::text(std::size_t offset, const std::u16string& text)
{
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The caller keeps offset plus twice the length within the image. The "O" of "OPEN" at 50
        // becomes 4F at 50 and 00 at 51.
        m_bytes[offset + index * 2] = static_cast<std::uint8_t>(text[index] & 0xFF);
        m_bytes[offset + index * 2 + 1] = static_cast<std::uint8_t>(text[index] >> 8);
    }
}

std::u16string textAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t width)
{
    std::u16string text;
    // The width counts bytes, so 50 allows 25 characters. Both bytes of a character must lie
    // inside the data, so a field cut by the end of the file gives a shorter text.
    for (std::size_t index = 0; index < width / 2 && offset + index * 2 + 1 < bytes.size(); ++index) {
        char16_t character = static_cast<char16_t>(bytes[offset + index * 2] | (bytes[offset + index * 2 + 1] << 8));
        if (!character)
            break;
        text += character;
    }
    return text;
}

// Both ends of a range are held to the size, so short data works: of 100 bytes, 50 to 99 are
// cleared and the second range is empty. The length stays the same.
std::vector<std::uint8_t> withoutCloseMark(std::vector<std::uint8_t> bytes)
{
    // The mark with its numbers, and what a file left open says of the close it is open since.
    for (auto [from, to] : { std::pair<std::size_t, std::size_t> { 50, 150 }, std::pair<std::size_t, std::size_t> { 170, 1030 } })
        std::fill(bytes.begin() + static_cast<long>(std::min(bytes.size(), from)), bytes.begin() + static_cast<long>(std::min(bytes.size(), to)), 0);
    return bytes;
}

std::vector<std::uint8_t> withoutCopyMark(std::vector<std::uint8_t> bytes)
{
    for (auto [from, to] : { std::pair<std::size_t, std::size_t> { 150, 170 }, std::pair<std::size_t, std::size_t> { 1070, 1110 } })
        std::fill(bytes.begin() + static_cast<long>(std::min(bytes.size(), from)), bytes.begin() + static_cast<long>(std::min(bytes.size(), to)), 0);
    return bytes;
}

void markOpen(const std::filesystem::path& dataFile)
{
    std::vector<std::uint8_t> bytes = withoutCloseMark(readBytes(dataFile));
    Image mark(150);
    mark.text(50, u"OPEN");
    mark.number(70, 0);
    mark.number(110, 0);
    // The image's first 50 bytes stay out of the copy, which keeps the file's own start. The file
    // must hold at least 150 bytes.
    std::copy(mark.bytes().begin() + 50, mark.bytes().end(), bytes.begin() + 50);
    writeBytes(dataFile, bytes);
}

long long numberAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::u16string text = textAt(bytes, offset, 50);
    return std::stoll(std::string(text.begin(), text.end()));
}

// files must stay declared before path in the class, since members are initialised in that order
// and path is made from files.
Database::Database(const std::string& name)
    : files(name)
    , path(files.path("shop.vdb"))
{
    EXPECT_EQ(db.CreateDatabase(vokString(), path, vokString()), 1);
    EXPECT_EQ(db.OpenDatabase(path, 0, vokString()), 1) << lastError();
}

Database::~Database()
{
    if (db.IsConnected())
        db.CloseDatabase();
}

void Database::addTable(const char16_t* table, std::initializer_list<std::pair<const char16_t*, int>> columns)
{
    // A failed ASSERT leaves this method, not the test that called it.
    ASSERT_EQ(db.AppendTable(table), 1) << lastError();
    for (const auto& [name, size] : columns)
        ASSERT_EQ(db.AppendColumn(table, name, 4, 100, size, 0, 0, 0, 0, 0, vokString()), 1) << lastError();
}

void Database::addRows(const char16_t* table, std::initializer_list<Fields> rows)
{
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetNew(id, table), 1) << lastError();
    for (const Fields& fields : rows) {
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1) << lastError();
        for (const auto& [name, value] : fields)
            ASSERT_EQ(db.RecordsetSetFieldValue(id, name, value, -1), 1) << lastError();
    }
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);
}

int Database::open(const char16_t* table)
{
    int id = 0;
    EXPECT_EQ(db.CreateRecordset(&id), 1);
    EXPECT_EQ(db.RecordsetOpen(id, table), 1) << lastError();
    return id;
}

std::vector<std::string> Database::column(int id, const char16_t* name)
{
    std::vector<std::string> values;
    if (!db.RecordsetMoveFirst(id))
        return values;
    do {
        vokString value;
        db.RecordsetGetFieldValue(id, name, &value);
        values.push_back(utf8(value));
    } while (db.RecordsetMoveNext(id));
    return values;
}

namespace {

// Calls `take` with the "k" and "v" columns of every row a recordset over the table shows.
template <typename Take>
void walkKeyValues(vokDb& db, const char16_t* table, Take&& take)
{
    int id = 0;
    if (!db.CreateRecordset(&id))
        return;
    if (db.RecordsetOpen(id, table) && db.RecordsetMoveFirst(id)) {
        do {
            vokString key;
            vokString value;
            // A row lacking either column is passed over without a report, so a caller sees fewer
            // rows rather than a failure.
            if (db.RecordsetGetFieldValue(id, u"k", &key) && db.RecordsetGetFieldValue(id, u"v", &value))
                take(key.toUtf8(), value.toUtf8());
        } while (db.RecordsetMoveNext(id));
    }
    (void)db.RecordsetClose(id);
}

}

std::map<std::string, std::string> keyValueRows(vokDb& db, const char16_t* table)
{
    std::map<std::string, std::string> rows;
    // Assignment lets a later row with the same key win: 1=a and then 1=b leave 1=b.
    walkKeyValues(db, table, [&](const std::string& key, const std::string& value) { rows[key] = value; });
    return rows;
}

std::vector<std::string> keyValueList(vokDb& db, const char16_t* table)
{
    std::vector<std::string> rows;
    walkKeyValues(db, table, [&](const std::string& key, const std::string& value) { rows.push_back(key + "=" + value); });
    return rows;
}

// Streamed after a check, this runs only when the check has failed, so it asks for the error right
// after the failed call.
std::string Database::lastError()
{
    vokString text;
    db.GetLastErrorText(&text);
    return utf8(text);
}

}
