/*
 * Runs the database creation tool as a child process through the shell and judges it by its exit
 * code, its printed text and the files it leaves under the test root. Each test asks for a path in
 * drive form and looks for the result in lower case below a folder named after the drive letter.
 * In these tests 0 means success or nothing to do, 1 a refusal and 2 arguments that cannot be
 * accepted. Where the content matters, the test also opens the database in its own process through
 * vokDb.
 */
#include "DatabaseRows.h"

#include "data/vokDb.h"
#include "framework/vokString.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

// An exitCode of -1 means that the command could not be started or did not exit normally, so it
// matches none of the codes the tests expect.
struct ToolRun {
    int exitCode;
    std::string output;
};

// Runs the command under the test's root folder, collecting stdout and stderr.
ToolRun runTool(const std::string& arguments)
{
    // The arguments reach the shell as they stand. A test must put its own single quotes around a
    // path with backslashes, while "a b" arrives as two separate arguments.
    std::string command = "'" VOKGAS_CREATEDB "' " + arguments + " 2>&1";
    ToolRun run { -1, {} };
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[512];
    // A line longer than 511 characters comes in pieces that are simply joined. Reading up to the
    // end of the output comes before pclose, which waits for the tool to exit.
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    int status = pclose(pipe);
    // pclose returns a wait status and not the exit code itself, so the code has to be extracted.
    // A tool killed by a signal has no exit code and is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Reads the raw bytes, so two results can be compared exactly. A file that cannot be opened gives
// an empty string, so the result means something only once the file is known to exist.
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
    // The refused run must leave the old file as it was, byte for byte.
    EXPECT_EQ(contentOf(file), created);

    ToolRun forced = runTool("--force");
    EXPECT_EQ(forced.exitCode, 0) << forced.output;
    // Only the length is compared here: a forced run may write other bytes, but must produce a
    // file as long as the first one.
    EXPECT_EQ(contentOf(file).size(), created.size());

    EXPECT_EQ(runTool("--bogus").exitCode, 2);
    EXPECT_EQ(runTool("a b").exitCode, 2);
}

TEST(CreateDbToolTest, ForceLeavesADatabaseThatAProgramHasOpen)
{
    const std::filesystem::path folder = testing_support::testRoot() / "c" / "vokgas";
    // Using --force for the setup makes it work whether or not a database is already at the
    // default path.
    ToolRun created = runTool("--force");
    ASSERT_EQ(created.exitCode, 0) << created.output;

    // This process stands for the running program: the engine holds its files as it does there.
    vokDb program;
    ASSERT_TRUE(program.OpenDatabase(u"C:\\vokGas\\vokGas.vdb", 0, vokString()));
    // The snapshot is taken after the opening, so a change made by opening the file would not be
    // blamed on the tool.
    const std::string data = contentOf(folder / "vokgas.vdb");
    // The program makes its write file and log at their first write: as it has written both.
    for (const char* companion : { "vokgas.vwr", "vokgas.log" })
        std::ofstream(folder / companion) << "written";

    ToolRun refused = runTool("--force");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("is open in a running program"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("Nothing was changed."), std::string::npos) << refused.output;
    EXPECT_EQ(contentOf(folder / "vokgas.vdb"), data);
    EXPECT_TRUE(std::filesystem::exists(folder / "vokgas.vwr"));
    EXPECT_TRUE(std::filesystem::exists(folder / "vokgas.log"));
    // The connection opened before the refused run must still answer, not just find its files in
    // place.
    std::vector<vokString> tables;
    EXPECT_TRUE(program.getTablesList(&tables));
    EXPECT_EQ(tables.size(), 86u);
    ASSERT_TRUE(program.CloseDatabase());

    // The same command succeeds once the database is closed, which ties the refusal above to the
    // open database.
    ToolRun replaced = runTool("--force");
    EXPECT_EQ(replaced.exitCode, 0) << replaced.output;
}

TEST(CreateDbToolTest, RefusesAPathWithoutAFileName)
{
    const std::filesystem::path drive = testing_support::testRoot() / "c";
    // These cover a bare drive, a path ending in a separator, a name that is only an extension,
    // and a last part that leads back to the parent folder.
    const char* const paths[] = { "C:", "'C:\\'", "C:/", "'C:\\vokgas\\'", "'C:\\.vdb'", "'C:\\vokgas\\..'" };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        ToolRun run = runTool(path);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find("names no database file"), std::string::npos) << run.output;
    }
    // Nothing hidden was left behind: no file of the engine without a name.
    std::error_code error;
    // With the error code, a missing drive folder gives an empty walk instead of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive, error))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST(CreateDbToolTest, CreatesAGivenPathWithEveryTableAndSeedRow)
{
    const std::filesystem::path root = testing_support::testRoot();
    EXPECT_EQ(runTool("'D:\\Shop\\Books.vdb'").exitCode, 1); // no drive D yet
    // A path that climbs above the drive and a Windows device name are well-formed arguments, so
    // they are refused with 1 and not with 2.
    EXPECT_EQ(runTool("'C:\\..\\..\\Books.vdb'").exitCode, 1);
    EXPECT_EQ(runTool("COM1").exitCode, 1);
    // Only the folder for the drive is made here. The same command that failed above must now
    // succeed and create the "shop" folder itself.
    std::filesystem::create_directories(root / "d");
    ToolRun run = runTool("'D:\\Shop\\Books.vdb'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::filesystem::path file = root / "d" / "shop" / "books.vdb";
    ASSERT_TRUE(std::filesystem::exists(file)) << run.output;
    // The database holds password hashes: it and the folder made for it are the owner's alone.
    auto mode = [](const std::filesystem::path& path) {
        struct stat info { };
        // The mask drops the file type bits, so a regular file with mode 0100600 gives 0600. A
        // failed stat gives 0777, which equals neither expected mode and so fails the test.
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0777u;
    };
    EXPECT_EQ(mode(root / "d" / "shop"), 0700u);
    EXPECT_EQ(mode(file), 0600u);

    vokDb database;
    ASSERT_TRUE(database.OpenDatabase("D:\\Shop\\Books.vdb", 0, vokString()));
    std::vector<vokString> tables;
    ASSERT_TRUE(database.getTablesList(&tables));
    EXPECT_EQ(tables.size(), 86u); // with the locations table
    // readColumn returns one value per row, so its size is the row count. A table that cannot be
    // opened counts as 0 and fails as well.
    EXPECT_EQ(readColumn(database, "identitykeys", "keyname").size(), 28u);
    EXPECT_EQ(readColumn(database, "application_tasks", "application_task_name").size(), 80u);
    EXPECT_EQ(readColumn(database, "states", "abbreviation").size(), 51u);
    EXPECT_TRUE(database.CloseDatabase());
}

TEST(CreateDbToolTest, MakesNoFileDatabaseForSettingsThatKeepTheDataOnAnSqlServer)
{
    const std::filesystem::path folder = testing_support::testRoot() / "c" / "vokgas";
    const std::filesystem::path file = folder / "vokgas.vdb";
    // A default database may be there already. It has to go, or the later check that none was
    // created would prove nothing.
    std::filesystem::remove(file);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "vokgas.ini") << "[CONNECTIONTYPE]\nSqlDb=Y\nSqlDialect=POSTGRES\n[Connection]\n"
                                            "ConnectionString=Driver=PostgreSQL Unicode;Server=127.0.0.1;\n";

    // With these settings --if-missing has nothing to do and ends silently with success, while a
    // plain request is refused with a message that names the settings file.
    ToolRun quiet = runTool("--if-missing");
    EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
    ToolRun asked = runTool("");
    EXPECT_EQ(asked.exitCode, 1);
    EXPECT_NE(asked.output.find("SQL server"), std::string::npos) << asked.output;
    EXPECT_NE(asked.output.find((folder / "vokgas.ini").string()), std::string::npos) << asked.output;
    EXPECT_FALSE(std::filesystem::exists(file)) << "an unused file database beside the settings";
    ToolRun given = runTool("'C:\\vokGas\\Spare.vdb'");
    EXPECT_EQ(given.exitCode, 0) << "a path given is created all the same: " << given.output;

    // Settings of the file database: --if-missing creates it once and leaves it after.
    std::ofstream(folder / "vokgas.ini") << "[CONNECTIONTYPE]\nSqlDb=N\n";
    ToolRun first = runTool("--if-missing");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string created = contentOf(file);
    // The file exists now, so this run succeeds without output, where a plain run would end with
    // 1.
    ToolRun again = runTool("--if-missing");
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output, "");
    EXPECT_EQ(contentOf(file), created);
    EXPECT_EQ(runTool("--force --if-missing").exitCode, 2);
    // The settings would otherwise still be there for a later test that uses the default path.
    std::filesystem::remove(folder / "vokgas.ini");
}
