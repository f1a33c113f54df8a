/*
 * Checks the e-mail setup dialog by running it on a database and comparing the texts in its fields
 * with the row in table emailsetup. A test hands its actions to runDialog as steps, which work on
 * the open dialog; the result and the stored row are checked once the run has ended. Reopening the
 * database before a later check makes the values come from storage. The tests also cover what
 * stops a save: an overlong text, a wrong port or a failing write, each of which must leave the
 * stored row alone and the typed text in place.
 */
#include "common/Shared_EmailSetup.h"

#include "support/SetupScreenSupport.h"
#include "support/TypedEntry.h"

#include <gtest/gtest.h>

using namespace setup_test;

namespace {

// This order is also that of the cells in a row read by rows() and of the texts given by shown(),
// so one expected list can serve for the screen and for the table.
const std::vector<const char16_t*> kColumns = { u"smtpserver", u"smtpport", u"smtpemailaccount" };

std::vector<std::string> shown(Shared_EmailSetup& dialog)
{
    return { utf8(dialog.getServer().getText()), utf8(dialog.getPort().getText()), utf8(dialog.getAccount().getText()) };
}

// The members m_database, m_boxes and m_driver are inherited from SetupScreenTest.
class Shared_EmailSetupTest : public SetupScreenTest {
protected:
    // Opens the dialog, checks what it shows, types the values (null: keep) and presses the button.
    void openAndPress(const std::vector<std::string>& expected, const std::vector<const char16_t*>& typed, bool ok)
    {
        // A new dialog for each call carries nothing over from the round before, so what it shows
        // at the start has to come from the database.
        Shared_EmailSetup dialog;
        runDialog(dialog, { [&] {
            EXPECT_EQ(shown(dialog), expected);
            // typed needs three entries, as places 0 to 2 are read without a check. A null pointer
            // differs from u"", which empties the field.
            if (typed[0])
                dialog.getServer().setText(typed[0]);
            if (typed[1])
                dialog.getPort().setText(typed[1]);
            if (typed[2])
                dialog.getAccount().setText(typed[2]);
            (ok ? dialog.getOkButton() : dialog.getCancelButton()).fireAction();
            EXPECT_TRUE(dialog.isClosed());
        } });
        EXPECT_EQ(dialog.getResult(), ok ? 1 : 0);
    }
};

TEST_P(Shared_EmailSetupTest, LoadEditSaveReload)
{
    // The steps build on one another: what one step stores is what the next expects to be shown.
    // The fourth stores the port 02525, for example, and the fifth expects 02525 before it edits
    // and cancels. A step moved or removed breaks its neighbours.
    struct Step {
        const char* name;
        std::vector<std::string> shown;
        std::vector<const char16_t*> typed;
        bool ok;
        std::vector<std::vector<std::string>> stored;
    };
    const Step steps[] = {
        { "a new database proposes port 25; OK adds the row", { "", "25", "" }, { u"smtp.example.com", nullptr, u"station@example.com" },
            true, { { "smtp.example.com", "25", "station@example.com" } } },
        { "a second save changes the same row", { "smtp.example.com", "25", "station@example.com" },
            { u"MAIL.EXAMPLE.COM", u"587", nullptr }, true, { { "MAIL.EXAMPLE.COM", "587", "station@example.com" } } },
        { "an empty port is stored and shown empty", { "MAIL.EXAMPLE.COM", "587", "station@example.com" }, { nullptr, u"", u"" },
            true, { { "MAIL.EXAMPLE.COM", "", "" } } },
        { "values are stored as typed", { "MAIL.EXAMPLE.COM", "", "" }, { u"", u"02525", nullptr }, true,
            { { "", "02525", "" } } },
        { "cancel after edits writes nothing", { "", "02525", "" }, { u"other", u"26", u"x" }, false, { { "", "02525", "" } } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        openAndPress(step.shown, step.typed, step.ok);
        EXPECT_EQ(rows(u"emailsetup", kColumns), step.stored);
        // A fatal check, since the steps after it would otherwise go on with a database that did
        // not open.
        ASSERT_TRUE(m_database->reopen());
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_P(Shared_EmailSetupTest, EnterSavesAndEscapeCancels)
{
    {
        // The block destroys the cancelled dialog before the second one is made, so that one again
        // starts from an empty table.
        Shared_EmailSetup dialog;
        runDialog(dialog, { [&] {
            dialog.getServer().setText(u"smtp.example.com");
            dialog.onCancelKey();
        } });
        EXPECT_TRUE(rows(u"emailsetup", kColumns).empty());
    }
    Shared_EmailSetup dialog;
    runDialog(dialog, { [&] {
        dialog.getServer().setText(u"smtp.example.com");
        dialog.onEnterKey();
    } });
    EXPECT_EQ(dialog.getResult(), 1);
    // Just the server was typed. The 25 is the port proposed for a new database, and OK stores it
    // with the empty account.
    EXPECT_EQ(rows(u"emailsetup", kColumns), (std::vector<std::vector<std::string>> { { "smtp.example.com", "25", "" } }));
}

TEST_P(Shared_EmailSetupTest, ATextLongerThanItsColumnIsNamedAndNothingIsWrittenOneThatFitsIsKeptWhole)
{
    struct Case {
        // A pointer to the getter lets the same loop body work on either field.
        vokTextField& (Shared_EmailSetup::*field)();
        int width; // of the column in table emailsetup
        std::string shown;
        std::size_t stored; // the column's place in kColumns
    };
    const Case cases[] = {
        { &Shared_EmailSetup::getServer, 150, "\"SMTP Server\"", 0 },
        { &Shared_EmailSetup::getAccount, 150, "\"SMTP Email Account\"", 2 },
    };
    addRow(u"emailsetup", { { u"smtpserver", u"old.example.com" }, { u"smtpport", u"25" } });
    // Carries over from case to case: the first puts 150 sevens into place 0, and the second
    // expects them to be still there while it changes place 2.
    std::vector<std::string> expected { "old.example.com", "25", "" };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        m_boxes.clear();
        // Both sides of the limit are tried: for a width of 150 this text has 151 characters and
        // the next one exactly 150.
        const vokString tooLong(std::u16string(static_cast<std::size_t>(c.width + 1), u'7').c_str());
        const vokString fits(std::u16string(static_cast<std::size_t>(c.width), u'7').c_str());
        Shared_EmailSetup dialog;
        runDialog(dialog, { [&] {
            (dialog.*c.field)().setText(tooLong);
            dialog.getOkButton().fireAction();
            EXPECT_FALSE(dialog.isClosed()) << "the dialog stays with the entries";
            // The text is refused as a whole and not cut to fit: 151 characters are still in the
            // field.
            EXPECT_EQ((dialog.*c.field)().getText().length(), c.width + 1);
            EXPECT_EQ(boxes(),
                std::vector<std::string> { "Invalid entry: The field " + c.shown + " takes a text of at most " + std::to_string(c.width)
                    + " characters." });
            EXPECT_EQ(rows(u"emailsetup", kColumns), (std::vector<std::vector<std::string>> { expected })) << "nothing is written";

            (dialog.*c.field)().setText(fits);
            dialog.getOkButton().fireAction();
            EXPECT_TRUE(dialog.isClosed());
        } });
        EXPECT_EQ(dialog.getResult(), 1);
        expected[c.stored] = utf8(fits);
        ASSERT_TRUE(m_database->reopen());
        EXPECT_EQ(rows(u"emailsetup", kColumns), (std::vector<std::vector<std::string>> { expected }));
    }
}

// The port is typed key by key; one that is no port number is named and nothing is written.
TEST_P(Shared_EmailSetupTest, APortThatIsNoPortNumberIsNamedAndNothingIsWritten)
{
    addRow(u"emailsetup", { { u"smtpserver", u"old.example.com" }, { u"smtpport", u"25" } });
    // Each text is wrong in its own way: letters, a sign, one below the range, one above it, more
    // than a signed 64-bit integer holds, and a fraction.
    const std::u16string refused[] = { u"port", u"-25", u"0", u"65536", u"12345678901234567890", u"25.5" };
    Shared_EmailSetup dialog;
    std::vector<std::string> shown;
    std::vector<std::function<void()>> steps;
    for (const std::u16string& typed : refused) {
        // The captured typed refers to an element of refused, which outlives the loop, so the step
        // can still read it when runDialog gets to it.
        steps.push_back([&] {
            m_boxes.clear();
            // Emptied first, or the keys would be added to the text refused before.
            dialog.getPort().setText(vokString());
            typeInto(m_driver, dialog.getPort(), typed);
            clickOn(m_driver, dialog.getOkButton());
        });
        steps.push_back([&] {
            shown.push_back((boxes().empty() ? std::string("(none)") : boxes()[0]) + " | "
                + utf8(dialog.getPort().getText()));
        });
    }
    runDialog(dialog, steps);
    ASSERT_EQ(shown.size(), std::size(refused));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Letters typed by key are expected back as capitals, port as PORT; digits, signs and
        // points stay the same.
        EXPECT_EQ(shown[i],
            "Invalid entry: The field \"SMTP Port\" takes a port number from 1 to 65535. | "
                + utf8(vokString(refused[i].c_str()).toUpper()));
    }
    EXPECT_EQ(rows(u"emailsetup", kColumns), (std::vector<std::vector<std::string>> { { "old.example.com", "25", "" } }));
}

TEST_P(Shared_EmailSetupTest, AFailedSaveShowsTheDatabaseErrorAndKeepsTheDialogOpenWithTheEdits)
{
    addRow(u"emailsetup", { { u"smtpserver", u"old.example.com" }, { u"smtpport", u"25" } });
    Shared_EmailSetup dialog;
    runDialog(dialog, {
        [&] {
            dialog.getServer().setText(u"new.example.com");
            // The fault lives until the end of this step, so the next step can save.
            WriteFault fault(*m_database, "emailsetup");
            dialog.getOkButton().fireAction();
            EXPECT_FALSE(dialog.isClosed());
            EXPECT_EQ(shown(dialog), (std::vector<std::string> { "new.example.com", "25", "" }));
        },
        // Once the database takes writes again, OK saves what was typed.
        [&] {
            EXPECT_EQ(rows(u"emailsetup", kColumns), (std::vector<std::vector<std::string>> { { "old.example.com", "25", "" } }));
            dialog.getOkButton().fireAction();
            EXPECT_TRUE(dialog.isClosed());
        },
    });
    // One box for two presses of OK: the save that succeeds says nothing.
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    std::string text = vokString(m_boxes.asked()[0].text.c_str()).toUtf8();
    EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Database Error");
    // A find at position 0 tests how the text begins. What follows the first line is the
    // database's own message, which just has to be there.
    EXPECT_EQ(text.rfind("Error saving the settings.\n", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Error saving the settings.\n").size());
    EXPECT_EQ(dialog.getResult(), 1);
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(rows(u"emailsetup", kColumns), (std::vector<std::vector<std::string>> { { "new.example.com", "25", "" } }));
}

INSTANTIATE_TEST_SUITE_P(Engines, Shared_EmailSetupTest, testing::ValuesIn(allEngines()), engineName);

}
