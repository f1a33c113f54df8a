#include "reports/vokSerialPort.h"

#include "framework/vokString.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// A pseudo-terminal standing in for a serial line: the port writes to its device end, the test
// reads what arrived at the other end.
class FakeSerialLine {
public:
    FakeSerialLine()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0) {
            m_device = ::ptsname(m_master);
            // The line passes bytes unchanged, as a drawer's line does.
            termios settings {};
            int keeper = ::open(m_device.c_str(), O_RDWR | O_NOCTTY);
            if (keeper >= 0 && ::tcgetattr(keeper, &settings) == 0) {
                ::cfmakeraw(&settings);
                (void)::tcsetattr(keeper, TCSANOW, &settings);
            }
            if (keeper >= 0)
                ::close(keeper);
        }
        plat::setPortDevice(u"COM2", m_device);
    }
    ~FakeSerialLine()
    {
        plat::setPortDevice(u"COM2", "/dev/ttyS1");
        if (m_master >= 0)
            ::close(m_master);
    }
    FakeSerialLine(const FakeSerialLine&) = delete;
    FakeSerialLine& operator=(const FakeSerialLine&) = delete;

    const std::string& device() const { return m_device; }

    std::string received()
    {
        std::string bytes;
        int flags = ::fcntl(m_master, F_GETFL);
        ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
        char buffer[64];
        for (;;) {
            ssize_t count = ::read(m_master, buffer, sizeof buffer);
            if (count <= 0)
                break;
            bytes.append(buffer, static_cast<std::size_t>(count));
        }
        ::fcntl(m_master, F_SETFL, flags);
        return bytes;
    }

private:
    int m_master { -1 };
    std::string m_device;
};

}

TEST(vokSerialPortTest, WritesTheLowByteOfEachCodeToThePort)
{
    FakeSerialLine line;
    ASSERT_FALSE(line.device().empty());
    vokSerialPort port;
    EXPECT_EQ(port.writeByte(27), 0) << "not open";
    ASSERT_EQ(port.open(u"COM2"), 1);
    for (int code : { 283, 112, 0, 25, 250, -1 })
        EXPECT_EQ(port.writeByte(code), 1);
    EXPECT_EQ(port.close(), 1);
    EXPECT_EQ(line.received(), std::string("\x1b\x70\x00\x19\xfa\xff", 6));
    EXPECT_EQ(port.close(), 0) << "already closed";
    EXPECT_EQ(port.writeByte(27), 0);
}

TEST(vokSerialPortTest, APortIsHeldByOneOpenerAtATime)
{
    FakeSerialLine line;
    ASSERT_FALSE(line.device().empty());
    {
        vokSerialPort first;
        ASSERT_EQ(first.open(u"COM2"), 1);
        EXPECT_EQ(first.open(u"COM2"), 0) << "already open";
        EXPECT_EQ(first.writeByte(7), 1) << "the first handle is kept";
        vokSerialPort second;
        EXPECT_EQ(second.open(u"com2"), 0) << "no sharing within the process";
        std::string probe = "flock -n '" + line.device() + "' true && echo free || echo held";
        EXPECT_EQ(testing_support::runCommand(probe), "held\n") << "no sharing with other processes";
        // Destroying the open port closes it.
    }
    vokSerialPort again;
    EXPECT_EQ(again.open(u"COM2"), 1);
    EXPECT_EQ(line.received(), "\x07");
}

TEST(vokSerialPortTest, UnknownOrMissingPortsDoNotOpen)
{
    plat::setPortDevice(u"LPT3", testing_support::makeTempDir("ports") / "no-such-device");
    vokSerialPort port;
    for (const char16_t* name : { u"LPT3", u"COM9", u"c:\\vokgas\\file.txt", u"" }) {
        SCOPED_TRACE(vokString(name).toUtf8());
        EXPECT_EQ(port.open(name), 0);
    }
    EXPECT_EQ(port.close(), 0);
    plat::setPortDevice(u"LPT3", "/dev/lp2");
}
