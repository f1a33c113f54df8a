// vokgas-createdb [--force | --if-missing] [WINDOWS-PATH]: creates a file database with every
// table, column and seed row, at the edition's default path or the one given, and prints where it
// wrote it. An existing database is left alone unless --force is given, and even then while a
// program has it open; a path must name a file. Without a path, a settings file that keeps the
// data on an SQL server (SqlDb=Y) means no file database is wanted: none is created.
// --if-missing creates the database only when it is wanted and not there yet, and is silent
// otherwise, as the start script asks for it before each start.

#include "data/vokDb.h"
#include "framework/vokApplication.h"
#include "framework/vokString.h"
#include "platform/Errors.h"
#include "platform/FileDriver.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "schema/DatabaseSchema.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char kDefaultDatabase[] = "C:\\vokGas\\vokGas.vdb";
constexpr char16_t kSettingsFile[] = u"C:\\vokGas\\vokGas.ini";
constexpr const char16_t* kDatabaseExtensions[] = { u".vdb", u".vwr", u".log" };

vokDatabase* s_database { nullptr };
vokDatabase* createdDatabase() { return s_database; }

int usage()
{
    std::fprintf(stderr, "usage: vokgas-createdb [--force | --if-missing] [WINDOWS-PATH]\n");
    return 2;
}

std::string lastErrorOf(vokDatabase& database)
{
    vokString text;
    database.GetLastErrorText(&text);
    return text.toUtf8();
}

// The platform's text for the last error, without its line end.
std::string platformErrorText()
{
    char16_t buffer[256] {};
    plat::DWORD length = plat::FormatMessageW(plat::FORMAT_MESSAGE_FROM_SYSTEM, nullptr, plat::GetLastError(),
        plat::MAKELANGID(plat::LANG_NEUTRAL, plat::SUBLANG_DEFAULT), buffer, std::size(buffer), nullptr);
    while (length > 0 && (buffer[length - 1] == u'\r' || buffer[length - 1] == u'\n'))
        buffer[--length] = 0;
    return vokString(buffer).toUtf8();
}

// Each folder above the file, created when missing.
bool createFolders(const plat::WindowsPath& file)
{
    plat::WindowsPath folder = file;
    folder.trailingSeparator = false;
    std::vector<std::u16string> components = std::move(folder.components);
    components.pop_back();
    folder.components.clear();
    for (auto& component : components) {
        folder.components.push_back(std::move(component));
        if (!plat::CreateDirectoryW(folder.text().c_str(), nullptr) && plat::GetLastError() != plat::ERROR_ALREADY_EXISTS)
            return false;
    }
    return true;
}

// The engine names its data file after the path without its extension.
std::u16string dataFilePath(const std::u16string& path)
{
    std::size_t name = path.find_last_of(u"\\/:");
    std::size_t dot = path.find_last_of(u'.');
    std::u16string stem = dot != std::u16string::npos && (name == std::u16string::npos || dot > name)
        ? path.substr(0, dot)
        : path;
    return stem + u".vdb";
}

// The engine names its files after the last name of the path without its extension: "C:",
// "C:\" and "C:\.vdb" leave it nothing but the extensions.
bool namesAFile(const std::u16string& path)
{
    std::size_t separator = path.find_last_of(u"\\/:");
    std::u16string name = separator == std::u16string::npos ? path : path.substr(separator + 1);
    std::u16string stem = name.substr(0, name.find_last_of(u'.'));
    return stem.find_first_not_of(u'.') != std::u16string::npos;
}

// True when the program's settings file keeps the data on an SQL server.
bool settingsUseSqlServer()
{
    vokString connection;
    vokString server;
    vokString dialect;
    int multiUser = 0;
    int sqlDatabase = 0;
    int rebuild = 0;
    return readConnectionSettings(kSettingsFile, connection, multiUser, server, sqlDatabase, dialect, rebuild) == 1
        && sqlDatabase == 1;
}

// The settings file as the Windows path and the host path it maps to.
std::string settingsFileText()
{
    std::string text = vokString(kSettingsFile).toUtf8();
    std::optional<plat::HostPath> host = plat::mapPath(kSettingsFile);
    return host ? text + " (" + host->path.string() + ")" : text;
}

// The engine holds its data file open without sharing, which every process sees through the
// file's lock: while the returned handle is open, no program can open the database. The handle
// lets this process delete the file.
plat::HANDLE openUnshared(const std::u16string& windowsPath)
{
    return plat::CreateFileW(windowsPath.c_str(), plat::GENERIC_READ | plat::GENERIC_WRITE, plat::FILE_SHARE_DELETE,
        nullptr, plat::OPEN_EXISTING, plat::FILE_ATTRIBUTE_NORMAL, plat::INVALID_HANDLE_VALUE);
}

// The command line: --force, --if-missing and one path at the most; false for anything else.
struct Options {
    bool force { false };
    bool ifMissing { false };
    const char* argument { nullptr };
};

bool readOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--force") == 0)
            options.force = true;
        else if (std::strcmp(argv[i], "--if-missing") == 0)
            options.ifMissing = true;
        else if (argv[i][0] == '-' || options.argument)
            return false;
        else
            options.argument = argv[i];
    }
    return !(options.force && options.ifMissing);
}

// The old data file's companions go while this process keeps every other one out; false, with
// what stopped it said, when the file is open elsewhere or a companion stays.
bool removeOldDatabase(const plat::HostPath& host, const std::u16string& dataFile, const std::string& where)
{
    plat::HANDLE unshared = openUnshared(host.windows.text());
    if (unshared == plat::INVALID_HANDLE_VALUE) {
        if (plat::GetLastError() == plat::ERROR_SHARING_VIOLATION)
            std::fprintf(stderr,
                "vokgas-createdb: %s is open in a running program; close the program first. Nothing was "
                "changed.\n",
                where.c_str());
        else
            std::fprintf(stderr, "vokgas-createdb: cannot replace %s: %s. Nothing was changed.\n", where.c_str(),
                platformErrorText().c_str());
        return false;
    }
    for (const char16_t* extension : kDatabaseExtensions) {
        std::u16string companion = dataFile.substr(0, dataFile.size() - 4) + extension;
        if (!plat::DeleteFileW(companion.c_str()) && plat::GetLastError() != plat::ERROR_FILE_NOT_FOUND) {
            std::fprintf(stderr, "vokgas-createdb: cannot remove %s: %s\n",
                vokString(companion.c_str()).toUtf8().c_str(), platformErrorText().c_str());
            plat::CloseHandle(unshared);
            return false;
        }
    }
    plat::CloseHandle(unshared);
    return true;
}

// The new database with its schema and seed rows, written in one transaction; the program's
// exit code.
int buildDatabase(const plat::HostPath& host, const std::string& where)
{
    vokDb database;
    const vokString path(host.windows.text().c_str());
    if (!database.CreateDatabase(vokString(), path, vokString()) || !database.OpenDatabase(path, 0, vokString())) {
        std::fprintf(stderr, "vokgas-createdb: cannot create %s: %s\n", where.c_str(), lastErrorOf(database).c_str());
        return 1;
    }
    // The new database is the one the upgrade step sees; a fresh one holds nothing to upgrade.
    s_database = &database;
    setApplicationDatabaseProvider(createdDatabase);
    // The schema and the seed rows are one transaction: they reach the disk by the commit's
    // sync, not a sync per table and column.
    constexpr int kBuildTransaction = 1;
    bool begun = database.BeginTransaction(kBuildTransaction) == 1;
    buildDatabaseSchema(database);
    seedDatabase(database);
    setApplicationDatabaseProvider(nullptr);
    if (!begun || !database.CommitTransaction(kBuildTransaction)) {
        std::fprintf(stderr, "vokgas-createdb: cannot write %s: %s\n", where.c_str(), lastErrorOf(database).c_str());
        return 1;
    }
    if (!database.CloseDatabase()) {
        std::fprintf(stderr, "vokgas-createdb: cannot close %s: %s\n", where.c_str(), lastErrorOf(database).c_str());
        return 1;
    }
    std::printf("vokgas-createdb: created %s\n", where.c_str());
    return 0;
}

}

int main(int argc, char** argv)
{
    Options options;
    if (!readOptions(argc, argv, options))
        return usage();
    if (!options.argument && settingsUseSqlServer()) {
        if (options.ifMissing)
            return 0;
        std::fprintf(stderr,
            "vokgas-createdb: the settings file %s keeps the data on an SQL server (SqlDb=Y), so no file "
            "database is created; give a path to create one all the same\n",
            settingsFileText().c_str());
        return 1;
    }

    vokString windowsPath = vokString::fromUtf8(options.argument ? options.argument : kDefaultDatabase);
    if (!namesAFile(windowsPath.getBuffer())) {
        std::fprintf(stderr, "vokgas-createdb: %s names no database file (for example C:\\vokGas\\vokGas.vdb)\n",
            windowsPath.toUtf8().c_str());
        return 1;
    }
    std::u16string dataFile = dataFilePath(windowsPath.getBuffer());
    std::optional<plat::HostPath> host = plat::mapPath(dataFile);
    if (!host || host->kind != plat::HostPathKind::File) {
        std::fprintf(stderr, "vokgas-createdb: cannot use %s: %s\n", windowsPath.toUtf8().c_str(),
            host ? "it names a device" : platformErrorText().c_str());
        return 1;
    }
    std::string where = vokString(host->windows.text().c_str()).toUtf8() + " (" + host->path.string() + ")";

    // Everything goes through the platform's file calls, which keep to the root and create
    // folders and files for their owner only: the database holds password hashes.
    plat::FileStatus status;
    if (plat::fileDriver().status(host->path, status) == 0) {
        if (options.ifMissing)
            return 0;
        if (!options.force) {
            std::fprintf(stderr, "vokgas-createdb: %s already exists; --force replaces it\n", where.c_str());
            return 1;
        }
        // The write file and the log belong to the program that has the database open: they go
        // only while this process keeps every other one out.
        if (!removeOldDatabase(*host, dataFile, where))
            return 1;
    }
    if (!createFolders(host->windows)) {
        std::fprintf(stderr, "vokgas-createdb: cannot create the folder of %s: %s\n", where.c_str(),
            platformErrorText().c_str());
        return 1;
    }

    return buildDatabase(*host, where);
}
