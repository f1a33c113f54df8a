/*
 * Makes the system calls behind the Winsock layer and folds errno into the return value, so
 * callers need not read errno themselves. Connecting, sending and receiving start again when a
 * signal interrupts them. Name lookup instead answers with a Resolution and fills the caller's
 * containers.
 */
#include "platform/SocketInternal.h"

#include <cerrno>
#include <cstring>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace plat::socket_system {

int openTcpStream()
{
    // Close-on-exec keeps the connection from being inherited by programs this process starts.
    int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return descriptor < 0 ? -errno : descriptor;
}

// Not repeated on EINTR, unlike the transfers: Linux has released the descriptor by then, and a
// second close could hit one that another thread has just opened.
int closeDescriptor(int descriptor) { return ::close(descriptor) < 0 ? -errno : 0; }

int connectIPv4(int descriptor, std::uint32_t address, std::uint16_t port)
{
    sockaddr_in peer {};
    peer.sin_family = AF_INET;
    peer.sin_port = port;
    peer.sin_addr.s_addr = address;
    int result = 0;
    do
        result = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    while (result < 0 && errno == EINTR);
    return result < 0 ? -errno : 0;
}

long sendBytes(int descriptor, const char* buffer, std::size_t length)
{
    ssize_t sent = 0;
    // MSG_NOSIGNAL makes a lost connection come back as EPIPE instead of raising SIGPIPE, which by
    // default ends the process.
    do
        sent = ::send(descriptor, buffer, length, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent < 0 ? -errno : static_cast<long>(sent);
}

long receiveBytes(int descriptor, char* buffer, std::size_t length)
{
    ssize_t received = 0;
    // Each new attempt after a signal starts with the full time limit again.
    do
        received = ::recv(descriptor, buffer, length, 0);
    while (received < 0 && errno == EINTR);
    return received < 0 ? -errno : static_cast<long>(received);
}

int shutdownDescriptor(int descriptor, int how)
{
    // Values other than 0 and 1 shut down both directions, so the caller has to screen them first.
    int mode = how == 0 ? SHUT_RD : how == 1 ? SHUT_WR
                                             : SHUT_RDWR;
    return ::shutdown(descriptor, mode) < 0 ? -errno : 0;
}

int setTimeout(int descriptor, bool receive, unsigned milliseconds)
{
    timeval limit {};
    // 1500 ms becomes 1 s and 500000 µs; 0 gives an all-zero timeval, which means no limit.
    limit.tv_sec = static_cast<time_t>(milliseconds / 1000);
    limit.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
    int option = receive ? SO_RCVTIMEO : SO_SNDTIMEO;
    return ::setsockopt(descriptor, SOL_SOCKET, option, &limit, sizeof limit) < 0 ? -errno : 0;
}

bool isSocket(int descriptor)
{
    struct stat info { };
    // A closed descriptor makes fstat fail and counts as no socket, as does a number now in use
    // for a file.
    return descriptor >= 0 && ::fstat(descriptor, &info) == 0 && S_ISSOCK(info.st_mode);
}

Resolution resolveIPv4(const char* name, std::vector<std::uint32_t>& addresses, std::string& canonicalName)
{
    addresses.clear();
    canonicalName.clear();
    addrinfo hints {};
    hints.ai_family = AF_INET;
    // Without a socket type, getaddrinfo would list each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    int result = ::getaddrinfo(name, nullptr, &hints, &found);
    if (result != 0) {
        switch (result) {
        // A name that exists but has no IPv4 address counts as not found too.
        case EAI_NONAME:
        case EAI_NODATA:
        case EAI_ADDRFAMILY:
            return Resolution::NotFound;
        case EAI_AGAIN:
            return Resolution::TryAgain;
        default:
            return Resolution::Failed;
        }
    }
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in))
            continue;
        // getaddrinfo puts the canonical name in the first entry only. It is copied, as the list
        // is freed below.
        if (canonicalName.empty() && entry->ai_canonname)
            canonicalName = entry->ai_canonname;
        std::uint32_t address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
        bool seen = false;
        // Repeated addresses are dropped while the resolver's order is kept.
        for (std::uint32_t known : addresses)
            seen = seen || known == address;
        if (!seen)
            addresses.push_back(address);
    }
    ::freeaddrinfo(found);
    return addresses.empty() ? Resolution::NotFound : Resolution::Found;
}

}
