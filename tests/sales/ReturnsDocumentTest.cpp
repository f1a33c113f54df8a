/*
 * Runs the saving, loading and voiding of returns against a real database on each engine, and
 * checks the rows, the stock counts and the number counter after every step. A save puts goods
 * into stock, a later save moves the difference, and a void takes them out again. Scenarios shared
 * by two tests are run under injected faults and refused look-ups, where a failed unit must leave
 * everything as it was and a retry must then succeed. The last test needs no database and covers
 * the totals of the return screen.
 */
#include "sales/ReturnsDocument.h"

#include "common/CommonTestSupport.h"
#include "common/IdentityKeys.h"
#include "framework/DateHelpers.h"
#include "platform/FaultFileDriver.h"
#include "support/StatusCheck.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Starts with 10 of item 1, 4 of item 2 and a package, item 3, made of both. The expected counts
// in the tests all follow from these figures.
class ReturnsDocumentTest : public BusinessTest {
protected:
    void SetUp() override
    {
        m_database = std::make_unique<BusinessDatabase>(GetParam());
        theApplication.setEmployeeNumber(u"7");
        // Without a usable database there is nothing to fill. The tests that use this fixture
        // begin with REQUIRE_DATABASE for that case.
        if (!m_database->ok())
            return;
        addProduct(u"1", u"012345678905", u"10");
        addProduct(u"2", u"036000291452", u"4");
        // A package of two of item 1 and one of item 2.
        addProduct(u"3", u"042100005264", u"0", { { u"groupitem", u"Y" } });
        ASSERT_TRUE(addRow(db(), u"inventory_groups",
            { { u"identitygroupno", u"3" }, { u"identityitemno", u"1" }, { u"quantity", u"2" }, { u"isActive", u"Y" } }));
        ASSERT_TRUE(addRow(db(), u"inventory_groups",
            { { u"identitygroupno", u"3" }, { u"identityitemno", u"2" }, { u"quantity", u"1" }, { u"isActive", u"Y" } }));
    }
    void TearDown() override
    {
        // The employee number belongs to the application object, which outlives the test, so it is
        // cleared here.
        theApplication.setEmployeeNumber(vokString());
        BusinessTest::TearDown();
    }

    vokDatabase& db() { return m_database->database(); }
    bool onFileEngine() const { return GetParam() == Engine::File; }

    void addProduct(const char16_t* number, const char16_t* sku, const char16_t* count, const Fields& more = {})
    {
        Fields fields { { u"identityitemno", number }, { u"scancode", sku }, { u"itemdescription", sku },
            { u"currentinventory", count }, { u"isActive", u"Y" } };
        // Extra columns are added behind the fixed ones. The package uses this to mark itself as a
        // group item.
        fields.insert(fields.end(), more.begin(), more.end());
        ASSERT_TRUE(addRow(db(), u"inventory", fields));
    }
    std::string stock(const char16_t* number) { return valueOf(db(), u"inventory", u"identityitemno", number, u"currentinventory"); }
    // The counts of items 1, 2 and 3 in that order. The third stays 0 throughout, because
    // returning a package moves its members' stock and not its own.
    std::vector<std::string> counts() { return { stock(u"1"), stock(u"2"), stock(u"3") }; }
    // The counter holds the last number drawn, so it reads "1" after the first draw from "0".
    std::string key() { return valueOf(db(), u"identitykeys", u"keyname", u"IDENTITYINVOICENO", u"keyvalue"); }

    // Every row of the table as the columns' texts joined by "|", sorted.
    std::vector<std::string> rows(const char16_t* table, std::initializer_list<const char16_t*> columns)
    {
        // Sorting makes the result independent of the order in which an engine returns its rows.
        // The order is that of text, so a quantity of -1 comes before 0.5.
        return sorted(rowsOf(db(), table, nullptr, {}, columns));
    }
    std::vector<std::string> headers() { return rows(u"returns_header", { u"identityinvoiceno", u"identitycustomerno", u"isActive" }); }
    std::vector<std::string> lines()
    {
        return rows(u"returns", { u"identityinvoiceno", u"identityitemno", u"quantity", u"unitprice", u"isActive" });
    }

    // The percent is empty and the amount 0.00, so these lines carry no discount. The SKU and
    // description differ on purpose from those of the product, which shows whose texts get stored.
    static ReturnLine line(const char16_t* item, const char16_t* quantity, const char16_t* price = u"10.00")
    {
        ReturnLine out;
        out.itemNumber = item;
        out.sku = vokString(u"sku") + item;
        out.description = vokString(u"item ") + item;
        out.quantity = quantity;
        out.price = price;
        out.taxRate = u"8";
        out.discountPercent = u"";
        out.discountAmount = u"0.00";
        return out;
    }
    // Two of item 1 and one of item 2, so saving it as a new return takes the counts from 10 and 4
    // to 12 and 5. The number is left empty, which makes it a new return.
    static ReturnDocument twoLines()
    {
        ReturnDocument document;
        document.customerNumber = u"12";
        document.lines = { line(u"1", u"2"), line(u"2", u"1") };
        return document;
    }

    // The units of a return, each with the lines and counts it leaves when it answers 1: a new
    // return, a stored one saved again with a package in place of item 2, and its void.
    struct Scenario {
        const char* name;
        bool stored; // a stored return is there first
        // Works on the fixture's document and pending number, not on copies, so that a second call
        // is a true retry with whatever the first one left there.
        std::function<Status()> run;
        std::vector<std::string> lines;
        std::vector<std::string> counts;
    };
    std::vector<Scenario> unitScenarios()
    {
        // The stored return has already raised the counts to 12 and 5. The re-save ends at 10 + 1
        // + 2 = 13 and 4 + 1 = 5, since the package brings two of item 1 and one of item 2. The
        // void returns to 10 and 4 and keeps the lines, marked N.
        return {
            { "a new return", false, [this] { return saveReturnDocument(m_document, m_pending); },
                { "1|1|2|10.00|Y", "1|2|1|10.00|Y" }, { "12", "5", "0" } },
            { "a re-save with a package in place of item 2", true,
                [this] {
                    m_document.lines = { line(u"1", u"1"), line(u"3", u"1") };
                    return saveReturnDocument(m_document, m_pending);
                },
                { "1|1|1|10.00|Y", "1|3|1|10.00|Y" }, { "13", "5", "0" } },
            { "a void", true, [] { return voidReturnDocument(u"1"); },
                { "1|1|2|10.00|N", "1|2|1|10.00|N" }, { "10", "4", "0" } },
        };
    }
    // Runs the scenario from its fixture, its work wrapped (in a fault). A run that answers 0 left
    // returns, lines and stock as they were and told why (the failure holds the text given); the
    // user then tries again, and either way the scenario's lines and counts are stored under the
    // first number. Whether the run failed.
    bool runsWholeOrNothing(const Scenario& scenario, const WorkWrap& wrap, const std::string& expected = {})
    {
        // The sweeps call this many times on one database, so each run first rebuilds its starting
        // point with direct writes that move no stock.
        EXPECT_TRUE(emptyTable(db(), u"returns_header"));
        EXPECT_TRUE(emptyTable(db(), u"returns"));
        // With the counter at 0 the return gets number 1, which the scenarios' expected lines and
        // the void rely on.
        EXPECT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYINVOICENO", u"keyvalue", u"0"));
        EXPECT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"currentinventory", u"10"));
        EXPECT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"2", u"currentinventory", u"4"));
        m_document = twoLines();
        m_pending = vokString();
        if (scenario.stored) {
            // The stored return is saved outside the wrapped work, so no fault can hit it.
            EXPECT_TRUE(isOk(saveReturnDocument(m_document, m_pending)));
        }
        // Taken after the preparation and before the fault: this is the state that a failed run
        // has to leave behind.
        std::vector<std::string> storedHeaders = headers();
        std::vector<std::string> storedLines = lines();
        std::vector<std::string> storedCounts = counts();
        Status result;
        // The wrapper passes on only a number, 1 for done and 0 for failed, so the full status
        // with its text is kept in a variable outside.
        bool failed = wrap([&] {
            result = scenario.run();
            return result ? 1 : 0;
        }) == 0;
        if (failed) {
            EXPECT_FALSE(result);
            EXPECT_GT(result.text().length(), 0);
            // Callers that give no expected text ask only that some reason is told.
            EXPECT_NE(result.text().toUtf8().find(expected), std::string::npos) << result.text().toUtf8();
            EXPECT_EQ(headers(), storedHeaders);
            EXPECT_EQ(lines(), storedLines);
            EXPECT_EQ(counts(), storedCounts);
            // The user tries again once the database is well.
            EXPECT_TRUE(isOk(scenario.run()));
        }
        // Checked on both paths: a run that succeeded at once and one that needed a retry must end
        // in the same state. Stock moved twice by the retry would show here.
        EXPECT_EQ(lines(), scenario.lines);
        EXPECT_EQ(counts(), scenario.counts);
        EXPECT_EQ(key(), "1") << "a retry draws no other number";
        return failed;
    }

    std::unique_ptr<BusinessDatabase> m_database;
    // The document and the pending number are shared by the scenarios' steps. The pending number
    // carries a drawn number from a failed save to its retry.
    ReturnDocument m_document;
    vokString m_pending;
};

#define REQUIRE_DATABASE() VOKGAS_REQUIRE_DATABASE(*m_database)

TEST_P(ReturnsDocumentTest, AReturnPutsItsGoodsBackAndAReSaveMovesOnlyTheDifference)
{
    REQUIRE_DATABASE();
    // An invoice drew the counter's first number: the return takes the next one.
    vokString invoice;
    ASSERT_EQ(getNextIdentityKey(&db(), u"IDENTITYINVOICENO", invoice), 1);
    ReturnDocument document = twoLines();
    vokString pending;
    ASSERT_TRUE(isOk(saveReturnDocument(document, pending)));
    std::string today = getTodayDate().toUtf8();
    // The save writes the number and the date back into the document, which makes the next save of
    // it a re-save.
    EXPECT_EQ(document.number.toUtf8(), "2");
    EXPECT_EQ(document.date.toUtf8(), today);
    // The pending number is emptied once the return is stored under it. If it stayed, the next new
    // return could take the same number.
    EXPECT_EQ(pending.toUtf8(), "");
    EXPECT_EQ(rows(u"returns_header", { u"identityinvoiceno", u"identityemployeeno", u"identitycustomerno", u"sdate", u"isActive" }),
        (std::vector<std::string> { "2|7|12|" + today + "|Y" }));
    // The weight and the discount percent are empty, which gives the two "||" in each expected
    // row. The employee, the customer and the date are repeated on each line.
    EXPECT_EQ(rows(u"returns",
                  { u"identityinvoiceno", u"identityemployeeno", u"identitycustomerno", u"identityitemno", u"scancode",
                      u"weight", u"itemdescription", u"sdate", u"quantity", u"unitprice", u"taxrate", u"discountamount",
                      u"discountpercent", u"isActive" }),
        (std::vector<std::string> { "2|7|12|1|sku1||item 1|" + today + "|2|10.00|8|0.00||Y",
            "2|7|12|2|sku2||item 2|" + today + "|1|10.00|8|0.00||Y" }));
    EXPECT_EQ(counts(), (std::vector<std::string> { "12", "5", "0" }));

    struct Case {
        const char* name;
        std::vector<ReturnLine> lines;
        std::vector<std::string> stored;
        std::vector<std::string> counts;
    };
    // The cases build on each other, as each one saves the same return again over the lines of the
    // case before. The counts always equal 10 and 4 plus the units of the current lines alone: in
    // the third case 0.5 counts 0, 1.5 counts 1 and -1 counts -1, giving 9 and 5.
    const Case cases[] = {
        { "item 1 up to 3 and item 2 gone: 1 gains one, 2 loses its one", { line(u"1", u"3") }, { "2|1|3|10.00|Y" },
            { "13", "4", "0" } },
        { "a package adds its members' quantities", { line(u"1", u"3"), line(u"3", u"1") },
            { "2|1|3|10.00|Y", "2|3|1|10.00|Y" }, { "15", "5", "0" } },
        { "a half unit moves none, one and a half moves one, minus one takes one out",
            { line(u"1", u"0.5"), line(u"2", u"1.5"), line(u"1", u"-1") },
            { "2|1|-1|10.00|Y", "2|1|0.5|10.00|Y", "2|2|1.5|10.00|Y" }, { "9", "5", "0" } },
        { "no line deletes every stored line and keeps the header", {}, {}, { "10", "4", "0" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the lines are replaced. The number stays in the document, so the save changes
        // return 2 and draws nothing from the counter.
        document.lines = c.lines;
        ASSERT_TRUE(isOk(saveReturnDocument(document, pending)));
        EXPECT_EQ(document.number.toUtf8(), "2");
        EXPECT_EQ(lines(), c.stored);
        // The header stays a single active row through all the cases, even when the last one
        // leaves it without lines.
        EXPECT_EQ(headers(), (std::vector<std::string> { "2|12|Y" }));
        EXPECT_EQ(counts(), c.counts);
        EXPECT_EQ(key(), "2");
    }

    // A new return without lines is refused before a number is drawn.
    ReturnDocument blank;
    blank.customerNumber = u"12";
    Status refused = saveReturnDocument(blank, pending);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.text().toUtf8(), "Invoice does not contain any items.");
    // The counter still reads 2, so the refused return has used up no number.
    EXPECT_EQ(key(), "2");
}

TEST_P(ReturnsDocumentTest, AVoidTakesTheGoodsOutAgainAndHidesTheReturn)
{
    REQUIRE_DATABASE();
    ReturnDocument document = twoLines();
    vokString pending;
    ASSERT_TRUE(isOk(saveReturnDocument(document, pending)));

    ReturnDocument loaded;
    ASSERT_EQ(loadReturnDocument(u"1", loaded), 1);
    EXPECT_EQ(loaded.customerNumber.toUtf8(), "12");
    EXPECT_EQ(loaded.employeeNumber.toUtf8(), "7");
    EXPECT_EQ(loaded.date.toUtf8(), getTodayDate().toUtf8());
    ASSERT_EQ(loaded.lines.size(), 2u);
    // The SKU comes from the stored line: the product itself has the scan code 012345678905.
    EXPECT_EQ(loaded.lines[0].sku.toUtf8(), "sku1");
    EXPECT_EQ(loaded.lines[0].taxRate.toUtf8(), "8");
    EXPECT_EQ(loaded.lines[1].description.toUtf8(), "item 2");
    EXPECT_EQ(loaded.lines[1].discountAmount.toUtf8(), "0.00");

    ASSERT_TRUE(isOk(voidReturnDocument(u"1")));
    // A void keeps the rows and marks them N, the header as well as the lines, so the return can
    // no longer be loaded but its figures remain.
    EXPECT_EQ(headers(), (std::vector<std::string> { "1|12|N" }));
    EXPECT_EQ(lines(), (std::vector<std::string> { "1|1|2|10.00|N", "1|2|1|10.00|N" }));
    EXPECT_EQ(counts(), (std::vector<std::string> { "10", "4", "0" }));
    ReturnDocument gone;
    // A load that finds nothing must leave the caller's document untouched. The marker text would
    // be lost if the fields were cleared first.
    gone.number = u"kept";
    EXPECT_EQ(loadReturnDocument(u"1", gone), 0);
    EXPECT_EQ(gone.number.toUtf8(), "kept");
    // A second void finds no active line: nothing moves.
    ASSERT_TRUE(isOk(voidReturnDocument(u"1")));
    EXPECT_EQ(counts(), (std::vector<std::string> { "10", "4", "0" }));
}

// A quantity past the whole numbers moves the same count each way: what a save puts in, the next
// save or the void takes out again.
TEST_P(ReturnsDocumentTest, AQuantityPastTheWholeNumbersMovesTheSameCountEachWay)
{
    REQUIRE_DATABASE();
    struct Case {
        const char* name;
        bool voidIt;
        std::vector<std::string> counts;
    };
    const Case cases[] = {
        { "saved again with one unit", false, { "11", "4", "0" } },
        { "voided", true, { "10", "4", "0" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is set back to 10 because both cases share the database. The return of the
        // first case stays stored, but the later one moves its own lines only.
        ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"1", u"currentinventory", u"10"));
        ReturnDocument document;
        document.customerNumber = u"12";
        // Far below the lowest 32-bit whole number, -2147483648, so the quantity cannot be moved
        // as it is written.
        document.lines = { line(u"1", u"-99999999999") };
        vokString pending;
        ASSERT_TRUE(isOk(saveReturnDocument(document, pending)));
        // How many units are moved is left open; the count just has to change. Otherwise the check
        // at the end would also pass if nothing had ever moved.
        EXPECT_NE(stock(u"1"), "10");
        if (c.voidIt) {
            ASSERT_TRUE(isOk(voidReturnDocument(document.number)));
        } else {
            document.lines = { line(u"1", u"1") };
            ASSERT_TRUE(isOk(saveReturnDocument(document, pending)));
        }
        // Whatever number x the first save added is taken off again: 10 + x - x + 1 = 11 for the
        // second save and 10 + x - x = 10 for the void.
        EXPECT_EQ(counts(), c.counts);
    }
}

TEST_P(ReturnsDocumentTest, AProductDeletedSinceMovesNoStock)
{
    REQUIRE_DATABASE();
    ReturnDocument document = twoLines();
    // The product is made inactive before the save, so its count stays at 4 while item 1 goes up
    // to 12. The line is stored all the same.
    ASSERT_TRUE(setColumn(db(), u"inventory", u"identityitemno", u"2", u"isActive", u"N"));
    vokString pending;
    ASSERT_TRUE(isOk(saveReturnDocument(document, pending)));
    EXPECT_EQ(counts(), (std::vector<std::string> { "12", "4", "0" }));
    EXPECT_EQ(lines().size(), 2u);
}

TEST_P(ReturnsDocumentTest, TheCustomerAndTheSoldLineAreReadAsStored)
{
    REQUIRE_DATABASE();
    ASSERT_TRUE(addRow(db(), u"customers",
        { { u"identitycustomerno", u"12" }, { u"customername", u"Ann Lee" }, { u"customerbalance", u"45.10" },
            { u"paymentterm", u"Net 30" }, { u"isActive", u"Y" } }));
    ASSERT_TRUE(addRow(db(), u"customers", { { u"identitycustomerno", u"13" }, { u"customername", u"Gone" }, { u"isActive", u"N" } }));
    struct CustomerCase {
        const char16_t* number;
        int found;
        const char* shown;
    };
    for (const CustomerCase& c : { CustomerCase { u"12", 1, "Ann Lee|45.10|Net 30" }, CustomerCase { u"13", 0, "||" },
             CustomerCase { u"99", 0, "||" } }) {
        SCOPED_TRACE(vokString(c.number).toUtf8());
        // Filled beforehand to show that a customer who is not found, or is inactive, blanks the
        // fields. Nothing of the customer shown before may remain.
        ReturnCustomer customer { u"x", u"x", u"x" };
        EXPECT_EQ(readReturnCustomer(c.number, customer), c.found);
        EXPECT_EQ(customer.name.toUtf8() + "|" + customer.balance.toUtf8() + "|" + customer.paymentTerm.toUtf8(), c.shown);
    }

    ASSERT_TRUE(addRow(db(), u"invoice_detail",
        { { u"identityinvoiceno", u"40" }, { u"scancode", u"012345678905" }, { u"unitprice", u"9.00" },
            { u"taxrate", u"5" }, { u"taxamount", u"0.45" }, { u"discountamount", u"0.90" },
            { u"discountpercent", u"10" }, { u"isActive", u"Y" } }));
    // An inactive line is on file for receipt 41, and the look-up has to pass over it.
    ASSERT_TRUE(addRow(db(), u"invoice_detail",
        { { u"identityinvoiceno", u"41" }, { u"scancode", u"012345678905" }, { u"unitprice", u"7.00" }, { u"isActive", u"N" } }));
    struct ReceiptCase {
        const char16_t* receipt;
        const char16_t* sku;
        int found;
        const char* line;
    };
    // Spaces around the receipt number are ignored. An empty text or one that is not a plain
    // number finds no line, and neither does a product that was not sold on that receipt.
    const ReceiptCase receipts[] = {
        { u"40", u"012345678905", 1, "9.00|5|0.45|0.90|10" },
        { u"  40 ", u"012345678905", 1, "9.00|5|0.45|0.90|10" },
        { u"40", u"036000291452", 0, "p|r|t|d|c" },
        { u"41", u"012345678905", 0, "p|r|t|d|c" },
        { u"", u"012345678905", 0, "p|r|t|d|c" },
        { u"no receipt", u"012345678905", 0, "p|r|t|d|c" },
        { u"0 OR 1=1", u"012345678905", 0, "p|r|t|d|c" },
    };
    for (const ReceiptCase& c : receipts) {
        SCOPED_TRACE(vokString(c.receipt).toUtf8() + " / " + vokString(c.sku).toUtf8());
        // Unlike the customer above, the line keeps what it held when nothing is found, so the
        // five marker letters must come back unchanged.
        ReceiptLine sold { u"p", u"r", u"t", u"d", u"c" };
        EXPECT_EQ(lookupReceiptLine(c.receipt, c.sku, sold), c.found);
        EXPECT_EQ(sold.price.toUtf8() + "|" + sold.taxRate.toUtf8() + "|" + sold.taxAmount.toUtf8() + "|"
                + sold.discountAmount.toUtf8() + "|" + sold.discountPercent.toUtf8(),
            c.line);
    }
}

// For k = 1, 2, ... the k-th write of the file layer fails once, until a run meets no fault. A
// save or void that answers 1 did all it says; one that answers 0 left returns, lines and stock
// as they were, and a new return's retry keeps the number the failed attempt drew.
TEST_P(ReturnsDocumentTest, AFailedWriteLeavesReturnsAndStockAsTheyWere)
{
    REQUIRE_DATABASE();
    // The faults are injected into the file layer, so this sweep is meant for the file engine
    // alone.
    if (!onFileEngine())
        GTEST_SKIP() << "the server's transaction is tested with a refused line";
    for (const Scenario& scenario : unitScenarios()) {
        int failures = 0;
        // The loop normally ends when no fault is injected any more. The limit only stops a run
        // that would never get there.
        for (int k = 1; k < 1000; ++k) {
            SCOPED_TRACE(std::string(scenario.name) + ", write " + std::to_string(k));
            int injected = 0;
            bool failed = runsWholeOrNothing(scenario, [&](const std::function<int()>& work) {
                // The faulty driver passes work on to the current one and is installed for this
                // call only. The preparation, the comparisons and the retry therefore run on the
                // normal driver.
                plat::FaultFileDriver faults(plat::fileDriver());
                plat::ScopedFileDriver guard(faults);
                // The k-th write fails a single time and the writes after it work again, so
                // undoing the work is itself possible.
                faults.arm({ plat::FaultOperations::Write, k, plat::FaultKind::Fail, plat::FaultPersistence::Once });
                int done = work();
                // Zero means that the unit made fewer than k writes and met no fault, which ends
                // the sweep for this scenario.
                injected = faults.injectedCount();
                return done;
            });
            // A run may meet a fault and still answer 1. It then has to have done its whole work,
            // and it does not count as a failure.
            failures += failed ? 1 : 0;
            // Stops at the first failed check too, as the following values of k would probably
            // repeat the same message many times.
            if (testing::Test::HasFailure() || injected == 0)
                break;
        }
        // Without this a sweep in which no write ever failed would pass without having tested
        // anything.
        EXPECT_GT(failures, 0) << scenario.name << ": the faults reached the error paths";
    }
}

// For k = 1, 2, ... the k-th look-up cannot be made: a stored line, a header or a product that
// cannot be looked up fails the unit with the database's reason, as a failed write does.
TEST_P(ReturnsDocumentTest, ALookUpThatCannotBeMadeLeavesReturnsAndStockAsTheyWere)
{
    REQUIRE_DATABASE();
    for (const Scenario& scenario : unitScenarios()) {
        SCOPED_TRACE(scenario.name);
        // Every failed run must also give a reason that contains "cannot be read", so a look-up
        // that cannot be made is not mistaken for one that finds no row.
        int failures = failedRunsUnderRefusals(
            *m_database, [&](const WorkWrap& wrap) { return runsWholeOrNothing(scenario, wrap, "cannot be read"); });
        // At least three runs have to fail for each scenario, so that the refusals reach more than
        // the first look-up.
        EXPECT_GT(failures, 2) << "the refusals reached the look-ups";
    }
}

// On the server the unit is one transaction: a line the server refuses takes the stock moves and
// the other rows back with it.
TEST_P(ReturnsDocumentTest, ALineTheServerRefusesTakesTheWholeReturnBack)
{
    REQUIRE_DATABASE();
    if (onFileEngine())
        GTEST_SKIP() << "the file engine's undo is swept with faults";
    (void)m_database->query("ALTER TABLE returns ADD CONSTRAINT no_thirteen CHECK (quantity <> '13')");
    // This return holds no quantity of 13, so it passes the constraint and is the state that the
    // refused save must come back to.
    ReturnDocument document = twoLines();
    vokString pending;
    ASSERT_TRUE(isOk(saveReturnDocument(document, pending)));
    // The line of item 1 is acceptable by itself. The counts below stay at 12 and 5 only if its
    // stock move is undone together with the refused line.
    document.lines = { line(u"1", u"5"), line(u"2", u"13") };
    Status refused = saveReturnDocument(document, pending);
    EXPECT_FALSE(refused);
    // The server names the broken constraint, and that text has to reach the caller.
    EXPECT_NE(refused.text().toUtf8().find("no_thirteen"), std::string::npos) << refused.text().toUtf8();
    EXPECT_EQ(lines(), (std::vector<std::string> { "1|1|2|10.00|Y", "1|2|1|10.00|Y" }));
    EXPECT_EQ(counts(), (std::vector<std::string> { "12", "5", "0" }));

    ReturnDocument fresh = twoLines();
    fresh.lines[1].quantity = u"13";
    EXPECT_FALSE(saveReturnDocument(fresh, pending));
    // The number drawn for the refused return is kept here although the return itself was rolled
    // back, so that the retry can use it.
    EXPECT_EQ(pending.toUtf8(), "2");
    EXPECT_EQ(headers(), (std::vector<std::string> { "1|12|Y" }));
    // With an allowed quantity the same document is stored as number 2, and the counter stays at 2
    // because no further number is drawn.
    fresh.lines[1].quantity = u"12";
    ASSERT_TRUE(isOk(saveReturnDocument(fresh, pending)));
    EXPECT_EQ(fresh.number.toUtf8(), "2");
    EXPECT_EQ(key(), "2");
}

// Runs each of the fixture's tests once per engine and adds the engine's name to the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ReturnsDocumentTest, testing::ValuesIn(allEngines()), engineName);

TEST(ReturnTotalsTest, EveryRowByTheRowRuleAndTheSumsUnrounded)
{
    struct Case {
        const char* name;
        std::vector<RowCells> rows;
        std::vector<std::string> taxAndDiscount; // as the screen writes them: tax|discount|percent
        double subtotal, tax, discount, total;
    };
    auto cells = [](const char16_t* quantity, const char16_t* price, const char16_t* rate, const char16_t* percent,
                     const char16_t* amount) { return RowCells { quantity, price, rate, percent, amount }; };
    // The tax is on the gross before the discount: 9.00 at 5 percent is 0.45, and 9.00 + 0.45 -
    // 0.90 is 8.55. A percent of 0 beside an amount counts as not given, so 4.00 of 10.00 becomes
    // 40.00. The three small rows show a tax of 0.03 each but add up to 0.0999, not 0.09. In the
    // damaged rows, 1e200 * 1e200 overflows to infinity.
    const Case cases[] = {
        { "no discount", { cells(u"2", u"10.00", u"8", u"", u"") }, { "1.60|0.00|" }, 20, 1.6, 0, 21.6 },
        { "the sale's price, rate and percent", { cells(u"1", u"9.00", u"5", u"10", u"0.90") }, { "0.45|0.90|10" }, 9,
            0.45, 0.9, 8.55 },
        { "a sold discount amount becomes a percent of the returned gross", { cells(u"1", u"10.00", u"0", u"0", u"4.00") },
            { "0.00|4.00|40.00" }, 10, 0, 4, 6 },
        { "an empty quantity is a line of nothing", { cells(u"", u"10.00", u"8", u"", u"") }, { "0.00|0.00|" }, 0, 0, 0, 0 },
        { "sums of unrounded amounts",
            { cells(u"1", u"0.333", u"10", u"", u""), cells(u"1", u"0.333", u"10", u"", u""),
                cells(u"1", u"0.333", u"10", u"", u"") },
            { "0.03|0.00|", "0.03|0.00|", "0.03|0.00|" }, 0.999, 0.0999, 0, 1.0989 },
        { "a damaged row of no finite figures counts as nothing beside a sound one",
            { cells(u"nan", u"10.00", u"8", u"", u""), cells(u"1e200", u"1e200", u"8", u"", u""),
                cells(u"2", u"10.00", u"8", u"", u"") },
            { "0.00|0.00|", "0.00|0.00|", "1.60|0.00|" }, 20, 1.6, 0, 21.6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReturnTotals totals = computeReturnTotals(c.rows);
        // A row that counts as nothing still keeps its place, so the amounts can be matched to the
        // screen's rows by index.
        ASSERT_EQ(totals.rows.size(), c.rows.size());
        for (std::size_t row = 0; row < c.rows.size(); ++row) {
            const RowAmounts& amounts = totals.rows[row];
            // The tax and the discount are rounded to two decimals for the display only; the sums
            // checked below use the unrounded values.
            EXPECT_EQ(vokString(amounts.tax, 2).toUtf8() + "|" + vokString(amounts.discount, 2).toUtf8() + "|"
                    + amounts.discountPercentText.toUtf8(),
                c.taxAndDiscount[row]);
        }
        EXPECT_NEAR(totals.subtotal, c.subtotal, 1e-9);
        EXPECT_NEAR(totals.tax, c.tax, 1e-9);
        EXPECT_NEAR(totals.discount, c.discount, 1e-9);
        EXPECT_NEAR(totals.total, c.total, 1e-9);
    }
}

}
