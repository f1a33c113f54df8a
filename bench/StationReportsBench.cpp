// StationReportsBench: the station reports on the file engine and on PostgreSQL, each beside a
// peer computing the same figures, in the same run.
//
// The data: generated station data (4 grades, 8 pumps, 200 items, 20 departments, day rows of
// every day table), one year in one file database, four years in another; SQLite (in memory)
// holds the year, PostgreSQL the four years (its tables analyzed before the timings). Every
// field of every result is read as text on every side.
// Cases:
//  - MonthlySummaries, MultiGradeYear: the twelve monthly summaries and the multi-grade
//    reconciliation over the year, on the file engine against SQLite computing the figures
//    with SQL over the same rows (its statements prepared once for the run);
//  - MonthlySummaries, DailySummaries (the 365 of the year as one run): the file database of
//    four years against the one of one year (a report should cost what its period holds);
//  - FirstReportAfterOpening/<Monthly|Daily>[4Years]/<warm|cold>: the database closed and
//    opened again, then one summary of June or of June 15th, the opening timed with it; warm
//    leaves the files in the page cache, cold drops their pages (after a sync) first;
//  - Postgres: the same reports through the SQL back end, against two peers over bare ODBC:
//    PostgresSameSQL sends the back end's own statements (captured at its ODBC calls in a run
//    before the timings: the same design, about 12 statements a day aggregated in the
//    client) on a session set as the back end's (its SET statements and prepared statements
//    replayed), PostgresServerSQL the bench's own design (14 statements a day with casts, joins
//    and GROUP BY on the server). The output names the peer of every ratio.
//
// Running: build/StationReportsBench (about 8 minutes with PostgreSQL). The PostgreSQL cases
// need the test server: export VOKGAS_SERVICES_DIR=$PWD/build/services; bash
// scripts/services/postgres.sh start (stop when done); without it only the file engine runs.
// 15 repetitions of every case (over 5, the ratio of two cases of the same work swung by 15%
// between runs), all cases' in random order (--benchmark_enable_random_interleaving, on unless
// the command line says otherwise); --benchmark_repetitions=N sets the count,
// --benchmark_filter=REGEX picks cases (e.g. 'DailySummaries'). The FirstReportAfterOpening
// cases, whose figures swing most with the machine's load, run three times as many
// repetitions, each a third as long, in the same time. The end prints the table: each case's
// ratio of the fastest repetitions and of the medians, and its goal.

#include "data/vokDb.h"
#include "data/vokDbADO.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "schema/DatabaseSchema.h"
#include "station/FuelReconReports.h"
#include "station/SummaryReport.h"

#include "BenchSupport.h"
#include "StationData.h"
#include "TimesReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <dlfcn.h>
#include <sql.h>
#include <sqlext.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The statements the SQL back end sends, as it sends them: this program takes over
// SQLExecDirectW, and until the timings start, each statement's text is looked at before the
// driver manager's own function runs it (the timed statements only run).
namespace capture {
bool s_looking = true;
// While set, the statements of a run are kept here.
std::vector<std::string>* s_statements = nullptr;
// Every statement the back end prepared on its connection (PREPARE vok_result_N ...), from the
// start: it prepares each once a connection and executes it from then on.
std::vector<std::string> s_prepared;
// The settings the back end gives its sessions (SET ...), each once: how the server plans the
// prepared statements is one of them.
std::vector<std::string> s_settings;
}

extern "C" SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT statement, SQLWCHAR* text, SQLINTEGER length)
{
    using Function = SQLRETURN (*)(SQLHSTMT, SQLWCHAR*, SQLINTEGER);
    static const auto next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "SQLExecDirectW"));
    if (text && capture::s_looking) {
        std::string sql;
        for (SQLINTEGER i = 0; length == SQL_NTS ? text[i] != 0 : i < length; ++i)
            sql += static_cast<char>(text[i]); // the bench's data are ASCII
        if (sql.starts_with("PREPARE "))
            capture::s_prepared.push_back(sql);
        else if (sql.starts_with("SET ")) {
            if (std::find(capture::s_settings.begin(), capture::s_settings.end(), sql) == capture::s_settings.end())
                capture::s_settings.push_back(sql);
        } else if (capture::s_statements)
            capture::s_statements->push_back(sql);
    }
    return next(statement, text, length);
}

namespace {

using namespace station_data;

// The peers' SQL, in two dialects: how a stored text becomes a number and a whole number.
struct Dialect {
    bool postgres;
    std::string num(const std::string& column) const
    {
        return postgres ? "CAST(NULLIF(" + column + ",'') AS NUMERIC)" : "CAST(" + column + " AS REAL)";
    }
    std::string whole(const std::string& column) const
    {
        return postgres ? "TRUNC(CAST(NULLIF(" + column + ",'') AS NUMERIC))" : "CAST(" + column + " AS INTEGER)";
    }
    std::string active(const std::string& column) const { return "COALESCE(" + column + ",'') <> 'N'"; }
    // A date of the period: a literal for the server, which gets the statement's text as the
    // back end sends it; for SQLite the parameter `number`, bound at each run of the statement
    // prepared once.
    std::string date(const std::string& value, int number) const
    {
        return postgres ? "'" + value + "'" : "?" + std::to_string(number);
    }
};

std::vector<std::string> fuelQueries(const Dialect& d, const std::string& first, const std::string& last)
{
    std::string range = " WHERE sdate >= " + d.date(first, 1) + " AND sdate <= " + d.date(last, 2);
    std::string sticks = "regularstickreading, plusstickreading, superstickreading, dieselstickreading";
    return {
        "SELECT " + sticks + " FROM stickreading WHERE sdate < " + d.date(first, 1) + " ORDER BY sdate DESC LIMIT 1",
        "SELECT reg_startinginventory, plus_startinginventory, super_startinginventory, diesel_startinginventory, "
        "plus_is_blended, plus_lowgradepercent, plus_highgradepercent FROM fueltypes LIMIT 1",
        "SELECT " + sticks + " FROM stickreading WHERE sdate <= " + d.date(last, 2) + " ORDER BY sdate DESC LIMIT 1",
        "SELECT SUM(" + d.whole("regulargallonssold") + "), SUM(" + d.whole("plusgallonssold") + "), SUM("
            + d.whole("supergallonssold") + "), SUM(" + d.whole("dieselgallonssold") + ") FROM fuel_sales" + range,
        "SELECT SUM(" + d.whole("regnetgallons") + "), SUM(" + d.whole("plusnetgallons") + "), SUM("
            + d.whole("supernetgallons") + "), SUM(" + d.whole("dieselnetgallons") + ") FROM fuel_purchases" + range,
    };
}

std::vector<std::string> summaryQueries(const Dialect& d, const std::string& first, const std::string& last)
{
    std::vector<std::string> queries = fuelQueries(d, first, last);
    std::string range = " WHERE s.sdate >= " + d.date(first, 1) + " AND s.sdate <= " + d.date(last, 2);
    auto named = [&](const std::string& table, const std::string& number, const std::string& text, const std::string& on,
                     bool activeOnly) {
        return " LEFT JOIN " + table + " n ON n." + number + " = " + on
            + (activeOnly ? " AND " + d.active("n.isactive") : std::string()) + " ";
    };
    queries.push_back("SELECT s.identityitemno, MAX(n.itemdescription), SUM(" + d.num("s.quantity") + "), SUM(ROUND("
        + d.num("s.unitprice") + " * " + d.num("s.quantity") + ", 2)) FROM store_item_sales s"
        + named("inventory", "identityitemno", "itemdescription", "s.identityitemno", true) + range
        + " GROUP BY s.identityitemno");
    queries.push_back("SELECT s.identityitemno, MAX(n.itemdescription), SUM(" + d.num("s.quantity") + "), SUM(ROUND("
        + d.num("s.unitprice") + " * " + d.num("s.quantity") + ", 2)) FROM store_purchases s"
        + named("inventory", "identityitemno", "itemdescription", "s.identityitemno", true) + range
        + " AND COALESCE(s.isdepartment,'') <> 'Y' GROUP BY s.identityitemno");
    queries.push_back("SELECT s.identityitemno, SUM(ROUND(CASE WHEN " + d.num("s.unitsperpackage") + " > 0 THEN "
        + d.num("s.soldunits") + " / " + d.num("s.unitsperpackage") + " * " + d.num("s.packageprice")
        + " ELSE 0 END, 2) - ROUND(" + d.num("s.unitprice") + " * " + d.num("s.soldunits")
        + ", 2)) FROM price_adjustments s" + range + " GROUP BY s.identityitemno");
    queries.push_back("SELECT s.identitydeptno, MAX(n.deptdescription), SUM(" + d.num("s.amount")
        + ") FROM store_purchases s" + named("department", "identitydeptno", "deptdescription", "s.identitydeptno", true)
        + range + " AND s.isdepartment = 'Y' GROUP BY s.identitydeptno");
    queries.push_back("SELECT s.identitydeptno, MAX(n.deptdescription), SUM(" + d.num("s.salesamount")
        + ") FROM store_department_sales s"
        + named("department", "identitydeptno", "deptdescription", "s.identitydeptno", true) + range
        + " GROUP BY s.identitydeptno");
    queries.push_back("SELECT s.identitytaxno, MAX(n.taxname), ROUND(SUM(" + d.num("s.quantity") + " * "
        + d.num("s.unitprice") + " * " + d.num("s.taxrate") + " / 100), 2) FROM store_item_sales s"
        + named("taxcodes", "identitysalestaxno", "taxname", "s.identitytaxno", true) + range + " AND "
        + d.num("s.taxrate") + " > 0 GROUP BY s.identitytaxno");
    queries.push_back("SELECT COALESCE(n.suppliername, s.identityvendorno), s.description, ROUND(" + d.num("s.amount")
        + ", 2) FROM paidouts s" + named("suppliers", "identitysupplierno", "suppliername", "s.identityvendorno", true)
        + range);
    queries.push_back("SELECT n.assettype, ROUND(" + d.num("s.amount") + ", 2) FROM assets s"
        + named("assettypes", "identityassetno", "assettype", "s.identityassetno", false) + range);
    queries.push_back("SELECT n.customername, s.itemdescription, ROUND(" + d.num("s.amount")
        + ", 2) FROM account_sales s" + named("customers", "identitycustomerno", "customername", "s.identitycustomerno", true)
        + range + " AND " + d.active("s.isactive"));
    return queries;
}

std::string monthEnd(int month)
{
    return makeDateText(kYear, month, 31).toUtf8();
}

std::string monthStart(int month)
{
    return makeDateText(kYear, month, 1).toUtf8();
}

// One peer's way of running a statement and reading every field of every row as text; answers
// the number of rows, or -1 on failure.
class SqlPeer {
public:
    virtual ~SqlPeer() = default;
    // The statement's parameters are the dates of its period, where it has any.
    virtual long run(const std::string& sql, std::vector<std::vector<std::string>>* keep,
        const std::vector<std::string>& parameters = {})
        = 0;
};

class SqlitePeer : public SqlPeer {
public:
    explicit SqlitePeer(sqlite3* db)
        : m_db(db)
    {
    }
    ~SqlitePeer() override
    {
        for (auto& [sql, statement] : m_prepared)
            sqlite3_finalize(statement);
    }
    SqlitePeer(const SqlitePeer&) = delete;
    SqlitePeer& operator=(const SqlitePeer&) = delete;

    // Each statement is prepared at its first run and kept for the next ones.
    long run(const std::string& sql, std::vector<std::vector<std::string>>* keep,
        const std::vector<std::string>& parameters = {}) override
    {
        sqlite3_stmt*& statement = m_prepared[sql];
        if (!statement && sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            std::cout << "sqlite: " << sqlite3_errmsg(m_db) << "\n";
            m_prepared.erase(sql);
            return -1;
        }
        for (int number = 1; number <= sqlite3_bind_parameter_count(statement); ++number) {
            const std::string& value = parameters.at(static_cast<std::size_t>(number - 1));
            sqlite3_bind_text(statement, number, value.c_str(), static_cast<int>(value.size()), SQLITE_STATIC);
        }
        long rows = 0;
        int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < columns; ++c) {
                const unsigned char* text = sqlite3_column_text(statement, c);
                benchmark::DoNotOptimize(text);
                if (keep)
                    row.push_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            if (keep)
                keep->push_back(row);
            ++rows;
        }
        sqlite3_reset(statement);
        return rows;
    }

private:
    sqlite3* m_db;
    std::map<std::string, sqlite3_stmt*> m_prepared;
};

class OdbcPeer : public SqlPeer {
public:
    explicit OdbcPeer(const std::string& connection)
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment);
        SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection);
        std::u16string text(connection.begin(), connection.end());
        m_open = SQL_SUCCEEDED(SQLDriverConnectW(m_connection, nullptr, reinterpret_cast<SQLWCHAR*>(text.data()),
            static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    }
    ~OdbcPeer() override
    {
        if (m_open)
            SQLDisconnect(m_connection);
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
    }
    bool open() const { return m_open; }
    long run(const std::string& sql, std::vector<std::vector<std::string>>* keep, const std::vector<std::string>& = {}) override
    {
        SQLHSTMT statement = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement);
        std::u16string text(sql.begin(), sql.end());
        if (!SQL_SUCCEEDED(SQLExecDirectW(statement, reinterpret_cast<SQLWCHAR*>(text.data()),
                static_cast<SQLINTEGER>(text.size())))) {
            SQLFreeHandle(SQL_HANDLE_STMT, statement);
            std::cout << "odbc: the statement failed: " << sql << "\n";
            return -1;
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        long rows = 0;
        SQLWCHAR buffer[256];
        while (SQL_SUCCEEDED(SQLFetch(statement))) {
            std::vector<std::string> row;
            for (SQLUSMALLINT c = 1; c <= columns; ++c) {
                SQLLEN indicator = 0;
                buffer[0] = 0;
                SQLGetData(statement, c, SQL_C_WCHAR, buffer, sizeof(buffer), &indicator);
                benchmark::DoNotOptimize(buffer[0]);
                if (keep) {
                    std::string value;
                    for (SQLWCHAR* p = buffer; indicator != SQL_NULL_DATA && *p; ++p)
                        value += static_cast<char>(*p);
                    row.push_back(value);
                }
            }
            if (keep)
                keep->push_back(row);
            ++rows;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        return rows;
    }

private:
    SQLHENV m_environment { SQL_NULL_HENV };
    SQLHDBC m_connection { SQL_NULL_HDBC };
    bool m_open { false };
};

// The program's side: the twelve monthly summaries, and the year's multi-grade figures.
bool ourSummaries(std::vector<SummaryReport>* keep)
{
    for (int month = 1; month <= 12; ++month) {
        SummaryReport report;
        if (Status status = computeSummaryReport(monthlySummaryPeriod(kYear, month), report); !status) {
            std::cout << "summary failed: " << status.text().toUtf8() << "\n";
            return false;
        }
        benchmark::DoNotOptimize(report.sections.data());
        if (keep)
            keep->push_back(report);
    }
    return true;
}

// The daily summaries of every day of the year, as one run.
bool ourDailySummaries()
{
    SummaryReportRun run;
    for (vokString day = makeDateText(kYear, 1, 1); day.left(4).toInt() == kYear; getNextDay(day)) {
        SummaryReport report;
        if (Status status = run.compute(dailySummaryPeriod(day), report); !status) {
            std::cout << "daily summary failed: " << status.text().toUtf8() << "\n";
            return false;
        }
        benchmark::DoNotOptimize(report.sections.data());
    }
    return true;
}

bool ourMultiGrade(MultiGradeFuelRecon* keep)
{
    MultiGradeFuelRecon result;
    if (!computeMultiGradeFuelRecon(makeDateText(kYear, 1, 1), makeDateText(kYear, 12, 31), result))
        return false;
    benchmark::DoNotOptimize(result.cells[0][0]);
    if (keep)
        *keep = result;
    return true;
}

// The statements of a period: SQLite's texts are the same for every period (the dates are
// parameters), made once.
const std::vector<std::string>& queriesOf(const Dialect& dialect, const std::string& first, const std::string& last, bool fuelOnly,
    std::vector<std::string>& made)
{
    static const std::vector<std::string> kSqliteSummary = summaryQueries(Dialect { false }, "", "");
    static const std::vector<std::string> kSqliteFuel = fuelQueries(Dialect { false }, "", "");
    if (!dialect.postgres)
        return fuelOnly ? kSqliteFuel : kSqliteSummary;
    made = fuelOnly ? fuelQueries(dialect, first, last) : summaryQueries(dialect, first, last);
    return made;
}

bool peerSummaries(SqlPeer& peer, const Dialect& dialect, std::vector<std::vector<std::vector<std::vector<std::string>>>>* keep)
{
    for (int month = 1; month <= 12; ++month) {
        std::vector<std::vector<std::vector<std::string>>> results;
        std::vector<std::string> made;
        const std::vector<std::string> period { monthStart(month), monthEnd(month) };
        for (const std::string& sql : queriesOf(dialect, period[0], period[1], false, made)) {
            std::vector<std::vector<std::string>> rows;
            if (peer.run(sql, keep ? &rows : nullptr, period) < 0)
                return false;
            results.push_back(rows);
        }
        if (keep)
            keep->push_back(results);
    }
    return true;
}

bool peerDailySummaries(SqlPeer& peer, const Dialect& dialect)
{
    for (vokString day = makeDateText(kYear, 1, 1); day.left(4).toInt() == kYear; getNextDay(day)) {
        std::vector<std::string> made;
        const std::vector<std::string> period { day.toUtf8(), day.toUtf8() };
        for (const std::string& sql : queriesOf(dialect, period[0], period[1], false, made))
            if (peer.run(sql, nullptr, period) < 0)
                return false;
    }
    return true;
}

bool peerMultiGrade(SqlPeer& peer, const Dialect& dialect)
{
    std::vector<std::string> made;
    const std::vector<std::string> period { monthStart(1), monthEnd(12) };
    for (const std::string& sql : queriesOf(dialect, period[0], period[1], true, made))
        if (peer.run(sql, nullptr, period) < 0)
            return false;
    return true;
}

// The figures of both sides agree: each month's sales tax and department sales totals, the
// number of paid-out, asset and account sale rows.
bool agree(const std::vector<SummaryReport>& ours, const std::vector<std::vector<std::vector<std::vector<std::string>>>>& peer)
{
    constexpr std::size_t kTax = 10;
    constexpr std::size_t kDepartmentSales = 9;
    constexpr std::size_t kPaidouts = 11;
    bool same = ours.size() == peer.size();
    for (std::size_t m = 0; same && m < ours.size(); ++m) {
        const SummaryReport& report = ours[m];
        double tax = 0;
        for (const auto& row : peer[m][kTax])
            tax += std::atof(row[2].c_str());
        double departmentSales = 0;
        for (const auto& row : peer[m][kDepartmentSales])
            departmentSales += std::atof(row[2].c_str());
        same = report.sections.size() == 7 && std::fabs(report.sections[3].total(u"Amount") - tax) < 0.005
            && std::fabs(report.sections[2].total(u"Sales $") - departmentSales) < 0.005
            && report.sections[4].rows.size() == peer[m][kPaidouts].size()
            && report.sections[1].rows.size() == peer[m][5].size();
        if (!same)
            std::cout << "month " << m + 1 << ": tax " << report.sections[3].total(u"Amount") << " against " << tax
                      << ", department sales " << report.sections[2].total(u"Sales $") << " against " << departmentSales
                      << "\n";
    }
    return same;
}

std::map<std::string, std::string> s_settings;
sqlite3* s_sqlite = nullptr;
// Made in main: the database classes need the program's globals.
std::unique_ptr<vokDb> s_file;
std::unique_ptr<vokDb> s_fourYears; // the same tables with four years of day rows
std::unique_ptr<vokDbADO> s_sql;
std::unique_ptr<OdbcPeer> s_odbc;
// SQLite's statements, each prepared once for the whole run.
std::unique_ptr<SqlitePeer> s_sqlitePeer;
bool s_postgres = false;
constexpr const char16_t* kPath = u"c:\\bench\\station.vdb";
constexpr const char16_t* kFourYearsPath = u"c:\\bench\\station4.vdb";

// Where the engine keeps one of the two databases on the host.
std::filesystem::path hostPathOf(const char16_t* path)
{
    std::filesystem::path folder = std::filesystem::path(std::getenv("VOKGAS_ROOT")) / "c" / "bench";
    return folder / (std::u16string_view(path) == kPath ? "station.vdb" : "station4.vdb");
}

bool readSettings()
{
    const char* services = std::getenv("VOKGAS_SERVICES_DIR");
    std::filesystem::path folder = services && *services ? services : "build/services";
    std::ifstream file(folder / "postgres.env");
    for (std::string line; std::getline(file, line);) {
        auto equals = line.find('=');
        if (equals != std::string::npos)
            s_settings[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return !s_settings["VOKGAS_PG_DRIVER"].empty();
}

std::string connectionTo(const std::string& database)
{
    return "Driver=" + s_settings["VOKGAS_PG_DRIVER"] + ";Server=127.0.0.1;Port=" + s_settings["VOKGAS_PG_PORT"]
        + ";Database=" + database + ";Uid=" + s_settings["VOKGAS_PG_USER"] + ";Pwd=" + s_settings["VOKGAS_PG_PASSWORD"]
        + ";";
}

bool loadSqlite(const std::vector<TableRows>& tables)
{
    if (sqlite3_open(":memory:", &s_sqlite) != SQLITE_OK)
        return false;
    SqlitePeer peer(s_sqlite);
    (void)peer.run("BEGIN", nullptr);
    for (const TableRows& table : tables) {
        std::string create = "CREATE TABLE " + table.table + " (isactive TEXT DEFAULT 'Y'";
        std::string insert = "INSERT INTO " + table.table + " (";
        std::string values = ") VALUES (";
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            create += ", " + table.columns[c] + " TEXT";
            insert += (c ? ", " : "") + table.columns[c];
            values += c ? ", ?" : "?";
        }
        if (peer.run(create + ")", nullptr) < 0)
            return false;
        // The peer gets the indexes it would want: the date of the day tables, the number of the
        // name tables.
        std::string keyColumn = std::find(table.columns.begin(), table.columns.end(), "sdate") != table.columns.end()
            ? std::string("sdate")
            : table.columns.front();
        (void)peer.run("CREATE INDEX " + table.table + "_key ON " + table.table + " (" + keyColumn + ")", nullptr);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(s_sqlite, (insert + values + ")").c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return false;
        for (const auto& row : table.rows) {
            for (std::size_t c = 0; c < row.size(); ++c)
                sqlite3_bind_text(statement, static_cast<int>(c + 1), row[c].c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) != SQLITE_DONE)
                return false;
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
    }
    (void)peer.run("COMMIT", nullptr);
    return true;
}

// The twelve summaries computed on one database.
// The process's CPU over a case's iterations, split into its own work and the kernel's (for
// the PostgreSQL cases: mostly the socket's), as counters per iteration.
class CpuSplit {
public:
    explicit CpuSplit(benchmark::State& state)
        : m_state(state)
    {
        getrusage(RUSAGE_SELF, &m_start);
    }
    ~CpuSplit()
    {
        rusage end {};
        getrusage(RUSAGE_SELF, &end);
        auto ms = [](const timeval& to, const timeval& from) {
            return (to.tv_sec - from.tv_sec) * 1e3 + (to.tv_usec - from.tv_usec) / 1e3;
        };
        m_state.counters["user_ms"] = benchmark::Counter(ms(end.ru_utime, m_start.ru_utime), benchmark::Counter::kAvgIterations);
        m_state.counters["sys_ms"] = benchmark::Counter(ms(end.ru_stime, m_start.ru_stime), benchmark::Counter::kAvgIterations);
    }
    CpuSplit(const CpuSplit&) = delete;
    CpuSplit& operator=(const CpuSplit&) = delete;

private:
    benchmark::State& m_state;
    rusage m_start {};
};

void summariesOn(benchmark::State& state, vokDatabase* database)
{
    theApplication.setDatabase(database);
    for (auto _ : state)
        if (!ourSummaries(nullptr)) {
            state.SkipWithError("a summary failed");
            break;
        }
    theApplication.setDatabase(nullptr);
}

void fileEngineSummaries(benchmark::State& state)
{
    summariesOn(state, s_file.get());
}

void fileEngineFourYearsSummaries(benchmark::State& state)
{
    summariesOn(state, s_fourYears.get());
}

void sqliteSummaries(benchmark::State& state)
{
    for (auto _ : state)
        if (!peerSummaries(*s_sqlitePeer, Dialect { false }, nullptr)) {
            state.SkipWithError("a query failed");
            break;
        }
}

void dailySummariesOn(benchmark::State& state, vokDatabase* database)
{
    theApplication.setDatabase(database);
    for (auto _ : state)
        if (!ourDailySummaries()) {
            state.SkipWithError("a summary failed");
            break;
        }
    theApplication.setDatabase(nullptr);
}

void fileEngineDailySummaries(benchmark::State& state)
{
    dailySummariesOn(state, s_file.get());
}

void fileEngineFourYearsDailySummaries(benchmark::State& state)
{
    dailySummariesOn(state, s_fourYears.get());
}

void fileEngineMultiGrade(benchmark::State& state)
{
    theApplication.setDatabase(s_file.get());
    for (auto _ : state)
        if (!ourMultiGrade(nullptr)) {
            state.SkipWithError("the report failed");
            break;
        }
    theApplication.setDatabase(nullptr);
}

void sqliteMultiGrade(benchmark::State& state)
{
    for (auto _ : state)
        if (!peerMultiGrade(*s_sqlitePeer, Dialect { false })) {
            state.SkipWithError("a query failed");
            break;
        }
}

// The first report of an opening: the database closed and opened again, then one summary of
// June, or of June 15th. A report should cost what its period holds, however many years the
// file keeps.

// What the process has read so far (/proc/self/io): bytes from the disk, read calls and the
// bytes they returned; zeros when the kernel does not say.
struct ProcessReads {
    double diskBytes { 0 };
    double calls { 0 };
    double bytes { 0 };
};

ProcessReads processReads()
{
    ProcessReads reads;
    std::ifstream io("/proc/self/io");
    std::string name;
    double value = 0;
    while (io >> name >> value) {
        if (name == "read_bytes:")
            reads.diskBytes = value;
        else if (name == "syscr:")
            reads.calls = value;
        else if (name == "rchar:")
            reads.bytes = value;
    }
    return reads;
}

// Warm: the files stay in the page cache; cold: their pages are dropped after the close. The
// counters give each iteration's read calls, the bytes they returned and the bytes read from
// the disk for them (the kernel's readahead included).
void firstReportAfterOpening(benchmark::State& state, vokDb* database, const char16_t* path, bool daily, bool cold)
{
    const SummaryPeriod period = daily ? dailySummaryPeriod(makeDateText(kYear, 6, 15)) : monthlySummaryPeriod(kYear, 6);
    // Untimed, a session reads the period once and closes: the close saves the index file of
    // what its reads used, as the station's earlier sessions would have, whichever case ran
    // before (a file only loaded has none, and its first opening would build it).
    {
        SummaryReport report;
        theApplication.setDatabase(database);
        const bool read = database->IsConnected() && computeSummaryReport(period, report);
        theApplication.setDatabase(nullptr);
        if (!read || database->CloseDatabase() != 1 || database->OpenDatabase(path, 0, vokString()) != 1) {
            state.SkipWithError("the session before the timed ones failed");
            return;
        }
    }
    ProcessReads read;
    for (auto _ : state) {
        state.PauseTiming();
        theApplication.setDatabase(nullptr);
        (void)database->CloseDatabase();
        if (cold && !bench::dropCachedPages(bench::engineFiles(hostPathOf(path)))) {
            state.SkipWithError("the cached pages could not be dropped");
            break;
        }
        const ProcessReads before = processReads();
        state.ResumeTiming();
        SummaryReport report;
        if (database->OpenDatabase(path, 0, vokString()) != 1) {
            state.SkipWithError("the database could not be opened again");
            break;
        }
        theApplication.setDatabase(database);
        if (!computeSummaryReport(period, report)) {
            state.SkipWithError("the summary failed");
            break;
        }
        benchmark::DoNotOptimize(report.sections.data());
        state.PauseTiming();
        const ProcessReads after = processReads();
        read.diskBytes += after.diskBytes - before.diskBytes;
        read.calls += after.calls - before.calls;
        read.bytes += after.bytes - before.bytes;
        state.ResumeTiming();
    }
    theApplication.setDatabase(nullptr);
    state.counters["read_calls"] = benchmark::Counter(read.calls, benchmark::Counter::kAvgIterations);
    state.counters["read_kB"] = benchmark::Counter(read.bytes / 1024, benchmark::Counter::kAvgIterations);
    state.counters["disk_kB"] = benchmark::Counter(read.diskBytes / 1024, benchmark::Counter::kAvgIterations);
}

void postgresSummaries(benchmark::State& state)
{
    CpuSplit split(state);
    summariesOn(state, s_sql.get());
}

void postgresSqlSummaries(benchmark::State& state)
{
    CpuSplit split(state);
    for (auto _ : state)
        if (!peerSummaries(*s_odbc, Dialect { true }, nullptr)) {
            state.SkipWithError("a query failed");
            break;
        }
}

void postgresDailySummaries(benchmark::State& state)
{
    CpuSplit split(state);
    dailySummariesOn(state, s_sql.get());
}

void postgresSqlDailySummaries(benchmark::State& state)
{
    CpuSplit split(state);
    for (auto _ : state)
        if (!peerDailySummaries(*s_odbc, Dialect { true })) {
            state.SkipWithError("a query failed");
            break;
        }
}

// The back end's own statements, as it sent them in a run (captured at the ODBC call), sent
// again over bare ODBC: the peer of the same design.
std::map<std::string, std::vector<std::string>> s_sameStatements;

void sameStatements(benchmark::State& state, const std::string& name)
{
    const std::vector<std::string>& statements = s_sameStatements[name];
    CpuSplit split(state);
    for (auto _ : state)
        for (const std::string& sql : statements)
            if (s_odbc->run(sql, nullptr) < 0) {
                state.SkipWithError("a statement failed");
                return;
            }
    state.counters["statements"] = static_cast<double>(statements.size());
}

void postgresMultiGrade(benchmark::State& state)
{
    CpuSplit split(state);
    theApplication.setDatabase(s_sql.get());
    for (auto _ : state)
        if (!ourMultiGrade(nullptr)) {
            state.SkipWithError("the report failed");
            break;
        }
    theApplication.setDatabase(nullptr);
}

void postgresSqlMultiGrade(benchmark::State& state)
{
    CpuSplit split(state);
    for (auto _ : state)
        if (!peerMultiGrade(*s_odbc, Dialect { true })) {
            state.SkipWithError("a query failed");
            break;
        }
}

bool checkAgreement(vokDatabase& database, SqlPeer& peer, const Dialect& dialect, const char* name)
{
    theApplication.setDatabase(&database);
    std::vector<SummaryReport> ours;
    std::vector<std::vector<std::vector<std::vector<std::string>>>> theirs;
    bool ok = ourSummaries(&ours) && peerSummaries(peer, dialect, &theirs) && agree(ours, theirs);
    MultiGradeFuelRecon multi;
    std::vector<std::vector<std::string>> sold;
    ok = ok && ourMultiGrade(&multi) && peer.run(fuelQueries(dialect, monthStart(1), monthEnd(12))[3], &sold, { monthStart(1), monthEnd(12) }) == 1
        && std::atol(sold[0][0].c_str()) == multi.cells[kGallonsSoldRow][kRegularGrade].toInt();
    theApplication.setDatabase(nullptr);
    std::cout << name << ": the figures " << (ok ? "agree" : "DISAGREE") << "\n";
    return ok;
}

}

int main(int argc, char** argv)
{
    std::string root = (std::filesystem::temp_directory_path() / "vokgas-station-bench-XXXXXX").string();
    if (!mkdtemp(root.data()))
        return 1;
    setenv("VOKGAS_ROOT", root.c_str(), 1);
    std::vector<TableRows> tables = generate(1);
    std::size_t rows = 0;
    for (const TableRows& table : tables)
        rows += table.rows.size();
    std::cout << "generated " << rows << " rows\n";

    s_file = std::make_unique<vokDb>();
    s_sql = std::make_unique<vokDbADO>();
    const char16_t* path = kPath;
    std::filesystem::create_directories(std::filesystem::path(root) / "c" / "bench");
    if (s_file->CreateDatabase(vokString(), path, vokString()) != 1 || s_file->OpenDatabase(path, 0, vokString()) != 1) {
        std::cout << "the file database could not be made\n";
        return 1;
    }
    buildDatabaseSchema(*s_file);
    seedDatabase(*s_file);
    if (!load(*s_file, tables) || !loadSqlite(tables))
        return 1;
    s_fourYears = std::make_unique<vokDb>();
    const char16_t* fourYearsPath = kFourYearsPath;
    if (s_fourYears->CreateDatabase(vokString(), fourYearsPath, vokString()) != 1
        || s_fourYears->OpenDatabase(fourYearsPath, 0, vokString()) != 1) {
        std::cout << "the four-year file database could not be made\n";
        return 1;
    }
    buildDatabaseSchema(*s_fourYears);
    seedDatabase(*s_fourYears);
    std::vector<TableRows> fourYears = generate(4);
    if (!load(*s_fourYears, fourYears))
        return 1;
    s_sqlitePeer = std::make_unique<SqlitePeer>(s_sqlite);
    bool agreed = checkAgreement(*s_file, *s_sqlitePeer, Dialect { false }, "file engine and SQLite");

    std::string database = "vokgas_station_bench_" + std::to_string(getpid());
    if (readSettings()) {
        // The SQL back end shares one connection per process: the administrative one is closed
        // before the database's own is opened.
        bool created = false;
        {
            vokDbADO admin;
            admin.setServerType(u"POSTGRES");
            created = admin.OpenDatabase(vokString::fromUtf8(connectionTo(s_settings["VOKGAS_PG_DATABASE"])), 0, vokString())
                && admin.ExecuteSQL(vokString::fromUtf8("CREATE DATABASE " + database), 0);
            (void)admin.CloseDatabase();
        }
        s_sql->setServerType(u"POSTGRES");
        if (created && s_sql->OpenDatabase(vokString::fromUtf8(connectionTo(database)), 0, vokString()) == 1) {
            buildDatabaseSchema(*s_sql);
            seedDatabase(*s_sql);
            // The planner gets the tables' statistics before anything is timed.
            s_postgres = load(*s_sql, fourYears) && s_sql->ExecuteSQL(u"ANALYZE", 0) == 1;
            s_odbc = std::make_unique<OdbcPeer>(connectionTo(database));
            s_postgres = s_postgres && s_odbc->open();
            if (s_postgres)
                agreed = checkAgreement(*s_sql, *s_odbc, Dialect { true }, "PostgreSQL and its SQL") && agreed;
        }
    } else {
        std::cout << "no PostgreSQL test server: only the file engine runs\n";
    }

    if (s_postgres) {
        // The same-design peer's statements: those the back end sends in a run like the timed
        // ones (after a first run, which may read what later runs keep).
        auto capture = [&](const std::string& name, const std::function<bool()>& run) {
            theApplication.setDatabase(s_sql.get());
            bool ran = run();
            std::vector<std::string> statements;
            capture::s_statements = &statements;
            ran = run() && ran;
            capture::s_statements = nullptr;
            theApplication.setDatabase(nullptr);
            s_sameStatements[name] = statements;
            std::cout << name << ": the PostgreSQL back end sends " << statements.size() << " statements a run"
                      << (ran ? "" : " (the run FAILED)") << "\n";
            s_postgres = s_postgres && ran && !statements.empty();
        };
        capture("MonthlySummaries", [] { return ourSummaries(nullptr); });
        capture("DailySummaries", [] { return ourDailySummaries(); });
        capture("MultiGradeYear", [] { return ourMultiGrade(nullptr); });
        // The peer's session is set as the back end's and holds the statements it holds prepared,
        // before anything is timed; from here on the statements are not looked at.
        capture::s_looking = false;
        for (const std::vector<std::string>* list : { &capture::s_settings, &capture::s_prepared })
            for (const std::string& sql : *list)
                s_postgres = s_postgres && s_odbc->run(sql, nullptr) >= 0;
        std::cout << "the same-statements peer's session: " << capture::s_settings.size() << " settings and "
                  << capture::s_prepared.size() << " prepared statements of the back end's\n";
        std::cout << "the server-side peer's design sends " << 12 * summaryQueries(Dialect { true }, "", "").size()
                  << " statements for the monthly summaries, " << 365 * summaryQueries(Dialect { true }, "", "").size()
                  << " for the daily ones and " << fuelQueries(Dialect { true }, "", "").size() << " for the multi-grade year\n";
    }

    auto add = [](const char* name, void (*function)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    add("MonthlySummaries/FileEngine", fileEngineSummaries);
    add("MonthlySummaries/FileEngine4Years", fileEngineFourYearsSummaries);
    add("MonthlySummaries/SQLite", sqliteSummaries);
    add("DailySummaries/FileEngine", fileEngineDailySummaries);
    add("DailySummaries/FileEngine4Years", fileEngineFourYearsDailySummaries);
    add("MultiGradeYear/FileEngine", fileEngineMultiGrade);
    add("MultiGradeYear/SQLite", sqliteMultiGrade);
    bench::Arguments arguments(argc, argv, 15);
    // More draws of the load in the same time: the figures are still one opening and one report
    // each, averaged over the iterations of a repetition.
    constexpr int kMoreDraws = 3;
    constexpr double kMinimumSeconds = 0.5; // the library's default for a repetition
    for (bool cold : { false, true })
        for (bool daily : { false, true }) {
            std::string name = std::string("FirstReportAfterOpening/") + (daily ? "Daily" : "Monthly");
            std::string cache = cold ? "/cold" : "/warm";
            for (bool fourYears : { false, true })
                benchmark::RegisterBenchmark((name + (fourYears ? "4Years" : "") + cache).c_str(),
                    [daily, cold, fourYears](benchmark::State& state) {
                        firstReportAfterOpening(state, fourYears ? s_fourYears.get() : s_file.get(), fourYears ? kFourYearsPath : kPath,
                            daily, cold);
                    })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Repetitions(arguments.repetitions() * kMoreDraws)
                    ->MinTime(kMinimumSeconds / kMoreDraws);
        }
    if (s_postgres) {
        add("MonthlySummaries/Postgres", postgresSummaries);
        add("MonthlySummaries/PostgresServerSQL", postgresSqlSummaries);
        add("DailySummaries/Postgres", postgresDailySummaries);
        add("DailySummaries/PostgresServerSQL", postgresSqlDailySummaries);
        add("MultiGradeYear/Postgres", postgresMultiGrade);
        add("MultiGradeYear/PostgresServerSQL", postgresSqlMultiGrade);
        for (const char* name : { "MonthlySummaries", "DailySummaries", "MultiGradeYear" })
            benchmark::RegisterBenchmark((std::string(name) + "/PostgresSameSQL").c_str(), sameStatements, std::string(name))
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    benchmark::Initialize(arguments.count(), arguments.arguments());
    // What the set-up wrote reaches the disk before anything is timed: written back later, it
    // would share the disk with the reads of the first cold cases.
    ::sync();
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::RatioTable table;
    auto ratio = [&](const std::string& title, const std::string& ours, const std::string& peer, const char* goal) {
        table.add(title, bench::RatioTable::quotient(reporter.minimum(ours), reporter.minimum(peer)),
            bench::RatioTable::quotient(reporter.median(ours), reporter.median(peer)), goal);
    };
    ratio("365 daily summaries, 4 years kept / 1 year, interleaved", "DailySummaries/FileEngine4Years", "DailySummaries/FileEngine",
        "<= 1.1 interleaved");
    ratio("multi-grade year, PostgreSQL back end vs the same statements over bare ODBC", "MultiGradeYear/Postgres",
        "MultiGradeYear/PostgresSameSQL", "<= 1.0");
    ratio("multi-grade year, PostgreSQL back end vs the server-side SQL (direct SQL, its own design)", "MultiGradeYear/Postgres",
        "MultiGradeYear/PostgresServerSQL", "<= 1.0");
    ratio("first daily report after opening, 4 years / 1 year, warm", "FirstReportAfterOpening/Daily4Years/warm",
        "FirstReportAfterOpening/Daily/warm", "<= 1.1 at the min");
    ratio("first daily report after opening, 4 years / 1 year, cold", "FirstReportAfterOpening/Daily4Years/cold",
        "FirstReportAfterOpening/Daily/cold", "<= 1.1 at the min");
    ratio("first monthly report after opening, 4 years / 1 year, warm", "FirstReportAfterOpening/Monthly4Years/warm",
        "FirstReportAfterOpening/Monthly/warm", "<= 1.1");
    ratio("first monthly report after opening, 4 years / 1 year, cold", "FirstReportAfterOpening/Monthly4Years/cold",
        "FirstReportAfterOpening/Monthly/cold", "<= 1.1");
    ratio("monthly summaries, file engine vs SQLite in memory", "MonthlySummaries/FileEngine", "MonthlySummaries/SQLite",
        "kept: 0.30-0.38");
    ratio("monthly summaries, 4 years kept / 1 year", "MonthlySummaries/FileEngine4Years", "MonthlySummaries/FileEngine",
        "about 1.0");
    ratio("multi-grade year, file engine vs SQLite in memory", "MultiGradeYear/FileEngine", "MultiGradeYear/SQLite",
        "kept: 0.66-0.70");
    ratio("monthly summaries, PostgreSQL back end vs the same statements over bare ODBC", "MonthlySummaries/Postgres",
        "MonthlySummaries/PostgresSameSQL", "at most 1.5");
    ratio("monthly summaries, PostgreSQL back end vs the server-side SQL (its own design)", "MonthlySummaries/Postgres",
        "MonthlySummaries/PostgresServerSQL", "none: another design");
    ratio("365 daily summaries, PostgreSQL back end vs the same statements over bare ODBC", "DailySummaries/Postgres",
        "DailySummaries/PostgresSameSQL", "<= 1.1");
    ratio("365 daily summaries, PostgreSQL back end vs the server-side SQL (its own design)", "DailySummaries/Postgres",
        "DailySummaries/PostgresServerSQL", "none: another design");
    table.print("StationReportsBench: ratio of the fastest repetitions / of the medians; the PostgreSQL peers: SameSQL sends the "
                "back end's own statements over bare ODBC, ServerSQL the bench's design of casts, joins and GROUP BY on the server");

    s_odbc.reset();
    if (s_sql->IsConnected())
        (void)s_sql->CloseDatabase();
    if (s_postgres || readSettings()) {
        vokDbADO admin;
        admin.setServerType(u"POSTGRES");
        if (admin.OpenDatabase(vokString::fromUtf8(connectionTo(s_settings["VOKGAS_PG_DATABASE"])), 0, vokString()))
            (void)admin.ExecuteSQL(vokString::fromUtf8("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)"), 0);
    }
    (void)s_file->CloseDatabase();
    s_file.reset();
    (void)s_fourYears->CloseDatabase();
    s_fourYears.reset();
    s_sql.reset();
    s_sqlitePeer.reset();
    sqlite3_close(s_sqlite);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return agreed ? 0 : 1;
}
