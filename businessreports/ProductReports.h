#pragma once

// The product reports: every active item's sold quantity and sales over a period, its sales, cost
// and profit, its sold quantity alone, and one item's lowest price from each supplier. Items are
// listed in the order the database gives them. Dates are YYYYMMDD texts, both ends included.

#include "businessreports/Forward.h"
#include "framework/Forward.h"
#include "framework/Status.h"
#include "framework/vokString.h"

struct VENDORCOSTINFO {
    vokString supplierNumber; // identitysupplierno
    vokString supplierName; // suppliername
    double unitPrice { 0.0 };
};

// Each answers the report, or a failure with the database's error (or the refusal of a date or
// number that is no such thing) and no report to show.
[[nodiscard]] Status computeSalesSummaryByProductReport(
    const vokString& firstDate, const vokString& lastDate, FixedReport& report);
[[nodiscard]] Status computeProfitsReport(const vokString& firstDate, const vokString& lastDate, FixedReport& report);
[[nodiscard]] Status computeProductPopularityReport(
    const vokString& firstDate, const vokString& lastDate, FixedReport& report);
[[nodiscard]] Status computeProductCostByVendorReport(const vokString& itemNumber, FixedReport& report);

void showSalesSummaryByProductReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate);
void showProfitsReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate);
void showProductPopularityReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate);
void showProductCostByVendorReport(vokWindow* parent, const vokString& itemNumber);
