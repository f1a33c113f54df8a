#include "common/IdentityKeys.h"

#include "framework/vokApplication.h"
#include "platform/HeadlessDriver.h"
#include "platform/User.h"
#include "platform/UserInternal.h"
#include "support/SeededDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

class IdentityKeysTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a database file of its own.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        vokString path = vokString::fromUtf8("c:\\keys\\" + name + ".vdb");
        ASSERT_TRUE(createSeededDatabase(m_database, path.getBuffer()));
    }
    void TearDown() override { (void)m_database.CloseDatabase(); }

    // Opens the counter's row in a recordset of its own; -1 when it has none.
    int openCounter(const char16_t* keyName)
    {
        int id = 0;
        if (m_database.CreateRecordset(&id) != 1)
            return -1;
        if (m_database.RecordsetAddFilterColumn(id, u"keyname", u"=", keyName, 0, 0) != 1
            || m_database.RecordsetOpen(id, u"identitykeys") != 1 || m_database.RecordsetMoveFirst(id) != 1) {
            (void)m_database.RecordsetClose(id);
            return -1;
        }
        return id;
    }
    void setCounter(const char16_t* keyName, const vokString& value)
    {
        int id = openCounter(keyName);
        ASSERT_GE(id, 0);
        EXPECT_EQ(m_database.RecordsetSetFieldValue(id, u"keyvalue", value, 0), 1);
        EXPECT_EQ(m_database.RecordsetUpdate(id, 0), 1);
        (void)m_database.RecordsetClose(id);
    }
    std::string counter(const char16_t* keyName)
    {
        int id = openCounter(keyName);
        if (id < 0)
            return "(none)";
        vokString value;
        (void)m_database.RecordsetGetFieldValue(id, u"keyvalue", &value);
        (void)m_database.RecordsetClose(id);
        return value.toUtf8();
    }
    // True when another recordset can lock the counter's row now.
    bool rowCanBeLocked(const char16_t* keyName)
    {
        int id = openCounter(keyName);
        if (id < 0)
            return false;
        bool locked = m_database.RecordsetLockCurrentRecord(id) == 1;
        if (locked)
            (void)m_database.RecordsetUnlockCurrentRecord(id);
        (void)m_database.RecordsetClose(id);
        return locked;
    }

    vokDb m_database;
};

TEST_F(IdentityKeysTest, HandsOutTheNextNumberAndStoresIt)
{
    struct Case {
        const char16_t* key;
        const char* stored;
        const char* next;
    };
    const Case cases[] = {
        { u"IDENTITYTANKNO", "41", "42" },
        { u"IDENTITYTANKNO", "", "1" },
        { u"IDENTITYTANKNO", "abc", "1" },
        { u"IDENTITYORDERNO", "99999998", "99999999" },
        { u"IDENTITYCUSTOMERNO", "99999998", "100000000" },
        { u"identitycustomerno", "99999998", "100000000" },
        { u"IDENTITYCUSTOMERNO", "7", "8" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        setCounter(c.key, vokString::fromUtf8(c.stored));
        vokString number;
        EXPECT_EQ(getNextIdentityKey(&m_database, c.key, number), 1);
        EXPECT_EQ(number.toUtf8(), c.next);
        EXPECT_EQ(counter(c.key), c.next);
        EXPECT_TRUE(rowCanBeLocked(c.key));
    }
}

TEST_F(IdentityKeysTest, UnknownKeyOrNoDatabaseFailsAndChangesNothing)
{
    setCounter(u"IDENTITYTANKNO", u"5");
    vokString number(u"unchanged");
    EXPECT_EQ(getNextIdentityKey(&m_database, u"IDENTITYNOSUCHKEY", number), 0);
    EXPECT_EQ(getNextIdentityKey(nullptr, u"IDENTITYTANKNO", number), 0);
    EXPECT_EQ(number.toUtf8(), "unchanged");
    EXPECT_EQ(counter(u"IDENTITYNOSUCHKEY"), "(none)");
    EXPECT_EQ(counter(u"IDENTITYTANKNO"), "5");
    EXPECT_TRUE(rowCanBeLocked(u"IDENTITYTANKNO"));
}

TEST(ReservedCustomerNumberTest, IsEightNines)
{
    vokString number;
    EXPECT_EQ(getReservedCustomerNumber(number), 1);
    EXPECT_EQ(number.toUtf8(), "99999999");
}

TEST(LoanPaymentTest, MonthlyPaymentOfTheAnnuity)
{
    struct Case {
        double principal;
        double rate;
        int payments;
        double expected;
    };
    const Case cases[] = {
        { 1000.0, 12.0, 12, 88.8488 },
        { 1200.0, 0.0, 12, 100.0 },
        { 1000.0, 12.0, 0, 0.0 },
        { 1000.0, 12.0, -3, 0.0 },
        // So many payments that the power leaves the double's range: the interest of a month,
        // at once rather than after two billion multiplications.
        { 1000.0, 12.0, INT_MAX, 10.0 },
        { 1000.0, 0.0, INT_MAX, 0.0 },
    };
    for (const Case& c : cases) {
        double out = -1.0;
        double payment = computeLoanPayment(c.principal, c.rate, c.payments, out);
        EXPECT_NEAR(payment, c.expected, 1e-4);
        EXPECT_EQ(out, payment);
        EXPECT_TRUE(std::isfinite(payment));
    }
}

// A rate so small that the power grows only slowly: the payment comes at once, to the digits of
// the annuity worked out with 60 digits, and not after two billion multiplications.
TEST(LoanPaymentTest, ATinyRateOverAHugeNumberOfPaymentsIsComputedAtOnce)
{
    struct Case {
        double rate;
        double expected;
    };
    const Case cases[] = {
        { 1e-6, 1.00043862499250122e-6 },
        { 1e-15, 4.65661287941246359e-7 },
        { 12.0, 10.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        double out = 0.0;
        auto start = std::chrono::steady_clock::now();
        double payment = computeLoanPayment(1000.0, c.rate, INT_MAX, out);
        auto took = std::chrono::steady_clock::now() - start;
        EXPECT_NEAR(payment, c.expected, c.expected * 1e-9);
        EXPECT_LT(took, std::chrono::milliseconds(100));
    }
    double out = 0.0;
    EXPECT_NEAR(computeLoanPayment(1000.0, 12.0, 12, out), 88.8487886783417, 1e-9);
}

TEST(PictureImportTest, CopiesIntoTheImagesFolderUnderTheBaseNameReplacingAnEarlierCopy)
{
    theApplication.init(u"GASSTATION", u"c:\\vokGas", u"c:\\vokgas\\pictures");
    ASSERT_TRUE(writeWindowsFile(u"c:\\photos\\photo.jpeg", "new picture"));
    ASSERT_TRUE(writeWindowsFile(u"c:\\photos\\noextension", "bare picture"));

    vokString copied = copyPictureToImages(u"c:\\photos\\photo.jpeg", u"prod17");
    EXPECT_EQ(copied.toUtf8(), "c:\\vokgas\\pictures\\prod17.jpeg");
    ASSERT_TRUE(writeWindowsFile(u"c:\\photos\\photo.jpeg", "newer picture"));
    copied = copyPictureToImages(u"c:\\photos\\photo.jpeg", u"prod17");
    EXPECT_EQ(copied.toUtf8(), "c:\\vokgas\\pictures\\prod17.jpeg");
    EXPECT_EQ(readWindowsFile(u"c:\\vokgas\\pictures\\prod17.jpeg"), "newer picture");
    EXPECT_EQ(readWindowsFile(u"c:\\photos\\photo.jpeg"), "newer picture");

    EXPECT_EQ(copyPictureToImages(u"c:\\photos\\noextension", u"cust5").toUtf8(), "c:\\vokgas\\pictures\\cust5");
    EXPECT_EQ(readWindowsFile(u"c:\\vokgas\\pictures\\cust5"), "bare picture");

    // A dot in a folder of the path never makes the extension, which would reach out of the
    // images folder.
    ASSERT_TRUE(writeWindowsFile(u"c:\\my.photos\\..\\snap", "dotted folder"));
    EXPECT_EQ(copyPictureToImages(u"c:\\my.photos\\..\\snap", u"emp3").toUtf8(), "c:\\vokgas\\pictures\\emp3");
    EXPECT_EQ(readWindowsFile(u"c:\\vokgas\\pictures\\emp3"), "dotted folder");

    EXPECT_EQ(copyPictureToImages(u"c:\\photos\\missing.jpg", u"emp2").toUtf8(), "");
}

TEST(PictureImportTest, TheExtensionIsOneToFiveLettersOrDigitsOfTheFileName)
{
    struct Case {
        const char16_t* path;
        const char* extension;
    };
    const Case cases[] = {
        { u"c:\\photos\\a.jpg", "jpg" },
        { u"c:\\photos\\a.JPEG", "JPEG" },
        { u"c:\\photos\\a.b.gif", "gif" },
        { u"c:\\photos\\a.tiff5", "tiff5" },
        { u"c:/photos/a.bmp", "bmp" },
        { u"a.ico", "ico" },
        { u"c:\\photos\\a.toolong", "" },
        { u"c:\\photos\\a.", "" },
        { u"c:\\photos\\a", "" },
        { u"c:\\my.photos\\a", "" },
        { u"c:\\photos.d/a", "" },
        { u"c:\\photos\\a.j-g", "" },
        { u"c:\\photos\\a.j g", "" },
        { u"c:\\photos\\a.\u00e9", "" },
        { u"", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.path).toUtf8());
        EXPECT_EQ(pictureExtension(c.path).toUtf8(), c.extension);
    }
}

TEST(PictureImportTest, ClosingTheFileChooserCopiesNothing)
{
    plat::HeadlessDriver driver;
    plat::DisplayDriverScope scope(driver);
    theApplication.init(u"GASSTATION", u"c:\\vokGas", u"c:\\vokgas\\chooser");
    bool chooserShown = false;
    driver.whenIdle([&] {
        std::vector<plat::HWND> windows = plat::windowsInZOrder();
        chooserShown = !windows.empty();
        if (chooserShown)
            driver.requestClose(windows.front());
    });
    EXPECT_EQ(importPictureFile(u"prod1").toUtf8(), "");
    EXPECT_TRUE(chooserShown);
    for (plat::HWND window : plat::windowsInZOrder())
        plat::DestroyWindow(window);
}

}
