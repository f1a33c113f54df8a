#include "DatabaseRows.h"

#include "data/vokDb.h"
#include "framework/vokString.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace {

struct ToolRun {
    int exitCode;
    std::string output;
};

// Runs the command under the test's root folder, collecting stdout and stderr.
ToolRun runTool(const std::string& arguments)
{
    std::string command = "'" VOKGAS_CREATEDB "' " + arguments + " 2>&1";
    ToolRun run { -1, {} };
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

}

TEST(CreateDbToolTest, CreatesTheDefaultDatabaseOnceAndReplacesItOnlyWhenForced)
{
    const std::filesystem::path root = testing_support::testRoot();
    const std::filesystem::path file = root / "c" / "vokgas" / "vokgas.vdb";

    ToolRun first = runTool("");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find(file.string()), std::string::npos) << first.output;
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string created = contentOf(file);

    ToolRun again = runTool("");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.output.find("already exists"), std::string::npos) << again.output;
    EXPECT_EQ(contentOf(file), created);

    ToolRun forced = runTool("--force");
    EXPECT_EQ(forced.exitCode, 0) << forced.output;
    EXPECT_EQ(contentOf(file).size(), created.size());

    EXPECT_EQ(runTool("--bogus").exitCode, 2);
    EXPECT_EQ(runTool("a b").exitCode, 2);
}

TEST(CreateDbToolTest, CreatesAGivenPathWithEveryTableAndSeedRow)
{
    const std::filesystem::path root = testing_support::testRoot();
    EXPECT_EQ(runTool("'D:\\Shop\\Books.vdb'").exitCode, 1); // no drive D yet
    EXPECT_EQ(runTool("'C:\\..\\..\\Books.vdb'").exitCode, 1);
    EXPECT_EQ(runTool("COM1").exitCode, 1);
    std::filesystem::create_directories(root / "d");
    ToolRun run = runTool("'D:\\Shop\\Books.vdb'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::filesystem::path file = root / "d" / "shop" / "books.vdb";
    ASSERT_TRUE(std::filesystem::exists(file)) << run.output;

    vokDb database;
    ASSERT_TRUE(database.OpenDatabase("D:\\Shop\\Books.vdb", 0, vokString()));
    std::vector<vokString> tables;
    ASSERT_TRUE(database.getTablesList(&tables));
    EXPECT_EQ(tables.size(), 86u); // with the locations table
    EXPECT_EQ(readColumn(database, "identitykeys", "keyname").size(), 28u);
    EXPECT_EQ(readColumn(database, "application_tasks", "application_task_name").size(), 80u);
    EXPECT_EQ(readColumn(database, "states", "abbreviation").size(), 51u);
    EXPECT_TRUE(database.CloseDatabase());
}
