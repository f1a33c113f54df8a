/*
 * Checks how a failure gets the text a user reads, from a status, from the database or from a
 * recordset. The first two tests run without a database and cover joining texts and a null
 * database. The last one runs on each engine, makes an open and a field read fail, and compares
 * the texts the helpers return with the reasons those calls left behind.
 */
#include "common/DatabaseErrorText.h"

#include "CommonTestSupport.h"

#include "framework/SaveOutcome.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FailureTextTest, WhatFailedThenTheFailuresTextUnlessTheOutcomeIsNotKnown)
{
    // This text replaces the opening sentence instead of following it, since "could not be saved"
    // would claim more than is known.
    const vokString notKnown = outcomeNotKnownText(u"the connection broke");
    struct Case {
        const char* name;
        vokString text;
        std::string shown;
    };
    const Case cases[] = {
        { "a reason", u"Disk full.", "The order could not be saved.\n\nDisk full." },
        { "a reason with blanks at its ends", u"  Disk full.   ", "The order could not be saved.\n\nDisk full." },
        { "no reason", u"", "The order could not be saved." },
        { "blanks alone", u"   ", "The order could not be saved." },
        { "an outcome not known", notKnown, notKnown.toUtf8() },
    };
    // Blanks around a reason are trimmed before the two parts are joined, so blanks alone leave no
    // empty paragraph after the sentence.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureText(u"The order could not be saved.", Status::failure(c.text)).toUtf8(), c.shown);
    }
}

TEST(DatabaseErrorTest, WithoutADatabaseTheFailureHasNoText)
{
    // A null database still gives a failure, not a success; only its text is empty.
    Status failure = databaseError(nullptr);
    EXPECT_FALSE(failure.ok());
    EXPECT_EQ(failure.text().length(), 0);
    Status viaId = recordsetError(nullptr, 1);
    EXPECT_FALSE(viaId.ok());
    EXPECT_EQ(viaId.text().length(), 0);
    EXPECT_EQ(withDatabaseText(Status::failure(u"kept"), nullptr).text().toUtf8(), "kept");
}

class DatabaseErrorTextTest : public testing::TestWithParam<Engine> { };

// A failure's own text is kept; one without a text takes the database's, which names the table
// that could not be opened. A recordset held by its id gives its own text, and none for an id
// that is no recordset.
TEST_P(DatabaseErrorTextTest, AFailureTellsItsOwnTextElseTheDatabases)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokDatabase* database = &db.database();
    int id = 0;
    ASSERT_EQ(database->CreateRecordset(&id), 1);
    // This open has to fail, as its error is the reason read next.
    EXPECT_NE(database->RecordsetOpen(id, u"no_such_table"), 1);
    // Copied into a string at once, so that later calls on the database cannot change what the
    // checks compare with.
    const std::string reason = databaseError(database).text().toUtf8();
    EXPECT_NE(reason.find("no_such_table"), std::string::npos) << reason;
    EXPECT_EQ(withDatabaseText(Status::failure(vokString()), database).text().toUtf8(), reason);
    EXPECT_EQ(withDatabaseText(Status::failure(u"The lines are damaged."), database).text().toUtf8(),
        "The lines are damaged.");
    EXPECT_EQ(database->RecordsetClose(id), 1);

    ScopedRecordset rows(database);
    ASSERT_TRUE(rows.open(u"department"));
    vokString value;
    Status unread = rows.getField(u"nosuchcolumn", value);
    ASSERT_FALSE(unread.ok());
    Status viaId = recordsetError(database, rows.id());
    EXPECT_FALSE(viaId.ok());
    EXPECT_GT(viaId.text().length(), 0);
    EXPECT_EQ(viaId.text().toUtf8(), unread.text().toUtf8()) << "the cursor's failure tells the recordset's text";
    // An id that was not opened gets an empty text, even though the database has had errors by
    // now.
    EXPECT_EQ(recordsetError(database, rows.id() + 1000).text().length(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseErrorTextTest, testing::ValuesIn(allEngines()), engineName);
}
