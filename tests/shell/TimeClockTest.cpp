#include "shell/TimeClock.h"

#include "support/BusinessDatabase.h"
#include "support/StatusCheck.h"
#include "support/UserRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class TimeClockTest : public testing::TestWithParam<Engine> { };

// A punch lands on the active employee's row of the number alone. A number no active row has
// (ADMIN has none) writes nothing and is no failure of the database; a table or condition that
// the database refuses is a failure that says why, with nothing written.
TEST_P(TimeClockTest, APunchWritesTheActiveEmployeesRowOrSaysWhyNot)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase& database = db.database();
    ASSERT_TRUE(addEmployee(database, { "10", "SAM", "x" }));
    ASSERT_TRUE(addEmployee(database, { "11", "PAT", "x", "N" }));
    auto punchOf = [&](const std::string& number) {
        return fieldOf(database, u"employee", u"identityemployeeno", number, u"punchedin", 1) + " "
            + fieldOf(database, u"employee", u"identityemployeeno", number, u"punchedinTime", 1);
    };
    const std::string sam = punchOf("10");
    const std::string pat = punchOf("11");

    struct Case {
        const char* name;
        const char16_t* number;
        std::function<void()> refuse; // arms a refusal before the punch
        PunchWrite outcome;
        const char* failure; // a part of the failure's text; null when the punch is no failure
        bool writesSam;
    };
    const Case cases[] = {
        { "an inactive employee", u"11", nullptr, PunchWrite::NoEmployee, nullptr, false },
        { "a number no row has", u"12", nullptr, PunchWrite::NoEmployee, nullptr, false },
        { "ADMIN, without a number", u"", nullptr, PunchWrite::NoEmployee, nullptr, false },
        { "the employee table refused", u"10", [&] { db.refuseLookUp(1); }, PunchWrite::DatabaseError,
            "Table employee cannot be read.", false },
        { "the number's condition refused", u"10", [&] { db.refuseCondition(1); }, PunchWrite::DatabaseError,
            "The condition on identityemployeeno cannot be added.", false },
        { "the active employee", u"10", nullptr, PunchWrite::Recorded, nullptr, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refuse)
            c.refuse();
        PunchWrite outcome = PunchWrite::Recorded;
        Status written = writePunch(database, c.number, u"Y", u"20261229", u"08:15", outcome);
        db.refuseLookUp(0);
        db.refuseCondition(0);
        EXPECT_EQ(outcome, c.outcome);
        if (c.failure) {
            EXPECT_FALSE(written);
            EXPECT_NE(written.text().toUtf8().find(c.failure), std::string::npos) << written.text().toUtf8();
        } else {
            EXPECT_TRUE(isOk(written));
        }
        EXPECT_EQ(punchOf("10"), c.writesSam ? "Y 08:15" : sam);
        EXPECT_EQ(punchOf("11"), pat) << "an inactive employee's row is never punched";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TimeClockTest, testing::ValuesIn(allEngines()), engineName);

}
