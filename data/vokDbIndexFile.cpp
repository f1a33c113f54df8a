// The file engine's index file, and the column indexes as it keeps them (the INDEX FILE format
// and rule 19 of FileDbInternal.h).

#include "data/FileDbIndexFile.h"

#include "framework/FileHelpers.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace filedb {

namespace {

constexpr char kMagic[8] = { 'V', 'O', 'K', 'I', 'N', 'D', 'X', '1' };
constexpr int kBindingField = 8; // id, tag, committed count, change count
constexpr int kLengthField = 40;
constexpr int kChainCountField = 48;
constexpr int kIndexCountField = 52;
constexpr int kDirectoryChecksum = 56;
constexpr int kDirectoryHeader = 64;
// What an opening reads first: the directory of a file of a few tables and indexes.
constexpr std::int64_t kFirstRead = 4096;
constexpr int kChainEntrySize = 24;
constexpr int kIndexEntrySize = 64;
constexpr int kChecksumSize = 8;
// More than any data file of 2^31 bytes can have.
constexpr std::uint32_t kMostEntries = 1u << 24;
// Chains shorter than this are walked at their first use: saving them would not pay.
constexpr std::size_t kLeastSavedRecords = 256;

constexpr int kStampFields[4] = { kHeaderDatabaseId, kHeaderCommitTag, kHeaderCommittedCount, kHeaderChangeCount };

// Appends a number to the file being built.
template <typename T>
void append(std::vector<std::uint8_t>& bytes, T value)
{
    std::size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    store(bytes.data() + at, value);
}

// FNV-1a over 8-byte words in four lanes (each lane every fourth word, the rest byte by byte in
// the first), then the lanes over each other: the sections are large, and this keeps their
// check far below the cost of reading the records.
std::uint64_t checksum(const std::uint8_t* bytes, std::size_t count)
{
    constexpr std::uint64_t kPrime = 0x100000001B3ULL;
    std::uint64_t lanes[4] = { 0xCBF29CE484222325ULL, 0x84222325CBF29CE4ULL, 0x9CE484222325CBF2ULL, 0x2325CBF29CE48422ULL };
    std::size_t at = 0;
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
    return readNumber(header, field, kHeaderStampWidth);
}

bool readAt(plat::HANDLE handle, std::int64_t offset, void* buffer, std::int64_t count)
{
    return seekTo(handle, offset) && readExactly(handle, buffer, count);
}

// A record offset as a data file of that length can hold it.
bool recordFits(std::int64_t offset, std::int64_t dataLength)
{
    return blockFits(offset, kRecordHeaderSize, dataLength);
}

// The records of an index stand in runs of this many, each with its checksum, so that a read of
// a few keys reads and checks only the runs that hold their records.
constexpr std::int64_t kRunRecords = 4096;

std::int64_t indexHeadSize(std::int64_t keys, std::int64_t units)
{
    return keys * 4 + (units * 2 + 3) / 4 * 4 + keys * 4 + kChecksumSize;
}

std::int64_t indexSectionSize(std::int64_t keys, std::int64_t units, std::int64_t entries)
{
    return indexHeadSize(keys, units) + entries * 4 + (entries + kRunRecords - 1) / kRunRecords * kChecksumSize;
}

}

IndexFile::~IndexFile()
{
    close();
}

void IndexFile::close()
{
    if (m_handle != plat::INVALID_HANDLE_VALUE)
        releaseFile(m_handle);
    m_handle = plat::INVALID_HANDLE_VALUE;
    m_chains.clear();
    m_indexes.clear();
    m_taken = 0;
    m_largeHead.reset();
    m_runs.clear();
}

void IndexFile::open(const vokString& path, const std::uint8_t* dataHeader, std::int64_t dataLength)
{
    close();
    if (!openFile(&m_handle, path, 0)) {
        m_handle = plat::INVALID_HANDLE_VALUE;
        return;
    }
    m_size = fileSize(m_handle);
    m_dataLength = dataLength;
    // The directory's head and, in most files, all of it in one read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::clamp<std::int64_t>(m_size, 0, kFirstRead)));
    const std::uint8_t* head = bytes.data();
    bool whole = m_size >= kDirectoryHeader && readAt(m_handle, 0, bytes.data(), std::ssize(bytes))
        && std::memcmp(head, kMagic, sizeof kMagic) == 0 && load<std::int64_t>(head + kLengthField) == dataLength;
    for (int field = 0; whole && field < 4; ++field)
        whole = load<std::int64_t>(head + kBindingField + field * 8) == stamp(dataHeader, kStampFields[field]);
    const std::uint32_t chains = whole ? load<std::uint32_t>(head + kChainCountField) : 0;
    const std::uint32_t indexes = whole ? load<std::uint32_t>(head + kIndexCountField) : 0;
    const std::int64_t directory = kDirectoryHeader + std::int64_t { chains } * kChainEntrySize + std::int64_t { indexes } * kIndexEntrySize;
    whole = whole && chains <= kMostEntries && indexes <= kMostEntries && directory <= m_size;
    if (whole) {
        const std::int64_t read = std::ssize(bytes);
        bytes.resize(static_cast<std::size_t>(directory));
        if (directory > read)
            whole = readAt(m_handle, read, bytes.data() + read, directory - read);
    }
    if (whole) {
        const auto stated = load<std::uint64_t>(bytes.data() + kDirectoryChecksum);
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
        entry.units = load<std::uint32_t>(at + 36);
        entry.entries = load<std::uint32_t>(at + 40);
        entry.stale = load<std::uint32_t>(at + 44);
        entry.section = load<std::int64_t>(at + 48);
        entry.size = load<std::int64_t>(at + 56);
        whole = blockFits(entry.table, kTableSize, dataLength) && entry.keys <= kMostEntries && entry.units <= kMostEntries
            && entry.entries <= kMostEntries && entry.covered <= kMostEntries && entry.section >= directory
            && entry.size == indexSectionSize(entry.keys, entry.units, entry.entries) && entry.section + entry.size <= m_size
            && (entry.covered == 0 ? entry.lastCovered == -1 : recordFits(entry.lastCovered, dataLength));
        m_indexes.push_back(entry);
    }
    if (!whole)
        close();
}

bool IndexFile::readSection(std::int64_t offset, std::int64_t size, Section* section)
{
    if (!holds() || size < kChecksumSize || size % 4 != 0 || offset < 0 || offset + size > m_size)
        return false;
    // Not cleared first: every word is read.
    section->words = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(size / 4));
    if (!readAt(m_handle, offset, section->words.get(), size))
        return false;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(section->words.get());
    std::size_t body = static_cast<std::size_t>(size) - kChecksumSize;
    if (checksum(bytes, body) != load<std::uint64_t>(bytes + body))
        return false;
    section->count = body / 4;
    return true;
}

bool IndexFile::chain(std::int64_t table, std::vector<std::int64_t>* records)
{
    records->clear();
    auto found = std::find_if(m_chains.begin(), m_chains.end(), [&](const ChainEntry& entry) { return entry.table == table; });
    Section words;
    if (found == m_chains.end() || !readSection(found->section, std::int64_t { found->records } * 4 + kChecksumSize, &words))
        return false;
    // Oldest first, every link points back: the offsets ascend, inside the data file.
    records->reserve(words.count);
    bool ascending = true;
    std::uint32_t previous = 0;
    for (std::uint32_t record : words) {
        ascending = ascending && record > previous;
        previous = record;
        records->push_back(record);
    }
    if (!ascending || (words.count > 0 && (!recordFits(records->front(), m_dataLength) || !recordFits(records->back(), m_dataLength)))) {
        records->clear();
        return false;
    }
    return true;
}

bool IndexFile::readHead(const IndexEntry& entry, Head* head)
{
    Section words;
    if (!readSection(entry.section, indexHeadSize(entry.keys, entry.units), &words))
        return false;
    const std::uint32_t* at = words.begin();
    head->keyLengths.assign(at, at + entry.keys);
    at += entry.keys;
    head->units.resize(entry.units);
    if (entry.units)
        std::memcpy(head->units.data(), at, std::size_t { entry.units } * 2);
    at += (std::size_t { entry.units } * 2 + 3) / 4;
    head->counts.assign(at, at + entry.keys);
    // The numbers must fit one another (the checksum found them as they were written): the keys
    // ascending, made of the units there are, each with entries.
    head->keyStarts.resize(std::size_t { entry.keys } + 1);
    head->entryStarts.resize(std::size_t { entry.keys } + 1);
    const std::uint32_t* lengths = head->keyLengths.data();
    const std::uint32_t* counts = head->counts.data();
    const char16_t* units = head->units.data();
    std::uint64_t* keyStart = head->keyStarts.data();
    std::uint64_t* entryStart = head->entryStarts.data();
    keyStart[0] = 0;
    entryStart[0] = 0;
    const auto widest = static_cast<std::uint32_t>(entry.column.size);
    std::u16string_view previous;
    for (std::uint32_t key = 0; key < entry.keys; ++key) {
        const std::uint32_t length = lengths[key];
        const std::uint32_t count = counts[key];
        if (length > widest || keyStart[key] + length > entry.units || count == 0 || entryStart[key] + count > entry.entries)
            return false;
        const std::u16string_view text(units + keyStart[key], length);
        if (key > 0 && !(previous < text))
            return false;
        previous = text;
        keyStart[key + 1] = keyStart[key] + length;
        entryStart[key + 1] = entryStart[key] + count;
    }
    return keyStart[entry.keys] == entry.units && entryStart[entry.keys] == entry.entries;
}

const IndexFile::Head* IndexFile::headOf(IndexEntry& entry)
{
    // The keys of a date column over years are a few thousand: a read of a day's rows reads them
    // once per opening, not once per read.
    constexpr std::int64_t kMostKeptHead = 1 << 20;
    if (entry.head)
        return entry.head.get();
    auto head = std::make_shared<Head>();
    if (!readHead(entry, head.get()))
        return nullptr;
    if (indexHeadSize(entry.keys, entry.units) <= kMostKeptHead) {
        entry.head = std::move(head);
        return entry.head.get();
    }
    m_largeHead = std::move(head);
    return m_largeHead.get();
}

bool IndexFile::readRecords(const IndexEntry& entry, std::uint64_t first, std::uint64_t count, std::uint32_t* into)
{
    constexpr std::size_t kKeptRuns = 64; // of 16 KiB each
    const std::int64_t runs = indexHeadSize(entry.keys, entry.units);
    Section run;
    for (std::uint64_t at = first; at < first + count;) {
        const std::int64_t number = static_cast<std::int64_t>(at) / kRunRecords;
        const std::int64_t records = std::min<std::int64_t>(kRunRecords, std::int64_t { entry.entries } - number * kRunRecords);
        const std::int64_t offset = entry.section + runs + number * (kRunRecords * 4 + kChecksumSize);
        const std::uint64_t within = at - static_cast<std::uint64_t>(number * kRunRecords);
        const std::uint64_t piece = std::min<std::uint64_t>(first + count - at, static_cast<std::uint64_t>(records) - within);
        if (within == 0 && piece == static_cast<std::uint64_t>(records)) {
            // A whole run goes where it is wanted, and is checked there.
            std::uint8_t sum[kChecksumSize];
            auto* bytes = reinterpret_cast<std::uint8_t*>(into + (at - first));
            if (offset + records * 4 + kChecksumSize > m_size || !readAt(m_handle, offset, bytes, records * 4)
                || !readAt(m_handle, offset + records * 4, sum, kChecksumSize)
                || checksum(bytes, static_cast<std::size_t>(records * 4)) != load<std::uint64_t>(sum))
                return false;
        } else {
            auto kept = std::find_if(m_runs.begin(), m_runs.end(),
                [&](const KeptRun& held) { return held.section == entry.section && held.number == number; });
            if (kept == m_runs.end()) {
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
            kept->used = ++m_runClock;
            std::memcpy(into + (at - first), kept->records.data() + within, piece * 4);
        }
        at += piece;
    }
    return true;
}

IndexFile::IndexEntry* IndexFile::untakenIndex(std::int64_t table, const ColumnInfo& column)
{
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
    found->taken = true;
    found->head.reset();
    Head head;
    if (!readHead(*found, &head))
        return false;
    ColumnIndexes::Snapshot saved;
    saved.table = table;
    saved.column = column;
    saved.covered = found->covered;
    saved.lastCovered = found->lastCovered;
    saved.stale = found->stale;
    saved.keyLengths = std::move(head.keyLengths);
    saved.units = std::move(head.units);
    saved.counts = std::move(head.counts);
    // Not cleared first: every record is read.
    saved.held = std::make_unique_for_overwrite<std::uint32_t[]>(std::max<std::size_t>(found->entries, 1));
    if (!readRecords(*found, 0, found->entries, saved.held.get()))
        return false;
    *snapshot = std::move(saved);
    ++m_taken;
    return true;
}

bool IndexFile::candidates(std::int64_t table, std::int64_t newest, const std::vector<PreparedFilter>& filters, std::size_t usable,
    std::vector<std::int64_t>* out)
{
    auto chain = std::find_if(m_chains.begin(), m_chains.end(), [&](const ChainEntry& entry) { return entry.table == table; });
    if (!holds() || chain == m_chains.end())
        return false;
    usable = std::min(usable, filters.size());
    for (std::size_t at = 0; at < usable; ++at) {
        const PreparedFilter& filter = filters[at];
        IndexEntry* index = indexable(filter) ? untakenIndex(table, filter.column) : nullptr;
        // Only an index of every record the table has.
        const Head* kept = index && index->lastCovered == newest && index->covered == chain->records ? headOf(*index) : nullptr;
        if (!kept)
            continue;
        const Head& head = *kept;
        // The keys of the range all the filters on the column allow, as ColumnIndexes::select
        // finds them.
        auto keyAt = [&](std::size_t key) { return std::u16string_view(head.units.data() + head.keyStarts[key], head.keyLengths[key]); };
        std::size_t first = 0;
        std::size_t end = head.keyLengths.size();
        for (std::size_t same = 0; same < usable; ++same) {
            const PreparedFilter& other = filters[same];
            if (!indexable(other) || other.column.index != filter.column.index)
                continue;
            std::size_t low = 0;
            for (std::size_t high = head.keyLengths.size(); low < high;) {
                std::size_t middle = (low + high) / 2;
                if (keyAt(middle) < other.value)
                    low = middle + 1;
                else
                    high = middle;
            }
            // Each key stands once.
            const std::size_t atOrAbove = low;
            const std::size_t above = atOrAbove < head.keyLengths.size() && keyAt(atOrAbove) == other.value ? atOrAbove + 1 : atOrAbove;
            using Operator = PreparedFilter::Operator;
            if (other.op == Operator::Equal || other.op == Operator::GreaterOrEqual)
                first = std::max(first, atOrAbove);
            if (other.op == Operator::Greater)
                first = std::max(first, above);
            if (other.op == Operator::Equal || other.op == Operator::LessOrEqual)
                end = std::min(end, above);
            if (other.op == Operator::Less)
                end = std::min(end, atOrAbove);
        }
        end = std::max(first, end);
        const std::uint64_t from = head.entryStarts[first];
        const std::uint64_t count = head.entryStarts[end] - from;
        // A range of most of the table is read whole.
        if (count > chain->records / 2)
            return false;
        std::vector<std::uint32_t> records(static_cast<std::size_t>(count));
        if (!readRecords(*index, from, count, records.data()))
            return false;
        out->assign(records.begin(), records.end());
        std::sort(out->begin(), out->end());
        out->erase(std::unique(out->begin(), out->end()), out->end());
        return true;
    }
    return false;
}

std::int64_t IndexFile::newest(std::int64_t table)
{
    auto found = std::find_if(m_chains.begin(), m_chains.end(), [&](const ChainEntry& entry) { return entry.table == table; });
    if (found == m_chains.end())
        return -1;
    if (found->records == 0)
        return 0;
    if (found->newest != 0 && recordFits(found->newest, m_dataLength))
        return found->newest;
    // A file of before names none: the section does.
    std::vector<std::int64_t> records;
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
        bool indexed = std::any_of(indexes.begin(), indexes.end(), [&](const auto& index) { return index.table == table; });
        if ((chain.second.size() >= kLeastSavedRecords || indexed) && chain.second.size() <= kMostEntries)
            saved.emplace_back(table, &chain.second);
    }
    std::sort(saved.begin(), saved.end());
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
    append<std::uint64_t>(bytes, 0);
    const std::size_t chainEntries = bytes.size();
    bytes.resize(chainEntries + saved.size() * kChainEntrySize + indexes.size() * kIndexEntrySize);
    const std::size_t directory = bytes.size();

    auto seal = [&](std::size_t start) { append<std::uint64_t>(bytes, checksum(bytes.data() + start, bytes.size() - start)); };
    for (std::size_t index = 0; index < saved.size(); ++index) {
        std::size_t entry = chainEntries + index * kChainEntrySize;
        const std::vector<std::int64_t>& records = *saved[index].second;
        store<std::int64_t>(bytes.data() + entry, saved[index].first);
        store<std::uint32_t>(bytes.data() + entry + 8, static_cast<std::uint32_t>(records.size()));
        store<std::uint32_t>(bytes.data() + entry + 12, records.empty() ? 0 : static_cast<std::uint32_t>(records.back()));
        store<std::int64_t>(bytes.data() + entry + 16, static_cast<std::int64_t>(bytes.size()));
        std::size_t start = bytes.size();
        for (std::int64_t record : records)
            append<std::uint32_t>(bytes, static_cast<std::uint32_t>(record));
        seal(start);
    }
    for (std::size_t index = 0; index < indexes.size(); ++index) {
        const ColumnIndexes::Snapshot& snapshot = indexes[index];
        std::size_t entry = chainEntries + saved.size() * kChainEntrySize + index * kIndexEntrySize;
        store<std::int64_t>(bytes.data() + entry, snapshot.table);
        store<std::int32_t>(bytes.data() + entry + 8, snapshot.column.index);
        store<std::int32_t>(bytes.data() + entry + 12, snapshot.column.offset);
        store<std::int32_t>(bytes.data() + entry + 16, snapshot.column.size);
        store<std::uint32_t>(bytes.data() + entry + 20, static_cast<std::uint32_t>(snapshot.covered));
        store<std::int64_t>(bytes.data() + entry + 24, snapshot.lastCovered);
        store<std::uint32_t>(bytes.data() + entry + 32, static_cast<std::uint32_t>(snapshot.keyLengths.size()));
        store<std::uint32_t>(bytes.data() + entry + 36, static_cast<std::uint32_t>(snapshot.units.size()));
        store<std::uint32_t>(bytes.data() + entry + 40, static_cast<std::uint32_t>(snapshot.records.size()));
        store<std::uint32_t>(bytes.data() + entry + 44, static_cast<std::uint32_t>(std::min<std::size_t>(snapshot.stale, UINT32_MAX)));
        store<std::int64_t>(bytes.data() + entry + 48, static_cast<std::int64_t>(bytes.size()));
        store<std::int64_t>(bytes.data() + entry + 56,
            indexSectionSize(static_cast<std::int64_t>(snapshot.keyLengths.size()), static_cast<std::int64_t>(snapshot.units.size()),
                static_cast<std::int64_t>(snapshot.records.size())));
        std::size_t start = bytes.size();
        for (std::uint32_t length : snapshot.keyLengths)
            append(bytes, length);
        std::size_t units = bytes.size();
        bytes.resize(units + (snapshot.units.size() * 2 + 3) / 4 * 4, 0);
        if (!snapshot.units.empty())
            std::memcpy(bytes.data() + units, snapshot.units.data(), snapshot.units.size() * 2);
        for (std::uint32_t count : snapshot.counts)
            append(bytes, count);
        seal(start);
        for (std::size_t run = 0; run < snapshot.records.size(); run += kRunRecords) {
            start = bytes.size();
            for (std::size_t at = run; at < std::min<std::size_t>(run + kRunRecords, snapshot.records.size()); ++at)
                append(bytes, snapshot.records[at]);
            seal(start);
        }
    }
    std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(directory));
    store<std::uint64_t>(bytes.data() + kDirectoryChecksum, checksum(head.data(), head.size()));

    // A file cut short by a crash fails its checksums and is made anew; it needs no sync.
    const vokString written = path + u"new";
    plat::HANDLE handle = plat::INVALID_HANDLE_VALUE;
    bool done = createFile(&handle, written, 0) && writeExactly(handle, bytes.data(), static_cast<std::int64_t>(bytes.size()));
    if (handle != plat::INVALID_HANDLE_VALUE)
        done = closeFile(handle) && done;
    done = done && moveFile(written, path, 0);
    if (!done) {
        removeLeftover(written);
        remove(path);
    }
    return done;
}

void IndexFile::remove(const vokString& path)
{
    if (hostFileExists(path))
        removeLeftover(path);
}

void IndexFile::seal(std::vector<std::uint8_t>* file)
{
    std::vector<std::uint8_t>& bytes = *file;
    if (bytes.size() < kDirectoryHeader)
        return;
    const std::uint64_t chains = load<std::uint32_t>(bytes.data() + kChainCountField);
    const std::uint64_t indexes = load<std::uint32_t>(bytes.data() + kIndexCountField);
    const std::uint64_t directory = kDirectoryHeader + chains * kChainEntrySize + indexes * kIndexEntrySize;
    if (directory > bytes.size())
        return;
    auto sealSection = [&](std::int64_t offset, std::int64_t size) {
        if (offset >= 0 && size >= kChecksumSize && offset + size <= static_cast<std::int64_t>(bytes.size()))
            store<std::uint64_t>(bytes.data() + offset + size - kChecksumSize, checksum(bytes.data() + offset, static_cast<std::size_t>(size - kChecksumSize)));
    };
    const std::uint8_t* at = bytes.data() + kDirectoryHeader;
    for (std::uint64_t index = 0; index < chains; ++index, at += kChainEntrySize)
        sealSection(load<std::int64_t>(at + 16), std::int64_t { load<std::uint32_t>(at + 8) } * 4 + kChecksumSize);
    for (std::uint64_t index = 0; index < indexes; ++index, at += kIndexEntrySize) {
        const std::int64_t section = load<std::int64_t>(at + 48);
        const std::int64_t head = indexHeadSize(load<std::uint32_t>(at + 32), load<std::uint32_t>(at + 36));
        const std::int64_t entries = load<std::uint32_t>(at + 40);
        sealSection(section, head);
        for (std::int64_t run = 0; run * kRunRecords < entries; ++run)
            sealSection(section + head + run * (kRunRecords * 4 + kChecksumSize),
                std::min(kRunRecords, entries - run * kRunRecords) * 4 + kChecksumSize);
    }
    store<std::uint64_t>(bytes.data() + kDirectoryChecksum, 0);
    store<std::uint64_t>(bytes.data() + kDirectoryChecksum, checksum(bytes.data(), static_cast<std::size_t>(directory)));
}

bool ColumnIndexes::takeSaved(CachedFile& data, const Chain& chain, Index* index)
{
    Snapshot saved;
    if (!m_saved || !m_saved->take(index->table, index->column, &saved))
        return false;
    // The index read the oldest records of the chain as it stands now.
    if (saved.covered > chain.size() || (saved.covered > 0 && chain[saved.covered - 1] != saved.lastCovered))
        return false;
    index->pool = std::move(saved.units);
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
            index->sorted.push_back({ *record++, key, saved.keyLengths[at] });
        }
        key += saved.keyLengths[at];
    }
    if (!ascending)
        return false;
    index->covered = saved.covered;
    index->lastCovered = saved.lastCovered;
    index->stale = saved.stale;
    // Every record written in place in this opening is read again (m_touched holds them all
    // while saved indexes are to be had).
    index->touchedSeen = 0;
    return catchUp(data, chain, index);
}

void ColumnIndexes::snapshots(CachedFile& data, const std::function<const Chain*(std::int64_t)>& chainOf,
    const std::vector<std::pair<std::int64_t, ColumnInfo>>& wanted, std::vector<Snapshot>* out)
{
    out->clear();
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
        if (!chain || !catchUp(data, *chain, index.get()) || index->covered > UINT32_MAX)
            continue;
        merge(index.get());
        Snapshot snapshot;
        snapshot.table = index->table;
        snapshot.column = index->column;
        snapshot.covered = index->covered;
        snapshot.lastCovered = index->lastCovered;
        snapshot.stale = index->stale;
        std::u16string_view previous;
        for (const Entry& entry : index->sorted) {
            std::u16string_view key = keyOf(*index, entry);
            // A record read again to the same key stands once.
            if (!snapshot.counts.empty() && key == previous && entry.record == snapshot.records.back())
                continue;
            if (snapshot.counts.empty() || key != previous) {
                snapshot.keyLengths.push_back(static_cast<std::uint32_t>(key.size()));
                snapshot.units.insert(snapshot.units.end(), key.begin(), key.end());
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
