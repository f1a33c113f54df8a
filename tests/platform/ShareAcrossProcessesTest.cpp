/*
 * Opens one file from two processes and checks which pairs of share modes are let through. Helper
 * starts the second process and talks to it over two pipes: a line on its output says that it
 * holds the file, and closing its input ends the hold. One test lets the helper open first, the
 * other opens here first. Both sides reach the same file because the helper gets the test's root
 * folder in its environment.
 */
#include "support/TempRoot.h"

#include "platform/Errors.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plat;

extern char** environ;

namespace {

// The helper program in a process of its own, with the test's root as its VOKGAS_ROOT.
class Helper {
public:
    Helper(const std::filesystem::path& root, const char* action, const char* mode, const char* path)
    {
        int input[2];
        int output[2];
        // Close-on-exec keeps the raw pipe ends out of the child, which has only the copies on 0
        // and 1. If it inherited the write end of its own input, it would never see that input
        // end.
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        std::string rootSetting = "VOKGAS_ROOT=" + root.string();
        char* environment[] = { rootSetting.data(), nullptr };
        std::string program = VOKGAS_SHARE_HELPER;
        char* arguments[] = { program.data(), const_cast<char*>(action), const_cast<char*>(mode),
            const_cast<char*>(path), nullptr };
        // After a failed start readLine gives an empty line and finish gives -1, so the test fails
        // without hanging.
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, arguments, environment) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        // With this end still open here, readLine would wait forever on a child that died without
        // a word.
        close(output[1]);
        m_input = input[1];
        m_output = output[0];
    }

    ~Helper()
    {
        if (m_input >= 0)
            close(m_input);
        if (m_output >= 0)
            close(m_output);
        // Reached when a failed ASSERT leaves a test before finish. The m_reaped flag keeps the
        // signal from a process id that may already belong to another process.
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    std::string readLine()
    {
        std::string line;
        char byte = 0;
        while (read(m_output, &byte, 1) == 1 && byte != '\n')
            line += byte;
        return line;
    }

    // Ends the helper's hold and returns its exit status.
    int finish()
    {
        if (m_input >= 0)
            close(m_input);
        // Keeps the destructor from closing the same descriptor number again.
        m_input = -1;
        int status = 0;
        if (m_pid <= 0 || waitpid(m_pid, &status, 0) != m_pid)
            return -1;
        m_reaped = true;
        // A helper ended by a signal also gives -1, which no case expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid { -1 };
    int m_input { -1 };
    int m_output { -1 };
    bool m_reaped { false };
};

HANDLE openHere(DWORD share)
{
    // A share of 0 lets nobody else in. Asking for both reading and writing makes an open clash
    // with a holder that shares neither.
    return CreateFileW(u"c:\\data.vdb", GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, 0);
}

}

TEST(ShareAcrossProcesses, ExclusiveOpenFailsWhileAnotherProcessHoldsTheFile)
{
    TempRoot root("share-processes");
    root.write("c/data.vdb", "data");
    struct Case {
        const char* name;
        const char* childMode;
        DWORD ourShare;
        bool weOpen;
    };
    const Case cases[] = {
        { "child exclusive, we shared", "exclusive", FILE_SHARE_READ | FILE_SHARE_WRITE, false },
        { "child exclusive, we exclusive", "exclusive", 0, false },
        { "child shared, we exclusive", "shared", 0, false },
        { "child shared, we shared", "shared", FILE_SHARE_READ | FILE_SHARE_WRITE, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The path differs in case from the one in openHere, yet must lead to the same file and
        // the same lock.
        Helper child(root.folder(), "hold", c.childMode, "C:\\DATA.vdb");
        // Without this wait the open below could come before the helper's own.
        ASSERT_EQ(child.readLine(), "ready");
        HANDLE file = openHere(c.ourShare);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.weOpen);
        if (file != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(file));
        } else {
            EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
        }
        EXPECT_EQ(child.finish(), 0);
    }
    // With the child gone the file is free again.
    HANDLE file = openHere(0);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(file));
}

TEST(ShareAcrossProcesses, ChildCannotTakeWhatWeHold)
{
    TempRoot root("share-parent");
    root.write("c/data.vdb", "data");
    struct Case {
        const char* name;
        DWORD ourShare;
        const char* childMode;
        int childExit;
    };
    const Case cases[] = {
        { "we exclusive, child exclusive", 0, "exclusive", 1 },
        { "we exclusive, child shared", 0, "shared", 1 },
        { "we shared, child exclusive", FILE_SHARE_READ | FILE_SHARE_WRITE, "exclusive", 1 },
        { "we shared, child shared", FILE_SHARE_READ | FILE_SHARE_WRITE, "shared", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HANDLE file = openHere(c.ourShare);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        // No line is awaited here, as our hold is in place before the child starts; its exit
        // status tells whether it got the file, 0 for yes and 1 for no.
        Helper child(root.folder(), "try", c.childMode, "c:\\data.vdb");
        EXPECT_EQ(child.finish(), c.childExit);
        // Closed only after the child has ended, or it might find the file free.
        EXPECT_TRUE(CloseHandle(file));
    }
}
