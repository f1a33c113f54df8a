/*
 * Exercises the gift certificate screen through its own buttons and fields, then compares what it
 * shows, which boxes it raises and which rows the database holds. Each screen test opens the
 * screen once through runScreen and does its work inside that single step, so entries and stored
 * certificates carry over from one stage to the next and the order of the stages matters. The
 * small helpers turn the screen's buttons and the table's rows into plain strings that a check can
 * compare whole. The parameterized tests repeat on each engine, while the test of the printed
 * page's text needs neither screen nor database.
 */
#include "sales/Shared_GiftCertificate.h"

#include "SalesTestSupport.h"
#include "framework/DateHelpers.h"
#include "sales/GiftCertificatePrintout.h"
#include "support/SetupScreenSupport.h"

namespace {

using Screen = Shared_GiftCertificate;
using Field = Shared_GiftCertificate::Field;
using Strings = std::vector<std::string>;

// The helpers hold no state of their own; the screen is passed in, and the database and the
// recorded boxes come from the base fixtures.
class GiftCertificateTest : public SalesTest {
protected:
    // Goes through the button's action as a user would. Tests that need the result of a save call
    // saveCertificate() instead, which returns 1 when stored and 0 when refused.
    static void press(Screen& screen, int command) { screen.getButton(command).fireAction(); }
    static std::string shown(Screen& screen, Field field) { return screen.getField(field).getText().toUtf8(); }
    // Sets just the listed fields, in the order given. The others keep their text, and several
    // steps below build on that.
    static void type(Screen& screen, std::initializer_list<std::pair<Field, const char16_t*>> values)
    {
        for (const auto& [field, value] : values)
            screen.getField(field).setText(value);
    }
    // Which of Save, Delete and Print respond, and the Done button's text.
    static std::string mode(Screen& screen)
    {
        // One digit each for Save, Delete and Print, in that order. The states seen below are "100
        // LBL_Cancel" while a certificate is being entered, "011 LBL_Done" while a stored one is
        // shown, and "000 LBL_Done" when the form is empty.
        std::string text;
        for (int command : { Screen::kSaveCommand, Screen::kDeleteCommand, Screen::kPrintCommand })
            text += screen.getButton(command).isEnabled() ? "1" : "0";
        return text + " " + screen.getButton(Screen::kDoneCommand).getText().toUtf8();
    }
    // Reads the rows without a filter, so deleted certificates are included. Values are joined
    // with '|' and isActive must stay the last column: checks look at a row's final character,
    // which is 'N' once deleted and '|' while isActive is empty. The sort is by text, which puts
    // certificate 1 before 2, but would put 10 ahead of 2.
    Strings certificates()
    {
        return sorted(rowsOf(u"gift_certificate", nullptr, {},
            { u"identitycertno", u"sdate", u"purchasevalue", u"redemptionvalue", u"buyerfirstname", u"buyerlastname",
                u"redeemerfirstname", u"redeemerlastname", u"expdate", u"note", u"isActive" }));
    }
};

// The note is left unset on purpose: its line must still be there, with the label and nothing
// after it. The blanks at the start of each line belong to the expected text.
TEST(GiftCertificatePrintoutTest, TheLinesNameTheAmountThePeopleAndTheNote)
{
    GiftCertificateFields fields;
    fields.redemptionValue = u"25.00";
    fields.buyerFirstName = u"Ann";
    fields.buyerLastName = u"Lee";
    fields.issuedToFirstName = u"Bo";
    fields.issuedToLastName = u"Lee";
    GiftCertificatePage page = computeGiftCertificatePage(fields);
    EXPECT_EQ(page.title.toUtf8(), "Gift Certificate");
    const char* expected[] = {
        "         In the amount of: 25.00",
        "         From: Ann Lee",
        "         To: Bo Lee",
        "         Note: ",
        "         Signed By: ________________________ Name: ____________________________",
    };
    for (std::size_t line = 0; line < page.lines.size(); ++line)
        EXPECT_EQ(page.lines[line].toUtf8(), expected[line]) << line;
}

TEST_P(GiftCertificateTest, ACertificateIsIssuedFoundPrintedAndDeleted)
{
    REQUIRE_DATABASE();
    std::string today = getTodayDate().toUtf8();
    // A step acts, then checks. Boxes are cleared before each act, so a check sees only those its
    // own act raised. The steps share one screen and one database and can't be reordered or run
    // alone.
    struct Step {
        const char* name;
        std::function<void(Screen&)> act;
        std::function<void(Screen&)> check;
    };
    const Step steps[] = {
        { "nothing is being entered at first", [](Screen&) {},
            [](Screen& screen) {
                EXPECT_EQ(windowText(screen), "Gift Certificates");
                EXPECT_EQ(mode(screen), "000 LBL_Done");
                EXPECT_EQ(screen.getField(Field::PurchaseValue).isEnabled(), 0);
                EXPECT_EQ(screen.getField(Field::CertificateNumber).isEnabled(), 0);
            } },
        { "New dates the certificate today and opens the fields",
            [](Screen& screen) { press(screen, Screen::kNewCommand); },
            [&](Screen& screen) {
                EXPECT_EQ(mode(screen), "100 LBL_Cancel");
                EXPECT_EQ(shown(screen, Field::PurchaseDate), today);
                EXPECT_EQ(screen.getField(Field::PurchaseValue).isEnabled(), 1);
                EXPECT_EQ(screen.getField(Field::PurchaseDate).isEnabled(), 0);
            } },
        { "a missing value or buyer name is refused and keeps the form in edit mode",
            [&](Screen& screen) {
                // Each refusal stops at the first missing entry, so filling one field at a time
                // brings up the next message: value, then first name, then last name.
                EXPECT_EQ(screen.saveCertificate(), 0);
                type(screen, { { Field::PurchaseValue, u"25" } });
                EXPECT_EQ(screen.saveCertificate(), 0);
                type(screen, { { Field::BuyerFirstName, u"Ann" } });
                EXPECT_EQ(screen.saveCertificate(), 0);
            },
            [&](Screen& screen) {
                EXPECT_EQ(boxes(),
                    (Strings { "No value specified for the gift certificate: Please enter the Gift Certificate Value",
                        "Missing entry.: Please enter the first name of the buyer",
                        "Missing entry.: Please enter the last name of the buyer" }));
                EXPECT_TRUE(certificates().empty());
                EXPECT_EQ(mode(screen), "100 LBL_Cancel");
            } },
        { "Save fills the redemption value and the issued-to names from the purchase",
            [&](Screen& screen) {
                // The value 25 and the first name Ann are still in the form from the refused
                // saves. The redemption value and both issued-to names stay empty so that the save
                // has to fill them.
                type(screen, { { Field::BuyerLastName, u"Lee" }, { Field::ExpirationDate, u"20271231" } });
                press(screen, Screen::kSaveCommand);
            },
            [&](Screen& screen) {
                // Reads as number 1, today, 25 typed and 25 copied, Ann Lee as buyer and again as
                // recipient, the expiration date, then an empty note and an empty isActive.
                EXPECT_EQ(certificates(), (Strings { "1|" + today + "|25|25|Ann|Lee|Ann|Lee|20271231||" }));
                EXPECT_EQ(identityKey(u"IDENTITYCERTIFICATENO"), "1");
                EXPECT_EQ(mode(screen), "011 LBL_Done");
                EXPECT_EQ(shown(screen, Field::CertificateNumber), "") << "the number shows once it is found again";
                // The screen knows the new number although its field stays blank, so the getter
                // and the field have to be checked separately.
                EXPECT_EQ(screen.getCertificateNumber().toUtf8(), "1");
                EXPECT_EQ(screen.getField(Field::Note).isEnabled(), 0);
            } },
        { "Print prints what the screen shows",
            [&](Screen& screen) {
                // The folder has to exist before Print is pressed, since the pages are read back
                // from it afterwards.
                PrintFolder folder;
                press(screen, Screen::kPrintCommand);
                std::string text = folder.text();
                EXPECT_EQ(folder.pages(), 1);
                // The lines are looked for without their leading blanks, and only their presence
                // is checked, not their order.
                for (const char* line : { "Gift Certificate", "In the amount of: 25", "From: Ann Lee", "To: Ann Lee", "Note:",
                         "Signed By: ________________________ Name: ____________________________" })
                    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n"
                                                                  << text;
            },
            [](Screen&) {} },
        { "a second certificate is stored as typed",
            [&](Screen& screen) {
                press(screen, Screen::kNewCommand);
                EXPECT_EQ(shown(screen, Field::ExpirationDate), "20271231") << "New keeps the expiration date";
                // The issued-to last name is left out while the first name is given, which shows
                // that each empty field is filled by itself.
                type(screen, { { Field::PurchaseValue, u"25.00" }, { Field::RedemptionValue, u"30" }, { Field::BuyerFirstName, u"Cy" }, { Field::BuyerLastName, u"Ray" }, { Field::IssuedToFirstName, u"Di" }, { Field::Note, u"Happy birthday" } });
                press(screen, Screen::kSaveCommand);
            },
            [&](Screen&) {
                // The typed 30 and Di are kept, and only the missing last name is taken from the
                // buyer, giving Di Ray. The value stays "25.00" as typed. Sorting puts number 2
                // last.
                EXPECT_EQ(certificates().back(), "2|" + today + "|25.00|30|Cy|Ray|Di|Ray|20271231|Happy birthday|");
            } },
        { "Find lists the active certificates and shows the one chosen",
            [&](Screen& screen) {
                std::vector<std::string> listed;
                // The choice must be queued before Find is pressed, because the chooser opens and
                // closes within that press. By the time press returns, listed is filled.
                chooseRow(u"identitycertno", u"1", &listed);
                press(screen, Screen::kFindCommand);
                // Both rows have an empty isActive, so an empty mark counts as active.
                EXPECT_EQ(listed, (Strings { "1", "2" }));
            },
            [&](Screen& screen) {
                EXPECT_EQ(shown(screen, Field::CertificateNumber), "1");
                EXPECT_EQ(shown(screen, Field::BuyerFirstName), "Ann");
                EXPECT_EQ(shown(screen, Field::Note), "");
                EXPECT_EQ(mode(screen), "011 LBL_Done");
                EXPECT_EQ(screen.getIsNewCertificate(), 0);
            } },
        { "Delete asks and marks exactly the certificate shown",
            [&](Screen& screen) {
                m_boxes.clear();
                // The answers are used one per confirmation: No leaves the certificate on the
                // screen, and Yes then deletes it.
                m_boxes.pushAnswer(plat::IDNO);
                press(screen, Screen::kDeleteCommand);
                EXPECT_EQ(shown(screen, Field::CertificateNumber), "1");
                m_boxes.pushAnswer(plat::IDYES);
                press(screen, Screen::kDeleteCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(boxes(), (Strings(2, "Confirm Deletion: Are you sure you want to delete this certificate?")));
                Strings stored = certificates();
                ASSERT_EQ(stored.size(), 2u);
                // Deleting keeps the row and marks it 'N'. The second row is checked too, so that
                // a delete reaching beyond the shown certificate is noticed.
                EXPECT_EQ(stored[0].back(), 'N');
                EXPECT_NE(stored[1].back(), 'N');
                EXPECT_EQ(mode(screen), "000 LBL_Done");
                EXPECT_EQ(shown(screen, Field::BuyerFirstName), "");
                // The expiration date outlives the emptying of the form, just as it does when New
                // is pressed.
                EXPECT_EQ(shown(screen, Field::ExpirationDate), "20271231");
            } },
        { "a deleted certificate is no longer offered",
            [&](Screen& screen) {
                std::vector<std::string> listed;
                // The null key cancels the chooser once its keys have been noted, as this step is
                // only about the list.
                chooseRow(u"identitycertno", nullptr, &listed);
                press(screen, Screen::kFindCommand);
                EXPECT_EQ(listed, (Strings { "2" }));
            },
            [](Screen&) {} },
        { "a certificate deleted meanwhile leaves the form empty",
            [&](Screen& screen) {
                // Written out instead of using chooseRow, because the row must be marked deleted
                // after the chooser has listed it and before OK is pressed.
                then<Shared_SearchDialog>([&](Shared_SearchDialog& chooser) {
                    ASSERT_EQ(chooser.getGrid().findRow(u"identitycertno", u"2", 1), 1);
                    ASSERT_TRUE(setColumn(db(), u"gift_certificate", u"identitycertno", u"2", u"isActive", u"N"));
                    chooser.getOkButton().fireAction();
                });
                press(screen, Screen::kFindCommand);
            },
            [&](Screen& screen) {
                EXPECT_EQ(shown(screen, Field::CertificateNumber), "");
                EXPECT_EQ(shown(screen, Field::BuyerFirstName), "");
                EXPECT_EQ(mode(screen), "000 LBL_Done");
                // The vanished certificate is passed over silently: the form is just empty, with
                // no message.
                EXPECT_TRUE(boxes().empty());
            } },
        { "Done while entering empties the form and keeps the window",
            [&](Screen& screen) {
                press(screen, Screen::kNewCommand);
                type(screen, { { Field::PurchaseValue, u"10" } });
                // While a certificate is being entered this button reads Cancel. It drops the
                // entry, and a second press, after the last step, closes the window.
                press(screen, Screen::kDoneCommand);
                EXPECT_FALSE(screen.isClosed());
            },
            [&](Screen& screen) {
                EXPECT_EQ(shown(screen, Field::PurchaseValue), "");
                EXPECT_EQ(mode(screen), "000 LBL_Done");
                // Still the two earlier rows, both marked deleted by now; the abandoned entry
                // added none.
                EXPECT_EQ(certificates().size(), 2u);
            } },
    };
    bool closed = runScreen<Screen>([&](Screen& screen) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            m_boxes.clear();
            step.act(screen);
            step.check(screen);
            // A fatal assertion leaves only the lambda it stands in, so the loop must stop by
            // itself. Later steps would otherwise run on a state that was never reached.
            if (testing::Test::HasFatalFailure())
                return;
        }
        press(screen, Screen::kDoneCommand);
    });
    // Also fails when the steps were cut short, because runScreen then closes the window itself
    // and returns false.
    EXPECT_TRUE(closed) << "Done outside edit mode closes the window";
}

// A save that the database refuses shows its reason and keeps the form as typed, in edit mode;
// a delete it refuses keeps the certificate shown.
TEST_P(GiftCertificateTest, ATextLongerThanItsColumnIsRefusedByNameAndOneThatFitsIsStoredWhole)
{
    REQUIRE_DATABASE();
    struct Case {
        Field field;
        const char16_t* column;
        int width; // of the column in table gift_certificate
        std::string shown;
        char16_t character;
    };
    const Case cases[] = {
        // An amount of leading zeros: the money check takes its 15 characters, the column no more.
        { Field::PurchaseValue, u"purchasevalue", 15, "Purchase Value", u'0' },
        { Field::BuyerFirstName, u"buyerfirstname", 40, "Purchased By First Name", u'a' },
        { Field::IssuedToLastName, u"redeemerlastname", 40, "Issued To Last Name", u'b' },
        { Field::Note, u"note", 80, "Note", u'n' },
    };
    // Repeats the case's character, so a text of exactly the column's width and one a single
    // character longer differ in length alone.
    auto text = [](const Case& c, int length) { return vokString(std::u16string(static_cast<std::size_t>(length), c.character).c_str()); };
    (void)runScreen<Screen>([&](Screen& screen) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.shown);
            m_boxes.clear();
            press(screen, Screen::kNewCommand);
            // The required entries are filled first, so that length is the only reason left for a
            // refusal. The case's own text then replaces one of them or goes into an optional
            // field.
            type(screen, { { Field::PurchaseValue, u"25" }, { Field::BuyerFirstName, u"Ann" }, { Field::BuyerLastName, u"Lee" } });
            screen.getField(c.field).setText(text(c, c.width + 1));
            EXPECT_EQ(screen.saveCertificate(), 0);
            EXPECT_EQ(boxes(), (Strings { "Invalid entry: The field \"" + c.shown + "\" takes a text of at most " + std::to_string(c.width) + " characters." }));
            EXPECT_EQ(mode(screen), "100 LBL_Cancel") << "the form stays in edit mode";
            // The field itself doesn't cut the text: 16 zeros are still there for a column of 15.
            EXPECT_EQ(screen.getField(c.field).getText().length(), c.width + 1);

            m_boxes.clear();
            screen.getField(c.field).setText(text(c, c.width));
            EXPECT_EQ(screen.saveCertificate(), 1);
            EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        }
        press(screen, Screen::kDoneCommand);
    });
    // A refused save draws no number: the certificates are numbered from 1 in case order.
    int number = 1;
    // Four cases with one successful save each give keys 1 to 4, so the third case is read back
    // from certificate 3. A number drawn by a refused save would shift the keys after it.
    for (const Case& c : cases) {
        std::u16string key = vokString().setInt(number++, 0, u' ').getBuffer();
        EXPECT_EQ(rowsOf(u"gift_certificate", u"identitycertno", key, { c.column }), (Strings { text(c, c.width).toUtf8() }))
            << c.shown << " is stored whole";
    }
}

// The values are read as amounts (the sales reports add them up) and the expiration date as a
// day: what cannot be one is refused by name, and blanks count as nothing typed.
TEST_P(GiftCertificateTest, AValueOrDateItsFieldCannotHoldAndABlankEntryAreRefusedAndNothingIsWritten)
{
    REQUIRE_DATABASE();
    const std::string money = "takes an amount of money from 0.00 to 999999999.99, with at most two decimals.";
    struct Case {
        const char* name;
        Field field;
        const char16_t* typed;
        std::string shown;
    };
    // Each case spoils one field of an otherwise good form. Blanks must bring the message for a
    // missing entry, not the one for a bad amount, and 20271345 has the eight digits of a date but
    // names no day.
    const Case cases[] = {
        { "letters for the value", Field::PurchaseValue, u"abc", "Invalid entry: The field \"Purchase Value\" " + money },
        { "a value below nothing", Field::PurchaseValue, u"-25", "Invalid entry: The field \"Purchase Value\" " + money },
        { "a redemption value with a comma", Field::RedemptionValue, u"25,50",
            "Invalid entry: The field \"Redemption Value\" " + money },
        { "month 13, day 45", Field::ExpirationDate, u"20271345",
            "Invalid entry: The field \"Expiration Date\" takes a real day, typed as MM/DD/YYYY." },
        { "a value of blanks", Field::PurchaseValue, u"   ",
            "No value specified for the gift certificate: Please enter the Gift Certificate Value" },
        { "a first name of blanks", Field::BuyerFirstName, u"  ", "Missing entry.: Please enter the first name of the buyer" },
        { "a last name of blanks", Field::BuyerLastName, u" ", "Missing entry.: Please enter the last name of the buyer" },
    };
    (void)runScreen<Screen>([&](Screen& screen) {
        // Pressed once for all cases, since a refused save leaves the form open for entry.
        press(screen, Screen::kNewCommand);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            m_boxes.clear();
            // Resets all five fields in each round, so that the previous case's bad entry can't
            // cause the next refusal.
            type(screen, { { Field::PurchaseValue, u"25" }, { Field::RedemptionValue, u"" }, { Field::BuyerFirstName, u"Ann" }, { Field::BuyerLastName, u"Lee" }, { Field::ExpirationDate, u"" } });
            screen.getField(c.field).setText(c.typed);
            EXPECT_EQ(screen.saveCertificate(), 0);
            EXPECT_EQ(boxes(), (Strings { c.shown }));
            EXPECT_EQ(mode(screen), "100 LBL_Cancel") << "the form stays in edit mode";
        }
        EXPECT_TRUE(certificates().empty());
        EXPECT_EQ(identityKey(u"IDENTITYCERTIFICATENO"), "0") << "a refused save draws no number";

        // A value as an amount is still stored as typed, and a blank redemption value takes it.
        m_boxes.clear();
        // 20280229 is a real day because 2028 is a leap year. The blank redemption value must end
        // up as 25.5, in the same spelling as the purchase value.
        type(screen, { { Field::PurchaseValue, u"25.5" }, { Field::RedemptionValue, u"  " }, { Field::BuyerFirstName, u"Ann" }, { Field::BuyerLastName, u"Lee" }, { Field::ExpirationDate, u"20280229" } });
        EXPECT_EQ(screen.saveCertificate(), 1);
        EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
    });
    EXPECT_EQ(rowsOf(u"gift_certificate", nullptr, {}, { u"purchasevalue", u"redemptionvalue", u"expdate" }),
        (Strings { "25.5|25.5|20280229" }));
}

TEST_P(GiftCertificateTest, AFailedWriteKeepsTheForm)
{
    REQUIRE_DATABASE();
    bool closed = runScreen<Screen>([&](Screen& screen) {
        press(screen, Screen::kNewCommand);
        type(screen, { { Field::PurchaseValue, u"25" }, { Field::BuyerFirstName, u"Ann" }, { Field::BuyerLastName, u"Lee" } });
        {
            // The fault lasts only for this block; the save further down relies on writes working
            // again.
            setup_test::WriteFault fault(*m_database, "gift_certificate");
            // Would close the window after a successful save, so the window staying open shows
            // that the failure stopped it.
            screen.saveAndClose();
        }
        EXPECT_FALSE(screen.isClosed());
        EXPECT_EQ(mode(screen), "100 LBL_Cancel");
        EXPECT_EQ(shown(screen, Field::BuyerLastName), "Lee");
        EXPECT_TRUE(certificates().empty());
        ASSERT_EQ(boxes().size(), 1u);
        std::string box = boxes().front();
        // The engines fail with different messages: the file engine reports the drawing of the
        // number, the other the saving of the record. Only the start of the box is compared.
        if (onFileEngine())
            EXPECT_EQ(box.rfind("Database error: Error generating a new Certificate#", 0), 0u) << box;
        else
            EXPECT_EQ(box.rfind("Database Error: Error saving record\n\n", 0), 0u) << box;

        // Nothing is typed again: the form kept from the failed save must be enough to store the
        // certificate.
        press(screen, Screen::kSaveCommand);
        ASSERT_EQ(certificates().size(), 1u);
        m_boxes.pushAnswer(plat::IDYES);
        {
            setup_test::WriteFault fault(*m_database, "gift_certificate");
            press(screen, Screen::kDeleteCommand);
        }
        // The earlier failure and the delete's confirmation are recorded as well, so the message
        // wanted is the last one.
        EXPECT_EQ(boxes().back().rfind("Database Error: Error deleting selected record", 0), 0u) << boxes().back();
        EXPECT_EQ(mode(screen), "011 LBL_Done") << "the certificate stays shown";
        // isActive is the last column and still empty, so the row ends in the separator and not in
        // 'N'.
        EXPECT_EQ(certificates().front().back(), '|') << "it is still active";
        screen.onEnterKey();
    });
    EXPECT_TRUE(closed) << "Enter outside edit mode closes the window";
}

// Runs each TEST_P above once per engine and names the runs through engineName.
INSTANTIATE_TEST_SUITE_P(Engines, GiftCertificateTest, testing::ValuesIn(allEngines()), engineName);

}
