/*
 * Gives a test a PostgreSQL database of its own and two ways into it: the vokDbADO under test, and
 * plain ODBC connections opened for a single statement, so that a check does not pass through the
 * code it checks. The scratch object has to outlive the work on it, since its destructor drops the
 * database.
 */
#include "AdoTestServer.h"

#include "data/vokDbADOInternal.h"
#include "platform/OdbcConnection.h"
#include "platform/OdbcStatement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

namespace {

// Copies each char into one UTF-16 unit without decoding, so names and SQL must be ASCII.
std::u16string widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

bool runOn(const testing_support::PostgresServer& server, const std::string& database, const std::string& sql)
{
    plat::OdbcConnection connection;
    if (!connection.open(widen(server.connectionString(database))))
        return false;
    return connection.execute(widen(sql));
}

}

std::string narrow(const vokString& text)
{
    return text.toUtf8();
}

AdoScratchDatabase::AdoScratchDatabase(const testing_support::PostgresServer& server, const std::string& options)
    : m_server(server)
{
    static std::atomic<int> s_counter { 0 };
    // The process id keeps parallel test processes apart and the counter the databases of one
    // process: the second one in process 812 is vt_812_2.
    m_name = "vt_" + std::to_string(getpid()) + "_" + std::to_string(++s_counter);
    m_ok = runOn(m_server, m_server.database, "CREATE DATABASE " + m_name + (options.empty() ? "" : " " + options));
}

AdoScratchDatabase::~AdoScratchDatabase()
{
    // PostgreSQL does not drop the database a session is connected to, hence the server's own one
    // here; FORCE ends connections a test left open, which would block the drop.
    if (m_ok)
        (void)runOn(m_server, m_server.database, "DROP DATABASE IF EXISTS " + m_name + " WITH (FORCE)");
}

vokString AdoScratchDatabase::connectionString() const
{
    return vokString::fromUtf8(m_server.connectionString(m_name));
}

bool runOnServer(const AdoScratchDatabase& database, const std::string& sql)
{
    return runOn(database.server(), database.name(), sql);
}

// An empty result can also mean that the connection or the statement failed.
std::vector<std::string> queryOnServer(const AdoScratchDatabase& database, const std::string& sql)
{
    std::vector<std::string> values;
    plat::OdbcConnection connection;
    if (!connection.open(widen(database.server().connectionString(database.name()))))
        return values;
    plat::OdbcStatement statement;
    if (!statement.execute(connection, widen(sql)))
        return values;
    std::u16string text;
    while (statement.fetch()) {
        (void)statement.text(0, text);
        values.push_back(vokString(text.c_str()).toUtf8());
    }
    return values;
}

AdoLogCapture::AdoLogCapture()
    : m_install(*this)
{
    // The list is static and outlives each capture, so lines of an earlier one are dropped here.
    lines().clear();
}

void AdoLogCapture::write(std::u16string_view text)
{
    lines().push_back(ado::fromView(text).toUtf8());
}

std::vector<std::string>& AdoLogCapture::lines()
{
    static std::vector<std::string> s_lines;
    return s_lines;
}

void openPostgres(vokDbADO& db, const AdoScratchDatabase& database)
{
    db.setServerType(u"POSTGRES");
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_EQ(db.OpenDatabase(database.connectionString(), 0, vokString()), 1);
}

void makeTable(vokDbADO& db, const vokString& table, const std::vector<std::pair<vokString, int>>& columns)
{
    ASSERT_EQ(db.AppendTable(table), 1);
    for (const auto& [name, size] : columns)
        ASSERT_EQ(db.AppendColumn(table, name, 4, 100, size, 0, 0, 0, 0, 0, vokString()), 1) << narrow(name);
}
