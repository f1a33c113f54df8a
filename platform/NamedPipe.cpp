#include "platform/NamedPipe.h"

#include "platform/Environment.h"
#include "platform/Unicode.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr std::u16string_view kLocalPipePrefix = u"\\\\.\\pipe\\";

bool startsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t index = 0; index < prefix.size(); ++index) {
        if (foldCase(text[index]) != foldCase(prefix[index]))
            return false;
    }
    return true;
}

// Pipe names are plain ASCII names without separators.
std::optional<std::string> pipeLocalName(std::u16string_view pipeName)
{
    if (!startsWithIgnoringCase(pipeName, kLocalPipePrefix))
        return std::nullopt;
    std::u16string_view rest = pipeName.substr(kLocalPipePrefix.size());
    if (rest.empty() || rest == u"." || rest == u"..")
        return std::nullopt;
    std::string name;
    for (char16_t character : rest) {
        if (character <= u' ' || character >= 0x7F || character == u'\\' || character == u'/')
            return std::nullopt;
        name += static_cast<char>(foldCase(character));
    }
    return name;
}

bool peerIsThisUser(int socket)
{
    ucred credentials {};
    socklen_t length = sizeof credentials;
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return false;
    return credentials.uid == geteuid();
}

}

std::optional<std::filesystem::path> pipeSocketPath(std::u16string_view pipeName)
{
    std::optional<std::string> name = pipeLocalName(pipeName);
    std::filesystem::path root = rootFolder();
    if (!name || root.empty())
        return std::nullopt;
    return root / "pipe" / *name;
}

PipeClient::~PipeClient()
{
    close();
}

void PipeClient::close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

PipeOpenResult PipeClient::open(std::u16string_view pipeName, int busyWaitMilliseconds)
{
    close();
    std::optional<std::filesystem::path> path = pipeSocketPath(pipeName);
    if (!path)
        return PipeOpenResult::Failed;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string& text = path->native();
    if (text.size() >= sizeof address.sun_path)
        return PipeOpenResult::Failed;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyWaitMilliseconds);
    auto pause = std::chrono::milliseconds(2);
    for (;;) {
        int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (socket < 0)
            return PipeOpenResult::Failed;
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            int flags = fcntl(socket, F_GETFL);
            if (flags < 0 || fcntl(socket, F_SETFL, flags & ~O_NONBLOCK) != 0 || !peerIsThisUser(socket)) {
                ::close(socket);
                return PipeOpenResult::Failed;
            }
            m_socket = socket;
            return PipeOpenResult::Opened;
        }
        int error = errno;
        ::close(socket);
        // A full queue of a listening socket answers EAGAIN to a non-blocking connect.
        if (error != EAGAIN)
            return PipeOpenResult::Failed;
        if (std::chrono::steady_clock::now() >= deadline)
            return PipeOpenResult::Busy;
        std::this_thread::sleep_for(pause);
        if (pause < std::chrono::milliseconds(50))
            pause *= 2;
    }
}

bool PipeClient::writeMessage(const void* bytes, std::size_t count, PipeSide side)
{
    if (m_socket < 0)
        return false;
    const auto* next = static_cast<const std::uint8_t*>(bytes);
    while (count > 0) {
        ssize_t sent = ::send(m_socket, next, count, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        next += sent;
        count -= static_cast<std::size_t>(sent);
    }
    return side == PipeSide::KeepOpen || ::shutdown(m_socket, SHUT_WR) == 0;
}

bool PipeClient::endedByServer() const
{
    if (m_socket < 0)
        return true;
    pollfd ready { m_socket, POLLIN, 0 };
    for (;;) {
        int result = ::poll(&ready, 1, 0);
        if (result < 0 && errno == EINTR)
            continue;
        return result != 0;
    }
}

bool PipeClient::read(void* buffer, std::size_t count, std::size_t* received, bool* more)
{
    *received = 0;
    *more = false;
    if (m_socket < 0)
        return false;
    for (;;) {
        ssize_t got = ::recv(m_socket, buffer, count, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        *received = static_cast<std::size_t>(got);
        *more = got > 0;
        return true;
    }
}

}
