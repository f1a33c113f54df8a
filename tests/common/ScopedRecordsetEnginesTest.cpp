/*
 * Runs ScopedRecordset against each engine on a department table of three rows that SetUp stores
 * anew for every test. A recordset is made on the database, given its filters, then opened, and
 * only then moved, read or sorted. The tests tell apart three outcomes: an open that finds rows,
 * one that succeeds with none, and one that fails and keeps its reason.
 */
#include "framework/ScopedRecordset.h"

#include "CommonTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ScopedRecordsetEnginesTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        m_db = std::make_unique<BusinessDatabase>(GetParam());
        VOKGAS_REQUIRE_DATABASE(*m_db);
        vokDatabase& db = m_db->database();
        ASSERT_TRUE(addRow(db, u"department",
            { { u"identitydeptno", u"7" }, { u"deptdescription", u"Bakery" }, { u"reportedseparately", u"Y" },
                { u"isActive", u"Y" } }));
        ASSERT_TRUE(addRow(db, u"department",
            { { u"identitydeptno", u"12" }, { u"deptdescription", u"Deli" }, { u"reportedseparately", u"N" },
                { u"isActive", u"N" } }));
        // Number 70 begins with the 7 of Bakery, so a comparison by leading text would find two
        // rows where one is expected.
        ASSERT_TRUE(addRow(db, u"department",
            { { u"identitydeptno", u"70" }, { u"deptdescription", u"Auto" }, { u"isActive", u"Y" } }));
    }

    vokDatabase& db() { return m_db->database(); }

    std::unique_ptr<BusinessDatabase> m_db;
};

// The rows of a number are compared as numbers, and the voided ones are left out unless all are
// asked for.
TEST_P(ScopedRecordsetEnginesTest, TheRowsOfANumberAreItsActiveOnesComparedAsNumbers)
{
    struct Case {
        const char16_t* number;
        ScopedRecordset::Rows rows;
        const char* found; // the description of the row found, "" for none
    };
    // "07" finds Bakery because 07 equals 7 as a number. Deli is inactive, so 12 finds it only
    // when all rows are asked for.
    const Case cases[] = {
        { u"7", ScopedRecordset::Rows::Active, "Bakery" },
        { u"07", ScopedRecordset::Rows::Active, "Bakery" },
        { u"12", ScopedRecordset::Rows::Active, "" },
        { u"12", ScopedRecordset::Rows::All, "Deli" },
        { u"8", ScopedRecordset::Rows::All, "" },
    };
    for (const Case& c : cases) {
        bool all = c.rows == ScopedRecordset::Rows::All;
        SCOPED_TRACE(vokString(c.number).toUtf8() + (all ? " of all" : " active"));
        ScopedRecordset rows(db());
        Status opened = rows.openNumbered(u"department", u"identitydeptno", c.number, c.rows);
        ASSERT_TRUE(opened) << opened.text().toUtf8();
        bool found = rows.moveFirst();
        EXPECT_EQ(found ? rows.field(u"deptdescription").toUtf8() : std::string(), c.found);
        // No more than one row may match; a second would mean the comparison took in too much.
        EXPECT_FALSE(found && rows.moveNext());
        ScopedRecordset row(db());
        if (!all) {
            // openNumbered succeeds even when no row matches, while openActiveRow fails then, so
            // its status alone tells whether the row exists.
            EXPECT_EQ(row.openActiveRow(u"department", u"identitydeptno", c.number).ok(), found);
        }
    }
    ScopedRecordset bakery(db());
    ASSERT_TRUE(bakery.openActiveRow(u"department", u"identitydeptno", u"7"));
    // Only the stored "Y" counts as set. Other text, such as "Bakery", and a column that does not
    // exist both read as false, without an error.
    EXPECT_TRUE(bakery.flag(u"reportedseparately"));
    EXPECT_FALSE(bakery.flag(u"deptdescription"));
    EXPECT_FALSE(bakery.flag(u"nosuchcolumn"));
}

TEST_P(ScopedRecordsetEnginesTest, SortsRowsAndAnswersTrueForNoRows)
{
    ScopedRecordset none(db());
    ASSERT_TRUE(none.addFilter(u"deptdescription", u"=", u"Nothing like it") && none.open(u"department"));
    EXPECT_TRUE(none.sort(u"deptdescription"));

    ScopedRecordset rows(db());
    // Leaves out Deli. The false below asks for descending order, which puts Bakery before Auto.
    ASSERT_TRUE(rows.addFilter(u"isActive", u"<>", u"N") && rows.open(u"department"));
    Status sorted = rows.sort(u"deptdescription", false);
    ASSERT_TRUE(sorted) << sorted.text().toUtf8();
    std::string order;
    for (bool more = rows.moveFirst(); more; more = rows.moveNext())
        order += rows.field(u"deptdescription").toUtf8() + " ";
    EXPECT_EQ(order, "Bakery Auto ");
}

// A failed open keeps the database's reason, naming the table, which later failures of other
// recordsets do not change.
TEST_P(ScopedRecordsetEnginesTest, AFailedOpenKeepsTheDatabasesReason)
{
    ScopedRecordset missing(db());
    // The recordset itself is fine, so the failure below belongs to the open.
    ASSERT_TRUE(missing.created());
    Status opened = missing.open(u"no_such_table");
    EXPECT_FALSE(opened.ok());
    std::string reason = opened.text().toUtf8();
    EXPECT_NE(reason.find("no_such_table"), std::string::npos) << reason;
    ScopedRecordset other(db());
    EXPECT_FALSE(other.open(u"another_missing_table"));
    // A later step of the same recordset tells the kept reason, not the other's.
    Status updated = missing.update();
    EXPECT_FALSE(updated.ok());
    EXPECT_EQ(updated.text().toUtf8(), reason);
}

INSTANTIATE_TEST_SUITE_P(Engines, ScopedRecordsetEnginesTest, testing::ValuesIn(allEngines()), engineName);

}
