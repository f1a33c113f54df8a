/*
 * Counts rows for callers that take a failed count as 0.
 */
#include "sales/SalesInternal.h"

namespace sales_internal {

int Rows::count()
{
    int rows = 0;
    return rowCount(rows) ? rows : 0;
}

}
