#pragma once

// A fresh database with every table and seed row, on the file engine or on the PostgreSQL test
// server, installed as the application's database while it lives. Business tests run the same
// body on both back ends:
//
//     class MyScreenTest : public testing::TestWithParam<Engine> { ... };
//     TEST_P(MyScreenTest, Something) { BusinessDatabase db(GetParam()); VOKGAS_REQUIRE_DATABASE(db); ... }
//     INSTANTIATE_TEST_SUITE_P(Engines, MyScreenTest, testing::ValuesIn(allEngines()), engineName);

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class vokDatabase;

enum class Engine {
    File,
    Postgres,
};

std::vector<Engine> allEngines();
std::string engineName(const testing::TestParamInfo<Engine>& info);
inline void PrintTo(Engine engine, std::ostream* out)
{
    *out << (engine == Engine::File ? "File" : "Postgres");
}

class BusinessDatabase {
public:
    explicit BusinessDatabase(Engine engine);
    ~BusinessDatabase();
    BusinessDatabase(const BusinessDatabase&) = delete;
    BusinessDatabase& operator=(const BusinessDatabase&) = delete;

    // False when the database could not be made; skipped() tells whether that is because the
    // back end is not available (no PostgreSQL server outside CI).
    bool ok() const { return m_database != nullptr; }
    bool skipped() const { return m_skipped; }
    const std::string& error() const { return m_error; }
    Engine engine() const { return m_engine; }
    // The file database's Windows path, or the server database's name.
    const std::string& location() const { return m_path; }
    vokDatabase& database() { return *m_database; }

    // Closes the connection and opens it again, as the next start of the program would.
    bool reopen();
    // PostgreSQL only: closes the connection and opens it again through another port of this
    // machine (a ServerRelay's), or straight to the server again with an empty one.
    bool reopenThroughPort(const std::string& port);

    // Runs a statement with the server's own tools, around the program (PostgreSQL only); the
    // first column of every row of a query.
    std::vector<std::string> query(const std::string& sql) const;

    // Refuses the k-th look-up from now on (k from 1; 0 refuses none), of any table: a recordset
    // opened, or sums, rows or a last row asked for. The refused call answers 0 with the error
    // text "Table <name> cannot be read.", as a table that the database cannot read would; the
    // look-ups after it go through. lookUpRefused() tells whether the armed refusal struck.
    void refuseLookUp(int k);
    bool lookUpRefused() const { return m_refusal.struck; }
    // Refuses the k-th condition added to a recordset from now on (k from 1; 0 refuses none):
    // RecordsetAddFilterColumn answers 0 with the error text "The condition on <column> cannot
    // be added.", as a database that cannot take it would. conditionRefused() tells whether the
    // armed refusal struck.
    void refuseCondition(int k);
    bool conditionRefused() const { return m_conditionRefusal.struck; }

    struct LookUpRefusal {
        int countdown { 0 };
        bool struck { false };
    };

private:
    LookUpRefusal m_refusal;
    LookUpRefusal m_conditionRefusal;
    Engine m_engine;
    std::unique_ptr<vokDatabase> m_database;
    std::string m_path; // the file database's Windows path, or the server database's name
    bool m_skipped { false };
    std::string m_error;
};

// Runs the body for k = 1, 2, ... with the k-th look-up of its work refused (see refuseLookUp):
// the body arms the refusal for its work through the run, and the sweep ends at the first run in
// which it did not strike. Answers the number of runs.
class LookUpRun {
public:
    LookUpRun(BusinessDatabase& database, int lookUp)
        : m_database(database)
        , m_lookUp(lookUp)
    {
    }
    int lookUp() const { return m_lookUp; }
    bool refused() const { return m_database.lookUpRefused(); }

    template <typename Work>
    auto underRefusal(Work&& work) -> decltype(work())
    {
        m_database.refuseLookUp(m_lookUp);
        struct Disarm {
            BusinessDatabase& database;
            ~Disarm() { database.refuseLookUp(0); }
        } disarm { m_database };
        return std::forward<Work>(work)();
    }

private:
    BusinessDatabase& m_database;
    int m_lookUp;
};

template <typename Body>
int sweepLookUps(BusinessDatabase& database, Body&& body, int maxRuns = 2000)
{
    for (int run = 1; run <= maxRuns; ++run) {
        SCOPED_TRACE("look-up " + std::to_string(run) + " refused");
        LookUpRun current(database, run);
        body(current);
        if (testing::Test::HasFatalFailure() || !current.refused())
            return run;
    }
    ADD_FAILURE() << "still refusing look-ups after " << maxRuns << " runs";
    return maxRuns;
}

// Work run inside a fault, a refusal or nothing: the wrap runs it and answers its result.
using WorkWrap = std::function<int(const std::function<int()>&)>;

// Sweeps the look-ups over an attempt that runs its work through the wrap it is given and
// answers whether the run failed; the number of runs that failed.
template <typename Attempt>
int failedRunsUnderRefusals(BusinessDatabase& database, Attempt&& attempt)
{
    int failures = 0;
    sweepLookUps(database, [&](LookUpRun& run) {
        if (attempt(WorkWrap([&](const std::function<int()>& work) { return run.underRefusal(work); })))
            ++failures;
    });
    return failures;
}

// Skips the test when the back end is not here, fails it when the database could not be made.
#define VOKGAS_REQUIRE_DATABASE(db)                              \
    do {                                                         \
        if ((db).skipped())                                      \
            GTEST_SKIP() << "no PostgreSQL test server";         \
        ASSERT_TRUE((db).ok()) << (db).error();                  \
    } while (0)
