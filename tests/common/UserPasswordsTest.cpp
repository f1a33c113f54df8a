/*
 * Stores and checks the admin's and the employees' passwords in a database, and reads the raw
 * columns next to the answers. A new password goes to passwordhash, while userpassword holds the
 * older scrambled form. A check can therefore write: a match against the old form replaces it with
 * a hash. Reaching the admin login also clears the current location for a while, and the last two
 * tests cover putting it back, once where that works and once where it fails.
 */
#include "common/UserPasswords.h"

#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "support/BusinessDatabase.h"
#include "support/SeededDatabase.h"
#include "support/UserRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class UserPasswordsTest : public testing::TestWithParam<Engine> { };

}

TEST_P(UserPasswordsTest, AdminPasswordIsUnsetUntilStoredThenOnlyItMatches)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    // The same text gives Mismatch further down, once a password is stored, so NotSet here comes
    // from the missing row and not from the text.
    EXPECT_EQ(checkAdminPassword(database, u"QUILT"), PasswordCheck::NotSet);
    EXPECT_EQ(storeAdminPassword(database, u"ADMIN", u""), 0) << "no empty password";
    EXPECT_EQ(countRows(database, u"adminlogin", nullptr, ""), 0);

    ASSERT_EQ(storeAdminPassword(database, u"ADMIN", u"Pump Ten"), 1);
    EXPECT_EQ(countRows(database, u"adminlogin", nullptr, ""), 1);
    EXPECT_EQ(checkAdminPassword(database, u"Pump Ten"), PasswordCheck::Match);
    EXPECT_EQ(checkAdminPassword(database, u"pump ten"), PasswordCheck::Mismatch);
    EXPECT_EQ(checkAdminPassword(database, u"QUILT"), PasswordCheck::Mismatch);
    std::string hash = firstRowField(database, u"adminlogin", u"passwordhash");
    // rfind with position 0 can match at the very start alone, so this is a test for the prefix.
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("Pump"), std::string::npos);
    EXPECT_EQ(firstRowField(database, u"adminlogin", u"userpassword"), "");

    // A change rewrites the one row.
    ASSERT_EQ(storeAdminPassword(database, u"ADMIN", u"Diesel"), 1);
    EXPECT_EQ(countRows(database, u"adminlogin", nullptr, ""), 1);
    EXPECT_EQ(checkAdminPassword(database, u"Pump Ten"), PasswordCheck::Mismatch);
    EXPECT_EQ(checkAdminPassword(database, u"Diesel"), PasswordCheck::Match);
    // Reopening drops what the connection held, so the match after it rests on what was stored.
    ASSERT_TRUE(db.reopen());
    EXPECT_EQ(checkAdminPassword(database, u"Diesel"), PasswordCheck::Match);
}

TEST_P(UserPasswordsTest, ALegacyScrambledPasswordIsCheckedOnceAndThenRewrittenAsAHash)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    ASSERT_TRUE(addLegacyAdmin(database, "Secret1"));
    ASSERT_TRUE(addEmployee(database, { "5", "JANE", "Tank9" }));

    // A wrong password leaves the old column as it was.
    EXPECT_EQ(checkAdminPassword(database, u"secret1"), PasswordCheck::Mismatch);
    // Rewriting on a mismatch would lose the old password or store a hash of the wrong one, so
    // both columns must be as before.
    EXPECT_NE(firstRowField(database, u"adminlogin", u"userpassword"), "");
    EXPECT_EQ(firstRowField(database, u"adminlogin", u"passwordhash"), "");

    // This first match does the rewrite. The scrambled text is gone afterwards, so the next two
    // checks can be answered from the hash alone.
    EXPECT_EQ(checkAdminPassword(database, u"Secret1"), PasswordCheck::Match);
    EXPECT_EQ(firstRowField(database, u"adminlogin", u"userpassword"), "");
    EXPECT_EQ(firstRowField(database, u"adminlogin", u"passwordhash").rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(checkAdminPassword(database, u"Secret1"), PasswordCheck::Match) << "the hash now answers";
    EXPECT_EQ(checkAdminPassword(database, u"Secret2"), PasswordCheck::Mismatch);

    // The employee row goes through the same rewrite, separately from the admin's.
    EXPECT_EQ(checkEmployeePassword(database, u"5", u"Tank9"), PasswordCheck::Match);
    EXPECT_EQ(fieldOf(database, u"employee", u"identityemployeeno", "5", u"userpassword", 1), "");
    EXPECT_EQ(fieldOf(database, u"employee", u"identityemployeeno", "5", u"passwordhash", 1).rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(checkEmployeePassword(database, u"5", u"Tank9"), PasswordCheck::Match);
}

TEST_P(UserPasswordsTest, EmployeesAreAddressedByNumberAndOnlyActiveOnesCheck)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    // Two employees share the name SAM, so a lookup by name could not tell their passwords apart.
    ASSERT_TRUE(addEmployee(database, { "1", "SAM", "first" }));
    ASSERT_TRUE(addEmployee(database, { "2", "SAM", "second" }));
    // The password offered for this row below is the right one, so NotSet is due to the N.
    ASSERT_TRUE(addEmployee(database, { "3", "OLD", "gone", "N" }));
    ASSERT_TRUE(addEmployee(database, { "4", "NEW", "" }));

    struct Case {
        const char* name;
        const char16_t* number;
        const char16_t* password;
        PasswordCheck expected;
    };
    // For employee 4 the empty password offered equals the one given when the row was added. It
    // must still give NotSet, or a user without a password could be entered with a blank one.
    const Case cases[] = {
        { "first row's own", u"1", u"first", PasswordCheck::Match },
        { "second row's own", u"2", u"second", PasswordCheck::Match },
        { "another row's", u"1", u"second", PasswordCheck::Mismatch },
        { "inactive", u"3", u"gone", PasswordCheck::NotSet },
        { "no password stored", u"4", u"", PasswordCheck::NotSet },
        { "no such number", u"9", u"first", PasswordCheck::NotSet },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkEmployeePassword(database, c.number, c.password), c.expected);
    }

    // Set and reset: only that employee's row changes.
    ASSERT_EQ(storeEmployeePassword(database, u"2", u"Fresh"), 1);
    EXPECT_EQ(checkEmployeePassword(database, u"2", u"Fresh"), PasswordCheck::Match);
    EXPECT_EQ(checkEmployeePassword(database, u"2", u"second"), PasswordCheck::Mismatch);
    EXPECT_EQ(checkEmployeePassword(database, u"1", u"first"), PasswordCheck::Match);
    ASSERT_EQ(storeEmployeePassword(database, u"4", u"Now"), 1);
    EXPECT_EQ(checkEmployeePassword(database, u"4", u"Now"), PasswordCheck::Match);
    // The result 0 means that nothing was stored: number 9 has no row, and an empty password is
    // refused even for an existing employee.
    EXPECT_EQ(storeEmployeePassword(database, u"9", u"Nobody"), 0);
    EXPECT_EQ(storeEmployeePassword(database, u"1", u""), 0);
}

// The file engine admits no location above 1 from the main location; the SQL back end does.
TEST(UserPasswordsLocationTest, AdminIsOneUserAcrossLocations)
{
    BusinessDatabase db(Engine::Postgres);
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    {
        // The data layer's own table of locations, which a database made by the schema build lacks.
        const char16_t* table = u"system_locations_table1234";
        (void)database.AppendTable(table);
        (void)database.AppendColumn(table, u"locationid", 4, 100, 20, 0, 0, 0, 0, 0, vokString());
        (void)database.AppendColumn(table, u"locationname", 4, 100, 100, 0, 0, 0, 0, 0, vokString());
        int id = 0;
        ASSERT_EQ(database.CreateRecordset(&id), 1);
        ASSERT_EQ(database.RecordsetOpen(id, table), 1);
        for (const char16_t* location : { u"1", u"2" }) {
            ASSERT_EQ(database.RecordsetAddRow(id, 0), 1);
            ASSERT_EQ(database.RecordsetSetFieldValue(id, u"locationid", location, 0), 1);
            ASSERT_EQ(database.RecordsetSetFieldValue(id, u"locationname", location, 0), 1);
        }
        ASSERT_EQ(database.RecordsetUpdate(id, 0), 1);
        (void)database.RecordsetClose(id);
    }
    vokString north(u"2");
    // Stored before the location is changed, so the check below has to find a login that was not
    // written from location 2.
    ASSERT_EQ(storeAdminPassword(database, u"ADMIN", u"Everywhere"), 1);

    ASSERT_EQ(database.SetCurrentLocation(north), 1);
    vokString current;
    vokString name;
    ASSERT_EQ(database.GetCurrentLocation(&current, &name), 1);
    // Confirms that the change of location took effect; without it the check below would pass
    // without proving anything.
    ASSERT_EQ(current.toUtf8(), north.toUtf8());
    EXPECT_EQ(checkAdminPassword(database, u"Everywhere"), PasswordCheck::Match)
        << "another location does not fall back to an unset password";
    ASSERT_EQ(database.GetCurrentLocation(&current, &name), 1);
    EXPECT_EQ(current.toUtf8(), north.toUtf8()) << "the location comes back";
}

INSTANTIATE_TEST_SUITE_P(Engines, UserPasswordsTest, testing::ValuesIn(allEngines()), engineName);

namespace {

// A seeded file database working on location 2, which cannot be chosen again once cleared (its
// table of locations cannot be read).
class StuckLocationDb : public InstalledSeededDatabase {
public:
    StuckLocationDb()
        : InstalledSeededDatabase(u"c:\\stuck\\stuck.vdb")
    {
    }
    // Lets the test see which location was left behind.
    const vokString& location() const { return m_location; }

    // Answers from the member, so callers see 2 at first and an empty id once the location has
    // been cleared.
    int GetCurrentLocation(vokString* id, vokString* name) override
    {
        *id = m_location;
        *name = vokString();
        return 1;
    }
    // Takes an empty id and refuses any other. Clearing thus works, while putting 2 back returns 0
    // and leaves an error text, which the log line is expected to quote.
    int SetCurrentLocation(vokString id) override
    {
        if (id.length() > 0) {
            (void)SetLastError(u"The table of locations is damaged.");
            return 0;
        }
        m_location = id;
        return 1;
    }

private:
    // Once cleared this stays empty, because the setter accepts no other value.
    vokString m_location { u"2" };
};

// Counts the places where part occurs. The search resumes one character after each hit, so
// overlapping hits count too: "aa" is found twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}

// The admin login is read across locations; a location that cannot be put back afterwards is
// not passed over in silence.
TEST(UserPasswordsLocationTest, ALocationThatCannotBePutBackIsLogged)
{
    // The log's folder, which the program's installation holds.
    ASSERT_TRUE(writeWindowsFile(u"c:\\vokGas\\vokapplicationlog.txt", ""));
    theApplication.init(u"GASSTATION", u"c:\\vokGas", u"c:\\vokgas\\images");
    StuckLocationDb database;
    ASSERT_TRUE(database.ready());
    // The result is still 1: the password was stored, and the location that could not be put back
    // shows up in the log instead.
    ASSERT_EQ(storeAdminPassword(database, u"ADMIN", u"Secret1"), 1);
    EXPECT_EQ(database.location().toUtf8(), "");
    // The next scope finds no location to put back.
    EXPECT_EQ(checkAdminPassword(database, u"Secret1"), PasswordCheck::Match);
    std::string log = readWindowsFile(u"c:\\vokGas\\vokapplicationlog.txt");
    // Exactly one entry is expected from two calls. The store started at location 2 and failed to
    // return to it; the check started with an empty location and had nothing to report.
    EXPECT_EQ(countOf(log,
                  "The current location 2 could not be restored after the admin login was reached: The table "
                  "of locations is damaged.\r\n"),
        1u)
        << log;
}
