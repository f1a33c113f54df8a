/*
 * Forwards each file operation unchanged to an inner driver and returns its result as it is. A
 * test derives from it, overrides the operations it wants to watch or alter, and calls the base
 * version or the inner driver for the real work. Calls the inner driver makes on itself do not
 * come back through the overrides.
 */
#pragma once

#include "platform/FileDriver.h"

// Passes every call on to another driver; a test's driver overrides what it changes.
class PassThroughFileDriver : public plat::FileDriver {
public:
    // The inner driver is held by reference, not owned, so it must outlive this object.
    explicit PassThroughFileDriver(plat::FileDriver& inner)
        : m_inner(inner)
    {
    }

    // Descriptors are not translated: a number obtained through this driver means the same to the
    // inner one.
    int open(const std::filesystem::path& path, const plat::FileOpenRequest& request, plat::OpenedFile& opened) override
    {
        return m_inner.open(path, request, opened);
    }
    std::int64_t read(int descriptor, void* buffer, std::size_t count) override { return m_inner.read(descriptor, buffer, count); }
    std::int64_t write(int descriptor, const void* buffer, std::size_t count) override
    {
        return m_inner.write(descriptor, buffer, count);
    }
    std::int64_t seek(int descriptor, std::int64_t offset, plat::SeekOrigin origin) override
    {
        return m_inner.seek(descriptor, offset, origin);
    }
    int truncate(int descriptor, std::uint64_t size) override { return m_inner.truncate(descriptor, size); }
    int sync(int descriptor) override { return m_inner.sync(descriptor); }
    int startSync(int descriptor) override { return m_inner.startSync(descriptor); }
    std::int64_t size(int descriptor) override { return m_inner.size(descriptor); }
    int advise(int descriptor, plat::FileAccessPattern pattern) override { return m_inner.advise(descriptor, pattern); }
    int close(int descriptor) override { return m_inner.close(descriptor); }
    int remove(const std::filesystem::path& path) override { return m_inner.remove(path); }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to, plat::RenameMode mode) override
    {
        return m_inner.rename(from, to, mode);
    }
    int link(const std::filesystem::path& existing, const std::filesystem::path& name) override
    {
        return m_inner.link(existing, name);
    }
    // Listing with details and listing names are forwarded separately, so a test that changes what
    // a folder shows may need to override both.
    int list(const std::filesystem::path& folder, std::vector<plat::DirectoryItem>& items) override
    {
        return m_inner.list(folder, items);
    }
    int listNames(const std::filesystem::path& folder, std::vector<std::string>& names) override
    {
        return m_inner.listNames(folder, names);
    }
    int status(const std::filesystem::path& path, plat::FileStatus& status) override { return m_inner.status(path, status); }
    int makeDirectory(const std::filesystem::path& path, std::uint32_t permissions) override
    {
        return m_inner.makeDirectory(path, permissions);
    }
    int syncFolder(const std::filesystem::path& folder) override { return m_inner.syncFolder(folder); }

protected:
    // Protected so that an override can reach the real driver directly.
    plat::FileDriver& m_inner;
};
