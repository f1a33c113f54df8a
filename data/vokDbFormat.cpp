// The storage format routines of the file engine: table and column lookup, and appending,
// updating and deleting records. The rules they keep are listed in FileDbInternal.h.

#include "data/vokDb.h"

#include "data/FileDbIndex.h"
#include "data/FileDbInternal.h"

#include <algorithm>
#include <cstring>

using namespace filedb;

namespace {

constexpr const char16_t* kNotConnected = u"This object is not connected to any database.";

// A name folded as equalsIgnoringCase compares names.
std::u16string asciiFolded(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t& character : folded)
        character = plat::foldCase(character);
    return folded;
}

}

void vokDb::initDatabaseHeader(std::uint8_t* buffer)
{
    // The qualifier selects the free function; without it the member would call itself without
    // end.
    filedb::initDatabaseHeader(buffer);
}

void vokDb::initTableStructureRecord(std::uint8_t* buffer)
{
    filedb::initTableStructureRecord(buffer);
}

void vokDb::initRecordHeader(std::uint8_t* buffer)
{
    filedb::initRecordHeader(buffer);
}

// Finds a table by name, ignoring case, and leaves its whole structure record in `buffer`. Failed
// comes with an error text, NotFound without one, so a caller can tell a damaged or unreadable
// file from a missing table. Offsets found on the way are remembered, and later lookups read
// little or nothing of the chain.
vokDb::TableLookup vokDb::lookUpTable(std::uint8_t* buffer, const vokString& tableName)
{
    if (m_clientMode || !buffer)
        return TableLookup::NotFound;
    if (!m_connected) {
        fail(u"GetTableInfo", kNotConnected);
        return TableLookup::Failed;
    }
    // Only a lookup into the engine's own buffer may change what is remembered about it: the table
    // name, the current table offset and the column index. A caller's private buffer leaves them
    // alone.
    bool engineBuffer = buffer == m_tableBuffer.data();
    std::u16string_view wanted = textView(tableName);
    if (engineBuffer && m_tableBufferHoldsTable && equalsIgnoringCase(m_files->tableName, wanted))
        return TableLookup::Found;

    CachedFile& data = m_files->data;
    std::uint8_t header[kHeaderSize];
    if (!data.read(0, header, kHeaderSize)) {
        fail(u"GetTableInfo", u"Error reading the database header");
        return TableLookup::Failed;
    }
    std::int64_t chainStart = readNumber(header, kHeaderChainStart, kHeaderChainStartWidth);
    // A different chain start means the remembered offsets belong to another state of the chain,
    // so they are dropped before use.
    if (chainStart != m_files->tablesChainStart) {
        m_files->tableOffsets.clear();
        m_files->tableOffsetsComplete = false;
        m_files->tablesChainStart = chainStart;
    }
    // A record's head says whether it is a table's and whose; only the one taken is read whole,
    // straight into the buffer.
    constexpr int kTableHead = kTableColumnCount + kTableColumnCountWidth;
    auto take = [&](std::int64_t offset) {
        if (!data.read(offset, buffer, kTableSize)) {
            // A failed read may have overwritten part of the buffer, so the table it held before
            // can no longer be relied on.
            if (engineBuffer)
                m_tableBufferHoldsTable = false;
            fail(u"GetTableInfo", u"Error reading the database table structure record");
            return TableLookup::Failed;
        }
        if (engineBuffer) {
            m_files->tableName = std::u16string(readText(buffer, kTableName, kTableNameWidth).view());
            m_tableBufferHoldsTable = true;
            m_currentTableOffset = static_cast<int>(offset);
            // The column index describes the table that was in the buffer before; lookUpColumn
            // builds it again at its next call.
            m_files->columnsValid = false;
        }
        return TableLookup::Found;
    };
    auto sound = [](const std::uint8_t* table) {
        return table && hasMarker(table, kTableStartMarker, kTableStart) && columnCount(table) >= 0;
    };
    std::u16string key = asciiFolded(wanted);
    auto known = m_files->tableOffsets.find(key);
    if (known != m_files->tableOffsets.end()) {
        // A remembered offset is only a hint: the record there must still fit the file, carry the
        // marker and bear the wanted name before it is taken.
        const std::uint8_t* table = blockFits(known->second, kTableSize, data.size())
            ? data.view(known->second, kTableHead, &m_files->headerScratch)
            : nullptr;
        if (sound(table) && equalsIgnoringCase(readText(table, kTableName, kTableNameWidth).view(), wanted))
            return take(known->second);
        // Not where the walk found it: the map is walked anew.
        m_files->tableOffsets.clear();
        // With the map empty and not complete, control falls through to the walk below, which then
        // starts at the head of the chain.
        m_files->tableOffsetsComplete = false;
    } else if (m_files->tableOffsetsComplete) {
        return TableLookup::NotFound;
    }

    // The walk goes on from where the last one stopped, and stops at the table wanted.
    std::int64_t& from = m_files->tablesWalkFrom;
    // Both are references into m_files, so the position outlives this call. With a chain A, B, C,
    // a lookup of B remembers A and B and stops with the link to C; a later lookup of C reads on
    // from there, and one of A is answered by the map.
    std::int64_t& link = m_files->tablesWalkLink;
    if (m_files->tableOffsets.empty()) {
        // No table has been passed yet, so the walk begins with a position beyond the largest file
        // size.
        from = kMaxFileSize + 1;
        link = chainStart;
    }
    for (;;) {
        std::int64_t offset = followLink(link, from, kTableSize, data.size());
        // Zero ends the chain, and only then is the map complete enough to answer NotFound without
        // a walk. A negative result is a bad link and ends in the error below.
        if (offset == 0) {
            m_files->tableOffsetsComplete = true;
            return TableLookup::NotFound;
        }
        const std::uint8_t* table = offset < 0 ? nullptr : data.view(offset, kTableHead, &m_files->headerScratch);
        if (!sound(table)) {
            fail(u"GetTableInfo", u"Error reading the database table structure record");
            return TableLookup::Failed;
        }
        // The first table of a name is the one every lookup finds.
        FieldText name = readText(table, kTableName, kTableNameWidth);
        m_files->tableOffsets.try_emplace(asciiFolded(name.view()), offset);
        // The position moves on before the name is compared, so the next walk does not visit this
        // table again. After an error it has not moved, and the next lookup tries the same link
        // once more.
        from = offset;
        link = readNumber(table, kTableNext, kTableNextWidth);
        if (equalsIgnoringCase(name.view(), wanted))
            return take(offset);
    }
}

int vokDb::GetTableInfo(std::uint8_t* buffer, vokString tableName)
{
    // The caller sees 0 for a missing table and for a failed read alike; only the latter sets an
    // error text.
    return lookUpTable(buffer, tableName) == TableLookup::Found ? 1 : 0;
}

// Replaces the structure record at `offset` with `buffer`, provided both name the same table. A
// different name gives 0 without an error text, so a table cannot be renamed this way, nor another
// one overwritten through a wrong offset.
int vokDb::UpdateTableInfo(std::uint8_t* buffer, int offset)
{
    if (m_clientMode || !buffer)
        return 0;
    if (!m_connected)
        return fail(u"UpdateTableInfo", kNotConnected);
    if (!writable(u"UpdateTableInfo"))
        return 0;
    CachedFile& data = m_files->data;
    const std::uint8_t* stored = blockFits(offset, kTableSize, data.size()) ? data.view(offset, kTableSize, &m_files->headerScratch) : nullptr;
    if (!stored)
        return fail(u"UpdateTableInfo", u"Error reading the database table structure record");
    if (!equalsIgnoringCase(readText(stored, kTableName, kTableNameWidth).view(), readText(buffer, kTableName, kTableNameWidth).view()))
        return 0;
    // Only the bytes that differ are written: the file ends up holding the whole buffer.
    int first = 0;
    while (first < kTableSize && stored[first] == buffer[first])
        ++first;
    if (first == kTableSize)
        return 1;
    int last = kTableSize - 1;
    // Needs no lower bound, since the byte at `first` is known to differ. If bytes 200 and 205 are
    // the outermost differences, the write covers the six bytes from 200 to 205.
    while (stored[last] == buffer[last])
        --last;
    if (!data.write(offset + first, buffer + first, last - first + 1))
        return fail(u"UpdateTableInfo", u"Error reading the database table structure record");
    return 1;
}

namespace {

// The hash of a name folded to lower case, for the column index.
std::size_t foldedHash(std::u16string_view name)
{
    std::size_t hash = 14695981039346656037u;
    // Folding each character here gives a name as the caller typed it the same hash as the folded
    // name in the index.
    for (char16_t character : name)
        hash = (hash ^ plat::foldCase(character)) * 1099511628211u;
    return hash;
}

}

// Looks a column up by name, ignoring case. The engine's table buffer gets an index that is built
// once per loaded table; any other buffer is searched directly, as the index says nothing about
// it. `column` is written only on success.
bool vokDb::lookUpColumn(const std::uint8_t* buffer, std::u16string_view wanted, ColumnInfo* column)
{
    if (buffer != m_tableBuffer.data())
        return findColumn(buffer, wanted, column);
    std::vector<CachedColumn>& columns = m_files->columns;
    std::vector<int>& index = m_files->columnIndex;
    if (!m_files->columnsValid) {
        columns.clear();
        int count = columnCount(buffer);
        std::int64_t offset = 0;
        for (int slot = 0; slot < count; ++slot) {
            CachedColumn cached;
            FieldText name = readText(buffer, kTableColumnNames + slot * kTableColumnNameWidth, kTableColumnNameWidth);
            for (int position = 0; position < name.length; ++position)
                cached.foldedName += plat::foldCase(name.characters[position]);
            std::int64_t size = readNumber(buffer, kTableColumnSizes + slot * kTableColumnSizeWidth, kTableColumnSizeWidth);
            cached.info.index = slot;
            // Any negative size becomes -1, which the lookup below refuses. The upper limits here
            // and on the offset keep the casts to int in range.
            cached.info.size = static_cast<int>(std::clamp<std::int64_t>(size, -1, kMaxFileSize));
            cached.info.offset = static_cast<int>(std::min(offset, kMaxFileSize));
            // A column's offset is the sum of the sizes before it, a negative size counting as
            // zero: sizes 10, -3, 5 give offsets 0, 10, 10.
            offset += std::max<std::int64_t>(size, 0);
            columns.push_back(std::move(cached));
        }
        // An open-addressed index of at least twice as many slots as columns; the first column of
        // a name is the one it holds, as the lookup of the format finds the first.
        std::size_t slots = 8;
        // The count stays a power of two so that a mask can replace the division. Five columns
        // need at least 10 slots and get 16. At least half of the slots stay empty, which is what
        // ends every probe.
        while (slots < columns.size() * 2)
            slots *= 2;
        index.assign(slots, -1);
        for (std::size_t number = 0; number < columns.size(); ++number) {
            std::size_t at = foldedHash(columns[number].foldedName) & (slots - 1);
            bool earlier = false;
            // Stops at an empty slot, or once an earlier column of the same name turns up. In the
            // second case this column is left out of the index.
            while (index[at] >= 0 && !earlier) {
                earlier = columns[static_cast<std::size_t>(index[at])].foldedName == columns[number].foldedName;
                at = (at + 1) & (slots - 1);
            }
            if (!earlier)
                index[at] = static_cast<int>(number);
        }
        m_files->columnsValid = true;
    }
    const std::size_t mask = index.size() - 1;
    // Probes in the same order as the build did, so the first empty slot proves that the name is
    // not there.
    for (std::size_t at = foldedHash(wanted) & mask; index[at] >= 0; at = (at + 1) & mask) {
        const CachedColumn& cached = columns[static_cast<std::size_t>(index[at])];
        if (cached.foldedName.size() != wanted.size())
            continue;
        bool same = true;
        for (std::size_t position = 0; position < wanted.size() && same; ++position)
            same = cached.foldedName[position] == plat::foldCase(wanted[position]);
        if (!same)
            continue;
        // A column without a usable size counts as not found, and a later column of the same name
        // is not tried instead.
        if (cached.info.size < 0)
            return false;
        *column = cached.info;
        return true;
    }
    return false;
}

int vokDb::GetColumnInfo(std::uint8_t* buffer, vokString columnName, int* size, int* offset)
{
    if (m_clientMode || !buffer)
        return 0;
    if (!m_connected)
        return fail(u"GetTableInfo", kNotConnected);
    ColumnInfo column;
    // On failure `size` and `offset` keep what the caller had in them; an unknown column sets no
    // error text.
    if (!lookUpColumn(buffer, textView(columnName), &column))
        return 0;
    *size = column.size;
    *offset = column.offset;
    return 1;
}

namespace {

// A record of either file, checked to lie inside it (rule 7). The record is viewed whole once
// its length is known: one view stays valid where two might not (a page may leave the
// staging's memory when another comes in).
template <typename File>
bool readRecordOf(File& file, std::int64_t offset, bool inDataFile, std::vector<std::uint8_t>* headerScratch,
    std::vector<std::uint8_t>* rowScratch, RecordView* record)
{
    // The staging file has its own test: offset 0 is a valid record there, and offsets must be
    // even.
    bool fits = inDataFile ? blockFits(offset, kRecordHeaderSize, file.size())
                           : offset >= 0 && offset % 2 == 0 && offset + kRecordHeaderSize <= file.size();
    if (!fits)
        return false;
    const std::uint8_t* header = file.view(offset, kRecordHeaderSize, headerScratch);
    if (!header)
        return false;
    // A negative stored length is read as an empty row.
    std::int64_t length = std::max<std::int64_t>(readNumber(header, kRecordRowLength, kRecordRowLengthWidth), 0);
    // Divides the room left instead of doubling the length, so that a huge stored length cannot
    // overflow. With 101 bytes left after the header, at most 50 characters pass.
    if (length > (file.size() - offset - kRecordHeaderSize) / 2)
        return false;
    const std::uint8_t* whole = file.view(offset, kRecordHeaderSize + length * 2, rowScratch);
    if (!whole)
        return false;
    record->offset = offset;
    record->header = whole;
    record->row = whole + kRecordHeaderSize;
    record->rowLength = static_cast<int>(length);
    return true;
}

}

// Both sources share the same two scratch buffers, so a RecordView should be taken as good only
// until the next record is read.
bool vokDb::readRecord(Source source, std::int64_t offset, RecordView* record)
{
    if (source == Source::DataFile)
        return readRecordOf(m_files->data, offset, true, &m_files->headerScratch, &m_files->rowScratch, record);
    return readRecordOf(m_files->write, offset, false, &m_files->headerScratch, &m_files->rowScratch, record);
}

// Prepares an append of records and returns in `previous` the offset that the first of them must
// link to: the table's newest record, or the last record this operation has already written. The
// table must be in the engine's buffer by then.
bool vokDb::startRecordRun(const char16_t* operation, const std::vector<std::int64_t>& offsets, std::int64_t* previous)
{
    *previous = offsets.empty() ? readNumber(m_tableBuffer.data(), kTableFirstRecord, kTableFirstRecordWidth) : offsets.back();
    // A damaged link is refused here, before anything is written, as new records would otherwise
    // be chained to it.
    if (followLink(*previous, kMaxFileSize + 1, kRecordHeaderSize, m_files->data.size()) < 0) {
        fail(operation, u"Unable to retrieve the table information.");
        return false;
    }
    if (!writable(operation))
        return false;
    // The link the run will take goes to the journal with its header, in one sync.
    if (offsets.empty() && m_files->journal.isOpen()
        && !m_files->journal.cover(m_files->data, m_currentTableOffset + kTableFirstRecord, kTableFirstRecordWidth)) {
        fail(operation, writeFailure());
        return false;
    }
    return true;
}

bool vokDb::appendRecordRun(const char16_t* operation, const std::uint8_t* bytes, std::int64_t count)
{
    std::int64_t at = 0;
    // Null bytes mean that the caller's view of the staging file failed, which is reported like a
    // failed write.
    if (!bytes || !m_files->data.append(bytes, count, &at)) {
        fail(operation, writeFailure());
        return false;
    }
    // The sync of rule 2 then waits for less. A unit's appends wait in memory for its commit.
    if (!m_files->journal.started())
        m_files->data.startSync();
    return true;
}

// Appends records that lie back to back in memory, each linked to the one before it. `starts`
// holds their positions in `records`. No table points to them until linkRecords runs.
bool vokDb::writeUnlinkedRecords(const char16_t* operation, std::vector<std::uint8_t>& records,
    const std::vector<std::size_t>& starts, std::vector<std::int64_t>* offsets)
{
    std::int64_t previous = 0;
    if (!startRecordRun(operation, *offsets, &previous))
        return false;
    // The append goes to the end of the file, so the final offsets are known beforehand. With the
    // file at 5000, starts 0 and 300 and a newest record at 4200, the first record lands at 5000
    // and links to 4200, the second lands at 5300 and links to 5000.
    const std::int64_t base = m_files->data.size();
    for (std::size_t start : starts) {
        writeNumber(records.data() + start, kRecordNext, kRecordNextWidth, previous);
        previous = base + static_cast<std::int64_t>(start);
        offsets->push_back(previous);
    }
    // On failure the records stay in `offsets`: some may have reached the file whole.
    return appendRecordRun(operation, records.data(), static_cast<std::int64_t>(records.size()));
}

// Does the same for records that wait in the staging file between the first start and `end`. The
// links are written into the staged records first, and the finished bytes are then copied.
// `starts` must not be empty.
bool vokDb::writeStagedRecords(const char16_t* operation, const std::vector<std::int64_t>& starts, std::int64_t end,
    std::vector<std::int64_t>* offsets)
{
    StagingFile& staging = m_files->write;
    std::int64_t previous = 0;
    if (!startRecordRun(operation, *offsets, &previous))
        return false;
    const std::int64_t base = m_files->data.size();
    const std::int64_t first = starts.front();
    std::uint8_t link[kRecordNextWidth];
    for (std::int64_t start : starts) {
        writeNumber(link, 0, kRecordNextWidth, previous);
        if (!staging.write(start + kRecordNext, link, kRecordNextWidth)) {
            fail(operation, writeFailure());
            return false;
        }
        // The staged records are copied without gaps, so each keeps its distance from the first
        // one.
        previous = base + (start - first);
        offsets->push_back(previous);
    }
    // Straight from the staging's pages, as many whole records at a time as one page holds (a
    // record across two pages on its own): a write that fails leaves whole records only. The
    // data file gathers the pieces as one write would. On failure the records stay in `offsets`.
    auto endOf = [&](std::size_t record) { return record + 1 < starts.size() ? starts[record + 1] : end; };
    for (std::size_t record = 0; record < starts.size();) {
        const std::int64_t at = starts[record];
        // If a page had 100 bytes, records starting at 40, 70 and 90 with an end of 120 would go
        // out as two pieces: 40 to 90, then 90 to 120 alone, because it crosses the page end at
        // 100.
        const std::int64_t pageEnd = (at / StagingFile::kPageSize + 1) * StagingFile::kPageSize;
        std::int64_t to = endOf(record++);
        for (; record < starts.size() && endOf(record) <= pageEnd; ++record)
            to = endOf(record);
        if (!appendRecordRun(operation, staging.view(at, to - at, &m_files->rowScratch), to - at))
            return false;
    }
    return true;
}

// Makes written records part of the table. The run is already chained down to the former newest
// record, so one write of a single field brings in all of them. m_currentTableOffset and the table
// buffer must still belong to the table the run was written for.
bool vokDb::linkRecords(const char16_t* operation, const std::vector<std::int64_t>& offsets)
{
    if (offsets.empty())
        return true;
    // Rule 2: the records reach the disk before the table's newest-record field points to them.
    if (!syncBeforeLinking(operation))
        return false;
    std::uint8_t* table = m_tableBuffer.data();
    writeNumber(table, kTableFirstRecord, kTableFirstRecordWidth, offsets.back());
    // Only field 200 differs from the stored table structure record.
    if (!m_files->data.write(m_currentTableOffset + kTableFirstRecord, table + kTableFirstRecord, kTableFirstRecordWidth)) {
        // The buffer already holds the new link while the file may not, so it is dropped and the
        // next lookup reads the table again.
        markTableBufferEmpty();
        fail(operation, writeFailure());
        return false;
    }
    // A chain that is already in memory is extended to match the file; one that is not loaded is
    // left so.
    auto chain = m_files->chains.find(m_currentTableOffset);
    if (chain != m_files->chains.end())
        chain->second.insert(chain->second.end(), offsets.begin(), offsets.end());
    return true;
}

// Marks the records of a failed add as deleted. It goes on after a failed mark, so that as many as
// possible are covered.
void vokDb::abandonRecords(const std::vector<std::int64_t>& offsets)
{
    std::uint8_t deleted[2];
    writeFlag(deleted, 0, true);
    bool marked = true;
    for (std::int64_t offset : offsets) {
        // Offsets are noted before the append, so after a failed one they may lie beyond the end
        // of the file; those are skipped.
        if (offset + kRecordHeaderSize <= m_files->data.size() && !m_files->data.write(offset + kRecordDeleted, deleted, sizeof deleted))
            marked = false;
    }
    // Outside a transaction the failed add's unit is rolled back, records and all. Inside one the
    // records would stay for a rebuild to adopt: the transaction may not commit.
    if (!marked && m_transactionOpen && m_transactionFailure.length() == 0)
        m_transactionFailure = vokString(u"The rows of an add that failed could not be marked deleted (") + writeFailure() + u")";
}

// Adds one row as a new record: builds header and row in memory, appends them, then links them to
// the table. `offset` is set only once the record is linked.
int vokDb::InternalAddDatabaseRecord(vokString tableName, const char16_t* row, int rowLength, int* offset)
{
    const char16_t* operation = u"InternalAddDatabaseRecord";
    DurableOperation durable(*this);
    // The lookup must go into the engine's own buffer, because it also sets the table offset that
    // the linking below writes to.
    std::uint8_t* table = m_tableBuffer.data();
    if (lookUpTable(table, tableName) != TableLookup::Found)
        return fail(operation, u"Unable to retrieve the table information.");

    // A negative length is stored as an empty row, and `row` is then not read at all.
    int length = std::max(rowLength, 0);
    std::vector<std::uint8_t> record(kRecordHeaderSize + static_cast<std::size_t>(length) * 2);
    filedb::initRecordHeader(record.data());
    writeText(record.data(), kRecordTable, kRecordTableWidth, textView(tableName));
    writeNumber(record.data(), kRecordRowLength, kRecordRowLengthWidth, length);
    if (length)
        std::memcpy(record.data() + kRecordHeaderSize, row, static_cast<std::size_t>(length) * 2);
    std::vector<std::int64_t> offsets;
    if (!writeUnlinkedRecords(operation, record, { 0 }, &offsets)) {
        abandonRecords(offsets);
        return durable.finish(0, operation);
    }
    if (!linkRecords(operation, offsets)) {
        abandonRecords(offsets);
        return durable.finish(0, operation);
    }
    *offset = static_cast<int>(offsets.front());
    return durable.finish(1, operation);
}

// Overwrites a row where it stands; the record neither grows nor shrinks. The header is checked
// first for marker, table and deleted flag, so a stale offset does not overwrite foreign data.
int vokDb::InternalUpdateDatabaseRecord(vokString tableName, const char16_t* row, int rowLength, int offset)
{
    const char16_t* operation = u"InternalUpdateDatabaseRecord";
    DurableOperation durable(*this);
    CachedFile& data = m_files->data;
    const std::uint8_t* header = blockFits(offset, kRecordHeaderSize, data.size()) ? data.view(offset, kRecordHeaderSize, &m_files->headerScratch) : nullptr;
    if (!header)
        return fail(operation, u"File Read Error");
    if (!hasMarker(header, kRecordStartMarker, kRecordStart))
        return fail(operation, u"Given offset is pointing to an invalid record.");
    if (!equalsIgnoringCase(readText(header, kRecordTable, kRecordTableWidth).view(), textView(tableName)))
        return fail(operation, u"Given offset is pointing to the wrong record.");
    if (readFlag(header, kRecordDeleted))
        return fail(operation, u"Cannot update a deleted record");
    std::int64_t stored = readNumber(header, kRecordRowLength, kRecordRowLengthWidth);
    // The shorter length wins. For a stored row of 50 characters, a new one of 60 is cut to 50,
    // and one of 30 leaves the last 20 characters as they were.
    std::int64_t count = std::min<std::int64_t>(rowLength, stored);
    // Nothing to write gives 0 without an error text.
    if (count < 1)
        return 0;
    if (stored > (data.size() - offset - kRecordHeaderSize) / 2)
        return fail(operation, u"Given offset is pointing to an invalid record.");
    if (!writable(operation))
        return 0;
    m_indexes->touched(offset);
    // If marking the record as changed fails, the row is not written.
    if (!markChangedInPlace(offset) || !data.write(static_cast<std::int64_t>(offset) + kRecordHeaderSize, row, count * 2))
        return fail(operation, writeFailure());
    return durable.finish(1, operation);
}

// Deletes by setting the record's flag. Row and link stay in place, so the chain through this
// record still reaches the older ones.
int vokDb::InternalDeleteDatabaseRecord(vokString tableName, int offset)
{
    const char16_t* operation = u"InternalDeleteDatabaseRecord";
    DurableOperation durable(*this);
    CachedFile& data = m_files->data;
    const std::uint8_t* view = blockFits(offset, kRecordHeaderSize, data.size()) ? data.view(offset, kRecordHeaderSize, &m_files->headerScratch) : nullptr;
    if (!view)
        return 0;
    std::uint8_t header[kRecordHeaderSize];
    // A copy, since the flag is set in it and it is used again after calls that may replace the
    // viewed bytes.
    std::memcpy(header, view, kRecordHeaderSize);
    if (!hasMarker(header, kRecordStartMarker, kRecordStart)
        || !equalsIgnoringCase(readText(header, kRecordTable, kRecordTableWidth).view(), textView(tableName)))
        return fail(operation, u"Given offset is pointing to the wrong record.");
    // Deleting twice leaves an error text but returns 1, and nothing is written.
    if (readFlag(header, kRecordDeleted)) {
        fail(operation, u"Record is already deleted");
        return 1;
    }
    writeFlag(header, kRecordDeleted, true);
    if (!writable(operation))
        return 0;
    m_indexes->touched(offset);
    // Only the two bytes of the flag go to the file, taken from the changed copy.
    if (!markChangedInPlace(offset) || !data.write(static_cast<std::int64_t>(offset) + kRecordDeleted, header + kRecordDeleted, 2))
        return fail(operation, writeFailure());
    return durable.finish(1, operation);
}
