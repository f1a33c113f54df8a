// Twelve months of generated station data (4 grades, 8 pumps, 200 items, 20 departments, day
// rows of every day table): the twelve monthly summaries and the multi-grade reconciliation
// over the year, computed by the station reports on the file engine against SQLite computing
// the same figures with SQL over the same rows, and on PostgreSQL through the SQL back end
// against the same SQL sent to the server directly. Every field of every result is read as text
// on both sides. The same twelve summaries also run on a file database that keeps four years
// of day rows, against the one that keeps one: a report should cost what its period holds. So
// should the 365 daily summaries of the year, computed as one run, and the first monthly and
// daily summary after an opening (the opening timed with it). PostgreSQL keeps the four years;
// there the daily summaries run through the SQL back end against the same SQL sent directly.
// PostgreSQL's tables are analyzed before the timings. Prints the ratios of the minimum and of
// the median over the repetitions, and their goals, at the end; the PostgreSQL pairs need the
// test server of scripts/services/postgres.sh.

#include "data/vokDb.h"
#include "data/vokDbADO.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "schema/DatabaseSchema.h"
#include "station/FuelReconReports.h"
#include "station/SummaryReport.h"

#include "StationData.h"
#include "TimesReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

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
};

std::vector<std::string> fuelQueries(const Dialect& d, const std::string& first, const std::string& last)
{
    std::string range = " WHERE sdate >= '" + first + "' AND sdate <= '" + last + "'";
    std::string sticks = "regularstickreading, plusstickreading, superstickreading, dieselstickreading";
    return {
        "SELECT " + sticks + " FROM stickreading WHERE sdate < '" + first + "' ORDER BY sdate DESC LIMIT 1",
        "SELECT reg_startinginventory, plus_startinginventory, super_startinginventory, diesel_startinginventory, "
        "plus_is_blended, plus_lowgradepercent, plus_highgradepercent FROM fueltypes LIMIT 1",
        "SELECT " + sticks + " FROM stickreading WHERE sdate <= '" + last + "' ORDER BY sdate DESC LIMIT 1",
        "SELECT SUM(" + d.whole("regulargallonssold") + "), SUM(" + d.whole("plusgallonssold") + "), SUM("
            + d.whole("supergallonssold") + "), SUM(" + d.whole("dieselgallonssold") + ") FROM fuel_sales" + range,
        "SELECT SUM(" + d.whole("regnetgallons") + "), SUM(" + d.whole("plusnetgallons") + "), SUM("
            + d.whole("supernetgallons") + "), SUM(" + d.whole("dieselnetgallons") + ") FROM fuel_purchases" + range,
    };
}

std::vector<std::string> summaryQueries(const Dialect& d, const std::string& first, const std::string& last)
{
    std::vector<std::string> queries = fuelQueries(d, first, last);
    std::string range = " WHERE s.sdate >= '" + first + "' AND s.sdate <= '" + last + "'";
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
    virtual long run(const std::string& sql, std::vector<std::vector<std::string>>* keep) = 0;
};

class SqlitePeer : public SqlPeer {
public:
    explicit SqlitePeer(sqlite3* db)
        : m_db(db)
    {
    }
    long run(const std::string& sql, std::vector<std::vector<std::string>>* keep) override
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            std::cout << "sqlite: " << sqlite3_errmsg(m_db) << "\n";
            return -1;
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
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* m_db;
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
    long run(const std::string& sql, std::vector<std::vector<std::string>>* keep) override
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
        vokString error;
        if (!computeSummaryReport(monthlySummaryPeriod(kYear, month), report, error)) {
            std::cout << "summary failed: " << error.toUtf8() << "\n";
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
        vokString error;
        if (!run.compute(dailySummaryPeriod(day), report, error)) {
            std::cout << "daily summary failed: " << error.toUtf8() << "\n";
            return false;
        }
        benchmark::DoNotOptimize(report.sections.data());
    }
    return true;
}

bool ourMultiGrade(MultiGradeFuelRecon* keep)
{
    MultiGradeFuelRecon result;
    vokString error;
    if (!computeMultiGradeFuelRecon(makeDateText(kYear, 1, 1), makeDateText(kYear, 12, 31), result, error))
        return false;
    benchmark::DoNotOptimize(result.cells[0][0]);
    if (keep)
        *keep = result;
    return true;
}

bool peerSummaries(SqlPeer& peer, const Dialect& dialect, std::vector<std::vector<std::vector<std::vector<std::string>>>>* keep)
{
    for (int month = 1; month <= 12; ++month) {
        std::vector<std::vector<std::vector<std::string>>> results;
        for (const std::string& sql : summaryQueries(dialect, monthStart(month), monthEnd(month))) {
            std::vector<std::vector<std::string>> rows;
            if (peer.run(sql, keep ? &rows : nullptr) < 0)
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
    for (vokString day = makeDateText(kYear, 1, 1); day.left(4).toInt() == kYear; getNextDay(day))
        for (const std::string& sql : summaryQueries(dialect, day.toUtf8(), day.toUtf8()))
            if (peer.run(sql, nullptr) < 0)
                return false;
    return true;
}

bool peerMultiGrade(SqlPeer& peer, const Dialect& dialect)
{
    for (const std::string& sql : fuelQueries(dialect, monthStart(1), monthEnd(12)))
        if (peer.run(sql, nullptr) < 0)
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
bool s_postgres = false;
constexpr const char16_t* kPath = u"c:\\bench\\station.vdb";
constexpr const char16_t* kFourYearsPath = u"c:\\bench\\station4.vdb";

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
    SqlitePeer peer(s_sqlite);
    for (auto _ : state)
        if (!peerSummaries(peer, Dialect { false }, nullptr)) {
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
    SqlitePeer peer(s_sqlite);
    for (auto _ : state)
        if (!peerMultiGrade(peer, Dialect { false })) {
            state.SkipWithError("a query failed");
            break;
        }
}

// The first report of an opening: the database closed and opened again, then one summary of
// June, or of June 15th. A report should cost what its period holds, however many years the
// file keeps.

void firstReportAfterOpening(benchmark::State& state, vokDb* database, const char16_t* path, bool daily)
{
    const SummaryPeriod period = daily ? dailySummaryPeriod(makeDateText(kYear, 6, 15)) : monthlySummaryPeriod(kYear, 6);
    for (auto _ : state) {
        state.PauseTiming();
        theApplication.setDatabase(nullptr);
        (void)database->CloseDatabase();
        state.ResumeTiming();
        SummaryReport report;
        vokString error;
        if (database->OpenDatabase(path, 0, vokString()) != 1) {
            state.SkipWithError("the database could not be opened again");
            break;
        }
        theApplication.setDatabase(database);
        if (!computeSummaryReport(period, report, error)) {
            state.SkipWithError("the summary failed");
            break;
        }
        benchmark::DoNotOptimize(report.sections.data());
    }
    theApplication.setDatabase(nullptr);
}

void postgresSummaries(benchmark::State& state)
{
    summariesOn(state, s_sql.get());
}

void postgresSqlSummaries(benchmark::State& state)
{
    for (auto _ : state)
        if (!peerSummaries(*s_odbc, Dialect { true }, nullptr)) {
            state.SkipWithError("a query failed");
            break;
        }
}

void postgresDailySummaries(benchmark::State& state)
{
    dailySummariesOn(state, s_sql.get());
}

void postgresSqlDailySummaries(benchmark::State& state)
{
    for (auto _ : state)
        if (!peerDailySummaries(*s_odbc, Dialect { true })) {
            state.SkipWithError("a query failed");
            break;
        }
}

void postgresMultiGrade(benchmark::State& state)
{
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
    ok = ok && ourMultiGrade(&multi) && peer.run(fuelQueries(dialect, monthStart(1), monthEnd(12))[3], &sold) == 1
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
    SqlitePeer sqlite(s_sqlite);
    bool agreed = checkAgreement(*s_file, sqlite, Dialect { false }, "file engine and SQLite");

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

    benchmark::RegisterBenchmark("MonthlySummaries/FileEngine", fileEngineSummaries)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MonthlySummaries/FileEngine4Years", fileEngineFourYearsSummaries)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MonthlySummaries/SQLite", sqliteSummaries)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DailySummaries/FileEngine", fileEngineDailySummaries)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DailySummaries/FileEngine4Years", fileEngineFourYearsDailySummaries)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MultiGradeYear/FileEngine", fileEngineMultiGrade)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MultiGradeYear/SQLite", sqliteMultiGrade)->Unit(benchmark::kMillisecond);
    for (bool daily : { false, true }) {
        std::string name = std::string("FirstReportAfterOpening/") + (daily ? "Daily" : "Monthly");
        benchmark::RegisterBenchmark(name.c_str(), [daily](benchmark::State& state) {
            firstReportAfterOpening(state, s_file.get(), kPath, daily);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "4Years").c_str(), [daily](benchmark::State& state) {
            firstReportAfterOpening(state, s_fourYears.get(), kFourYearsPath, daily);
        })->Unit(benchmark::kMillisecond);
    }
    if (s_postgres) {
        benchmark::RegisterBenchmark("MonthlySummaries/Postgres", postgresSummaries)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("MonthlySummaries/PostgresSQL", postgresSqlSummaries)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("DailySummaries/Postgres", postgresDailySummaries)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("DailySummaries/PostgresSQL", postgresSqlDailySummaries)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("MultiGradeYear/Postgres", postgresMultiGrade)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("MultiGradeYear/PostgresSQL", postgresSqlMultiGrade)->Unit(benchmark::kMillisecond);
    }
    // Five repetitions unless the command line asks for another count: the ratios are of the
    // minimum and the median over them.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    if (std::none_of(arguments.begin(), arguments.end(),
            [](const char* argument) { return std::string(argument).rfind("--benchmark_repetitions", 0) == 0; }))
        arguments.push_back(repetitions.data());
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* ours, const char* peer, const char* goal) {
        auto quotient = [](std::optional<double> a, std::optional<double> b) {
            return a && b && *a > 0 && *b > 0 ? std::optional<double>(*a / *b) : std::nullopt;
        };
        std::optional<double> minimum = quotient(reporter.minimum(ours), reporter.minimum(peer));
        std::optional<double> median = quotient(reporter.median(ours), reporter.median(peer));
        if (!minimum && !median)
            return;
        auto shown = [](std::optional<double> value) {
            std::ostringstream text;
            if (value)
                text << std::setprecision(3) << *value;
            else
                text << "-";
            return text.str();
        };
        std::cout << "ratio " << ours << " / " << peer << ": min " << shown(minimum) << ", median " << shown(median)
                  << " (goal: " << goal << ")\n";
    };
    ratio("MonthlySummaries/FileEngine", "MonthlySummaries/SQLite", "at most 1.5");
    ratio("MultiGradeYear/FileEngine", "MultiGradeYear/SQLite", "at most 1.5");
    ratio("MonthlySummaries/Postgres", "MonthlySummaries/PostgresSQL", "at most 1.5");
    ratio("MultiGradeYear/Postgres", "MultiGradeYear/PostgresSQL", "at most 1.5");
    ratio("MonthlySummaries/FileEngine4Years", "MonthlySummaries/FileEngine", "about 1.0");
    ratio("DailySummaries/FileEngine4Years", "DailySummaries/FileEngine", "at most 1.1");
    ratio("FirstReportAfterOpening/Monthly4Years", "FirstReportAfterOpening/Monthly", "at most 1.1");
    ratio("FirstReportAfterOpening/Daily4Years", "FirstReportAfterOpening/Daily", "at most 1.1");
    ratio("DailySummaries/Postgres", "DailySummaries/PostgresSQL", "at most 1.1");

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
    sqlite3_close(s_sqlite);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return agreed ? 0 : 1;
}
