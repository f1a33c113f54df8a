// vokDbADOBench: opening a recordset of 10,000 rows x 30 columns from PostgreSQL through the SQL
// back end, against the same SELECT fetched with a bare ODBC loop (every field read as text) in
// the same run.
//
// Running: build/vokDbADOBench (under a minute). Needs the test server: export
// VOKGAS_SERVICES_DIR=$PWD/build/services; bash scripts/services/postgres.sh start (stop when
// done). 5 repetitions of every case, in random order (--benchmark_enable_random_interleaving,
// on unless the command line says otherwise); --benchmark_repetitions=N sets the count,
// --benchmark_filter=REGEX picks cases. The end prints the ratio of the fastest repetitions and
// of the medians, and its goal.

#include "data/vokDbADO.h"

#include "TimesReporter.h"

#include <benchmark/benchmark.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// makeTable inserts this many rows and both cases check that they got as many. The names
// "10000x30" and the label in main are plain text and must be changed by hand together with it.
constexpr int kRows = 10000;
constexpr int kColumns = 30;
const char16_t* const kSelect = u"SELECT * from bench";

// Filled once by readSettings and read with operator[], so a key that the settings file lacks
// gives an empty text rather than an error.
std::map<std::string, std::string> s_settings;
std::string s_connection;

// Turns each byte into one UTF-16 unit, which is right for ASCII only, so the connection string
// must keep to ASCII.
std::u16string widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// A settings file that is absent gives no lines, so it ends in the same false as one that names no
// driver.
bool readSettings()
{
    const char* services = std::getenv("VOKGAS_SERVICES_DIR");
    std::filesystem::path folder = services && *services ? services : "build/services";
    std::ifstream file(folder / "postgres.env");
    for (std::string line; std::getline(file, line);) {
        // Only the first equals sign splits, so a value may hold more of them: "A=b=c" stores
        // "b=c" under "A". A line without one is skipped.
        auto equals = line.find('=');
        if (equals != std::string::npos)
            s_settings[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return !s_settings["VOKGAS_PG_DRIVER"].empty();
}

// Serves both the server's own database, used to create and drop, and the bench database.
// readSettings must have run first.
std::string connectionTo(const std::string& database)
{
    return "Driver=" + s_settings["VOKGAS_PG_DRIVER"] + ";Server=127.0.0.1;Port=" + s_settings["VOKGAS_PG_PORT"]
        + ";Database=" + database + ";Uid=" + s_settings["VOKGAS_PG_USER"] + ";Pwd=" + s_settings["VOKGAS_PG_PASSWORD"]
        + ";";
}

// Works over two connections, because the new database can be entered only once it exists.
// s_connection must already name the same database as the argument, which main sees to.
bool makeTable(const std::string& database)
{
    vokDbADO admin;
    admin.setServerType(u"POSTGRES");
    if (!admin.OpenDatabase(vokString::fromUtf8(connectionTo(s_settings["VOKGAS_PG_DATABASE"])), 0, vokString()))
        return false;
    (void)admin.ExecuteSQL(vokString::fromUtf8("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)"), 0);
    // PostgreSQL refuses to create a database that exists, so the drop above clears one left under
    // the same name. The result of that drop can be ignored, since a leftover that stayed would
    // make this statement fail.
    if (!admin.ExecuteSQL(vokString::fromUtf8("CREATE DATABASE " + database), 0))
        return false;
    admin.CloseDatabase();

    vokDbADO db;
    db.setServerType(u"POSTGRES");
    if (!db.OpenDatabase(vokString::fromUtf8(s_connection), 0, vokString()) || !db.AppendTable(u"bench"))
        return false;
    // Starts at 4 because the first four values of the insert below go to the columns that stand
    // before these. 4 to 29 adds 26 columns, which makes the 30 of kColumns.
    for (int column = 4; column < kColumns; ++column) {
        vokString name = vokString(u"field") + vokString(column);
        if (!db.AppendColumn(u"bench", name, 4, 100, 20, 0, 0, 0, 0, 0, vokString()))
            return false;
    }
    // The insert names no columns, so its values go by position and must follow the order in which
    // the columns were made. Row 7 gets 'k7' first and 'value 7 of 4' in field4.
    std::string sql = "INSERT INTO bench SELECT 'k' || n, '20240101', '', 'Y'";
    for (int column = 4; column < kColumns; ++column)
        sql += ", 'value ' || n || ' of " + std::to_string(column) + "'";
    // The server generates the rows itself, so one statement fills the table without a round trip
    // per row.
    sql += " FROM generate_series(1, " + std::to_string(kRows) + ") AS n";
    return db.ExecuteSQL(vokString::fromUtf8(sql), 0) == 1;
}

// The connection is opened before the loop, so the timed part is creating and opening the
// recordset only.
void recordsetOpen(benchmark::State& state)
{
    vokDbADO db;
    db.setServerType(u"POSTGRES");
    if (!db.OpenDatabase(vokString::fromUtf8(s_connection), 0, vokString())) {
        state.SkipWithError("cannot connect");
        return;
    }
    for (auto _ : state) {
        int id = 0;
        if (!db.CreateRecordset(&id) || !db.RecordsetOpen(id, u"bench")) {
            state.SkipWithError("the recordset did not open");
            return;
        }
        // Counting and closing are kept out of the measured time. The recordset is closed before
        // the result is judged, so an incomplete one is closed too.
        state.PauseTiming();
        int rows = 0;
        bool complete = db.RecordsetGetRowCount(id, &rows) && rows == kRows;
        (void)db.RecordsetClose(id);
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("the recordset did not get every row");
            return;
        }
    }
    state.counters["rows"] = kRows;
}

// The peer: one statement, every row fetched and every field read as UTF-16 text.
void bareOdbcLoop(benchmark::State& state)
{
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
    // The ODBC version has to be set before a connection handle is allocated from the environment;
    // the driver manager refuses the allocation otherwise.
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection);
    std::u16string text = widen(s_connection);
    if (!SQL_SUCCEEDED(SQLDriverConnectW(connection, nullptr, reinterpret_cast<SQLWCHAR*>(text.data()),
            static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
        state.SkipWithError("cannot connect");
        return;
    }
    std::u16string select(kSelect);
    // The longest generated text, "value 10000 of 29", has 17 characters, so a single SQLGetData
    // call gets a whole field. That call takes the buffer's size in bytes, hence the sizeof.
    SQLWCHAR buffer[256];
    for (auto _ : state) {
        SQLHSTMT statement = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement);
        // The result is not checked here: after a failed statement the first fetch fails as well,
        // rows stays 0 and the count check below reports it.
        SQLExecDirectW(statement, reinterpret_cast<SQLWCHAR*>(select.data()), static_cast<SQLINTEGER>(select.size()));
        int rows = 0;
        while (SQL_SUCCEEDED(SQLFetch(statement))) {
            for (SQLUSMALLINT column = 1; column <= kColumns; ++column) {
                SQLLEN indicator = 0;
                SQLGetData(statement, column, SQL_C_WCHAR, buffer, sizeof(buffer), &indicator);
                // Keeps the compiler from treating the text read as unused.
                benchmark::DoNotOptimize(buffer[0]);
            }
            ++rows;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        if (rows != kRows) {
            // Leaves the loop with break rather than return, so that the handles below are still
            // released.
            state.SkipWithError("the loop did not fetch every row");
            break;
        }
    }
    // ODBC wants this order: disconnect, then free the connection, then the environment it came
    // from.
    SQLDisconnect(connection);
    SQLFreeHandle(SQL_HANDLE_DBC, connection);
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
}

}

int main(int argc, char** argv)
{
    if (!readSettings()) {
        std::cout << "vokDbADOBench: no PostgreSQL test server (run scripts/services/postgres.sh start with "
                     "VOKGAS_SERVICES_DIR set)\n";
        // A missing test server ends the run with success, so the bench can be started on a
        // machine without one.
        return 0;
    }
    std::string root = (std::filesystem::temp_directory_path() / "vokgas-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so root holds the real folder
    // from here on.
    if (!mkdtemp(root.data()))
        return 1;
    // Set before makeTable creates the first vokDbADO, and replacing any value the caller
    // exported.
    setenv("VOKGAS_ROOT", root.c_str(), 1);
    // The process id keeps two benches running at once from dropping each other's database.
    std::string database = "vokgas_bench_" + std::to_string(getpid());
    s_connection = connectionTo(database);
    if (!makeTable(database)) {
        std::cout << "vokDbADOBench: the bench table could not be made\n";
        return 1;
    }
    // Wall-clock time is measured because waiting for the server costs this process no CPU time.
    // The reporter is asked for these exact names below, so a renamed case must be renamed there
    // too.
    benchmark::RegisterBenchmark("RecordsetOpen/10000x30", recordsetOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BareOdbcLoop/10000x30", bareOdbcLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
    bench::Arguments arguments(argc, argv, 5);
    benchmark::Initialize(arguments.count(), arguments.arguments());
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::RatioTable table;
    // A case left out by --benchmark_filter has no entry in the reporter, which then passes an
    // empty optional to quotient.
    table.add("RecordsetOpen of 10,000 x 30 vs a bare ODBC loop",
        bench::RatioTable::quotient(reporter.minimum("RecordsetOpen/10000x30"), reporter.minimum("BareOdbcLoop/10000x30")),
        bench::RatioTable::quotient(reporter.median("RecordsetOpen/10000x30"), reporter.median("BareOdbcLoop/10000x30")),
        "at most 1.05");
    table.print("vokDbADOBench: ratio of the fastest repetitions / of the medians");
    {
        // Connects to the server's own database again, as PostgreSQL does not let a session drop
        // the database it is connected to. FORCE ends sessions still open on it.
        vokDbADO admin;
        admin.setServerType(u"POSTGRES");
        if (admin.OpenDatabase(vokString::fromUtf8(connectionTo(s_settings["VOKGAS_PG_DATABASE"])), 0, vokString()))
            (void)admin.ExecuteSQL(vokString::fromUtf8("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)"), 0);
    }
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, so a leftover folder does
    // not spoil a finished run.
    std::filesystem::remove_all(root, ignored);
    return 0;
}
