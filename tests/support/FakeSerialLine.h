#pragma once

// A pseudo-terminal standing in for a serial line: while it lives the port COM2 names its device
// end, and the test reads what arrived at the other end.

#include "platform/Paths.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>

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
