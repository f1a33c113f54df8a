/*
 * Prints a small scratch table and reads the printed files back as text, to check which cells
 * reach the paper and when nothing is printed at all. Both tests build the same four columns
 * through one helper and differ in the number of rows and in the answer scripted for the print
 * dialog. The folder that collects the output is set up before the table prints, and a selection
 * handler records the rows that printing walks through.
 */
#include "ReportsTestSupport.h"

#include "framework/DateHelpers.h"
#include "framework/vokSelectionHandler.h"
#include "reports/vokTable.h"

namespace {

// Keeps the index of each selection event in order of arrival, so a test can compare the whole
// walk and not just its last row.
class SelectionLog : public vokSelectionHandler {
public:
    void selectionChanged(SelectionEvent& event) override { rows.push_back(event.index); }
    std::vector<int> rows;
};

void addColumn(vokTable& table, const char16_t* field, const char16_t* title, int type, int visible, int keepsTotal)
{
    (void)table.addColumn(field, title, 10, 0, 0, type, u"", 9, 2, vokColor::white(), vokColor::black(), visible, 0,
        0, 0, keepsTotal, u"", u"", 255);
}

// A scratch table of a choice, a date, a totals and a hidden column.
void fill(vokTable& table, int rows)
{
    // The titles are label keys. The printout is expected to hold their words, so
    // LBL_Bank_Accounts has to come out as "Bank Accounts".
    table.setTitle(u"LBL_Bank_Accounts");
    addColumn(table, u"accounttype", u"LBL_Account_Type", 2, 1, 0);
    addColumn(table, u"opened", u"LBL_Opened", 7, 1, 0);
    addColumn(table, u"balance", u"LBL_Balance", 6, 1, 1);
    addColumn(table, u"accountid", u"LBL_Account_Id", 1, 0, 0);
    std::vector<CPairValue> pairs(2);
    pairs[0].value = u"CHK";
    pairs[0].text = u"Checking";
    pairs[1].value = u"SAV";
    pairs[1].text = u"Savings";
    ASSERT_EQ(table.setColumnChoices(u"accounttype", pairs), 1);
    ASSERT_EQ(table.openCacheTable(0), 1);
    // With 0 rows the table is open but empty. A failed ASSERT in here leaves only this helper,
    // and the calling test goes on.
    for (int i = 0; i < rows; ++i) {
        ASSERT_EQ(table.addRow(), 1);
        // Three rows store CHK, SAV, CHK, so both display texts have to appear on the paper.
        ASSERT_EQ(table.setCurrentRowValue(u"accounttype", i % 2 ? u"SAV" : u"CHK"), 1);
        ASSERT_EQ(table.setCurrentRowValue(u"opened", u"20261221"), 1);
        ASSERT_EQ(table.setCurrentRowValue(u"balance", u"99.50"), 1);
        ASSERT_EQ(table.setCurrentRowValue(u"accountid", vokString::fromUtf8("ID" + std::to_string(i))), 1);
    }
}

}

TEST(vokTableTest, APrintoutShowsDisplayTextsAndWalksEveryRow)
{
    PrintFolder folder;
    vokTable table;
    fill(table, 3);
    SelectionLog log;
    table.setSelectionHandler(&log);
    table.print(0, 0);
    // Printing moves the table's current row and does not put it back: after three rows it stands
    // on 2.
    EXPECT_EQ(log.rows, (std::vector<int> { 0, 1, 2 }));
    int current = -1;
    ASSERT_EQ(table.getCurrentRow(current), 1);
    EXPECT_EQ(current, 2);

    std::string text = folder.text();
    for (const char* expected : { "Bank Accounts", "Account Type", "Opened", "Balance", "Checking", "Savings",
             "12/21/2026" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n"
                                                          << text;
    EXPECT_EQ(text.find(","), std::string::npos) << "no heading source: no separators of empty headings\n"
                                                 << text;
    EXPECT_EQ(text.find("ID2"), std::string::npos) << "a hidden column is 0 wide";
    EXPECT_EQ(text.find("CHK"), std::string::npos) << "the stored keys stay out";
    EXPECT_EQ(text.find("20261221"), std::string::npos);
    EXPECT_EQ(text.find("99.50"), std::string::npos) << "a totals column prints empty cells";
    EXPECT_NE(text.find(formatDisplayDate(getTodayDate()).toUtf8()), std::string::npos);
}

TEST(vokTableTest, NoRowsOrACancelledDialogPrintNothingAndAskOnce)
{
    PrintFolder folder;
    // The test compares against the count at its start, so dialogs shown earlier do not disturb
    // it.
    int shown = plat::printDialogShowCount();
    vokTable empty;
    fill(empty, 0);
    empty.print(0, 0);
    EXPECT_EQ(plat::printDialogShowCount(), shown);

    plat::clearPrintDialogScript();
    // An empty answer stands for a cancelled dialog. The script is cleared first so that no answer
    // queued before is taken instead.
    plat::scriptPrintDialogAnswer(std::nullopt);
    vokTable table;
    fill(table, 3);
    table.print(0, 0);
    EXPECT_EQ(plat::printDialogShowCount(), shown + 1);
    EXPECT_TRUE(folder.files().empty());
}
