#include "sales/InvoiceScreenTotals.h"

#include <cmath>

InvoiceScreenTotals computeInvoiceScreenTotals(const std::vector<RowCells>& rows)
{
    InvoiceScreenTotals totals;
    for (const RowCells& cells : rows) {
        RowAmounts amounts = rowRecalculation(cells);
        if (!std::isfinite(amounts.gross) || !std::isfinite(amounts.tax) || !std::isfinite(amounts.discount)
            || !std::isfinite(amounts.total)) {
            RowAmounts zero;
            zero.discountPercentText = cells.discountPercent;
            amounts = zero;
        }
        totals.subtotal += amounts.gross;
        totals.taxTotal += amounts.tax;
        totals.discountTotal += amounts.discount;
        totals.total += amounts.total;
        totals.rows.push_back(amounts);
    }
    return totals;
}
