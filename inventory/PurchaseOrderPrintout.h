#pragma once

// The purchase order form: its header lines, the line totals and the order total, worked out from
// what the purchase order screen shows and from the company profile. The screen hands the result
// to the report preview.

#include "framework/vokColor.h"
#include "framework/vokString.h"

#include <vector>

class COMPANYPROFILE;
struct PurchaseLine;

struct PurchaseOrderPrintout {
    struct Line {
        int size { 10 };
        vokString leftText;
        vokString rightText;
        vokColor color;
    };

    std::vector<Line> headerLines;
    Line totalLine;
    // Quantity times unit price of each line, with two decimals, in line order.
    std::vector<vokString> lineTotals;
    // The sum of the unrounded line amounts, with two decimals, padded on the left to 10.
    vokString total;
};

// The face every line of the form is given.
extern const char16_t kPurchaseOrderFace[];

// The order number and date as the screen shows them (a date of eight digits is put into display
// form); a quantity or price that is no finite number counts as 0.
PurchaseOrderPrintout computePurchaseOrderPrintout(const vokString& orderNumber, const vokString& orderDate,
    const std::vector<PurchaseLine>& lines, const COMPANYPROFILE& company);
