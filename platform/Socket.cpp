/*
 * Turns Winsock calls for IPv4 TCP clients into calls on plain descriptors in socket_system, which
 * reports a failure as minus the errno value. A call on a socket handle first passes descriptorOf,
 * then checks its own arguments, and last hands the system's answer to statusResult or
 * countResult, which translate it into a WSA code in the last error. The startup count is shared
 * by the whole process, while the result of a name lookup lives in storage of the calling thread.
 */
#include "platform/Socket.h"

#include "platform/Errors.h"
#include "platform/SocketInternal.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace plat {

namespace {

// Successful WSAStartup calls not yet matched by WSACleanup. After two startups and one cleanup it
// is 1, and the socket calls still work.
std::atomic<int> s_startups { 0 };

// Owns everything a returned hostent points to: entry points into name, addressList and noAliases,
// and addressList points into addresses. A change to one of the vectors or the name means the
// pointers must be set again.
struct HostStorage {
    std::string name;
    std::vector<std::uint32_t> addresses;
    std::vector<char*> addressList;
    char* noAliases[1] { nullptr };
    hostent entry;
};

thread_local HostStorage t_host;

// Takes a positive errno value. Errors without a case of their own come out as WSAEINVAL.
int wsaErrorFor(int error)
{
    switch (error) {
    case EINTR:
        return WSAEINTR;
    // The handle is the descriptor itself, so a closed descriptor is reported as a handle that is
    // no socket.
    case EBADF:
        return WSAENOTSOCK;
    case EACCES:
    case EPERM:
        return WSAEACCES;
    case EFAULT:
        return WSAEFAULT;
    case EMFILE:
    case ENFILE:
        return WSAEMFILE;
    case EAGAIN:
    case ETIMEDOUT:
        // A time limit that ran out leaves EAGAIN on a blocking socket.
        return WSAETIMEDOUT;
    case ENOTSOCK:
        return WSAENOTSOCK;
    case ENOPROTOOPT:
        return WSAENOPROTOOPT;
    case EAFNOSUPPORT:
        return WSAEAFNOSUPPORT;
    case EADDRNOTAVAIL:
        return WSAEADDRNOTAVAIL;
    case ENETDOWN:
        return WSAENETDOWN;
    case ENETUNREACH:
        return WSAENETUNREACH;
    case ECONNABORTED:
        return WSAECONNABORTED;
    case ECONNRESET:
        return WSAECONNRESET;
    // With the signal suppressed in sendBytes, EPIPE is how a send on a connection closed for
    // writing shows up.
    case EPIPE:
        return WSAESHUTDOWN;
    case ENOBUFS:
    case ENOMEM:
        return WSAENOBUFS;
    case EISCONN:
        return WSAEISCONN;
    case ENOTCONN:
        return WSAENOTCONN;
    case ECONNREFUSED:
        return WSAECONNREFUSED;
    case EHOSTUNREACH:
        return WSAEHOSTUNREACH;
    default:
        return WSAEINVAL;
    }
}

int failWith(int error)
{
    WSASetLastError(error);
    return SOCKET_ERROR;
}

// The descriptor of a socket handle; -1 with the last error set when the call may not go on.
int descriptorOf(SOCKET socket)
{
    if (s_startups.load() <= 0) {
        WSASetLastError(WSANOTINITIALISED);
        return -1;
    }
    // The range is checked before the cast: where SOCKET has 64 bits, 0x100000003 would otherwise
    // shrink to 3 and reach whichever socket has that descriptor.
    if (socket == INVALID_SOCKET || socket > static_cast<SOCKET>(INT_MAX)
        || !socket_system::isSocket(static_cast<int>(socket))) {
        WSASetLastError(WSAENOTSOCK);
        return -1;
    }
    return static_cast<int>(socket);
}

// A negative result is minus an errno value: -ECONNRESET becomes SOCKET_ERROR with WSAECONNRESET
// as last error. The cast to int loses nothing, since the callers ask for at most an int's worth
// of bytes.
int countResult(long result)
{
    if (result < 0)
        return failWith(wsaErrorFor(static_cast<int>(-result)));
    WSASetLastError(0);
    return static_cast<int>(result);
}

// For calls that answer only success or failure; success also clears the last error.
int statusResult(int result)
{
    if (result < 0)
        return failWith(wsaErrorFor(-result));
    WSASetLastError(0);
    return 0;
}

}

int WSAStartup(WORD versionRequested, WSADATA* data)
{
    // The low byte is the major version: 0x0102 asks for 2.1.
    BYTE major = LOBYTE(versionRequested);
    BYTE minor = HIBYTE(versionRequested);
    // The failures here are returned as the code itself; they neither set the last error nor raise
    // the startup count.
    if (!data)
        return WSAEFAULT;
    data->wHighVersion = MAKEWORD(2, 2);
    if (major < 1) {
        data->wVersion = MAKEWORD(2, 2);
        return WSAVERNOTSUPPORTED;
    }
    // A request above 2.2 is granted 2.2, and a lower one is granted as asked: 3.0 gives 2.2, 1.1
    // stays 1.1.
    data->wVersion = major > 2 || (major == 2 && minor > 2) ? MAKEWORD(2, 2) : versionRequested;
    std::strncpy(data->szDescription, "Sockets over the system's TCP/IP", sizeof data->szDescription - 1);
    std::strncpy(data->szSystemStatus, "Running", sizeof data->szSystemStatus - 1);
    ++s_startups;
    return 0;
}

// Sockets still open are not closed here. Once the count is 0, closesocket refuses them as well,
// so they have to be closed before the last cleanup.
int WSACleanup()
{
    int current = s_startups.load();
    // A failed exchange reloads current and tests it again, so two threads cleaning up at a count
    // of 1 cannot take it to -1: one succeeds, the other gets WSANOTINITIALISED.
    while (current > 0 && !s_startups.compare_exchange_weak(current, current - 1)) { }
    if (current <= 0)
        return failWith(WSANOTINITIALISED);
    return 0;
}

// Shares its slot with GetLastError, so the code must be read before another call replaces it.
int WSAGetLastError() { return static_cast<int>(GetLastError()); }

void WSASetLastError(int error) { SetLastError(static_cast<DWORD>(error)); }

SOCKET socket(int family, int type, int protocol)
{
    if (s_startups.load() <= 0) {
        WSASetLastError(WSANOTINITIALISED);
        return INVALID_SOCKET;
    }
    if (family != AF_INET) {
        WSASetLastError(WSAEAFNOSUPPORT);
        return INVALID_SOCKET;
    }
    // Protocol 0 means the default for the type, which for a stream is TCP.
    if (type != SOCK_STREAM || (protocol != 0 && protocol != IPPROTO_TCP)) {
        WSASetLastError(WSAEINVAL);
        return INVALID_SOCKET;
    }
    int descriptor = socket_system::openTcpStream();
    if (descriptor < 0) {
        WSASetLastError(wsaErrorFor(-descriptor));
        return INVALID_SOCKET;
    }
    WSASetLastError(0);
    return static_cast<SOCKET>(descriptor);
}

int closesocket(SOCKET socket)
{
    int descriptor = descriptorOf(socket);
    if (descriptor < 0)
        return SOCKET_ERROR;
    return statusResult(socket_system::closeDescriptor(descriptor));
}

int connect(SOCKET socket, const sockaddr* address, int length)
{
    int descriptor = descriptorOf(socket);
    if (descriptor < 0)
        return SOCKET_ERROR;
    if (!address || length < static_cast<int>(sizeof(sockaddr_in)))
        return failWith(WSAEFAULT);
    // Copied, not cast: sockaddr needs only 2-byte alignment, sockaddr_in needs 4.
    sockaddr_in peer;
    std::memcpy(static_cast<void*>(&peer), address, sizeof peer);
    if (peer.sin_family != AF_INET)
        return failWith(WSAEAFNOSUPPORT);
    // Address and port are already in network byte order and pass through unswapped.
    return statusResult(socket_system::connectIPv4(descriptor, peer.sin_addr.s_addr, peer.sin_port));
}

int send(SOCKET socket, const char* buffer, int length, int flags)
{
    int descriptor = descriptorOf(socket);
    if (descriptor < 0)
        return SOCKET_ERROR;
    // A null buffer is accepted only with length 0. The negative check must precede the cast to
    // size_t, which would turn -1 into a huge length.
    if (length < 0 || (!buffer && length > 0))
        return failWith(WSAEFAULT);
    // The count may be smaller than length; the caller sends the rest.
    return countResult(socket_system::sendBytes(descriptor, buffer, static_cast<std::size_t>(length)));
}

int recv(SOCKET socket, char* buffer, int length, int flags)
{
    int descriptor = descriptorOf(socket);
    if (descriptor < 0)
        return SOCKET_ERROR;
    if (length < 0 || (!buffer && length > 0))
        return failWith(WSAEFAULT);
    return countResult(socket_system::receiveBytes(descriptor, buffer, static_cast<std::size_t>(length)));
}

int shutdown(SOCKET socket, int how)
{
    int descriptor = descriptorOf(socket);
    if (descriptor < 0)
        return SOCKET_ERROR;
    if (how != SD_RECEIVE && how != SD_SEND && how != SD_BOTH)
        return failWith(WSAEINVAL);
    return statusResult(socket_system::shutdownDescriptor(descriptor, how));
}

int setsockopt(SOCKET socket, int level, int name, const char* value, int length)
{
    int descriptor = descriptorOf(socket);
    if (descriptor < 0)
        return SOCKET_ERROR;
    if (level != SOL_SOCKET || (name != SO_RCVTIMEO && name != SO_SNDTIMEO))
        return failWith(WSAENOPROTOOPT);
    if (!value || length < static_cast<int>(sizeof(DWORD)))
        return failWith(WSAEFAULT);
    DWORD milliseconds = 0;
    // The value is a DWORD of milliseconds, not a timeval, and is copied because a char pointer
    // promises no alignment.
    std::memcpy(&milliseconds, value, sizeof milliseconds);
    return statusResult(socket_system::setTimeout(descriptor, name == SO_RCVTIMEO, milliseconds));
}

hostent* gethostbyname(const char* name)
{
    if (s_startups.load() <= 0) {
        WSASetLastError(WSANOTINITIALISED);
        return nullptr;
    }
    if (!name) {
        WSASetLastError(WSAEFAULT);
        return nullptr;
    }
    HostStorage& host = t_host;
    // The lookup fills locals first, so a failed one leaves the thread's previous result intact,
    // and name may even point into that result.
    std::string canonical;
    std::vector<std::uint32_t> addresses;
    switch (socket_system::resolveIPv4(name, addresses, canonical)) {
    case socket_system::Resolution::Found:
        break;
    case socket_system::Resolution::NotFound:
        WSASetLastError(WSAHOST_NOT_FOUND);
        return nullptr;
    case socket_system::Resolution::TryAgain:
        WSASetLastError(WSATRY_AGAIN);
        return nullptr;
    case socket_system::Resolution::Failed:
        WSASetLastError(WSANO_RECOVERY);
        return nullptr;
    }
    host.name = canonical.empty() ? std::string(name) : canonical;
    host.addresses = std::move(addresses);
    host.addressList.clear();
    // The pointers are taken only now that addresses has its final size; growing it later could
    // move the elements and leave them dangling.
    for (std::uint32_t& address : host.addresses)
        host.addressList.push_back(reinterpret_cast<char*>(&address));
    host.addressList.push_back(nullptr);
    host.entry.h_name = host.name.data();
    host.entry.h_aliases = host.noAliases;
    host.entry.h_addrtype = AF_INET;
    host.entry.h_length = sizeof(std::uint32_t);
    host.entry.h_addr_list = host.addressList.data();
    WSASetLastError(0);
    return &host.entry;
}

}
