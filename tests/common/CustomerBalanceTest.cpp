// A customer's balance worked out from the rows stored for the customer, and the address book.

#include "CommonTestSupport.h"
#include "common/CustomerAddresses.h"
#include "common/CustomerBalance.h"

namespace {

// A test must run OPEN_DATABASE before it calls db(), because m_database stays null until then and
// db() dereferences it.
class CustomerBalanceTest : public BusinessTest {
protected:
    vokDatabase& db() { return m_database->database(); }
    std::unique_ptr<BusinessDatabase> m_database;
};

// The reset comes first so that the old database is gone before the next one is constructed;
// assigning alone would have both alive for a moment. The macro reads GetParam(), so it works only
// inside a TEST_P body.
#define OPEN_DATABASE()                                          \
    m_database.reset();                                          \
    m_database = std::make_unique<BusinessDatabase>(GetParam()); \
    VOKGAS_REQUIRE_DATABASE(*m_database)

// The line is 2 x 10 = 20, and 5 percent tax makes it 21. A discount of 3 leaves 18 and one of
// exactly 21 leaves 0, but 21.01 is more than the line and is ignored, so the value goes back up
// to 21.
TEST(CustomerBalanceLine, ADiscountComesOffTheTaxedLineWhenAboveZeroAndAtMostTheLine)
{
    struct Case {
        double discount;
        double value;
    } cases[] = { { 0, 21 }, { 3, 18 }, { 20.99, 0.01 }, { 21, 0 }, { 21.01, 21 }, { 25, 21 }, { -1, 21 }, { -0.01, 21 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discount);
        // The comparison needs a tolerance because 21 less 20.99 is not exactly 0.01 in binary
        // floating point.
        EXPECT_NEAR(documentLineValue(2, 10, 5, c.discount), c.value, 1e-9);
    }
}

struct Row {
    const char16_t* table;
    Fields fields;
};

// Builds a row for customer 7 that suits both invoice_detail and returns; the table it is put in
// decides whether its value is added or taken off.
Fields line(const char16_t* quantity, const char16_t* price, const char16_t* rate, const char16_t* discount,
    const char16_t* active = u"Y")
{
    return { { u"identitycustomerno", u"7" }, { u"quantity", quantity }, { u"unitprice", price }, { u"taxrate", rate },
        { u"discountamount", discount }, { u"isActive", active } };
}

// Carries no discount and no itemTotal, so the balance has to work the line out from quantity,
// price and rate.
Fields layawayLine(const char16_t* quantity, const char16_t* price, const char16_t* rate)
{
    return { { u"identitycustomerno", u"7" }, { u"quantity", quantity }, { u"unitprice", price }, { u"taxrate", rate } };
}

// The defaults give an active row of customer 7. Passing "N" or another customer's number makes a
// row that must not count.
Fields amount(const char16_t* value, const char16_t* active = u"Y", const char16_t* customer = u"7")
{
    return { { u"identitycustomerno", customer }, { u"amount", value }, { u"isActive", active } };
}

// Takes the fields by value, so the location is appended to a copy. Rows marked this way are
// expected to stay out of the balance.
Fields elsewhere(Fields fields)
{
    fields.push_back({ u"locationid", u"2" });
    return fields;
}

// Each case first computes the balance without storing it, then recalculates it, which does store
// it. Invoice lines, layaway lines, account sales, late fees and refunds raise the balance;
// returns, payments, credits and layaway payments lower it. For example 0 - 30 - 20 - 5 + 10 =
// -45.00, and 12.5 + 40.25 - 10 + 2.5 = 45.25.
TEST_P(CustomerBalanceTest, TheBalanceAddsEverySourceToTheInitialBalance)
{
    struct Case {
        const char* name;
        // An empty initial balance counts as zero, and so does an amount that is no number, such
        // as the credit "abc"; neither makes the computation fail.
        const char16_t* initial;
        // A layaway row with an itemTotal counts by that total: 2 x 10 with 7 percent tax would be
        // 21.40, but the stored 19.40 is used.
        std::vector<Row> rows;
        // The last case shows that rounding comes after the sum: 1 + 0.125 + 0.125 - 4 = -2.75,
        // while rounding each late fee up to 0.13 first would give -2.74. The payment under "07"
        // counts for customer 7, and the three rows of location 2 do not.
        const char* balance;
    } cases[] = {
        { "no rows", u"100", {}, "100.00" },
        { "no rows, empty initial", u"", {}, "0.00" },
        { "invoice line with a discount", u"0", { { u"invoice_detail", line(u"2", u"10", u"5", u"3") } }, "18.00" },
        { "a free item: discount as large as the line", u"0", { { u"invoice_detail", line(u"2", u"10", u"5", u"21") } }, "0.00" },
        { "a negative discount is not taken off", u"0", { { u"invoice_detail", line(u"2", u"10", u"5", u"-1") } }, "21.00" },
        { "a discount beyond the line is not taken off", u"0", { { u"invoice_detail", line(u"2", u"10", u"5", u"25") } },
            "21.00" },
        { "a return line's discount beyond the line", u"0", { { u"returns", line(u"2", u"10", u"5", u"25") } }, "-21.00" },
        { "return line", u"0", { { u"returns", line(u"2", u"10", u"5", u"3") } }, "-18.00" },
        { "layaway line without a stored total", u"0", { { u"layaway", layawayLine(u"2", u"10", u"5") } }, "21.00" },
        { "layaway line: its stored total, the discount taken off", u"0",
            { { u"layaway",
                { { u"identitycustomerno", u"7" }, { u"quantity", u"2" }, { u"unitprice", u"10" }, { u"taxrate", u"7" },
                    { u"itemTotal", u"19.40" } } } },
            "19.40" },
        { "payments, credit and refund", u"0",
            { { u"payments", amount(u"30") }, { u"payments", amount(u"20") }, { u"credits", amount(u"5") },
                { u"refunds", amount(u"10") } },
            "-45.00" },
        { "account sales, layaway payments and late fees", u"12.5",
            { { u"account_sales", amount(u"40.25") }, { u"layaway_payments", amount(u"10") },
                { u"latefees", amount(u"2.5") } },
            "45.25" },
        { "inactive rows and other customers' rows", u"1",
            { { u"payments", amount(u"30", u"N") }, { u"account_sales", amount(u"9", u"Y", u"8") },
                { u"invoice_detail", line(u"1", u"5", u"0", u"0", u"N") }, { u"credits", amount(u"abc") } },
            "1.00" },
        { "another location's rows; the customer's number with a leading zero", u"1",
            { { u"payments", elsewhere(amount(u"30")) }, { u"account_sales", elsewhere(amount(u"9")) },
                { u"invoice_detail", elsewhere(line(u"1", u"5", u"0", u"0")) }, { u"latefees", amount(u"0.125") },
                { u"latefees", amount(u"0.125") }, { u"payments", amount(u"4", u"Y", u"07") } },
            "-2.75" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened anew for each case, as the customer and the rows of the case before would
        // otherwise be counted or clash with the new ones.
        OPEN_DATABASE();
        ASSERT_TRUE(useMainLocation(db(), GetParam()));
        // The stored 999 equals none of the expected balances, so a change to the column, or a
        // missing one, shows up in the checks below.
        ASSERT_TRUE(addRow(db(), u"customers",
            { { u"identitycustomerno", u"7" }, { u"initialbalance", c.initial }, { u"customerbalance", u"999" } }));
        for (const Row& row : c.rows)
            ASSERT_TRUE(addRow(db(), row.table, row.fields));

        CustomerBalance sums;
        Status computed = computeCustomerBalance(&db(), u"7", sums);
        ASSERT_TRUE(computed) << computed.text().toUtf8();
        EXPECT_EQ(sums.balanceText.toUtf8(), c.balance);
        // Computing must leave the customer's row alone.
        EXPECT_EQ(valueOf(db(), u"customers", u"identitycustomerno", u"7", u"customerbalance"), "999");

        vokString balance = u"before";
        // "007" has to find the customer stored as "7". The answer 1 means success, with the
        // balance both handed back and written to the row.
        ASSERT_EQ(recalculateCustomerBalance(u"007", &balance), 1);
        EXPECT_EQ(balance.toUtf8(), c.balance);
        EXPECT_EQ(valueOf(db(), u"customers", u"identitycustomerno", u"7", u"customerbalance"), c.balance);
    }
}

TEST_P(CustomerBalanceTest, AMissingOrInactiveCustomerChangesNothing)
{
    OPEN_DATABASE();
    ASSERT_TRUE(addRow(db(), u"customers",
        { { u"identitycustomerno", u"3" }, { u"initialbalance", u"5" }, { u"customerbalance", u"1" }, { u"isActive", u"N" } }));
    // In turn: an inactive customer, a number with no row, an empty text, zero and a text that is
    // no number.
    for (const char16_t* number : { u"3", u"4", u"", u"0", u"x" }) {
        SCOPED_TRACE(vokString(number).toUtf8());
        vokString balance = u"before";
        // This overload answers 0 and leaves the caller's text as it was; the one below, which is
        // given the database, returns a Status that must carry a reason.
        EXPECT_EQ(recalculateCustomerBalance(number, &balance), 0);
        EXPECT_EQ(balance.toUtf8(), "before");
        Status recalculated = recalculateCustomerBalance(&db(), number, balance);
        EXPECT_FALSE(recalculated);
        EXPECT_FALSE(recalculated.text().toUtf8().empty());
    }
    EXPECT_EQ(valueOf(db(), u"customers", u"identitycustomerno", u"3", u"customerbalance"), "1");
}

// Counting an unreadable payments table as zero would store a balance that lacks the payment of
// 30. The failure must name the table, and both the caller's text and the stored 50.00 must stay.
TEST_P(CustomerBalanceTest, ASourceThatCannotBeReadIsNotTakenForZero)
{
    OPEN_DATABASE();
    ASSERT_TRUE(addRow(db(), u"customers", { { u"identitycustomerno", u"7" }, { u"customerbalance", u"50.00" } }));
    ASSERT_TRUE(addRow(db(), u"payments", amount(u"30")));
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "a table is taken away on the server only";
    (void)m_database->query("ALTER TABLE payments RENAME TO payments_away");
    vokString balance = u"before";
    Status recalculated = recalculateCustomerBalance(&db(), u"7", balance);
    // These checks are EXPECTs because an ASSERT that failed here would leave the test before the
    // table gets its name back.
    EXPECT_FALSE(recalculated);
    EXPECT_NE(recalculated.text().toUtf8().find("payments"), std::string::npos) << recalculated.text().toUtf8();
    (void)m_database->query("ALTER TABLE payments_away RENAME TO payments");
    EXPECT_EQ(balance.toUtf8(), "before");
    EXPECT_EQ(valueOf(db(), u"customers", u"identitycustomerno", u"7", u"customerbalance"), "50.00");
}

// The same owner, type and street give the number already stored, while a change in one of them
// gives a new number. The name does not take part: "Renamed" still gets 1.
TEST_P(CustomerBalanceTest, AnAddressIsAddedOnceForEachOwnerTypeAndPlace)
{
    OPEN_DATABASE();
    struct Call {
        const char16_t* owner;
        const char16_t* type;
        const char16_t* name;
        const char16_t* street;
        // The expected numbers depend on the order of the calls, since all of them run on one
        // database and a new address takes the next number.
        const char* number;
    } calls[] = {
        { u"7", u"B", u"Pat", u"1 Main St", "1" },
        { u"7", u"B", u"Pat", u"1 Main St", "1" },
        { u"7", u"S", u"Pat", u"1 Main St", "2" },
        { u"7", u"B", u"Renamed", u"1 Main St", "1" },
        { u"8", u"B", u"Lee", u"1 Main St", "3" },
        { u"7", u"B", u"Pat", u"2 Dock Rd", "4" },
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(vokString(call.owner).toUtf8() + vokString(call.type).toUtf8() + vokString(call.street).toUtf8());
        EXPECT_EQ(findOrAddAddress(u"C", call.owner, call.type, call.name, call.street, u"Springfield", u"IL", u"62701")
                      .toUtf8(),
            call.number);
    }
    // One entry, still "Pat", shows that the repeated calls neither added a row nor overwrote the
    // name.
    EXPECT_EQ(columnOf(db(), u"addresses", u"addressname", u"identityaddressno", u"1"), std::vector<std::string> { "Pat" });
    EXPECT_EQ(valueOf(db(), u"addresses", u"identityaddressno", u"4", u"isActive"), "Y");

    // An inactive address is not found again, so the same call now adds number 5.
    ASSERT_TRUE(setColumn(db(), u"addresses", u"identityaddressno", u"1", u"isActive", u"N"));
    EXPECT_EQ(findOrAddAddress(u"C", u"7", u"B", u"Pat", u"1 Main St", u"Springfield", u"IL", u"62701").toUtf8(), "5");

    // With no keys to number from, the call answers an empty text and must not leave an address
    // row behind.
    ASSERT_TRUE(emptyTable(db(), u"identitykeys"));
    EXPECT_EQ(findOrAddAddress(u"C", u"7", u"B", u"Pat", u"9 New Rd", u"Springfield", u"IL", u"62701").toUtf8(), "");
    EXPECT_EQ(columnOf(db(), u"addresses", u"address", u"address", u"9 New Rd"), std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomerBalanceTest, testing::ValuesIn(allEngines()), engineName);

}
