/*
 * Plants the remains of earlier processes in a temp folder and checks, with a forked child as
 * second live process, which of them are cleared away. The child makes its folder first and then
 * waits, so that this process makes its own while the other is in use. Two pipes keep them in
 * step: one carries the child's path, the other the signal to end.
 */
#include "platform/ScratchFolder.h"

#include "support/TempRoot.h"

#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plat;

namespace {

// Gives an empty path when the name has no place on the host.
std::filesystem::path hostOf(const std::u16string& windows)
{
    auto host = mapPath(windows);
    return host ? host->path : std::filesystem::path();
}

// A child process that makes its own folder in c:\temp, reports its host path, and ends
// normally once told to.
class ChildWithFolder {
public:
    ChildWithFolder()
    {
        if (::pipe(m_report) != 0 || ::pipe(m_finish) != 0)
            return;
        m_pid = ::fork();
        // The parent leaves here; the child goes on below and ends in exit, so it never returns
        // into the test.
        if (m_pid != 0)
            return;
        auto own = processScratchFolder(u"c:\\temp\\");
        // A failure is sent as an empty path with just its NUL, so the parent gets an answer and
        // doesn't wait for one.
        std::string path = own ? hostOf(*own).string() : std::string();
        bool ok = ::write(m_report[1], path.c_str(), path.size() + 1) == static_cast<ssize_t>(path.size() + 1);
        char go = 0;
        ok = ::read(m_finish[0], &go, 1) == 1 && ok;
        // A normal end, so that the folder goes as it does when the program ends.
        std::exit(ok && own ? 0 : 1);
    }
    ~ChildWithFolder()
    {
        for (int descriptor : { m_report[0], m_report[1], m_finish[0], m_finish[1] })
            ::close(descriptor);
    }

    // Blocks until the child has reported, after which its folder exists. Call it once: nothing
    // more is sent, and a second read would wait.
    std::filesystem::path folder()
    {
        std::string path;
        char byte = 0;
        while (::read(m_report[0], &byte, 1) == 1 && byte)
            path += byte;
        return path;
    }

    // Sends the byte the child is waiting for and collects its exit code, or -1 if it did not end
    // normally.
    int finish()
    {
        (void)!::write(m_finish[1], "x", 1);
        int status = 0;
        if (::waitpid(m_pid, &status, 0) != m_pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int m_report[2] { -1, -1 };
    int m_finish[2] { -1, -1 };
    pid_t m_pid { -1 };
};

}

// Each process has its own unguessable, owner-only folder; what a killed process left is
// removed by the next one, what a live one holds stays, and a normal end removes its own.
TEST(ScratchFolder, OnePerProcessAndNoneLeftBehind)
{
    TempRoot root("scratch-folders");
    const auto temp = root.folder() / "c" / "temp";
    // No process holds the lock in ff, and ee has none at all, so both are leftovers. A ".new"
    // folder is judged by age: dd is two hours old and goes, cc is fresh and stays.
    root.write("c/temp/vokgas-00000000000000ff/lock", "");
    root.write("c/temp/vokgas-00000000000000ff/drec2301124.vrs", "left by a killed process");
    root.write("c/temp/vokgas-00000000000000ee/drec1.vrs", "never locked");
    root.write("c/temp/vokgas-00000000000000dd.new/lock", "abandoned while being made");
    root.write("c/temp/vokgas-00000000000000cc.new/lock", "being made just now");
    // Set after the file inside was written, since creating it changes the folder's time.
    std::filesystem::last_write_time(
        temp / "vokgas-00000000000000dd.new", std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    root.write("c/temp/notes.txt", "not a scratch folder");

    // Forked before this process asks for its folder, so that the child doesn't inherit one.
    ChildWithFolder child;
    std::filesystem::path childFolder = child.folder();
    ASSERT_FALSE(childFolder.empty());

    auto own = processScratchFolder(u"C:\\TEMP");
    ASSERT_TRUE(own);
    EXPECT_TRUE(std::regex_match(std::string(own->begin(), own->end()), std::regex(R"(C:\\TEMP\\vokgas-[0-9a-f]{16}\\)")));
    std::filesystem::path folder = hostOf(*own);
    EXPECT_EQ(folder.parent_path(), temp);
    EXPECT_NE(folder, childFolder);
    struct stat info { };
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Another spelling of the path still returns the first answer, with its "C:\TEMP".
    EXPECT_EQ(processScratchFolder(u"c:\\temp\\"), own) << "one folder for the life of the process";

    for (const char* gone : { "vokgas-00000000000000ff", "vokgas-00000000000000ee", "vokgas-00000000000000dd.new" }) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(std::filesystem::exists(temp / gone));
    }
    EXPECT_TRUE(std::filesystem::exists(temp / "vokgas-00000000000000cc.new"));
    EXPECT_TRUE(std::filesystem::exists(temp / "notes.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(childFolder)) << "a live process keeps its folder";

    EXPECT_EQ(child.finish(), 0);
    EXPECT_FALSE(std::filesystem::exists(childFolder)) << "a normal end removes the folder";
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // A folder that someone removed is made again.
    std::filesystem::remove_all(folder);
    auto again = processScratchFolder(u"c:\\temp");
    ASSERT_TRUE(again);
    // The replacement gets a new name; the old one is not reused.
    EXPECT_NE(again, own);
    EXPECT_TRUE(std::filesystem::is_directory(hostOf(*again)));
}
