// vokgas-createdb [--force] [WINDOWS-PATH]: creates a file database with every table, column
// and seed row, at the edition's default path or the one given, and prints where it wrote it.
// An existing database is left alone unless --force is given.

#include "data/vokDb.h"
#include "framework/vokString.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "schema/DatabaseSchema.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr char kDefaultDatabase[] = "C:\\vokGas\\vokGas.vdb";
constexpr const char* kDatabaseExtensions[] = { ".vdb", ".vwr", ".log" };

vokDatabase* s_database { nullptr };
vokDatabase* createdDatabase() { return s_database; }

int usage()
{
    std::fprintf(stderr, "usage: vokgas-createdb [--force] [WINDOWS-PATH]\n");
    return 2;
}

std::string lastErrorOf(vokDatabase& database)
{
    vokString text;
    (void)database.GetLastErrorText(&text);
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

}

int main(int argc, char** argv)
{
    bool force = false;
    const char* argument = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--force") == 0)
            force = true;
        else if (argv[i][0] == '-' || argument)
            return usage();
        else
            argument = argv[i];
    }

    vokString windowsPath = vokString::fromUtf8(argument ? argument : kDefaultDatabase);
    std::u16string dataFile = dataFilePath(windowsPath.getBuffer());
    std::optional<plat::HostPath> host = plat::mapPath(dataFile);
    if (!host || host->kind != plat::HostPathKind::File) {
        std::fprintf(stderr, "vokgas-createdb: cannot use %s: %s\n", windowsPath.toUtf8().c_str(),
            host ? "it names a device" : platformErrorText().c_str());
        return 1;
    }
    std::string where = vokString(host->windows.text().c_str()).toUtf8() + " (" + host->path.string() + ")";

    std::error_code error;
    if (std::filesystem::exists(host->path, error)) {
        if (!force) {
            std::fprintf(stderr, "vokgas-createdb: %s already exists; --force replaces it\n", where.c_str());
            return 1;
        }
        for (const char* extension : kDatabaseExtensions) {
            std::filesystem::path companion = host->path;
            std::filesystem::remove(companion.replace_extension(extension), error);
        }
    }
    std::filesystem::create_directories(host->path.parent_path(), error);

    vokDb database;
    const vokString path(host->windows.text().c_str());
    if (!database.CreateDatabase(vokString(), path, vokString()) || !database.OpenDatabase(path, 0, vokString())) {
        std::fprintf(stderr, "vokgas-createdb: cannot create %s: %s\n", where.c_str(), lastErrorOf(database).c_str());
        return 1;
    }
    // The new database is the one the upgrade step sees; a fresh one holds nothing to upgrade.
    s_database = &database;
    setApplicationDatabaseProvider(createdDatabase);
    buildDatabaseSchema(database);
    seedDatabase(database);
    setApplicationDatabaseProvider(nullptr);
    if (!database.CloseDatabase()) {
        std::fprintf(stderr, "vokgas-createdb: cannot close %s: %s\n", where.c_str(), lastErrorOf(database).c_str());
        return 1;
    }
    std::printf("vokgas-createdb: created %s\n", where.c_str());
    return 0;
}
