// The file engine's index file, and the column indexes as it keeps them (the INDEX FILE format
// and rule 19 of FileDbInternal.h).

#include "data/FileDbIndexFile.h"

#include "framework/FileHelpers.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace filedb {

namespace {

// Saves record chains and column indexes beside a data file and reads them back a piece at a time.
// write lays out a directory, then one section per chain and per index, each under checksums; open
// accepts the directory only when it is bound to the data file as it stands. Queries go through
// wholeIndex, keyRange and readRecords, which load an index's top level, a few key blocks and the
// runs they need, and keep some of them. take hands a whole index over to ColumnIndexes, after
// which queries here pass that index by. snapshots turns the live indexes back into the form write
// saves.
constexpr char kMagic[8] = { 'V', 'O', 'K', 'I', 'N', 'D', 'X', '2' };
// Four 8-byte numbers stand here, at 8, 16, 24 and 32, in the order of kStampFields; the data
// file's length follows at 40. write appends these fields in sequence without using the offsets,
// so a change to either must be made to both.
constexpr int kBindingField = 8; // id, tag, committed count, change count
constexpr int kLengthField = 40;
constexpr int kChainCountField = 48;
constexpr int kIndexCountField = 52;
constexpr int kDirectoryChecksum = 56;
constexpr int kDirectoryHeader = 64;
// What an opening reads first: the directory of a file of a few tables and indexes.
constexpr std::int64_t kFirstRead = 4096;
// The table's offset (8 bytes), the count of records (4), the newest record (4) and the section's
// offset (8). open, write and seal each step through the entries by this size.
constexpr int kChainEntrySize = 24;
// The fields end at byte 72, with bytes 52 to 55 left zero so that the section's offset and size
// fall on multiples of 8.
constexpr int kIndexEntrySize = 72;
constexpr int kChecksumSize = 8;
// More than any data file of 2^31 bytes can have.
constexpr std::uint32_t kMostEntries = 1u << 24;
// Chains shorter than this are walked at their first use: saving them would not pay.
constexpr std::size_t kLeastSavedRecords = 256;

// The header fields that tie an index file to one state of its data file. write and open go
// through them in this one order.
constexpr int kStampFields[4] = { kHeaderDatabaseId, kHeaderCommitTag, kHeaderCommittedCount, kHeaderChangeCount };

// Appends a number to the file being built.
template <typename T>
void append(std::vector<std::uint8_t>& bytes, T value)
{
    // The position is taken before the resize, and the store goes through data() after it, because
    // the resize may move the buffer.
    std::size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    store(bytes.data() + at, value);
}

// FNV-1a over 8-byte words in four lanes (each lane every fourth word, the rest byte by byte in
// the first), then the lanes over each other: the sections are large, and this keeps their
// check far below the cost of reading the records.
std::uint64_t checksum(const std::uint8_t* bytes, std::size_t count)
{
    // The multiplier is odd, so both the xor and the multiplication can be undone: a change
    // confined to one word always changes its lane, and with it the result.
    constexpr std::uint64_t kPrime = 0x100000001B3ULL;
    std::uint64_t lanes[4] = { 0xCBF29CE484222325ULL, 0x84222325CBF29CE4ULL, 0x9CE484222325CBF2ULL, 0x2325CBF29CE48422ULL };
    std::size_t at = 0;
    // With 40 bytes, one round takes the first 32, a word to each lane, and the last 8 go byte by
    // byte into lane 0. With 0 bytes the result is still a fixed number that is not zero, which an
    // empty section stores and checks like the others.
    for (; at + 32 <= count; at += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            lanes[lane] ^= load<std::uint64_t>(bytes + at + lane * 8);
            lanes[lane] *= kPrime;
        }
    }
    for (; at < count; ++at) {
        lanes[0] ^= bytes[at];
        lanes[0] *= kPrime;
    }
    std::uint64_t hash = lanes[0];
    for (int lane = 1; lane < 4; ++lane) {
        hash ^= lanes[lane];
        hash *= kPrime;
    }
    return hash;
}

std::int64_t stamp(const std::uint8_t* header, int field)
{
    // Read from the data file's own header, whose numbers have their own width and reader; in the
    // index file the same values stand as plain 64-bit numbers.
    return readNumber(header, field, kHeaderStampWidth);
}

// A record offset as a data file of that length can hold it.
bool recordFits(std::int64_t offset, std::int64_t dataLength)
{
    return blockFits(offset, kRecordHeaderSize, dataLength);
}

// The records of an index stand in runs of this many, each with its checksum, so that a read of
// a few keys reads and checks only the runs that hold their records.
constexpr std::int64_t kRunRecords = 4096;
// The keys of an index stand in blocks of this many, each with its checksum, below a top level
// of each block's first key: a read of a few keys reads and checks the top and one or two
// blocks, however many keys the index has.
constexpr std::int64_t kBlockKeys = 32;
// Three 32-bit words. readTop steps through them as words, so its stride of 3 must change with
// this size.
constexpr int kTopBlockSize = 12; // its count of characters, its first entry, its first key's length
// What the kept key blocks of every index may hold together.
constexpr std::int64_t kMostKeptBlockBytes = 4 << 20;

std::int64_t paddedCharacters(std::int64_t characters)
{
    // The size in bytes, not characters: 1 or 2 characters take 4 bytes, 3 take 8. Every part of a
    // section is thus a whole number of 32-bit words, which readSection requires.
    return (characters * 2 + 3) / 4 * 4;
}

// Appends UTF-16 characters, 0-padded to a multiple of 4 bytes.
void appendCharacters(std::vector<std::uint8_t>& bytes, const char16_t* characters, std::size_t count)
{
    const std::size_t at = bytes.size();
    bytes.resize(at + static_cast<std::size_t>(paddedCharacters(static_cast<std::int64_t>(count))), 0);
    // With no characters the source pointer may be null, which memcpy must not be given even for a
    // size of 0.
    if (count)
        std::memcpy(bytes.data() + at, characters, count * 2);
}

std::int64_t blockCount(std::int64_t keys)
{
    // Rounds up: 0 keys take no block, 32 take one, 33 take two.
    return (keys + kBlockKeys - 1) / kBlockKeys;
}

std::int64_t keysInBlock(std::int64_t keys, std::int64_t block)
{
    // Every block but the last is full. Of 70 keys, blocks 0 and 1 hold 32 each and block 2 holds
    // 6. The block must be below blockCount, or the result is zero or negative.
    return std::min(kBlockKeys, keys - block * kBlockKeys);
}

std::int64_t topSize(std::int64_t keys, std::int64_t firstCharacters)
{
    // For 70 keys whose blocks' first keys have 15 characters together: 3 * 12 bytes of numbers,
    // 32 of padded characters and 8 of checksum, 76 in all.
    return blockCount(keys) * kTopBlockSize + paddedCharacters(firstCharacters) + kChecksumSize;
}

std::int64_t blockSize(std::int64_t keys, std::int64_t characters)
{
    // Each key costs 4 bytes for its length and 4 for its count of entries. A block of 6 keys and
    // 21 characters takes 48 + 44 + 8 = 100 bytes.
    return keys * 8 + paddedCharacters(characters) + kChecksumSize;
}

std::int64_t runsSize(std::int64_t entries)
{
    // Each entry is a 4-byte record offset. 5000 entries make two runs, so 20000 + 2 * 8 = 20016
    // bytes; no entries take no bytes at all, not even a checksum.
    return entries * 4 + (entries + kRunRecords - 1) / kRunRecords * kChecksumSize;
}

// The least and the most an index section of these counts can take: each block pads its characters
// to 4 bytes.
std::int64_t leastSectionSize(std::int64_t keys, std::int64_t characters, std::int64_t firstCharacters, std::int64_t entries)
{
    // Exact for the top level and the runs; only the blocks' characters are counted without their
    // padding, since how they are shared among the blocks is not known from the directory alone.
    return topSize(keys, firstCharacters) + keys * 8 + characters * 2 + blockCount(keys) * kChecksumSize + runsSize(entries);
}

std::int64_t mostSectionSize(std::int64_t keys, std::int64_t characters, std::int64_t firstCharacters, std::int64_t entries)
{
    // A block with an odd number of characters is padded by 2 bytes, one with an even number by
    // none, so the whole section can exceed the least by at most 2 bytes a block.
    return leastSectionSize(keys, characters, firstCharacters, entries) + blockCount(keys) * 2;
}

// Appends the checksum of the bytes from `start` on.
void sealFrom(std::vector<std::uint8_t>& bytes, std::size_t start)
{
    // The checksum is worked out as an argument, before append grows the buffer, so it covers
    // exactly the bytes from the start to the present end and not itself.
    append<std::uint64_t>(bytes, checksum(bytes.data() + start, bytes.size() - start));
}

// Appends the section of a saved index (its top level, its key blocks, its entries' runs) and
// fills its directory entry at `entry`.
void appendIndexSection(std::vector<std::uint8_t>& bytes, std::size_t entry, const ColumnIndexes::Snapshot& snapshot)
{
    // The directory entry is reached by its offset through data() each time: the appends below may
    // move the buffer, so no pointer into it may be held across them.
    store<std::int64_t>(bytes.data() + entry, snapshot.table);
    store<std::int32_t>(bytes.data() + entry + 8, snapshot.column.index);
    store<std::int32_t>(bytes.data() + entry + 12, snapshot.column.offset);
    store<std::int32_t>(bytes.data() + entry + 16, snapshot.column.size);
    store<std::uint32_t>(bytes.data() + entry + 20, static_cast<std::uint32_t>(snapshot.covered));
    store<std::int64_t>(bytes.data() + entry + 24, snapshot.lastCovered);
    store<std::uint32_t>(bytes.data() + entry + 32, static_cast<std::uint32_t>(snapshot.keyLengths.size()));
    store<std::uint32_t>(bytes.data() + entry + 36, static_cast<std::uint32_t>(snapshot.characters.size()));
    // The entries are taken from `records`, as ColumnIndexes::snapshots fills it. A snapshot
    // filled by take holds its entries in `held` instead.
    store<std::uint32_t>(bytes.data() + entry + 40, static_cast<std::uint32_t>(snapshot.records.size()));
    // Held at the largest 32-bit number, so that a great count of stale entries stays great and
    // does not wrap to a small one.
    store<std::uint32_t>(bytes.data() + entry + 44, static_cast<std::uint32_t>(std::min<std::size_t>(snapshot.stale, UINT32_MAX)));
    const std::size_t keys = snapshot.keyLengths.size();
    // Running sums with one element more than there are keys, so that key k owns the range from
    // [k] to [k + 1]. Key lengths 3, 0, 5 give starts 0, 3, 3, 8, and the empty key gets an empty
    // range.
    std::vector<std::size_t> keyStarts(keys + 1, 0);
    std::vector<std::uint32_t> entryStarts(keys + 1, 0);
    for (std::size_t key = 0; key < keys; ++key) {
        keyStarts[key + 1] = keyStarts[key] + snapshot.keyLengths[key];
        entryStarts[key + 1] = entryStarts[key] + snapshot.counts[key];
    }
    const auto blockKeys = static_cast<std::size_t>(kBlockKeys);
    std::uint32_t firstCharacters = 0;
    for (std::size_t key = 0; key < keys; key += blockKeys)
        firstCharacters += snapshot.keyLengths[key];
    // The size of the top level depends on this sum, so a reader must know it from the directory
    // before it can read the top.
    store<std::uint32_t>(bytes.data() + entry + 48, firstCharacters);
    // The buffer's present size is the section's offset in the file, because the buffer is the
    // file from its first byte. Nothing may be appended between this and the top level.
    store<std::int64_t>(bytes.data() + entry + 56, static_cast<std::int64_t>(bytes.size()));
    const std::size_t section = bytes.size();
    // The top level: each block's count of characters, first entry and first key's length, then
    // the first keys.
    for (std::size_t key = 0; key < keys; key += blockKeys) {
        const std::size_t end = std::min(key + blockKeys, keys);
        append(bytes, static_cast<std::uint32_t>(keyStarts[end] - keyStarts[key]));
        append(bytes, entryStarts[key]);
        // The length of the block's first key stands here and again in the block itself; readBlock
        // checks that both name the same key.
        append(bytes, snapshot.keyLengths[key]);
    }
    std::vector<char16_t> firsts;
    for (std::size_t key = 0; key < keys; key += blockKeys)
        firsts.insert(firsts.end(), snapshot.characters.begin() + static_cast<std::ptrdiff_t>(keyStarts[key]),
            snapshot.characters.begin() + static_cast<std::ptrdiff_t>(keyStarts[key + 1]));
    appendCharacters(bytes, firsts.data(), firsts.size());
    sealFrom(bytes, section);
    for (std::size_t key = 0; key < keys; key += blockKeys) {
        const std::size_t end = std::min(key + blockKeys, keys);
        const std::size_t start = bytes.size();
        for (std::size_t at = key; at < end; ++at)
            append(bytes, snapshot.keyLengths[at]);
        // The characters of a block's keys run on without separators; only the lengths before them
        // tell where one key ends.
        appendCharacters(bytes, snapshot.characters.data() + keyStarts[key], keyStarts[end] - keyStarts[key]);
        for (std::size_t at = key; at < end; ++at)
            append(bytes, snapshot.counts[at]);
        sealFrom(bytes, start);
    }
    // The runs divide the entries without regard to keys, so a key's records may begin in one run
    // and end in the next.
    for (std::size_t run = 0; run < snapshot.records.size(); run += kRunRecords) {
        const std::size_t start = bytes.size();
        for (std::size_t at = run; at < std::min<std::size_t>(run + kRunRecords, snapshot.records.size()); ++at)
            append(bytes, snapshot.records[at]);
        sealFrom(bytes, start);
    }
    // Only now is the length known. open checks it against the least and most for the counts, and
    // readTop then checks it exactly.
    store<std::int64_t>(bytes.data() + entry + 64, static_cast<std::int64_t>(bytes.size() - section));
}

// Writes the file's bytes to a temporary name renamed over `path`; false (the temporary then removed)
// when that cannot be done. A file cut short by a crash fails its checksums and is made anew: it
// needs no sync.
bool writeIndexBytes(const vokString& path, const std::vector<std::uint8_t>& bytes)
{
    // The temporary stands beside the target under a longer name, so the file at `path` is left
    // alone until the new one is complete and closed.
    const vokString written = path + u"new";
    plat::HANDLE handle = plat::INVALID_HANDLE_VALUE;
    bool done = createFile(&handle, written, 0) && writeExactly(handle, bytes.data(), static_cast<std::int64_t>(bytes.size()));
    if (handle != plat::INVALID_HANDLE_VALUE)
        done = closeFile(handle) && done;
    // The rename comes after the close and only if every step before it succeeded.
    done = done && moveFile(written, path, 0);
    if (!done)
        removeLeftover(written);
    return done;
}
}

IndexFile::~IndexFile()
{
    close();
}

void IndexFile::close()
{
    // Drops the directory, the kept blocks and the kept runs along with the handle. Pointers got
    // from topOf, blockOf or untakenIndex end here.
    if (m_handle != plat::INVALID_HANDLE_VALUE)
        releaseFile(m_handle);
    m_handle = plat::INVALID_HANDLE_VALUE;
    m_chains.clear();
    m_indexes.clear();
    m_taken = 0;
    m_keptBlockBytes = 0;
    m_lastBlock.reset();
    m_runs.clear();
}

void IndexFile::open(const vokString& path, const std::uint8_t* dataHeader, std::int64_t dataLength)
{
    // Whatever was open goes first, so every early return below leaves an object with no entries,
    // in which lookups find nothing. A missing, mismatched or damaged file is not reported as an
    // error: the indexes are then made from the records.
    close();
    if (!openFile(&m_handle, path, 0)) {
        m_handle = plat::INVALID_HANDLE_VALUE;
        return;
    }
    // Its sections are read one at a time where the reads want them: what the host would read
    // ahead of each, more in a larger file, is never used.
    (void)plat::setReadAhead(m_handle, false);
    m_size = fileSize(m_handle);
    m_dataLength = dataLength;
    // The directory's head and, in most files, all of it in one read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::clamp<std::int64_t>(m_size, 0, kFirstRead)));
    const std::uint8_t* head = bytes.data();
    bool whole = m_size >= kDirectoryHeader && readExactlyAt(m_handle, 0, bytes.data(), std::ssize(bytes))
        && std::memcmp(head, kMagic, sizeof kMagic) == 0 && load<std::int64_t>(head + kLengthField) == dataLength;
    for (int field = 0; whole && field < 4; ++field)
        whole = load<std::int64_t>(head + kBindingField + field * 8) == stamp(dataHeader, kStampFields[field]);
    // The counts stay 0 unless the head was read and matches, so the directory's size below is not
    // worked out from bytes that were not checked. Ten chains and five indexes give 64 + 240 + 360
    // = 664 bytes, well within the first read.
    const std::uint32_t chains = whole ? load<std::uint32_t>(head + kChainCountField) : 0;
    const std::uint32_t indexes = whole ? load<std::uint32_t>(head + kIndexCountField) : 0;
    const std::int64_t directory = kDirectoryHeader + std::int64_t { chains } * kChainEntrySize + std::int64_t { indexes } * kIndexEntrySize;
    whole = whole && chains <= kMostEntries && indexes <= kMostEntries && directory <= m_size;
    if (whole) {
        const std::int64_t read = std::ssize(bytes);
        // Cuts the buffer to the directory or grows it for the rest. The resize may move the
        // bytes, so `head` must not be used from here on.
        bytes.resize(static_cast<std::size_t>(directory));
        if (directory > read)
            whole = readExactlyAt(m_handle, read, bytes.data() + read, directory - read);
    }
    if (whole) {
        const auto stated = load<std::uint64_t>(bytes.data() + kDirectoryChecksum);
        // The checksum was computed with its own field zero, so the stated value is set aside and
        // the field zeroed before the sum is compared.
        std::memset(bytes.data() + kDirectoryChecksum, 0, kChecksumSize);
        whole = checksum(bytes.data(), bytes.size()) == stated;
    }
    if (!whole) {
        close();
        return;
    }
    const std::uint8_t* at = bytes.data() + kDirectoryHeader;
    for (std::uint32_t index = 0; whole && index < chains; ++index, at += kChainEntrySize) {
        ChainEntry entry { load<std::int64_t>(at), load<std::uint32_t>(at + 8), load<std::uint32_t>(at + 12), load<std::int64_t>(at + 16) };
        // The table must fit the data file, and the section must begin after the directory and end
        // inside this file. The product is taken in 64 bits, as 4 times a 32-bit count may pass 32
        // bits.
        whole = blockFits(entry.table, kTableSize, dataLength) && entry.section >= directory
            && entry.section + std::int64_t { entry.records } * 4 + kChecksumSize <= m_size;
        m_chains.push_back(entry);
    }
    for (std::uint32_t index = 0; whole && index < indexes; ++index, at += kIndexEntrySize) {
        IndexEntry entry;
        entry.table = load<std::int64_t>(at);
        entry.column.index = static_cast<int>(load<std::int32_t>(at + 8));
        entry.column.offset = static_cast<int>(load<std::int32_t>(at + 12));
        entry.column.size = static_cast<int>(load<std::int32_t>(at + 16));
        entry.covered = load<std::uint32_t>(at + 20);
        entry.lastCovered = load<std::int64_t>(at + 24);
        entry.keys = load<std::uint32_t>(at + 32);
        entry.characters = load<std::uint32_t>(at + 36);
        entry.entries = load<std::uint32_t>(at + 40);
        entry.stale = load<std::uint32_t>(at + 44);
        entry.firstCharacters = load<std::uint32_t>(at + 48);
        entry.section = load<std::int64_t>(at + 56);
        // The counts are bounded before the sizes made of them are used to reserve memory or to
        // place reads. An index that covers no records must say -1 for its last one; another must
        // name an offset that fits the data file.
        entry.size = load<std::int64_t>(at + 64);
        // A column of the table's row (the close reads the records' fields through it).
        whole = blockFits(entry.table, kTableSize, dataLength) && entry.column.index >= 0 && entry.column.index < kMaxColumns
            && entry.column.offset >= 0 && entry.column.size > 0 && entry.keys <= kMostEntries && entry.characters <= kMostEntries
            && entry.entries <= kMostEntries && entry.covered <= kMostEntries && entry.firstCharacters <= entry.characters
            && entry.section >= directory && entry.size >= leastSectionSize(entry.keys, entry.characters, entry.firstCharacters, entry.entries)
            && entry.size <= mostSectionSize(entry.keys, entry.characters, entry.firstCharacters, entry.entries) && entry.section + entry.size <= m_size
            && (entry.covered == 0 ? entry.lastCovered == -1 : recordFits(entry.lastCovered, dataLength));
        m_indexes.push_back(std::move(entry));
    }
    // One bad entry discards the whole directory, including the entries already added above.
    if (!whole)
        close();
}

bool IndexFile::readSection(std::int64_t offset, std::int64_t size, Section* section)
{
    // The size includes the 8 bytes of checksum, so a section of no records has size 8 and is
    // valid.
    if (!holds() || size < kChecksumSize || size % 4 != 0 || offset < 0 || offset + size > m_size)
        return false;
    // Not cleared first: every word is read.
    section->words = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(size / 4));
    if (!readExactlyAt(m_handle, offset, section->words.get(), size))
        return false;
    // The buffer is made of 32-bit words, so callers can read the numbers straight from it; only
    // the checksum looks at it as bytes.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(section->words.get());
    std::size_t body = static_cast<std::size_t>(size) - kChecksumSize;
    if (checksum(bytes, body) != load<std::uint64_t>(bytes + body))
        return false;
    // Counts the words without the checksum, and is set only once the bytes have passed, so
    // iteration over the section stops at its last real word.
    section->count = body / 4;
    return true;
}

bool IndexFile::chain(std::int64_t table, std::vector<std::int64_t>* records)
{
    records->clear();
    auto found = std::find_if(m_chains.begin(), m_chains.end(), [&](const ChainEntry& entry) { return entry.table == table; });
    Section words;
    // The section's size follows from the directory's count, so a wrong count makes the checksum
    // fail.
    if (found == m_chains.end() || !readSection(found->section, std::int64_t { found->records } * 4 + kChecksumSize, &words))
        return false;
    // Oldest first, every link points back: the offsets ascend, inside the data file.
    records->reserve(words.count);
    bool ascending = true;
    // Starting from 0 with a strict comparison also refuses an offset of 0.
    std::uint32_t previous = 0;
    for (std::uint32_t record : words) {
        ascending = ascending && record > previous;
        previous = record;
        records->push_back(record);
    }
    // As the offsets ascend, the first and the last being inside the data file puts all the others
    // inside it too. On failure the list is emptied, so that a caller does not get part of a
    // chain.
    if (!ascending || (words.count > 0 && (!recordFits(records->front(), m_dataLength) || !recordFits(records->back(), m_dataLength)))) {
        records->clear();
        return false;
    }
    return true;
}

bool IndexFile::readTop(const IndexEntry& entry, Top* top)
{
    const std::int64_t blocks = blockCount(entry.keys);
    Section words;
    if (!readSection(entry.section, topSize(entry.keys, entry.firstCharacters), &words))
        return false;
    // The numbers must fit one another (the checksum found them as they were written): each
    // block's first key no longer than its characters and the column, the first keys ascending, each
    // key with entries, and the section's size what the blocks and the runs take.
    const std::uint32_t* at = words.begin();
    // Keys are a column's text, trimmed and folded character by character, so none is longer than
    // the column.
    const auto widest = static_cast<std::uint32_t>(entry.column.size);
    top->blockCharacters.resize(static_cast<std::size_t>(blocks));
    // The two lists of starts have one element more than there are blocks. The last one closes the
    // last block's range, so that block needs no case of its own later.
    top->entriesBefore.resize(static_cast<std::size_t>(blocks) + 1);
    top->firstStarts.resize(static_cast<std::size_t>(blocks) + 1);
    top->blockOffsets.resize(static_cast<std::size_t>(blocks));
    top->blocks.clear();
    // One empty place for each block; blockOf fills them as blocks are read.
    top->blocks.resize(static_cast<std::size_t>(blocks));
    std::uint64_t characters = 0;
    // Block offsets are not stored. They are found by adding up the block sizes from the end of
    // the top level, which works only because each block's character count stands here.
    std::int64_t offset = entry.section + topSize(entry.keys, entry.firstCharacters);
    top->firstStarts[0] = 0;
    for (std::int64_t block = 0; block < blocks; ++block, at += 3) {
        const std::uint32_t blockCharacters = at[0];
        const std::uint32_t before = at[1];
        const std::uint32_t firstLength = at[2];
        const auto index = static_cast<std::size_t>(block);
        // A block that is not the last has 32 keys with at least one entry each, so the next one's
        // first entry is at least 32 further on: starts of 0, 50, 120 pass, 0, 20 do not. The sums
        // are made in 64 bits so that they cannot wrap round to a small number.
        if (firstLength > widest || firstLength > blockCharacters || top->firstStarts[index] + std::uint64_t { firstLength } > entry.firstCharacters
            || (block == 0 ? before != 0 : before < top->entriesBefore[index - 1] + static_cast<std::uint64_t>(kBlockKeys)))
            return false;
        top->blockCharacters[index] = blockCharacters;
        top->entriesBefore[index] = before;
        top->firstStarts[index + 1] = top->firstStarts[index] + firstLength;
        top->blockOffsets[index] = offset;
        characters += blockCharacters;
        offset += blockSize(keysInBlock(entry.keys, block), blockCharacters);
    }
    top->entriesBefore[static_cast<std::size_t>(blocks)] = entry.entries;
    // The same rule for the last block, which may have fewer keys. With starts 0, 50, 120 and 70
    // keys, the last 6 keys need at least 126 entries in all. An index without keys must have no
    // entries.
    if (blocks == 0 ? entry.entries != 0 : top->entriesBefore[static_cast<std::size_t>(blocks - 1)] + static_cast<std::uint64_t>(keysInBlock(entry.keys, blocks - 1)) > entry.entries)
        return false;
    // After the loop `offset` is the end of the last block, so with the runs added it must land
    // exactly on the section's end.
    if (characters != entry.characters || top->firstStarts[static_cast<std::size_t>(blocks)] != entry.firstCharacters
        || offset + runsSize(entry.entries) != entry.section + entry.size)
        return false;
    // The loop has left `at` behind the last block's numbers, which is where the first keys'
    // characters begin.
    top->firstCharacters.resize(entry.firstCharacters);
    if (entry.firstCharacters)
        std::memcpy(top->firstCharacters.data(), at, std::size_t { entry.firstCharacters } * 2);
    // bound searches these keys by halving, which gives right answers only if they strictly
    // ascend.
    for (std::size_t block = 1; block < top->count(); ++block) {
        if (!(top->first(block - 1) < top->first(block)))
            return false;
    }
    top->runs = offset;
    return true;
}

IndexFile::Top* IndexFile::topOf(IndexEntry& entry)
{
    // Read once and kept in the entry until take moves it out or the file is closed. A failed read
    // is not remembered, so the next call tries again.
    if (entry.top)
        return entry.top.get();
    auto top = std::make_unique<Top>();
    if (!readTop(entry, top.get()))
        return nullptr;
    entry.top = std::move(top);
    return entry.top.get();
}

bool IndexFile::readBlock(const IndexEntry& entry, const Top& top, std::size_t number, Block* block)
{
    const auto keys = static_cast<std::uint32_t>(keysInBlock(entry.keys, static_cast<std::int64_t>(number)));
    const std::uint32_t characters = top.blockCharacters[number];
    Section words;
    if (!readSection(top.blockOffsets[number], blockSize(keys, characters), &words))
        return false;
    const std::uint32_t* at = words.begin();
    // All of the block's lists are assigned or resized, never appended to, because take reads one
    // block after another into the same object.
    block->keyLengths.assign(at, at + keys);
    at += keys;
    block->characters.resize(characters);
    if (characters)
        std::memcpy(block->characters.data(), at, std::size_t { characters } * 2);
    // Steps over the characters with their padding, counted in words: 21 characters take 44 bytes,
    // so 11 words.
    at += paddedCharacters(characters) / 4;
    block->counts.assign(at, at + keys);
    // The block's keys ascending from the first key the top names to below the next block's,
    // made of the characters there are, each with entries, as many as the top says.
    block->keyStarts.resize(std::size_t { keys } + 1);
    block->entryStarts.resize(std::size_t { keys } + 1);
    block->keyStarts[0] = 0;
    // Entry starts count from the beginning of the index, not of the block, so entryStart can
    // return them as they are. Key starts count within the block.
    block->entryStarts[0] = top.entriesBefore[number];
    const auto widest = static_cast<std::uint32_t>(entry.column.size);
    for (std::uint32_t key = 0; key < keys; ++key) {
        const std::uint32_t length = block->keyLengths[key];
        const std::uint32_t count = block->counts[key];
        // A key without entries is refused, since the counts that readTop checked assume at least
        // one each.
        if (length > widest || std::uint64_t { block->keyStarts[key] } + length > characters || count == 0)
            return false;
        block->keyStarts[key + 1] = block->keyStarts[key] + length;
        block->entryStarts[key + 1] = block->entryStarts[key] + count;
        if (key > 0 && !(block->key(key - 1) < block->key(key)))
            return false;
    }
    // The test for keys comes first, as key(0) and key(keys - 1) need one. Together with the order
    // inside each block, these comparisons with the top make the keys ascend over the whole index.
    return keys > 0 && block->keyStarts[keys] == characters && block->entryStarts[keys] == top.entriesBefore[number + 1]
        && block->key(0) == top.first(number) && (number + 1 == top.count() || block->key(keys - 1) < top.first(number + 1));
}

const IndexFile::Block* IndexFile::blockOf(const IndexEntry& entry, Top& top, std::size_t number)
{
    // Gives a block from memory or reads it. The pointer may be to m_lastBlock, which the next
    // block that finds no room replaces, so it is good only until the next call of blockOf.
    if (top.blocks[number])
        return top.blocks[number].get();
    auto block = std::make_unique<Block>();
    if (!readBlock(entry, top, number, block.get()))
        return nullptr;
    const std::int64_t bytes = keptBytes(*block);
    // Blocks are kept until the allowance is full and are not exchanged for newer ones; room comes
    // back only when take removes an index or the file is closed.
    if (m_keptBlockBytes + bytes <= kMostKeptBlockBytes) {
        m_keptBlockBytes += bytes;
        top.blocks[number] = std::move(block);
        return top.blocks[number].get();
    }
    // Past the allowance one block is held just so the caller can use it. It has no place in the
    // top, so asking for it again reads it again.
    m_lastBlock = std::move(block);
    return m_lastBlock.get();
}

bool IndexFile::bound(const IndexEntry& entry, Top& top, std::u16string_view value, bool above, std::size_t* key)
{
    // The keys before the bound are a leading part of them, ascending: the bound lies in the last
    // block whose first key is before it.
    auto before = [&](std::u16string_view text) { return above ? text <= value : text < value; };
    // Finds how many keys come before the bound: those below the value, or with `above` those
    // equal to it as well. For keys a, c, e and the value c this gives 1, or 2 with `above`; for b
    // it gives 1 both times. The first search counts the blocks whose first key is before the
    // bound, using only the top.
    std::size_t blocks = 0;
    for (std::size_t high = top.count(); blocks < high;) {
        const std::size_t middle = (blocks + high) / 2;
        if (before(top.first(middle)))
            blocks = middle + 1;
        else
            high = middle;
    }
    // Not even the first key of all is before the bound, so no block has to be read.
    if (blocks == 0) {
        *key = 0;
        return true;
    }
    const Block* block = blockOf(entry, top, blocks - 1);
    if (!block)
        return false;
    // The block's first key is known to be before the bound, so this ends at 1 or more. If it ends
    // at 32, the key number is that of the next block's first key, which is right. With blocks = 3
    // and within = 5 the result is 2 * 32 + 5 = 69.
    std::size_t within = 0;
    for (std::size_t high = block->keyLengths.size(); within < high;) {
        const std::size_t middle = (within + high) / 2;
        if (before(block->key(middle)))
            within = middle + 1;
        else
            high = middle;
    }
    *key = (blocks - 1) * static_cast<std::size_t>(kBlockKeys) + within;
    return true;
}

bool IndexFile::entryStart(const IndexEntry& entry, Top& top, std::size_t key, std::uint64_t* start)
{
    const std::size_t number = key / static_cast<std::size_t>(kBlockKeys);
    const std::size_t within = key % static_cast<std::size_t>(kBlockKeys);
    // A key number one past the last is allowed, as the end of a range: its entries start where
    // all entries end. The entries of key k are thus those from entryStart(k) to entryStart(k +
    // 1).
    if (key >= entry.keys) {
        *start = entry.entries;
        return true;
    }
    // The top knows where each block's entries start, so key 64 needs no block, while key 69 reads
    // block 2 for its place 5.
    if (within == 0) {
        *start = top.entriesBefore[number];
        return true;
    }
    const Block* block = blockOf(entry, top, number);
    if (!block)
        return false;
    *start = block->entryStarts[within];
    return true;
}

// The range must lie within the index's entries; callers take its ends from entryStart or ask for
// all of them. On failure `into` may be partly written, and callers drop it.
bool IndexFile::readRecords(const IndexEntry& entry, const Top& top, std::uint64_t first, std::uint64_t count, std::uint32_t* into)
{
    constexpr std::size_t kKeptRuns = 64; // of 16 KiB each
    Section run;
    for (std::uint64_t at = first; at < first + count;) {
        const std::int64_t number = static_cast<std::int64_t>(at) / kRunRecords;
        const std::int64_t records = std::min<std::int64_t>(kRunRecords, std::int64_t { entry.entries } - number * kRunRecords);
        // Every run but the last is full, so a run's place follows from its number alone.
        const std::int64_t offset = top.runs + number * (kRunRecords * 4 + kChecksumSize);
        const std::uint64_t within = at - static_cast<std::uint64_t>(number * kRunRecords);
        // Of 9000 entries, the 4000 from 5000 on take 3192 from run 1, beginning at its place 904,
        // and then all 808 of run 2, the last one.
        const std::uint64_t piece = std::min<std::uint64_t>(first + count - at, static_cast<std::uint64_t>(records) - within);
        if (within == 0 && piece == static_cast<std::uint64_t>(records)) {
            // A whole run goes where it is wanted, and is checked there.
            std::uint8_t sum[kChecksumSize];
            auto* bytes = reinterpret_cast<std::uint8_t*>(into + (at - first));
            if (offset + records * 4 + kChecksumSize > m_size || !readExactlyAt(m_handle, offset, bytes, records * 4)
                || !readExactlyAt(m_handle, offset + records * 4, sum, kChecksumSize)
                || checksum(bytes, static_cast<std::size_t>(records * 4)) != load<std::uint64_t>(sum))
                return false;
        } else {
            // The section's offset tells the indexes apart, as run numbers begin at 0 in each.
            auto kept = std::find_if(m_runs.begin(), m_runs.end(),
                [&](const KeptRun& held) { return held.section == entry.section && held.number == number; });
            if (kept == m_runs.end()) {
                // Read and checked before a place is chosen in the kept runs, so a failed read
                // neither adds an empty run nor pushes out a good one.
                if (!readSection(offset, records * 4 + kChecksumSize, &run))
                    return false;
                if (m_runs.size() < kKeptRuns)
                    kept = m_runs.emplace(m_runs.end());
                else
                    kept = std::min_element(m_runs.begin(), m_runs.end(), [](const KeptRun& a, const KeptRun& b) { return a.used < b.used; });
                kept->section = entry.section;
                kept->number = number;
                kept->records.assign(run.begin(), run.end());
            }
            // The clock rises with each use, so the smallest number marks the run unused for
            // longest, which is the one replaced when 64 are kept.
            kept->used = ++m_runClock;
            std::memcpy(into + (at - first), kept->records.data() + within, piece * 4);
        }
        at += piece;
    }
    return true;
}

IndexFile::IndexEntry* IndexFile::untakenIndex(std::int64_t table, const ColumnInfo& column)
{
    // Offset and size must match along with the column's number: keys cut from other bytes of the
    // row would not be those of the column as it is now.
    auto found = std::find_if(m_indexes.begin(), m_indexes.end(), [&](const IndexEntry& entry) {
        return !entry.taken && entry.table == table && entry.column.index == column.index && entry.column.offset == column.offset
            && entry.column.size == column.size;
    });
    return found == m_indexes.end() ? nullptr : &*found;
}

bool IndexFile::take(std::int64_t table, const ColumnInfo& column, ColumnIndexes::Snapshot* snapshot)
{
    IndexEntry* found = untakenIndex(table, column);
    if (!found)
        return false;
    // Set before anything is read, so an index that fails below is not tried again and is not used
    // by the queries here either.
    found->taken = true;
    // The blocks read so far serve the snapshot, and leave the kept ones with it.
    std::unique_ptr<Top> top = std::move(found->top);
    // The top level has moved into this function and its blocks go with it at the return, so their
    // bytes are given back to the allowance now. Without this the allowance would shrink for good
    // with each index taken.
    if (top) {
        for (const auto& block : top->blocks)
            m_keptBlockBytes -= block ? keptBytes(*block) : 0;
    } else {
        top = std::make_unique<Top>();
        if (!readTop(*found, top.get()))
            return false;
    }
    ColumnIndexes::Snapshot saved;
    saved.table = table;
    saved.column = column;
    saved.covered = found->covered;
    saved.lastCovered = found->lastCovered;
    saved.stale = found->stale;
    saved.keyLengths.reserve(found->keys);
    saved.characters.reserve(found->characters);
    saved.counts.reserve(found->keys);
    Block read;
    for (std::size_t number = 0; number < top->count(); ++number) {
        // Blocks that queries had already read are used from memory; the others go through the one
        // `read` block, whose contents are copied before the next is read.
        const Block* block = top->blocks[number].get();
        if (!block && !readBlock(*found, *top, number, &read))
            return false;
        block = block ? block : &read;
        saved.keyLengths.insert(saved.keyLengths.end(), block->keyLengths.begin(), block->keyLengths.end());
        saved.characters.insert(saved.characters.end(), block->characters.begin(), block->characters.end());
        saved.counts.insert(saved.counts.end(), block->counts.begin(), block->counts.end());
    }
    // Not cleared first: every record is read.
    saved.held = std::make_unique_for_overwrite<std::uint32_t[]>(std::max<std::size_t>(found->entries, 1));
    if (!readRecords(*found, *top, 0, found->entries, saved.held.get()))
        return false;
    *snapshot = std::move(saved);
    // Counts only the indexes handed over whole; the snapshot too is left untouched until every
    // part has been read.
    ++m_taken;
    return true;
}

bool IndexFile::keyRange(const IndexEntry& entry, Top& top, const std::vector<PreparedFilter>& filters, std::size_t usable,
    std::size_t* first, std::size_t* end)
{
    *first = 0;
    *end = entry.keys;
    // Narrows the keys from `first` up to but not including `end` by each filter on this column.
    // With keys a, c, e, g, the filters >= c and < g leave first = 1 and end = 3, which is c and
    // e. `usable` must not exceed the number of filters, which both callers see to.
    for (std::size_t at = 0; at < usable; ++at) {
        const PreparedFilter& filter = filters[at];
        if (!indexable(filter) || filter.column.index != entry.column.index)
            continue;
        using Operator = PreparedFilter::Operator;
        std::size_t key = 0;
        // These operators need the first key not below the value. Equal is in both groups, and
        // gets one key or, when the value is not there, an empty range.
        if (filter.op == Operator::Equal || filter.op == Operator::GreaterOrEqual || filter.op == Operator::Less) {
            if (!bound(entry, top, filter.value, false, &key))
                return false;
            if (filter.op == Operator::Less)
                *end = std::min(*end, key);
            else
                *first = std::max(*first, key);
        }
        if (filter.op == Operator::Equal || filter.op == Operator::LessOrEqual || filter.op == Operator::Greater) {
            if (!bound(entry, top, filter.value, true, &key))
                return false;
            if (filter.op == Operator::Greater)
                *first = std::max(*first, key);
            else
                *end = std::min(*end, key);
        }
    }
    *end = std::max(*first, *end);
    // Filters that exclude each other, such as > e and < c, would leave the end before the start;
    // raising it to `first` makes the range empty, so a count taken from it cannot wrap.
    return true;
}

IndexFile::IndexEntry* IndexFile::wholeIndex(std::int64_t table, std::int64_t newest, const ColumnInfo& column, Top** top)
{
    // The chain's entry is needed for its count of records, so a table whose chain was not saved
    // has no usable index here.
    auto chain = std::find_if(m_chains.begin(), m_chains.end(), [&](const ChainEntry& entry) { return entry.table == table; });
    IndexEntry* index = holds() && chain != m_chains.end() ? untakenIndex(table, column) : nullptr;
    // Only an index of every record the table has.
    *top = index && index->lastCovered == newest && index->covered == chain->records ? topOf(*index) : nullptr;
    // An index that covers no records has -1 as its last one, which is no record's offset. When
    // null is returned, the caller reads the records some other way.
    return *top ? index : nullptr;
}

bool IndexFile::candidates(std::int64_t table, std::int64_t newest, const std::vector<PreparedFilter>& filters, std::size_t usable,
    std::vector<std::int64_t>* out)
{
    // Tries the filters in turn, and the first whose index and range can be read settles the
    // answer. False means no answer, with `out` untouched; true with an empty `out` means that no
    // record can pass. The records are only candidates: the index may hold entries from before a
    // record was rewritten, and the other columns' filters have not been applied.
    usable = std::min(usable, filters.size());
    for (std::size_t at = 0; at < usable; ++at) {
        Top* top = nullptr;
        IndexEntry* index = indexable(filters[at]) ? wholeIndex(table, newest, filters[at].column, &top) : nullptr;
        // The keys of the range all the filters on the column allow, as ColumnIndexes::select
        // finds them: only the blocks that hold its ends are read.
        std::size_t first = 0;
        std::size_t end = 0;
        std::uint64_t from = 0;
        std::uint64_t to = 0;
        if (!index || !keyRange(*index, *top, filters, usable, &first, &end) || !entryStart(*index, *top, first, &from)
            || !entryStart(*index, *top, end, &to))
            continue;
        // The entries of all the keys in the range stand next to each other, so one subtraction
        // counts them. With 1000 records covered, 500 entries are used and 501 are not.
        const std::uint64_t count = to - from;
        // A range of most of the table is read whole.
        if (count > index->covered / 2)
            return false;
        std::vector<std::uint32_t> records(static_cast<std::size_t>(count));
        if (!readRecords(*index, *top, from, count, records.data()))
            return false;
        out->assign(records.begin(), records.end());
        // Entries come by key, but candidates are wanted by offset, the chain's order. A rewritten
        // record may stand under two keys of the range, so doubles are removed, which needs the
        // sorting first.
        std::sort(out->begin(), out->end());
        out->erase(std::unique(out->begin(), out->end()), out->end());
        return true;
    }
    return false;
}

bool IndexFile::lastInOrder(std::int64_t table, std::int64_t newest, const ColumnInfo& column, const std::vector<PreparedFilter>& filters,
    std::size_t usable, const std::function<ColumnIndexes::LastStep(std::u16string_view, std::uint32_t)>& step, std::int64_t* last)
{
    *last = -1;
    Top* top = nullptr;
    IndexEntry* index = wholeIndex(table, newest, column, &top);
    std::size_t first = 0;
    std::size_t end = 0;
    // False here, or after the last key, means only that no answer was found in the index; it does
    // not say that the table has no such record.
    if (!index || !keyRange(*index, *top, filters, std::min(usable, filters.size()), &first, &end))
        return false;
    // Down the keys from the greatest of the range, and down each key's records.
    std::vector<std::uint32_t> records;
    // Runs on key - 1 because the numbers are unsigned: counting down to first = 0 must not go
    // below it.
    for (std::size_t key = end; key > first; --key) {
        std::uint64_t from = 0;
        std::uint64_t to = 0;
        if (!entryStart(*index, *top, key - 1, &from) || !entryStart(*index, *top, key, &to))
            return false;
        records.resize(static_cast<std::size_t>(to - from));
        if (!readRecords(*index, *top, from, to - from, records.data()))
            return false;
        // Fetched after both calls of entryStart, since either may replace the block held last,
        // and `text` points into this block while `step` uses it.
        const Block* block = blockOf(*index, *top, (key - 1) / static_cast<std::size_t>(kBlockKeys));
        if (!block)
            return false;
        const std::u16string_view text = block->key((key - 1) % static_cast<std::size_t>(kBlockKeys));
        // A key's records ascend, so going backwards meets the one held last in the chain first,
        // which is the one wanted among rows of equal text.
        for (auto record = records.rbegin(); record != records.rend(); ++record) {
            const ColumnIndexes::LastStep found = step(text, *record);
            if (found == ColumnIndexes::LastStep::Refuse)
                return false;
            if (found == ColumnIndexes::LastStep::Found) {
                *last = *record;
                return true;
            }
        }
    }
    return false;
}

std::int64_t IndexFile::newest(std::int64_t table)
{
    auto found = std::find_if(m_chains.begin(), m_chains.end(), [&](const ChainEntry& entry) { return entry.table == table; });
    // The answers differ: -1 when the table's chain is not known here, 0 when it is known to be
    // empty, otherwise the offset of its last record.
    if (found == m_chains.end())
        return -1;
    if (found->records == 0)
        return 0;
    if (found->newest != 0 && recordFits(found->newest, m_dataLength))
        return found->newest;
    // A file that names none: the section does.
    std::vector<std::int64_t> records;
    // Reads and checks the whole chain for its last element, which the number in the directory
    // otherwise saves.
    return chain(table, &records) && !records.empty() ? records.back() : -1;
}

std::vector<std::int64_t> IndexFile::chainTables() const
{
    std::vector<std::int64_t> tables;
    for (const ChainEntry& entry : m_chains)
        tables.push_back(entry.table);
    return tables;
}

std::vector<std::pair<std::int64_t, ColumnInfo>> IndexFile::untaken() const
{
    std::vector<std::pair<std::int64_t, ColumnInfo>> left;
    for (const IndexEntry& entry : m_indexes) {
        // The indexes no one has taken in this opening, paired in the form that
        // ColumnIndexes::snapshots accepts as `wanted`.
        if (!entry.taken)
            left.emplace_back(entry.table, entry.column);
    }
    return left;
}

bool IndexFile::write(const vokString& path, const std::uint8_t* dataHeader, std::int64_t dataLength, const ChainMap& chains,
    const std::vector<ColumnIndexes::Snapshot>& indexes)
{
    std::vector<std::pair<std::int64_t, const std::vector<std::int64_t>*>> saved;
    for (const auto& chain : chains) {
        const std::int64_t table = chain.first;
        // A short chain is saved all the same when one of its columns is indexed, because
        // wholeIndex compares the index with the chain's entry.
        bool indexed = std::any_of(indexes.begin(), indexes.end(), [&](const auto& index) { return index.table == table; });
        if ((chain.second.size() >= kLeastSavedRecords || indexed) && chain.second.size() <= kMostEntries)
            saved.emplace_back(table, &chain.second);
    }
    // Puts the directory in ascending order of table, whatever order the map gives.
    std::sort(saved.begin(), saved.end());
    // With nothing to save, a file from before must not stay behind, so it is removed, and that
    // counts as success.
    if (saved.empty() && indexes.empty()) {
        remove(path);
        return true;
    }
    std::vector<std::uint8_t> bytes(kMagic, kMagic + sizeof kMagic);
    for (int field : kStampFields)
        append<std::int64_t>(bytes, stamp(dataHeader, field));
    append<std::int64_t>(bytes, dataLength);
    append<std::uint32_t>(bytes, static_cast<std::uint32_t>(saved.size()));
    append<std::uint32_t>(bytes, static_cast<std::uint32_t>(indexes.size()));
    // Holds the place of the checksum as zero, the state in which the directory is summed.
    append<std::uint64_t>(bytes, 0);
    const std::size_t chainEntries = bytes.size();
    // Room for every directory entry is made before the first section is appended, so the
    // sections' offsets are final when they are stored. The entries are filled in as their
    // sections are written.
    bytes.resize(chainEntries + saved.size() * kChainEntrySize + indexes.size() * kIndexEntrySize);
    const std::size_t directory = bytes.size();

    for (std::size_t index = 0; index < saved.size(); ++index) {
        std::size_t entry = chainEntries + index * kChainEntrySize;
        const std::vector<std::int64_t>& records = *saved[index].second;
        store<std::int64_t>(bytes.data() + entry, saved[index].first);
        store<std::uint32_t>(bytes.data() + entry + 8, static_cast<std::uint32_t>(records.size()));
        // Lets newest answer without reading the section. An empty chain stores 0, and newest
        // looks at the count first.
        store<std::uint32_t>(bytes.data() + entry + 12, records.empty() ? 0 : static_cast<std::uint32_t>(records.back()));
        store<std::int64_t>(bytes.data() + entry + 16, static_cast<std::int64_t>(bytes.size()));
        std::size_t start = bytes.size();
        for (std::int64_t record : records)
            append<std::uint32_t>(bytes, static_cast<std::uint32_t>(record));
        sealFrom(bytes, start);
    }
    for (std::size_t index = 0; index < indexes.size(); ++index)
        appendIndexSection(bytes, chainEntries + saved.size() * kChainEntrySize + index * kIndexEntrySize, indexes[index]);
    // Must come after all sections, since writing them fills in the directory entries that this
    // sum covers.
    std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(directory));
    store<std::uint64_t>(bytes.data() + kDirectoryChecksum, checksum(head.data(), head.size()));
    if (!writeIndexBytes(path, bytes)) {
        // The file left at `path` would be one from an earlier state, so it is removed as well.
        remove(path);
        return false;
    }
    return true;
}

void IndexFile::remove(const vokString& path)
{
    if (hostFileExists(path))
        removeLeftover(path);
}

void IndexFile::seal(std::vector<std::uint8_t>* file)
{
    // Recomputes in place every checksum of an index file held in memory, finding the sections by
    // the numbers in its bytes. Those numbers are not assumed to be right: a section that does not
    // lie inside the bytes is passed over.
    std::vector<std::uint8_t>& bytes = *file;
    if (bytes.size() < kDirectoryHeader)
        return;
    const std::uint64_t chains = load<std::uint32_t>(bytes.data() + kChainCountField);
    const std::uint64_t indexes = load<std::uint32_t>(bytes.data() + kIndexCountField);
    const std::uint64_t directory = kDirectoryHeader + chains * kChainEntrySize + indexes * kIndexEntrySize;
    if (directory > bytes.size())
        return;
    const auto size = static_cast<std::int64_t>(bytes.size());
    auto sealSection = [&](std::int64_t offset, std::int64_t length) {
        // Comparing the offset with size - length, rather than adding the two, keeps a huge offset
        // from overflowing.
        if (offset >= 0 && length >= kChecksumSize && offset <= size - length)
            store<std::uint64_t>(bytes.data() + offset + length - kChecksumSize, checksum(bytes.data() + offset, static_cast<std::size_t>(length - kChecksumSize)));
    };
    const std::uint8_t* at = bytes.data() + kDirectoryHeader;
    for (std::uint64_t index = 0; index < chains; ++index, at += kChainEntrySize)
        sealSection(load<std::int64_t>(at + 16), std::int64_t { load<std::uint32_t>(at + 8) } * 4 + kChecksumSize);
    for (std::uint64_t index = 0; index < indexes; ++index, at += kIndexEntrySize) {
        const std::int64_t keys = load<std::uint32_t>(at + 32);
        const std::int64_t entries = load<std::uint32_t>(at + 40);
        const std::int64_t section = load<std::int64_t>(at + 56);
        const std::int64_t top = topSize(keys, load<std::uint32_t>(at + 48));
        sealSection(section, top);
        // The blocks where the top places them, as far as the file goes.
        std::int64_t offset = section + top;
        // Ends as soon as the offset passes the end, so a huge key count does not make it run on.
        // Each block's size depends on its character count in the top, as in readTop.
        for (std::int64_t block = 0; block < blockCount(keys) && section >= 0 && offset <= size; ++block) {
            const std::int64_t field = section + block * kTopBlockSize;
            const std::int64_t characters = field >= 0 && field + 4 <= size ? load<std::uint32_t>(bytes.data() + field) : 0;
            const std::int64_t length = blockSize(keysInBlock(keys, block), characters);
            sealSection(offset, length);
            offset += length;
        }
        for (std::int64_t run = 0; run * kRunRecords < entries && section >= 0 && offset <= size; ++run) {
            const std::int64_t length = std::min(kRunRecords, entries - run * kRunRecords) * 4 + kChecksumSize;
            sealSection(offset, length);
            offset += length;
        }
    }
    // The directory comes last, and with its field zeroed first, because open sums it in that
    // state.
    store<std::uint64_t>(bytes.data() + kDirectoryChecksum, 0);
    store<std::uint64_t>(bytes.data() + kDirectoryChecksum, checksum(bytes.data(), static_cast<std::size_t>(directory)));
}

bool ColumnIndexes::takeSaved(CachedFile& data, const Chain& chain, Index* index)
{
    Snapshot saved;
    // Asking uses the saved index up: take marks it as taken even if it fails. On false, indexFor
    // builds the index from the records, and build first clears whatever was moved into it here.
    if (!m_saved || !m_saved->take(index->table, index->column, &saved))
        return false;
    // The index read the oldest records of the chain as it stands now.
    if (saved.covered > chain.size() || (saved.covered > 0 && chain[saved.covered - 1] != saved.lastCovered))
        return false;
    // The saved characters become the pool as they are. All entries of a key point to the same
    // piece of it, where read gives each entry a piece of its own.
    index->pool = std::move(saved.characters);
    index->sorted.clear();
    const std::uint32_t* record = saved.held ? saved.held.get() : saved.records.data();
    std::size_t entries = 0;
    for (std::uint32_t count : saved.counts)
        entries += count;
    index->sorted.reserve(entries);
    index->recent.clear();
    // Entries stand by key, then record: the records of a key ascend.
    std::uint32_t key = 0;
    bool ascending = true;
    for (std::size_t at = 0; at < saved.keyLengths.size(); ++at) {
        std::uint32_t previous = 0;
        for (std::uint32_t count = 0; count < saved.counts[at]; ++count) {
            ascending = ascending && *record > previous;
            previous = *record;
            // Key lengths 2, 3 with counts 2, 1 and records 100, 180, 140 give the entries (100,
            // 0, 2), (180, 0, 2) and (140, 2, 3): record, place in the pool, length.
            index->sorted.push_back({ *record++, key, saved.keyLengths[at] });
        }
        key += saved.keyLengths[at];
    }
    // merge and the searches rely on entries ordered by key and then by record. The order of the
    // keys was checked when their blocks were read; this covers the records.
    if (!ascending)
        return false;
    index->covered = saved.covered;
    index->lastCovered = saved.lastCovered;
    index->stale = saved.stale;
    // Every record written in place in this opening is read again (m_touched holds them all
    // while saved indexes are to be had).
    index->touchedSeen = 0;
    // Also reads the records added to the chain since the index was saved, and builds the index
    // anew if too many of its entries are stale.
    return catchUp(data, chain, index);
}

void ColumnIndexes::snapshots(CachedFile& data, const std::function<const Chain*(std::int64_t)>& chainOf,
    const std::vector<std::pair<std::int64_t, ColumnInfo>>& wanted, std::vector<Snapshot>* out)
{
    out->clear();
    // Saved indexes that were not used are taken up first, so that they are brought up to date and
    // saved again with the others. One whose table has no chain, or which cannot be taken, is left
    // out.
    for (const auto& [table, column] : wanted) {
        const Chain* chain = chainOf(table);
        auto fresh = std::make_unique<Index>();
        fresh->table = table;
        fresh->column = column;
        if (chain && takeSaved(data, *chain, fresh.get()))
            m_indexes.push_back(std::move(fresh));
    }
    for (const auto& index : m_indexes) {
        const Chain* chain = chainOf(index->table);
        // An index that cannot be brought up to the chain's end is skipped and the others still go
        // out. Saving it would leave out records that its covered count claims.
        if (!chain || !catchUp(data, *chain, index.get()) || index->covered > UINT32_MAX)
            continue;
        // Only `sorted` is gone through below, so the entries still waiting in `recent` must be
        // moved there first.
        merge(index.get());
        Snapshot snapshot;
        snapshot.table = index->table;
        snapshot.column = index->column;
        snapshot.covered = index->covered;
        snapshot.lastCovered = index->lastCovered;
        snapshot.stale = index->stale;
        // A view into the index's pool, which nothing changes during the loop.
        std::u16string_view previous;
        for (const Entry& entry : index->sorted) {
            std::u16string_view key = keyOf(*index, entry);
            // A record read again to the same key stands once.
            if (!snapshot.counts.empty() && key == previous && entry.record == snapshot.records.back())
                continue;
            // The test for no counts is needed when the first key is the empty text, which equals
            // the initial `previous` and would otherwise get no key of its own. Entries (ab, 100),
            // (ab, 180), (cde, 140) give lengths 2, 3, counts 2, 1 and the characters abcde.
            if (snapshot.counts.empty() || key != previous) {
                snapshot.keyLengths.push_back(static_cast<std::uint32_t>(key.size()));
                snapshot.characters.insert(snapshot.characters.end(), key.begin(), key.end());
                snapshot.counts.push_back(0);
                previous = key;
            }
            ++snapshot.counts.back();
            snapshot.records.push_back(entry.record);
        }
        out->push_back(std::move(snapshot));
    }
}

}
