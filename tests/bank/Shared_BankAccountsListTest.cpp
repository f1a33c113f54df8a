/*
 * Works the bank accounts list through its buttons on a seeded database and compares the grid and
 * table bank with what should be there. Each test acts in a step inside the list's modal loop and
 * from there queues further steps for the password prompt and the account form, which the next
 * button press opens. Order matters: the prompt's step goes before the form's, and answers to
 * message boxes go before the press that raises them. Added and modified accounts stay in the grid
 * until OK or Delete saves them.
 */
#include "bank/Shared_BankAccountsList.h"

#include "BankTestSupport.h"
#include "bank/BankPassword.h"
#include "bank/Shared_AccountInformation.h"
#include "support/SetupScreenSupport.h"
#include "widgets/vokGetStringDialog.h"

#include <algorithm>
#include <optional>

namespace {

constexpr char16_t kSaveQuestion[] = u"Do you wish to save the changes?";

class BankAccountsListTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        // Without a usable database there is nothing to seed; REQUIRE_DATABASE at the head of each
        // test deals with that case.
        if (!m_database->ok())
            return;
        // The counter stands at 40, so the first account added in a test gets 41 and the second
        // 42.
        ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYACCOUNTNO", u"keyvalue", u"40"));
        // This account has its password as plain text in userpassword and no hash, the older form
        // that a save has to convert.
        ASSERT_TRUE(addRow(db(), u"bank",
            { { u"identityaccountno", u"1" }, { u"accountno", u"111" }, { u"bankname", u"First Bank" },
                { u"accounttype", u"CHK" }, { u"accountname", u"Station" }, { u"telephone", u"555-0100" },
                { u"accountdate", u"20200101" }, { u"userpassword", u"secret" }, { u"isActive", u"Y" } }));
        // An inactive account, there to show that the list leaves it out and that saving does not
        // touch it.
        ASSERT_TRUE(addRow(db(), u"bank",
            { { u"identityaccountno", u"2" }, { u"accountno", u"222" }, { u"bankname", u"Closed Bank" }, { u"isActive", u"N" } }));
    }

    // Queues the detail dialog's next run: the fields typed (the password left as shown for
    // null), then OK or Cancel.
    void detail(const char16_t* accountNumber, const char16_t* password, bool accept = true)
    {
        // The captures are copies because the step runs after detail has returned. The password is
        // noted first, before the step can type over it.
        then<Shared_AccountInformation>([=, this](Shared_AccountInformation& dialog) {
            m_passwordShown = dialog.getPassword().getText().toUtf8();
            dialog.getAccountNumber().setText(accountNumber);
            dialog.getBankName().setText(u"Main Street Bank");
            dialog.getAccountName().setText(u"Station Store");
            if (password)
                dialog.getPassword().setText(password);
            // Unticked, so an account accepted through this helper is stored as SAV, even one that
            // was CHK.
            dialog.getCheckingBox().setChecked(0);
            (accept ? dialog.getOkButton() : dialog.getCancelButton()).fireAction();
        });
    }
    // Queues the answer to the account's password prompt: the text, or Cancel for null.
    void answerPassword(const char16_t* typed)
    {
        then<vokGetStringDialog>([this, typed](vokGetStringDialog& prompt) {
            if (typed) {
                prompt.getField().setText(typed);
                prompt.onEnterKey();
            } else {
                prompt.onCancelKey();
            }
            // The prompt's run ends at the next message, before the next step.
            if (auto* list = topWindow<Shared_BankAccountsList>())
                (void)plat::PostMessageW(list->getHandle(), plat::WM_NULL, 0, 0);
        });
    }
    std::string m_passwordShown;
    // Reads the grid, not the table, so accounts added but not yet saved are included.
    static std::vector<std::string> listed(Shared_BankAccountsList& list)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < list.getGrid().getRowCount(); ++row) {
            vokString number;
            (void)list.getGrid().getCellValue(row, u"accountno", number);
            rows.push_back(number.toUtf8());
        }
        return rows;
    }
    // Reads the table, so a change still pending in the grid does not show. An account number that
    // no row has gives "(none)".
    std::string stored(const char16_t* account, const char16_t* column)
    {
        return valueOf(db(), u"bank", u"accountno", account, column);
    }
    // The step must be queued first, because showModal returns only after the list has closed. For
    // the same reason a step may capture the test's locals by reference, but it has to end by
    // closing the list.
    void runList(std::function<void(Shared_BankAccountsList&)> step)
    {
        Shared_BankAccountsList list;
        then<Shared_BankAccountsList>(std::move(step));
        (void)list.showModal(nullptr);
    }
};

TEST_P(BankAccountsListTest, AddAndModifyWaitForOkAndStoreThePasswordOnlyAsItsHash)
{
    REQUIRE_DATABASE();
    runList([&](Shared_BankAccountsList& list) {
        EXPECT_EQ(windowText(list), "Bank Accounts");
        EXPECT_EQ(listed(list), (std::vector<std::string> { "111" })) << "only active accounts";

        // The press runs the form modally and returns after the queued step has closed it, so the
        // checks that follow already see the outcome.
        detail(u"999", u"pw", false);
        list.getButton(Shared_BankAccountsList::kAddCommand).fireAction();
        EXPECT_EQ(listed(list), (std::vector<std::string> { "111" })) << "Cancel adds nothing";
        EXPECT_FALSE(list.getGrid().isModified());

        // The spaces are typed on purpose: the account appears in the list and the table as 333.
        detail(u" 333 ", u"Vault7");
        list.getButton(Shared_BankAccountsList::kAddCommand).fireAction();
        EXPECT_EQ(listed(list), (std::vector<std::string> { "111", "333" }));
        int row = -1;
        EXPECT_EQ(list.getGrid().getCurrentRow(row), 1);
        EXPECT_EQ(row, 1) << "the new row is selected";
        EXPECT_EQ(stored(u"333", u"accountno"), "(none)") << "nothing is saved before OK";

        // The older account: its password as typed by an earlier version becomes a hash.
        ASSERT_EQ(list.getGrid().findRow(u"accountno", u"111", 1), 1);
        answerPassword(u"secret");
        detail(u"111", nullptr);
        list.getButton(Shared_BankAccountsList::kModifyCommand).fireAction();
        EXPECT_EQ(m_passwordShown, "secret") << "the form starts with the password typed to open it";

        m_boxes.pushAnswer(plat::IDYES);
        list.getButton(Shared_BankAccountsList::kOkCommand).fireAction();
    });
    // The save question has no caption, which leaves only the separator in front of its text.
    EXPECT_EQ(boxes(), (std::vector<std::string> { std::string(": ") + vokString(kSaveQuestion).toUtf8() }));
    // The new account has 41, so the Add that was cancelled used up no number. Account 111 keeps
    // the telephone and date that the step did not type, and its userpassword is now empty: the
    // plain text has gone and only the hash remains.
    EXPECT_EQ(rowsOf(u"bank", { u"identityaccountno", u"accountno", u"bankname", u"accountname", u"accounttype", u"telephone",
                                   u"accountdate", u"userpassword", u"isActive" }),
        sorted({ "1|111|Main Street Bank|Station Store|SAV|555-0100|20200101||Y", "2|222|Closed Bank||||||N",
            "41|333|Main Street Bank|Station Store|SAV||||Y" }));
    // Both hashes are checked with the password in other letter case, since a match ignores case.
    EXPECT_EQ(bankPasswordMatches(vokString::fromUtf8(stored(u"333", u"passwordhash")), u"vault7"), 1);
    EXPECT_EQ(bankPasswordMatches(vokString::fromUtf8(stored(u"111", u"passwordhash")), u"SECRET"), 1);
}

TEST_P(BankAccountsListTest, ATextLongerThanItsColumnIsNamedAndNothingIsWrittenOneThatFitsIsKeptWhole)
{
    REQUIRE_DATABASE();
    using Field = vokTextField& (Shared_AccountInformation::*)();
    struct Case {
        const char16_t* column;
        Field field;
        int width; // of the column in table bank
        std::string shown;
    };
    // Every case has its own width, so a refusal can be tied to its column by the number in the
    // message as well as by the name.
    const Case cases[] = {
        { u"accountno", &Shared_AccountInformation::getAccountNumber, 25, "\"Account Number\"" },
        { u"accountname", &Shared_AccountInformation::getAccountName, 50, "\"Account Name\"" },
        { u"bankname", &Shared_AccountInformation::getBankName, 40, "\"Bank Name\"" },
        { u"accountaddress", &Shared_AccountInformation::getAccountAddress, 60, "\"Account Address\"" },
        { u"city", &Shared_AccountInformation::getBankCity, 35, "\"Bank City\"" },
    };
    std::vector<std::string> shown;
    std::vector<std::string> expected;
    runList([&](Shared_BankAccountsList& list) {
        for (std::size_t index = 0; index < std::size(cases); ++index) {
            const Case& c = cases[index];
            // One character over the limit, in a letter of its own for each case: the account
            // number gets 26 times a, the account name 51 times b.
            const std::u16string tooLong(static_cast<std::size_t>(c.width) + 1, static_cast<char16_t>(u'a' + index));
            // Capturing by reference is sound here because the press of Add below returns only
            // after this step has run, while c and tooLong still exist.
            then<Shared_AccountInformation>([&](Shared_AccountInformation& dialog) {
                // Gives the accounts different numbers, 501 to 504. In the first case the number
                // is itself the field under test and is replaced by the long text.
                dialog.getAccountNumber().setText(vokString(static_cast<int>(500 + index)));
                dialog.getBankName().setText(u"Main Street Bank");
                dialog.getAccountName().setText(u"Station Store");
                dialog.getPassword().setText(u"pw");
                (dialog.*c.field)().setText(tooLong.c_str());
                // Leaves only the refusal of this case for boxes() to return.
                m_boxes.clear();
                dialog.getOkButton().fireAction();
                EXPECT_EQ(dialog.accepted, 0) << "the dialog stays with the entries";
                EXPECT_EQ((dialog.*c.field)().getText().length(), c.width + 1);
                for (const std::string& box : boxes())
                    shown.push_back(box);
                (dialog.*c.field)().setText(tooLong.substr(1).c_str());
                // The text now has exactly the column's width, 25 of 25 for the account number,
                // and this second OK closes the form.
                dialog.getOkButton().fireAction();
            });
            list.getButton(Shared_BankAccountsList::kAddCommand).fireAction();
            expected.push_back(vokString(c.column).toUtf8() + "=" + vokString(tooLong.substr(1).c_str()).toUtf8());
        }
        // The five accounts are still pending, so one Yes saves them together.
        m_boxes.pushAnswer(plat::IDYES);
        list.getButton(Shared_BankAccountsList::kOkCommand).fireAction();
    });
    std::vector<std::string> refused;
    for (const Case& c : cases)
        refused.push_back(
            "Invalid entry: The field " + c.shown + " takes a text of at most " + std::to_string(c.width) + " characters.");
    EXPECT_EQ(shown, refused);
    std::vector<std::string> stored;
    for (const std::string& row :
        rowsOf(u"bank", { u"accountno", u"accountname", u"bankname", u"accountaddress", u"city" })) {
        std::size_t start = 0;
        for (const Case& c : cases) {
            // The last field has no separator after it and find gives npos, which min brings back
            // to the end of the row.
            const std::size_t end = std::min(row.find('|', start), row.size());
            // Picks out only texts that fill their column. The others are shorter, such as Station
            // Store with 13 characters of 50, so five texts should remain.
            if (end - start == static_cast<std::size_t>(c.width))
                stored.push_back(vokString(c.column).toUtf8() + "=" + row.substr(start, end - start));
            start = end + 1;
        }
    }
    // Both lists are sorted because rowsOf returns the rows in text order, not in the order they
    // were entered.
    std::sort(stored.begin(), stored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected) << "each text that fits its column is stored whole, and no longer one is stored cut";
}

TEST_P(BankAccountsListTest, OkWithNoDropsTheChangesAndDeleteSavesThemWithTheDeactivatedRow)
{
    REQUIRE_DATABASE();
    runList([&](Shared_BankAccountsList& list) {
        detail(u"333", u"pw");
        list.getButton(Shared_BankAccountsList::kAddCommand).fireAction();
        m_boxes.pushAnswer(plat::IDNO);
        list.getButton(Shared_BankAccountsList::kOkCommand).fireAction();
    });
    EXPECT_EQ(stored(u"333", u"accountno"), "(none)");

    m_boxes.clear();
    runList([&](Shared_BankAccountsList& list) {
        detail(u"444", u"pw");
        list.getButton(Shared_BankAccountsList::kAddCommand).fireAction();
        ASSERT_EQ(list.getGrid().findRow(u"accountno", u"111", 1), 1);
        // After No the password is not asked for, so no step is queued for the prompt.
        m_boxes.pushAnswer(plat::IDNO);
        list.getButton(Shared_BankAccountsList::kDeleteCommand).fireAction();
        EXPECT_EQ(listed(list), (std::vector<std::string> { "111", "444" })) << "No deletes nothing";
        // The confirmation comes first and the prompt second; both need their answer ready before
        // the press.
        m_boxes.pushAnswer(plat::IDYES);
        answerPassword(u"secret");
        list.getButton(Shared_BankAccountsList::kDeleteCommand).fireAction();
        EXPECT_EQ(listed(list), (std::vector<std::string> { "444" }));
        // Delete has saved the whole grid, the added 444 included, so the OK that follows finds
        // nothing to save and asks no question.
        EXPECT_FALSE(list.getGrid().isModified());
        list.getButton(Shared_BankAccountsList::kOkCommand).fireAction();
    });
    EXPECT_EQ(boxes().size(), 2u) << "two confirmations, no save question: " << testing::PrintToString(boxes());
    EXPECT_EQ(stored(u"111", u"isActive"), "N");
    // Account 333 took 41 when it was added, although No then dropped it. Numbers are drawn at
    // Add, not at the save, and a dropped one is not used again.
    EXPECT_EQ(stored(u"444", u"identityaccountno"), "42");

    // An empty list: Modify and Delete change nothing.
    m_boxes.clear();
    // 444 was the last active account; with it deactivated the list opens empty.
    ASSERT_TRUE(setColumn(db(), u"bank", u"accountno", u"444", u"isActive", u"N"));
    runList([&](Shared_BankAccountsList& list) {
        EXPECT_EQ(list.getGrid().getRowCount(), 0);
        list.getButton(Shared_BankAccountsList::kModifyCommand).fireAction();
        // The three presses together may raise one box only. With no change pending, OK closes
        // without its question.
        m_boxes.pushAnswer(plat::IDYES);
        list.getButton(Shared_BankAccountsList::kDeleteCommand).fireAction();
        list.getButton(Shared_BankAccountsList::kOkCommand).fireAction();
    });
    EXPECT_EQ(boxes().size(), 1u) << testing::PrintToString(boxes());
}

TEST_P(BankAccountsListTest, AFailedSaveShowsTheReasonAndKeepsTheChanges)
{
    REQUIRE_DATABASE();
    // Declared outside the step so that the step can put the fault in place and lift it again
    // while the list stays open.
    std::optional<setup_test::WriteFault> fault;
    runList([&](Shared_BankAccountsList& list) {
        ASSERT_EQ(list.getGrid().findRow(u"accountno", u"111", 1), 1);
        answerPassword(u"secret");
        detail(u"112", u"pw");
        list.getButton(Shared_BankAccountsList::kModifyCommand).fireAction();
        // Comes after the list has read its rows and the change is in the grid, so only the save
        // runs into it.
        fault.emplace(*m_database, "bank");
        m_boxes.pushAnswer(plat::IDYES);
        list.getButton(Shared_BankAccountsList::kOkCommand).fireAction();
        // The first box is the save question, the second the error; both must be there before the
        // second is indexed.
        ASSERT_EQ(m_boxes.asked().size(), 2u) << testing::PrintToString(boxes());
        EXPECT_EQ(vokString(m_boxes.asked()[1].caption.c_str()).toUtf8(), "Error saving record(s)");
        std::string text = vokString(m_boxes.asked()[1].text.c_str()).toUtf8();
        // A search from the back that may start only at 0 finds the text only as a prefix.
        EXPECT_EQ(text.rfind("Error saving changes\n\n", 0), 0u) << text;
        EXPECT_GT(text.size(), std::string("Error saving changes\n\n").size()) << "the database's reason follows";
        EXPECT_EQ(topWindow<Shared_BankAccountsList>(), &list) << "the list stays open";
        EXPECT_TRUE(list.getGrid().isModified());
        EXPECT_EQ(listed(list), (std::vector<std::string> { "112" }));

        // The fault has to be gone before OK is pressed again. Nothing is entered a second time:
        // the save takes the change that the grid has kept.
        fault.reset();
        m_boxes.clear();
        m_boxes.pushAnswer(plat::IDYES);
        list.getButton(Shared_BankAccountsList::kOkCommand).fireAction();
    });
    // The number is still 1, so the row was updated under its new account number and not added as
    // another.
    EXPECT_EQ(stored(u"112", u"identityaccountno"), "1") << "the kept change is saved once the row is free";
}

// The password of an account is changed or removed only after the current one was typed; a
// wrong one or Cancel opens no form. A password of blanks is none, after the warning.
TEST_P(BankAccountsListTest, ThePasswordChangesOnlyForOneWhoTypesTheCurrentOne)
{
    REQUIRE_DATABASE();
    vokString hash;
    ASSERT_EQ(hashBankPassword(u"Vault7", hash), 1);
    const std::string noPassword = "Warning!!!: You did not enter a password for this account, this will leave this "
                                   "account accessible to everyone. Do you want to assign it a password?";
    struct Case {
        const char* name;
        const char16_t* typed; // at the prompt; null cancels it
        const char16_t* fresh; // in the form; null leaves it
        int answer; // to the question for no password; 0 for none
        std::vector<std::string> boxes;
        const char* matches; // what the stored hash takes afterwards; "" for no password
    };
    const Case cases[] = {
        { "Cancel at the prompt", nullptr, u"Other1", 0, {}, "vault7" },
        { "a wrong password", u"Vault8", u"Other1", 0, { "Access denied!: Invalid password" }, "vault7" },
        { "the password kept", u"VAULT7", nullptr, 0, {}, "VAULT7" },
        { "a new password", u"Vault7", u"Other1", 0, {}, "other1" },
        { "removed with blanks", u"Vault7", u"   ", plat::IDNO, { noPassword }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the hash alone, because an earlier case may have replaced or
        // removed the password.
        ASSERT_TRUE(setColumn(db(), u"bank", u"accountno", u"111", u"userpassword", u""));
        ASSERT_TRUE(setColumn(db(), u"bank", u"accountno", u"111", u"passwordhash", hash.getBuffer()));
        m_boxes.clear();
        // The form opens only for the right password.
        const bool opens = c.typed && (c.boxes.empty() || c.answer);
        std::string modified = "unchanged";
        runList([&](Shared_BankAccountsList& list) {
            ASSERT_EQ(list.getGrid().findRow(u"accountno", u"111", 1), 1);
            answerPassword(c.typed);
            // A wrong password has a box but no answer, so the form stays shut; removal with
            // blanks has a box and the answer No, so it opens. A cancelled prompt has no typed
            // text and counts as shut.
            if (opens) {
                if (c.answer)
                    m_boxes.pushAnswer(c.answer);
                then<Shared_AccountInformation>([&](Shared_AccountInformation& dialog) {
                    if (c.fresh)
                        dialog.getPassword().setText(c.fresh);
                    dialog.getOkButton().fireAction();
                });
            }
            list.getButton(Shared_BankAccountsList::kModifyCommand).fireAction();
            // OK in the form marks the row as modified even when the password was left as it was,
            // so the save question is expected in that case too.
            modified = list.getGrid().isModified() ? "modified" : "unchanged";
            if (opens)
                m_boxes.pushAnswer(plat::IDYES);
            list.getButton(Shared_BankAccountsList::kOkCommand).fireAction();
        });
        EXPECT_EQ(modified, opens ? "modified" : "unchanged");
        std::vector<std::string> shown = boxes();
        // The question about the missing password comes from the form and precedes the save
        // question, so dropping the last box leaves those the case lists.
        if (opens && !shown.empty())
            shown.pop_back(); // the save question
        EXPECT_EQ(shown, c.boxes);
        std::string stored = valueOf(db(), u"bank", u"accountno", u"111", u"passwordhash");
        // A removed password must leave the column empty; a hash made of the blanks would fail
        // here.
        if (*c.matches)
            EXPECT_EQ(bankPasswordMatches(vokString::fromUtf8(stored), vokString::fromUtf8(c.matches)), 1) << stored;
        else
            EXPECT_EQ(stored, "");
    }
}

// An account with a password is deleted only after its password was typed, as it is changed; a
// wrong one or Cancel leaves it active, and the pending changes unsaved.
TEST_P(BankAccountsListTest, AnAccountIsDeletedOnlyForOneWhoTypesItsPassword)
{
    REQUIRE_DATABASE();
    vokString hash;
    ASSERT_EQ(hashBankPassword(u"Vault7", hash), 1);
    // Without the plain text only the hash can open the account, which is why the old password
    // secret must be refused below.
    ASSERT_TRUE(setColumn(db(), u"bank", u"accountno", u"111", u"userpassword", u""));
    ASSERT_TRUE(setColumn(db(), u"bank", u"accountno", u"111", u"passwordhash", hash.getBuffer()));
    // Has neither a plain password nor a hash, so deleting it needs the confirmation alone.
    ASSERT_TRUE(addRow(db(), u"bank", { { u"identityaccountno", u"3" }, { u"accountno", u"333" }, { u"isActive", u"Y" } }));
    struct Case {
        const char* name;
        const char16_t* account;
        const char16_t* typed; // at the prompt; null cancels it, and with asked false none comes
        bool asked;
        std::vector<std::string> boxes; // after the confirmation
        const char* active; // afterwards
    };
    const Case cases[] = {
        { "Cancel at the prompt", u"111", nullptr, true, {}, "Y" },
        { "a wrong password", u"111", u"Vault8", true, { "Access denied!: Invalid password" }, "Y" },
        { "an older password typed for a hashed one", u"111", u"secret", true, { "Access denied!: Invalid password" }, "Y" },
        { "the password in other letters", u"111", u"VAULT7", true, {}, "N" },
        { "an account without a password", u"333", nullptr, false, {}, "N" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list shows only active accounts, so the account must be active for findRow to select
        // it.
        ASSERT_TRUE(setColumn(db(), u"bank", u"accountno", c.account, u"isActive", u"Y"));
        m_boxes.clear();
        bool prompted = false;
        bool pending = false;
        runList([&](Shared_BankAccountsList& list) {
            ASSERT_EQ(list.getGrid().findRow(u"accountno", c.account, 1), 1);
            m_boxes.pushAnswer(plat::IDYES);
            if (c.asked) {
                // This step only notes that the prompt came up and leaves it open; the step queued
                // next answers it.
                then<vokGetStringDialog>([&](vokGetStringDialog&) { prompted = true; });
                answerPassword(c.typed);
            }
            list.getButton(Shared_BankAccountsList::kDeleteCommand).fireAction();
            // Read before the list closes. It is false after a refusal, which leaves the row
            // alone, and after a deletion, which has already saved it.
            pending = list.getGrid().isModified();
            (void)list.closeWindow();
        });
        EXPECT_EQ(prompted, c.asked);
        EXPECT_FALSE(pending) << "nothing was set on the row";
        std::vector<std::string> shown = boxes();
        // Stops the test if no box came up, because front and erase need at least one entry.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), "Confirm Deletion: Are you sure you wish to delete the selected account?");
        shown.erase(shown.begin());
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(stored(c.account, u"isActive"), c.active);
    }
}

// Each test here runs once for each engine, with a database of its own from SetUp.
INSTANTIATE_TEST_SUITE_P(Engines, BankAccountsListTest, testing::ValuesIn(allEngines()), engineName);

}
