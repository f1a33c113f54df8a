// Letters, labels and the e-mail campaign to the customers, on both back ends.

#include "customers/Shared_CustomerMailMerge.h"
#include "customers/Shared_EmailCampaign.h"
#include "customers/Shared_Marketing.h"
#include "platform/Paths.h"
#include "platform/Print.h"
#include "support/LoopbackServer.h"
#include "support/PrintFolder.h"
#include "support/SetupScreenSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <mutex>

using namespace setup_test;

namespace {

using Strings = std::vector<std::string>;

// Turns a Windows path of the program into the place where the file really lies on the host. A
// path that cannot be mapped gives an empty path.
std::filesystem::path hostPath(const vokString& windowsPath)
{
    std::optional<plat::HostPath> host = plat::mapPath(windowsPath.getBuffer());
    return host ? host->path : std::filesystem::path();
}

// Creates missing folders first. Binary mode keeps "\r\n" as written on every host, and the
// temporary stream closes at the end of its statement, so the file is complete when the function
// returns.
void writeFile(const vokString& windowsPath, const std::string& bytes)
{
    std::filesystem::path path = hostPath(windowsPath);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// An SMTP server that keeps the recipient and the message of every conversation.
class MailServer {
public:
    // The recipient is the text after "RCPT TO:" with any angle brackets; with several recipients
    // in one conversation the last one stays. The data is what came after DATA, headers and line
    // ends included, without the closing dot line.
    struct Message {
        std::string recipient;
        std::string data;
    };

    std::uint16_t port() const { return m_server.port(); }
    // Waits for the given number of conversations before it copies the list, as the sending side
    // may be done before the server has stored its message. If the wait fails, the test is marked
    // failed and whatever has arrived is returned.
    std::vector<Message> messages(int count)
    {
        EXPECT_TRUE(m_server.waitForSessions(count));
        std::lock_guard lock(m_mutex);
        return m_messages;
    }

private:
    // Handles one conversation. In SMTP the server speaks first, then gives one reply to each
    // command; a missing or an extra reply would put the client out of step.
    void serve(testing_support::LoopbackConnection& connection)
    {
        Message message;
        connection.send("220 loopback\r\n");
        for (;;) {
            std::string line = connection.receiveLine();
            // Lines keep their line end, so a blank line is "\r\n". An empty string means that
            // nothing more came.
            if (line.empty())
                break;
            if (line.starts_with("RCPT TO:"))
                message.recipient = line.substr(8, line.find_last_not_of("\r\n") - 7);
            if (line.starts_with("DATA")) {
                connection.send("354 go on\r\n");
                // Message lines get no reply until the one that holds only a dot. Blank lines,
                // such as the one between headers and body, are kept and don't end the loop.
                for (std::string data = connection.receiveLine(); !data.empty() && data != ".\r\n";
                     data = connection.receiveLine())
                    message.data += data;
                connection.send("250 ok\r\n");
                // The 250 for the message has been sent already; going on to the foot of the loop
                // would send a second.
                continue;
            }
            if (line.starts_with("QUIT")) {
                connection.send("221 bye\r\n");
                break;
            }
            // Greeting, sender and recipient all get this one-line reply. As an answer to EHLO it
            // offers no extensions, so the conversation stays plain SMTP.
            connection.send("250 ok\r\n");
        }
        // The lock is taken only to store the result, not during the conversation. A conversation
        // that broke off is stored too, with whatever it had gathered.
        std::lock_guard lock(m_mutex);
        m_messages.push_back(message);
    }

    std::mutex m_mutex;
    std::vector<Message> m_messages;
    // Declared last so that the mutex and the list exist before the server can call serve, and so
    // that the server is destroyed before them.
    testing_support::LoopbackServer m_server { [this](testing_support::LoopbackConnection& c) { serve(c); } };
};

// The first or the last word of a name of two.
vokString nameWord(const char16_t* name, bool last)
{
    std::u16string text(name);
    // In "Ann Fox" the space is at 3: substr(0, 3) gives "Ann" and substr(4) gives "Fox". Without
    // a space both calls give the whole text, because npos + 1 wraps to 0.
    std::size_t space = text.find(u' ');
    return vokString((last ? text.substr(space + 1) : text.substr(0, space)).c_str());
}

class CustomerMailingTest : public SetupScreenTest {
protected:
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The expected names, and the case without mail settings, hold only if these tables start
        // empty.
        for (const char16_t* table : { u"customers", u"emailsetup", u"companyprofile" })
            clearTable(table);
        struct Customer {
            const char16_t *number, *name, *active, *listed, *zip, *state, *telephone, *gender, *email;
        };
        // Each customer stands for one rule. Ann has a lower-case flag, Bob an empty active flag,
        // a long zip code, a telephone without dashes and no e-mail, Cy an empty mailing flag and
        // another gender, Dee is inactive, Eve has refused mailings, and Flo lacks zip code,
        // state, telephone and gender.
        const Customer customers[] = {
            { u"1", u"Ann Fox", u"Y", u"y", u"10001", u"NY", u"212-555-0101", u"F", u"ann@example.test" },
            { u"2", u"Bob Ray", u"", u"Y", u"10001-2222", u"NY", u"2125550102", u"M", u"" },
            { u"3", u"Cy Dale", u"Y", u"", u"73301", u"TX", u"512-555-0103", u"X", u"cy@example.test" },
            { u"4", u"Dee Gone", u"N", u"Y", u"10001", u"NY", u"212-555-0104", u"F", u"dee@example.test" },
            { u"5", u"Eve Out", u"Y", u"N", u"10001", u"NY", u"212-555-0105", u"F", u"eve@example.test" },
            { u"6", u"Flo Bare", u"Y", u"Y", u"", u"", u"", u"", u"flo@example.test" },
        };
        for (const Customer& c : customers)
            addRow(u"customers",
                { { u"identitycustomerno", c.number }, { u"customername", c.name }, { u"isActive", c.active },
                    { u"includeinmailinglist", c.listed }, { u"customerzipcode", c.zip }, { u"customerstate", c.state },
                    { u"customertelephone", c.telephone }, { u"gender", c.gender }, { u"email", c.email },
                    { u"customeraddress", vokString(c.number) + u" Main St" }, { u"customercity", u"Gotham" },
                    { u"customerfirstname", nameWord(c.name, false) }, { u"customerlastname", nameWord(c.name, true) } });
    }

    // Keeps the order of the sheet; callers that compare with a fixed list sort the names
    // themselves.
    static Strings labelNames(Shared_Marketing& labels)
    {
        Strings names;
        for (const auto& entry : labels.getSheet().getEntries())
            names.push_back(entry.line1.toUtf8());
        return names;
    }
    // Sorted here, so the expected lists of the campaign are written in alphabetical order.
    static Strings gridNames(Shared_EmailCampaign& campaign)
    {
        Strings names;
        for (int row = 0; row < campaign.getGrid().getRowCount(); ++row) {
            vokString name;
            (void)campaign.getGrid().getCellValue(row, u"customername", name);
            names.push_back(name.toUtf8());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// One filter setting with the names it should give on each screen. There are two lists because the
// screens treat an empty mailing flag differently: Cy can appear in the campaign but not on a
// label.
struct FilterCase {
    const char* name;
    int choice;
    const char16_t* zip;
    const char16_t* state;
    const char16_t* areaCode;
    bool male, female;
    Strings labels; // mailing flag "Y" only
    Strings listed; // the campaign: every flag but "N"
};

// Fills in the inputs as a user would, but doesn't press Filter, so the list on screen stays as it
// was. Every field is set, whatever the choice, so nothing typed for an earlier case is left over.
void applyFilter(CustomerFilterInputs& filter, const FilterCase& c)
{
    // The options must stand in the order of the constants, beginning with kAllCustomers, since
    // the difference is used as the index.
    filter.getChoice().selectText(filter.getChoice().getOption(c.choice - kAllCustomers)->text);
    (void)filter.handleChoice(c.choice);
    filter.getZipCodeField().setText(c.zip);
    filter.getStateField().setText(c.state);
    filter.getAreaCodeField().setText(c.areaCode);
    filter.getMaleBox().setChecked(c.male);
    filter.getFemaleBox().setChecked(c.female);
}

// Entries 0 (all customers) and 3 (area code 212) are also used by index, so new cases belong at
// the end. Zip code 10001 leaves out Bob's 10001-2222, while area code 212 matches both
// 212-555-0101 and 2125550102. With both gender boxes ticked the labels leave out Flo, who has no
// gender, but the campaign takes everyone, as it does with no box ticked.
const FilterCase kFilterCases[] = {
    { "all customers", kAllCustomers, u"", u"", u"", false, false, { "Ann Fox", "Bob Ray", "Flo Bare" },
        { "Ann Fox", "Bob Ray", "Cy Dale", "Flo Bare" } },
    { "a zip code matches whole texts", kByZipcode, u"10001", u"", u"", false, false, { "Ann Fox" }, { "Ann Fox" } },
    { "a state", kByState, u"", u"NY", u"", false, false, { "Ann Fox", "Bob Ray" }, { "Ann Fox", "Bob Ray" } },
    { "an area code starts the telephone", kByAreaCode, u"", u"", u"212", false, false, { "Ann Fox", "Bob Ray" },
        { "Ann Fox", "Bob Ray" } },
    { "no gender box", kByGender, u"", u"", u"", false, false, {}, { "Ann Fox", "Bob Ray", "Cy Dale", "Flo Bare" } },
    { "both gender boxes", kByGender, u"", u"", u"", true, true, { "Ann Fox", "Bob Ray" },
        { "Ann Fox", "Bob Ray", "Cy Dale", "Flo Bare" } },
    { "one gender box", kByGender, u"", u"", u"", true, false, { "Bob Ray" }, { "Bob Ray" } },
};

TEST_P(CustomerMailingTest, LabelsGoToListedActiveCustomersTheFilterTakes)
{
    Shared_Marketing labels;
    runDialog(labels, { [&] {
        EXPECT_FALSE(labels.getPrintButton().isEnabled());
        EXPECT_FALSE(labels.getFilter().getZipCodeField().isEnabled());
        // All cases run in the same dialog, so this also shows that one filter leaves nothing
        // behind for the next.
        for (const FilterCase& c : kFilterCases) {
            SCOPED_TRACE(c.name);
            applyFilter(labels.getFilter(), c);
            EXPECT_EQ(labels.getFilter().getMaleBox().isEnabled(), c.choice == kByGender);
            EXPECT_EQ(labels.getFilter().getAreaCodeField().isEnabled(), c.choice == kByAreaCode);
            labels.getFilterButton().fireAction();
            // A second Filter gives the same sheet, not a doubled one.
            labels.getFilterButton().fireAction();
            Strings names = labelNames(labels);
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, c.labels);
            // The case without a gender box gives no labels, and Print has to be disabled again
            // after the earlier cases enabled it.
            EXPECT_EQ(labels.getPrintButton().isEnabled(), !c.labels.empty());
        }
        applyFilter(labels.getFilter(), kFilterCases[0]);
        labels.getFilterButton().fireAction();
        const auto& entries = labels.getSheet().getEntries();
        auto flo = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.line1.toUtf8() == "Flo Bare"; });
        ASSERT_NE(flo, entries.end());
        EXPECT_EQ(flo->line2.toUtf8(), "6 Main St");
        // Comma and spaces stay even when state and zip code are empty, hence the two spaces at
        // the end.
        EXPECT_EQ(flo->line3.toUtf8(), "Gotham,  ");
        // The first entry must be Ann's: Bob's line would end in 10001-2222 and Flo's has no zip
        // code.
        EXPECT_EQ(entries.front().line3.toUtf8(), "Gotham, NY 10001");
    } });
    EXPECT_TRUE(boxes().empty());
}

TEST_P(CustomerMailingTest, PrintedLabelsCarryEveryAddress)
{
    // Made before the dialog so that it is in place when Print is pressed, and kept until the
    // pages have been read.
    PrintFolder printouts;
    Shared_Marketing labels;
    runDialog(labels, { [&] {
        // No choice is made first; the filter as it stands on opening takes all customers.
        labels.getFilterButton().fireAction();
        labels.getPrintButton().fireAction();
    } });
    ASSERT_EQ(printouts.pages(), 1);
    std::string text = printouts.text();
    for (const char* expected : { "Ann Fox", "Bob Ray", "Flo Bare", "Gotham, NY 10001" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("Cy Dale"), std::string::npos);
}

TEST_P(CustomerMailingTest, LettersGoToEveryActiveCustomerUnderTheCompanysName)
{
    // The letters should show this name and telephone number in their contact line.
    addRow(u"companyprofile", { { u"companyname", u"Corner Gas" }, { u"companycity", u"Akron" },
                                  { u"companytelephone", u"555-0100" } });
    writeFile(u"c:\\letters\\sale.txt", "A car wash opens next week.\r\n");
    // Letters print only where the printer marker file is.
    writeFile(u"c:\\voktrans\\printer.txt", "");
    PrintFolder printouts;
    Shared_CustomerMailMerge letters;
    runDialog(letters, { [&] {
        // Without a letter text nothing prints.
        letters.getButton(Shared_CustomerMailMerge::kPrintAllCommand).fireAction();
        // The first press must leave no file at all, so the five pages counted later come from the
        // second press alone.
        EXPECT_FALSE(std::filesystem::exists(printouts.pdf()));
        letters.getLetters().loadTemplate(u"c:\\letters\\sale.txt");
        letters.getButton(Shared_CustomerMailMerge::kPrintAllCommand).fireAction();
    } });
    // Ann, Bob (empty flag), Cy, Eve and Flo: the mailing list plays no part, Dee is inactive.
    EXPECT_EQ(printouts.pages(), 5);
    std::string text = printouts.text();
    for (const char* expected : { "Dear Ann Fox,", "Dear Bob Ray,", "Dear Cy Dale,", "Dear Eve Out,", "Dear Flo Bare,", "A car wash opens next week.",
             "Contact: Corner Gas", "555-0100" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("Dee Gone"), std::string::npos);
    // One notice for two presses: the one without a letter text shows no box.
    EXPECT_EQ(boxes(), std::vector<std::string> { printouts.savedNotice() });
}

// Print Customer prints the letter of the customer on screen, before and after Print All.
TEST_P(CustomerMailingTest, PrintCustomerPrintsTheCustomerOnScreen)
{
    writeFile(u"c:\\letters\\sale.txt", "A car wash opens next week.\r\n");
    writeFile(u"c:\\voktrans\\printer.txt", "");
    // The salutations of one printout.
    auto printed = [](const std::function<void()>& print) {
        // A new folder for each printout, so the text read below holds that printout alone.
        PrintFolder printouts;
        print();
        std::string text = printouts.text();
        Strings names;
        // Cuts from each "Dear " up to the next comma, so "Dear Ann Fox," gives "Dear Ann Fox".
        // The names come out in the order of the pages.
        for (std::size_t at = text.find("Dear "); at != std::string::npos; at = text.find("Dear ", at + 1))
            names.push_back(text.substr(at, text.find(',', at) - at));
        return names;
    };
    Strings first;
    Strings third;
    Strings all;
    Strings afterAll;
    Shared_CustomerMailMerge letters;
    runDialog(letters, { [&] {
        letters.getLetters().loadTemplate(u"c:\\letters\\sale.txt");
        auto printOne = [&] { letters.getButton(Shared_CustomerMailMerge::kPrintCustomerCommand).fireAction(); };
        first = printed(printOne);
        KeyEvent key;
        // Two steps down from the first customer lead to the third.
        letters.getLetters().downKeyPressed(key);
        letters.getLetters().downKeyPressed(key);
        third = printed(printOne);
        all = printed([&] { letters.getButton(Shared_CustomerMailMerge::kPrintAllCommand).fireAction(); });
        afterAll = printed(printOne);
    } });
    // Stops the test here if there are fewer letters, since all[0] and all[2] are read next.
    // Comparing with Print All saves the test from assuming an order of customers.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(first, (Strings { all[0] }));
    EXPECT_EQ(third, (Strings { all[2] })) << "the third customer, two rows down";
    EXPECT_EQ(afterAll, third) << "Print All leaves the screen on its customer";
}

TEST_P(CustomerMailingTest, TheCampaignListsTheFilteredCustomersWhenFilterIsPressed)
{
    Shared_EmailCampaign campaign;
    runDialog(campaign, { [&] {
        // The list is already filled when the dialog opens, before Filter is pressed.
        EXPECT_EQ(gridNames(campaign), kFilterCases[0].listed);
        for (const FilterCase& c : kFilterCases) {
            SCOPED_TRACE(c.name);
            applyFilter(campaign.getFilter(), c);
            campaign.getButton(Shared_EmailCampaign::kFilterCommand).fireAction();
            EXPECT_EQ(gridNames(campaign), c.listed);
        }
    } });
}

// A list that cannot be read is said, not shown as if the filter took no customer.
TEST_P(CustomerMailingTest, TheCampaignSaysWhenItsListCannotBeRead)
{
    Shared_EmailCampaign campaign;
    // Starts with a marker, so the check for an empty list can pass only if the step ran and read
    // the grid.
    Strings listed { "not read" };
    runDialog(campaign, { [&] {
        m_boxes.clear();
        // Set after the dialog has opened and filled its list, so the refusal meets the read made
        // by Filter. It is lifted before the grid is read.
        m_database->refuseLookUp(1);
        campaign.getButton(Shared_EmailCampaign::kFilterCommand).fireAction();
        m_database->refuseLookUp(0);
        listed = gridNames(campaign);
    } });
    // Makes sure that a look-up really was refused; otherwise the checks below could pass for
    // another reason.
    EXPECT_TRUE(m_database->lookUpRefused());
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(boxes(), (Strings { "Database Error: The customers could not be read.\n\nTable customers cannot be read." }));
}

TEST_P(CustomerMailingTest, TheCampaignChecksItsInputsInOrder)
{
    writeFile(u"c:\\mail\\empty.txt", "");
    writeFile(u"c:\\mail\\body.txt", "Hello");
    // With settings false the emailsetup table stays empty for that case.
    struct Case {
        const char16_t* file;
        const char16_t* subject;
        bool settings;
        const char* box;
    };
    // Each case passes the checks before the one it is about. The first lacks both file and
    // subject, and only the file is reported, so that check comes first; then follow the subject,
    // the text of the file and the mail server. A file that is empty and one that doesn't exist
    // give the same box.
    const Case cases[] = {
        { u"", u"", true, "Missing email message: Please enter the full path of the file containing the email message text." },
        { u"c:\\mail\\body.txt", u"", true, "Missing email subject line: Please enter the email message subject." },
        { u"c:\\mail\\empty.txt", u"News", true, "Missing email message: The specified message file does not contain an text." },
        { u"c:\\mail\\none.txt", u"News", true, "Missing email message: The specified message file does not contain an text." },
        { u"c:\\mail\\body.txt", u"News", false, "Missing email settings: The e-mail server is not set up. Please use Email Server Setup first." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        m_boxes.clear();
        clearTable(u"emailsetup");
        // Port 1 is only a filler: the cases with settings stop at an earlier check, before any
        // mail is sent.
        if (c.settings)
            addRow(u"emailsetup", { { u"smtpserver", u"127.0.0.1" }, { u"smtpport", u"1" }, { u"smtpemailaccount", u"a@b.c" } });
        Shared_EmailCampaign campaign;
        runDialog(campaign, { [&] {
            campaign.getMessageFileField().setText(c.file);
            campaign.getSubjectField().setText(c.subject);
            EXPECT_EQ(campaign.sendCampaign(), -1);
        } });
        EXPECT_EQ(boxes(), Strings { c.box });
    }
}

TEST_P(CustomerMailingTest, TheCampaignSendsOneMessageToEachListedAddress)
{
    MailServer server;
    ASSERT_NE(server.port(), 0);
    addRow(u"emailsetup", { { u"smtpserver", u"127.0.0.1" }, { u"smtpport", vokString(static_cast<int>(server.port())) },
                              { u"smtpemailaccount", u"station@example.test" } });
    // The file holds 12006 characters, more than the campaign sends.
    writeFile(u"c:\\mail\\long.txt", "Hello " + std::string(12000, 'x'));
    Shared_EmailCampaign campaign;
    runDialog(campaign, { [&] {
        applyFilter(campaign.getFilter(), kFilterCases[3]); // by area code 212: Ann and Bob, who has no address
        campaign.getButton(Shared_EmailCampaign::kFilterCommand).fireAction();
        // A filter changed without Filter does not change the recipients.
        applyFilter(campaign.getFilter(), kFilterCases[0]);
        campaign.getMessageFileField().setText(u"c:\\mail\\long.txt");
        campaign.getSubjectField().setText(u"Car wash");
        // The result counts the messages sent. Bob is listed but has no address, so he is passed
        // over without a box and 1 is left.
        EXPECT_EQ(campaign.sendCampaign(), 1);
    } });
    std::vector<MailServer::Message> messages = server.messages(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].recipient.find("ann@example.test"), std::string::npos) << messages[0].recipient;
    EXPECT_NE(messages[0].data.find("Car wash"), std::string::npos);
    // The body is the file's first 10000 characters.
    EXPECT_NE(messages[0].data.find("Hello " + std::string(9994, 'x')), std::string::npos);
    EXPECT_EQ(messages[0].data.find(std::string(9995, 'x')), std::string::npos);
    // The text after << is evaluated only when the check fails, that is when there is a box, so
    // front() is not called on an empty list.
    EXPECT_TRUE(boxes().empty()) << boxes().front();
}

// A table that cannot be read is said as the screens' other failures are, not taken for an empty
// one: the customers of the labels and of the letters, and the mail server of the campaign.
TEST_P(CustomerMailingTest, ATableThatCannotBeReadIsSaid)
{
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "only the server can lose a table under the program";
    writeFile(u"c:\\mail\\body.txt", "Hello");
    // The dialog is built inside run, so that opening it also happens while the table is missing.
    struct Case {
        const char* name;
        const char* table;
        std::function<void()> run;
        const char* box;
    };
    const Case cases[] = {
        { "the labels' customers", "customers",
            [this] {
                Shared_Marketing labels;
                runDialog(labels, { [&] {
                    labels.getFilterButton().fireAction();
                    EXPECT_TRUE(labels.getSheet().getEntries().empty());
                    EXPECT_FALSE(labels.getPrintButton().isEnabled());
                } });
            },
            "Database Error: The customers could not be read." },
        { "the letters' customers", "customers",
            [this] {
                Shared_CustomerMailMerge letters;
                // The step does nothing: opening the dialog is enough to read the customers and
                // bring up the box.
                runDialog(letters, { [] {} });
            },
            "Database Error: The customers could not be read." },
        { "the campaign's mail server", "emailsetup",
            [this] {
                Shared_EmailCampaign campaign;
                runDialog(campaign, { [&] {
                    campaign.getMessageFileField().setText(u"c:\\mail\\body.txt");
                    campaign.getSubjectField().setText(u"News");
                    EXPECT_EQ(campaign.sendCampaign(), -1);
                } });
            },
            "Database Error: The e-mail settings could not be read." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)m_database->query(std::string("ALTER TABLE ") + c.table + " RENAME TO lost_table");
        m_boxes.clear();
        // The table goes by another name during this call and gets its own back right after it. A
        // failed check inside run returns only from its own function, so the renaming back is
        // still reached.
        c.run();
        (void)m_database->query(std::string("ALTER TABLE lost_table RENAME TO ") + c.table);
        // back() needs at least one box, so the test stops here if none was shown.
        ASSERT_FALSE(boxes().empty());
        // Only the start is compared, since further text may follow it in the box.
        EXPECT_EQ(boxes().back().rfind(c.box, 0), 0u) << boxes().back();
    }
}

// Each engine gets its own run of every test; the one about unreadable tables skips itself on
// engines other than Postgres.
INSTANTIATE_TEST_SUITE_P(Engines, CustomerMailingTest, testing::ValuesIn(allEngines()), engineName);

}
