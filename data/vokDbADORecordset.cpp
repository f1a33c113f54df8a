// Recordsets of the SQL back end: creating, filtering, opening through one SELECT into the row
// cache file, counting and closing; the row cache file's record access.

#include "data/vokDbADO.h"

#include "data/LocationsInternal.h"
#include "data/vokDbADOInternal.h"
#include "platform/OdbcStatement.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace ado {

namespace {

constexpr std::size_t kLoadBatchBytes = 65536;

int recordBytes(const vokRecordsetInfo& info)
{
    return 12 + 4 * info.rowWidth;
}

int recordOffset(const vokRecordsetInfo& info, int row)
{
    return row * recordBytes(info);
}

int copyOffset(const vokRecordsetInfo& info, int row, Copy copy)
{
    return recordOffset(info, row) + kHeaderBytes + (copy == Copy::Current ? 2 * info.rowWidth : 0);
}

}

std::size_t& memoryRowsLimit()
{
    static std::size_t s_limit = std::size_t { 256 } << 20;
    return s_limit;
}

// Bytes of the row records at `offset`, from memory or, once they moved there, the row cache
// file. Bytes never written read as 0 in both.
bool readBytes(const vokRecordsetInfo& info, int offset, void* bytes, int count)
{
    if (info.file != plat::INVALID_HANDLE_VALUE)
        return seekFile(info.file, offset) && readFile(info.file, bytes, count);
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > info.rows.size())
        return false;
    std::memcpy(bytes, info.rows.data() + offset, static_cast<std::size_t>(count));
    return true;
}

// The rows move to a row cache file when they would pass memoryRowsLimit.
bool moveRowsToFile(vokRecordsetInfo& info)
{
    vokString fileName;
    if (!makeRowCacheFileName(&fileName) || !createFile(&info.file, fileName, 0))
        return false;
    info.fileName = fileName;
    if (!info.rows.empty()
        && (!seekFile(info.file, 0) || !writeFile(info.file, info.rows.data(), static_cast<int>(info.rows.size())))) {
        discardRowFile(info);
        return false;
    }
    std::vector<char>().swap(info.rows);
    return true;
}

bool writeBytes(vokRecordsetInfo& info, int offset, const void* bytes, int count)
{
    if (offset < 0 || count < 0)
        return false;
    std::size_t end = static_cast<std::size_t>(offset) + static_cast<std::size_t>(count);
    if (info.file == plat::INVALID_HANDLE_VALUE && end > memoryRowsLimit() && !moveRowsToFile(info))
        return false;
    if (info.file != plat::INVALID_HANDLE_VALUE)
        return seekFile(info.file, offset) && writeFile(info.file, bytes, count);
    const char* from = static_cast<const char*>(bytes);
    if (static_cast<std::size_t>(offset) == info.rows.size()) {
        info.rows.insert(info.rows.end(), from, from + count);
        return true;
    }
    if (end > info.rows.size())
        info.rows.resize(end);
    std::memcpy(info.rows.data() + offset, from, static_cast<std::size_t>(count));
    return true;
}

bool readHeader(const vokRecordsetInfo& info, int row, RowHeader* header)
{
    return readBytes(info, recordOffset(info, row), header->flags, kHeaderBytes);
}

bool writeHeader(vokRecordsetInfo& info, int row, const RowHeader& header)
{
    return writeBytes(info, recordOffset(info, row), header.flags, kHeaderBytes);
}

bool readCopy(const vokRecordsetInfo& info, int row, Copy copy, char16_t* characters)
{
    return readBytes(info, copyOffset(info, row, copy), characters, 2 * info.rowWidth);
}

const char16_t* viewCopy(const vokRecordsetInfo& info, int row, Copy copy)
{
    int offset = copyOffset(info, row, copy);
    if (info.file != plat::INVALID_HANDLE_VALUE || offset < 0
        || static_cast<std::size_t>(offset) + 2 * static_cast<std::size_t>(info.rowWidth) > info.rows.size())
        return nullptr;
    return reinterpret_cast<const char16_t*>(info.rows.data() + offset);
}

bool writeCopy(vokRecordsetInfo& info, int row, Copy copy, const char16_t* characters)
{
    return writeBytes(info, copyOffset(info, row, copy), characters, 2 * info.rowWidth);
}

bool appendRecords(vokRecordsetInfo& info, const char16_t* records, int count)
{
    return writeBytes(info, recordOffset(info, info.rowCount), records, count * recordBytes(info));
}

bool copyRecord(vokRecordsetInfo& info, int from, int to, char16_t* work)
{
    RowHeader header;
    return readHeader(info, from, &header) && readCopy(info, from, Copy::Stored, work)
        && writeHeader(info, to, header) && writeCopy(info, to, Copy::Stored, work)
        && readCopy(info, from, Copy::Current, work) && writeCopy(info, to, Copy::Current, work);
}

int recordAtPosition(const vokRecordsetInfo& info, int position)
{
    if (position < 0 || position >= info.rowCount)
        return -1;
    if (!info.anyDeleted)
        return position;
    int live = 0;
    for (int row = 0; row < info.rowCount; ++row) {
        RowHeader header;
        if (!readHeader(info, row, &header) || header.is(kDeleted))
            continue;
        if (live++ == position)
            return row;
    }
    return -1;
}

int positionOfRecord(const vokRecordsetInfo& info, int record)
{
    if (record < 0 || record >= info.rowCount)
        return -1;
    if (!info.anyDeleted)
        return record;
    int position = -1;
    for (int row = 0; row <= record; ++row) {
        RowHeader header;
        bool live = readHeader(info, row, &header) && !header.is(kDeleted);
        if (row == record)
            return live ? position + 1 : -1;
        if (live)
            ++position;
    }
    return -1;
}

vokString structureColumnName(const TableStructure& structure, int column)
{
    char16_t name[TableStructure::kColumnNameCharacters + 1] {};
    std::copy(structure.columnNames[column], structure.columnNames[column] + TableStructure::kColumnNameCharacters, name);
    return vokString(name);
}

bool structureColumnIs(const TableStructure& structure, int column, const vokString& name)
{
    // The slot's name ends at its first 0 or at the slot's end; compared in place, to the first
    // character that differs.
    const char16_t* slot = structure.columnNames[column];
    std::u16string_view wanted = viewOf(name);
    if (wanted.size() > static_cast<std::size_t>(TableStructure::kColumnNameCharacters))
        return false;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (slot[i] == 0 || plat::foldCase(slot[i]) != plat::foldCase(wanted[i]))
            return false;
    return wanted.size() == static_cast<std::size_t>(TableStructure::kColumnNameCharacters) || slot[wanted.size()] == 0;
}

vokString columnText(const char16_t* characters, int offset, int size)
{
    int limit = size < kMaxValueLength ? size : kMaxValueLength;
    int length = 0;
    while (length < limit && characters[offset + length] != 0)
        ++length;
    return fromView(std::u16string_view(characters + offset, static_cast<std::size_t>(length)));
}

void setColumnText(char16_t* characters, int offset, int size, const vokString& value)
{
    std::u16string_view text = viewOf(value);
    for (int i = 0; i < size; ++i)
        characters[offset + i] = static_cast<std::size_t>(i) < text.size() ? text[static_cast<std::size_t>(i)] : 0;
}

int makeRowCacheFileName(vokString* path)
{
    if (!createCacheFolder())
        return 0;
    // Names are drawn from a counter seeded by the clock, skipping names that exist already.
    static unsigned s_counter = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100000; ++attempt) {
        vokString candidate = vokString(kCacheFolder) + u"\\vokrs" + vokString(static_cast<long>(++s_counter % 100000000))
            + u".rs";
        if (!fileExists(candidate)) {
            *path = candidate;
            return 1;
        }
    }
    return 0;
}

}

using namespace ado;

int vokDbADO::CreateRecordset(int* RecordsetID)
{
    if (!IsConnectionOpen())
        return 0;
    vokRecordsetInfo info;
    info.recordsetId = drawRecordsetId();
    m_recordsets.push_back(info);
    *RecordsetID = info.recordsetId;
    return 1;
}

int vokDbADO::RecordsetAddFilterColumn(int RecordsetID, vokString ColumnName, vokString ComparisonOperator,
    vokString ColumnValue, int CompareAsNumeric, int ColumnValueIsDbColumnName)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    if (!info)
        return 0;
    vokFilterColumn filter;
    filter.columnName = ColumnName;
    filter.comparisonOperator = ComparisonOperator;
    filter.value = ColumnValue;
    filter.valueIsColumn = ColumnValueIsDbColumnName;
    filter.compareAsNumber = CompareAsNumeric;
    info->filters.push_back(filter);
    return 1;
}

int vokDbADO::RecordsetClearFilters(int RecordsetID)
{
    if (!IsConnectionOpen() || m_recordsets.empty())
        return 0;
    if (vokRecordsetInfo* info = findRecordset(RecordsetID))
        info->filters.clear();
    return 1;
}

namespace {

bool hasAny(const vokString& text, std::u16string_view characters)
{
    for (char16_t character : viewOf(text)) {
        if (characters.find(character) != std::u16string_view::npos)
            return true;
    }
    return false;
}

bool hasNonAscii(const vokString& text)
{
    for (char16_t character : viewOf(text)) {
        if (character > 0x7F)
            return true;
    }
    return false;
}

// A value with a LIKE wildcard, the escape mark or a backslash is matched character by
// character: its wildcards are escaped with '!' and the condition names '!' as the escape,
// which also keeps the server from reading a backslash as one.
vokString likeEscaped(const vokString& value)
{
    vokString escaped;
    for (char16_t character : viewOf(value)) {
        if (character == u'%' || character == u'_' || character == u'!')
            escaped += u'!';
        escaped += character;
    }
    return escaped;
}

enum class NumberComparison {
    None,
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
};

constexpr struct {
    const char16_t* text;
    NumberComparison comparison;
} kNumberOperators[] = {
    { u"=", NumberComparison::Equal },
    { u"<>", NumberComparison::NotEqual },
    { u"<", NumberComparison::Less },
    { u"<=", NumberComparison::LessOrEqual },
    { u">", NumberComparison::Greater },
    { u">=", NumberComparison::GreaterOrEqual },
};

// How a filter compares as numbers; None when it compares texts.
NumberComparison numberComparisonOf(const vokFilterColumn& filter)
{
    if (!filter.compareAsNumber)
        return NumberComparison::None;
    for (const auto& op : kNumberOperators) {
        if (filter.comparisonOperator.compare(op.text) == 0)
            return op.comparison;
    }
    return NumberComparison::None;
}

const char16_t* operatorText(NumberComparison comparison)
{
    for (const auto& op : kNumberOperators) {
        if (op.comparison == comparison)
            return op.text;
    }
    return u"=";
}

bool holds(NumberComparison comparison, int left, int right)
{
    switch (comparison) {
    case NumberComparison::Equal:
        return left == right;
    case NumberComparison::NotEqual:
        return left != right;
    case NumberComparison::Less:
        return left < right;
    case NumberComparison::LessOrEqual:
        return left <= right;
    case NumberComparison::Greater:
        return left > right;
    case NumberComparison::GreaterOrEqual:
        return left >= right;
    case NumberComparison::None:
        break;
    }
    return true;
}

// The digits that every text read as the number holds: whatever blanks, sign and zeros lead
// it, a text whose leading number is n holds the digits of n's magnitude. None for 0, which
// every text without a leading number reads as, and for the ends of the range, which larger
// numbers read as too.
bool digitsOf(int number, vokString* digits)
{
    if (number == 0 || number == INT_MAX || number == INT_MIN)
        return false;
    *digits = vokString(static_cast<long>(number < 0 ? -number : number));
    return true;
}

// The filters compared as numbers, checked on every row the query gives, as the file engine
// checks them: both sides read as whole numbers (vokString::toInt: leading blanks, a sign and
// the leading digits; a text without a leading number is 0). A filter on a column the table
// does not have passes; a value column the table does not have reads as an empty text.
class NumberFilters {
public:
    // placeColumn: a column of the query that is none of the table's (-1: none).
    NumberFilters(const std::vector<vokFilterColumn>& filters, const plat::OdbcStatement& query, int placeColumn)
    {
        auto columnOf = [&](const vokString& name) {
            int column = query.findColumn(viewOf(name));
            return column == placeColumn ? -1 : column;
        };
        for (const vokFilterColumn& filter : filters) {
            Check check;
            check.comparison = numberComparisonOf(filter);
            check.column = columnOf(filter.columnName);
            if (check.comparison == NumberComparison::None || check.column < 0)
                continue;
            check.valueIsColumn = filter.valueIsColumn != 0;
            if (check.valueIsColumn)
                check.valueColumn = columnOf(filter.value);
            else
                check.value = filter.value.toInt();
            m_checks.push_back(check);
        }
    }

    bool pass(const plat::OdbcStatement& query) const
    {
        for (const Check& check : m_checks) {
            int right = check.valueIsColumn ? numberAt(query, check.valueColumn) : check.value;
            if (!holds(check.comparison, numberAt(query, check.column), right))
                return false;
        }
        return true;
    }

private:
    struct Check {
        NumberComparison comparison { NumberComparison::None };
        int column { -1 };
        bool valueIsColumn { false };
        int valueColumn { -1 };
        int value { 0 };
    };

    static int numberAt(const plat::OdbcStatement& query, int column)
    {
        return column < 0 ? 0 : fromView(query.view(column)).toInt();
    }

    std::vector<Check> m_checks;
};

}

bool vokDbADO::structureHasColumn(const vokString& name) const
{
    const TableStructure& structure = columnsStructure();
    for (int column = 0; column < structure.columnCount; ++column) {
        if (structureColumnIs(structure, column, name))
            return true;
    }
    return false;
}

// The conditions compare case-folded text: upper-cased, and lower-cased for an order. The value
// is folded here for A-Z; a value with other letters is folded by the server too, so that both
// sides use one case mapping.
// Filters compared as numbers are checked as the rows arrive (NumberFilters), the same way for
// every server; the server only narrows an equality to the texts that hold the number's digits,
// so that a look-up by a numeric key does not fetch the whole table. No value of such a filter
// enters the statement but those digits, as a literal. A statement that must be exact on its own
// (Numbers::Exact) has the server read both sides as toInt does; the value enters as its number.
bool ado::hasNoCase(const vokString& value)
{
    std::u16string_view text = viewOf(value);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t character) {
        return (character >= u'0' && character <= u'9') || character == u'-' || character == u'/' || character == u'.' || character == u':' || character == u' ';
    });
}

vokString ado::caselessLiteral(const vokString& value)
{
    vokString literal;
    if (!appendLiteral(&literal, value))
        return vokString(u"NULL");
    return literal;
}

vokString ado::trimmedValue(const vokString& value)
{
    std::u16string_view text = viewOf(value).substr(0, static_cast<std::size_t>(kMaxValueLength));
    vokString trimmed;
    std::size_t first = text.find_first_not_of(u' ');
    if (first != std::u16string_view::npos)
        trimmed.assign(text.substr(first, text.find_last_not_of(u' ') + 1 - first));
    return trimmed;
}

vokString ado::blanks(int count)
{
    vokString text;
    for (int i = 0; i < count; ++i)
        text += u" ";
    return text;
}

namespace {

// The name of the column giving a row's place: longer than any column a table of this back end
// has (ListColumns leaves such names out), so it never hides one.
constexpr const char16_t* kPlaceColumn = u"vokgas_place_of_the_row_in_its_table";

// A row's place "(block,item)" as one number that sorts as the places do; false for a text of
// another form.
bool placeKey(std::u16string_view text, std::uint64_t* key)
{
    std::uint64_t parts[2] {};
    std::size_t at = 0;
    if (at >= text.size() || text[at++] != u'(')
        return false;
    for (int part = 0; part < 2; ++part) {
        std::size_t start = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && at - start < 10)
            parts[part] = parts[part] * 10 + static_cast<std::uint64_t>(text[at++] - u'0');
        if (at == start || at >= text.size() || text[at++] != (part == 0 ? u',' : u')'))
            return false;
    }
    if (at != text.size() || parts[1] > 0xFFFF)
        return false;
    *key = parts[0] << 16 | parts[1];
    return true;
}

}

bool vokDbADO::buildSelectText(const std::vector<vokFilterColumn>& filters, const vokString& tableName, bool ordered, vokString* sql)
{
    bool postgres = m_serverType.compare(u"POSTGRES") == 0;
    *sql = vokString(u"SELECT *") + (postgres && !ordered ? vokString(u", ctid AS ") + kPlaceColumn : vokString())
        + u" from " + tableName;
    if (!appendConditions(filters, Numbers::Narrowed, sql))
        return false;
    // The rows come in the order they are stored in, as a scan of the whole table gives them,
    // also when an index finds them.
    if (postgres && ordered)
        *sql += u" ORDER BY ctid";
    return true;
}

namespace {

// The most blanks a stored text may have around a searched value for the statement to list every
// text that trims to the value (28 texts at most).
constexpr int kListedBlanks = 6;

// The room a statement's text is given at first for each of its conditions.
constexpr std::size_t kConditionCharacters = 256;

// The entry of a column in a list of (column, bounds) pairs, or the list's end.
template <typename Bounds>
auto boundsOf(Bounds& bounds, const vokString& column)
{
    return std::find_if(bounds.begin(), bounds.end(), [&](const auto& entry) { return entry.first.compare(column) == 0; });
}

// The comparisons of texts, as operators of a filter.
enum class TextComparison {
    Other,
    Equal,
    NotEqual,
    Order,
    StartsWith,
    EndsWith,
    Contains,
};

TextComparison textComparisonOf(const vokString& op)
{
    if (op.compare(u"=") == 0)
        return TextComparison::Equal;
    if (op.compare(u"<>") == 0)
        return TextComparison::NotEqual;
    if (op.compare(u"<") == 0 || op.compare(u"<=") == 0 || op.compare(u">") == 0 || op.compare(u">=") == 0)
        return TextComparison::Order;
    if (op.compare(u"startsWith") == 0 || op.compare(u"%") == 0)
        return TextComparison::StartsWith;
    if (op.compare(u"endsWith") == 0)
        return TextComparison::EndsWith;
    if (op.compare(u"contains") == 0)
        return TextComparison::Contains;
    return TextComparison::Other;
}

bool isLowerBound(const vokString& op)
{
    return op.compare(u">") == 0 || op.compare(u">=") == 0;
}

// A column's text on PostgreSQL as the file engine compares it: a null as the empty text, blanks
// at both ends cut, and A-Z folded to a-z, no other letter.
void appendComparedText(std::u16string* sql, const vokString& column, bool fold)
{
    if (fold)
        *sql += u"translate(";
    *sql += u"btrim(COALESCE(";
    *sql += viewOf(column);
    *sql += u", ''))";
    if (fold)
        *sql += u", 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')";
}

void appendNumber(std::u16string* sql, long value)
{
    char digits[24];
    // 24 characters hold every long, sign included.
    char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    sql->append(digits, end);
}

// The literal of a value without case (NULL, which matches no row, for any other).
void appendCaselessLiteral(std::u16string* sql, std::u16string_view value)
{
    if (!appendLiteral(sql, value))
        *sql += u"NULL";
}

}

int vokDbADO::structureColumnSize(const vokString& name) const
{
    const TableStructure& structure = columnsStructure();
    for (int column = 0; column < structure.columnCount; ++column) {
        if (structureColumnIs(structure, column, name))
            return structure.columnSizes[column];
    }
    return 0;
}

namespace {

// A filter's condition on a server other than PostgreSQL (empty when the filter asks nothing);
// false for a value no literal can carry.
bool portableCondition(const vokFilterColumn& filter, vokString* condition)
{
    const vokString& column = filter.columnName;
    const vokString& op = filter.comparisonOperator;
    // An order folds to lower case, as vokString and the file engine compare: upper case
    // would put the signs between the cases ("[", "_", "^") above the letters.
    const bool ordered = op.compare(u"<") == 0 || op.compare(u"<=") == 0 || op.compare(u">") == 0
        || op.compare(u">=") == 0;
    const char16_t* fold = ordered ? u"LOWER(" : u"UPPER(";
    // As on the file engine, a value is compared without its leading and trailing blanks.
    vokString value = filter.value;
    if (!filter.valueIsColumn)
        value.trim();
    if (ordered)
        value.toLower();
    else
        value.toUpper();
    bool startsWith = op.compare(u"startsWith") == 0 || op.compare(u"%") == 0;
    bool endsWith = op.compare(u"endsWith") == 0;
    bool contains = op.compare(u"contains") == 0;
    // A value of blanks is then the empty text, which is part of every text and equals every
    // empty one; an absent value is empty.
    if (!filter.valueIsColumn && value.length() == 0) {
        if (startsWith || endsWith || contains)
            return true;
        if (op.compare(u"=") == 0) {
            *condition = vokString(u"(TRIM(") + column + u") = '' or " + column + u" IS NULL )";
            return true;
        }
        if (op.compare(u"<>") == 0) {
            *condition = vokString(u"TRIM(") + column + u") <> ''";
            return true;
        }
    }
    bool serverUpper = !filter.valueIsColumn && hasNonAscii(value);
    if (startsWith || endsWith || contains) {
        *condition += vokString(u"UPPER(") + column + u")" + u" LIKE ";
        if (filter.valueIsColumn) {
            *condition += value;
            return true;
        }
        bool escape = hasAny(value, u"%_!\\");
        vokString pattern = (endsWith || contains) ? vokString(u"%") : vokString();
        pattern += escape ? likeEscaped(value) : value;
        if (startsWith || contains)
            pattern += u"%";
        if (serverUpper)
            *condition += u"UPPER(";
        if (!appendLiteral(condition, pattern))
            return false;
        if (serverUpper)
            *condition += u")";
        if (escape)
            *condition += u" ESCAPE '!'";
        return true;
    }
    vokString literal;
    if (filter.valueIsColumn)
        literal = value;
    else if (!appendLiteral(&literal, value))
        return false;
    if (serverUpper)
        literal = vokString(fold) + literal + u")";
    // A value of digits and separators (a date, a number) has no case: the column compares
    // as it is, which an index on it can serve, and the outcome is the same.
    vokString compared = !filter.valueIsColumn && hasNoCase(value) ? column : vokString(fold) + column + u")";
    if (op.compare(u"<>") == 0)
        *condition += vokString(u"(") + compared + u"<>" + literal + u" or " + column + u" IS NULL " + u" )";
    else
        *condition += compared + op + literal;
    return true;
}

}

// The condition of a column equal to a value without case, as the texts themselves compared
// bare, which the server plans as its index serves them: every stored text that trims to the
// value, where the column has room for few blanks around it. False where it has room for more.
bool vokDbADO::listCaselessEqual(const vokString& column, const vokString& value, std::u16string* sql) const
{
    int spare = std::max(0, structureColumnSize(column) - value.length());
    if (spare > kListedBlanks)
        return false;
    // A value without case holds no quote: each literal is the text between quotes.
    std::u16string_view bare = viewOf(value);
    std::u16string& list = *sql;
    list.reserve(list.size() + static_cast<std::size_t>(column.length()) + 6
        + static_cast<std::size_t>((spare + 1) * (spare + 2) / 2) * (bare.size() + 4 + static_cast<std::size_t>(spare)));
    list += viewOf(column);
    list += u" IN (";
    for (int before = 0; before <= spare; ++before) {
        for (int after = 0; before + after <= spare; ++after) {
            if (before + after > 0)
                list += u", ";
            list += u'\'';
            list.append(static_cast<std::size_t>(before), u' ');
            list += bare;
            list.append(static_cast<std::size_t>(after), u' ');
            list += u'\'';
        }
    }
    list += u')';
    return true;
}

// On PostgreSQL a text filter compares as the file engine compares: both texts without the
// blanks at their ends, A-Z folded to a-z and no other letter, in the order of their characters
// (the "C" collation, whatever the database's); a null is the empty text; a column the table
// does not have passes every row, as does an operator the file engine does not know.
// A value of digits and separators (a date, a number) has no case, so the column's trimmed text
// compares as it is; the condition then also narrows the rows through the column's index: an
// equality to every stored text that trims to the value (one with blanks around it included),
// which alone decides where the column has room for few blanks around the value, and, where the
// database orders texts by their bytes, an order to the range of the bounds (and the texts that
// start with a blank, which trim into it).
bool vokDbADO::appendServerTextCondition(const vokFilterColumn& filter, const vokString& op,
    std::vector<std::pair<vokString, OrderBounds>>& bounds, std::u16string* sql)
{
    const vokString& column = filter.columnName;
    TextComparison comparison = textComparisonOf(op);
    if (comparison == TextComparison::Other || !structureHasColumn(column))
        return true;
    // The value trimmed, then folded (which leaves a value without case as it is).
    vokString value;
    std::u16string right;
    bool caseless = false;
    if (filter.valueIsColumn) {
        if (structureHasColumn(filter.value))
            appendComparedText(&right, filter.value, true);
        else
            right = u"''";
    } else {
        value = trimmedValue(filter.value);
        caseless = hasNoCase(value);
        if (caseless && comparison == TextComparison::Equal && listCaselessEqual(column, value, sql))
            return true;
        value.toLower();
        // The empty text is part of every text.
        if (value.length() == 0
            && (comparison == TextComparison::StartsWith || comparison == TextComparison::EndsWith
                || comparison == TextComparison::Contains))
            return true;
        if (!appendLiteral(&right, viewOf(value)))
            return false;
    }
    if (caseless && comparison == TextComparison::Equal) {
        long spare = std::max(0, structureColumnSize(column) - value.length());
        *sql += viewOf(column);
        *sql += u" = ANY (ARRAY(SELECT repeat(' ', a) || ";
        appendCaselessLiteral(sql, viewOf(value));
        *sql += u" || repeat(' ', b) FROM generate_series(0, ";
        appendNumber(sql, spare);
        *sql += u") AS a, generate_series(0, ";
        appendNumber(sql, spare);
        *sql += u") AS b WHERE a + b <= ";
        appendNumber(sql, spare);
        *sql += u")) and ";
    } else if (caseless && comparison == TextComparison::Order && m_byteOrdered) {
        appendOrderNarrowing(column, bounds, sql);
    }
    switch (comparison) {
    case TextComparison::Equal:
    case TextComparison::NotEqual:
        appendComparedText(sql, column, !caseless);
        *sql += viewOf(op);
        *sql += right;
        break;
    case TextComparison::Order:
        appendComparedText(sql, column, !caseless);
        *sql += u" COLLATE \"C\"";
        *sql += viewOf(op);
        *sql += right;
        break;
    case TextComparison::StartsWith:
        *sql += u"strpos(";
        appendComparedText(sql, column, !caseless);
        *sql += u", ";
        *sql += right;
        *sql += u") = 1";
        break;
    case TextComparison::EndsWith:
        *sql += u"right(";
        appendComparedText(sql, column, !caseless);
        *sql += u", length(";
        *sql += right;
        *sql += u")) = ";
        *sql += right;
        break;
    case TextComparison::Contains:
        *sql += u"strpos(";
        appendComparedText(sql, column, !caseless);
        *sql += u", ";
        *sql += right;
        *sql += u") > 0";
        break;
    case TextComparison::Other:
        break;
    }
    return true;
}

// The range of the column's bounds, once for all its order filters, followed by " and ".
void vokDbADO::appendOrderNarrowing(
    const vokString& column, std::vector<std::pair<vokString, OrderBounds>>& bounds, std::u16string* sql) const
{
    auto bound = boundsOf(bounds, column);
    if (bound == bounds.end() || bound->second.narrowed)
        return;
    bound->second.narrowed = true;
    const OrderBounds& range = bound->second;
    const std::u16string_view name = viewOf(column);
    auto appendUpper = [&] {
        // A text whose trimmed text lies below the bound lies below the bound padded with blanks.
        std::u16string padded(viewOf(range.upper));
        padded.append(static_cast<std::size_t>(std::max(0, structureColumnSize(column))), u' ');
        appendCaselessLiteral(sql, padded);
    };
    auto appendStartsWithBlank = [&] {
        *sql += u"(";
        *sql += name;
        *sql += u" >= ' ' and ";
        *sql += name;
        *sql += u" < '!')";
    };
    *sql += u"(";
    *sql += name;
    if (range.lower.length() > 0) {
        *sql += u" >= ";
        appendCaselessLiteral(sql, viewOf(range.lower));
        if (range.upper.length() > 0) {
            *sql += u" and ";
            *sql += name;
            *sql += u" <= ";
            appendUpper();
        }
        *sql += u" or ";
        appendStartsWithBlank();
    } else {
        *sql += u" <= ";
        appendUpper();
        *sql += u" or ";
        *sql += name;
        *sql += u" IS NULL";
    }
    *sql += u") and ";
}

// The first lower and upper bound of each column's order filters of values without case.
std::vector<std::pair<vokString, vokDbADO::OrderBounds>> vokDbADO::caselessOrderBounds(
    const std::vector<vokFilterColumn>& filters)
{
    std::vector<std::pair<vokString, OrderBounds>> bounds;
    for (const vokFilterColumn& filter : filters) {
        if (numberComparisonOf(filter) != NumberComparison::None || filter.valueIsColumn
            || textComparisonOf(filter.comparisonOperator) != TextComparison::Order)
            continue;
        vokString value = trimmedValue(filter.value);
        if (!hasNoCase(value))
            continue;
        auto bound = boundsOf(bounds, filter.columnName);
        if (bound == bounds.end())
            bound = bounds.insert(bounds.end(), { filter.columnName, OrderBounds() });
        bool lower = isLowerBound(filter.comparisonOperator);
        vokString& side = lower ? bound->second.lower : bound->second.upper;
        if (side.length() == 0) {
            side = std::move(value);
            (lower ? bound->second.lowerFilter : bound->second.upperFilter) = &filter;
        }
    }
    return bounds;
}

bool vokDbADO::numberCondition(const vokFilterColumn& filter, Numbers numbers, std::u16string* sql)
{
    NumberComparison comparison = numberComparisonOf(filter);
    if (numbers == Numbers::Exact) {
        if (filter.valueIsColumn)
            return false;
        *sql += viewOf(wholeNumberSql(filter.columnName));
        *sql += operatorText(comparison);
        appendNumber(sql, filter.value.toInt());
        return true;
    }
    vokString digits;
    if (comparison == NumberComparison::Equal && !filter.valueIsColumn && structureHasColumn(filter.columnName)
        && digitsOf(filter.value.toInt(), &digits)) {
        // Digits need no quoting.
        *sql += viewOf(filter.columnName);
        *sql += u" LIKE '%";
        *sql += viewOf(digits);
        *sql += u"%'";
    }
    return true;
}

bool vokDbADO::postgresCondition(const vokFilterColumn& filter, std::vector<std::pair<vokString, OrderBounds>>& bounds,
    std::u16string* sql)
{
    // A period of one day is that day.
    auto bound = boundsOf(bounds, filter.columnName);
    if (bound != bounds.end() && bound->second.isOneValue()) {
        if (&filter == bound->second.upperFilter)
            return true;
        if (&filter == bound->second.lowerFilter)
            return appendServerTextCondition(filter, u"=", bounds, sql);
    }
    return appendServerTextCondition(filter, filter.comparisonOperator, bounds, sql);
}

bool vokDbADO::appendConditions(const std::vector<vokFilterColumn>& filters, Numbers numbers, vokString* sql)
{
    bool postgres = m_serverType.compare(u"POSTGRES") == 0;
    std::vector<std::pair<vokString, OrderBounds>> bounds;
    if (postgres)
        bounds = caselessOrderBounds(filters);
    // The statement is written in one text, each condition after its joint; a filter that asks
    // nothing takes its joint back.
    std::u16string text(viewOf(*sql));
    text.reserve(text.size() + filters.size() * kConditionCharacters);
    bool first = true;
    for (const vokFilterColumn& filter : filters) {
        const std::size_t before = text.size();
        text += first ? u" WHERE " : u" and ";
        const std::size_t start = text.size();
        bool written = false;
        if (numberComparisonOf(filter) != NumberComparison::None) {
            written = numberCondition(filter, numbers, &text);
        } else if (postgres) {
            written = postgresCondition(filter, bounds, &text);
        } else {
            vokString condition;
            written = portableCondition(filter, &condition);
            text += viewOf(condition);
        }
        if (!written || text.size() == start)
            text.resize(before);
        if (!written) {
            sql->assign(text);
            return false;
        }
        first = first && text.size() == before;
    }
    sql->assign(text);
    return true;
}

// Both copies of a loaded row hold the values as the server gave them, trimmed of blanks and
// cut to their columns. queryColumns maps each structure column to its column of the query
// (-1: the query has none, and the value is stored empty).
void vokDbADO::loadQueryRow(const vokRecordsetInfo& info, const std::vector<int>& queryColumns, char16_t* characters)
{
    const plat::OdbcStatement& query = sharedQuery();
    for (int flag = 0; flag < kFlagCount; ++flag)
        characters[flag] = flag == kInFilter ? u'Y' : u'N';
    // Each character of the stored copy is written once, and the current copy is made from it.
    char16_t* stored = characters + kFlagCount;
    int offset = 0;
    const TableStructure& structure = m_currentTableStructure;
    for (int column = 0; column < structure.columnCount && offset < info.rowWidth; ++column) {
        int size = std::clamp(structure.columnSizes[column], 0, info.rowWidth - offset);
        std::u16string_view value = query.view(queryColumns[static_cast<std::size_t>(column)]);
        while (!value.empty() && value.front() == u' ')
            value.remove_prefix(1);
        while (!value.empty() && value.back() == u' ')
            value.remove_suffix(1);
        std::size_t length = std::min(value.size(), static_cast<std::size_t>(size));
        char16_t* end = std::copy(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(length), stored + offset);
        std::fill(end, stored + offset + size, u'\0');
        offset += size;
    }
    std::fill(stored + offset, stored + info.rowWidth, u'\0');
    std::copy(stored, stored + info.rowWidth, stored + info.rowWidth);
}

namespace {

// Appends loaded records to the rows in one write. When that fails they are written one by
// one, so that only a row whose own write fails is lost, and the next row takes its place.
void appendLoadedRecords(vokRecordsetInfo* info, const char16_t* records, int count)
{
    if (count == 0)
        return;
    if (appendRecords(*info, records, count)) {
        info->rowCount += count;
        return;
    }
    std::size_t characters = static_cast<std::size_t>(recordBytes(*info)) / sizeof(char16_t);
    for (int i = 0; i < count; ++i) {
        if (appendRecords(*info, records + static_cast<std::size_t>(i) * characters, 1))
            ++info->rowCount;
    }
}

// An open recordset of no rows yet. The rows start in memory, with no row cache file, in the
// memory of a recordset closed before when that is larger: a large load would otherwise fault it
// in anew.
void startRows(vokRecordsetInfo* info, std::vector<char>& spare, const vokString& tableName, int rowWidth)
{
    info->file = plat::INVALID_HANDLE_VALUE;
    info->fileName = vokString();
    if (spare.capacity() > info->rows.capacity())
        std::swap(info->rows, spare);
    info->rows.clear();
    info->unrestored.clear();
    info->unsound = vokString();
    info->open = 1;
    info->tableName = tableName;
    info->rowCount = 0;
    info->rowWidth = rowWidth;
    info->currentRow = 0;
}
}

// Steps shared by RecordsetOpen and RecordsetNew up to the table structure.
int vokDbADO::startRecordset(int id, vokString tableName, vokRecordsetInfo** opened)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(id) : nullptr;
    if (!info)
        return 0;
    if (info->open) {
        info->lastErrorText = vokString(u"This recordset is already open");
        return 0;
    }
    m_currentLocationId.trim();
    // The locations table lists every location: its locationid is the row's own id.
    // A recordset that cannot be held to the current location would show every location's rows.
    if (m_currentLocationId.length() > 0 && !isLocationsTable(tableName)) {
        bool held = RecordsetAddFilterColumn(id, u"locationid", u"=", m_currentLocationId, 0, 0) == 1;
        info = findRecordset(id);
        if (!info)
            return 0;
        if (!held) {
            info->lastErrorText = vokString(u"The recordset cannot be held to the current location, so it was not opened.");
            failUnit(info->lastErrorText);
            return 0;
        }
    }
    if (!LoadTableStructure(tableName, &m_currentTableStructure)) {
        info->lastErrorText = vokString(u"Invalid table name");
        return 0;
    }
    *opened = info;
    return 1;
}

int vokDbADO::RecordsetOpen(int RecordsetID, vokString TableName)
{
    vokRecordsetInfo* info = nullptr;
    // A table that is not there is an answer; a server that cannot say fails the caller's unit.
    if (!startRecordset(RecordsetID, TableName, &info))
        return 0;
    // The rows are put in the table's order here, which spares the server a sort; when that
    // cannot be done (they moved to the row cache file out of order) the server sorts them.
    bool postgres = m_serverType.compare(u"POSTGRES") == 0;
    for (bool ordered : { !postgres, true }) {
        vokString sql;
        if (!buildSelectText(info->filters, TableName, ordered, &sql)) {
            info->lastErrorText = vokString(u"Invalid filter value");
            failUnit(info->lastErrorText);
            return 0;
        }
        if (!OpenQuery(sql))
            return 0;
        startRows(info, m_spareRows, TableName, m_currentTableStructure.rowWidth);
        bool loaded = loadRows(info, !ordered);
        // Rows that stopped coming before the end are no answer (rows found out of order stop
        // the load early themselves, and are asked for again).
        bool whole = !loaded || sharedQuery().atEnd();
        if (!whole)
            serverFailure(serverText(sharedQuery().lastError(), sql));
        CloseQuery();
        if (!whole) {
            if (info->file != plat::INVALID_HANDLE_VALUE)
                discardRowFile(*info);
            info->rows.clear();
            info->rowCount = 0;
            info->open = 0;
            info->lastErrorText = m_lastErrorText;
            return 0;
        }
        if (loaded)
            return 1;
        if (info->file != plat::INVALID_HANDLE_VALUE)
            discardRowFile(*info);
        info->open = 0;
    }
    return 1;
}

namespace {

// Puts the records in memory in the order of their keys, one cycle of the permutation at a time.
void orderRecords(vokRecordsetInfo* info, const std::vector<std::uint64_t>& keys)
{
    std::vector<int> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)]; });
    std::size_t bytes = static_cast<std::size_t>(recordBytes(*info));
    std::vector<char> held(bytes);
    std::vector<bool> done(order.size());
    char* rows = info->rows.data();
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (done[start] || static_cast<std::size_t>(order[start]) == start)
            continue;
        std::memcpy(held.data(), rows + start * bytes, bytes);
        std::size_t at = start;
        for (;;) {
            done[at] = true;
            auto from = static_cast<std::size_t>(order[at]);
            if (from == start) {
                std::memcpy(rows + at * bytes, held.data(), bytes);
                break;
            }
            std::memcpy(rows + at * bytes, rows + from * bytes, bytes);
            at = from;
        }
    }
}

}

bool vokDbADO::loadRows(vokRecordsetInfo* info, bool placed)
{
    const plat::OdbcStatement& query = sharedQuery();
    std::vector<int> queryColumns;
    const TableStructure& structure = m_currentTableStructure;
    for (int column = 0; column < structure.columnCount; ++column)
        queryColumns.push_back(query.findColumn(viewOf(structureColumnName(structure, column))));
    // Rows that do not stay in memory are loaded into a batch of records of about 64 KB, written
    // together; the batch is made once one is needed.
    std::size_t recordCharacters = static_cast<std::size_t>(kFlagCount + 2 * info->rowWidth);
    int batchRows = std::max(1, static_cast<int>(kLoadBatchBytes / (recordCharacters * sizeof(char16_t))));
    std::vector<char16_t> batch;
    std::vector<std::uint64_t> keys;
    // Room for the rows the server counts, when they stay in memory: the rows then grow in place.
    if (long long expected = query.rowCount(); expected > 0) {
        std::size_t bytes = static_cast<std::size_t>(expected) * recordCharacters * sizeof(char16_t);
        if (bytes <= memoryRowsLimit() && bytes > info->rows.capacity())
            info->rows.reserve(bytes);
        if (placed && bytes <= memoryRowsLimit())
            keys.reserve(static_cast<std::size_t>(expected));
    }
    int placeColumn = placed ? query.columnCount() - 1 : -1;
    bool inOrder = true;
    int loaded = 0;
    NumberFilters numberFilters(info->filters, query, placeColumn);
    while (FetchNextQueryRow()) {
        if (!numberFilters.pass(query))
            continue;
        if (placed) {
            std::uint64_t key = 0;
            if (!placeKey(query.view(placeColumn), &key))
                return false;
            inOrder = inOrder && (keys.empty() || keys.back() < key);
            keys.push_back(key);
        }
        // While the rows stay in memory, a record is built where it stays.
        std::size_t end = info->rows.size() + recordCharacters * sizeof(char16_t);
        if (loaded == 0 && info->file == plat::INVALID_HANDLE_VALUE && end <= memoryRowsLimit()) {
            std::size_t at = info->rows.size();
            info->rows.resize(end);
            loadQueryRow(*info, queryColumns, reinterpret_cast<char16_t*>(info->rows.data() + at));
            ++info->rowCount;
            continue;
        }
        batch.resize(recordCharacters * static_cast<std::size_t>(batchRows));
        loadQueryRow(*info, queryColumns, batch.data() + recordCharacters * static_cast<std::size_t>(loaded));
        if (++loaded == batchRows) {
            appendLoadedRecords(info, batch.data(), loaded);
            loaded = 0;
        }
    }
    appendLoadedRecords(info, batch.data(), loaded);
    if (inOrder)
        return true;
    // Rows out of order are sorted in memory; a lost row would put the places out of step.
    if (info->file != plat::INVALID_HANDLE_VALUE || static_cast<std::size_t>(info->rowCount) != keys.size())
        return false;
    orderRecords(info, keys);
    return true;
}

int vokDbADO::RecordsetNew(int RecordsetID, vokString TableName)
{
    vokRecordsetInfo* info = nullptr;
    if (!startRecordset(RecordsetID, TableName, &info))
        return 0;
    startRows(info, m_spareRows, TableName, m_currentTableStructure.rowWidth);
    return 1;
}

int vokDbADO::RecordsetGetRowCount(int RecordsetID, int* RowCount)
{
    vokRecordsetInfo* info = IsConnectionOpen() ? findRecordset(RecordsetID) : nullptr;
    if (!info)
        return 0;
    *RowCount = 0;
    if (info->rowCount < 1)
        return 1;
    if (!LoadTableStructure(info->tableName, &m_currentTableStructure)) {
        info->lastErrorText = vokString(u"Invalid table name: ") + info->tableName;
        return 0;
    }
    for (int row = 0; row < info->rowCount; ++row) {
        RowHeader header;
        if (readHeader(*info, row, &header) && !header.is(kDeleted))
            ++*RowCount;
    }
    return 1;
}

int vokDbADO::RecordsetClose(int RecordsetID)
{
    if (!IsConnectionOpen())
        return 0;
    for (auto entry = m_recordsets.begin(); entry != m_recordsets.end(); ++entry) {
        if (entry->recordsetId != RecordsetID)
            continue;
        if (entry->open && entry->file != plat::INVALID_HANDLE_VALUE)
            discardRowFile(*entry);
        if (entry->rows.capacity() > m_spareRows.capacity())
            std::swap(entry->rows, m_spareRows);
        m_recordsets.erase(entry);
        releaseLockTransactionWhenUnused();
        return 1;
    }
    return 0;
}
