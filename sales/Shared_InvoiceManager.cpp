#include "sales/Shared_InvoiceManager.h"

#include "common/CustomerAddresses.h"
#include "common/CustomerBalance.h"
#include "common/DatabaseErrorText.h"
#include "common/DocumentSave.h"
#include "common/DocumentStock.h"
#include "common/INVENTORYINFO.h"
#include "common/IdentityKeys.h"
#include "common/ItemLookup.h"
#include "common/RowLookup.h"
#include "common/TableResults.h"
#include "framework/MessageBoxes.h"
#include "framework/MoneyText.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "sales/DocumentLines.h"

#include <utility>

namespace {

constexpr char16_t kHeaders[] = u"invoice_header";
constexpr char16_t kLines[] = u"invoice_detail";
constexpr char16_t kPayments[] = u"payments";
constexpr char16_t kInvoiceNumber[] = u"identityinvoiceno";
constexpr char16_t kItemNumber[] = u"identityitemno";
constexpr char16_t kInvoiceKey[] = u"IDENTITYINVOICENO";

vokString flagText(int flag)
{
    return flag != 0 ? vokString(u"Y") : vokString(u"N");
}

// Reads one stored header or line into its record, leaving a value that cannot be read empty.
template <class Record>
struct ColumnOf {
    const char16_t* column;
    vokString Record::*field;
};

const ColumnOf<INVOICEHEADERINFO> kHeaderTexts[] = {
    { u"CreatedDate", &INVOICEHEADERINFO::CreatedDate },
    { u"sdate", &INVOICEHEADERINFO::sdate },
    { u"identityemployeeno", &INVOICEHEADERINFO::identityemployeeno },
    { u"identitycustomerno", &INVOICEHEADERINFO::identitycustomerno },
    { u"invoiceTotal", &INVOICEHEADERINFO::invoiceTotal },
    { u"paymentTotal", &INVOICEHEADERINFO::paymentTotal },
    { u"identityfobcodeno", &INVOICEHEADERINFO::identityfobcodeno },
    { u"identityshipcodeno", &INVOICEHEADERINFO::identityshipcodeno },
    { u"identityshipcompanyno", &INVOICEHEADERINFO::identityshipcompanyno },
    { u"requestedshipdate", &INVOICEHEADERINFO::requestedshipdate },
    { u"billtoaddressid", &INVOICEHEADERINFO::billtoaddressid },
    { u"shiptoaddressid", &INVOICEHEADERINFO::shiptoaddressid },
};

// The line's texts in the order a load reads them; the save writes each of them but the two
// amounts, which it works out itself.
const ColumnOf<INVOICEDETAILINFO> kLineTexts[] = {
    { u"identityitemno", &INVOICEDETAILINFO::identityitemno },
    { u"identityemployeeno", &INVOICEDETAILINFO::identityemployeeno },
    { u"scancode", &INVOICEDETAILINFO::scancode },
    { u"weight", &INVOICEDETAILINFO::weight },
    { u"itemdescription", &INVOICEDETAILINFO::itemdescription },
    { u"shippedby", &INVOICEDETAILINFO::shippedby },
    { u"shippedquantity", &INVOICEDETAILINFO::shippedquantity },
    { u"quantity", &INVOICEDETAILINFO::quantity },
    { u"unitprice", &INVOICEDETAILINFO::unitprice },
    { u"taxrate", &INVOICEDETAILINFO::taxrate },
    { u"discountpercent", &INVOICEDETAILINFO::discountpercent },
    { u"discountamount", &INVOICEDETAILINFO::discountamount },
    { u"taxamount", &INVOICEDETAILINFO::taxamount },
    { u"itemTotal", &INVOICEDETAILINFO::itemTotal },
    { u"duedate", &INVOICEDETAILINFO::duedate },
    { u"identitysalestaxno", &INVOICEDETAILINFO::identitysalestaxno },
    { u"identitycustomerno", &INVOICEDETAILINFO::identitycustomerno },
    { u"sdate", &INVOICEDETAILINFO::sdate },
};

bool isWorkedOut(const ColumnOf<INVOICEDETAILINFO>& text)
{
    return text.field == &INVOICEDETAILINFO::taxamount || text.field == &INVOICEDETAILINFO::itemTotal;
}

// The header fields the save writes, after the number.
const ColumnOf<INVOICEHEADERINFO> kHeaderWrites[] = {
    { u"sdate", &INVOICEHEADERINFO::sdate },
    { u"identityemployeeno", &INVOICEHEADERINFO::identityemployeeno },
    { u"identitycustomerno", &INVOICEHEADERINFO::identitycustomerno },
    { u"identityfobcodeno", &INVOICEHEADERINFO::identityfobcodeno },
    { u"identityshipcodeno", &INVOICEHEADERINFO::identityshipcodeno },
    { u"identityshipcompanyno", &INVOICEHEADERINFO::identityshipcompanyno },
    { u"requestedshipdate", &INVOICEHEADERINFO::requestedshipdate },
};

// The stored line's amounts by the stored-line rule.
struct LineAmounts {
    double gross { 0.0 };
    double discount { 0.0 };
    double tax { 0.0 };
    double total { 0.0 };
};

LineAmounts lineAmounts(const vokString& quantity, const vokString& unitPrice, const vokString& taxRate,
    const vokString& discountPercent, const vokString& discountAmount)
{
    LineAmounts amounts;
    amounts.gross = quantity.toDouble() * unitPrice.toDouble();
    amounts.discount = discountAmount.toDouble();
    computeLineAmounts(quantity.toDouble(), unitPrice.toDouble(), taxRate.toDouble(), discountPercent.toDouble(),
        amounts.discount, amounts.tax, amounts.total);
    return amounts;
}

// The commission of a line: a fixed amount per line for the method "A", else the rate in percent
// of the line's price before discount and tax; "0" when the item earns none.
vokString commissionText(const INVOICEDETAILINFO& line, const INVENTORYINFO& item)
{
    if (item.commissionable == 0)
        return u"0";
    double rate = item.commissionRate.toDouble();
    if (item.commissionMethod.equals(u"A"))
        return moneyText(rate);
    return moneyText((line.quantity.toDouble() * line.unitprice.toDouble()) * rate / 100.0);
}

// A stored line's item and the whole quantity it took out of stock.
struct StockLine {
    vokString itemNumber;
    int quantity { 0 };
};

// The item and whole quantity of every row of the recordset, in recordset order; false when a
// row could not be read.
bool readStockLines(ScopedRecordset& rows, std::vector<StockLine>& stock)
{
    stock.clear();
    return forEachRow(rows, [&] {
        StockLine line;
        vokString quantity;
        if (!rows.getField(kItemNumber, line.itemNumber) || !rows.getField(u"quantity", quantity))
            return false;
        line.quantity = documentStockQuantity(quantity);
        stock.push_back(std::move(line));
        return true;
    });
}

// The failure of a unit: the reason given (by default the database's error as it was), the unit
// rolled back.
Status failUnit(DocumentSave& unit, const Status& reason = databaseError())
{
    Status failure = unit.fail(reason);
    if (failure.text().length() == 0)
        return Status::failure(u"The invoice could not be written.");
    return failure;
}

// The addresses of the document kept in its customer's address book.
Status keepAddresses(const vokString& customerNumber, const InvoiceAddress& billTo, const InvoiceAddress& shipTo)
{
    for (const InvoiceAddress* block : { &billTo, &shipTo }) {
        if (block->street.length() == 0)
            continue;
        // The number is not used: the address book is only kept complete.
        vokString number;
        const bool isBillTo = block == &billTo;
        if (Status kept = keepAddress(u"C", customerNumber, isBillTo ? u"B" : u"S", block->name, block->street,
                block->city, block->state, block->zipcode, number);
            !kept)
            return Status::failure(failureText(
                isBillTo ? u"The bill-to address could not be kept." : u"The ship-to address could not be kept.", kept));
    }
    return Status();
}

// The customer's stored balance worked out again.
Status keepCustomerBalance(const vokString& customerNumber)
{
    const vokString what = u"The customer's balance could not be worked out.";
    vokDatabase* database = theApplication.getDatabase();
    // The invoice of a customer no longer active stays that customer's, who has no balance kept.
    {
        ScopedRecordset customer(database);
        switch (lookUpActiveRow(customer, u"customers", u"identitycustomerno", customerNumber)) {
        case RowLookup::Missing:
            return Status();
        case RowLookup::Failed:
            return Status::failure(failureText(what, databaseError(database)));
        case RowLookup::Found:
            break;
        }
    }
    vokString balance;
    if (Status status = recalculateCustomerBalance(database, customerNumber, balance); !status)
        return Status::failure(failureText(what, status));
    return Status();
}

enum class SumResult {
    Rows,
    NoRows,
    Unreadable,
};

SumResult sumLines(const vokString& number, double& gross, double& tax, double& discount, double& total)
{
    gross = tax = discount = total = 0.0;
    ScopedRecordset rows(theApplication.getDatabase());
    if (!rows.openNumbered(kLines, kInvoiceNumber, number))
        return SumResult::Unreadable;
    switch (firstRow(rows)) {
    case RowLookup::Failed:
        return SumResult::Unreadable;
    case RowLookup::Missing:
        return SumResult::NoRows;
    case RowLookup::Found:
        break;
    }
    bool read = forEachRow(rows, [&] {
        LineAmounts amounts = lineAmounts(rows.field(u"quantity"), rows.field(u"unitprice"), rows.field(u"taxrate"),
            rows.field(u"discountpercent"), rows.field(u"discountamount"));
        total += amounts.total;
        tax += amounts.tax;
        discount += amounts.discount;
        gross += amounts.gross;
        return true;
    });
    return read ? SumResult::Rows : SumResult::Unreadable;
}

SumResult sumPayments(const vokString& number, double& amount)
{
    amount = 0.0;
    ColumnSum paid;
    vokString error;
    TableResults results(theApplication.getDatabase());
    Status status = results.columnSum(kPayments, { { kInvoiceNumber, u"=", number, 1 }, activeRowsFilter() }, u"amount", paid);
    if (!status) {
        error = status.text();
        return SumResult::Unreadable;
    }
    if (paid.rows == 0)
        return SumResult::NoRows;
    amount = paid.sum;
    return SumResult::Rows;
}

// 1 when the invoice of that number has headers and every one is voided, 0 when it has an
// active one or none, -1 when the headers cannot be read.
int voidedSince(vokDatabase* database, const vokString& number)
{
    ScopedRecordset rows(database);
    if (!rows.addFilter(kInvoiceNumber, u"=", number, ScopedRecordset::Compare::AsNumber) || !rows.open(kHeaders))
        return -1;
    int voided = 0;
    for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext()) {
        if (!rows.field(u"isActive").equals(u"N"))
            return 0;
        voided = 1;
    }
    return voided;
}

// Voids the invoice's active lines and its header and gives the lines' stock back, as one unit
// with the balance of the customer given worked out again.
Status voidRows(const vokString& number, const vokString* balanceOf = nullptr)
{
    vokDatabase* database = theApplication.getDatabase();
    DocumentSave unit(database);
    if (Status status = unit.begin(); !status)
        return status;
    std::vector<StockLine> stock;
    {
        ScopedRecordset lines(database);
        if (!lines.openNumbered(kLines, kInvoiceNumber, number) || !readStockLines(lines, stock)
            || !forEachRow(lines, [&] { return lines.setField(u"isActive", u"N").ok(); }) || !lines.update())
            return failUnit(unit);
    }
    {
        ScopedRecordset header(database);
        if (!header.addFilter(kInvoiceNumber, u"=", number, ScopedRecordset::Compare::AsNumber)
            || !header.open(kHeaders))
            return failUnit(unit);
        RowLookup stored = firstRow(header);
        if (stored == RowLookup::Failed
            || (stored == RowLookup::Found && (!header.setField(u"isActive", u"N") || !header.update())))
            return failUnit(unit);
    }
    for (const StockLine& line : stock) {
        if (!moveDocumentStock(line.itemNumber, line.quantity))
            return failUnit(unit);
    }
    if (balanceOf) {
        if (Status kept = keepCustomerBalance(*balanceOf); !kept)
            return failUnit(unit, kept);
    }
    return unit.commit();
}


// The steps of a save ---------------------------------------------------------------------------

// An invoice voided since it was loaded stays voided: writing it again would bring it back and
// take its stock out a second time.
Status refuseVoided(vokDatabase* database, const vokString& number)
{
    int voided = voidedSince(database, number);
    if (voided == 0)
        return Status();
    vokString error = voided > 0 ? vokString(u"Invoice ") + number + u" has been voided; it cannot be saved."
                                 : databaseError(database).text();
    if (error.length() == 0)
        error = u"The invoice could not be read.";
    return Status::failure(error);
}

// The amounts of every line, in order, and the invoice's total of them.
std::vector<LineAmounts> workOutAmounts(const std::vector<INVOICEDETAILINFO>& lines, vokString& invoiceTotal)
{
    double invoiceSum = 0.0;
    std::vector<LineAmounts> amounts;
    amounts.reserve(lines.size());
    for (const INVOICEDETAILINFO& line : lines) {
        amounts.push_back(lineAmounts(line.quantity, line.unitprice, line.taxrate, line.discountpercent, line.discountamount));
        invoiceSum += amounts.back().total;
    }
    invoiceTotal = moneyText(invoiceSum);
    return amounts;
}

// A new invoice draws its number inside the unit, which takes the draw back with a failed save:
// the number is used only by a stored invoice. Where the unit cannot take writes back the number
// drawn stays pending for the next try instead, so that retries leave no gap.
Status drawNumber(DocumentSave& unit, vokDatabase* database, vokString& pending, vokString& number)
{
    if (!unit.takesWritesBack())
        return drawDocumentNumber(database, kInvoiceKey, pending, number);
    return getNextIdentityKey(database, kInvoiceKey, number) == 1 ? Status() : databaseError(database);
}

// The lines, written over the stored rows in order: missing ones added and surplus ones deleted.
bool writeLines(ScopedRecordset& details, const vokString& number, const std::vector<INVOICEDETAILINFO>& lines,
    const std::vector<LineAmounts>& amounts, int stored)
{
    int count = static_cast<int>(lines.size());
    if (count < stored && !details.trimToSize(count))
        return false;
    auto toRow = [&](int index) {
        return index < stored ? (index == 0 ? details.moveFirst() : details.moveNext()) : details.addRow().ok();
    };
    for (int index = 0; index < count; ++index) {
        const INVOICEDETAILINFO& line = lines[static_cast<std::size_t>(index)];
        const LineAmounts& amount = amounts[static_cast<std::size_t>(index)];
        // An item that cannot be looked up has no known commission: the save fails rather than
        // write none.
        INVENTORYINFO item;
        if (!toRow(index) || findInventoryItemByScanCode(line.scancode, item) == RowLookup::Failed)
            return false;
        bool written = details.setField(kInvoiceNumber, number) && details.setField(u"isService", flagText(line.isService));
        for (const auto& text : kLineTexts)
            written = written && (isWorkedOut(text) || details.setField(text.column, line.*text.field));
        written = written && details.setField(u"isActive", u"Y") && details.setField(u"itemTotal", moneyText(amount.total))
            && details.setField(u"taxAmount", moneyText(amount.tax))
            && details.setField(u"discountAmount", moneyText(amount.discount))
            && details.setField(u"commissionamount", commissionText(line, item));
        if (!written)
            return false;
    }
    return details.update().ok();
}

// The header, after the lines. A header row is added for a new invoice, and for a stored number
// whose header is missing or voided: either way it gets the number and is active.
bool writeHeader(ScopedRecordset& headers, const vokString& number, const INVOICEHEADERINFO& header, bool& added)
{
    RowLookup storedHeader = firstRow(headers);
    added = storedHeader == RowLookup::Missing;
    if (storedHeader == RowLookup::Failed || (added && !headers.addRow()))
        return false;
    bool written = !added || (headers.setField(kInvoiceNumber, number) && headers.setField(u"isActive", u"Y"));
    for (const auto& text : kHeaderWrites)
        written = written && headers.setField(text.column, header.*text.field);
    return written && headers.setField(u"shiponrequesteddate", flagText(header.shiponrequesteddate))
        && headers.setField(u"billtoaddressid", header.billtoaddressid)
        && headers.setField(u"shiptoaddressid", header.shiptoaddressid)
        && headers.setField(u"invoiceTotal", header.invoiceTotal) && headers.update();
}

// The stock of the lines stored before given back, that of the lines now stored taken out.
bool moveStock(const std::vector<StockLine>& storedStock, const std::vector<INVOICEDETAILINFO>& lines)
{
    for (const StockLine& old : storedStock) {
        if (!moveDocumentStock(old.itemNumber, old.quantity))
            return false;
    }
    for (const INVOICEDETAILINFO& line : lines) {
        if (!moveDocumentStock(line.identityitemno, -documentStockQuantity(line.quantity)))
            return false;
    }
    return true;
}

}

Shared_InvoiceManager::Shared_InvoiceManager() = default;

Shared_InvoiceManager::~Shared_InvoiceManager()
{
    clear();
}

int Shared_InvoiceManager::clear()
{
    invoiceNumber = vokString();
    isNewInvoice = 1;
    header = INVOICEHEADERINFO();
    lines.clear();
    m_billTo = InvoiceAddress();
    m_shipTo = InvoiceAddress();
    return 1;
}

int Shared_InvoiceManager::newInvoice()
{
    return clear();
}

void Shared_InvoiceManager::clearLines()
{
    lines.clear();
}

void Shared_InvoiceManager::setHeader(const vokString& sdate, const vokString& identityemployeeno,
    const vokString& identitycustomerno, const vokString& identityfobcodeno, const vokString& identityshipcodeno,
    const vokString& identityshipcompanyno, const vokString& requestedshipdate, int shiponrequesteddate,
    const vokString& billtoaddressid, const vokString& shiptoaddressid)
{
    header.sdate = sdate;
    header.identityemployeeno = identityemployeeno;
    header.identitycustomerno = identitycustomerno;
    header.identityfobcodeno = identityfobcodeno;
    header.identityshipcodeno = identityshipcodeno;
    header.identityshipcompanyno = identityshipcompanyno;
    header.requestedshipdate = requestedshipdate;
    header.shiponrequesteddate = shiponrequesteddate;
    header.billtoaddressid = billtoaddressid;
    header.shiptoaddressid = shiptoaddressid;
}

void Shared_InvoiceManager::setAddresses(const InvoiceAddress& billTo, const InvoiceAddress& shipTo)
{
    m_billTo = billTo;
    m_shipTo = shipTo;
}

int Shared_InvoiceManager::getHeader(INVOICEHEADERINFO& copy)
{
    copy = header;
    return 1;
}

void Shared_InvoiceManager::addLine(const vokString& identityitemno, const vokString& scancode, int isService,
    const vokString& weight, const vokString& itemdescription, const vokString& shippedby,
    const vokString& shippedquantity, const vokString& quantity, const vokString& unitprice, const vokString& taxrate,
    const vokString& discountpercent, const vokString& discountamount, const vokString& duedate,
    const vokString& identitysalestaxno, const vokString& identitycustomerno, const vokString& identityemployeeno,
    const vokString& sdate)
{
    INVOICEDETAILINFO line;
    line.identityitemno = identityitemno;
    line.scancode = scancode;
    line.isService = isService;
    line.weight = weight;
    line.itemdescription = itemdescription;
    line.shippedby = shippedby;
    line.shippedquantity = shippedquantity;
    line.quantity = quantity;
    line.unitprice = unitprice;
    line.taxrate = taxrate;
    line.discountpercent = discountpercent;
    line.discountamount = discountamount;
    line.duedate = duedate;
    line.identitysalestaxno = identitysalestaxno;
    line.identitycustomerno = identitycustomerno;
    line.identityemployeeno = identityemployeeno.toInt() == 0 ? theApplication.getEmployeeNumber() : identityemployeeno;
    line.sdate = sdate;
    lines.push_back(std::move(line));
}

int Shared_InvoiceManager::getLines(std::vector<INVOICEDETAILINFO>& copies)
{
    copies.clear();
    for (const INVOICEDETAILINFO& line : lines) {
        copies.push_back(line);
        copies.back().taxamount = vokString();
        copies.back().itemTotal = vokString();
    }
    return 1;
}

int Shared_InvoiceManager::load(const vokString& number)
{
    clear();
    vokDatabase* database = theApplication.getDatabase();
    ScopedRecordset details(database);
    if (!details.openNumbered(kLines, kInvoiceNumber, number))
        return 0;
    ScopedRecordset headers(database);
    if (!headers.openNumbered(kHeaders, kInvoiceNumber, number) || !headers.moveFirst())
        return 0;
    INVOICEHEADERINFO loaded;
    loaded.identityinvoiceno = number;
    for (const auto& text : kHeaderTexts)
        loaded.*text.field = headers.field(text.column);
    loaded.shiponrequesteddate = headers.field(u"shiponrequesteddate").equals(u"Y") ? 1 : 0;

    std::vector<INVOICEDETAILINFO> stored;
    if (details.moveFirst()) {
        do {
            INVOICEDETAILINFO line;
            for (const auto& text : kLineTexts)
                line.*text.field = details.field(text.column);
            line.isService = details.field(u"isService").equals(u"Y") ? 1 : 0;
            stored.push_back(std::move(line));
        } while (details.moveNext());
    }
    header = std::move(loaded);
    lines = std::move(stored);
    invoiceNumber = number;
    isNewInvoice = 0;
    return 1;
}

// One unit: the number drawn for a new invoice, the addresses kept, the stored lines reused in
// order (missing ones added, surplus ones deleted), the header, the stock of the lines stored
// before given back and that of the lines now stored taken out, then the customer's balance.
int Shared_InvoiceManager::save()
{
    m_failure = writeDocument();
    return m_failure ? 1 : 0;
}

Status Shared_InvoiceManager::writeDocument()
{
    vokDatabase* database = theApplication.getDatabase();
    if (!database)
        return Status::failure(u"No database is open.");
    vokString number = invoiceNumber;
    bool isNew = isNewInvoice != 0 && number.toInt() == 0;
    if (!isNew) {
        if (Status status = refuseVoided(database, number); !status)
            return status;
    }

    // The amounts, worked out once; the header carries the new total even when a write fails.
    std::vector<LineAmounts> amounts = workOutAmounts(lines, header.invoiceTotal);

    DocumentSave unit(database);
    if (Status status = unit.begin(); !status)
        return status;
    if (isNew) {
        if (Status drawn = drawNumber(unit, database, m_pendingNumber, number); !drawn)
            return failUnit(unit, Status::failure(failureText(u"No new invoice number could be drawn.", drawn)));
    }
    const vokString& customerNumber = header.identitycustomerno;
    if (Status kept = keepAddresses(customerNumber, m_billTo, m_shipTo); !kept)
        return failUnit(unit, kept);

    ScopedRecordset details(database);
    ScopedRecordset headers(database);
    std::vector<StockLine> storedStock;
    if (!details.openNumbered(kLines, kInvoiceNumber, number) || !headers.openNumbered(kHeaders, kInvoiceNumber, number)
        || !readStockLines(details, storedStock))
        return failUnit(unit);
    bool added = false;
    if (!writeLines(details, number, lines, amounts, static_cast<int>(storedStock.size()))
        || !writeHeader(headers, number, header, added) || !moveStock(storedStock, lines))
        return failUnit(unit);
    vokString createdDate = headers.field(u"CreatedDate");
    if (Status kept = keepCustomerBalance(customerNumber); !kept)
        return failUnit(unit, kept);
    if (Status status = unit.commit(); !status)
        return status;
    invoiceNumber = number;
    isNewInvoice = 0;
    header.identityinvoiceno = number;
    if (added)
        header.CreatedDate = createdDate;
    m_pendingNumber = vokString();
    return Status();
}

int Shared_InvoiceManager::voidInvoice()
{
    m_failure = Status();
    if (isNewInvoice != 0 || invoiceNumber.toInt() < 1)
        return 0;
    m_failure = voidRows(invoiceNumber, &header.identitycustomerno);
    if (!m_failure)
        return 0;
    clear();
    return 1;
}

int sumInvoiceLines(vokString& number, double& gross, double& tax, double& discount, double& total)
{
    return sumLines(number, gross, tax, discount, total) == SumResult::Rows ? 1 : 0;
}

int sumInvoicePayments(vokString& number, double& amount)
{
    return sumPayments(number, amount) == SumResult::Rows ? 1 : 0;
}

int voidInvoiceRows(vokString& number)
{
    return voidRows(number) ? 1 : 0;
}

Status rebuildInvoiceTotalsRows(int& invoices)
{
    invoices = 0;
    vokDatabase* database = theApplication.getDatabase();
    DocumentSave unit(database);
    if (Status status = unit.begin(); !status)
        return status;
    ScopedRecordset headers(database);
    if (!headers.addFilter(u"isActive", u"<>", u"N") || !headers.open(kHeaders))
        return failUnit(unit);

    // First the new totals of every invoice, so that a table that cannot be read changes nothing.
    struct Totals {
        vokString number;
        vokString invoiceTotal;
        vokString paymentTotal;
    };
    std::vector<Totals> totals;
    bool summed = forEachRow(headers, [&] {
        Totals row;
        double gross = 0.0, tax = 0.0, discount = 0.0, total = 0.0, payments = 0.0;
        if (!headers.getField(kInvoiceNumber, row.number)
            || sumLines(row.number, gross, tax, discount, total) == SumResult::Unreadable
            || sumPayments(row.number, payments) == SumResult::Unreadable)
            return false;
        row.invoiceTotal = moneyText(total);
        row.paymentTotal = moneyText(payments);
        totals.push_back(std::move(row));
        return true;
    });
    if (!summed)
        return failUnit(unit);
    if (!totals.empty()) {
        std::size_t index = 0;
        bool written = forEachRow(headers, [&] {
            if (index >= totals.size() || !headers.setField(u"invoiceTotal", totals[index].invoiceTotal)
                || !headers.setField(u"paymentTotal", totals[index].paymentTotal))
                return false;
            ++index;
            return true;
        });
        if (!written || !headers.update())
            return failUnit(unit);
    }
    if (Status status = unit.commit(); !status)
        return status;
    invoices = static_cast<int>(totals.size());
    return Status();
}

void rebuildInvoiceTotals(vokWindow* owner)
{
    int invoices = 0;
    if (Status status = rebuildInvoiceTotalsRows(invoices); !status) {
        showErrorBox(owner, status.text(), u"Database Error");
        return;
    }
    showInfoBox(owner, u"Data Rebuilding Completed!", u"Finished");
}
