/*
 * Checks that the company profile is kept as a single row that saving adds at first and updates
 * afterwards, and that a failed save leaves the stored row alone. Values go through the load and
 * save functions and are compared with the table's rows read separately, so a mistake shared by
 * loading and saving would still show. The database is reopened before the final comparisons, so
 * they see what was really stored.
 */
#include "common/COMPANYPROFILE.h"

#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

using namespace setup_test;

namespace {

// The same order as in fieldsOf and in the expected values, which are compared by position.
const std::vector<const char16_t*> kColumns = { u"companyname", u"companyaddress", u"companycity", u"companystate",
    u"companyzipcode", u"companytelephone", u"companyfax", u"companyemail", u"companywebsite" };

std::vector<std::string> fieldsOf(const COMPANYPROFILE& profile)
{
    return { utf8(profile.companyname), utf8(profile.companyaddress), utf8(profile.companycity), utf8(profile.companystate),
        utf8(profile.companyzipcode), utf8(profile.companytelephone), utf8(profile.companyfax), utf8(profile.companyemail),
        utf8(profile.companywebsite) };
}

using COMPANYPROFILETest = SetupScreenTest;

TEST_P(COMPANYPROFILETest, WithoutARowLoadAnswers0AndSaveAddsTheOneRow)
{
    COMPANYPROFILE profile;
    // A leftover value shows that loading clears the record even when there is no row to fill it
    // from.
    profile.companyname = u"stale";
    EXPECT_EQ(loadCompanyProfile(&database(), &profile), 0);
    EXPECT_EQ(fieldsOf(profile), std::vector<std::string>(9, ""));
    // The second way of reading names the reason, a missing row, where the load above answers just
    // 0.
    EXPECT_EQ(readCompanyProfile(&database(), profile), SettingsRead::Missing);

    const std::vector<std::string> values = { "Corner Fuel", "1 Main St", "Springfield", "IL", "62701", "5551234567",
        "5557654321", "fuel@example.com", "www.example.com" };
    profile.companyname = u"Corner Fuel";
    profile.companyaddress = u"1 Main St";
    profile.companycity = u"Springfield";
    profile.companystate = u"IL";
    profile.companyzipcode = u"62701";
    profile.companytelephone = u"5551234567";
    profile.companyfax = u"5557654321";
    profile.companyemail = u"fuel@example.com";
    profile.companywebsite = u"www.example.com";
    EXPECT_EQ(saveCompanyProfile(&database(), &profile), 1);
    // Emptying a field before the second save shows that an empty value overwrites the stored one
    // and is not skipped.
    profile.companyfax = u"";
    EXPECT_EQ(saveCompanyProfile(&database(), &profile), 1);
    std::vector<std::string> second = values;
    // Index 6 is the fax number.
    second[6] = "";
    // Comparing the whole table also proves that the second save changed the first row and did not
    // add another.
    EXPECT_EQ(rows(u"companyprofile", kColumns), (std::vector<std::vector<std::string>> { second }));

    ASSERT_TRUE(m_database->reopen());
    COMPANYPROFILE loaded;
    EXPECT_EQ(loadCompanyProfile(&database(), &loaded), 1);
    EXPECT_EQ(fieldsOf(loaded), second);
}

TEST_P(COMPANYPROFILETest, AFailedWriteAnswers0AndChangesNothing)
{
    addRow(u"companyprofile", { { u"companyname", u"Corner Fuel" }, { u"companyemail", u"old@example.com" } });
    COMPANYPROFILE profile;
    ASSERT_EQ(loadCompanyProfile(&database(), &profile), 1);
    profile.companyemail = u"new@example.com";
    {
        // The fault is confined to this block, so that the reopening and reading below run without
        // it.
        WriteFault fault(*m_database, "companyprofile");
        EXPECT_EQ(saveCompanyProfile(&database(), &profile), 0);
    }
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(rows(u"companyprofile", { u"companyname", u"companyemail" }),
        (std::vector<std::vector<std::string>> { { "Corner Fuel", "old@example.com" } }));
}

INSTANTIATE_TEST_SUITE_P(Engines, COMPANYPROFILETest, testing::ValuesIn(allEngines()), engineName);

}
