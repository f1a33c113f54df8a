#include "framework/vokDatabase.h"

#include "framework/DateHelpers.h"
#include "framework/TableStructure.h"

int vokDatabase::nextRecordsetId = 2301123;

int vokDatabase::drawRecordsetId()
{
    return ++nextRecordsetId;
}

vokString vokDatabase::generateUniqueId(vokString* text)
{
    ++m_uniqueIdCounter;
    if (m_uniqueIdCounter > 30000)
        m_uniqueIdCounter = 10000;
    *text = getTimestampWithMilliseconds() + vokString(m_uniqueIdCounter);
    return *text;
}

int findColumnSizeAndOffset(const TableStructure* structure, vokString columnName, int* size, int* offset)
{
    if (!structure || structure->columnCount < 1)
        return 0;
    int count = structure->columnCount;
    if (count > TableStructure::kMaxColumns)
        count = TableStructure::kMaxColumns;
    int running = 0;
    for (int column = 0; column < count; ++column) {
        char16_t name[TableStructure::kColumnNameCharacters + 1] {};
        for (int index = 0; index < TableStructure::kColumnNameCharacters; ++index)
            name[index] = structure->columnNames[column][index];
        if (columnName.compare(name) == 0) {
            *size = structure->columnSizes[column];
            *offset = running;
            return 1;
        }
        running += structure->columnSizes[column];
    }
    return 0;
}
