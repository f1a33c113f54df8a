#pragma once

// Starting other programs. WinExec runs a command line, ShellExecuteW opens a file with the
// desktop's handler for its kind. Both start the program detached and do not wait for it.
// Programs are looked up in the environment's PATH; "calc" names the desktop's calculator, the
// first of a few known ones that PATH holds.

#include "platform/Win32Types.h"

#include <chrono>
#include <filesystem>

namespace plat {

// WinExec answers a value above 31 when the program started.
constexpr UINT ERROR_FILE_NOT_FOUND_EXEC = 2;
// ShellExecuteW answers a value above 32 when the handler started.
constexpr INT SE_ERR_FNF = 2;
constexpr INT SE_ERR_NOASSOC = 31;

// The words of the command line, split at blanks; no quoting.
UINT WinExec(const char* commandLine, UINT show);

// Only the "open" operation (or none) of a file at a Windows path; parameters, directory and the
// show flag are not used. The answer is an error code or a value above 32, as an instance handle.
HINSTANCE ShellExecuteW(HWND window, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, INT show);

// What became of a file handed to the desktop's opener (xdg-open). The opener is waited for a
// short while: one that is still running then (it shows the file itself) has opened it; one that
// ended with a status other than 0 has failed, and status says which.
struct DesktopOpen {
    enum class Outcome {
        Opened,
        MissingFile,
        NoOpener, // none on the PATH
        OpenerFailed,
    };
    Outcome outcome { Outcome::Opened };
    int status { 0 }; // the opener's exit status when it failed; -1 when it left none
};

// Opens a file of this system's own (not a Windows path) with the desktop's opener.
DesktopOpen openWithDesktop(const std::filesystem::path& file);

// While it lives the opener is waited for this long in place of the short while: tests that must
// see a failing opener's status however busy the machine.
class ScopedOpenerWait {
public:
    explicit ScopedOpenerWait(std::chrono::milliseconds wait);
    ~ScopedOpenerWait();
    ScopedOpenerWait(const ScopedOpenerWait&) = delete;
    ScopedOpenerWait& operator=(const ScopedOpenerWait&) = delete;

private:
    std::chrono::milliseconds m_previous;
};

}
