#pragma once

// Helpers of the file engine's tests: a database in a fresh folder of the test root, the bytes
// of its files, and a way to build expected file images from the format's tables.

#include "data/vokDb.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace filedb_test {

std::string utf8(const vokString& text);

// A Windows path under the test root and the host file it names.
struct DatabaseFiles {
    std::string folder; // "C:\<name>"
    std::filesystem::path host; // the folder on the host

    explicit DatabaseFiles(const std::string& name);
    vokString path(const std::string& file) const;
    std::filesystem::path hostPath(const std::string& file) const;
};

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::string> readLines(const std::filesystem::path& path);

// Builds bytes at the offsets of the format's tables.
class Image {
public:
    explicit Image(std::size_t size)
        : m_bytes(size, 0)
    {
    }
    void text(std::size_t offset, const std::u16string& text);
    void number(std::size_t offset, long long value) { text(offset, std::u16string(u"") + toUtf16(std::to_string(value))); }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    static std::u16string toUtf16(const std::string& text) { return { text.begin(), text.end() }; }
    std::vector<std::uint8_t> m_bytes;
};

// A decimal field of a block as the engine reads it.
long long numberAt(const std::vector<std::uint8_t>& bytes, std::size_t offset);
std::u16string textAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t width);
// The bytes with the header's close mark (bytes 50 to 150) and what a file left open says of
// the close it is open since (170 to 1030) cleared: what a close or a first write marks there
// is no part of any operation's data.
std::vector<std::uint8_t> withoutCloseMark(std::vector<std::uint8_t> bytes);
// The bytes with the copy mark and the commit tag cleared (bytes 150 to 170 and 1070 to 1110):
// all that a backup's copy, or the old file a rebuild keeps, differs in from the data file.
std::vector<std::uint8_t> withoutCopyMark(std::vector<std::uint8_t> bytes);
// The data file's close mark set to "OPEN", as a program that died while it wrote leaves it.
void markOpen(const std::filesystem::path& dataFile);

// An engine whose current location a test sets directly (a location above 1 cannot be reached
// through the locations table, whose rows the location filter itself limits).
class LocatedDb : public vokDb {
public:
    void setLocation(const char16_t* id) { m_currentLocationId = id; }
};

// The "k" and "v" columns of every row a recordset over the table shows, by "k"; empty when
// the table cannot be read.
std::map<std::string, std::string> keyValueRows(vokDb& db, const char16_t* table);
// The same as "k=v" in move order, duplicates kept.
std::vector<std::string> keyValueList(vokDb& db, const char16_t* table);

using Fields = std::initializer_list<std::pair<const char16_t*, const char16_t*>>;

// A created and opened database with tables of text columns (type 4).
class Database {
public:
    explicit Database(const std::string& name);
    ~Database();

    vokDb db;
    DatabaseFiles files;
    vokString path;

    void addTable(const char16_t* table, std::initializer_list<std::pair<const char16_t*, int>> columns);
    // Adds the rows in one update.
    void addRows(const char16_t* table, std::initializer_list<Fields> rows);
    // Opens a recordset (with filters added beforehand by the caller through `prepare`).
    int open(const char16_t* table);
    // The values of one column over the rows a recordset shows, in move order.
    std::vector<std::string> column(int id, const char16_t* name);
    std::string lastError();
    std::vector<std::uint8_t> dataBytes() const { return readBytes(files.hostPath("shop.vdb")); }
};

}
