#pragma once

// The child process of the crash loops: it runs a workload that reports on a pipe ("R" once the
// database is open, then its own lines) until it dies, or until it stops by itself once the
// server it works through has died, and the parent reads what it wrote. The parent waits for
// what the child does, never for a time: only a hang guard, far above what a child takes on the
// busiest machine, ends a wait that nothing ends.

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

// A child opens its database, or reaches its power cut, or stops after its server died, within
// moments; this long only a hang takes.
constexpr auto kChildHangGuard = std::chrono::seconds(120);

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

    // Reads what the child wrote within timeout milliseconds; false when nothing came or the
    // child has ended (its end of the pipe is closed).
    bool readSome(int timeout)
    {
        pollfd ready { m_lines, POLLIN, 0 };
        if (poll(&ready, 1, timeout) > 0) {
            ssize_t got = read(m_lines, m_buffer, sizeof m_buffer);
            if (got > 0)
                run.received.append(m_buffer, static_cast<std::size_t>(got));
            m_ended = m_ended || got == 0;
            return got > 0;
        }
        return false;
    }

    // Reads until the child has written `text` (any text, when empty: until it ends) or has
    // ended; false when neither came within the hang guard.
    bool readUntil(const std::string& text)
    {
        auto guard = std::chrono::steady_clock::now() + kChildHangGuard;
        while (!m_ended && (text.empty() || run.received.find(text) == std::string::npos)) {
            if (std::chrono::steady_clock::now() >= guard)
                return false;
            (void)readSome(1000);
        }
        return true;
    }

    // Waits for "R" (the database is open), then for a random moment up to maxDelay.
    bool waitUntilOpenThenPause(useconds_t maxDelay)
    {
        bool answered = readUntil("R\n");
        if (run.received.find("R\n") == std::string::npos) {
            run.failure = answered ? "the child ended without opening the database"
                                   : "the child neither opened the database nor ended (a hang)";
            return false;
        }
        usleep(static_cast<useconds_t>(random() % maxDelay));
        return true;
    }

    // Reads until the child has ended; false when it is still running at the hang guard.
    bool readUntilEnd() { return readUntil(std::string()); }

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
    bool m_ended { false };
    char m_buffer[4096];
};

// Forks a child that runs workload(fd) and never returns. A kill comes at a random moment up to
// maxDelay after the child reported "R"; a power cut ends the child itself, which is waited for.
inline ChildRun runChildUntilDeath(const std::function<void(int fd)>& workload, Death death, useconds_t maxDelay)
{
    CrashChild child(workload);
    if (!child.started())
        return child.run;
    if (death == Death::Kill)
        (void)child.waitUntilOpenThenPause(maxDelay);
    else if (!child.readUntilEnd())
        child.run.failure = "the power cut never came (a hang)";
    return child.finish(true);
}

// Forks a child that runs workload(fd); at a random moment up to maxDelay after it reported "R"
// strike() ends what the child depends on (its database server), and the child must then stop
// by itself with status 0 (one still running at the hang guard is killed).
inline ChildRun runChildUntilStruck(const std::function<void(int fd)>& workload, const std::function<void()>& strike,
    useconds_t maxDelay)
{
    CrashChild child(workload);
    if (!child.started())
        return child.run;
    if (child.waitUntilOpenThenPause(maxDelay)) {
        strike();
        (void)child.readUntilEnd();
    }
    return child.finish(false);
}
}
