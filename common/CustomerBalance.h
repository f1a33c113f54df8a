#pragma once

// What a customer owes, worked out from every row stored for the customer, and the write of it
// into the customer's customerbalance column.

#include "framework/Status.h"
#include "framework/vokString.h"

class vokDatabase;

// The sums that make up a customer's balance, each as the rows give it (a positive number).
struct CustomerBalance {
    double initialBalance { 0 };
    double invoices { 0 };
    double layaways { 0 };
    double accountSales { 0 };
    double returns { 0 };
    double payments { 0 };
    double layawayPayments { 0 };
    double refunds { 0 };
    double credits { 0 };
    double lateFees { 0 };
    double prepaidUnits { 0 };
    // initial + invoices + layaways + account sales - returns - payments - layaway payments
    // + refunds - credits + late fees + prepaid units
    double balance { 0 };
    // The balance with two decimals, as stored.
    vokString balanceText;
};

// The value of an invoice or return line: quantity x unit price with the tax on it, less the
// discount when that is above 0 and at most the taxed line; another discount is not taken off.
double documentLineValue(double quantity, double unitPrice, double taxRate, double discount);

// What a layaway line charges the customer: its stored item total, which has the line's discount
// taken off; a line without one counts quantity x unit price with the tax on it.
double layawayLineValue(
    const vokString& quantity, const vokString& unitPrice, const vokString& taxRate, const vokString& itemTotal);

// Fills the result from the active customer of that number and its active rows of every source
// table (prepaidunits, which may be missing, counts all its rows). A failure with the reason when
// the customer is not there or a source table that this database has cannot be read, so that a
// partial sum is never taken for the balance.
[[nodiscard]] Status computeCustomerBalance(vokDatabase* database, const vokString& number, CustomerBalance& result);

// Works the balance out again and writes its text into customerbalance, the customer's row locked
// from the sums to the write so that a posting in between cannot be lost. Ok with the text in
// balance when written; a failure with the reason, balance untouched, otherwise.
[[nodiscard]] Status recalculateCustomerBalance(vokDatabase* database, const vokString& number, vokString& balance);
// The same on the application's database: 1 when written, 0 otherwise.
int recalculateCustomerBalance(vokString number, vokString* balance);
