#include "framework/ScopedRecordset.h"

#include "schema/FakeDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The schema tests' database with row locks that are logged, and the arguments of the last
// condition kept.
class LockingDatabase : public FakeDatabase {
public:
    int RecordsetLockCurrentRecord(int) override
    {
        operations.push_back("RecordsetLockCurrentRecord");
        if (locksRefused == kEveryLock)
            return 0;
        if (locksRefused > 0) {
            --locksRefused;
            return 0;
        }
        return 1;
    }
    int RecordsetUnlockCurrentRecord(int) override
    {
        operations.push_back("RecordsetUnlockCurrentRecord");
        return 1;
    }
    int RecordsetAddFilterColumn(int RecordsetID, vokString ColumnName, vokString ComparisonOperator,
        vokString ColumnValue, int CompareAsNumeric, int ColumnValueIsDbColumnName) override
    {
        lastFilterFlags = { CompareAsNumeric, ColumnValueIsDbColumnName };
        if (ColumnName.compare(u"nosuchcolumn") == 0) {
            operations.push_back("RecordsetAddFilterColumn");
            return SetLastError(u"The table has no column nosuchcolumn."), 0;
        }
        // The fake compares for equality alone.
        return FakeDatabase::RecordsetAddFilterColumn(RecordsetID, ColumnName, u"=", ColumnValue, 0, 0);
    }
    int RecordsetGetLastErrorText(int, vokString* ErrorText) override
    {
        *ErrorText = u"last recordset error";
        return 1;
    }

    static constexpr int kEveryLock = -1;
    int locksRefused { 0 }; // lock calls refused before one is granted; kEveryLock refuses all
    std::pair<int, int> lastFilterFlags { -1, -1 };
};

class ScopedRecordsetTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_database.tables.push_back(FakeDatabase::Table { u"counters", {}, {} });
        m_database.tables.back().columns = { { u"keyname", 20, false }, { u"keyvalue", 20, false } };
        m_database.insertRow(u"counters", { { "keyname", "FIRST" }, { "keyvalue", "7" } });
        m_database.insertRow(u"counters", { { "keyname", "SECOND" }, { "keyvalue", "9" } });
    }

    // The operations that touched recordsets after creation, in order.
    std::vector<std::string> lifecycle() const
    {
        std::vector<std::string> kept;
        for (const std::string& operation : m_database.operations) {
            if (operation == "CreateRecordset" || operation == "RecordsetClose"
                || operation == "RecordsetLockCurrentRecord" || operation == "RecordsetUnlockCurrentRecord")
                kept.push_back(operation);
        }
        return kept;
    }

    LockingDatabase m_database;
};

// The lifecycle of a scope that asked for a row lock so many times, and was granted it at the last.
std::vector<std::string> lockedScope(int attempts, bool granted)
{
    std::vector<std::string> expected { "CreateRecordset" };
    expected.insert(expected.end(), static_cast<std::size_t>(attempts), "RecordsetLockCurrentRecord");
    if (granted)
        expected.push_back("RecordsetUnlockCurrentRecord");
    expected.push_back("RecordsetClose");
    return expected;
}

// Whichever way a scope ends, the recordset is closed once, after the lock it took is released.
TEST_F(ScopedRecordsetTest, EveryWayOutClosesOnceAndUnlocksFirst)
{
    using Steps = std::function<void(LockingDatabase&)>;
    struct Case {
        const char* name;
        Steps steps;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> createClose { "CreateRecordset", "RecordsetClose" };
    const Case cases[] = {
        { "created and left", [](LockingDatabase& db) { ScopedRecordset recordset(db); }, createClose },
        { "open fails, early return", [](LockingDatabase& db) {
             db.failingOpenTables.insert("counters");
             ScopedRecordset recordset(db);
             if (!recordset.open(u"counters"))
                 return;
             ADD_FAILURE() << "the open should fail";
         },
            createClose },
        { "locked row released before the close", [](LockingDatabase& db) {
             ScopedRecordset recordset(db);
             ASSERT_TRUE(recordset.open(u"counters") && recordset.moveFirst() && recordset.lockCurrentRow());
         },
            { "CreateRecordset", "RecordsetLockCurrentRecord", "RecordsetUnlockCurrentRecord", "RecordsetClose" } },
        { "a refused lock is not released", [](LockingDatabase& db) {
             db.locksRefused = LockingDatabase::kEveryLock;
             ScopedRecordset recordset(db);
             ASSERT_TRUE(recordset.open(u"counters") && recordset.moveFirst());
             EXPECT_FALSE(recordset.lockCurrentRow());
             EXPECT_FALSE(recordset.unlockCurrentRow());
         },
            lockedScope(ScopedRecordset::kLockAttempts, false) },
        { "a lock another user gives up soon is waited for", [](LockingDatabase& db) {
             db.locksRefused = 3;
             ScopedRecordset recordset(db);
             ASSERT_TRUE(recordset.open(u"counters") && recordset.moveFirst());
             EXPECT_TRUE(recordset.lockCurrentRow());
         },
            lockedScope(4, true) },
        { "unlocked by hand, not again at the end", [](LockingDatabase& db) {
             ScopedRecordset recordset(db);
             ASSERT_TRUE(recordset.open(u"counters") && recordset.moveFirst() && recordset.lockCurrentRow());
             EXPECT_TRUE(recordset.unlockCurrentRow());
         },
            { "CreateRecordset", "RecordsetLockCurrentRecord", "RecordsetUnlockCurrentRecord", "RecordsetClose" } },
        { "closed early, not again at the end", [](LockingDatabase& db) {
             ScopedRecordset recordset(db);
             EXPECT_TRUE(recordset.close());
             EXPECT_FALSE(recordset.created());
             EXPECT_FALSE(recordset.close());
             EXPECT_FALSE(recordset.open(u"counters"));
         },
            createClose },
        { "moved on, closed by the last holder only", [](LockingDatabase& db) {
             ScopedRecordset first(db);
             ScopedRecordset second(std::move(first));
             EXPECT_FALSE(first.created());
             EXPECT_TRUE(second.created());
             ScopedRecordset third(nullptr);
             third = std::move(second);
             EXPECT_TRUE(third.created());
         },
            createClose },
        { "moved onto a holder, which closes its own first", [](LockingDatabase& db) {
             ScopedRecordset first(db);
             ScopedRecordset second(db);
             second = std::move(first);
         },
            { "CreateRecordset", "CreateRecordset", "RecordsetClose", "RecordsetClose" } },
        { "creation refused: nothing to close", [](LockingDatabase& db) {
             db.failCreateRecordset = true;
             ScopedRecordset recordset(db);
             EXPECT_FALSE(recordset.created());
         },
            { "CreateRecordset" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_database.operations.clear();
        m_database.failingOpenTables.clear();
        m_database.failCreateRecordset = false;
        m_database.locksRefused = 0;
        c.steps(m_database);
        EXPECT_EQ(lifecycle(), c.expected);
    }
}

// A guard that holds no recordset makes no call: every call answers false, a field reads "".
TEST_F(ScopedRecordsetTest, AGuardWithoutRecordsetAnswersFalseToEverything)
{
    m_database.failCreateRecordset = true;
    ScopedRecordset refused(m_database);
    ScopedRecordset none(nullptr);
    const std::pair<ScopedRecordset*, const char16_t*> guards[] = {
        { &refused, u"CreateRecordset failed." },
        { &none, u"No database is open." },
    };
    for (const auto& [recordset, why] : guards) {
        vokString value = u"kept";
        int count = 5;
        EXPECT_FALSE(recordset->addFilter(u"keyname", u"=", u"FIRST"));
        EXPECT_FALSE(recordset->clearFilters());
        EXPECT_FALSE(recordset->open(u"counters"));
        EXPECT_FALSE(recordset->openEmpty(u"counters"));
        EXPECT_FALSE(recordset->moveFirst());
        EXPECT_FALSE(recordset->moveNext());
        EXPECT_FALSE(recordset->movePrevious());
        EXPECT_FALSE(recordset->moveLast());
        EXPECT_FALSE(recordset->findRow(u"keyname", u"FIRST"));
        EXPECT_FALSE(recordset->rowCount(count));
        EXPECT_EQ(count, 0);
        EXPECT_FALSE(recordset->trimToSize(0));
        EXPECT_FALSE(recordset->getField(u"keyvalue", value));
        EXPECT_EQ(value.compare(u"kept"), 0);
        EXPECT_EQ(recordset->field(u"keyvalue").length(), 0);
        EXPECT_FALSE(recordset->addRow());
        EXPECT_FALSE(recordset->setField(u"keyvalue", u"1"));
        EXPECT_FALSE(recordset->update());
        EXPECT_FALSE(recordset->deleteCurrentRow());
        EXPECT_FALSE(recordset->lockCurrentRow());
        EXPECT_FALSE(recordset->sort(u"keyname"));
        EXPECT_FALSE(recordset->openActiveRow(u"counters", u"keyname", u"1"));
        EXPECT_FALSE(recordset->flag(u"keyvalue"));
        // Every failure tells why the guard holds nothing.
        const Status failures[] = { recordset->created(), recordset->addFilter(u"keyname", u"=", u"FIRST"),
            recordset->open(u"counters"), recordset->rowCount(count), recordset->getField(u"keyvalue", value),
            recordset->update(), recordset->lockCurrentRow(), recordset->openActiveRow(u"counters", u"keyname", u"1"),
            recordset->moveFailure() };
        for (const Status& failure : failures) {
            EXPECT_FALSE(failure.ok());
            EXPECT_EQ(failure.text().compare(why), 0) << failure.text().toUtf8();
        }
        EXPECT_FALSE(recordset->close());
        EXPECT_EQ(recordset->database(), nullptr);
    }
    EXPECT_EQ(m_database.operations, std::vector<std::string> { "CreateRecordset" });
}

// The calls reach the slots with their arguments and answer what the slots answer.
TEST_F(ScopedRecordsetTest, CallsReadAndWriteThroughTheSlots)
{
    {
        ScopedRecordset recordset(m_database);
        ASSERT_TRUE(recordset.created());
        EXPECT_EQ(recordset.database(), &m_database);
        ASSERT_TRUE(recordset.addFilter(u"keyname", u"=", u"SECOND"));
        EXPECT_EQ(m_database.lastFilterFlags, std::make_pair(0, 0));
        ASSERT_TRUE(recordset.open(u"counters"));
        ASSERT_TRUE(recordset.moveFirst());
        EXPECT_EQ(recordset.field(u"keyvalue").compare(u"9"), 0);
        EXPECT_FALSE(recordset.moveNext());
        EXPECT_EQ(recordset.moveFailure().text().compare(u"last recordset error"), 0);
        EXPECT_EQ(recordset.field(u"nosuchcolumn").length(), 0);
        vokString value;
        Status unread = recordset.getField(u"nosuchcolumn", value);
        EXPECT_FALSE(unread.ok());
        EXPECT_EQ(unread.text().compare(u"last recordset error"), 0);
        ASSERT_TRUE(recordset.setField(u"keyvalue", u"10"));
        Status updated = recordset.update();
        ASSERT_TRUE(updated);
        EXPECT_EQ(updated.text().length(), 0);
    }
    EXPECT_EQ(m_database.storedValue(u"counters", 1, u"keyvalue").compare(u"10"), 0);
    EXPECT_EQ(m_database.storedValue(u"counters", 0, u"keyvalue").compare(u"7"), 0);

    {
        ScopedRecordset recordset(m_database);
        ASSERT_TRUE(recordset.addFilter(u"keyvalue", u">", u"othercolumn", ScopedRecordset::Compare::AsNumber,
            ScopedRecordset::Operand::Column));
        EXPECT_EQ(m_database.lastFilterFlags, std::make_pair(1, 1));
        ASSERT_TRUE(recordset.open(u"counters"));
        ASSERT_TRUE(recordset.addRow(7));
        ASSERT_TRUE(recordset.setField(u"keyname", u"THIRD", 7));
        ASSERT_TRUE(recordset.update(7));
    }
    ASSERT_EQ(m_database.tables[0].rows.size(), 3u);
    EXPECT_EQ(m_database.storedValue(u"counters", 2, u"keyname").compare(u"THIRD"), 0);
}

// A refused condition keeps the database's reason as it was then, and the open that follows fails
// without asking the database, which would put its own text in the reason's place.
TEST_F(ScopedRecordsetTest, ARefusedConditionKeepsItsReasonAndFailsTheOpen)
{
    ScopedRecordset recordset(m_database);
    m_database.operations.clear();
    EXPECT_TRUE(recordset.addFilter(u"keyname", u"=", u"FIRST"));
    Status refused = recordset.addFilter(u"nosuchcolumn", u"=", u"1");
    EXPECT_EQ(refused.text().toUtf8(), "The table has no column nosuchcolumn.");
    Status opened = recordset.open(u"counters");
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(opened.text().toUtf8(), "The table has no column nosuchcolumn.");
    m_database.SetLastError(u"a later failure of another recordset");
    Status openedEmpty = recordset.openEmpty(u"counters");
    EXPECT_FALSE(openedEmpty.ok());
    EXPECT_EQ(openedEmpty.text().toUtf8(), "The table has no column nosuchcolumn.");
    const std::vector<std::string> filtersOnly { "RecordsetAddFilterColumn", "RecordsetAddFilterColumn" };
    EXPECT_EQ(m_database.operations, filtersOnly);
}
}
