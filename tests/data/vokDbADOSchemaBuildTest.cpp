// The application's whole schema and seed rows built on the PostgreSQL test server.

#include "data/vokDbADO.h"

#include "AdoTestServer.h"
#include "schema/DatabaseSchema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every column of every table, with its type and length, and every table's row count.
std::vector<std::string> snapshot(const AdoScratchDatabase& database)
{
    std::vector<std::string> lines = queryOnServer(database,
        "SELECT table_name || '.' || column_name || ' ' || data_type || '(' || "
        "coalesce(character_maximum_length::text, '') || ')' FROM information_schema.columns "
        "WHERE table_schema = 'public' ORDER BY table_name, ordinal_position");
    std::vector<std::string> tables = queryOnServer(database,
        "SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' ORDER BY table_name");
    for (const std::string& table : tables) {
        std::vector<std::string> count = queryOnServer(database, "SELECT count(*) FROM " + table);
        lines.push_back(table + " rows " + (count.empty() ? "?" : count[0]));
    }
    return lines;
}

}

TEST(vokDbADOSchemaBuildTest, WholeSchemaBuildsAndSeedsOnceOnPostgres)
{
    VOKGAS_REQUIRE_POSTGRES(server);
    AdoScratchDatabase database(server);
    ASSERT_TRUE(database.ok());
    std::vector<std::string> first;
    {
        vokDbADO db;
        openPostgres(db, database);
        buildDatabaseSchema(db);
        seedDatabase(db);
        first = snapshot(database);
        db.CloseDatabase();
    }
    ASSERT_GT(first.size(), 200u);
    EXPECT_EQ(queryOnServer(database, "SELECT count(*) > 0 FROM identitykeys"), std::vector<std::string> { "1" });
    EXPECT_EQ(queryOnServer(database, "SELECT count(*) > 0 FROM states"), std::vector<std::string> { "1" });
    // Every seeded row has its key.
    EXPECT_EQ(queryOnServer(database, "SELECT count(*) FROM identitykeys WHERE vokuid IS NULL OR length(vokuid) <> 22"),
        std::vector<std::string> { "0" });
    {
        vokDbADO db;
        openPostgres(db, database);
        buildDatabaseSchema(db);
        seedDatabase(db);
        db.CloseDatabase();
    }
    EXPECT_EQ(snapshot(database), first);
}
