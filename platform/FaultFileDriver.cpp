/*
 * Forwards file calls to an inner driver, failing or halving chosen ones and playing out a power
 * loss on the files it watches. A call first meets the m_cut gate, which only close skips, then
 * the power countdown where it applies, then strikes(), and only then the inner driver. Successful
 * writes and truncates of a watched file are logged under its descriptor, a successful sync
 * empties that log, and close moves an unfinished one to m_closed. cutPower() hands both
 * collections to settle(), which undoes each log and replays it with seeded fates. Arm the cut
 * before opening the files it should affect.
 */
#include "platform/FaultFileDriver.h"

#include <algorithm>
#include <cerrno>

namespace plat {

namespace {

// Advances the caller's state in place, so one seed and the same logs give the same outcome again.
// From state 1 the first result is 270369, which settle() reduces modulo 10 to fate 9, a torn
// write.
std::uint32_t nextRandom(std::uint32_t& state)
{
    // xorshift32; the seed 0 would stay 0.
    if (state == 0)
        state = 0x9E3779B9u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}

FaultFileDriver::FaultFileDriver(FileDriver& inner)
    : m_inner(inner)
{
}

// Restarts the injected count but keeps the call counts. A countdown of zero or less leaves faults
// off.
void FaultFileDriver::arm(const FaultPlan& plan)
{
    m_plan = plan;
    m_armed = plan.countdown > 0;
    m_fired = false;
    m_injected = 0;
}

void FaultFileDriver::armPowerCut(const PowerCutPlan& plan)
{
    m_power = plan;
    // settle() divides by the sector size, so zero must not get through.
    if (m_power.sectorSize == 0)
        m_power.sectorSize = 512;
    m_watching = plan.countdown > 0;
    m_cut = false;
    // Logs of an earlier plan go too; a descriptor opened before this point has no entry and its
    // writes are not recorded.
    m_open.clear();
    m_closed.clear();
}

// Clearing m_cut lets calls through again. Dropping the logs settles nothing: the files stay as
// the inner driver holds them, and the injected and call counts remain readable.
void FaultFileDriver::disarm()
{
    m_armed = false;
    m_watching = false;
    m_cut = false;
    m_open.clear();
    m_closed.clear();
}

int FaultFileDriver::callCount(FaultOperations operations) const
{
    int count = 0;
    // Slot n counts the operation whose value is 1 << n, so Write | Sync (18) adds slots 1 and 4.
    for (std::size_t bit = 0; bit < m_calls.size(); ++bit) {
        if (static_cast<int>(operations) & (1 << bit))
            count += m_calls[bit];
    }
    return count;
}

// Counts before looking at the plan, so unarmed calls count as well. Calls stopped earlier by a
// power cut do not reach this point and are not counted.
bool FaultFileDriver::strikes(FaultOperations operation)
{
    for (std::size_t bit = 0; bit < m_calls.size(); ++bit) {
        if (static_cast<int>(operation) == (1 << bit))
            ++m_calls[bit];
    }
    if (!m_armed || !(static_cast<int>(m_plan.operations) & static_cast<int>(operation)))
        return false;
    // With a countdown of 3, two matching calls pass and the third brings it to 0 and fires. After
    // that m_fired bypasses the countdown, so a persistent plan strikes on each further match.
    if (!m_fired) {
        if (--m_plan.countdown > 0)
            return false;
        m_fired = true;
    } else if (m_plan.persistence == FaultPersistence::Once) {
        return false;
    }
    ++m_injected;
    // Only the flag is cleared: read() and write() still look up m_plan.kind after this returns
    // true.
    if (m_plan.persistence == FaultPersistence::Once)
        m_armed = false;
    return true;
}

bool FaultFileDriver::cutsPower()
{
    // The order of the tests matters: the countdown moves only while a cut is armed and has not
    // yet happened.
    if (!m_watching || m_cut || --m_power.countdown > 0)
        return false;
    cutPower();
    return true;
}

void FaultFileDriver::cutPowerNow()
{
    // Does nothing without an armed plan or after the cut, so afterCut cannot run a second time
    // for the same plan.
    if (m_watching && !m_cut)
        cutPower();
}

void FaultFileDriver::cutPower()
{
    m_cut = true;
    // One random state and one index run through all the files, open ones by ascending descriptor
    // and then closed ones in closing order. Changing that order changes the fates a seed
    // produces.
    std::uint32_t random = m_power.seed;
    std::size_t index = 0;
    for (const auto& [descriptor, file] : m_open)
        settle(file, random, index);
    for (const Watched& file : m_closed)
        settle(file, random, index);
    // This invalidates iterators into m_open, so write() and sync() must return at once when
    // cutsPower() is true. It precedes afterCut, which may not come back.
    m_open.clear();
    m_closed.clear();
    if (m_power.afterCut)
        m_power.afterCut();
}

bool FaultFileDriver::cutsPowerAt(FaultOperations operation)
{
    // The mask is tested first, so an operation the plan does not name leaves the countdown alone.
    return (static_cast<int>(m_power.counted) & static_cast<int>(operation)) && cutsPower();
}

void FaultFileDriver::settle(const Watched& file, std::uint32_t& random, std::size_t& index)
{
    // An empty path marks a file that was removed or replaced; there is no name left to settle it
    // under.
    if (file.writes.empty() || file.path.empty())
        return;
    FileOpenRequest request;
    request.access = FileAccess::ReadWrite;
    OpenedFile opened;
    if (m_inner.open(file.path, request, opened) != 0)
        return;
    // A descriptor of its own, opened by path, serves closed files as well as those the caller
    // still has open.
    int descriptor = opened.descriptor;
    // The loss is played on the inner driver as well as it lets: a step it refuses leaves the
    // file as a disk that failed there would.
    auto put = [&](std::uint64_t offset, const char* bytes, std::size_t count) {
        if (count && m_inner.seek(descriptor, static_cast<std::int64_t>(offset), SeekOrigin::Begin) >= 0)
            (void)m_inner.write(descriptor, bytes, count);
    };
    // Back to what the last sync left: every write and cut undone, newest first, the growth cut
    // off.
    for (auto write = file.writes.rbegin(); write != file.writes.rend(); ++write)
        put(write->offset, write->before.data(), write->before.size());
    (void)m_inner.truncate(descriptor, file.syncedSize);
    // Then each write as the disk may have kept it, oldest first: whole, not at all, or its
    // first sectors only (or the sectors the plan keeps); each cut happened or not.
    const std::uint64_t sector = m_power.sectorSize;
    for (const Unsynced& write : file.writes) {
        // Fates 0 to 3 keep the entry, 4 to 7 lose it, and 8 or 9 tear a write. A truncate cannot
        // tear, so there 8 and 9 count as happened.
        std::uint32_t fate = nextRandom(random) % 10;
        if (write.cut) {
            if (fate < 4 || fate >= 8)
                (void)m_inner.truncate(descriptor, write.offset);
            continue;
        }
        if (m_power.keep && !write.bytes.empty()) {
            const std::uint64_t first = write.offset / sector;
            const std::uint64_t end = write.offset + write.bytes.size();
            // The end is exclusive, hence end - 1: a write stopping on a sector boundary does not
            // touch the next sector. With 4096-byte sectors, 6000 bytes at 5000 end at 11000 and
            // touch sectors 1 and 2, so the count is 2.
            const std::size_t sectors = static_cast<std::size_t>((end - 1) / sector - first + 1);
            const std::vector<bool> keep = m_power.keep({ file.path, write.offset, write.bytes.size(), sectors, index++ });
            for (std::size_t at = 0; at < sectors && at < keep.size(); ++at) {
                if (!keep[at])
                    continue;
                // Clips the sector to the write. Keeping only sector 2 of that example puts bytes
                // 8192 to 11000, taken from 3192 bytes into the buffer.
                const std::uint64_t from = std::max<std::uint64_t>(write.offset, (first + at) * sector);
                const std::uint64_t to = std::min<std::uint64_t>(end, (first + at + 1) * sector);
                put(from, write.bytes.data() + (from - write.offset), static_cast<std::size_t>(to - from));
            }
            continue;
        }
        std::size_t kept = write.bytes.size();
        if (fate >= 4 && fate < 8) {
            kept = 0;
        } else if (fate >= 8) {
            std::uint64_t first = write.offset / sector;
            // write() logs only results above zero, so there is at least one byte and the
            // subtraction stays within the write.
            std::uint64_t last = (write.offset + write.bytes.size() - 1) / sector;
            // A write inside one sector cannot tear, so a second draw keeps or loses it whole.
            // Otherwise the first touched sector survives and the last never does: 6000 bytes at
            // 5000 with 4096-byte sectors keep 2 * 4096 - 5000 = 3192.
            if (first == last)
                kept = nextRandom(random) % 2 ? kept : 0;
            else
                kept = static_cast<std::size_t>((first + 1 + nextRandom(random) % (last - first)) * sector - write.offset);
        }
        put(write.offset, write.bytes.data(), kept);
    }
    (void)m_inner.close(descriptor);
}

int FaultFileDriver::open(const std::filesystem::path& path, const FileOpenRequest& request, OpenedFile& opened)
{
    if (m_cut)
        return -EIO;
    int result = m_inner.open(path, request, opened);
    // Only files the driver can read back are watched: undoing a write needs what it replaced.
    bool readable = request.access == FileAccess::Read || request.access == FileAccess::ReadWrite;
    if (result == 0 && m_watching && readable && !request.device) {
        // What the file holds at opening is taken as already on the disk, and becomes the size a
        // cut returns to.
        std::int64_t size = m_inner.size(opened.descriptor);
        m_open[opened.descriptor] = { path, static_cast<std::uint64_t>(std::max<std::int64_t>(size, 0)), {} };
    }
    return result;
}

std::int64_t FaultFileDriver::read(int descriptor, void* buffer, std::size_t count)
{
    if (m_cut)
        return -EIO;
    if (!strikes(FaultOperations::Read))
        return m_inner.read(descriptor, buffer, count);
    // Half of a single byte would be a count of 0, which looks like the end of the file, so such a
    // read fails instead. A count of 7 becomes 3.
    if (m_plan.kind == FaultKind::Fail || count < 2)
        return -EIO;
    return m_inner.read(descriptor, buffer, count / 2);
}

std::int64_t FaultFileDriver::write(int descriptor, const void* buffer, std::size_t count)
{
    if (m_cut)
        return -EIO;
    auto watched = m_open.find(descriptor);
    std::int64_t position = -1;
    std::string before;
    if (watched != m_open.end()) {
        if (cutsPower())
            return -EIO;
        position = m_inner.seek(descriptor, 0, SeekOrigin::Current);
        std::int64_t size = m_inner.size(descriptor);
        if (position < 0 || size < 0)
            return -EIO;
        // Only bytes inside the file need saving; growth is undone by truncating. At position 90
        // of a 100-byte file, a 30-byte write saves 10. The read moves the position, so it must be
        // set back before the write.
        if (position < size) {
            before.resize(static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(count), size - position)));
            std::int64_t got = m_inner.read(descriptor, before.data(), before.size());
            if (got < 0 || m_inner.seek(descriptor, position, SeekOrigin::Begin) != position)
                return -EIO;
            before.resize(static_cast<std::size_t>(got));
        }
    }
    std::int64_t result = 0;
    if (!strikes(FaultOperations::Write))
        result = m_inner.write(descriptor, buffer, count);
    else if (m_plan.kind == FaultKind::Fail || count < 2)
        result = -EIO;
    else
        result = m_inner.write(descriptor, buffer, count / 2);
    if (watched != m_open.end() && result > 0) {
        // A short write replaced less than was saved, so the entry is trimmed to what really
        // moved.
        before.resize(std::min(before.size(), static_cast<std::size_t>(result)));
        watched->second.writes.push_back(
            { static_cast<std::uint64_t>(position), std::move(before), std::string(static_cast<const char*>(buffer), static_cast<std::size_t>(result)) });
    }
    return result;
}

std::int64_t FaultFileDriver::seek(int descriptor, std::int64_t offset, SeekOrigin origin)
{
    // The driver's own seeks go straight to m_inner and are not counted. The inherited readAt and
    // writeAt do come through here, so each adds a seek to its read or write.
    if (m_cut || strikes(FaultOperations::Seek))
        return -EIO;
    return m_inner.seek(descriptor, offset, origin);
}

int FaultFileDriver::truncate(int descriptor, std::uint64_t size)
{
    if (m_cut || strikes(FaultOperations::Truncate))
        return -EIO;
    auto watched = m_open.find(descriptor);
    std::string cutOff;
    if (watched != m_open.end()) {
        // What the cut takes off, to put back should the power go before the next sync.
        std::int64_t position = m_inner.seek(descriptor, 0, SeekOrigin::Current);
        std::int64_t end = m_inner.size(descriptor);
        if (position < 0 || end < 0)
            return -EIO;
        // Shrinking from 100 to 60 bytes saves 40. Growing saves nothing, as settle() returns to
        // the synced size anyway.
        if (static_cast<std::uint64_t>(end) > size) {
            cutOff.resize(static_cast<std::size_t>(static_cast<std::uint64_t>(end) - size));
            if (m_inner.seek(descriptor, static_cast<std::int64_t>(size), SeekOrigin::Begin) < 0
                || m_inner.read(descriptor, cutOff.data(), cutOff.size()) != static_cast<std::int64_t>(cutOff.size())
                || m_inner.seek(descriptor, position, SeekOrigin::Begin) != position)
                return -EIO;
        }
    }
    int result = m_inner.truncate(descriptor, size);
    if (result == 0 && watched != m_open.end())
        watched->second.writes.push_back({ size, std::move(cutOff), {}, true });
    return result;
}

int FaultFileDriver::sync(int descriptor)
{
    if (m_cut)
        return -EIO;
    auto watched = m_open.find(descriptor);
    if (watched != m_open.end() && cutsPower())
        return -EIO;
    if (strikes(FaultOperations::Sync))
        return -EIO;
    int result = m_inner.sync(descriptor);
    // Only a successful sync sets a new baseline; after a failed one the log stays and a later cut
    // can still lose those writes.
    if (result == 0 && watched != m_open.end()) {
        std::int64_t size = m_inner.size(descriptor);
        watched->second.syncedSize = static_cast<std::uint64_t>(std::max<std::int64_t>(size, 0));
        watched->second.writes.clear();
    }
    return result;
}

int FaultFileDriver::startSync(int descriptor)
{
    // Promises nothing, so it is neither spoiled nor counted; a power cut stops it too.
    if (m_cut)
        return -EIO;
    return m_inner.startSync(descriptor);
}

std::int64_t FaultFileDriver::size(int descriptor)
{
    if (m_cut)
        return -EIO;
    return m_inner.size(descriptor);
}

int FaultFileDriver::close(int descriptor)
{
    // Closing always passes: a test that cut the power still releases its descriptors.
    auto watched = m_open.find(descriptor);
    if (watched != m_open.end()) {
        if (!watched->second.writes.empty())
            m_closed.push_back(std::move(watched->second));
        // The host may give the same number to the next file opened, so the entry must not outlive
        // the descriptor.
        m_open.erase(watched);
    }
    return m_inner.close(descriptor);
}

int FaultFileDriver::remove(const std::filesystem::path& path)
{
    if (m_cut)
        return -EIO;
    int result = m_inner.remove(path);
    if (result == 0) {
        // Without this, settling would replay the old file's writes onto a new file of the same
        // name. Open files only lose their path, since their descriptors remain usable.
        std::erase_if(m_closed, [&](const Watched& file) { return file.path == path; });
        for (auto& [descriptor, file] : m_open) {
            if (file.path == path)
                file.path.clear();
        }
    }
    return result;
}

int FaultFileDriver::rename(const std::filesystem::path& from, const std::filesystem::path& to, RenameMode mode)
{
    if (m_cut || cutsPowerAt(FaultOperations::Rename) || strikes(FaultOperations::Rename))
        return -EIO;
    int result = m_inner.rename(from, to, mode);
    if (result == 0) {
        const bool exchange = mode == RenameMode::Exchange;
        if (!exchange)
            std::erase_if(m_closed, [&](const Watched& file) { return file.path == to; });
        // A file replaced by the rename is no longer watched; an exchanged one moves.
        auto follow = [&](Watched& file) {
            // One test or the other applies to a file, so an exchange moves it once and not back
            // again.
            if (file.path == to)
                file.path = exchange ? from : std::filesystem::path();
            else if (file.path == from)
                file.path = to;
        };
        for (auto& [descriptor, file] : m_open)
            follow(file);
        for (Watched& file : m_closed)
            follow(file);
    }
    return result;
}

int FaultFileDriver::link(const std::filesystem::path& existing, const std::filesystem::path& name)
{
    if (m_cut || cutsPowerAt(FaultOperations::Rename) || strikes(FaultOperations::Rename))
        return -EIO;
    return m_inner.link(existing, name);
}

int FaultFileDriver::list(const std::filesystem::path& folder, std::vector<DirectoryItem>& items)
{
    if (m_cut)
        return -EIO;
    return m_inner.list(folder, items);
}

int FaultFileDriver::status(const std::filesystem::path& path, FileStatus& status)
{
    if (m_cut)
        return -EIO;
    return m_inner.status(path, status);
}

int FaultFileDriver::makeDirectory(const std::filesystem::path& path, std::uint32_t permissions)
{
    if (m_cut)
        return -EIO;
    return m_inner.makeDirectory(path, permissions);
}

int FaultFileDriver::syncFolder(const std::filesystem::path& folder)
{
    // The cut keeps no record of names.
    if (m_cut || cutsPowerAt(FaultOperations::SyncFolder) || strikes(FaultOperations::SyncFolder))
        return -EIO;
    // Leaves the write logs alone: file contents still need their own sync.
    return m_inner.syncFolder(folder);
}

}
