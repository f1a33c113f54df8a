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
    return row.setField(kNumber, number) && row.setField(u"identitycustomerno", customer)
        && row.setField(u"identityitemno", line.itemNumber) && row.setField(u"scancode", line.sku)
        && row.setField(u"weight", line.weight) && row.setField(u"itemdescription", line.description)
        && row.setField(u"sdate", line.date) && row.setField(u"quantity", line.quantity)
        && row.setField(u"unitprice", line.unitPrice) && row.setField(u"taxrate", line.taxRate)
        && row.setField(u"taxamount", line.taxAmount) && row.setField(u"itemTotal", line.itemTotal)
        && row.setField(u"enteredbyemployeeno", line.employeeNumber) && row.setField(u"isActive", u"Y");
}

bool samePayment(ScopedRecordset& row, const LayawayPayment& payment)
{
    return row.field(u"sdate").equals(payment.date) && row.field(u"amount").equals(payment.amount)
        && row.field(u"paymenttype").equals(payment.type) && row.field(u"paymentno").equals(payment.number)
        && row.field(u"note").equals(payment.note);
}

// Moves each line's whole quantity into stock (sign 1) or out of it (sign -1). A line whose
// product has been deleted since has no stock to move; any other failure fails the unit.
bool moveStock(const std::vector<LayawayLine>& lines, int sign, vokString& error)
{
    for (const LayawayLine& line : lines) {
        if (!moveDocumentStock(line.itemNumber, sign * layawayStockQuantity(line.quantity))) {
            error = vokString(u"The stock count of item ") + line.sku + u" could not be changed.";
            return false;
        }
    }
    return true;
}

// Runs the writes as one unit: 1 once committed; 0 with error telling what failed and why, the
// unit rolled back. The writes answer false after failing the unit themselves (failWith).
int inOneUnit(const vokString& what, vokString& error, const std::function<bool(DocumentSave&, vokDatabase*)>& writes)
{
    vokDatabase* database = theApplication.getDatabase();
    DocumentSave save(database);
    if (Status status = save.begin(); !status) {
        error = failureText(what, status);
        return 0;
    }
    if (!writes(save, database)) {
        if (!save.finished())
            save.failWith(error, what);
        return 0;
    }
    if (Status status = save.commit(); !status) {
        error = failureText(what, status);
        return 0;
    }
    return 1;
}

// Writes the sum of the layaway's active payments into its header's paymentTotal; a layaway
// without a header has none to write.
bool writePaidTotal(vokDatabase* database, const vokString& number)
{
    ColumnSum paid;
    vokString error;
    TableResults results(database);
    Status status = results.columnSum(kPayments, { { kNumber, u"=", number, 1 }, activeRowsFilter() }, u"amount", paid);
    if (!status) {
        error = status.text();
        return false;
    }
    ScopedRecordset header(database);
    if (!header.openNumbered(kHeaders, kNumber, number, ScopedRecordset::Rows::All))
        return false;
    RowLookup stored = firstRow(header);
    return stored == RowLookup::Missing
        || (stored == RowLookup::Found && header.setField(u"paymentTotal", moneyText(paid.sum)) && header.update());
}

// Works the customer's stored balance out again inside the unit; on a failure the unit is rolled
// back and error tells why.
int refreshBalance(DocumentSave& save, const vokString& customer, const vokString& what, vokString& error)
{
    vokString balance;
    vokString reason;
    if (recalculateCustomerBalance(theApplication.getDatabase(), customer, balance, reason) == 1)
        return 1;
    error = failureText(what, save.fail(Status::failure(reason)));
    return 0;
}

}

LayawayLineAmounts computeLayawayLine(
    const vokString& quantity, const vokString& unitPrice, const vokString& taxRate, const vokString& discountPercent)
{
    LayawayLineAmounts amounts;
    computeLineAmounts(quantity.toDouble(), unitPrice.toDouble(), taxRate.toDouble(), discountPercent.toDouble(),
        amounts.discount, amounts.tax, amounts.total);
    amounts.taxText = moneyText(amounts.tax);
    amounts.totalText = moneyText(amounts.total);
    return amounts;
}

LayawayTotals computeLayawayTotals(const std::vector<LayawayLine>& lines, const std::vector<LayawayPayment>& payments)
{
    LayawayTotals totals;
    for (const LayawayLine& line : lines)
        totals.total += layawayLineValue(line.quantity, line.unitPrice, line.taxRate, line.itemTotal);
    for (const LayawayPayment& payment : payments)
        totals.paid += payment.amount.toDouble();
    return totals;
}

int layawayStockQuantity(const vokString& quantity)
{
    return documentStockQuantity(quantity);
}

int readLayaway(const vokString& number, LayawayRecord& layaway, vokString& error)
{
    error = vokString();
    vokDatabase* database = theApplication.getDatabase();
    LayawayRecord loaded;
    loaded.number = number;
    {
        ScopedRecordset lines(database);
        if (!lines.openNumbered(kLines, kNumber, number)) {
            error = failureText(vokString(u"Layaway ") + number + u" cannot be read.", sales_internal::databaseError());
            return 0;
        }
        if (!lines.moveFirst())
            return 0;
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
    if (!payments.openNumbered(kPayments, kNumber, number)) {
        error = failureText(vokString(u"The payments of layaway ") + number + u" cannot be read.", sales_internal::databaseError());
        return 0;
    }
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
    return 1;
}

int saveNewLayaway(LayawayRecord& layaway, vokString& pendingNumber, vokString& error)
{
    const vokString what = u"Error saving changes";
    if (layaway.lines.empty()) {
        error = u"Layaway does not contain any items.";
        return 0;
    }
    vokDatabase* database = theApplication.getDatabase();
    if (!database) {
        error = u"No database is open.";
        return 0;
    }
    vokString number;
    if (drawDocumentNumber(database, u"IDENTITYLAYAWAYNO", pendingNumber, number) != 1) {
        error = failureText(u"No new layaway number could be drawn.", sales_internal::databaseError());
        return 0;
    }
    LayawayTotals totals = computeLayawayTotals(layaway.lines, layaway.payments);

    DocumentSave save(database);
    if (Status status = save.begin(); !status) {
        error = failureText(what, status);
        return 0;
    }

    // The lines first and the header last. Rows stored under this number before are reused in
    // order, surplus ones deleted.
    {
        ScopedRecordset lines(database);
        if (!lines.openNumbered(kLines, kNumber, number, ScopedRecordset::Rows::All))
            return save.failWith(error, what);
        Status written = lines.rewriteRows(static_cast<int>(layaway.lines.size()), [&](int index) {
            return writeLine(lines, layaway.lines[static_cast<std::size_t>(index)], number, layaway.customerNumber);
        });
        if (!written || !lines.update())
            return save.failWith(error, what);
    }
    {
        ScopedRecordset header(database);
        if (!header.openNumbered(kHeaders, kNumber, number, ScopedRecordset::Rows::All))
            return save.failWith(error, what);
        RowLookup stored = firstRow(header);
        if (stored == RowLookup::Failed || (stored == RowLookup::Missing && !header.addRow()))
            return save.failWith(error, what);
        if (!header.setField(kNumber, number) || !header.setField(u"identitycustomerno", layaway.customerNumber)
            || !header.setField(u"sdate", getTodayDate()) || !header.setField(u"layawaysTotal", moneyText(totals.total))
            || !header.setField(u"paymentTotal", moneyText(totals.paid)) || !header.setField(u"isActive", u"Y")
            || !header.update())
            return save.failWith(error, what);
    }
    vokString stockError;
    if (!moveStock(layaway.lines, -1, stockError))
        return save.failWith(error, stockError);
    if (!refreshBalance(save, layaway.customerNumber, what, error))
        return 0;
    if (Status status = save.commit(); !status) {
        error = failureText(what, status);
        return 0;
    }
    layaway.number = number;
    pendingNumber = vokString();
    return 1;
}

int voidStoredLayaway(const vokString& number, vokString& error)
{
    const vokString what = u"The layaway could not be voided.";
    return inOneUnit(what, error, [&](DocumentSave& save, vokDatabase* database) {
        {
            ScopedRecordset header(database);
            if (!header.openNumbered(kHeaders, kNumber, number, ScopedRecordset::Rows::All))
                return false;
            RowLookup stored = firstRow(header);
            if (stored == RowLookup::Failed
                || (stored == RowLookup::Found && (!header.setField(u"isActive", u"N") || !header.update())))
                return false;
        }
        std::vector<LayawayLine> voided;
        vokString customer;
        {
            ScopedRecordset lines(database);
            if (!lines.openNumbered(kLines, kNumber, number))
                return false;
            bool walked = forEachRow(lines, [&] {
                LayawayLine line;
                vokString lineCustomer;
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
                return false;
        }
        vokString stockError;
        if (!moveStock(voided, 1, stockError)) {
            save.failWith(error, stockError);
            return false;
        }
        return customer.length() == 0 || refreshBalance(save, customer, what, error) == 1;
    });
}

int postLayawayPayment(const vokString& number, const vokString& customerNumber, const LayawayPayment& payment,
    const vokString& employeeNumber, vokString& error)
{
    const vokString what = u"The payment could not be posted.";
    return inOneUnit(what, error, [&](DocumentSave& save, vokDatabase* database) {
        {
            ScopedRecordset row(database);
            if (!row.openEmpty(kPayments) || !row.addRow() || !row.setField(kNumber, number)
                || !row.setField(u"identityemployeeno", employeeNumber)
                || !row.setField(u"identitycustomerno", customerNumber)
                || !row.setField(u"sdate", payment.date) || !row.setField(u"amount", payment.amount)
                || !row.setField(u"paymenttype", payment.type) || !row.setField(u"paymentno", payment.number)
                || !row.setField(u"paymentexpdate", payment.expirationDate) || !row.setField(u"note", payment.note)
                || !row.setField(u"isActive", u"Y") || !row.update())
                return false;
        }
        return writePaidTotal(database, number) && refreshBalance(save, customerNumber, what, error) == 1;
    });
}

int deleteLayawayPayment(const vokString& number, const LayawayPayment& payment, vokString& error)
{
    const vokString what = u"The payment could not be deleted.";
    return inOneUnit(what, error, [&](DocumentSave& save, vokDatabase* database) {
        vokString customer;
        {
            ScopedRecordset rows(database);
            if (!rows.openNumbered(kPayments, kNumber, number))
                return false;
            RowLookup onRow = firstRow(rows);
            if (onRow == RowLookup::Failed)
                return false;
            bool found = false;
            if (onRow == RowLookup::Found) {
                do
                    found = samePayment(rows, payment);
                while (!found && rows.moveNext());
            }
            if (!found) {
                error = failureText(what, save.fail(Status::failure(u"It is no longer stored.")));
                return false;
            }
            customer = rows.field(u"identitycustomerno");
            if (!rows.deleteCurrentRow() || !rows.update())
                return false;
        }
        return writePaidTotal(database, number)
            && (customer.length() == 0 || refreshBalance(save, customer, what, error) == 1);
    });
}
