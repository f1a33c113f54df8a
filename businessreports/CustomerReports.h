#pragma once

// The customer reports: the customers created within a period, oldest first; the customers
// without an invoice dated on or after a day; and one customer's invoice lines of a period.
// Dates are YYYYMMDD texts, both ends of a period included.

#include "businessreports/Forward.h"
#include "framework/Forward.h"
#include "framework/Status.h"
#include "framework/vokString.h"

// Each answers the report, or a failure with the database's error (or the refusal of a date or
// number that is no such thing) and no report to show.
[[nodiscard]] Status computeAcquiredCustomersReport(
    const vokString& firstDate, const vokString& lastDate, FixedReport& report);
[[nodiscard]] Status computeInactiveCustomersReport(const vokString& sinceDate, FixedReport& report);
[[nodiscard]] Status computeCustomerPurchasesReport(
    const vokString& customerNumber, const vokString& firstDate, const vokString& lastDate, FixedReport& report);

void showAcquiredCustomersReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate);
// Asks for the day first; a cancelled prompt shows nothing.
void showInactiveCustomersReport(vokWindow* parent);
// Asks for the customer first; a cancelled search shows nothing.
void showCustomerPurchasesReport(vokWindow* parent, const vokString& firstDate, const vokString& lastDate);
