#include "common/CustomerBalance.h"

#include "common/RowLookup.h"
#include "common/TableResults.h"
#include "framework/MoneyText.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"

#include <utility>
#include <vector>

namespace {

enum class RowValue {
    Amount,
    DocumentLine,
    LayawayLine,
};

struct Source {
    const char16_t* table;
    RowValue value;
    double CustomerBalance::*sum;
    bool activeOnly;
    bool optional; // a table the schema does not create
};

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

double lineValue(ScopedRecordset& rows, RowValue kind)
{
    if (kind == RowValue::LayawayLine)
        return layawayLineValue(
            rows.field(u"quantity"), rows.field(u"unitprice"), rows.field(u"taxrate"), rows.field(u"itemTotal"));
    return documentLineValue(rows.field(u"quantity").toDouble(), rows.field(u"unitprice").toDouble(),
        rows.field(u"taxrate").toDouble(), rows.field(u"discountamount").toDouble());
}

// Lines are valued one by one: their value is no column of theirs.
bool sumLines(vokDatabase* database, const vokString& number, const Source& source, double& sum, vokString& error)
{
    ScopedRecordset rows(database);
    const ScopedRecordset::Rows which = source.activeOnly ? ScopedRecordset::Rows::Active : ScopedRecordset::Rows::All;
    if (Status status = rows.openNumbered(source.table, u"identitycustomerno", number, which); !status) {
        error = status.text();
        return false;
    }
    sum = 0;
    if (forEachRow(rows, [&] {
            sum += lineValue(rows, source.value);
            return true;
        }))
        return true;
    error = rows.moveFailure().text();
    return false;
}

// The amount column added up by the database.
bool sumAmounts(vokDatabase* database, const vokString& number, const Source& source, double& sum, vokString& error)
{
    std::vector<ResultFilter> filters { { u"identitycustomerno", u"=", number, 1 } };
    if (source.activeOnly)
        filters.push_back(activeRowsFilter());
    ColumnSum amounts;
    TableResults results(database);
    if (Status status = results.columnSum(source.table, std::move(filters), u"amount", amounts); !status) {
        error = status.text();
        return false;
    }
    sum = amounts.sum;
    return true;
}

// Adds up one source table; false with the reason when a table that must be there cannot be read.
bool sumSource(vokDatabase* database, const vokString& number, const Source& source, CustomerBalance& result,
    vokString& error)
{
    double sum = 0;
    vokString reason;
    bool read = source.value == RowValue::Amount ? sumAmounts(database, number, source, sum, reason)
                                                 : sumLines(database, number, source, sum, reason);
    if (!read) {
        if (source.optional)
            return true;
        error = vokString(u"Cannot read ") + source.table + u": " + reason;
        return false;
    }
    result.*source.sum = sum;
    return true;
}

// The sums of every source, the initial balance read from the customer's open row.
bool sumSources(vokDatabase* database, const vokString& number, ScopedRecordset& customer, CustomerBalance& result,
    vokString& error)
{
    CustomerBalance sums;
    for (const Source& source : kSources) {
        if (!sumSource(database, number, source, sums, error))
            return false;
    }
    sums.initialBalance = customer.field(u"initialbalance").toDouble();
    sums.balance = sums.initialBalance + sums.invoices + sums.layaways + sums.accountSales - sums.returns
        - sums.payments - sums.layawayPayments + sums.refunds - sums.credits + sums.lateFees + sums.prepaidUnits;
    sums.balanceText = moneyText(sums.balance);
    result = sums;
    return true;
}

bool openCustomer(ScopedRecordset& customer, const vokString& number, vokString& error)
{
    Status status = customer.openActiveRow(u"customers", u"identitycustomerno", number);
    if (status)
        return true;
    error = vokString(u"Customer ") + number + u" was not found";
    const vokString& reason = status.text();
    if (reason.length() > 0)
        error = error + u": " + reason;
    return false;
}

}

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
    if (stored.trim().length() > 0)
        return stored.toDouble();
    double gross = quantity.toDouble() * unitPrice.toDouble();
    return gross + taxRate.toDouble() * gross / 100.0;
}

int computeCustomerBalance(vokDatabase* database, const vokString& number, CustomerBalance& result, vokString& error)
{
    ScopedRecordset customer(database);
    if (!openCustomer(customer, number, error))
        return 0;
    return sumSources(database, number, customer, result, error) ? 1 : 0;
}

int recalculateCustomerBalance(vokDatabase* database, const vokString& number, vokString& balance, vokString& error)
{
    ScopedRecordset customer(database);
    if (!openCustomer(customer, number, error))
        return 0;
    if (Status status = customer.lockCurrentRow(); !status) {
        error = vokString(u"The customer's record is in use: ") + status.text();
        return 0;
    }
    CustomerBalance sums;
    if (!sumSources(database, number, customer, sums, error))
        return 0;
    Status status;
    if (!(status = customer.setField(u"customerbalance", sums.balanceText)) || !(status = customer.update())) {
        error = status.text();
        return 0;
    }
    balance = sums.balanceText;
    return 1;
}

int recalculateCustomerBalance(vokString number, vokString* balance)
{
    if (!balance)
        return 0;
    vokString error;
    return recalculateCustomerBalance(theApplication.getDatabase(), number, *balance, error);
}
