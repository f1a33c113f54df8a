/*
 * Runs a small TCP server whose own thread polls the listening socket, accepts a client, hands it
 * to the session function and closes it before taking the next. A connection keeps bytes received
 * beyond the current line in a buffer that later receives and checks look at first. The test's
 * thread and the serving thread share atomic counters and a stop flag. Destruction sets that flag,
 * wakes the thread, joins it and only then closes the listener.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

namespace {

// The port goes in as a wish and comes back as the bound number: with 0 the system picks one,
// which getsockname then reads. On failure the descriptor is closed and -1 returned.
int openListener(std::uint16_t& port)
{
    int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    int reuse = 1;
    (void)::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    if (::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0
        || ::listen(descriptor, 8) < 0
        || ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) < 0) {
        ::close(descriptor);
        return -1;
    }
    port = ntohs(address.sin_port);
    return descriptor;
}

bool waitReadable(int descriptor, std::chrono::milliseconds limit)
{
    pollfd entry { descriptor, POLLIN, 0 };
    int result = 0;
    // A signal can interrupt poll without anything having happened, so that case waits again.
    do
        result = ::poll(&entry, 1, static_cast<int>(limit.count()));
    while (result < 0 && errno == EINTR);
    return result > 0;
}

}

LoopbackConnection::LoopbackConnection(int descriptor)
    : m_descriptor(descriptor)
{
}

LoopbackConnection::~LoopbackConnection() { close(); }

bool LoopbackConnection::send(const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the test process. The call may take fewer bytes than offered, hence the
        // loop.
        ssize_t sent = ::send(m_descriptor, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

std::string LoopbackConnection::receiveLine(std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // With "A\nB" pending this returns "A\n" and keeps "B" for the next call; the socket is
        // read only when no full line is buffered.
        auto end = m_pending.find('\n');
        if (end != std::string::npos) {
            std::string line = m_pending.substr(0, end + 1);
            m_pending.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        char buffer[4096];
        ssize_t count = left.count() > 0 && waitReadable(m_descriptor, left)
            ? ::recv(m_descriptor, buffer, sizeof buffer, 0)
            : -1;
        if (count <= 0) {
            std::string rest = std::move(m_pending);
            m_pending.clear();
            return rest;
        }
        m_pending.append(buffer, static_cast<std::size_t>(count));
    }
}

bool LoopbackConnection::hasInput(std::chrono::milliseconds limit)
{
    return !m_pending.empty() || waitReadable(m_descriptor, limit);
}

bool LoopbackConnection::peerClosed(std::chrono::milliseconds limit)
{
    if (!m_pending.empty() || !waitReadable(m_descriptor, limit))
        return false;
    // A readable socket that yields 0 bytes is at its end. MSG_PEEK leaves a real byte in place
    // for the next receive.
    char byte = 0;
    return ::recv(m_descriptor, &byte, 1, MSG_PEEK) == 0;
}

void LoopbackConnection::close()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

LoopbackServer::LoopbackServer(Session session, std::uint16_t port)
    : m_session(std::move(session))
    , m_port(port)
{
    m_listener = openListener(m_port);
    if (m_listener < 0)
        m_port = 0;
    else
        m_thread = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer()
{
    // The flag must be set before the join, or serve() would loop forever. A session still running
    // is waited for.
    m_stopping = true;
    if (m_listener >= 0)
        ::shutdown(m_listener, SHUT_RDWR);
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

bool LoopbackServer::waitForSessions(int count, std::chrono::milliseconds limit) const
{
    return waitUntil([&] { return m_finished.load() >= count; }, limit);
}

void LoopbackServer::serve()
{
    while (!m_stopping) {
        // The short wait lets the loop look at the stop flag about every 50 ms.
        if (!waitReadable(m_listener, std::chrono::milliseconds(50)))
            continue;
        int descriptor = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (descriptor < 0)
            continue;
        ++m_connections;
        {
            LoopbackConnection connection(descriptor);
            m_session(connection);
        }
        // Counted after the inner block has closed the connection, so waitForSessions() returns
        // once the client's socket is finished with too.
        ++m_finished;
    }
}

std::uint16_t unusedLoopbackPort()
{
    std::uint16_t port = 0;
    int descriptor = openListener(port);
    if (descriptor < 0)
        return 0;
    ::close(descriptor);
    return port;
}

}
