// The consent terms setup and the consent form printout, on both back ends.

#include "customers/Shared_CustomerConsentTermsSetup.h"
#include "common/COMPANYPROFILE.h"
#include "customers/CustomerConsentForm.h"
#include "support/PrintFolder.h"
#include "support/SetupScreenSupport.h"
#include "widgets/vokGetNoteDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace setup_test;

namespace {

using Terms = Shared_CustomerConsentTermsSetup;
using Texts = std::vector<std::string>;

// Starts each test with one active and one inactive term. The screen's work is driven as a list of
// steps, in which a press that opens the note prompt is followed by a step from answerNote that
// closes it.
class Shared_CustomerConsentTermsSetupTest : public SetupScreenTest {
protected:
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        clearTable(u"consentterms");
        // No isActive value is given, and the tests expect the term to count as active.
        addRow(u"consentterms", { { u"termtext", u"I am over 18." } });
        addRow(u"consentterms", { { u"termtext", u"Hidden term" }, { u"isActive", u"N" } });
    }

    // The texts of the active terms, sorted.
    std::vector<std::string> terms()
    {
        std::vector<std::string> texts;
        // Whatever is not "N" counts as active, including an empty flag. Sorting then makes the
        // comparison independent of the order in which the rows are stored.
        for (const auto& row : rows(u"consentterms", { u"termtext", u"isActive" }))
            if (row[1] != "N")
                texts.push_back(row[0]);
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    // A step that answers the open note prompt with the text, or cancels it for null.
    std::function<void()> answerNote(const char16_t* answer)
    {
        // Captures the pointer and not the text, so the characters must live until the step runs.
        // Literals do, and so do strings declared in the test before runDialog.
        return [answer] {
            vokGetNoteDialog* prompt = openDialog<vokGetNoteDialog>();
            ASSERT_NE(prompt, nullptr) << "no note prompt is open";
            ActionEvent event;
            // Source 1 accepts the prompt and 2 cancels it. An empty text is still an acceptance,
            // which is why u"" and null are separate cases.
            event.sourceId = answer ? 1 : 2;
            if (answer)
                prompt->getNoteArea().setText(answer);
            prompt->actionPerformed(event);
        };
    }
    static void press(Terms& setup, int command) { setup.getButton(command).fireAction(); }
};

TEST_P(Shared_CustomerConsentTermsSetupTest, AddEditAndDeleteAreWrittenBySaveOnly)
{
    Terms setup;
    runDialog(setup,
        { [&] {
             EXPECT_EQ(utf8(setup.getTitle()), "LBL_Customer_Consent_Form_Terms_Setup");
             EXPECT_EQ(setup.getGrid().getRowCount(), 1) << "inactive terms are not listed";
             press(setup, Terms::kAddCommand);
         },
            answerNote(u"No alcohol\nwithin 24 hours."), [&] { press(setup, Terms::kAddCommand); }, answerNote(u""),
            [&] { press(setup, Terms::kAddCommand); }, answerNote(nullptr),
            [&] {
                // Three terms were offered, but only the first was accepted with a text: the
                // listed term plus that one makes 2.
                EXPECT_EQ(setup.getGrid().getRowCount(), 2) << "an empty or cancelled term adds nothing";
                // Finding the row also makes it the current one, which the edit button and
                // getCurrentRowValue below work on.
                ASSERT_EQ(setup.getGrid().findRow(u"termtext", u"I am over 18.", 1), 1);
                press(setup, Terms::kEditCommand);
            },
            answerNote(u"I am 18 or over."), [&] { press(setup, Terms::kEditCommand); }, answerNote(u""),
            [&] {
                vokString text;
                (void)setup.getGrid().getCurrentRowValue(u"termtext", text);
                EXPECT_EQ(utf8(text), "I am 18 or over.") << "an edit to empty text changes nothing";
                // The grid already shows the new wording while the table still has the old one, so
                // changes wait in the grid until the save.
                EXPECT_EQ(terms(), (Texts { "I am over 18." })) << "nothing written yet";
                // The answer has to be queued before the press, because the confirmation is asked
                // during it. With No, the grid keeps its 2 rows.
                m_boxes.pushAnswer(plat::IDNO);
                press(setup, Terms::kDeleteCommand);
                EXPECT_EQ(setup.getGrid().getRowCount(), 2);
                press(setup, Terms::kSaveCommand);
            } });
    EXPECT_EQ(setup.saved, 1);
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Confirm Deletion: Delete selected item?" }));
    EXPECT_EQ(terms(), (Texts { "I am 18 or over.", "No alcohol\nwithin 24 hours." }));

    // A second screen loads what the first one stored, so the deletion is tested on a term read
    // from the table and not on one just typed.
    Terms again;
    runDialog(again, { [&] {
        ASSERT_EQ(again.getGrid().findRow(u"termtext", u"I am 18 or over.", 1), 1);
        m_boxes.pushAnswer(plat::IDYES);
        press(again, Terms::kDeleteCommand);
        press(again, Terms::kSaveCommand);
    } });
    EXPECT_EQ(terms(), (Texts { "No alcohol\nwithin 24 hours." }));
}

TEST_P(Shared_CustomerConsentTermsSetupTest, ATermLongerThanItsColumnIsAskedForAgainAndOneThatFitsIsStoredWhole)
{
    // The column takes 400 characters: this text is the longest that fits, and the next one, with
    // 401, is the shortest that does not.
    const std::u16string fits(400, u't');
    const std::u16string tooLong = fits + u"s";
    // The prompt asked again shows what was typed.
    auto typedAgain = [](const std::u16string& expected) {
        // The expected text is copied into the step, which runs after this lambda has returned.
        // The step only looks at the prompt and leaves it open for the answerNote that follows.
        return [expected] {
            vokGetNoteDialog* prompt = openDialog<vokGetNoteDialog>();
            ASSERT_NE(prompt, nullptr) << "the prompt is not asked again";
            vokString text;
            (void)prompt->getNoteArea().getText(text);
            // Compares only the beginning, so text after the typed characters would not fail the
            // test.
            EXPECT_EQ(utf8(text).rfind(utf8(expected.c_str()), 0), 0u);
        };
    };
    Terms setup;
    runDialog(setup,
        { [&] { press(setup, Terms::kAddCommand); }, answerNote(tooLong.c_str()), typedAgain(tooLong),
            answerNote(fits.c_str()),
            [&] {
                EXPECT_EQ(setup.getGrid().getRowCount(), 2);
                ASSERT_EQ(setup.getGrid().findRow(u"termtext", u"I am over 18.", 1), 1);
                press(setup, Terms::kEditCommand);
            },
            answerNote(tooLong.c_str()), answerNote(nullptr),
            [&] {
                vokString text;
                (void)setup.getGrid().getCurrentRowValue(u"termtext", text);
                EXPECT_EQ(utf8(text), "I am over 18.") << "a refused edit changes nothing";
                press(setup, Terms::kSaveCommand);
            } });
    const std::string refused = "Invalid entry: The field \"Consent Term Text\" takes a text of at most 400 characters.";
    // One refusal comes from the added term and one from the edit. After the second, the prompt is
    // cancelled, so the old wording stays.
    EXPECT_EQ(boxes(), (std::vector<std::string> { refused, refused }));
    EXPECT_EQ(terms(), (Texts { "I am over 18.", utf8(fits.c_str()) }));
}

TEST_P(Shared_CustomerConsentTermsSetupTest, CancelWritesNothingAndAFailedSaveKeepsTheChanges)
{
    Terms setup;
    runDialog(setup, { [&] { press(setup, Terms::kAddCommand); }, answerNote(u"Unsaved"), [&] { press(setup, Terms::kCancelCommand); } });
    EXPECT_EQ(setup.saved, 0);
    EXPECT_EQ(terms(), (Texts { "I am over 18." }));

    Terms failing;
    runDialog(failing,
        { [&] { press(failing, Terms::kAddCommand); }, answerNote(u"Kept"),
            [&] {
                // The fault is lifted before the second press of Save. That press must then store
                // the term from the grid without it being typed again.
                m_fault.emplace(*m_database, "consentterms");
                press(failing, Terms::kSaveCommand);
                m_fault.reset();
                EXPECT_FALSE(failing.isClosed());
                EXPECT_EQ(failing.saved, 0);
                EXPECT_EQ(failing.getGrid().getRowCount(), 2) << "the added term stays";
                press(failing, Terms::kSaveCommand);
            } });
    // A single box for both screens: the cancelled one and the repeated save show none.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].rfind("Database error: Error saving the changes to the database", 0), 0u) << boxes()[0];
    // The recorded box must be longer than its fixed opening, which means that some detail follows
    // it.
    EXPECT_GT(boxes()[0].size(), std::string("Database error: Error saving the changes to the database").size())
        << "the database's own error is shown";
    EXPECT_EQ(failing.saved, 1);
    EXPECT_EQ(terms(), (Texts { "I am over 18.", "Kept" }));
}

// Adds a business profile and two customers to the terms set up by the base: customer 5 with full
// details, and customer 6, who is inactive and must not get a form.
class CustomerConsentFormTest : public Shared_CustomerConsentTermsSetupTest {
protected:
    void SetUp() override
    {
        Shared_CustomerConsentTermsSetupTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        COMPANYPROFILE company;
        company.companyname = u"Corner Fuel";
        company.companyaddress = u"5 Station Rd";
        company.companycity = u"Tulsa";
        company.companystate = u"OK";
        company.companyzipcode = u"74101";
        ASSERT_EQ(saveCompanyProfile(&database(), &company), 1);
        clearTable(u"customers");
        addRow(u"customers",
            { { u"identitycustomerno", u"5" }, { u"customername", u"Pat Lee" }, { u"customeraddress", u"1 Main St" },
                { u"customercity", u"Tulsa" }, { u"customerstate", u"OK" }, { u"customerzipcode", u"74102" },
                { u"customertelephone", u"9185550100" }, { u"dateofbirth", u"19800214" } });
        addRow(u"customers", { { u"identitycustomerno", u"6" }, { u"customername", u"Gone" }, { u"isActive", u"N" } });
    }
    // Turns each run of spaces, line breaks and page breaks into one space and drops those at the
    // start. Expected phrases can then be found even where the printout wraps or pads them:
    // "Tulsa,  OK\n74101" becomes "Tulsa, OK 74101".
    static std::string squeezed(std::string text)
    {
        std::string out;
        for (char c : text) {
            bool blank = c == ' ' || c == '\n' || c == '\f';
            if (!(blank && (out.empty() || out.back() == ' ')))
                out += blank ? ' ' : c;
        }
        return out;
    }
};

TEST_P(CustomerConsentFormTest, TheFormPrintsEveryWordOfTheTermsAndTheCustomer)
{
    clearTable(u"consentterms");
    // Thirty numbered words make a term too long for one line. Finding "word29 word30" shows that
    // the end was not cut off.
    std::string longTerm;
    for (int i = 1; i <= 30; ++i)
        longTerm += "word" + std::to_string(i) + " ";
    addRow(u"consentterms", { { u"termtext", vokString::fromUtf8(longTerm) } });
    addRow(u"consentterms", { { u"termtext", u"first line\r\nsecond line" } });
    // An empty term is included to show that it does not stop the printout.
    addRow(u"consentterms", { { u"termtext", u"" } });
    PrintFolder folder;
    // The number is given with leading zeros and must still find customer 5.
    printCustomerConsentForm(nullptr, u"005");
    std::string raw = folder.text();
    std::string text = squeezed(raw);
    EXPECT_EQ(boxes(), std::vector<std::string> { folder.savedNotice() });
    for (const char* expected : { "CUSTOMER CONSENT FORM", "Corner Fuel", "5 Station Rd", "Tulsa, OK 74101",
             "services performed on me by Corner Fuel, and all", "word1 word2", "word29 word30",
             "[ ] first line second line", "Name: Pat Lee", "Address: 1 Main St",
             "City: Tulsa State: OK Zipcode: 74102", "Telephone: 9185550100", "Birth Date: 02/14/1980",
             "Signature Customer:" }) {
        SCOPED_TRACE(expected);
        EXPECT_NE(text.find(expected), std::string::npos) << raw;
    }
    // Looks in the raw text, as squeezing would have turned the line break into a space.
    EXPECT_NE(raw.find("first line\n"), std::string::npos) << "a line break in a term starts a new line";
    EXPECT_EQ(folder.pages(), 1);
}

TEST_P(CustomerConsentFormTest, ManyTermsTakeFurtherPagesAndNothingIsPrintedWithoutTermsOrCustomer)
{
    clearTable(u"consentterms");
    for (int i = 1; i <= 40; ++i)
        addRow(u"consentterms", { { u"termtext", vokString::fromUtf8("Term number " + std::to_string(i)) } });
    std::vector<std::string> expectedBoxes;
    {
        PrintFolder folder;
        printCustomerConsentForm(nullptr, u"5");
        EXPECT_GE(folder.pages(), 2);
        std::string text = folder.text();
        EXPECT_NE(text.find("Term number 40"), std::string::npos);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f') >= 1, true);
        // The first and the last occurrence are at the same place, so the heading is not repeated
        // on the later pages.
        EXPECT_EQ(text.find("CUSTOMER CONSENT FORM"), text.rfind("CUSTOMER CONSENT FORM")) << "the header is printed once";
        expectedBoxes.push_back(folder.savedNotice());
    }
    // An inactive customer, a number that does not exist and an empty number all end the same way:
    // no file and the same message, which is why three copies of it are expected.
    for (const char16_t* number : { u"6", u"99", u"" }) {
        SCOPED_TRACE(utf8(number));
        PrintFolder folder;
        printCustomerConsentForm(nullptr, number);
        EXPECT_TRUE(folder.files().empty());
    }
    expectedBoxes.insert(expectedBoxes.end(), 3, "Consent Form Printer: Error retrieving customer record");
    EXPECT_EQ(boxes(), expectedBoxes);

    clearTable(u"consentterms");
    addRow(u"consentterms", { { u"termtext", u"Hidden" }, { u"isActive", u"N" } });
    PrintFolder folder;
    printCustomerConsentForm(nullptr, u"5");
    EXPECT_TRUE(folder.files().empty()) << "no active term, no printout";
    // The list is the same as before, so a customer without active terms gets neither a printout
    // nor a message.
    EXPECT_EQ(boxes(), expectedBoxes);
}

// Each read of the form that fails is said, and nothing is printed: a form with a blank where a
// figure could not be read would be signed as it stands. The date order's setup, read while the
// birth date is shown, falls back to its default and prints.
TEST_P(CustomerConsentFormTest, EveryReadThatFailsIsSaidAndNothingIsPrinted)
{
    clearTable(u"consentterms");
    addRow(u"consentterms", { { u"termtext", u"I am over 18." } });
    // Collects the messages over all runs of the sweep. As a set, it does not depend on the order
    // of the reads or on how often one message comes up.
    std::set<std::string> said;
    sweepLookUps(*m_database, [&](LookUpRun& run) {
        m_boxes.clear();
        PrintFolder folder;
        // Only the printing runs under the refusal, so the setup and the checks read the database
        // normally.
        run.underRefusal([] { printCustomerConsentForm(nullptr, u"5"); });
        // A run may still print, as when the refused read is the date order's setup. It must then
        // show only the notice of the saved file, with no error.
        if (!folder.files().empty()) {
            EXPECT_EQ(boxes(), std::vector<std::string> { folder.savedNotice() });
            return;
        }
        ASSERT_EQ(boxes().size(), 1u) << "a refusal that prints nothing says why";
        said.insert(boxes()[0]);
    });
    // Equality works both ways: each of these failures must have been reached, and no other
    // message may appear. The customers table has two entries because the record and the birth
    // date fail with different messages.
    EXPECT_EQ(said,
        (std::set<std::string> { "Consent Form Printer: Error retrieving customer record",
            "Database Error: The customer's birth date cannot be read.\n\nTable customers cannot be read.",
            "Database Error: The consent terms cannot be read.\n\nTable consentterms cannot be read.",
            "Database Error: The business profile cannot be read.\n\nTable companyprofile cannot be read." }));
}

INSTANTIATE_TEST_SUITE_P(Engines, Shared_CustomerConsentTermsSetupTest, testing::ValuesIn(allEngines()), engineName);
// The derived fixture is a suite of its own and needs its own engines. It takes over the base's
// setup and helpers, but not its tests.
INSTANTIATE_TEST_SUITE_P(Engines, CustomerConsentFormTest, testing::ValuesIn(allEngines()), engineName);

}
