// Rebuild, backup and restore of the file database. Each closes the database, works on its
// data file directly (opened without sharing, so no other process can change it meanwhile)
// and opens the database again in local mode, whatever the outcome. An open database closes
// for its recordsets and support files only: its data file stays open without sharing, and
// the backup and the rebuild read it through the cache that the open checked. A file that the
// open refused as damaged is opened here and read through a window.
//
// The rebuild compacts the data file into a build file that holds only the live records, each
// widened or cut to its table's current row size, and swaps the build file in:
//  1. The old data file is never written while it is the data file: a rebuild that fails at any
//     point leaves it as it was. Once the rebuilt file has its name the old one takes the backup
//     mark (rule 21 of FileDbInternal.h), as every backup's copy does.
//  2. Blocks are found by their start markers, so that blocks no chain reaches (an append cut
//     short before its link was written) are adopted. The chains are walked first: the scan
//     jumps over the row of every linked record, so a marker text typed into a field value is
//     never taken for a block. An unlinked block is adopted only when it is whole (both of its
//     markers, inside the file) and no linked block starts inside it: a header whose row was
//     never written, with later blocks appended where the row would be, is passed over and the
//     scan goes on right after its header.
//  3. A record belongs to the latest table structure record of its name found before it, the
//     one that table lookups find first in the rebuilt chain.
//  4. The data file's path holds a whole database at every moment: the finished build file
//     ("<name>.vbuild" beside the data file, made new), synced first, and the data file trade
//     names in one step, and the old file then takes the backup's name and the old-file name
//     in the backup folder, each a name no file had. Where names cannot be traded, the old file
//     gets a second name (a copy where the folder is on another file system) and the build file
//     replaces the data file in one rename. Each step syncs its folders: a rebuild that answers
//     success has reached the disk.
//  5. What the rebuild writes passes the check at open: table structure records get the
//     column count and row size their columns allow, records their flags, and whatever the
//     scan cannot make whole stays out.
//  6. The database is held for the whole run: the old data file stays open without sharing
//     until the rebuilt file has taken its name, and the build file from its creation until
//     the reopening takes it over as the data file. No other program can open the database
//     meanwhile, have writes acknowledged that the swap would lose, or leave a journal that
//     the rebuild's closing would take for its own. A journal left beside the data file is
//     taken back first (rule 15 of FileDbInternal.h); the rebuilt file carries the mark
//     "REBUILT", so that a death after the trade, which leaves the journal of the replaced
//     file beside it, never blocks its opening (rule 21).
//  7. The rebuild's backup is the old data file itself, so it costs no copy; no backup name
//     ever leads to the live data file. Where the names cannot be traded, or the old file
//     cannot take the backup's name (the names are then traded back), or the build failed, the
//     backup is a copy made after the build file is written, and its outcome is shown (a failed
//     one asking whether to go on) before anything is swapped.
//  8. Backups and rebuilds of databases of the same name share the backup folder: every name
//     there is taken by a call that fails when the name exists (a link, a rename that never
//     replaces, a new file), and the next free one is taken instead. A file written before it
//     is whole carries a tag of its data file's path in its name and is held without sharing
//     while it is written; the next backup or rebuild of the same database removes those of
//     its tag that nobody holds, and nobody removes another's.

#include "data/vokDb.h"

#include "data/FileDbIndexFile.h"
#include "data/FileDbInternal.h"
#include "data/vokDbPipe.h"
#include "framework/DateHelpers.h"
#include "framework/FileHelpers.h"
#include "framework/MessageBoxes.h"
#include "platform/Environment.h"
#include "platform/Errors.h"
#include "platform/FileDriver.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

using namespace filedb;

namespace {

constexpr const char16_t* kOldFileFolder = u"c:\\MorvaneBackups\\";
constexpr int kQuestionYesNo = 5;
constexpr int kAnswerYes = 1;

// The text of a failure whose call has just failed: with why when the disk was full.
vokString failureText(const char16_t* failure)
{
    return writeFailureText(failure, plat::GetLastError() == plat::ERROR_DISK_FULL);
}

// The old data file, once the rebuilt file has its name, takes the backup mark and a fresh tag
// (rule 21 of FileDbInternal.h). Each lies in a sector of its own, and neither is synced: a
// file that keeps one of them, both or neither is a whole copy of the old database.
void markOldFile(plat::HANDLE file)
{
    std::uint8_t header[kHeaderSize];
    if (fileSize(file) < kHeaderSize || !seekTo(file, 0) || !readExactly(file, header, kHeaderSize))
        return;
    setCopyMark(header, CopyMark::Backup);
    // A failed write of the tag leaves a file with the mark alone, still a whole copy.
    if (seekTo(file, kHeaderCopyMark) && writeExactly(file, header + kHeaderCopyMark, kCopyMarkWidth))
        (void)(seekTo(file, kHeaderCommitTag) && writeExactly(file, header + kHeaderCommitTag, kHeaderStampWidth));
}

// A database that was open before a maintenance and could not be opened after it.
void tellNotReopened(const vokString& reason)
{
    showWarningBox(nullptr, vokString(u"The database could not be opened again: ") + reason, u"Error!");
}

// One table of the rebuild: where its structure record and its newest record went.
class TableInformation {
public:
    virtual ~TableInformation() = default;

    vokString tableName;
    int tableOffset { 0 };
    int newestRecordOffset { -1 };
    int rowSize { 0 };
    std::vector<std::int64_t> records; // oldest first, as the chain is walked
};

// What the rebuild and the backup read the data file through.
class BlockReader {
public:
    virtual ~BlockReader() = default;
    virtual std::int64_t size() const = 0;
    // Count bytes at offset, valid until the next call; null when they are not all in the file
    // or cannot be read.
    virtual const std::uint8_t* view(std::int64_t offset, std::int64_t count) = 0;
};

// The engine's cache of its open data file.
class CacheReader final : public BlockReader {
public:
    explicit CacheReader(CachedFile& file)
        : m_file(file)
    {
    }

    std::int64_t size() const override { return m_file.size(); }
    const std::uint8_t* view(std::int64_t offset, std::int64_t count) override { return m_file.view(offset, count, &m_scratch); }

private:
    CachedFile& m_file;
    std::vector<std::uint8_t> m_scratch;
};

// Reads a file through a window of 1 MiB.
class WindowReader final : public BlockReader {
public:
    static constexpr std::int64_t kWindowSize = 1 << 20;

    WindowReader(plat::HANDLE file, std::int64_t size)
        : m_file(file)
        , m_size(size)
    {
    }

    std::int64_t size() const override { return m_size; }

    const std::uint8_t* view(std::int64_t offset, std::int64_t count) override
    {
        if (offset < 0 || count < 0 || offset + count > m_size)
            return nullptr;
        if (offset >= m_start && offset + count <= m_start + static_cast<std::int64_t>(m_window.size()))
            return m_window.data() + (offset - m_start);
        // Windows start at multiples of their size, so that walks backwards through a chain
        // and forwards through the file both stay in one window for long.
        std::int64_t start = offset - offset % kWindowSize;
        std::int64_t length = std::min(std::max(offset + count, start + kWindowSize), m_size) - start;
        m_window.resize(static_cast<std::size_t>(length));
        m_start = start;
        if (!seekTo(m_file, start) || !readExactly(m_file, m_window.data(), length)) {
            m_window.clear();
            return nullptr;
        }
        return m_window.data() + (offset - start);
    }

private:
    plat::HANDLE m_file;
    std::int64_t m_size;
    std::int64_t m_start { 0 };
    std::vector<std::uint8_t> m_window;
};

// The engine's cache when the database was open, else the data file held here, read up to
// `limit` bytes (the whole file when negative).
std::unique_ptr<BlockReader> readerFor(bool fromCache, CachedFile& cache, plat::HANDLE file, std::int64_t limit)
{
    if (fromCache)
        return std::make_unique<CacheReader>(cache);
    std::int64_t size = fileSize(file);
    return std::make_unique<WindowReader>(file, limit < 0 ? size : std::min(size, limit));
}

// Appends to a file through a buffer of 1 MiB.
class BufferedWriter {
public:
    static constexpr std::size_t kBufferSize = 1 << 20;

    BufferedWriter(plat::HANDLE file, std::int64_t position)
        : m_file(file)
        , m_position(position)
        , m_flushed(position)
    {
    }

    std::int64_t position() const { return m_position; }

    [[nodiscard]] bool append(const void* bytes, std::size_t count)
    {
        if (m_position + static_cast<std::int64_t>(count) > kMaxFileSize)
            return false;
        const auto* next = static_cast<const std::uint8_t*>(bytes);
        m_buffer.insert(m_buffer.end(), next, next + count);
        m_position += static_cast<std::int64_t>(count);
        return m_buffer.size() < kBufferSize || flush();
    }

    // Room for count more bytes at the end, to be filled before the next call; null past the
    // file size limit.
    [[nodiscard]] std::uint8_t* extend(std::size_t count)
    {
        if (m_position + static_cast<std::int64_t>(count) > kMaxFileSize)
            return nullptr;
        if (m_buffer.capacity() < kBufferSize + count)
            m_buffer.reserve(kBufferSize + count);
        std::size_t at = m_buffer.size();
        m_buffer.resize(at + count);
        m_position += static_cast<std::int64_t>(count);
        return m_buffer.data() + at;
    }

    [[nodiscard]] bool flushWhenFull() { return m_buffer.size() < kBufferSize || flush(); }

    [[nodiscard]] bool flush()
    {
        if (m_buffer.empty())
            return true;
        if (!seekTo(m_file, m_flushed) || !writeExactly(m_file, m_buffer.data(), static_cast<std::int64_t>(m_buffer.size())))
            return false;
        m_flushed += static_cast<std::int64_t>(m_buffer.size());
        m_buffer.clear();
        // The disk starts on what is written while the scan goes on: the sync before the swap
        // then waits for the rest only.
        if (m_flushed - m_started >= kStartSyncEvery) {
            startSyncing(m_file);
            m_started = m_flushed;
        }
        return true;
    }

private:
    static constexpr std::int64_t kStartSyncEvery = 8 << 20;

    plat::HANDLE m_file;
    std::int64_t m_position;
    std::int64_t m_flushed;
    std::int64_t m_started { 0 };
    std::vector<std::uint8_t> m_buffer;
};

// A handle that is closed when it goes, unless released.
class FileGuard {
public:
    explicit FileGuard(plat::HANDLE file)
        : m_file(file)
    {
    }
    ~FileGuard() { close(); }
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;

    plat::HANDLE get() const { return m_file; }
    // The handle becomes the caller's.
    plat::HANDLE release() { return std::exchange(m_file, plat::INVALID_HANDLE_VALUE); }
    void adopt(plat::HANDLE file)
    {
        close();
        m_file = file;
    }
    void close()
    {
        releaseFile(m_file);
        m_file = plat::INVALID_HANDLE_VALUE;
    }

private:
    plat::HANDLE m_file;
};

bool markerAt(const std::uint8_t* bytes, std::u16string_view marker)
{
    for (std::size_t index = 0; index < marker.size(); ++index) {
        auto value = static_cast<char16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
        if (plat::foldCase(value) != plat::foldCase(marker[index]))
            return false;
    }
    return true;
}

// The offsets of the blocks that the chains reach, each list sorted. A damaged link ends its
// chain: the scan still finds what lies beyond it by its markers.
struct LinkedBlocks {
    std::vector<std::int64_t> tables;
    std::vector<std::int64_t> records;
    mutable std::size_t recordCursor { 0 };

    bool isTable(std::int64_t offset) const { return std::binary_search(tables.begin(), tables.end(), offset); }
    // The scan asks in file order: a cursor walks the list, a step back searches it.
    bool isRecord(std::int64_t offset) const
    {
        if (recordCursor > 0 && records[recordCursor - 1] >= offset)
            return std::binary_search(records.begin(), records.end(), offset);
        while (recordCursor < records.size() && records[recordCursor] < offset)
            ++recordCursor;
        return recordCursor < records.size() && records[recordCursor] == offset;
    }
    // True when a linked block starts after `offset` and before `end`.
    bool startsWithin(std::int64_t offset, std::int64_t end) const
    {
        for (const auto* list : { &tables, &records }) {
            auto next = std::upper_bound(list->begin(), list->end(), offset);
            if (next != list->end() && *next < end)
                return true;
        }
        return false;
    }
};

LinkedBlocks walkChains(BlockReader& data)
{
    LinkedBlocks linked;
    const std::int64_t size = data.size();
    const std::uint8_t* header = data.view(0, kHeaderSize);
    std::int64_t table = header ? followLink(readNumber(header, kHeaderChainStart, kHeaderChainStartWidth), size, kTableSize, size) : 0;
    while (table > 0) {
        const std::uint8_t* block = data.view(table, kTableSize);
        if (!block || !hasMarker(block, kTableStartMarker, kTableStart))
            break;
        linked.tables.push_back(table);
        std::int64_t record = followLink(readNumber(block, kTableFirstRecord, kTableFirstRecordWidth), size, kRecordHeaderSize, size);
        std::int64_t next = followLink(readNumber(block, kTableNext, kTableNextWidth), table, kTableSize, size);
        while (record > 0) {
            const std::uint8_t* recordHeader = data.view(record, kRecordHeaderSize);
            if (!recordHeader || !hasMarker(recordHeader, kRecordStartMarker, kRecordStart))
                break;
            linked.records.push_back(record);
            record = followLink(readNumber(recordHeader, kRecordNext, kRecordNextWidth), record, kRecordHeaderSize, size);
        }
        table = next;
    }
    std::sort(linked.tables.begin(), linked.tables.end());
    std::sort(linked.records.begin(), linked.records.end());
    return linked;
}

// The same from the chains the open walked and checked.
LinkedBlocks linkedFrom(const ChainMap& chains)
{
    LinkedBlocks linked;
    for (const auto& [table, records] : chains) {
        linked.tables.push_back(table);
        linked.records.insert(linked.records.end(), records.begin(), records.end());
    }
    std::sort(linked.tables.begin(), linked.tables.end());
    std::sort(linked.records.begin(), linked.records.end());
    return linked;
}

enum class ScanResult { Done,
    Failed };

// Steps 9 of the rebuild: copies every table structure record and every live record of a known
// table from the data file into the build file, in file order.
ScanResult copyBlocks(BlockReader& data, const LinkedBlocks& linked, BufferedWriter& build,
    std::vector<TableInformation>& tables, std::int64_t* chainStart)
{
    const std::int64_t size = data.size();
    std::vector<std::uint8_t> block(kTableSize);
    int lastTable = -1;
    std::array<std::uint8_t, kRecordTableWidth> lastName {};
    std::int64_t position = kHeaderSize;
    while (position + 2 <= size) {
        const std::uint8_t* character = data.view(position, 2);
        if (!character)
            return ScanResult::Failed;
        if (character[0] != '<' || character[1] != 0) {
            position += 2;
            continue;
        }
        const std::uint8_t* marker = data.view(position, static_cast<std::int64_t>(kRecordStart.size()) * 2);
        if (marker && markerAt(marker, kTableStart)) {
            const std::uint8_t* source = data.view(position, kTableSize);
            bool whole = source && hasMarker(source, kTableStartMarker, kTableStart);
            if (whole && !linked.isTable(position))
                whole = hasMarker(source, kTableEndMarker, kTableEnd) && !linked.startsWithin(position, position + kTableSize);
            std::int64_t rowSize = -1;
            if (whole) {
                std::memcpy(block.data(), source, kTableSize);
                repairTable(block.data());
                rowSize = readNumber(block.data(), kTableRowSize, kTableRowSizeWidth);
            }
            if (!whole || rowSize < 0 || rowSize > kMaxFileSize / 2) {
                position += static_cast<std::int64_t>(kTableStart.size()) * 2;
                continue;
            }
            writeNumber(block.data(), kTableNext, kTableNextWidth, *chainStart);
            TableInformation table;
            table.tableName = toVokString(readText(block.data(), kTableName, kTableNameWidth).view());
            table.tableOffset = static_cast<int>(build.position());
            table.rowSize = static_cast<int>(rowSize);
            *chainStart = build.position();
            if (!build.append(block.data(), kTableSize))
                return ScanResult::Failed;
            tables.push_back(table);
            lastTable = -1;
            position += kTableSize;
            continue;
        }
        if (!marker || !markerAt(marker, kRecordStart)) {
            position += 2;
            continue;
        }
        const std::uint8_t* header = data.view(position, kRecordHeaderSize);
        std::int64_t storedLength = header ? readNumber(header, kRecordRowLength, kRecordRowLengthWidth) : -1;
        std::int64_t end = position + kRecordHeaderSize + 2 * storedLength;
        bool isLinked = linked.isRecord(position);
        if (!header || !hasMarker(header, kRecordEndMarker, kRecordEnd) || storedLength < 0 || end > size
            || (!isLinked && linked.startsWithin(position, end))) {
            position += static_cast<std::int64_t>(kRecordStart.size()) * 2;
            continue;
        }
        std::int64_t rowStart = position + kRecordHeaderSize;
        // The row of a linked record is data; an adopted record's row is searched as well.
        position = isLinked ? end : rowStart;

        // Records come in runs of one table: the owner found last is tried first.
        if (lastTable < 0 || std::memcmp(header + kRecordTable, lastName.data(), kRecordTableWidth) != 0) {
            FieldText name = readText(header, kRecordTable, kRecordTableWidth);
            auto table = std::find_if(tables.rbegin(), tables.rend(),
                [&](const TableInformation& candidate) { return equalsIgnoringCase(textView(candidate.tableName), name.view()); });
            lastTable = table == tables.rend() ? -1 : static_cast<int>(tables.rend() - table) - 1;
            std::memcpy(lastName.data(), header + kRecordTable, kRecordTableWidth);
            if (lastTable < 0)
                continue;
        }
        // Readers skip a record without a row; it stays out of the rebuilt file too.
        if (readFlag(header, kRecordDeleted) || storedLength == 0)
            continue;
        TableInformation& table = tables[static_cast<std::size_t>(lastTable)];
        std::int64_t rowBytes = static_cast<std::int64_t>(table.rowSize) * 2;
        std::int64_t recordOffset = build.position();
        std::uint8_t* out = build.extend(static_cast<std::size_t>(kRecordHeaderSize + rowBytes));
        if (!out)
            return ScanResult::Failed;
        // The header first: viewing the row may move the reader's window.
        std::memcpy(out, header, kRecordHeaderSize);
        writeNumber(out, kRecordNext, kRecordNextWidth, table.newestRecordOffset);
        writeNumber(out, kRecordRowLength, kRecordRowLengthWidth, table.rowSize);
        writeFlag(out, kRecordFlag, false);
        writeFlag(out, kRecordDeleted, false);
        std::int64_t kept = std::min(2 * storedLength, rowBytes);
        const std::uint8_t* stored = data.view(rowStart, kept);
        if (!stored)
            return ScanResult::Failed;
        std::memcpy(out + kRecordHeaderSize, stored, static_cast<std::size_t>(kept));
        std::memset(out + kRecordHeaderSize + kept, 0, static_cast<std::size_t>(rowBytes - kept));
        if (!build.flushWhenFull())
            return ScanResult::Failed;
        table.newestRecordOffset = static_cast<int>(recordOffset);
        table.records.push_back(recordOffset);
    }
    return build.flush() ? ScanResult::Done : ScanResult::Failed;
}

// Steps 11 and 12: the header's chain start and each table's newest record.
bool linkBuildFile(plat::HANDLE build, const std::uint8_t* header, std::int64_t chainStart,
    const std::vector<TableInformation>& tables, vokString* failure)
{
    std::vector<std::uint8_t> newHeader(header, header + kHeaderSize);
    writeNumber(newHeader.data(), kHeaderChainStart, kHeaderChainStartWidth, chainStart);
    if (!rewindFile(build) || !writeFile(build, newHeader.data(), kHeaderSize)) {
        *failure = failureText(u"Unable to update the database header.");
        return false;
    }
    std::vector<std::uint8_t> block(kTableFirstRecord + kTableFirstRecordWidth);
    const std::uint8_t* field = block.data() + kTableFirstRecord;
    for (const TableInformation& table : tables) {
        writeNumber(block.data(), kTableFirstRecord, kTableFirstRecordWidth, table.newestRecordOffset);
        if (!seekTo(build, static_cast<std::int64_t>(table.tableOffset) + kTableFirstRecord)
            || !writeExactly(build, field, kTableFirstRecordWidth)) {
            *failure = failureText(u"Unable to update the database table definitions.");
            return false;
        }
    }
    return true;
}

constexpr const char16_t* kBackupFailure = u"Error backing up the database. Could not create the backup file.";
constexpr const char16_t* kBackupBusy
    = u"Error backing up the database. This database file is currently open by another application.";
constexpr const char16_t* kBackupDone = u"Backup Completed Successfully!";

// A file as the user finds it: its path on this machine, as the box of a printout names it.
vokString hostText(const vokString& path)
{
    auto host = plat::mapPath(textView(path));
    return host ? vokString(plat::fromUtf8Lossy(host->path.string()).c_str()) : path;
}

// The folder drive + ":\MorvaneBackups\", drive C when none is given.
vokString backupFolder(const vokString& drive)
{
    vokString folder;
    folder += drive.length() > 0 ? drive.charAt(0) : u'C';
    folder += u":\\MorvaneBackups\\";
    return folder;
}

// The name of every file that a backup or a rebuild of a database writes before it is whole
// carries this tag of the data file's path: the next backup or rebuild of the same database
// finds what one that died left, and never takes a file of another database of the same name.
vokString ownerTag(const vokString& dataPath)
{
    auto host = plat::mapPath(textView(dataPath));
    const std::string path = host ? host->path.string() : dataPath.toUtf8();
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (unsigned char byte : path)
        hash = (hash ^ byte) * 0x100000001B3ULL;
    char digits[17] {};
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return vokString(digits);
}

// Creates a file that must not exist yet, held without sharing until it is closed: a file of
// its kind that can be had alone was left by a writer that died.
bool createHeldFile(plat::HANDLE* handle, const vokString& path)
{
    *handle = plat::CreateFileW(path.getBuffer(), plat::GENERIC_READ | plat::GENERIC_WRITE, 0, nullptr, plat::CREATE_NEW,
        plat::FILE_ATTRIBUTE_NORMAL | plat::FILE_FLAG_RANDOM_ACCESS, plat::INVALID_HANDLE_VALUE);
    return *handle != plat::INVALID_HANDLE_VALUE;
}

// Removes a file that no live writer holds.
void removeIfAbandoned(const std::filesystem::path& host)
{
    plat::FileDriver& driver = plat::fileDriver();
    plat::FileOpenRequest request;
    request.lock = plat::FileLock::Exclusive;
    plat::OpenedFile opened;
    if (driver.open(host, request, opened) != 0)
        return;
    removeLeftover(host);
    // Only opened to hold it: the close has nothing to lose.
    (void)driver.close(opened.descriptor);
}

// Removes the part files of a tag in the folder that no live backup holds.
void clearAbandonedParts(const vokString& folder, const vokString& tag)
{
    const auto host = plat::mapPath(textView(folder));
    std::vector<plat::DirectoryItem> items;
    if (!host || plat::fileDriver().list(host->path, items) != 0)
        return;
    const std::string ending = "." + tag.toUtf8() + ".part";
    for (const plat::DirectoryItem& item : items) {
        if (!item.status.isDirectory && item.name.ends_with(ending))
            removeIfAbandoned(host->path / item.name);
    }
}

// Gives `take` the backup names of this second, stem + ".vbk", then "_2", "_3" …, until it
// takes one: it answers 0 for a name taken, -EEXIST for one that some file has (nothing is ever
// replaced), anything else for a failure that ends the search. Answers the name taken, or
// empty with the last answer in `result`.
template <typename Take>
vokString takeBackupName(const vokString& stem, Take take, int* result)
{
    *result = -EEXIST;
    for (int suffix = 1; *result == -EEXIST && suffix < 1000; ++suffix) {
        vokString name = suffix == 1 ? stem + u".vbk" : stem + u"_" + vokString(suffix) + u".vbk";
        *result = take(name);
        if (*result == 0)
            return name;
    }
    return vokString();
}

// A backup copy of the data file. It is written as "<backup name>.<tag>.part", created new and
// held without sharing, so that the part files of the tag that can be had alone were left by
// backups of this database that died: each backup removes those first. The synced copy then
// takes a backup name that no file has. Unless named, it goes without leaving a file.
class BackupCopy {
public:
    BackupCopy(const vokString& dataPath, const vokString& databaseName)
        : m_databaseName(databaseName)
        , m_tag(ownerTag(dataPath))
    {
    }
    BackupCopy(const BackupCopy&) = delete;
    BackupCopy& operator=(const BackupCopy&) = delete;
    ~BackupCopy() { discard(); }

    // The name the copy took.
    const vokString& path() const { return m_path; }
    // The warning of a copy that failed.
    const vokString& failure() const { return m_failure; }

    // The folder drive + ":\MorvaneBackups\" (created), cleared of this database's part files
    // that nobody writes, and a new part file.
    [[nodiscard]] bool create(const vokString& drive)
    {
        const vokString folder = backupFolder(drive);
        // A drive is a folder under the root: a missing one is named where the user would look.
        const char16_t letter = plat::foldCase(folder.charAt(0));
        if (!plat::mapPath(textView(folder.left(3)))) {
            if (letter < u'a' || letter > u'z')
                return fail(kBackupFailure);
            const std::filesystem::path host = plat::rootFolder() / std::string(1, static_cast<char>(letter));
            m_failure = vokString(u"Error backing up the database. Drive ") + static_cast<char16_t>(letter - u'a' + u'A')
                + u": stands for the folder " + vokString(plat::fromUtf8Lossy(host.string()).c_str()) + u", which does not exist.";
            return false;
        }
        createDirectoryPath(folder);
        clearAbandonedParts(folder, m_tag);
        m_stem = folder + m_databaseName + u"_" + getTimestamp();
        int result = 0;
        takeBackupName(
            m_stem,
            [&](const vokString& name) {
                if (hostFileExists(name))
                    return -EEXIST;
                vokString part = name + u"." + m_tag + u".part";
                plat::HANDLE file = plat::INVALID_HANDLE_VALUE;
                if (createHeldFile(&file, part)) {
                    m_part = part;
                    m_file = file;
                    return 0;
                }
                if (plat::GetLastError() == plat::ERROR_FILE_EXISTS)
                    return -EEXIST;
                m_failure = failureText(kBackupFailure);
                return -EIO;
            },
            &result);
        if (result == 0)
            return true;
        if (m_failure.length() == 0)
            m_failure = kBackupFailure;
        return false;
    }

    // Copies the data file page by page (from the cache, each piece is a page in memory), a
    // buffer at a time; the disk starts on the copy while it goes on and on its rest at the
    // end, so that the sync waits for little. The copy's header carries the backup mark and a
    // fresh tag, so that no journal of the live file fits it (rule 21 of FileDbInternal.h).
    [[nodiscard]] bool write(BlockReader& data)
    {
        const std::int64_t size = data.size();
        constexpr std::int64_t kPiece = CachedFile::kPageSize;
        BufferedWriter copy(m_file, 0);
        bool copied = size >= 0;
        std::vector<std::uint8_t> first;
        for (std::int64_t offset = 0; copied && offset < size; offset += kPiece) {
            std::int64_t count = std::min(kPiece, size - offset);
            const std::uint8_t* bytes = data.view(offset, count);
            if (bytes && offset == 0 && count >= kHeaderSize) {
                first.assign(bytes, bytes + count);
                setCopyMark(first.data(), CopyMark::Backup);
                bytes = first.data();
            }
            copied = bytes && copy.append(bytes, static_cast<std::size_t>(count));
        }
        if (!copied || !copy.flush())
            return fail(kBackupFailure);
        startSyncing(m_file);
        return true;
    }

    // The copy reaches the disk; one that does not goes.
    [[nodiscard]] bool sync() { return syncFile(m_file) || fail(kBackupFailure); }

    // The synced copy takes a backup name no file has; the rename never replaces one.
    [[nodiscard]] bool name()
    {
        plat::FileDriver& driver = plat::fileDriver();
        const auto part = plat::mapPath(textView(m_part));
        plat::FileStatus written;
        if (!part || driver.status(part->path, written) != 0)
            return fail(kBackupFailure);
        int result = 0;
        vokString taken = takeBackupName(
            m_stem,
            [&](const vokString& name) {
                const auto host = plat::mapPath(textView(name));
                if (!host)
                    return -EINVAL;
                int renamed = driver.rename(part->path, host->path, plat::RenameMode::FailIfExists);
                // A rename whose folder did not reach the disk may leave the copy under the name
                // it took, which may not last: the copy goes.
                plat::FileStatus now;
                if (renamed != 0 && renamed != -EEXIST && driver.status(host->path, now) == 0 && now.identity == written.identity)
                    removeLeftover(host->path);
                return renamed;
            },
            &result);
        if (result != 0) {
            m_failure = writeFailureText(kBackupFailure, result == -ENOSPC);
            discard();
            return false;
        }
        m_path = taken;
        m_part = vokString();
        releaseFile(std::exchange(m_file, plat::INVALID_HANDLE_VALUE));
        return true;
    }

private:
    // Records why the step that has just failed did, and lets the copy go.
    bool fail(const char16_t* warning)
    {
        m_failure = failureText(warning);
        discard();
        return false;
    }

    void discard()
    {
        if (m_part.length() > 0) {
            if (auto host = plat::mapPath(textView(m_part)))
                removeLeftover(host->path);
        }
        m_part = vokString();
        releaseFile(std::exchange(m_file, plat::INVALID_HANDLE_VALUE));
    }

    vokString m_databaseName;
    vokString m_tag;
    vokString m_stem;
    vokString m_path;
    vokString m_part;
    vokString m_failure;
    plat::HANDLE m_file { plat::INVALID_HANDLE_VALUE };
};
}

void vokDb::closeForMaintenance()
{
    // Units the journal keeps reach the data file before it is copied or replaced, and the spent
    // series is voided before the next goes over it (rule 20); after a failed sync they stay
    // there, and no file is traded (the sync fails again).
    if (m_files->data.sync())
        (void)m_files->journal.retire(m_files->data);
    releaseRecordsets();
    closeSupportFiles();
    markTableBufferEmpty();
    m_connected = 0;
}

int vokDb::reopenAfterMaintenance()
{
    if (!openSupportFiles()) {
        closeDataFile();
        forgetCaches();
        return 0;
    }
    m_log = LogState::Waiting;
    markTableBufferEmpty();
    m_connected = 1;
    return 1;
}

int vokDb::reopenHolding(const vokString& dataPath, plat::HANDLE held)
{
    m_files->heldDataFile = held;
    int opened = OpenDatabase(dataPath, 0, vokString());
    // An open that ended before it took the file leaves it here.
    releaseFile(std::exchange(m_files->heldDataFile, plat::INVALID_HANDLE_VALUE));
    return opened;
}

namespace {

constexpr const char16_t* kRebuildWarning = u"An error occured during the rebuild process.";
constexpr const char16_t* kRebuildCaption = u"Error rebuilding database";
constexpr const char16_t* kNotReplaced = u"Unable to replace the database file with the rebuilt one.";

// The two questions before a rebuild; true when both were answered Yes.
bool confirmRebuild()
{
    if (showQuestionBox(nullptr,
            u"In order to rebuild the database, no other user must be logged onto the system.\n\nContinue?",
            u"Confirm Rebuild", kQuestionYesNo)
        != kAnswerYes)
        return false;
    return showQuestionBox(nullptr,
               u"WARNING!!!\nSince this process involves rearranging all of your data, we recommend that you backup "
               u"your database before proceeding.\n\nWould you like to backup the database now?",
               u"Confirm Rebuild", kQuestionYesNo)
        == kAnswerYes;
}

// After a failed backup only Yes goes on.
bool proceedWithoutBackup()
{
    return showQuestionBox(nullptr,
               u"An error occured during the backup of the database.\n Do you wish to proceed with the rebuilding of "
               u"the database anyway?",
               u"Confirm Rebuild", kQuestionYesNo)
        == kAnswerYes;
}

// The warning names the reason below the rebuild's own text.
void showRebuildWarning(const vokString& failure)
{
    showWarningBox(nullptr, failure.length() > 0 ? vokString(kRebuildWarning) + u"\n" + failure : vokString(kRebuildWarning),
        kRebuildCaption);
}

}

// One run of RebuildDatabase, from the data file held alone to the database open again: the
// build file written, then swapped in by trading names, or else after a backup copy (see the
// rules at the top of this file).
class vokDb::Rebuild {
public:
    explicit Rebuild(vokDb& db)
        : m_db(db)
        , m_dataPath(db.m_dataFilePath)
        , m_fromCache(db.IsConnected())
        // The build file is this database's, beside its data file (so that the swap is one
        // rename on one file system), new and held without sharing from its creation to the
        // reopening: a file of that name can only be left by a rebuild of this database that
        // died, since the data file is held alone.
        , m_buildPath(db.m_folder + db.m_databaseName + u".vbuild")
    {
    }
    Rebuild(const Rebuild&) = delete;
    Rebuild& operator=(const Rebuild&) = delete;

    int run();

private:
    [[nodiscard]] bool holdDataFile();
    // Each answers the reason when the build file cannot be had, empty when it can.
    vokString writeBuildFile();
    vokString takeBackJournal();
    vokString createBuildFile();
    vokString copyIntoBuildFile();
    [[nodiscard]] bool tradeNames(vokString* backupPath);
    int replaceAfterCopy();
    [[nodiscard]] bool backUpByCopy();
    [[nodiscard]] bool keepOldFile(vokString* oldCopy, bool* secondName);
    int abandon(const vokString* failure);
    int succeed();
    vokString oldCopyName(int suffix) const;

    vokDb& m_db;
    const vokString m_dataPath;
    const bool m_fromCache;
    const vokString m_buildPath;
    FileGuard m_data { plat::INVALID_HANDLE_VALUE };
    FileGuard m_build { plat::INVALID_HANDLE_VALUE };
    std::vector<TableInformation> m_tables;
    std::int64_t m_buildSize { 0 };
    vokString m_buildFailure;
    bool m_buildCreated { false };
    bool m_buildSynced { false };
    vokString m_notSynced; // the reason when the build file did not reach the disk
    vokString m_oldCopyStem;
};

int vokDb::Rebuild::run()
{
    if (m_fromCache)
        m_db.closeForMaintenance();
    if (!holdDataFile())
        return 0;
    m_buildFailure = writeBuildFile();
    m_buildCreated = m_build.get() != plat::INVALID_HANDLE_VALUE;
    m_buildSynced = m_buildFailure.length() == 0 && syncFile(m_build.get());
    m_notSynced = m_buildSynced ? vokString() : failureText(kNotReplaced);
    createDirectoryPath(kOldFileFolder);
    clearAbandonedParts(backupFolder(u"C"), ownerTag(m_dataPath));
    m_oldCopyStem = vokString(kOldFileFolder) + u"old" + getTimestamp();
    if (vokString tradedBackup; tradeNames(&tradedBackup)) {
        if (tradedBackup.length() > 0)
            showInfoBox(nullptr, hostText(tradedBackup), kBackupDone);
        else
            showWarningBox(nullptr, kBackupFailure, u"Error!");
        return succeed();
    }
    return replaceAfterCopy();
}

// The open database holds its data file already; a closed one is opened here without sharing.
// False when another program has it, after the boxes and with the database open again.
bool vokDb::Rebuild::holdDataFile()
{
    if (m_fromCache)
        return true;
    plat::HANDLE dataHandle = plat::INVALID_HANDLE_VALUE;
    if (openFileExclusive(&dataHandle, m_dataPath, 0)) {
        m_data.adopt(dataHandle);
        return true;
    }
    // Neither the backup nor the rebuild can have the file.
    showWarningBox(nullptr, kBackupBusy, u"Error!");
    const bool proceed = proceedWithoutBackup();
    // It was not open before (or refused as damaged): this open is a try, its failure the last error.
    m_db.OpenDatabase(m_dataPath, 0, vokString());
    if (!proceed)
        return false;
    m_db.SetLastError(u"Unable to open specified file.");
    showWarningBox(nullptr, u"Error rebuilding the database. This database file is currently open by another application.",
        u"Error!");
    return false;
}

vokString vokDb::Rebuild::writeBuildFile()
{
    vokString failure = takeBackJournal();
    if (failure.length() == 0)
        failure = createBuildFile();
    if (failure.length() == 0)
        failure = copyIntoBuildFile();
    return failure;
}

// Rule 15: a unit that never ended is taken back before the rebuild reads the file.
vokString vokDb::Rebuild::takeBackJournal()
{
    if (m_fromCache)
        return vokString();
    plat::HANDLE journal = plat::INVALID_HANDLE_VALUE;
    std::string why;
    bool recovered = m_db.recoverJournal(m_data.get(), &journal, &why);
    releaseFile(journal);
    if (!recovered)
        return vokString(u"Unable to rebuild the database: ") + vokString::fromUtf8(why) + u".";
    return vokString();
}

vokString vokDb::Rebuild::createBuildFile()
{
    plat::HANDLE buildHandle = plat::INVALID_HANDLE_VALUE;
    if (!createHeldFile(&buildHandle, m_buildPath) && plat::GetLastError() == plat::ERROR_FILE_EXISTS) {
        if (auto host = plat::mapPath(textView(m_buildPath)))
            removeIfAbandoned(host->path);
        createHeldFile(&buildHandle, m_buildPath);
    }
    if (buildHandle == plat::INVALID_HANDLE_VALUE)
        return failureText(u"Unable to create a file to store the rebuilt database.");
    m_build.adopt(buildHandle);
    return vokString();
}

// The header with an empty chain, the blocks, then the links (steps 9 to 12).
vokString vokDb::Rebuild::copyIntoBuildFile()
{
    std::unique_ptr<BlockReader> reader = readerFor(m_fromCache, m_db.m_files->data, m_data.get(), kMaxFileSize);
    const std::uint8_t* oldHeader = reader->view(0, kHeaderSize);
    if (!oldHeader)
        return u"Unable to read the database header.";
    std::vector<std::uint8_t> header(oldHeader, oldHeader + kHeaderSize);
    raiseChangeCount(header.data());
    clearCloseMark(header.data());
    setCopyMark(header.data(), CopyMark::Rebuilt);
    std::vector<std::uint8_t> emptyHeader = header;
    writeNumber(emptyHeader.data(), kHeaderChainStart, kHeaderChainStartWidth, -1);
    if (!rewindFile(m_build.get()) || !writeFile(m_build.get(), emptyHeader.data(), kHeaderSize))
        return failureText(u"Unable to write the database header.");

    std::int64_t chainStart = -1;
    BufferedWriter writer(m_build.get(), kHeaderSize);
    // The chains the open walked and checked, when it walked them all (rule 18).
    LinkedBlocks linked = m_fromCache && m_db.m_files->allChains ? linkedFrom(m_db.m_files->chains) : walkChains(*reader);
    if (copyBlocks(*reader, linked, writer, m_tables, &chainStart) == ScanResult::Failed) {
        return plat::GetLastError() == plat::ERROR_DISK_FULL
            ? writeFailureText(u"The rebuild failed while copying the database into the rebuilt file", true)
            : u"The rebuild failed while copying the database into the rebuilt file: a read of the database file or a "
              u"write of the rebuilt file failed.";
    }
    m_buildSize = writer.position();
    vokString failure;
    if (!linkBuildFile(m_build.get(), header.data(), chainStart, m_tables, &failure))
        return failure;
    return vokString();
}

vokString vokDb::Rebuild::oldCopyName(int suffix) const
{
    return suffix == 1 ? m_oldCopyStem + u".bak" : m_oldCopyStem + u"_" + vokString(suffix) + u".bak";
}

// The old data file is the backup, without a copy: the synced build file and the data file
// trade names in one step, and the old file, now under the build file's name, takes the
// backup's name and then the old file's. No backup name ever leads to the live data file;
// a crash on the way leaves the rebuilt database, the old one under the build file's name.
// Answers whether the rebuilt file took the data file's name; the backup's path is set when
// the old file took the backup's name.
bool vokDb::Rebuild::tradeNames(vokString* backupPath)
{
    if (!m_buildSynced || !(m_fromCache ? m_db.m_files->data.sync() : syncFile(m_data.get())))
        return false;
    const auto buildHost = plat::mapPath(textView(m_buildPath));
    const auto dataHost = plat::mapPath(textView(m_dataPath));
    plat::FileDriver& driver = plat::fileDriver();
    if (!buildHost || !dataHost || driver.rename(buildHost->path, dataHost->path, plat::RenameMode::Exchange) != 0)
        return false;
    const vokString folder = backupFolder(u"C");
    int linked = 0;
    const vokString backup = takeBackupName(
        folder + m_db.m_databaseName + u"_" + getTimestamp(),
        [&](const vokString& name) {
            const auto host = plat::mapPath(textView(name));
            return host ? driver.link(buildHost->path, host->path) : -EINVAL;
        },
        &linked);
    const bool backedUp = linked == 0;
    // Without the backup's name the names are traded back, and the backup is copied.
    if (!backedUp && driver.rename(buildHost->path, dataHost->path, plat::RenameMode::Exchange) == 0)
        return false;
    markOldFile(m_fromCache ? m_db.m_files->data.handle() : m_data.get());
    int named = -EEXIST;
    for (int suffix = 1; named == -EEXIST && suffix < 1000; ++suffix) {
        const auto oldHost = plat::mapPath(textView(oldCopyName(suffix)));
        named = oldHost ? driver.rename(buildHost->path, oldHost->path, plat::RenameMode::FailIfExists) : -EINVAL;
    }
    // Without the old-file name the backup holds the old file; without both, the build
    // file's name does until the next rebuild.
    if (named != 0 && backedUp)
        removeLeftover(buildHost->path);
    if (backedUp)
        *backupPath = backup;
    return true;
}

// The swap where the names could not be traded (or the build failed: the data file stays as it
// was, and a backup of it is still asked for): a backup copy first, then the old file under a
// name of its own, and the build file renamed over the data file.
int vokDb::Rebuild::replaceAfterCopy()
{
    if (!backUpByCopy())
        return abandon(nullptr);
    if (m_buildFailure.length() > 0)
        return abandon(&m_buildFailure);
    if (!m_buildSynced)
        return abandon(&m_notSynced);
    vokString oldCopy;
    bool secondName = false;
    if (!keepOldFile(&oldCopy, &secondName)) {
        const vokString failure = failureText(kNotReplaced);
        return abandon(&failure);
    }
    // The rename goes past the share check: the old file is held open here until it is done.
    auto from = plat::mapPath(textView(m_buildPath));
    auto to = plat::mapPath(textView(m_dataPath));
    if (!from || !to || plat::fileDriver().rename(from->path, to->path, plat::RenameMode::ReplaceExisting) != 0) {
        const vokString failure = failureText(kNotReplaced);
        if (secondName)
            removeLeftover(oldCopy);
        return abandon(&failure);
    }
    if (secondName)
        markOldFile(m_fromCache ? m_db.m_files->data.handle() : m_data.get());
    return succeed();
}

// A copy of the data file as the backup, its outcome shown; false when it failed and the user
// did not choose to go on.
bool vokDb::Rebuild::backUpByCopy()
{
    BackupCopy backup(m_dataPath, m_db.m_databaseName);
    const bool backedUp = backup.create(u"C") && backup.write(*readerFor(m_fromCache, m_db.m_files->data, m_data.get(), -1))
        && backup.sync() && backup.name();
    if (backedUp) {
        showInfoBox(nullptr, hostText(backup.path()), kBackupDone);
        return true;
    }
    showWarningBox(nullptr, backup.failure(), u"Error!");
    return proceedWithoutBackup();
}

// Rule 4. The old file takes a name no file has: an existing one may be the old file of an
// earlier rebuild in the same second, or a second name of the data file itself, left by a
// rebuild that failed at the rename; neither is ever removed or written. False when it could
// take none; `secondName` tells a link to the data file from a copy of it.
bool vokDb::Rebuild::keepOldFile(vokString* oldCopy, bool* secondName)
{
    bool kept = false;
    for (int suffix = 1; !kept && suffix < 1000; ++suffix) {
        *oldCopy = oldCopyName(suffix);
        if (hostFileExists(*oldCopy))
            continue;
        *secondName = plat::CreateHardLinkW(oldCopy->getBuffer(), m_dataPath.getBuffer(), nullptr);
        kept = *secondName || plat::CopyFileW(m_dataPath.getBuffer(), oldCopy->getBuffer(), plat::TRUE);
        if (!kept && !hostFileExists(*oldCopy))
            break;
    }
    return kept;
}

// The data file as it was, held all along: the build file goes and the database opens again
// on the old file. A failure's text is recorded after the reopening, whose own lines would
// otherwise replace it; a null one means that the user declined, and nothing is shown.
int vokDb::Rebuild::abandon(const vokString* failure)
{
    m_build.close();
    if (m_buildCreated)
        removeLeftover(m_buildPath);
    const bool reopened = m_fromCache ? m_db.reopenAfterMaintenance() : m_db.reopenHolding(m_dataPath, m_data.release());
    const vokString reopenFailure = m_db.m_lastErrorText;
    if (failure) {
        m_db.SetLastError(*failure);
        showRebuildWarning(*failure);
    }
    if (!reopened)
        tellNotReopened(reopenFailure);
    return 0;
}

// The rebuilt file has the data file's name and is held still (rule 6): the database opens
// on it without letting go of it, and says it is done only once it is open.
int vokDb::Rebuild::succeed()
{
    m_data.close();
    if (m_fromCache) {
        // The rebuilt file holds what the session showed, the units the journal kept with it.
        m_db.m_files->journal.settled();
        m_db.closeDataFile();
        m_db.forgetCaches();
    }
    // The old file's index file fits it no more (rule 19).
    IndexFile::remove(m_db.m_indexFilePath);
    for (TableInformation& table : m_tables)
        m_db.m_files->rebuiltChains[table.tableOffset] = std::move(table.records);
    m_db.m_files->rebuiltSize = m_buildSize;
    if (m_db.reopenHolding(m_dataPath, m_build.release()))
        showInfoBox(nullptr, u"The database rebuild process completed successfully.", u"Status");
    else
        showWarningBox(nullptr, vokString(u"The database was rebuilt, but it could not be opened again: ") + m_db.m_lastErrorText,
            kRebuildCaption);
    return 1;
}

int vokDb::RebuildDatabase()
{
    if (m_clientMode)
        return forward(u"RebuildDatabase", {});
    if (m_transactionOpen)
        return fail(nullptr, u"The database cannot be rebuilt or backed up while a transaction is open.");
    if (!canMaintain()) {
        showWarningBox(nullptr, u"Not connected to the database.", u"Error!");
        return 0;
    }
    if (!confirmRebuild())
        return 0;
    // A unit that could not be taken back keeps pre-images of this file for the next open, which
    // would put them into the rebuilt file: it is taken back first, or nothing is rebuilt.
    if (IsConnected()) {
        finishPendingRollback();
        if (!writable(nullptr)) {
            showRebuildWarning(m_lastErrorText);
            return 0;
        }
    }
    Rebuild rebuild(*this);
    return rebuild.run();
}

int vokDb::BackupDatabase(vokString drive)
{
    if (m_clientMode)
        return forward(u"BackupDatabase", {});
    if (m_transactionOpen)
        return fail(nullptr, u"The database cannot be rebuilt or backed up while a transaction is open.");
    if (!canMaintain()) {
        showWarningBox(nullptr, u"Not connected to the database.", u"Error!");
        return 0;
    }
    const vokString dataPath = m_dataFilePath;
    const bool fromCache = IsConnected();
    if (fromCache)
        closeForMaintenance();

    plat::HANDLE dataHandle = plat::INVALID_HANDLE_VALUE;
    if (!fromCache && !openFileExclusive(&dataHandle, dataPath, 0)) {
        // It was not open before (or refused as damaged): this open is a try, its failure the last error.
        OpenDatabase(dataPath, 0, vokString());
        showWarningBox(nullptr, kBackupBusy, u"Error!");
        return 0;
    }
    FileGuard data(dataHandle);
    BackupCopy backup(dataPath, m_databaseName);
    const bool copied = backup.create(drive) && backup.write(*readerFor(fromCache, m_files->data, data.get(), -1))
        && backup.sync() && backup.name();
    // The database opens again on the data file held all along.
    const bool reopened = fromCache ? reopenAfterMaintenance() : reopenHolding(dataPath, data.release());
    if (!copied) {
        showWarningBox(nullptr, backup.failure(), u"Error!");
        return 0;
    }
    showInfoBox(nullptr, hostText(backup.path()), kBackupDone);
    if (fromCache && !reopened)
        tellNotReopened(m_lastErrorText);
    return 1;
}

namespace {

// The restore and the script operations only find out whether the data file can be had
// alone; nothing is restored and no script is written.
int checkExclusiveAccess(vokDb& database, const vokString& dataPath, const char16_t* busyWarning)
{
    database.CloseDatabase();
    plat::HANDLE data = plat::INVALID_HANDLE_VALUE;
    bool alone = openFileExclusive(&data, dataPath, 0);
    if (alone)
        releaseFile(data);
    if (!database.OpenDatabase(dataPath, 0, vokString())) {
        vokString reason;
        database.GetLastErrorText(&reason);
        tellNotReopened(reason);
        return 0;
    }
    if (!alone) {
        showWarningBox(nullptr, busyWarning, u"Error!");
        return 0;
    }
    return 1;
}

}

int vokDb::RestoreDatabase(vokString unused)
{
    if (m_clientMode)
        return 0;
    if (!IsConnected()) {
        showWarningBox(nullptr, u"Not connected to the database.", u"Error!");
        return 0;
    }
    return checkExclusiveAccess(*this, vokString(m_dataFilePath),
        u"Error restoring the database. This database file is currently open by another application.");
}

int vokDb::GenerateSQLScript()
{
    if (m_clientMode)
        return 0;
    if (!IsConnected()) {
        showWarningBox(nullptr, u"Not connected to the database.", u"Error!");
        return 0;
    }
    return checkExclusiveAccess(*this, vokString(m_dataFilePath),
        u"Error generating the database as SQL script. This database file is currently open by another application.");
}

int vokDb::GenerateSQLScriptVariant()
{
    return GenerateSQLScript();
}
