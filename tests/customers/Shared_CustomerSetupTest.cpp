// The customers setup: its list and form on both back ends, and the price level texts.

#include "common/CustomerRecords.h"
#include "customers/Shared_CustomerSetup.h"
#include "customers/Shared_Payment.h"
#include "support/DrawnInk.h"
#include "support/NewRecordForm.h"
#include "support/SetupScreenSupport.h"
#include "support/TypedEntry.h"
#include "widgets/vokGetNumberDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace setup_test;

namespace {

using Form = Shared_CustomerSetupForm;
using List = Shared_CustomerSetupList;
using Strings = std::vector<std::string>;

// The two conversions are not exact inverses. Codes 1 to 3 have a text and anything else reads as
// NONE, while an unknown text goes back to code 0, so code 4 would come back as 0. The mixed table
// also pins that texts are matched without regard to case: "price level2" gives 2.
TEST(CustomerPriceLevels, CodesAndTextsConvertBothWays)
{
    struct Case {
        const char16_t* code;
        const char* text;
    } toText[] = { { u"0", "NONE" }, { u"1", "PRICE LEVEL1" }, { u"2", "PRICE LEVEL2" }, { u"3", "PRICE LEVEL3" },
        { u"", "NONE" }, { u"4", "NONE" }, { u"x", "NONE" } };
    for (const Case& c : toText) {
        // Names the row under test in a failure message, since the expectations in the loop share
        // the same source line.
        SCOPED_TRACE(utf8(c.code));
        EXPECT_EQ(utf8(discountLevelText(c.code)), c.text);
    }
    struct Back {
        const char16_t* text;
        const char* code;
    } toCode[] = { { u"PRICE LEVEL3", "3" }, { u"price level2", "2" }, { u"PRICE LEVEL1", "1" }, { u"NONE", "0" },
        { u"", "0" }, { u"PRICE LEVEL4", "0" } };
    for (const Back& c : toCode) {
        SCOPED_TRACE(utf8(c.text));
        EXPECT_EQ(utf8(discountLevelCode(c.text)), c.code);
    }
}

// Fixture run once per database engine. A test builds a setup dialog and hands runDialog a list of
// steps, which act on the open dialog in order. Message boxes are recorded and read back through
// boxes() as "caption: text"; answers to questions are queued before the action that asks. What
// was written is then checked with rows(), stored() and numbers(), which read the tables and not
// the form.
class Shared_CustomerSetupTest : public SetupScreenTest {
protected:
    // Leaves two customers: number 7, active and with most values filled, and number 8, inactive.
    // Tests count on these numbers, on 7's balances and on the two states, so a change here moves
    // expectations throughout the suite.
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here; otherwise the seeding below would run without a prepared database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Emptied first so that row counts and drawn numbers are predictable: with only 7 and 8
        // present, the tests expect the first new customer to get number 1.
        clearTable(u"customers");
        clearTable(u"addresses");
        clearTable(u"states");
        for (auto [code, name] : { std::pair { u"OK", u"Oklahoma" }, std::pair { u"NY", u"New York" } })
            addRow(u"states", { { u"abbreviation", code }, { u"statename", name } });
        // The current balance is 50 above the initial one, so a test can tell a balance that was
        // moved from one that was overwritten. The lower-case y in tax_exempt is deliberate: the
        // edit test expects the box to be checked for it.
        addRow(u"customers",
            { { u"identitycustomerno", u"7" }, { u"customername", u"Pat Lee" }, { u"customerfirstname", u"Pat" },
                { u"customerlastname", u"Lee" }, { u"initialbalance", u"100.00" }, { u"customerbalance", u"150.00" },
                { u"discountlevel", u"3" }, { u"tax_exempt", u"y" }, { u"customerstate", u"NY" },
                { u"customersince", u"20200101" }, { u"creditexpdate", u"20271231" }, { u"isActive", u"Y" } });
        // Inactive, so the list must leave it out, while numbers() still counts it because it
        // reads the table without a filter.
        addRow(u"customers", { { u"identitycustomerno", u"8" }, { u"customername", u"Gone" }, { u"isActive", u"N" } });
    }

    // Reads the customer table with the columns customerColumns() gives and returns the matching
    // row as a map from column name to stored text. Numbers are compared as text, so "7" has to be
    // given exactly as the table returns it.
    std::map<std::string, std::string> stored(const std::string& number)
    {
        std::vector<const char16_t*> columns;
        for (const CustomerColumn& column : customerColumns())
            columns.push_back(column.column);
        for (const auto& row : rows(u"customers", columns)) {
            // Relies on customerColumns() listing the customer number first, because the match is
            // made on position 0 and not on a column name.
            if (row[0] != number)
                continue;
            std::map<std::string, std::string> values;
            for (std::size_t i = 0; i < columns.size(); ++i)
                values[utf8(columns[i])] = row[i];
            return values;
        }
        // An unknown number gives an empty map, and indexing that with [] yields an empty text for
        // whatever column is asked.
        return {};
    }
    // Takes its argument by value, so the caller's rows keep their order. Sorting makes a
    // comparison independent of the order in which an engine returns rows.
    static std::vector<Strings> sorted(std::vector<Strings> rows)
    {
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Numbers of all customers, active or not, sorted as text: "10" would come before "7". Tests
    // compare it before and after an action to show that no row was added or removed.
    Strings numbers()
    {
        Strings out;
        for (const auto& row : rows(u"customers", { u"identitycustomerno" }))
            out.push_back(row[0]);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string card(Shared_CustomerSetup& setup) { return utf8(setup.getController().getCurrentCardName()); }
    // Fires the button's action directly, with no mouse or keyboard involved. Tests that need real
    // input go through the driver with clickOn and typeInto instead.
    static void press(List& list, int command) { list.getButton(command).fireAction(); }
    static void press(Form& form, int command) { form.getButton(command).fireAction(); }
    // Looks a form field up by its column name. A missing field fails the test but still returns a
    // usable reference, so the step can run on and report its other expectations.
    static vokTextField& field(Form& form, const char16_t* column)
    {
        vokTextField* found = form.findField(column);
        EXPECT_NE(found, nullptr) << utf8(column);
        // Static because a reference to it is returned. It is one shared object, so a text set on
        // it stays there for later calls that find no field.
        static vokTextField none;
        return found ? *found : none;
    }
    // Opens the form on a listed customer. The edit command takes no number, so it depends on
    // findRow having made the found row the current one. The assertion leaves this helper only;
    // the calling step continues after a failure.
    static void edit(Shared_CustomerSetup& setup, const char16_t* number)
    {
        ASSERT_EQ(setup.getList().getGrid().findRow(u"identitycustomerno", number, 1), 1);
        press(setup.getList(), List::kEditCommand);
    }
    // Returns a step and does nothing yet. It must directly follow the step that opens the number
    // prompt, since it looks for an open prompt when it runs. The answer is kept as a pointer, so
    // pass a literal or a text that outlives runDialog.
    std::function<void()> answerNumber(const char16_t* answer)
    {
        return [this, answer] {
            // The assertion leaves the step before the pointer is used when no prompt is open.
            vokGetNumberDialog* prompt = openDialog<vokGetNumberDialog>();
            ASSERT_NE(prompt, nullptr) << "no number prompt is open";
            prompt->getField().setText(answer);
            m_driver.pressKey(plat::VK_RETURN);
        };
    }
};

// Follows one new customer from the empty form to the tables, including the values the save fills
// in by itself: the number, the company name, the picture name and the address book rows.
TEST_P(Shared_CustomerSetupTest, ANewCustomerIsStoredWithItsNumberPictureLevelAndAddresses)
{
    Shared_CustomerSetup setup(0);
    runDialog(setup, { [&] {
        EXPECT_EQ(utf8(setup.getTitle()), "LBL_Customers_Setup");
        EXPECT_EQ(setup.getList().getGrid().getRowCount(), 1) << "inactive customers are not listed";
        // A setup built with 0 only maintains customers, so it offers no Select button; the
        // chooser built with 1 further down does.
        EXPECT_FALSE(setup.getList().getButton(List::kSelectCommand).isVisible());
        press(setup.getList(), List::kNewCommand);
        Form& form = setup.getForm();
        EXPECT_EQ(card(setup), "FormView");
        EXPECT_TRUE(form.getMailingBox().isChecked());
        EXPECT_EQ(utf8(form.getTermCombo().getSelectedValue()), "NONE");
        EXPECT_EQ(utf8(form.getDiscountCombo().getSelectedValue()), "NONE");
        // These commands have to stay disabled until the customer is stored. The edit test checks
        // the counterpart for payment and recalculation, which are enabled for customer 7.
        for (int command : { Form::kPaymentCommand, Form::kCreditCommand, Form::kRefundCommand, Form::kRecalcBalanceCommand,
                 Form::kImportPictureCommand, Form::kScanPictureCommand }) {
            SCOPED_TRACE(command);
            EXPECT_FALSE(form.getButton(command).isEnabled());
        }
        // Both names empty: only the first name is asked for.
        press(form, Form::kSaveCommand);
        // With the first name given, the second save must get as far as the last name, which makes
        // the second of the two boxes expected below.
        field(form, u"customerfirstname").setText(u"Ann");
        press(form, Form::kSaveCommand);
        // The apostrophe is there on purpose: it has to come through the write and the address
        // handling unchanged, and the stored name is compared with it.
        field(form, u"customerlastname").setText(u"O'Neil");
        field(form, u"customeraddress").setText(u"1 Main St");
        field(form, u"customercity").setText(u"Tulsa");
        ASSERT_EQ(form.getStateCombo().selectValue(u"OK"), 1);
        form.getTabs().getCardPanel().showCard(u"Address", 0);
        // Copies the billing entries into the shipping fields. The street and the state are
        // checked because one is a text field and the other a combo box.
        press(form, Form::kCopyBillingAddressCommand);
        EXPECT_EQ(utf8(field(form, u"shiptoaddress").getText()), "1 Main St");
        EXPECT_EQ(utf8(form.getShipStateCombo().getSelectedValue()), "OK");
        ASSERT_EQ(form.getDiscountCombo().selectValue(u"PRICE LEVEL2"), 1);
        form.getTaxExemptBox().setChecked(1);
        form.getNoteArea().setText(u"pays on Fridays");
        press(form, Form::kSaveCommand);
        EXPECT_EQ(card(setup), "ListView");
        // The company name was left empty, so the save makes it from the first and last name and
        // shows it in the form's field too.
        EXPECT_EQ(utf8(field(form, u"customername").getText()), "Ann O'Neil");
    } });
    EXPECT_EQ(boxes(), (Strings { "Error: Please enter a customer first name", "Error: Please enter a customer last name" }));
    // The new customer gets 1 although 7 and 8 exist, and the inactive customer 8 is untouched.
    EXPECT_EQ(numbers(), (Strings { "1", "7", "8" }));
    auto row = stored("1");
    EXPECT_EQ(row["customername"], "Ann O'Neil");
    EXPECT_EQ(row["discountlevel"], "2");
    EXPECT_EQ(row["tax_exempt"], "Y");
    EXPECT_EQ(row["includeinmailinglist"], "Y");
    // The picture name is built from the drawn number: number 1 gives cust1.bmp.
    EXPECT_EQ(row["picturefilename"], "cust1.bmp");
    EXPECT_EQ(row["shiptostate"], "OK");
    // rfind with position 0 tests for a prefix, so the stored note may go on after the typed text.
    EXPECT_EQ(row["customernote"].rfind("pays on Fridays", 0), 0u);
    // One save writes two address rows owned by customer 1, type B from the billing entries and
    // type S from the shipping ones.
    EXPECT_EQ(Shared_CustomerSetupTest::sorted(rows(u"addresses", { u"addressownerid", u"addresstype", u"address", u"state" })),
        (std::vector<Strings> { { "1", "B", "1 Main St", "OK" }, { "1", "S", "1 Main St", "OK" } }));
}

// Customer 7 already has this first and last name, so saving the new one asks a question. No must
// leave the form open with nothing stored; Yes must store the customer as number 1.
TEST_P(Shared_CustomerSetupTest, ANamesakeIsAddedOnlyWhenTheUserSaysSo)
{
    Shared_CustomerSetup setup(0);
    runDialog(setup, { [&] {
        Form& form = setup.getForm();
        press(setup.getList(), List::kNewCommand);
        field(form, u"customerfirstname").setText(u"Pat");
        field(form, u"customerlastname").setText(u"Lee");
        // Queued before the press, because the question is asked and answered inside the save.
        m_boxes.pushAnswer(plat::IDNO);
        press(form, Form::kSaveCommand);
        EXPECT_EQ(card(setup), "FormView");
        m_boxes.pushAnswer(plat::IDYES);
        press(form, Form::kSaveCommand);
        EXPECT_EQ(card(setup), "ListView");
        // An existing customer saved under another's name is not asked about.
        edit(setup, u"1");
        press(form, Form::kSaveCommand);
    } });
    // The question is expected exactly twice, for the No and the Yes. The third save, of the
    // existing customer 1, must add no box even though 7 still shares its name.
    const std::string question = "Duplicate name found: Another customer with the same first and last name already exists, "
                                 "add this customer anyway?";
    EXPECT_EQ(boxes(), (Strings { question, question }));
    EXPECT_EQ(numbers(), (Strings { "1", "7", "8" }));
}

// Each case puts one bad value into an otherwise valid new customer, so the single box that
// appears can only be about that field.
TEST_P(Shared_CustomerSetupTest, ADateOrAmountItsFieldCannotHoldIsNamedAndNothingIsWritten)
{
    const std::string day = "takes a real day, typed as MM/DD/YYYY.";
    const std::string money = "takes an amount of money from 0.00 to 999999999.99, with at most two decimals.";
    struct Case {
        const char* name;
        const char16_t* column;
        const char16_t* typed; // a date field gives its day as YYYYMMDD
        std::string shown;
    };
    // Both dates have the right number of digits and fail only as calendar days: there is no month
    // 13, and April ends on the 30th. The initial balance may be negative, hence its different
    // lower limit.
    const Case cases[] = {
        { "month 13, day 45", u"dateofbirth", u"20201345", "\"Date Of Birth\" " + day },
        { "the 31st of April", u"customersince", u"20240431", "\"Customer Since\" " + day },
        { "letters in a credit limit", u"max_allowable_balance", u"ABC500", "\"Credit Limit\" " + money },
        { "an initial balance of twenty digits", u"initialbalance", u"99999999999999999999",
            "\"Initial Balance\" takes an amount of money from -999999999.99 to 999999999.99, with at most two "
            "decimals." },
    };
    Shared_CustomerSetup setup(0);
    Strings numbersBefore = numbers();
    runDialog(setup, { [&] {
        Form& form = setup.getForm();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Boxes pile up over the cases; clearing them lets each case compare the whole list
            // with its one message.
            m_boxes.clear();
            press(setup.getList(), List::kNewCommand);
            field(form, u"customerfirstname").setText(u"Ada");
            field(form, u"customerlastname").setText(u"Quinn");
            field(form, c.column).setText(c.typed);
            press(form, Form::kSaveCommand);
            EXPECT_EQ(boxes(), (Strings { "Invalid entry: The field " + c.shown }));
            EXPECT_EQ(card(setup), "FormView") << "the form stays with the entries";
            EXPECT_EQ(utf8(field(form, u"customerlastname").getText()), "Quinn");
            // Returns to the list, from where the next case opens a fresh form.
            press(form, Form::kCancelCommand);
        }
    } });
    EXPECT_EQ(numbers(), numbersBefore) << "no customer is written";
}

// Tries each column at one character over its width and then at exactly its width in the same
// form. The first must be refused by name with nothing written, the second stored whole.
TEST_P(Shared_CustomerSetupTest, ATextLongerThanItsColumnIsNamedAndNothingIsWrittenOneThatFitsIsKeptWhole)
{
    struct Case {
        const char16_t* column;
        int width; // of the column in table customers
        std::string shown;
    };
    const Case cases[] = {
        { u"customerfirstname", 25, "\"First Name\"" },
        { u"customername", 50, "\"Company Name\"" },
        { u"customeraddress", 60, "\"Billing Street\"" },
        { u"shiptocity", 35, "\"City\"" },
        { u"email", 100, "\"Email Address\"" },
        { u"creditcardno", 30, "\"Credit Card Number\"" },
        // An amount the money check takes that its column is too narrow for.
        { u"max_allowable_balance", 10, "\"Credit Limit\"" },
    };
    // Builds a text of the given length. The amount has to stay valid money, so it is the tail of
    // the 11-character "12345678.90": length 11 gives all of it, length 10 gives "2345678.90". A
    // length above 11 would put the start beyond the text and make substr throw.
    auto text = [](const Case& c, int length) {
        if (c.column == std::u16string_view(u"max_allowable_balance"))
            return vokString(std::u16string(u"12345678.90").substr(11 - static_cast<std::size_t>(length)).c_str());
        return vokString(std::u16string(static_cast<std::size_t>(length), u'x').c_str());
    };
    const std::string tooLong = " takes a text of at most ";
    Shared_CustomerSetup setup(0);
    Strings keptWhole;
    Strings numbersBefore = numbers();
    std::size_t saved = 0;
    runDialog(setup, { [&] {
        Form& form = setup.getForm();
        for (const Case& c : cases) {
            SCOPED_TRACE(utf8(c.column));
            m_boxes.clear();
            press(setup.getList(), List::kNewCommand);
            // A last name of its own, so that no namesake question comes.
            field(form, u"customerfirstname").setText(u"Ada");
            // The column name serves as the last name. It also keeps the composed company name
            // short enough: for the first-name case it is 25 + 1 + 17 = 43 characters, under the
            // limit of 50.
            field(form, u"customerlastname").setText(c.column);
            field(form, c.column).setText(text(c, c.width + 1));
            press(form, Form::kSaveCommand);
            EXPECT_EQ(boxes(), (Strings { "Invalid entry: The field " + c.shown + tooLong + std::to_string(c.width) + " characters." }));
            EXPECT_EQ(card(setup), "FormView") << "the form stays with the entries";
            // The refused entry must stay in the field at full length, not cut to fit.
            EXPECT_EQ(field(form, c.column).getText().length(), c.width + 1);
            EXPECT_EQ(numbers(), numbersBefore) << "nothing is written";

            m_boxes.clear();
            // Same form, now one character shorter: only the length of this field stands between
            // refusal and success.
            field(form, c.column).setText(text(c, c.width));
            press(form, Form::kSaveCommand);
            EXPECT_EQ(boxes(), Strings {});
            EXPECT_EQ(card(setup), "ListView");
            keptWhole.push_back(utf8(c.column) + "=" + text(c, c.width).toUtf8());
            // The customer just saved now belongs to the expected state, so the next case again
            // compares against what the table held before it.
            numbersBefore = numbers();
            ++saved;
        }

        // A note longer than its column, and a company name left empty that the first and last
        // name would make too long.
        m_boxes.clear();
        press(setup.getList(), List::kNewCommand);
        // The composed name is 25 + 1 + 25 = 51 characters, one too many for the company name,
        // while each part fits its own column.
        field(form, u"customerfirstname").setText(std::u16string(25, u'f').c_str());
        field(form, u"customerlastname").setText(std::u16string(25, u'l').c_str());
        form.getNoteArea().setText(std::u16string(256, u'n').c_str());
        press(form, Form::kSaveCommand);
        // Now 25 + 1 + 24 = 50 fits, so the save gets as far as the note, which is still 256
        // characters long. Each save names one field at a time.
        field(form, u"customerlastname").setText(std::u16string(24, u'l').c_str());
        press(form, Form::kSaveCommand);
        // Exactly the width of the note column, so this third save goes through without a box.
        form.getNoteArea().setText(std::u16string(255, u'n').c_str());
        press(form, Form::kSaveCommand);
        EXPECT_EQ(card(setup), "ListView");
        EXPECT_EQ(boxes(),
            (Strings { "Invalid entry: The field \"Company Name\"" + tooLong + "50 characters.",
                "Invalid entry: The field \"Customer Note\"" + tooLong + "255 characters." }));
    } });
    Strings stored;
    // The first seven columns must stay in the order of the cases, because row[i] is compared with
    // cases[i] below; the note comes last, at position 7.
    for (const auto& row : rows(u"customers", { u"customerfirstname", u"customername", u"customeraddress", u"shiptocity", u"email", u"creditcardno", u"max_allowable_balance", u"customernote" })) {
        // Picks out the customer with the long note by its composed name. It has to be skipped
        // afterwards: its 25-character first name and 50-character company name would otherwise be
        // collected as if they were case values.
        if (row[1] == std::string(25, 'f') + " " + std::string(24, 'l')) {
            EXPECT_EQ(row[7], std::string(255, 'n')) << "the note is stored whole";
            continue;
        }
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // Collects values that fill their column exactly. A text stored cut to the width would
            // land here too and make the list differ from keptWhole.
            if (row[i].size() == static_cast<std::size_t>(cases[i].width))
                stored.push_back(utf8(cases[i].column) + "=" + row[i]);
        }
    }
    std::sort(stored.begin(), stored.end());
    std::sort(keptWhole.begin(), keptWhole.end());
    EXPECT_EQ(stored, keptWhole) << "each text that fits its column is stored whole, and no longer one is stored cut";
    // The two seeded customers, one per saved case, and the one with the long note.
    EXPECT_EQ(numbers().size(), 2 + saved + 1);
}

// The form holds the balance as it was when opened. This test changes the stored balance behind
// its back and checks that the save applies the change in the initial balance to the stored value
// instead of writing the form's figure over it.
TEST_P(Shared_CustomerSetupTest, AnEditKeepsTheNumberAndABalancePostedMeanwhile)
{
    Shared_CustomerSetup setup(0);
    Form& form = setup.getForm();
    runDialog(setup,
        { [&] {
             edit(setup, u"7");
             EXPECT_EQ(utf8(field(form, u"identitycustomerno").getText()), "7");
             EXPECT_EQ(utf8(form.getDiscountCombo().getSelectedValue()), "PRICE LEVEL3");
             EXPECT_TRUE(form.getTaxExemptBox().isChecked()) << "a stored y is checked";
             // Checks only that a day was filled in, through the presence of a non-zero digit, and
             // so does not depend on how the field formats it.
             EXPECT_EQ(utf8(field(form, u"customersince").getText()).find_first_of("123456789") != std::string::npos, true);
             EXPECT_TRUE(form.getButton(Form::kRecalcBalanceCommand).isEnabled());
             EXPECT_TRUE(form.getButton(Form::kPaymentCommand).isEnabled());
             form.getTabs().getCardPanel().showCard(u"Other", 0);
             // Opens the number prompt, which the next step answers.
             press(form, Form::kSetInitialBalanceCommand);
         },
            answerNumber(u"120"),
            [&] {
                // The initial balance rises from 100 to 120, so the shown balance moves by the
                // same 20, from 150 to 170.
                EXPECT_EQ(utf8(field(form, u"customerbalance").getText()), "170.00");
                EXPECT_EQ(utf8(field(form, u"initialbalance").getText()), "120.00");
                // A posting elsewhere moves the stored balance while the form is open.
                int id = 0;
                ASSERT_EQ(database().CreateRecordset(&id), 1);
                // The filter limits the recordset to customer 7, so moving to the first row is
                // enough to reach the one to change.
                ASSERT_EQ(database().RecordsetAddFilterColumn(id, u"identitycustomerno", u"=", u"7", 1, 0), 1);
                ASSERT_EQ(database().RecordsetOpen(id, u"customers"), 1);
                ASSERT_EQ(database().RecordsetMoveFirst(id), 1);
                ASSERT_EQ(database().RecordsetSetFieldValue(id, u"customerbalance", u"130.00", -1), 1);
                ASSERT_EQ(database().RecordsetUpdate(id, -1), 1);
                (void)database().RecordsetClose(id);
                press(form, Form::kSaveCommand);
                EXPECT_EQ(card(setup), "ListView");
            } });
    auto row = stored("7");
    EXPECT_EQ(row["identitycustomerno"], "7");
    EXPECT_EQ(row["initialbalance"], "120.00");
    // Writing back the form's 170.00 would have lost the posting.
    EXPECT_EQ(row["customerbalance"], "150.00") << "130 posted meanwhile, moved by the 20 the initial balance rose";
    EXPECT_EQ(row["discountlevel"], "3");
    EXPECT_EQ(numbers(), (Strings { "7", "8" }));
}

// A refused write must leave the user on the form with the typed city, and the stored row as it
// was.
TEST_P(Shared_CustomerSetupTest, AFailedWriteShowsTheErrorAndKeepsTheEntries)
{
    Shared_CustomerSetup setup(0);
    Form& form = setup.getForm();
    runDialog(setup, { [&] {
        edit(setup, u"7");
        field(form, u"customercity").setText(u"Albany");
        // Armed only after the form has loaded, so that the failure hits the save and not the
        // reading before it. It is lifted right after the press so that later reads work.
        m_fault.emplace(*m_database, "customers");
        press(form, Form::kSaveCommand);
        m_fault.reset();
        EXPECT_EQ(card(setup), "FormView");
        EXPECT_EQ(utf8(field(form, u"customercity").getText()), "Albany");
    } });
    ASSERT_EQ(boxes().size(), 1u);
    // Only the beginning is compared, since the database's own reason follows it and may differ
    // between engines.
    EXPECT_EQ(boxes()[0].rfind("Database Error: The customer could not be saved.\n\n", 0), 0u) << boxes()[0];
    EXPECT_EQ(stored("7")["customercity"], "");
}

// The address book is written after the customer's save: an address it cannot take then is said
// with the database's reason, whatever look-up was refused.
TEST_P(Shared_CustomerSetupTest, AnAddressTheBookCannotTakeAfterTheSaveIsSaid)
{
    // Counts the runs in which the refusal fell between the customer's save and the address book
    // entry, the only ones this test is about.
    int said = 0;
    // Runs the body repeatedly, refusing a different look-up each time. Where a refusal strikes is
    // not known beforehand, so each run works out from the tables what happened.
    sweepLookUps(*m_database, [&](LookUpRun& run) {
        // Starting from an empty address book, a row found after the run must come from this run.
        clearTable(u"addresses");
        // A street of its own per run tells this run's save from the value an earlier run left on
        // customer 7.
        const std::string street = "Street " + std::to_string(run.lookUp());
        // The recorded boxes grow over the runs, so the count taken here marks where this run's
        // begin.
        const std::size_t before = boxes().size();
        Shared_CustomerSetup setup(0);
        Form& form = setup.getForm();
        runDialog(setup, { [&] {
            edit(setup, u"7");
            field(form, u"customeraddress").setText(vokString::fromUtf8(street.c_str()));
            // Only the save runs under the refusal; opening the list and the form must succeed
            // first.
            run.underRefusal([&] {
                press(form, Form::kSaveCommand);
                return 0;
            });
        } });
        const Strings all = boxes();
        const Strings shown(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        const bool saved = stored("7")["customeraddress"] == street;
        const bool inBook = !rows(u"addresses", { u"address" }).empty();
        // A refusal that stopped the save itself, or one that did not keep the address out, is not
        // the case tested here.
        if (!saved || inBook)
            return;
        ++said;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind("Database Error: The customer was saved, but an address could not be added to the address book.\n\n", 0), 0u)
            << shown[0];
        EXPECT_NE(shown[0].find("cannot be read"), std::string::npos) << shown[0];
    });
    // Without this the test would pass even if no run ever reached the checks above.
    EXPECT_GT(said, 0) << "a look-up of the address book was refused after the save";
}

// Goes through three dialogs on the same customer: recalculating the balance, choosing the
// customer for a caller, and deleting it.
TEST_P(Shared_CustomerSetupTest, RecalcSelectAndDelete)
{
    // The initial balance of 100 less this payment of 30 gives 70, which replaces the seeded 150.
    addRow(u"payments", { { u"identitycustomerno", u"7" }, { u"amount", u"30" }, { u"isActive", u"Y" } });
    {
        Shared_CustomerSetup setup(0);
        Form& form = setup.getForm();
        runDialog(setup, { [&] {
            edit(setup, u"7");
            press(form, Form::kRecalcBalanceCommand);
            EXPECT_EQ(utf8(field(form, u"customerbalance").getText()), "70.00");
            press(form, Form::kCancelCommand);
            // Declining must keep the row. The delete acts on the row still selected from the
            // edit.
            m_boxes.pushAnswer(plat::IDNO);
            press(setup.getList(), List::kDeleteCommand);
            EXPECT_EQ(setup.getList().getGrid().getRowCount(), 1);
        } });
        // The form was cancelled after the recalculation, so the new balance must have been
        // written by the recalculation itself.
        EXPECT_EQ(stored("7")["customerbalance"], "70.00");
    }
    // Built with 1 the setup works as a chooser: Select is visible, and the key of the chosen row
    // can be read after the dialog has ended.
    Shared_CustomerSetup chooser(1);
    vokString chosen;
    runDialog(chooser, { [&] {
        EXPECT_TRUE(chooser.getList().getButton(List::kSelectCommand).isVisible());
        ASSERT_EQ(chooser.getList().getGrid().findRow(u"identitycustomerno", u"7", 1), 1);
        press(chooser.getList(), List::kSelectCommand);
    } });
    chooser.getSelectedKey(chosen);
    EXPECT_EQ(utf8(chosen), "7");

    Shared_CustomerSetup setup(0);
    runDialog(setup, { [&] {
        ASSERT_EQ(setup.getList().getGrid().findRow(u"identitycustomerno", u"7", 1), 1);
        m_boxes.pushAnswer(plat::IDYES);
        press(setup.getList(), List::kDeleteCommand);
    } });
    // A deleted customer's row is gone from the table, not just marked inactive.
    EXPECT_EQ(numbers(), (Strings { "8" }));
    // The first box comes from the recalculation, the other two from the declined and the
    // confirmed deletion.
    EXPECT_EQ(boxes(), (Strings { "Done!: Done!", "Confirm Deletion: Are you sure you want to delete the selected record?",
                           "Confirm Deletion: Are you sure you want to delete the selected record?" }));
}

// Select without a chosen row names the customer, and the consent form keeps its own caption.
TEST_P(Shared_CustomerSetupTest, SelectWithoutARowAsksForACustomer)
{
    // With no customer at all, Select and the consent button have no row to work on. Both ask for
    // one in the same words but under different captions.
    clearTable(u"customers");
    Shared_CustomerSetup chooser(1);
    runDialog(chooser, { [&] {
        ASSERT_EQ(chooser.getList().getGrid().getRowCount(), 0);
        press(chooser.getList(), List::kSelectCommand);
        chooser.getList().getConsentButton().fireAction();
        EXPECT_FALSE(chooser.isClosed()) << "nothing was chosen";
    } });
    vokString chosen;
    chooser.getSelectedKey(chosen);
    EXPECT_EQ(utf8(chosen), "");
    EXPECT_EQ(boxes(), (Strings { "No customer selected: Please select a customer first!", "Missing selection: Please select a customer first!" }));
}

// A new customer's form opens on its first page with the focus in that page's first field,
// whichever page the last form was left on: what is typed lands there.
TEST_P(Shared_CustomerSetupTest, ANewCustomerOpensOnTheFirstPageWithTheFocusInItsFirstField)
{
    Shared_CustomerSetup setup(0);
    NewRecordFormSeen seen;
    runDialog(setup, reopenNewRecordForm(m_driver, setup, List::kNewCommand, Form::kCancelCommand, u"01152024", seen));
    // Page 0 on first opening, page 1 where the form was left, and page 0 again on reopening.
    EXPECT_EQ(seen.tabs, (std::vector<int> { 0, 1, 0 }));
    EXPECT_EQ(seen.firstFocus, field(setup.getForm(), u"customersince").getId()) << "the number is drawn, not typed";
    EXPECT_EQ(seen.secondFocus, seen.firstFocus);
    // Typed as month, day, year and read back from the field as YYYYMMDD.
    EXPECT_EQ(seen.typed, "20240115");
}

// How wide the button's caption is drawn.
int captionInkWidth(plat::HeadlessDriver& driver, vokWindow& window, const vokButton& button)
{
    // Measures inside the button's own rectangle, so a caption cut off at the button's edge gives
    // a smaller width.
    return inkWidthInside(
        driver, window.getHandle(), vokRect(button.getX(), button.getY(), button.getWidth(), button.getHeight()));
}

// Made as small as it goes, the setup still shows each button of its list with its caption
// drawn as wide as at its first size.
TEST_P(Shared_CustomerSetupTest, AtItsLeastSizeTheListShowsEveryButtonCaptionWhole)
{
    Shared_CustomerSetup setup(0);
    List& list = setup.getList();
    // The buttons visible in a setup built with 0; Select is left out because it is hidden there.
    vokButton* buttons[] = { &list.getButton(List::kNewCommand), &list.getButton(List::kEditCommand),
        &list.getButton(List::kDeleteCommand), &list.getConsentButton(), &list.getButton(List::kDoneCommand) };
    std::vector<int> wide;
    std::vector<int> narrow;
    // Painting and measuring are separate steps, before and after the resize, so each measurement
    // reads a picture drawn at the size in question.
    runDialog(setup,
        { [&] { setup.paint(); },
            [&] {
                for (vokButton* button : buttons)
                    wide.push_back(captionInkWidth(m_driver, setup, *button));
                // Asks for less room than the setup allows, so the window ends at its least size.
                m_driver.resizeWindow(setup.getHandle(), 300, 200);
            },
            [&] { setup.paint(); },
            [&] {
                for (vokButton* button : buttons)
                    narrow.push_back(captionInkWidth(m_driver, setup, *button));
                list.getButton(List::kDoneCommand).fireAction();
            } });
    // Shows that the measuring step ran to its end before its results are used.
    ASSERT_EQ(wide.size(), std::size(buttons));
    // Two blank pictures would also be equal, so a caption must have been drawn at all.
    for (int width : wide)
        EXPECT_GT(width, 0) << "a caption is drawn";
    EXPECT_EQ(narrow, wide);
}

// Parameterised tests are expanded when the test program registers them at start, so this also
// covers the tests of the same fixture further down.
INSTANTIATE_TEST_SUITE_P(Engines, Shared_CustomerSetupTest, testing::ValuesIn(allEngines()), engineName);

}

namespace {

// Figures typed key by key that the form cannot hold as typed are named, and no customer is
// written; the form keeps them as typed.
TEST_P(Shared_CustomerSetupTest, TypedFiguresItCannotHoldAreNamedAndNothingIsWritten)
{
    const std::string money = "takes an amount of money from 0.00 to 999999999.99, with at most two decimals.";
    const std::string balance
        = "takes an amount of money from -999999999.99 to 999999999.99, with at most two decimals.";
    struct Case {
        const char16_t* column;
        std::u16string typed;
        std::string shown;
    };
    // The credit limit starts at 0.00, which rules out both negative amounts, and 12.345 has three
    // decimals. For the initial balance, twenty digits exceed the range and 1.2.3 is no number at
    // all.
    const Case cases[] = {
        { u"max_allowable_balance", u"-1.99", "\"Credit Limit\" " + money },
        { u"max_allowable_balance", u"-500", "\"Credit Limit\" " + money },
        { u"max_allowable_balance", u"12.345", "\"Credit Limit\" " + money },
        { u"initialbalance", u"12345678901234567890", "\"Initial Balance\" " + balance },
        { u"initialbalance", u"1.2.3", "\"Initial Balance\" " + balance },
    };
    Shared_CustomerSetup setup(0);
    Form& form = setup.getForm();
    Strings numbersBefore = numbers();
    std::vector<std::function<void()>> steps;
    Strings shown;
    Strings kept;
    for (const Case& c : cases) {
        // Three steps are queued per case and run only later, in runDialog. They may capture by
        // reference because c refers to an element of cases, which lives until the end of the
        // test; a loop variable holding a copy would be gone by then.
        steps.push_back([&] {
            m_boxes.clear();
            press(setup.getList(), List::kNewCommand);
            field(form, u"customerfirstname").setText(u"Ada");
            field(form, u"customerlastname").setText(u"Quinn");
            form.getTabs().getCardPanel().showCard(u"Other", 0);
        });
        // Typing and clicking get a step of their own, and their outcome is read in the next one,
        // once the input has been handled.
        steps.push_back([&] {
            typeInto(m_driver, field(form, c.column), c.typed);
            clickOn(m_driver, form.getButton(Form::kSaveCommand));
        });
        steps.push_back([&] {
            // The placeholder keeps shown in step with cases when no box appeared, so that a
            // failure points at the right case.
            shown.push_back(boxes().empty() ? "(none)" : boxes()[0]);
            kept.push_back(card(setup) + " " + utf8(field(form, c.column).getText()));
            press(form, Form::kCancelCommand);
        });
    }
    runDialog(setup, steps);
    // Must hold before the loop, which indexes cases by position in shown.
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(utf8(vokString(cases[i].typed.c_str())));
        EXPECT_EQ(shown[i], "Invalid entry: The field " + cases[i].shown);
        EXPECT_EQ(kept[i], "FormView " + utf8(vokString(cases[i].typed.c_str()))) << "the form keeps the entry as typed";
    }
    EXPECT_EQ(numbers(), numbersBefore) << "no customer is written";
}

// An initial balance typed or set moves the current balance with it, on the form and in the
// table, so that a payment of the whole balance is taken at once.
TEST_P(Shared_CustomerSetupTest, TheInitialBalanceMovesTheCurrentBalanceAndAPaymentMayPayIt)
{
    Shared_CustomerSetup setup(0);
    Form& form = setup.getForm();
    // Collects the readings in the order the steps take them, to be compared in one go at the end.
    Strings seen;
    vokString prompted;
    runDialog(setup,
        { [&] {
             press(setup.getList(), List::kNewCommand);
             field(form, u"customerfirstname").setText(u"Ada");
             field(form, u"customerlastname").setText(u"Quinn");
             form.getTabs().getCardPanel().showCard(u"Other", 0);
         },
            [&] { typeInto(m_driver, field(form, u"initialbalance"), u"250"); },
            [&] {
                seen.push_back(utf8(field(form, u"customerbalance").getText()));
                press(form, Form::kSaveCommand);
                seen.push_back(card(setup));
                // The customer just saved has the number 1, as the first one drawn beside 7 and 8.
                edit(setup, u"1");
                form.getTabs().getCardPanel().showCard(u"Other", 0);
                press(form, Form::kSetInitialBalanceCommand);
            },
            [&] {
                vokGetNumberDialog* prompt = openDialog<vokGetNumberDialog>();
                ASSERT_NE(prompt, nullptr) << "no number prompt is open";
                prompted = prompt->getField().getText();
                // The prompt already shows 250; the typed figure has to replace it and not be
                // added to its digits.
                typeInto(m_driver, prompt->getField(), u"300");
                m_driver.pressKey(plat::VK_RETURN);
            },
            [&] {
                // The balance moves by the difference, 250 + (300 - 250) = 300.
                seen.push_back(utf8(field(form, u"customerbalance").getText()));
                seen.push_back(utf8(field(form, u"initialbalance").getText()));
                press(form, Form::kSaveCommand);
                // Saves and reopens, so that the payment dialog works from the stored balance of
                // 300.
                edit(setup, u"1");
                press(form, Form::kPaymentCommand);
            },
            [&] {
                Shared_Payment* payment = openDialog<Shared_Payment>();
                ASSERT_NE(payment, nullptr) << "no payment dialog is open";
                seen.push_back(utf8(payment->getBalanceField().getText()));
                typeInto(m_driver, payment->getAmountField(), u"300");
                clickOn(m_driver, payment->getButton(Shared_Payment::kSaveCommand));
            },
            [&] { seen.push_back(utf8(field(form, u"customerbalance").getText())); } });
    EXPECT_EQ(boxes(), Strings {});
    EXPECT_EQ(utf8(prompted), "250") << "the prompt starts from the initial balance";
    // In order: balance after typing 250, card after the save, balance and initial balance after
    // setting 300, balance offered by the payment dialog, and balance once 300 is paid.
    EXPECT_EQ(seen, (Strings { "250.00", "ListView", "300.00", "300.00", "300.00", "0.00" }));
    auto row = stored("1");
    EXPECT_EQ(row["initialbalance"], "300.00");
    // The form is not saved after the payment, so the payment itself must have written the new
    // balance.
    EXPECT_EQ(row["customerbalance"], "0.00");
    EXPECT_EQ(rows(u"payments", { u"identitycustomerno", u"amount" }), (std::vector<Strings> { { "1", "300" } }));
}

// Each telephone field shows the whole number in the telephone mask.
TEST_P(Shared_CustomerSetupTest, ATelephoneFieldShowsAWholeNumber)
{
    Shared_CustomerSetup setup(0);
    Form& form = setup.getForm();
    const char16_t* phones[] = { u"customertelephone", u"customerfax", u"contactphone" };
    Strings shown;
    runDialog(setup, { [&] {
                          press(setup.getList(), List::kNewCommand);
                          form.getTabs().getCardPanel().showCard(u"Other", 0);
                      },
                          [&] {
                              // Ten digits go in without punctuation; the mask adds the brackets,
                              // the space and the dash.
                              for (const char16_t* column : phones)
                                  typeInto(m_driver, field(form, column), u"5551234567");
                          },
                          [&] {
                              for (const char16_t* column : phones) {
                                  vokTextField& phone = field(form, column);
                                  (void)phone.repaint();
                                  const vokTextFieldHelper& helper = phone.getHelper();
                                  // Records the field's plain text and how many of its cells are
                                  // in view. The mask (555) 123-4567 has 14 cells, so 14/14 means
                                  // that nothing is scrolled out, while getText gives the ten
                                  // digits alone.
                                  shown.push_back(utf8(column) + " " + utf8(phone.getText()) + " "
                                      + std::to_string(helper.getLastVisible() - helper.getFirstVisible() + 1) + "/"
                                      + std::to_string(helper.getCellCount()));
                              }
                          } });
    EXPECT_EQ(shown,
        (Strings { "customertelephone 5551234567 14/14", "customerfax 5551234567 14/14", "contactphone 5551234567 14/14" }))
        << "every cell of (555) 123-4567 is drawn";
}

// The card number shows only its last four digits; the table keeps the number as it was typed.
TEST_P(Shared_CustomerSetupTest, TheCardNumberIsShownMaskedAndStoredWhole)
{
    // Stored with spaces, to show that the mask keeps the grouping and that saving does not
    // reformat the number.
    addRow(u"customers",
        { { u"identitycustomerno", u"9" }, { u"customername", u"Kim Roe" }, { u"customerfirstname", u"Kim" },
            { u"customerlastname", u"Roe" }, { u"creditcardno", u"4111 1111 1111 1234" }, { u"isActive", u"Y" } });
    Shared_CustomerSetup setup(0);
    Form& form = setup.getForm();
    Strings shown;
    Strings storedCards;
    runDialog(setup,
        { [&] {
             edit(setup, u"9");
             shown.push_back(utf8(field(form, u"creditcardno").getText()));
             // Saved untouched while the field shows stars: the table must keep the full number
             // and not receive the masked text.
             press(form, Form::kSaveCommand);
             storedCards.push_back(stored("9")["creditcardno"]);
             edit(setup, u"9");
             form.getTabs().getCardPanel().showCard(u"Other", 0);
             // Emptied first, so that the digits typed next form a whole new number with no stars
             // among them.
             field(form, u"creditcardno").setText(vokString());
         },
            [&] {
                typeInto(m_driver, field(form, u"creditcardno"), u"5555444433332222");
                clickOn(m_driver, form.getButton(Form::kSaveCommand));
            },
            [&] {
                storedCards.push_back(stored("9")["creditcardno"]);
                edit(setup, u"9");
                form.getTabs().getCardPanel().showCard(u"Other", 0);
                shown.push_back(utf8(field(form, u"creditcardno").getText()));
            },
            [&] {
                // A digit typed in front of the stars is no card number.
                typeInto(m_driver, field(form, u"creditcardno"), u"9");
                clickOn(m_driver, form.getButton(Form::kSaveCommand));
            },
            [&] {
                // The refused entry stays on the form as typed, the 9 followed by twelve stars and
                // the last four digits.
                shown.push_back(card(setup) + " " + utf8(field(form, u"creditcardno").getText()));
                storedCards.push_back(stored("9")["creditcardno"]);
            } });
    EXPECT_EQ(shown, (Strings { "**** **** **** 1234", "************2222", "FormView 9************2222" }));
    // Unchanged after the first save, replaced by the second, and left alone by the refused third.
    EXPECT_EQ(storedCards, (Strings { "4111 1111 1111 1234", "5555444433332222", "5555444433332222" }));
    EXPECT_EQ(boxes(),
        (Strings { "Invalid entry: The field \"Credit Card Number\" takes the whole card number typed anew, or the number "
                   "shown left as it is." }));
}

}
