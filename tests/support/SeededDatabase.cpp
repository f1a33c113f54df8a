/*
 * Builds a database with schema and seed data at a Windows-style path, and reads or writes files
 * under such paths by mapping them to the host first. The installed variant also registers itself
 * as the application's database for its lifetime.
 */
#include "support/SeededDatabase.h"

#include "framework/vokApplication.h"
#include "platform/Paths.h"
#include "schema/DatabaseSchema.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

std::optional<std::filesystem::path> hostPath(const char16_t* windowsPath)
{
    std::optional<plat::HostPath> host = plat::mapPath(windowsPath);
    if (!host)
        return std::nullopt;
    // A failure here is left to show up when the file itself is opened.
    std::error_code ignored;
    std::filesystem::create_directories(host->path.parent_path(), ignored);
    return host->path;
}

}

bool createSeededDatabase(vokDb& database, const char16_t* windowsPath)
{
    // Called for its side effect too: the parent folder must exist before the database is created.
    if (!hostPath(windowsPath))
        return false;
    if (database.CreateDatabase(vokString(), windowsPath, vokString()) != 1
        || database.OpenDatabase(windowsPath, 0, vokString()) != 1)
        return false;
    // One transaction, as vokgas-createdb makes it: one sync at the commit, not one per table
    // and column.
    constexpr int kBuildTransaction = 1;
    if (database.BeginTransaction(kBuildTransaction) != 1)
        return false;
    buildDatabaseSchema(database);
    seedDatabase(database);
    return database.CommitTransaction(kBuildTransaction) == 1;
}

std::string readWindowsFile(const char16_t* windowsPath)
{
    std::optional<std::filesystem::path> path = hostPath(windowsPath);
    if (!path)
        return {};
    // A file that cannot be opened reads as empty text, the same as an empty one.
    std::ifstream file(*path);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

bool writeWindowsFile(const char16_t* windowsPath, const std::string& content)
{
    std::optional<std::filesystem::path> path = hostPath(windowsPath);
    if (!path)
        return false;
    std::ofstream file(*path, std::ios::trunc);
    file << content;
    return static_cast<bool>(file);
}

InstalledSeededDatabase::InstalledSeededDatabase(const char16_t* windowsPath)
{
    m_ready = createSeededDatabase(*this, windowsPath);
    // Registered even when building failed, so m_ready tells whether it is usable.
    theApplication.setDatabase(this);
}

InstalledSeededDatabase::~InstalledSeededDatabase()
{
    // Unregistered before closing, so the application never holds a closed or destroyed database.
    theApplication.setDatabase(nullptr);
    if (IsConnected())
        (void)CloseDatabase();
}
