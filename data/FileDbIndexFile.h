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
    struct ChainEntry {
        std::int64_t table { 0 };
        std::uint32_t records { 0 };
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

    plat::HANDLE m_handle { plat::INVALID_HANDLE_VALUE };
    std::int64_t m_size { 0 };
    std::int64_t m_dataLength { 0 };
    std::vector<ChainEntry> m_chains;
    std::vector<IndexEntry> m_indexes;
    std::size_t m_taken { 0 };
};

}
