// The store's two-table saves under a file write that fails, or moves only part of its bytes, at
// every write in turn: each leaves both tables as before or holds all of the save.

#include "StationTestSupport.h"

#include "station/StoreSalesDay.h"
#include "station/StoreSetupRows.h"
#include "support/FaultSweep.h"

#include <functional>

namespace {

class StoreUnitsFaultTest : public StationTest {
protected:
    // The date's item and department sales rows, then every item's and department's values.
    Rows everything()
    {
        Rows all;
        for (const auto& part : { rows(u"store_item_sales", { u"sdate", u"identityitemno", u"quantity", u"unitprice", u"amount", u"taxrate" }),
                 rows(u"store_department_sales", { u"sdate", u"identitydeptno", u"salesamount" }),
                 rows(u"inventory", { u"identityitemno", u"unitprice", u"currentinventory" }),
                 rows(u"department", { u"identitydeptno", u"amount" }) })
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    void clear(const char16_t* table)
    {
        vokDatabase& db = database();
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetOpen(id, table), 1);
        while (db.RecordsetMoveFirst(id) == 1 && db.RecordsetDeleteCurrentRow(id, -1) == 1) { }
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        (void)db.RecordsetClose(id);
    }

    void reset()
    {
        for (const char16_t* table : { u"store_item_sales", u"store_department_sales", u"inventory", u"department", u"taxcodes" })
            clear(table);
        addStore();
        // A stored day with one item line and one department line, which the saves rewrite.
        addRows(u"store_item_sales",
            { { { u"sdate", u"20250310" }, { u"identityitemno", u"10" }, { u"quantity", u"1" },
                { u"unitprice", u"1.50" }, { u"amount", u"1.50" }, { u"taxrate", u"7.5" } } });
        addRows(u"store_department_sales",
            { { { u"sdate", u"20250310" }, { u"identitydeptno", u"2" }, { u"salesamount", u"4.00" } } });
    }

    void sweep(const char* name, const std::function<bool()>& save)
    {
        for (const auto& kind : testing_support::kStandardSweeps) {
            SCOPED_TRACE(name);
            int failures = 0;
            Rows saved;
            testing_support::sweepFaults(kind, plat::FaultOperations::Write, [&](testing_support::FaultRun& run) {
                reset();
                if (testing::Test::HasFatalFailure())
                    return;
                Rows before = everything();
                bool done = run.underFault(save);
                if (!done) {
                    ++failures;
                    vokString error;
                    (void)database().GetLastErrorText(&error);
                    EXPECT_GT(error.length(), 0) << "the database tells why";
                    // A disk that kept failing may have kept the rollback from writing: the
                    // next open of the database takes the unit back.
                    if (kind.persistence == plat::FaultPersistence::Persistent) {
                        ASSERT_TRUE(m_db->reopen());
                    }
                    EXPECT_EQ(everything(), before);
                    // The user saves again once the disk is well.
                    ASSERT_TRUE(save());
                }
                if (saved.empty())
                    saved = everything();
                EXPECT_EQ(everything(), saved);
            });
            EXPECT_GT(failures, 0) << "the faults reached the error paths";
        }
    }
};

TEST_P(StoreUnitsFaultTest, AStoreSalesDayIsWrittenWholeOrNotAtAll)
{
    std::vector<StoreLine> lines = {
        { false, u"10", 2, u"1.50", u"3.00" },
        { false, u"11", 1, u"2.00", u"2.00" },
        { true, u"1", 0, vokString(), u"6.00" },
        { true, u"2", 0, vokString(), u"5.00" },
    };
    sweep("store sales", [&] { return writeStoreSalesDay(&database(), u"20250310", u"7", lines); });
}

TEST_P(StoreUnitsFaultTest, TheSetupValuesAreWrittenWholeOrNotAtAll)
{
    std::vector<StoreGridRow> grid = {
        { u"1", u"Grocery", true, true, vokString(), vokString(), vokString() },
        { u"10", u"Chips", false, false, u"7", u"1.75", vokString() },
        { u"11", u"Soda", false, false, u"4", u"2.25", vokString() },
        { u"2", u"Lottery", true, false, vokString(), vokString(), u"12.5" },
    };
    sweep("setup values", [&] { return writeStoreSetupValues(&database(), grid); });
}

STATION_FILE_ENGINE(StoreUnitsFaultTest);

}
