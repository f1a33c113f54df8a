/*
 * Fills a register with rows held in memory, prints it into a capturing folder and checks the
 * text, the page count and the message boxes that result. The fixture puts two categories in the
 * database and a full header on the register; the tests add rows through two helpers, have the
 * totals recounted where the printout shows them, and then print. The database supplies only the
 * category names, since the register is not bound to a recordset here. The suite runs once for
 * each engine.
 */
#include "bank/vokBankStatement.h"

#include "BankTestSupport.h"
#include "support/PrintFolder.h"

namespace {

// The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class StatementPrintTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        // Without a usable database the fixture stops here and the register gets no header, so
        // each test starts with REQUIRE_DATABASE before it touches anything.
        if (!m_database->ok())
            return;
        ASSERT_TRUE(addRow(db(), u"categories",
            { { u"identitycategoryno", u"1" }, { u"categorytype", u"BANK" }, { u"categoryname", u"Fees" }, { u"isActive", u"Y" } }));
        // Differs from the first category in both type and active flag, so that the category
        // totals can show that neither keeps a name from being found.
        ASSERT_TRUE(addRow(db(), u"categories",
            { { u"identitycategoryno", u"2" }, { u"categorytype", u"STOCK" }, { u"categoryname", u"Candy" }, { u"isActive", u"N" } }));
        m_statement.setAccountHeader(u"111-222", u"First Bank", u"1 Main St", u"Springfield", u"IL", u"62701", u"555-0100",
            u"Station Store", u"2 Elm St", u"Shelbyville", u"IL", u"62565", u"");
        m_statement.setFromDateText(u"01/01/1900");
        m_statement.setToDateText(u"12/31/2100");
    }
    // The description is built from the number, as in "Deposit 101", which lets a test find a row
    // in the printed text. A failed assertion in here leaves only the helper; the test itself goes
    // on.
    void deposit(const char16_t* number, const char16_t* amount, bool posted, const char16_t* category = u"")
    {
        ASSERT_EQ(m_statement.addDeposit(number, u"20250301", vokString(u"Deposit ") + number, amount, category, posted ? 1 : 0), 1);
    }
    void withdrawal(const char16_t* number, const char16_t* amount, bool posted, const char16_t* category = u"")
    {
        ASSERT_EQ(m_statement.addWithdrawal(number, u"20250302", u"Payee", vokString(u"Debit ") + number, amount, category,
                      posted ? 1 : 0),
            1);
    }

    vokBankStatement m_statement;
};

TEST_P(StatementPrintTest, TheStatementFramesTheRowsWithTheHeaderAndTheTotalsOfEveryRow)
{
    REQUIRE_DATABASE();
    deposit(u"101", u"100", true, u"1");
    deposit(u"102", u"50", false, u"");
    withdrawal(u"103", u"30", true, u"1");
    // Adding to a register in memory leaves the posted balance alone. The recount brings it to 100
    // - 30 = 70, beside deposits of 150, withdrawals of 30 and a current balance of 150 - 30 =
    // 120.
    m_statement.recalculateTotals();
    struct Case {
        const char* name;
        const char16_t* category;
        std::vector<std::string> shown;
        std::vector<std::string> absent;
    };
    // The category picks the rows but not the totals: all three cases expect the same four
    // amounts, and a category without rows still prints one page with header and totals.
    const Case cases[] = {
        { "every row", u"", { "Deposit 101", "Deposit 102", "Debit 103", "20250301", "100", "30" }, {} },
        { "one category", u"1", { "Deposit 101", "Debit 103" }, { "Deposit 102" } },
        { "a category no row has", u"7", {}, { "Deposit 101", "Deposit 102", "Debit 103" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the page count and the absent texts tied to a single
        // print.
        PrintFolder printed;
        EXPECT_EQ(m_statement.printStatement(c.category), 1);
        const std::string text = printed.text();
        EXPECT_EQ(printed.pages(), 1);
        for (const char* part : { "Transactions made between 01/01/1900 and 12/31/2100", "Station Store",
                 "Account#: 111-222", "First Bank", "2 Elm St", "1 Main St", "Shelbyville, IL 62565",
                 "Springfield, IL 62701", "555-0100", "Date", "Transaction#", "Trans.Type", "Description", "Amount",
                 "Total Deposits:", "150.00", "Total Withdrawals:", "30.00", "Actual Posted Balance:", "70.00",
                 "Current Balance:", "120.00" })
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n"
                                                          << text;
        for (const std::string& part : c.shown)
            EXPECT_NE(text.find(part), std::string::npos) << part;
        for (const std::string& part : c.absent)
            EXPECT_EQ(text.find(part), std::string::npos) << part;
    }
}

TEST_P(StatementPrintTest, RowsPastTheTotalsOpenAPageThatRepeatsTheWholeHeader)
{
    REQUIRE_DATABASE();
    // The numbers run from 1000 to 1149, so all 150 descriptions begin with "Deposit 1" and one
    // search counts them all. The temporary string lives until the call ends, which keeps its
    // buffer valid for the helper.
    for (int row = 0; row < 150; ++row)
        deposit(vokString(1000 + row).getBuffer(), u"1", true);
    withdrawal(u"9999", u"2", false, u"1");
    m_statement.recalculateTotals();
    PrintFolder printed;
    ASSERT_EQ(m_statement.printStatement(vokString()), 1);
    const std::string text = printed.text();
    const int pages = printed.pages();
    EXPECT_GT(pages, 1);
    // Title and totals each have to occur exactly once per page, so their counts must equal the
    // page count, whatever number of rows an engine's run fits on a page.
    EXPECT_EQ(occurrences(text, "Transactions made between"), pages);
    EXPECT_EQ(occurrences(text, "Total Withdrawals:"), pages);
    EXPECT_EQ(occurrences(text, "Deposit 1"), 150);
    EXPECT_NE(text.find("Debit 9999"), std::string::npos);

    PrintFolder category;
    ASSERT_EQ(m_statement.printStatement(u"1"), 1);
    EXPECT_EQ(category.pages(), 1) << "rows of other categories take no room";
    EXPECT_EQ(occurrences(category.text(), "Deposit 1"), 0);
    EXPECT_NE(category.text().find("Debit 9999"), std::string::npos);
}

TEST_P(StatementPrintTest, CategoryTotalsSubtractWithdrawalsFromDepositsUnderTheCategoryName)
{
    REQUIRE_DATABASE();
    // Category 1 comes to -10 + 5 - 10 = -15, 77 to 7.5 and 2 to 3. No category 77 exists, so its
    // number stands in as the name.
    withdrawal(u"1", u"10", true, u"1");
    deposit(u"2", u"5", false, u"1");
    withdrawal(u"3", u"10", false, u"1");
    deposit(u"4", u"7.5", false, u"77");
    deposit(u"5", u"3", false, u"2");
    std::vector<WBANKTRANSACTION> rows;
    ASSERT_TRUE(m_statement.readRows(rows));
    std::vector<CategoryTotal> totals = categoryTotalsOf(rows);
    ASSERT_TRUE(nameCategoryTotals(&db(), totals));
    std::vector<std::string> lines;
    for (const CategoryTotal& total : totals)
        lines.push_back(total.category.toUtf8() + " " + total.name.toUtf8() + " " + vokString(total.total, 2).toUtf8());
    EXPECT_EQ(lines, (std::vector<std::string> { "1 Fees -15.00", "77 77 7.50", "2 Candy 3.00" }))
        << "in the order of first use; any type and state of category names it";

    PrintFolder printed;
    ASSERT_EQ(m_statement.printCategoryTotals(), 1);
    const std::string text = printed.text();
    for (const char* part : { "Fees", "-15.00", "77", "7.50", "Candy", "3.00" })
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n"
                                                      << text;
    EXPECT_EQ(text.find("Transactions made between"), std::string::npos) << "no title";
    // The whole list is compared, so the notice about the saved print must be the only box.
    EXPECT_EQ(boxes(), std::vector<std::string> { printed.savedNotice() });
}

TEST_P(StatementPrintTest, NothingIsPrintedWithoutRowsOrPrinter)
{
    REQUIRE_DATABASE();
    {
        // With no rows both calls return 0 and write no file, and the two leave a single box
        // between them.
        PrintFolder printed;
        EXPECT_EQ(m_statement.printStatement(vokString()), 0);
        EXPECT_EQ(m_statement.printCategoryTotals(), 0);
        EXPECT_TRUE(printed.files().empty());
        EXPECT_EQ(boxes(), (std::vector<std::string> { "No transactions found: There are no categories to print" }));
    }
    deposit(u"1", u"5", false);
    PrintFolder printed;
    // Empties the script first, so that the missing answer queued next, which stands for a
    // cancelled dialog, is the one the print call meets.
    plat::clearPrintDialogScript();
    plat::scriptPrintDialogAnswer(std::nullopt);
    EXPECT_EQ(m_statement.printStatement(vokString()), 0);
    plat::scriptPrintDialogAnswer(std::nullopt);
    EXPECT_EQ(m_statement.printCategoryTotals(), 0);
    EXPECT_TRUE(printed.files().empty());
    // The one box is still that of the empty register above; the two cancelled prints added none.
    EXPECT_EQ(boxes().size(), 1u) << "a cancelled print dialog says nothing";
}

INSTANTIATE_TEST_SUITE_P(Engines, StatementPrintTest, testing::ValuesIn(allEngines()), engineName);

}
