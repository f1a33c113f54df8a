#pragma once

// The file engine's index file (INDEX FILE and rule 19 of FileDbInternal.h): the record chains
// and the column indexes that a close left, for an opening of the same state of the data file
// to take instead of walking and reading the records. Included only by the engine's sources.

#include "data/FileDbIndex.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace filedb {

class IndexFile final : public ColumnIndexes::Saved {
public:
    IndexFile() = default;
    IndexFile(const IndexFile&) = delete;
    IndexFile& operator=(const IndexFile&) = delete;
    ~IndexFile() override;

    // Opens the index file at `path` when it was written for this state of the data file (its
    // header and length) and its directory is whole; else holds nothing.
    void open(const vokString& path, const std::uint8_t* dataHeader, std::int64_t dataLength);
    void close();
    bool holds() const { return m_handle != plat::INVALID_HANDLE_VALUE; }

    // The saved chain of the table structure record at `table`, oldest record first; false when
    // none is saved or its section is not whole.
    bool chain(std::int64_t table, std::vector<std::int64_t>* records);
    // ColumnIndexes::Saved: each saved index is taken once.
    bool take(std::int64_t table, const ColumnInfo& column, ColumnIndexes::Snapshot* snapshot) override;
    // The records that may pass the filters (the first `usable` choose), ascending, read from a
    // saved index not taken yet of every record of the table, whose newest record is `newest`:
    // only the part of the index that holds them is read. False when no such index narrows the
    // read; the caller then reads as ColumnIndexes selects. Meant for an opening that has not
    // written (an index taken since, or a row written, is the ColumnIndexes' to follow).
    bool candidates(std::int64_t table, std::int64_t newest, const std::vector<PreparedFilter>& filters, std::size_t usable,
        std::vector<std::int64_t>* out);
    // The last record in the order of the column of the records the filters allow, as
    // ColumnIndexes::lastInOrder finds it, read from a saved index not taken yet of every record
    // of the table: `step` is asked of each entry down from the greatest key of the range, and
    // only the blocks and runs of the keys it is asked of are read. False when no such index
    // serves or `step` refuses or finds none (the caller then reads as ColumnIndexes does).
    bool lastInOrder(std::int64_t table, std::int64_t newest, const ColumnInfo& column, const std::vector<PreparedFilter>& filters,
        std::size_t usable, const std::function<ColumnIndexes::LastStep(std::u16string_view, std::uint32_t)>& step, std::int64_t* last);
    // The newest record of the saved chain of the table structure record at `table` (0 for a
    // chain of no record), -1 when none is saved or it cannot be read.
    std::int64_t newest(std::int64_t table);
    // The tables of the saved chains, and the saved indexes not taken yet.
    std::vector<std::int64_t> chainTables() const;
    std::vector<std::pair<std::int64_t, ColumnInfo>> untaken() const;
    std::size_t taken() const { return m_taken; }

    // Writes the file anew for the data file's header and length, to a temporary name renamed
    // over the old; false (the old one then removed) when it cannot be written.
    static bool write(const vokString& path, const std::uint8_t* dataHeader, std::int64_t dataLength, const ChainMap& chains,
        const std::vector<ColumnIndexes::Snapshot>& indexes);
    static void remove(const vokString& path);
    // Sets the checksums of an index file made by other means (the fuzz target's) to fit its
    // bytes: of every section its directory places inside the file, then of the directory.
    static void seal(std::vector<std::uint8_t>* bytes);

private:
    struct Top;
    struct ChainEntry {
        std::int64_t table { 0 };
        std::uint32_t records { 0 };
        std::uint32_t newest { 0 }; // 0 when the file names none
        std::int64_t section { 0 };
    };
    struct IndexEntry {
        std::int64_t table { 0 };
        ColumnInfo column;
        std::uint32_t covered { 0 };
        std::int64_t lastCovered { -1 };
        std::uint32_t keys { 0 };
        std::uint32_t characters { 0 };
        std::uint32_t entries { 0 };
        std::uint32_t stale { 0 };
        std::uint32_t firstCharacters { 0 }; // of the first keys of the key blocks
        std::int64_t section { 0 };
        std::int64_t size { 0 };
        bool taken { false };
        // The top level as read and checked the first time a read wanted it, with the key blocks
        // read since; kept until the file is closed.
        std::unique_ptr<Top> top;
    };

    // A block of keys of a saved index: their lengths, their characters one after another, their
    // counts of entries, and where each key's characters and entries start (one more start than
    // keys: the ends; the entries' starts counted from the index's first entry).
    struct Block {
        std::vector<std::uint32_t> keyLengths;
        std::vector<char16_t> characters;
        std::vector<std::uint32_t> counts;
        std::vector<std::uint32_t> keyStarts;
        std::vector<std::uint64_t> entryStarts;
        std::u16string_view key(std::size_t at) const { return { characters.data() + keyStarts[at], keyLengths[at] }; }
    };
    // The top level of a saved index: each key block's first key, count of characters and first
    // entry; where each block and the runs of entries stand; the blocks read so far.
    struct Top {
        std::vector<std::uint32_t> blockCharacters;
        std::vector<std::uint64_t> entriesBefore; // one more than blocks: the end
        std::vector<char16_t> firstCharacters;
        std::vector<std::uint32_t> firstStarts; // one more than blocks: the end
        std::vector<std::int64_t> blockOffsets;
        std::int64_t runs { 0 };
        std::vector<std::unique_ptr<Block>> blocks;
        std::size_t count() const { return blockCharacters.size(); }
        std::u16string_view first(std::size_t block) const
        {
            return { firstCharacters.data() + firstStarts[block], firstStarts[block + 1] - firstStarts[block] };
        }
    };
    // A section's 4-byte words, its checksum cut off.
    struct Section {
        std::unique_ptr<std::uint32_t[]> words;
        std::size_t count { 0 };
        const std::uint32_t* begin() const { return words.get(); }
        const std::uint32_t* end() const { return words.get() + count; }
    };
    // The section with its checksum checked; false when it cannot be read or does not check.
    bool readSection(std::int64_t offset, std::int64_t size, Section* section);
    bool readTop(const IndexEntry& entry, Top* top);
    // The index's top level, read and checked at its first use (null when it cannot be).
    Top* topOf(IndexEntry& entry);
    bool readBlock(const IndexEntry& entry, const Top& top, std::size_t number, Block* block);
    // The block, read and checked at its first use and kept while the kept blocks are few
    // (null when it cannot be read); valid until the next call.
    const Block* blockOf(const IndexEntry& entry, Top& top, std::size_t number);
    static std::int64_t keptBytes(const Block& block)
    {
        return static_cast<std::int64_t>(block.characters.size() * 2 + block.keyLengths.size() * 20);
    }
    // The first key at or above the value (or above it, when `above`), as a key's number, the
    // index's count of keys when none; false when a block it needs cannot be read.
    bool bound(const IndexEntry& entry, Top& top, std::u16string_view value, bool above, std::size_t* key);
    // The number of the key's first entry (the count of entries for the count of keys).
    bool entryStart(const IndexEntry& entry, Top& top, std::size_t key, std::uint64_t* start);
    // The keys first .. end - 1 of the index are those every filter on its column allows.
    bool keyRange(const IndexEntry& entry, Top& top, const std::vector<PreparedFilter>& filters, std::size_t usable, std::size_t* first,
        std::size_t* end);
    // The untaken index of the column that covers every record of the table, whose newest record
    // is `newest`, with its top level; null when none.
    IndexEntry* wholeIndex(std::int64_t table, std::int64_t newest, const ColumnInfo& column, Top** top);
    // The records `first` to `first + count - 1` of the index, each run they stand in checked.
    // A run read in part is kept for the next reads (the most recent few).
    bool readRecords(const IndexEntry& entry, const Top& top, std::uint64_t first, std::uint64_t count, std::uint32_t* into);
    IndexEntry* untakenIndex(std::int64_t table, const ColumnInfo& column);

    plat::HANDLE m_handle { plat::INVALID_HANDLE_VALUE };
    std::int64_t m_size { 0 };
    std::int64_t m_dataLength { 0 };
    std::vector<ChainEntry> m_chains;
    std::vector<IndexEntry> m_indexes;
    std::size_t m_taken { 0 };
    std::int64_t m_keptBlockBytes { 0 }; // of the key blocks kept by every index
    std::unique_ptr<Block> m_lastBlock; // the last block read when too many are kept
    // Runs read in part, checked: by the index's section and the run's number.
    struct KeptRun {
        std::int64_t section { -1 };
        std::int64_t number { -1 };
        std::uint64_t used { 0 };
        std::vector<std::uint32_t> records;
    };
    std::vector<KeptRun> m_runs;
    std::uint64_t m_runClock { 0 };
};

}
