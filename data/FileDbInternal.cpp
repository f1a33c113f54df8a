/*
 * Keeps a database file of fixed-width fields in memory pages, layers unfinished writes over them
 * and checks the file's links. CachedFile reads from a mapped view or through page, which paints
 * overlay, spilled and staged bytes over the file's. Its write goes straight to the file when no
 * journal is open; otherwise the journal covers the range and stage holds the bytes until they are
 * written out. m_size counts staged bytes, m_fileSize does not. StagingFile pages a file made on
 * demand, and the checks at the end follow links that must descend.
 */
#include "data/FileDbInternal.h"

#include "data/FileDbLimits.h"
#include "platform/Errors.h"
#include "platform/FileDriver.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <algorithm>
#include <filesystem>

namespace filedb {

namespace {

// Copied out with memcpy, so the offset need not be aligned for a char16_t.
char16_t characterAt(const std::uint8_t* block, int offset)
{
    char16_t character;
    std::memcpy(&character, block + offset, sizeof character);
    return character;
}

}

// Stops at the first zero character, at the field's width or at the capacity of FieldText,
// whichever comes first, so a field without a terminator still gives a bounded text. A field of 10
// bytes that holds "AB" and zeros gives a length of 2.
FieldText readText(const std::uint8_t* block, int offset, int width)
{
    FieldText text;
    int characters = std::min<int>(width / 2, std::size(text.characters));
    std::memcpy(text.characters, block + offset, characters * 2);
    while (text.length < characters && text.characters[text.length] != 0)
        ++text.length;
    return text;
}

// Clears the whole field first, so that no tail of a longer earlier value stays behind, and keeps
// the last character zero. A field of 20 bytes takes at most 9 characters; longer text is cut
// there.
void writeText(std::uint8_t* block, int offset, int width, std::u16string_view text)
{
    std::memset(block + offset, 0, width);
    std::size_t count = std::min<std::size_t>(text.size(), width / 2 - 1);
    // An empty view may hold a null pointer, which memcpy must not be given even for a count of 0.
    if (count)
        std::memcpy(block + offset, text.data(), count * 2);
}

// Lenient by design of its steps: it skips blanks, takes one sign, stops at the first character
// that is not a digit and gives 0 when there is none, so "  -12x" reads as -12. Code that must
// tell a damaged number from a real one asks wellFormedNumber first.
std::int64_t readNumber(const std::uint8_t* block, int offset, int width)
{
    int characters = width / 2;
    int position = 0;
    // Joins the bytes low first, the order in which writeNumber stores them.
    auto character = [&](int index) { return static_cast<char16_t>(block[offset + index * 2] | (block[offset + index * 2 + 1] << 8)); };
    // "-1", the value of most links and offsets, at once.
    if (characters >= 3 && character(0) == u'-' && character(1) == u'1' && (character(2) < u'0' || character(2) > u'9'))
        return -1;
    while (position < characters && character(position) == u' ')
        ++position;
    bool negative = false;
    if (position < characters && (character(position) == u'-' || character(position) == u'+')) {
        negative = character(position) == u'-';
        ++position;
    }
    std::int64_t value = 0;
    for (; position < characters; ++position) {
        char16_t digit = character(position);
        if (digit < u'0' || digit > u'9')
            break;
        // Past this bound further digits are dropped, so a damaged field full of digits cannot
        // overflow the value. What remains is still far above kMaxFileSize and so fails a range
        // check.
        if (value < kMaxFileSize * 16)
            value = value * 10 + (digit - u'0');
    }
    return negative ? -value : value;
}

void writeNumber(std::uint8_t* block, int offset, int width, std::int64_t value)
{
    // Digits from the end of a small buffer, two at a time, then the characters, the terminator and
    // zeros after.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    char digits[24];
    int first = 24;
    // Negated as an unsigned number, since the lowest 64-bit value has no positive counterpart.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : value;
    // Each turn takes the two lowest digits: 1234 puts 34 at the end of the buffer and leaves 12,
    // which the branch for two digits then writes in front of it.
    while (magnitude >= 100) {
        const char* pair = kPairs + (magnitude % 100) * 2;
        magnitude /= 100;
        digits[--first] = pair[1];
        digits[--first] = pair[0];
    }
    if (magnitude >= 10) {
        const char* pair = kPairs + magnitude * 2;
        digits[--first] = pair[1];
        digits[--first] = pair[0];
    } else {
        digits[--first] = static_cast<char>('0' + magnitude);
    }
    if (value < 0)
        digits[--first] = '-';
    // The last character stays zero as the terminator. A number too wide for its field keeps its
    // leading digits, so 12345 in a field of 8 bytes would be stored as 123; the width has to suit
    // the largest value.
    int count = std::min(24 - first, width / 2 - 1);
    std::uint8_t* field = block + offset;
    // The high byte of each character comes from this clearing; the loop below sets just the low
    // one.
    std::memset(field, 0, static_cast<std::size_t>(width));
    for (int position = 0; position < count; ++position)
        field[position * 2] = static_cast<std::uint8_t>(digits[first + position]);
}

// Any character but Y or y reads as not set, a damaged one included. recordDamage uses isFlag to
// tell damage from a real N.
bool readFlag(const std::uint8_t* block, int offset)
{
    char16_t character = characterAt(block, offset);
    return character == u'Y' || character == u'y';
}

void writeFlag(std::uint8_t* block, int offset, bool set)
{
    char16_t character = set ? u'Y' : u'N';
    std::memcpy(block + offset, &character, sizeof character);
}

// Writes the marker's characters alone, with no terminator and no clearing around them, so the
// bytes beside it are the caller's to set.
void writeMarker(std::uint8_t* block, int offset, std::u16string_view marker)
{
    std::memcpy(block + offset, marker.data(), marker.size() * 2);
}

bool hasMarker(const std::uint8_t* block, int offset, std::u16string_view marker)
{
    return std::memcmp(block + offset, marker.data(), marker.size() * 2) == 0;
}

// Folds one character to one character, which is why texts of different lengths can be refused
// before a character is looked at.
bool equalsIgnoringCase(std::u16string_view left, std::u16string_view right)
{
    if (left.size() != right.size())
        return false;
    if (left == right)
        return true;
    for (std::size_t index = 0; index < left.size(); ++index) {
        if (plat::foldCase(left[index]) != plat::foldCase(right[index]))
            return false;
    }
    return true;
}

void initDatabaseHeader(std::uint8_t* block)
{
    std::memset(block, 0, kHeaderSize);
    // followLink takes a link below 1 as the end of a chain, so -1 here means a database without
    // tables.
    writeNumber(block, kHeaderChainStart, kHeaderChainStartWidth, -1);
}

namespace {

constexpr std::u16string_view kClosed = u"CLOSED";
constexpr std::u16string_view kOpen = u"OPEN";
constexpr std::u16string_view kBackup = u"BACKUP";
constexpr std::u16string_view kRebuilt = u"REBUILT";

}

// Answers Closed only when the mark, the counts and the file's size all agree. With a closed
// length of 8192, a file of 4096 bytes is CutShort, while one of 12288 is NotClosed, because
// something was appended after the mark was made.
CloseState closeState(const std::uint8_t* header, std::int64_t size)
{
    if (readText(header, kHeaderCloseMark, kCloseMarkWidth).view() != kClosed
        || !wellFormedNumber(header, kHeaderClosedLength, kHeaderStampWidth)
        || !wellFormedNumber(header, kHeaderClosedCount, kHeaderStampWidth))
        return CloseState::NotClosed;
    // A unit that wrote since raised the change count; one that was not committed left it above
    // the committed count.
    std::int64_t count = readNumber(header, kHeaderChangeCount, kHeaderStampWidth);
    if (readNumber(header, kHeaderClosedCount, kHeaderStampWidth) != count
        || readNumber(header, kHeaderCommittedCount, kHeaderStampWidth) != count)
        return CloseState::NotClosed;
    std::int64_t length = closedLength(header);
    if (size < length)
        return CloseState::CutShort;
    return size == length ? CloseState::Closed : CloseState::NotClosed;
}

// A negative field reads as 0, so closeState does not compare the file's size with a length below
// 0.
std::int64_t closedLength(const std::uint8_t* header)
{
    return std::max<std::int64_t>(readNumber(header, kHeaderClosedLength, kHeaderStampWidth), 0);
}

// An open mark can also carry the state of the last close. FoundClosed records the present size
// and count as that state, Kept puts back what the header held, and otherwise zeros are written,
// which openSinceLength refuses because such a length is shorter than a header.
void setCloseMark(std::uint8_t* header, CloseMark mark, std::int64_t size, OpenSince since)
{
    const bool closed = mark == CloseMark::Closed;
    // clearCloseMark wipes the fields that Kept has to bring back, so they are copied aside first.
    std::uint8_t kept[kHeaderMarksEnd];
    std::memcpy(kept, header, sizeof kept);
    clearCloseMark(header);
    writeText(header, kHeaderCloseMark, kCloseMarkWidth, closed ? kClosed : kOpen);
    const std::int64_t count = std::max<std::int64_t>(readNumber(header, kHeaderChangeCount, kHeaderStampWidth), 0);
    if (closed || since == OpenSince::FoundClosed) {
        writeNumber(header, kHeaderClosedLength, kHeaderStampWidth, size);
        writeNumber(header, kHeaderClosedCount, kHeaderStampWidth, count);
    } else if (since == OpenSince::Kept) {
        // One copy brings back both the closed length and the closed count, which relies on the
        // two stamps standing side by side.
        std::memcpy(header + kHeaderClosedLength, kept + kHeaderClosedLength, 2 * kHeaderStampWidth);
        std::memcpy(header + kHeaderSinceTag, kept + kHeaderSinceTag, kHeaderMarksEnd - kHeaderSinceTag);
    } else {
        writeNumber(header, kHeaderClosedLength, kHeaderStampWidth, 0);
        writeNumber(header, kHeaderClosedCount, kHeaderStampWidth, 0);
    }
    // The commit tag of the closed state is saved beside the mark. writeCloseMark gives the header
    // a fresh tag right after this, and openSinceLength needs the old one to rebuild the closed
    // header.
    if (!closed && since == OpenSince::FoundClosed)
        std::memcpy(header + kHeaderSinceTag, header + kHeaderCommitTag, kHeaderStampWidth);
}

void clearCloseMark(std::uint8_t* header)
{
    std::memset(header + kHeaderCloseMark, 0, kHeaderMarksEnd - kHeaderCloseMark);
}

// Rebuilds in since the header the file had at the close before this opening and returns the
// file's length at that time. It returns 0, and leaves since alone, when the mark does not name
// such a state or names one that cannot be right.
std::int64_t openSinceLength(const std::uint8_t* header, std::int64_t size, std::uint8_t* since)
{
    if (readText(header, kHeaderCloseMark, kCloseMarkWidth).view() != kOpen || copyMark(header) != CopyMark::None
        || !wellFormedNumber(header, kHeaderClosedLength, kHeaderStampWidth)
        || !wellFormedNumber(header, kHeaderClosedCount, kHeaderStampWidth) || !wellFormedNumber(header, kHeaderSinceTag, kHeaderStampWidth))
        return 0;
    const std::int64_t length = readNumber(header, kHeaderClosedLength, kHeaderStampWidth);
    const std::int64_t count = readNumber(header, kHeaderClosedCount, kHeaderStampWidth);
    // Counts only grow, and so does the file but for a rollback to a length no shorter (rule 1).
    if (length < kHeaderSize || length > size || count < 1 || count > readNumber(header, kHeaderCommittedCount, kHeaderStampWidth))
        return 0;
    // Starts from the present header and puts the closed state's tag and count over it. The
    // committed count and the change count both take the closed count, since closeState accepts a
    // closed header only when they are equal.
    std::memcpy(since, header, kHeaderSize);
    std::memcpy(since + kHeaderCommitTag, header + kHeaderSinceTag, kHeaderStampWidth);
    std::memcpy(since + kHeaderCommittedCount, header + kHeaderClosedCount, kHeaderStampWidth);
    std::memcpy(since + kHeaderChangeCount, header + kHeaderClosedCount, kHeaderStampWidth);
    return length;
}

// Rounded up, so that kChangedRegions regions of this size cover the whole length: were there 100
// regions, 250 bytes would give 3 bytes each. An empty file gives 1, not 0, so the result can be
// used as a divisor.
std::int64_t changedRegionBytes(std::int64_t length)
{
    return std::max<std::int64_t>(1, (length + kChangedRegions - 1) / kChangedRegions);
}

void setCopyMark(std::uint8_t* header, CopyMark mark)
{
    writeText(header, kHeaderCopyMark, kCopyMarkWidth, mark == CopyMark::Backup ? kBackup : mark == CopyMark::Rebuilt ? kRebuilt : u"");
    // A backup takes a commit tag of its own, so its tag no longer matches that of the file it was
    // copied from.
    if (mark == CopyMark::Backup)
        writeNumber(header, kHeaderCommitTag, kHeaderStampWidth, newDatabaseId());
}

// Text other than the two known marks reads as None, and so does an empty field.
CopyMark copyMark(const std::uint8_t* header)
{
    const FieldText text = readText(header, kHeaderCopyMark, kCopyMarkWidth);
    const std::u16string_view mark = text.view();
    return mark == kBackup ? CopyMark::Backup : mark == kRebuilt ? CopyMark::Rebuilt : CopyMark::None;
}

// Writes a table without columns or records that passes tableDamage: the two links of -1 end their
// chains, and a row size of 0 is the sum of no columns. The table's name is left empty for the
// caller to write.
void initTableStructureRecord(std::uint8_t* block)
{
    std::memset(block, 0, kTableSize);
    writeMarker(block, kTableStartMarker, kTableStart);
    writeMarker(block, kTableEndMarker, kTableEnd);
    writeNumber(block, kTableNext, kTableNextWidth, -1);
    writeNumber(block, kTableColumnCount, kTableColumnCountWidth, 0);
    writeNumber(block, kTableRowSize, kTableRowSizeWidth, 0);
    writeNumber(block, kTableFirstRecord, kTableFirstRecordWidth, -1);
}

// The row length stays empty, and recordDamage refuses an empty number, so a record cannot pass
// the checks until its row length has been written. The owner's name has to be filled in as well.
void initRecordHeader(std::uint8_t* block)
{
    std::memset(block, 0, kRecordHeaderSize);
    writeMarker(block, kRecordStartMarker, kRecordStart);
    writeMarker(block, kRecordEndMarker, kRecordEnd);
    writeNumber(block, kRecordNext, kRecordNextWidth, -1);
    writeFlag(block, kRecordFlag, false);
    writeFlag(block, kRecordDeleted, false);
}

// Gives -1 for a count outside the range the record has room for, so a loop up to the result does
// nothing on a damaged table and cannot run past the arrays of names and sizes.
int columnCount(const std::uint8_t* table)
{
    std::int64_t count = readNumber(table, kTableColumnCount, kTableColumnCountWidth);
    return count < 0 || count > kMaxColumns ? -1 : static_cast<int>(count);
}

// A column's offset is the sum of the sizes before it: sizes of 10, 20 and 5 put the third column
// at 30. Offsets and sizes count characters, not bytes; columnText doubles them.
bool findColumn(const std::uint8_t* table, std::u16string_view name, ColumnInfo* column)
{
    int count = columnCount(table);
    if (count < 1)
        return false;
    std::int64_t offset = 0;
    for (int index = 0; index < count; ++index) {
        std::int64_t size = readNumber(table, kTableColumnSizes + index * kTableColumnSizeWidth, kTableColumnSizeWidth);
        if (equalsIgnoringCase(readText(table, kTableColumnNames + index * kTableColumnNameWidth, kTableColumnNameWidth).view(), name)) {
            // Refuses a damaged size or a runaway offset before the values are narrowed to int
            // below.
            if (size < 0 || offset > kMaxFileSize)
                return false;
            column->index = index;
            column->size = static_cast<int>(std::min<std::int64_t>(size, kMaxFileSize));
            column->offset = static_cast<int>(offset);
            return true;
        }
        // A negative size counts as 0 here, so a damaged column cannot move the later ones
        // backwards.
        offset += std::max<std::int64_t>(size, 0);
    }
    return false;
}

// Gives -1 for an invalid handle or a failed query, which keeps a failure apart from the 0 of an
// empty file.
std::int64_t fileSize(plat::HANDLE handle)
{
    std::int64_t size = -1;
    return handle != plat::INVALID_HANDLE_VALUE && plat::GetFileSizeEx(handle, &size) ? size : -1;
}

bool seekTo(plat::HANDLE handle, std::int64_t offset)
{
    if (handle == plat::INVALID_HANDLE_VALUE || offset < 0)
        return false;
    auto high = static_cast<plat::LONG>(static_cast<std::uint64_t>(offset) >> 32);
    plat::DWORD low = plat::SetFilePointer(handle, static_cast<plat::LONG>(offset & 0xFFFFFFFF), &high, plat::FILE_BEGIN);
    // The low half of a valid position can equal INVALID_SET_FILE_POINTER, so only the last error
    // tells a failure from such a position.
    return !(low == plat::INVALID_SET_FILE_POINTER && plat::GetLastError() != plat::ERROR_SUCCESS);
}

// A short read counts as a failure. The count is bounded first because it is narrowed to a DWORD.
bool readExactly(plat::HANDLE handle, void* buffer, std::int64_t count)
{
    if (count < 0 || count > kMaxFileSize)
        return false;
    plat::DWORD moved = 0;
    auto wanted = static_cast<plat::DWORD>(count);
    return plat::ReadFile(handle, buffer, wanted, &moved, nullptr) && moved == wanted;
}

bool writeExactly(plat::HANDLE handle, const void* buffer, std::int64_t count)
{
    if (count < 0 || count > kMaxFileSize)
        return false;
    plat::DWORD moved = 0;
    auto wanted = static_cast<plat::DWORD>(count);
    return plat::WriteFile(handle, buffer, wanted, &moved, nullptr) && moved == wanted;
}

// Takes the offset with the call, so it does not depend on where an earlier seek or write left the
// file's position.
bool writeExactlyAt(plat::HANDLE handle, std::int64_t offset, const void* buffer, std::int64_t count)
{
    if (handle == plat::INVALID_HANDLE_VALUE || offset < 0 || count < 0 || count > kMaxFileSize)
        return false;
    plat::DWORD moved = 0;
    auto wanted = static_cast<plat::DWORD>(count);
    return plat::WriteFileAt(handle, buffer, wanted, &moved, offset) && moved == wanted;
}

bool readExactlyAt(plat::HANDLE handle, std::int64_t offset, void* buffer, std::int64_t count)
{
    if (handle == plat::INVALID_HANDLE_VALUE || offset < 0 || count < 0 || count > kMaxFileSize)
        return false;
    plat::DWORD moved = 0;
    auto wanted = static_cast<plat::DWORD>(count);
    return plat::ReadFileAt(handle, buffer, wanted, &moved, offset) && moved == wanted;
}

// A path that cannot be mapped to one of the host counts as a file that does not exist.
bool hostFileExists(const vokString& path)
{
    auto host = plat::mapPath(textView(path));
    return host && host->found;
}

vokString writeFailureText(std::u16string_view failure, bool diskFull)
{
    if (!diskFull)
        return toVokString(failure);
    // The full stop goes so that the cause can be joined on: "Could not save." becomes "Could not
    // save: the disk is full."
    if (failure.ends_with(u'.'))
        failure.remove_suffix(1);
    return toVokString(failure) + u": the disk is full.";
}

bool syncFile(plat::HANDLE handle)
{
    return plat::FlushFileBuffers(handle) != 0;
}

void releaseFile(plat::HANDLE handle)
{
    if (handle != plat::INVALID_HANDLE_VALUE)
        plat::CloseHandle(handle);
}

void removeLeftover(const vokString& path)
{
    plat::DeleteFileW(path.getBuffer());
}

void removeLeftover(const std::filesystem::path& host)
{
    // Nothing relies on the file: one that stays is cleared or refused the next time it is met.
    (void)plat::fileDriver().remove(host);
}

void startSyncing(plat::HANDLE handle)
{
    plat::startFlushFileBuffers(handle);
}

namespace {

// Turned into a number of frames by CachedFile::attach, so a new limit holds for a file from its
// next attach.
std::size_t s_pageCacheLimit = kPageCacheMemoryLimit;
// Tested after each staged write, so a new limit holds at once, even for a file already open.
std::size_t s_unitStagingLimit = kUnitStagingLimit;

}

void setPageCacheMemoryLimit(std::size_t bytes)
{
    s_pageCacheLimit = bytes;
}

void setUnitStagingLimit(std::size_t bytes)
{
    s_unitStagingLimit = bytes;
}

// Lays a run over the map so that runs do not overlap and the newest wins: a run from 0 to 100
// painted with one from 40 to 60 becomes 0 to 40, the new run, and 60 to 100.
void paintRun(PaintedRuns* runs, std::int64_t from, std::int64_t to, std::int64_t source, std::uint32_t stored)
{
    // A run cut back stays a piece of the run it is of: its bytes are found from that run's.
    auto next = runs->lower_bound(from);
    if (next != runs->begin()) {
        auto before = std::prev(next);
        // Copied before it is cut, since the piece that sticks out past the new run still needs
        // the old end.
        const PaintedRun run = before->second;
        if (run.end > from) {
            before->second.end = from;
            if (run.end > to)
                runs->emplace(to, run);
        }
    }
    // Runs that start inside the new one are removed. Since runs do not overlap, just the last of
    // them can reach past it, and its tail is put back under the key where the new run ends.
    while (next != runs->end() && next->first < to) {
        const PaintedRun run = next->second;
        next = runs->erase(next);
        if (run.end > to) {
            runs->emplace(to, run);
            break;
        }
    }
    (*runs)[from] = { to, source, from, static_cast<std::uint32_t>(to - from), stored };
}

void CachedFile::attach(plat::HANDLE handle, std::int64_t size)
{
    m_handle = handle;
    m_size = size;
    m_fileSize = size;
    clearStaged();
    m_spilled.clear();
    m_behind = false;
    releaseAll();
    dropViews();
    // Mapping gets a new chance with each handle. The count of lost pages is shared by all views,
    // so it is noted here; otherwise a loss from before this attach would be taken for one of this
    // file.
    m_mapRefused = false;
    m_lostPages = plat::FileView::lostPages();
    // The handle is taken to start with read-ahead on, so the call below reaches the host only to
    // turn it off.
    m_readAhead = true;
    readAhead(m_streaming);
    m_limit = std::max<std::size_t>(s_pageCacheLimit / kPageSize, 2);
    // Memory kept from an opening under a larger limit goes.
    while (m_frames.size() > m_limit)
        m_frames.pop_back();
    // Built again because the list releaseAll made may name frames that were just removed. It is
    // filled from the top down, and takeFrame takes from its end, so frame 0 is handed out first.
    m_free.clear();
    for (std::size_t frame = m_frames.size(); frame-- > 0;)
        m_free.push_back(static_cast<std::int32_t>(frame));
    m_overlay.clear();
    m_unsynced = false;
    m_syncFailed = false;
    // A rollback's reattach may have put back a block 0 of before the mark.
    m_markPending = m_marking;
}

// Forgets the handle without closing it, along with whatever was staged or spilled and not written
// out.
void CachedFile::detach()
{
    m_handle = plat::INVALID_HANDLE_VALUE;
    m_size = 0;
    m_fileSize = 0;
    clearStaged();
    m_spilled.clear();
    m_behind = false;
    // The memory stays for the next opening (a rebuild or a backup opens again at once).
    releaseAll();
    dropViews();
    m_overlay.clear();
    m_unsynced = false;
    m_syncFailed = false;
    m_marking = false;
    m_markPending = false;
    m_markedOpen = false;
}

void CachedFile::releaseAll()
{
    m_frameOf.clear();
    m_free.clear();
    m_lastMissed = -1;
    m_run = 0;
    m_runFrames.clear();
    // The shortcut in page has to go with the frames, or it would answer with the bytes of a page
    // that is no longer held.
    m_lastIndex = -1;
    m_lastPage = nullptr;
    for (std::size_t frame = m_frames.size(); frame-- > 0;) {
        m_frames[frame].index = -1;
        m_frames[frame].used = false;
        m_free.push_back(static_cast<std::int32_t>(frame));
    }
    m_hand = 0;
}

// Puts the freed frame at the end of m_free. Callers that want this very frame rely on that and
// pop it straight off again.
void CachedFile::release(std::int32_t frame)
{
    Frame& slot = m_frames[static_cast<std::size_t>(frame)];
    // An empty frame released again would stand in the free list twice and be handed to two pages.
    if (slot.index < 0)
        return;
    m_frameOf[static_cast<std::size_t>(slot.index)] = kNoFrame;
    if (slot.index == m_lastIndex) {
        m_lastIndex = -1;
        m_lastPage = nullptr;
    }
    slot.index = -1;
    slot.used = false;
    m_free.push_back(frame);
}

std::int32_t CachedFile::takeFrame()
{
    if (!m_free.empty()) {
        std::int32_t frame = m_free.back();
        m_free.pop_back();
        return frame;
    }
    if (m_frames.size() < m_limit) {
        m_frames.push_back({ std::make_unique_for_overwrite<Page>(), -1, false });
        return static_cast<std::int32_t>(m_frames.size() - 1);
    }
    // Every frame holds a page: the clock passes the pages read since it last came by.
    for (;;) {
        if (m_hand >= m_frames.size())
            m_hand = 0;
        Frame& candidate = m_frames[m_hand];
        auto frame = static_cast<std::int32_t>(m_hand++);
        // A page used since the last round is spared once: its mark is cleared, and it goes if the
        // hand finds it still clear. All marks are clear after one round, so the loop ends in the
        // second at the latest.
        if (candidate.used) {
            candidate.used = false;
            continue;
        }
        release(frame);
        m_free.pop_back();
        return frame;
    }
}

std::int32_t CachedFile::takeFrameFor(std::uint32_t index)
{
    // A run of pages read one after another (a read of a table longer than the cache holds)
    // takes back the frames of its own pages, the oldest of the last few first: it would
    // otherwise push every other page out for pages it reads once, and its copies land in
    // memory the processor has at hand.
    constexpr std::size_t kRunBeforeReuse = 8;
    // Misses alone make a run. Pages 4, 5 and 6 loaded in turn are one, but if 5 is already in
    // memory, 6 does not follow the last miss, 4, and a new run starts.
    bool follows = m_lastMissed >= 0 && static_cast<std::int64_t>(index) == m_lastMissed + 1;
    m_lastMissed = index;
    m_run = follows ? m_run + 1 : 0;
    if (!follows)
        m_runFrames.clear();
    // The third page of a run, and the host reads ahead of the next ones.
    constexpr std::size_t kRunBeforeReadAhead = 2;
    readAhead(m_streaming || m_run >= kRunBeforeReadAhead);
    std::int32_t taken = -1;
    // Reuse begins with the ninth page of a run, once the list is full and, unless the file is
    // being streamed, the cache has no free or new frame left. The last test skips a frame that
    // was emptied in the meantime.
    if (m_run >= kRunBeforeReuse && m_runFrames.size() == kRunFrames && (m_streaming || (m_free.empty() && m_frames.size() >= m_limit))
        && m_frames[static_cast<std::size_t>(m_runFrames.front())].index >= 0) {
        taken = m_runFrames.front();
        m_runFrames.erase(m_runFrames.begin());
        release(taken);
        m_free.pop_back();
    } else {
        taken = takeFrame();
    }
    // The clock may hand out a frame that an earlier page of the run had. It must not stand in the
    // list twice, or its later page would be taken back too early.
    std::erase(m_runFrames, taken);
    if (m_runFrames.size() == kRunFrames)
        m_runFrames.erase(m_runFrames.begin());
    m_runFrames.push_back(taken);
    return taken;
}

// Gives the page as this opening is to see it: the file's bytes, zeros past its end, then the
// overlay, the spilled runs and the staged blocks, in that order, so that the newest bytes win.
// Null means it could not be read. The pointer holds until a later load takes the frame for
// another page.
CachedFile::Page* CachedFile::page(std::uint32_t index)
{
    if (index == m_lastIndex)
        return m_lastPage;
    if (index >= m_frameOf.size())
        m_frameOf.resize(index + 1, kNoFrame);
    if (std::int32_t held = m_frameOf[index]; held != kNoFrame) {
        Frame& frame = m_frames[static_cast<std::size_t>(held)];
        frame.used = true;
        m_lastIndex = index;
        m_lastPage = frame.page.get();
        return m_lastPage;
    }
    std::int32_t taken = takeFrameFor(index);
    Frame& frame = m_frames[static_cast<std::size_t>(taken)];
    std::int64_t start = static_cast<std::int64_t>(index) * kPageSize;
    // The file may end inside the page or before it. Were a page 4096 bytes, a file of 5000 would
    // give page 1 its own 904 bytes and zeros for the rest.
    std::int64_t count = std::clamp<std::int64_t>(m_fileSize - start, 0, kPageSize);
    // A positional read: one call, and the file's position stays where the writes left it.
    if (count > 0 && !readExactlyAt(m_handle, start, frame.page->data(), count)) {
        m_free.push_back(taken);
        return nullptr;
    }
    std::memset(frame.page->data() + count, 0, static_cast<std::size_t>(kPageSize - count));
    frame.index = index;
    frame.used = true;
    // Set before the layers are painted, since each of them finds the page's bytes through
    // m_frameOf.
    m_frameOf[index] = taken;
    if (!m_overlay.empty())
        applyOverlay(index);
    // A page without its spilled bytes would show older data, so it is withdrawn whole instead of
    // being kept half painted.
    if (!m_spilled.empty() && !applySpilled(index)) {
        m_frameOf[index] = kNoFrame;
        frame.index = -1;
        m_free.push_back(taken);
        return nullptr;
    }
    if (!m_staged.empty())
        applyStaged(index);
    m_lastIndex = index;
    m_lastPage = frame.page.get();
    return m_lastPage;
}

void CachedFile::readAhead(bool on)
{
    if (on == m_readAhead || m_handle == plat::INVALID_HANDLE_VALUE)
        return;
    // A hint: a driver that takes none reads as before.
    (void)plat::setReadAhead(m_handle, on);
    m_readAhead = on;
}

void CachedFile::setStreaming(bool streaming)
{
    m_streaming = streaming;
    // A stream's end leaves the hint to the next page loaded: a scan that streams a stretch at a
    // time tells the host nothing between its stretches.
    if (streaming)
        readAhead(true);
    if (!streaming || m_views.empty())
        return;
    // Views may remain from an earlier stretch. If the file is now shorter than this object
    // believes, touching them could fault, so they go, and mapping stays refused until the next
    // attach.
    const std::int64_t held = filedb::fileSize(m_handle);
    if (held >= 0 && held >= m_fileSize)
        return;
    dropViews();
    m_mapRefused = true;
}

// A view shows the bare file, with none of the layers page paints over it. It may therefore answer
// only while there is no layer, no write held behind and no started unit.
inline bool CachedFile::showsFile() const
{
    return m_staged.empty() && m_spilled.empty() && m_overlay.empty() && !m_behind && m_size == m_fileSize
        && !(m_journal && m_journal->started());
}

// Null is no failure here: the caller then reads through the pages. New views are made while
// streaming, but views still held can answer afterwards too.
const std::uint8_t* CachedFile::mapped(std::int64_t offset, std::int64_t count)
{
    if ((m_views.empty() && !m_streaming) || !showsFile())
        return nullptr;
    // Bytes of a view vanished (the file was cut under it): what the file holds is read now.
    if (const std::uint64_t lost = plat::FileView::lostPages(); lost != m_lostPages) {
        m_lostPages = lost;
        dropViews();
        m_mapRefused = true;
        return nullptr;
    }
    for (auto view = m_views.rbegin(); view != m_views.rend(); ++view)
        if (offset >= view->start && offset + count <= view->end)
            return view->bytes.data() + (offset - view->start);
    if (!m_streaming || m_mapRefused || count > kPageSize)
        return nullptr;
    // Only bytes the file holds now: a byte it no longer holds would fault when touched.
    const std::int64_t start = offset / kViewSize * kViewSize;
    const std::int64_t held = filedb::fileSize(m_handle);
    // A view reaches one page beyond its nominal size, so a read of up to a page that starts just
    // before that point still lies within a single view.
    const std::int64_t end = std::min({ start + kViewSize + kPageSize, m_fileSize, held });
    if (offset + count > end)
        return nullptr;
    plat::FileView bytes = plat::FileView::map(m_handle, start, static_cast<std::size_t>(end - start));
    if (bytes.empty()) {
        m_mapRefused = true;
        return nullptr;
    }
    // Erasing unmaps the oldest view, so a pointer into a view must not be kept across later
    // reads.
    if (m_views.size() == kViews)
        m_views.erase(m_views.begin());
    m_views.push_back({ start, end, std::move(bytes) });
    return m_views.back().bytes.data() + (offset - start);
}

// Looks without loading: it reads nothing and moves no frame. put relies on that after a failed
// write, when a page loaded afresh would show the damaged bytes and not those from before. The
// pointer is good up to the end of its page or view.
const std::uint8_t* CachedFile::loaded(std::int64_t offset) const
{
    if (offset < 0 || offset >= m_size)
        return nullptr;
    if (!m_views.empty() && showsFile()) {
        for (const View& view : m_views)
            if (offset >= view.start && offset < view.end)
                return view.bytes.data() + (offset - view.start);
    }
    auto index = static_cast<std::size_t>(offset / kPageSize);
    if (index >= m_frameOf.size() || m_frameOf[index] == kNoFrame)
        return nullptr;
    return m_frames[static_cast<std::size_t>(m_frameOf[index])].page->data() + offset % kPageSize;
}

// Where no view covers the range it is copied page by page: with pages of 4096 bytes, 100 bytes at
// 4090 come as 6 and 94. A failure part-way leaves the buffer partly filled.
bool CachedFile::read(std::int64_t offset, void* buffer, std::int64_t count)
{
    if (offset < 0 || count < 0 || offset + count > m_size)
        return false;
    auto* target = static_cast<std::uint8_t*>(buffer);
    if (const std::uint8_t* bytes = count > 0 ? mapped(offset, count) : nullptr) {
        std::memcpy(target, bytes, static_cast<std::size_t>(count));
        return true;
    }
    while (count > 0) {
        Page* source = page(static_cast<std::uint32_t>(offset / kPageSize));
        if (!source)
            return false;
        std::int64_t within = offset % kPageSize;
        std::int64_t piece = std::min<std::int64_t>(count, kPageSize - within);
        std::memcpy(target, source->data() + within, piece);
        target += piece;
        offset += piece;
        count -= piece;
    }
    return true;
}

// Gives the bytes in place when a view or a single page holds them all, and gathers them in
// scratch when they cross a page edge. The pointer therefore holds only until the next call that
// may load a page, drop a view or use the same scratch.
const std::uint8_t* CachedFile::view(std::int64_t offset, std::int64_t count, std::vector<std::uint8_t>* scratch)
{
    if (offset < 0 || count < 0 || offset + count > m_size)
        return nullptr;
    if (const std::uint8_t* bytes = mapped(offset, count))
        return bytes;
    std::int64_t within = offset % kPageSize;
    if (within + count <= kPageSize) {
        Page* source = page(static_cast<std::uint32_t>(offset / kPageSize));
        return source ? source->data() + within : nullptr;
    }
    scratch->resize(count);
    return read(offset, scratch->data(), count) ? scratch->data() : nullptr;
}

bool CachedFile::staging() const
{
    return m_journal && m_journal->started();
}

// Takes over the journal's reason: a full disk is remembered, and a failed sync bars every later
// write, since write and sync refuse once m_syncFailed is set.
void CachedFile::journalFailed()
{
    m_diskFull = m_diskFull || m_journal->why() == "the disk is full";
    if (m_journal->syncFailed())
        m_syncFailed = true;
}

// Sends out a committed unit whose bytes were left in memory or in the journal, so that no new
// write is staged beside them. m_behind stays set on failure, and the next write tries again.
bool CachedFile::catchUp()
{
    if (!m_behind)
        return true;
    if (!(m_spilled.empty() ? writeStaged() : writeSpilledRuns()))
        return false;
    m_behind = false;
    return true;
}

// The order of the steps matters: a unit left behind goes out first, a pending rollback stops the
// write, the open mark is written, and just then are the new bytes taken. Without an open journal
// they go straight into the file.
bool CachedFile::write(std::int64_t offset, const void* buffer, std::int64_t count)
{
    if (offset < 0 || count < 0 || offset + count > kMaxFileSize || m_syncFailed || !catchUp())
        return false;
    // A rollback whose pre-images the file does not hold yet comes first (rule 15).
    if (m_journal && m_journal->pending())
        return false;
    // Rule 18: the mark goes before the journal keeps block 0, and before anything it covers.
    if (m_markPending && !writeCloseMark(CloseMark::Open))
        return false;
    if (!m_journal || !m_journal->isOpen())
        return put(offset, buffer, count);
    // The journal is asked before anything is staged, so when it refuses, the pages and blocks are
    // as they were.
    if (!m_journal->cover(*this, offset, count)) {
        journalFailed();
        return false;
    }
    if (!stage(offset, buffer, count))
        return false;
    // Counts whole blocks, not the bytes written: a write of 2 bytes can stage a full block.
    if (m_staged.size() * RollbackJournal::kBlockSize <= s_unitStagingLimit)
        return true;
    // Too much for memory: the journal takes the staged runs now (or, where units do not spill,
    // their pre-images, and the file the writes).
    if (!m_journal->relieve(*this)) {
        journalFailed();
        return false;
    }
    // Once the unit's writes have reached the data file, a flush started now leaves less for the
    // later sync to wait for.
    if (m_journal->dataTouched())
        startSync();
    return true;
}

// Passes the same gates as write, except that a pending rollback does not stop it and the journal
// is not asked to cover the range. While a unit is started the bytes are still staged, so they go
// out together with it.
bool CachedFile::writeUncovered(std::int64_t offset, const void* buffer, std::int64_t count)
{
    if (offset < 0 || count < 0 || offset + count > kMaxFileSize || m_syncFailed || !catchUp())
        return false;
    if (m_markPending && !writeCloseMark(CloseMark::Open))
        return false;
    return staging() ? stage(offset, buffer, count) : put(offset, buffer, count);
}

bool CachedFile::stage(std::int64_t offset, const void* buffer, std::int64_t count)
{
    constexpr std::int64_t kBlock = RollbackJournal::kBlockSize;
    const auto* source = static_cast<const std::uint8_t*>(buffer);
    // Goes block by block: were a block 512 bytes, 100 bytes at offset 1000 would put 24 into
    // block 1 and 76 into block 2.
    for (std::int64_t at = offset; at < offset + count;) {
        std::int64_t block = at / kBlock;
        std::int64_t start = block * kBlock;
        auto slot = m_staged.find(block);
        if (slot == m_staged.end()) {
            // The block as the pages show it now: the file's bytes (or zeros past its end), read
            // before the block is staged, which a page loaded by the read would take. A block of
            // an earlier unit takes it, its memory and its place in the map.
            Staged base;
            const bool spare = !m_spareBlocks.empty();
            if (spare) {
                base = std::move(m_spareBlocks.back());
                m_spareBlocks.pop_back();
            } else {
                // A map node cannot be built by itself, so one is made in a throwaway map and
                // taken out. Inserting it into m_staged later moves the node and copies no bytes.
                Blocks made;
                made.emplace(0, std::vector<std::uint8_t>(kBlock));
                base = made.extract(made.begin());
            }
            std::vector<std::uint8_t>& bytes = base.mapped();
            // A block that reaches past the end has fewer known bytes, and one that lies wholly
            // beyond it has 0.
            std::int64_t known = std::clamp<std::int64_t>(m_size - start, 0, kBlock);
            if (known > 0 && !read(start, bytes.data(), known)) {
                m_spareBlocks.push_back(std::move(base));
                return false;
            }
            // A new vector is zero already, but a spare one still holds the bytes of an earlier
            // unit.
            if (spare) {
                // Zeros past the file's end, but where this write goes.
                const std::int64_t from = at - start;
                const std::int64_t to = std::min(offset + count, start + kBlock) - start;
                std::fill(bytes.begin() + known, bytes.begin() + std::max(known, from), 0);
                std::fill(bytes.begin() + std::max(known, to), bytes.end(), 0);
            }
            base.key() = block;
            slot = m_staged.insert(std::move(base)).position;
        }
        std::vector<std::uint8_t>& bytes = slot->second;
        std::int64_t piece = std::min(offset + count, start + kBlock) - at;
        std::memcpy(bytes.data() + (at - start), source + (at - offset), static_cast<std::size_t>(piece));
        // A page in memory is changed along with the block, so that reads agree with it. A page
        // loaded later gets the bytes from applyStaged.
        auto index = static_cast<std::size_t>(at / kPageSize);
        if (index < m_frameOf.size() && m_frameOf[index] != kNoFrame)
            std::memcpy(m_frames[static_cast<std::size_t>(m_frameOf[index])].page->data() + at % kPageSize, source + (at - offset),
                static_cast<std::size_t>(piece));
        at += piece;
    }
    m_size = std::max(m_size, offset + count);
    // The bytes written, as runs that neither touch nor overlap.
    std::int64_t from = offset;
    std::int64_t to = offset + count;
    // Finds the first run that starts after the write and steps back when the one before touches
    // it. With 0 to 10 and 20 to 30 written, a write of 10 to 20 joins both and leaves one run
    // from 0 to 30.
    auto next = m_stagedRanges.upper_bound(from);
    if (next != m_stagedRanges.begin() && std::prev(next)->second >= from)
        --next;
    while (next != m_stagedRanges.end() && next->first <= to) {
        from = std::min(from, next->first);
        to = std::max(to, next->second);
        next = m_stagedRanges.erase(next);
    }
    m_stagedRanges.emplace(from, to);
    return true;
}

// Relies on a page being a whole number of blocks, so that no block lies across two pages. The
// frame must already be entered in m_frameOf.
void CachedFile::applyStaged(std::uint32_t index)
{
    constexpr std::int64_t kBlocksPerPage = kPageSize / RollbackJournal::kBlockSize;
    std::uint8_t* page = m_frames[static_cast<std::size_t>(m_frameOf[index])].page->data();
    for (auto block = m_staged.lower_bound(index * kBlocksPerPage); block != m_staged.end() && block->first < (index + 1) * kBlocksPerPage; ++block)
        std::memcpy(page + (block->first % kBlocksPerPage) * RollbackJournal::kBlockSize, block->second.data(), block->second.size());
}

// Notes where the runs now stand in the journal, later ones painted over earlier ones. The staged
// blocks of a committed unit stay, because writeSpilledRuns copies from them where it can and so
// saves a read of the journal.
void CachedFile::spilled(plat::HANDLE journal, const std::vector<SpilledRun>& runs, bool committed)
{
    m_spillFile = journal;
    for (const SpilledRun& run : runs)
        paintRun(&m_spilled, run.offset, run.end, run.at, run.stored);
    // Else the unit goes on staging: its blocks stay for its next ones, in the memory it had.
    if (!committed)
        clearStaged(m_staged.size());
}

// A stored length of 0 marks a run kept as plain bytes, of which a part can be read at its own
// place: with an origin of 1000, a read from 1060 starts 60 bytes into the run. Any other run has
// to be read and expanded whole, whichever part is wanted.
bool CachedFile::readSpilled(const PaintedRun& run, std::int64_t from, std::int64_t count, std::uint8_t* into)
{
    if (run.stored == 0)
        return readExactlyAt(m_spillFile, run.at + (from - run.origin), into, count);
    m_spillStored.resize(run.stored);
    if (!readExactlyAt(m_spillFile, run.at, m_spillStored.data(), run.stored))
        return false;
    // The whole run goes straight where it is asked for; a part of it through a buffer.
    if (from == run.origin && count == run.count)
        return expandRun(m_spillStored.data(), run.stored, into, run.count);
    m_spillExpanded.resize(run.count);
    if (!expandRun(m_spillStored.data(), run.stored, m_spillExpanded.data(), run.count))
        return false;
    std::memcpy(into, m_spillExpanded.data() + (from - run.origin), static_cast<std::size_t>(count));
    return true;
}

bool CachedFile::applySpilled(std::uint32_t index)
{
    const std::int64_t pageStart = static_cast<std::int64_t>(index) * kPageSize;
    const std::int64_t pageEnd = pageStart + kPageSize;
    std::uint8_t* page = m_frames[static_cast<std::size_t>(m_frameOf[index])].page->data();
    // The run that begins at or before the page's start is the one before this position; it counts
    // only if it reaches into the page.
    auto run = m_spilled.upper_bound(pageStart);
    if (run != m_spilled.begin() && std::prev(run)->second.end > pageStart)
        --run;
    for (; run != m_spilled.end() && run->first < pageEnd; ++run) {
        const std::int64_t from = std::max(run->first, pageStart);
        const std::int64_t to = std::min(run->second.end, pageEnd);
        if (!readSpilled(run->second, from, to - from, page + (from - pageStart)))
            return false;
    }
    return true;
}

bool CachedFile::writeSpilledRuns()
{
    // As writeStagedRuns: the last run first, the header's stamps (in the first) last. The bytes
    // come from the pages that show them, else from the journal.
    std::vector<std::uint8_t> piece;
    for (auto run = m_spilled.rbegin(); run != m_spilled.rend(); ++run) {
        const std::int64_t end = run->second.end;
        for (std::int64_t from = run->first; from < end;) {
            // Cut at page edges, because the bytes loaded finds are good only to the end of their
            // page.
            const std::int64_t count = std::min(kPageSize - from % kPageSize, end - from);
            const std::uint8_t* bytes = loaded(from);
            if (!bytes) {
                piece.resize(static_cast<std::size_t>(count));
                if (stagedHolds(from, from + count))
                    copyStaged(from, from + count, piece.data());
                else if (!readSpilled(run->second, from, count, piece.data()))
                    return false;
                bytes = piece.data();
            }
            if (!putStaged(from, bytes, count))
                return false;
            from += count;
        }
    }
    // Forgotten once all runs are written; after a failure they are still there for catchUp to try
    // again.
    m_spilled.clear();
    clearStaged();
    return true;
}

// The pages that show the runs are dropped with them, so the next read loads those pages without
// the runs.
void CachedFile::dropSpilled()
{
    for (const auto& [start, run] : m_spilled)
        dropPages(start, run.end - start);
    m_spilled.clear();
}

// Up to keep blocks move to the spares with their map nodes, and the rest are freed, so a next
// unit can stage without new memory. Their bytes are not cleared here; stage sees to that when it
// takes one.
void CachedFile::clearStaged(std::size_t keep)
{
    if (m_spareBlocks.size() > keep)
        m_spareBlocks.resize(keep);
    while (!m_staged.empty() && m_spareBlocks.size() < keep)
        m_spareBlocks.push_back(m_staged.extract(m_staged.begin()));
    m_staged.clear();
    m_stagedRanges.clear();
}

// Writes bytes the pages already show, so no page is touched. Views go, and m_fileSize follows
// what has reached the file while m_size already counts it.
bool CachedFile::putStaged(std::int64_t start, const std::uint8_t* bytes, std::int64_t count)
{
    dropViews();
    // Set before the write, since one that fails may still have changed the file.
    m_unsynced = true;
    if (!writeExactlyAt(m_handle, start, bytes, count)) {
        m_diskFull = m_diskFull || plat::GetLastError() == plat::ERROR_DISK_FULL;
        return false;
    }
    m_fileSize = std::max(m_fileSize, start + count);
    return true;
}

bool CachedFile::writeStaged()
{
    constexpr std::int64_t kBlock = RollbackJournal::kBlockSize;
    // The runs of consecutive blocks, by first and last block.
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;
    for (const auto& [block, bytes] : m_staged) {
        if (!runs.empty() && runs.back().second + 1 == block)
            runs.back().second = block;
        else
            runs.emplace_back(block, block);
    }
    // Rule 13: the change count goes first. Then the runs from the last to the first, each in one
    // write cut at the size the unit leaves: a link is written after the block it points to, so
    // that a death part-way leaves no chain pointing to bytes not written (rule 2). The commit
    // tag and the committed count go last of all (rule 14): a data file whose writes stopped
    // short never shows them.
    auto zero = m_staged.find(0);
    // Null when the unit did not touch block 0; there are then no stamps to put in order.
    const std::uint8_t* header = zero == m_staged.end() ? nullptr : zero->second.data();
    if (header && !putStaged(kHeaderChangeCount, header + kHeaderChangeCount, kHeaderStampWidth))
        return false;
    std::vector<std::uint8_t> run;
    for (auto range = runs.rbegin(); range != runs.rend(); ++range) {
        run.clear();
        for (std::int64_t block = range->first; block <= range->second; ++block)
            run.insert(run.end(), m_staged[block].begin(), m_staged[block].end());
        std::int64_t start = range->first * kBlock;
        // The last block usually reaches past the unit's end: with blocks of 512 bytes and a size
        // of 1300, a run of blocks 1 and 2 writes 788 bytes, not 1024.
        std::int64_t count = std::min<std::int64_t>(static_cast<std::int64_t>(run.size()), m_size - start);
        // The run with block 0 is written around a gap, the bytes from the commit tag up to the
        // change count, which are left for the last write below.
        if (start == 0) {
            constexpr std::int64_t kAfterTag = kHeaderChangeCount;
            if (!putStaged(0, run.data(), kHeaderCommitTag) || !putStaged(kAfterTag, run.data() + kAfterTag, count - kAfterTag))
                return false;
        } else if (!putStaged(start, run.data(), count)) {
            return false;
        }
    }
    if (header && !putStaged(kHeaderCommitTag, header + kHeaderCommitTag, kHeaderChangeCount - kHeaderCommitTag))
        return false;
    clearStaged();
    return true;
}

// copyStaged cannot skip a block, so a single one missing from the range means false.
bool CachedFile::stagedHolds(std::int64_t start, std::int64_t end) const
{
    constexpr std::int64_t kBlock = RollbackJournal::kBlockSize;
    for (std::int64_t block = start / kBlock; block * kBlock < end; ++block) {
        if (m_staged.find(block) == m_staged.end())
            return false;
    }
    return true;
}

// Each block of the range must be staged, since at throws for one that is not. Callers know it
// from stagedHolds or take the range from m_stagedRanges.
void CachedFile::copyStaged(std::int64_t start, std::int64_t end, std::uint8_t* into) const
{
    constexpr std::int64_t kBlock = RollbackJournal::kBlockSize;
    for (std::int64_t at = start; at < end;) {
        const std::int64_t block = at / kBlock;
        const std::int64_t piece = std::min(end, (block + 1) * kBlock) - at;
        std::memcpy(into + (at - start), m_staged.at(block).data() + (at - block * kBlock), static_cast<std::size_t>(piece));
        at += piece;
    }
}

// As copyStaged, with the same need for staged blocks, but it adds to the end of the vector, so
// several ranges can be gathered one after another.
void CachedFile::appendStaged(std::int64_t start, std::int64_t end, std::vector<std::uint8_t>* into) const
{
    constexpr std::int64_t kBlock = RollbackJournal::kBlockSize;
    for (std::int64_t at = start; at < end;) {
        const std::int64_t block = at / kBlock;
        const std::int64_t piece = std::min(end, (block + 1) * kBlock) - at;
        const std::uint8_t* bytes = m_staged.at(block).data() + (at - block * kBlock);
        into->insert(into->end(), bytes, bytes + piece);
        at += piece;
    }
}

// Unlike writeStaged, it writes just the bytes the unit changed, not the whole blocks around them.
bool CachedFile::writeStagedRuns()
{
    constexpr std::int64_t kBlock = RollbackJournal::kBlockSize;
    // The last run first: a link is written after the bytes it points to (rule 2), so that a
    // death part-way leaves no chain reaching bytes not written. A run inside one block goes
    // from the block itself; a longer one through a buffer kept for the next units.
    for (auto range = m_stagedRanges.rbegin(); range != m_stagedRanges.rend(); ++range) {
        const auto [start, end] = *range;
        const std::int64_t block = start / kBlock;
        const std::uint8_t* bytes = nullptr;
        // The end is exclusive, so the last byte is end - 1: with blocks of 512 bytes, a run from
        // 512 to 1024 lies in block 1 alone.
        if ((end - 1) / kBlock == block) {
            bytes = m_staged.at(block).data() + (start - block * kBlock);
        } else {
            m_runBytes.resize(static_cast<std::size_t>(end - start));
            copyStaged(start, end, m_runBytes.data());
            bytes = m_runBytes.data();
        }
        if (!putStaged(start, bytes, end - start))
            return false;
    }
    // A large unit's buffer goes back with it; a small one stays for the next.
    constexpr std::size_t kKeptRunBytes = 16 * kBlock;
    // Swapping with an empty vector gives the memory back, which clear would not do.
    if (m_runBytes.capacity() > kKeptRunBytes)
        std::vector<std::uint8_t>().swap(m_runBytes);
    clearStaged();
    return true;
}

void CachedFile::discardStaged()
{
    // Blocks kept behind are a committed unit's: no later write staged anything beside them.
    if (m_behind)
        return;
    // Takes back a unit that was not committed: its spilled runs and staged blocks go, together
    // with the pages that show them, so later reads come from the file again.
    dropSpilled();
    for (const auto& [block, bytes] : m_staged)
        dropPages(block * RollbackJournal::kBlockSize, RollbackJournal::kBlockSize);
    clearStaged();
    // Undoes the growth from appended bytes that were staged and did not reach the file.
    m_size = m_fileSize;
}

// Only arms the mark. The first write of the opening puts it into the file, so an opening that
// just reads leaves the file as it was.
void CachedFile::markBeforeWriting(OpenSince since)
{
    m_since = since;
    m_marking = true;
    m_markPending = true;
    m_markedOpen = false;
}

// Goes through put and sync at once, past the journal and the staged blocks, because an open mark
// has to be on the disk before any write it announces. A file without a whole header has no place
// for it.
bool CachedFile::writeCloseMark(CloseMark mark)
{
    if (m_syncFailed || m_size < kHeaderSize)
        return false;
    std::uint8_t header[kHeaderSize];
    if (!read(0, header, kHeaderSize))
        return false;
    setCloseMark(header, mark, m_size, m_since);
    bool written = put(kHeaderCloseMark, header + kHeaderCloseMark, kHeaderMarksEnd - kHeaderCloseMark);
    if (written && mark == CloseMark::Open && m_journal) {
        // Rule 20: a fresh tag goes to the disk with the mark, so that the opening's series of
        // kept units fits no copy of the file made before it.
        writeNumber(header, kHeaderCommitTag, kHeaderStampWidth, newDatabaseId());
        written = put(kHeaderCommitTag, header + kHeaderCommitTag, kHeaderStampWidth);
    }
    if (!written || !sync())
        return false;
    // Cleared only after the sync, so that a mark that failed is tried again before the next write
    // can go ahead.
    m_markPending = false;
    m_markedOpen = m_markedOpen || mark == CloseMark::Open;
    return true;
}

bool CachedFile::put(std::int64_t offset, const void* buffer, std::int64_t count)
{
    dropViews();
    // The pages the write replaces bytes of come into memory first, so that a write that fails
    // part-way can be undone from them. A page that cannot be read, or a write back that fails,
    // leaves the bytes as the failed write left them, for the unit's journal to take back.
    for (std::int64_t at = offset; at < std::min(offset + count, m_size); at += kPageSize - at % kPageSize)
        page(static_cast<std::uint32_t>(at / kPageSize));
    m_unsynced = true;
    if (!writeExactlyAt(m_handle, offset, buffer, count)) {
        m_diskFull = m_diskFull || plat::GetLastError() == plat::ERROR_DISK_FULL;
        // A write in place that failed may have gone part-way: where the pages hold what it
        // replaced, that is written back, so that a link or a count is never left half new.
        std::int64_t inPlace = std::min(count, m_size - offset);
        // Only the part below the old end has bytes to bring back: in a file of 1000 bytes, a
        // write of 100 at 950 has 50 in place and 50 beyond. One page missing from memory makes
        // known false, and then nothing is written back.
        std::vector<std::uint8_t> before(static_cast<std::size_t>(std::max<std::int64_t>(inPlace, 0)));
        bool known = inPlace > 0;
        for (std::int64_t done = 0; known && done < inPlace;) {
            const std::uint8_t* page = loaded(offset + done);
            std::int64_t piece = std::min(inPlace - done, kPageSize - (offset + done) % kPageSize);
            known = page != nullptr;
            if (known)
                std::memcpy(before.data() + done, page, static_cast<std::size_t>(piece));
            done += piece;
        }
        if (known && filedb::seekTo(m_handle, offset))
            writeExactly(m_handle, before.data(), inPlace);
        // What went beyond the old end is cut off again: a record half appended would stand
        // between the file's last whole record and the next one appended.
        // When that fails too, nothing more is written in this opening.
        if (offset + count > m_size && !(filedb::seekTo(m_handle, m_size) && plat::SetEndOfFile(m_handle)))
            m_syncFailed = true;
        // Whether or not the undo worked, later reads have to show what the file now holds, not
        // what the pages remember.
        dropPages(offset, count);
        // Asked of the file and not worked out, since the cut above may have failed.
        std::int64_t size = fileSize(m_handle);
        if (size >= 0)
            m_size = size;
        m_fileSize = m_size;
        return false;
    }
    // Reached only after the whole write succeeded, so the cached pages do not run ahead of the
    // file.
    const auto* source = static_cast<const std::uint8_t*>(buffer);
    std::int64_t position = offset;
    std::int64_t left = count;
    while (left > 0) {
        std::uint32_t index = static_cast<std::uint32_t>(position / kPageSize);
        std::int64_t within = position % kPageSize;
        std::int64_t piece = std::min<std::int64_t>(left, kPageSize - within);
        if (index < m_frameOf.size() && m_frameOf[index] != kNoFrame)
            std::memcpy(m_frames[static_cast<std::size_t>(m_frameOf[index])].page->data() + within, source, piece);
        source += piece;
        position += piece;
        left -= piece;
    }
    m_size = std::max(m_size, offset + count);
    m_fileSize = m_size;
    return true;
}

// The offset is the logical end, staged bytes included, so appends in one unit follow each other
// before any has reached the file. It is set on success alone.
bool CachedFile::append(const void* buffer, std::int64_t count, std::int64_t* offset)
{
    std::int64_t at = m_size;
    if (!write(at, buffer, count))
        return false;
    *offset = at;
    return true;
}

bool CachedFile::sync()
{
    if (m_syncFailed)
        return false;
    // A sync that would leave a committed unit out must not let the journal go (rule 20).
    if (!catchUp()) {
        m_syncFailed = true;
        return false;
    }
    if (!m_unsynced)
        return true;
    // A failed flush is final until the file is attached again: the host may have dropped the
    // unwritten pages, so a later flush that succeeds would not prove that these bytes reached the
    // disk.
    if (!syncFile(m_handle)) {
        m_syncFailed = true;
        return false;
    }
    m_unsynced = false;
    return true;
}

// Brings no result and leaves m_unsynced set, so sync still has to follow before anything may
// count as being on the disk.
void CachedFile::startSync()
{
    if (m_unsynced && !m_syncFailed)
        startSyncing(m_handle);
}

// Shows the bytes of before over the file, in memory alone: nothing is written. The size is cut to
// the smaller of the two, so bytes appended since can no longer be read.
void CachedFile::overlay(const std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>>& images, std::int64_t size)
{
    clearStaged();
    m_spilled.clear();
    dropViews();
    m_size = std::min(m_fileSize, size);
    m_fileSize = m_size;
    // New images go behind those already held, and applyOverlay paints them in order, so the later
    // wins where two overlap.
    m_overlay.insert(m_overlay.end(), images.begin(), images.end());
    // Pages already in memory are painted here; page does it for those loaded later.
    for (const Frame& frame : m_frames) {
        if (frame.index >= 0)
            applyOverlay(static_cast<std::uint32_t>(frame.index));
    }
}

void CachedFile::applyOverlay(std::uint32_t index)
{
    std::int64_t pageStart = static_cast<std::int64_t>(index) * kPageSize;
    for (const auto& [offset, bytes] : m_overlay) {
        // Each image is cut to the page: with pages of 4096 bytes, one from 4000 to 4200 gives 96
        // bytes to page 0 and 104 to page 1.
        std::int64_t from = std::max(offset, pageStart);
        std::int64_t to = std::min(offset + static_cast<std::int64_t>(bytes.size()), pageStart + kPageSize);
        if (from < to)
            std::memcpy(m_frames[static_cast<std::size_t>(m_frameOf[index])].page->data() + (from - pageStart), bytes.data() + (from - offset), static_cast<std::size_t>(to - from));
    }
}

void CachedFile::dropPages(std::int64_t offset, std::int64_t count)
{
    std::int64_t first = offset / kPageSize;
    // Worked out from the last byte of the range, not from its end, so a range that stops on a
    // page edge leaves the next page alone. A count of 0 still drops the page at the offset.
    std::int64_t last = (offset + std::max<std::int64_t>(count, 1) - 1) / kPageSize;
    for (std::int64_t index = first; index <= last && index < static_cast<std::int64_t>(m_frameOf.size()); ++index) {
        if (m_frameOf[index] != kNoFrame)
            release(m_frameOf[index]);
    }
}

namespace {

// 64 MiB. makeRoom turns it into pages at each call, so a new limit holds at once.
std::size_t s_stagingLimit = 64u << 20;

}

void setStagingMemoryLimit(std::size_t bytes)
{
    s_stagingLimit = bytes;
}

// Takes a function that makes the file, not a handle. makeRoom calls it the first time a page has
// to leave memory, so content that fits the limit needs no file at all.
void StagingFile::attach(std::function<plat::HANDLE()> make)
{
    m_handle = plat::INVALID_HANDLE_VALUE;
    m_make = std::move(make);
    m_size = 0;
    m_slots.clear();
    m_spare.clear();
    m_resident = 0;
    m_oldest = 0;
}

void StagingFile::detach()
{
    attach(nullptr);
}

// The page memory moves to the spares and the handle stays, so the next content needs neither
// anew. With the slots gone, nothing written to the file earlier is read back.
void StagingFile::clear()
{
    for (Slot& slot : m_slots) {
        if (slot.page)
            m_spare.push_back(std::move(slot.page));
    }
    m_slots.clear();
    m_size = 0;
    m_resident = 0;
    m_oldest = 0;
}

// Moves pages out until their number is below the limit, lowest page first, and spares keepFirst
// to keepLast, which the write in progress needs. False means that a page could not be saved; it
// then stays in memory.
bool StagingFile::makeRoom(std::uint32_t keepFirst, std::uint32_t keepLast)
{
    std::size_t limit = std::max<std::size_t>(s_stagingLimit / kPageSize, 2);
    while (m_resident >= limit) {
        // m_oldest passes just the slots without a page, so it is where the search starts. The
        // victim may lie further on, when the lowest pages are those to be kept.
        while (m_oldest < m_slots.size() && !m_slots[m_oldest].page)
            ++m_oldest;
        std::uint32_t victim = m_oldest;
        while (victim < m_slots.size() && (!m_slots[victim].page || (victim >= keepFirst && victim <= keepLast)))
            ++victim;
        // Only the pages in use are left: they stay, above the limit, until the next call.
        if (victim >= m_slots.size())
            return true;
        Slot& slot = m_slots[victim];
        // A page marked written stands in the file as it is, so its memory can go without another
        // write.
        if (!slot.written) {
            if (m_handle == plat::INVALID_HANDLE_VALUE && m_make)
                m_handle = m_make();
            if (m_handle == plat::INVALID_HANDLE_VALUE)
                return false;
            std::int64_t start = static_cast<std::int64_t>(victim) * kPageSize;
            std::int64_t count = std::min<std::int64_t>(kPageSize, m_size - start);
            if (!writeExactlyAt(m_handle, start, slot.page->data(), count))
                return false;
            slot.written = true;
        }
        m_spare.push_back(std::move(slot.page));
        --m_resident;
    }
    return true;
}

StagingFile::Page* StagingFile::page(std::uint32_t index, std::uint32_t keepFirst, std::uint32_t keepLast)
{
    // Growing may move the slots but not the pages they own, so page pointers given out earlier
    // still hold.
    if (index >= m_slots.size())
        m_slots.resize(index + 1);
    if (m_slots[index].page)
        return m_slots[index].page.get();
    if (!makeRoom(keepFirst, keepLast))
        return nullptr;
    Slot& slot = m_slots[index];
    // Bytes of a page beyond what was written to it are never read (writes leave no gaps), so
    // a page needs no clearing.
    std::unique_ptr<Page> page;
    if (m_spare.empty()) {
        page = std::make_unique_for_overwrite<Page>();
    } else {
        page = std::move(m_spare.back());
        m_spare.pop_back();
    }
    std::int64_t start = static_cast<std::int64_t>(index) * kPageSize;
    std::int64_t count = std::min<std::int64_t>(kPageSize, m_size - start);
    // A page that was never moved out has nothing in the file to read. When the read fails the
    // slot stays as it was and the memory returns to the spares.
    if (slot.written && count > 0 && !readExactlyAt(m_handle, start, page->data(), count)) {
        m_spare.push_back(std::move(page));
        return nullptr;
    }
    slot.page = std::move(page);
    ++m_resident;
    // A page brought back below m_oldest would be overlooked by makeRoom, so the search start
    // moves back to it.
    m_oldest = std::min(m_oldest, index);
    return slot.page.get();
}

const std::uint8_t* StagingFile::view(std::int64_t offset, std::int64_t count, std::vector<std::uint8_t>* scratch)
{
    if (offset < 0 || count < 0 || offset + count > m_size)
        return nullptr;
    std::int64_t within = offset % kPageSize;
    if (within + count <= kPageSize) {
        auto index = static_cast<std::uint32_t>(offset / kPageSize);
        Page* source = page(index, index, index);
        return source ? source->data() + within : nullptr;
    }
    scratch->resize(static_cast<std::size_t>(count));
    std::uint8_t* target = scratch->data();
    // Gathers a range that crosses a page edge one page at a time. Each page may leave memory as
    // soon as its piece is copied, so the range may be longer than the memory limit.
    for (std::int64_t position = offset; position < offset + count;) {
        auto index = static_cast<std::uint32_t>(position / kPageSize);
        Page* source = page(index, index, index);
        if (!source)
            return nullptr;
        std::int64_t at = position % kPageSize;
        std::int64_t piece = std::min<std::int64_t>(offset + count - position, kPageSize - at);
        std::memcpy(target, source->data() + at, static_cast<std::size_t>(piece));
        target += piece;
        position += piece;
    }
    return scratch->data();
}

bool StagingFile::write(std::int64_t offset, const void* buffer, std::int64_t count)
{
    return writePadded(offset, buffer, count, count);
}

// Writes count bytes and then zeros up to total: a count of 3 and a total of 10 end in seven
// zeros. The offset may not lie beyond m_size, since pages are not cleared and a gap would expose
// whatever their memory held.
bool StagingFile::writePadded(std::int64_t offset, const void* buffer, std::int64_t count, std::int64_t total)
{
    if (offset < 0 || count < 0 || total < count || offset > m_size || offset + total > kMaxFileSize)
        return false;
    if (total == 0)
        return true;
    const auto* source = static_cast<const std::uint8_t*>(buffer);
    // Most writes lie in one page that is in memory: a field of a copy staged just before.
    auto first = static_cast<std::uint32_t>(offset / kPageSize);
    std::int64_t within = offset % kPageSize;
    if (within + total <= kPageSize && first < m_slots.size() && m_slots[first].page) {
        Slot& slot = m_slots[first];
        std::uint8_t* target = slot.page->data() + within;
        if (count)
            std::memcpy(target, source, static_cast<std::size_t>(count));
        if (count < total)
            std::memset(target + count, 0, static_cast<std::size_t>(total - count));
        // The file's copy of the page, if there is one, is now out of date, so makeRoom has to
        // write the page again before letting it go.
        slot.written = false;
        m_size = std::max(m_size, offset + total);
        return true;
    }
    // Every page is brought in before anything changes, so that a failure changes nothing;
    // a write spans few pages, far fewer than the limit keeps.
    auto last = static_cast<std::uint32_t>((offset + total - 1) / kPageSize);
    for (std::uint32_t index = first; index <= last; ++index) {
        if (!page(index, first, last))
            return false;
    }
    for (std::int64_t position = offset; position < offset + total;) {
        Slot& slot = m_slots[static_cast<std::size_t>(position / kPageSize)];
        std::int64_t at = position % kPageSize;
        std::int64_t piece = std::min<std::int64_t>(offset + total - position, kPageSize - at);
        // How much of this piece comes from the buffer; the rest becomes zeros. With pages of 4096
        // bytes, an offset of 4090, a count of 10 and a total of 20, the first piece copies 6, and
        // the second, of 14, copies 4 and clears 10.
        std::int64_t copied = std::clamp<std::int64_t>(offset + count - position, 0, piece);
        if (copied)
            std::memcpy(slot.page->data() + at, source + (position - offset), static_cast<std::size_t>(copied));
        if (copied < piece)
            std::memset(slot.page->data() + at + copied, 0, static_cast<std::size_t>(piece - copied));
        slot.written = false;
        position += piece;
    }
    m_size = std::max(m_size, offset + total);
    return true;
}

bool StagingFile::append(const void* buffer, std::int64_t count, std::int64_t* offset)
{
    std::int64_t at = m_size;
    if (!write(at, buffer, count))
        return false;
    *offset = at;
    return true;
}

// Cut at the row's stored length: a column at offset 30 of size 20 gives at most 10 characters in
// a row of 40, and none in a row of 30. The buffer needs room for kValueBufferCharacters - 1
// characters, and no terminator is written after them.
std::u16string_view columnText(const RecordView& record, const ColumnInfo& column, char16_t* buffer)
{
    if (column.offset >= record.rowLength || column.size <= 0)
        return {};
    int count = std::min({ column.size, record.rowLength - column.offset, kValueBufferCharacters - 1 });
    // Values are often much shorter than their columns: the end is found first, and only the
    // value is copied.
    const std::uint8_t* characters = record.row + static_cast<std::size_t>(column.offset) * 2;
    int length = 0;
    for (; length < count; ++length) {
        std::uint16_t character;
        std::memcpy(&character, characters + length * 2, sizeof character);
        if (character == 0)
            break;
    }
    std::memcpy(buffer, characters, static_cast<std::size_t>(length) * 2);
    return { buffer, static_cast<std::size_t>(length) };
}

// A block starts behind the header and at an even offset, which keeps its 2-byte characters
// aligned, and ends inside the file.
bool blockFits(std::int64_t offset, std::int64_t size, std::int64_t fileSize)
{
    return offset >= kHeaderSize && offset % 2 == 0 && size >= 0 && offset + size <= fileSize;
}

// Gives 0 at the end of a chain and -1 for a bad link. A link must point below the block that
// holds it, so a chain descends and cannot loop: from a block at 5000, a link to 3000 may be
// followed, while one to 5000 or 6000 is damage.
std::int64_t followLink(std::int64_t link, std::int64_t from, std::int64_t blockSize, std::int64_t fileSize)
{
    if (link < 1)
        return 0;
    if (link >= from || !blockFits(link, blockSize, fileSize))
        return -1;
    return link;
}

}

namespace filedb {

namespace {

char16_t characterOf(const std::uint8_t* block, int offset)
{
    return static_cast<char16_t>(block[offset] | (block[offset + 1] << 8));
}

std::string at(const char* what, std::int64_t offset)
{
    return std::string(what) + " at offset " + std::to_string(offset);
}

bool isFlag(const std::uint8_t* block, int offset)
{
    char16_t character = characterOf(block, offset);
    return character == u'Y' || character == u'y' || character == u'N' || character == u'n';
}

// Adds whatever readNumber makes of the fields, so both callers first make sure that these sizes
// are well formed.
std::int64_t sumOfColumns(const std::uint8_t* table, int count)
{
    std::int64_t sum = 0;
    for (int column = 0; column < count; ++column)
        sum += readNumber(table, kTableColumnSizes + column * kTableColumnSizeWidth, kTableColumnSizeWidth);
    return sum;
}

}

// The strict counterpart of readNumber: digits closed by a zero character, or exactly "-1". So
// "12" passes, while " 12", "12x", an empty field and digits that fill the field without a
// terminator do not.
bool wellFormedNumber(const std::uint8_t* block, int offset, int width)
{
    int characters = width / 2;
    int position = 0;
    if (characterOf(block, offset) == u'-') {
        // Only "-1" is written below 0.
        return characters >= 3 && characterOf(block, offset + 2) == u'1' && characterOf(block, offset + 4) == 0;
    }
    while (position < characters && characterOf(block, offset + position * 2) >= u'0' && characterOf(block, offset + position * 2) <= u'9')
        ++position;
    return position > 0 && position < characters && characterOf(block, offset + position * 2) == 0;
}

// Gives the first damage found as text, or an empty string. The order matters: the column count is
// checked before it bounds the loop over the sizes, and the sizes before they are added up.
std::string tableDamage(const std::uint8_t* table)
{
    if (!hasMarker(table, kTableStartMarker, kTableStart) || !hasMarker(table, kTableEndMarker, kTableEnd))
        return "a table structure record without its markers";
    if (!wellFormedNumber(table, kTableColumnCount, kTableColumnCountWidth) || columnCount(table) < 0)
        return "a table structure record with a damaged column count";
    int count = columnCount(table);
    for (int column = 0; column < count; ++column) {
        if (!wellFormedNumber(table, kTableColumnSizes + column * kTableColumnSizeWidth, kTableColumnSizeWidth))
            return "a table structure record with a damaged column size";
    }
    if (!wellFormedNumber(table, kTableRowSize, kTableRowSizeWidth)
        || readNumber(table, kTableRowSize, kTableRowSizeWidth) != sumOfColumns(table, count))
        return "a table structure record whose row size is not the sum of its columns";
    if (!wellFormedNumber(table, kTableNext, kTableNextWidth) || !wellFormedNumber(table, kTableFirstRecord, kTableFirstRecordWidth))
        return "a table structure record with a damaged link";
    return {};
}

// Writes the markers again and keeps the leading columns whose sizes can be read, up to the stored
// count if that is readable: a stored 5 with a damaged third size becomes 2. The row size is then
// made to fit. The links are not touched.
void repairTable(std::uint8_t* table)
{
    writeMarker(table, kTableStartMarker, kTableStart);
    writeMarker(table, kTableEndMarker, kTableEnd);
    // A stored value of -1 means that the count cannot be used, and the loop then runs as far as
    // the sizes are well formed.
    int stored = wellFormedNumber(table, kTableColumnCount, kTableColumnCountWidth) ? columnCount(table) : -1;
    int count = 0;
    while (count < kMaxColumns && (stored < 0 || count < stored)
        && wellFormedNumber(table, kTableColumnSizes + count * kTableColumnSizeWidth, kTableColumnSizeWidth))
        ++count;
    // Numbers are rewritten only where they differ, so a sound table comes out unchanged.
    if (count != stored)
        writeNumber(table, kTableColumnCount, kTableColumnCountWidth, count);
    std::int64_t sum = sumOfColumns(table, count);
    if (!wellFormedNumber(table, kTableRowSize, kTableRowSizeWidth) || readNumber(table, kTableRowSize, kTableRowSizeWidth) != sum)
        writeNumber(table, kTableRowSize, kTableRowSizeWidth, sum);
}

// Walks the chain of tables and lists their offsets in the chain's order, which descends.
// Unreadable means that a read failed and says nothing about the bytes. On damage, the tables
// found before it stay in the list.
Structure checkTables(CachedFile& data, std::vector<std::int64_t>* tables, std::string* damage)
{
    tables->clear();
    auto damaged = [&](std::string text) {
        *damage = std::move(text);
        return Structure::Damaged;
    };
    const std::int64_t size = data.size();
    if (size < kHeaderSize)
        return damaged("the file is shorter than a database header");
    if (size > kMaxFileSize)
        return damaged("the file is larger than a database file can be");
    std::vector<std::uint8_t> scratch;
    const std::uint8_t* header = data.view(0, kHeaderSize, &scratch);
    if (!header)
        return Structure::Unreadable;
    if (!wellFormedNumber(header, kHeaderChainStart, kHeaderChainStartWidth))
        return damaged("a damaged database header");
    // The first link stands in the header and has no block above it to stay below, so its bound is
    // one past the largest file.
    std::int64_t tableBound = kMaxFileSize + 1;
    std::int64_t tableLink = readNumber(header, kHeaderChainStart, kHeaderChainStartWidth);
    std::vector<std::uint8_t> table(kTableSize);
    for (;;) {
        std::int64_t tableOffset = followLink(tableLink, tableBound, kTableSize, size);
        if (tableOffset == 0)
            return Structure::Sound;
        if (tableOffset < 0)
            return damaged("a link to a table structure record at offset " + std::to_string(tableLink)
                + " that does not lie inside the file before the block that holds it");
        if (!data.read(tableOffset, table.data(), kTableSize))
            return Structure::Unreadable;
        std::string problem = tableDamage(table.data());
        if (!problem.empty())
            return damaged(at(problem.c_str(), tableOffset));
        // Just the link to the table's first record is tested here; checkChain follows the records
        // themselves.
        std::int64_t recordLink = readNumber(table.data(), kTableFirstRecord, kTableFirstRecordWidth);
        if (followLink(recordLink, kMaxFileSize + 1, kRecordHeaderSize, size) < 0)
            return damaged("a link to a record at offset " + std::to_string(recordLink)
                + " that does not lie inside the file before the block that holds it");
        tables->push_back(tableOffset);
        tableBound = tableOffset;
        tableLink = readNumber(table.data(), kTableNext, kTableNextWidth);
    }
}

namespace {

// The checks of rule 10 on a record's header in memory; empty when it passes.
std::string recordDamage(const std::uint8_t* bytes, std::int64_t record, const std::uint8_t* table, std::int64_t size)
{
    if (!hasMarker(bytes, kRecordStartMarker, kRecordStart) || !hasMarker(bytes, kRecordEndMarker, kRecordEnd))
        return at("a record without its markers", record);
    // The owner's name, as written from the table's own field; a case differs only where
    // another writer was at work.
    if (std::memcmp(bytes + kRecordTable, table + kTableName, kRecordTableWidth) != 0
        && !equalsIgnoringCase(readText(bytes, kRecordTable, kRecordTableWidth).view(), readText(table, kTableName, kTableNameWidth).view()))
        return at("a record of another table", record);
    // No writer gives a record a row length below 0.
    if (!wellFormedNumber(bytes, kRecordNext, kRecordNextWidth) || !wellFormedNumber(bytes, kRecordRowLength, kRecordRowLengthWidth)
        || readNumber(bytes, kRecordRowLength, kRecordRowLengthWidth) < 0)
        return at("a record with a damaged link or row length", record);
    if (!isFlag(bytes, kRecordFlag) || !isFlag(bytes, kRecordDeleted))
        return at("a record with a damaged flag", record);
    // Compares the length with the room left in characters, not with a sum, so a huge length
    // cannot overflow. With 100 bytes after the record's header, a length of 50 passes and 51 does
    // not.
    std::int64_t length = readNumber(bytes, kRecordRowLength, kRecordRowLengthWidth);
    if (length > (size - record - kRecordHeaderSize) / 2)
        return at("a record whose row ends outside the file", record);
    return {};
}

}

// Checks a single record, with its link tested against its own offset. An offset at which no
// record header fits gives Unreadable, like a failed read, and leaves damage as it was.
Structure checkRecord(CachedFile& data, const std::uint8_t* table, std::int64_t record, std::string* damage)
{
    std::vector<std::uint8_t> scratch;
    const std::uint8_t* bytes = blockFits(record, kRecordHeaderSize, data.size()) ? data.view(record, kRecordHeaderSize, &scratch) : nullptr;
    if (!bytes)
        return Structure::Unreadable;
    *damage = recordDamage(bytes, record, table, data.size());
    if (damage->empty() && followLink(readNumber(bytes, kRecordNext, kRecordNextWidth), record, kRecordHeaderSize, data.size()) < 0)
        *damage = at("a record with a damaged link or row length", record);
    return damage->empty() ? Structure::Sound : Structure::Damaged;
}

// Appends a table's records oldest first. A stop above 0 ends the walk at that record, which is
// not listed itself: in a chain of 900, 600 and 300, a stop of 300 appends 600 and 900.
Structure checkChain(CachedFile& data, const std::uint8_t* table, std::int64_t stop, std::vector<std::int64_t>* records,
    std::string* damage)
{
    auto damaged = [&](std::string text) {
        *damage = std::move(text);
        return Structure::Damaged;
    };
    const std::int64_t size = data.size();
    std::vector<std::uint8_t> scratch;
    // What the caller already had in the list stays in front, and just the part added here is
    // turned round at the end.
    std::size_t first = records->size();
    std::int64_t recordBound = kMaxFileSize + 1;
    std::int64_t recordLink = readNumber(table, kTableFirstRecord, kTableFirstRecordWidth);
    for (;;) {
        if (stop > 0 && recordLink == stop)
            break;
        std::int64_t record = followLink(recordLink, recordBound, kRecordHeaderSize, size);
        if (record == 0 && stop <= 0)
            break;
        if (record < 0)
            return damaged("a link to a record at offset " + std::to_string(recordLink)
                + " that does not lie inside the file before the block that holds it");
        // Offsets descend, so a record below stop means the chain went past it without meeting it.
        // The 0 of a chain that ended too early is caught here as well.
        if (record < stop)
            return damaged(at("a record chain that does not reach its record", stop));
        const std::uint8_t* bytes = data.view(record, kRecordHeaderSize, &scratch);
        if (!bytes)
            return Structure::Unreadable;
        std::string problem = recordDamage(bytes, record, table, size);
        if (!problem.empty())
            return damaged(std::move(problem));
        records->push_back(record);
        recordBound = record;
        recordLink = readNumber(bytes, kRecordNext, kRecordNextWidth);
    }
    // Links lead from the newest record to the oldest, while a chain is kept with ascending
    // offsets.
    std::reverse(records->begin() + static_cast<std::ptrdiff_t>(first), records->end());
    return Structure::Sound;
}

// Checks the tables first and then walks each record chain to its end with a stop of 0. The loop
// ends at the first chain that is not sound, so damage describes that one.
Structure checkStructure(CachedFile& data, ChainMap* chains, std::string* damage)
{
    chains->clear();
    std::vector<std::int64_t> tables;
    Structure found = checkTables(data, &tables, damage);
    std::vector<std::uint8_t> table(kTableSize);
    for (std::size_t index = 0; found == Structure::Sound && index < tables.size(); ++index) {
        if (!data.read(tables[index], table.data(), kTableSize))
            return Structure::Unreadable;
        // The map entry is made before the walk, so a table without records still has a chain, an
        // empty one.
        found = checkChain(data, table.data(), 0, &(*chains)[tables[index]], damage);
    }
    if (found != Structure::Sound)
        chains->clear();
    return found;
}

}
