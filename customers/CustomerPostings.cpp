/*
 * Checks the entries of payments, credits and refunds and writes them to a customer's account. The
 * check functions only answer with a warning and write nothing; the posting functions do not call
 * them, so a screen has to run them first. A posting looks the customer up, draws its number,
 * begins a DocumentSave unit, opens the customer again, adds its row, moves the balance and
 * commits. After the unit has begun, a failing step leaves through failUnit. Checks compare
 * amounts in whole cents, while postings add them as doubles and store the sums through moneyText.
 */
#include "customers/CustomerPostings.h"

#include "common/CustomerBalance.h"
#include "common/DatabaseErrorText.h"
#include "common/DocumentSave.h"
#include "common/FieldCheck.h"
#include "common/IdentityKeys.h"
#include "common/RowLookup.h"
#include "framework/DateHelpers.h"
#include "framework/MoneyText.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

constexpr char16_t kCustomers[] = u"customers";
constexpr char16_t kCustomerNumber[] = u"identitycustomerno";
constexpr char16_t kBalance[] = u"customerbalance";
constexpr char16_t kInvoices[] = u"invoice_header";
constexpr char16_t kInvoiceNumber[] = u"identityinvoiceno";
constexpr char16_t kPaidTotal[] = u"paymentTotal";
constexpr char16_t kGiftCertificate[] = u"GIFT CERTIFICATE";

// An amount in whole cents, so that 12.50 typed against a balance of 12.5 compares equal; a text
// that is no finite number counts 0, as the C conversion reads it.
long long cents(const vokString& text)
{
    double value = text.toDouble();
    // The bound keeps the product below at 1e17 or less, well inside the range of long long, about
    // 9.2e18; beyond that range the result of llround is unspecified. A larger value counts 0, so
    // as an amount it is refused like a missing one.
    if (!std::isfinite(value) || std::fabs(value) > 1e15)
        return 0;
    // Rounding is needed because most decimals have no exact double: 19.99 * 100.0 can land just
    // under 1999, and cutting it off would give 1998.
    return std::llround(value * 100.0);
}

// Stops at the first column that refuses its value. The columns set before it keep their new
// values in the row, so a caller must not go on to update() after false; the callers chain the two
// with && or || for that reason.
bool setFields(ScopedRecordset& row, std::initializer_list<std::pair<const char16_t*, vokString>> fields)
{
    for (const auto& [column, value] : fields) {
        if (!row.setField(column, value))
            return false;
    }
    return true;
}

// The stored balance of the customer's current row moved by the amount, with two decimals.
bool moveBalance(ScopedRecordset& customer, double amount)
{
    vokString balance;
    // A balance that cannot be read ends the posting; going on would replace the stored figure
    // with the bare amount.
    if (!customer.getField(kBalance, balance))
        return false;
    // The amount carries its sign: a stored 50.00 moved by -12.50 becomes 37.50. There is no floor
    // at zero. The new value is computed from the one just read, so the row has to be opened
    // inside the unit that writes it.
    return customer.setField(kBalance, moneyText(balance.toDouble() + amount)) && customer.update();
}

// Fails the unit with the database's reason after what could not be written.
Status failUnit(DocumentSave& save, vokDatabase* database, const vokString& what)
{
    // The database's reason is an argument of save.fail, so it is read before the unit is ended,
    // when a later database call could have replaced it.
    return Status::failure(failureText(what, save.fail(databaseError(database))));
}

vokString customerMissing(const vokString& number)
{
    return vokString(u"Customer ") + number + u" was not found.";
}

// A certificate counts as used once any active payment by certificate carries its number.
EntryCheck checkGiftCertificate(vokDatabase* database, const vokString& method, vokString number)
{
    // The number is a copy, so trimming it leaves the caller's entry as typed.
    number.trim();
    if (number.length() == 0)
        return { u"Please enter the gift certificate number.", u"Invalid Payment Number!" };
    ScopedRecordset used(database);
    if (!used.created())
        return {};
    if (used.addFilter(u"paymenttype", u"=", method) && used.addFilter(u"paymentno", u"=", number)
        && used.addFilter(u"isActive", u"<>", u"N") && used.open(u"payments") && used.moveFirst())
        return { vokString(u"This gift certificate has already been used on ") + used.field(u"sdate"),
            u"Invalid Payment Number!" };
    return {};
}
}

EntryCheck checkPaymentEntry(vokDatabase* database, const PaymentEntry& entry)
{
    // The amount is stored as typed and moves the balance by what it reads: a sign, a third
    // decimal or a second point is refused, not read past.
    FieldFailure failure;
    if (!checkField(FieldRule(captionFieldName(u"LBL_Payment_Amount:"), FieldKind::Money), entry.amount, failure))
        return { failure.text(), kFieldFailureCaption };
    long long amount = cents(entry.amount);
    if (amount <= 0)
        return { u"Please enter a payment amount.", u"Invalid amount" };
    // Paying the whole balance passes: 40.00 against 40.00 compares 4000 with 4000, and 40.01 is
    // refused. A balance that reads as no number counts 0 and refuses every amount that got this
    // far.
    if (amount > cents(entry.balance))
        return { u"Payment may not exceed the balance due on the selected invoice.", u"Invalid amount" };
    if (entry.customerNumber.length() == 0 || entry.customerNumber.toInt() <= 0)
        return { u"Please select a customer.", u"Missing Selection" };
    if (entry.date.length() == 0)
        return { u"Please select the payment date", u"Missing Info" };
    if (!isValidDateText(entry.date))
        return { u"Please enter a valid payment date.", u"Invalid Date" };
    vokString method = entry.paymentType;
    method.trim();
    if (method.length() == 0)
        return { u"Please select a payment method.", u"Invalid payment Method" };
    // The texts are checked against their columns before a certificate number is compared.
    vokString paymentNumber = entry.paymentNumber;
    // Measured as it will be stored, so blanks at the ends do not count against the width of
    // paymentno.
    paymentNumber.trim();
    const ColumnWidths widths(database, u"payments");
    if (!widths.fits(u"amount", entry.amount, captionFieldName(u"LBL_Payment_Amount:"), failure)
        || !widths.fits(u"paymentno", paymentNumber, captionFieldName(u"LBL_Payment_Number:"), failure)
        || !widths.fits(u"paymentexpdate", entry.expirationDate, captionFieldName(u"LBL_Expiration_Date:"), failure))
        return { failure.text(), kFieldFailureCaption };
    // Only this payment type needs a number that is present and unused; under the other types a
    // number may repeat.
    if (method.equals(kGiftCertificate)) {
        EntryCheck certificate = checkGiftCertificate(database, method, entry.paymentNumber);
        if (!certificate.passed())
            return certificate;
    }
    if (!checkField(FieldRule(captionFieldName(u"LBL_Invoice_No:"), FieldKind::WholeNumber), entry.invoiceNumber, failure))
        return { failure.text(), kFieldFailureCaption };
    // A payment pays the customer's own invoice: another customer's would show paid while that
    // customer still owes it.
    if (entry.invoiceNumber.toInt() > 0) {
        // An invoice that cannot be opened here gives no warning: postPayment looks it up again
        // within its unit and decides there what happens to the paid total. The customer numbers
        // are compared as integers, so 007 and 7 are the same customer.
        ScopedRecordset invoice(database);
        if (invoice.openActiveRow(kInvoices, kInvoiceNumber, entry.invoiceNumber)
            && invoice.field(kCustomerNumber).toInt() != entry.customerNumber.toInt())
            return { vokString(u"Invoice# ") + entry.invoiceNumber + u" is an invoice of another customer.",
                u"Invalid Invoice" };
    }
    return {};
}

Status postPayment(vokDatabase* database, const PaymentEntry& entry)
{
    const vokString what = u"The payment could not be posted.";
    if (!database)
        return Status::failure(u"No database is open.");
    {
        // A missing customer uses up no payment number.
        ScopedRecordset customer(database);
        if (Status status = customer.openActiveRow(kCustomers, kCustomerNumber, entry.customerNumber); !status)
            return Status::failure(failureText(customerMissing(entry.customerNumber), status));
    }
    vokString number;
    // Drawn before the unit begins and therefore not part of it: a posting that fails later does
    // not give the number back, and gaps in the numbering are to be expected.
    if (getNextIdentityKey(database, u"IDENTITYPAYMENTNO", number) != 1)
        return Status::failure(failureText(u"No new payment number could be drawn.", databaseError(database)));
    const bool namesInvoice = entry.invoiceNumber.toInt() > 0;
    // Stored as the gift-certificate check compares it, so that a certificate typed with a blank
    // at an end still counts as used.
    vokString paymentNumber = entry.paymentNumber;
    paymentNumber.trim();

    DocumentSave save(database);
    // From here to the commit an error has to return through failUnit, so that the unit is ended
    // along with the message. A step added in between must do the same.
    if (Status status = save.begin(); !status)
        return Status::failure(failureText(what, status));

    ScopedRecordset customer(database);
    // The recordset of the first lookup is gone with its block. Opening the row again inside the
    // unit means that the balance moved below is one read after the unit began.
    if (!customer.openActiveRow(kCustomers, kCustomerNumber, entry.customerNumber))
        return failUnit(save, database, customerMissing(entry.customerNumber));

    ScopedRecordset payments(database);
    // The filters only narrow the rows that open brings in; the payment itself goes into the new
    // row from addRow. The chain stops at the first step that fails, so update() is not reached
    // with a row that is only partly filled.
    if (!payments.addFilter(u"sdate", u"=", entry.date) || !payments.addFilter(u"isActive", u"<>", u"N")
        || !payments.open(u"payments") || !payments.addRow()
        || !setFields(payments,
            { { u"identitypaymentno", number }, { kCustomerNumber, entry.customerNumber },
                { u"identityemployeeno", theApplication.getEmployeeNumber() }, { kInvoiceNumber, entry.invoiceNumber },
                { u"identitypaymentmethodno", entry.methodNumber }, { u"sdate", entry.date },
                { u"amount", entry.amount }, { u"paymenttype", entry.paymentType },
                { u"paymentno", paymentNumber }, { u"paymentexpdate", entry.expirationDate } })
        || !payments.update())
        return failUnit(save, database, what);

    // Converted once, so that the customer's balance and the invoice's paid total move by the same
    // figure.
    const double amount = entry.amount.toDouble();
    if (!moveBalance(customer, -amount))
        return failUnit(save, database, u"The customer's balance could not be written.");

    if (namesInvoice) {
        // An invoice that is not there, voided or another customer's keeps its total; the payment
        // still stands. One that cannot be looked up may be the customer's: its total is not
        // left behind.
        ScopedRecordset invoice(database);
        RowLookup found = lookUpActiveRow(invoice, kInvoices, kInvoiceNumber, entry.invoiceNumber);
        if (found == RowLookup::Failed)
            return failUnit(save, database, u"The invoice could not be read.");
        // Ownership is tested again here because this function does not rely on checkPaymentEntry
        // having run. For the customer's own invoice, a paid total of 10.00 and a payment of 25.50
        // give 35.50.
        if (found == RowLookup::Found && invoice.field(kCustomerNumber).toInt() == entry.customerNumber.toInt()) {
            vokString paid;
            if (!invoice.getField(kPaidTotal, paid))
                return failUnit(save, database, u"The invoice's paid total could not be read.");
            if (!invoice.setField(kPaidTotal, moneyText(paid.toDouble() + amount)) || !invoice.update())
                return failUnit(save, database, u"The invoice's paid total could not be written.");
        }
    }
    if (Status status = save.commit(); !status)
        return Status::failure(failureText(what, status));
    return Status();
}

// Runs no checks of its own and reads its reference parameters without changing them. The balance
// is left empty because only checkPaymentEntry looks at it. The caller learns that a posting
// failed, but not why.
int postPayment(vokString customerNumber, vokString& invoiceNumber, vokString& date, vokString& amount,
    vokString& methodNumber, vokString& paymentNumber, vokString& expirationDate, vokString& paymentType)
{
    PaymentEntry entry { customerNumber, invoiceNumber, date, amount, methodNumber, paymentNumber, expirationDate,
        paymentType, vokString() };
    return postPayment(theApplication.getDatabase(), entry) ? 1 : 0;
}

EntryCheck checkAccountEntry(AccountPosting kind, const vokString& date, const vokString& amount)
{
    const bool credit = kind == AccountPosting::Credit;
    if (date.length() == 0)
        return { credit ? u"Please select the credit date" : u"Please select the refund date", u"Missing Info" };
    // A date that names no day would file the row under none of the reports' days.
    if (!isValidDateText(date))
        return { credit ? u"Please enter a valid credit date." : u"Please enter a valid refund date.", u"Invalid Date" };
    // The amount is stored as typed: one its column cannot hold would no longer be the amount the
    // balance moved by, and a sign is refused rather than read as no amount.
    FieldFailure failure;
    if (!checkField(FieldRule(captionFieldName(credit ? u"LBL_Credit_Amount" : u"LBL_Refund_Amount"), FieldKind::Money),
            amount, failure))
        return { failure.text(), kFieldFailureCaption };
    // Unlike a payment, the amount has no upper limit against the balance here, so a credit larger
    // than the balance takes it below zero.
    if (cents(amount) <= 0)
        return { credit ? u"Please enter the credit amount." : u"Please enter the refund amount.", u"Invalid amount" };
    return {};
}

EntryCheck checkAccountEntryTexts(vokDatabase* database, AccountPosting kind, const AccountEntry& entry)
{
    const bool credit = kind == AccountPosting::Credit;
    const ColumnWidths widths(database, credit ? u"credits" : u"refunds");
    FieldFailure failure;
    // The refund number is measured only for a refund, since a credit's row has no such value
    // written to it.
    if (!widths.fits(u"reason", entry.reason, captionFieldName(credit ? u"LBL_Credit_Reason" : u"LBL_Refund_Reason"),
            failure)
        || (!credit
            && !widths.fits(u"refundno", entry.refundNumber, captionFieldName(u"LBL_Refund_By_Check_or_Credit"), failure)))
        return { failure.text(), kFieldFailureCaption };
    return {};
}

bool findActiveCustomer(vokDatabase* database, const vokString& number, vokString& name, vokString& balance)
{
    ScopedRecordset customer(database);
    // On false, name and balance keep whatever the caller had in them. A missing customer and a
    // failed lookup give the same answer.
    if (!customer.openActiveRow(kCustomers, kCustomerNumber, number))
        return false;
    name = customer.field(u"customername");
    balance = customer.field(kBalance);
    return true;
}

Status postAccountEntry(vokDatabase* database, AccountPosting kind, const vokString& customerNumber,
    const AccountEntry& entry, double& amount)
{
    const bool credit = kind == AccountPosting::Credit;
    const vokString what = credit ? u"The credit could not be posted." : u"The refund could not be posted.";
    // The kind picks the table, its number column and the identity key; these three must stay
    // matched, or a row would be numbered from the other table's sequence.
    const char16_t* table = credit ? u"credits" : u"refunds";
    const char16_t* numberColumn = credit ? u"identitycreditno" : u"identityrefundno";
    if (!database)
        return Status::failure(u"No database is open.");
    {
        ScopedRecordset customer(database);
        // Looked up before a number is drawn, so that a wrong customer number uses none up.
        if (Status status = customer.openActiveRow(kCustomers, kCustomerNumber, customerNumber); !status)
            return Status::failure(failureText(customerMissing(customerNumber), status));
    }
    vokString number;
    if (getNextIdentityKey(database, credit ? u"IDENTITYCREDITNO" : u"IDENTITYREFUNDNO", number) != 1)
        return Status::failure(failureText(
            credit ? u"Error generating a new Credit#" : u"Error generating a new Refund#", databaseError(database)));

    DocumentSave save(database);
    if (Status status = save.begin(); !status)
        return Status::failure(failureText(what, status));

    ScopedRecordset customer(database);
    if (!customer.openActiveRow(kCustomers, kCustomerNumber, customerNumber))
        return failUnit(save, database, customerMissing(customerNumber));

    ScopedRecordset rows(database);
    // Opens the customer's rows in the chosen table and adds one to them. The two refund columns
    // are set only when credit is false: for a credit the || is satisfied at once and setFields is
    // not called for them.
    bool written = rows.openNumbered(table, kCustomerNumber, customerNumber) && rows.addRow()
        && setFields(rows,
            { { kCustomerNumber, customerNumber }, { numberColumn, number }, { u"sdate", entry.date },
                { u"amount", entry.amount }, { u"reason", entry.reason } })
        && (credit
            || setFields(rows, { { u"creditrefund", entry.creditRefund }, { u"refundno", entry.refundNumber } }))
        && rows.update();
    if (!written)
        return failUnit(save, database, what);

    const double posted = entry.amount.toDouble();
    // A credit lowers what the customer owes and a refund raises it: from a balance of 80.00,
    // 15.00 leads to 65.00 as a credit and to 95.00 as a refund.
    if (!moveBalance(customer, credit ? -posted : posted))
        return failUnit(save, database, u"The customer's balance could not be written.");
    if (Status status = save.commit(); !status)
        return Status::failure(failureText(what, status));
    // Set only after the commit, so on a failure the caller's variable keeps its earlier value.
    amount = posted;
    return Status();
}
