#pragma once

// Internals of the SQL back end, shared by its sources only.
//
// Rows of an open recordset: kept in memory, laid out as below, and moved to a row cache file
// (one per recordset) once they would pass kMemoryRowsLimit bytes. No header, one record per row. With W the table's row
// width in characters (the sum of its column sizes), record r starts at r * (12 + 4 * W):
//
//   OFFSET      SIZE    MEANING
//   0           2       flag 0, deleted: 'Y' when the row is marked deleted
//   2           2       flag 1, new: 'Y' while an added row is not yet inserted on the server
//   4           2       flag 2, changed: 'Y' when a field was set since the row was last written
//   6           2       flag 3, in filter: always 'Y'
//   8           2       flag 4, selected
//   10          2       flag 5, written: 'Y' when the pending change is on the server
//   12          2 * W   stored copy: the values as read from, or last inserted on, the server
//   12 + 2 * W  2 * W   current copy: the values with the changes made since
//
// Flags are the UTF-16 characters 'Y' and 'N'. In each copy the columns lie in the table
// structure's order, each as many characters as its size, left-aligned, cut to the size, 0 after
// the value.
//
// Table-structure cache "tables.dat": TableStructure records of 19968 bytes back to back, in the
// order they were built; the first record with a name wins.

#include "data/vokDbADO.h"
#include "framework/FileHelpers.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plat {
class OdbcConnection;
class OdbcStatement;
}

namespace ado {

inline constexpr const char16_t* kCacheFolder = u"c:\\vokdb";
inline constexpr const char16_t* kStructureCacheFile = u"c:\\vokdb\\tables.dat";

// The structures this process has read from the cache file or the server, by table name: a table
// used again is not looked up in the file. Forgotten with the file's records.
void forgetKnownStructures();

enum Flag : int {
    kDeleted = 0,
    kNew = 1,
    kChanged = 2,
    kInFilter = 3,
    kSelected = 4,
    kWritten = 5,
    kFlagCount = 6,
};
inline constexpr int kHeaderBytes = 2 * kFlagCount;
// A field value read from a row copy is cut to this many characters.
inline constexpr int kMaxValueLength = 999;

struct RowHeader {
    char16_t flags[kFlagCount] {};
    bool is(Flag flag) const { return flags[flag] == u'Y'; }
    void set(Flag flag, bool on) { flags[flag] = on ? u'Y' : u'N'; }
};

enum class Copy : int {
    Stored = 0,
    Current = 1,
};

// The connection and the query statement are process-wide: every vokDbADO object uses them.
plat::OdbcConnection& sharedConnection();
plat::OdbcStatement& sharedQuery();

// The result statements whose plans the server keeps on the shared connection, by their shape
// (the statement with its literals as parameters); forgotten whenever the connection is opened
// or closed.
struct PlannedStatements {
    // Where a statement's shape, literals and EXECUTE text are made, and the text of a rows
    // statement, kept between statements so that their memory is reused.
    std::u16string shape;
    std::vector<std::u16string_view> literals;
    std::u16string execute;
    std::u16string rows;
    // Whether the session keeps one plan for each prepared statement, whatever its values.
    bool usable { false };
    std::unordered_map<std::u16string, int> names; // shape -> the number in its name
    std::unordered_set<std::u16string> refused; // shapes the server would not prepare or run
    int next { 0 };
    void forget()
    {
        usable = false;
        names.clear();
        refused.clear();
    }
};
PlannedStatements& plannedStatements();
// A statement with each of its string literals replaced by the next parameter ($1, $2, ...),
// and the literals, quotes included, in their order; false for a literal without its end.
[[nodiscard]] bool parameterized(std::u16string_view sql, std::u16string* shape, std::vector<std::u16string_view>* literals);

// Appends a line to the application log.
void log(const vokString& line);

// Bytes of rows a recordset keeps in memory before they move to its row cache file (256 MB;
// tests lower it to reach the file).
std::size_t& memoryRowsLimit();

// Record access on an open recordset's rows.
[[nodiscard]] bool readHeader(const vokRecordsetInfo& info, int row, RowHeader* header);
[[nodiscard]] bool writeHeader(vokRecordsetInfo& info, int row, const RowHeader& header);
[[nodiscard]] bool readCopy(const vokRecordsetInfo& info, int row, Copy copy, char16_t* characters);
// A copy where it lies in memory, valid until the next write; null while the rows are in a file.
const char16_t* viewCopy(const vokRecordsetInfo& info, int row, Copy copy);
[[nodiscard]] bool writeCopy(vokRecordsetInfo& info, int row, Copy copy, const char16_t* characters);
// Appends `count` records after the last row (the row count is the caller's to raise).
[[nodiscard]] bool appendRecords(vokRecordsetInfo& info, const char16_t* records, int count);
// Moves a whole record (header and both copies) from one position to another.
[[nodiscard]] bool copyRecord(vokRecordsetInfo& info, int from, int to, char16_t* work);

// Row positions, as bookmarks and the selection slots take them, count the rows not marked
// deleted, as RecordsetGetRowCount does, so that positions 0 to the row count - 1 reach every
// live row. A row marked deleted, or one whose header cannot be read, has no position.
// The record at a position; -1 when no row has that position.
int recordAtPosition(const vokRecordsetInfo& info, int position);
// The position of a record; -1 when it has none.
int positionOfRecord(const vokRecordsetInfo& info, int record);

// The name of a column of a table structure.
vokString structureColumnName(const TableStructure& structure, int column);
// Whether a column of a table structure has the name (A-Z compared without case), as
// structureColumnName(...).compare(name) == 0 tells, without making the name.
bool structureColumnIs(const TableStructure& structure, int column, const vokString& name);

// A column of a row copy: its characters up to the first 0, at most its size and kMaxValueLength.
vokString columnText(const char16_t* characters, int offset, int size);
// Puts a value into a column of a row copy, cut to the column's size, 0 after it.
void setColumnText(char16_t* characters, int offset, int size, const vokString& value);

// A view of a text with its full length (a vokString may hold a 0 character).
std::u16string_view viewOf(const vokString& text);
vokString fromView(std::u16string_view text);

// SQL string literals. The server must treat backslashes as ordinary characters (standard-
// conforming strings), which Connect makes sure of; then doubling the single quotes is all the
// quoting a value needs. A value with a 0 character or half of a surrogate pair cannot be sent
// faithfully and is refused.
[[nodiscard]] bool isQuotable(const vokString& value);
[[nodiscard]] bool isQuotable(std::u16string_view value);
[[nodiscard]] bool appendLiteral(vokString* sql, const vokString& value);
[[nodiscard]] bool appendLiteral(std::u16string* sql, std::u16string_view value);
// True for a nonempty value of digits and the separators of dates and numbers (- / . : and the
// blank) only: a value without case.
bool hasNoCase(const vokString& value);
// The literal of a value without case, blanks around it allowed: such a value is always quotable.
// (NULL, which matches no row, for any other.)
vokString caselessLiteral(const vokString& value);
// A filter's value as the file engine compares it: at most the characters a field holds, blanks at
// both ends cut.
vokString trimmedValue(const vokString& value);
vokString blanks(int count);
// SQL of the whole number a text expression starts with, as vokString::toInt reads it (held to
// the int range; 0 without one).
vokString wholeNumberSql(const vokString& text);
// The statement with the content of every string literal replaced, for the log.
vokString maskLiterals(const vokString& sql);
// The text with the password of the connection string (its PWD or PASSWORD value) masked.
vokString withoutPassword(std::u16string_view text, const vokString& connectionString);

// Row cache file names: "c:\vokdb\vokrs" + a number + ".rs", a name no file has yet.
[[nodiscard]] int makeRowCacheFileName(vokString* path);
// Creates the cache folder, readable by the user only; false when it cannot be made.
[[nodiscard]] bool createCacheFolder();
// The row cache files and the structure cache file hold only this session's copies of what the
// server keeps: a close or a removal of one that fails loses nothing, so these answer nothing.
void closeCacheFile(plat::HANDLE file);
void removeCacheFile(const vokString& path);
// Closes and removes the recordset's row cache file; its handle is then none.
void discardRowFile(vokRecordsetInfo& info);

}

namespace ado {

bool fileExists(const vokString& path);

}
