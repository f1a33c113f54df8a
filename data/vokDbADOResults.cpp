// Sums and last rows of the SQL back end: one statement each, answered by the server, with the
// conditions RecordsetOpen sends and the values a recordset's fields would show. Texts are read
// as numbers on the server the way sumMillionths and toInt read them; the server's sums are exact
// and arrive as whole millionths.

#include "data/vokDbADO.h"

#include "data/LocationsInternal.h"
#include "data/vokDbADOInternal.h"
#include "platform/OdbcConnection.h"
#include "platform/OdbcStatement.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <string>

using namespace ado;

namespace {

// Result statements of more shapes than this on one connection run without a kept plan.
constexpr std::size_t kMostPlannedShapes = 256;
// The most characters of rows reserved ahead of them (the rows may take more).
constexpr std::size_t kMostReservedCharacters = std::size_t { 1 } << 22;
// The blanks a number may follow (' ' and tab to carriage return), as a server pattern.
constexpr const char16_t* kLeadingBlanks = u"^[ \\t-\\r]*";
// Decimal whole parts are held to what millionths can carry, as sumMillionths holds them.
constexpr std::int64_t kDecimalWholeLimit = INT64_MAX / kMillionthsPerOne / 10;
// A text holding a character from U+E000 up orders differently as UTF-16 than on the server.
constexpr const char16_t* kServerOrderDiffers = u"'[\\uE000-\\U0010FFFF]'";

bool isPlainName(const vokString& name)
{
    std::u16string_view text = viewOf(name);
    if (text.empty() || (text.front() >= u'0' && text.front() <= u'9'))
        return false;
    return std::all_of(text.begin(), text.end(), [](char16_t character) {
        return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z') || (character >= u'0' && character <= u'9')
            || character == u'_';
    });
}

vokString number(std::int64_t value)
{
    return vokString::fromUtf8(std::to_string(value));
}

// A field as a recordset holds it: blanks trimmed, cut to the characters the field keeps.
std::u16string_view fieldText(std::u16string_view raw, int characters)
{
    while (!raw.empty() && raw.front() == u' ')
        raw.remove_prefix(1);
    while (!raw.empty() && raw.back() == u' ')
        raw.remove_suffix(1);
    return raw.substr(0, static_cast<std::size_t>(characters));
}

// A field as a recordset shows it, in a statement.
vokString fieldSql(const vokString& column, int characters)
{
    return vokString(u"left(btrim(COALESCE(") + column + u", ''), ' '), " + number(characters) + u")";
}

// A number the server sent (digits, at most six decimals) in millionths.
bool parseMillionths(const std::u16string& text, std::int64_t* millionths)
{
    std::size_t i = 0;
    bool negative = !text.empty() && text[0] == u'-';
    if (negative)
        ++i;
    std::int64_t value = 0;
    int digits = 0;
    int decimals = -1;
    for (; i < text.size(); ++i) {
        if (text[i] == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (text[i] < u'0' || text[i] > u'9' || decimals == 6)
            return false;
        if (decimals >= 0)
            ++decimals;
        ++digits;
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, text[i] - u'0', &value))
            return false;
    }
    for (int scale = decimals < 0 ? 0 : decimals; scale < 6; ++scale)
        if (__builtin_mul_overflow(value, 10, &value))
            return false;
    *millionths = negative ? -value : value;
    return digits > 0;
}

// What a text counts as: the decimal number sumMillionths reads, rounded to millionths and held to
// its limit, or the whole number toInt reads, held to the int range. A text of digits with a point
// and a minus sign where they may be, of at most `castable` characters, is read by a cast; any
// other, as `shown` gives it, by the pattern of what sumMillionths and toInt read.
vokString numberSql(const vokString& text, const vokString& shown, SumAs as, int castable)
{
    vokString rest = vokString(u"translate(") + text + u", '0123456789', '')";
    vokString plain = vokString(u"(") + rest + u" IN ('', '.') OR left(" + text + u", 1) = '-' AND " + rest
        + u" IN ('-', '-.')) AND " + text + u" NOT IN ('', '.', '-', '-.') AND (strpos(" + text + u", '.') = 0 OR length("
        + text + u") - strpos(" + text + u", '.') <= 6) AND length(" + text + u") <= ";
    if (as == SumAs::WholeNumber)
        return vokString(u"CASE WHEN ") + plain + number(std::min(castable, 9)) + u" THEN trunc(CAST(" + text
            + u" AS numeric)) ELSE LEAST(GREATEST(COALESCE(CAST(substring(" + shown + u" from '" + kLeadingBlanks
            + u"([-+]?[0-9]+)') AS numeric), 0), " + number(INT_MIN) + u"), " + number(INT_MAX) + u") END";
    // Decimals are rounded to six places, half away from zero; a whole part past the limit counts
    // as the limit, its decimals kept.
    return vokString(u"CASE WHEN ") + plain + number(std::min(castable, 11)) + u" THEN CAST(" + text
        + u" AS numeric) ELSE (SELECT CASE WHEN abs(y) < " + number(kDecimalWholeLimit + 1) + u" THEN round(y, 6) ELSE sign(y) * ("
        + number(kDecimalWholeLimit) + u" + round(abs(y) - trunc(abs(y)), 6)) END FROM (SELECT COALESCE(CAST(substring("
        + shown + u" from '" + kLeadingBlanks + u"([-+]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+))') AS numeric), 0) AS y) AS s) END";
}

// The whole number of a text as the server's strict integer input reads the part before its
// first point: the value toInt gives, for a field whose every text the column's size holds. Any
// other text makes the statement fail, and the exact form answers instead.
vokString fastWholeNumberSql(const vokString& text)
{
    return vokString(u"CAST(NULLIF(split_part(") + text + u", '.', 1), '') AS integer)";
}

// What joins one more condition to a result source: " and " after its conditions, " WHERE " when
// it has none.
const char16_t* nextCondition(const vokString& source, const vokString& table)
{
    return source.length() > vokString(u" FROM ").length() + table.length() ? u" and " : u" WHERE ";
}

// A plain text: of digits and the separators of dates and numbers, no blank; its key is the
// text itself, padded.
constexpr const char16_t* kPlainText = u"'^[-0-9./:]+$'";
}

namespace ado {

vokString wholeNumberSql(const vokString& text)
{
    return numberSql(text, text, SumAs::WholeNumber, INT_MAX);
}

}

// Runs the result statements of one request. Where the server aborts a transaction at a failed
// statement and one is open, the request runs under a savepoint, so that its failure takes
// nothing of the transaction with it.
class vokDbADO::ResultScope {
public:
    explicit ResultScope(bool abortsTransactions)
        : m_guarded(abortsTransactions && sharedConnection().isOpen() && sharedConnection().inTransaction()
            && sharedConnection().execute(u"SAVEPOINT vok_result"))
    {
    }
    // The statements only read. A failed one failed the caller's unit already, so the rollback
    // to the savepoint only spares the transaction; after reads that succeeded a release fails
    // only on a connection that broke, which the commit finds out.
    ~ResultScope()
    {
        if (!m_guarded)
            return;
        // A destructor cannot answer: a savepoint that cannot be ended leaves the transaction
        // failed, which its next statement and its commit report.
        if (m_failed)
            (void)sharedConnection().execute(u"ROLLBACK TO SAVEPOINT vok_result");
        (void)sharedConnection().execute(u"RELEASE SAVEPOINT vok_result");
    }
    ResultScope(const ResultScope&) = delete;
    ResultScope& operator=(const ResultScope&) = delete;

    int fail()
    {
        m_failed = true;
        return 0;
    }
    // Whether a failed statement leaves the connection as it was: outside a transaction, or back
    // at the savepoint after rollBack.
    bool canRetry() const { return m_guarded || !sharedConnection().inTransaction(); }
    bool rollBack() { return !m_guarded || sharedConnection().execute(u"ROLLBACK TO SAVEPOINT vok_result"); }

private:
    bool m_guarded;
    bool m_failed { false };
};

// Ends a result request's use of the structure resultSource found (the one this process keeps
// for the table, which only a schema change or a close forgets): once the request ended, the
// current structure's columns are those read again.
class vokDbADO::ResultStructure {
public:
    explicit ResultStructure(vokDbADO& database)
        : m_database(database)
    {
    }
    ~ResultStructure() { m_database.m_resultStructure = nullptr; }
    ResultStructure(const ResultStructure&) = delete;
    ResultStructure& operator=(const ResultStructure&) = delete;

private:
    vokDbADO& m_database;
};

bool vokDbADO::answersResultsItself()
{
    return IsConnectionOpen() && m_serverType.compare(u"POSTGRES") == 0;
}

bool vokDbADO::failResult(const vokString& text)
{
    m_lastErrorText = text;
    return false;
}

bool vokDbADO::resolveResultColumn(const vokString& wanted, ResultColumn* column)
{
    const TableStructure& structure = columnsStructure();
    int offset = 0;
    for (int index = 0; index < structure.columnCount && offset < structure.rowWidth; ++index) {
        if (structureColumnIs(structure, index, wanted)) {
            vokString name = structureColumnName(structure, index);
            if (!isPlainName(name))
                return failResult(vokString(u"The column ") + name + u" cannot be named in a statement.");
            column->name = name;
            int size = std::min(structure.columnSizes[index], structure.rowWidth - offset);
            column->characters = std::min(size, kMaxValueLength);
            column->size = size;
            return true;
        }
        offset += structure.columnSizes[index];
    }
    return failResult(vokString(u"The table has no column ") + wanted + u".");
}

// " FROM <table> WHERE ..." with the request's filters and the current location's, as
// RecordsetOpen conditions them, every column checked against the table's own.
bool vokDbADO::resultSource(const vokString& table, const std::vector<ResultFilter>& requested, vokString* sql)
{
    const TableStructure* structure = isPlainName(table) ? knownTableStructure(table) : nullptr;
    if (!structure)
        return failResult(vokString(u"Invalid table name: ") + table);
    m_resultStructure = structure;
    std::vector<vokFilterColumn> filters;
    for (const ResultFilter& wanted : requested) {
        static constexpr const char16_t* kOperators[]
            = { u"=", u"<>", u"<", u"<=", u">", u">=", u"startsWith", u"%", u"endsWith", u"contains" };
        if (std::none_of(std::begin(kOperators), std::end(kOperators),
                [&](const char16_t* op) { return wanted.op.compare(op) == 0; }))
            return failResult(vokString(u"Invalid comparison operator: ") + wanted.op);
        ResultColumn column;
        if (!resolveResultColumn(wanted.column, &column))
            return false;
        vokFilterColumn filter;
        filter.columnName = column.name;
        filter.comparisonOperator = wanted.op;
        filter.value = wanted.value;
        filter.compareAsNumber = wanted.compareAsNumeric;
        filters.push_back(std::move(filter));
    }
    m_currentLocationId.trim();
    if (m_currentLocationId.length() > 0 && !isLocationsTable(table)) {
        ResultColumn column;
        if (!resolveResultColumn(u"locationid", &column))
            return false;
        vokFilterColumn filter;
        filter.columnName = column.name;
        filter.comparisonOperator = u"=";
        filter.value = m_currentLocationId;
        filters.push_back(std::move(filter));
    }
    *sql = vokString(u" FROM ") + table;
    if (!appendConditions(filters, Numbers::Exact, sql))
        return failResult(u"Invalid filter value");
    return true;
}

bool vokDbADO::openResultStatement(std::u16string_view sql, plat::OdbcStatement& statement, bool tried, const vokString* shown)
{
    if (!reachServer())
        return false;
    plat::OdbcConnection& connection = sharedConnection();
    if (isQuotable(sql) && statement.execute(connection, sql))
        return true;
    // A tried statement that fails is no failure, but for a connection that broke.
    if (!tried || connection.isDead()) {
        const vokString named = shown ? *shown : fromView(sql);
        vokString text = isQuotable(sql) ? serverText(statement.lastError(), named) : vokString(u"ADO::Recordset Open Error");
        log(vokString(u"Error executing : ") + maskLiterals(named) + u" : " + text);
        serverFailure(text, false);
    }
    return false;
}

bool vokDbADO::endResultStatement(const plat::OdbcStatement& statement, bool tried)
{
    if (statement.atEnd())
        return true;
    if (!tried || sharedConnection().isDead())
        serverFailure(serverText(statement.lastError()));
    return false;
}

bool vokDbADO::runResultStatement(
    std::u16string_view sql, std::vector<std::vector<std::u16string>>* rows, bool tried, const vokString* shown)
{
    plat::OdbcStatement statement;
    if (!openResultStatement(sql, statement, tried, shown))
        return false;
    while (statement.fetch()) {
        std::vector<std::u16string>& row = rows->emplace_back();
        for (int column = 0; column < statement.columnCount(); ++column)
            row.emplace_back(statement.view(column));
    }
    return endResultStatement(statement, tried);
}

bool vokDbADO::runPlannedStatement(
    const vokString& sql, std::vector<std::vector<std::u16string>>* rows, bool tried, ResultScope& scope)
{
    // A connection opened again has none of the plans of the one before.
    if (!reachServer())
        return false;
    PlannedStatements& planned = plannedStatements();
    const std::u16string_view text = viewOf(sql);
    std::u16string& shape = planned.shape;
    std::vector<std::u16string_view>& literals = planned.literals;
    // A failed statement inside a transaction without a savepoint would abort it: no second try.
    if (!planned.usable || !scope.canRetry() || !isQuotable(text) || !parameterized(text, &shape, &literals))
        return runResultStatement(text, rows, tried);
    // A shape is kept or refused, never both: a kept one is not looked for among the refused.
    auto known = planned.names.find(shape);
    if (known == planned.names.end() && planned.refused.contains(shape))
        return runResultStatement(text, rows, tried);
    plat::OdbcConnection& connection = sharedConnection();
    // The statement runs as it is after a kept plan failed, from where the request began.
    auto asItIs = [&] {
        planned.names.erase(shape);
        planned.refused.insert(shape);
        if (!scope.rollBack()) {
            serverFailure(serverText(connection.lastError()));
            return false;
        }
        return runResultStatement(text, rows, tried);
    };
    if (known == planned.names.end()) {
        if (planned.names.size() >= kMostPlannedShapes)
            return runResultStatement(text, rows, tried);
        int number = ++planned.next;
        vokString prepare = vokString(u"PREPARE vok_result_") + vokString(static_cast<long>(number));
        for (std::size_t index = 0; index < literals.size(); ++index)
            prepare += index == 0 ? u"(text" : u", text";
        prepare += literals.empty() ? u" AS " : u") AS ";
        prepare += fromView(shape);
        if (!connection.execute(viewOf(prepare)))
            return connection.isDead() ? runResultStatement(text, rows, tried) : asItIs();
        known = planned.names.emplace(shape, number).first;
    }
    std::u16string& execute = planned.execute;
    execute = u"EXECUTE vok_result_";
    for (char digit : std::to_string(known->second))
        execute += static_cast<char16_t>(digit);
    for (std::size_t index = 0; index < literals.size(); ++index) {
        execute += index == 0 ? u"(" : u", ";
        execute += literals[index];
    }
    if (!literals.empty())
        execute += u')';
    if (runResultStatement(execute, rows, true, &sql))
        return true;
    if (m_connectionLost)
        return false;
    rows->clear();
    return asItIs();
}

int vokDbADO::GetSums(const SumsRequest& request, SumsResult* result)
{
    if (!answersResultsItself())
        return vokDatabase::GetSums(request, result);
    if (!result)
        return 0;
    result->groups.clear();
    ResultStructure inUse(*this);
    ResultScope scope(m_abortsTransactions);
    vokString source;
    if (!resultSource(request.table, request.filters, &source))
        return scope.fail();
    bool grouped = request.groupColumn.length() > 0;
    ResultColumn group;
    if (grouped && !resolveResultColumn(request.groupColumn, &group))
        return scope.fail();

    std::vector<ResultColumn> columns(request.columns.size());
    // Whole numbers are first read by the server's integer input, where it reads them as toInt
    // does and the columns hold no text longer than a field shows; a text it refuses fails that
    // statement, and the exact form of every text answers.
    bool quick = request.as == SumAs::WholeNumber && m_strictIntegerInput && scope.canRetry();
    for (std::size_t index = 0; index < columns.size(); ++index) {
        ResultColumn& column = columns[index];
        if (!resolveResultColumn(request.columns[index], &column))
            return scope.fail();
        quick = quick && column.characters == column.size && column.size < kMaxValueLength;
    }
    // Groups are formed by the stored texts; those that are one text as a field shows it are
    // added up here.
    auto statement = [&](bool fast) {
        vokString sql = grouped ? vokString(u"SELECT ") + group.name + u" COLLATE \"C\" AS k, COUNT(*)" : vokString(u"SELECT COUNT(*)");
        for (const ResultColumn& column : columns)
            sql += u", COALESCE(SUM("
                + (fast ? fastWholeNumberSql(column.name)
                        : numberSql(column.name, fieldSql(column.name, column.characters), request.as, column.characters))
                + u"), 0)";
        sql += source;
        if (grouped)
            sql += u" GROUP BY k";
        return sql;
    };
    std::vector<std::vector<std::u16string>> rows;
    bool answered = false;
    if (quick) {
        vokString error = m_lastErrorText;
        answered = runPlannedStatement(statement(true), &rows, true, scope);
        if (!m_connectionLost)
            m_lastErrorText = error;
        if (!answered && (m_connectionLost || !scope.rollBack())) {
            if (!m_connectionLost)
                serverFailure(serverText(sharedConnection().lastError()));
            return scope.fail();
        }
    }
    if (!answered) {
        rows.clear();
        if (!runPlannedStatement(statement(false), &rows, false, scope))
            return scope.fail();
    }

    std::size_t first = grouped ? 1 : 0;
    std::map<std::u16string, SumsGroup> groups;
    for (const std::vector<std::u16string>& row : rows) {
        if (row.size() != first + 1 + request.columns.size()) {
            failResult(u"The server answered with other columns than asked.");
            return scope.fail();
        }
        // The key as a field shows it (a null as the empty text).
        std::u16string key = grouped ? std::u16string(fieldText(row[0], group.characters)) : std::u16string();
        auto [at, added] = groups.try_emplace(key);
        SumsGroup& sums = at->second;
        if (added) {
            sums.key = fromView(key);
            sums.sums.assign(request.columns.size(), 0);
        }
        std::int64_t count = 0;
        if (!parseMillionths(row[first], &count) || count % kMillionthsPerOne != 0
            || __builtin_add_overflow(sums.rows, count / kMillionthsPerOne, &sums.rows)) {
            failResult(u"The server answered with a count that is no number.");
            return scope.fail();
        }
        for (std::size_t index = 0; index < request.columns.size(); ++index) {
            std::int64_t millionths = 0;
            if (!parseMillionths(row[first + 1 + index], &millionths)
                || __builtin_add_overflow(sums.sums[index], millionths, &sums.sums[index])) {
                failResult(vokString(u"The sum of ") + request.columns[index] + u" is out of range.");
                return scope.fail();
            }
        }
    }
    for (auto& entry : groups)
        result->groups.push_back(std::move(entry.second));
    if (!grouped && result->groups.empty()) {
        failResult(u"The server answered with no row.");
        return scope.fail();
    }
    return 1;
}

// The rows among which the last row lies. Let c be the greatest plain text of the rows that pass,
// found through the column's index (plain texts compare bare, the filters on the column too): a
// row whose key is at least c's, a tie included, holds c or a text above it in byte order, or
// starts with a blank. So the last row is one of the rows from c up to the greatest text the
// filters let pass, of those that start with a blank and of the nulls; with no plain text, any
// row may be. The filters still decide which rows pass.
vokString vokDbADO::lastRowCandidates(const LastRowRequest& request, const ResultColumn& order)
{
    if (!m_byteOrdered || order.characters != order.size)
        return vokString();
    const vokString& column = order.name;
    vokString plain = vokString(column) + u" ~ " + kPlainText + u" and octet_length(" + column + u") <= " + number(order.characters);
    vokString upper;
    std::vector<ResultFilter> others;
    for (const ResultFilter& filter : request.filters) {
        vokString value = trimmedValue(filter.value);
        bool equal = filter.op.compare(u"=") == 0;
        bool below = filter.op.compare(u"<") == 0 || filter.op.compare(u"<=") == 0;
        if (filter.compareAsNumeric || filter.column.compare(column) != 0 || !hasNoCase(value)
            || (!equal && !below && filter.op.compare(u">") != 0 && filter.op.compare(u">=") != 0)) {
            others.push_back(filter);
            continue;
        }
        plain += u" and " + column + filter.op + caselessLiteral(value);
        if ((equal || below) && upper.length() == 0)
            upper = caselessLiteral(value + blanks(order.size));
    }
    vokString source;
    if (!resultSource(request.table, others, &source))
        return vokString();
    // Without a bound the greatest text is the table's greatest.
    if (upper.length() == 0)
        upper = vokString(u"(SELECT max(") + column + u") FROM " + request.table + u")";
    vokString greatestPlain = vokString(u"(SELECT ") + column + source + nextCondition(source, request.table) + plain
        + u" ORDER BY " + column + u" DESC LIMIT 1)";
    return vokString(u"(") + column + u" >= COALESCE(" + greatestPlain + u", '') and " + column + u" <= " + upper + u" or "
        + column + u" >= ' ' and " + column + u" < '!' or " + column + u" IS NULL)";
}

int vokDbADO::GetLastRow(const LastRowRequest& request, LastRowResult* result)
{
    if (!answersResultsItself())
        return vokDatabase::GetLastRow(request, result);
    if (!result)
        return 0;
    result->found = false;
    result->values.assign(request.columns.size(), vokString());
    bool walk = false;
    {
        ResultStructure inUse(*this);
        ResultScope scope(m_abortsTransactions);
        vokString source;
        ResultColumn order;
        if (!resultSource(request.table, request.filters, &source) || !resolveResultColumn(request.orderColumn, &order))
            return scope.fail();
        std::vector<ResultColumn> columns(request.columns.size());
        // An ASCII text (as many bytes as characters) holds no such character.
        vokString sql = vokString(u"SELECT CASE WHEN octet_length(") + order.name + u") = length(" + order.name
            + u") THEN 0 WHEN COALESCE(" + order.name + u", '') ~ " + kServerOrderDiffers + u" THEN 1 ELSE 0 END";
        for (std::size_t index = 0; index < columns.size(); ++index) {
            if (!resolveResultColumn(request.columns[index], &columns[index]))
                return scope.fail();
            sql += u", " + columns[index].name;
        }
        // RecordsetSort's keys: the field trimmed, A-Z as a-z (lower under the "C" collation
        // changes no other letter), compared character by character, as the "C" collation
        // compares; equal keys keep the table's order. A row whose key the server would order
        // otherwise comes first, and the recordset answers instead.
        vokString key = vokString(u"lower(rtrim(") + fieldSql(order.name, order.characters) + u", ' ') COLLATE \"C\")";
        sql += source;
        if (vokString candidates = lastRowCandidates(request, order); candidates.length() > 0)
            sql += nextCondition(source, request.table) + candidates;
        sql += u" ORDER BY 1 DESC, " + key + u" DESC, ctid DESC LIMIT 1";
        std::vector<std::vector<std::u16string>> rows;
        if (!runPlannedStatement(sql, &rows, false, scope))
            return scope.fail();
        if (rows.empty())
            return 1;
        const std::vector<std::u16string>& row = rows.front();
        if (row.size() != 1 + columns.size()) {
            failResult(u"The server answered with other columns than asked.");
            return scope.fail();
        }
        walk = row[0] != u"0";
        if (!walk) {
            for (std::size_t index = 0; index < columns.size(); ++index)
                result->values[index] = fromView(fieldText(row[1 + index], columns[index].characters));
            result->found = true;
            return 1;
        }
    }
    return vokDatabase::GetLastRow(request, result);
}

int vokDbADO::GetRows(const RowsRequest& request, RowsResult* result)
{
    if (!answersResultsItself())
        return vokDatabase::GetRows(request, result);
    if (!result)
        return 0;
    result->columns = request.columns.size();
    result->clear();
    ResultStructure inUse(*this);
    ResultScope scope(m_abortsTransactions);
    vokString source;
    if (!resultSource(request.table, request.filters, &source))
        return scope.fail();
    std::vector<ResultColumn> columns(request.columns.size());
    for (std::size_t index = 0; index < columns.size(); ++index)
        if (!resolveResultColumn(request.columns[index], &columns[index]))
            return scope.fail();
    if (columns.empty())
        return 1;
    // The rows in the order they are stored in, as a recordset holds them. Each row comes as one
    // text, its fields joined by U+0001, which spares the driver a call per field; when a field
    // holds that character itself, the fields come one by one.
    std::u16string& sql = plannedStatements().rows;
    auto statement = [&](bool joined) -> std::u16string_view {
        sql = u"SELECT ";
        for (std::size_t index = 0; index < columns.size(); ++index) {
            if (joined)
                sql += index > 0 ? u" || chr(1) || COALESCE(" : u"COALESCE(";
            else if (index > 0)
                sql += u", ";
            sql += viewOf(columns[index].name);
            if (joined)
                sql += u", '')";
        }
        sql += viewOf(source);
        sql += u" ORDER BY ctid";
        return sql;
    };
    Fetched fetched = fetchRows(statement(true), columns, true, result);
    if (fetched == Fetched::NotJoined) {
        result->clear();
        fetched = fetchRows(statement(false), columns, false, result);
    }
    if (fetched != Fetched::Rows) {
        result->clear();
        return scope.fail();
    }
    return 1;
}

vokDbADO::Fetched vokDbADO::fetchRows(
    std::u16string_view sql, const std::vector<ResultColumn>& columns, bool joined, RowsResult* result)
{
    plat::OdbcStatement statement;
    if (!openResultStatement(sql, statement, false))
        return Fetched::Failed;
    if (statement.columnCount() != (joined ? 1 : static_cast<int>(columns.size()))) {
        failResult(u"The server answered with other columns than asked.");
        return Fetched::Failed;
    }
    long long expected = statement.rowCount();
    if (expected > 0)
        result->ends.reserve(static_cast<std::size_t>(expected) * columns.size());
    const std::size_t before = result->characters.size();
    for (long long row = 0; statement.fetch(); ++row) {
        // The texts of the other rows take about as much room as the first row's.
        if (row == 1 && expected > 1) {
            std::size_t first = result->characters.size() - before;
            result->characters.reserve(
                result->characters.size() + std::min(first * static_cast<std::size_t>(expected - 1), kMostReservedCharacters));
        }
        if (!joined) {
            for (std::size_t index = 0; index < columns.size(); ++index)
                result->add(fieldText(statement.view(static_cast<int>(index)), columns[index].characters));
            continue;
        }
        std::u16string_view text = statement.view(0);
        for (std::size_t index = 0; index < columns.size(); ++index) {
            std::size_t end = text.find(u'\x01');
            bool last = index + 1 == columns.size();
            if (last != (end == std::u16string_view::npos))
                return Fetched::NotJoined;
            result->add(fieldText(text.substr(0, end), columns[index].characters));
            text.remove_prefix(last ? text.size() : end + 1);
        }
    }
    return endResultStatement(statement, false) ? Fetched::Rows : Fetched::Failed;
}
