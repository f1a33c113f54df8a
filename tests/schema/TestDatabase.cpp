/*
 * Creates the database for a schema test and closes or reopens it; an empty m_path marks the fake,
 * for which both calls just report success.
 */
#include "TestDatabase.h"

#include "data/vokDb.h"
#include "framework/vokString.h"
#include "platform/Files.h"

std::string backendName(Backend backend)
{
    return backend == Backend::Fake ? "Fake" : "FileEngine";
}

TestDatabase::TestDatabase(Backend backend)
{
    if (backend == Backend::Fake) {
        m_database = std::make_unique<FakeDatabase>();
        return;
    }
    // Gives each file database of this process its own path: db1.vdb, then db2.vdb.
    static int s_counter { 0 };
    m_path = "C:\\schematests\\db" + std::to_string(++s_counter) + ".vdb";
    (void)plat::CreateDirectoryW(u"C:\\schematests", nullptr);
    auto file = std::make_unique<vokDb>();
    const vokString path = vokString::fromUtf8(m_path);
    (void)file->CreateDatabase(vokString(), path, vokString());
    (void)file->OpenDatabase(path, 0, vokString());
    m_database = std::move(file);
}

TestDatabase::~TestDatabase()
{
    if (!m_path.empty() && m_database->IsConnected())
        (void)m_database->CloseDatabase();
}

bool TestDatabase::close()
{
    return m_path.empty() || m_database->CloseDatabase();
}

bool TestDatabase::reopen()
{
    // An already closed database goes straight to the open; a failed close returns false without
    // trying it.
    return m_path.empty()
        || ((!m_database->IsConnected() || m_database->CloseDatabase())
            && m_database->OpenDatabase(vokString::fromUtf8(m_path), 0, vokString()));
}
