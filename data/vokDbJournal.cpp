// The rollback journal of the file database (the format and rules 11 to 16 of FileDbInternal.h).

#include "data/FileDbInternal.h"

#include "framework/FileHelpers.h"
#include "platform/Errors.h"
#include "platform/Files.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

namespace filedb {

namespace {

constexpr char kMagic[8] = { 'V', 'O', 'K', 'J', 'R', 'N', 'L', '1' };
constexpr int kStartLengthField = 8;
constexpr int kNonceField = 16;
constexpr int kOwnerField = 24;
constexpr int kHeaderChecksum = 152;
constexpr int kEntryStart = 0;
constexpr int kEntryCount = 8;

std::uint64_t fnv(std::uint64_t hash, const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t index = 0; index < count; ++index) {
        hash ^= bytes[index];
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

constexpr std::uint64_t kFnvStart = 0xCBF29CE484222325ULL;

template <typename T>
T load(const std::uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <typename T>
void store(std::uint8_t* bytes, T value)
{
    std::memcpy(bytes, &value, sizeof value);
}

std::uint64_t entryChecksum(std::uint64_t nonce, const std::uint8_t* entry, std::size_t count)
{
    std::uint8_t seed[8];
    store(seed, nonce);
    return fnv(fnv(kFnvStart, seed, sizeof seed), entry, count);
}

std::uint64_t freshNonce()
{
    static std::mt19937_64 generator(std::random_device {}()
        ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator();
}

// The owner as the header holds it: at most kOwnerUnits units, A-Z folded to a-z.
std::u16string ownerField(std::u16string_view owner)
{
    std::u16string folded(owner.substr(0, RollbackJournal::kOwnerUnits));
    for (char16_t& unit : folded) {
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
    }
    return folded;
}

bool readAt(plat::HANDLE handle, std::int64_t offset, void* buffer, std::int64_t count)
{
    return seekTo(handle, offset) && readExactly(handle, buffer, count);
}

bool cutAt(plat::HANDLE handle, std::int64_t size)
{
    return seekTo(handle, size) && plat::SetEndOfFile(handle);
}

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

}

RollbackJournal::~RollbackJournal()
{
    if (m_handle != plat::INVALID_HANDLE_VALUE)
        (void)closeFile(m_handle);
}

void RollbackJournal::attach(const vokString& path, std::u16string_view owner, plat::HANDLE handle)
{
    m_path = path;
    m_owner = ownerField(owner);
    m_handle = handle;
    m_open = false;
    m_started = false;
    m_pending = false;
    m_emptyOnDisk = false;
    m_syncFailed = false;
    m_end = 0;
}

void RollbackJournal::detach()
{
    bool empty = !m_started && !m_pending;
    if (m_handle != plat::INVALID_HANDLE_VALUE)
        (void)closeFile(m_handle);
    m_handle = plat::INVALID_HANDLE_VALUE;
    // A journal that still holds a unit (a rollback that could not finish) stays for the next
    // open to complete.
    if (empty && m_path.length() > 0)
        (void)deleteFile(m_path);
    // Closed, the journal names no file: a second close never removes one another opening made.
    m_path = vokString();
    m_open = false;
    m_started = false;
    m_pending = false;
    m_emptyOnDisk = false;
    m_kept.clear();
}

void RollbackJournal::open(std::int64_t dataLength)
{
    if (m_pending)
        return;
    m_open = true;
    m_started = false;
    m_images.clear();
    m_startLength = dataLength;
    m_why.clear();
}

void RollbackJournal::forget()
{
    m_open = false;
}

void RollbackJournal::rolledBack(bool emptied)
{
    m_images.clear();
    m_open = false;
    m_started = false;
    m_pending = !emptied;
    m_emptyOnDisk = false;
    if (emptied)
        m_end = 0;
    m_kept.clear();
}

bool RollbackJournal::startFile()
{
    if (m_handle == plat::INVALID_HANDLE_VALUE && !openFileExclusive(&m_handle, m_path, 1)) {
        m_handle = plat::INVALID_HANDLE_VALUE;
        m_why = "the rollback journal " + m_path.toUtf8() + " cannot be created";
        return false;
    }
    m_nonce = freshNonce();
    m_buffer.assign(kHeaderSize, 0);
    std::uint8_t* header = m_buffer.data();
    std::memcpy(header, kMagic, sizeof kMagic);
    store(header + kStartLengthField, m_startLength);
    store(header + kNonceField, m_nonce);
    std::memcpy(header + kOwnerField, m_owner.data(), m_owner.size() * 2);
    store(header + kHeaderChecksum, fnv(kFnvStart, header, kHeaderChecksum));
    m_end = 0;
    m_kept.assign(static_cast<std::size_t>((m_startLength + kBlockSize - 1) / kBlockSize), false);
    m_images.clear();
    return true;
}

bool RollbackJournal::cover(CachedFile& data, std::int64_t offset, std::int64_t count)
{
    m_buffer.clear();
    // The header goes with the first pre-images in one write and one sync.
    if (!m_started && !startFile())
        return false;
    std::int64_t end = std::min(offset + count, m_startLength);
    std::int64_t first = offset / kBlockSize;
    std::int64_t last = offset < end ? (end - 1) / kBlockSize : first - 1;
    for (std::int64_t block = first; block <= last; ++block) {
        if (m_kept[static_cast<std::size_t>(block)])
            continue;
        std::int64_t start = block * kBlockSize;
        auto size = static_cast<std::uint32_t>(std::min(kBlockSize, m_startLength - start));
        std::size_t at = m_buffer.size();
        m_buffer.resize(at + kEntryHeaderSize + size + kEntryTrailerSize);
        std::uint8_t* entry = m_buffer.data() + at;
        store(entry + kEntryStart, start);
        store(entry + kEntryCount, size);
        store(entry + 12, std::uint32_t { 0 });
        if (!data.read(start, entry + kEntryHeaderSize, size)) {
            m_why = "the bytes to be replaced cannot be read";
            return false;
        }
        store(entry + kEntryHeaderSize + size, entryChecksum(m_nonce, entry, kEntryHeaderSize + size));
    }
    if (m_buffer.empty())
        return true;
    // Rules 12 and 13: the header, and the pre-images, are on the disk before the data file
    // takes the write.
    // A journal known to be empty on the disk needs no cut after the unit's first write.
    bool cut = !m_started && !m_emptyOnDisk;
    m_emptyOnDisk = false;
    bool written = seekTo(m_handle, m_end) && writeExactly(m_handle, m_buffer.data(), static_cast<std::int64_t>(m_buffer.size()));
    bool disk = !written && plat::GetLastError() == plat::ERROR_DISK_FULL;
    if (written && cut)
        written = cutAt(m_handle, static_cast<std::int64_t>(m_buffer.size()));
    if (written && !syncFile(m_handle)) {
        written = false;
        m_syncFailed = true;
    }
    if (!written) {
        // An entry cut short may stand only at the journal's end.
        (void)cutAt(m_handle, m_end);
        m_why = disk ? "the disk is full" : "the rollback journal cannot be written";
        return false;
    }
    std::size_t at = m_started ? 0 : kHeaderSize;
    m_started = true;
    m_end += static_cast<std::int64_t>(m_buffer.size());
    while (at < m_buffer.size()) {
        const std::uint8_t* entry = m_buffer.data() + at;
        auto start = load<std::int64_t>(entry + kEntryStart);
        auto size = load<std::uint32_t>(entry + kEntryCount);
        m_kept[static_cast<std::size_t>(start / kBlockSize)] = true;
        m_images.emplace_back(start, std::vector<std::uint8_t>(entry + kEntryHeaderSize, entry + kEntryHeaderSize + size));
        at += kEntryHeaderSize + size + kEntryTrailerSize;
    }
    return true;
}

bool RollbackJournal::finish()
{
    if (m_started) {
        // Rule 14: an empty journal holds no unit. While the cut has not happened, the journal
        // still holds the unit and can take it back.
        if (!cutAt(m_handle, 0)) {
            m_why = "the rollback journal cannot be emptied";
            return false;
        }
        m_end = 0;
        // Should the disk not confirm the cut, the next unit's start cuts the journal again.
        m_emptyOnDisk = syncFile(m_handle);
    }
    m_open = false;
    m_started = false;
    m_kept.clear();
    m_images.clear();
    return true;
}

JournalState applyJournal(plat::HANDLE journal, std::u16string_view owner, plat::HANDLE data, std::string* why, bool empty)
{
    auto refuse = [&](std::string text) {
        *why = std::move(text);
        return JournalState::Refused;
    };
    std::int64_t size = fileSize(journal);
    std::int64_t dataSize = fileSize(data);
    if (size < 0 || dataSize < 0)
        return refuse("the rollback journal cannot be read");
    if (size == 0)
        return JournalState::Empty;
    if (size < RollbackJournal::kHeaderSize) {
        // Rule 12: a header cut short means that no write of its unit reached the data file.
        return cutAt(journal, 0) && syncFile(journal) ? JournalState::Empty : refuse("the rollback journal cannot be emptied");
    }
    std::uint8_t header[RollbackJournal::kHeaderSize];
    if (!readAt(journal, 0, header, sizeof header))
        return refuse("the rollback journal cannot be read");
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return refuse("the rollback journal beside it is not a journal of this engine");
    if (load<std::uint64_t>(header + kHeaderChecksum) != fnv(kFnvStart, header, kHeaderChecksum))
        return refuse("the rollback journal beside it is damaged (its header does not match its checksum)");
    std::u16string expected = ownerField(owner);
    std::u16string stored(RollbackJournal::kOwnerUnits, u'\0');
    std::memcpy(stored.data(), header + kOwnerField, stored.size() * 2);
    stored.resize(std::min(stored.find(u'\0'), stored.size()));
    if (stored != expected)
        return refuse("the rollback journal beside it belongs to another database (" + vokString(stored.c_str()).toUtf8() + ")");
    auto startLength = load<std::int64_t>(header + kStartLengthField);
    auto nonce = load<std::uint64_t>(header + kNonceField);
    if (startLength < kHeaderSize || startLength > dataSize)
        return refuse("the rollback journal beside it does not fit the data file (it starts at " + number(startLength)
            + " bytes, the file holds " + number(dataSize) + ")");

    // Every entry is checked before the first is applied (rule 15).
    struct Entry {
        std::int64_t at;
        std::int64_t offset;
        std::uint32_t size;
    };
    std::vector<Entry> entries;
    std::vector<std::uint8_t> bytes;
    constexpr std::int64_t kLargest = RollbackJournal::kEntryHeaderSize + RollbackJournal::kBlockSize + RollbackJournal::kEntryTrailerSize;
    for (std::int64_t at = RollbackJournal::kHeaderSize; at < size;) {
        std::int64_t rest = size - at;
        bool last = rest <= kLargest;
        auto damaged = [&](const char* what) {
            return refuse("the rollback journal beside it is damaged (" + std::string(what) + " at byte " + number(at) + ")");
        };
        if (rest < RollbackJournal::kEntryHeaderSize) {
            if (!last)
                return damaged("an entry cut short");
            break;
        }
        std::uint8_t head[RollbackJournal::kEntryHeaderSize];
        if (!readAt(journal, at, head, sizeof head))
            return refuse("the rollback journal cannot be read");
        auto offset = load<std::int64_t>(head + kEntryStart);
        auto count = load<std::uint32_t>(head + kEntryCount);
        bool sound = count > 0 && count <= RollbackJournal::kBlockSize && offset >= 0
            && offset % RollbackJournal::kBlockSize == 0 && offset + count <= startLength;
        std::int64_t whole = RollbackJournal::kEntryHeaderSize + static_cast<std::int64_t>(count) + RollbackJournal::kEntryTrailerSize;
        if (!sound || whole > rest) {
            if (!last)
                return damaged(sound ? "an entry cut short" : "an entry outside the data file");
            break; // the last entry, cut short: its region was never written (rule 13)
        }
        bytes.resize(static_cast<std::size_t>(whole));
        if (!readAt(journal, at, bytes.data(), whole))
            return refuse("the rollback journal cannot be read");
        std::size_t body = bytes.size() - RollbackJournal::kEntryTrailerSize;
        if (load<std::uint64_t>(bytes.data() + body) != entryChecksum(nonce, bytes.data(), body)) {
            if (whole != rest)
                return damaged("an entry that does not match its checksum");
            break;
        }
        entries.push_back({ at, offset, count });
        at += whole;
    }

    // Rule 15: the pre-images go back, the file is cut to its old length and synced; only then
    // is the journal emptied.
    for (const Entry& entry : entries) {
        bytes.resize(entry.size);
        if (!readAt(journal, entry.at + RollbackJournal::kEntryHeaderSize, bytes.data(), entry.size)
            || !seekTo(data, entry.offset) || !writeExactly(data, bytes.data(), entry.size))
            return refuse("the rollback journal could not be applied to the data file");
    }
    if (!cutAt(data, startLength) || !syncFile(data))
        return refuse("the rollback journal could not be applied to the data file");
    if (empty && !(cutAt(journal, 0) && syncFile(journal)))
        return refuse("the rollback journal could not be emptied after it was applied");
    return JournalState::RolledBack;
}

}
