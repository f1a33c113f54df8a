// The program run as a user runs it: where no display can be opened, and on a real display
// (Xvfb) that a signal asks it to leave.

#include "platform/Paths.h"
#include "support/SeededDatabase.h"
#include "support/TestSupport.h"
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves the declaration of this variable to the program; startProgram copies the
// environment from it.
extern char** environ;

namespace {

// Other places here name the same file in lower case, so the tests rely on the path mapping to
// ignore case.
constexpr char16_t kDefaultDatabase[] = u"C:\\vokGas\\vokGas.vdb";
// Hang guards: the program starts and ends in moments even beside sanitizer builds.
constexpr auto kExitLimit = testing_support::kHangGuard;
// Counts for each call of waitWhileRunning on its own, so waiting for the database and then for
// the window may take twice this long.
constexpr auto kStartLimit = testing_support::kHangGuard;

// Answers an empty path when the name cannot be mapped; opening that fails, so databaseOpen then
// says no.
std::filesystem::path hostPath(const char16_t* windowsPath)
{
    std::optional<plat::HostPath> host = plat::mapPath(windowsPath);
    return host ? host->path : std::filesystem::path();
}

// Starts the program with this process's environment, less what chooses a display, plus the
// given settings; SIGINT and SIGTERM start at their default. Its output goes to the file.
pid_t startProgram(const std::vector<std::string>& settings, const std::filesystem::path& output)
{
    // Owns the texts that the pointers in environment refer to, so nothing may be added to it once
    // those pointers are taken.
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        std::string_view text(*entry);
        // The equals sign is part of the comparison, so only the variable of exactly that name is
        // dropped and a longer name with the same start is kept.
        if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=")
            && !text.starts_with("VOKGAS_DRIVER=") && !text.starts_with("SDL_VIDEODRIVER="))
            variables.emplace_back(text);
    }
    // Added after the filter, so a DISPLAY or VOKGAS_DRIVER among the settings reaches the
    // program.
    variables.insert(variables.end(), settings.begin(), settings.end());
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    // posix_spawn finds the end of the list by this null.
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Truncating lets the cases of one test share a file: each reads only what its own program
    // said.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in the order they are added, so standard error joins the file only because
    // standard output is already open on it.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    // The same set is used again, now empty, as the signal mask. A signal blocked in the test
    // process would otherwise stay blocked in the program and never end it.
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    // Without these flags posix_spawn ignores the default signals and the mask set above.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    char* arguments[] = { const_cast<char*>(VOKGAS_PROGRAM), nullptr };
    pid_t pid = -1;
    // The error comes back as the result and not through errno; callers see any failure as -1.
    int spawned = posix_spawn(&pid, VOKGAS_PROGRAM, &actions, &attributes, arguments, environment.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// The wait status once the program has ended within the limit; past it, the program is killed
// and nothing is answered.
std::optional<int> waitForExit(pid_t pid, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        // With WNOHANG the answer is 0 while the program runs, its pid once it has ended, and
        // negative when there is no such child to wait for.
        pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return status;
        if (ended < 0)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    // Collects the killed child, so that no zombie is left behind.
    waitpid(pid, &status, 0);
    return std::nullopt;
}

// Polls until the condition holds, while the program runs and within the start limit.
bool waitWhileRunning(pid_t pid, const std::function<bool()>& condition)
{
    auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    // waitpid also collects a program that has ended, so its exit status cannot be asked for again
    // after that.
    while (std::chrono::steady_clock::now() < deadline && waitpid(pid, nullptr, WNOHANG) == 0) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Asked once more, because the condition may have come true during the last sleep or just
    // before the program ended.
    return condition();
}

std::string contentOf(const std::filesystem::path& file)
{
    // A file that cannot be opened gives an empty text.
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

// A display number that no X server serves.
std::string unservedDisplay()
{
    // A number counts as free only when it has neither a socket nor a lock file: with a lock for
    // 150 and nothing for 151, the answer is ":151".
    for (int number = 150; number < 400; ++number) {
        std::string name = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + name) && !std::filesystem::exists("/tmp/.X" + name + "-lock"))
            return ":" + name;
    }
    return ":399";
}

class StartupProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(hostPath(u"c:\\vokgas"), ignored);
        vokDb database;
        ASSERT_TRUE(createSeededDatabase(database, kDefaultDatabase));
        // The database must be closed here, or this process would still hold it when the program
        // starts.
        ASSERT_EQ(database.CloseDatabase(), 1);
    }

    // A program that has the database open holds its data file's lock; one that closed it
    // cleanly left no close mark "OPEN" (a session that wrote marks it "CLOSED" at its close).
    static bool databaseOpen()
    {
        int descriptor = ::open(hostPath(u"c:\\vokgas\\vokgas.vdb").c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        // A shared lock is refused while another holder has an exclusive one, and LOCK_NB makes
        // that an answer instead of a wait. A lock obtained here goes again with the close below.
        bool held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0;
        ::close(descriptor);
        return held;
    }
    static bool closedCleanly()
    {
        std::ifstream file(hostPath(u"c:\\vokgas\\vokgas.vdb"), std::ios::binary);
        char mark[8] {};
        // The mark is UTF-16 text from byte 50, two bytes a letter, so eight bytes hold four
        // letters: "OPEN", or "CLOS" of "CLOSED".
        file.seekg(50);
        file.read(mark, sizeof mark);
        // The length is given because the text contains zero bytes. A file too short to hold the
        // mark fails the read and does not count as closed.
        return file.good() && std::string_view(mark, sizeof mark) != std::string_view("O\0P\0E\0N\0", 8);
    }

    const std::filesystem::path m_output { testing_support::makeTempDir("program") / "output.txt" };
};

}

TEST_F(StartupProgramTest, WithoutAUsableDisplayItEndsAtOnceAndSaysWhy)
{
    const std::string display = "DISPLAY=" + unservedDisplay();
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        int exitCode;
        const char* says;
    };
    // Only a driver that was asked for by name makes a missing display a failure: the same dead
    // display ends with 1 under VOKGAS_DRIVER=sdl and with 0 when no driver is named. The second
    // text stops before the display's name, which differs from run to run.
    const Case cases[] = {
        { "sdl asked, no display named", { "VOKGAS_DRIVER=sdl" }, 1,
            "vokgas: VOKGAS_DRIVER=sdl, but neither DISPLAY nor WAYLAND_DISPLAY names a display" },
        { "sdl asked, the display has no server", { "VOKGAS_DRIVER=sdl", display }, 1,
            "vokgas: VOKGAS_DRIVER=sdl, but SDL found no display on " },
        { "no driver asked, the display has no server", { display }, 0, "running without one" },
        { "a driver that does not exist", { "VOKGAS_DRIVER=sdl2" }, 1, "VOKGAS_DRIVER=sdl2 names no display driver" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pid_t pid = startProgram(c.settings, m_output);
        ASSERT_GT(pid, 0);
        std::optional<int> status = waitForExit(pid, kExitLimit);
        // Read after the wait, when the program has written all it will write.
        std::string output = contentOf(m_output);
        ASSERT_TRUE(status) << "still running after " << kExitLimit.count() << " s; it said: " << output;
        // False when a signal ended the program, in which case there is no exit code to compare.
        ASSERT_TRUE(WIFEXITED(*status)) << output;
        EXPECT_EQ(WEXITSTATUS(*status), c.exitCode) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_FALSE(databaseOpen());
    }
}

TEST_F(StartupProgramTest, SigintAndSigtermOnARealDisplayCloseTheDatabaseAndEnd)
{
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    // One server serves both signals and goes at the end of the test.
    testing_support::XvfbServer server;
    ASSERT_TRUE(server.start(testing_support::makeTempDir("program-screen"))) << "Xvfb did not start";
    struct Case {
        const char* name;
        int signalNumber;
    };
    const Case cases[] = { { "SIGTERM", SIGTERM }, { "SIGINT", SIGINT } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pid_t pid = startProgram({ "VOKGAS_DRIVER=sdl", "DISPLAY=" + server.display() }, m_output);
        ASSERT_GT(pid, 0);
        // The signal comes once the database is open and the main window shows.
        ASSERT_TRUE(waitWhileRunning(pid, [] { return databaseOpen(); })) << contentOf(m_output);
        // An open database alone is too early, since the window comes up later; the signal has to
        // meet a running main window.
        ASSERT_TRUE(waitWhileRunning(pid, [&] { return !server.stacking().empty(); }))
            << "no window showed; it said: " << contentOf(m_output);
        ASSERT_EQ(kill(pid, c.signalNumber), 0);
        std::optional<int> status = waitForExit(pid, kExitLimit);
        std::string output = contentOf(m_output);
        ASSERT_TRUE(status) << "still running after the signal; it said: " << output;
        // The program must handle the signal and leave by itself. The default action would end it
        // at once, and WIFEXITED would be false.
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by the signal itself; it said: " << output;
        EXPECT_EQ(WEXITSTATUS(*status), 0) << output;
        EXPECT_FALSE(databaseOpen());
        EXPECT_TRUE(closedCleanly()) << "the database was not closed";
        vokDb database;
        // Opening the file from this process shows that it is usable again; the next signal's run
        // starts from the same file.
        EXPECT_EQ(database.OpenDatabase(kDefaultDatabase, 0, vokString()), 1);
        EXPECT_EQ(database.CloseDatabase(), 1);
    }
}
