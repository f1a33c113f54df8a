/*
 * Drives the debit and deposit dialogs of the bank register against a database and checks what OK
 * accepts or refuses, which category the list starts on, and what Add Category writes. showModal()
 * blocks, so a test first queues its input through m_driver.whenIdle() or then<Dialog>() and
 * compares the dialog's public members after showModal() has returned. Message boxes are collected
 * in m_boxes and compared as exact texts, so loops clear them between cases. The category rows and
 * the number counter set in SetUp() are the source of the expected lists and numbers.
 */
#include "bank/Shared_BankEntryDialog.h"

#include "BankTestSupport.h"
#include "support/TypedEntry.h"
#include "widgets/vokGetStringDialog.h"

namespace {

// Adds categories of two types, so that a look-up that ignores the type or the active flag shows
// up as a wrong name or number.
class BankEntryDialogTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        // Without a database there is nothing to fill; REQUIRE_DATABASE() at the head of each test
        // deals with that case.
        if (!m_database->ok())
            return;
        // The counter stands at 20, so the first category a test adds gets number 21, clear of the
        // rows below.
        ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYCATEGORYNO", u"keyvalue", u"20"));
        // An empty flag counts as active like Y, so the BANK list offers Fees and Payroll but not
        // Old. Fees exists under both types, Candy under STOCK alone.
        const std::vector<std::vector<std::u16string>> categories {
            { u"1", u"BANK", u"Fees", u"Y" },
            { u"2", u"BANK", u"Payroll", u"" },
            { u"3", u"BANK", u"Old", u"N" },
            { u"4", u"STOCK", u"Fees", u"Y" },
            { u"5", u"STOCK", u"Candy", u"Y" },
        };
        for (const auto& c : categories) {
            ASSERT_TRUE(addRow(db(), u"categories",
                { { u"identitycategoryno", c[0] }, { u"categorytype", c[1] }, { u"categoryname", c[2] }, { u"isActive", c[3] } }));
        }
    }
    // Reads the entries by selecting one after the other, since the text is taken from the
    // selection. The last entry is left selected, so a caller that needs another selection has to
    // set it afterwards.
    static std::vector<std::string> listed(vokComboBox& combo)
    {
        std::vector<std::string> names;
        for (int index = 0; index < combo.getItemCount(); ++index) {
            (void)combo.selectIndex(index);
            names.push_back(combo.getSelectedText().toUtf8());
        }
        return names;
    }
    // Answers the next name prompt with the name, or cancels it.
    void answerName(const char16_t* name, bool accept = true)
    {
        // Captured by value, because the handler runs after this method has returned. The name is
        // entered even when the prompt is then cancelled, which shows that Cancel drops it.
        then<vokGetStringDialog>([=](vokGetStringDialog& prompt) {
            prompt.getField().setText(name);
            if (accept)
                prompt.onEnterKey();
            else
                prompt.onCancelKey();
        });
    }
};

// Number 9 belongs to no category row and stands for the untouched preset: a refused OK and an OK
// without a selection leave it, while a selected name is turned into its number, such as Payroll
// into 2.
TEST_P(BankEntryDialogTest, OkChecksPayeeAndDateAndLooksUpTheCategory)
{
    REQUIRE_DATABASE();
    struct Case {
        const char* name;
        bool debit;
        const char16_t* payee;
        const char16_t* date;
        const char16_t* chosen; // null: nothing selected
        int accepted;
        const char* box;
        const char* category;
        const char16_t* amount = nullptr; // typed over the preset 125.50
    };
    const Case cases[] = {
        { "a debit without payee", true, u"", u"20250310", u"Fees", 0, "Missing information: Please enter the name of the payee.", "9" },
        { "a short date", true, u"Power Co", u"2025031", u"Fees", 0, "Missing information: Please enter a valid date", "9" },
        { "no such day", true, u"Power Co", u"20250231", u"Fees", 0, "Missing information: Please enter a valid date", "9" },
        { "a debit", true, u"Power Co", u"20250310", u"Fees", 1, "", "1" },
        { "a deposit needs no payee", false, u"", u"20250310", u"Payroll", 1, "", "2" },
        { "nothing selected keeps the category", false, u"", u"20250310", nullptr, 1, "", "9" },
        { "twenty digits of amount", false, u"", u"20250310", u"Payroll", 0,
            "Invalid entry: The field \"Amount\" takes an amount of money from 0.00 to 999999999.99, with at most two "
            "decimals.",
            "9", u"99999999999999999999" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        Shared_BankDebit debit;
        Shared_BankDeposit deposit;
        // The cast gives both branches the base class as their type; the two dialog classes have
        // no common type of their own. Both dialogs are built, but the one referred to here is the
        // one shown.
        Shared_BankEntryDialog& dialog = c.debit ? static_cast<Shared_BankEntryDialog&>(debit) : deposit;
        dialog.transactionAmount = u"125.50";
        dialog.categoryNumber = u"9";
        dialog.transactionDate = u"20250101";
        std::vector<std::string> names;
        std::string presetDate;
        // Runs while showModal() below is waiting. The list and the date are read before anything
        // is entered, so they show the presets.
        m_driver.whenIdle([&] {
            names = listed(dialog.getCategoryCombo());
            presetDate = dialog.getDateField().getText().toUtf8();
            if (c.debit)
                debit.payeeField.setText(c.payee);
            dialog.getDateField().setText(c.date);
            if (c.amount)
                dialog.getAmountField().setText(c.amount);
            // listed() has left the last entry selected, so the case without a selection has to
            // empty the list.
            if (c.chosen)
                (void)dialog.getCategoryCombo().selectText(c.chosen);
            else
                dialog.getCategoryCombo().removeAllItems();
            dialog.getButton(Shared_BankEntryDialog::kOkCommand).fireAction();
        });
        // A refused OK leaves the dialog open and showModal() would not return, so Cancel ends it.
        // After an accepted OK the step does nothing.
        m_driver.whenIdle([&] {
            if (dialog.accepted == 0)
                dialog.getButton(Shared_BankEntryDialog::kCancelCommand).fireAction();
        });
        (void)dialog.showModal(nullptr);
        EXPECT_EQ(names, (std::vector<std::string> { "Fees", "Payroll" })) << "the active BANK categories, sorted";
        EXPECT_EQ(presetDate, "20250101");
        EXPECT_EQ(dialog.accepted, c.accepted);
        if (*c.box)
            EXPECT_EQ(boxes(), (std::vector<std::string> { c.box }));
        else
            EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        EXPECT_EQ(dialog.categoryNumber.toUtf8(), c.category);
        EXPECT_EQ(dialog.transactionDate.toUtf8(), c.accepted ? "20250310" : "20250101");
        EXPECT_EQ(dialog.transactionAmount.toUtf8(), "125.50");
    }
}

// The payee and the amount are typed key by key into the amount's emptied field: an amount is
// taken as typed or refused, never without its sign, a digit or a point.
TEST_P(BankEntryDialogTest, TypedEntriesAreTakenAsTypedOrRefusedByName)
{
    REQUIRE_DATABASE();
    const std::string amount = "Invalid entry: The field \"Amount\" takes an amount of money from 0.00 to 999999999.99, "
                               "with at most two decimals.";
    struct Case {
        std::u16string payee;
        std::u16string amount;
        std::string box; // empty: taken
    };
    // Three blanks count as no payee. The refused amounts have a sign, a third decimal, a second
    // point, or a value above the limit.
    const Case cases[] = {
        { u"   ", u"12", "Missing information: Please enter the name of the payee." },
        { u"Power Co", u"-1.99", amount },
        { u"Power Co", u"-500", amount },
        { u"Power Co", u"12.345", amount },
        { u"Power Co", u"1.2.3", amount },
        { u"Power Co", u"12345678901234567890", amount },
        { u"Power Co", u"1250.05", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.amount.c_str()).toUtf8());
        m_boxes.clear();
        Shared_BankDebit debit;
        debit.transactionAmount = u"125.50";
        debit.transactionDate = u"20250310";
        std::string kept;
        m_driver.whenIdle([&] {
            debit.getAmountField().setText(vokString());
            typeInto(m_driver, debit.payeeField, c.payee);
            typeInto(m_driver, debit.getAmountField(), c.amount);
            clickOn(m_driver, debit.getButton(Shared_BankEntryDialog::kOkCommand));
        });
        // Reads the field before Cancel closes the dialog. For an accepted entry kept stays empty
        // and is not compared.
        m_driver.whenIdle([&] {
            if (debit.accepted != 0)
                return;
            kept = debit.getAmountField().getText().toUtf8();
            debit.getButton(Shared_BankEntryDialog::kCancelCommand).fireAction();
        });
        (void)debit.showModal(nullptr);
        if (c.box.empty()) {
            EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
            EXPECT_EQ(debit.accepted, 1);
            EXPECT_EQ(debit.transactionAmount.toUtf8(), vokString(c.amount.c_str()).toUtf8());
        } else {
            EXPECT_EQ(boxes(), (std::vector<std::string> { c.box }));
            EXPECT_EQ(debit.accepted, 0);
            EXPECT_EQ(kept, vokString(c.amount.c_str()).toUtf8()) << "the field keeps the amount as typed";
            EXPECT_EQ(debit.transactionAmount.toUtf8(), "125.50");
        }
    }
}

// A preset number selects an entry if the list offers it. 3 and 5 exist in the table but are not
// offered, so nothing is selected, the same as for an empty number.
TEST_P(BankEntryDialogTest, ThePresetCategoryIsSelectedOnlyWhenActiveAndOfTypeBank)
{
    REQUIRE_DATABASE();
    const std::pair<const char16_t*, const char*> cases[] = {
        { u"2", "Payroll" },
        { u"3", "" }, // deactivated
        { u"5", "" }, // another type
        { u"", "" },
    };
    for (const auto& [number, shown] : cases) {
        SCOPED_TRACE(vokString(number).toUtf8());
        Shared_BankDeposit dialog;
        dialog.categoryNumber = number;
        dialog.transactionDate = u"2025";
        std::string selected;
        std::string date;
        // Inside this lambda the parameter shown hides the loop's expected name shown; the
        // comparison after showModal() uses the loop's one again.
        then<Shared_BankDeposit>([&](Shared_BankDeposit& shown) {
            selected = shown.getCategoryCombo().getSelectedText().toUtf8();
            date = shown.getDateField().getText().toUtf8();
            shown.getButton(Shared_BankEntryDialog::kCancelCommand).fireAction();
        });
        (void)dialog.showModal(nullptr);
        EXPECT_EQ(selected, shown);
        EXPECT_NE(date, "2025") << "a preset date of other than 8 characters is not shown";
        EXPECT_EQ(dialog.accepted, 0);
    }
}

// The cases run one after the other in a single open dialog and build on each other: a name added
// by one case is still in the list for the next.
TEST_P(BankEntryDialogTest, AddCategoryWritesANewActiveBankCategoryAtOnce)
{
    REQUIRE_DATABASE();
    Shared_BankDebit dialog;
    then<Shared_BankDebit>([&](Shared_BankDebit& shown) {
        struct Case {
            const char* name;
            const char16_t* typed;
            bool accept;
            const char* box;
        };
        // A name is a duplicate when an active BANK row has it. Candy under STOCK and the
        // deactivated Old do not count, so both are added as new rows.
        const Case cases[] = {
            { "an active BANK name", u"Fees", true, ": Category already exists, please select it from the drop down list!" },
            { "an empty name", u"   ", true, "Missing information: Please enter the name of the category." },
            { "cancelled", u"Rent", false, "" },
            { "a name only another type has", u"Candy", true, "" },
            { "a deactivated BANK name", u"Old", true, "" },
            { "trimmed", u"  Loans ", true, "" },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            m_boxes.clear();
            answerName(c.typed, c.accept);
            shown.getButton(Shared_BankEntryDialog::kAddCategoryCommand).fireAction();
            if (*c.box)
                EXPECT_EQ(boxes(), (std::vector<std::string> { c.box }));
            else
                EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        }
        EXPECT_EQ(shown.getCategoryCombo().getSelectedText().toUtf8(), "Loans") << "the new entry is selected";
        // The list is in alphabetical order, not in the order of adding. Old appears once, as row
        // 22; row 3 stays deactivated.
        EXPECT_EQ(listed(shown.getCategoryCombo()), (std::vector<std::string> { "Candy", "Fees", "Loans", "Old", "Payroll" }));
        shown.getButton(Shared_BankEntryDialog::kCancelCommand).fireAction();
    });
    (void)dialog.showModal(nullptr);
    EXPECT_EQ(dialog.accepted, 0);
    // The three names that were added got 21, 22 and 23 without a gap: the duplicate, the empty
    // and the cancelled name use up no number.
    EXPECT_EQ(rowsOf(u"categories", { u"identitycategoryno", u"categoryname", u"categorydescription" }, u"categorytype", u"BANK"),
        sorted({ "1|Fees|", "2|Payroll|", "3|Old|", "21|Candy|", "22|Old|", "23|Loans|" }))
        << "added at once and kept after Cancel";
}

// "Equipment Maintenance" has 21 characters, one more than the column takes; "Office Supplies
// Stor" has exactly 20.
TEST_P(BankEntryDialogTest, ACategoryNameLongerThanItsColumnIsRefusedAndOneThatFitsIsAddedWhole)
{
    REQUIRE_DATABASE();
    // Cut to its column, the longer name would be a second "Equipment Maintenanc".
    ASSERT_TRUE(addRow(db(), u"categories",
        { { u"identitycategoryno", u"6" }, { u"categorytype", u"BANK" }, { u"categoryname", u"Equipment Maintenanc" },
            { u"isActive", u"Y" } }));
    Shared_BankDeposit dialog;
    then<Shared_BankDeposit>([&](Shared_BankDeposit& shown) {
        answerName(u"Equipment Maintenance");
        shown.getButton(Shared_BankEntryDialog::kAddCategoryCommand).fireAction();
        EXPECT_EQ(boxes(),
            (std::vector<std::string> { "Invalid entry: The field \"Category\" takes a text of at most 20 characters." }));
        m_boxes.clear();
        answerName(u"Office Supplies Stor");
        shown.getButton(Shared_BankEntryDialog::kAddCategoryCommand).fireAction();
        EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        EXPECT_EQ(shown.getCategoryCombo().getSelectedText().toUtf8(), "Office Supplies Stor");
        shown.getButton(Shared_BankEntryDialog::kCancelCommand).fireAction();
    });
    (void)dialog.showModal(nullptr);
    EXPECT_EQ(rowsOf(u"categories", { u"identitycategoryno", u"categoryname" }, u"categorytype", u"BANK"),
        sorted({ "1|Fees", "2|Payroll", "3|Old", "6|Equipment Maintenanc", "21|Office Supplies Stor" }))
        << "no number is drawn for the refused name";
}

INSTANTIATE_TEST_SUITE_P(Engines, BankEntryDialogTest, testing::ValuesIn(allEngines()), engineName);

}
