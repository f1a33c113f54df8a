/*
 * Runs the account form modally on a record in memory and checks which entries OK accepts, what it
 * writes back, and that Cancel writes nothing. The form is worked by steps that run once it is on
 * top, so they have to be queued before run is called. Message boxes are scripted in the same way:
 * the answer is pushed beforehand, and boxes() afterwards gives what was shown as caption, colon
 * and text.
 */
#include "bank/Shared_AccountInformation.h"

#include "BankTestSupport.h"
#include "bank/BANKPROFILE.h"

namespace {

class AccountInformationTest : public BankTest {
protected:
    struct Typed {
        const char16_t* accountNumber;
        const char16_t* bankName;
        const char16_t* accountName;
        const char16_t* password;
    };
    // Runs the dialog on the record with the fields typed and OK pressed, then Cancel should it
    // still be open; answers what run answers.
    int runTyped(BANKPROFILE* record, const Typed& typed)
    {
        // The dialog is built before the steps are queued but is not on the screen yet; the steps
        // find it as the top window once run has opened it.
        Shared_AccountInformation dialog;
        then<Shared_AccountInformation>([typed](Shared_AccountInformation& shown) {
            shown.getAccountNumber().setText(typed.accountNumber);
            shown.getBankName().setText(typed.bankName);
            shown.getAccountName().setText(typed.accountName);
            shown.getPassword().setText(typed.password);
            shown.getOkButton().fireAction();
        });
        // An accepted OK has already closed the form, so this step looks for it without insisting,
        // unlike a step queued with then. After a refusal it presses Cancel, without which run
        // would not return.
        m_driver.whenIdle([this] {
            if (auto* open = topWindow<Shared_AccountInformation>()) {
                m_leftOpen = true;
                open->getCancelButton().fireAction();
            }
        });
        // Clearing the flag after queueing is in time, because the steps run only inside run.
        m_leftOpen = false;
        return dialog.run(nullptr, record);
    }
    // Tells a refusal from an acceptance: true when the form was still open after OK.
    bool m_leftOpen { false };
};

TEST_P(AccountInformationTest, OkChecksTheTypedTextsInOrder)
{
    REQUIRE_DATABASE();
    struct Case {
        const char* name;
        Typed typed;
        int answer; // pushed for a question; 0 for none
        int accepted;
        const char* box; // empty: none
        const char* password; // stored when accepted
    };
    // Each refused case spoils a single field, so the box names the check that stopped it. The
    // password limit counts the text as typed: a space and ten letters make 11 and are refused. A
    // password of blanks only is treated as none, and with No it is stored as an empty text.
    const Case cases[] = {
        { "no account number", { u"", u"First Bank", u"Station", u"pw" }, 0, 0, "Invalid account: Invalid account #", "" },
        { "no bank name", { u"123", u"", u"Station", u"pw" }, 0, 0, "Invalid bank name.: Please enter the bank name.", "" },
        { "no name on the account", { u"123", u"First Bank", u"", u"pw" }, 0, 0,
            "Invalid account name.: Please enter the name on the account.", "" },
        { "no password, Yes to assign one", { u"123", u"First Bank", u"Station", u"" }, plat::IDYES, 0,
            "Warning!!!: You did not enter a password for this account, this will leave this account accessible to "
            "everyone. Do you want to assign it a password?",
            "" },
        { "no password, No", { u"123", u"First Bank", u"Station", u"" }, plat::IDNO, 1,
            "Warning!!!: You did not enter a password for this account, this will leave this account accessible to "
            "everyone. Do you want to assign it a password?",
            "" },
        { "eleven characters", { u"123", u"First Bank", u"Station", u"abcdefghijk" }, 0, 0,
            "Warning!!!: The password cannot exceed 10 characters, please re-enter the password", "" },
        { "ten characters", { u"123", u"First Bank", u"Station", u"abcdefghij" }, 0, 1, "", "abcdefghij" },
        { "spaces count towards the limit", { u"123", u"First Bank", u"Station", u" abcdefghij" }, 0, 0,
            "Warning!!!: The password cannot exceed 10 characters, please re-enter the password", "" },
        { "a password of blanks is none, Yes to assign one", { u"123", u"First Bank", u"Station", u"   " }, plat::IDYES,
            0,
            "Warning!!!: You did not enter a password for this account, this will leave this account accessible to "
            "everyone. Do you want to assign it a password?",
            "" },
        { "a password of blanks is none, No: stored empty", { u"123", u"First Bank", u"Station", u"   " }, plat::IDNO, 1,
            "Warning!!!: You did not enter a password for this account, this will leave this account accessible to "
            "everyone. Do you want to assign it a password?",
            "" },
        { "an account number of blanks is none", { u"  ", u"First Bank", u"Station", u"pw" }, 0, 0,
            "Invalid account: Invalid account #", "" },
        { "a bank name of blanks is none", { u"123", u" ", u"Station", u"pw" }, 0, 0,
            "Invalid bank name.: Please enter the bank name.", "" },
        { "a name on the account of blanks is none", { u"123", u"First Bank", u" ", u"pw" }, 0, 0,
            "Invalid account name.: Please enter the name on the account.", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        // The answer has to be waiting before the form runs, since the question comes up while OK
        // is being handled. IDYES goes back to the form to enter a password, so it counts as not
        // accepted.
        if (c.answer)
            m_boxes.pushAnswer(c.answer);
        BANKPROFILE record;
        // A marker that no case types: finding it afterwards proves that the record was not
        // written.
        record.accountno = u"old";
        EXPECT_EQ(runTyped(&record, c.typed), c.accepted);
        EXPECT_EQ(m_leftOpen, c.accepted == 0);
        if (*c.box)
            EXPECT_EQ(boxes(), (std::vector<std::string> { c.box }));
        else
            EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        if (c.accepted) {
            EXPECT_EQ(record.userpassword.toUtf8(), c.password);
            EXPECT_EQ(record.accountno.toUtf8(), vokString(c.typed.accountNumber).trim().toUtf8());
        } else {
            EXPECT_EQ(record.accountno.toUtf8(), "old") << "a refused or cancelled entry changes nothing";
        }
    }
}

TEST_P(AccountInformationTest, TheRecordRoundTripsThroughTheFields)
{
    REQUIRE_DATABASE();
    struct Case {
        const char16_t* type;
        int ticked;
        const char16_t* state;
        const char* written;
        const char* stateWritten;
    };
    // The type is compared without regard to case, so chk ticks the box and is written back as
    // CHK. An unticked box writes SAV, which also turns an empty type into SAV. ZZ is not a state,
    // and both state fields come back empty.
    const Case cases[] = {
        { u"chk", 1, u"TX", "CHK", "TX" },
        { u"SAV", 0, u"NY", "SAV", "NY" },
        { u"", 0, u"ZZ", "SAV", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.type).toUtf8());
        BANKPROFILE record;
        // The spaces around the number and the city show which fields are trimmed: the number
        // comes back as 42-7, the city as it was.
        record.accountno = u" 42-7 ";
        record.bankname = u"First Bank";
        record.accountname = u"Station";
        record.accountcity = u" Austin ";
        record.accounttype = c.type;
        record.state = c.state;
        record.accountstate = c.state;
        record.telephone = u"555-0100";
        record.passwordhash = u"stored";
        record.userpassword = u"Vault7"; // typed to open the account
        Shared_AccountInformation dialog;
        // Neither 0 nor 1, so the comparison below fails if the step never ran.
        int ticked = -1;
        std::string passwordShown;
        then<Shared_AccountInformation>([&](Shared_AccountInformation& shown) {
            ticked = shown.getCheckingBox().isChecked();
            passwordShown = shown.getPassword().getText().toUtf8();
            shown.getOkButton().fireAction();
        });
        EXPECT_EQ(dialog.run(nullptr, &record), 1);
        EXPECT_EQ(ticked, c.ticked);
        EXPECT_EQ(passwordShown, "Vault7") << "the password typed to open the account";
        EXPECT_TRUE(boxes().empty()) << "an account with a password keeps it without a question";
        EXPECT_EQ(record.accounttype.toUtf8(), c.written);
        EXPECT_EQ(record.state.toUtf8(), c.stateWritten);
        EXPECT_EQ(record.accountstate.toUtf8(), c.stateWritten);
        EXPECT_EQ(record.accountno.toUtf8(), "42-7");
        EXPECT_EQ(record.accountcity.toUtf8(), " Austin ") << "only the marked fields are trimmed";
        EXPECT_EQ(record.telephone.toUtf8(), "555-0100");
        EXPECT_EQ(record.userpassword.toUtf8(), "Vault7");
        // The form carries the typed password in userpassword and leaves the stored hash alone;
        // turning one into the other is left to the caller.
        EXPECT_EQ(record.passwordhash.toUtf8(), "stored");
    }

    // Cancel leaves the record as it was.
    BANKPROFILE record;
    record.accounttype = u"CHK";
    Shared_AccountInformation dialog;
    then<Shared_AccountInformation>([](Shared_AccountInformation& shown) {
        // On OK an unticked box would write SAV, so the CHK found afterwards shows that Cancel
        // kept the form's state out of the record.
        shown.getCheckingBox().setChecked(0);
        shown.getCancelButton().fireAction();
    });
    EXPECT_EQ(dialog.run(nullptr, &record), 0);
    EXPECT_EQ(record.accounttype.toUtf8(), "CHK");
}

// A TEST_P runs only once its suite is instantiated; this runs both tests for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, AccountInformationTest, testing::ValuesIn(allEngines()), engineName);

}
