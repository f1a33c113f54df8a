#pragma once

// The postings of a house account: a payment (table payments), a credit (credits) and a refund
// (refunds). Each writes its row and moves the customer's stored balance, and a payment that
// names an invoice also raises the invoice's paid total. The writes of one posting are one unit:
// all of them or none, on every back end; a failure tells what failed and the database's reason.
//
// The screens that post (Shared_Payment, Shared_IssueCredit, Shared_Refund) check the entries
// with the functions here and show what they answer.

#include "framework/Status.h"
#include "framework/vokString.h"

class vokDatabase;

// The entries of one payment as the payment dialog holds them.
struct PaymentEntry {
    vokString customerNumber;
    vokString invoiceNumber; // empty for a payment that names no invoice
    vokString date; // YYYYMMDD
    vokString amount; // as typed; stored so
    vokString methodNumber; // written to identitypaymentmethodno
    vokString paymentNumber; // cheque, card or gift certificate number; stored without blanks at its ends
    vokString expirationDate;
    vokString paymentType; // written to paymenttype
    vokString balance; // the customer balance the dialog shows, which the amount may not exceed
};

// What is wrong with an entry: the warning's text and caption; both empty when nothing is.
struct EntryCheck {
    vokString text;
    vokString caption;
    bool passed() const { return text.length() == 0; }
};

// The checks of a payment before it is posted, in order: an amount above 0 and not above the
// balance shown, a customer, a valid date, a method, texts that fit their columns, for a gift
// certificate a number that no active payment by gift certificate carries yet, and an invoice
// named that is not another customer's.
EntryCheck checkPaymentEntry(vokDatabase* database, const PaymentEntry& entry);

// Writes the payment row (number from "IDENTITYPAYMENTNO", the logged-in employee's number), lowers
// the active customer's balance by the amount and, when the invoice number names an active
// invoice of the customer, raises its paymentTotal by the amount. Ok when all of it was written;
// else a failure telling what failed and why, nothing written (a number drawn stays used).
[[nodiscard]] Status postPayment(vokDatabase* database, const PaymentEntry& entry);
// The same on the application's database, the entries one by one: 1 when written, 0 otherwise.
int postPayment(vokString customerNumber, vokString& invoiceNumber, vokString& date, vokString& amount,
    vokString& methodNumber, vokString& paymentNumber, vokString& expirationDate, vokString& paymentType);

// A credit or a refund as its dialog takes it.
struct AccountEntry {
    vokString date; // YYYYMMDD
    vokString amount; // as typed; stored so
    vokString reason;
    vokString creditRefund; // refunds only: "N" or "Y"
    vokString refundNumber; // refunds only: the cheque or credit number
};

enum class AccountPosting {
    Credit,
    Refund,
};

// The checks of the credit or refund dialog: a date that names a day, and an amount of money above 0.
EntryCheck checkAccountEntry(AccountPosting kind, const vokString& date, const vokString& amount);

// The reason and, for a refund, the refund number against the widths of their columns, which a
// back end cuts a longer text to.
EntryCheck checkAccountEntryTexts(vokDatabase* database, AccountPosting kind, const AccountEntry& entry);

// The active customer's name and stored balance; false when there is no such customer.
bool findActiveCustomer(vokDatabase* database, const vokString& number, vokString& name, vokString& balance);

// Writes the credit (number from "IDENTITYCREDITNO") or refund ("IDENTITYREFUNDNO") row of the
// active customer and moves the stored balance: down by a credit, up by a refund. Ok with the
// amount read as a number when all of it was written; else a failure telling what failed and
// why, nothing written.
[[nodiscard]] Status postAccountEntry(vokDatabase* database, AccountPosting kind, const vokString& customerNumber,
    const AccountEntry& entry, double& amount);
