// The file engine's ordered access to records by a column's text, and the filter comparisons
// made on a record's bytes.

#include "data/FileDbIndex.h"

#include "framework/StringHelpers.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <span>

namespace filedb {

namespace {

// Tables shorter than this are read whole: an index would not pay for itself.
constexpr std::size_t kLeastIndexedRecords = 256;
// Columns wider than this are not indexed (dates, numbers and codes are far narrower).
constexpr int kWidestIndexedColumn = 64;

bool isBlank(char16_t character)
{
    return character == u' ' || (character >= u'\t' && character <= u'\r');
}

}

bool indexable(const PreparedFilter& filter)
{
    using Operator = PreparedFilter::Operator;
    switch (filter.op) {
    case Operator::Equal:
    case Operator::Greater:
    case Operator::GreaterOrEqual:
    case Operator::Less:
    case Operator::LessOrEqual:
        break;
    default:
        return false;
    }
    return !filter.numeric && filter.hasColumn && !filter.valueIsColumn && filter.column.size > 0
        && filter.column.size <= kWidestIndexedColumn;
}

namespace {

// The record's whole view when the scan of the table would read it (not deleted, a row of some
// length); null with `readable` false when it cannot be read.
const std::uint8_t* liveRecord(CachedFile& data, std::int64_t offset, std::vector<std::uint8_t>* scratch, int* length,
    bool* readable)
{
    *readable = true;
    const std::uint8_t* header = data.view(offset, kRecordHeaderSize, scratch);
    std::int64_t stored = header ? readNumber(header, kRecordRowLength, kRecordRowLengthWidth) : 0;
    if (!header || readFlag(header, kRecordDeleted) || stored <= 0)
        return nullptr;
    const std::uint8_t* whole = stored <= (data.size() - offset - kRecordHeaderSize) / 2
        ? data.view(offset, kRecordHeaderSize + stored * 2, scratch)
        : nullptr;
    *readable = whole != nullptr;
    *length = static_cast<int>(stored);
    return whole;
}

}

FieldCharacters::FieldCharacters(const RecordView& record, const ColumnInfo& column)
{
    if (column.offset >= record.rowLength || column.size <= 0)
        return;
    int count = std::min({ column.size, record.rowLength - column.offset, kValueBufferCharacters - 1 });
    m_characters = record.row + static_cast<std::size_t>(column.offset) * 2;
    while (m_length < count && (*this)[m_length] != 0)
        ++m_length;
}

bool orderPasses(PreparedFilter::Operator op, int order)
{
    using Operator = PreparedFilter::Operator;
    switch (op) {
    case Operator::Greater:
        return order > 0;
    case Operator::GreaterOrEqual:
        return order >= 0;
    case Operator::Less:
        return order < 0;
    case Operator::LessOrEqual:
        return order <= 0;
    case Operator::Equal:
        return order == 0;
    case Operator::NotEqual:
        return order != 0;
    default:
        return true;
    }
}

void FieldCharacters::trim(int* first, int* end) const
{
    *first = 0;
    *end = m_length;
    while (*first < *end && (*this)[*first] == u' ')
        ++*first;
    while (*end > *first && (*this)[*end - 1] == u' ')
        --*end;
}

int compareFolded(const FieldCharacters& field, std::u16string_view value)
{
    int first = 0;
    int end = 0;
    field.trim(&first, &end);
    std::size_t at = 0;
    for (int index = first; index < end; ++index, ++at) {
        if (at == value.size())
            return 1;
        char16_t character = plat::foldCase(field[index]);
        if (character != value[at])
            return character < value[at] ? -1 : 1;
    }
    return at == value.size() ? 0 : -1;
}

std::u16string_view folded(std::u16string_view text, char16_t* buffer)
{
    text = trimmed(text);
    for (std::size_t index = 0; index < text.size(); ++index)
        buffer[index] = plat::foldCase(text[index]);
    return { buffer, text.size() };
}

namespace {

template <typename Characters>
int leadingIntegerOf(const Characters& text, int size)
{
    int index = 0;
    while (index < size && isBlank(text[index]))
        ++index;
    bool negative = false;
    if (index < size && (text[index] == u'-' || text[index] == u'+')) {
        negative = text[index] == u'-';
        ++index;
    }
    long long value = 0;
    for (; index < size && text[index] >= u'0' && text[index] <= u'9'; ++index) {
        value = value * 10 + (text[index] - u'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}

int leadingInteger(std::u16string_view text)
{
    return leadingIntegerOf(text, static_cast<int>(text.size()));
}

int leadingInteger(const FieldCharacters& field)
{
    return leadingIntegerOf(field, field.size());
}

void ColumnIndexes::clear()
{
    m_indexes.clear();
    m_kept.clear();
    m_touched.clear();
    m_saved = nullptr;
}

bool ColumnIndexes::seenAllTouched() const
{
    auto seen = [&](const auto& reader) { return reader->touchedSeen == m_touched.size(); };
    return std::all_of(m_indexes.begin(), m_indexes.end(), seen) && std::all_of(m_kept.begin(), m_kept.end(), seen);
}

void ColumnIndexes::touched(std::int64_t record)
{
    if (m_indexes.empty() && m_kept.empty() && !m_saved)
        return;
    // Every index has read the records touched before: they need not be kept (but for the
    // saved ones, which read them when taken).
    if (!m_saved && seenAllTouched()) {
        m_touched.clear();
        for (auto& index : m_indexes)
            index->touchedSeen = 0;
        for (auto& kept : m_kept)
            kept->touchedSeen = 0;
    }
    // Indexes that are not read while their tables are written would keep the list growing:
    // past a bound they go, and are made again when next needed.
    constexpr std::size_t kMostTouched = 1u << 16;
    if (m_touched.size() >= kMostTouched) {
        clear();
        return;
    }
    m_touched.push_back(record);
}

bool ColumnIndexes::read(CachedFile& data, std::int64_t record, Index* index)
{
    int length = 0;
    bool readable = true;
    const std::uint8_t* whole = liveRecord(data, record, &m_scratch, &length, &readable);
    if (!whole)
        return readable;
    RecordView view { record, whole, whole + kRecordHeaderSize, length };
    // A row too short for the column never passes a filter on it.
    if (index->column.offset >= length)
        return true;
    FieldCharacters field(view, index->column);
    int first = 0;
    int end = 0;
    field.trim(&first, &end);
    Entry entry { static_cast<std::uint32_t>(record), static_cast<std::uint32_t>(index->pool.size()),
        static_cast<std::uint32_t>(end - first) };
    for (int position = first; position < end; ++position)
        index->pool.push_back(plat::foldCase(field[position]));
    index->recent.push_back(entry);
    return true;
}

void ColumnIndexes::merge(Index* index)
{
    if (index->recent.empty())
        return;
    auto before = [&](const Entry& left, const Entry& right) {
        int order = keyOf(*index, left).compare(keyOf(*index, right));
        return order < 0 || (order == 0 && left.record < right.record);
    };
    // A column whose texts grow with the chain (dates, numbers given in turn) comes in order.
    if (!std::is_sorted(index->recent.begin(), index->recent.end(), before))
        std::sort(index->recent.begin(), index->recent.end(), before);
    std::size_t middle = index->sorted.size();
    bool follows = middle == 0 || !before(index->recent.front(), index->sorted.back());
    index->sorted.insert(index->sorted.end(), index->recent.begin(), index->recent.end());
    if (!follows)
        std::inplace_merge(index->sorted.begin(), index->sorted.begin() + static_cast<std::ptrdiff_t>(middle), index->sorted.end(), before);
    index->recent.clear();
}

bool ColumnIndexes::build(CachedFile& data, const Chain& chain, Index* index)
{
    index->pool.clear();
    index->sorted.clear();
    index->recent.clear();
    index->stale = 0;
    index->covered = 0;
    index->lastCovered = -1;
    index->touchedSeen = m_touched.size();
    index->pool.reserve(chain.size() * 8);
    index->recent.reserve(chain.size());
    for (std::size_t position = 0; position < chain.size(); ++position) {
        // Candidates are delivered in the order of their offsets, which must be the chain's.
        if ((position > 0 && chain[position] <= chain[position - 1]) || chain[position] > UINT32_MAX)
            return false;
        if (!read(data, chain[position], index))
            return false;
    }
    index->covered = chain.size();
    index->lastCovered = chain.empty() ? -1 : chain.back();
    merge(index);
    return true;
}

bool ColumnIndexes::catchUp(CachedFile& data, const Chain& chain, Index* index)
{
    // Chains only grow while the index lives; one that does not hold what the index read is new.
    if (chain.size() < index->covered || (index->covered > 0 && chain[index->covered - 1] != index->lastCovered))
        return build(data, chain, index);
    auto coveredEnd = chain.begin() + static_cast<std::ptrdiff_t>(index->covered);
    for (; index->touchedSeen < m_touched.size(); ++index->touchedSeen) {
        std::int64_t record = m_touched[index->touchedSeen];
        if (!std::binary_search(chain.begin(), coveredEnd, record))
            continue;
        ++index->stale;
        if (!read(data, record, index))
            return false;
    }
    for (std::size_t position = index->covered; position < chain.size(); ++position) {
        if (chain[position] <= (position > 0 ? chain[position - 1] : 0) || chain[position] > UINT32_MAX)
            return false;
        if (!read(data, chain[position], index))
            return false;
    }
    index->covered = chain.size();
    index->lastCovered = chain.empty() ? -1 : chain.back();
    // Entries of records read again stay behind as candidates that fail; past a share of the
    // index it is made anew.
    if (index->stale > std::max<std::size_t>(1024, index->sorted.size() / 4))
        return build(data, chain, index);
    if (index->recent.size() > 4096 || (index->recent.size() > 64 && index->recent.size() * 16 > index->sorted.size()))
        merge(index);
    return true;
}

ColumnIndexes::Index* ColumnIndexes::indexFor(CachedFile& data, std::int64_t table, const Chain& chain, const ColumnInfo& column)
{
    auto found = std::find_if(m_indexes.begin(), m_indexes.end(),
        [&](const auto& index) { return index->table == table && index->column.index == column.index; });
    if (found != m_indexes.end() && ((*found)->column.offset != column.offset || (*found)->column.size != column.size)) {
        m_indexes.erase(found);
        found = m_indexes.end();
    }
    bool ready = false;
    if (found == m_indexes.end()) {
        auto fresh = std::make_unique<Index>();
        fresh->table = table;
        fresh->column = column;
        m_indexes.push_back(std::move(fresh));
        found = m_indexes.end() - 1;
        ready = takeSaved(data, chain, found->get()) || build(data, chain, found->get());
    } else {
        ready = catchUp(data, chain, found->get());
    }
    if (!ready) {
        m_indexes.erase(found);
        return nullptr;
    }
    return found->get();
}

void ColumnIndexes::range(const Index& index, std::span<const PreparedFilter> filters, std::size_t* first, std::size_t* end) const
{
    *first = 0;
    *end = index.sorted.size();
    auto keyBelow = [&](const Entry& entry, std::u16string_view value) { return keyOf(index, entry).compare(value) < 0; };
    auto valueBelow = [&](std::u16string_view value, const Entry& entry) { return value.compare(keyOf(index, entry)) < 0; };
    for (const PreparedFilter& filter : filters) {
        if (!indexable(filter) || filter.column.index != index.column.index)
            continue;
        using Operator = PreparedFilter::Operator;
        std::u16string_view value = filter.value;
        auto begin = index.sorted.begin();
        auto atOrAbove = static_cast<std::size_t>(std::lower_bound(begin, index.sorted.end(), value, keyBelow) - begin);
        auto above = static_cast<std::size_t>(std::upper_bound(begin, index.sorted.end(), value, valueBelow) - begin);
        if (filter.op == Operator::Equal || filter.op == Operator::GreaterOrEqual)
            *first = std::max(*first, atOrAbove);
        if (filter.op == Operator::Greater)
            *first = std::max(*first, above);
        if (filter.op == Operator::Equal || filter.op == Operator::LessOrEqual)
            *end = std::min(*end, above);
        if (filter.op == Operator::Less)
            *end = std::min(*end, atOrAbove);
    }
    *end = std::max(*first, *end);
}

bool ColumnIndexes::select(CachedFile& data, std::int64_t table, const Chain& chain, const std::vector<PreparedFilter>& all,
    std::size_t usable, std::vector<std::int64_t>* candidates)
{
    const std::span<const PreparedFilter> filters(all.data(), std::min(usable, all.size()));
    candidates->clear();
    if (chain.size() < kLeastIndexedRecords)
        return false;
    // The narrowest range of one column, all its filters taken together.
    Index* best = nullptr;
    std::size_t bestFirst = 0;
    std::size_t bestEnd = 0;
    std::size_t bestCount = chain.size() / 2 + 1;
    std::vector<int> done;
    for (const PreparedFilter& filter : filters) {
        if (!indexable(filter) || std::find(done.begin(), done.end(), filter.column.index) != done.end())
            continue;
        done.push_back(filter.column.index);
        Index* index = indexFor(data, table, chain, filter.column);
        if (!index)
            continue;
        std::size_t first = 0;
        std::size_t end = 0;
        range(*index, filters, &first, &end);
        std::size_t count = end - first + index->recent.size();
        if (count < bestCount) {
            best = index;
            bestFirst = first;
            bestEnd = end;
            bestCount = count;
        }
    }
    if (!best)
        return false;
    for (std::size_t at = bestFirst; at < bestEnd; ++at)
        candidates->push_back(best->sorted[at].record);
    for (const Entry& entry : best->recent) {
        bool passes = true;
        for (const PreparedFilter& filter : filters) {
            if (indexable(filter) && filter.column.index == best->column.index)
                passes = passes && orderPasses(filter.op, keyOf(*best, entry).compare(filter.value));
        }
        if (passes)
            candidates->push_back(entry.record);
    }
    std::sort(candidates->begin(), candidates->end());
    candidates->erase(std::unique(candidates->begin(), candidates->end()), candidates->end());
    return true;
}

bool ColumnIndexes::lastInOrder(CachedFile& data, std::int64_t table, const Chain& chain, const ColumnInfo& column,
    const std::vector<PreparedFilter>& all, std::size_t usable, const std::function<bool(const RecordView&)>& passes,
    std::int64_t* last)
{
    *last = -1;
    if (chain.size() < kLeastIndexedRecords || column.size <= 0 || column.size > kWidestIndexedColumn)
        return false;
    Index* index = indexFor(data, table, chain, column);
    if (!index)
        return false;
    merge(index);

    // RecordsetSort orders the texts trimmed and folded, as the index holds them, and rows of
    // equal text as the chain holds them: the last is, of the greatest key that has a record
    // that passes, the record held last, the first one that passes going down.
    std::size_t first = 0;
    std::size_t end = 0;
    range(*index, std::span<const PreparedFilter>(all.data(), std::min(usable, all.size())), &first, &end);
    for (std::size_t at = end; at > first; --at) {
        const Entry& entry = index->sorted[at - 1];
        const LastStep step = lastStep(data, column, keyOf(*index, entry), entry.record, passes);
        if (step == LastStep::Refuse)
            return false;
        if (step == LastStep::Found) {
            *last = entry.record;
            return true;
        }
    }
    return false;
}

ColumnIndexes::LastStep ColumnIndexes::lastStep(CachedFile& data, const ColumnInfo& column, std::u16string_view key,
    std::uint32_t record, const std::function<bool(const RecordView&)>& passes)
{
    int length = 0;
    bool readable = true;
    const std::uint8_t* whole = liveRecord(data, record, &m_scratch, &length, &readable);
    if (!readable)
        return LastStep::Refuse;
    // Passed over by a read of the table (deleted, no row), or a row too short for the column.
    if (!whole || column.offset >= length)
        return LastStep::Skip;
    const RecordView view { record, whole, whole + kRecordHeaderSize, length };
    // An entry whose record reads otherwise now was left by a rewrite: the record's own entry
    // stands elsewhere.
    if (compareFolded(FieldCharacters(view, column), key) != 0 || !passes(view))
        return LastStep::Skip;
    // A row too short for the column, which the index does not hold, sorts with the empty
    // texts: when the greatest key is empty, the rows are read in full.
    return key.empty() ? LastStep::Refuse : LastStep::Found;
}

bool ColumnIndexes::keep(CachedFile& data, const Chain& chain, std::size_t position,
    const std::function<bool(const RecordView&)>& passes, Kept* kept)
{
    int length = 0;
    bool readable = true;
    const std::uint8_t* whole = liveRecord(data, chain[position], &m_scratch, &length, &readable);
    kept->passes[position] = whole && passes(RecordView { chain[position], whole, whole + kRecordHeaderSize, length }) ? 1 : 0;
    return readable;
}

bool ColumnIndexes::holdsKept(std::int64_t table, std::u16string_view filters) const
{
    return std::any_of(m_kept.begin(), m_kept.end(), [&](const auto& kept) { return kept->table == table && kept->filters == filters; });
}

void ColumnIndexes::adoptKept(std::int64_t table, const Chain& chain, std::u16string_view filters, std::vector<std::uint8_t> passes)
{
    if (chain.size() < kLeastIndexedRecords || passes.size() != chain.size())
        return;
    auto found = std::find_if(m_kept.begin(), m_kept.end(), [&](const auto& kept) { return kept->table == table; });
    if (found == m_kept.end()) {
        m_kept.push_back(std::make_unique<Kept>());
        found = m_kept.end() - 1;
    }
    Kept& kept = **found;
    kept.table = table;
    kept.filters = std::u16string(filters);
    kept.passes = std::move(passes);
    kept.lastCovered = chain.empty() ? -1 : chain.back();
    kept.touchedSeen = m_touched.size();
}

bool ColumnIndexes::kept(CachedFile& data, std::int64_t table, const Chain& chain, std::u16string_view filters,
    const std::function<bool(const RecordView&)>& passes, std::vector<std::int64_t>* records)
{
    records->clear();
    if (chain.size() < kLeastIndexedRecords)
        return false;
    auto found = std::find_if(m_kept.begin(), m_kept.end(), [&](const auto& kept) { return kept->table == table; });
    if (found == m_kept.end()) {
        m_kept.push_back(std::make_unique<Kept>());
        found = m_kept.end() - 1;
    }
    Kept& kept = **found;
    // Chains only grow while the answer lives; one that does not hold what was read is new, and
    // other conditions are another answer.
    std::size_t covered = kept.passes.size();
    if (kept.table != table || kept.filters != filters || chain.size() < covered
        || (covered > 0 && chain[covered - 1] != kept.lastCovered)) {
        kept.table = table;
        kept.filters = std::u16string(filters);
        kept.passes.clear();
        kept.touchedSeen = m_touched.size();
        covered = 0;
    }
    auto forget = [&] {
        m_kept.erase(found);
        return false;
    };
    auto coveredEnd = chain.begin() + static_cast<std::ptrdiff_t>(covered);
    for (; kept.touchedSeen < m_touched.size(); ++kept.touchedSeen) {
        auto at = std::lower_bound(chain.begin(), coveredEnd, m_touched[kept.touchedSeen]);
        if (at != coveredEnd && *at == m_touched[kept.touchedSeen]
            && !keep(data, chain, static_cast<std::size_t>(at - chain.begin()), passes, &kept))
            return forget();
    }
    kept.passes.resize(chain.size());
    for (std::size_t position = covered; position < chain.size(); ++position) {
        // Positions are found by offset, which must ascend as the chain's do.
        if ((position > 0 && chain[position] <= chain[position - 1]) || !keep(data, chain, position, passes, &kept))
            return forget();
    }
    kept.lastCovered = chain.empty() ? -1 : chain.back();
    for (std::size_t position = 0; position < chain.size(); ++position)
        if (kept.passes[position])
            records->push_back(chain[position]);
    return true;
}

}
