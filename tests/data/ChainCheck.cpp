/*
 * Works on the file's bytes in memory, so it needs no open database. The outer loop follows the
 * links from table to table, the inner one the records of each table, and a block's offset is
 * checked against the file size before its bytes are read. The walk stops at the first problem.
 */
#include "ChainCheck.h"

#include "data/FileDbInternal.h"

std::string chainProblems(const std::vector<std::uint8_t>& bytes)
{
    using namespace filedb;
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (size < kHeaderSize)
        return "file shorter than its header";
    std::int64_t table = readNumber(bytes.data(), kHeaderChainStart, kHeaderChainStartWidth);
    // Falls to the offset of each block visited, so links must strictly decrease and the loop
    // ends: after 900 and 400, another 400 is reported.
    std::int64_t tableBound = size;
    while (table >= 1) {
        if (table >= tableBound || !blockFits(table, kTableSize, size))
            return "table link out of order at " + std::to_string(table);
        const std::uint8_t* block = bytes.data() + table;
        if (!hasMarker(block, kTableStartMarker, kTableStart) || !hasMarker(block, kTableEndMarker, kTableEnd))
            return "table markers at " + std::to_string(table);
        FieldText name = readText(block, kTableName, kTableNameWidth);
        if (name.length == 0 || columnCount(block) < 0)
            return "table name or column count at " + std::to_string(table);
        std::int64_t record = readNumber(block, kTableFirstRecord, kTableFirstRecordWidth);
        // Starts again at the file size for each table, because a table's records may lie behind
        // its own block.
        std::int64_t recordBound = size;
        while (record >= 1) {
            if (record >= recordBound || !blockFits(record, kRecordHeaderSize, size))
                return "record link out of order at " + std::to_string(record);
            const std::uint8_t* header = bytes.data() + record;
            if (!hasMarker(header, kRecordStartMarker, kRecordStart) || !hasMarker(header, kRecordEndMarker, kRecordEnd))
                return "record markers at " + std::to_string(record);
            // Catches a chain that has crossed into the records of another table.
            if (!equalsIgnoringCase(readText(header, kRecordTable, kRecordTableWidth).view(), name.view()))
                return "record of another table at " + std::to_string(record);
            std::int64_t length = readNumber(header, kRecordRowLength, kRecordRowLengthWidth);
            // A unit of length takes two bytes: length 10 needs 20 after the header, and a row may
            // end exactly at the file's end.
            if (length < 0 || record + kRecordHeaderSize + 2 * length > size)
                return "record length at " + std::to_string(record);
            recordBound = record;
            record = readNumber(header, kRecordNext, kRecordNextWidth);
        }
        tableBound = table;
        table = readNumber(block, kTableNext, kTableNextWidth);
    }
    return "";
}
