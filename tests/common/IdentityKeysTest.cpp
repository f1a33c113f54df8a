/*
 * Tests for the counters in the table identitykeys, the reserved customer number, the loan payment
 * and the import of picture files. A counter test stores a value, asks getNextIdentityKey for a
 * number, then reads the row back and tries to lock it; the helpers open a fresh recordset for
 * each step and close it again, so nothing is carried over but the row itself. The picture tests
 * that copy or import first call theApplication.init, which names the images folder.
 */
#include "common/IdentityKeys.h"

#include "data/vokDb.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "platform/HeadlessDriver.h"
#include "platform/User.h"
#include "platform/UserInternal.h"
#include "support/BusinessDatabase.h"
#include "support/SeededDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Opens the counter's row in a recordset of its own; -1 when it has none.
int openCounter(vokDatabase& database, const char16_t* keyName)
{
    int id = 0;
    if (database.CreateRecordset(&id) != 1)
        return -1;
    // The filter has to be in place before the open, and the move to the first row is what fails
    // for a key without a row. The recordset is closed here because the caller gets -1 and no id
    // to close.
    if (database.RecordsetAddFilterColumn(id, u"keyname", u"=", keyName, 0, 0) != 1
        || database.RecordsetOpen(id, u"identitykeys") != 1 || database.RecordsetMoveFirst(id) != 1) {
        (void)database.RecordsetClose(id);
        return -1;
    }
    return id;
}

// A failed ASSERT_GE leaves this helper but not the test that called it, which goes on with the
// counter as it was.
void setCounter(vokDatabase& database, const char16_t* keyName, const vokString& value)
{
    int id = openCounter(database, keyName);
    ASSERT_GE(id, 0);
    EXPECT_EQ(database.RecordsetSetFieldValue(id, u"keyvalue", value, 0), 1);
    EXPECT_EQ(database.RecordsetUpdate(id, 0), 1);
    (void)database.RecordsetClose(id);
}

std::string counter(vokDatabase& database, const char16_t* keyName)
{
    int id = openCounter(database, keyName);
    // A missing row reads as "(none)", which keeps it apart from a row whose value is empty.
    if (id < 0)
        return "(none)";
    vokString value;
    (void)database.RecordsetGetFieldValue(id, u"keyvalue", &value);
    (void)database.RecordsetClose(id);
    return value.toUtf8();
}

// True when another recordset can lock the counter's row now.
bool rowCanBeLocked(vokDatabase& database, const char16_t* keyName)
{
    int id = openCounter(database, keyName);
    if (id < 0)
        return false;
    // The lock is tried from a second recordset, so a lock that getNextIdentityKey left behind
    // would make it fail. A lock gained here is given back at once, or the next use of the row
    // would meet it.
    bool locked = database.RecordsetLockCurrentRecord(id) == 1;
    if (locked)
        (void)database.RecordsetUnlockCurrentRecord(id);
    (void)database.RecordsetClose(id);
    return locked;
}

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

    void setCounter(const char16_t* keyName, const vokString& value) { ::setCounter(m_database, keyName, value); }
    std::string counter(const char16_t* keyName) { return ::counter(m_database, keyName); }
    bool rowCanBeLocked(const char16_t* keyName) { return ::rowCanBeLocked(m_database, keyName); }

    vokDb m_database;
};

class IdentityKeysEngineTest : public testing::TestWithParam<Engine> { };

// A damaged counter gives no number rather than starting again and handing out numbers in use.
TEST_P(IdentityKeysEngineTest, HandsOutTheNextNumberAndStoresItOrRefusesADamagedCounter)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    struct Case {
        const char16_t* key;
        const char* stored;
        const char* next; // null: refused, the counter kept as it was
    };
    // Each case stores its own value first, so their order does not matter. Blanks around the
    // number are dropped, and an empty counter counts as 0 and gives 1. The order counter reaches
    // 99999999, while the customer counter steps from 99999998 to 100000000, past the number that
    // getReservedCustomerNumber gives.
    const Case cases[] = {
        { u"IDENTITYTANKNO", "41", "42" },
        { u"IDENTITYTANKNO", "", "1" },
        { u"IDENTITYTANKNO", " 41 ", "42" },
        { u"IDENTITYTANKNO", "abc", nullptr },
        { u"IDENTITYTANKNO", "4x1", nullptr },
        { u"IDENTITYTANKNO", "-5", nullptr },
        { u"IDENTITYTANKNO", "12.5", nullptr },
        // The column holds 15 digits.
        { u"IDENTITYTANKNO", "999999999999998", "999999999999999" },
        { u"IDENTITYTANKNO", "999999999999999", nullptr },
        { u"IDENTITYTANKNO", "99999999999999999999", nullptr },
        { u"IDENTITYORDERNO", "99999998", "99999999" },
        { u"IDENTITYCUSTOMERNO", "99999998", "100000000" },
        { u"identitycustomerno", "99999998", "100000000" },
        { u"IDENTITYCUSTOMERNO", "7", "8" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        setCounter(database, c.key, vokString::fromUtf8(c.stored));
        // Read back instead of taken from the case, because a refusal has to leave what the column
        // really holds, and the case with 20 digits is longer than the column.
        const std::string stored = counter(database, c.key);
        vokString number(u"unchanged");
        EXPECT_EQ(getNextIdentityKey(&database, c.key, number), c.next ? 1 : 0);
        EXPECT_EQ(number.toUtf8(), c.next ? c.next : "unchanged");
        EXPECT_EQ(counter(database, c.key), c.next ? c.next : stored);
        // The row has to be free after a refusal as well as after a number.
        EXPECT_TRUE(rowCanBeLocked(database, c.key));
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
    // Worked for the first case: 12 percent a year is 0.01 a month, and 1000 * 0.01 / (1 -
    // 1.01^-12) = 10 / 0.112551 = 88.8488. Without interest the principal is just divided, 1200 /
    // 12 = 100. In the last case 1000 / 2147483647 is about 4.7e-7, which the tolerance of 1e-4
    // takes as 0.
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
        // Starts at a value no case expects, so an output left unwritten fails the comparison with
        // the result.
        double out = -1.0;
        double payment = computeLoanPayment(c.principal, c.rate, c.payments, out);
        EXPECT_NEAR(payment, c.expected, 1e-4);
        EXPECT_EQ(out, payment);
        EXPECT_TRUE(std::isfinite(payment));
    }
}

// A rate so small that the power grows only slowly: the payment comes to the digits of the
// annuity worked out with 60 digits, which a product of two billion factors would have lost.
TEST(LoanPaymentTest, ATinyRateOverAHugeNumberOfPaymentsIsComputedAtOnce)
{
    struct Case {
        double rate;
        double expected;
    };
    // With 1e-15 the monthly rate is about 8.3e-19, and adding it to 1 gives exactly 1 in a
    // double, which would lose the interest; the payment is close to 1000 / 2147483647. With 12
    // percent what remains is the interest of one month, 1000 * 0.01 = 10.
    const Case cases[] = {
        { 1e-6, 1.00043862499250122e-6 },
        { 1e-15, 4.65661287941246359e-7 },
        { 12.0, 10.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        double out = 0.0;
        double payment = computeLoanPayment(1000.0, c.rate, INT_MAX, out);
        // The tolerance is relative: an absolute one of 1e-4 would accept 0 for the two tiny
        // payments.
        EXPECT_NEAR(payment, c.expected, c.expected * 1e-9);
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
    // The source changes between the two copies, so the text read below shows that the second call
    // replaced the file under the same name.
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
    // The last dot of the file name counts, so a.b.gif gives gif, and either slash ends a folder
    // name. tiff5 has the five characters allowed, toolong has seven. Capitals are kept, and an
    // accented letter does not count as a letter.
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
    // The callback has to be set before importPictureFile, because the chooser opens and closes
    // within that call. chooserShown keeps an import that returns an empty path without showing a
    // window from passing.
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

INSTANTIATE_TEST_SUITE_P(Engines, IdentityKeysEngineTest, testing::ValuesIn(allEngines()), engineName);
