/*
 * Keeps layaways in three tables joined by the layaway number, and keeps item stock and the
 * customer's balance in step with them. Every change runs inside a DocumentSave: begin, row
 * writes, stock or paid total, balance, commit. The balance comes last because it is worked out
 * from the database, so the rows it depends on must be written by then. Voiding, posting and
 * deleting share inOneUnit for this frame, while saveNewLayaway spells it out because it also
 * draws a number first. Reading fills a separate record and hands it over only when complete.
 */
#include "sales/LayawayDocuments.h"

#include "common/CustomerBalance.h"
#include "common/DocumentSave.h"
#include "common/DocumentStock.h"
#include "common/IdentityKeys.h"
#include "common/ItemLookup.h"
#include "common/RowLookup.h"
#include "common/TableResults.h"
#include "framework/DateHelpers.h"
#include "framework/MoneyText.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "sales/DocumentLines.h"
#include "sales/SalesInternal.h"

#include <functional>

using sales_internal::failureText;

namespace {

constexpr char16_t kHeaders[] = u"layaway_header";
constexpr char16_t kLines[] = u"layaway";
constexpr char16_t kPayments[] = u"layaway_payments";
constexpr char16_t kNumber[] = u"identitylayawayno";

// The fields of one stored line, in the order they are written.
bool writeLine(ScopedRecordset& row, const LayawayLine& line, const vokString& number, const vokString& customer)
{
    // The chain stops at the first field that is refused, so true means that all fourteen were
    // set. The row still has to be stored by the caller's update.
    return row.setField(kNumber, number) && row.setField(u"identitycustomerno", customer)
        && row.setField(u"identityitemno", line.itemNumber) && row.setField(u"scancode", line.sku)
        && row.setField(u"weight", line.weight) && row.setField(u"itemdescription", line.description)
        && row.setField(u"sdate", line.date) && row.setField(u"quantity", line.quantity)
        && row.setField(u"unitprice", line.unitPrice) && row.setField(u"taxrate", line.taxRate)
        && row.setField(u"taxamount", line.taxAmount) && row.setField(u"itemTotal", line.itemTotal)
        && row.setField(u"enteredbyemployeeno", line.employeeNumber) && row.setField(u"isActive", u"Y");
}

// Compares the five texts that readLayaway loads. The expiration date is left out because it is
// never read back, so a payment taken from a loaded layaway would not match on it.
bool samePayment(ScopedRecordset& row, const LayawayPayment& payment)
{
    return row.field(u"sdate").equals(payment.date) && row.field(u"amount").equals(payment.amount)
        && row.field(u"paymenttype").equals(payment.type) && row.field(u"paymentno").equals(payment.number)
        && row.field(u"note").equals(payment.note);
}

// The failure of a write whose reason the database holds: the unit's failure tells it.
Status notWritten()
{
    return Status::failure(vokString());
}

// Moves each line's whole quantity into stock (sign 1) or out of it (sign -1). A line whose
// product has been deleted since has no stock to move; any other failure fails the unit.
Status moveStock(const std::vector<LayawayLine>& lines, int sign)
{
    for (const LayawayLine& line : lines) {
        // With sign -1 a quantity of "2.5" is cut to 2 and moves -2. A failure ends the walk with
        // the earlier lines already moved, so the caller has to roll the unit back.
        if (!moveDocumentStock(line.itemNumber, sign * layawayStockQuantity(line.quantity)))
            return Status::failure(vokString(u"The stock count of item ") + line.sku + u" could not be changed.");
    }
    return Status();
}

// Runs the writes as one unit: ok once committed; else the failure telling what failed and why,
// the unit rolled back. Writes that fail the unit themselves answer that unit's failure.
Status inOneUnit(const vokString& what, const std::function<Status(DocumentSave&, vokDatabase*)>& writes)
{
    vokDatabase* database = theApplication.getDatabase();
    DocumentSave save(database);
    if (Status status = save.begin(); !status)
        return Status::failure(failureText(what, status));
    // Two kinds of failure arrive here. If the unit is still open, it is failed now under the
    // general text and the status's own text is dropped. If the callback has already failed the
    // unit, its status carries the full reason and is passed on unchanged. A callback that wants
    // its own message shown must therefore fail the unit itself.
    if (Status written = writes(save, database); !written)
        return save.finished() ? written : save.failWith(what);
    if (Status status = save.commit(); !status)
        return Status::failure(failureText(what, status));
    return Status();
}

// Writes the sum of the layaway's active payments into its header's paymentTotal; a layaway
// without a header has none to write.
Status writePaidTotal(vokDatabase* database, const vokString& number)
{
    // The sum is taken from the stored rows and not from the caller's list, so a payment row added
    // or removed earlier in the same unit is already accounted for.
    ColumnSum paid;
    TableResults results(database);
    if (Status status
        = results.columnSum(kPayments, { { kNumber, u"=", number, 1 }, activeRowsFilter() }, u"amount", paid);
        !status)
        return status;
    ScopedRecordset header(database);
    // Rows::All finds the header even when it is marked inactive.
    if (Status status = header.openNumbered(kHeaders, kNumber, number, ScopedRecordset::Rows::All); !status)
        return status;
    switch (firstRow(header)) {
    case RowLookup::Missing:
        return Status();
    case RowLookup::Failed:
        return notWritten();
    case RowLookup::Found:
        break;
    }
    Status status;
    // The update runs only if the field was accepted; either failure is left in status and
    // returned.
    if (!(status = header.setField(u"paymentTotal", moneyText(paid.sum))) || !(status = header.update()))
        return status;
    return Status();
}

// Works the customer's stored balance out again inside the unit; on a failure the unit is rolled
// back and its failure tells what failed and why.
Status refreshBalance(DocumentSave& save, const vokString& customer, const vokString& what)
{
    vokString balance;
    // The new balance itself is not needed here. Failing through save.fail keeps the
    // recalculation's own reason in the message and leaves the unit finished, so callers return
    // this status as it is and must not fail the unit again.
    if (Status status = recalculateCustomerBalance(theApplication.getDatabase(), customer, balance); !status)
        return Status::failure(failureText(what, save.fail(status)));
    return Status();
}

}

LayawayLineAmounts computeLayawayLine(
    const vokString& quantity, const vokString& unitPrice, const vokString& taxRate, const vokString& discountPercent)
{
    LayawayLineAmounts amounts;
    // The four texts are read as numbers and the helper fills the three amounts by reference. The
    // amounts stay as computed; just the two texts are formatted for money.
    computeLineAmounts(quantity.toDouble(), unitPrice.toDouble(), taxRate.toDouble(), discountPercent.toDouble(),
        amounts.discount, amounts.tax, amounts.total);
    amounts.taxText = moneyText(amounts.tax);
    amounts.totalText = moneyText(amounts.total);
    return amounts;
}

LayawayTotals computeLayawayTotals(const std::vector<LayawayLine>& lines, const std::vector<LayawayPayment>& payments)
{
    // Both sums start at zero, so empty lists give 0. Payments of "20.00" and "5.50" give a paid
    // sum of 25.5.
    LayawayTotals totals;
    for (const LayawayLine& line : lines)
        totals.total += layawayLineValue(line.quantity, line.unitPrice, line.taxRate, line.itemTotal);
    for (const LayawayPayment& payment : payments)
        totals.paid += payment.amount.toDouble();
    return totals;
}

int layawayStockQuantity(const vokString& quantity)
{
    // Shares the cut with the returns, so a quantity counts the same in stock whichever document
    // moves it.
    return documentStockQuantity(quantity);
}

Status readLayaway(const vokString& number, LayawayRecord& layaway, bool& found)
{
    // Cleared before anything can fail. An ok status alone does not mean that a layaway was
    // loaded, so callers have to test found as well.
    found = false;
    vokDatabase* database = theApplication.getDatabase();
    // Filled on the side, so a failure while reading the payments, after the lines are in, leaves
    // the caller's record as it was.
    LayawayRecord loaded;
    loaded.number = number;
    {
        ScopedRecordset lines(database);
        if (!lines.openNumbered(kLines, kNumber, number))
            return Status::failure(
                failureText(vokString(u"Layaway ") + number + u" cannot be read.", sales_internal::databaseError()));
        if (!lines.moveFirst())
            return Status();
        // The customer is taken from the first line, not from the header row, which is not opened
        // here.
        loaded.customerNumber = lines.field(u"identitycustomerno");
        do {
            LayawayLine line;
            line.itemNumber = lines.field(u"identityitemno");
            line.sku = lines.field(u"scancode");
            line.weight = lines.field(u"weight");
            line.description = lines.field(u"itemdescription");
            line.date = lines.field(u"sdate");
            line.quantity = lines.field(u"quantity");
            line.unitPrice = lines.field(u"unitprice");
            line.taxRate = lines.field(u"taxrate");
            line.taxAmount = lines.field(u"taxamount");
            line.itemTotal = lines.field(u"itemTotal");
            line.employeeNumber = lines.field(u"enteredbyemployeeno");
            loaded.lines.push_back(line);
        } while (lines.moveNext());
    }
    ScopedRecordset payments(database);
    if (!payments.openNumbered(kPayments, kNumber, number))
        return Status::failure(failureText(
            vokString(u"The payments of layaway ") + number + u" cannot be read.", sales_internal::databaseError()));
    if (payments.moveFirst()) {
        do {
            LayawayPayment payment;
            payment.date = payments.field(u"sdate");
            payment.amount = payments.field(u"amount");
            payment.type = payments.field(u"paymenttype");
            payment.number = payments.field(u"paymentno");
            payment.note = payments.field(u"note");
            loaded.payments.push_back(payment);
        } while (payments.moveNext());
    }
    layaway = loaded;
    found = true;
    return Status();
}

Status saveNewLayaway(LayawayRecord& layaway, vokString& pendingNumber)
{
    const vokString what = u"Error saving changes";
    // Checked before a number is drawn, so an empty layaway uses none up.
    if (layaway.lines.empty())
        return Status::failure(u"Layaway does not contain any items.");
    vokDatabase* database = theApplication.getDatabase();
    if (!database)
        return Status::failure(u"No database is open.");
    vokString number;
    // Drawn before the unit begins, so a rollback does not undo it. pendingNumber keeps it across
    // a failed save, and the next try stores under the same number instead of drawing another.
    if (Status drawn = drawDocumentNumber(database, u"IDENTITYLAYAWAYNO", pendingNumber, number); !drawn)
        return Status::failure(failureText(u"No new layaway number could be drawn.", drawn));
    LayawayTotals totals = computeLayawayTotals(layaway.lines, layaway.payments);

    DocumentSave save(database);
    if (Status status = save.begin(); !status)
        return Status::failure(failureText(what, status));

    // The lines first and the header last. Rows stored under this number before are reused in
    // order, surplus ones deleted.
    {
        ScopedRecordset lines(database);
        // Rows::All brings inactive rows of this number in as well, so they are reused or deleted
        // and not left beside the new ones.
        if (!lines.openNumbered(kLines, kNumber, number, ScopedRecordset::Rows::All))
            return save.failWith(what);
        // The callback gets the position of the line to write, which is also its index in
        // layaway.lines.
        Status written = lines.rewriteRows(static_cast<int>(layaway.lines.size()), [&](int index) {
            return writeLine(lines, layaway.lines[static_cast<std::size_t>(index)], number, layaway.customerNumber);
        });
        if (!written || !lines.update())
            return save.failWith(what);
    }
    {
        ScopedRecordset header(database);
        if (!header.openNumbered(kHeaders, kNumber, number, ScopedRecordset::Rows::All))
            return save.failWith(what);
        RowLookup stored = firstRow(header);
        // A row is added only when the lookup is sure that there is none. Taking a failed read for
        // a missing header could store a second one under the same number.
        if (stored == RowLookup::Failed || (stored == RowLookup::Missing && !header.addRow()))
            return save.failWith(what);
        if (!header.setField(kNumber, number) || !header.setField(u"identitycustomerno", layaway.customerNumber)
            || !header.setField(u"sdate", getTodayDate()) || !header.setField(u"layawaysTotal", moneyText(totals.total))
            || !header.setField(u"paymentTotal", moneyText(totals.paid)) || !header.setField(u"isActive", u"Y")
            || !header.update())
            return save.failWith(what);
    }
    if (Status moved = moveStock(layaway.lines, -1); !moved)
        return save.failWith(moved.text());
    // The unit has already been failed inside refreshBalance, so the status goes back as it is,
    // without another failWith.
    if (Status refreshed = refreshBalance(save, layaway.customerNumber, what); !refreshed)
        return refreshed;
    if (Status status = save.commit(); !status)
        return Status::failure(failureText(what, status));
    // Set only after the commit. Until then the record still counts as unsaved, and the same call
    // can be repeated after a failure.
    layaway.number = number;
    pendingNumber = vokString();
    return Status();
}

Status voidStoredLayaway(const vokString& number)
{
    const vokString what = u"The layaway could not be voided.";
    return inOneUnit(what, [&](DocumentSave& save, vokDatabase* database) {
        {
            ScopedRecordset header(database);
            if (!header.openNumbered(kHeaders, kNumber, number, ScopedRecordset::Rows::All))
                return notWritten();
            // A missing header is no failure: the lines are still voided and their stock given
            // back.
            RowLookup stored = firstRow(header);
            if (stored == RowLookup::Failed
                || (stored == RowLookup::Found && (!header.setField(u"isActive", u"N") || !header.update())))
                return notWritten();
        }
        std::vector<LayawayLine> voided;
        vokString customer;
        {
            ScopedRecordset lines(database);
            // Opens the active lines only. Voiding the same layaway again finds none, so no stock
            // is given back twice.
            if (!lines.openNumbered(kLines, kNumber, number))
                return notWritten();
            bool walked = forEachRow(lines, [&] {
                LayawayLine line;
                vokString lineCustomer;
                // Customer, item and quantity must be readable, since the stock move and the
                // balance depend on them. The sku read further down serves only the failure text,
                // so it is not checked.
                if (!lines.getField(u"identitycustomerno", lineCustomer) || !lines.getField(u"identityitemno", line.itemNumber)
                    || !lines.getField(u"quantity", line.quantity))
                    return false;
                if (voided.empty())
                    customer = lineCustomer;
                line.sku = lines.field(u"scancode");
                voided.push_back(line);
                return lines.setField(u"isActive", u"N").ok();
            });
            if (!walked || !lines.update())
                return notWritten();
        }
        // Uses the same cut as the save: a line of "2.5" took 2 out of stock and gives 2 back. The
        // unit is failed here so that the text naming the item reaches the caller.
        if (Status moved = moveStock(voided, 1); !moved)
            return save.failWith(moved.text());
        // Without a customer, as when no active line was found, there is no balance to work out
        // and the unit goes on to its commit.
        return customer.length() == 0 ? Status() : refreshBalance(save, customer, what);
    });
}

Status postLayawayPayment(const vokString& number, const vokString& customerNumber, const LayawayPayment& payment,
    const vokString& employeeNumber)
{
    const vokString what = u"The payment could not be posted.";
    return inOneUnit(what, [&](DocumentSave& save, vokDatabase* database) {
        {
            ScopedRecordset row(database);
            // Starts from an open that needs no stored payments, since a posted payment is always
            // a new row. The first step that fails ends the chain, and inOneUnit rolls the unit
            // back.
            if (!row.openEmpty(kPayments) || !row.addRow() || !row.setField(kNumber, number)
                || !row.setField(u"identityemployeeno", employeeNumber)
                || !row.setField(u"identitycustomerno", customerNumber)
                || !row.setField(u"sdate", payment.date) || !row.setField(u"amount", payment.amount)
                || !row.setField(u"paymenttype", payment.type) || !row.setField(u"paymentno", payment.number)
                || !row.setField(u"paymentexpdate", payment.expirationDate) || !row.setField(u"note", payment.note)
                || !row.setField(u"isActive", u"Y") || !row.update())
                return notWritten();
        }
        // Runs after the payment row is stored, because the sum is read from the table: with 25.50
        // already paid, a payment of 10.00 makes paymentTotal 35.50.
        if (Status written = writePaidTotal(database, number); !written)
            return written;
        return refreshBalance(save, customerNumber, what);
    });
}

Status deleteLayawayPayment(const vokString& number, const LayawayPayment& payment)
{
    const vokString what = u"The payment could not be deleted.";
    return inOneUnit(what, [&](DocumentSave& save, vokDatabase* database) {
        vokString customer;
        {
            ScopedRecordset rows(database);
            if (!rows.openNumbered(kPayments, kNumber, number))
                return notWritten();
            RowLookup onRow = firstRow(rows);
            if (onRow == RowLookup::Failed)
                return notWritten();
            bool found = false;
            if (onRow == RowLookup::Found) {
                // The match is tested before moving on, so the loop stops with the recordset still
                // on the row to delete. Of several payments with equal values, the first one met
                // goes.
                do
                    found = samePayment(rows, payment);
                while (!found && rows.moveNext());
            }
            // Failing the unit here lets the caller see this reason; a plain failure would be
            // replaced by the general text.
            if (!found)
                return Status::failure(failureText(what, save.fail(Status::failure(u"It is no longer stored."))));
            // Read before the delete, while the recordset still stands on the row.
            customer = rows.field(u"identitycustomerno");
            // The row is removed from the table, not marked inactive as the lines of a voided
            // layaway are.
            if (!rows.deleteCurrentRow() || !rows.update())
                return notWritten();
        }
        if (Status written = writePaidTotal(database, number); !written)
            return written;
        return customer.length() == 0 ? Status() : refreshBalance(save, customer, what);
    });
}
