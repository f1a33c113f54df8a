#include "data/vokDbCache.h"

#include "framework/LocationRecord.h"

#include "platform/ScratchFolder.h"

#include <algorithm>
#include <cstring>
#include <limits>

// Scratch file "<folder><process folder>\drec<id>.vrs" (ScratchFolder.h), little-endian:
//   OFFSET                 SIZE  MEANING
//        0                    4  row width W in UTF-16 characters
//   4 + r x (12 + 2W)         4  row r: 1
//                    + 4      4  0 (reserved)
//                    + 8      4  selected flag, 0 or 1
//                   + 12     2W  the fields in order, each padded with zero characters to its width
// Rows 0 .. rowCount - 1 are valid; the count lives in memory only. The file never shrinks.

namespace {

constexpr std::int64_t kRowHeaderSize = 12;
constexpr std::int64_t kSelectedFlagOffset = 8;
// Rows are addressed with 32-bit counts: keep a row's bytes within what one count can hold.
constexpr std::int64_t kMaxRowWidth = (std::numeric_limits<std::int32_t>::max() - kRowHeaderSize) / 2;

struct RowHeader {
    std::int32_t valid { 1 };
    std::int32_t reserved { 0 };
    std::int32_t selected { 0 };
};
static_assert(sizeof(RowHeader) == kRowHeaderSize);

// The text of a field read into width + 1 zeroed characters: up to the first zero character.
vokString fieldText(const std::vector<char16_t>& characters)
{
    return vokString(characters.data());
}

}

vokDbCache::vokDbCache()
{
    // Answers 1 for any path with a drive; a folder it cannot make fails the recordsets' files.
    OpenDatabase(u"c:\\temp\\", 0, vokString());
}

vokDbCache::~vokDbCache()
{
    CloseDatabase();
}

int vokDbCache::addField(int RecordsetID, vokString name, int width)
{
    ScratchRecordset* recordset = findRecordset(RecordsetID);
    if (!recordset || recordset->open)
        return 0;
    if (width < 0 || recordset->rowWidth + static_cast<std::int64_t>(width) > kMaxRowWidth)
        return 0;
    recordset->fields.push_back({ name, width });
    recordset->rowWidth += width;
    return 1;
}

vokDbCache::ScratchRecordset* vokDbCache::findRecordset(int id)
{
    for (ScratchRecordset& recordset : m_recordsets) {
        if (recordset.handle == id)
            return &recordset;
    }
    return nullptr;
}

vokDbCache::ScratchRecordset* vokDbCache::openRecordset(int id)
{
    ScratchRecordset* recordset = findRecordset(id);
    return recordset && recordset->open ? recordset : nullptr;
}

vokDbCache::ScratchRecordset* vokDbCache::recordsetWithCurrentRow(int id)
{
    ScratchRecordset* recordset = openRecordset(id);
    if (!recordset || recordset->rowCount <= 0 || recordset->currentRow < 0 || recordset->currentRow >= recordset->rowCount)
        return nullptr;
    return recordset;
}

bool vokDbCache::findField(const ScratchRecordset& recordset, const vokString& name, FieldPlace* place)
{
    std::int64_t offset = 0;
    for (const ScratchField& field : recordset.fields) {
        if (field.name.equals(name)) {
            place->characterOffset = offset;
            place->width = field.width;
            return true;
        }
        offset += field.width;
    }
    return false;
}

std::int64_t vokDbCache::rowPosition(const ScratchRecordset& recordset, std::int64_t row)
{
    return 4 + row * (kRowHeaderSize + 2 * static_cast<std::int64_t>(recordset.rowWidth));
}

bool vokDbCache::readAt(std::FILE* file, std::int64_t position, void* buffer, std::size_t count)
{
    if (!file || std::fseek(file, static_cast<long>(position), SEEK_SET) != 0)
        return false;
    return std::fread(buffer, 1, count, file) == count;
}

bool vokDbCache::writeAt(std::FILE* file, std::int64_t position, const void* buffer, std::size_t count)
{
    if (!file || std::fseek(file, static_cast<long>(position), SEEK_SET) != 0)
        return false;
    // A write longer than the stream's buffer can fail on its way out and still be counted whole:
    // the stream's error flag tells. It is cleared for the next write.
    if (std::fwrite(buffer, 1, count, file) == count && std::fflush(file) == 0 && !std::ferror(file))
        return true;
    std::clearerr(file);
    return false;
}

bool vokDbCache::markSelected(const ScratchRecordset& recordset, std::int64_t row)
{
    RowHeader header;
    std::int64_t position = rowPosition(recordset, row);
    if (!readAt(recordset.file.get(), position, &header, sizeof header))
        return false;
    if (header.selected != 0)
        return true;
    header.selected = 1;
    return writeAt(recordset.file.get(), position, &header, sizeof header);
}

void vokDbCache::closeAndDelete(ScratchRecordset& recordset)
{
    recordset.file.reset();
    recordset.open = 0;
    plat::_wremove(recordset.fileName.getBuffer());
}

// ---- Database-level slots ----------------------------------------------------------------------

int vokDbCache::IsSqlDatabase()
{
    return 0;
}

int vokDbCache::IsConnected()
{
    return 1;
}

int vokDbCache::SetLastError(vokString text)
{
    return 0;
}

int vokDbCache::SetCurrentLocation(vokString locationid)
{
    return 0;
}

int vokDbCache::GetCurrentLocation(vokString* locationid, vokString* locationname)
{
    return 0;
}

int vokDbCache::GetLocations(std::vector<LocationRecord>* locations)
{
    return 0;
}

int vokDbCache::AddLocation(vokString locationname)
{
    return 0;
}

int vokDbCache::SetDebugging(int debugging)
{
    return 0;
}

int vokDbCache::GetLastErrorText(vokString* text)
{
    if (text)
        *text = vokString();
    return 1;
}

// The folder is the drive, ":\" and the rest of the path with every "/" turned into "\" and
// every blank into "_"; each folder along it is created (errors ignored).
int vokDbCache::OpenDatabase(vokString path, int multiUser, vokString serverAddress)
{
    m_clientMode = multiUser;
    int colon = path.find(u":", 0, true);
    if (colon != 1)
        return 0;
    vokString folder;
    folder += path.charAt(0);
    folder += u":\\";
    // A folder that cannot be made (or is there already) is found out when a recordset's file
    // cannot be created in it.
    for (int index = 3; index < path.length(); ++index) {
        char16_t character = path.charAt(index);
        if (character == u'\\' || character == u'/') {
            plat::_wmkdir(folder.getBuffer());
            folder += u'\\';
        } else if (character == u' ') {
            folder += u'_';
        } else {
            folder += character;
        }
    }
    if (!folder.endsWith(u"\\", true)) {
        plat::_wmkdir(folder.getBuffer());
        folder += u'\\';
    }
    m_folder = folder;
    return 1;
}

int vokDbCache::CreateDatabase(vokString connection, vokString path, vokString serverAddress)
{
    return 1;
}

int vokDbCache::CloseDatabase()
{
    for (ScratchRecordset& recordset : m_recordsets)
        closeAndDelete(recordset);
    m_recordsets.clear();
    return 1;
}

int vokDbCache::AppendTable(vokString TableName)
{
    return 0;
}

int vokDbCache::AppendColumn(vokString TableName, vokString ColumnName, int ColumnType, int ColumnDisplayWidthInPixels,
    int ColumnSize, int ColumnPrecision, int ColumnScale, int ColumnIsKey, int ColumnIsUnique, int ColumnIsProtected,
    vokString ColumnTitle)
{
    return 0;
}

int vokDbCache::BeginTransaction(int TransactionID)
{
    return 1;
}

int vokDbCache::CommitTransaction(int TransactionID)
{
    return 1;
}

int vokDbCache::RollbackTransaction(int TransactionID)
{
    return 1;
}

int vokDbCache::RebuildDatabase()
{
    return 0;
}

int vokDbCache::BackupDatabase(vokString drive)
{
    return 0;
}

int vokDbCache::RestoreDatabase(vokString unused)
{
    return 0;
}

int vokDbCache::ExportToSQLDatabase(vokString connectionString, vokString databaseName)
{
    return 0;
}

int vokDbCache::GenerateSQLScript()
{
    return 0;
}

int vokDbCache::GenerateSQLScriptVariant()
{
    return 0;
}

// ---- Recordsets ----------------------------------------------------------------------------------

int vokDbCache::CreateRecordset(int* RecordsetID)
{
    ScratchRecordset recordset;
    recordset.handle = drawRecordsetId();
    // Ids start again in every process, so two programs on one root would share names: the
    // files live in a folder of this process's own. Without one the open fails.
    if (auto own = plat::processScratchFolder(m_folder.getBuffer()))
        recordset.fileName = vokString(own->c_str()) + u"drec" + vokString(static_cast<int>(recordset.handle)) + u".vrs";
    m_recordsets.push_back(std::move(recordset));
    if (RecordsetID)
        *RecordsetID = m_recordsets.back().handle;
    return 1;
}

int vokDbCache::RecordsetAddFilterColumn(int RecordsetID, vokString ColumnName, vokString ComparisonOperator,
    vokString ColumnValue, int CompareAsNumeric, int ColumnValueIsDbColumnName)
{
    return 0;
}

int vokDbCache::RecordsetClearFilters(int RecordsetID)
{
    return 0;
}

int vokDbCache::RecordsetOpen(int RecordsetID, vokString TableName)
{
    ScratchRecordset* recordset = findRecordset(RecordsetID);
    if (!recordset)
        return 0;
    if (recordset->open)
        return 1;
    recordset->file.reset(plat::_wfopen(recordset->fileName.getBuffer(), u"wb+"));
    if (!recordset->file)
        return 0;
    std::int32_t width = recordset->rowWidth;
    if (!writeAt(recordset->file.get(), 0, &width, sizeof width)) {
        closeAndDelete(*recordset);
        return 0;
    }
    recordset->open = 1;
    recordset->rowCount = 0;
    recordset->currentRow = 0;
    return 1;
}

int vokDbCache::RecordsetNew(int RecordsetID, vokString TableName)
{
    return 0;
}

int vokDbCache::RecordsetClose(int RecordsetID)
{
    for (auto it = m_recordsets.begin(); it != m_recordsets.end(); ++it) {
        if (it->handle != RecordsetID)
            continue;
        if (it->open)
            closeAndDelete(*it);
        m_recordsets.erase(it);
        return 1;
    }
    return 1;
}

int vokDbCache::RecordsetHasChanged(int RecordsetID)
{
    return 1;
}

int vokDbCache::RecordsetAddRow(int RecordsetID, int TransactionID)
{
    ScratchRecordset* recordset = openRecordset(RecordsetID);
    if (!recordset || recordset->rowCount == std::numeric_limits<std::int32_t>::max())
        return 0;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(kRowHeaderSize + 2 * static_cast<std::int64_t>(recordset->rowWidth)), 0);
    RowHeader header;
    std::memcpy(row.data(), &header, sizeof header);
    if (!writeAt(recordset->file.get(), rowPosition(*recordset, recordset->rowCount), row.data(), row.size()))
        return 0;
    recordset->currentRow = recordset->rowCount;
    ++recordset->rowCount;
    return 1;
}

int vokDbCache::RecordsetUpdate(int RecordsetID, int TransactionID)
{
    return 0;
}

int vokDbCache::RecordsetDeleteCurrentRow(int RecordsetID, int TransactionID)
{
    ScratchRecordset* recordset = recordsetWithCurrentRow(RecordsetID);
    if (!recordset)
        return 0;
    // The rows from the current one on are read whole before the later ones move up in one
    // write; a write that fails puts them back, so a failed delete keeps every row.
    const std::int64_t from = rowPosition(*recordset, recordset->currentRow);
    const std::int64_t rowBytes = rowPosition(*recordset, 1) - rowPosition(*recordset, 0);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(rowPosition(*recordset, recordset->rowCount) - from));
    std::FILE* file = recordset->file.get();
    if (!readAt(file, from, rows.data(), rows.size()))
        return 0;
    if (rows.size() > static_cast<std::size_t>(rowBytes)
        && !writeAt(file, from, rows.data() + rowBytes, rows.size() - static_cast<std::size_t>(rowBytes))) {
        // The answer is 0 whether or not they could be put back.
        (void)writeAt(file, from, rows.data(), rows.size());
        return 0;
    }
    --recordset->rowCount;
    if (recordset->rowCount == 0)
        recordset->currentRow = 0;
    else if (recordset->currentRow >= recordset->rowCount)
        recordset->currentRow = recordset->rowCount - 1;
    return 1;
}

int vokDbCache::RecordsetDeleteAll(int RecordsetID, int TransactionID)
{
    ScratchRecordset* recordset = openRecordset(RecordsetID);
    if (!recordset)
        return 0;
    recordset->rowCount = 0;
    recordset->currentRow = 0;
    return 1;
}

int vokDbCache::RecordsetTrimToSize(int RecordsetID, int RecordCount)
{
    ScratchRecordset* recordset = openRecordset(RecordsetID);
    if (!recordset || RecordCount < 0)
        return 0;
    if (recordset->rowCount > RecordCount) {
        recordset->rowCount = RecordCount;
        if (recordset->currentRow < 0 || recordset->currentRow >= RecordCount)
            recordset->currentRow = 0;
    }
    return 1;
}

int vokDbCache::RecordsetSetFieldValue(int RecordsetID, const vokString& ColumnName, const vokString& ColumnValue, int TransactionID)
{
    ScratchRecordset* recordset = recordsetWithCurrentRow(RecordsetID);
    FieldPlace place;
    if (!recordset || !findField(*recordset, ColumnName, &place))
        return 0;
    std::vector<char16_t> characters(static_cast<std::size_t>(place.width), u'\0');
    int copied = ColumnValue.length() < place.width ? ColumnValue.length() : place.width;
    std::memcpy(characters.data(), ColumnValue.getBuffer(), static_cast<std::size_t>(copied) * sizeof(char16_t));
    std::int64_t position = rowPosition(*recordset, recordset->currentRow) + kRowHeaderSize + 2 * place.characterOffset;
    return writeAt(recordset->file.get(), position, characters.data(), characters.size() * sizeof(char16_t)) ? 1 : 0;
}

int vokDbCache::RecordsetGetFieldValue(int RecordsetID, const vokString& ColumnName, vokString* ColumnValue)
{
    if (ColumnValue)
        *ColumnValue = vokString();
    ScratchRecordset* recordset = recordsetWithCurrentRow(RecordsetID);
    FieldPlace place;
    if (!recordset || !findField(*recordset, ColumnName, &place))
        return 0;
    std::vector<char16_t> characters(static_cast<std::size_t>(place.width) + 1, u'\0');
    std::int64_t position = rowPosition(*recordset, recordset->currentRow) + kRowHeaderSize + 2 * place.characterOffset;
    if (!readAt(recordset->file.get(), position, characters.data(), static_cast<std::size_t>(place.width) * sizeof(char16_t)))
        return 0;
    if (ColumnValue)
        *ColumnValue = fieldText(characters);
    return 1;
}

int vokDbCache::RecordsetMoveFirst(int RecordsetID)
{
    ScratchRecordset* recordset = openRecordset(RecordsetID);
    if (!recordset || recordset->rowCount <= 0)
        return 0;
    recordset->currentRow = 0;
    return 1;
}

int vokDbCache::RecordsetMoveNext(int RecordsetID)
{
    ScratchRecordset* recordset = openRecordset(RecordsetID);
    if (!recordset || recordset->rowCount <= 0 || recordset->currentRow >= recordset->rowCount - 1)
        return 0;
    ++recordset->currentRow;
    return 1;
}

int vokDbCache::RecordsetMovePrev(int RecordsetID)
{
    ScratchRecordset* recordset = openRecordset(RecordsetID);
    if (!recordset || recordset->rowCount <= 0 || recordset->currentRow <= 0)
        return 0;
    --recordset->currentRow;
    return 1;
}

int vokDbCache::RecordsetMoveLast(int RecordsetID)
{
    ScratchRecordset* recordset = openRecordset(RecordsetID);
    if (!recordset || recordset->rowCount <= 0)
        return 0;
    recordset->currentRow = recordset->rowCount - 1;
    return 1;
}

int vokDbCache::RecordsetCanBookmark(int RecordsetID)
{
    return 1;
}

int vokDbCache::RecordsetGetBookmark(int RecordsetID, int* BookMark)
{
    ScratchRecordset* recordset = recordsetWithCurrentRow(RecordsetID);
    if (!recordset)
        return 0;
    if (BookMark)
        *BookMark = recordset->currentRow;
    return 1;
}

int vokDbCache::RecordsetSetBookmark(int RecordsetID, int BookMark)
{
    ScratchRecordset* recordset = openRecordset(RecordsetID);
    if (!recordset || recordset->rowCount <= 0 || BookMark < 0 || BookMark >= recordset->rowCount)
        return 0;
    recordset->currentRow = BookMark;
    return 1;
}

int vokDbCache::RecordsetFindRow(int RecordsetID, vokString ColumnName, vokString ColumnValue)
{
    ScratchRecordset* recordset = openRecordset(RecordsetID);
    FieldPlace place;
    if (!recordset || recordset->rowCount <= 0 || !findField(*recordset, ColumnName, &place))
        return 0;
    std::vector<char16_t> characters(static_cast<std::size_t>(place.width) + 1);
    for (std::int32_t row = 0; row < recordset->rowCount; ++row) {
        std::fill(characters.begin(), characters.end(), u'\0');
        std::int64_t position = rowPosition(*recordset, row) + kRowHeaderSize + 2 * place.characterOffset;
        if (!readAt(recordset->file.get(), position, characters.data(), static_cast<std::size_t>(place.width) * sizeof(char16_t)))
            continue;
        if (fieldText(characters).equals(ColumnValue)) {
            recordset->currentRow = row;
            return 1;
        }
    }
    return 0;
}

int vokDbCache::RecordsetGetRowCount(int RecordsetID, int* RowCount)
{
    ScratchRecordset* recordset = openRecordset(RecordsetID);
    if (!recordset)
        return 0;
    if (RowCount)
        *RowCount = recordset->rowCount;
    return 1;
}

int vokDbCache::RecordsetGetSelectedRowCount(int RecordsetID, int* RowCount)
{
    return 0;
}

int vokDbCache::RecordsetGetFilteredCount(int RecordsetID, int* RowCount)
{
    return 0;
}

// The select argument of the three selection slots is not applied: rows are only ever marked
// selected, and a row stays selected until it is deleted or overwritten.
int vokDbCache::RecordsetSelectAllRows(int RecordsetID, int Select)
{
    ScratchRecordset* recordset = findRecordset(RecordsetID);
    if (!recordset)
        return 0;
    if (!recordset->open)
        return 1;
    int marked = 1;
    for (std::int32_t row = 0; row < recordset->rowCount; ++row)
        marked = markSelected(*recordset, row) ? marked : 0;
    return marked;
}

int vokDbCache::RecordsetSelectRowsRange(int RecordsetID, int StartIndex, int EndIndex, int Select)
{
    ScratchRecordset* recordset = findRecordset(RecordsetID);
    if (!recordset)
        return 0;
    if (!recordset->open || StartIndex > EndIndex)
        return 1;
    int marked = 1;
    for (std::int64_t row = StartIndex; row <= EndIndex; ++row) {
        if (row >= 0 && row < recordset->rowCount && !markSelected(*recordset, row))
            marked = 0;
    }
    return marked;
}

int vokDbCache::RecordsetSelectRow(int RecordsetID, int RowIndex, int Select)
{
    ScratchRecordset* recordset = openRecordset(RecordsetID);
    if (!recordset || recordset->rowCount <= 0 || RowIndex < 0 || RowIndex >= recordset->rowCount)
        return 0;
    return markSelected(*recordset, RowIndex) ? 1 : 0;
}

int vokDbCache::RecordsetIsRowSelected(int RecordsetID, int RowIndex)
{
    ScratchRecordset* recordset = openRecordset(RecordsetID);
    if (!recordset || recordset->rowCount <= 0 || RowIndex < 0 || RowIndex >= recordset->rowCount)
        return 0;
    RowHeader header;
    if (!readAt(recordset->file.get(), rowPosition(*recordset, RowIndex), &header, sizeof header))
        return 0;
    return header.selected == 1 ? 1 : 0;
}

int vokDbCache::RecordsetMoveToFirstSelectedRow(int RecordsetID)
{
    return 0;
}

int vokDbCache::RecordsetMoveToNextSelectedRow(int RecordsetID)
{
    return 0;
}

int vokDbCache::RecordsetMoveToPrevSelectedRow(int RecordsetID)
{
    return 0;
}

int vokDbCache::RecordsetMoveToLastSelectedRow(int RecordsetID)
{
    return 0;
}

int vokDbCache::RecordsetFilterByColumn(int RecordsetID, vokString ColumnName, vokString ColumnValue)
{
    return 0;
}

int vokDbCache::RecordsetSort(int RecordsetID, vokString ColumnName, int Ascending)
{
    return 0;
}

int vokDbCache::RecordsetGetLastErrorText(int RecordsetID, vokString* ErrorText)
{
    return 0;
}

int vokDbCache::RecordsetGetFieldCount(int RecordsetID, int* FieldCount)
{
    return 0;
}

int vokDbCache::RecordsetGetFieldName(int RecordsetID, int FieldNumber, vokString* FieldName)
{
    return 0;
}

int vokDbCache::RecordsetGetFieldInfo(int RecordsetID, int FieldNumber, vokString* FieldName, vokString* FieldType,
    int* FieldSize)
{
    return 0;
}

int vokDbCache::RecordsetGetFieldSize(int RecordsetID, int FieldNumber, int* FieldSize)
{
    return 0;
}

int vokDbCache::RecordsetIsConnected(int RecordsetID)
{
    ScratchRecordset* recordset = findRecordset(RecordsetID);
    return recordset ? recordset->open : 0;
}

int vokDbCache::RecordsetIsCurrentRowLocked(int RecordsetID)
{
    return 0;
}

int vokDbCache::RecordsetLockCurrentRecord(int RecordsetID)
{
    return 0;
}

int vokDbCache::RecordsetUnlockCurrentRecord(int RecordsetID)
{
    return 0;
}

int vokDbCache::RecordsetLockAll(int RecordsetID)
{
    return 0;
}

int vokDbCache::RecordsetUnlockAll(int RecordsetID)
{
    return 0;
}

int vokDbCache::getTablesList(std::vector<vokString>* tables)
{
    return 0;
}

int vokDbCache::getTableColumnsList(vokString tableName, std::vector<vokString>* columns)
{
    return 0;
}

int vokDbCache::GetTableInformation(TableStructure* structure, vokString tableName)
{
    return 0;
}

int vokDbCache::GetColumnSizeAndOffset(const TableStructure* structure, vokString columnName, int* size, int* offset)
{
    return 0;
}
