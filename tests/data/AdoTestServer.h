#pragma once

// A scratch database on the PostgreSQL test server for one test, dropped when the test ends,
// and a capture of the SQL back end's log lines.

#include "data/vokDbADO.h"
#include "data/vokDbADOInternal.h"
#include "platform/ApplicationLog.h"

#include "support/PostgresServer.h"

#include <string>
#include <vector>

class AdoScratchDatabase {
public:
    // Creates a database of its own on the server, with the options of CREATE DATABASE given;
    // ok() is false when that failed.
    explicit AdoScratchDatabase(const testing_support::PostgresServer& server, const std::string& options = {});
    ~AdoScratchDatabase();

    bool ok() const { return m_ok; }
    const std::string& name() const { return m_name; }
    vokString connectionString() const;
    const testing_support::PostgresServer& server() const { return m_server; }

private:
    testing_support::PostgresServer m_server;
    std::string m_name;
    bool m_ok { false };
};

// Runs a statement on the scratch database through a connection of its own.
bool runOnServer(const AdoScratchDatabase& database, const std::string& sql);
// The first field of every row of a query, through a connection of its own.
std::vector<std::string> queryOnServer(const AdoScratchDatabase& database, const std::string& sql);

// Collects the back end's log lines while it lives.
class AdoLogCapture : public plat::LogSink {
public:
    AdoLogCapture();
    void write(std::u16string_view text) override;
    static std::vector<std::string>& lines();

private:
    plat::ScopedLogSink m_install;
};

// Opens a connected vokDbADO on the scratch database with the POSTGRES dialect.
void openPostgres(vokDbADO& db, const AdoScratchDatabase& database);
// Appends a table with text columns of the given sizes.
void makeTable(vokDbADO& db, const vokString& table, const std::vector<std::pair<vokString, int>>& columns);

std::string narrow(const vokString& text);
