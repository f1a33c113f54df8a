#pragma once

// Host paths that lie under the root folder are resolved beneath it: no symbolic link and no
// ".." takes an open, a status, a listing, a removal or a rename outside the root. Links that
// stay inside are followed, as Windows follows its own links. Paths outside the root (device
// files, the platform's own host files) are used as given. Private to the file sources of the
// platform.
//
// Every function answers a descriptor or 0 for success, else -errno; a path that would leave
// the root answers kLeavesRoot (FileDriver.h).

#include <cstdint>
#include <filesystem>
#include <string>

struct stat;

namespace plat {

enum class BeneathResolution : std::uint8_t {
    Kernel, // openat2 with RESOLVE_BENEATH when the kernel has it, else Walk
    Walk, // component by component with O_NOFOLLOW, links followed by hand, the result checked
};

// A descriptor that is closed when the holder ends.
class UniqueDescriptor {
public:
    UniqueDescriptor() = default;
    explicit UniqueDescriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    UniqueDescriptor(UniqueDescriptor&& other) noexcept
        : m_descriptor(other.release())
    {
    }
    UniqueDescriptor& operator=(UniqueDescriptor&& other) noexcept;
    UniqueDescriptor(const UniqueDescriptor&) = delete;
    UniqueDescriptor& operator=(const UniqueDescriptor&) = delete;
    ~UniqueDescriptor();

    [[nodiscard]] int get() const { return m_descriptor; }
    [[nodiscard]] bool valid() const { return m_descriptor >= 0; }
    int release();

private:
    int m_descriptor { -1 };
};

// Opens the path with open(2) flags (O_CLOEXEC is added) and a mode for a created file.
[[nodiscard]] int openBeneath(const std::filesystem::path& path, int flags, std::uint32_t mode,
    BeneathResolution resolution);

// Opens as openBeneath does, and keeps the root that the path was resolved beneath.
struct HeldRoot {
    UniqueDescriptor root; // not valid for a path outside the root
    std::filesystem::path relative;
};
[[nodiscard]] int openBeneath(const std::filesystem::path& path, int flags, std::uint32_t mode,
    BeneathResolution resolution, HeldRoot& held);

// The status of what the path names now, looked up from the held root with links followed (or
// on the host for a path outside the root): for comparing with a file opened before, never for
// opening what it finds.
[[nodiscard]] int statusNow(const HeldRoot& held, const std::filesystem::path& path, struct stat& info);

// The folder that holds the path's last component, open for reading, and that component's
// name: what removals, renames and new folders work on, so that the last component itself is
// never followed.
struct ParentFolder {
    UniqueDescriptor folder;
    std::string name;
};
[[nodiscard]] int openParent(const std::filesystem::path& path, BeneathResolution resolution, ParentFolder& parent);

// Whether path lies under the root folder (the root itself included).
[[nodiscard]] bool isUnderRoot(const std::filesystem::path& path);

}
