#pragma once

// A seeded file database at a Windows path below the test root, and small file helpers.

#include "data/vokDb.h"

#include <string>

// Creates the database with every table and seed row and leaves it open; false on failure.
bool createSeededDatabase(vokDb& database, const char16_t* windowsPath);

// A seeded database at the Windows path, the application's for its life: a test's subclass makes
// the calls it overrides fail.
class InstalledSeededDatabase : public vokDb {
public:
    explicit InstalledSeededDatabase(const char16_t* windowsPath);
    ~InstalledSeededDatabase() override;
    InstalledSeededDatabase(const InstalledSeededDatabase&) = delete;
    InstalledSeededDatabase& operator=(const InstalledSeededDatabase&) = delete;

    bool ready() const { return m_ready; }

private:
    bool m_ready { false };
};

// The content of a file at a Windows path; empty when it cannot be read.
std::string readWindowsFile(const char16_t* windowsPath);
bool writeWindowsFile(const char16_t* windowsPath, const std::string& content);
