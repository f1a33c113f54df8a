#pragma once

// The child process of the crash loops: it runs a workload that reports on a pipe ("R" once the
// database is open, then its own lines) until it dies, or until it stops by itself once the
// server it works through has died, and the parent reads what it wrote.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filedb_test {

enum class Death { Kill,
    PowerCut };

struct ChildRun {
    std::string received; // everything the child wrote
    std::string failure; // empty when the child died as planned
};

// A child process that runs workload(fd), which never returns, and what it has written.
class CrashChild {
public:
    explicit CrashChild(const std::function<void(int fd)>& workload)
    {
        int lines[2];
        if (pipe(lines) != 0) {
            run.failure = "no pipe for the child";
            return;
        }
        std::fflush(nullptr);
        m_child = fork();
        if (m_child < 0) {
            close(lines[0]);
            close(lines[1]);
            run.failure = "the child could not be started";
            return;
        }
        if (m_child == 0) {
            close(lines[0]);
            workload(lines[1]);
            _exit(0);
        }
        close(lines[1]);
        m_lines = lines[0];
    }

    bool started() const { return m_lines >= 0; }

    // Reads what the child wrote within timeout milliseconds; false once there is nothing more.
    bool readSome(int timeout)
    {
        pollfd ready { m_lines, POLLIN, 0 };
        if (poll(&ready, 1, timeout) > 0) {
            ssize_t got = read(m_lines, m_buffer, sizeof m_buffer);
            if (got > 0)
                run.received.append(m_buffer, static_cast<std::size_t>(got));
            return got > 0;
        }
        return false;
    }

    // Waits for "R" (the database is open), then for a random moment up to maxDelay.
    bool waitUntilOpenThenPause(useconds_t maxDelay)
    {
        while (run.received.find("R\n") == std::string::npos && readSome(5000)) { }
        if (run.received.find("R\n") == std::string::npos) {
            run.failure = "the child did not open the database";
            return false;
        }
        usleep(static_cast<useconds_t>(random() % maxDelay));
        return true;
    }

    // Reads until the child has written nothing for a second or for 20 s in all.
    void readUntilQuiet()
    {
        auto waited = std::chrono::steady_clock::now();
        while (readSome(1000) && std::chrono::steady_clock::now() - waited < std::chrono::seconds(20)) { }
    }

    // Kills the child and collects it; `killed` says whether it had to die by the kill.
    ChildRun finish(bool killed)
    {
        if (!started())
            return run;
        kill(m_child, SIGKILL);
        int status = 0;
        if (waitpid(m_child, &status, 0) != m_child)
            run.failure = "the child could not be waited for";
        else if (run.failure.empty() && killed && !WIFSIGNALED(status))
            run.failure = "the workload stopped by itself with " + std::to_string(WEXITSTATUS(status));
        else if (run.failure.empty() && !killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            run.failure = WIFSIGNALED(status) ? "the child did not stop by itself" : "the workload failed with " + std::to_string(WEXITSTATUS(status));
        while (readSome(0)) { }
        close(m_lines);
        m_lines = -1;
        return run;
    }

    ChildRun run;

private:
    pid_t m_child { -1 };
    int m_lines { -1 };
    char m_buffer[4096];
};

// Forks a child that runs workload(fd) and never returns. A kill comes at a random moment up to
// maxDelay after the child reported "R"; a power cut ends the child itself, which is killed
// once it has written nothing for a second or after 20 s.
inline ChildRun runChildUntilDeath(const std::function<void(int fd)>& workload, Death death, useconds_t maxDelay)
{
    CrashChild child(workload);
    if (!child.started())
        return child.run;
    if (death == Death::Kill)
        (void)child.waitUntilOpenThenPause(maxDelay);
    else
        child.readUntilQuiet();
    return child.finish(true);
}

// Forks a child that runs workload(fd); at a random moment up to maxDelay after it reported "R"
// strike() ends what the child depends on (its database server), and the child must then stop
// by itself with status 0 (it is killed when it has written nothing for a second or after 20 s).
inline ChildRun runChildUntilStruck(const std::function<void(int fd)>& workload, const std::function<void()>& strike,
    useconds_t maxDelay)
{
    CrashChild child(workload);
    if (!child.started())
        return child.run;
    if (child.waitUntilOpenThenPause(maxDelay)) {
        strike();
        child.readUntilQuiet();
    }
    return child.finish(false);
}
}
