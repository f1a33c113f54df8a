#include "support/XvfbServer.h"

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

bool XvfbServer::start(const std::filesystem::path& frameBufferFolder)
{
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        return false;
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::filesystem::create_directories(frameBufferFolder);
    m_frameBuffer = frameBufferFolder / "Xvfb_screen0";
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        // The server ends with the test program, and never holds the test's output open: ctest
        // waits for that output to close.
        (void)prctl(PR_SET_PDEATHSIG, SIGTERM);
        int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
            "-fbdir", frameBufferFolder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (m_pid <= 0 || number.empty())
        return false;
    m_display = ":" + number;
    return true;
}

XvfbServer::~XvfbServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

}
