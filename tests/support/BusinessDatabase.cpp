/*
 * Gives each test a database of its own, held by a BusinessDatabase and reached through the
 * application's global pointer. The file engine creates and seeds a new file, while the server
 * engine copies a seeded template database that is built under a lock shared between processes.
 * Both engines are wrapped in RefusingEngine, which counts down the armed refusals held in the
 * BusinessDatabase and fails the call that brings a count to zero. Construction reports failure
 * through the skipped flag or the error text, and destruction withdraws the pointer, closes the
 * engine and then drops the server copy.
 */
#include "support/BusinessDatabase.h"

#include "data/vokDb.h"
#include "data/vokDbADO.h"
#include "framework/vokApplication.h"
#include "platform/OdbcConnection.h"
#include "platform/OdbcStatement.h"
#include "schema/DatabaseSchema.h"
#include "support/PostgresServer.h"
#include "support/SeededDatabase.h"

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Kept in lower case: PostgreSQL folds the unquoted name in CREATE and DROP DATABASE, but compares
// it exactly in the pg_database query and when connecting.
constexpr char kTemplateName[] = "vt_seeded_template";

// Turns each byte into one UTF-16 unit without decoding UTF-8, so the text passed in has to be
// ASCII.
std::u16string widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

bool runOn(const testing_support::PostgresServer& server, const std::string& database, const std::string& sql)
{
    plat::OdbcConnection connection;
    return connection.open(widen(server.connectionString(database))) && connection.execute(widen(sql));
}

// Holds an exclusive lock on a file of the services folder while it lives: the test programs
// that ctest runs side by side build the server's template one at a time.
class ServicesLock {
public:
    // The lock belongs to the open descriptor, so O_CLOEXEC keeps a program started meanwhile from
    // inheriting it and holding it longer. flock waits until the present holder lets go.
    explicit ServicesLock(const std::filesystem::path& path)
        : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd >= 0)
            (void)::flock(m_fd, LOCK_EX);
    }
    // Closing the descriptor releases the lock. The file stays, since removing it could let two
    // processes lock different files under one path.
    ~ServicesLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ServicesLock(const ServicesLock&) = delete;
    ServicesLock& operator=(const ServicesLock&) = delete;

private:
    int m_fd;
};

// Unique across the processes of all runs on one server: a database left behind by a test
// process that ended early must not meet a later process that was given the same id.
std::string uniqueName(const char* prefix)
{
    // The counter separates calls within a process, and the random number is drawn once per
    // process. With process id 4242 and random number 77, the second call with "bt_" gives
    // "bt_4242_77_2". Prefixes for server names must be lower case, as the name goes unquoted into
    // SQL.
    static std::atomic<int> s_counter { 0 };
    static const unsigned s_run = std::random_device {}();
    return std::string(prefix) + std::to_string(getpid()) + "_" + std::to_string(s_run) + "_" + std::to_string(++s_counter);
}

// A failed connection or query also answers false, which sends ensureTemplate on to a rebuild.
bool templateExists(const testing_support::PostgresServer& server)
{
    plat::OdbcConnection connection;
    plat::OdbcStatement statement;
    return connection.open(widen(server.connectionString(server.database)))
        && statement.execute(connection, widen(std::string("SELECT 1 FROM pg_database WHERE datname = '") + kTemplateName + "'"))
        && statement.fetch();
}

// The seeded template database of this server run, built by the first test that needs it. The
// marker outlives the server when the services folder is used again, so the server is asked too.
bool ensureTemplate(const testing_support::PostgresServer& server, std::string& error)
{
    // The caller must hold the ServicesLock, because the check, the drop and the build are
    // separate steps.
    std::filesystem::path ready = testing_support::servicesFolder() / "postgres-template.ready";
    if (std::filesystem::exists(ready) && templateExists(server))
        return true;
    (void)runOn(server, server.database, std::string("DROP DATABASE IF EXISTS ") + kTemplateName + " WITH (FORCE)");
    // The result of the drop is ignored: if an old template is still there, this statement fails
    // and reports it.
    if (!runOn(server, server.database, std::string("CREATE DATABASE ") + kTemplateName)) {
        error = "cannot create the template database";
        return false;
    }
    {
        // The block ends the connection before the template is copied; PostgreSQL refuses to copy
        // a database that has other sessions connected.
        vokDbADO db;
        db.setServerType(u"POSTGRES");
        if (db.OpenDatabase(vokString::fromUtf8(server.connectionString(kTemplateName)), 0, vokString()) != 1) {
            error = "cannot open the template database";
            return false;
        }
        buildDatabaseSchema(db);
        seedDatabase(db);
        (void)db.CloseDatabase();
    }
    // Written last, so a build that fails with no marker present leaves none, and the next caller
    // drops what was built and starts again.
    std::ofstream(ready) << "1\n";
    return true;
}

// An engine whose armed look-up or condition is refused (see BusinessDatabase::refuseLookUp and
// refuseCondition).
template <class Base>
class RefusingEngine : public Base {
public:
    RefusingEngine(BusinessDatabase::LookUpRefusal& refusal, BusinessDatabase::LookUpRefusal& conditionRefusal)
        : m_refusal(refusal)
        , m_conditionRefusal(conditionRefusal)
    {
    }

    int RecordsetAddFilterColumn(int id, vokString column, vokString comparison, vokString value, int asNumber,
        int valueIsColumn) override
    {
        // Conditions have their own count, so adding one never uses up an armed look-up refusal.
        if (strikes(m_conditionRefusal)) {
            m_text = vokString(u"The condition on ") + column + u" cannot be added.";
            // Base never sees the refused call, so the recordset is remembered here for
            // RecordsetGetLastErrorText to answer with the refusal's text.
            m_refused.insert(id);
            (void)this->SetLastError(m_text);
            return 0;
        }
        return Base::RecordsetAddFilterColumn(id, column, comparison, value, asNumber, valueIsColumn);
    }

    int RecordsetOpen(int id, vokString table) override
    {
        if (strikes()) {
            m_refused.insert(id);
            return refuse(table);
        }
        return Base::RecordsetOpen(id, table);
    }
    int RecordsetGetLastErrorText(int id, vokString* text) override
    {
        if (m_refused.count(id) && text) {
            *text = m_text;
            return 1;
        }
        return Base::RecordsetGetLastErrorText(id, text);
    }
    int RecordsetClose(int id) override
    {
        // Forgets the refusal with the recordset; otherwise a later one with the same id would
        // report the old text.
        m_refused.erase(id);
        return Base::RecordsetClose(id);
    }
    int GetSums(const SumsRequest& request, SumsResult* result) override
    {
        // There is no recordset id here, so the refusal is reported through SetLastError alone.
        return strikes() ? refuse(request.table) : Base::GetSums(request, result);
    }
    int GetLastRow(const LastRowRequest& request, LastRowResult* result) override
    {
        return strikes() ? refuse(request.table) : Base::GetLastRow(request, result);
    }
    int GetRows(const RowsRequest& request, RowsResult* result) override
    {
        return strikes() ? refuse(request.table) : Base::GetRows(request, result);
    }

private:
    bool strikes() { return strikes(m_refusal); }
    static bool strikes(BusinessDatabase::LookUpRefusal& refusal)
    {
        // With a countdown of 3, the first two calls lower it to 2 and 1 and pass; the third
        // lowers it to 0 and strikes. From then on it is not above 0, so calls pass until it is
        // armed again.
        if (refusal.countdown <= 0 || --refusal.countdown > 0)
            return false;
        refusal.struck = true;
        return true;
    }
    // SetLastError is reached through this because Base is a template parameter, and an
    // unqualified name would not be looked up in it.
    int refuse(const vokString& table)
    {
        m_text = vokString(u"Table ") + table + u" cannot be read.";
        (void)this->SetLastError(m_text);
        return 0;
    }

    // References into the owning BusinessDatabase, which can therefore arm a refusal after the
    // engine is built and must outlive it.
    BusinessDatabase::LookUpRefusal& m_refusal;
    BusinessDatabase::LookUpRefusal& m_conditionRefusal;
    std::set<int> m_refused;
    // One text for the whole engine, overwritten by each refusal.
    vokString m_text;
};

}

std::vector<Engine> allEngines()
{
    return { Engine::File, Engine::Postgres };
}

// GoogleTest builds test names from this, so the answers must be distinct and hold only letters,
// digits or underscores.
std::string engineName(const testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::File ? "File" : "Postgres";
}

BusinessDatabase::BusinessDatabase(Engine engine)
    : m_engine(engine)
{
    if (engine == Engine::File) {
        auto db = std::make_unique<RefusingEngine<vokDb>>(m_refusal, m_conditionRefusal);
        std::string path = "c:\\bt\\" + uniqueName("db") + ".vdb";
        if (!createSeededDatabase(*db, vokString::fromUtf8(path).getBuffer())) {
            m_error = "cannot create the file database " + path;
            return;
        }
        m_path = path;
        m_database = std::move(db);
    } else {
        auto server = testing_support::postgresServer();
        if (!server) {
            m_skipped = true;
            return;
        }
        std::string name = uniqueName("bt_");
        {
            // Held over the copy as well as the check, so that no other process rebuilds or
            // connects to the template in between. It is released before the new database is
            // opened.
            ServicesLock lock(testing_support::servicesFolder() / "postgres-template.lock");
            if (!ensureTemplate(*server, m_error))
                return;
            if (!runOn(*server, server->database, "CREATE DATABASE " + name + " TEMPLATE " + kTemplateName)) {
                m_error = "cannot copy the template database";
                return;
            }
        }
        // Set as soon as the copy exists, before it is opened, so the destructor drops it even
        // when opening fails.
        m_path = name;
        auto db = std::make_unique<RefusingEngine<vokDbADO>>(m_refusal, m_conditionRefusal);
        db->setServerType(u"POSTGRES");
        if (db->OpenDatabase(vokString::fromUtf8(server->connectionString(name)), 0, vokString()) != 1) {
            m_error = "cannot open the server database " + name;
            return;
        }
        m_database = std::move(db);
    }
    // Reached only on success; the early returns leave m_database null, which is what ok() tests.
    theApplication.setDatabase(m_database.get());
}

BusinessDatabase::~BusinessDatabase()
{
    // Another BusinessDatabase may have been installed since, and its pointer must stay.
    if (theApplication.getDatabase() == m_database.get())
        theApplication.setDatabase(nullptr);
    if (m_database)
        (void)m_database->CloseDatabase();
    m_database.reset();
    // Comes after the engine is closed and destroyed. An empty m_path means no copy was made, and
    // FORCE ends sessions still connected to it.
    if (m_engine == Engine::Postgres && !m_path.empty()) {
        if (auto server = testing_support::postgresServer())
            (void)runOn(*server, server->database, "DROP DATABASE IF EXISTS " + m_path + " WITH (FORCE)");
    }
}

void BusinessDatabase::refuseLookUp(int k)
{
    // Disarming with 0 leaves struck as it was, so a sweep can disarm first and ask afterwards.
    // For work with three look-ups, runs 1 to 3 strike; run 4 ends with the countdown at 1 and
    // struck false, which stops the sweep at 4.
    m_refusal.countdown = k;
    if (k > 0)
        m_refusal.struck = false;
}

void BusinessDatabase::refuseCondition(int k)
{
    m_conditionRefusal.countdown = k;
    if (k > 0)
        m_conditionRefusal.struck = false;
}

bool BusinessDatabase::reopen()
{
    // The same engine object is closed and opened again, so the application's pointer and any
    // armed refusal stay valid.
    if (!m_database || m_database->CloseDatabase() != 1)
        return false;
    vokString target;
    if (m_engine == Engine::File) {
        target = vokString::fromUtf8(m_path);
    } else {
        auto server = testing_support::postgresServer();
        if (!server)
            return false;
        target = vokString::fromUtf8(server->connectionString(m_path));
    }
    return m_database->OpenDatabase(target, 0, vokString()) == 1;
}

bool BusinessDatabase::reopenThroughPort(const std::string& port)
{
    auto server = testing_support::postgresServer();
    // Closing is the last test in the chain: a call for the file engine or without a server
    // answers false with the connection still open.
    if (!m_database || m_engine != Engine::Postgres || !server || m_database->CloseDatabase() != 1)
        return false;
    if (!port.empty())
        server->port = port;
    return m_database->OpenDatabase(vokString::fromUtf8(server->connectionString(m_path)), 0, vokString()) == 1;
}

// Uses a connection of its own, so it sees only what the engine has committed. An empty answer can
// mean no rows, the file engine, no server or a failed statement.
std::vector<std::string> BusinessDatabase::query(const std::string& sql) const
{
    std::vector<std::string> values;
    auto server = testing_support::postgresServer();
    if (m_engine != Engine::Postgres || !server)
        return values;
    plat::OdbcConnection connection;
    if (!connection.open(widen(server->connectionString(m_path))))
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
