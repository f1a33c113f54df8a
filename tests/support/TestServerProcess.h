#pragma once

// The test database server (tests/data/server/DbTestServer.cpp) in a process of its own, listening on the
// pipe's socket under the test root and answering from the database files there. Programs that
// use it define VOKDB_TEST_SERVER as the path of its executable.

#include "data/vokDbPipe.h"
#include "platform/NamedPipe.h"

#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filedb_test {

enum class ServerUnits {
    Kept,
    NotKnown, // it answers the transaction requests as a server that does not know them
};

class TestServerProcess {
public:
    explicit TestServerProcess(ServerUnits units = ServerUnits::Kept) { start(units); }
    ~TestServerProcess() { stop(); }
    TestServerProcess(const TestServerProcess&) = delete;
    TestServerProcess& operator=(const TestServerProcess&) = delete;

    bool ready() const { return m_ready; }

    // Starts it again after a stop or a kill; true once it listens.
    bool start(ServerUnits units = ServerUnits::Kept)
    {
        stop();
        int output[2];
        if (pipe2(output, O_CLOEXEC) != 0)
            return false;
        std::string socket = plat::pipeSocketPath(kPipeName)->string();
        m_pid = fork();
        if (m_pid == 0) {
            dup2(output[1], STDOUT_FILENO);
            const char* without = units == ServerUnits::NotKnown ? "--without-units" : nullptr;
            execl(VOKDB_TEST_SERVER, VOKDB_TEST_SERVER, socket.c_str(), without, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(output[1]);
        char ready[6] {};
        m_ready = m_pid > 0 && read(output[0], ready, 5) == 5 && std::string(ready) == "ready";
        close(output[0]);
        return m_ready;
    }

    // SIGTERM: the server closes its database, which rolls back a unit it still holds.
    void stop() { end(SIGTERM); }
    // SIGKILL: whatever the server was doing stops there.
    void kill() { end(SIGKILL); }

private:
    void end(int signal)
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, signal);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        m_ready = false;
    }

    pid_t m_pid { -1 };
    bool m_ready { false };
};

}
