#pragma once

// Windows Sockets: TCP client sockets over the system's sockets, under the Winsock names and
// numbers. A socket is its descriptor; errors are left as WSA codes in the thread's last error
// (WSAGetLastError). Sends never raise a signal when the peer has gone. Every call but
// WSAStartup fails with WSANOTINITIALISED until WSAStartup has succeeded.
//
// The system's socket headers define macros of several of these names (AF_INET, SOCK_STREAM,
// SOL_SOCKET, htons ...): include none of them in a file that includes this one.

#include "platform/Win32Types.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace plat {

using SOCKET = std::uintptr_t;
constexpr SOCKET INVALID_SOCKET = ~static_cast<SOCKET>(0);
constexpr int SOCKET_ERROR = -1;

constexpr int AF_INET = 2;
constexpr int SOCK_STREAM = 1;
constexpr int IPPROTO_TCP = 6;

constexpr int SOL_SOCKET = 0xFFFF;
constexpr int SO_SNDTIMEO = 0x1005;
constexpr int SO_RCVTIMEO = 0x1006;

constexpr int SD_RECEIVE = 0;
constexpr int SD_SEND = 1;
constexpr int SD_BOTH = 2;

constexpr int WSAEINTR = 10004;
constexpr int WSAEBADF = 10009;
constexpr int WSAEACCES = 10013;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAENOPROTOOPT = 10042;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAESHUTDOWN = 10058;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSAVERNOTSUPPORTED = 10092;
constexpr int WSANOTINITIALISED = 10093;
constexpr int WSAHOST_NOT_FOUND = 11001;
constexpr int WSATRY_AGAIN = 11002;
constexpr int WSANO_RECOVERY = 11003;
constexpr int WSANO_DATA = 11004;

constexpr WORD MAKEWORD(BYTE low, BYTE high) { return static_cast<WORD>(low | (high << 8)); }
constexpr BYTE LOBYTE(WORD value) { return static_cast<BYTE>(value & 0xFF); }
constexpr BYTE HIBYTE(WORD value) { return static_cast<BYTE>(value >> 8); }

struct WSADATA {
    WORD wVersion { 0 };
    WORD wHighVersion { 0 };
    char szDescription[257] {};
    char szSystemStatus[129] {};
};

// Addresses and ports are in network byte order.
struct in_addr {
    std::uint32_t s_addr { 0 };
};

struct sockaddr {
    std::uint16_t sa_family { 0 };
    char sa_data[14] {};
};

struct sockaddr_in {
    std::int16_t sin_family { 0 };
    std::uint16_t sin_port { 0 };
    in_addr sin_addr;
    char sin_zero[8] {};
};

// h_addr_list holds h_length-byte addresses and ends with a null.
struct hostent {
    char* h_name { nullptr };
    char** h_aliases { nullptr };
    std::int16_t h_addrtype { 0 };
    std::int16_t h_length { 0 };
    char** h_addr_list { nullptr };
};

constexpr std::uint16_t hostToNetwork16(std::uint16_t value)
{
    return std::endian::native == std::endian::little ? static_cast<std::uint16_t>((value >> 8) | (value << 8)) : value;
}
constexpr std::uint16_t htons(std::uint16_t value) { return hostToNetwork16(value); }
constexpr std::uint16_t ntohs(std::uint16_t value) { return hostToNetwork16(value); }

// Versions 1.0 to 2.2 are served; each success needs one WSACleanup.
int WSAStartup(WORD versionRequested, WSADATA* data);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);

// AF_INET and SOCK_STREAM (TCP) only.
SOCKET socket(int family, int type, int protocol);
int closesocket(SOCKET socket);
int connect(SOCKET socket, const sockaddr* address, int length);
// The count moved (0 for a closed connection on recv), or SOCKET_ERROR. A time limit set with
// SO_RCVTIMEO or SO_SNDTIMEO that runs out fails with WSAETIMEDOUT.
int send(SOCKET socket, const char* buffer, int length, int flags);
int recv(SOCKET socket, char* buffer, int length, int flags);
int shutdown(SOCKET socket, int how);
// SOL_SOCKET with SO_RCVTIMEO or SO_SNDTIMEO: a DWORD of milliseconds, 0 for none.
int setsockopt(SOCKET socket, int level, int name, const char* value, int length);

// The IPv4 addresses of a host name or dotted address, in this thread's storage until the
// thread's next call; null with WSAHOST_NOT_FOUND (or another WSA code) when it has none.
hostent* gethostbyname(const char* name);

// Closes its socket when it ends.
class UniqueSocket {
public:
    UniqueSocket() = default;
    explicit UniqueSocket(SOCKET socket)
        : m_socket(socket)
    {
    }
    UniqueSocket(UniqueSocket&& other) noexcept
        : m_socket(other.release())
    {
    }
    UniqueSocket& operator=(UniqueSocket&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    UniqueSocket(const UniqueSocket&) = delete;
    UniqueSocket& operator=(const UniqueSocket&) = delete;
    ~UniqueSocket() { reset(); }

    SOCKET get() const { return m_socket; }
    bool valid() const { return m_socket != INVALID_SOCKET; }
    SOCKET release() { return std::exchange(m_socket, INVALID_SOCKET); }
    void reset(SOCKET socket = INVALID_SOCKET)
    {
        SOCKET previous = std::exchange(m_socket, socket);
        if (previous != INVALID_SOCKET)
            closesocket(previous);
    }

private:
    SOCKET m_socket { INVALID_SOCKET };
};

}
