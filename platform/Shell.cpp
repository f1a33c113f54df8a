#include "platform/Shell.h"

#include "platform/BeneathRoot.h"
#include "platform/Environment.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

#include <cerrno>
#include <chrono>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace plat {

namespace {

constexpr UINT kStarted = 33;
constexpr std::uintptr_t kOpened = 42;

// ShellExecuteW's answer for an error code, as an instance handle.
HINSTANCE error(INT code)
{
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(code));
}

// The desktop calculators that stand for "calc", in the order they are tried.
constexpr const char* kCalculators[] = { "gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc" };

std::optional<std::filesystem::path> findProgram(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    if (name.find('/') != std::string::npos) {
        if (::access(name.c_str(), X_OK) == 0)
            return std::filesystem::path(name);
        return std::nullopt;
    }
    std::string path = environment().variable("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
    std::string_view rest(path);
    for (;;) {
        std::size_t colon = rest.find(':');
        std::string_view folder = rest.substr(0, colon);
        if (!folder.empty()) {
            std::filesystem::path candidate = std::filesystem::path(std::string(folder)) / name;
            if (::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> findCalculator()
{
    for (const char* name : kCalculators) {
        if (auto found = findProgram(name))
            return found;
    }
    return std::nullopt;
}

// Starts the program with its arguments through a shell that puts it in the background and
// ends at once, so that no child is left for this process to reap. The program and its
// arguments reach the shell as positional parameters, never as text it parses.
bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    static const char kScript[] = "\"$0\" \"$@\" </dev/null >/dev/null 2>&1 &";
    std::vector<std::string> words { "sh", "-c", kScript, program.string() };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t shell = 0;
    if (::posix_spawn(&shell, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    while (::waitpid(shell, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How long the desktop's opener is waited for: long enough for one that finds no program for
// the file to say so, short enough not to hold the screen while a browser that the opener runs
// in its own place shows the file.
constexpr std::chrono::milliseconds kOpenerWait { 2000 };
std::chrono::milliseconds g_openerWait = kOpenerWait;

// The file descriptor through which the opener's shell writes the opener's exit status.
constexpr int kStatusDescriptor = 3;

DesktopOpen openerFailed(int status)
{
    return DesktopOpen { DesktopOpen::Outcome::OpenerFailed, status };
}

// Reads what the shell writes until it closes its end or the wait is over; true when it closed.
bool readUntilClosed(int descriptor, std::chrono::steady_clock::time_point deadline, std::string& text)
{
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd ready { descriptor, POLLIN, 0 };
        int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        char buffer[16];
        ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// Runs the opener on the file in the background, as startDetached does, with a shell that
// writes the opener's exit status when it ends; waits for that a short while.
DesktopOpen runOpener(const std::filesystem::path& opener, const std::filesystem::path& file)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return openerFailed(-1);
    UniqueDescriptor reading(ends[0]);
    UniqueDescriptor writing(ends[1]);
    if (writing.get() == kStatusDescriptor)
        writing = UniqueDescriptor(::fcntl(ends[1], F_DUPFD_CLOEXEC, kStatusDescriptor + 1));
    if (!writing.valid())
        return openerFailed(-1);
    static const char kScript[]
        = "( \"$0\" \"$@\" </dev/null >/dev/null 2>&1 3>&-; echo $? >&3 ) </dev/null >/dev/null 2>&1 &";
    std::vector<std::string> words { "sh", "-c", kScript, opener.string(), file.string() };
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0)
        return openerFailed(-1);
    pid_t shell = 0;
    bool spawned = ::posix_spawn_file_actions_adddup2(&actions, writing.get(), kStatusDescriptor) == 0
        && ::posix_spawn(&shell, "/bin/sh", &actions, nullptr, argv.data(), environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    // Only the background shell holds the writing end from here on: its end is the end of file.
    writing = UniqueDescriptor();
    if (!spawned)
        return openerFailed(-1);
    int shellStatus = 0;
    while (::waitpid(shell, &shellStatus, 0) < 0) {
        if (errno != EINTR)
            return openerFailed(-1);
    }
    if (!WIFEXITED(shellStatus) || WEXITSTATUS(shellStatus) != 0)
        return openerFailed(-1);

    std::string text;
    if (!readUntilClosed(reading.get(), std::chrono::steady_clock::now() + g_openerWait, text) && text.empty())
        return DesktopOpen { DesktopOpen::Outcome::Opened, 0 };
    int status = -1;
    const char* end = text.data() + text.size();
    while (end > text.data() && (end[-1] == '\n' || end[-1] == ' '))
        --end;
    auto parsed = std::from_chars(text.data(), end, status);
    if (parsed.ec != std::errc() || parsed.ptr != end)
        status = -1;
    return status == 0 ? DesktopOpen { DesktopOpen::Outcome::Opened, 0 } : openerFailed(status);
}

std::vector<std::string> splitWords(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && (text[position] == ' ' || text[position] == '\t'))
            ++position;
        std::size_t end = position;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        if (end > position)
            words.emplace_back(text.substr(position, end - position));
        position = end;
    }
    return words;
}

bool isCalculatorName(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name == "calc" || name == "calc.exe";
}

}

UINT WinExec(const char* commandLine, UINT)
{
    if (!commandLine)
        return ERROR_FILE_NOT_FOUND_EXEC;
    std::vector<std::string> words = splitWords(commandLine);
    if (words.empty())
        return ERROR_FILE_NOT_FOUND_EXEC;
    std::optional<std::filesystem::path> program
        = isCalculatorName(words.front()) ? findCalculator() : findProgram(words.front());
    if (!program)
        return ERROR_FILE_NOT_FOUND_EXEC;
    std::vector<std::string> arguments(words.begin() + 1, words.end());
    return startDetached(*program, arguments) ? kStarted : ERROR_FILE_NOT_FOUND_EXEC;
}

HINSTANCE ShellExecuteW(HWND, LPCWSTR operation, LPCWSTR file, LPCWSTR, LPCWSTR, INT)
{
    if (operation && std::u16string_view(operation) != u"open")
        return error(SE_ERR_NOASSOC);
    if (!file)
        return error(SE_ERR_FNF);
    std::optional<HostPath> mapped = mapPath(file);
    if (!mapped || mapped->kind != HostPathKind::File)
        return error(SE_ERR_FNF);
    switch (openWithDesktop(mapped->path).outcome) {
    case DesktopOpen::Outcome::Opened:
        return reinterpret_cast<HINSTANCE>(kOpened);
    case DesktopOpen::Outcome::MissingFile:
        return error(SE_ERR_FNF);
    case DesktopOpen::Outcome::NoOpener:
    case DesktopOpen::Outcome::OpenerFailed:
        break;
    }
    return error(SE_ERR_NOASSOC);
}

ScopedOpenerWait::ScopedOpenerWait(std::chrono::milliseconds wait)
    : m_previous(g_openerWait)
{
    g_openerWait = wait;
}

ScopedOpenerWait::~ScopedOpenerWait()
{
    g_openerWait = m_previous;
}

DesktopOpen openWithDesktop(const std::filesystem::path& file)
{
    std::error_code ignored;
    if (file.empty() || !std::filesystem::is_regular_file(file, ignored))
        return DesktopOpen { DesktopOpen::Outcome::MissingFile, 0 };
    std::optional<std::filesystem::path> opener = findProgram("xdg-open");
    if (!opener)
        return DesktopOpen { DesktopOpen::Outcome::NoOpener, 0 };
    return runOpener(*opener, file);
}

}
