/*
 * Drives Winsock-style calls over real loopback connections and checks their results together with
 * the codes WSAGetLastError leaves. A Started object brackets the library's startup and cleanup,
 * while tcpSocket and connectTo open the client side. A LoopbackServer takes the peer's behaviour
 * as a lambda, and what that lambda writes into captured locals is read after waitForSessions(1)
 * has answered true. Started stands first in a test that uses sockets, so reverse destruction
 * closes them before the cleanup.
 */
#include "platform/Socket.h"

#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

namespace {

using testing_support::LoopbackConnection;
using testing_support::LoopbackServer;

// Winsock started for one test.
class Started {
public:
    Started() { result = plat::WSAStartup(plat::MAKEWORD(2, 0), &data); }
    ~Started()
    {
        // A startup that failed took no count, so it has none to give back.
        if (result == 0)
            (void)plat::WSACleanup();
    }
    // A copy would give back the same startup twice.
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    plat::WSADATA data;
    int result { -1 };
};

plat::sockaddr_in loopback(std::uint16_t port)
{
    plat::sockaddr_in address;
    address.sin_family = plat::AF_INET;
    address.sin_port = plat::htons(port);
    plat::hostent* host = plat::gethostbyname("127.0.0.1");
    // The resolver's four bytes are already in network order, so they are copied as they stand;
    // the port needs htons.
    if (host)
        std::memcpy(&address.sin_addr.s_addr, host->h_addr_list[0], 4);
    return address;
}

int connectTo(const plat::UniqueSocket& socket, std::uint16_t port)
{
    plat::sockaddr_in address = loopback(port);
    return plat::connect(socket.get(), reinterpret_cast<const plat::sockaddr*>(&address), sizeof address);
}

plat::UniqueSocket tcpSocket() { return plat::UniqueSocket(plat::socket(plat::AF_INET, plat::SOCK_STREAM, 0)); }

}

TEST(SocketTest, NothingWorksBeforeStartupOrAfterTheLastCleanup)
{
    // This holds only while no other startup is open in the process.
    EXPECT_EQ(plat::socket(plat::AF_INET, plat::SOCK_STREAM, 0), plat::INVALID_SOCKET);
    EXPECT_EQ(plat::WSAGetLastError(), plat::WSANOTINITIALISED);
    EXPECT_EQ(plat::gethostbyname("localhost"), nullptr);
    EXPECT_EQ(plat::WSACleanup(), plat::SOCKET_ERROR);
    {
        Started first;
        ASSERT_EQ(first.result, 0);
        EXPECT_EQ(first.data.wVersion, plat::MAKEWORD(2, 0));
        // Startups are counted. Leaving the block gives back the second, then the first, and the
        // calls below fail again only because the count reached zero.
        Started second;
        ASSERT_EQ(second.result, 0);
    }
    EXPECT_EQ(plat::socket(plat::AF_INET, plat::SOCK_STREAM, 0), plat::INVALID_SOCKET);
    EXPECT_EQ(plat::WSAGetLastError(), plat::WSANOTINITIALISED);
}

TEST(SocketTest, NamesResolveToTheirIPv4Addresses)
{
    Started started;
    struct Case {
        const char* name;
        bool found;
    } const cases[] = { { "127.0.0.1", true }, { "localhost", true }, { "no-such-host.invalid", false }, { "", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::hostent* host = plat::gethostbyname(c.name);
        // ASSERT leaves the test on a mismatch, so below here a null host means a name that was
        // expected to be unknown.
        ASSERT_EQ(host != nullptr, c.found);
        if (!host) {
            // Without a name server the answer for an unknown name may only be "try again".
            int error = plat::WSAGetLastError();
            EXPECT_TRUE(error == plat::WSAHOST_NOT_FOUND || error == plat::WSATRY_AGAIN) << error;
            continue;
        }
        EXPECT_EQ(host->h_addrtype, plat::AF_INET);
        EXPECT_EQ(host->h_length, 4);
        ASSERT_NE(host->h_addr_list[0], nullptr);
        const auto* bytes = reinterpret_cast<const unsigned char*>(host->h_addr_list[0]);
        // Only the first byte is compared, since every 127.x.x.x address is loopback.
        EXPECT_EQ(bytes[0], 127);
    }
}

TEST(SocketTest, AConnectionCarriesBytesBothWaysAndEndsWithShutdown)
{
    Started started;
    std::string received;
    bool endSeen = false;
    // The lambda mirrors the client step by step: take the line, reply, then wait for the end. Its
    // captured locals are declared before the server and so outlive it.
    LoopbackServer server([&](LoopbackConnection& connection) {
        received = connection.receiveLine();
        connection.send("250 ok\r\n");
        endSeen = connection.peerClosed();
    });
    ASSERT_NE(server.port(), 0);
    plat::UniqueSocket socket = tcpSocket();
    ASSERT_TRUE(socket.valid());
    ASSERT_EQ(connectTo(socket, server.port()), 0);
    EXPECT_EQ(plat::send(socket.get(), "HELO x\r\n", 8, 0), 8);
    // Zero filling ends the 8 received bytes with a NUL, which EXPECT_STREQ needs.
    char reply[64] {};
    EXPECT_EQ(plat::recv(socket.get(), reply, sizeof reply, 0), 8);
    EXPECT_STREQ(reply, "250 ok\r\n");
    EXPECT_EQ(plat::shutdown(socket.get(), plat::SD_BOTH), 0);
    // The lambda sets received and endSeen, so its session has to be over before they are read.
    ASSERT_TRUE(server.waitForSessions(1));
    EXPECT_EQ(received, "HELO x\r\n");
    EXPECT_TRUE(endSeen);
}

TEST(SocketTest, FailuresLeaveTheirWinsockCodes)
{
    Started started;
    {
        plat::UniqueSocket socket = tcpSocket();
        EXPECT_EQ(connectTo(socket, testing_support::unusedLoopbackPort()), plat::SOCKET_ERROR);
        EXPECT_EQ(plat::WSAGetLastError(), plat::WSAECONNREFUSED);
    }
    EXPECT_EQ(plat::socket(6, plat::SOCK_STREAM, 0), plat::INVALID_SOCKET) << "no other family";
    EXPECT_EQ(plat::WSAGetLastError(), plat::WSAEAFNOSUPPORT);
    char byte = 0;
    EXPECT_EQ(plat::recv(plat::INVALID_SOCKET, &byte, 1, 0), plat::SOCKET_ERROR);
    EXPECT_EQ(plat::WSAGetLastError(), plat::WSAENOTSOCK);
    // A raw handle, because a UniqueSocket would close it once more after the two closes made
    // here.
    plat::SOCKET raw = plat::socket(plat::AF_INET, plat::SOCK_STREAM, 0);
    EXPECT_EQ(plat::closesocket(raw), 0);
    EXPECT_EQ(plat::closesocket(raw), plat::SOCKET_ERROR);
    EXPECT_EQ(plat::WSAGetLastError(), plat::WSAENOTSOCK);
}

TEST(SocketTest, AReceiveTimeLimitEndsAWaitForASilentPeer)
{
    Started started;
    LoopbackServer server([](LoopbackConnection& connection) { (void)connection.peerClosed(); });
    plat::UniqueSocket socket = tcpSocket();
    ASSERT_EQ(connectTo(socket, server.port()), 0);
    // Winsock takes this limit as a DWORD of milliseconds, not as a timeval.
    plat::DWORD limit = 200;
    ASSERT_EQ(plat::setsockopt(socket.get(), plat::SOL_SOCKET, plat::SO_RCVTIMEO,
                  reinterpret_cast<const char*>(&limit), sizeof limit),
        0);
    // Taken just before the wait. The lower bound of 150 ms leaves 50 ms of slack under the 200 ms
    // limit for timer rounding.
    auto start = std::chrono::steady_clock::now();
    char buffer[16];
    EXPECT_EQ(plat::recv(socket.get(), buffer, sizeof buffer, 0), plat::SOCKET_ERROR);
    EXPECT_EQ(plat::WSAGetLastError(), plat::WSAETIMEDOUT);
    // It waited for the limit: the peer stays silent until the socket closes.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
}

TEST(SocketTest, SendingToAClosedPeerFailsWithoutASignal)
{
    Started started;
    LoopbackServer server([](LoopbackConnection& connection) { connection.close(); });
    plat::UniqueSocket socket = tcpSocket();
    ASSERT_EQ(connectTo(socket, server.port()), 0);
    ASSERT_TRUE(server.waitForSessions(1));
    std::string block(65536, 'x');
    int result = 0;
    // The first sends may still succeed, because they only fill buffers until the reset arrives.
    // The loop stops at the first failure and gives up after 100 blocks, about 6.5 MB. Where a
    // broken connection raises SIGPIPE, an unhandled signal would end the process before the
    // checks.
    for (int i = 0; i < 100 && result != plat::SOCKET_ERROR; ++i)
        result = plat::send(socket.get(), block.data(), static_cast<int>(block.size()), 0);
    EXPECT_EQ(result, plat::SOCKET_ERROR);
    int error = plat::WSAGetLastError();
    // Which of the two codes appears depends on how far the close had got when the send failed.
    EXPECT_TRUE(error == plat::WSAECONNRESET || error == plat::WSAESHUTDOWN) << error;
}

TEST(SocketTest, TheHolderClosesItsSocket)
{
    Started started;
    bool endSeen = false;
    LoopbackServer server([&](LoopbackConnection& connection) { endSeen = connection.peerClosed(); });
    {
        plat::UniqueSocket socket = tcpSocket();
        ASSERT_EQ(connectTo(socket, server.port()), 0);
        // The move leaves the first holder empty, so at the end of the block only moved has a
        // socket to close, and that close is what the peer sees.
        plat::UniqueSocket moved = std::move(socket);
        EXPECT_FALSE(socket.valid());
        EXPECT_TRUE(moved.valid());
    }
    ASSERT_TRUE(server.waitForSessions(1));
    EXPECT_TRUE(endSeen);
}
