/*
 * Reads the test server's settings from a file of NAME=value lines and builds connection strings
 * from them; a missing file or setting gives an empty result.
 */
#include "support/PostgresServer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace testing_support {

std::string PostgresServer::connectionString(const std::string& databaseName) const
{
    return "Driver=" + driver + ";Server=127.0.0.1;Port=" + port + ";Database=" + databaseName + ";Uid=" + user
        + ";Pwd=" + password + ";";
}

std::filesystem::path servicesFolder()
{
    // A variable set to an empty text counts as unset.
    if (const char* services = std::getenv("VOKGAS_SERVICES_DIR"); services && *services)
        return services;
    return VOKGAS_BUILD_SERVICES_DIR;
}

std::optional<PostgresServer> postgresServer()
{
    std::ifstream file(servicesFolder() / "postgres.env");
    if (!file)
        return std::nullopt;
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(file, line);) {
        // Splits at the first equals sign, so "A=b=c" gives "A" the value "b=c".
        auto equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    PostgresServer server { values["VOKGAS_PG_DRIVER"], values["VOKGAS_PG_PORT"], values["VOKGAS_PG_USER"],
        values["VOKGAS_PG_PASSWORD"], values["VOKGAS_PG_DATABASE"] };
    // An absent name reads as empty text. The password alone may be empty.
    if (server.driver.empty() || server.port.empty() || server.user.empty() || server.database.empty())
        return std::nullopt;
    return server;
}

}
