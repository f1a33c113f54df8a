/*
 * Works out what a customer owes by summing the customer's rows in a fixed list of source tables
 * and combining the sums with the initial balance. Both entry points open the active customer
 * first and then call sumSources, which goes through kSources and leaves each table to sumSource.
 * Plain amounts are added up by the database, while document and layaway lines are valued here row
 * by row. computeCustomerBalance just reports the result; recalculateCustomerBalance also locks
 * the customer's row and stores the balance.
 */
#include "common/CustomerBalance.h"

#include "common/RowLookup.h"
#include "common/TableResults.h"
#include "framework/MoneyText.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"

#include <utility>
#include <vector>

namespace {

// How a source row becomes money: its amount column as it stands, a document line calculated from
// quantity, price, tax and discount, or a layaway line with its stored total.
enum class RowValue {
    Amount,
    DocumentLine,
    LayawayLine,
};

struct Source {
    const char16_t* table;
    RowValue value;
    // Names the field of CustomerBalance that receives this table's sum.
    double CustomerBalance::*sum;
    bool activeOnly;
    bool optional; // a table the schema does not create
};

// The sums carry no sign here; sumSources decides what is added and what is subtracted. A new
// source therefore needs a row here, a field in CustomerBalance and a term in the balance formula.
constexpr Source kSources[] = {
    { u"invoice_detail", RowValue::DocumentLine, &CustomerBalance::invoices, true, false },
    { u"layaway", RowValue::LayawayLine, &CustomerBalance::layaways, true, false },
    { u"account_sales", RowValue::Amount, &CustomerBalance::accountSales, true, false },
    { u"returns", RowValue::DocumentLine, &CustomerBalance::returns, true, false },
    { u"payments", RowValue::Amount, &CustomerBalance::payments, true, false },
    { u"layaway_payments", RowValue::Amount, &CustomerBalance::layawayPayments, true, false },
    { u"refunds", RowValue::Amount, &CustomerBalance::refunds, true, false },
    { u"credits", RowValue::Amount, &CustomerBalance::credits, true, false },
    { u"latefees", RowValue::Amount, &CustomerBalance::lateFees, true, false },
    { u"prepaidunits", RowValue::Amount, &CustomerBalance::prepaidUnits, false, true },
};

// Called for line sources only; any kind other than LayawayLine is valued as a document line.
// Layaway values are passed as text because a blank total means something different from zero.
double lineValue(ScopedRecordset& rows, RowValue kind)
{
    if (kind == RowValue::LayawayLine)
        return layawayLineValue(
            rows.field(u"quantity"), rows.field(u"unitprice"), rows.field(u"taxrate"), rows.field(u"itemTotal"));
    return documentLineValue(rows.field(u"quantity").toDouble(), rows.field(u"unitprice").toDouble(),
        rows.field(u"taxrate").toDouble(), rows.field(u"discountamount").toDouble());
}

// Lines are valued one by one: their value is no column of theirs.
Status sumLines(vokDatabase* database, const vokString& number, const Source& source, double& sum)
{
    ScopedRecordset rows(database);
    const ScopedRecordset::Rows which = source.activeOnly ? ScopedRecordset::Rows::Active : ScopedRecordset::Rows::All;
    if (Status status = rows.openNumbered(source.table, u"identitycustomerno", number, which); !status)
        return status;
    sum = 0;
    // Returning true keeps the loop going. When forEachRow gives false, the reason is returned, so
    // a sum of only some rows is not used.
    if (forEachRow(rows, [&] {
            sum += lineValue(rows, source.value);
            return true;
        }))
        return Status();
    return rows.moveFailure();
}

// The amount column added up by the database.
Status sumAmounts(vokDatabase* database, const vokString& number, const Source& source, double& sum)
{
    std::vector<ResultFilter> filters { { u"identitycustomerno", u"=", number, 1 } };
    if (source.activeOnly)
        filters.push_back(activeRowsFilter());
    ColumnSum amounts;
    TableResults results(database);
    if (Status status = results.columnSum(source.table, std::move(filters), u"amount", amounts); !status)
        return status;
    sum = amounts.sum;
    return Status();
}

// Adds up one source table; a failure when a table that must be there cannot be read.
Status sumSource(vokDatabase* database, const vokString& number, const Source& source, CustomerBalance& result)
{
    double sum = 0;
    Status read = source.value == RowValue::Amount ? sumAmounts(database, number, source, sum)
                                                   : sumLines(database, number, source, sum);
    if (!read) {
        // An optional source that cannot be read keeps the 0 its field started with and does not
        // stop the calculation.
        if (source.optional)
            return Status();
        return Status::failure(vokString(u"Cannot read ") + source.table + u": " + read.text());
    }
    // source.sum is evaluated first and selects the field of result to write.
    result.*source.sum = sum;
    return Status();
}

// The sums of every source, the initial balance read from the customer's open row.
Status sumSources(vokDatabase* database, const vokString& number, ScopedRecordset& customer, CustomerBalance& result)
{
    // Summed into a local, so the caller's result is replaced as a whole or, on failure, not at
    // all.
    CustomerBalance sums;
    for (const Source& source : kSources) {
        if (Status status = sumSource(database, number, source, sums); !status)
            return status;
    }
    sums.initialBalance = customer.field(u"initialbalance").toDouble();
    // Refunds raise the balance, because money went back to the customer, while returns, payments
    // and credits lower it. With an initial balance of 100, invoices 50, returns 20, payments 30
    // and refunds 10, the balance is 110.
    sums.balance = sums.initialBalance + sums.invoices + sums.layaways + sums.accountSales - sums.returns
        - sums.payments - sums.layawayPayments + sums.refunds - sums.credits + sums.lateFees + sums.prepaidUnits;
    sums.balanceText = moneyText(sums.balance);
    result = sums;
    return Status();
}

// Opens the active customer or gives a message that names the number, with the database's reason
// added when there is one.
Status openCustomer(ScopedRecordset& customer, const vokString& number)
{
    Status status = customer.openActiveRow(u"customers", u"identitycustomerno", number);
    if (status)
        return status;
    vokString error = vokString(u"Customer ") + number + u" was not found";
    const vokString& reason = status.text();
    if (reason.length() > 0)
        error = error + u": " + reason;
    return Status::failure(error);
}

}

// The tax rate is a percentage and the discount comes off after tax. 2 at 10.00 with 8 percent tax
// make 21.60; a discount of 1.60 leaves 20.00, while one of 25.00 exceeds the line and is ignored.
double documentLineValue(double quantity, double unitPrice, double taxRate, double discount)
{
    double gross = quantity * unitPrice;
    double taxed = gross + taxRate * gross / 100.0;
    // A negative discount would raise what the customer owes, one beyond the line would make the
    // line a credit: neither is a discount of the line.
    if (discount > 0 && discount <= taxed)
        return taxed - discount;
    return taxed;
}

double layawayLineValue(
    const vokString& quantity, const vokString& unitPrice, const vokString& taxRate, const vokString& itemTotal)
{
    vokString stored = itemTotal;
    // A stored total of 0 still counts as stored and charges nothing; only a blank one is
    // recalculated. 3 at 5.00 with 10 percent tax and no total give 16.50, but a stored 15.00 is
    // taken as it is.
    if (stored.trim().length() > 0)
        return stored.toDouble();
    double gross = quantity.toDouble() * unitPrice.toDouble();
    return gross + taxRate.toDouble() * gross / 100.0;
}

// Reads without locking or writing, so the result can be out of date as soon as another posting is
// made.
Status computeCustomerBalance(vokDatabase* database, const vokString& number, CustomerBalance& result)
{
    ScopedRecordset customer(database);
    if (Status status = openCustomer(customer, number); !status)
        return status;
    return sumSources(database, number, customer, result);
}

Status recalculateCustomerBalance(vokDatabase* database, const vokString& number, vokString& balance)
{
    ScopedRecordset customer(database);
    if (Status status = openCustomer(customer, number); !status)
        return status;
    // The lock must come before the sums: a posting that changed the balance after they were read
    // would otherwise be overwritten.
    if (Status status = customer.lockCurrentRow(); !status)
        return Status::failure(vokString(u"The customer's record is in use: ") + status.text());
    CustomerBalance sums;
    if (Status status = sumSources(database, number, customer, sums); !status)
        return status;
    Status status;
    // status keeps the result of whichever step failed, and the update is not tried after a failed
    // setField.
    if (!(status = customer.setField(u"customerbalance", sums.balanceText)) || !(status = customer.update()))
        return status;
    // Handed out only once the row is written, so the caller does not see a balance that was not
    // stored.
    balance = sums.balanceText;
    return Status();
}

// Drops the reason for a failure; a null balance gives 0 before anything is read or written.
int recalculateCustomerBalance(vokString number, vokString* balance)
{
    if (!balance)
        return 0;
    return recalculateCustomerBalance(theApplication.getDatabase(), number, *balance).ok() ? 1 : 0;
}
