#pragma once

// A fresh, connected, empty database of a chosen back end for the schema tests: the in-memory
// fake, or a file database in its own file below the test root.

#include "FakeDatabase.h"

#include <memory>
#include <ostream>
#include <string>

class vokDb;

enum class Backend {
    Fake,
    FileEngine,
};

std::string backendName(Backend backend);

class TestDatabase {
public:
    explicit TestDatabase(Backend backend);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    vokDatabase& database() { return *m_database; }
    // The Windows path of the file database; empty for the fake.
    const std::string& path() const { return m_path; }
    // Closes and opens the file database again; nothing for the fake.
    bool reopen();
    bool close();

private:
    std::unique_ptr<vokDatabase> m_database;
    std::string m_path;
};

inline void PrintTo(Backend backend, std::ostream* out)
{
    *out << backendName(backend);
}
