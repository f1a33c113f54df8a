/*
 * Passes each grid row once through screenRowAmounts and adds up the results, keeping them so that
 * rows[i] belongs to input row i.
 */
#include "sales/InvoiceScreenTotals.h"

InvoiceScreenTotals computeInvoiceScreenTotals(const std::vector<RowCells>& rows)
{
    InvoiceScreenTotals totals;
    for (const RowCells& cells : rows) {
        RowAmounts amounts = screenRowAmounts(cells);
        totals.subtotal += amounts.gross;
        totals.taxTotal += amounts.tax;
        totals.discountTotal += amounts.discount;
        totals.total += amounts.total;
        totals.rows.push_back(amounts);
    }
    return totals;
}
