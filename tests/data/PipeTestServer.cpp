/*
 * Plays the database's side of the pipe over a Unix socket. The constructor listens before it
 * starts the thread, so a client can connect as soon as the object exists; serve then handles one
 * connection after another in the order of the scripted answers. Requests are shared with the test
 * under m_mutex and the count of closed connections is atomic, while the kept connections belong
 * to the thread until stop has joined it. StalledPipeListener uses the same socket path but leaves
 * its connections waiting.
 */
#include "PipeTestServer.h"

#include "data/vokDbPipe.h"
#include "platform/NamedPipe.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket file left at the path is removed first, because bind fails on a name that exists. A
// failure of socket, bind or listen throws, so no constructor finishes without a listening socket.
int listenOnPipe(int backlog)
{
    std::filesystem::path path = PipeTestServer::socketPath();
    std::filesystem::create_directories(path.parent_path());
    ::chmod(path.parent_path().c_str(), 0700);
    ::unlink(path.c_str());
    int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener, backlog) != 0)
        throw std::runtime_error("cannot listen on " + path.string() + ": " + std::strerror(errno));
    return listener;
}

// Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a client that has gone
// into an error return instead of a signal that would end the test program; the rest is then
// dropped.
void sendAll(int socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

}

std::string utf16Bytes(const std::u16string& text)
{
    std::string bytes;
    for (char16_t character : text) {
        // Low byte first: U+20AC becomes AC 20.
        bytes += static_cast<char>(character & 0xFF);
        bytes += static_cast<char>(character >> 8);
    }
    return bytes;
}

std::filesystem::path PipeTestServer::socketPath()
{
    return *plat::pipeSocketPath(kPipeName);
}

PipeTestServer::PipeTestServer(std::vector<ScriptedAnswer> answers, int backlog)
    : m_listener(listenOnPipe(backlog))
    , m_answers(std::move(answers))
{
    m_thread = std::thread([this] { serve(); });
}

PipeTestServer::~PipeTestServer()
{
    stop();
    ::unlink(socketPath().c_str());
}

// Can be called again, as the destructor does: the second time there is no listener, no thread to
// join and no kept connection.
void PipeTestServer::stop()
{
    // Wakes a serve that is blocked in accept, which then returns. Without it the join would wait
    // for a client that never comes.
    if (m_listener >= 0)
        ::shutdown(m_listener, SHUT_RDWR);
    if (m_thread.joinable())
        m_thread.join();
    // Only after the join, since serve adds to this list without a lock.
    for (int connection : m_keptOpen)
        ::close(connection);
    m_keptOpen.clear();
    if (m_listener >= 0)
        ::close(m_listener);
    m_listener = -1;
}

std::vector<std::u16string> PipeTestServer::requests()
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<bool> PipeTestServer::terminated()
{
    std::lock_guard lock(m_mutex);
    return m_terminated;
}

void PipeTestServer::serve()
{
    for (const ScriptedAnswer& answer : m_answers) {
        int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        if (answer.action == ScriptedAnswer::Action::CloseBeforeReading) {
            ::close(connection);
            ++m_closed;
            continue;
        }
        // The request ends at its NUL character (or when the client ends its side).
        std::u16string request;
        bool sawNul = false;
        std::string pending;
        char buffer[4096];
        while (!sawNul) {
            ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            pending.append(buffer, static_cast<std::size_t>(n));
            // recv may split a character, so an odd byte stays in `pending` until its other half
            // arrives. Bytes after the NUL are ignored.
            while (pending.size() >= 2 && !sawNul) {
                char16_t character = static_cast<char16_t>(static_cast<unsigned char>(pending[0]) | (static_cast<unsigned char>(pending[1]) << 8));
                pending.erase(0, 2);
                if (character == 0)
                    sawNul = true;
                else
                    request += character;
            }
        }
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
            m_terminated.push_back(sawNul);
        }
        std::string reply = utf16Bytes(answer.reply);
        if (answer.terminate)
            reply.append(2, '\0');
        // The cut can fall inside a character: "ab" with its NUL is 6 bytes, of which 3 are sent.
        if (answer.action == ScriptedAnswer::Action::ReplyPartly)
            reply.resize(reply.size() / 2);
        sendAll(connection, reply);
        if (answer.action == ScriptedAnswer::Action::ReplyKeepingOpen)
            m_keptOpen.push_back(connection);
        else {
            ::close(connection);
            ++m_closed;
        }
    }
}

StalledPipeListener::StalledPipeListener()
    : m_listener(listenOnPipe(0))
{
}

StalledPipeListener::~StalledPipeListener()
{
    for (int socket : m_waiting)
        ::close(socket);
    ::close(m_listener);
    ::unlink(PipeTestServer::socketPath().c_str());
}

void StalledPipeListener::fillQueue()
{
    std::filesystem::path path = PipeTestServer::socketPath();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // The sockets do not block, so a connect to a full queue fails at once and ends the filling.
    // The sockets that got in are kept open to hold their places.
    for (int attempt = 0; attempt < 16; ++attempt) {
        int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(socket);
            return;
        }
        m_waiting.push_back(socket);
    }
}
