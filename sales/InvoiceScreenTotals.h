#pragma once

// The arithmetic of the invoice screen: every row of the lines grid by the on-screen row rule and
// the four document sums, which add the unrounded row values.

#include "sales/DocumentLines.h"

#include <vector>

struct InvoiceScreenTotals {
    double subtotal { 0.0 }; // the rows' gross
    double taxTotal { 0.0 };
    double discountTotal { 0.0 };
    double total { 0.0 };
    std::vector<RowAmounts> rows; // one per row, in order
};

// A row whose amounts are no finite numbers (a typed "inf", an overflow) counts as zero and shows
// zeros, so one bad cell never spoils the sums.
InvoiceScreenTotals computeInvoiceScreenTotals(const std::vector<RowCells>& rows);
