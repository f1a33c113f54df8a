#pragma once

// The child process of the crash loops: it runs a workload that reports on a pipe ("R" once the
// database is open, then its own lines) until it dies, and the parent reads what it wrote.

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

// Forks a child that runs workload(fd) and never returns. A kill comes at a random moment up to
// maxDelay after the child reported "R"; a power cut ends the child itself, which is killed
// once it has written nothing for a second or after 20 s.
inline ChildRun runChildUntilDeath(const std::function<void(int fd)>& workload, Death death, useconds_t maxDelay)
{
    ChildRun run;
    int lines[2];
    if (pipe(lines) != 0) {
        run.failure = "no pipe for the child";
        return run;
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        close(lines[0]);
        close(lines[1]);
        run.failure = "the child could not be started";
        return run;
    }
    if (child == 0) {
        close(lines[0]);
        workload(lines[1]);
        _exit(0);
    }
    close(lines[1]);
    char buffer[4096];
    auto readSome = [&](int timeout) {
        pollfd ready { lines[0], POLLIN, 0 };
        if (poll(&ready, 1, timeout) > 0) {
            ssize_t got = read(lines[0], buffer, sizeof buffer);
            if (got > 0)
                run.received.append(buffer, static_cast<std::size_t>(got));
            return got > 0;
        }
        return false;
    };
    if (death == Death::Kill) {
        while (run.received.find("R\n") == std::string::npos && readSome(5000)) { }
        if (run.received.find("R\n") == std::string::npos)
            run.failure = "the child did not open the database";
        else
            usleep(static_cast<useconds_t>(random() % maxDelay));
        kill(child, SIGKILL);
    } else {
        auto waited = std::chrono::steady_clock::now();
        while (readSome(1000) && std::chrono::steady_clock::now() - waited < std::chrono::seconds(20)) { }
        kill(child, SIGKILL);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        run.failure = "the child could not be waited for";
    else if (run.failure.empty() && !WIFSIGNALED(status))
        run.failure = "the workload stopped by itself with " + std::to_string(WEXITSTATUS(status));
    while (readSome(0)) { }
    close(lines[0]);
    return run;
}

}
