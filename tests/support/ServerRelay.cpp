/*
 * Passes bytes both ways between accepted clients and a server port on the loopback address, and
 * drops the connections on demand. One thread runs relay(), which polls the listener, a wake pipe
 * and both sockets of each pair. Test threads talk to it only through atomics, the armed fields
 * under m_mutex and a byte in the pipe. The pair list has no lock: it belongs to the relay thread
 * until the destructor has joined it.
 */
#include "support/ServerRelay.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in loopback(std::uint16_t port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

int connectTo(std::uint16_t port)
{
    int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    sockaddr_in address = loopback(port);
    if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Reads what is waiting on a connection; false when it has ended.
bool receive(int from, std::string& bytes)
{
    char buffer[16384];
    ssize_t received = ::recv(from, buffer, sizeof buffer, 0);
    bytes.assign(buffer, received > 0 ? static_cast<std::size_t>(received) : 0);
    return received > 0 || (received < 0 && (errno == EINTR || errno == EAGAIN));
}

// send() may take only part: of 10000 bytes it can accept 6000, and the loop goes on with the last
// 4000. MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would
// end the test program.
bool sendAll(int to, const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t sent = ::send(to, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        done += static_cast<std::size_t>(sent);
    }
    return true;
}
}

ServerRelay::ServerRelay(std::uint16_t serverPort)
    : m_serverPort(serverPort)
{
    // Non-blocking, so that draining the pipe ends once it is empty and wake() cannot hang on a
    // full one.
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) < 0)
        return;
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system pick a free port, which getsockname() then reports. On a failure
    // m_port stays 0 and no thread starts.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0
        || ::listen(m_listener, 16) < 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) < 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { relay(); });
}

ServerRelay::~ServerRelay()
{
    // The flag is set before the wake, so the poll that returns finds it.
    m_stopping = true;
    wake();
    if (m_thread.joinable())
        m_thread.join();
    closeAll();
    for (int descriptor : { m_listener, m_wake[0], m_wake[1] }) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

void ServerRelay::cut()
{
    m_cut = true;
    // Each call waits for its own number: the second cut gets 2 and returns once m_cutsDone is at
    // least 2.
    int wanted = ++m_cuts;
    wake();
    // The cut is done when the relay thread has closed the connections.
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_cutsDone >= wanted || !m_thread.joinable())
                return;
        }
        std::this_thread::yield();
    }
}

void ServerRelay::mend()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_armedText.clear();
    m_cut = false;
}

void ServerRelay::cutAt(const std::string& text, CutAt at, int n)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_armedText = text;
    m_armedAt = at;
    m_armedCountdown = n;
}

ServerRelay::Passed ServerRelay::fromClient(Pair& pair)
{
    std::string bytes;
    if (!receive(pair.client, bytes))
        return Passed::Closed;
    bool answerCut = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The countdown moves only on bytes that hold the text: with n = 2 the first match leaves
        // 1 and passes, the second reaches 0 and strikes. Clearing the text makes it strike once.
        if (!m_armedText.empty() && bytes.find(m_armedText) != std::string::npos && --m_armedCountdown <= 0) {
            m_armedText.clear();
            if (m_armedAt == CutAt::Request) {
                ++m_struck;
                return Passed::Cut;
            }
            answerCut = true;
        }
    }
    if (!sendAll(pair.server, bytes))
        return Passed::Closed;
    pair.awaitingAnswer = pair.awaitingAnswer || answerCut;
    return Passed::Open;
}

ServerRelay::Passed ServerRelay::fromServer(Pair& pair)
{
    std::string bytes;
    if (!receive(pair.server, bytes))
        return Passed::Closed;
    // An interrupted read gives no bytes and is not taken for the answer.
    if (pair.awaitingAnswer && !bytes.empty()) {
        ++m_struck;
        return Passed::Cut;
    }
    return sendAll(pair.client, bytes) ? Passed::Open : Passed::Closed;
}

void ServerRelay::wake()
{
    // A write that fails on a full pipe loses nothing, as the bytes already there wake the poll.
    char byte = 1;
    if (m_wake[1] >= 0)
        (void)!::write(m_wake[1], &byte, 1);
}

void ServerRelay::closeAll()
{
    for (const Pair& pair : m_pairs) {
        for (int descriptor : { pair.client, pair.server }) {
            if (descriptor >= 0)
                ::close(descriptor);
        }
    }
    m_pairs.clear();
}

void ServerRelay::relay()
{
    while (!m_stopping) {
        // Entry 0 is the listener and 1 the pipe; pair i has its client at 2 + 2i and its server
        // at 3 + 2i, so pair 1 uses 4 and 5.
        std::vector<pollfd> entries { { m_listener, POLLIN, 0 }, { m_wake[0], POLLIN, 0 } };
        for (const Pair& pair : m_pairs) {
            entries.push_back({ pair.client, POLLIN, 0 });
            entries.push_back({ pair.server, POLLIN, 0 });
        }
        if (::poll(entries.data(), entries.size(), -1) < 0 && errno != EINTR)
            return;
        if (entries[1].revents) {
            char bytes[64];
            while (::read(m_wake[0], bytes, sizeof bytes) > 0) {
            }
        }
        // The pairs polled are those of the entries: a cut closes them after the poll.
        bool cut = m_cut;
        // Taken before the closing, so a cut() that comes later has a higher number and waits for
        // another pass.
        int cuts = m_cuts;
        std::vector<Pair> kept;
        for (std::size_t index = 0; index < m_pairs.size() && !cut; ++index) {
            Pair& pair = m_pairs[index];
            Passed passed = Passed::Open;
            if (entries[2 + 2 * index].revents)
                passed = fromClient(pair);
            if (passed == Passed::Open && entries[3 + 2 * index].revents)
                passed = fromServer(pair);
            if (passed == Passed::Cut) {
                // An armed cut: every connection goes, as at cut(), until the relay is mended.
                m_cut = true;
                cut = true;
                kept.clear();
            } else if (passed == Passed::Open) {
                kept.push_back(pair);
            } else {
                ::close(pair.client);
                ::close(pair.server);
                // Back to -1, so closeAll() does not close these descriptors again when a later
                // pair strikes a cut.
                pair = Pair {};
            }
        }
        if (cut) {
            closeAll();
            std::lock_guard<std::mutex> lock(m_mutex);
            m_cutsDone = cuts;
        } else {
            m_pairs.swap(kept);
        }
        if (entries[0].revents & POLLIN) {
            int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ++m_accepted;
            // While cut, the client is still accepted and counted, then closed without contacting
            // the server.
            int server = cut ? -1 : connectTo(m_serverPort);
            if (server < 0) {
                ::close(client);
                continue;
            }
            m_pairs.push_back({ client, server });
        }
    }
}
