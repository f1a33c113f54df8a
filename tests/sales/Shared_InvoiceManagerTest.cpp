#include "sales/Shared_InvoiceManager.h"

#include "inventory/InventoryTestSupport.h"
#include "platform/FaultFileDriver.h"
#include "support/FaultSweep.h"
#include "support/SeededDatabase.h"

#include <functional>

namespace {

using Lines = std::vector<std::string>;

// One line as the screen hands it over: item, SKU, quantity, price, tax rate, discount percent and
// amount, employee.
struct LineInput {
    const char16_t* item;
    const char16_t* sku;
    const char16_t* quantity;
    const char16_t* price;
    const char16_t* taxRate = u"0";
    const char16_t* percent = u"";
    const char16_t* amount = u"";
    const char16_t* employee = u"";
};

void addLines(Shared_InvoiceManager& invoice, const std::vector<LineInput>& inputs)
{
    for (const LineInput& in : inputs) {
        invoice.addLine(in.item, in.sku, 0, u"", vokString(u"line of ") + in.sku, u"", u"", in.quantity, in.price,
            in.taxRate, in.percent, in.amount, u"", u"1", u"5", in.employee, u"20261227");
    }
}

void fillHeader(Shared_InvoiceManager& invoice)
{
    invoice.setHeader(u"20261227", u"7", u"5", u"1", u"2", u"3", u"20261231", 1, u"4", u"6");
}

class Shared_InvoiceManagerTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        if (!m_database->ok())
            return;
        addProduct(u"1", u"111", u"Motor oil",
            { { u"commissionable", u"Y" }, { u"commissionrate", u"5" }, { u"commissionMethod", u"P" },
                { u"currentinventory", u"10" } });
        addProduct(u"2", u"222", u"Wiper fluid",
            { { u"commissionable", u"Y" }, { u"commissionrate", u"2" }, { u"commissionMethod", u"a" },
                { u"currentinventory", u"10" } });
        addProduct(u"3", u"333", u"Air filter", { { u"commissionable", u"N" }, { u"currentinventory", u"10" } });
        // A package of two air filters.
        addProduct(u"4", u"444", u"Filter pair", { { u"groupitem", u"Y" }, { u"currentinventory", u"0" } });
        ASSERT_TRUE(addRow(db(), u"inventory_groups",
            { { u"identitygroupno", u"4" }, { u"identityitemno", u"3" }, { u"quantity", u"2" }, { u"isActive", u"Y" } }));
    }

    Lines headers() { return sorted(rowsOf(u"invoice_header", nullptr, {}, { u"identityinvoiceno", u"isActive", u"invoiceTotal" })); }
    Lines details()
    {
        return sorted(rowsOf(u"invoice_detail", nullptr, {}, { u"identityinvoiceno", u"identityitemno", u"quantity", u"isActive" }));
    }
    Lines stock() { return sorted(rowsOf(u"inventory", nullptr, {}, { u"identityitemno", u"currentinventory" })); }
    Lines stockOf(const char* one, const char* two, const char* three)
    {
        return { std::string("1|") + one, std::string("2|") + two, std::string("3|") + three, "4|0" };
    }

    // Empty invoice tables, the counter at 0 and every count at 10.
    void resetTables()
    {
        ASSERT_TRUE(emptyTable(db(), u"invoice_header"));
        ASSERT_TRUE(emptyTable(db(), u"invoice_detail"));
        ASSERT_TRUE(emptyTable(db(), u"payments"));
        ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYINVOICENO", u"keyvalue", u"0"));
        for (const char16_t* item : { u"1", u"2", u"3" })
            ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", item, u"currentinventory", u"10"));
    }

    // The units of the manager, each with what it stored when it answers 1: a new invoice, a
    // stored one (invoice 1 of storeThreeLines, its total spoiled to 1.23) saved shorter, its void
    // and the rebuild of the totals.
    struct Scenario {
        const char* name;
        bool storedFirst;
        std::function<int(Shared_InvoiceManager&, vokString&)> run;
        std::function<void(Shared_InvoiceManager&)> checkDone;
    };
    std::vector<Scenario> unitScenarios()
    {
        // The manager's operations, with the reason of a failure.
        auto saved = [](Shared_InvoiceManager& invoice, vokString& error) {
            int done = invoice.save();
            error = invoice.lastError();
            return done;
        };
        auto saveNew = [saved](Shared_InvoiceManager& invoice, vokString& error) {
            fillHeader(invoice);
            addLines(invoice, { { u"1", u"111", u"2", u"10" }, { u"4", u"444", u"1", u"5" }, { u"99999999", u"SHIPPING", u"1", u"2" } });
            return saved(invoice, error);
        };
        return {
            { "a new invoice with a package", false, saveNew,
                [this](Shared_InvoiceManager& invoice) {
                    EXPECT_EQ(invoice.invoiceNumber.toUtf8(), "1");
                    EXPECT_EQ(headers(), (Lines { "1|Y|27.00" }));
                    EXPECT_EQ(details(), (Lines { "1|1|2|Y", "1|4|1|Y", "1|99999999|1|Y" }));
                    EXPECT_EQ(stock(), stockOf("8", "10", "8"));
                } },
            { "a stored invoice saved shorter", true,
                [saved](Shared_InvoiceManager& invoice, vokString& error) {
                    invoice.clearLines();
                    addLines(invoice, { { u"4", u"444", u"2", u"1" } });
                    return saved(invoice, error);
                },
                [this](Shared_InvoiceManager&) {
                    EXPECT_EQ(headers(), (Lines { "1|Y|2.00" }));
                    EXPECT_EQ(details(), (Lines { "1|4|2|Y" }));
                    EXPECT_EQ(stock(), stockOf("10", "10", "6"));
                } },
            { "a void", true,
                [](Shared_InvoiceManager& invoice, vokString& error) {
                    int done = invoice.voidInvoice();
                    error = invoice.lastError();
                    return done;
                },
                [this](Shared_InvoiceManager&) {
                    EXPECT_EQ(headers(), (Lines { "1|N|1.23" }));
                    EXPECT_EQ(details(), (Lines { "1|1|1|N", "1|2|2|N", "1|3|3|N" }));
                    EXPECT_EQ(stock(), stockOf("10", "10", "10"));
                } },
            { "the rebuild",
                true,
                [](Shared_InvoiceManager&, vokString& error) {
                    int invoices = 0;
                    Status status = rebuildInvoiceTotalsRows(invoices);
                    error = status.text();
                    return status ? 1 : 0;
                },
                [this](Shared_InvoiceManager&) { EXPECT_EQ(headers(), (Lines { "1|Y|60.00" })); } },
        };
    }

    // Runs the scenario from its fixture, its work wrapped (in a fault). A run that answers 1 did
    // all it says; one that answers 0 left every table and count as they were, told why (the
    // reason holds the text given), and kept the manager's document, and a new invoice is then
    // stored by the retry under the number it would have had. Whether the run failed.
    bool runsWholeOrNothing(const Scenario& scenario, const WorkWrap& wrap, const std::string& reason = {})
    {
        resetTables();
        Shared_InvoiceManager invoice;
        if (scenario.storedFirst) {
            storeThreeLines(invoice);
            EXPECT_TRUE(setColumn(db(), u"invoice_header", u"identityinvoiceno", u"1", u"invoiceTotal", u"1.23"));
        }
        Lines documents = headers();
        Lines documentLines = details();
        Lines counts = stock();
        std::string number = invoice.invoiceNumber.toUtf8();
        std::string counter = identityKey(u"IDENTITYINVOICENO");
        vokString error;
        if (wrap([&] { return scenario.run(invoice, error); }) == 1) {
            scenario.checkDone(invoice);
            return false;
        }
        EXPECT_GT(error.length(), 0) << "a failure tells why";
        EXPECT_NE(error.toUtf8().find(reason), std::string::npos) << error.toUtf8();
        EXPECT_EQ(headers(), documents);
        EXPECT_EQ(details(), documentLines);
        EXPECT_EQ(stock(), counts);
        EXPECT_EQ(identityKey(u"IDENTITYINVOICENO"), counter) << "a failed save uses no number";
        EXPECT_EQ(invoice.invoiceNumber.toUtf8(), number) << "a failure keeps the document's number";
        if (!scenario.storedFirst) {
            EXPECT_EQ(invoice.isNewInvoice, 1);
            EXPECT_EQ(invoice.lines.size(), 3u) << "a failed save keeps the lines";
            EXPECT_EQ(invoice.save(), 1) << invoice.lastError().toUtf8();
            EXPECT_EQ(identityKey(u"IDENTITYINVOICENO"), "1") << "the retry drew no second number";
            scenario.checkDone(invoice);
        }
        return true;
    }

    // Invoice 1 stored with quantities 1, 2 and 3 of items 1, 2 and 3.
    void storeThreeLines(Shared_InvoiceManager& invoice)
    {
        fillHeader(invoice);
        addLines(invoice, { { u"1", u"111", u"1", u"10" }, { u"2", u"222", u"2", u"10" }, { u"3", u"333", u"3", u"10" } });
        ASSERT_EQ(invoice.save(), 1) << invoice.lastError().toUtf8();
        ASSERT_EQ(invoice.invoiceNumber.toUtf8(), "1");
    }
};

TEST(Shared_InvoiceManagerRecordTest, ThePlainOperationsKeepWhatTheyDoNotSet)
{
    theApplication.setEmployeeNumber(u"7");
    Shared_InvoiceManager invoice;
    INVOICEHEADERINFO header;
    header.sdate = u"x";
    header.shiponrequesteddate = 1;
    ASSERT_EQ(invoice.getHeader(header), 1);
    EXPECT_EQ(header.sdate.toUtf8(), "");
    EXPECT_EQ(header.shiponrequesteddate, 0);
    EXPECT_EQ(invoice.isNewInvoice, 1);

    invoice.header.identityinvoiceno = u"12";
    invoice.header.CreatedDate = u"20200101";
    invoice.header.invoiceTotal = u"3.00";
    invoice.header.paymentTotal = u"1.00";
    fillHeader(invoice);
    addLines(invoice, { { u"1", u"111", u"1", u"10" } });
    invoice.lines.back().taxamount = u"0.80";
    invoice.clearLines();
    (void)invoice.getHeader(header);
    EXPECT_EQ(header.identityinvoiceno.toUtf8() + header.CreatedDate.toUtf8() + header.invoiceTotal.toUtf8()
            + header.paymentTotal.toUtf8(),
        "12202001013.001.00");
    EXPECT_EQ(header.sdate.toUtf8() + header.identitycustomerno.toUtf8() + header.shiptoaddressid.toUtf8(), "2026122756");
    EXPECT_EQ(header.shiponrequesteddate, 1);
    EXPECT_TRUE(invoice.lines.empty());

    // An employee number that is no number above 0 becomes the logged-in employee's.
    struct Case {
        const char16_t* given;
        const char* stored;
    };
    for (const Case& c : { Case { u"", "7" }, Case { u"0", "7" }, Case { u"abc", "7" }, Case { u"17", "17" } }) {
        SCOPED_TRACE(vokString(c.given).toUtf8());
        invoice.clearLines();
        addLines(invoice, { { u"1", u"111", u"1", u"10", u"0", u"", u"", c.given } });
        ASSERT_EQ(invoice.lines.size(), 1u);
        EXPECT_EQ(invoice.lines[0].identityemployeeno.toUtf8(), c.stored);
    }

    // The copies leave out the stored amounts; the manager keeps them.
    invoice.lines[0].taxamount = u"0.80";
    invoice.lines[0].itemTotal = u"10.80";
    std::vector<INVOICEDETAILINFO> copies(3);
    ASSERT_EQ(invoice.getLines(copies), 1);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].taxamount.toUtf8() + copies[0].itemTotal.toUtf8(), "");
    EXPECT_EQ(copies[0].quantity.toUtf8(), "1");
    EXPECT_EQ(invoice.lines[0].itemTotal.toUtf8(), "10.80");

    ASSERT_EQ(invoice.newInvoice(), 1);
    EXPECT_EQ(invoice.getHeader(header), 1);
    EXPECT_EQ(header.identityinvoiceno.toUtf8(), "");
    EXPECT_TRUE(invoice.lines.empty());
    theApplication.setEmployeeNumber(vokString());
}

TEST_P(Shared_InvoiceManagerTest, ANewInvoiceIsStoredUnderTheNextNumberWithItsAmountsCommissionsAndStock)
{
    REQUIRE_DATABASE();
    Shared_InvoiceManager invoice;
    fillHeader(invoice);
    addLines(invoice,
        {
            { u"1", u"111", u"3", u"10.00" }, // commission 5 % of 30
            { u"2", u"222", u"3", u"10" }, // commission a fixed 2 per line
            { u"3", u"333", u"5", u"10", u"10", u"10", u"3" }, // the percent replaces the amount
            { u"99999999", u"SHIPPING", u"1", u"5" }, // no item, no stock, no commission
            { u"1", u"111", u"1.5", u"2", u"0", u"", u"", u"17" }, // stock moves by 1
            { u"4", u"444", u"2", u"1" }, // two of each member's quantity
        });
    ASSERT_EQ(invoice.save(), 1) << invoice.lastError().toUtf8();
    EXPECT_EQ(invoice.invoiceNumber.toUtf8(), "1");
    EXPECT_EQ(invoice.isNewInvoice, 0);
    EXPECT_EQ(identityKey(u"IDENTITYINVOICENO"), "1");
    EXPECT_EQ(invoice.lastError().toUtf8(), "");
    INVOICEHEADERINFO header;
    (void)invoice.getHeader(header);
    EXPECT_EQ(header.identityinvoiceno.toUtf8(), "1");
    EXPECT_EQ(header.invoiceTotal.toUtf8(), "120.00");

    EXPECT_EQ(rowsOf(u"invoice_header", nullptr, {},
                  { u"identityinvoiceno", u"isActive", u"sdate", u"identityemployeeno", u"identitycustomerno",
                      u"identityfobcodeno", u"requestedshipdate", u"shiponrequesteddate", u"billtoaddressid",
                      u"shiptoaddressid", u"invoiceTotal" }),
        (Lines { "1|Y|20261227|7|5|1|20261231|Y|4|6|120.00" }));
    EXPECT_NE(valueOf(db(), u"invoice_header", u"identityinvoiceno", u"1", u"CreatedDate"), "");
    EXPECT_EQ(sorted(rowsOf(u"invoice_detail", nullptr, {},
                  { u"identityinvoiceno", u"scancode", u"quantity", u"discountamount", u"taxamount", u"itemTotal",
                      u"commissionamount", u"identityemployeeno", u"isService", u"isActive" })),
        sorted({ "1|111|3|0.00|0.00|30.00|1.50|7|N|Y", "1|222|3|0.00|0.00|30.00|2.00|7|N|Y",
            "1|333|5|5.00|5.00|50.00|0|7|N|Y", "1|SHIPPING|1|0.00|0.00|5.00|0|7|N|Y",
            "1|111|1.5|0.00|0.00|3.00|0.15|17|N|Y", "1|444|2|0.00|0.00|2.00|0|7|N|Y" }));
    // Item 1: 10 - 3 - 1; item 2: 10 - 3; item 3: 10 - 5 - 2 x 2 of the package; the package's
    // own count stays.
    EXPECT_EQ(stock(), stockOf("6", "7", "1"));

    // Three thirds sum to one: the lines are added unrounded, the sum is rounded once.
    Shared_InvoiceManager thirds;
    fillHeader(thirds);
    addLines(thirds, { { u"3", u"333", u"0", u"1" }, { u"3", u"333", u"0", u"1" }, { u"3", u"333", u"0", u"1" } });
    for (INVOICEDETAILINFO& line : thirds.lines) {
        line.quantity = u"1";
        line.unitprice = vokString(u"0.333333333");
    }
    ASSERT_EQ(thirds.save(), 1) << thirds.lastError().toUtf8();
    EXPECT_EQ(thirds.invoiceNumber.toUtf8(), "2");
    EXPECT_EQ(valueOf(db(), u"invoice_header", u"identityinvoiceno", u"2", u"invoiceTotal"), "1.00");
    EXPECT_EQ(columnOf(db(), u"invoice_detail", u"itemTotal", u"identityinvoiceno", u"2"), (Lines { "0.33", "0.33", "0.33" }));
}

// A stored invoice is rewritten in place: its rows reused in order, missing ones added, surplus
// ones deleted; the stored quantities come back to stock and the new ones go out; the number,
// the payments' total and the creation date stay.
TEST_P(Shared_InvoiceManagerTest, AStoredInvoiceIsRewrittenInPlace)
{
    REQUIRE_DATABASE();
    struct Case {
        const char* name;
        std::vector<LineInput> lines;
        Lines stored;
        Lines counts;
        const char* total;
    };
    const Case cases[] = {
        { "unchanged", { { u"1", u"111", u"1", u"10" }, { u"2", u"222", u"2", u"10" }, { u"3", u"333", u"3", u"10" } },
            { "1|1|1|Y", "1|2|2|Y", "1|3|3|Y" }, stockOf("9", "8", "7"), "60.00" },
        { "one line of three", { { u"2", u"222", u"5", u"1" } }, { "1|2|5|Y" }, stockOf("10", "5", "10"), "5.00" },
        { "five lines of three",
            { { u"1", u"111", u"1", u"1" }, { u"1", u"111", u"1", u"1" }, { u"2", u"222", u"1", u"1" },
                { u"3", u"333", u"1", u"1" }, { u"3", u"333", u"2", u"1" } },
            { "1|1|1|Y", "1|1|1|Y", "1|2|1|Y", "1|3|1|Y", "1|3|2|Y" }, stockOf("8", "9", "7"), "6.00" },
        { "no line", {}, {}, stockOf("10", "10", "10"), "0.00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetTables();
        Shared_InvoiceManager invoice;
        storeThreeLines(invoice);
        ASSERT_TRUE(setColumn(db(), u"invoice_header", u"identityinvoiceno", u"1", u"paymentTotal", u"12.00"));
        ASSERT_TRUE(setColumn(db(), u"invoice_header", u"identityinvoiceno", u"1", u"CreatedDate", u"20200101"));
        invoice.clearLines();
        fillHeader(invoice);
        addLines(invoice, c.lines);
        ASSERT_EQ(invoice.save(), 1) << invoice.lastError().toUtf8();
        EXPECT_EQ(invoice.invoiceNumber.toUtf8(), "1");
        EXPECT_EQ(identityKey(u"IDENTITYINVOICENO"), "1");
        EXPECT_EQ(details(), c.stored);
        EXPECT_EQ(stock(), c.counts);
        EXPECT_EQ(headers(), (Lines { std::string("1|Y|") + c.total }));
        EXPECT_EQ(rowsOf(u"invoice_header", nullptr, {}, { u"paymentTotal", u"CreatedDate" }), (Lines { "12.00|20200101" }));
    }

    // A stored number whose header row has gone gets a header again, under its number and active.
    resetTables();
    Shared_InvoiceManager invoice;
    storeThreeLines(invoice);
    ASSERT_TRUE(deleteRows(u"invoice_header", u"identityinvoiceno", u"1"));
    ASSERT_EQ(invoice.save(), 1) << invoice.lastError().toUtf8();
    EXPECT_EQ(headers(), (Lines { "1|Y|60.00" }));
    EXPECT_EQ(stock(), stockOf("9", "8", "7"));
}

TEST_P(Shared_InvoiceManagerTest, ALoadReadsOnlyActiveInvoicesAndTheirActiveLines)
{
    REQUIRE_DATABASE();
    Shared_InvoiceManager stored;
    storeThreeLines(stored);
    ASSERT_TRUE(setColumn(db(), u"invoice_header", u"identityinvoiceno", u"1", u"paymentTotal", u"4.00"));
    // Invoice 2 is voided with its lines still active; invoice 3's lines are all voided.
    for (const char16_t* number : { u"2", u"3" }) {
        ASSERT_TRUE(addRow(db(), u"invoice_header",
            { { u"identityinvoiceno", number }, { u"isActive", number == std::u16string(u"2") ? u"N" : u"Y" },
                { u"invoiceTotal", u"9.00" } }));
        ASSERT_TRUE(addRow(db(), u"invoice_detail",
            { { u"identityinvoiceno", number }, { u"identityitemno", u"1" }, { u"quantity", u"1" },
                { u"isActive", number == std::u16string(u"2") ? u"Y" : u"N" } }));
    }
    struct Case {
        const char16_t* number;
        int loaded;
        std::size_t lines;
        const char* total;
    };
    const Case cases[] = {
        { u"1", 1, 3, "60.00" },
        { u"2", 0, 0, "" },
        { u"3", 1, 0, "9.00" },
        { u"", 0, 0, "" },
        { u"abc", 0, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.number).toUtf8());
        Shared_InvoiceManager invoice;
        fillHeader(invoice);
        addLines(invoice, { { u"1", u"111", u"1", u"10" } });
        EXPECT_EQ(invoice.load(c.number), c.loaded);
        EXPECT_EQ(invoice.isNewInvoice, c.loaded == 1 ? 0 : 1);
        EXPECT_EQ(invoice.invoiceNumber.toUtf8(), c.loaded == 1 ? vokString(c.number).toUtf8() : "");
        EXPECT_EQ(invoice.lines.size(), c.lines);
        EXPECT_EQ(invoice.header.invoiceTotal.toUtf8(), c.total);
        if (c.loaded == 0) {
            EXPECT_EQ(invoice.header.sdate.toUtf8(), "") << "a failed load leaves the document empty";
        }
    }

    Shared_InvoiceManager invoice;
    ASSERT_EQ(invoice.load(u"1"), 1);
    EXPECT_EQ(invoice.header.identityinvoiceno.toUtf8() + "|" + invoice.header.sdate.toUtf8() + "|"
            + invoice.header.identitycustomerno.toUtf8() + "|" + invoice.header.paymentTotal.toUtf8() + "|"
            + invoice.header.billtoaddressid.toUtf8(),
        "1|20261227|5|4.00|4");
    EXPECT_EQ(invoice.header.shiponrequesteddate, 1);
    ASSERT_EQ(invoice.lines.size(), 3u);
    EXPECT_EQ(invoice.lines[1].scancode.toUtf8() + "|" + invoice.lines[1].itemTotal.toUtf8() + "|"
            + invoice.lines[1].identityemployeeno.toUtf8() + "|" + invoice.lines[1].itemdescription.toUtf8(),
        "222|20.00|7|line of 222");
    std::vector<INVOICEDETAILINFO> shown;
    (void)invoice.getLines(shown);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].itemTotal.toUtf8() + shown[1].taxamount.toUtf8(), "");
}

TEST_P(Shared_InvoiceManagerTest, AVoidHidesTheInvoiceAndGivesItsStockBack)
{
    REQUIRE_DATABASE();
    Shared_InvoiceManager invoice;
    fillHeader(invoice);
    addLines(invoice, { { u"1", u"111", u"2", u"10" }, { u"2", u"222", u"0", u"10" } });
    ASSERT_EQ(invoice.save(), 1) << invoice.lastError().toUtf8();
    ASSERT_EQ(stock(), stockOf("8", "10", "10"));

    Shared_InvoiceManager fresh;
    EXPECT_EQ(fresh.voidInvoice(), 0) << "a new document is never voided";
    EXPECT_EQ(headers(), (Lines { "1|Y|20.00" }));

    ASSERT_EQ(invoice.voidInvoice(), 1) << invoice.lastError().toUtf8();
    EXPECT_EQ(invoice.isNewInvoice, 1);
    EXPECT_EQ(invoice.invoiceNumber.toUtf8(), "");
    EXPECT_TRUE(invoice.lines.empty());
    EXPECT_EQ(headers(), (Lines { "1|N|20.00" }));
    EXPECT_EQ(details(), (Lines { "1|1|2|N", "1|2|0|N" }));
    EXPECT_EQ(stock(), stockOf("10", "10", "10"));
    EXPECT_EQ(invoice.load(u"1"), 0);

    // Lines voided already: the header alone changes, and nothing comes back to stock twice.
    ASSERT_TRUE(setColumn(db(), u"invoice_header", u"identityinvoiceno", u"1", u"isActive", u"Y"));
    vokString number = u"1";
    EXPECT_EQ(voidInvoiceRows(number), 1);
    EXPECT_EQ(headers(), (Lines { "1|N|20.00" }));
    EXPECT_EQ(stock(), stockOf("10", "10", "10"));
}

// What the screen hands over goes with the invoice: the addresses that have a street are kept in
// the customer's address book, and the customer's balance follows the save and the void. A new
// document holds no addresses of the one before.
TEST_P(Shared_InvoiceManagerTest, TheHandedAddressesAndTheCustomersBalanceGoWithTheInvoice)
{
    REQUIRE_DATABASE();
    ASSERT_TRUE(addRow(db(), u"customers",
        { { u"identitycustomerno", u"5" }, { u"customername", u"ANN FOX" }, { u"isActive", u"Y" },
            { u"customerbalance", u"0.00" } }));
    auto addresses = [&] {
        return sorted(rowsOf(u"addresses", nullptr, {},
            { u"addressowner", u"addressownerid", u"addresstype", u"addressname", u"address", u"city", u"state", u"zipcode" }));
    };
    auto balance = [&] { return valueOf(db(), u"customers", u"identitycustomerno", u"5", u"customerbalance"); };

    Shared_InvoiceManager invoice;
    fillHeader(invoice);
    addLines(invoice, { { u"1", u"111", u"2", u"10" } });
    invoice.setAddresses({ u"ANN FOX", u"1 MAIN ST", u"GOTHAM", u"NY", u"10001" }, { u"ANN FOX", u"", u"GOTHAM", u"NY", u"10001" });
    ASSERT_EQ(invoice.save(), 1) << invoice.lastError().toUtf8();
    EXPECT_EQ(addresses(), (Lines { "C|5|B|ANN FOX|1 MAIN ST|GOTHAM|NY|10001" }));
    EXPECT_EQ(balance(), "20.00");

    ASSERT_EQ(invoice.voidInvoice(), 1) << invoice.lastError().toUtf8();
    EXPECT_EQ(balance(), "0.00");

    fillHeader(invoice);
    addLines(invoice, { { u"2", u"222", u"1", u"7" } });
    ASSERT_EQ(invoice.save(), 1) << invoice.lastError().toUtf8();
    EXPECT_EQ(addresses(), (Lines { "C|5|B|ANN FOX|1 MAIN ST|GOTHAM|NY|10001" }));
    EXPECT_EQ(balance(), "7.00");
}

// Another manager voids the invoice while this one still holds it: the save is refused and the
// void stands, whether the lines were changed or not.
TEST_P(Shared_InvoiceManagerTest, AnInvoiceVoidedElsewhereIsNotStoredAgain)
{
    REQUIRE_DATABASE();
    const std::vector<LineInput> edits[] = { {}, { { u"2", u"222", u"5", u"1" } } };
    for (const std::vector<LineInput>& lines : edits) {
        SCOPED_TRACE(lines.size());
        resetTables();
        Shared_InvoiceManager holder;
        storeThreeLines(holder);
        Shared_InvoiceManager other;
        ASSERT_EQ(other.load(u"1"), 1);
        ASSERT_EQ(other.voidInvoice(), 1) << other.lastError().toUtf8();
        if (!lines.empty()) {
            holder.clearLines();
            fillHeader(holder);
            addLines(holder, lines);
        }
        EXPECT_EQ(holder.save(), 0);
        EXPECT_NE(holder.lastError().toUtf8().find("voided"), std::string::npos) << holder.lastError().toUtf8();
        EXPECT_EQ(holder.invoiceNumber.toUtf8(), "1");
        EXPECT_EQ(headers(), (Lines { "1|N|60.00" }));
        EXPECT_EQ(details(), (Lines { "1|1|1|N", "1|2|2|N", "1|3|3|N" }));
        EXPECT_EQ(stock(), stockOf("10", "10", "10"));
    }
}

TEST_P(Shared_InvoiceManagerTest, TheRebuildRewritesTheTotalsOfActiveInvoicesFromTheirLinesAndPayments)
{
    REQUIRE_DATABASE();
    m_boxes.clear();
    rebuildInvoiceTotals(nullptr);
    EXPECT_EQ(boxes(), (Lines { "Finished: Data Rebuilding Completed!" })) << "also with no invoice";

    Shared_InvoiceManager invoice;
    fillHeader(invoice);
    addLines(invoice, { { u"1", u"111", u"2", u"10", u"10" }, { u"3", u"333", u"5", u"10", u"0", u"10", u"3" } });
    ASSERT_EQ(invoice.save(), 1) << invoice.lastError().toUtf8();
    Shared_InvoiceManager voided;
    fillHeader(voided);
    addLines(voided, { { u"2", u"222", u"1", u"3" } });
    ASSERT_EQ(voided.save(), 1) << voided.lastError().toUtf8();
    Shared_InvoiceManager unpaid;
    fillHeader(unpaid);
    addLines(unpaid, { { u"2", u"222", u"1", u"4" } });
    ASSERT_EQ(unpaid.save(), 1) << unpaid.lastError().toUtf8();

    // Wrong stored totals, a stale discount amount beside a percent, a voided invoice.
    ASSERT_TRUE(setColumn(db(), u"invoice_header", u"identityinvoiceno", u"1", u"invoiceTotal", u"999.99"));
    ASSERT_TRUE(setColumn(db(), u"invoice_header", u"identityinvoiceno", u"3", u"paymentTotal", u"8.00"));
    ASSERT_TRUE(setColumn(db(), u"invoice_detail", u"scancode", u"333", u"discountamount", u"7.77"));
    ASSERT_TRUE(setColumn(db(), u"invoice_header", u"identityinvoiceno", u"2", u"isActive", u"N"));
    ASSERT_TRUE(setColumn(db(), u"invoice_header", u"identityinvoiceno", u"2", u"invoiceTotal", u"55.55"));
    for (const auto& [amount, active] : { std::pair { u"10", u"Y" }, std::pair { u"5.5", u"Y" }, std::pair { u"100", u"N" } })
        ASSERT_TRUE(addRow(db(), u"payments", { { u"identityinvoiceno", u"1" }, { u"amount", amount }, { u"isActive", active } }));
    ASSERT_TRUE(addRow(db(), u"payments", { { u"identityinvoiceno", u"2" }, { u"amount", u"3" }, { u"isActive", u"Y" } }));

    vokString number = u"1";
    double gross = -1, tax = -1, discount = -1, total = -1, paid = -1;
    ASSERT_EQ(sumInvoiceLines(number, gross, tax, discount, total), 1);
    EXPECT_DOUBLE_EQ(gross, 70.0);
    EXPECT_DOUBLE_EQ(tax, 2.0);
    EXPECT_DOUBLE_EQ(discount, 5.0);
    EXPECT_DOUBLE_EQ(total, 67.0);
    ASSERT_EQ(sumInvoicePayments(number, paid), 1);
    EXPECT_DOUBLE_EQ(paid, 15.5);
    vokString missing = u"9";
    EXPECT_EQ(sumInvoiceLines(missing, gross, tax, discount, total), 0);
    EXPECT_EQ(gross + tax + discount + total, 0.0);
    EXPECT_EQ(sumInvoicePayments(missing, paid), 0);
    EXPECT_EQ(paid, 0.0);

    m_boxes.clear();
    rebuildInvoiceTotals(nullptr);
    EXPECT_EQ(boxes(), (Lines { "Finished: Data Rebuilding Completed!" }));
    EXPECT_EQ(sorted(rowsOf(u"invoice_header", nullptr, {}, { u"identityinvoiceno", u"invoiceTotal", u"paymentTotal" })),
        (Lines { "1|67.00|15.50", "2|55.55|", "3|4.00|0.00" }));
}

// For k = 1, 2, ... the k-th write of the file layer fails once, until a run
// meets no fault. A run that answers 1 did all it says; one that answers 0 left every table and
// count as they were, told why, and kept the manager's document; the retry of a new invoice
// draws no second number.
TEST_P(Shared_InvoiceManagerTest, AFailedWriteLeavesTheInvoiceAndTheStockAsTheyWere)
{
    REQUIRE_DATABASE();
    if (!onFileEngine())
        GTEST_SKIP() << "the server's transaction is tested with refused rows";
    for (const Scenario& scenario : unitScenarios()) {
        // A write that fails, or one that moves only part of its bytes.
        for (const auto& sweep : { testing_support::kFailOnce, testing_support::kShortenOnce }) {
            SCOPED_TRACE(scenario.name);
            int failures = 0;
            testing_support::sweepFaults(sweep, plat::FaultOperations::Write, [&](testing_support::FaultRun& run) {
                if (runsWholeOrNothing(scenario, [&](const std::function<int()>& work) { return run.underFault(work); }))
                    ++failures;
            });
            EXPECT_GT(failures, 0) << "the faults reached the error paths";
            if (testing::Test::HasFailure())
                return;
        }
    }
}

// For k = 1, 2, ... the k-th look-up (a recordset opened, sums asked for) cannot be made, until a
// run meets none: a product, a package member, a stored line or a header that cannot be looked up
// is no absence, and the unit fails with the database's reason, as for a failed write.
TEST_P(Shared_InvoiceManagerTest, ALookUpThatCannotBeMadeFailsTheWholeUnit)
{
    REQUIRE_DATABASE();
    for (const Scenario& scenario : unitScenarios()) {
        SCOPED_TRACE(scenario.name);
        int failures = failedRunsUnderRefusals(
            *m_database, [&](const WorkWrap& wrap) { return runsWholeOrNothing(scenario, wrap, "cannot be read"); });
        EXPECT_GT(failures, 0) << "the refusals reached the look-ups";
        if (testing::Test::HasFailure())
            return;
    }
}

// A disk that keeps failing from the k-th write on may keep the rollback from writing too: the
// save still answers 0 with its reason and keeps the document, and the next open of the database
// takes back every part of it.
TEST_P(Shared_InvoiceManagerTest, AWriteFailingFromThenOnLeavesNoPartOfTheInvoiceOnceReopened)
{
    REQUIRE_DATABASE();
    if (!onFileEngine())
        GTEST_SKIP() << "the server's transaction is tested with refused rows";
    int failures = 0;
    testing_support::sweepFaults(testing_support::kFailFromThenOn, plat::FaultOperations::Write, [&](testing_support::FaultRun& run) {
        resetTables();
        Lines counts = stock();
        Shared_InvoiceManager invoice;
        fillHeader(invoice);
        addLines(invoice, { { u"1", u"111", u"2", u"10" }, { u"4", u"444", u"1", u"5" }, { u"3", u"333", u"1", u"1" } });
        if (run.underFault([&] { return invoice.save(); }) == 1)
            return;
        ++failures;
        EXPECT_GT(invoice.lastError().length(), 0);
        EXPECT_EQ(invoice.isNewInvoice, 1);
        EXPECT_EQ(invoice.lines.size(), 3u);
        ASSERT_TRUE(m_database->reopen());
        EXPECT_TRUE(headers().empty());
        EXPECT_TRUE(details().empty());
        EXPECT_EQ(stock(), counts);
        EXPECT_EQ(identityKey(u"IDENTITYINVOICENO"), "0") << "the number went back with the unit";
    });
    EXPECT_GT(failures, 0);
}

// On the server the unit is one transaction: a row or a count the server refuses takes every
// other write of the save or void back with it.
TEST_P(Shared_InvoiceManagerTest, ARowTheServerRefusesTakesTheWholeUnitBack)
{
    REQUIRE_DATABASE();
    if (onFileEngine())
        GTEST_SKIP() << "the file engine's undo is swept with faults";
    (void)m_database->query("ALTER TABLE invoice_detail ADD CONSTRAINT no_thirteen CHECK (quantity <> '13')");
    (void)m_database->query("ALTER TABLE inventory ADD CONSTRAINT stock_not_negative CHECK (currentinventory NOT LIKE '-%')");

    Shared_InvoiceManager invoice;
    fillHeader(invoice);
    addLines(invoice, { { u"1", u"111", u"1", u"10" }, { u"2", u"222", u"13", u"10" } });
    EXPECT_EQ(invoice.save(), 0);
    EXPECT_NE(invoice.lastError().toUtf8().find("no_thirteen"), std::string::npos) << invoice.lastError().toUtf8();
    EXPECT_TRUE(headers().empty());
    EXPECT_TRUE(details().empty());
    EXPECT_EQ(stock(), stockOf("10", "10", "10"));
    EXPECT_EQ(invoice.isNewInvoice, 1);
    EXPECT_EQ(invoice.invoiceNumber.toUtf8(), "");
    EXPECT_EQ(identityKey(u"IDENTITYINVOICENO"), "0") << "a failed save uses no number";

    invoice.lines[1].quantity = u"2";
    ASSERT_EQ(invoice.save(), 1) << invoice.lastError().toUtf8();
    EXPECT_EQ(invoice.invoiceNumber.toUtf8(), "1");
    EXPECT_EQ(identityKey(u"IDENTITYINVOICENO"), "1") << "the retry drew no second number";

    // More than the stock holds: the count is refused, the rewritten lines come back.
    invoice.lines[0].quantity = u"25";
    EXPECT_EQ(invoice.save(), 0);
    EXPECT_NE(invoice.lastError().toUtf8().find("stock_not_negative"), std::string::npos) << invoice.lastError().toUtf8();
    EXPECT_EQ(details(), (Lines { "1|1|1|Y", "1|2|2|Y" }));
    EXPECT_EQ(headers(), (Lines { "1|Y|30.00" }));
    EXPECT_EQ(stock(), stockOf("9", "8", "10"));
    EXPECT_EQ(invoice.lines[0].quantity.toUtf8(), "25") << "the edits stay";

    // A header the server will not void keeps the lines and their stock as they were.
    (void)m_database->query("ALTER TABLE invoice_header ADD CONSTRAINT never_void CHECK (isactive <> 'N')");
    EXPECT_EQ(invoice.voidInvoice(), 0);
    EXPECT_NE(invoice.lastError().toUtf8().find("never_void"), std::string::npos) << invoice.lastError().toUtf8();
    EXPECT_EQ(invoice.invoiceNumber.toUtf8(), "1");
    EXPECT_EQ(details(), (Lines { "1|1|1|Y", "1|2|2|Y" }));
    EXPECT_EQ(stock(), stockOf("9", "8", "10"));

    m_boxes.clear();
    rebuildInvoiceTotals(nullptr);
    EXPECT_EQ(boxes(), (Lines { "Finished: Data Rebuilding Completed!" }));
    // A total the server refuses is reported, and no other total is written.
    (void)m_database->query("ALTER TABLE invoice_header ADD CONSTRAINT fixed_total CHECK (invoicetotal = '30.00')");
    ASSERT_TRUE(setColumn(db(), u"invoice_detail", u"scancode", u"111", u"unitprice", u"11"));
    m_boxes.clear();
    rebuildInvoiceTotals(nullptr);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].rfind("Database Error: ", 0), 0u) << boxes()[0];
    EXPECT_EQ(headers(), (Lines { "1|Y|30.00" }));
}

// A file database reached through its server keeps no transactions: a failed save cannot take
// back the number it drew, so the number stays for the next try, which stores the invoice under
// it and leaves no gap.
class NoTransactionsDb : public vokDb {
public:
    bool keepsTransactions() const override { return false; }
};

TEST(Shared_InvoiceManagerWithoutTransactionsTest, ARetryKeepsTheNumberAFailedSaveDrew)
{
    NoTransactionsDb database;
    ASSERT_TRUE(createSeededDatabase(database, u"c:\\bt\\notransactions.vdb"));
    theApplication.setDatabase(&database);
    struct Uninstall {
        ~Uninstall() { theApplication.setDatabase(nullptr); }
    } uninstall;
    ASSERT_TRUE(addRow(database, u"inventory",
        { { u"identityitemno", u"1" }, { u"scancode", u"111" }, { u"currentinventory", u"10" }, { u"isActive", u"Y" } }));
    int failures = 0;
    testing_support::sweepFaults(testing_support::kFailOnce, plat::FaultOperations::Write, [&](testing_support::FaultRun& run) {
        ASSERT_TRUE(emptyTable(database, u"invoice_header"));
        ASSERT_TRUE(emptyTable(database, u"invoice_detail"));
        ASSERT_TRUE(setColumn(database, u"identitykeys", u"keyname", u"IDENTITYINVOICENO", u"keyvalue", u"0"));
        Shared_InvoiceManager invoice;
        fillHeader(invoice);
        addLines(invoice, { { u"1", u"111", u"2", u"10" }, { u"1", u"111", u"1", u"10" } });
        if (run.underFault([&] { return invoice.save(); }) != 1) {
            ++failures;
            EXPECT_GT(invoice.lastError().length(), 0);
            ASSERT_EQ(invoice.save(), 1) << invoice.lastError().toUtf8();
        }
        EXPECT_EQ(invoice.invoiceNumber.toUtf8(), "1");
        EXPECT_EQ(valueOf(database, u"identitykeys", u"keyname", u"IDENTITYINVOICENO", u"keyvalue"), "1") << "no number was spent";
        EXPECT_EQ(columnOf(database, u"invoice_header", u"identityinvoiceno"), (Lines { "1" }));
        EXPECT_EQ(columnOf(database, u"invoice_detail", u"identityinvoiceno"), (Lines { "1", "1" }));
    });
    EXPECT_GT(failures, 2);
    (void)database.CloseDatabase();
}

INSTANTIATE_TEST_SUITE_P(Engines, Shared_InvoiceManagerTest, testing::ValuesIn(allEngines()), engineName);

}
