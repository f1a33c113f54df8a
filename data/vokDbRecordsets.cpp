// Recordsets of the file engine: creating, filtering and opening them on a table, their rows and
// fields, the moves, bookmarks, the row search and RecordsetUpdate. A recordset's row file holds
// its state; the recordset mirrors the file's entries in memory and changes the mirror only
// after the file took the change.

#include "data/vokDb.h"

#include "data/FileDbIndex.h"
#include "data/FileDbIndexFile.h"
#include "data/FileDbInternal.h"
#include "data/LocationsInternal.h"

#include "framework/DateHelpers.h"
#include "framework/FileHelpers.h"
#include "platform/Clock.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <cstring>
#include <string>

using namespace filedb;

namespace {

constexpr const char16_t* kNotConnected = u"This object is not connected to any database.";
constexpr const char16_t* kInvalidId = u"Invalid recordset id";
constexpr const char16_t* kNotOpen = u"This recordset is not open.";
constexpr const char16_t* kNoCurrentRecord = u"No current record is set.";

using rowEntry = vokDb::rowEntry;

// A row file holds at most as many entries as 32-bit offsets reach.
constexpr std::size_t kMostEntries = static_cast<std::size_t>(kMaxFileSize / kEntrySize);
// A read of a table of at least this many records reads them as its rows are wanted.
constexpr std::size_t kLeastPendingRecords = 256;
// How many records of a chain ahead of the one read are brought into the processor's cache.
constexpr std::size_t kPrefetchAhead = 8;

std::int64_t recordOffset(const rowEntry& entry)
{
    return readNumber(entry.bytes, kEntryRecordOffset, kEntryRecordOffsetWidth);
}

bool isDeleted(const rowEntry& entry)
{
    return readFlag(entry.bytes, kEntryDeleted);
}

vokDb::EntryState stateOf(const rowEntry& entry)
{
    return vokDb::EntryTable::stateOf(entry);
}

// Deleted in the recordset; RecordsetUpdate then deletes the stored record.
void markDeleted(rowEntry* entry)
{
    writeFlag(entry->bytes, kEntryDeleted, true);
    writeFlag(entry->bytes, kEntryChanged, true);
    writeFlag(entry->bytes, kEntryStored, false);
}

rowEntry freshEntry(const vokString& tableName)
{
    rowEntry entry;
    writeText(entry.bytes, kEntryTable, kEntryTableWidth, textView(tableName));
    writeNumber(entry.bytes, kEntryRecordOffset, kEntryRecordOffsetWidth, -1);
    writeNumber(entry.bytes, kEntryCopyOffset, kEntryCopyOffsetWidth, -1);
    writeNumber(entry.bytes, kEntryTransaction, kEntryTransactionWidth, -1);
    writeFlag(entry.bytes, kEntryVisible, true);
    writeFlag(entry.bytes, kEntrySelected, false);
    writeFlag(entry.bytes, kEntryNew, true);
    writeFlag(entry.bytes, kEntryLocked, false);
    writeFlag(entry.bytes, kEntryChanged, false);
    writeFlag(entry.bytes, kEntryDeleted, false);
    writeFlag(entry.bytes, kEntryStored, true);
    return entry;
}

// The comparisons of a filter on texts already trimmed and folded.
bool passes(const PreparedFilter& filter, std::u16string_view field, std::u16string_view value)
{
    using Operator = PreparedFilter::Operator;
    switch (filter.op) {
    case Operator::Greater:
    case Operator::GreaterOrEqual:
    case Operator::Less:
    case Operator::LessOrEqual:
    case Operator::Equal:
    case Operator::NotEqual: {
        int order = 0;
        if (filter.numeric) {
            int left = leadingInteger(field);
            int right = leadingInteger(value);
            order = left < right ? -1 : left > right ? 1
                                                     : 0;
        } else {
            order = field.compare(value);
        }
        return orderPasses(filter.op, order);
    }
    // The empty text, as a text of blanks, is part of every text.
    case Operator::StartsWith:
        return value.size() <= field.size() && field.substr(0, value.size()) == value;
    case Operator::EndsWith:
        return value.size() <= field.size() && field.substr(field.size() - value.size()) == value;
    case Operator::Contains:
        return value.size() <= field.size() && field.find(value) != std::u16string_view::npos;
    case Operator::Prefix:
        return value.size() <= field.size() && field.substr(0, value.size()) == value;
    case Operator::Other:
        return true;
    }
    return true;
}

PreparedFilter::Operator operatorOf(const vokString& text)
{
    using Operator = PreparedFilter::Operator;
    static const std::pair<const char16_t*, Operator> operators[] = {
        { u">", Operator::Greater },
        { u">=", Operator::GreaterOrEqual },
        { u"<", Operator::Less },
        { u"<=", Operator::LessOrEqual },
        { u"=", Operator::Equal },
        { u"<>", Operator::NotEqual },
        { u"startsWith", Operator::StartsWith },
        { u"endsWith", Operator::EndsWith },
        { u"contains", Operator::Contains },
        { u"%", Operator::Prefix },
    };
    if (text.length() == 0)
        return Operator::Other;
    for (const auto& [name, op] : operators) {
        if (text.compare(name) == 0)
            return op;
    }
    return Operator::Other;
}

}

namespace {

// What tells one list of filters from another: every field that decides what a filter passes.
std::u16string filtersKey(const std::vector<PreparedFilter>& filters)
{
    std::u16string key;
    auto number = [&](long long value) {
        for (char c : std::to_string(value))
            key += static_cast<char16_t>(c);
        key += u',';
    };
    for (const PreparedFilter& filter : filters) {
        number(static_cast<int>(filter.op));
        number(filter.numeric);
        number(filter.hasColumn);
        for (const ColumnInfo* column : { &filter.column, &filter.valueColumn }) {
            number(column->index);
            number(column->offset);
            number(column->size);
        }
        number(filter.valueIsColumn);
        number(filter.hasValueColumn);
        number(filter.valueNumber);
        number(static_cast<long long>(filter.value.size()));
        key += filter.value;
        key += u';';
    }
    return key;
}

}

vokDb::recordsetHandle* vokDb::findRecordset(int id)
{
    for (int index = 0; index < m_recordsets.size(); ++index) {
        recordsetHandle* recordset = m_recordsets.get(index);
        if (recordset && recordset->id == id)
            return recordset;
    }
    return nullptr;
}

vokDb::recordsetHandle* vokDb::recordsetFor(int id, const char16_t* operation, Need need, Logging notOpen)
{
    if (!m_connected) {
        fail(operation, kNotConnected);
        return nullptr;
    }
    recordsetHandle* recordset = findRecordset(id);
    if (!recordset) {
        fail(operation, kInvalidId);
        return nullptr;
    }
    if (need != Need::Known && !recordset->open) {
        fail(operation, kNotOpen, notOpen);
        return nullptr;
    }
    if (need != Need::Rows && recordset->pending)
        readPendingRows(recordset, INT_MAX);
    return recordset;
}

// A long table's chain from `next` on, with the filters of the open and, for the table's kept
// answer, whether each record read so far passed.
struct vokDb::PendingRows {
    std::int64_t table { -1 };
    std::size_t next { 0 };
    std::vector<PreparedFilter> filters;
    std::u16string filtersKey;
    std::vector<std::uint8_t> passes;
    bool keepable { true };
};

vokDb::recordsetHandle::recordsetHandle() = default;
vokDb::recordsetHandle::~recordsetHandle() = default;

void vokDb::readPendingRows(recordsetHandle* recordset, int row)
{
    PendingRows* pending = recordset->pending.get();
    if (!pending || row < recordset->rowCount)
        return;
    CachedFile& data = m_files->data;
    auto known = m_files->chains.find(pending->table);
    const std::vector<std::int64_t>* chain = known != m_files->chains.end() ? &known->second : nullptr;
    if (!chain || chain->size() < pending->next) {
        // Every change of the chains reads the pending rows first: this is no state to go on from.
        recordset->pending.reset();
        fail(u"RecordsetOpen", u"File Read Error");
        return;
    }
    // A table larger than the cache goes through a few pages of it, as a read once.
    const std::size_t count = chain->size();
    data.setStreaming(count > 0
        && static_cast<std::uint64_t>(chain->back() - chain->front()) > static_cast<std::uint64_t>(data.pageLimit()) * CachedFile::kPageSize);
    // A few rows past the one wanted, so that each call reads a stretch of the chain.
    constexpr int kPast = 64;
    const int last = row > INT_MAX - kPast ? INT_MAX : row + kPast;
    // Every record of the chain may pass: its entries are made room for at once, not by
    // growing copies of them.
    if (pending->next == 0) {
        if (recordset->entries.capacity() < count)
            recordset->entries.reserve(std::min(count, kMostEntries));
        pending->passes.reserve(count);
    }
    bool damaged = false;
    while (pending->next < count && recordset->rowCount <= last) {
        std::size_t position = pending->next++;
        if (position + kPrefetchAhead < count)
            prefetchRecord(*chain, position + kPrefetchAhead);
        RecordView view;
        ChainRecord found = readChainRecord((*chain)[position], pending->filters, &view);
        if (found == ChainRecord::Damaged) {
            damaged = true;
            break;
        }
        // A record that could not be read is no answer to keep: the next read tries it again.
        if (found == ChainRecord::Unreadable)
            pending->keepable = false;
        pending->passes.push_back(found == ChainRecord::Kept ? 1 : 0);
        if (found != ChainRecord::Kept)
            continue;
        if (recordset->entries.size() >= kMostEntries) {
            fail(u"RecordsetOpen", u"File Write Error");
            pending->next = count;
            break;
        }
        recordset->entries.pushRecord(view.offset);
        recordset->rowCount = static_cast<int>(recordset->entries.size());
    }
    data.setStreaming(false);
    recordset->dirtyEnd = recordset->rowCount;
    if (damaged) {
        // The rows before the damage stay, as a read that stops at it leaves them.
        recordset->pending.reset();
        fail(nullptr, readFailure());
        return;
    }
    if (pending->next < count)
        return;
    // The whole chain was read: the table's kept answer for these filters, for the next read.
    if (pending->keepable && pending->passes.size() == count)
        m_indexes->adoptKept(pending->table, *chain, pending->filtersKey, std::move(pending->passes));
    recordset->pending.reset();
}

void vokDb::readAllPendingRows()
{
    for (int index = 0; index < m_recordsets.size(); ++index) {
        recordsetHandle* recordset = m_recordsets.get(index);
        if (recordset && recordset->pending)
            readPendingRows(recordset, INT_MAX);
    }
}

bool vokDb::currentRowValid(const recordsetHandle* recordset) const
{
    return recordset->currentRow >= 0 && recordset->currentRow < recordset->rowCount;
}

bool vokDb::storeEntry(recordsetHandle* recordset, int index, const rowEntry& entry)
{
    bool stored = index < static_cast<int>(recordset->entries.size());
    if (stored && std::memcmp(recordset->entries[index].bytes, entry.bytes, kEntrySize) == 0)
        return true;
    EntryState state = stateOf(entry);
    // The length of a staged copy is not in the entry: it lasts as long as the copy.
    if (stored && state.copy >= 0) {
        EntryState before = recordset->entries.state(static_cast<std::size_t>(index));
        if (state.copy == before.copy)
            state.copyLength = before.copyLength;
    }
    return storeEntry(recordset, index, entry, state);
}

bool vokDb::storeEntry(recordsetHandle* recordset, int index, const rowEntry& entry, const EntryState& state)
{
    assert([&] {
        EntryState parsed = stateOf(entry);
        return state.record == parsed.record && state.copy == parsed.copy && state.changed == parsed.changed
            && state.isNew == parsed.isNew && state.deleted == parsed.deleted;
    }());
    if (static_cast<std::int64_t>(index + 1) * kEntrySize > kMaxFileSize)
        return false;
    if (index == static_cast<int>(recordset->entries.size())) {
        if (recordset->entries.capacity() == recordset->entries.size())
            recordset->entries.reserve(std::max<std::size_t>(1024, recordset->entries.size() * 2));
        recordset->entries.push_back(entry, state);
    } else {
        if (index > static_cast<int>(recordset->entries.size()))
            recordset->entries.resize(index + 1);
        recordset->entries.set(static_cast<std::size_t>(index), entry, state);
    }
    if (recordset->dirtyBegin >= recordset->dirtyEnd) {
        recordset->dirtyBegin = index;
        recordset->dirtyEnd = index + 1;
    } else {
        recordset->dirtyBegin = std::min(recordset->dirtyBegin, index);
        recordset->dirtyEnd = std::max(recordset->dirtyEnd, index + 1);
    }
    return true;
}

bool vokDb::flushEntries(recordsetHandle* recordset)
{
    if (recordset->dirtyBegin >= recordset->dirtyEnd)
        return true;
    std::int64_t at = static_cast<std::int64_t>(recordset->dirtyBegin) * kEntrySize;
    if (recordset->rowFilePosition != at && !seekFile(recordset->rowFile, static_cast<int>(at))) {
        recordset->rowFilePosition = -1;
        return false;
    }
    // The entries go out as the file holds them, a run at a time.
    constexpr int kRun = 4096;
    std::vector<rowEntry> run(static_cast<std::size_t>(std::min(kRun, recordset->dirtyEnd - recordset->dirtyBegin)));
    for (int first = recordset->dirtyBegin; first < recordset->dirtyEnd; first += kRun) {
        int count = std::min(kRun, recordset->dirtyEnd - first);
        recordset->entries.copy(static_cast<std::size_t>(first), static_cast<std::size_t>(count), run.data());
        if (!writeFile(recordset->rowFile, run.data(), count * kEntrySize)) {
            recordset->rowFilePosition = -1;
            return false;
        }
    }
    recordset->rowFilePosition = static_cast<std::int64_t>(recordset->dirtyEnd) * kEntrySize;
    recordset->dirtyBegin = 0;
    recordset->dirtyEnd = 0;
    return true;
}

bool vokDb::ensureRowFile(recordsetHandle* recordset)
{
    if (recordset->rowFile != plat::INVALID_HANDLE_VALUE)
        return true;
    // A row file is made new, never taken over: another program's recordset of the same id
    // may have one in this folder.
    vokString rowFileName;
    plat::HANDLE rowFile = plat::INVALID_HANDLE_VALUE;
    for (int suffix = 1; rowFile == plat::INVALID_HANDLE_VALUE && suffix <= 100; ++suffix) {
        vokString name;
        if (suffix == 1)
            name.format(u"vokrs%ld.vrs", static_cast<long>(recordset->id));
        else
            name.format(u"vokrs%ld_%d.vrs", static_cast<long>(recordset->id), suffix);
        rowFileName = m_folder + name;
        if (!createFile(&rowFile, rowFileName, 1))
            rowFile = plat::INVALID_HANDLE_VALUE;
    }
    if (rowFile == plat::INVALID_HANDLE_VALUE)
        return false;
    recordset->rowFile = rowFile;
    recordset->rowFileName = rowFileName;
    recordset->rowFilePosition = -1;
    return true;
}

void vokDb::releaseRowFile(recordsetHandle* recordset)
{
    if (recordset->rowFile == plat::INVALID_HANDLE_VALUE) {
        recordset->dirtyBegin = 0;
        recordset->dirtyEnd = 0;
        return;
    }
    releaseFile(recordset->rowFile);
    recordset->rowFile = plat::INVALID_HANDLE_VALUE;
    // The entries the file has not taken yet are written only when the file stays behind.
    if (!deleteFile(recordset->rowFileName) && recordset->dirtyBegin < recordset->dirtyEnd
        && openFile(&recordset->rowFile, recordset->rowFileName, 0)) {
        recordset->rowFilePosition = -1;
        flushEntries(recordset);
        releaseFile(recordset->rowFile);
        recordset->rowFile = plat::INVALID_HANDLE_VALUE;
    }
    recordset->dirtyBegin = 0;
    recordset->dirtyEnd = 0;
}

void vokDb::releaseStaging()
{
    for (int index = 0; index < m_recordsets.size(); ++index) {
        const recordsetHandle* recordset = m_recordsets.get(index);
        if (!recordset || !recordset->open)
            continue;
        if (!recordset->sentInTransaction.empty() || recordset->entries.holdsCopies())
            return;
    }
    m_files->write.clear();
}

void vokDb::setEntries(recordsetHandle* recordset, std::vector<rowEntry> entries)
{
    recordset->entries.clear();
    for (const rowEntry& entry : entries)
        recordset->entries.push_back(entry);
}

bool vokDb::entrySource(const EntryState& state, RecordView* record, bool* none)
{
    *none = false;
    if (state.copy >= 0)
        return readRecord(Source::WriteFile, state.copy, record);
    std::int64_t stored = state.record;
    if (state.isNew || stored < 0) {
        *none = true;
        return false;
    }
    return readRecord(Source::DataFile, stored, record);
}

int vokDb::CreateRecordset(int* RecordsetID)
{
    if (m_clientMode)
        return forward(u"CreateRecordset", {}, { { u"RecordsetID", RecordsetID } });
    if (!m_connected)
        return fail(u"CreateRecordset", kNotConnected);
    auto recordset = new recordsetHandle;
    recordset->id = drawRecordsetId();
    m_recordsets.add(recordset);
    *RecordsetID = recordset->id;
    return 1;
}

int vokDb::RecordsetAddFilterColumn(int RecordsetID, vokString ColumnName, vokString ComparisonOperator,
    vokString ColumnValue, int CompareAsNumeric, int ColumnValueIsDbColumnName)
{
    if (m_clientMode)
        return forward(u"RecordsetAddFilterColumn", { { u"RecordsetID", RecordsetID }, { u"ColumnName", ColumnName }, { u"ComparisonOperator", ComparisonOperator }, { u"ColumnValue", ColumnValue }, { u"CompareAsNumeric", pipeFlag(CompareAsNumeric) }, { u"ColumnValueIsDbColumnName", pipeFlag(ColumnValueIsDbColumnName) } });
    recordsetHandle* recordset = recordsetFor(RecordsetID, u"RecordsetAddFilterColumn", Need::Known);
    if (!recordset)
        return 0;
    if (recordset->open)
        return fail(u"RecordsetAddFilterColumn",
            u"Filters are useless when a recordset is already open. Add your filters after calling CreateRecordset, but before calling RecordsetOpen.");
    recordsetFilter filter;
    filter.ColumnName = ColumnName;
    filter.ColumnValue = ColumnValue;
    filter.ComparisonOperator = ComparisonOperator;
    filter.CompareAsNumeric = CompareAsNumeric;
    filter.ColumnValueIsDbColumnName = ColumnValueIsDbColumnName;
    recordset->filters.push_back(filter);
    return 1;
}

int vokDb::RecordsetClearFilters(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetClearFilters", { { u"RecordsetID", RecordsetID } });
    recordsetHandle* recordset = recordsetFor(RecordsetID, u"RecordsetClearFilters", Need::Known);
    if (!recordset)
        return 0;
    recordset->filters.clear();
    return 1;
}

int vokDb::RecordsetOpen(int RecordsetID, vokString TableName)
{
    if (m_clientMode)
        return forward(u"RecordsetOpen", { { u"RecordsetID", RecordsetID }, { u"TableName", TableName } });
    return openRecordset(RecordsetID, TableName, true);
}

int vokDb::RecordsetNew(int RecordsetID, vokString TableName)
{
    if (m_clientMode)
        return forward(u"RecordsetNew", { { u"RecordsetID", RecordsetID }, { u"TableName", TableName } });
    return openRecordset(RecordsetID, TableName, false);
}

bool vokDb::keepsRecord(const RecordView& record, const std::vector<PreparedFilter>& filters)
{
    using Operator = PreparedFilter::Operator;
    for (const PreparedFilter& filter : filters) {
        if (!filter.hasColumn)
            continue;
        if (filter.column.offset >= record.rowLength)
            return false;
        if (filter.column.size == 0)
            continue;
        FieldCharacters field(record, filter.column);
        int order = 0;
        switch (filter.valueIsColumn ? Operator::Other : filter.op) {
        case Operator::Greater:
        case Operator::GreaterOrEqual:
        case Operator::Less:
        case Operator::LessOrEqual:
        case Operator::Equal:
        case Operator::NotEqual:
            // Compared in place: blanks lead a number, trimming and folding change no digit.
            if (filter.numeric) {
                int left = leadingInteger(field);
                int right = filter.valueNumber;
                order = left < right ? -1 : left > right ? 1
                                                         : 0;
            } else {
                order = compareFolded(field, filter.value);
            }
            if (!orderPasses(filter.op, order))
                return false;
            continue;
        default:
            break;
        }
        char16_t fieldBuffer[kValueBufferCharacters];
        char16_t valueBuffer[kValueBufferCharacters];
        char16_t foldedField[kValueBufferCharacters];
        char16_t foldedValue[kValueBufferCharacters];
        std::u16string_view text = folded(columnText(record, filter.column, fieldBuffer), foldedField);
        std::u16string_view value = filter.value;
        if (filter.valueIsColumn) {
            std::u16string_view raw;
            if (filter.hasValueColumn)
                raw = columnText(record, filter.valueColumn, valueBuffer);
            value = folded(raw, foldedValue);
        }
        if (!passes(filter, text, value))
            return false;
    }
    return true;
}

bool vokDb::locationFilter(const vokString& tableName, recordsetFilter* filter) const
{
    // The locations table lists every location: its locationid is the row's own id.
    if (isLocationsTable(tableName))
        return false;
    filter->ColumnName = u"locationid";
    if (m_currentLocationId.toInt() <= 1) {
        filter->ComparisonOperator = u"<=";
        filter->ColumnValue = u"1";
        filter->CompareAsNumeric = 1;
    } else {
        filter->ComparisonOperator = u"=";
        filter->ColumnValue = m_currentLocationId;
        filter->CompareAsNumeric = 0;
    }
    filter->ColumnValueIsDbColumnName = 0;
    return true;
}

std::vector<PreparedFilter> vokDb::prepareFilters(const std::vector<recordsetFilter>& sources)
{
    std::vector<PreparedFilter> filters;
    const std::uint8_t* table = m_tableBuffer.data();
    for (const recordsetFilter& source : sources) {
        PreparedFilter filter;
        filter.op = operatorOf(source.ComparisonOperator);
        filter.numeric = source.CompareAsNumeric != 0;
        filter.hasColumn = lookUpColumn(table, textView(source.ColumnName), &filter.column);
        filter.valueIsColumn = source.ColumnValueIsDbColumnName != 0;
        if (filter.valueIsColumn) {
            filter.hasValueColumn = lookUpColumn(table, textView(source.ColumnValue), &filter.valueColumn);
        } else {
            std::u16string_view value = textView(source.ColumnValue).substr(0, kValueBufferCharacters - 1);
            char16_t buffer[kValueBufferCharacters];
            filter.value = std::u16string(folded(value, buffer));
            filter.valueNumber = leadingInteger(filter.value);
        }
        filters.push_back(std::move(filter));
    }
    return filters;
}

bool vokDb::scanTable(const std::vector<PreparedFilter>& filters, std::size_t usable, RecordVisitor& visitor)
{
    // A period of a long table is read through an index of the filtered column: only its
    // candidates, still in the chain's order and still filtered. Until the opening writes, a
    // saved index gives them without the table's chain (rule 19).
    const std::uint8_t* table = m_tableBuffer.data();
    CachedFile& data = m_files->data;
    m_scanDamage.clear();
    std::vector<std::int64_t> candidates;
    const std::vector<std::int64_t>* chain = &candidates;
    if (!savedCandidates(filters, usable, &candidates)) {
        // The table's record chain, oldest record first (rule 18).
        chain = recordChain(m_currentTableOffset, table, &m_scanDamage);
        if (!chain)
            return false;
        // A read of a long table with no filter of its own takes the rows the last such read
        // kept, brought up to date: it reads none of them. Without such an answer, a visitor
        // that can takes the records to be read as its rows are wanted: each is read once.
        if (usable == 0 && !visitor.readsRecords() && chain->size() >= kLeastPendingRecords
            && !m_indexes->holdsKept(m_currentTableOffset, filtersKey(filters)) && visitor.defer())
            return true;
        if (usable == 0 && !visitor.readsRecords()
            && m_indexes->kept(data, m_currentTableOffset, *chain, filtersKey(filters),
                [&](const RecordView& record) { return keepsRecord(record, filters); }, &candidates)) {
            for (std::int64_t offset : candidates)
                if (!visitor.visit(RecordView { offset, nullptr, nullptr, 0 }))
                    break;
            return true;
        }
        if (m_indexes->select(data, m_currentTableOffset, *chain, filters, usable, &candidates))
            chain = &candidates;
    }

    const std::size_t count = chain->size();
    for (std::size_t index = 0; index < count; ++index) {
        if (index + kPrefetchAhead < count)
            prefetchRecord(*chain, index + kPrefetchAhead);
        RecordView view;
        ChainRecord found = readChainRecord((*chain)[index], filters, &view);
        if (found == ChainRecord::Damaged)
            return false;
        if (found == ChainRecord::Kept && !visitor.visit(view))
            break;
    }
    return true;
}

void vokDb::prefetchRecord(const std::vector<std::int64_t>& chain, std::size_t position) const
{
    const std::int64_t offset = chain[position];
    const std::uint8_t* ahead = m_files->data.loaded(offset);
    if (!ahead)
        return;
    // Records of a chain mostly follow each other in the file: the next one's offset bounds this
    // one's bytes. Prefetches never fault, so one past the view's end costs nothing.
    constexpr std::int64_t kMostPrefetched = 1024;
    constexpr std::int64_t kLine = 64;
    std::int64_t count = kRecordHeaderSize + kLine;
    if (position + 1 < chain.size() && chain[position + 1] > offset)
        count = std::min(chain[position + 1] - offset, kMostPrefetched);
    for (std::int64_t at = 0; at < count; at += kLine)
        __builtin_prefetch(ahead + at);
}

vokDb::ChainRecord vokDb::readChainRecord(std::int64_t offset, const std::vector<PreparedFilter>& filters, RecordView* view)
{
    CachedFile& data = m_files->data;
    const std::uint8_t* header = data.view(offset, kRecordHeaderSize, &m_files->headerScratch);
    if (header && !hasMarker(header, kRecordStartMarker, kRecordStart)) {
        m_scanDamage = "a record without its markers at offset " + std::to_string(offset);
        return ChainRecord::Damaged;
    }
    if (!header)
        return ChainRecord::Unreadable;
    std::int64_t length = readNumber(header, kRecordRowLength, kRecordRowLengthWidth);
    if (readFlag(header, kRecordDeleted) || length <= 0)
        return ChainRecord::Passed;
    // The whole record in one view, checked as readRecord checks it (rule 7).
    const std::uint8_t* record = length <= (data.size() - offset - kRecordHeaderSize) / 2
        ? data.view(offset, kRecordHeaderSize + length * 2, &m_files->rowScratch)
        : nullptr;
    if (!record) {
        fail(u"RecordsetOpen", u"File Read Error");
        return ChainRecord::Unreadable;
    }
    *view = RecordView { offset, record, record + kRecordHeaderSize, static_cast<int>(length) };
    return keepsRecord(*view, filters) ? ChainRecord::Kept : ChainRecord::Passed;
}

int vokDb::openRecordset(int id, vokString tableName, bool readRows)
{
    if (!m_connected)
        return fail(nullptr, kNotConnected);
    recordsetHandle* recordset = findRecordset(id);
    if (!recordset)
        return fail(u"RecordsetOpen", kInvalidId);
    if (recordset->open)
        return fail(nullptr, u"This recordset is already open.");

    std::size_t usable = recordset->filters.size();
    recordsetFilter location;
    if (locationFilter(tableName, &location))
        recordset->filters.push_back(location);

    TableLookup lookup = lookUpTable(m_tableBuffer.data(), tableName);
    if (lookup == TableLookup::Failed)
        return 0;
    if (lookup == TableLookup::NotFound)
        return fail(nullptr, vokString(u"Invalid table name.") + tableName);

    // The entries live in memory; the row file is made when a sort first writes them.
    recordset->open = 1;
    recordset->pending.reset();
    recordset->rowFile = plat::INVALID_HANDLE_VALUE;
    recordset->rowCount = 0;
    // The memory of a recordset closed before serves again: a scan of a large table would
    // otherwise fault its entries in anew each time.
    if (recordset->entries.capacity() < m_spareEntries.capacity())
        std::swap(recordset->entries, m_spareEntries);
    recordset->entries.clear();
    recordset->rowFilePosition = -1;
    recordset->dirtyBegin = 0;
    recordset->dirtyEnd = 0;
    ColumnInfo createdDate;
    recordset->hasCreatedDate = lookUpColumn(m_tableBuffer.data(), u"CreatedDate", &createdDate);
    recordset->freshEntry = freshEntry(tableName);
    recordset->freshState = stateOf(recordset->freshEntry);
    recordset->blankRecord.clear();
    recordset->knownColumns.clear();
    recordset->sentInTransaction.clear();
    recordset->tableOffset = m_currentTableOffset;

    int result = 1;
    if (readRows) {
        // The entries stay in memory; the row file takes them only when it must (rule 5).
        rowEntry entry = freshEntry(tableName);
        writeFlag(entry.bytes, kEntryNew, false);
        recordset->entries.setBase(entry);
        struct Keep : RecordVisitor {
            EntryTable* entries;
            bool deferred { false };
            bool full { false };
            bool visit(const RecordView& record) override
            {
                full = entries->size() >= kMostEntries;
                if (!full)
                    entries->pushRecord(record.offset);
                return !full;
            }
            bool readsRecords() const override { return false; }
            bool defer() override { return deferred = true; }
        } keep;
        keep.entries = &recordset->entries;
        std::vector<PreparedFilter> filters = prepareFilters(recordset->filters);
        result = scanTable(filters, usable, keep) ? 1 : 0;
        // Entries stand oldest first. A damaged chain gives no rows.
        if (!result) {
            recordset->entries.clear();
            fail(nullptr, readFailure());
        }
        if (keep.full)
            fail(u"RecordsetOpen", u"File Write Error");
        if (keep.deferred) {
            recordset->pending = std::make_unique<PendingRows>();
            recordset->pending->table = m_currentTableOffset;
            recordset->pending->filtersKey = filtersKey(filters);
            recordset->pending->filters = std::move(filters);
        }
        recordset->dirtyBegin = 0;
        recordset->dirtyEnd = static_cast<int>(recordset->entries.size());
        recordset->rowCount = static_cast<int>(recordset->entries.size());
        if (!result)
            return 0;
    }
    recordset->tableName = tableName;
    recordset->locationsTable = isLocationsTable(tableName);
    recordset->changed = 0;
    recordset->currentRow = 0;
    return 1;
}

int vokDb::RecordsetClose(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetClose", { { u"RecordsetID", RecordsetID } });
    if (!m_connected)
        return 1;
    recordsetHandle* recordset = findRecordset(RecordsetID);
    if (!recordset)
        return fail(u"RecordsetClose", kInvalidId);
    if (recordset->open) {
        const EntryTable& entries = recordset->entries;
        bool baseLocked = readFlag(entries.base().bytes, kEntryLocked);
        for (std::size_t index = 0; index < entries.size(); ++index) {
            if (entries.plain(index) && !baseLocked)
                continue;
            const rowEntry entry = entries[index];
            if (readFlag(entry.bytes, kEntryLocked)) {
                std::int64_t length = readNumber(entry.bytes, kEntryLockLength, kEntryLockLengthWidth);
                lockFileRegion(m_dataFile, static_cast<int>(recordOffset(entry) + kRecordHeaderSize), static_cast<int>(length * 2));
            }
        }
        releaseRowFile(recordset);
    }
    std::erase_if(m_rowLocks, [recordset](const auto& lock) { return lock.second == recordset->id; });
    // The memory of a large recordset goes back with it.
    constexpr std::size_t kMostSpareEntries = 1u << 18;
    if (recordset->entries.capacity() > m_spareEntries.capacity() && recordset->entries.capacity() <= kMostSpareEntries)
        std::swap(recordset->entries, m_spareEntries);
    recordset->filters.clear();
    for (int index = 0; index < m_recordsets.size(); ++index) {
        if (m_recordsets.get(index) == recordset) {
            m_recordsets.remove(index);
            break;
        }
    }
    releaseStaging();
    return 1;
}

int vokDb::RecordsetHasChanged(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetHasChanged", { { u"RecordsetID", RecordsetID } });
    if (!m_connected)
        return fail(u"RecordsetHasChanged", kNotConnected);
    recordsetHandle* recordset = findRecordset(RecordsetID);
    if (!recordset || !recordset->open)
        return 0;
    return recordset->changed;
}

int vokDb::RecordsetAddRow(int RecordsetID, int TransactionID)
{
    if (m_clientMode)
        return forward(u"RecordsetAddRow", { { u"RecordsetID", RecordsetID }, { u"TransactionID", TransactionID } });
    const char16_t* operation = u"RecordsetAddRow";
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Known);
    if (!recordset)
        return 0;
    if (!recordset->open)
        return fail(operation, u"This recordset must first be opened before you can add records to it.");
    if (static_cast<std::int64_t>(recordset->rowCount + 1) * kEntrySize > kMaxFileSize)
        return fail(operation, u"Disk Seek Error: Unable to add a new record to the recordset.");
    rowEntry entry = recordset->freshEntry;
    bool stored = false;
    std::int64_t copy = -1;
    std::int64_t copyLength = -1;
    if (!recordset->locationsTable && stageAddedRow(recordset, &copy, &copyLength)) {
        // The row's entry as setting its location leaves it (under no transaction id), stored
        // once: the location then goes straight into the copy.
        writeFlag(entry.bytes, kEntryChanged, true);
        writeNumber(entry.bytes, kEntryCopyOffset, kEntryCopyOffsetWidth, copy);
        EntryState state = recordset->freshState;
        state.copy = copy;
        state.copyLength = copyLength;
        state.changed = true;
        stored = storeEntry(recordset, recordset->rowCount, entry, state);
    } else {
        if (TransactionID != -1)
            writeNumber(entry.bytes, kEntryTransaction, kEntryTransactionWidth, TransactionID);
        stored = TransactionID == -1 ? storeEntry(recordset, recordset->rowCount, entry, recordset->freshState)
                                     : storeEntry(recordset, recordset->rowCount, entry);
    }
    if (!stored)
        return fail(operation, u"Disk Write Error: Unable to add a new record to the recordset.");
    recordset->rowCount += 1;
    recordset->currentRow = recordset->rowCount - 1;
    if (!recordset->locationsTable)
        setFieldValue(recordset, u"locationid", m_currentLocationId, -1);
    // Only tables with the column get the date: a table without it is no failure to log.
    if (recordset->hasCreatedDate)
        setFieldValue(recordset, u"CreatedDate", today(), -1);
    return 1;
}

const vokString& vokDb::today()
{
    plat::SYSTEMTIME now {};
    plat::GetLocalTime(&now);
    std::uint32_t key = static_cast<std::uint32_t>(now.wYear) * 10000u + now.wMonth * 100u + now.wDay;
    if (key != m_todayKey) {
        m_today = getTodayDate();
        m_todayKey = key;
    }
    return m_today;
}

int vokDb::RecordsetSetFieldValue(int RecordsetID, const vokString& ColumnName, const vokString& ColumnValue, int TransactionID)
{
    if (m_clientMode)
        return forward(u"RecordsetSetFieldValue", { { u"RecordsetID", RecordsetID }, { u"ColumnName", ColumnName }, { u"ColumnValue", ColumnValue }, { u"TransactionID", TransactionID } });
    recordsetHandle* recordset = recordsetFor(RecordsetID, u"RecordsetSetFieldValue", Need::Open);
    if (!recordset)
        return 0;
    return setFieldValue(recordset, textView(ColumnName), ColumnValue, TransactionID);
}

bool vokDb::recordsetTable(recordsetHandle* recordset, const char16_t* operation)
{
    if (m_tableBufferHoldsTable && recordset->tableOffset == m_currentTableOffset)
        return true;
    TableLookup lookup = lookUpTable(m_tableBuffer.data(), recordset->tableName);
    if (lookup == TableLookup::Failed)
        return false;
    if (lookup == TableLookup::NotFound)
        return fail(operation, vokString(u"table ") + recordset->tableName + u" does not exist, please rebuild the database to get rid of this error.");
    recordset->tableOffset = m_currentTableOffset;
    return true;
}

inline bool vokDb::knownColumn(recordsetHandle* recordset, std::u16string_view name, ColumnInfo* column)
{
    // Callers mostly name the same columns in the same order row after row: the search starts
    // after the column found last.
    const std::vector<recordsetHandle::KnownColumn>& known = recordset->knownColumns;
    const std::size_t count = known.size();
    std::size_t at = recordset->nextKnownColumn < count ? recordset->nextKnownColumn : 0;
    for (std::size_t step = 0; step < count; ++step) {
        const recordsetHandle::KnownColumn& candidate = known[at];
        if (++at == count)
            at = 0;
        if (candidate.name.size() == name.size() && (name.empty() || std::memcmp(candidate.name.data(), name.data(), name.size() * 2) == 0)) {
            column->index = candidate.index;
            column->size = candidate.size;
            column->offset = candidate.offset;
            recordset->nextKnownColumn = at;
            return true;
        }
    }
    return false;
}

bool vokDb::recordsetColumn(recordsetHandle* recordset, std::u16string_view name, const char16_t* operation, ColumnInfo* column)
{
    if (knownColumn(recordset, name, column))
        return true;
    std::vector<recordsetHandle::KnownColumn>& known = recordset->knownColumns;
    const std::size_t count = known.size();
    if (!recordsetTable(recordset, operation))
        return false;
    if (!lookUpColumn(m_tableBuffer.data(), name, column))
        return fail(operation, vokString(u"column ") + toVokString(name) + u" does not exist, please rebuild the database to get rid of this error.");
    constexpr std::size_t kMostKnownColumns = 64;
    if (count < kMostKnownColumns) {
        if (known.empty())
            known.reserve(16);
        known.push_back({ std::u16string(name), column->index, column->size, column->offset });
        recordset->nextKnownColumn = known.size();
    }
    return true;
}

bool vokDb::stageAddedRow(recordsetHandle* recordset, std::int64_t* copy, std::int64_t* rowLength)
{
    // Only with everything at hand from the rows before; else the first field set stages the
    // copy, and says why it cannot.
    ColumnInfo location;
    const std::size_t next = recordset->nextKnownColumn;
    const bool locationKnown = knownColumn(recordset, u"locationid", &location);
    // The location is set next: its search starts where it stands.
    recordset->nextKnownColumn = next;
    const std::vector<std::uint8_t>& blank = recordset->blankRecord;
    if (!locationKnown || !m_tableBufferHoldsTable || recordset->tableOffset != m_currentTableOffset
        || blank.size() < kRecordHeaderSize
        || std::memcmp(blank.data() + kRecordRowLength, m_tableBuffer.data() + kTableRowSize, kTableRowSizeWidth) != 0)
        return false;
    if (!m_files->write.append(blank.data(), static_cast<std::int64_t>(blank.size()), copy))
        return false;
    *rowLength = (static_cast<std::int64_t>(blank.size()) - kRecordHeaderSize) / 2;
    return true;
}

const std::uint8_t* vokDb::blankRecord(recordsetHandle* recordset, const char16_t* operation, std::int64_t* rowLength)
{
    // Made once for the rows added after it: its row length field reads as the table's row size
    // field while the two are alike.
    static_assert(kRecordRowLengthWidth == kTableRowSizeWidth);
    std::vector<std::uint8_t>& blank = recordset->blankRecord;
    bool blankFits = blank.size() >= kRecordHeaderSize
        && std::memcmp(blank.data() + kRecordRowLength, m_tableBuffer.data() + kTableRowSize, kTableRowSizeWidth) == 0;
    if (!blankFits) {
        std::int64_t rowSize = std::max<std::int64_t>(readNumber(m_tableBuffer.data(), kTableRowSize, kTableRowSizeWidth), 0);
        if (rowSize > (kMaxFileSize - kRecordHeaderSize) / 2) {
            fail(operation, u"Memory Allocation Error");
            return nullptr;
        }
        blank.assign(kRecordHeaderSize + static_cast<std::size_t>(rowSize) * 2, 0);
        filedb::initRecordHeader(blank.data());
        writeText(blank.data(), kRecordTable, kRecordTableWidth, textView(recordset->tableName));
        writeNumber(blank.data(), kRecordRowLength, kRecordRowLengthWidth, rowSize);
    }
    *rowLength = (static_cast<std::int64_t>(blank.size()) - kRecordHeaderSize) / 2;
    return blank.data();
}

int vokDb::setFieldValue(recordsetHandle* recordset, std::u16string_view ColumnName, const vokString& ColumnValue, int TransactionID)
{
    const char16_t* operation = u"RecordsetSetFieldValue";
    if (!currentRowValid(recordset))
        return fail(operation, kNoCurrentRecord);
    const EntryState state = recordset->entries.state(static_cast<std::size_t>(recordset->currentRow));

    ColumnInfo column;
    if (!recordsetColumn(recordset, ColumnName, operation, &column))
        return 0;
    if (state.deleted)
        return fail(operation, u"Invalid Recordset Position.");

    // The entry as the change leaves it; a row already changed under this transaction id
    // keeps its entry as it is.
    auto changedEntry = [&] {
        rowEntry entry = recordset->entries[recordset->currentRow];
        if (state.transaction != TransactionID)
            writeNumber(entry.bytes, kEntryTransaction, kEntryTransactionWidth, TransactionID);
        writeFlag(entry.bytes, kEntryChanged, true);
        return entry;
    };
    bool entryChanges = !state.changed || state.transaction != TransactionID;

    // A row's first change stages a copy of it (of its stored record, or a blank record of the
    // table's row size for a new row) at the end of the write file; the change goes into the copy.
    StagingFile& write = m_files->write;
    std::int64_t copy = state.copy;
    std::int64_t stagedLength = state.copyLength;
    bool staging = copy < 0;
    if (staging) {
        const std::uint8_t* source = nullptr;
        if (!state.isNew && state.record >= 0) {
            RecordView record;
            if (!readRecord(Source::DataFile, state.record, &record)) {
                fail(operation, u"File Read Error");
            } else {
                source = record.header;
                stagedLength = record.rowLength;
            }
        } else if (state.isNew) {
            if (!recordsetTable(recordset, operation))
                return 0;
            source = blankRecord(recordset, operation, &stagedLength);
        }
        if (!source)
            return fail(operation, u"Unable to update the record.");
        // The record's view stays valid: the staging holds none of the data file's pages.
        if (!write.append(source, kRecordHeaderSize + stagedLength * 2, &copy)) {
            fail(operation, u"File Write Error");
            return fail(operation, u"Unable to update the record.");
        }
    } else if (stagedLength < 0 || copy + kRecordHeaderSize + stagedLength * 2 > write.size()) {
        // The copy's length is known from its staging; else its header says.
        RecordView record;
        if (!readRecord(Source::WriteFile, copy, &record))
            return fail(operation, u"Cannot read original record");
        stagedLength = record.rowLength;
    }
    // Only the column's characters change, cut to the column and the row and padded with 0
    // characters: the row in the file ends up as a whole-row write would leave it.
    std::int64_t span = std::min<std::int64_t>(static_cast<std::int64_t>(column.offset) + column.size, stagedLength) - column.offset;
    if (span < 1)
        return 0;
    std::int64_t characters = std::min<std::int64_t>(ColumnValue.length(), span);
    if (!write.writePadded(copy + kRecordHeaderSize + static_cast<std::int64_t>(column.offset) * 2, ColumnValue.getBuffer(),
            characters * 2, span * 2))
        return fail(operation, u"Cannot write updated record back to the database");
    if (staging) {
        rowEntry entry = changedEntry();
        writeNumber(entry.bytes, kEntryCopyOffset, kEntryCopyOffsetWidth, copy);
        EntryState next = state;
        next.copy = copy;
        next.copyLength = stagedLength;
        next.changed = true;
        next.transaction = TransactionID;
        // Without its entry the staged copy is unreachable and the update would write nothing.
        if (!storeEntry(recordset, recordset->currentRow, entry, next))
            return fail(operation, u"File Write Error");
        recordset->changed = 1;
        return 1;
    }
    if (!entryChanges) {
        recordset->changed = 1;
        return 1;
    }
    return storeChangedEntry(recordset, changedEntry(), operation);
}

int vokDb::storeChangedEntry(recordsetHandle* recordset, const rowEntry& entry, const char16_t* operation)
{
    // Without its entry the staged copy is unreachable and the update would write nothing.
    if (!storeEntry(recordset, recordset->currentRow, entry))
        return fail(operation, u"File Write Error");
    recordset->changed = 1;
    return 1;
}

int vokDb::RecordsetGetFieldValue(int RecordsetID, const vokString& ColumnName, vokString* ColumnValue)
{
    if (m_clientMode)
        return forward(u"RecordsetGetFieldValue", { { u"RecordsetID", RecordsetID }, { u"ColumnName", ColumnName } }, { { u"ColumnValue", ColumnValue } });
    const char16_t* operation = u"RecordsetGetFieldValue";
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Rows);
    if (!recordset)
        return 0;
    readPendingRows(recordset, recordset->currentRow);
    if (!currentRowValid(recordset))
        return fail(operation, kNoCurrentRecord);
    const EntryState state = recordset->entries.state(static_cast<std::size_t>(recordset->currentRow));
    if (state.deleted)
        return 0;
    ColumnInfo column;
    if (!recordsetColumn(recordset, textView(ColumnName), operation, &column))
        return 0;

    RecordView record;
    bool none = false;
    if (!entrySource(state, &record, &none)) {
        if (none) {
            *ColumnValue = vokString();
            return 1;
        }
        return fail(operation, u"File Read Error");
    }
    if (column.offset >= record.rowLength)
        return 0;
    // Copied once, from where the record stands.
    ColumnValue->assign(FieldCharacters(record, column).characters());
    return 1;
}

void vokDb::forgetRecordsAfter(recordsetHandle* recordset, std::int64_t length)
{
    for (int index = 0; index < recordset->rowCount; ++index) {
        if (recordset->entries.state(static_cast<std::size_t>(index)).record < length)
            continue;
        rowEntry entry = recordset->entries[index];
        writeNumber(entry.bytes, kEntryRecordOffset, kEntryRecordOffsetWidth, -1);
        writeFlag(entry.bytes, kEntryNew, true);
        markDeleted(&entry);
        storeEntry(recordset, index, entry);
    }
}

void vokDb::rememberSentRow(recordsetHandle* recordset, int index, const EntryState& state)
{
    auto [sent, first] = recordset->sentInTransaction.try_emplace(index);
    if (first) {
        sent->second.record = state.record;
        sent->second.isNew = state.isNew;
    }
    if (first || state.copy >= 0) {
        sent->second.copy = state.copy;
        sent->second.copyLength = state.copyLength;
    }
}

void vokDb::restoreSentRows(recordsetHandle* recordset, std::int64_t length)
{
    for (const auto& [index, sent] : recordset->sentInTransaction) {
        // A stored row that the transaction itself brought is gone with it.
        if (index >= recordset->rowCount || (!sent.isNew && sent.record >= length))
            continue;
        rowEntry entry = recordset->entries[index];
        const EntryState state = recordset->entries.state(static_cast<std::size_t>(index));
        writeNumber(entry.bytes, kEntryRecordOffset, kEntryRecordOffsetWidth, sent.isNew ? -1 : sent.record);
        writeFlag(entry.bytes, kEntryNew, sent.isNew);
        std::int64_t copyLength = -1;
        if (state.deleted) {
            markDeleted(&entry);
            writeNumber(entry.bytes, kEntryCopyOffset, kEntryCopyOffsetWidth, -1);
        } else {
            writeFlag(entry.bytes, kEntryChanged, true);
            writeFlag(entry.bytes, kEntryStored, true);
            // A copy staged since the write holds the values as changed after it.
            copyLength = state.copy >= 0 ? state.copyLength : sent.copyLength;
            if (state.copy < 0)
                writeNumber(entry.bytes, kEntryCopyOffset, kEntryCopyOffsetWidth, sent.copy);
        }
        EntryState next = stateOf(entry);
        next.copyLength = next.copy >= 0 ? copyLength : -1;
        storeEntry(recordset, index, entry, next);
        recordset->changed = 1;
    }
    recordset->sentInTransaction.clear();
}

void vokDb::forgetSentRows()
{
    for (int index = 0; index < m_recordsets.size(); ++index) {
        if (recordsetHandle* recordset = m_recordsets.get(index))
            recordset->sentInTransaction.clear();
    }
    releaseStaging();
}

// What an update has written so far: the changed rows as they were before it, the rows written
// inside the caller's transaction, the new rows gathered to be appended in runs.
struct vokDb::UpdateWrites {
    struct RowBefore {
        int index;
        rowEntry entry;
        EntryState state;
    };
    std::vector<RowBefore> rowsBefore;
    std::vector<std::pair<int, EntryState>> sent;
    bool allWritten { true };
    // A run is a stretch of staged copies that follow each other in the staging, as the copies
    // of rows added one after another do; it ends at runEnd.
    std::vector<std::int64_t> runStarts;
    std::int64_t runEnd { -1 };
    std::vector<int> addedRows;
    std::vector<std::int64_t> addedOffsets;
    bool addingFailed { false };
};

namespace {

const char16_t* const kAdding = u"InternalAddDatabaseRecord";

}

void vokDb::noteChangedRows(const recordsetHandle* recordset, UpdateWrites* writes)
{
    std::size_t changedRows = 0;
    for (int index = 0; index < recordset->rowCount; ++index)
        changedRows += recordset->entries.state(static_cast<std::size_t>(index)).changed ? 1 : 0;
    writes->rowsBefore.reserve(changedRows);
    for (int index = 0; index < recordset->rowCount; ++index) {
        EntryState state = recordset->entries.state(static_cast<std::size_t>(index));
        if (state.changed)
            writes->rowsBefore.push_back({ index, recordset->entries[index], state });
    }
}

void vokDb::markRowWritten(recordsetHandle* recordset, int index, rowEntry& entry, UpdateWrites* writes)
{
    if (m_transactionOpen)
        writes->sent.emplace_back(index, recordset->entries.state(static_cast<std::size_t>(index)));
    writeFlag(entry.bytes, kEntryChanged, false);
    writeFlag(entry.bytes, kEntryNew, false);
    writeFlag(entry.bytes, kEntryStored, true);
    writeNumber(entry.bytes, kEntryCopyOffset, kEntryCopyOffsetWidth, -1);
    EntryState next = recordset->entries.state(static_cast<std::size_t>(index));
    next.record = recordOffset(entry);
    next.copy = -1;
    next.copyLength = -1;
    next.changed = false;
    next.isNew = false;
    if (!storeEntry(recordset, index, entry, next)) {
        // The table holds the row now: the recordset must not write it a second time.
        recordset->entries.set(static_cast<std::size_t>(index), entry);
        writes->allWritten = fail(u"RecordsetUpdate", u"File Write Error");
    }
}

void vokDb::writeAddedRun(const recordsetHandle* recordset, UpdateWrites* writes)
{
    if (writes->runStarts.empty())
        return;
    if (!writes->addingFailed) {
        writes->addingFailed = lookUpTable(m_tableBuffer.data(), recordset->tableName) == TableLookup::Found
            ? !writeStagedRecords(kAdding, writes->runStarts, writes->runEnd, &writes->addedOffsets)
            : !fail(kAdding, u"Unable to retrieve the table information.");
    }
    writes->runStarts.clear();
}

vokDb::RowWrite vokDb::writeChangedRow(recordsetHandle* recordset, int index, const EntryState& state, UpdateWrites* writes,
    std::vector<char16_t>* row)
{
    const char16_t* operation = u"RecordsetUpdate";
    if (state.deleted) {
        if (!readFlag(recordset->entries[index].bytes, kEntryStored) && !state.isNew
            && !InternalDeleteDatabaseRecord(recordset->tableName, static_cast<int>(state.record))) {
            fail(operation, writeFailureText(u"DeleteDatabaseRecord Failed.", diskFull()));
            return RowWrite::Failed;
        }
        return RowWrite::Written;
    }
    if (state.copy < 0)
        return RowWrite::Written;
    RecordView record;
    bool known = state.isNew && state.copyLength >= 0 && state.copy + kRecordHeaderSize + state.copyLength * 2 <= m_files->write.size();
    if (!known && !readRecord(Source::WriteFile, state.copy, &record)) {
        fail(operation, u"File Read Error");
        return RowWrite::Failed;
    }
    if (state.isNew) {
        // New rows go from their staged copies to the end of the file in runs, outside the chain.
        std::int64_t length = known ? state.copyLength : record.rowLength;
        if (state.copy != writes->runEnd
            || (!writes->runStarts.empty() && writes->runEnd - writes->runStarts.front() >= static_cast<std::int64_t>(kAppendRun)))
            writeAddedRun(recordset, writes);
        writes->runStarts.push_back(state.copy);
        writes->runEnd = state.copy + kRecordHeaderSize + length * 2;
        writes->addedRows.push_back(index);
        return RowWrite::Gathered;
    }
    row->resize(static_cast<std::size_t>(record.rowLength));
    if (!row->empty())
        std::memcpy(row->data(), record.row, row->size() * 2);
    if (!InternalUpdateDatabaseRecord(recordset->tableName, row->data(), record.rowLength, static_cast<int>(state.record))) {
        fail(operation, writeFailureText(u"UpdateDatabaseRecord Failed", diskFull()));
        return RowWrite::Failed;
    }
    return RowWrite::Written;
}

void vokDb::linkAddedRows(recordsetHandle* recordset, UpdateWrites* writes)
{
    if (writes->addedRows.empty())
        return;
    // Once all new rows are in the file, they are linked at once (rule 2).
    bool linked = !writes->addingFailed && lookUpTable(m_tableBuffer.data(), recordset->tableName) == TableLookup::Found
        && linkRecords(kAdding, writes->addedOffsets);
    if (!linked) {
        abandonRecords(writes->addedOffsets);
        writes->allWritten = fail(u"RecordsetUpdate", writeFailureText(u"AddDatabaseRecord Failed", diskFull()));
        return;
    }
    for (std::size_t number = 0; number < writes->addedRows.size(); ++number) {
        rowEntry entry = recordset->entries[writes->addedRows[number]];
        writeNumber(entry.bytes, kEntryRecordOffset, kEntryRecordOffsetWidth, writes->addedOffsets[number]);
        markRowWritten(recordset, writes->addedRows[number], entry, writes);
    }
}

int vokDb::RecordsetUpdate(int RecordsetID, int TransactionID)
{
    if (m_clientMode)
        return forward(u"RecordsetUpdate", { { u"RecordsetID", RecordsetID }, { u"TransactionID", TransactionID } });
    const char16_t* operation = u"RecordsetUpdate";
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Known);
    if (!recordset)
        return 0;
    if (!recordset->open)
        return fail(nullptr, kNotOpen, Logging::StoredOnly);
    DurableOperation durable(*this);
    if (!writable(operation))
        return 0;
    // Outside a transaction the update is one unit: when it fails, every row it wrote is taken
    // back. Inside one the caller's rollback takes them back. Either way the recordset is again
    // as it was before, its rows pending for the next try.
    UpdateWrites writes;
    noteChangedRows(recordset, &writes);

    // A row that could not be written stays changed, so that a later update can write it, and
    // the update answers 0: the texts say which rows failed. Changed rows are written in place
    // as they come; new rows are gathered and appended together at the end.
    std::vector<char16_t> row;
    for (int index = 0; index < recordset->rowCount; ++index) {
        const EntryState state = recordset->entries.state(static_cast<std::size_t>(index));
        if (!state.changed)
            continue;
        const RowWrite done = writeChangedRow(recordset, index, state, &writes, &row);
        if (done == RowWrite::Gathered)
            continue;
        if (done == RowWrite::Failed) {
            writes.allWritten = false;
            continue;
        }
        rowEntry entry = recordset->entries[index];
        markRowWritten(recordset, index, entry, &writes);
    }
    writeAddedRun(recordset, &writes);
    linkAddedRows(recordset, &writes);
    int result = durable.finish(writes.allWritten ? 1 : 0, operation);
    if (result) {
        recordset->changed = 0;
        for (const auto& [index, state] : writes.sent)
            rememberSentRow(recordset, index, state);
    } else {
        for (const UpdateWrites::RowBefore& before : writes.rowsBefore)
            storeEntry(recordset, before.index, before.entry, before.state);
    }
    releaseStaging();
    return result;
}

int vokDb::RecordsetDeleteCurrentRow(int RecordsetID, int TransactionID)
{
    if (m_clientMode)
        return forward(u"RecordsetDeleteCurrentRow", { { u"RecordsetID", RecordsetID }, { u"TransactionID", TransactionID } });
    const char16_t* operation = u"RecordsetDeleteCurrentRow";
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Open);
    if (!recordset)
        return 0;
    if (!currentRowValid(recordset))
        return fail(operation, kNoCurrentRecord);
    rowEntry entry = recordset->entries[recordset->currentRow];
    if (isDeleted(entry))
        return 1;
    writeNumber(entry.bytes, kEntryTransaction, kEntryTransactionWidth, TransactionID);
    markDeleted(&entry);
    if (!storeEntry(recordset, recordset->currentRow, entry))
        return fail(operation, u"File Write Error");
    if (!RecordsetMovePrev(RecordsetID))
        RecordsetMoveNext(RecordsetID);
    recordset->changed = 1;
    return 1;
}

int vokDb::RecordsetDeleteAll(int RecordsetID, int TransactionID)
{
    if (m_clientMode)
        return forward(u"RecordsetDeleteAll", { { u"RecordsetID", RecordsetID }, { u"TransactionID", TransactionID } });
    recordsetHandle* recordset = recordsetFor(RecordsetID, u"RecordsetDeleteAll", Need::Open);
    if (!recordset)
        return 0;
    for (int index = 0; index < recordset->rowCount; ++index) {
        rowEntry entry = recordset->entries[index];
        if (isDeleted(entry))
            continue;
        writeNumber(entry.bytes, kEntryTransaction, kEntryTransactionWidth, TransactionID);
        markDeleted(&entry);
        if (storeEntry(recordset, index, entry))
            recordset->changed = 1;
    }
    return 1;
}

int vokDb::RecordsetTrimToSize(int RecordsetID, int RecordCount)
{
    if (m_clientMode)
        return forward(u"RecordsetTrimToSize", { { u"RecordsetID", RecordsetID }, { u"RecordCount", RecordCount } });
    recordsetHandle* recordset = recordsetFor(RecordsetID, u"RecordsetTrimToSize", Need::Open);
    if (!recordset)
        return 0;
    int live = 0;
    for (int index = 0; index < recordset->rowCount; ++index) {
        rowEntry entry = recordset->entries[index];
        if (isDeleted(entry))
            continue;
        if (++live <= RecordCount)
            continue;
        markDeleted(&entry);
        if (storeEntry(recordset, index, entry))
            recordset->changed = 1;
    }
    return 1;
}

int vokDb::moveToShown(recordsetHandle* recordset, int from, int step)
{
    for (int index = from; index >= 0; index += step) {
        readPendingRows(recordset, index);
        if (index >= recordset->rowCount)
            break;
        if (recordset->entries.state(static_cast<std::size_t>(index)).shown) {
            recordset->currentRow = index;
            // Callers read fields as they move: bring the record a few rows ahead into the
            // processor's cache.
            int ahead = index + 4 * step;
            EntryState next = ahead >= 0 && ahead < recordset->rowCount ? recordset->entries.state(static_cast<std::size_t>(ahead)) : EntryState {};
            if (next.copy < 0 && next.record >= 0) {
                if (const std::uint8_t* record = m_files->data.loaded(next.record)) {
                    __builtin_prefetch(record + kRecordRowLength);
                    __builtin_prefetch(record + kRecordHeaderSize);
                    __builtin_prefetch(record + kRecordHeaderSize + 64);
                }
            }
            return 1;
        }
    }
    return 0;
}

int vokDb::RecordsetMoveFirst(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetMoveFirst", { { u"RecordsetID", RecordsetID } });
    recordsetHandle* recordset = recordsetFor(RecordsetID, u"RecordsetMoveFirst", Need::Rows);
    if (!recordset)
        return 0;
    readPendingRows(recordset, 0);
    if (recordset->rowCount == 0)
        return 0;
    recordset->currentRow = 0;
    if (moveToShown(recordset, 0, 1))
        return 1;
    recordset->currentRow = 0;
    return 0;
}

int vokDb::RecordsetMoveNext(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetMoveNext", { { u"RecordsetID", RecordsetID } });
    recordsetHandle* recordset = recordsetFor(RecordsetID, u"RecordsetMoveNext", Need::Rows);
    if (!recordset)
        return 0;
    readPendingRows(recordset, std::max(recordset->currentRow, 0));
    if (recordset->rowCount == 0)
        return 0;
    if (!currentRowValid(recordset))
        recordset->currentRow = 0;
    if (moveToShown(recordset, recordset->currentRow + 1, 1))
        return 1;
    return fail(u"RecordsetMoveNext", u"Reached End of File");
}

int vokDb::RecordsetMovePrev(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetMovePrev", { { u"RecordsetID", RecordsetID } });
    recordsetHandle* recordset = recordsetFor(RecordsetID, u"RecordsetMovePrev", Need::Open);
    if (!recordset || recordset->rowCount == 0)
        return 0;
    if (!currentRowValid(recordset))
        recordset->currentRow = recordset->rowCount;
    if (moveToShown(recordset, recordset->currentRow - 1, -1))
        return 1;
    return fail(u"RecordsetMovePrev", u"Reached Begining of File");
}

int vokDb::RecordsetMoveLast(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetMoveLast", { { u"RecordsetID", RecordsetID } });
    recordsetHandle* recordset = recordsetFor(RecordsetID, u"RecordsetMoveLast", Need::Open);
    if (!recordset || recordset->rowCount == 0)
        return 0;
    recordset->currentRow = recordset->rowCount - 1;
    if (moveToShown(recordset, recordset->currentRow, -1))
        return 1;
    return fail(u"RecordsetMoveLast", u"recordset is empty");
}

int vokDb::RecordsetCanBookmark(int RecordsetID)
{
    if (m_clientMode)
        return forward(u"RecordsetCanBookmark", { { u"RecordsetID", RecordsetID } });
    const char16_t* operation = u"RecordsetCanBookmark";
    if (!m_connected)
        return fail(operation, kNotConnected);
    recordsetHandle* recordset = findRecordset(RecordsetID);
    if (!recordset)
        return fail(operation, u"Invalid recordset id.");
    if (!recordset->open)
        return fail(operation, u"This recordset is disconnected.");
    return 1;
}

int vokDb::RecordsetGetBookmark(int RecordsetID, int* BookMark)
{
    if (m_clientMode)
        return forward(u"RecordsetGetBookmark", { { u"RecordsetID", RecordsetID } }, { { u"BookMark", BookMark } });
    const char16_t* operation = u"RecordsetGetBookmark";
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Open);
    if (!recordset)
        return 0;
    if (recordset->rowCount <= 0)
        return fail(operation, u"This recordset contains zero records.");
    int live = 0;
    int last = std::min(recordset->currentRow, recordset->rowCount - 1);
    for (int index = 0; index <= last; ++index) {
        if (!recordset->entries.state(static_cast<std::size_t>(index)).deleted)
            ++live;
    }
    if (live == 0)
        return 0;
    *BookMark = live - 1;
    return 1;
}

int vokDb::RecordsetSetBookmark(int RecordsetID, int BookMark)
{
    if (m_clientMode)
        return forward(u"RecordsetSetBookmark", { { u"RecordsetID", RecordsetID }, { u"BookMark", BookMark } });
    const char16_t* operation = u"RecordsetSetBookmark";
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Open);
    if (!recordset)
        return 0;
    if (recordset->rowCount <= 0)
        return fail(operation, u"This recordset contains zero records.");
    int live = 0;
    for (int index = 0; index < recordset->rowCount; ++index) {
        if (recordset->entries.state(static_cast<std::size_t>(index)).deleted)
            continue;
        if (live == BookMark) {
            recordset->currentRow = index;
            return 1;
        }
        ++live;
    }
    return 0;
}

int vokDb::RecordsetGetRowCount(int RecordsetID, int* RowCount)
{
    if (m_clientMode)
        return forward(u"RecordsetGetRowCount", { { u"RecordsetID", RecordsetID } }, { { u"RowCount", RowCount } });
    const char16_t* operation = u"RecordsetGetRowCount";
    if (!m_connected)
        return fail(operation, kNotConnected);
    *RowCount = 0;
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Open);
    if (!recordset)
        return 0;
    for (int index = 0; index < recordset->rowCount; ++index) {
        if (!recordset->entries.state(static_cast<std::size_t>(index)).deleted)
            ++*RowCount;
    }
    return 1;
}

int vokDb::RecordsetFindRow(int RecordsetID, vokString ColumnName, vokString ColumnValue)
{
    if (m_clientMode)
        return forward(u"RecordsetFindRow", { { u"RecordsetID", RecordsetID }, { u"ColumnName", ColumnName }, { u"ColumnValue", ColumnValue } });
    const char16_t* operation = u"RecordsetFindRow";
    recordsetHandle* recordset = recordsetFor(RecordsetID, operation, Need::Known);
    if (!recordset)
        return 0;
    if (!recordset->open)
        return fail(operation, kNotOpen, Logging::StoredOnly);
    if (lookUpTable(m_tableBuffer.data(), recordset->tableName) != TableLookup::Found)
        return fail(operation, u"Unable to retrieve the table information.");
    ColumnInfo column;
    if (!lookUpColumn(m_tableBuffer.data(), textView(ColumnName), &column))
        return fail(operation, u"Unable to retrieve the column information.");

    std::u16string_view value = textView(ColumnValue);
    char16_t buffer[kValueBufferCharacters];
    for (int index = 0; index < recordset->rowCount; ++index) {
        const EntryState state = recordset->entries.state(static_cast<std::size_t>(index));
        if (state.deleted || (state.isNew && state.copy < 0))
            continue;
        RecordView record;
        bool none = false;
        if (!entrySource(state, &record, &none) || column.offset >= record.rowLength)
            continue;
        std::u16string_view field = columnText(record, column, buffer);
        if (field.size() > value.size())
            field = field.substr(0, value.size());
        if (equalsIgnoringCase(field, value)) {
            recordset->currentRow = index;
            return 1;
        }
    }
    return 0;
}
