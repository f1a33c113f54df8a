// Rebuild, backup and restore of the file database. Each closes the database, works on its
// data file directly (opened without sharing, so no other process can change it meanwhile)
// and opens the database again in local mode, whatever the outcome. An open database closes
// for its recordsets and support files only: its data file stays open without sharing, and
// the backup and the rebuild read it through the cache that the open checked. A file that the
// open refused as damaged is opened here and read through a window.
//
// The rebuild compacts the data file into a build file that holds only the live records, each
// widened or cut to its table's current row size, and swaps the build file in:
//  1. The old data file is never written: a rebuild that fails at any point leaves it as it was.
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
//     until the rebuilt file has taken its name, so no other program can open it meanwhile and
//     have writes acknowledged that the swap would then lose. A journal left beside the data
//     file is taken back first (rule 15 of FileDbInternal.h).
//  7. The rebuild's backup is the old data file itself, so it costs no copy; no backup name
//     ever leads to the live data file. Where the names cannot be traded, or the old file
//     cannot take the backup's name (the names are then traded back), or the build failed, the
//     backup is a copy made after the build file is written, and its outcome is shown (a failed
//     one asking whether to go on) before anything is swapped.

#include "data/vokDb.h"

#include "data/FileDbInternal.h"
#include "data/vokDbPipe.h"
#include "framework/DateHelpers.h"
#include "framework/FileHelpers.h"
#include "framework/MessageBoxes.h"
#include "platform/Errors.h"
#include "platform/FileDriver.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

using namespace filedb;

namespace {

constexpr const char16_t* kOldFileFolder = u"c:\\MorvaneBackups\\";
constexpr int kQuestionYesNo = 5;
constexpr int kAnswerYes = 1;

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
            (void)plat::startFlushFileBuffers(m_file);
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
    void adopt(plat::HANDLE file)
    {
        close();
        m_file = file;
    }
    void close()
    {
        if (m_file != plat::INVALID_HANDLE_VALUE)
            (void)closeFile(m_file);
        m_file = plat::INVALID_HANDLE_VALUE;
    }

private:
    plat::HANDLE m_file;
};

bool markerAt(const std::uint8_t* bytes, std::u16string_view marker)
{
    for (std::size_t unit = 0; unit < marker.size(); ++unit) {
        auto value = static_cast<char16_t>(bytes[2 * unit] | (bytes[2 * unit + 1] << 8));
        if (plat::foldCase(value) != plat::foldCase(marker[unit]))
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
        const std::uint8_t* unit = data.view(position, 2);
        if (!unit)
            return ScanResult::Failed;
        if (unit[0] != '<' || unit[1] != 0) {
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
        *failure = u"Unable to update the database header.";
        return false;
    }
    std::vector<std::uint8_t> block(kTableFirstRecord + kTableFirstRecordWidth);
    const std::uint8_t* field = block.data() + kTableFirstRecord;
    for (const TableInformation& table : tables) {
        writeNumber(block.data(), kTableFirstRecord, kTableFirstRecordWidth, table.newestRecordOffset);
        if (!seekTo(build, static_cast<std::int64_t>(table.tableOffset) + kTableFirstRecord)
            || !writeExactly(build, field, kTableFirstRecordWidth)) {
            *failure = u"Unable to update the database table definitions.";
            return false;
        }
    }
    return true;
}

constexpr const char16_t* kBackupFailure = u"Error backing up the database. Could not create the backup file.";
constexpr const char16_t* kBackupBusy
    = u"Error backing up the database. This database file is currently open by another application.";

// The folder drive + ":\\MorvaneBackups\\" (created) and a backup name no file there has: a
// later backup within the same second takes the next free suffix.
vokString newBackupPath(const vokString& drive, const vokString& databaseName)
{
    vokString folder;
    folder += drive.length() > 0 ? drive.charAt(0) : u'C';
    folder += u":\\MorvaneBackups\\";
    (void)createDirectoryPath(folder);
    vokString stem = folder + databaseName + u"_" + getTimestamp();
    vokString path = stem + u".vbk";
    for (int suffix = 2; hostFileExists(path) && suffix < 1000; ++suffix)
        path = stem + u"_" + vokString(suffix) + u".vbk";
    return path;
}

// A backup copy of the data file, written as "<name>.part" and named only once it is on the
// disk (the rename syncs the folder). Unless finished, it goes without leaving a file.
class BackupCopy {
public:
    BackupCopy() = default;
    BackupCopy(const BackupCopy&) = delete;
    BackupCopy& operator=(const BackupCopy&) = delete;
    ~BackupCopy() { discard(); }

    const vokString& path() const { return m_path; }

    // The folder drive + ":\MorvaneBackups\" and a new part file for a name no backup has:
    // a later backup within the same second takes the next free suffix.
    [[nodiscard]] bool create(const vokString& drive, const vokString& databaseName)
    {
        m_path = newBackupPath(drive, databaseName);
        m_part = m_path + u".part";
        (void)deleteFile(m_part);
        plat::HANDLE file = plat::INVALID_HANDLE_VALUE;
        if (!createFile(&file, m_part, 1)) {
            m_part = vokString();
            return false;
        }
        m_file = file;
        return true;
    }

    // Copies the data file page by page (from the cache, each piece is a page in memory), a
    // buffer at a time; the disk starts on the copy while it goes on and on its rest at the
    // end, so that the sync waits for little.
    [[nodiscard]] bool write(BlockReader& data)
    {
        const std::int64_t size = data.size();
        constexpr std::int64_t kPiece = CachedFile::kPageSize;
        BufferedWriter copy(m_file, 0);
        bool copied = size >= 0;
        for (std::int64_t offset = 0; copied && offset < size; offset += kPiece) {
            std::int64_t count = std::min(kPiece, size - offset);
            const std::uint8_t* bytes = data.view(offset, count);
            copied = bytes && copy.append(bytes, static_cast<std::size_t>(count));
        }
        copied = copied && copy.flush();
        if (copied)
            (void)plat::startFlushFileBuffers(m_file);
        else
            discard();
        return copied;
    }

    // The copy reaches the disk; one that does not goes.
    [[nodiscard]] bool sync()
    {
        bool synced = m_file != plat::INVALID_HANDLE_VALUE && syncFile(m_file);
        if (synced)
            (void)closeFile(std::exchange(m_file, plat::INVALID_HANDLE_VALUE));
        else
            discard();
        return synced;
    }

    // The synced copy takes its name.
    [[nodiscard]] bool name()
    {
        bool named = m_file == plat::INVALID_HANDLE_VALUE && m_part.length() > 0 && moveFile(m_part, m_path, 1);
        // A rename whose folder did not reach the disk leaves the copy under its name: it goes.
        if (!named && m_part.length() > 0 && !hostFileExists(m_part) && hostFileExists(m_path))
            (void)deleteFile(m_path);
        if (!named)
            discard();
        m_part = vokString();
        return named;
    }

private:
    void discard()
    {
        if (m_file != plat::INVALID_HANDLE_VALUE)
            (void)closeFile(std::exchange(m_file, plat::INVALID_HANDLE_VALUE));
        if (m_part.length() > 0)
            (void)deleteFile(m_part);
        m_part = vokString();
    }

    vokString m_path;
    vokString m_part;
    plat::HANDLE m_file { plat::INVALID_HANDLE_VALUE };
};
}

void vokDb::closeForMaintenance()
{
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
    markTableBufferEmpty();
    m_connected = 1;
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
    if (showQuestionBox(nullptr,
            u"In order to rebuild the database, no other user must be logged onto the system.\n\nContinue?",
            u"Confirm Rebuild", kQuestionYesNo)
        != kAnswerYes)
        return 0;
    if (showQuestionBox(nullptr,
            u"WARNING!!!\nSince this process involves rearranging all of your data, we recommend that you backup your "
            u"database before proceeding.\n\nWould you like to backup the database now?",
            u"Confirm Rebuild", kQuestionYesNo)
        != kAnswerYes)
        return 0;
    const vokString dataPath = m_dataFilePath;
    const bool fromCache = IsConnected();
    if (fromCache)
        closeForMaintenance();
    // Every way out reopens the database; a failure's text is recorded after the reopening,
    // whose own messages would otherwise replace it.
    auto finish = [&](int result, const char16_t* warning, const char16_t* caption, const char16_t* failure) {
        if (m_dataFile != 0) {
            closeDataFile();
            forgetCaches();
        }
        (void)OpenDatabase(dataPath, 0, vokString());
        if (failure)
            SetLastError(failure);
        if (warning)
            showWarningBox(nullptr, warning, caption);
        return result;
    };
    constexpr const char16_t* kRebuildWarning = u"An error occured during the rebuild process.";
    constexpr const char16_t* kRebuildCaption = u"Error rebuilding database";
    // After a failed backup only Yes goes on.
    auto proceedWithoutBackup = [] {
        return showQuestionBox(nullptr,
                   u"An error occured during the backup of the database.\n Do you wish to proceed with the rebuilding of "
                   u"the database anyway?",
                   u"Confirm Rebuild", kQuestionYesNo)
            == kAnswerYes;
    };

    plat::HANDLE dataHandle = plat::INVALID_HANDLE_VALUE;
    if (!fromCache && !openFileExclusive(&dataHandle, dataPath, 0)) {
        // Neither the backup nor the rebuild can have the file.
        showWarningBox(nullptr, kBackupBusy, u"Error!");
        if (!proceedWithoutBackup())
            return finish(0, nullptr, nullptr, nullptr);
        return finish(0, u"Error rebuilding the database. This database file is currently open by another application.",
            u"Error!", u"Unable to open specified file.");
    }
    FileGuard data(dataHandle);

    // The build file is this database's, beside its data file (so that the swap is one rename
    // on one file system), and new: a file of that name can only be left by a rebuild of this
    // database that died, since the data file is held alone.
    const vokString buildPath = m_folder + m_databaseName + u".vbuild";
    FileGuard build(plat::INVALID_HANDLE_VALUE);
    std::vector<TableInformation> tables;
    std::int64_t buildSize = 0;
    // Writes the whole build file; the reason when it cannot.
    auto writeBuild = [&]() -> vokString {
        if (!fromCache) {
            // Rule 15: a unit that never ended is taken back before the rebuild reads the file.
            plat::HANDLE journal = plat::INVALID_HANDLE_VALUE;
            std::string why;
            bool recovered = recoverJournal(data.get(), &journal, &why);
            (void)closeFile(journal);
            if (!recovered)
                return vokString(u"Unable to rebuild the database: ") + vokString::fromUtf8(why) + u".";
        }
        plat::HANDLE buildHandle = plat::INVALID_HANDLE_VALUE;
        if (!createFile(&buildHandle, buildPath, 1) && !(deleteFile(buildPath) && createFile(&buildHandle, buildPath, 1)))
            return u"Unable to create a file to store the rebuilt database.";
        build.adopt(buildHandle);

        std::unique_ptr<BlockReader> reader = readerFor(fromCache, m_files->data, data.get(), kMaxFileSize);
        const std::uint8_t* oldHeader = reader->view(0, kHeaderSize);
        if (!oldHeader)
            return u"Unable to read the database header.";
        std::vector<std::uint8_t> header(oldHeader, oldHeader + kHeaderSize);
        raiseChangeCount(header.data());
        std::vector<std::uint8_t> emptyHeader = header;
        writeNumber(emptyHeader.data(), kHeaderChainStart, kHeaderChainStartWidth, -1);
        if (!rewindFile(build.get()) || !writeFile(build.get(), emptyHeader.data(), kHeaderSize))
            return u"Unable to write the database header.";

        std::int64_t chainStart = -1;
        BufferedWriter writer(build.get(), kHeaderSize);
        LinkedBlocks linked = fromCache ? linkedFrom(m_files->chains) : walkChains(*reader);
        if (copyBlocks(*reader, linked, writer, tables, &chainStart) == ScanResult::Failed) {
            return plat::GetLastError() == plat::ERROR_DISK_FULL
                ? u"The rebuild failed while copying the database into the rebuilt file: the disk is full."
                : u"The rebuild failed while copying the database into the rebuilt file: a read of the database file or a "
                  u"write of the rebuilt file failed.";
        }
        buildSize = writer.position();
        vokString failure;
        if (!linkBuildFile(build.get(), header.data(), chainStart, tables, &failure))
            return failure;
        return vokString();
    };
    const vokString buildFailure = writeBuild();

    // Rule 6: the old data file stays held until the rebuilt one has taken its name.
    auto releaseData = [&] {
        data.close();
        if (fromCache) {
            closeDataFile();
            forgetCaches();
        }
    };
    const bool buildCreated = build.get() != plat::INVALID_HANDLE_VALUE;
    // A null failure: the user declined, and nothing is shown.
    auto abandon = [&](const char16_t* failure) {
        releaseData();
        build.close();
        if (buildCreated)
            (void)deleteFile(buildPath);
        return failure ? finish(0, kRebuildWarning, kRebuildCaption, failure) : finish(0, nullptr, nullptr, nullptr);
    };
    auto succeed = [&] {
        releaseData();
        for (TableInformation& table : tables)
            m_files->rebuiltChains[table.tableOffset] = std::move(table.records);
        m_files->rebuiltSize = buildSize;
        return finish(1, u"The database rebuild process completed successfully.", u"Status", nullptr);
    };
    const bool buildSynced = buildFailure.length() == 0 && syncFile(build.get());
    build.close();
    (void)createDirectoryPath(kOldFileFolder);
    const vokString oldCopyStem = vokString(kOldFileFolder) + u"old" + getTimestamp();
    auto oldCopyName = [&](int suffix) {
        return suffix == 1 ? oldCopyStem + u".bak" : oldCopyStem + u"_" + vokString(suffix) + u".bak";
    };

    // The old data file is the backup, without a copy: the synced build file and the data file
    // trade names in one step, and the old file, now under the build file's name, takes the
    // backup's name and then the old file's. No backup name ever leads to the live data file;
    // a crash on the way leaves the rebuilt database, the old one under the build file's name.
    // Answers whether the rebuilt file took the data file's name; the backup's path is set when
    // the old file took the backup's name.
    auto tradeNames = [&](vokString* backupPath) {
        if (!buildSynced || !(fromCache ? m_files->data.sync() : syncFile(data.get())))
            return false;
        const vokString backup = newBackupPath(u"C", m_databaseName);
        const auto buildHost = plat::mapPath(textView(buildPath));
        const auto dataHost = plat::mapPath(textView(dataPath));
        const auto backupHost = plat::mapPath(textView(backup));
        plat::FileDriver& driver = plat::fileDriver();
        if (!buildHost || !dataHost || !backupHost
            || driver.rename(buildHost->path, dataHost->path, plat::RenameMode::Exchange) != 0)
            return false;
        const bool backedUp = driver.link(buildHost->path, backupHost->path) == 0;
        // Without the backup's name the names are traded back, and the backup is copied.
        if (!backedUp && driver.rename(buildHost->path, dataHost->path, plat::RenameMode::Exchange) == 0)
            return false;
        int named = -EEXIST;
        for (int suffix = 1; named == -EEXIST && suffix < 1000; ++suffix) {
            const auto oldHost = plat::mapPath(textView(oldCopyName(suffix)));
            named = oldHost ? driver.rename(buildHost->path, oldHost->path, plat::RenameMode::FailIfExists) : -EINVAL;
        }
        // Without the old-file name the backup holds the old file; without both, the build
        // file's name does until the next rebuild.
        if (named != 0 && backedUp)
            (void)driver.remove(buildHost->path);
        if (backedUp)
            *backupPath = backup;
        return true;
    };
    if (vokString tradedBackup; tradeNames(&tradedBackup)) {
        if (tradedBackup.length() > 0)
            showWarningBox(nullptr, tradedBackup, u"Backup Completed Successfully!");
        else
            showWarningBox(nullptr, kBackupFailure, u"Error!");
        return succeed();
    }

    // The backup is a copy of the data file, made when the names could not be traded (or the
    // build failed: the data file stays as it was, and a backup of it is still asked for).
    BackupCopy backup;
    const bool backedUp = backup.create(u"C", m_databaseName)
        && backup.write(*readerFor(fromCache, m_files->data, data.get(), -1)) && backup.sync() && backup.name();
    if (backedUp) {
        showWarningBox(nullptr, backup.path(), u"Backup Completed Successfully!");
    } else {
        showWarningBox(nullptr, kBackupFailure, u"Error!");
        if (!proceedWithoutBackup())
            return abandon(nullptr);
    }
    if (buildFailure.length() > 0)
        return abandon(buildFailure.getBuffer());

    constexpr const char16_t* kReplaceFailure = u"Unable to replace the database file with the rebuilt one.";
    if (!buildSynced)
        return abandon(kReplaceFailure);
    // Rule 4. The old file takes a name no file has: an existing one may be the old file of an
    // earlier rebuild in the same second, or a second name of the data file itself, left by a
    // rebuild that failed at the rename; neither is ever removed or written.
    vokString oldCopy;
    bool secondName = false;
    bool kept = false;
    for (int suffix = 1; !kept && suffix < 1000; ++suffix) {
        oldCopy = oldCopyName(suffix);
        if (hostFileExists(oldCopy))
            continue;
        secondName = plat::CreateHardLinkW(oldCopy.getBuffer(), dataPath.getBuffer(), nullptr);
        kept = secondName || plat::CopyFileW(dataPath.getBuffer(), oldCopy.getBuffer(), plat::TRUE);
        if (!kept && !hostFileExists(oldCopy))
            break;
    }
    if (!kept)
        return abandon(kReplaceFailure);
    // The rename goes past the share check: the old file is held open here until it is done.
    auto from = plat::mapPath(textView(buildPath));
    auto to = plat::mapPath(textView(dataPath));
    if (!from || !to || plat::fileDriver().rename(from->path, to->path, plat::RenameMode::ReplaceExisting) != 0) {
        if (secondName)
            (void)deleteFile(oldCopy);
        return abandon(kReplaceFailure);
    }
    return succeed();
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
    auto reopen = [&] {
        if (fromCache)
            (void)reopenAfterMaintenance();
        else
            (void)OpenDatabase(dataPath, 0, vokString());
    };

    plat::HANDLE dataHandle = plat::INVALID_HANDLE_VALUE;
    if (!fromCache && !openFileExclusive(&dataHandle, dataPath, 0)) {
        reopen();
        showWarningBox(nullptr, kBackupBusy, u"Error!");
        return 0;
    }
    FileGuard data(dataHandle);
    BackupCopy backup;
    bool copied = backup.create(drive, m_databaseName) && backup.write(*readerFor(fromCache, m_files->data, data.get(), -1));
    data.close();
    copied = copied && backup.sync() && backup.name();
    reopen();
    if (!copied) {
        showWarningBox(nullptr, kBackupFailure, u"Error!");
        return 0;
    }
    showWarningBox(nullptr, backup.path(), u"Backup Completed Successfully!");
    return 1;
}

namespace {

// The restore and the script operations only find out whether the data file can be had
// alone; nothing is restored and no script is written.
int checkExclusiveAccess(vokDb& database, const vokString& dataPath, const char16_t* busyWarning)
{
    (void)database.CloseDatabase();
    plat::HANDLE data = plat::INVALID_HANDLE_VALUE;
    bool alone = openFileExclusive(&data, dataPath, 0);
    if (alone)
        (void)closeFile(data);
    (void)database.OpenDatabase(dataPath, 0, vokString());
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
