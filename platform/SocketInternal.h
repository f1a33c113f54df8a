#pragma once

// The system side of the Winsock calls, in plain types, so that the file that speaks Winsock
// never includes a system socket header (whose macros share the Winsock names). Results are a
// count or 0 on success, or minus the errno value.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::socket_system {

int openTcpStream();
int closeDescriptor(int descriptor);
// Address and port in network byte order.
int connectIPv4(int descriptor, std::uint32_t address, std::uint16_t port);
long sendBytes(int descriptor, const char* buffer, std::size_t length);
long receiveBytes(int descriptor, char* buffer, std::size_t length);
int shutdownDescriptor(int descriptor, int how);
int setTimeout(int descriptor, bool receive, unsigned milliseconds);
// True for a descriptor that is a socket.
bool isSocket(int descriptor);

enum class Resolution : std::uint8_t {
    Found,
    NotFound,
    TryAgain,
    Failed,
};

// The IPv4 addresses of a name, in network byte order, first one first; the canonical name.
Resolution resolveIPv4(const char* name, std::vector<std::uint32_t>& addresses, std::string& canonicalName);

}
