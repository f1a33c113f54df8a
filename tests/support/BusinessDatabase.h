#pragma once

// A fresh database with every table and seed row, on the file engine or on the PostgreSQL test
// server, installed as the application's database while it lives. Business tests run the same
// body on both back ends:
//
//     class MyScreenTest : public testing::TestWithParam<Engine> { ... };
//     TEST_P(MyScreenTest, Something) { BusinessDatabase db(GetParam()); VOKGAS_REQUIRE_DATABASE(db); ... }
//     INSTANTIATE_TEST_SUITE_P(Engines, MyScreenTest, testing::ValuesIn(allEngines()), engineName);

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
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

    // Runs a statement with the server's own tools, around the program (PostgreSQL only); the
    // first column of every row of a query.
    std::vector<std::string> query(const std::string& sql) const;

private:
    Engine m_engine;
    std::unique_ptr<vokDatabase> m_database;
    std::string m_path; // the file database's Windows path, or the server database's name
    bool m_skipped { false };
    std::string m_error;
};

// Skips the test when the back end is not here, fails it when the database could not be made.
#define VOKGAS_REQUIRE_DATABASE(db)                              \
    do {                                                         \
        if ((db).skipped())                                      \
            GTEST_SKIP() << "no PostgreSQL test server";         \
        ASSERT_TRUE((db).ok()) << (db).error();                  \
    } while (0)
