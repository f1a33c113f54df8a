#pragma once

#include <cstddef>
#include <cstdint>

// The description of one table's columns, filled by GetTableInformation and read by
// GetColumnSizeAndOffset. Its bytes are also a file format (the SQL back end's structure
// cache writes it as it stands), so the layout below is fixed: little-endian, UTF-16 names.
struct TableStructure {
    static constexpr int kMaxColumns = 255;
    static constexpr int kTableNameCharacters = 34;
    static constexpr int kColumnNameCharacters = 33;

    char16_t tableName[kTableNameCharacters] {};
    std::int32_t rowWidth { 0 };
    std::int32_t columnCount { 0 };
    char16_t columnNames[kMaxColumns][kColumnNameCharacters] {};
    std::uint16_t padding { 0 };
    std::int32_t columnSizes[kMaxColumns] {};
    std::int32_t typeCodes[kMaxColumns] {};
    std::int32_t numericFlags[kMaxColumns] {};
};

static_assert(sizeof(TableStructure) == 19968);
static_assert(offsetof(TableStructure, rowWidth) == 68);
static_assert(offsetof(TableStructure, columnCount) == 72);
static_assert(offsetof(TableStructure, columnNames) == 76);
static_assert(offsetof(TableStructure, padding) == 16906);
static_assert(offsetof(TableStructure, columnSizes) == 16908);
static_assert(offsetof(TableStructure, typeCodes) == 17928);
static_assert(offsetof(TableStructure, numericFlags) == 18948);
