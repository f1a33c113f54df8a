#pragma once

// Windows paths under the root folder. "X:\a\b" names $VOKGAS_ROOT/x/a/b; "/" separates as "\"
// does. Names resolve ignoring case: an existing entry that matches is used, a new one is
// lower case. No path leaves the root: ".." that climbs above a drive, paths without a drive
// letter (host paths among them) and device names other than the ports are refused, with the
// last error set to a code whose text says why.

#include "platform/Win32Types.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A Windows path after "." and ".." are applied: drive letter (lower case) and components.
struct WindowsPath {
    char16_t drive { u'c' };
    std::vector<std::u16string> components;
    bool trailingSeparator { false };

    // "C:\a\b", with the drive in upper case.
    [[nodiscard]] std::u16string text() const;
};

enum class PathUse : std::uint8_t {
    Name, // every component must be a valid name
    Search, // the last component may hold the wildcards * and ?
};

// Parses and normalises; relative paths are taken from the current directory. Empty with the
// last error set when the path is refused.
[[nodiscard]] std::optional<WindowsPath> parseWindowsPath(std::u16string_view path, PathUse use = PathUse::Name);

enum class HostPathKind : std::uint8_t {
    File,
    Port,
};

struct HostPath {
    std::filesystem::path path;
    HostPathKind kind { HostPathKind::File };
    WindowsPath windows; // for files
    bool found { true }; // false when no entry has the name yet (the path is where one would be made)
};

// Maps a Windows path to the host. Existing components are matched ignoring case; the rest are
// taken in lower case. The root folder and its drive C are created when missing (C: exists on
// every machine). Empty with the last error set when the path is refused.
[[nodiscard]] std::optional<HostPath> mapPath(std::u16string_view path);
// The host path that mapPath answers when every component exists in lower case, without asking
// the host (`found` false: nothing is known of it). An open that finds it finds what mapPath
// would have mapped to; one that does not must map the path.
[[nodiscard]] std::optional<HostPath> mapPathInLowerCase(std::u16string_view path);
[[nodiscard]] std::optional<std::filesystem::path> mapWindowsPath(const WindowsPath& path);

// The drive letters (lower case) that have a folder under the root, in order.
[[nodiscard]] std::vector<char16_t> presentDrives();

// Ports: "COM1".."COM4" and "LPT1".."LPT3" name device files; setPortDevice changes one.
void setPortDevice(std::u16string_view name, const std::filesystem::path& device);

// The process's current directory as a Windows path ("C:\" at start).
DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);
BOOL SetCurrentDirectoryW(LPCWSTR path);

[[nodiscard]] std::u16string_view wideView(LPCWSTR text);

}
