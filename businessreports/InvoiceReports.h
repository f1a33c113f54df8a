#pragma once

// The invoice reports: every unpaid invoice with its balance and the sum of the balances, the
// invoices of one customer, that customer's unpaid invoices with their sum, and the payments
// posted against one invoice. An invoice is unpaid while its total exceeds what was paid on it;
// its balance is the total less the paid amount.

#include "businessreports/Forward.h"
#include "framework/Forward.h"
#include "framework/vokString.h"

// Each answers 1 with the report, or 0 with the database's error (or the refusal of a number
// that is no such thing) and no report to show.
int computeUnpaidInvoicesReport(FixedReport& report, vokString& error);
int computeCustomerInvoicesReport(const vokString& customerNumber, FixedReport& report, vokString& error);
int computeCustomerUnpaidInvoicesReport(const vokString& customerNumber, FixedReport& report, vokString& error);
int computeInvoicePaymentsReport(const vokString& invoiceNumber, FixedReport& report, vokString& error);

void showUnpaidInvoicesReport(vokWindow* parent);
// These two ask for the customer first; a cancelled search shows nothing.
void showCustomerUnpaidInvoicesReport(vokWindow* parent);
void showCustomerInvoicesReport(vokWindow* parent);
void showInvoicePaymentsReport(vokWindow* parent, const vokString& invoiceNumber);
