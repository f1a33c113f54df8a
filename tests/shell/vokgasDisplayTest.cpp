// The program itself on a real X display: vokgas runs under Xvfb with the SDL driver on a fresh
// database, and xdotool types as a user would. ADMIN logs in with the fallback password, sets a
// new one, runs a command from a menu, logs out, logs in with the new password and exits. The
// Main card is saved as "vokgas-main-card.png" in the build folder.

#include "common/UserPasswords.h"
#include "data/vokDb.h"
#include "support/SeededDatabase.h"
#include "support/TempRoot.h"
#include "support/XvfbScreen.h"
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <fstream>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::XvfbServer;

std::string runCapture(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        std::array<char, 256> buffer {};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
            output += buffer.data();
        (void)::pclose(pipe);
    }
    return output;
}

// Polls until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

class Program {
public:
    ~Program()
    {
        if (m_pid > 0 && !m_exited) {
            ::kill(m_pid, SIGKILL);
            (void)::waitpid(m_pid, nullptr, 0);
        }
    }

    bool start(const std::string& path, const std::vector<std::string>& variables)
    {
        // The variables given replace those of the same name.
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            std::string text(*entry);
            std::string name = text.substr(0, text.find('=') + 1);
            bool replaced = false;
            for (const std::string& variable : variables)
                replaced = replaced || variable.rfind(name, 0) == 0;
            if (!replaced)
                environment.push_back(text);
        }
        environment.insert(environment.end(), variables.begin(), variables.end());
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = path;
        char* argv[] = { program.data(), nullptr };
        return ::posix_spawn(&m_pid, path.c_str(), nullptr, nullptr, argv, envp.data()) == 0;
    }

    pid_t pid() const { return m_pid; }

    // The exit code once the program ended within the limit.
    std::optional<int> waitForExit(std::chrono::milliseconds limit)
    {
        int status = 0;
        bool ended = waitUntil(
            [&] {
                pid_t done = ::waitpid(m_pid, &status, WNOHANG);
                return done == m_pid;
            },
            limit);
        if (!ended)
            return std::nullopt;
        m_exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid { -1 };
    bool m_exited { false };
};

class Display {
public:
    Display(XvfbServer& server, std::filesystem::path log)
        : m_server(server)
        , m_log(std::move(log))
    {
    }

    // Waits until the program's log holds the line (after its time stamp) that many times.
    bool waitForLog(const std::string& line, int times = 1) const
    {
        return waitUntil([&] {
            std::ifstream in(m_log);
            std::string text;
            int found = 0;
            while (std::getline(in, text)) {
                if (!text.empty() && text.back() == '\r')
                    text.pop_back();
                if (text.size() >= line.size() + 2 && text.compare(text.size() - line.size() - 2, std::string::npos, ": " + line) == 0)
                    ++found;
            }
            return found >= times;
        });
    }

    // Waits until no drop-down menu of the program shows.
    bool waitForNoMenu(pid_t program) const
    {
        return waitUntil([&] { return !menuShown(program); });
    }

    bool xdotool(const std::string& arguments) const
    {
        return std::system(("DISPLAY=" + m_server.display() + " xdotool " + arguments + " >/dev/null 2>&1").c_str())
            == 0;
    }

    // The program whose windows are looked for.
    void setProgram(pid_t program) { m_program = program; }

    // The id of the program's visible window with exactly that title, or "".
    std::string window(const std::string& title) const
    {
        std::string found = runCapture("DISPLAY=" + m_server.display() + " xdotool search --all --onlyvisible --pid "
            + std::to_string(m_program) + " --name '^" + title + "$'");
        return found.substr(0, found.find('\n'));
    }

    bool waitForWindow(const std::string& title) const
    {
        return waitUntil([&] { return !window(title).empty(); });
    }

    bool waitForNoWindow(const std::string& title) const
    {
        return waitUntil([&] { return window(title).empty(); });
    }

    // Waits for a drop-down menu of the program: a visible window of its own without a title.
    bool waitForMenu(pid_t program) const
    {
        return waitUntil([&] { return menuShown(program); });
    }

    bool menuShown(pid_t program) const
    {
        {
            std::string ids = runCapture(
                "DISPLAY=" + m_server.display() + " xdotool search --onlyvisible --pid " + std::to_string(program));
            std::size_t start = 0;
            while (start < ids.size()) {
                std::size_t end = ids.find('\n', start);
                std::string id = ids.substr(start, end - start);
                if (!id.empty()
                    && runCapture("DISPLAY=" + m_server.display() + " xdotool getwindowname " + id) == "\n")
                    return true;
                if (end == std::string::npos)
                    break;
                start = end + 1;
            }
            return false;
        }
    }

    bool screen(ScreenImage& image) const { return readScreen(m_server.frameBuffer(), image); }

    // Waits until two reads of the screen a moment apart are the same.
    bool settledScreen(ScreenImage& image) const
    {
        ScreenImage previous;
        return waitUntil([&] {
            if (!screen(image))
                return false;
            bool same = previous.pixels == image.pixels;
            previous = image;
            return same;
        });
    }

    // Waits until the window has the keyboard focus of the display.
    bool waitForFocus(const std::string& id) const
    {
        return !id.empty() && waitUntil([&] {
            std::string focused = runCapture("DISPLAY=" + m_server.display() + " xdotool getwindowfocus -f");
            return focused.substr(0, focused.find('\n')) == id;
        });
    }

private:
    XvfbServer& m_server;
    std::filesystem::path m_log;
    pid_t m_program { -1 };
};

}

TEST(vokgasDisplayTest, LoginPasswordChangeMenuCommandLogoutAndExitOnARealDisplay)
{
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::access("/usr/bin/xdotool", X_OK) != 0)
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    TempRoot root("vokgas-display");
    {
        vokDb database;
        ASSERT_TRUE(createSeededDatabase(database, u"C:\\vokGas\\vokGas.vdb"));
        ASSERT_EQ(database.CloseDatabase(), 1);
    }
    XvfbServer server;
    ASSERT_TRUE(server.start(root.folder() / "xvfb")) << "Xvfb did not start";
    Display display(server, root.folder() / "c" / "vokgas" / "vokapplicationlog.txt");
    Program program;
    ASSERT_TRUE(program.start(VOKGAS_PROGRAM,
        { "DISPLAY=" + server.display(), "VOKGAS_ROOT=" + root.folder().string(), "VOKGAS_DRIVER=sdl",
            "FONTCONFIG_FILE=" VOKGAS_SOURCE_DIR "/tests/fixtures/fonts.conf" }));
    display.setProgram(program.pid());

    // The Login card, with the focus in the password field.
    ASSERT_TRUE(display.waitForWindow("Tankmere")) << "the main window did not open";
    std::string frame = display.window("Tankmere");
    ASSERT_TRUE(display.waitForFocus(frame));
    ASSERT_TRUE(display.xdotool("type --delay 40 QUILT"));
    ASSERT_TRUE(display.xdotool("key Return"));

    // The fallback password leads into the password change.
    ASSERT_TRUE(display.waitForWindow("Password Change")) << "no password change after the fallback";
    ASSERT_TRUE(display.waitForFocus(display.window("Password Change")));
    ASSERT_TRUE(display.xdotool("type --delay 40 QUILT"));
    ASSERT_TRUE(display.xdotool("key Tab"));
    ASSERT_TRUE(display.xdotool("type --delay 40 Pump7Night"));
    ASSERT_TRUE(display.xdotool("key Tab"));
    ASSERT_TRUE(display.xdotool("type --delay 40 Pump7Night"));
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(display.waitForWindow("Password change confirmed"));
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(display.waitForNoWindow("Password change confirmed"));
    ASSERT_TRUE(display.waitForNoWindow("Password Change"));
    ASSERT_TRUE(display.waitForLog("Login: ADMIN")) << "no login after the new password";

    // The Main card with its menu bar.
    ASSERT_TRUE(display.waitForFocus(frame));
    ScreenImage mainCard;
    ASSERT_TRUE(display.settledScreen(mainCard));
    std::string screenshot = std::string(VOKGAS_BUILD_DIR) + "/vokgas-main-card.png";
    EXPECT_TRUE(savePng(mainCard, screenshot));
    std::printf("screenshot: %s\n", screenshot.c_str());

    // Tools, Calendar: the seventh menu's second entry, reached by the keyboard. Keys for a
    // drop-down wait until it shows, since it takes the keyboard focus.
    ASSERT_TRUE(display.xdotool("key F10 Right Right Right Right Right Right Down"));
    ASSERT_TRUE(display.waitForMenu(program.pid())) << "the Tools menu did not drop down";
    ASSERT_TRUE(display.xdotool("key Down Return"));
    ASSERT_TRUE(display.waitForWindow("Calendar")) << "the calendar did not open from the Tools menu";
    ASSERT_TRUE(display.xdotool("key Escape"));
    ASSERT_TRUE(display.waitForNoWindow("Calendar"));

    // Setup, Logout: the entry before the last.
    ASSERT_TRUE(display.xdotool("key F10 Down"));
    ASSERT_TRUE(display.waitForMenu(program.pid())) << "the Setup menu did not drop down";
    ASSERT_TRUE(display.xdotool("key Up Up Return"));
    ASSERT_TRUE(display.waitForLog("Logout: ADMIN")) << "Logout did not log out";
    ASSERT_TRUE(display.waitForNoMenu(program.pid()));
    ASSERT_TRUE(display.waitForFocus(frame));

    // The fallback no longer logs in; the new password does.
    ASSERT_TRUE(display.xdotool("type --delay 40 QUILT"));
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(display.waitForWindow("")) << "no box for the refused login";
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(display.waitForNoWindow(""));
    ASSERT_TRUE(display.waitForLog("Login refused: ADMIN"));
    ASSERT_TRUE(display.waitForFocus(frame));
    ASSERT_TRUE(display.xdotool("type --delay 40 Pump7Night"));
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(display.waitForLog("Login: ADMIN", 2)) << "the new password did not log in";

    // Setup, Exit: the last entry.
    ASSERT_TRUE(display.xdotool("key F10 Down"));
    ASSERT_TRUE(display.waitForMenu(program.pid())) << "the Setup menu did not drop down";
    ASSERT_TRUE(display.xdotool("key Up Return"));
    std::optional<int> exitCode = program.waitForExit(std::chrono::seconds(20));
    ASSERT_TRUE(exitCode) << "the program did not end after Exit";
    EXPECT_EQ(*exitCode, 0);

    vokDb database;
    ASSERT_EQ(database.OpenDatabase(u"C:\\vokGas\\vokGas.vdb", 0, vokString()), 1);
    // The text fields take letters in upper case, so the same keys always give the same password.
    EXPECT_EQ(checkAdminPassword(database, u"PUMP7NIGHT"), PasswordCheck::Match);
    EXPECT_EQ(checkAdminPassword(database, u"QUILT"), PasswordCheck::Mismatch);
    (void)database.CloseDatabase();
}
