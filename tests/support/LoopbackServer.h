#pragma once

// A TCP server on 127.0.0.1 at a free port, for tests of network clients. It serves one
// connection at a time on its own thread with the test's session function, and counts them.

#include "support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace testing_support {

// One accepted connection, as the session sees it. Receives give up after the time limit, by
// default only at a hang.
class LoopbackConnection {
public:
    explicit LoopbackConnection(int descriptor);
    ~LoopbackConnection();
    LoopbackConnection(const LoopbackConnection&) = delete;
    LoopbackConnection& operator=(const LoopbackConnection&) = delete;

    bool send(const std::string& bytes);
    // Up to and including the next CR LF (or LF); what came before the end of the stream or the
    // time limit when no line end arrives.
    std::string receiveLine(std::chrono::milliseconds limit = kHangGuard);
    // True when bytes are waiting or arrive within the limit.
    bool hasInput(std::chrono::milliseconds limit);
    // True when the peer has closed its sending side (the next receive would see the end).
    bool peerClosed(std::chrono::milliseconds limit = kHangGuard);
    void close();

private:
    int m_descriptor { -1 };
    std::string m_pending;
};

class LoopbackServer {
public:
    using Session = std::function<void(LoopbackConnection&)>;

    // Port 0 takes a free port.
    explicit LoopbackServer(Session session, std::uint16_t port = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // 0 when the server could not listen.
    std::uint16_t port() const { return m_port; }
    int connections() const { return m_connections.load(); }
    // Waits until this many sessions have ended; false when the limit runs out first.
    bool waitForSessions(int count, std::chrono::milliseconds limit = kHangGuard) const;

private:
    void serve();

    Session m_session;
    int m_listener { -1 };
    std::uint16_t m_port { 0 };
    std::atomic<bool> m_stopping { false };
    std::atomic<int> m_connections { 0 };
    std::atomic<int> m_finished { 0 };
    std::thread m_thread;
};

// A port on 127.0.0.1 that nothing listens on (bound, then released).
std::uint16_t unusedLoopbackPort();

}
