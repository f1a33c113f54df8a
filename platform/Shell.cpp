#include "platform/Shell.h"

#include "platform/Environment.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

#include <cerrno>
#include <filesystem>
#include <optional>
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
    return openWithDesktop(mapped->path);
}

HINSTANCE openWithDesktop(const std::filesystem::path& file)
{
    std::error_code ignored;
    if (file.empty() || !std::filesystem::is_regular_file(file, ignored))
        return error(SE_ERR_FNF);
    std::optional<std::filesystem::path> opener = findProgram("xdg-open");
    if (!opener)
        return error(SE_ERR_NOASSOC);
    if (!startDetached(*opener, { file.string() }))
        return error(SE_ERR_NOASSOC);
    return reinterpret_cast<HINSTANCE>(kOpened);
}

}
