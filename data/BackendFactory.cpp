/*
 * Makes the file engine's or the SQL server's database object and hands its ownership to the
 * caller.
 */
#include "data/BackendFactory.h"

#include "data/vokDb.h"
#include "data/vokDbADO.h"

std::unique_ptr<vokDatabase> createBackend(int sqlDatabase, const vokString& sqlDialect)
{
    if (!sqlDatabase)
        return std::make_unique<vokDb>();
    auto server = std::make_unique<vokDbADO>();
    server->setServerType(sqlDialect);
    return server;
}
