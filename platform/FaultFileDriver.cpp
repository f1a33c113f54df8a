#include "platform/FaultFileDriver.h"

#include <cerrno>

namespace plat {

FaultFileDriver::FaultFileDriver(FileDriver& inner)
    : m_inner(inner)
{
}

void FaultFileDriver::arm(const FaultPlan& plan)
{
    m_plan = plan;
    m_armed = plan.countdown > 0;
    m_fired = false;
    m_injected = 0;
}

void FaultFileDriver::disarm()
{
    m_armed = false;
}

bool FaultFileDriver::strikes(FaultOperations operation)
{
    if (!m_armed || !(static_cast<int>(m_plan.operations) & static_cast<int>(operation)))
        return false;
    if (!m_fired) {
        if (--m_plan.countdown > 0)
            return false;
        m_fired = true;
    } else if (m_plan.persistence == FaultPersistence::Once) {
        return false;
    }
    ++m_injected;
    if (m_plan.persistence == FaultPersistence::Once)
        m_armed = false;
    return true;
}

int FaultFileDriver::open(const std::filesystem::path& path, const FileOpenRequest& request, OpenedFile& opened)
{
    return m_inner.open(path, request, opened);
}

std::int64_t FaultFileDriver::read(int descriptor, void* buffer, std::size_t count)
{
    if (!strikes(FaultOperations::Read))
        return m_inner.read(descriptor, buffer, count);
    if (m_plan.kind == FaultKind::Fail || count < 2)
        return -EIO;
    return m_inner.read(descriptor, buffer, count / 2);
}

std::int64_t FaultFileDriver::write(int descriptor, const void* buffer, std::size_t count)
{
    if (!strikes(FaultOperations::Write))
        return m_inner.write(descriptor, buffer, count);
    if (m_plan.kind == FaultKind::Fail || count < 2)
        return -EIO;
    return m_inner.write(descriptor, buffer, count / 2);
}

std::int64_t FaultFileDriver::seek(int descriptor, std::int64_t offset, SeekOrigin origin)
{
    if (strikes(FaultOperations::Seek))
        return -EIO;
    return m_inner.seek(descriptor, offset, origin);
}

int FaultFileDriver::truncate(int descriptor, std::uint64_t size) { return m_inner.truncate(descriptor, size); }
int FaultFileDriver::sync(int descriptor) { return m_inner.sync(descriptor); }
std::int64_t FaultFileDriver::size(int descriptor) { return m_inner.size(descriptor); }
int FaultFileDriver::close(int descriptor) { return m_inner.close(descriptor); }
int FaultFileDriver::remove(const std::filesystem::path& path) { return m_inner.remove(path); }

int FaultFileDriver::rename(const std::filesystem::path& from, const std::filesystem::path& to, RenameMode mode)
{
    return m_inner.rename(from, to, mode);
}

int FaultFileDriver::list(const std::filesystem::path& folder, std::vector<DirectoryItem>& items)
{
    return m_inner.list(folder, items);
}

int FaultFileDriver::status(const std::filesystem::path& path, FileStatus& status)
{
    return m_inner.status(path, status);
}

int FaultFileDriver::makeDirectory(const std::filesystem::path& path, std::uint32_t permissions)
{
    return m_inner.makeDirectory(path, permissions);
}

}
