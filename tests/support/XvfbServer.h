#pragma once

// An X server of the test's own (Xvfb) on a display number it picks, stopped at the end. The
// screen is kept as an XWD file in the folder given to start.

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace testing_support {

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // False when Xvfb is not installed or did not come up.
    bool start(const std::filesystem::path& frameBufferFolder);
    // ":N" once started.
    const std::string& display() const { return m_display; }
    const std::filesystem::path& frameBuffer() const { return m_frameBuffer; }

private:
    pid_t m_pid { -1 };
    std::string m_display;
    std::filesystem::path m_frameBuffer;
};

}
