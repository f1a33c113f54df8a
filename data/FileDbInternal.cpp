#include "data/FileDbInternal.h"

#include "framework/FileHelpers.h"

#include <algorithm>

namespace filedb {

namespace {

char16_t unitAt(const std::uint8_t* block, int offset)
{
    char16_t unit;
    std::memcpy(&unit, block + offset, sizeof unit);
    return unit;
}

}

FieldText readText(const std::uint8_t* block, int offset, int width)
{
    FieldText text;
    int units = std::min<int>(width / 2, std::size(text.units));
    std::memcpy(text.units, block + offset, units * 2);
    while (text.length < units && text.units[text.length] != 0)
        ++text.length;
    return text;
}

void writeText(std::uint8_t* block, int offset, int width, std::u16string_view text)
{
    std::memset(block + offset, 0, width);
    std::size_t count = std::min<std::size_t>(text.size(), width / 2 - 1);
    if (count)
        std::memcpy(block + offset, text.data(), count * 2);
}

std::int64_t readNumber(const std::uint8_t* block, int offset, int width)
{
    int units = width / 2;
    int position = 0;
    auto unit = [&](int index) { return static_cast<char16_t>(block[offset + index * 2] | (block[offset + index * 2 + 1] << 8)); };
    while (position < units && unit(position) == u' ')
        ++position;
    bool negative = false;
    if (position < units && (unit(position) == u'-' || unit(position) == u'+')) {
        negative = unit(position) == u'-';
        ++position;
    }
    std::int64_t value = 0;
    for (; position < units; ++position) {
        char16_t digit = unit(position);
        if (digit < u'0' || digit > u'9')
            break;
        if (value < kMaxFileSize * 16)
            value = value * 10 + (digit - u'0');
    }
    return negative ? -value : value;
}

void writeNumber(std::uint8_t* block, int offset, int width, std::int64_t value)
{
    char16_t digits[24];
    int count = 0;
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : value;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        digits[count++] = u'-';
    std::reverse(digits, digits + count);
    writeText(block, offset, width, { digits, static_cast<std::size_t>(count) });
}

bool readFlag(const std::uint8_t* block, int offset)
{
    char16_t unit = unitAt(block, offset);
    return unit == u'Y' || unit == u'y';
}

void writeFlag(std::uint8_t* block, int offset, bool set)
{
    char16_t unit = set ? u'Y' : u'N';
    std::memcpy(block + offset, &unit, sizeof unit);
}

void writeMarker(std::uint8_t* block, int offset, std::u16string_view marker)
{
    std::memcpy(block + offset, marker.data(), marker.size() * 2);
}

bool hasMarker(const std::uint8_t* block, int offset, std::u16string_view marker)
{
    return std::memcmp(block + offset, marker.data(), marker.size() * 2) == 0;
}

bool equalsIgnoringCase(std::u16string_view left, std::u16string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t index = 0; index < left.size(); ++index) {
        if (plat::foldCase(left[index]) != plat::foldCase(right[index]))
            return false;
    }
    return true;
}

void initDatabaseHeader(std::uint8_t* block)
{
    std::memset(block, 0, kHeaderSize);
    writeNumber(block, kHeaderChainStart, kHeaderChainStartWidth, -1);
}

void initTableStructureRecord(std::uint8_t* block)
{
    std::memset(block, 0, kTableSize);
    writeMarker(block, kTableStartMarker, kTableStart);
    writeMarker(block, kTableEndMarker, kTableEnd);
    writeNumber(block, kTableNext, kTableNextWidth, -1);
    writeNumber(block, kTableColumnCount, kTableColumnCountWidth, 0);
    writeNumber(block, kTableRowSize, kTableRowSizeWidth, 0);
    writeNumber(block, kTableFirstRecord, kTableFirstRecordWidth, -1);
}

void initRecordHeader(std::uint8_t* block)
{
    std::memset(block, 0, kRecordHeaderSize);
    writeMarker(block, kRecordStartMarker, kRecordStart);
    writeMarker(block, kRecordEndMarker, kRecordEnd);
    writeNumber(block, kRecordNext, kRecordNextWidth, -1);
    writeFlag(block, kRecordFlag, false);
    writeFlag(block, kRecordDeleted, false);
}

int columnCount(const std::uint8_t* table)
{
    std::int64_t count = readNumber(table, kTableColumnCount, kTableColumnCountWidth);
    return count < 0 || count > kMaxColumns ? -1 : static_cast<int>(count);
}

bool findColumn(const std::uint8_t* table, std::u16string_view name, ColumnInfo* column)
{
    int count = columnCount(table);
    if (count < 1)
        return false;
    std::int64_t offset = 0;
    for (int index = 0; index < count; ++index) {
        std::int64_t size = readNumber(table, kTableColumnSizes + index * kTableColumnSizeWidth, kTableColumnSizeWidth);
        if (equalsIgnoringCase(readText(table, kTableColumnNames + index * kTableColumnNameWidth, kTableColumnNameWidth).view(), name)) {
            if (size < 0 || offset > kMaxFileSize)
                return false;
            column->index = index;
            column->size = static_cast<int>(std::min<std::int64_t>(size, kMaxFileSize));
            column->offset = static_cast<int>(offset);
            return true;
        }
        offset += std::max<std::int64_t>(size, 0);
    }
    return false;
}

void CachedFile::attach(plat::HANDLE handle, std::int64_t size)
{
    m_handle = handle;
    m_size = size;
    m_position = -1;
    m_pages.clear();
}

void CachedFile::detach()
{
    m_handle = plat::INVALID_HANDLE_VALUE;
    m_size = 0;
    m_position = -1;
    m_pages.clear();
}

bool CachedFile::seekTo(std::int64_t offset)
{
    if (m_position == offset)
        return true;
    m_position = -1;
    if (!seekFile(m_handle, static_cast<int>(offset)))
        return false;
    m_position = offset;
    return true;
}

CachedFile::Page* CachedFile::page(std::uint32_t index)
{
    if (index >= m_pages.size())
        m_pages.resize(index + 1);
    if (m_pages[index])
        return m_pages[index].get();
    auto loaded = std::make_unique<Page>();
    std::int64_t start = static_cast<std::int64_t>(index) * kPageSize;
    std::int64_t count = std::min<std::int64_t>(kPageSize, m_size - start);
    if (count > 0) {
        if (!seekTo(start) || !readFile(m_handle, loaded->data(), static_cast<int>(count))) {
            m_position = -1;
            return nullptr;
        }
        m_position = start + count;
    }
    m_pages[index] = std::move(loaded);
    return m_pages[index].get();
}

const std::uint8_t* CachedFile::loaded(std::int64_t offset) const
{
    if (offset < 0 || offset >= m_size)
        return nullptr;
    std::size_t index = static_cast<std::size_t>(offset / kPageSize);
    return index < m_pages.size() && m_pages[index] ? m_pages[index]->data() + offset % kPageSize : nullptr;
}

bool CachedFile::read(std::int64_t offset, void* buffer, std::int64_t count)
{
    if (offset < 0 || count < 0 || offset + count > m_size)
        return false;
    auto* target = static_cast<std::uint8_t*>(buffer);
    while (count > 0) {
        Page* source = page(static_cast<std::uint32_t>(offset / kPageSize));
        if (!source)
            return false;
        std::int64_t within = offset % kPageSize;
        std::int64_t piece = std::min<std::int64_t>(count, kPageSize - within);
        std::memcpy(target, source->data() + within, piece);
        target += piece;
        offset += piece;
        count -= piece;
    }
    return true;
}

const std::uint8_t* CachedFile::view(std::int64_t offset, std::int64_t count, std::vector<std::uint8_t>* scratch)
{
    if (offset < 0 || count < 0 || offset + count > m_size)
        return nullptr;
    std::int64_t within = offset % kPageSize;
    if (within + count <= kPageSize) {
        Page* source = page(static_cast<std::uint32_t>(offset / kPageSize));
        return source ? source->data() + within : nullptr;
    }
    scratch->resize(count);
    return read(offset, scratch->data(), count) ? scratch->data() : nullptr;
}

bool CachedFile::write(std::int64_t offset, const void* buffer, std::int64_t count)
{
    if (offset < 0 || count < 0 || offset + count > kMaxFileSize)
        return false;
    if (!seekTo(offset) || !writeFile(m_handle, buffer, static_cast<int>(count))) {
        m_position = -1;
        dropPages(offset, count);
        std::int64_t size = getFileSize(m_handle);
        if (size >= 0)
            m_size = size;
        return false;
    }
    const auto* source = static_cast<const std::uint8_t*>(buffer);
    std::int64_t position = offset;
    std::int64_t left = count;
    while (left > 0) {
        std::uint32_t index = static_cast<std::uint32_t>(position / kPageSize);
        std::int64_t within = position % kPageSize;
        std::int64_t piece = std::min<std::int64_t>(left, kPageSize - within);
        if (index < m_pages.size() && m_pages[index])
            std::memcpy(m_pages[index]->data() + within, source, piece);
        source += piece;
        position += piece;
        left -= piece;
    }
    m_position = offset + count;
    m_size = std::max(m_size, offset + count);
    return true;
}

bool CachedFile::append(const void* buffer, std::int64_t count, std::int64_t* offset)
{
    std::int64_t at = m_size;
    if (!write(at, buffer, count))
        return false;
    *offset = at;
    return true;
}

void CachedFile::dropPages(std::int64_t offset, std::int64_t count)
{
    std::int64_t first = offset / kPageSize;
    std::int64_t last = (offset + std::max<std::int64_t>(count, 1) - 1) / kPageSize;
    for (std::int64_t index = first; index <= last && index < static_cast<std::int64_t>(m_pages.size()); ++index)
        m_pages[index].reset();
}

std::u16string_view columnText(const RecordView& record, const ColumnInfo& column, char16_t* buffer)
{
    if (column.offset >= record.rowLength || column.size <= 0)
        return {};
    int count = std::min({ column.size, record.rowLength - column.offset, kValueBufferUnits - 1 });
    std::memcpy(buffer, record.row + static_cast<std::size_t>(column.offset) * 2, static_cast<std::size_t>(count) * 2);
    int length = 0;
    while (length < count && buffer[length] != 0)
        ++length;
    return { buffer, static_cast<std::size_t>(length) };
}

bool blockFits(std::int64_t offset, std::int64_t size, std::int64_t fileSize)
{
    return offset >= kHeaderSize && offset % 2 == 0 && size >= 0 && offset + size <= fileSize;
}

std::int64_t followLink(std::int64_t link, std::int64_t from, std::int64_t blockSize, std::int64_t fileSize)
{
    if (link < 1)
        return 0;
    if (link >= from || !blockFits(link, blockSize, fileSize))
        return -1;
    return link;
}

}
