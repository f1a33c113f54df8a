#include "platform/Paths.h"

#include "platform/Environment.h"
#include "platform/Errors.h"
#include "platform/FileDriver.h"
#include "platform/FilesInternal.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace plat {

namespace {

constexpr std::uint32_t kPrivateFolder = 0700;

struct PortEntry {
    std::u16string_view name;
    std::filesystem::path device;
};

std::mutex s_mutex;
std::u16string s_currentDirectory { u"C:\\" };
std::array<PortEntry, 7> s_ports { {
    { u"com1", "/dev/ttyS0" },
    { u"com2", "/dev/ttyS1" },
    { u"com3", "/dev/ttyS2" },
    { u"com4", "/dev/ttyS3" },
    { u"lpt1", "/dev/lp0" },
    { u"lpt2", "/dev/lp1" },
    { u"lpt3", "/dev/lp2" },
} };

bool isSeparator(char16_t character) { return character == u'\\' || character == u'/'; }

bool isLetter(char16_t character) { return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z'); }

// CON, PRN, AUX, NUL, COM0-9, LPT0-9, with or without an extension, name devices.
bool isDeviceName(std::u16string_view component)
{
    auto base = toLowerCase(component.substr(0, component.find(u'.')));
    if (base == u"con" || base == u"prn" || base == u"aux" || base == u"nul")
        return true;
    return base.size() == 4 && (base.starts_with(u"com") || base.starts_with(u"lpt")) && base[3] >= u'0'
        && base[3] <= u'9';
}

bool isValidName(std::u16string_view component, bool wildcards)
{
    for (char16_t character : component) {
        if (character < 0x20)
            return false;
        switch (character) {
        case u'<':
        case u'>':
        case u':':
        case u'"':
        case u'|':
            return false;
        case u'*':
        case u'?':
            if (!wildcards)
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

// The port named by the whole path ("COM1", "COM1:", "\\.\COM1", "//./COM1"), if any.
const PortEntry* findPort(std::u16string_view path)
{
    if (path.starts_with(u"\\\\.\\") || path.starts_with(u"//./"))
        path.remove_prefix(4);
    if (path.ends_with(u':'))
        path.remove_suffix(1);
    for (const auto& port : s_ports) {
        if (equalsIgnoringCase(path, port.name))
            return &port;
    }
    return nullptr;
}

std::optional<std::filesystem::path> driveFolder(char16_t drive)
{
    std::filesystem::path root = rootFolder();
    if (root.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    auto& driver = fileDriver();
    FileStatus status;
    std::filesystem::path lower = root / std::string(1, static_cast<char>(drive));
    if (driver.status(lower, status) == 0 && status.isDirectory)
        return lower;
    std::filesystem::path upper = root / std::string(1, static_cast<char>(drive - u'a' + u'A'));
    if (driver.status(upper, status) == 0 && status.isDirectory)
        return upper;
    if (drive != u'c') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    if (driver.status(root, status) != 0) {
        std::error_code ignored;
        std::filesystem::create_directories(root, ignored);
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, ignored);
    }
    int made = driver.makeDirectory(lower, kPrivateFolder);
    if (made != 0 && made != -EEXIST) {
        SetLastError(errorFromDriverResult(made));
        return std::nullopt;
    }
    return lower;
}

// The component in lower case (components were checked to be well-formed UTF-16 by
// parseWindowsPath).
std::string lowerName(std::u16string_view name)
{
    return toUtf8(toLowerCase(name)).value_or(std::string());
}

// Folder listings kept for the names they did not hold in lower case. One is used again while
// the folder is the one it was taken of and its change time, which every name added, removed
// or renamed in it moves, is the one it had then; and only when it was taken well after that
// time, since a name added within the same tick of the file system's clock would not move it.
struct KeptListing {
    FileIdentity identity;
    std::int64_t changedSeconds { 0 };
    std::int32_t changedNanoseconds { 0 };
    std::vector<std::string> names;
};

constexpr std::size_t kKeptListings = 32;
constexpr std::int64_t kSettledSeconds = 2;

std::mutex s_listingsMutex;
std::map<std::filesystem::path, KeptListing> s_listings;

bool sameChange(const KeptListing& kept, const FileStatus& folder)
{
    return kept.identity == folder.identity && kept.changedSeconds == folder.changedSeconds
        && kept.changedNanoseconds == folder.changedNanoseconds;
}

// Keeps the names read of the folder whose status was `folder` before they were read.
void keepListing(const std::filesystem::path& path, const FileStatus& folder, const std::vector<std::string>& names)
{
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::lock_guard lock(s_listingsMutex);
    if (now - folder.changedSeconds > kSettledSeconds) {
        if (s_listings.size() >= kKeptListings && !s_listings.contains(path))
            s_listings.erase(s_listings.begin());
        s_listings[path] = KeptListing { folder.identity, folder.changedSeconds, folder.changedNanoseconds, names };
    } else {
        s_listings.erase(path);
    }
}

bool holdsListing(const std::filesystem::path& path)
{
    std::lock_guard lock(s_listingsMutex);
    return s_listings.contains(path);
}

// The names of a folder, into `names`: 0, or the driver's failure (-ENOENT where there is no
// such folder). A kept listing while it still holds (the folder's status read to tell), else
// the names read with the folder's status, and kept.
int folderNames(const std::filesystem::path& path, std::vector<std::string>& names)
{
    auto& driver = fileDriver();
    names.clear();
    FileStatus folder;
    if (holdsListing(path)) {
        if (int result = driver.status(path, folder); result != 0)
            return result;
        if (!folder.isDirectory)
            return -ENOTDIR;
        {
            std::lock_guard lock(s_listingsMutex);
            auto listing = s_listings.find(path);
            if (listing != s_listings.end() && sameChange(listing->second, folder)) {
                names = listing->second.names;
                return 0;
            }
        }
        if (int result = driver.listNames(path, names); result != 0)
            return result;
    } else if (int result = driver.listNamesWithStatus(path, names, folder); result != 0) {
        return result;
    }
    keepListing(path, folder, names);
    return 0;
}

// The entry of the folder that matches name: the name as given when the folder holds it, else
// the first of those that match it ignoring case; of those, only one whose status can be read
// (not one that vanished, nor a link that leads outside the root).
std::optional<std::string> matchingName(const std::filesystem::path& folder, const std::vector<std::string>& names, std::u16string_view name)
{
    const std::optional<std::string> given = toUtf8(name);
    std::vector<std::string> matches;
    for (const auto& entry : names) {
        auto entryName = fromUtf8(entry);
        if (entryName && equalsIgnoringCase(*entryName, name))
            matches.push_back(entry);
    }
    std::sort(matches.begin(), matches.end(), [&](const std::string& a, const std::string& b) {
        return given && (a == *given) != (b == *given) ? a == *given : a < b;
    });
    FileStatus status;
    for (const auto& match : matches)
        if (fileDriver().status(folder / match, status) == 0)
            return match;
    return std::nullopt;
}

// The entry of folder that matches name ignoring case in `names` (none when the folder could
// not be read), else the lower-case name (and `found` false).
std::filesystem::path matchInListing(const std::filesystem::path& folder, const std::vector<std::string>* names,
    std::u16string_view name, bool* found)
{
    const std::optional<std::string> match = names ? matchingName(folder, *names, name) : std::nullopt;
    *found = match.has_value();
    return match ? folder / *match : folder / lowerName(name);
}

// The entry of folder of the name as given, where that is not the lower-case name and the
// entry exists (and can be reached): what a listing would match once the lower-case name is
// known not to exist.
std::optional<std::filesystem::path> entryAsGiven(const std::filesystem::path& folder, std::u16string_view name)
{
    const std::optional<std::string> given = toUtf8(name);
    if (!given || *given == lowerName(name))
        return std::nullopt;
    FileStatus status;
    std::filesystem::path entry = folder / *given;
    if (fileDriver().status(entry, status) != 0)
        return std::nullopt;
    return entry;
}

// The existing entry of folder that matches name ignoring case, else the lower-case name (and
// `found` false): the lower-case name, the name as given, then the folder's listing (kept).
std::filesystem::path resolveComponent(const std::filesystem::path& folder, std::u16string_view name, bool* found)
{
    FileStatus status;
    std::filesystem::path lower = folder / lowerName(name);
    *found = true;
    if (fileDriver().status(lower, status) == 0)
        return lower;
    if (auto given = entryAsGiven(folder, name))
        return *given;
    std::vector<std::string> names;
    return matchInListing(folder, folderNames(folder, names) == 0 ? &names : nullptr, name, found);
}

bool applyComponents(std::u16string_view text, WindowsPath& path, bool wildcardsInLast)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        std::u16string_view component = text.substr(start, end - start);
        bool last = end >= text.size();
        start = end + 1;
        if (component.empty() || component == u".")
            continue;
        if (component == u"..") {
            if (path.components.empty())
                return failWith(ERROR_PATH_OUTSIDE_ROOT);
            path.components.pop_back();
            continue;
        }
        // Windows drops trailing dots and blanks of a name.
        std::u16string name(component);
        while (!name.empty() && (name.back() == u'.' || name.back() == u' '))
            name.pop_back();
        if (name.empty() || !isValidName(name, wildcardsInLast && last) || !toUtf8(name))
            return failWith(ERROR_INVALID_NAME);
        if (isDeviceName(name))
            return failWith(ERROR_UNKNOWN_DEVICE);
        path.components.push_back(std::move(name));
    }
    return TRUE;
}

}

std::u16string_view wideView(LPCWSTR text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

std::u16string WindowsPath::text() const
{
    std::u16string out { static_cast<char16_t>(drive - u'a' + u'A'), u':' };
    for (const auto& component : components) {
        out += u'\\';
        out += component;
    }
    if (components.empty() || trailingSeparator)
        out += u'\\';
    return out;
}

std::optional<WindowsPath> parseWindowsPath(std::u16string_view text, PathUse use)
{
    if (text.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    if (isSeparator(text.front())) {
        SetLastError(ERROR_PATH_NOT_WINDOWS);
        return std::nullopt;
    }
    std::u16string current;
    {
        std::lock_guard lock(s_mutex);
        current = s_currentDirectory;
    }
    WindowsPath path;
    path.drive = foldCase(current[0]);
    std::u16string_view rest = text;
    bool hasDrive = text.size() >= 2 && text[1] == u':';
    if (hasDrive) {
        if (!isLetter(text[0])) {
            SetLastError(ERROR_INVALID_NAME);
            return std::nullopt;
        }
        rest = text.substr(2);
    }
    // "X:name" and "X:" are relative to the current directory when that is on drive X, else
    // to the drive's root.
    bool relative = rest.empty() || !isSeparator(rest.front());
    if (hasDrive && foldCase(text[0]) != path.drive) {
        path.drive = foldCase(text[0]);
        relative = false;
    }
    if (relative && !applyComponents(std::u16string_view(current).substr(2), path, false))
        return std::nullopt;
    if (!applyComponents(rest, path, use == PathUse::Search))
        return std::nullopt;
    path.trailingSeparator = !rest.empty() && isSeparator(rest.back()) && !path.components.empty();
    return path;
}

namespace {

// The host path of every component in lower case, without asking the host; empty when there
// is no root or no component.
std::optional<std::filesystem::path> lowerCasePath(const WindowsPath& path)
{
    const std::filesystem::path root = rootFolder();
    if (root.empty() || path.components.empty())
        return std::nullopt;
    std::filesystem::path host = root / std::string(1, static_cast<char>(path.drive));
    for (const auto& component : path.components)
        host /= lowerName(component);
    return host;
}

std::optional<std::filesystem::path> mapWindowsPath(const WindowsPath& path, bool* found)
{
    // The path in lower case, where it exists, is what every component resolves to (each one
    // exists in lower case, which is matched first). Else the deepest folder on its way that
    // exists in lower case is found going up; the first name below it, missing in lower case,
    // is looked for there, as given (unless the folder's listing is kept), then in the folder's
    // kept listing while that holds; when found, the names after it are looked for as from the
    // drive; when not, none of them exists.
    *found = true;
    if (auto lower = lowerCasePath(path)) {
        FileStatus status;
        if (fileDriver().status(*lower, status) == 0)
            return lower;
        std::filesystem::path folder = lower->parent_path();
        std::vector<std::string> names;
        for (std::size_t missing = path.components.size() - 1;; --missing) {
            const std::u16string_view name = path.components[missing];
            std::optional<std::filesystem::path> host = holdsListing(folder) ? std::nullopt : entryAsGiven(folder, name);
            if (!host) {
                const int listed = folderNames(folder, names);
                if (listed != 0 && (listed != -ENOENT || missing == 0))
                    break;
                if (listed != 0) {
                    folder = folder.parent_path();
                    continue;
                }
                host = matchInListing(folder, &names, name, found);
                if (!*found)
                    return lower;
            }
            for (std::size_t next = missing + 1; next < path.components.size(); ++next)
                host = resolveComponent(*host, path.components[next], found);
            return host;
        }
    }
    auto folder = driveFolder(path.drive);
    if (!folder)
        return std::nullopt;
    std::filesystem::path host = *folder;
    for (const auto& component : path.components)
        host = resolveComponent(host, component, found);
    return host;
}

// A port, or the parsed Windows path; empty with the last error set when the path is refused.
std::optional<HostPath> parseForMapping(std::u16string_view text)
{
    {
        std::lock_guard lock(s_mutex);
        if (const auto* port = findPort(text))
            return HostPath { port->device, HostPathKind::Port, {} };
    }
    if (text.starts_with(u"\\\\.\\") || text.starts_with(u"//./")) {
        SetLastError(ERROR_UNKNOWN_DEVICE);
        return std::nullopt;
    }
    auto windows = parseWindowsPath(text);
    if (!windows)
        return std::nullopt;
    return HostPath { {}, HostPathKind::File, std::move(*windows) };
}

}

std::optional<std::filesystem::path> mapWindowsPath(const WindowsPath& path)
{
    bool found = false;
    return mapWindowsPath(path, &found);
}

std::optional<HostPath> mapPath(std::u16string_view text)
{
    auto mapped = parseForMapping(text);
    if (!mapped || mapped->kind == HostPathKind::Port)
        return mapped;
    auto host = mapWindowsPath(mapped->windows, &mapped->found);
    if (!host)
        return std::nullopt;
    mapped->path = std::move(*host);
    return mapped;
}

std::optional<HostPath> mapPathInLowerCase(std::u16string_view text)
{
    auto mapped = parseForMapping(text);
    if (!mapped || mapped->kind == HostPathKind::Port)
        return mapped;
    auto host = lowerCasePath(mapped->windows);
    if (!host) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    mapped->path = std::move(*host);
    mapped->found = false;
    return mapped;
}

std::vector<char16_t> presentDrives()
{
    std::vector<char16_t> drives;
    std::filesystem::path root = rootFolder();
    std::vector<DirectoryItem> items;
    if (root.empty() || fileDriver().list(root, items) != 0)
        return drives;
    for (const auto& item : items) {
        if (item.status.isDirectory && item.name.size() == 1 && isLetter(static_cast<char16_t>(item.name[0]))) {
            char16_t drive = foldCase(static_cast<char16_t>(item.name[0]));
            if (std::find(drives.begin(), drives.end(), drive) == drives.end())
                drives.push_back(drive);
        }
    }
    std::sort(drives.begin(), drives.end());
    return drives;
}

void setPortDevice(std::u16string_view name, const std::filesystem::path& device)
{
    std::lock_guard lock(s_mutex);
    for (auto& port : s_ports) {
        if (equalsIgnoringCase(name, port.name))
            port.device = device;
    }
}

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer)
{
    std::lock_guard lock(s_mutex);
    auto length = static_cast<DWORD>(s_currentDirectory.size());
    if (!buffer || size <= length)
        return length + 1;
    std::memcpy(buffer, s_currentDirectory.c_str(), (length + 1) * sizeof(char16_t));
    return length;
}

BOOL SetCurrentDirectoryW(LPCWSTR text)
{
    auto windows = parseWindowsPath(wideView(text));
    if (!windows)
        return FALSE;
    auto host = mapWindowsPath(*windows);
    if (!host)
        return FALSE;
    FileStatus status;
    int result = fileDriver().status(*host, status);
    if (result != 0)
        return failWith(ERROR_PATH_NOT_FOUND);
    if (!status.isDirectory)
        return failWith(ERROR_INVALID_NAME);
    windows->trailingSeparator = false;
    std::lock_guard lock(s_mutex);
    s_currentDirectory = windows->text();
    return TRUE;
}

}
