// Power cuts that tear the journal's writes in any way a disk may: a write since the journal's
// last sync keeps any of its 512-byte sectors, not only its first ones. Every state built so
// must open by itself with every acknowledged unit and no half unit: a journal that the data
// file does not rely on never blocks it.

#include "FileDbTestSupport.h"

#include "data/FileDbInternal.h"
#include "platform/FaultFileDriver.h"
#include "platform/MessageBox.h"
#include "StagingLimits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

using namespace filedb_test;

namespace {

using Keys = std::set<std::string>;

using filedb_test::SmallStagingLimit;
using filedb_test::Spilling;

bool addRows(vokDb& db, const Keys& keys)
{
    int id = 0;
    bool done = db.CreateRecordset(&id) && db.RecordsetNew(id, u"t");
    for (const std::string& key : keys) {
        vokString text = vokString::fromUtf8(key);
        done = done && db.RecordsetAddRow(id, -1) && db.RecordsetSetFieldValue(id, u"k", text, -1)
            && db.RecordsetSetFieldValue(id, u"v", text, -1);
    }
    done = done && db.RecordsetUpdate(id, -1);
    return db.RecordsetClose(id) && done;
}

// One step of a scenario: the rows it adds (none for a backup) and how.
struct Step {
    enum class Kind { Row, Transaction, Backup } kind;
    Keys keys;
};

Step row(const std::string& key)
{
    return { Step::Kind::Row, { key } };
}

Step transaction(const std::string& prefix, int count)
{
    Keys keys;
    for (int index = 0; index < count; ++index)
        keys.insert(prefix + std::to_string(100 + index));
    return { Step::Kind::Transaction, keys };
}

bool run(vokDb& db, const Step& step)
{
    switch (step.kind) {
    case Step::Kind::Row:
        return addRows(db, step.keys);
    case Step::Kind::Backup:
        return db.BackupDatabase(u"C") == 1;
    case Step::Kind::Transaction:
        break;
    }
    if (!db.BeginTransaction(1))
        return false;
    if (addRows(db, step.keys))
        return db.CommitTransaction(1) == 1;
    (void)db.RollbackTransaction(1);
    return false;
}

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    bool spill { true }; // else units over their staging sync pre-images, as earlier versions did
};

// How the disk keeps each write since its file's last sync, by its sectors.
struct Tear {
    const char* name;
    std::function<std::vector<bool>(std::size_t sectors)> keep;
};

const Tear kTears[] = {
    { "all but the first sector", [](std::size_t sectors) { std::vector<bool> keep(sectors, true); keep[0] = sectors == 1; return keep; } },
    { "the last sector only", [](std::size_t sectors) { std::vector<bool> keep(sectors, false); keep.back() = true; return keep; } },
    { "every second sector from the second", [](std::size_t sectors) {
         std::vector<bool> keep(sectors, false);
         for (std::size_t at = 1; at < sectors; at += 2)
             keep[at] = true;
         return keep; } },
    { "the first sector only", [](std::size_t sectors) { std::vector<bool> keep(sectors, false); keep[0] = true; return keep; } },
};

}

// The power goes at every write and sync of a scenario in turn, and every write since its file's
// last sync keeps the sectors a tear chooses. The scenarios write journals over spent ones (the
// next series after a backup, a unit's runs written ahead of its commit over a series the data
// file holds or after a backup, a unit's pre-images as earlier versions wrote them) and into new
// journal files. The database then opens by itself with every unit acknowledged before the
// cut, and the unit in flight whole or absent.
TEST(FileDbTornJournalTest, ATornJournalWriteNeverBlocksASoundDatabase)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    SmallStagingLimit limit;
    std::vector<std::uint8_t> fixture;
    {
        Database database("torn-fixture");
        database.addTable(u"t", { { u"k", 10 }, { u"v", 12 } });
        database.addRows(u"t", { { { u"k", u"1" }, { u"v", u"1" } }, { { u"k", u"2" }, { u"v", u"2" } } });
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        fixture = database.dataBytes();
    }
    const Scenario scenarios[] = {
        { "a series after a backup", { row("a1"), row("a2"), row("a3"), { Step::Kind::Backup, {} }, row("a4"), row("a5") } },
        { "a spilled unit over a series the data file holds", { row("b1"), row("b2"), transaction("b", 100), row("b3") } },
        { "the first writes of a new journal", { transaction("c", 100), row("c1"), row("c2") } },
        { "a spilled unit starting the series after a backup", { row("d1"), { Step::Kind::Backup, {} }, transaction("d", 100), row("d2") } },
        { "pre-images over a series the data file holds", { row("e1"), row("e2"), transaction("e", 100), row("e3") }, false },
    };
    DatabaseFiles files("torn-run");
    const vokString path = files.path("shop.vdb");
    for (const Scenario& scenario : scenarios) {
        Spilling spilling(scenario.spill);
        for (const Tear& tear : kTears) {
            int cuts = 0;
            for (int k = 1;; ++k) {
                SCOPED_TRACE(std::string(scenario.name) + ", " + tear.name + ", power cut at write or sync " + std::to_string(k));
                writeBytes(files.hostPath("shop.vdb"), fixture);
                std::filesystem::remove(files.hostPath("shop.vjr"));
                Keys acknowledged { "1", "2" };
                Keys inFlight;
                plat::FaultFileDriver faults(plat::fileDriver());
                {
                    plat::ScopedFileDriver guard(faults);
                    plat::PowerCutPlan plan { k, static_cast<std::uint32_t>(k), 512, {} };
                    plan.keep = [&](const plat::PendingWrite& write) { return tear.keep(write.sectors); };
                    faults.armPowerCut(plan);
                    vokDb db;
                    ASSERT_EQ(db.OpenDatabase(path, 0, vokString()), 1);
                    for (const Step& step : scenario.steps) {
                        const bool done = run(db, step) && !faults.powerWasCut();
                        if (!done) {
                            inFlight = step.keys;
                            break;
                        }
                        acknowledged.insert(step.keys.begin(), step.keys.end());
                    }
                    (void)db.CloseDatabase();
                }
                const bool cut = faults.powerWasCut();
                faults.disarm();
                cuts += cut ? 1 : 0;
                vokDb reopened;
                ASSERT_EQ(reopened.OpenDatabase(path, 0, vokString()), 1) << "the database opens after the cut: " << [&] {
                    vokString text;
                    reopened.GetLastErrorText(&text);
                    return utf8(text);
                }();
                Keys found;
                for (const auto& [key, value] : keyValueRows(reopened, u"t")) {
                    found.insert(key);
                    EXPECT_EQ(value, key) << "a torn row";
                }
                Keys whole = acknowledged;
                whole.insert(inFlight.begin(), inFlight.end());
                EXPECT_TRUE(found == acknowledged || found == whole) << "acknowledged units lost, or a unit half there: "
                                                                     << found.size() << " rows of " << acknowledged.size()
                                                                     << " acknowledged and " << inFlight.size() << " in flight";
                (void)reopened.CloseDatabase();
                if (!cut || testing::Test::HasFailure())
                    break;
            }
            EXPECT_GT(cuts, 10) << scenario.name << ", " << tear.name << ": the cuts reached the scenario's writes";
            if (testing::Test::HasFailure())
                return;
        }
    }
}
