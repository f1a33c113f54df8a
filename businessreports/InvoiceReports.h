#pragma once

// The invoice reports: every unpaid invoice with its balance and the sum of the balances, the
// invoices of one customer, that customer's unpaid invoices with their sum, and the payments
// posted against one invoice. An invoice is unpaid while its total exceeds what was paid on it;
// its balance is the total less the paid amount.

#include "businessreports/Forward.h"
#include "framework/Forward.h"
#include "framework/Status.h"
#include "framework/vokString.h"

// Each answers the report, or a failure with the database's error (or the refusal of a number
// that is no such thing) and no report to show.
[[nodiscard]] Status computeUnpaidInvoicesReport(FixedReport& report);
[[nodiscard]] Status computeCustomerInvoicesReport(const vokString& customerNumber, FixedReport& report);
[[nodiscard]] Status computeCustomerUnpaidInvoicesReport(const vokString& customerNumber, FixedReport& report);
[[nodiscard]] Status computeInvoicePaymentsReport(const vokString& invoiceNumber, FixedReport& report);

void showUnpaidInvoicesReport(vokWindow* parent);
// These two ask for the customer first; a cancelled search shows nothing.
void showCustomerUnpaidInvoicesReport(vokWindow* parent);
void showCustomerInvoicesReport(vokWindow* parent);
void showInvoicePaymentsReport(vokWindow* parent, const vokString& invoiceNumber);
