#pragma once

// Starting other programs. WinExec runs a command line, ShellExecuteW opens a file with the
// desktop's handler for its kind. Both start the program detached and do not wait for it.
// Programs are looked up in the environment's PATH; "calc" names the desktop's calculator, the
// first of a few known ones that PATH holds.

#include "platform/Win32Types.h"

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

// Opens a file of this system's own (not a Windows path) with the desktop's opener (xdg-open);
// answers as ShellExecuteW: SE_ERR_FNF for a missing file, SE_ERR_NOASSOC when no opener runs.
HINSTANCE openWithDesktop(const std::filesystem::path& file);

}
