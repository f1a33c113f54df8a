#pragma once

// What the loaders and helpers of this folder share about the rows they read through the
// framework's ScopedRecordset. Private to common/.

#include "framework/ScopedRecordset.h"
#include "framework/vokString.h"

#include <cstddef>

namespace common_internal {

// A text field of a record and the column it is read from.
template <class Record>
struct ColumnField {
    const char16_t* column;
    vokString Record::*field;
};

// Reads the columns of the current row into their fields, in the order given.
template <class Record, std::size_t Count>
void readColumns(ScopedRecordset& row, Record& record, const ColumnField<Record> (&columns)[Count])
{
    for (const ColumnField<Record>& column : columns)
        record.*column.field = row.field(column.column);
}

// The text of a stock count: rounded to a whole number, halves away from zero, never "-0".
vokString wholeCountText(double count);

// True when the text is a whole number above 0, blanks around it allowed.
bool isPositiveWholeNumber(const vokString& text);

}
