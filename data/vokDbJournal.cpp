// The rollback journal of the file database (the format and rules 11 to 17 of FileDbInternal.h).

#include "data/FileDbInternal.h"

#include "data/FileDbLimits.h"
#include "framework/FileHelpers.h"
#include "platform/Errors.h"
#include "platform/Files.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <random>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace filedb {

namespace {

constexpr char kMagic[8] = { 'V', 'O', 'K', 'J', 'R', 'N', 'L', '3' };
// A journal of kept units: a series of units committed in one (rule 20). The seventh format is the
// one written; the sixth, left by an earlier version, differs in its runs only (each holds its
// bytes as they are), the fifth in its checksums' fold as well, the fourth in its units' form too.
constexpr char kKeptMagic[8] = { 'V', 'O', 'K', 'J', 'R', 'N', 'L', '7' };
constexpr char kSixthMagic[8] = { 'V', 'O', 'K', 'J', 'R', 'N', 'L', '6' };
constexpr char kFifthMagic[8] = { 'V', 'O', 'K', 'J', 'R', 'N', 'L', '5' };
constexpr char kFourthMagic[8] = { 'V', 'O', 'K', 'J', 'R', 'N', 'L', '4' };
// A journal of the second format (left by an earlier version) is read as this one, but for its
// longer header; its units never end with a commit record.
constexpr char kSecondMagic[8] = { 'V', 'O', 'K', 'J', 'R', 'N', 'L', '2' };
constexpr int kSecondHeaderSize = 568;
constexpr int kSecondPathCharacters = 260;
constexpr char kFirstMagic[8] = { 'V', 'O', 'K', 'J', 'R', 'N', 'L', '1' };
constexpr int kStartLengthField = 8;
constexpr int kNonceField = 16;
constexpr int kIdField = 24;
constexpr int kStartCountField = 32;
constexpr int kPathField = 40;
// In a journal of kept units the path holds 228 characters and the base tag follows it.
constexpr int kKeptPathCharacters = 228;
constexpr int kBaseTagField = 496;
constexpr int kHeaderChecksum = RollbackJournal::kHeaderSize - 8;
constexpr int kEntryStart = 0;
constexpr int kEntryCount = 8;
constexpr int kEntryNumber = 12;
constexpr int kSyncChecksum = 16;
constexpr std::int64_t kSyncMark = -1;
constexpr std::int64_t kCommitMark = -2;
constexpr int kCommitLength = 16;
constexpr int kCommitAppended = 24;
constexpr int kCommitRecordSize = 32; // then a checksum for each entry
// A kept unit: its mark, count of runs, number and the data file's length after it, then its
// runs of bytes written (offset 8, count 4, 0 4, the bytes), then the checksum.
constexpr std::int64_t kUnitMark = -3;
// A unit of the fifth and sixth formats: its mark (-4, 0, its number, 0), its runs, then its end (-5, the
// count of runs, its number, the data file's length after it) and the checksum.
constexpr std::int64_t kOpenUnitMark = -4;
constexpr std::int64_t kUnitEndMark = -5;
constexpr int kUnitHeaderSize = 24;
constexpr int kUnitEndSize = 24;
constexpr int kUnitLength = 16;
constexpr int kBlockHeaderSize = 16;
constexpr int kUnitTrailerSize = 8;
// A series is checkpointed before its journal grows past this; the journal grows in steps.
constexpr std::int64_t kKeptUnitsLimit = 4 << 20;
constexpr std::int64_t kJournalStep = 1 << 20;
// The pieces in which the appended bytes are read for their checksum.
constexpr std::int64_t kChecksumPiece = 1 << 16;
// The header's stamps have at most this many digits.
constexpr int kStampDigits = 18;

bool s_unitsSpill = true;

std::uint64_t fnv(std::uint64_t hash, const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t index = 0; index < count; ++index) {
        hash ^= bytes[index];
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

constexpr std::uint64_t kFnvStart = 0xCBF29CE484222325ULL;

std::uint64_t entryChecksum(std::uint64_t nonce, const std::uint8_t* entry, std::size_t count)
{
    std::uint8_t seed[8];
    store(seed, nonce);
    return fnv(fnv(kFnvStart, seed, sizeof seed), entry, count);
}

// How a checksum folds its bytes: eight at a step in one lane (the commit record, and kept units
// of the fourth and fifth formats), or 32 at a step in four lanes (kept units of the sixth), which
// the processor folds side by side.
enum class Lanes { One, Four };

// Folds bytes in pieces of any size, as contentChecksum does. In one lane the bytes past the last
// whole step of 8 are folded one by one at the end. In four lanes, each lane starts from the hash
// mixed with its seed and folds every fourth word of each step of 32; at the end the lanes are
// folded in turn on the first, then the whole words left, then the bytes left one by one.
class Fold {
public:
    explicit Fold(std::uint64_t hash, Lanes lanes = Lanes::One)
        : m_width(lanes == Lanes::Four ? kFourWidth : 8)
    {
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            m_lanes[lane] = hash ^ kLaneSeeds[lane];
    }
    void add(const std::uint8_t* bytes, std::size_t count)
    {
        // m_held stays below the width here; the bound says so to the optimizer too.
        while (m_held > 0 && m_held < m_width && m_held < sizeof m_tail && count > 0) {
            m_tail[m_held++] = *bytes++;
            --count;
            if (m_held == m_width) {
                fold(m_tail, m_width);
                m_held = 0;
            }
        }
        const std::size_t whole = count / m_width * m_width;
        fold(bytes, whole);
        bytes += whole;
        count -= whole;
        std::memcpy(m_tail + m_held, bytes, count);
        m_held += count;
    }
    std::uint64_t value() const
    {
        std::uint64_t hash = m_lanes[0];
        if (m_width == 8)
            return fnv(hash, m_tail, m_held);
        for (std::size_t lane = 1; lane < kLanes; ++lane)
            hash = step(hash, m_lanes[lane]);
        std::size_t at = 0;
        for (; at + 8 <= m_held; at += 8)
            hash = step(hash, load<std::uint64_t>(m_tail + at));
        return fnv(hash, m_tail + at, m_held - at);
    }

private:
    static constexpr std::size_t kLanes = 4;
    static constexpr std::size_t kFourWidth = 8 * kLanes;
    // Lane 0 starts from the hash itself, so that one lane folds as before lanes.
    static constexpr std::uint64_t kLaneSeeds[kLanes] = { 0, 0x84222325CBF29CE4ULL, 0x9CE484222325CBF2ULL, 0x2325CBF29CE48422ULL };

    static std::uint64_t step(std::uint64_t hash, std::uint64_t word)
    {
        hash ^= word;
        hash *= 0x100000001B3ULL;
        return hash ^ (hash >> 29);
    }
    // Folds count bytes, a multiple of the width.
    void fold(const std::uint8_t* bytes, std::size_t count)
    {
        // In locals: the bytes could alias the members, which would be stored at every step.
        if (m_width == 8) {
            std::uint64_t hash = m_lanes[0];
            for (std::size_t at = 0; at < count; at += 8)
                hash = step(hash, load<std::uint64_t>(bytes + at));
            m_lanes[0] = hash;
            return;
        }
        std::uint64_t first = m_lanes[0];
        std::uint64_t second = m_lanes[1];
        std::uint64_t third = m_lanes[2];
        std::uint64_t fourth = m_lanes[3];
        for (std::size_t at = 0; at < count; at += kFourWidth) {
            first = step(first, load<std::uint64_t>(bytes + at));
            second = step(second, load<std::uint64_t>(bytes + at + 8));
            third = step(third, load<std::uint64_t>(bytes + at + 16));
            fourth = step(fourth, load<std::uint64_t>(bytes + at + 24));
        }
        m_lanes[0] = first;
        m_lanes[1] = second;
        m_lanes[2] = third;
        m_lanes[3] = fourth;
    }

    std::size_t m_width;
    std::uint64_t m_lanes[kLanes];
    std::uint8_t m_tail[kFourWidth] {};
    std::size_t m_held { 0 };
};

// The checksum of bytes folded in one go: of a block as a unit leaves it (the commit record, one
// lane), of a journal's header that starts a series of kept units.
std::uint64_t contentChecksum(std::uint64_t hash, const std::uint8_t* bytes, std::size_t count, Lanes lanes = Lanes::One)
{
    Fold fold(hash, lanes);
    fold.add(bytes, count);
    return fold.value();
}

}

// ---- Compact runs ---------------------------------------------------------------------------

// A compact run is a series of tokens over the run's 16-byte chunks, then the bytes past the last
// whole chunk as they are. A token's top two bits say what its 1 to 64 chunks (its low six bits
// plus one) hold: 0, chunks whose every second byte is 0 (little-endian UTF-16 of characters
// below 256), stored as their other bytes; 1, chunks of 0 bytes only, stored as nothing; 2,
// chunks stored as they are.
namespace compact {

constexpr std::size_t kChunk = 16;
constexpr std::size_t kTokenChunks = 64;
constexpr std::uint8_t kNarrow = 0;
constexpr std::uint8_t kZero = 1;
constexpr std::uint8_t kRaw = 2;

// The kind of the chunk at `at`.
std::uint8_t chunkKind(const std::uint8_t* at)
{
#if defined(__SSE2__)
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const int zeros = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_setzero_si128()));
    return zeros == 0xFFFF ? kZero : (zeros & 0xAAAA) == 0xAAAA ? kNarrow : kRaw;
#else
    constexpr std::uint64_t kHighBytes = 0xFF00FF00FF00FF00ULL;
    const std::uint64_t both = load<std::uint64_t>(at) | load<std::uint64_t>(at + 8);
    return both == 0 ? kZero : (both & kHighBytes) == 0 ? kNarrow : kRaw;
#endif
}

// The even bytes of the narrow chunk at `at`, to `narrow` (8 bytes).
void narrowChunk(const std::uint8_t* at, std::uint8_t* narrow)
{
#if defined(__SSE2__)
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(narrow), _mm_packus_epi16(chunk, chunk));
#else
    // The low bytes of the four 16-bit words of each half.
    auto narrowed = [](std::uint64_t word) {
        word = (word | (word >> 8)) & 0x0000FFFF0000FFFFULL;
        return static_cast<std::uint32_t>(word | (word >> 16));
    };
    store(narrow, narrowed(load<std::uint64_t>(at)));
    store(narrow + 4, narrowed(load<std::uint64_t>(at + 8)));
#endif
}

// The run narrow chunks whose even bytes stand at `narrow`, into `at`.
void widen(const std::uint8_t* narrow, std::uint8_t* at, std::size_t run)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (std::size_t index = 0; index < run; ++index) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(narrow + index * 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at + index * kChunk), _mm_unpacklo_epi8(bytes, zero));
    }
#else
    auto widened = [](std::uint32_t bytes) {
        std::uint64_t word = bytes;
        word = (word | (word << 16)) & 0x0000FFFF0000FFFFULL;
        return (word | (word << 8)) & 0x00FF00FF00FF00FFULL;
    };
    for (std::size_t index = 0; index < run; ++index) {
        store(at + index * kChunk, widened(load<std::uint32_t>(narrow + index * 8)));
        store(at + index * kChunk + 8, widened(load<std::uint32_t>(narrow + index * 8 + 4)));
    }
#endif
}

}

std::size_t compactRun(const std::uint8_t* bytes, std::size_t count, std::vector<std::uint8_t>* into)
{
    using namespace compact;
    const std::size_t chunks = count / kChunk;
    // At worst a token for every chunk; a form no shorter than the bytes is not kept. The form is
    // made in a buffer that keeps its memory: growing `into` would clear every byte first.
    thread_local std::vector<std::uint8_t> made;
    if (made.size() < count + chunks + 1)
        made.resize(count + chunks + 1);
    std::uint8_t* out = made.data();
    std::size_t written = 0;
    // A token for each series of chunks of one kind, at most kTokenChunks of them.
    for (std::size_t chunk = 0; chunk < chunks;) {
        const std::uint8_t kind = chunkKind(bytes + chunk * kChunk);
        const std::size_t first = chunk;
        const std::size_t last = std::min(chunks, chunk + kTokenChunks);
        std::uint8_t* token = out + written++;
        if (kind == kNarrow) {
            do {
                narrowChunk(bytes + chunk * kChunk, out + written);
                written += kChunk / 2;
            } while (++chunk < last && chunkKind(bytes + chunk * kChunk) == kNarrow);
        } else if (kind == kZero) {
            while (++chunk < last && chunkKind(bytes + chunk * kChunk) == kZero) {
            }
        } else {
            while (++chunk < last && chunkKind(bytes + chunk * kChunk) == kRaw) {
            }
            std::memcpy(out + written, bytes + first * kChunk, (chunk - first) * kChunk);
            written += (chunk - first) * kChunk;
        }
        *token = static_cast<std::uint8_t>(kind << 6 | (chunk - first - 1));
    }
    const std::size_t tail = count - chunks * kChunk;
    std::memcpy(out + written, bytes + chunks * kChunk, tail);
    written += tail;
    if (written >= count)
        return 0;
    into->insert(into->end(), out, out + written);
    return written;
}

bool expandRun(const std::uint8_t* stored, std::size_t storedSize, std::uint8_t* into, std::size_t count)
{
    using namespace compact;
    const std::size_t chunks = count / kChunk;
    const std::size_t tail = count - chunks * kChunk;
    std::size_t read = 0;
    for (std::size_t chunk = 0; chunk < chunks;) {
        if (read >= storedSize)
            return false;
        const std::uint8_t token = stored[read++];
        const std::uint8_t kind = token >> 6;
        const std::size_t run = (token & 0x3F) + 1u;
        const std::size_t width = kind == kNarrow ? kChunk / 2 : kind == kRaw ? kChunk : 0;
        if (kind > kRaw || run > chunks - chunk || width * run > storedSize - read)
            return false;
        std::uint8_t* at = into + chunk * kChunk;
        if (kind == kZero) {
            std::memset(at, 0, run * kChunk);
        } else if (kind == kRaw) {
            std::memcpy(at, stored + read, run * kChunk);
        } else {
            widen(stored + read, at, run);
        }
        read += width * run;
        chunk += run;
    }
    if (storedSize - read != tail)
        return false;
    std::memcpy(into + chunks * kChunk, stored + read, tail);
    return true;
}

namespace {

std::uint64_t freshNonce()
{
    static std::mt19937_64 generator(std::random_device {}()
        ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // The system's randomness joins in each time: a process forked from this one would go on
    // with the same generator, and its units would take the nonces, and so the tags, of this
    // one's.
    static std::random_device device;
    return generator() ^ (static_cast<std::uint64_t>(device()) << 32 | device());
}

// A stamp of the database header: its digits up to the terminator, -1 when the field holds
// anything else; a field of 0 bytes (a file made before ids) reads 0.
std::int64_t readStamp(const std::uint8_t* header, int offset)
{
    std::int64_t value = 0;
    for (int index = 0; index < kHeaderStampWidth / 2; ++index) {
        auto digit = static_cast<char16_t>(header[offset + index * 2] | (header[offset + index * 2 + 1] << 8));
        if (digit == 0)
            return value;
        if (digit < u'0' || digit > u'9' || index == kStampDigits)
            return -1;
        value = value * 10 + (digit - u'0');
    }
    return -1;
}

bool cutAt(plat::HANDLE handle, std::int64_t size)
{
    return seekTo(handle, size) && plat::SetEndOfFile(handle);
}

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

// The folder of a file's path, with its separator.
vokString folderOf(const vokString& path)
{
    std::u16string_view text = textView(path);
    std::size_t separator = text.find_last_of(u'\\');
    return toVokString(separator == std::u16string_view::npos ? std::u16string_view() : text.substr(0, separator + 1));
}

// A positive number of at most kStampDigits digits drawn from a random one.
std::int64_t stampOf(std::uint64_t random)
{
    return static_cast<std::int64_t>(random % 999'999'999'999'999'999ULL) + 1;
}

// The checksum of a kept block as the unit leaves it, without the header's close mark: the mark
// is written outside units (before an opening's first write and at its close), so a committed
// unit stays recognised whatever the mark says since.
std::uint64_t keptBlockChecksum(std::int64_t offset, std::uint8_t* bytes, std::size_t count)
{
    const std::int64_t from = std::max<std::int64_t>(offset, kHeaderCloseMark);
    const std::int64_t to = std::min<std::int64_t>(offset + static_cast<std::int64_t>(count), kHeaderCloseMark + kCloseMarkSize);
    if (from < to)
        std::memset(bytes + (from - offset), 0, static_cast<std::size_t>(to - from));
    return contentChecksum(kFnvStart, bytes, count);
}

// An entry of a journal read back: where it stands in the journal, and its block.
struct JournalEntry {
    std::int64_t at;
    std::int64_t offset;
    std::uint32_t size;
};

// 1 when the data file holds every block and appended byte as the commit record says the unit
// left them, 0 when not, -1 when the file cannot be read.
int unitHeld(plat::HANDLE data, const std::vector<std::uint8_t>& commit, const std::vector<JournalEntry>& entries,
    std::int64_t startLength, std::int64_t dataSize)
{
    auto length = load<std::int64_t>(commit.data() + kCommitLength);
    if (length < startLength || length > dataSize)
        return 0;
    std::vector<std::uint8_t> bytes(kChecksumPiece);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const JournalEntry& entry = entries[index];
        if (!readExactlyAt(data, entry.offset, bytes.data(), entry.size))
            return -1;
        if (keptBlockChecksum(entry.offset, bytes.data(), entry.size) != load<std::uint64_t>(commit.data() + kCommitRecordSize + 8 * index))
            return 0;
    }
    std::uint64_t appended = kFnvStart;
    for (std::int64_t from = startLength; from < length; from += kChecksumPiece) {
        auto piece = static_cast<std::size_t>(std::min<std::int64_t>(kChecksumPiece, length - from));
        if (!readExactlyAt(data, from, bytes.data(), static_cast<std::int64_t>(piece)))
            return -1;
        appended = contentChecksum(appended, bytes.data(), piece);
    }
    return appended == load<std::uint64_t>(commit.data() + kCommitAppended) ? 1 : 0;
}

// A journal's header: its marker, the fields both forms share and as much of the data file's
// path as `pathCharacters` holds; the checksum waits for sealHeader.
void fillHeader(std::uint8_t* header, const char (&marker)[8], std::int64_t startLength, std::uint64_t nonce, std::int64_t id,
    std::int64_t startCount, const vokString& path, int pathCharacters)
{
    std::memcpy(header, marker, sizeof marker);
    store(header + kStartLengthField, startLength);
    store(header + kNonceField, nonce);
    store(header + kIdField, id);
    store(header + kStartCountField, startCount);
    std::memcpy(header + kPathField, path.getBuffer(), std::min(path.length(), pathCharacters) * 2);
}

void sealHeader(std::uint8_t* header)
{
    store(header + kHeaderChecksum, fnv(kFnvStart, header, kHeaderChecksum));
}

// A run of a kept unit: where it goes in the data file, its count of bytes, where they stand and
// how many stand there (0: as they are; else in compact form).
struct KeptRun {
    std::int64_t offset;
    std::uint32_t size;
    std::int64_t at;
    std::uint32_t stored;
};

// A journal's bytes, held whole or read from its file through one window, so that a journal of
// any length is read in bounded memory.
class JournalBytes {
public:
    static constexpr std::int64_t kWindow = 1 << 20;

    explicit JournalBytes(std::vector<std::uint8_t>& bytes)
        : m_held(&bytes)
        , m_size(static_cast<std::int64_t>(bytes.size()))
    {
    }
    JournalBytes(plat::HANDLE file, std::int64_t size)
        : m_file(file)
        , m_size(size)
    {
    }
    std::int64_t size() const { return m_size; }
    // True once a read of the file failed.
    bool failed() const { return m_failed; }
    // The count bytes at `at` (at most kWindow), valid until the next call; null when they do not
    // lie inside the journal or cannot be read.
    const std::uint8_t* at(std::int64_t at, std::int64_t count)
    {
        if (at < 0 || count < 0 || count > kWindow || count > m_size - at)
            return nullptr;
        if (m_held)
            return m_held->data() + at;
        if (at < m_from || at + count > m_from + static_cast<std::int64_t>(m_window.size())) {
            m_window.resize(static_cast<std::size_t>(std::min(kWindow, m_size - at)));
            m_from = at;
            if (!readExactlyAt(m_file, at, m_window.data(), static_cast<std::int64_t>(m_window.size()))) {
                m_window.clear();
                m_failed = true;
                return nullptr;
            }
        }
        return m_window.data() + (at - m_from);
    }
    std::uint8_t* held(std::int64_t at) { return m_held->data() + at; }

private:
    std::vector<std::uint8_t>* m_held { nullptr };
    plat::HANDLE m_file { plat::INVALID_HANDLE_VALUE };
    std::int64_t m_size { 0 };
    std::vector<std::uint8_t> m_window;
    std::int64_t m_from { 0 };
    bool m_failed { false };
};

// A unit of a journal of kept units as read: its runs, the data file's length after it, where
// its checksum stands and what it must be.
struct KeptUnit {
    std::vector<KeptRun> runs;
    std::int64_t length { 0 };
    std::int64_t end { 0 };
    std::uint64_t checksum { 0 };
};

// The form of a journal's kept units: the fourth format's, the fifth's (with an end), the sixth's
// (the fifth's folded in four lanes), the seventh's (the sixth's with compact runs).
enum class UnitForm { Fourth, Fifth, Sixth, Seventh };

Lanes lanesOf(UnitForm form)
{
    return form == UnitForm::Sixth || form == UnitForm::Seventh ? Lanes::Four : Lanes::One;
}

// The form of the kept units of a journal whose header is `header` (at least 8 bytes), none
// when it is no journal of kept units.
std::optional<UnitForm> unitFormOf(const std::uint8_t* header)
{
    if (std::memcmp(header, kKeptMagic, sizeof kKeptMagic) == 0)
        return UnitForm::Seventh;
    if (std::memcmp(header, kSixthMagic, sizeof kSixthMagic) == 0)
        return UnitForm::Sixth;
    if (std::memcmp(header, kFifthMagic, sizeof kFifthMagic) == 0)
        return UnitForm::Fifth;
    if (std::memcmp(header, kFourthMagic, sizeof kFourthMagic) == 0)
        return UnitForm::Fourth;
    return std::nullopt;
}

// The unit at `at` of the given form, numbered `number` (any when 0), its checksum chained from
// `checksum`; false when its records do not lie inside the journal or do not form a unit.
bool readUnit(JournalBytes& journal, std::int64_t at, UnitForm form, std::uint32_t number, std::uint64_t checksum, KeptUnit* unit)
{
    const bool ended = form != UnitForm::Fourth; // its end closes the unit
    const Lanes lanes = lanesOf(form);
    unit->runs.clear();
    const std::uint8_t* head = journal.at(at, kUnitHeaderSize);
    if (!head || load<std::int64_t>(head) != (ended ? kOpenUnitMark : kUnitMark) || (number != 0 && load<std::uint32_t>(head + kEntryNumber) != number))
        return false;
    number = load<std::uint32_t>(head + kEntryNumber);
    const auto count = load<std::uint32_t>(head + kEntryCount);
    unit->length = load<std::int64_t>(head + kUnitLength);
    // The fifth and sixth formats fold each record on the checksum of those before; the fourth,
    // the unit in one fold.
    Fold fold(checksum, lanes);
    fold.add(head, kUnitHeaderSize);
    for (std::int64_t next = at + kUnitHeaderSize;;) {
        head = ended || unit->runs.size() < count ? journal.at(next, kBlockHeaderSize) : nullptr;
        if (!head && (ended || unit->runs.size() < count))
            return false;
        if (ended ? load<std::int64_t>(head) == kUnitEndMark : unit->runs.size() == count) {
            if (ended) {
                const std::uint8_t* end = journal.at(next, kUnitEndSize);
                if (!end || load<std::uint32_t>(end + kEntryCount) != unit->runs.size() || load<std::uint32_t>(end + kEntryNumber) != number)
                    return false;
                unit->length = load<std::int64_t>(end + kUnitLength);
                fold = Fold(fold.value(), lanes);
                fold.add(end, kUnitEndSize);
                next += kUnitEndSize;
            }
            unit->end = next;
            unit->checksum = fold.value();
            return journal.at(next, kUnitTrailerSize) != nullptr;
        }
        const auto size = load<std::uint32_t>(head + 8);
        const std::int64_t offset = load<std::int64_t>(head);
        // Only the seventh format has compact runs; earlier ones hold 0 there, never read.
        const std::uint32_t stored = form == UnitForm::Seventh ? load<std::uint32_t>(head + 12) : 0;
        if (stored != 0 && (stored >= size || size > kCompactRunLimit))
            return false;
        const std::int64_t span = stored != 0 ? stored : size;
        if (journal.size() - next - kBlockHeaderSize < span)
            return false;
        if (ended)
            fold = Fold(fold.value(), lanes);
        fold.add(head, kBlockHeaderSize);
        for (std::int64_t from = 0; from < span;) {
            const std::int64_t piece = std::min<std::int64_t>(JournalBytes::kWindow, span - from);
            const std::uint8_t* bytes = journal.at(next + kBlockHeaderSize + from, piece);
            if (!bytes)
                return false;
            fold.add(bytes, static_cast<std::size_t>(piece));
            from += piece;
        }
        // A compact run that does not expand to its count is no run.
        if (stored != 0) {
            std::uint8_t expanded[kCompactRunLimit];
            const std::uint8_t* bytes = journal.at(next + kBlockHeaderSize, span);
            if (!bytes || !expandRun(bytes, stored, expanded, size))
                return false;
        }
        unit->runs.push_back({ offset, size, next + kBlockHeaderSize, stored });
        next += kBlockHeaderSize + span;
    }
}

// A series of kept units as its journal's header names it, and the data file's stamps.
struct KeptSeries {
    std::int64_t startLength;
    std::int64_t startCount;
    std::uint64_t nonce;
    std::int64_t baseTag;
    UnitForm form;
};
struct DataStamps {
    std::int64_t tag;
    std::int64_t committed;
    std::int64_t count;
    std::int64_t size;
};

enum class RunsHeld { Yes, No, DataUnreadable, JournalUnreadable };

// The count bytes (at most a window) at `offset` of a painted run as the unit leaves them, in the
// journal or expanded into `scratch`; null when the journal cannot be read.
const std::uint8_t* paintedBytes(JournalBytes& bytes, const PaintedRun& run, std::int64_t offset, std::int64_t count,
    std::vector<std::uint8_t>* scratch)
{
    if (run.stored == 0)
        return bytes.at(run.at + (offset - run.origin), count);
    const std::uint8_t* stored = bytes.at(run.at, run.stored);
    scratch->resize(run.count);
    if (!stored || !expandRun(stored, run.stored, scratch->data(), run.count))
        return nullptr;
    return scratch->data() + (offset - run.origin);
}

// Whether the data file, `dataSize` bytes long, holds every byte as the runs leave it, but for the
// close mark and the tag, which are written outside units.
RunsHeld dataFileHolds(plat::HANDLE data, JournalBytes& bytes, const PaintedRuns& runs, std::int64_t dataSize)
{
    std::vector<std::uint8_t> current;
    std::vector<std::uint8_t> wanted;
    std::vector<std::uint8_t> expanded;
    for (const auto& [start, run] : runs) {
        const std::int64_t end = run.end;
        if (end > dataSize)
            return RunsHeld::No;
        for (std::int64_t offset = start; offset < end;) {
            const std::int64_t piece = std::min(JournalBytes::kWindow, end - offset);
            current.resize(static_cast<std::size_t>(piece));
            if (!readExactlyAt(data, offset, current.data(), piece))
                return RunsHeld::DataUnreadable;
            const std::uint8_t* journaled = paintedBytes(bytes, run, offset, piece, &expanded);
            if (!journaled)
                return RunsHeld::JournalUnreadable;
            wanted.assign(journaled, journaled + piece);
            for (auto [from, width] : { std::pair { kHeaderCloseMark, kCloseMarkSize }, std::pair { kHeaderCommitTag, kHeaderStampWidth } }) {
                const std::int64_t first = std::clamp<std::int64_t>(from - offset, 0, piece);
                const std::int64_t last = std::clamp<std::int64_t>(from + width - offset, 0, piece);
                std::fill(wanted.begin() + first, wanted.begin() + last, 0);
                std::fill(current.begin() + first, current.begin() + last, 0);
            }
            if (wanted != current)
                return RunsHeld::No;
            offset += piece;
        }
    }
    return RunsHeld::Yes;
}

// Rule 20: the whole units of a journal of kept units go to the data file, the last image of
// each block, then its length; a series the data file already holds takes nothing.
JournalState applyKeptUnits(plat::HANDLE journal, plat::HANDLE data, const KeptSeries& series, const DataStamps& stamps,
    std::string* why, bool empty)
{
    auto answer = [&](JournalState state, std::string text) {
        *why = std::move(text);
        return state;
    };
    const std::int64_t size = fileSize(journal);
    if (size < RollbackJournal::kHeaderSize)
        return answer(JournalState::Unreadable, "the rollback journal cannot be read");
    JournalBytes bytes(journal, size);
    auto unreadable = [&] { return answer(JournalState::Unreadable, "the rollback journal cannot be read"); };
    auto emptied = [&](JournalState state) {
        if (empty && !(cutAt(journal, 0) && syncFile(journal)))
            return answer(JournalState::Failed, "the rollback journal cannot be emptied");
        return state;
    };

    // The bytes the units leave, by first offset: where the run ends, and where its bytes stand
    // in the journal.
    PaintedRuns runs;
    const std::uint8_t* header = bytes.at(0, RollbackJournal::kHeaderSize);
    if (!header)
        return unreadable();
    std::uint64_t checksum = contentChecksum(kFnvStart, header, RollbackJournal::kHeaderSize, lanesOf(series.form));
    std::uint32_t units = 0;
    std::int64_t length = series.startLength;
    std::int64_t at = RollbackJournal::kHeaderSize;
    // A unit that does not check ends the series: its write was cut short, and nothing relied on it.
    KeptUnit unit;
    while (readUnit(bytes, at, series.form, units + 1, checksum, &unit)) {
        const std::uint8_t* stored = bytes.at(unit.end, kUnitTrailerSize);
        if (unit.length < length || unit.length > kMaxFileSize
            || !std::all_of(unit.runs.begin(), unit.runs.end(),
                [&](const KeptRun& run) { return run.offset >= 0 && run.size > 0 && run.offset + run.size <= unit.length; })
            || !stored || load<std::uint64_t>(stored) != unit.checksum)
            break;
        for (const KeptRun& run : unit.runs)
            paintRun(&runs, run.offset, run.offset + run.size, run.at, run.stored);
        checksum = unit.checksum;
        length = unit.length;
        ++units;
        at = unit.end + kUnitTrailerSize;
    }
    if (bytes.failed())
        return unreadable();
    // No unit checks, and the data file shows none of the series: nothing was committed.
    if (units == 0 && stamps.count <= series.startCount && stamps.committed <= series.startCount)
        return emptied(JournalState::Empty);

    // A data file that holds every byte as the units leave it holds the series: nothing to write.
    bool held = false;
    if (units > 0) {
        const RunsHeld found = dataFileHolds(data, bytes, runs, stamps.size);
        if (found == RunsHeld::DataUnreadable)
            return answer(JournalState::Unreadable, "the database file cannot be read");
        if (found == RunsHeld::JournalUnreadable)
            return unreadable();
        held = found == RunsHeld::Yes;
    }
    if (held)
        return emptied(JournalState::Committed);

    // Else the data file must be the series' own: its tag the series' or the one it started
    // from, its counts those of the series' units.
    auto replaced = [&](const std::string& detail) {
        return answer(JournalState::Mismatched, "was written for another state of this database (" + detail
                + "): the database file was replaced, restored from a backup for instance, after the journal was left");
    };
    if (stamps.tag != stampOf(series.nonce) && stamps.tag != series.baseTag)
        return replaced("change " + number(series.startCount) + " and later, the file holds change " + number(stamps.count) + " of another session");
    if (stamps.count > series.startCount + units || stamps.committed > series.startCount + units)
        return answer(JournalState::Damaged, "is damaged or cut short (it ends at byte " + number(static_cast<std::int64_t>(at)) + ", after "
                + number(units) + " saved changes, while the database file shows change " + number(stamps.count - series.startCount) + ")");
    std::vector<std::uint8_t> expanded;
    for (const auto& [start, run] : runs) {
        const std::int64_t end = run.end;
        for (std::int64_t offset = start; offset < end;) {
            const std::int64_t piece = std::min(JournalBytes::kWindow, end - offset);
            const std::uint8_t* journaled = paintedBytes(bytes, run, offset, piece, &expanded);
            if (!journaled)
                return answer(JournalState::Failed, "the rollback journal could not be read again");
            if (!writeExactlyAt(data, offset, journaled, piece))
                return answer(JournalState::Failed, "a write to the database file failed");
            offset += piece;
        }
    }
    if (!cutAt(data, length) || !syncFile(data))
        return answer(JournalState::Failed, "a write to the database file failed");
    return emptied(JournalState::Completed);
}

}

void setUnitsSpill(bool spill)
{
    s_unitsSpill = spill;
}

std::int64_t newDatabaseId()
{
    return stampOf(freshNonce());
}

void raiseChangeCount(std::uint8_t* header)
{
    std::int64_t count = std::max<std::int64_t>(readStamp(header, kHeaderChangeCount), 0) + 1;
    writeNumber(header, kHeaderCommitTag, kHeaderStampWidth, 0);
    writeNumber(header, kHeaderCommittedCount, kHeaderStampWidth, count);
    writeNumber(header, kHeaderChangeCount, kHeaderStampWidth, count);
}

RollbackJournal::~RollbackJournal()
{
    if (m_handle != plat::INVALID_HANDLE_VALUE)
        releaseFile(m_handle);
}

void RollbackJournal::attach(const vokString& path, const vokString& dataPath, plat::HANDLE handle)
{
    m_journalSize = -1;
    m_path = path;
    m_dataPath = dataPath;
    m_handle = handle;
    m_open = false;
    m_started = false;
    m_pending = false;
    m_syncFailed = false;
    m_end = 0;
    m_units = 0;
    m_unitsEnd = 0;
}

bool RollbackJournal::detach()
{
    m_journalSize = -1;
    // A spent journal holds no unit either; kept units count until the data file is synced.
    bool empty = !m_started && !m_pending && m_units == 0;
    // The file is there only while this journal holds it: found by the opening, or made since.
    bool gone = m_path.length() == 0 || m_handle == plat::INVALID_HANDLE_VALUE;
    if (m_handle != plat::INVALID_HANDLE_VALUE)
        releaseFile(m_handle);
    m_handle = plat::INVALID_HANDLE_VALUE;
    // A journal that still holds a unit (a rollback that could not finish) stays for the next
    // open to complete. The name of an empty one goes for good.
    if (empty && !gone) {
        if (deleteFile(m_path))
            gone = plat::flushFolder(folderOf(m_path).getBuffer()) != 0;
        else
            gone = plat::GetLastError() == plat::ERROR_FILE_NOT_FOUND;
    }
    // Closed, the journal names no file: a second close never removes one another opening made.
    m_path = vokString();
    m_pending = false;
    endUnit();
    return gone;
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

void RollbackJournal::endUnit()
{
    m_unitAt = -1;
    m_open = false;
    m_started = false;
    m_syncs = 0;
    m_kept.clear();
    m_images.clear();
    m_buffer.clear();
    m_added = 0;
}

void RollbackJournal::discard()
{
    endUnit();
}

void RollbackJournal::rolledBack(bool emptied)
{
    m_journalSize = -1;
    m_pending = !emptied;
    if (emptied)
        m_end = 0;
    endUnit();
}

bool RollbackJournal::startFile(CachedFile& data)
{
    if (m_handle == plat::INVALID_HANDLE_VALUE) {
        if (!openFileExclusive(&m_handle, m_path, 1)) {
            m_handle = plat::INVALID_HANDLE_VALUE;
            m_why = "the rollback journal " + m_path.toUtf8() + " cannot be created";
            return false;
        }
        // Rule 12: a journal whose name the disk may drop would take back nothing.
        if (!plat::flushFolder(folderOf(m_path).getBuffer())) {
            m_syncFailed = true;
            m_why = "the disk did not confirm the new rollback journal " + m_path.toUtf8();
            return false;
        }
    }
    std::uint8_t stamps[filedb::kHeaderSize - kHeaderDatabaseId];
    if (!data.read(kHeaderDatabaseId, stamps, sizeof stamps)) {
        m_why = "the database header cannot be read";
        return false;
    }
    constexpr int kCommitted = kHeaderCommittedCount - kHeaderDatabaseId;
    constexpr int kCount = kHeaderChangeCount - kHeaderDatabaseId;
    std::int64_t id = readStamp(stamps, 0);
    m_startCount = std::max<std::int64_t>(readStamp(stamps, kCount), 0);
    if (id <= 0 || readStamp(stamps, kCommitted) != m_startCount) {
        // Rule 17: the id is on the disk before a journal names it, and the counts agree.
        if (id <= 0)
            id = newDatabaseId();
        writeNumber(stamps, 0, kHeaderStampWidth, id);
        writeNumber(stamps, kHeaderCommitTag - kHeaderDatabaseId, kHeaderStampWidth, 0);
        writeNumber(stamps, kCommitted, kHeaderStampWidth, m_startCount);
        writeNumber(stamps, kCount, kHeaderStampWidth, m_startCount);
        if (!data.writeUncovered(kHeaderDatabaseId, stamps, sizeof stamps) || !data.sync()) {
            m_why = data.diskFull() ? "the disk is full" : "the database file cannot be given its id";
            return false;
        }
    }
    m_databaseId = id;
    m_syncs = 0;
    m_buffer.clear();
    // A unit that spills keeps no pre-images: nothing of it reaches the data file before its
    // commit's sync (rule 20).
    if (s_unitsSpill)
        return true;
    m_nonce = freshNonce();
    m_buffer.assign(kHeaderSize, 0);
    fillHeader(m_buffer.data(), kMagic, m_startLength, m_nonce, id, m_startCount, m_dataPath, kPathCharacters);
    sealHeader(m_buffer.data());
    m_end = 0;
    m_entries = 0;
    m_added = 0;
    m_syncs = 0;
    m_kept.assign(static_cast<std::size_t>((m_startLength + kBlockSize - 1) / kBlockSize), false);
    m_images.clear();
    // Rule 13: block 0 holds the change count.
    return addEntry(data, 0);
}

bool RollbackJournal::addEntry(CachedFile& data, std::int64_t start)
{
    auto size = static_cast<std::uint32_t>(std::min(kBlockSize, m_startLength - start));
    std::size_t at = m_buffer.size();
    m_buffer.resize(at + kEntryHeaderSize + size + kEntryTrailerSize);
    std::uint8_t* entry = m_buffer.data() + at;
    store(entry + kEntryStart, start);
    store(entry + kEntryCount, size);
    store(entry + kEntryNumber, m_entries + m_added + 1);
    if (!data.read(start, entry + kEntryHeaderSize, size)) {
        m_buffer.resize(at);
        m_why = "the bytes to be replaced cannot be read";
        return false;
    }
    // The checksum waits for the write (writeRecords): a unit committed in one writes no entry.
    m_kept[static_cast<std::size_t>(start / kBlockSize)] = true;
    ++m_added;
    return true;
}

bool RollbackJournal::cover(CachedFile& data, std::int64_t offset, std::int64_t count)
{
    if (!m_started) {
        if (!startFile(data)) {
            m_buffer.clear();
            return false;
        }
        m_started = true;
    }
    if (s_unitsSpill)
        return true;
    // Rule 13: the pre-images wait in memory with the writes they cover, for the next sync.
    std::int64_t end = std::min(offset + count, m_startLength);
    std::int64_t firstBlock = offset / kBlockSize;
    std::int64_t lastBlock = offset < end ? (end - 1) / kBlockSize : firstBlock - 1;
    for (std::int64_t block = firstBlock; block <= lastBlock; ++block) {
        if (!m_kept[static_cast<std::size_t>(block)] && !addEntry(data, block * kBlockSize))
            return false;
    }
    return true;
}

bool RollbackJournal::flush(CachedFile& data, bool commit)
{
    if (!m_started)
        return true;
    // Rule 20: kept units are synced to the data file before a unit's pre-images go over them.
    if (m_syncs == 0 && !checkpoint(data))
        return false;
    // A sync of the journal when there are pre-images to keep; a unit's first always has block 0.
    const bool record = m_added > 0;
    const std::uint32_t number = m_syncs + (record ? 1 : 0);
    // Rule 13: the change count (and at the commit the committed count with the unit's tag, rule
    // 14) goes to block 0 with the writes the sync covers.
    if (record || commit) {
        std::uint8_t stamps[3 * kHeaderStampWidth];
        writeNumber(stamps, 0, kHeaderStampWidth, stampOf(m_nonce));
        writeNumber(stamps, kHeaderStampWidth, kHeaderStampWidth, m_startCount + number);
        writeNumber(stamps, 2 * kHeaderStampWidth, kHeaderStampWidth, m_startCount + number);
        bool staged = commit ? data.writeUncovered(kHeaderCommitTag, stamps, sizeof stamps)
                             : data.writeUncovered(kHeaderChangeCount, stamps + 2 * kHeaderStampWidth, kHeaderStampWidth);
        if (!staged) {
            m_why = "the database header cannot be written";
            return false;
        }
    }
    if (record && !writeRecords(data))
        return false;
    if (!data.writeStaged()) {
        m_why = data.diskFull() ? "the disk is full" : "the database file cannot be written";
        return false;
    }
    return true;
}

bool RollbackJournal::writeRecords(CachedFile& data)
{
    m_journalSize = -1;
    const bool first = m_syncs == 0;
    std::size_t at = m_buffer.size();
    for (std::size_t entry = first ? kHeaderSize : 0; entry < at;) {
        std::uint8_t* bytes = m_buffer.data() + entry;
        auto size = load<std::uint32_t>(bytes + kEntryCount);
        store(bytes + kEntryHeaderSize + size, entryChecksum(m_nonce, bytes, kEntryHeaderSize + size));
        entry += kEntryHeaderSize + size + kEntryTrailerSize;
    }
    // The sync record closes what this write adds (rule 13).
    m_buffer.resize(at + kSyncRecordSize);
    std::uint8_t* record = m_buffer.data() + at;
    store(record + kEntryStart, kSyncMark);
    store(record + kEntryCount, m_entries + m_added);
    store(record + kEntryNumber, m_syncs + 1);
    std::uint64_t checksum = fnv(first ? kFnvStart : m_checksum, m_buffer.data(), at + kSyncChecksum);
    store(record + kSyncChecksum, checksum);

    // Rules 12 and 13: the header and the pre-images are on the disk, in one write and one sync,
    // before the data file takes the writes. The unit's first write goes over what the journal
    // held (a spent unit, rule 14) without cutting it: a cut the disk kept without the write
    // would leave the spent unit cut short. What stays of it after this unit's records fails
    // their checksums.
    bool written = writeExactlyAt(m_handle, m_end, m_buffer.data(), static_cast<std::int64_t>(m_buffer.size()));
    bool disk = !written && plat::GetLastError() == plat::ERROR_DISK_FULL;
    if (written && !syncFile(m_handle)) {
        written = false;
        m_syncFailed = true;
    }
    if (!written) {
        // Records that no sync confirmed may stand only at the journal's end. Where the cut fails
        // they stay beyond it, and their checksums, chained to the records before, refuse them.
        cutAt(m_handle, m_end);
        // The records stay for the next try, without the sync record that would close them.
        m_buffer.resize(at);
        m_why = disk ? "the disk is full" : m_syncFailed ? "the disk did not confirm the rollback journal"
                                                         : "the rollback journal cannot be written";
        return false;
    }
    m_checksum = fnv(checksum, record + kSyncChecksum, kEntryTrailerSize);
    m_end += static_cast<std::int64_t>(m_buffer.size());
    m_entries += m_added;
    ++m_syncs;
    for (std::size_t entry = first ? kHeaderSize : 0; entry < at;) {
        auto start = load<std::int64_t>(m_buffer.data() + entry + kEntryStart);
        auto size = load<std::uint32_t>(m_buffer.data() + entry + kEntryCount);
        const std::uint8_t* bytes = m_buffer.data() + entry + kEntryHeaderSize;
        m_images.emplace_back(start, std::vector<std::uint8_t>(bytes, bytes + size));
        entry += kEntryHeaderSize + size + kEntryTrailerSize;
    }
    m_buffer.clear();
    m_added = 0;
    return true;
}

bool RollbackJournal::finish()
{
    m_journalSize = -1;
    if (m_started) {
        // Rule 14: an empty journal holds no unit. While the cut has not reached the disk, the
        // journal still holds the unit and can take it back.
        if (!cutAt(m_handle, 0)) {
            m_why = "the rollback journal cannot be emptied";
            return false;
        }
        m_end = 0;
        if (!syncFile(m_handle)) {
            m_syncFailed = true;
            m_why = "the disk did not confirm that the rollback journal was emptied";
            return false;
        }
    }
    endUnit();
    return true;
}

bool RollbackJournal::checkpoint(CachedFile& data)
{
    if (m_units == 0)
        return true;
    if (!data.sync()) {
        m_why = "the disk did not confirm the database file";
        return false;
    }
    return retire(data);
}

bool RollbackJournal::retire(CachedFile& data)
{
    if (m_units == 0)
        return true;
    // Rule 20: the spent series' header sector becomes zeros on the disk, the journal keeping its
    // size, before anything is written over it: a later write torn by a power cut then never
    // leaves the spent header before bytes of another unit.
    const std::uint8_t zeros[kHeaderSize] {};
    m_journalSize = -1;
    const bool written = writeExactlyAt(m_handle, 0, zeros, kHeaderSize);
    // A write that failed may have left part of the zeros: the journal is emptied instead. A cut
    // that fails changed nothing, and the next retire tries again.
    if (!written && !cutAt(m_handle, 0)) {
        m_why = "the rollback journal cannot be written";
        return false;
    }
    // The disk holds the spent header, zeros or nothing; after a failed sync no write is taken
    // until the next open (rule 6).
    if (!syncFile(m_handle)) {
        data.refuseWrites();
        m_why = "the disk did not confirm the rollback journal";
        return false;
    }
    settled();
    return true;
}

void RollbackJournal::settled()
{
    m_journalSize = -1;
    m_units = 0;
    m_unitsEnd = 0;
}

bool RollbackJournal::beginUnitRecord(CachedFile& data)
{
    if (m_unitAt >= 0)
        return true;
    if (m_unitsEnd >= kKeptUnitsLimit && !checkpoint(data))
        return false;
    m_unitNext = m_unitsEnd;
    if (m_units == 0) {
        // A series starts from what the disk holds: its tag there is the series' base.
        std::uint8_t tag[kHeaderStampWidth];
        if (!data.sync()) {
            m_why = "the disk did not confirm the database file";
            return false;
        }
        if (!data.read(kHeaderCommitTag, tag, kHeaderStampWidth)) {
            m_why = "the database header cannot be read";
            return false;
        }
        m_series = freshNonce();
        m_buffer.assign(kHeaderSize, 0);
        std::uint8_t* header = m_buffer.data();
        fillHeader(header, kKeptMagic, m_startLength, m_series, m_databaseId, m_startCount, m_dataPath, kKeptPathCharacters);
        store(header + kBaseTagField, std::max<std::int64_t>(readStamp(tag, 0), 0));
        sealHeader(header);
        m_unitsChecksum = contentChecksum(kFnvStart, header, kHeaderSize, Lanes::Four);
        m_unitNext = 0;
    }
    const std::size_t at = m_buffer.size();
    m_buffer.resize(at + kUnitHeaderSize, 0);
    store(m_buffer.data() + at + kEntryStart, kOpenUnitMark);
    store(m_buffer.data() + at + kEntryNumber, m_units + 1);
    m_unitAt = m_unitNext + static_cast<std::int64_t>(at);
    m_unitRuns = 0;
    m_unitChecksum = contentChecksum(m_unitsChecksum, m_buffer.data() + at, kUnitHeaderSize, Lanes::Four);
    return true;
}

void RollbackJournal::addStagedRuns(const CachedFile& data, std::vector<CachedFile::SpilledRun>* runs)
{
    // Each run is cut where a page of the data file ends, so that a compact one expands into one
    // page; one no shorter in compact form stays as it is.
    static_assert(kCompactRunLimit == CachedFile::kPageSize);
    for (const auto& [first, end] : data.stagedRanges()) {
        for (std::int64_t start = first; start < end;) {
            const std::int64_t to = std::min(end, (start / kCompactRunLimit + 1) * kCompactRunLimit);
            const auto count = static_cast<std::size_t>(to - start);
            const std::size_t from = m_buffer.size();
            m_runBytes.resize(count);
            data.copyStaged(start, to, m_runBytes.data());
            m_buffer.resize(from + kBlockHeaderSize);
            const auto stored = static_cast<std::uint32_t>(compactRun(m_runBytes.data(), count, &m_buffer));
            if (stored == 0)
                m_buffer.insert(m_buffer.end(), m_runBytes.begin(), m_runBytes.end());
            std::uint8_t* head = m_buffer.data() + from;
            store(head, start);
            store(head + 8, static_cast<std::uint32_t>(count));
            store(head + 12, stored);
            m_unitChecksum = contentChecksum(m_unitChecksum, head, m_buffer.size() - from, Lanes::Four);
            ++m_unitRuns;
            if (runs)
                runs->push_back({ start, to, m_unitNext + static_cast<std::int64_t>(from + kBlockHeaderSize), stored });
            start = to;
        }
    }
}

bool RollbackJournal::relieve(CachedFile& data)
{
    m_journalSize = -1;
    if (!s_unitsSpill || m_syncs > 0)
        return flush(data, false);
    // Rule 20: the runs so far join the unit's record in the journal, written and not synced:
    // nothing relies on them before the commit's end and sync.
    m_buffer.clear();
    if (!beginUnitRecord(data))
        return false;
    std::vector<CachedFile::SpilledRun> runs;
    addStagedRuns(data, &runs);
    const bool written = writeExactlyAt(m_handle, m_unitNext, m_buffer.data(), static_cast<std::int64_t>(m_buffer.size()));
    if (!written) {
        m_why = plat::GetLastError() == plat::ERROR_DISK_FULL ? "the disk is full" : "the rollback journal cannot be written";
        m_buffer.clear();
        return false;
    }
    m_unitNext += static_cast<std::int64_t>(m_buffer.size());
    m_buffer.clear();
    data.spilled(m_handle, runs);
    return true;
}

bool RollbackJournal::commitInOne(CachedFile& data)
{
    m_buffer.clear();
    if (!beginUnitRecord(data))
        return false;
    // The unit's stamps: the series' tag, and its count committed (rule 20).
    std::uint8_t stamps[3 * kHeaderStampWidth];
    writeNumber(stamps, 0, kHeaderStampWidth, stampOf(m_series));
    writeNumber(stamps, kHeaderStampWidth, kHeaderStampWidth, m_startCount + 1);
    writeNumber(stamps, 2 * kHeaderStampWidth, kHeaderStampWidth, m_startCount + 1);
    if (!data.writeUncovered(kHeaderCommitTag, stamps, sizeof stamps)) {
        m_why = "the database header cannot be written";
        return false;
    }
    const bool spilled = data.hasSpilled();
    std::vector<CachedFile::SpilledRun> runs;
    addStagedRuns(data, spilled ? &runs : nullptr);
    const std::size_t at = m_buffer.size();
    m_buffer.resize(at + kUnitEndSize + kUnitTrailerSize);
    std::uint8_t* end = m_buffer.data() + at;
    store(end + kEntryStart, kUnitEndMark);
    store(end + kEntryCount, m_unitRuns);
    store(end + kEntryNumber, m_units + 1);
    store(end + kUnitLength, data.size());
    const std::uint64_t checksum = contentChecksum(m_unitChecksum, end, kUnitEndSize, Lanes::Four);
    store(end + kUnitEndSize, checksum);

    // One write and one sync, which also covers the runs written ahead; what stays after it of
    // an older series fails its checksums. A journal that must grow grows by a step of zeros at
    // once: a sync of bytes written over is cheaper than one that also records a new length.
    const std::int64_t unitEnd = m_unitNext + static_cast<std::int64_t>(m_buffer.size());
    const std::int64_t journalSize = m_journalSize >= 0 ? m_journalSize : fileSize(m_handle);
    if (journalSize >= 0 && unitEnd > journalSize)
        m_buffer.resize(static_cast<std::size_t>((unitEnd + kJournalStep - 1) / kJournalStep * kJournalStep - m_unitNext), 0);
    bool written = writeExactlyAt(m_handle, m_unitNext, m_buffer.data(), static_cast<std::int64_t>(m_buffer.size()));
    bool disk = !written && plat::GetLastError() == plat::ERROR_DISK_FULL;
    if (written && !syncFile(m_handle)) {
        written = false;
        m_syncFailed = true;
    }
    if (!written) {
        // The record is voided where it stands: no next sync confirms that, but an open that
        // finds it voided finds what the session shows.
        m_voided = false;
        if (m_syncFailed) {
            const std::uint8_t zeros[8] {};
            m_voided = writeExactlyAt(m_handle, m_unitAt, zeros, sizeof zeros);
        }
        m_buffer.clear();
        m_why = disk ? "the disk is full" : m_syncFailed ? "the disk did not confirm the rollback journal" : "the rollback journal cannot be written";
        return false;
    }
    m_journalSize = std::max(journalSize, m_unitNext + static_cast<std::int64_t>(m_buffer.size()));
    m_unitsEnd = unitEnd;
    m_unitsChecksum = checksum;
    ++m_units;
    m_buffer.clear();
    // The unit is durable. The data file takes it unsynced; when it cannot, the pages keep
    // showing it and the next write tries again (else the next open writes it from the journal).
    if (spilled)
        data.spilled(m_handle, runs, true);
    if (!(spilled ? data.writeSpilledRuns() : data.writeStagedRuns()))
        data.keepBehind();
    endUnit();
    return true;
}

bool journalHoldsNothing(plat::HANDLE journal)
{
    const std::int64_t size = fileSize(journal);
    if (size == 0)
        return true;
    std::uint8_t header[RollbackJournal::kHeaderSize];
    const std::int64_t count = std::min<std::int64_t>(size, sizeof header);
    return size > 0 && readExactlyAt(journal, 0, header, count) && std::all_of(header, header + count, [](std::uint8_t byte) { return byte == 0; });
}

void sealKeptUnits(std::vector<std::uint8_t>* journal)
{
    std::vector<std::uint8_t>& bytes = *journal;
    if (bytes.size() < RollbackJournal::kHeaderSize)
        return;
    sealHeader(bytes.data());
    const UnitForm form = unitFormOf(bytes.data()).value_or(UnitForm::Fourth);
    std::uint64_t checksum = contentChecksum(kFnvStart, bytes.data(), RollbackJournal::kHeaderSize, lanesOf(form));
    JournalBytes held(bytes);
    KeptUnit unit;
    for (std::int64_t at = RollbackJournal::kHeaderSize; readUnit(held, at, form, 0, checksum, &unit);) {
        checksum = unit.checksum;
        store(held.held(unit.end), checksum);
        at = unit.end + kUnitTrailerSize;
    }
}

namespace {

// The records of a journal of units written block by block, read and checked in turn up to the
// first defect.
struct JournalRecords {
    std::vector<JournalEntry> entries;
    std::uint32_t syncs { 0 };
    std::size_t wholeEntries { 0 }; // the entries the last whole sync closed
    // The commit record read, and the sync whose record closed it (0 while none did).
    std::vector<std::uint8_t> commit;
    std::uint32_t commitSync { 0 };
    std::string defect; // empty when the records end at the journal's end
    std::int64_t at { 0 }; // where the reading stopped
};

// Every record after the header (of headerSize bytes, the second format's when `second`) of a
// journal of `size` bytes, for a unit that began at startLength under `nonce`; false when the
// journal cannot be read.
bool readJournalRecords(plat::HANDLE journal, std::int64_t size, const std::uint8_t* header, std::int64_t headerSize,
    bool second, std::int64_t startLength, std::uint64_t nonce, JournalRecords* records)
{
    JournalRecords& found = *records;
    std::vector<std::uint8_t> bytes;
    std::uint64_t checksum = fnv(kFnvStart, header, static_cast<std::size_t>(headerSize));
    found.at = headerSize;
    while (found.at < size && found.defect.empty()) {
        std::int64_t rest = size - found.at;
        std::uint8_t head[RollbackJournal::kEntryHeaderSize];
        if (rest < RollbackJournal::kEntryHeaderSize) {
            found.defect = "a record cut short";
            break;
        }
        if (!readExactlyAt(journal, found.at, head, sizeof head))
            return false;
        auto offset = load<std::int64_t>(head + kEntryStart);
        auto count = load<std::uint32_t>(head + kEntryCount);
        auto sequence = load<std::uint32_t>(head + kEntryNumber);
        if (offset == kCommitMark && !second) {
            std::int64_t whole = kCommitRecordSize + 8 * static_cast<std::int64_t>(count);
            if (count != found.entries.size() || sequence != 0 || !found.commit.empty()) {
                found.defect = "a found.commit record that does not close the unit's found.entries";
            } else if (whole > rest) {
                found.defect = "a record cut short";
            } else {
                found.commit.resize(static_cast<std::size_t>(whole));
                if (!readExactlyAt(journal, found.at, found.commit.data(), whole))
                    return false;
                checksum = fnv(checksum, found.commit.data(), found.commit.size());
                found.at += whole;
            }
            continue;
        }
        if (!found.commit.empty() && offset != kSyncMark) {
            found.defect = "a record after the found.commit record";
            break;
        }
        if (offset == kSyncMark) {
            std::uint8_t record[RollbackJournal::kSyncRecordSize];
            if (rest < RollbackJournal::kSyncRecordSize) {
                found.defect = "a record cut short";
            } else if (!readExactlyAt(journal, found.at, record, sizeof record)) {
                return false;
            } else if (count != found.entries.size() || sequence != found.syncs + 1) {
                found.defect = "sync record " + number(sequence) + " after " + number(found.syncs) + " found.syncs and " + number(static_cast<std::int64_t>(found.entries.size())) + " found.entries";
            } else if (load<std::uint64_t>(record + kSyncChecksum) != fnv(checksum, record, kSyncChecksum)) {
                found.defect = "a sync record that does not match the records before it";
            } else {
                checksum = fnv(checksum, record, sizeof record);
                ++found.syncs;
                found.wholeEntries = found.entries.size();
                found.at += RollbackJournal::kSyncRecordSize;
                if (!found.commit.empty())
                    found.commitSync = found.syncs;
            }
            continue;
        }
        std::int64_t whole = RollbackJournal::kEntryHeaderSize + static_cast<std::int64_t>(count) + RollbackJournal::kEntryTrailerSize;
        if (count == 0 || count > RollbackJournal::kBlockSize || offset < 0 || offset % RollbackJournal::kBlockSize != 0
            || offset + count > startLength) {
            found.defect = "an entry outside the data file";
        } else if (sequence != found.entries.size() + 1) {
            found.defect = "entry " + number(sequence) + " where entry " + number(static_cast<std::int64_t>(found.entries.size()) + 1) + " belongs";
        } else if (whole > rest) {
            found.defect = "an entry cut short";
        } else {
            bytes.resize(static_cast<std::size_t>(whole));
            if (!readExactlyAt(journal, found.at, bytes.data(), whole))
                return false;
            std::size_t body = bytes.size() - RollbackJournal::kEntryTrailerSize;
            if (load<std::uint64_t>(bytes.data() + body) != entryChecksum(nonce, bytes.data(), body)) {
                found.defect = "an entry that does not match its checksum";
            } else {
                checksum = fnv(checksum, bytes.data(), bytes.size());
                found.entries.push_back({ found.at, offset, count });
                found.at += whole;
            }
        }
    }
    return true;
}

// Rule 14: a unit whose commit record is whole, and whose every block and appended byte the data
// file holds as the record says, with its tag and count, was committed: the journal is spent
// and takes nothing back (emptied when `empty`). The answer for such a unit; none for another.
std::optional<JournalState> spentUnit(plat::HANDLE journal, plat::HANDLE data, const JournalRecords& records,
    std::int64_t startLength, std::int64_t dataSize, bool empty, std::string* why)
{
    const int holds = unitHeld(data, records.commit, records.entries, startLength, dataSize);
    if (holds == 0)
        return std::nullopt;
    if (holds < 0) {
        *why = "the database file cannot be read";
        return JournalState::Unreadable;
    }
    if (empty && !(cutAt(journal, 0) && syncFile(journal))) {
        *why = "the rollback journal cannot be emptied";
        return JournalState::Failed;
    }
    return JournalState::Committed;
}

// Rule 15: the pre-images of the entries the last whole sync closed go back, the data file is
// cut to its old length and synced; only then is the journal emptied (when `empty`).
JournalState restoreJournalEntries(plat::HANDLE journal, plat::HANDLE data, std::vector<JournalEntry> entries,
    std::size_t wholeEntries, std::int64_t startLength, bool empty, std::string* why)
{
    auto answer = [&](JournalState state, const char* text) {
        *why = text;
        return state;
    };
    // Block 0 goes last: until it is back, the change count still asks a next try for every
    // sync whole.
    auto failed = [&] { return answer(JournalState::Failed, "a write to the database file failed"); };
    std::vector<std::uint8_t> bytes;
    std::stable_partition(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(wholeEntries),
        [](const JournalEntry& entry) { return entry.offset != 0; });
    for (std::size_t index = 0; index < wholeEntries; ++index) {
        const JournalEntry& entry = entries[index];
        bytes.resize(entry.size);
        if (!readExactlyAt(journal, entry.at + RollbackJournal::kEntryHeaderSize, bytes.data(), entry.size))
            return answer(JournalState::Failed, "the rollback journal could not be read again");
        if (!writeExactlyAt(data, entry.offset, bytes.data(), entry.size))
            return failed();
    }
    if (!cutAt(data, startLength) || !syncFile(data))
        return failed();
    if (empty && !(cutAt(journal, 0) && syncFile(journal)))
        return answer(JournalState::Failed, "the rollback journal could not be emptied after it was applied");
    return JournalState::RolledBack;
}

}

JournalState applyJournal(plat::HANDLE journal, plat::HANDLE data, std::string* why, bool empty, bool keepCommitted)
{
    auto answer = [&](JournalState state, std::string text) {
        *why = std::move(text);
        return state;
    };
    auto unreadable = [&] { return answer(JournalState::Unreadable, "the rollback journal cannot be read"); };
    std::int64_t size = fileSize(journal);
    std::int64_t dataSize = fileSize(data);
    if (size < 0 || dataSize < 0)
        return unreadable();
    if (size == 0)
        return JournalState::Empty;
    std::uint8_t header[kSecondHeaderSize];
    if (!readExactlyAt(journal, 0, header, std::min<std::int64_t>(size, sizeof header)))
        return unreadable();
    if (size >= 8 && std::memcmp(header, kFirstMagic, sizeof kFirstMagic) == 0)
        return answer(JournalState::Damaged, "was written by an earlier version of the program, whose journals cannot be checked");
    const bool second = size >= 8 && std::memcmp(header, kSecondMagic, sizeof kSecondMagic) == 0;
    const std::int64_t headerSize = second ? kSecondHeaderSize : RollbackJournal::kHeaderSize;
    const std::optional<UnitForm> form = size >= 8 ? unitFormOf(header) : std::nullopt;
    const bool kept = form.has_value();
    const int pathCharacters = second ? kSecondPathCharacters : kept ? kKeptPathCharacters : RollbackJournal::kPathCharacters;
    std::uint8_t dataHeader[kHeaderSize] {};
    if (dataSize >= kHeaderSize && !readExactlyAt(data, 0, dataHeader, kHeaderSize))
        return answer(JournalState::Unreadable, "the database file cannot be read");
    const std::int64_t dataId = readStamp(dataHeader, kHeaderDatabaseId);
    const std::int64_t tag = readStamp(dataHeader, kHeaderCommitTag);
    const std::int64_t committed = readStamp(dataHeader, kHeaderCommittedCount);
    const std::int64_t dataCount = readStamp(dataHeader, kHeaderChangeCount);

    // Rule 12: a header cut short, or a header sector of 0 bytes only, whatever follows it (a
    // first write whose later sectors the disk kept but not its first; a spent journal whose
    // header was voided, rule 20), holds no unit: no write of a unit reached the data file
    // without its header on the disk, and its change count is still the committed one.
    bool zeros = size < headerSize;
    if (!zeros && !second && !kept && std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        zeros = std::all_of(header, header + RollbackJournal::kHeaderSize, [](std::uint8_t byte) { return byte == 0; });
        if (!zeros)
            return answer(JournalState::Damaged, "is not a rollback journal of this program");
    }
    if (zeros) {
        if (dataCount > committed)
            return answer(JournalState::Damaged, (size < headerSize ? "is cut short (" + number(size) + " bytes, less than its header)"
                                                                    : std::string("has lost its header"))
                    + ", while the database file shows changes that relied on it");
        return cutAt(journal, 0) && syncFile(journal) ? JournalState::Empty : answer(JournalState::Failed, "the rollback journal cannot be emptied");
    }
    if (load<std::uint64_t>(header + headerSize - 8) != fnv(kFnvStart, header, static_cast<std::size_t>(headerSize - 8)))
        return answer(JournalState::Damaged, "is damaged (its header does not match its checksum)");

    // Rule 15: the journal must be this file's, in the state it was written for.
    std::u16string written(static_cast<std::size_t>(pathCharacters), u'\0');
    std::memcpy(written.data(), header + kPathField, written.size() * 2);
    written.resize(std::min(written.find(u'\0'), written.size()));
    auto id = load<std::int64_t>(header + kIdField);
    if (dataSize < kHeaderSize || id <= 0 || dataId != id)
        return answer(JournalState::Mismatched, "was written for another database file (" + toVokString(written).toUtf8() + ")");
    auto startLength = load<std::int64_t>(header + kStartLengthField);
    auto startCount = load<std::int64_t>(header + kStartCountField);
    auto replaced = [&](const std::string& detail) {
        return answer(JournalState::Mismatched, "was written for another state of this database (" + detail
                + "): the database file was replaced, restored from a backup for instance, after the journal was left");
    };
    if (committed < startCount || dataCount < startCount)
        return replaced("change " + number(startCount) + ", the file holds change " + number(std::min(committed, dataCount)));
    if (startLength < kHeaderSize || startLength > dataSize)
        return replaced(number(startLength) + " bytes, the file holds " + number(dataSize));
    auto nonce = load<std::uint64_t>(header + kNonceField);
    if (kept) {
        KeptSeries series { startLength, startCount, nonce, load<std::int64_t>(header + kBaseTagField), *form };
        return applyKeptUnits(journal, data, series, { tag, committed, dataCount, dataSize }, why, empty);
    }

    JournalRecords records;
    if (!readJournalRecords(journal, size, header, headerSize, second, startLength, nonce, &records))
        return unreadable();
    const std::uint32_t syncs = records.syncs;
    // Rule 13: the data file shows how many syncs its writes relied on; those must be whole.
    // What follows them was cut short by a crash before anything relied on it.
    std::int64_t needed = dataCount - startCount;
    if (needed > syncs) {
        std::string where = records.defect.empty() ? "it ends" : "with " + records.defect;
        return answer(JournalState::Damaged, "is damaged or cut short (" + where + " at byte " + number(records.at) + ", after " + number(syncs) + " of the " + number(needed) + " syncs whose changes reached the database file)");
    }
    // Where the tag is this unit's, its commit had begun: its count is one of the unit's syncs.
    if (committed != startCount && !(tag == stampOf(nonce) && committed > startCount && committed <= startCount + syncs))
        return replaced("change " + number(startCount) + ", the file holds change " + number(committed) + " of another unit");

    // A unit whose commit record is whole, with its tag and count, may have been committed.
    if (keepCommitted && records.commitSync != 0 && records.commitSync == syncs && tag == stampOf(nonce) && committed == startCount + syncs
        && dataCount == committed) {
        if (std::optional<JournalState> spent = spentUnit(journal, data, records, startLength, dataSize, empty, why))
            return *spent;
    }

    return restoreJournalEntries(journal, data, std::move(records.entries), records.wholeEntries, startLength, empty, why);
}

}
