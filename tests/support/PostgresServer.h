#pragma once

// The PostgreSQL server that scripts/services/postgres.sh starts for the tests. Its settings come
// from the env file the script writes into the services folder ($VOKGAS_SERVICES_DIR, else the
// build's services folder).

#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

struct PostgresServer {
    std::string driver;
    std::string port;
    std::string user;
    std::string password;
    std::string database;

    // A DSN-less ODBC connection string for one database of the server.
    std::string connectionString(const std::string& databaseName) const;
};

// The folder where the test services keep their settings and state.
std::filesystem::path servicesFolder();

// The running server's settings; empty when no server was started.
std::optional<PostgresServer> postgresServer();

}

// Skips the current test when there is no server; CI fails earlier, when the server cannot start.
#define VOKGAS_REQUIRE_POSTGRES(server)                                                               \
    auto server##Settings = testing_support::postgresServer();                                        \
    if (!server##Settings)                                                                            \
        GTEST_SKIP() << "no PostgreSQL test server (scripts/services/postgres.sh start did not run)"; \
    const testing_support::PostgresServer& server = *server##Settings
