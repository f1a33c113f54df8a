#include "shell/Shared_CompanyProfilePanel.h"

#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

using namespace setup_test;

namespace {

const std::vector<const char16_t*> kColumns = { u"companyname", u"companyaddress", u"companycity", u"companystate",
    u"companyzipcode", u"companytelephone", u"companyfax", u"companyemail", u"companywebsite" };

// The eight fields as the panel returns them, and whether the name and address take input.
std::vector<std::string> shown(Shared_CompanyProfilePanel& panel)
{
    return { utf8(panel.getName().getText()), utf8(panel.getAddress().getText()), utf8(panel.getCity().getText()),
        utf8(panel.getState().getText()), utf8(panel.getZipCode().getText()), utf8(panel.getTelephone().getText()),
        utf8(panel.getFax().getText()), utf8(panel.getEmail().getText()), panel.getName().isEnabled() ? "editable" : "read-only" };
}

class Shared_CompanyProfilePanelTest : public SetupScreenTest {
protected:
    void storeProfile()
    {
        addRow(u"companyprofile",
            { { u"companyname", u"Corner Fuel" }, { u"companyaddress", u"1 Main St" }, { u"companycity", u"Springfield" },
                { u"companystate", u"IL" }, { u"companyzipcode", u"62701" }, { u"companytelephone", u"5551234567" },
                { u"companyfax", u"5557654321" }, { u"companyemail", u"fuel@example.com" },
                { u"companywebsite", u"www.example.com" } });
    }
};

TEST_P(Shared_CompanyProfilePanelTest, LoadEditSaveReloadOfTheContactFields)
{
    storeProfile();
    struct Case {
        const char* name;
        const char16_t* telephone;
        const char16_t* fax;
        const char16_t* email;
        std::vector<std::string> boxes;
        std::vector<std::string> stored; // telephone, fax, e-mail afterwards
    };
    const Case cases[] = {
        { "the e-mail in upper case is no change", u"5551234567", u"5557654321", u"FUEL@EXAMPLE.COM", {},
            { "5551234567", "5557654321", "fuel@example.com" } },
        { "a telephone with punctuation is stored as digits", u"(555) 999-0000", u"5557654321", u"fuel@example.com",
            { "Saved: Information saved successfully" }, { "5559990000", "5557654321", "fuel@example.com" } },
        { "every contact field", u"5550001111", u"5550002222", u"office@example.com",
            { "Saved: Information saved successfully" }, { "5550001111", "5550002222", "office@example.com" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        std::vector<std::string> before = rows(u"companyprofile", kColumns).at(0);
        {
            Shared_CompanyProfilePanel panel;
            std::vector<std::string> expected(before.begin(), before.begin() + 8);
            expected.push_back("read-only");
            EXPECT_EQ(shown(panel), expected);
            runPanel(panel, { [&] {
                panel.getTelephone().setText(c.telephone);
                panel.getFax().setText(c.fax);
                panel.getEmail().setText(c.email);
                panel.getSaveButton().fireAction();
            } });
        }
        EXPECT_EQ(boxes(), c.boxes);
        std::vector<std::string> after = before;
        after[5] = c.stored[0];
        after[6] = c.stored[1];
        after[7] = c.stored[2];
        EXPECT_EQ(rows(u"companyprofile", kColumns), (std::vector<std::vector<std::string>> { after }));
        ASSERT_TRUE(m_database->reopen());
        Shared_CompanyProfilePanel reloaded;
        EXPECT_EQ(utf8(reloaded.getTelephone().getText()), c.stored[0]);
        EXPECT_EQ(utf8(reloaded.getEmail().getText()), c.stored[2]);
    }
}

TEST_P(Shared_CompanyProfilePanelTest, ASecondSaveWithoutEditsWritesAgain)
{
    storeProfile();
    Shared_CompanyProfilePanel panel;
    runPanel(panel, { [&] {
        panel.getEmail().setText(u"new@example.com");
        EXPECT_EQ(panel.save(), 1);
        EXPECT_EQ(panel.save(), 1);
    } });
    EXPECT_EQ(boxes(),
        (std::vector<std::string> { "Saved: Information saved successfully", "Saved: Information saved successfully" }));
    EXPECT_EQ(rows(u"companyprofile", { u"companyname", u"companyemail" }),
        (std::vector<std::vector<std::string>> { { "Corner Fuel", "new@example.com" } }));
}

// Nothing else creates the profile: on a database without one, the name and address can be
// typed, and Save adds the row. Once it has a name they are read-only.
TEST_P(Shared_CompanyProfilePanelTest, WithoutAProfileTheWholeProfileIsTypedAndSaveAddsTheRow)
{
    {
        Shared_CompanyProfilePanel panel;
        EXPECT_EQ(shown(panel), (std::vector<std::string> { "", "", "", "", "", "", "", "", "editable" }));
        runPanel(panel, { [&] {
            panel.getName().setText(u"Corner Fuel");
            panel.getAddress().setText(u"1 Main St");
            panel.getCity().setText(u"Springfield");
            panel.getState().setText(u"IL");
            panel.getZipCode().setText(u"62701");
            panel.getTelephone().setText(u"5551234567");
            EXPECT_EQ(panel.save(), 1);
            EXPECT_FALSE(panel.getName().isEnabled());
        } });
    }
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Saved: Information saved successfully" }));
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_EQ(m_boxes.asked()[0].type & plat::MB_ICONMASK, plat::MB_ICONINFORMATION) << "a success is no warning";
    EXPECT_EQ(rows(u"companyprofile", kColumns),
        (std::vector<std::vector<std::string>> {
            { "Corner Fuel", "1 Main St", "Springfield", "IL", "62701", "5551234567", "", "", "" } }));
    ASSERT_TRUE(m_database->reopen());
    Shared_CompanyProfilePanel reloaded;
    EXPECT_EQ(shown(reloaded),
        (std::vector<std::string> { "Corner Fuel", "1 Main St", "Springfield", "IL", "62701", "5551234567", "", "",
            "read-only" }));
}

TEST_P(Shared_CompanyProfilePanelTest, AFailedWriteShowsTheDatabaseErrorAndKeepsTheEdits)
{
    storeProfile();
    Shared_CompanyProfilePanel panel;
    runPanel(panel, { [&] {
        panel.getEmail().setText(u"new@example.com");
        {
            WriteFault fault(*m_database, "companyprofile");
            EXPECT_EQ(panel.save(), 0);
        }
        EXPECT_EQ(utf8(panel.getEmail().getText()), "new@example.com");
    } });
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    std::string text = vokString(m_boxes.asked()[0].text.c_str()).toUtf8();
    EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Database error");
    EXPECT_EQ(text.rfind("Error saving the information to the database\n", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Error saving the information to the database\n").size());
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(rows(u"companyprofile", { u"companyemail" }), (std::vector<std::vector<std::string>> { { "fuel@example.com" } }));
}

// The name and address are typed once: a text cut to its column would stand cut at the head of
// every document.
TEST_P(Shared_CompanyProfilePanelTest, ATextLongerThanItsColumnIsNamedAndNothingIsWrittenOneThatFitsIsKeptWhole)
{
    struct Case {
        const char16_t* column;
        vokTextField& (Shared_CompanyProfilePanel::*field)();
        int width; // of the column in table companyprofile
        std::string shown;
    };
    const Case cases[] = {
        { u"companyname", &Shared_CompanyProfilePanel::getName, 100, "\"Company Name\"" },
        { u"companyaddress", &Shared_CompanyProfilePanel::getAddress, 100, "\"Address\"" },
        { u"companycity", &Shared_CompanyProfilePanel::getCity, 50, "\"City\"" },
        { u"companystate", &Shared_CompanyProfilePanel::getState, 30, "\"State\"" },
        { u"companyzipcode", &Shared_CompanyProfilePanel::getZipCode, 30, "\"Zipcode\"" },
        { u"companyemail", &Shared_CompanyProfilePanel::getEmail, 100, "\"Email Address\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.column));
        clearTable(u"companyprofile");
        m_boxes.clear();
        const vokString tooLong(std::u16string(static_cast<std::size_t>(c.width + 1), u'x').c_str());
        const vokString fits(std::u16string(static_cast<std::size_t>(c.width), u'x').c_str());
        Shared_CompanyProfilePanel panel;
        runPanel(panel, { [&] {
            panel.getName().setText(u"Corner Fuel");
            panel.getCity().setText(u"Springfield");
            panel.getEmail().setText(u"fuel@example.com");
            (panel.*c.field)().setText(tooLong);
            EXPECT_EQ(panel.save(), 0);
            EXPECT_EQ(boxes(),
                std::vector<std::string> { "Invalid entry: The field " + c.shown + " takes a text of at most " + std::to_string(c.width)
                    + " characters." });
            EXPECT_EQ((panel.*c.field)().getText().length(), c.width + 1) << "the entry stays on screen";
            EXPECT_TRUE(panel.getName().isEnabled());
            EXPECT_TRUE(rows(u"companyprofile", kColumns).empty()) << "nothing is written";

            m_boxes.clear();
            (panel.*c.field)().setText(fits);
            EXPECT_EQ(panel.save(), 1);
            EXPECT_EQ(boxes(), (std::vector<std::string> { "Saved: Information saved successfully" }));
        } });
        ASSERT_TRUE(m_database->reopen());
        EXPECT_EQ(rows(u"companyprofile", { c.column }), (std::vector<std::vector<std::string>> { { utf8(fits) } }));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Shared_CompanyProfilePanelTest, testing::ValuesIn(allEngines()), engineName);

}
