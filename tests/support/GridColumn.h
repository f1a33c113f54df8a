#pragma once

// The cells of a grid read back as texts.

#include "reports/vokGridBase.h"

#include <string>
#include <vector>

namespace testing_support {

// The cells of one column of every grid row, in grid order.
inline std::vector<std::string> gridColumn(vokGridBase& grid, const char16_t* field)
{
    std::vector<std::string> values;
    for (int row = 0; row < grid.getRowCount(); ++row) {
        vokString value;
        (void)grid.getCellValue(row, field, value);
        values.push_back(value.toUtf8());
    }
    return values;
}

}
