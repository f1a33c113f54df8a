/*
 * Tests the register screen from the choice of an account to what ends up in table
 * bank_transactions. The screen is modal, so a test acts on it from queued steps: most hand one
 * step to runScreen(), while those that click and type chain several then<>() steps, because
 * queued input is handled after the step that queued it has ended. The checks compare the rows in
 * the register, the message boxes in m_boxes and the stored rows read straight from the database.
 * The accounts, passwords and transactions written in SetUp() are the source of the expected
 * numbers and balances.
 */
#include "bank/Shared_BankTransactions.h"

#include "BankTestSupport.h"
#include "bank/BankPassword.h"
#include "bank/Shared_BankEntryDialog.h"
#include "common/Shared_SearchDialog.h"
#include "framework/DateHelpers.h"
#include "support/PrintFolder.h"
#include "support/ScreenTextFolder.h"
#include "support/SetupScreenSupport.h"
#include "widgets/vokGetDateRangeDialog.h"
#include "widgets/vokGetStringDialog.h"

namespace {

using Panel = Shared_BankTransactionsPanel;

// The accounts differ in how they open: 1 has no password, 2 has a hashed one, 3 has one stored as
// typed, and 4 is inactive. An account number is its key written three times, such as 222 for key
// 2, and the password test builds the expected number that way.
class BankTransactionsTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        if (!m_database->ok())
            return;
        // The hash is computed with the application's own function instead of being written out
        // here, so the fixture follows a change of the hash format.
        vokString hash;
        ASSERT_EQ(hashBankPassword(u"Vault7", hash), 1);
        const std::vector<Fields> accounts {
            { { u"identityaccountno", u"1" }, { u"accountno", u"111" }, { u"bankname", u"First Bank" },
                { u"address", u"1 Main St" }, { u"city", u"Springfield" }, { u"state", u"IL" }, { u"zipcode", u"62701" },
                { u"telephone", u"555-0100" }, { u"accountname", u"Station Store" }, { u"accountcity", u"Shelbyville" },
                { u"isActive", u"Y" } },
            { { u"identityaccountno", u"2" }, { u"accountno", u"222" }, { u"bankname", u"Vault Bank" },
                { u"passwordhash", hash.getBuffer() }, { u"isActive", u"Y" } },
            { { u"identityaccountno", u"3" }, { u"accountno", u"333" }, { u"bankname", u"Old Bank" },
                { u"userpassword", u"Old1" }, { u"isActive", u"Y" } },
            { { u"identityaccountno", u"4" }, { u"accountno", u"444" }, { u"bankname", u"Closed" }, { u"isActive", u"N" } },
        };
        for (const Fields& account : accounts)
            ASSERT_TRUE(addRow(db(), u"bank", account));
        // Gives account 1 the rows 101, 102, 103 and 109 and account 2 the row 201. Row 109 is in
        // the table but is not listed by the register; its amount of 999 would stand out in a
        // balance.
        ASSERT_TRUE(addRegisterRows());
        // With the counter at 20, the first category added on the screen gets number 21.
        ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYCATEGORYNO", u"keyvalue", u"20"));
    }

    // Runs the screen with one step on its panel; the screen is closed after it.
    void runScreen(std::function<void(Panel&)> step)
    {
        Shared_BankTransactions screen;
        // The step is moved into the handler, which runs later, while showModal() is waiting.
        then<Shared_BankTransactions>([step = std::move(step)](Shared_BankTransactions& shown) {
            step(shown.getPanel());
            shown.getDoneButton().fireAction();
        });
        (void)screen.showModal(nullptr);
    }
    // Chooses the account of that key in the account chooser.
    void chooseAccount(Panel& panel, const char16_t* key)
    {
        then<Shared_SearchDialog>([=](Shared_SearchDialog& dialog) {
            ASSERT_EQ(dialog.getGrid().findRow(u"identityaccountno", key, 1), 1);
            dialog.getOkButton().fireAction();
        });
        panel.getButton(Panel::kSelectAccountCommand).fireAction();
    }
    // Opens the chosen account and answers its password prompt with the text, or cancels it for
    // null.
    void openAccount(Panel& panel, const char16_t* key, const char16_t* password)
    {
        then<vokGetStringDialog>([password](vokGetStringDialog& prompt) {
            if (password) {
                prompt.getField().setText(password);
                prompt.onEnterKey();
            } else {
                prompt.onCancelKey();
            }
        });
        panel.openAccount(key);
    }
    // The index in the result is the row in the register, which selectRow() relies on. A row added
    // on the screen has no number yet and gives an empty string.
    static std::vector<std::string> shownNumbers(Panel& panel)
    {
        vokBankStatement& statement = panel.getRegister();
        std::vector<std::string> numbers;
        for (int row = 0; row < statement.getRowCount(); ++row) {
            vokString number;
            (void)statement.getCellText(row, vokBankStatement::kNumberColumn, number);
            numbers.push_back(number.toUtf8());
        }
        return numbers;
    }
    // Gives one string per row, with the columns joined by | in the order listed here. The filter
    // is the account's key, so a row the register leaves out, such as 109, is included. The
    // storedAt index used further down depends on this column order.
    std::vector<std::string> storedRows(const char16_t* account)
    {
        return rowsOf(u"bank_transactions", { u"transno", u"transdate", u"transtype", u"description", u"transamount", u"posted", u"paidto" },
            u"identityaccountno", account);
    }
    // Queues a click in the middle of a cell of the register; false when the cell is not shown.
    bool clickCell(Shared_BankTransactions& shown, int row, int column)
    {
        vokRect cell;
        if (shown.getPanel().getRegister().getCellRect(row, column, cell) != 1)
            return false;
        m_driver.clickClient(shown.getHandle(), cell.x + cell.width / 2, cell.y + cell.height / 2);
        return true;
    }
    // Queues a click on a cell, the text typed and a Tab that leaves the cell.
    bool typeInto(Shared_BankTransactions& shown, int row, int column, const char16_t* text)
    {
        if (!clickCell(shown, row, column))
            return false;
        m_driver.typeText(text);
        m_driver.pressKey(plat::VK_TAB);
        return true;
    }
    // Finds the row by the number it shows. When the register does not show that number the
    // selection is left alone and the result is false.
    bool selectRow(Panel& panel, const char* number)
    {
        std::vector<std::string> numbers = shownNumbers(panel);
        auto at = std::find(numbers.begin(), numbers.end(), number);
        if (at == numbers.end())
            return false;
        panel.getRegister().setSelectedRow(static_cast<int>(at - numbers.begin()));
        return true;
    }
};

TEST_P(BankTransactionsTest, WithoutAnAccountOnlyChoosingAndAddingCategoriesWork)
{
    REQUIRE_DATABASE();
    runScreen([&](Panel& panel) {
        EXPECT_EQ(windowText(*panel.getWindow()), "Bank Account Transactions");
        // Going through the command numbers checks the disabled buttons as well as the three
        // enabled ones.
        for (int command = 1; command <= 13; ++command) {
            if (command == 3)
                continue;
            SCOPED_TRACE(command);
            const bool enabled = command == Panel::kSelectAccountCommand || command == Panel::kSelectDatesCommand
                || command == Panel::kAddCategoryCommand;
            EXPECT_EQ(panel.getButton(command).isEnabled(), enabled ? 1 : 0);
        }
        EXPECT_EQ(panel.getFromDateField().getText().toUtf8(), "01/01/1900");
        EXPECT_EQ(panel.getToDateField().getText().toUtf8(), "12/31/2100");
        EXPECT_EQ(panel.getAccountNoField().isEnabled(), 0);
        EXPECT_EQ(panel.getRegister().getAccountNameText().toUtf8(), "Account Name");

        // The methods are called directly, past the buttons, so that the refusal comes from the
        // operation itself. The wording differs between the operations and is compared exactly.
        const std::pair<std::function<void()>, const char*> refusals[] = {
            { [&] { panel.retrieve(); }, "Warning: No account has been selected" },
            { [&] { panel.printAll(); }, "Error: No account is currently selected" },
            { [&] { panel.printCategoryTotals(); }, "Error: No account is currently selected" },
            { [&] { panel.deleteTransaction(); }, "Error: Not connected to a database" },
            { [&] { panel.editTransaction(); }, "Error: There was an error connecting to the database" },
            { [&] { panel.printByCategory(); }, "Error: There was an error connecting to the database" },
        };
        for (const auto& [operation, box] : refusals) {
            SCOPED_TRACE(box);
            m_boxes.clear();
            operation();
            EXPECT_EQ(boxes(), (std::vector<std::string> { box }));
        }
        // 1 is the success value: a register without rows is not a failed save.
        EXPECT_EQ(panel.saveTransactions(), 1) << "nothing to write";
    });
}

TEST_P(BankTransactionsTest, AnAccountWithoutPasswordIsRetrievedAtOnceOldestFirst)
{
    REQUIRE_DATABASE();
    runScreen([&](Panel& panel) {
        chooseAccount(panel, u"1");
        EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        EXPECT_EQ(panel.getAccountNoField().getText().toUtf8(), "111");
        EXPECT_EQ(panel.getIdentityAccountNo().toUtf8(), "1");
        // The rows are in date order: 1, 10 and 15 March. Row 109 of 11 March would stand between
        // 102 and 103 if it were listed.
        EXPECT_EQ(shownNumbers(panel), (std::vector<std::string> { "101", "102", "103" }));
        vokBankStatement& statement = panel.getRegister();
        EXPECT_EQ(statement.getBankNameText().toUtf8(), "First Bank");
        EXPECT_EQ(statement.getBankCityLine().toUtf8(), "Springfield, IL 62701");
        EXPECT_EQ(statement.getBankPhoneText().toUtf8(), "555-0100");
        EXPECT_EQ(statement.getAccountNameText().toUtf8(), "Station Store");
        // Account 1 has a city but no state or zip code in its account address. The line is city,
        // comma, blank, state, blank, zip, so both blanks remain at the end.
        EXPECT_EQ(statement.getAccountCityLine().toUtf8(), "Shelbyville,  ");
        EXPECT_EQ(statement.getAccountPhoneText().toUtf8(), "");
        EXPECT_EQ(statement.getFromDateText().toUtf8(), "01/01/1900");
        // The deposits of 100 and 50 less the withdrawal of 30 make 120. Row 102 is not posted, so
        // the posted balance is 100 - 30 = 70.
        EXPECT_DOUBLE_EQ(statement.getTotals().currentBalance, 120);
        EXPECT_DOUBLE_EQ(statement.getTotals().postedBalance, 70);
        for (int command : { 4, 5, 6, 7, 8, 9, 10, 11, 12 })
            EXPECT_EQ(panel.getButton(command).isEnabled(), 1) << command;
        panel.getButton(Panel::kPrintCheckCommand).fireAction();
        EXPECT_TRUE(boxes().empty()) << "Print Check does nothing";
    });
}

// Account 1 is open before each attempt, so that a refused or cancelled prompt can be seen to
// leave its number and its rows in place.
TEST_P(BankTransactionsTest, APasswordIsAskedEveryTimeAndComparedIgnoringCase)
{
    REQUIRE_DATABASE();
    struct Case {
        const char* name;
        const char16_t* key;
        const char16_t* typed; // null: the prompt is cancelled
        bool accepted;
    };
    // Apart from upper and lower case the text is compared whole: a trailing blank or a missing
    // last character is refused. The hashed password of account 2 and the plain one of account 3
    // follow the same rule.
    const Case cases[] = {
        { "as stored", u"2", u"Vault7", true },
        { "another case", u"2", u"vAULT7", true },
        { "a trailing blank", u"2", u"Vault7 ", false },
        { "wrong", u"2", u"Vault8", false },
        { "cancelled", u"2", nullptr, false },
        { "an older password kept as typed", u"3", u"old1", true },
        { "an older password, wrong", u"3", u"Old", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        runScreen([&](Panel& panel) {
            chooseAccount(panel, u"1");
            openAccount(panel, c.key, c.typed);
            // Cancelling the prompt is not a wrong password and brings up no message.
            const bool refused = !c.accepted && c.typed;
            EXPECT_EQ(boxes(), refused ? std::vector<std::string> { "Access denied!: Invalid password" } : std::vector<std::string> {});
            const std::string number = vokString(c.key).toUtf8();
            // Opening key 2 shows 222; after a refusal the field still reads 111.
            EXPECT_EQ(panel.getAccountNoField().getText().toUtf8(), c.accepted ? number + number + number : "111");
            if (!c.accepted) {
                EXPECT_EQ(shownNumbers(panel), (std::vector<std::string> { "101", "102", "103" })) << "the account stays";
            } else if (vokString(c.key).equals(u"2")) {
                EXPECT_EQ(shownNumbers(panel), (std::vector<std::string> { "201" }));
            }
        });
    }
}

// The number 222 belongs to two accounts here, so it does not identify one. Opening, Retrieve and
// adding a row have to go by identityaccountno; going by the number could bring up or write the
// other account's rows.
TEST_P(BankTransactionsTest, AccountsSharingANumberEachKeepTheirOwnRowsOnRetrieve)
{
    REQUIRE_DATABASE();
    // Account 5 carries the number of the password-guarded account 2.
    ASSERT_TRUE(addRow(db(), u"bank", { { u"identityaccountno", u"5" }, { u"accountno", u"222" }, { u"bankname", u"Twin Bank" }, { u"isActive", u"Y" } }));
    ASSERT_TRUE(addRow(db(), u"bank_transactions",
        { { u"identityaccountno", u"5" }, { u"transdate", u"20250302" }, { u"transno", u"501" },
            { u"transtype", u"D" }, { u"transamount", u"5" }, { u"posted", u"N" }, { u"description", u"Row 501" },
            { u"paidto", u"" }, { u"isActive", u"Y" } }));
    for (const char16_t* key : { u"5", u"2" }) {
        const bool twin = vokString(key).equals(u"5");
        SCOPED_TRACE(twin ? "the account without password" : "the account with password");
        m_boxes.clear();
        runScreen([&](Panel& panel) {
            chooseAccount(panel, u"1");
            // Account 5 has no password, so there is no prompt to answer.
            if (twin)
                panel.openAccount(key);
            else
                openAccount(panel, key, u"Vault7");
            const std::vector<std::string> own = twin ? std::vector<std::string> { "501" } : std::vector<std::string> { "201" };
            EXPECT_EQ(shownNumbers(panel), own);
            // Retrieve gets no key passed in and works from what the opening left in the panel,
            // which is where two accounts with one number could be mixed up.
            panel.getButton(Panel::kRetrieveCommand).fireAction();
            EXPECT_EQ(panel.getIdentityAccountNo().toUtf8(), vokString(key).toUtf8());
            EXPECT_EQ(shownNumbers(panel), own) << "Retrieve keeps the chosen account";
            // The deposit is written at once. The stored rows checked at the end show which
            // account's key it was given.
            panel.getButton(Panel::kAddDepositCommand).fireAction();
            EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        });
    }
    const std::string today = getTodayDate().toUtf8();
    // An added deposit has today's date, type D and the text Deposit, and is not posted; its
    // number, amount and payee are empty. Both accounts end up with their own old row and one such
    // deposit.
    EXPECT_EQ(storedRows(u"5"), sorted({ "501|20250302|D|Row 501|5|N|", "|" + today + "|D|Deposit||N|" }));
    EXPECT_EQ(storedRows(u"2"), sorted({ "201|20250305|W|Row 201|40|Y|", "|" + today + "|D|Deposit||N|" }));
}

TEST_P(BankTransactionsTest, AddedRowsAreWrittenWithTheAccountAtOnce)
{
    REQUIRE_DATABASE();
    const std::string today = getTodayDate().toUtf8();
    runScreen([&](Panel& panel) {
        chooseAccount(panel, u"1");
        panel.getButton(Panel::kAddDepositCommand).fireAction();
        // Rows count from 0, so the row added after the three retrieved ones is row 3.
        EXPECT_EQ(panel.getRegister().getSelectedRow(), 3);
        panel.getButton(Panel::kAddWithdrawalCommand).fireAction();
        EXPECT_EQ(shownNumbers(panel).size(), 5u);
        EXPECT_DOUBLE_EQ(panel.getRegister().getTotals().currentBalance, 120) << "empty amounts count 0";
        EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
    });
    // An added withdrawal is stored as type W with the text Debit. Row 109 keeps its values,
    // although the register does not list it.
    EXPECT_EQ(storedRows(u"1"),
        sorted({ "101|20250301|D|Row 101|100|Y|", "102|20250310|D|Row 102|50|N|", "103|20250315|W|Row 103|30|Y|",
            "109|20250311|D|Row 109|999|Y|", "|" + today + "|D|Deposit||N|", "|" + today + "|W|Debit||N|" }));
}

// Each added row is shown at once, selected and scrolled into view: the first one of an empty
// register too, and the last of more rows than the register shows.
TEST_P(BankTransactionsTest, AnAddedRowIsShownSelectedAtOnce)
{
    REQUIRE_DATABASE();
    ASSERT_TRUE(addRow(db(), u"bank", { { u"identityaccountno", u"5" }, { u"accountno", u"555" }, { u"bankname", u"New Bank" }, { u"isActive", u"Y" } }));
    // Being selected is not enough: the row must also lie between the first and the last visible
    // row, and its number cell must have a rectangle on the screen.
    auto shownSelected = [](vokBankStatement& statement, int row) {
        vokRect cell;
        return statement.getSelectedRow() == row && statement.getFirstVisibleRow() <= row
            && row <= statement.getLastVisibleRow() && statement.getCellRect(row, vokBankStatement::kNumberColumn, cell) == 1;
    };
    runScreen([&](Panel& panel) {
        vokBankStatement& statement = panel.getRegister();
        chooseAccount(panel, u"5");
        ASSERT_EQ(statement.getRowCount(), 0);
        panel.getButton(Panel::kAddDepositCommand).fireAction();
        ASSERT_EQ(statement.getRowCount(), 1);
        EXPECT_TRUE(shownSelected(statement, 0)) << "the first row of an empty register";
        // With the deposit above, these 39 presses make 40 rows, the last being row 39. Odd counts
        // add a withdrawal, even ones a deposit.
        for (int added = 1; added < 40; ++added)
            panel.getButton(added % 2 ? Panel::kAddWithdrawalCommand : Panel::kAddDepositCommand).fireAction();
        ASSERT_EQ(statement.getRowCount(), 40);
        // Guards the test itself: if 40 rows fitted into the register, the next check would not
        // show that it scrolls.
        EXPECT_GT(statement.getFirstVisibleRow(), 0) << "the register shows fewer rows than it has";
        EXPECT_TRUE(shownSelected(statement, 39)) << "the last of more rows than the register shows";
        EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
    });
    EXPECT_EQ(storedRows(u"5").size(), 40u);
}

TEST_P(BankTransactionsTest, ClicksAndTypingInTheRegisterReachTheTableAtOnce)
{
    REQUIRE_DATABASE();
    // Each step queues the next once the input of its own is queued.
    auto checkNumber = [&](Shared_BankTransactions& shown) {
        // The row is found by its date, since its number is what changes. Of account 1's rows only
        // 102 is dated 20250310; 109 is a day later.
        std::vector<std::string> numbers = columnOf(db(), u"bank_transactions", u"transno", u"transdate", u"20250310");
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_EQ(numbers[0], "77") << "typed over the number the click selected, stored once the Tab leaves the cell";
        // The Tab has moved the selection from the number to the posted column.
        EXPECT_EQ(shown.getPanel().getRegister().getSelectedColumn(), vokBankStatement::kPostedColumn);
        EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        shown.getDoneButton().fireAction();
    };
    auto typeNumber = [&](Shared_BankTransactions& shown) {
        EXPECT_EQ(valueOf(db(), u"bank_transactions", u"transno", u"101", u"posted"), "N") << "the click unticks it";
        // Row 101 no longer counts as posted, which leaves the withdrawal of 30: 70 - 100 = -30.
        EXPECT_DOUBLE_EQ(shown.getPanel().getRegister().getTotals().postedBalance, -30);
        ASSERT_TRUE(clickCell(shown, 1, vokBankStatement::kNumberColumn));
        m_driver.typeText(u"77");
        m_driver.pressKey(plat::VK_TAB);
        then<Shared_BankTransactions>(checkNumber);
    };
    Shared_BankTransactions screen;
    then<Shared_BankTransactions>([&](Shared_BankTransactions& shown) {
        chooseAccount(shown.getPanel(), u"1");
        ASSERT_TRUE(clickCell(shown, 0, vokBankStatement::kPostedColumn));
        then<Shared_BankTransactions>(typeNumber);
    });
    (void)screen.showModal(nullptr);
}

// Adding, deleting and retrieving move the selection while a cell's editor is open: what is typed
// next into the selected cell reaches the row that cell shows, not the row the editor was opened
// on.
TEST_P(BankTransactionsTest, TypingAfterAddDeleteOrRetrieveReachesTheRowShownSelected)
{
    REQUIRE_DATABASE();
    const vokString today = getTodayDate();
    // Read the steps from the bottom up: click row 0's amount, add a row and type 25, check,
    // delete row 102 and type X, check, open account 2 and type Z, check. Before each change a
    // click leaves an editor open on a row that is no longer the selected one after the change.
    auto checkRetrieved = [&](Shared_BankTransactions& shown) {
        // Where the letter lands in the text is left open; the old text must still be there beside
        // it.
        std::string description = valueOf(db(), u"bank_transactions", u"transno", u"201", u"description");
        EXPECT_NE(description.find("Row 201"), std::string::npos) << description;
        EXPECT_NE(description.find('Z'), std::string::npos) << "typed into the retrieved account's row";
        EXPECT_EQ(valueOf(db(), u"bank_transactions", u"transno", u"201", u"transamount"), "40");
        // Goes through the rows of both accounts: a Z in a second description would mean that
        // account 1's row was written as well.
        std::vector<std::string> descriptions = columnOf(db(), u"bank_transactions", u"description");
        EXPECT_EQ(std::count_if(descriptions.begin(), descriptions.end(),
                      [](const std::string& text) { return text.find('Z') != std::string::npos; }),
            1)
            << testing::PrintToString(descriptions);
        EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        shown.getDoneButton().fireAction();
    };
    auto retrieveAndType = [&](Shared_BankTransactions& shown) {
        // Account 2 asks its password; the editor stands on account 1's second row.
        then<vokGetStringDialog>([](vokGetStringDialog& prompt) {
            prompt.getField().setText(u"VAULT7");
            prompt.onEnterKey();
        });
        // Returns after the prompt has been answered, with account 2's single row already in the
        // register.
        shown.getPanel().openAccount(u"2");
        ASSERT_EQ(shownNumbers(shown.getPanel()), (std::vector<std::string> { "201" }));
        ASSERT_TRUE(typeInto(shown, 0, vokBankStatement::kDescriptionColumn, u"Z"));
        then<Shared_BankTransactions>(checkRetrieved);
    };
    auto checkDeleted = [&](Shared_BankTransactions& shown) {
        std::string description = valueOf(db(), u"bank_transactions", u"transno", u"103", u"description");
        EXPECT_NE(description.find("Row 103"), std::string::npos) << description;
        EXPECT_NE(description.find('X'), std::string::npos) << "typed into the row shown in place of the deleted one";
        // valueOf() gives "(none)" when no row matches, so 102 is gone from the table and not just
        // from the screen.
        EXPECT_EQ(valueOf(db(), u"bank_transactions", u"transno", u"102", u"transno"), "(none)");
        ASSERT_TRUE(clickCell(shown, 1, vokBankStatement::kDescriptionColumn));
        then<Shared_BankTransactions>(retrieveAndType);
    };
    auto deleteAndType = [&](Shared_BankTransactions& shown) {
        // The answer has to be ready before the press, because the question is asked and answered
        // inside fireAction().
        m_boxes.pushAnswer(plat::IDYES);
        shown.getPanel().getButton(Panel::kDeleteCommand).fireAction();
        // The third entry is the deposit added earlier in the run, which has no number.
        ASSERT_EQ(shownNumbers(shown.getPanel()), (std::vector<std::string> { "101", "103", "" }));
        // Row 1 was 102 and is now 103, so the X has to reach 103.
        ASSERT_TRUE(typeInto(shown, 1, vokBankStatement::kDescriptionColumn, u"X"));
        // Drops the deletion question, so that the check for no message boxes at the end of the
        // run sees just what comes later.
        m_boxes.clear();
        then<Shared_BankTransactions>(checkDeleted);
    };
    auto checkAdded = [&](Shared_BankTransactions& shown) {
        EXPECT_EQ(valueOf(db(), u"bank_transactions", u"transno", u"101", u"transamount"), "100")
            << "the row the editor was opened on keeps its amount";
        // The added row is picked out by today's date; the fixture's rows are dated March 2025.
        // One entry in the result also shows that the row was stored once.
        std::vector<std::string> added = columnOf(db(), u"bank_transactions", u"transamount", u"transdate", today.getBuffer());
        EXPECT_EQ(added, (std::vector<std::string> { "25" })) << "typed into the added row";
        // The editor stands on the second row's description; the deletion moves the next row up.
        ASSERT_TRUE(clickCell(shown, 1, vokBankStatement::kDescriptionColumn));
        then<Shared_BankTransactions>(deleteAndType);
    };
    auto addAndType = [&](Shared_BankTransactions& shown) {
        shown.getPanel().getButton(Panel::kAddDepositCommand).fireAction();
        // The editor was opened on row 0, while the selection is now on the new row 3.
        ASSERT_EQ(shown.getPanel().getRegister().getSelectedRow(), 3);
        ASSERT_TRUE(typeInto(shown, 3, vokBankStatement::kAmountColumn, u"25"));
        then<Shared_BankTransactions>(checkAdded);
    };
    Shared_BankTransactions screen;
    then<Shared_BankTransactions>([&](Shared_BankTransactions& shown) {
        chooseAccount(shown.getPanel(), u"1");
        ASSERT_TRUE(clickCell(shown, 0, vokBankStatement::kAmountColumn));
        then<Shared_BankTransactions>(addAndType);
    });
    (void)screen.showModal(nullptr);
}

// Edit writes the dialog's values into the row whose cell the editor stands on: what is typed
// into that cell next starts from them.
TEST_P(BankTransactionsTest, TypingAfterAnEditStartsFromTheValuesTheDialogWrote)
{
    REQUIRE_DATABASE();
    auto checkTyped = [&](Shared_BankTransactions& shown) {
        std::string description = valueOf(db(), u"bank_transactions", u"transno", u"101", u"description");
        EXPECT_NE(description.find("Changed"), std::string::npos) << description;
        EXPECT_NE(description.find('Q'), std::string::npos) << description;
        EXPECT_EQ(description.find("Row 101"), std::string::npos) << "the text from before the dialog";
        EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        shown.getDoneButton().fireAction();
    };
    auto editAndType = [&](Shared_BankTransactions& shown) {
        // Row 101 is a deposit, so Edit opens Shared_BankDeposit. The dialog's note is the
        // description of the row.
        then<Shared_BankDeposit>([](Shared_BankDeposit& dialog) {
            dialog.noteField.setText(u"Changed");
            dialog.getButton(Shared_BankEntryDialog::kOkCommand).fireAction();
        });
        shown.getPanel().getButton(Panel::kEditCommand).fireAction();
        ASSERT_EQ(valueOf(db(), u"bank_transactions", u"transno", u"101", u"description"), "Changed");
        // The selected cell is the one the dialog has just changed. An editor that kept the text
        // it was opened with would write "Row 101" back over "Changed" when the Tab leaves the
        // cell.
        ASSERT_TRUE(typeInto(shown, 0, vokBankStatement::kDescriptionColumn, u"Q"));
        then<Shared_BankTransactions>(checkTyped);
    };
    Shared_BankTransactions screen;
    then<Shared_BankTransactions>([&](Shared_BankTransactions& shown) {
        chooseAccount(shown.getPanel(), u"1");
        ASSERT_TRUE(clickCell(shown, 0, vokBankStatement::kDescriptionColumn));
        then<Shared_BankTransactions>(editAndType);
    });
    (void)screen.showModal(nullptr);
}

TEST_P(BankTransactionsTest, DeleteAsksFirstAndRemovesTheRowFromTheTable)
{
    REQUIRE_DATABASE();
    runScreen([&](Panel& panel) {
        chooseAccount(panel, u"1");
        ASSERT_TRUE(selectRow(panel, "102"));
        m_boxes.pushAnswer(plat::IDNO);
        panel.getButton(Panel::kDeleteCommand).fireAction();
        EXPECT_EQ(shownNumbers(panel).size(), 3u);
        // Selects the row again, so that the second press works on 102 whatever the declined
        // deletion left selected.
        ASSERT_TRUE(selectRow(panel, "102"));
        m_boxes.pushAnswer(plat::IDYES);
        panel.getButton(Panel::kDeleteCommand).fireAction();
        EXPECT_EQ(shownNumbers(panel), (std::vector<std::string> { "101", "103" }));
        // The question comes once per press, including the one answered with No.
        EXPECT_EQ(boxes(),
            (std::vector<std::string> { "Confirm Deletion: Are you sure you want to delete the selected transaction?",
                "Confirm Deletion: Are you sure you want to delete the selected transaction?" }));
    });
    EXPECT_EQ(valueOf(db(), u"bank_transactions", u"transno", u"102", u"transno"), "(none)");
    EXPECT_EQ(valueOf(db(), u"bank_transactions", u"transno", u"101", u"transno"), "101");
}

TEST_P(BankTransactionsTest, EditOpensTheDialogOfTheRowsTypeAndWritesWhatItAccepts)
{
    REQUIRE_DATABASE();
    struct Case {
        const char* name;
        const char* row;
        bool deposit;
        bool accept;
        const char* stored;
    };
    // The note becomes the description and the transaction number replaces transno; date, amount
    // and posted flag come back unchanged. The withdrawal also gets its payee. In the cancelled
    // case the same fields are filled, and none of that may reach the table.
    const Case cases[] = {
        { "a deposit", "101", true, true, "N-1|20250301|D|Changed|100|Y|" },
        { "a withdrawal", "103", false, true, "N-1|20250315|W|Changed|30|Y|Power Co" },
        { "cancelled", "103", false, false, "103|20250315|W|Row 103|30|Y|" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted case renumbers its row to N-1, and a later case could not find that row
        // under its old number. The table is therefore rebuilt with one deposit and one
        // withdrawal.
        ASSERT_TRUE(emptyTable(db(), u"bank_transactions"));
        ASSERT_TRUE(addRow(db(), u"bank_transactions",
            { { u"identityaccountno", u"1" }, { u"transdate", u"20250301" }, { u"transno", u"101" }, { u"transtype", u"D" },
                { u"transamount", u"100" }, { u"posted", u"Y" }, { u"description", u"Row 101" }, { u"paidto", u"" } }));
        ASSERT_TRUE(addRow(db(), u"bank_transactions",
            { { u"identityaccountno", u"1" }, { u"transdate", u"20250315" }, { u"transno", u"103" }, { u"transtype", u"W" },
                { u"transamount", u"30" }, { u"posted", u"Y" }, { u"description", u"Row 103" }, { u"paidto", u"" } }));
        runScreen([&](Panel& panel) {
            chooseAccount(panel, u"1");
            ASSERT_TRUE(selectRow(panel, c.row));
            // Takes the base class, so the same steps serve both dialogs. The handlers may refer
            // to it and to the panel's step by reference, because the press of Edit below returns
            // after the dialog has closed.
            auto fill = [&](Shared_BankEntryDialog& dialog) {
                EXPECT_EQ(dialog.noteField.getText().toUtf8(), std::string("Row ") + c.row);
                dialog.noteField.setText(u"Changed");
                dialog.transactionNumberField.setText(u"N-1");
                dialog.getButton(c.accept ? Shared_BankEntryDialog::kOkCommand : Shared_BankEntryDialog::kCancelCommand)
                    .fireAction();
            };
            if (c.deposit) {
                then<Shared_BankDeposit>(fill);
            } else {
                then<Shared_BankDebit>([&](Shared_BankDebit& dialog) {
                    // The payee has to be set first: fill() ends with the press of OK or Cancel.
                    dialog.payeeField.setText(u"Power Co");
                    fill(dialog);
                });
            }
            panel.getButton(Panel::kEditCommand).fireAction();
            EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        });
        std::vector<std::string> rows = storedRows(u"1");
        EXPECT_NE(std::find(rows.begin(), rows.end(), c.stored), rows.end()) << testing::PrintToString(rows);
    }
}

TEST_P(BankTransactionsTest, ADialogTextLongerThanItsColumnIsNamedAndNothingIsWrittenOneThatFitsIsKeptWhole)
{
    REQUIRE_DATABASE();
    struct Case {
        const char* row;
        bool deposit;
        // Picks the field under test. The lambdas in the table capture nothing, so they convert to
        // this plain function pointer.
        vokTextField* (*field)(Shared_BankEntryDialog&);
        int width; // of the column in table bank_transactions
        std::string shown;
        int storedAt; // in the stored row
    };
    // The cast to Shared_BankDebit holds because that case edits row 103, a withdrawal, for which
    // the debit dialog opens.
    const Case cases[] = {
        { "103", false, [](Shared_BankEntryDialog& d) { return &d.transactionNumberField; }, 20,
            "\"Transaction Number\"", 0 },
        { "103", false, [](Shared_BankEntryDialog& d) { return &static_cast<Shared_BankDebit&>(d).payeeField; }, 50,
            "\"Paid To\"", 6 },
        { "101", true, [](Shared_BankEntryDialog& d) { return &d.noteField; }, 60, "\"Note\"", 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        m_boxes.clear();
        // One character more than the column takes: 21 sevens for the transaction number.
        // substr(1) later drops one of them, which leaves the 20 that just fit.
        const std::u16string tooLong(static_cast<std::size_t>(c.width) + 1, u'7');
        const std::vector<std::string> before = storedRows(u"1");
        std::string transNo = c.row;
        runScreen([&](Panel& panel) {
            chooseAccount(panel, u"1");
            ASSERT_TRUE(selectRow(panel, c.row));
            auto fill = [&](Shared_BankEntryDialog& dialog) {
                // A debit without a payee would be refused for that instead of for its length. The
                // case that tests the payee overwrites this entry in the next statement.
                if (!c.deposit)
                    static_cast<Shared_BankDebit&>(dialog).payeeField.setText(u"Power Co");
                c.field(dialog)->setText(tooLong.c_str());
                dialog.getButton(Shared_BankEntryDialog::kOkCommand).fireAction();
                EXPECT_EQ(dialog.accepted, 0) << "the dialog stays with the entries";
                EXPECT_EQ(c.field(dialog)->getText().length(), c.width + 1);
                EXPECT_EQ(storedRows(u"1"), before) << "nothing is written";
                c.field(dialog)->setText(tooLong.substr(1).c_str());
                // Read before the OK that closes the dialog. The stored row is looked up under
                // this number afterwards: the 20 sevens in the first case, 103 and 101 in the
                // other two.
                transNo = dialog.transactionNumberField.getText().toUtf8();
                dialog.getButton(Shared_BankEntryDialog::kOkCommand).fireAction();
            };
            if (c.deposit)
                then<Shared_BankDeposit>(fill);
            else
                then<Shared_BankDebit>(fill);
            panel.getButton(Panel::kEditCommand).fireAction();
        });
        // One message in all: the first OK brought it up, and the OK with the shortened text went
        // through without another.
        EXPECT_EQ(boxes(),
            (std::vector<std::string> { "Invalid entry: The field " + c.shown + " takes a text of at most "
                + std::to_string(c.width) + " characters." }));
        // The names stand in the same order as in storedRows(), and storedAt is the index: 0 is
        // the number, 3 the description, 6 the payee.
        std::vector<std::string> stored = columnOf(db(), u"bank_transactions",
            std::vector<const char16_t*> { u"transno", u"transdate", u"transtype", u"description", u"transamount", u"posted",
                u"paidto" }[static_cast<std::size_t>(c.storedAt)],
            u"transno", vokString::fromUtf8(transNo).getBuffer());
        EXPECT_EQ(stored, (std::vector<std::string> { vokString(tooLong.substr(1).c_str()).toUtf8() }))
            << "the text that fits is stored whole";
        // The next case edits the row under its number again.
        if (c.storedAt == 0) {
            ASSERT_TRUE(setColumn(db(), u"bank_transactions", u"transno", vokString(tooLong.substr(1).c_str()).getBuffer(),
                u"transno", u"103"));
        }
    }
}

TEST_P(BankTransactionsTest, ADeactivatedAccountCannotBeRetrievedAgain)
{
    REQUIRE_DATABASE();
    runScreen([&](Panel& panel) {
        chooseAccount(panel, u"1");
        // Changes the table behind the open screen, which still has the account loaded. Retrieve
        // has to read the account again to notice.
        ASSERT_TRUE(setColumn(db(), u"bank", u"accountno", u"111", u"isActive", u"N"));
        panel.getButton(Panel::kRetrieveCommand).fireAction();
        EXPECT_EQ(panel.getRegister().getRowCount(), 0);
        const RegisterTotals& totals = panel.getRegister().getTotals();
        EXPECT_EQ(std::vector<double>({ totals.totalDeposits, totals.totalWithdrawals, totals.currentBalance, totals.postedBalance }),
            std::vector<double>(4, 0.0))
            << "no balances of the rows no longer shown";
        // The failed Retrieve has also given up the chosen account, so printing answers as if none
        // had been chosen.
        panel.getButton(Panel::kPrintAllCommand).fireAction();
        EXPECT_EQ(boxes(),
            (std::vector<std::string> { "Error: Unable to retrieve selected account", "Error: No account is currently selected" }));
    });
}

// An account or its transactions that cannot be read are said, and the register shows no rows.
TEST_P(BankTransactionsTest, AnAccountOrItsTransactionsThatCannotBeReadAreSaid)
{
    REQUIRE_DATABASE();
    struct Case {
        const char* name;
        bool chosenFirst; // the account chosen, and its rows shown, before the press
        int refused; // the look-up of the press that is refused
        std::function<void(Panel&)> press;
        const char* box;
    };
    // The refused number counts the look-ups made from the press on. A read added or removed ahead
    // of the one that is meant to fail shifts it, as with the 4 below.
    const Case cases[] = {
        { "the account at its opening", false, 1, [](Panel& panel) { panel.openAccount(u"1"); },
            "Database Error: The account could not be read.\n\nTable bank cannot be read." },
        // A retrieval reads the account, then the date order of each of its two dates, then the
        // transactions.
        { "the transactions at a retrieval", true, 4,
            [](Panel& panel) { panel.getButton(Panel::kRetrieveCommand).fireAction(); },
            "Unable to retrieve account information: Table bank_transactions cannot be read." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runScreen([&](Panel& panel) {
            if (c.chosenFirst) {
                chooseAccount(panel, u"1");
                // There must be rows at first, or the empty register at the end would prove
                // nothing for this case.
                ASSERT_GT(panel.getRegister().getRowCount(), 0);
            }
            m_boxes.clear();
            // Set right before the press, so that the look-ups made while the account was chosen
            // do not count.
            m_database->refuseLookUp(c.refused);
            c.press(panel);
            // 0 ends the refusal. lookUpRefused() still tells that one took place, which catches a
            // number higher than the look-ups the press makes.
            m_database->refuseLookUp(0);
            EXPECT_TRUE(m_database->lookUpRefused());
            EXPECT_EQ(boxes(), (std::vector<std::string> { c.box }));
            EXPECT_EQ(panel.getRegister().getRowCount(), 0);
        });
    }
}

TEST_P(BankTransactionsTest, AFailedSaveShowsTheReasonAndKeepsTheNewRow)
{
    REQUIRE_DATABASE();
    runScreen([&](Panel& panel) {
        chooseAccount(panel, u"1");
        {
            // Writes to bank_transactions fail while this object exists. The block ends its life,
            // so the save further down goes through.
            setup_test::WriteFault fault(*m_database, "bank_transactions");
            panel.getButton(Panel::kAddDepositCommand).fireAction();
            ASSERT_EQ(m_boxes.asked().size(), 1u) << testing::PrintToString(boxes());
            EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Database Error");
            EXPECT_GT(m_boxes.asked()[0].text.size(), 0u) << "the database's reason";
            EXPECT_EQ(shownNumbers(panel).size(), 4u) << "the new row stays on the screen";
        }
        // The four stored rows are 101, 102, 103 and 109, as before the press. The fourth row on
        // the screen is the new deposit, since 109 is not listed there.
        EXPECT_EQ(storedRows(u"1").size(), 4u) << "nothing was written";
        EXPECT_EQ(panel.saveTransactions(), 1);
    });
    EXPECT_EQ(storedRows(u"1").size(), 5u) << "the kept row is written at the next save";
}

TEST_P(BankTransactionsTest, ARefusedDeletionShowsTheReasonAndIsWrittenAtTheNextSave)
{
    REQUIRE_DATABASE();
    runScreen([&](Panel& panel) {
        chooseAccount(panel, u"1");
        ASSERT_TRUE(selectRow(panel, "102"));
        {
            setup_test::WriteFault fault(*m_database, "bank_transactions");
            m_boxes.pushAnswer(plat::IDYES);
            panel.getButton(Panel::kDeleteCommand).fireAction();
            // The question is at index 0 and the database's error at index 1.
            ASSERT_EQ(m_boxes.asked().size(), 2u) << testing::PrintToString(boxes());
            EXPECT_EQ(vokString(m_boxes.asked()[1].caption.c_str()).toUtf8(), "Database Error");
            EXPECT_GT(m_boxes.asked()[1].text.size(), 0u) << "the database's reason";
        }
        EXPECT_EQ(valueOf(db(), u"bank_transactions", u"transno", u"102", u"transno"), "102") << "still in the table";
        EXPECT_EQ(shownNumbers(panel), (std::vector<std::string> { "101", "103" })) << "the deletion is kept pending";
        // Until now screen and table differ: 102 is gone from the one and still in the other. This
        // save carries out the pending deletion, without asking again.
        EXPECT_EQ(panel.saveTransactions(), 1);
    });
    EXPECT_EQ(valueOf(db(), u"bank_transactions", u"transno", u"102", u"transno"), "(none)");
    // Rows 101, 103 and the unlisted 109 remain.
    EXPECT_EQ(storedRows(u"1").size(), 3u);
}

TEST_P(BankTransactionsTest, RetrieveTakesTheRangeOfTheDateFields)
{
    REQUIRE_DATABASE();
    runScreen([&](Panel& panel) {
        chooseAccount(panel, u"1");
        // The range leaves out row 101 of 1 March. Setting the texts retrieves nothing by itself,
        // so the three rows stay until the button is pressed.
        panel.getFromDateField().setText(u"03/05/2025");
        panel.getToDateField().setText(u"03/31/2025");
        EXPECT_EQ(shownNumbers(panel).size(), 3u) << "until Retrieve";
        panel.getButton(Panel::kRetrieveCommand).fireAction();
        EXPECT_EQ(shownNumbers(panel), (std::vector<std::string> { "102", "103" }));
        EXPECT_EQ(panel.getRegister().getFromDateText().toUtf8(), "03/05/2025");
        // The balance covers the retrieved rows: 50 from row 102 less 30 from row 103 makes 20.
        EXPECT_DOUBLE_EQ(panel.getRegister().getTotals().currentBalance, 20);
        EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
    });
}

// The widest range is written in the general setup's date order, so that every order retrieves
// all of the account's rows.
// Before an account is chosen the register reads as a form still to fill: its title names the
// range the panel shows, and its header names its first line instead of a made-up number.
TEST_P(BankTransactionsTest, BeforeAnAccountTheRegisterNamesTheRangeShownAndNoAccountNumber)
{
    REQUIRE_DATABASE();
    ScreenTextFolder screen;
    std::vector<std::string> texts;
    runScreen([&](Panel& panel) {
        // The texts are copied while the window is open and compared after it has closed.
        for (const ShownText& text : screen.window(panel.getWindow()->getHandle()).texts)
            texts.push_back(trimmed(text.text));
    });
    // Compares whole trimmed texts, not parts of them, so a title with another range does not
    // pass.
    auto shows = [&texts](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(shows("Transactions made between 01/01/1900 and 12/31/2100"));
    EXPECT_TRUE(shows("Account Number"));
    EXPECT_FALSE(shows("1234567890"));
    // The title would read like this with two empty dates.
    EXPECT_FALSE(shows("Transactions made between  and"));
}

TEST_P(BankTransactionsTest, TheDefaultRangeFollowsTheDateOrder)
{
    REQUIRE_DATABASE();
    struct Case {
        const char16_t* order[3];
        const char* from;
        const char* to;
    };
    // The range runs from 1 January 1900 to 31 December 2100. Its start reads the same with the
    // day or the month first; the end tells the two apart, 31/12/2100 against 12/31/2100.
    const Case cases[] = {
        { { u"MONTH", u"DAY", u"YEAR" }, "01/01/1900", "12/31/2100" },
        { { u"YEAR", u"MONTH", u"DAY" }, "1900/01/01", "2100/12/31" },
        { { u"DAY", u"MONTH", u"YEAR" }, "01/01/1900", "31/12/2100" },
        { { u"YEAR", u"DAY", u"MONTH" }, "1900/01/01", "2100/31/12" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // The order of the date parts comes from this replaceable source, which fills in the
        // first, second and third part. It outlasts the screen, so the previous source is kept and
        // put back at the end of the case; otherwise later tests would run with this order.
        DateFieldOrderSource previous = setDateFieldOrderSource([&c](vokString& a, vokString& b, vokString& d) {
            a = c.order[0];
            b = c.order[1];
            d = c.order[2];
        });
        runScreen([&](Panel& panel) {
            EXPECT_EQ(panel.getFromDateField().getText().toUtf8(), c.from);
            EXPECT_EQ(panel.getToDateField().getText().toUtf8(), c.to);
            chooseAccount(panel, u"1");
            // Choosing the account reads the two fields back in the same order. With the day
            // first, 12/31/2100 would have a month 31.
            EXPECT_EQ(shownNumbers(panel), (std::vector<std::string> { "101", "102", "103" }));
            EXPECT_DOUBLE_EQ(panel.getRegister().getTotals().currentBalance, 120);
        });
        (void)setDateFieldOrderSource(std::move(previous));
    }
    EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
}

TEST_P(BankTransactionsTest, CategoriesAndDatesCanBeChosenBeforeAnAccount)
{
    REQUIRE_DATABASE();
    runScreen([&](Panel& panel) {
        then<vokGetStringDialog>([](vokGetStringDialog& prompt) {
            prompt.getField().setText(u"Rent");
            prompt.onEnterKey();
        });
        panel.getButton(Panel::kAddCategoryCommand).fireAction();
        // Rent is the sole choice, and its number 21 is the counter's 20 plus 1. The choices are
        // asked for row 0 although the register has no rows yet.
        std::vector<CPairValue> choices;
        ASSERT_EQ(panel.getRegister().getCellChoices(0, vokBankStatement::kCategoryColumn, choices), 1);
        ASSERT_EQ(choices.size(), 1u);
        EXPECT_EQ(choices[0].text.toUtf8() + "=" + choices[0].value.toUtf8(), "Rent=21");

        // Cancel must leave the field as it was; the second dialog is then accepted with the range
        // it proposes.
        then<vokGetDateRangeDialog>([](vokGetDateRangeDialog& dialog) { dialog.onCancelKey(); });
        panel.getButton(Panel::kSelectDatesCommand).fireAction();
        EXPECT_EQ(panel.getFromDateField().getText().toUtf8(), "01/01/1900");
        vokString start;
        then<vokGetDateRangeDialog>([&](vokGetDateRangeDialog& dialog) {
            // Read before Enter closes the dialog. The start date is formatted for display before
            // it is compared with the field.
            start = dialog.getStartText();
            dialog.onEnterKey();
        });
        panel.getButton(Panel::kSelectDatesCommand).fireAction();
        EXPECT_EQ(panel.getFromDateField().getText().toUtf8(), formatDisplayDate(start).toUtf8());
        EXPECT_EQ(panel.getRegister().getFromDateText().toUtf8(), "01/01/1900")
            << "the register's title keeps the range it was built with until Retrieve";
    });
}

TEST_P(BankTransactionsTest, PrintAllPrintsTheRetrievedRows)
{
    REQUIRE_DATABASE();
    runScreen([&](Panel& panel) {
        chooseAccount(panel, u"1");
        // Has to exist before the press, so that the printed text can be read from it afterwards.
        PrintFolder printed;
        panel.getButton(Panel::kPrintAllCommand).fireAction();
        const std::string text = printed.text();
        // 120.00 is the current balance of the three rows, 100 + 50 - 30.
        for (const char* part : { "Row 101", "Row 102", "Row 103", "Account#: 111", "120.00" })
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n"
                                                          << text;
        EXPECT_EQ(text.find("Row 109"), std::string::npos);
    });
}

// Runs the tests of the fixture once for each engine that allEngines() returns; engineName
// supplies the last part of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, BankTransactionsTest, testing::ValuesIn(allEngines()), engineName);

}
