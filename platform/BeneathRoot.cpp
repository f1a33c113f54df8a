#include "platform/BeneathRoot.h"

#include "platform/Environment.h"
#include "platform/FileDriver.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <linux/openat2.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {

// As the kernel counts: a path that needs more links than this is a loop.
constexpr int kMaximumLinks = 40;
// openat2 answers EAGAIN when a rename raced its resolution; it is asked again a few times.
constexpr int kKernelAttempts = 8;

enum KernelSupport : int {
    Unknown,
    Present,
    Absent,
};
std::atomic<int> s_openat2 { Unknown };

int failure()
{
    return -errno;
}

long callOpenat2(int folder, const char* path, int flags, std::uint32_t mode, std::uint64_t resolve)
{
    open_how how {};
    how.flags = static_cast<std::uint64_t>(static_cast<unsigned>(flags));
    how.mode = (flags & O_CREAT) ? mode : 0;
    how.resolve = resolve;
    return ::syscall(SYS_openat2, folder, path, &how, sizeof how);
}

bool kernelHasOpenat2()
{
    int known = s_openat2.load();
    if (known == Unknown) {
        // Old kernels answer ENOSYS; a system-call filter may answer EPERM.
        long descriptor = callOpenat2(AT_FDCWD, "/", O_PATH | O_CLOEXEC, 0, 0);
        known = descriptor >= 0 ? Present : Absent;
        if (descriptor >= 0)
            ::close(static_cast<int>(descriptor));
        s_openat2.store(known);
    }
    return known == Present;
}

// Splits a path under the root into the root and the rest ("." for the root itself).
bool splitAtRoot(const std::filesystem::path& path, std::filesystem::path& root, std::filesystem::path& relative)
{
    root = rootFolder();
    if (root.empty() || !path.is_absolute())
        return false;
    if (!root.has_filename())
        root = root.parent_path();
    relative = path.lexically_normal().lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..")
        return false;
    return true;
}

// The host's name of what the descriptor reaches, when /proc tells it.
bool resolvedName(int descriptor, std::string& name)
{
    char buffer[PATH_MAX];
    std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        return false;
    name.assign(buffer, static_cast<std::size_t>(length));
    return true;
}

// The walk's last rule: what it opened lies under the root, also when a folder on the way was
// moved out of the root while the walk held it. Without /proc the walk's own rules stand.
bool staysUnder(int rootDescriptor, int descriptor)
{
    std::string rootName;
    std::string name;
    if (!resolvedName(rootDescriptor, rootName) || !resolvedName(descriptor, name))
        return true;
    if (rootName == "/" || name == rootName)
        return true;
    return name.size() > rootName.size() && name.compare(0, rootName.size(), rootName) == 0
        && name[rootName.size()] == '/';
}

void prependComponents(std::deque<std::string>& pending, std::string_view text)
{
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view component = text.substr(start, end - start);
        if (!component.empty() && component != ".")
            components.emplace_back(component);
        start = end + 1;
    }
    pending.insert(pending.begin(), components.begin(), components.end());
}

// Reads the link at (folder, name).
int readLink(int folder, const char* name, std::string& target)
{
    char buffer[PATH_MAX];
    ssize_t length = ::readlinkat(folder, name, buffer, sizeof buffer);
    if (length < 0)
        return failure();
    if (static_cast<std::size_t>(length) >= sizeof buffer)
        return -ENAMETOOLONG;
    target.assign(buffer, static_cast<std::size_t>(length));
    return 0;
}

// Resolution as RESOLVE_BENEATH does it, for kernels without openat2. Every step opens one
// component relative to the folder reached so far without following it; a link is read and
// its target put in front of the components still to come; ".." goes back to the folder
// before, never above the root. Absolute link targets leave the root by definition.
int walkBeneath(int rootDescriptor, const std::filesystem::path& relative, int flags, std::uint32_t mode)
{
    std::deque<std::string> pending;
    prependComponents(pending, relative.native());
    std::vector<UniqueDescriptor> folders;
    folders.emplace_back(::fcntl(rootDescriptor, F_DUPFD_CLOEXEC, 0));
    if (!folders.back().valid())
        return failure();
    int links = 0;
    while (true) {
        int folder = folders.back().get();
        if (pending.empty()) {
            // The path ends at a folder already reached: the root, or one left by "..".
            UniqueDescriptor opened(::openat(folder, ".", flags | O_CLOEXEC, mode));
            if (!opened.valid())
                return failure();
            return staysUnder(rootDescriptor, opened.get()) ? opened.release() : kLeavesRoot;
        }
        std::string name = std::move(pending.front());
        pending.pop_front();
        if (name == "..") {
            if (folders.size() == 1)
                return kLeavesRoot;
            folders.pop_back();
            continue;
        }
        if (pending.empty()) {
            UniqueDescriptor opened(::openat(folder, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
            if (opened.valid()) {
                struct stat info { };
                bool isLink = (flags & O_PATH) && ::fstat(opened.get(), &info) == 0 && S_ISLNK(info.st_mode);
                if (!isLink)
                    return staysUnder(rootDescriptor, opened.get()) ? opened.release() : kLeavesRoot;
            } else {
                // A link as the last component fails with ELOOP, or ENOTDIR when a folder was asked for.
                int error = errno;
                struct stat info { };
                if ((error != ELOOP && error != ENOTDIR)
                    || ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode))
                    return -error;
            }
        } else {
            UniqueDescriptor entry(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            if (!entry.valid())
                return failure();
            struct stat info { };
            if (::fstat(entry.get(), &info) != 0)
                return failure();
            if (S_ISDIR(info.st_mode)) {
                folders.push_back(std::move(entry));
                continue;
            }
            if (!S_ISLNK(info.st_mode))
                return -ENOTDIR;
        }
        // The component is a link.
        if (++links > kMaximumLinks)
            return -ELOOP;
        std::string target;
        // Read by name in the folder the walk holds: a link swapped in meanwhile is read in its
        // place, and its target goes through the same rules.
        int read = readLink(folder, name.c_str(), target);
        if (read != 0)
            return read;
        if (target.empty())
            return -ENOENT;
        if (target.front() == '/')
            return kLeavesRoot;
        prependComponents(pending, target);
    }
}

int openWithKernel(int rootDescriptor, const std::filesystem::path& relative, int flags, std::uint32_t mode)
{
    for (int attempt = 0; attempt < kKernelAttempts; ++attempt) {
        long descriptor = callOpenat2(
            rootDescriptor, relative.c_str(), flags | O_CLOEXEC, mode, RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS);
        if (descriptor >= 0)
            return static_cast<int>(descriptor);
        if (errno == EAGAIN)
            continue;
        // Beneath the root, EXDEV is the kernel's word for an escape.
        return errno == EXDEV ? kLeavesRoot : failure();
    }
    return -EAGAIN;
}

int openUnder(const std::filesystem::path& root, const std::filesystem::path& relative, int flags, std::uint32_t mode,
    BeneathResolution resolution, UniqueDescriptor& rootDescriptor)
{
    rootDescriptor = UniqueDescriptor(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!rootDescriptor.valid())
        return failure();
    if (resolution == BeneathResolution::Kernel && s_openat2.load() == Present)
        return openWithKernel(rootDescriptor.get(), relative, flags, mode);
    // Until the kernel is known, the first open asks it: an answer of its own shows openat2
    // there; ENOSYS or EPERM, which a filter may give too, has the probe decide.
    if (resolution == BeneathResolution::Kernel && s_openat2.load() == Unknown) {
        const int opened = openWithKernel(rootDescriptor.get(), relative, flags, mode);
        if (opened != -ENOSYS && opened != -EPERM) {
            s_openat2.store(Present);
            return opened;
        }
        if (kernelHasOpenat2())
            return opened;
    }
    return walkBeneath(rootDescriptor.get(), relative, flags, mode);
}

}

UniqueDescriptor& UniqueDescriptor::operator=(UniqueDescriptor&& other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = other.release();
    }
    return *this;
}

UniqueDescriptor::~UniqueDescriptor()
{
    if (m_descriptor >= 0) {
        // errno survives, so that callers can read it after the holder ends.
        int error = errno;
        ::close(m_descriptor);
        errno = error;
    }
}

int UniqueDescriptor::release()
{
    int descriptor = m_descriptor;
    m_descriptor = -1;
    return descriptor;
}

bool isUnderRoot(const std::filesystem::path& path)
{
    std::filesystem::path root;
    std::filesystem::path relative;
    return splitAtRoot(path, root, relative);
}

int openBeneath(const std::filesystem::path& path, int flags, std::uint32_t mode, BeneathResolution resolution)
{
    HeldRoot held;
    return openBeneath(path, flags, mode, resolution, held);
}

int openBeneath(const std::filesystem::path& path, int flags, std::uint32_t mode, BeneathResolution resolution, HeldRoot& held)
{
    std::filesystem::path root;
    held = {};
    if (!splitAtRoot(path, root, held.relative)) {
        int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
        return descriptor < 0 ? failure() : descriptor;
    }
    return openUnder(root, held.relative, flags, mode, resolution, held.root);
}

int statusNow(const HeldRoot& held, const std::filesystem::path& path, struct stat& info)
{
    int result = held.root.valid() ? ::fstatat(held.root.get(), held.relative.c_str(), &info, 0) : ::stat(path.c_str(), &info);
    return result < 0 ? failure() : 0;
}

int openParent(const std::filesystem::path& path, BeneathResolution resolution, ParentFolder& parent)
{
    parent = {};
    std::filesystem::path root;
    std::filesystem::path relative;
    constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY;
    if (!splitAtRoot(path, root, relative) || relative == ".") {
        std::filesystem::path folder = path.parent_path();
        int descriptor = ::open(folder.empty() ? "." : folder.c_str(), kFolderFlags | O_CLOEXEC);
        if (descriptor < 0)
            return failure();
        parent.folder = UniqueDescriptor(descriptor);
        parent.name = path.filename().string();
        return 0;
    }
    if (!relative.has_filename())
        relative = relative.parent_path();
    std::string name = relative.filename().string();
    if (name.empty() || name == "." || name == "..")
        return -EINVAL;
    std::filesystem::path folder = relative.parent_path();
    UniqueDescriptor rootDescriptor;
    int descriptor = openUnder(root, folder.empty() ? std::filesystem::path(".") : folder, kFolderFlags, 0, resolution, rootDescriptor);
    if (descriptor < 0)
        return descriptor;
    parent.folder = UniqueDescriptor(descriptor);
    parent.name = std::move(name);
    return 0;
}

}
