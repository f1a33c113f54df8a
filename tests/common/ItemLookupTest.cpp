/*
 * Tests for loading products, moving their stock, dating their last cost and totalling their
 * movements, judged by the records filled and the rows read back. A parameterised test starts with
 * OPEN_DATABASE, which opens a database for its engine; the fixture's helpers work through
 * m_database and must come after it. The functions under test are handed no database, so the one
 * the test opens has to be in place when they run. Plain tests cover two writers on Postgres and a
 * table that cannot be read.
 */
#include "common/ItemLookup.h"

#include "CommonTestSupport.h"
#include "common/INVENTORYINFO.h"
#include "common/ProductCodes.h"
#include "framework/vokApplication.h"
#include "support/SeededDatabase.h"
#include "support/StationReportsTestSupport.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class ItemLookupTest : public BusinessTest {
protected:
    vokDatabase& db() { return m_database->database(); }

    void addProduct(const std::u16string& number, const std::u16string& count, const std::u16string& package = u"N",
        const std::u16string& active = u"Y")
    {
        ASSERT_TRUE(addRow(db(), u"inventory",
            { { u"identityitemno", number }, { u"itemdescription", u"item " + number }, { u"currentinventory", count },
                { u"groupitem", package }, { u"isActive", active } }));
    }
    // The quantity is how many of the member one package holds, and it may be a fraction. The flag
    // here belongs to the membership, apart from the one of the product.
    void addMember(const std::u16string& package, const std::u16string& member, const std::u16string& quantity,
        const std::u16string& active = u"Y")
    {
        ASSERT_TRUE(addRow(db(), u"inventory_groups",
            { { u"identitygroupno", package }, { u"identityitemno", member }, { u"quantity", quantity },
                { u"isActive", active } }));
    }
    std::string count(const std::u16string& number)
    {
        return valueOf(db(), u"inventory", u"identityitemno", number, u"currentinventory");
    }

    std::unique_ptr<BusinessDatabase> m_database;
};

// A macro of two statements, so GetParam() and the check are expanded in the test's own body; the
// caller adds the last semicolon. It cannot stand as the unbraced body of an if.
#define OPEN_DATABASE()                                          \
    m_database = std::make_unique<BusinessDatabase>(GetParam()); \
    VOKGAS_REQUIRE_DATABASE(*m_database)

// Every field of a record, in field order, as "name=value".
std::vector<std::string> fieldsOf(const INVENTORYINFO& r)
{
    auto text = [](const char* name, const vokString& value) { return std::string(name) + "=" + value.toUtf8(); };
    auto flag = [](const char* name, int value) { return std::string(name) + "=" + std::to_string(value); };
    // A field added to the record has to be added here too: the tests that compare whole records
    // see just what this list names.
    return { text("pictureFile", r.pictureFile), text("itemNumber", r.itemNumber), text("sku", r.sku),
        text("itemName", r.itemName), flag("isService", r.isService), flag("isPackage", r.isPackage),
        text("make", r.make), text("style", r.style), text("weight", r.weight), text("size", r.size),
        text("location", r.location), text("salesTaxCode", r.salesTaxCode), text("taxRate", r.taxRate),
        flag("taxable", r.taxable), text("departmentNumber", r.departmentNumber),
        text("categoryNumber", r.categoryNumber), text("commissionRate", r.commissionRate),
        text("commissionMethod", r.commissionMethod), flag("commissionable", r.commissionable),
        flag("allowModifiers", r.allowModifiers), text("unitPrice", r.unitPrice), text("lastCost", r.lastCost),
        text("returnPrice", r.returnPrice), text("discountPrice1", r.discountPrice1),
        text("discountPrice2", r.discountPrice2), text("discountPrice3", r.discountPrice3),
        text("initialInventory", r.initialInventory), text("currentInventory", r.currentInventory),
        text("maximumQuantity", r.maximumQuantity), text("minimumQuantity", r.minimumQuantity),
        text("reorderLevel", r.reorderLevel), text("lastVendorNumber", r.lastVendorNumber),
        text("sortOrder", r.sortOrder) };
}

// Marks a text field, the rate that comes from another table and a flag with values that no row in
// these tests holds; 7 is neither of a flag's 0 and 1. A loader that writes one of them before it
// fails shows up in the comparison.
INVENTORYINFO sentinel()
{
    INVENTORYINFO record;
    record.itemNumber = u"untouched";
    record.taxRate = u"untouched";
    record.taxable = 7;
    return record;
}

TEST(INVENTORYINFOTest, AFreshRecordStandsForNoRowAndTheCodesAreFixed)
{
    for (const std::string& field : fieldsOf(INVENTORYINFO())) {
        SCOPED_TRACE(field);
        // An empty text ends in = and a flag that is off ends in =0, so this one check serves both
        // kinds of field.
        EXPECT_TRUE(field.back() == '=' || field.ends_with("=0"));
    }
    EXPECT_EQ(fieldsOf(INVENTORYINFO()).size(), 33u);
    struct Case {
        const char16_t* code;
        int shipping;
    };
    // The whole code has to match, in any mix of capitals: a longer code, a shorter one and an
    // empty one do not count as shipping.
    for (const Case& c : { Case { u"SHIPPING", 1 }, Case { u"shipping", 1 }, Case { u"ShIpPiNg", 1 },
             Case { u"SHIPPING2", 0 }, Case { u"SHIP", 0 }, Case { u"", 0 } }) {
        SCOPED_TRACE(vokString(c.code).toUtf8());
        EXPECT_EQ(isShippingCode(c.code), c.shipping);
    }
    EXPECT_EQ(getGasStationEditionId().toUtf8(), "GASSTATION");
    EXPECT_EQ(getVideoEditionId().toUtf8(), "VIDEO");
    EXPECT_EQ(getRestaurantEditionId().toUtf8(), "RESTAURANT");
}

TEST_P(ItemLookupTest, LoadersFillEveryFieldFromTheActiveRow)
{
    OPEN_DATABASE();
    // The product below names tax code 3, and its taxRate is expected from this row as text with
    // two decimals: 7.5 becomes 7.50.
    ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"3" }, { u"taxpercent", u"7.5" } }));
    // Neighbouring columns such as the prices and the inventory levels hold different numbers, so
    // two columns swapped in a loader would show. The flags try several texts: y and Y give 1,
    // while N, x and an empty text give 0. The number comes from identityitemno, not from the
    // column itemnumber.
    ASSERT_TRUE(addRow(db(), u"inventory",
        { { u"identityitemno", u"12" }, { u"identitydeptno", u"4" }, { u"identitycategoryno", u"9" },
            { u"scancode", u"ABC-1" }, { u"itemnumber", u"not read" }, { u"isService", u"y" },
            { u"itemdescription", u"Motor oil" }, { u"sortorder", u"2" }, { u"lastvendorno", u"31" },
            { u"make", u"Acme" }, { u"style", u"10W-40" }, { u"weight", u"1.5" }, { u"itemsize", u"1 qt" },
            { u"identitysalestaxno", u"3" }, { u"location", u"Aisle 2" }, { u"groupitem", u"N" },
            { u"commissionable", u"x" }, { u"commissionrate", u"5" }, { u"commissionMethod", u"A" },
            { u"picturefilename", u"oil.jpg" }, { u"unitprice", u"6.99" }, { u"lastcost", u"3.10" },
            { u"lastcostdate", u"20240101" }, { u"returnprice", u"6.00" }, { u"discountedunitprice1", u"6.50" },
            { u"discountedunitprice2", u"6.25" }, { u"discountedunitprice3", u"6.10" },
            { u"initialinventory", u"40" }, { u"currentinventory", u"38" }, { u"minquantity", u"5" },
            { u"maxquantity", u"60" }, { u"reorderlevel_aboveminimum", u"10" }, { u"taxable", u"Y" },
            { u"allowModifiers", u"" } }));
    const std::vector<std::string> expected { "pictureFile=oil.jpg", "itemNumber=12", "sku=ABC-1",
        "itemName=Motor oil", "isService=1", "isPackage=0", "make=Acme", "style=10W-40", "weight=1.5", "size=1 qt",
        "location=Aisle 2", "salesTaxCode=3", "taxRate=7.50", "taxable=1", "departmentNumber=4", "categoryNumber=9",
        "commissionRate=5", "commissionMethod=A", "commissionable=0", "allowModifiers=0", "unitPrice=6.99",
        "lastCost=3.10", "returnPrice=6.00", "discountPrice1=6.50", "discountPrice2=6.25", "discountPrice3=6.10",
        "initialInventory=40", "currentInventory=38", "maximumQuantity=60", "minimumQuantity=5", "reorderLevel=10",
        "lastVendorNumber=31", "sortOrder=2" };

    INVENTORYINFO byNumber;
    ASSERT_EQ(loadInventoryItem(u"12", byNumber), 1);
    EXPECT_EQ(fieldsOf(byNumber), expected);

    // By scan code the stored code wins over the one typed, and the number comes from the row.
    INVENTORYINFO byCode;
    // abc-1 finds the row stored as ABC-1, and comparing with the same expected list shows that
    // both loaders fill the record alike.
    ASSERT_EQ(loadInventoryItemByScanCode(u"abc-1", byCode), 1);
    EXPECT_EQ(fieldsOf(byCode), expected);

    if (GetParam() == Engine::File) {
        // The number is compared as a number; the record keeps the text as given. (The SQL back
        // end compares every filter as text.)
        INVENTORYINFO padded;
        ASSERT_EQ(loadInventoryItem(u"012", padded), 1);
        EXPECT_EQ(padded.itemNumber.toUtf8(), "012");
        EXPECT_EQ(padded.itemName.toUtf8(), "Motor oil");
    }
}

TEST_P(ItemLookupTest, MissingInactiveAndShippingProductsLeaveTheRecordAlone)
{
    OPEN_DATABASE();
    addProduct(u"5", u"1", u"N", u"N");
    // An active row carries this code, so the shipping cases show that the code itself is refused
    // and not that a row is missing.
    ASSERT_TRUE(addRow(db(), u"inventory", { { u"identityitemno", u"6" }, { u"scancode", u"SHIPPING" } }));
    ASSERT_TRUE(addRow(db(), u"inventory", { { u"identityitemno", u"8" }, { u"scancode", u"GONE" }, { u"isActive", u"n" } }));
    struct Case {
        const char* name;
        bool byCode;
        const char16_t* key;
    };
    const Case cases[] = {
        { "no such number", false, u"99" },
        { "empty number", false, u"" },
        { "number 0", false, u"0" },
        { "inactive row", false, u"5" },
        { "shipping code", true, u"SHIPPING" },
        { "shipping code in small letters", true, u"shipping" },
        { "no such code", true, u"NOPE" },
        { "inactive code", true, u"GONE" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        INVENTORYINFO record = sentinel();
        EXPECT_EQ(c.byCode ? loadInventoryItemByScanCode(c.key, record) : loadInventoryItem(c.key, record), 0);
        EXPECT_EQ(fieldsOf(record), fieldsOf(sentinel()));
    }
}

TEST_P(ItemLookupTest, AScanCodeSharedByTwoProductsLoadsTheFirstRow)
{
    OPEN_DATABASE();
    ASSERT_TRUE(addRow(db(), u"inventory", { { u"identityitemno", u"21" }, { u"scancode", u"DUP" } }));
    ASSERT_TRUE(addRow(db(), u"inventory", { { u"identityitemno", u"22" }, { u"scancode", u"DUP" } }));
    // The order of the rows is read from the database instead of assumed, so the loader is held to
    // the row the engine gives first, be it 21 or 22.
    std::vector<std::string> stored = columnOf(db(), u"inventory", u"identityitemno", u"scancode", u"DUP");
    ASSERT_EQ(stored.size(), 2u);
    INVENTORYINFO record;
    ASSERT_EQ(loadInventoryItemByScanCode(u"DUP", record), 1);
    EXPECT_EQ(record.itemNumber.toUtf8(), stored.front());
}

TEST_P(ItemLookupTest, AStockMoveWritesAWholeCountRoundedHalfAwayFromZero)
{
    OPEN_DATABASE();
    struct Case {
        const char16_t* stored;
        int quantity;
        const char* written;
    };
    // For example, 10.5 - 1 = 9.5 is written as 10, and 0.4 - 1 = -0.6 as -1. A move of 0 still
    // rounds what is stored, 2.5 to 3 and -2.5 to -3, and -0.4 becomes 0 without a minus sign.
    // Text counts by its leading number, so 4 boxes plus 1 is 5, while abc, nan and an empty text
    // count as 0.
    const Case cases[] = {
        { u"10.5", -1, "10" },
        { u"", 3, "3" },
        { u"7", 0, "7" },
        { u"2.5", 0, "3" },
        { u"-2.5", 0, "-3" },
        { u"8", -12, "-4" },
        { u"0.4", -1, "-1" },
        { u"-0.4", 0, "0" },
        { u"abc", 2, "2" },
        { u"4 boxes", 1, "5" },
        { u"nan", 1, "1" },
    };
    int number = 100;
    for (const Case& c : cases) {
        // Counts up first, so the cases use products 101 to 111 and none starts from another's
        // stock.
        std::u16string item = vokString(++number).getBuffer();
        SCOPED_TRACE(vokString(c.stored).toUtf8() + " + " + std::to_string(c.quantity));
        addProduct(item, c.stored);
        EXPECT_EQ(adjustItemStock(item.c_str(), c.quantity), 1);
        EXPECT_EQ(count(item), c.written);
    }

    // A missing or inactive product is not moved.
    addProduct(u"200", u"5", u"N", u"N");
    EXPECT_EQ(adjustItemStock(u"200", 1), 0);
    EXPECT_EQ(count(u"200"), "5");
    // Product 201 has no row, and the move must not create one.
    EXPECT_EQ(adjustItemStock(u"201", 1), 0);
    EXPECT_EQ(count(u"201"), "(none)");
}

TEST_P(ItemLookupTest, APackageMovesItsActiveMembersOneLevelDeep)
{
    OPEN_DATABASE();
    // Product 1 is the package whose moves are traced below; its own count of 50 stays as it is,
    // since a package moves its members instead.
    addProduct(u"1", u"50", u"Y");
    addProduct(u"2", u"20");
    addProduct(u"3", u"10");
    addProduct(u"4", u"5");
    addProduct(u"5", u"5", u"N", u"N");
    addProduct(u"6", u"4", u"Y");
    addProduct(u"7", u"9");
    addMember(u"1", u"2", u"2");
    addMember(u"1", u"3", u"0.5");
    addMember(u"1", u"4", u"1", u"N"); // a member row taken out of the package
    addMember(u"1", u"5", u"1"); // a member whose product is inactive
    addMember(u"1", u"6", u"1"); // a member that became a package itself
    addMember(u"1", u"99", u"1"); // a member without a product
    addMember(u"6", u"7", u"1");
    // The flag in small letters makes a package too: a plain product would lose 2 in the last case
    // below.
    addProduct(u"8", u"3", u"y");

    struct Case {
        const char* name;
        const char16_t* package;
        int quantity;
        std::vector<std::string> counts; // products 1 to 8 afterwards
    };
    // The cases run on the same rows, each starting from the counts the one before left. Selling
    // three takes 2 * 3 from product 2, 20 to 14, and 0.5 * 3 from product 3, 10 to 8.5, stored as
    // 9. The return then adds 0.5 to that 9, and 9.5 is stored as 10. Product 6 moves its own
    // count, 4 to 1, while its member 7 stays at 9.
    const Case cases[] = {
        { "a sale of three", u"1", -3, { "50", "14", "9", "5", "5", "1", "9", "3" } },
        { "a return of one", u"1", 1, { "50", "16", "10", "5", "5", "2", "9", "3" } },
        { "a package without members", u"8", -2, { "50", "16", "10", "5", "5", "2", "9", "3" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is 1 although members 5 and 99 have no active product to move, and also for
        // the package with nothing in it.
        EXPECT_EQ(adjustItemStock(c.package, c.quantity), 1);
        std::vector<std::string> counts;
        for (const char16_t* item : { u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8" })
            counts.push_back(count(item));
        EXPECT_EQ(counts, c.counts);
    }
}

TEST_P(ItemLookupTest, ARowHeldByAnotherProgramIsNotOverwritten)
{
    OPEN_DATABASE();
    addProduct(u"31", u"10");
    {
        // The lock is kept until release(), so both writes below meet it; held() is checked first,
        // or the refusals would prove nothing.
        RowHolder other(*m_database, u"inventory", u"identityitemno", u"31");
        ASSERT_TRUE(other.held());
        auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(adjustItemStock(u"31", -2), 0);
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500)) << "it waits for the lock first";
        EXPECT_EQ(updateItemLastCost(u"31", u"4.00", u"20250101"), 0);
        other.release();
        EXPECT_EQ(count(u"31"), "10");
    }
    // The same move succeeds once the lock is gone, 10 - 2 = 8, which shows that the lock was the
    // reason for the refusal.
    EXPECT_EQ(adjustItemStock(u"31", -2), 1);
    EXPECT_EQ(count(u"31"), "8");
}

// Two programs move one product's stock at the same time; neither loses the other's moves. (On
// the file engine a second program goes through the database server, whose engine holds the
// locks; the data layer's client-mode tests show that.)
TEST(ItemLookupTwoProgramsTest, TwoProgramsMovingOneProductKeepEveryMove)
{
    BusinessDatabase database(Engine::Postgres);
    VOKGAS_REQUIRE_DATABASE(database);
    ASSERT_TRUE(addRow(database.database(), u"inventory", { { u"identityitemno", u"41" }, { u"currentinventory", u"0" } }));
    constexpr int kMoves = 60;
    std::atomic<int> otherMoves { 0 };
    std::thread other([&] {
        for (int move = 0; move < kMoves; ++move) {
            // One statement reads the old count and writes the new one, so the database itself
            // keeps another move from slipping in between. RETURNING gives one row for each row
            // written, so a move counts when exactly one comes back.
            std::vector<std::string> written = database.query(
                "UPDATE inventory SET currentinventory = CAST(CAST(currentinventory AS INTEGER) + 1 AS VARCHAR) "
                "WHERE identityitemno = '41' RETURNING currentinventory");
            otherMoves += written.size() == 1 ? 1 : 0;
        }
    });
    int ours = 0;
    for (int move = 0; move < kMoves; ++move)
        ours += adjustItemStock(u"41", 1);
    // The thread uses the database and otherMoves by reference, so it has to end before the
    // results are read and the locals go out of scope.
    other.join();
    EXPECT_EQ(ours, kMoves);
    EXPECT_EQ(otherMoves.load(), kMoves);
    // 60 + 60 = 120. A move lost by overwriting would still be counted as made in the two sums
    // above, and would show here alone.
    EXPECT_EQ(valueOf(database.database(), u"inventory", u"identityitemno", u"41", u"currentinventory"),
        std::to_string(2 * kMoves));
}

TEST_P(ItemLookupTest, TheLastCostKeepsTheLatestDate)
{
    OPEN_DATABASE();
    struct Case {
        const char16_t* storedDate;
        const char16_t* date;
        const char* cost;
        const char* costDate;
    };
    // The stored cost starts at 1.00. An older date leaves cost and date alone, an equal date
    // takes the new cost, and an empty stored date gives way even to one in 1999. The call answers
    // 1 in the first case too, where nothing changes.
    const Case cases[] = {
        { u"20240215", u"20240101", "1.00", "20240215" },
        { u"20240215", u"20240215", "2.50", "20240215" },
        { u"20240215", u"20240301", "2.50", "20240301" },
        { u"", u"19990101", "2.50", "19990101" },
    };
    int number = 300;
    for (const Case& c : cases) {
        std::u16string item = vokString(++number).getBuffer();
        SCOPED_TRACE(vokString(c.storedDate).toUtf8() + " then " + vokString(c.date).toUtf8());
        ASSERT_TRUE(addRow(db(), u"inventory",
            { { u"identityitemno", item }, { u"lastcost", u"1.00" }, { u"lastcostdate", c.storedDate } }));
        EXPECT_EQ(updateItemLastCost(item.c_str(), u"2.50", c.date), 1);
        EXPECT_EQ(valueOf(db(), u"inventory", u"identityitemno", item, u"lastcost"), c.cost);
        EXPECT_EQ(valueOf(db(), u"inventory", u"identityitemno", item, u"lastcostdate"), c.costDate);
    }
    EXPECT_EQ(updateItemLastCost(u"399", u"2.50", u"20240101"), 0);
}

TEST_P(ItemLookupTest, MovementTotalsAreTheExactSumsOfTheRows)
{
    OPEN_DATABASE();
    ASSERT_TRUE(useMainLocation(db(), GetParam()));
    // The two equal rows have to count twice, 2.5 + 2.5 = 5. The inactive 10 is left out and the
    // unreadable x counts as 0.
    for (const Fields& row : std::vector<Fields> { { { u"quantity", u"2.5" } }, { { u"quantity", u"2.5" } },
             { { u"quantity", u"10" }, { u"isActive", u"N" } }, { { u"quantity", u"x" } } }) {
        Fields fields = row;
        fields.push_back({ u"identityitemno", u"7" });
        ASSERT_TRUE(addRow(db(), u"received_inventory", fields));
    }
    ASSERT_TRUE(addRow(db(), u"received_inventory", { { u"identityitemno", u"8" }, { u"quantity", u"100" } }));
    // Store purchases count otherwise than received goods: the line marked isDepartment, 5, is
    // left out, but the inactive line of 1 is counted. This table gives 3 + 1 = 4, and the
    // purchased total is 5 + 4 = 9.
    ASSERT_TRUE(addRow(db(), u"store_purchases", { { u"identityitemno", u"7" }, { u"quantity", u"3" }, { u"isDepartment", u"N" } }));
    ASSERT_TRUE(addRow(db(), u"store_purchases", { { u"identityitemno", u"7" }, { u"quantity", u"5" }, { u"isDepartment", u"y" } }));
    ASSERT_TRUE(addRow(db(), u"store_purchases", { { u"identityitemno", u"7" }, { u"quantity", u"1" }, { u"isActive", u"N" } }));
    ASSERT_TRUE(addRow(db(), u"returns", { { u"identityitemno", u"7" }, { u"quantity", u"-1.5" } }));
    // With edition code 4 this line counts its quantity of 2, with code 2 its shippedquantity of
    // 9. The sold totals are then 2 + 1 + 0.5 + 0.5 = 4 and 9 + 1 + 0.5 + 0.5 = 11. The inactive
    // invoice line is left out, the inactive store sale is not.
    ASSERT_TRUE(addRow(db(), u"invoice_detail", { { u"identityitemno", u"7" }, { u"quantity", u"2" }, { u"shippedquantity", u"9" } }));
    ASSERT_TRUE(addRow(db(), u"invoice_detail", { { u"identityitemno", u"7" }, { u"quantity", u"4" }, { u"isActive", u"N" } }));
    ASSERT_TRUE(addRow(db(), u"layaway", { { u"identityitemno", u"7" }, { u"quantity", u"1" } }));
    ASSERT_TRUE(addRow(db(), u"store_item_sales", { { u"identityitemno", u"7" }, { u"quantity", u"0.5" } }));
    ASSERT_TRUE(addRow(db(), u"store_item_sales", { { u"identityitemno", u"7" }, { u"quantity", u"0.5" }, { u"isActive", u"N" } }));
    // Another location's movements count for none of its products here.
    for (const char16_t* table : { u"received_inventory", u"store_purchases", u"returns", u"layaway", u"store_item_sales" })
        ASSERT_TRUE(addRow(db(), table, { { u"identityitemno", u"7" }, { u"quantity", u"1000" }, { u"locationid", u"2" } }));
    ASSERT_TRUE(addRow(db(), u"invoice_detail",
        { { u"identityitemno", u"7" }, { u"quantity", u"1000" }, { u"shippedquantity", u"1000" }, { u"locationid", u"2" } }));

    using Plain = void (*)(vokString, double&);
    using Checked = Status (*)(const vokString&, double&);
    struct Case {
        const char* name;
        Plain total;
        Checked checked;
        const char16_t* number;
        int editionCode;
        double expected;
    };
    const Case cases[] = {
        { "purchased: 2.5 and 2.5, then 3 and the inactive store line 1", getItemPurchasedQuantity,
            readItemPurchasedQuantity, u"7", 4, 9 },
        { "returned: -1.5", getItemReturnedQuantity, readItemReturnedQuantity, u"7", 4, -1.5 },
        { "sold: 2, 1, then 0.5 twice", getItemSoldQuantity, readItemSoldQuantity, u"7", 4, 4 },
        { "sold with shipped quantities", getItemSoldQuantity, readItemSoldQuantity, u"7", 2, 11 },
        { "purchased of a product without rows", getItemPurchasedQuantity, readItemPurchasedQuantity, u"9", 4, 0 },
        { "sold of a product without rows", getItemSoldQuantity, readItemSoldQuantity, u"9", 4, 0 },
        { "returned of a product without rows", getItemReturnedQuantity, readItemReturnedQuantity, u"9", 4, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The edition code outlives the call that sets it, so each case sets its own, and it is
        // left at 4 after the loop for the tests that follow.
        setEditionCode(c.editionCode);
        // No case expects 99, so a product without rows has to have its 0 written.
        double total = 99;
        c.total(c.number, total);
        EXPECT_DOUBLE_EQ(total, c.expected);
        // The checked form: the same total, and no rows is no error.
        total = 99;
        Status checked = c.checked(c.number, total);
        EXPECT_TRUE(checked) << checked.text().toUtf8();
        EXPECT_DOUBLE_EQ(total, c.expected);
    }
    setEditionCode(4);
}

// The plain form counts the table it cannot read as 0 and logs why; the checked form answers 0
// with the reason and the same total.
TEST(ItemLookupFailureTest, AMovementTableThatCannotBeReadIsLeftOutAndSaid)
{
    // The log's folder, which the program's installation holds.
    ASSERT_TRUE(writeWindowsFile(u"c:\\vokGas\\vokapplicationlog.txt", ""));
    theApplication.init(u"GASSTATION", u"c:\\vokGas", u"c:\\vokgas\\images");
    FailingDatabase database("layaway");
    ASSERT_TRUE(database.ready());
    ASSERT_TRUE(addRow(database, u"invoice_detail", { { u"identityitemno", u"7" }, { u"quantity", u"2" } }));
    setEditionCode(4);
    double total = 99;
    getItemSoldQuantity(u"7", total);
    // The invoice line gives 2, and the failed table layaway adds nothing instead of spoiling the
    // total.
    EXPECT_DOUBLE_EQ(total, 2);
    EXPECT_NE(readWindowsFile(u"c:\\vokGas\\vokapplicationlog.txt")
                  .find(": The quantities of product 7 leave out a table that could not be read: Table layaway is "
                        "damaged.\r\n"),
        std::string::npos);
    total = 99;
    Status checked = readItemSoldQuantity(u"7", total);
    EXPECT_FALSE(checked);
    // The total is filled in even though the status is a failure, so a caller has to look at the
    // status to learn that a table is left out.
    EXPECT_DOUBLE_EQ(total, 2);
    EXPECT_EQ(checked.text().toUtf8(), "Table layaway is damaged.");
    // What can be read is not logged.
    theApplication.init(u"GASSTATION", u"c:\\vokGas", u"c:\\vokgas\\images");
    // Purchases do not touch the table layaway, so nothing is logged. The init before this call
    // matters because it empties the log, which still held the line checked above.
    getItemPurchasedQuantity(u"7", total);
    EXPECT_EQ(readWindowsFile(u"c:\\vokGas\\vokapplicationlog.txt"), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, ItemLookupTest, testing::ValuesIn(allEngines()), engineName);

}
