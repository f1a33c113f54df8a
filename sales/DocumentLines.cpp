#include "sales/DocumentLines.h"

#include <cmath>

void computeLineAmounts(double quantity, double unitPrice, double taxRate, double discountPercent, double& discount,
    double& tax, double& total)
{
    double gross = quantity * unitPrice;
    if (gross > 0 && discountPercent > 0)
        discount = (discountPercent * gross) / 100.0;
    tax = (gross * taxRate) / 100.0;
    total = (gross + tax) - discount;
}

RowAmounts rowRecalculation(const RowCells& row)
{
    RowAmounts amounts;
    amounts.gross = row.quantity.toDouble() * row.unitPrice.toDouble();
    amounts.discountPercentText = row.discountPercent;
    if (row.discountPercent.toDouble() == 0 && row.discountAmount.toDouble() > 0 && amounts.gross > 0) {
        double percent = (row.discountAmount.toDouble() * 100.0) / amounts.gross;
        amounts.discountPercentText = vokString(percent, 2);
        amounts.percentDerived = true;
    }
    // The percent is read back from its text, so a derived percent counts with its two decimals.
    amounts.discount = (amounts.discountPercentText.toDouble() * amounts.gross) / 100.0;
    amounts.tax = (row.taxRate.toDouble() * amounts.gross) / 100.0;
    amounts.total = (amounts.gross + amounts.tax) - amounts.discount;
    return amounts;
}

RowAmounts screenRowAmounts(const RowCells& row)
{
    RowAmounts amounts = rowRecalculation(row);
    if (std::isfinite(amounts.gross) && std::isfinite(amounts.tax) && std::isfinite(amounts.discount)
        && std::isfinite(amounts.total))
        return amounts;
    RowAmounts nothing;
    nothing.discountPercentText = row.discountPercent;
    return nothing;
}
