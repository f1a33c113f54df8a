#pragma once

// Ordered access to the records of the file engine's tables by the text of a column, and the
// comparisons of the recordset filters on a record's bytes. Included only by the file engine's
// sources.

#include "data/FileDbInternal.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace filedb {

// The characters of a column in a record's row as filters and reads see them: cut at the
// row's stored length, at the first zero character and at kValueBufferCharacters - 1, read in
// place.
class FieldCharacters {
public:
    FieldCharacters(const RecordView& record, const ColumnInfo& column);
    int size() const { return m_length; }
    // The characters where they stand in the record (2-byte aligned, as every record and column is),
    // for a copy of the whole field.
    std::u16string_view characters() const { return { reinterpret_cast<const char16_t*>(m_characters), static_cast<std::size_t>(m_length) }; }
    // The characters first .. end - 1 are those left when spaces at both ends are cut.
    void trim(int* first, int* end) const;
    char16_t operator[](int index) const
    {
        char16_t character;
        std::memcpy(&character, m_characters + static_cast<std::size_t>(index) * 2, sizeof character);
        return character;
    }

private:
    const std::uint8_t* m_characters { nullptr };
    int m_length { 0 };
};

// Whether an order (below 0, 0, above 0 as the field orders before, with or after the value)
// passes the comparison of a filter.
bool orderPasses(PreparedFilter::Operator op, int order);
// The field trimmed of spaces and folded, compared with a value that is trimmed and folded
// already: below 0, 0 or above 0 as the field orders before, with or after it.
int compareFolded(const FieldCharacters& field, std::u16string_view value);
// Trimmed and folded into the buffer, which holds at least text.size() characters.
std::u16string_view folded(std::u16string_view text, char16_t* buffer);
// The filters an index can serve: a column compared with a value as text.
bool indexable(const PreparedFilter& filter);
// The leading decimal integer as vokString::toInt reads it: blanks, a sign, digits; values out
// of range saturate.
int leadingInteger(std::u16string_view text);
int leadingInteger(const FieldCharacters& field);

// The records of a table's chain whose column's text (trimmed and folded, as filters compare
// it) lies in a range, for every filter that compares a column with a value as text (=, <,
// <=, >, >=). One index per table and column, made at the first filtered read of the column
// in an opening, and kept current by what the engine tells it: records appended to the chain
// are read at the next use, records rewritten in place or deleted are read again. The index
// selects candidates only: every candidate is still read and filtered, so an entry that is out
// of date can only add a candidate, never lose a row.
class ColumnIndexes {
public:
    // A table's chain, oldest record first, whose offsets therefore ascend.
    using Chain = std::vector<std::int64_t>;

    // An index as the index file keeps it (vokDbIndexFile.cpp): the entries of the first
    // `covered` records of its table's chain, each key once in ascending order with its count
    // of entries, and the entries' records by key, then ascending.
    struct Snapshot {
        std::int64_t table { -1 };
        ColumnInfo column;
        std::size_t covered { 0 };
        std::int64_t lastCovered { -1 };
        std::size_t stale { 0 };
        std::vector<std::uint32_t> keyLengths;
        std::vector<char16_t> characters; // the keys, one after another
        std::vector<std::uint32_t> counts;
        std::vector<std::uint32_t> records;
        // As read from the index file: the records stand in `held`, and `records` is empty.
        std::unique_ptr<std::uint32_t[]> held;
    };
    // Indexes saved by an earlier opening of the same state of the data file, taken the first
    // time each is wanted in place of a read of every record.
    class Saved {
    public:
        virtual ~Saved() = default;
        // The saved index of the table's column (its index, offset and size alike); false when
        // there is none, or none that can be read whole.
        virtual bool take(std::int64_t table, const ColumnInfo& column, Snapshot* snapshot) = 0;
    };
    // The saved indexes for this opening (null: none); until clear(), records written in place
    // are remembered for them.
    void setSaved(Saved* saved) { m_saved = saved; }
    // Every index brought up to its table's chain (null when the chain cannot be had: that
    // index is left out), as snapshots; the saved indexes named in `wanted` are taken first.
    void snapshots(CachedFile& data, const std::function<const Chain*(std::int64_t)>& chainOf,
        const std::vector<std::pair<std::int64_t, ColumnInfo>>& wanted, std::vector<Snapshot>* out);

    // Forgets every index (a rollback, a rebuild, an open or a close).
    void clear();
    std::size_t count() const { return m_indexes.size(); }
    // A record's row or its deleted flag is about to be written in place.
    void touched(std::int64_t record);
    // The records of the chain that may pass the filters, ascending, in `candidates`; false
    // when no index narrows the read and the whole chain is to be read. Only the first
    // `usable` filters choose an index (the others are conditions every read adds).
    bool select(CachedFile& data, std::int64_t table, const Chain& chain, const std::vector<PreparedFilter>& filters,
        std::size_t usable, std::vector<std::int64_t>* candidates);
    // The last of the records that `passes` takes in the order RecordsetSort gives them by the
    // column (its text trimmed and folded; records of equal text in the chain's order), in
    // `last`, -1 when there is none. Only the records that can be last are read: those of the
    // greatest texts that the first `usable` filters allow of the column. False when no index
    // serves (a short table, a wide column, a record that cannot be read) or when the last may
    // be an empty text or a row that does not reach the column: the caller reads the table.
    bool lastInOrder(CachedFile& data, std::int64_t table, const Chain& chain, const ColumnInfo& column,
        const std::vector<PreparedFilter>& filters, std::size_t usable,
        const std::function<bool(const RecordView&)>& passes, std::int64_t* last);

    // One step of lastInOrder, down the entries of the greatest keys: the record, an entry of
    // the key, is skipped (it does not read as the key now, or `passes` does not take it), is
    // the last, or ends the search (it cannot be read, or the key is empty).
    enum class LastStep { Skip,
        Found,
        Refuse };
    LastStep lastStep(CachedFile& data, const ColumnInfo& column, std::u16string_view key, std::uint32_t record,
        const std::function<bool(const RecordView&)>& passes);

    // The records of the chain that `passes` takes, ascending, in `records`: what a read of the
    // table with no filter of its own keeps (the current location's rows, say), `filters`
    // naming the conditions `passes` checks. Every record is read once; after that the answer
    // is kept current as the indexes are, and a read of the whole table reads no record to
    // know its rows. False when the table is short or a record cannot be read: the caller
    // reads the table.
    bool kept(CachedFile& data, std::int64_t table, const Chain& chain, std::u16string_view filters,
        const std::function<bool(const RecordView&)>& passes, std::vector<std::int64_t>* records);
    // True when a kept answer of the table is held for these conditions (it may have to be
    // brought up to date).
    bool holdsKept(std::int64_t table, std::u16string_view filters) const;
    // The answer a read of every record of the chain found, by chain position (1 for a record
    // that passes), taken as kept: the chain and the records are as they were read.
    void adoptKept(std::int64_t table, const Chain& chain, std::u16string_view filters, std::vector<std::uint8_t> passes);

private:
    struct Entry {
        std::uint32_t record;
        std::uint32_t key; // start in the pool
        std::uint32_t length;
    };
    struct Index {
        std::int64_t table { -1 };
        ColumnInfo column;
        std::size_t covered { 0 }; // chain records read so far
        std::int64_t lastCovered { -1 };
        std::vector<char16_t> pool;
        std::vector<Entry> sorted; // by key, then record
        std::vector<Entry> recent; // read since the last merge, in no order
        std::size_t stale { 0 }; // entries of records read again since the last build
        std::size_t touchedSeen { 0 }; // of the engine's touched records
    };

    Index* indexFor(CachedFile& data, std::int64_t table, const Chain& chain, const ColumnInfo& column);
    bool build(CachedFile& data, const Chain& chain, Index* index);
    // The saved index of the index's table and column, brought up to the chain; false when none.
    bool takeSaved(CachedFile& data, const Chain& chain, Index* index);
    bool catchUp(CachedFile& data, const Chain& chain, Index* index);
    // Reads the record's key into the index's recent entries; false when the record cannot be
    // read (a read error: the index is then not used).
    bool read(CachedFile& data, std::int64_t record, Index* index);
    void merge(Index* index);
    // The entries of the sorted ones whose keys pass every indexable filter of the column.
    void range(const Index& index, std::span<const PreparedFilter> filters, std::size_t* first, std::size_t* end) const;
    std::u16string_view keyOf(const Index& index, const Entry& entry) const
    {
        return { index.pool.data() + entry.key, entry.length };
    }

    // What a read of a table with no filter of its own keeps: by chain position, 1 for a record
    // that passes, 0 for one passed over.
    struct Kept {
        std::int64_t table { -1 };
        std::u16string filters;
        std::vector<std::uint8_t> passes;
        std::int64_t lastCovered { -1 };
        std::size_t touchedSeen { 0 };
    };

    // Brings the record's entry up to date; false when it cannot be read.
    bool keep(CachedFile& data, const Chain& chain, std::size_t position, const std::function<bool(const RecordView&)>& passes,
        Kept* kept);
    bool seenAllTouched() const;

    std::vector<std::unique_ptr<Index>> m_indexes;
    std::vector<std::unique_ptr<Kept>> m_kept;
    std::vector<std::int64_t> m_touched; // records written in place, in the order written
    std::vector<std::uint8_t> m_scratch;
    Saved* m_saved { nullptr };
};

}
