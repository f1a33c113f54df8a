#pragma once

// The file engine's index file (INDEX FILE and rule 19 of FileDbInternal.h): the record chains
// and the column indexes that a close left, for an opening of the same state of the data file
// to take instead of walking and reading the records. Included only by the engine's sources.

#include "data/FileDbIndex.h"

#include <cstdint>
#include <memory>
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
    struct Head;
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
        std::uint32_t units { 0 };
        std::uint32_t entries { 0 };
        std::uint32_t stale { 0 };
        std::int64_t section { 0 };
        std::int64_t size { 0 };
        bool taken { false };
        // The head as read and checked the first time a read of its records wanted it, when it
        // is small enough to keep; kept until the file is closed.
        std::shared_ptr<const Head> head;
    };

    // The keys of a saved index and where each key's units and entries start (one more start
    // than keys: the ends).
    struct Head {
        std::vector<std::uint32_t> keyLengths;
        std::vector<char16_t> units;
        std::vector<std::uint32_t> counts;
        std::vector<std::uint64_t> keyStarts;
        std::vector<std::uint64_t> entryStarts;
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
    bool readHead(const IndexEntry& entry, Head* head);
    // The index's head, kept after its first read when small (null when it cannot be read);
    // valid until the next call.
    const Head* headOf(IndexEntry& entry);
    // The records `first` to `first + count - 1` of the index, each run they stand in checked.
    // A run read in part is kept for the next reads (the most recent few).
    bool readRecords(const IndexEntry& entry, std::uint64_t first, std::uint64_t count, std::uint32_t* into);
    IndexEntry* untakenIndex(std::int64_t table, const ColumnInfo& column);

    plat::HANDLE m_handle { plat::INVALID_HANDLE_VALUE };
    std::int64_t m_size { 0 };
    std::int64_t m_dataLength { 0 };
    std::vector<ChainEntry> m_chains;
    std::vector<IndexEntry> m_indexes;
    std::size_t m_taken { 0 };
    std::shared_ptr<const Head> m_largeHead; // the last head too large to keep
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
