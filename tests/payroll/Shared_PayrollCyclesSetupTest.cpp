/*
 * Checks the rules under which payroll cycles are added and changed, first through addPayrollCycle
 * and changePayrollCycle and then through the setup dialog on top of them. The dialog's date
 * prompt is replaced by a scripted one, so Add and Edit run without user input and the dates
 * handed to the prompt can be compared. After the writes, accepted or refused, the tests read the
 * PayrollCycle table back, so a refusal that still stored something would show. The fixture adds
 * its helpers to SetupScreenTest, and the suite is instantiated per engine.
 */
#include "payroll/Shared_PayrollCyclesSetup.h"

#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace setup_test;

namespace {

using S = Shared_PayrollCyclesSetup;
using Table = std::vector<std::vector<std::string>>;

// These texts are caption and message joined by ": ", as shown and boxes() give them.
constexpr char kStartOverlaps[] = "Error: The cycle start date you entered overlaps with that of another cycle.";
constexpr char kEndOverlaps[] = "Error: The cycle end date you entered overlaps with that of another cycle.";
constexpr char kEncloses[] = "Error: The cycle dates you entered enclose another cycle.";
constexpr char kBadDate[] = "Error: Please enter the cycle start and end dates as valid dates (YYYYMMDD).";
constexpr char kReversed[] = "Invalid date range: Start date cannot be after the end date";

class PayrollCyclesSetupTest : public SetupScreenTest {
protected:
    void storeCycle(const char16_t* id, const char16_t* start, const char16_t* end)
    {
        // The pay date is left out, which is why the expected rows end in "".
        addRow(u"PayrollCycle", { { u"PayrollCycleId", id }, { u"startdate", start }, { u"enddate", end } });
    }
    Table cycles()
    {
        Table all = rows(u"PayrollCycle", { u"PayrollCycleId", u"startdate", u"enddate", u"paydate" });
        for (auto& row : all) {
            // A number column may read back as "7.0" on a server.
            if (auto dot = row[0].find('.'); dot != std::string::npos)
                row[0].erase(dot);
        }
        // Sorted as text, so an id 10 would come before 2; the tests here stay with ids of one
        // digit.
        std::sort(all.begin(), all.end());
        return all;
    }
    // Folds both outcomes into one string: "ok" and the cycle's number for a write that worked,
    // caption and message for one that did not.
    static std::string shown(const PayrollCycleWrite& write)
    {
        return write.ok() ? "ok " + utf8(write.cycleId) : utf8(write.caption) + ": " + utf8(write.message);
    }
    // A date prompt that answers from the list, one answer per call, and records what it was given.
    S::DatePrompt scripted(std::vector<std::vector<const char16_t*>> answers)
    {
        // The answers are copied into the closure, which outlives this call. It also holds this,
        // so the fixture must outlive the dialog that has the prompt.
        return [this, answers](vokWindow*, vokString& start, vokString& end) {
            // Recorded before the dates are overwritten, so the list holds what the dialog passed
            // in, not what the script answered.
            m_prompted.push_back(utf8(start) + "-" + utf8(end));
            // The current call is already counted, so its answer is at size() - 1. The size test
            // has to come first, as it keeps that index in range. An empty answer or a used-up
            // list returns 0, a cancelled prompt.
            if (m_prompted.size() > answers.size() || answers[m_prompted.size() - 1].empty())
                return 0;
            const auto& answer = answers[m_prompted.size() - 1];
            start = answer[0];
            end = answer[1];
            return 1;
        };
    }
    // Serves as the call counter of the scripted prompt too; clearing it in mid-test would start
    // the answers over.
    std::vector<std::string> m_prompted;
};

TEST_P(PayrollCyclesSetupTest, ANewCycleMayShareNoDayWithAnotherCycle)
{
    // Both ends of a cycle belong to it, so sharing a single day is an overlap. A cycle lying
    // inside the stored one breaks both rules and is reported by its start. 20240229 is a real
    // day, as 2024 is a leap year, and makes a cycle of one day; 20240230 is no day at all.
    struct Case {
        const char* name;
        const char16_t* start;
        const char16_t* end;
        std::string shown;
    };
    // The stored cycle runs from the 1st to the 15th of March.
    const Case cases[] = {
        { "starts on its last day", u"20240315", u"20240331", kStartOverlaps },
        { "starts on its first day", u"20240301", u"20240310", kStartOverlaps },
        { "lies inside it", u"20240305", u"20240310", kStartOverlaps },
        { "ends on its first day", u"20240220", u"20240301", kEndOverlaps },
        { "ends on its last day", u"20240220", u"20240315", kEndOverlaps },
        { "encloses it", u"20240201", u"20240331", kEncloses },
        { "the day after it", u"20240316", u"20240331", "ok 2" },
        { "the day before it", u"20240229", u"20240229", "ok 2" },
        { "not a calendar day", u"20240230", u"20240305", kBadDate },
        { "not in stored form", u"03/16/2024", u"03/31/2024", kBadDate },
        { "empty", u"", u"", kBadDate },
        { "start after the end", u"20240331", u"20240316", kReversed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted case leaves a second cycle behind, so each case starts again from the one
        // stored cycle.
        clearTable(u"PayrollCycle");
        storeCycle(u"1", u"20240301", u"20240315");
        EXPECT_EQ(shown(addPayrollCycle(&database(), c.start, c.end)), c.shown);
        Table expected = { { "1", "20240301", "20240315", "" } };
        // For a refused case the stored cycle must be the sole row, unchanged.
        if (c.shown == "ok 2")
            expected.push_back({ "2", utf8(c.start), utf8(c.end), "" });
        EXPECT_EQ(cycles(), expected);
    }
}

TEST_P(PayrollCyclesSetupTest, CyclesAreNumberedAfterTheLargestNumberAndChangedAgainstTheOthers)
{
    EXPECT_EQ(shown(addPayrollCycle(&database(), u"20240101", u"20240115")), "ok 1");
    storeCycle(u"2", u"20240116", u"20240131");
    storeCycle(u"7", u"20240201", u"20240215");
    // The stored numbers are 1, 2 and 7, so the next is 8; the gap from 3 to 6 is not filled.
    EXPECT_EQ(shown(addPayrollCycle(&database(), u"20240216", u"20240229")), "ok 8");

    // A cycle may move over its own days, not over another's.
    EXPECT_EQ(shown(changePayrollCycle(&database(), u"2", u"20240110", u"20240131")), kStartOverlaps);
    // 20240201 is the first day of cycle 7, so the shared day is at the end this time.
    EXPECT_EQ(shown(changePayrollCycle(&database(), u"2", u"20240116", u"20240201")), kEndOverlaps);
    // The new dates lie wholly within cycle 7's own old days. Comparing the cycle with itself
    // would refuse this change.
    EXPECT_EQ(shown(changePayrollCycle(&database(), u"7", u"20240201", u"20240214")), "ok 7");
    EXPECT_EQ(shown(changePayrollCycle(&database(), u"7", u"20240230", u"20240214")), kBadDate);
    // Of the four changes just the shortened cycle 7 was accepted, and it alone differs from what
    // was stored.
    EXPECT_EQ(cycles(),
        (Table { { "1", "20240101", "20240115", "" }, { "2", "20240116", "20240131", "" }, { "7", "20240201", "20240214", "" },
            { "8", "20240216", "20240229", "" } }));
}

TEST_P(PayrollCyclesSetupTest, AddAndEditAskForTheDatesAndShowTheStoredCycles)
{
    storeCycle(u"1", u"20240301", u"20240315");
    S setup;
    // Four answers for four prompts: cancel, dates overlapping cycle 1, dates that are free, and
    // the shorter end for Edit. A refusal does not ask again, or the answers would shift by one.
    setup.setDatePrompt(scripted({ {}, { u"20240310", u"20240320" }, { u"20240316", u"20240331" }, { u"20240316", u"20240330" } }));
    int rowsAfterCancel = 0;
    int rowsAfterRefusal = 0;
    int rowsAfterAdd = 0;
    std::string edited;
    bool open = false;
    runDialog(setup, { [&] {
        setup.getButton(S::kAddCommand).fireAction();
        rowsAfterCancel = setup.getGrid().getRowCount();
        setup.getButton(S::kAddCommand).fireAction();
        rowsAfterRefusal = setup.getGrid().getRowCount();
        setup.getButton(S::kAddCommand).fireAction();
        rowsAfterAdd = setup.getGrid().getRowCount();
        // The new cycle is the current row, which Edit changes.
        setup.getButton(S::kEditCommand).fireAction();
        vokString end;
        (void)setup.getGrid().getCurrentRowValue(u"enddate", end);
        edited = utf8(end);
        open = !setup.isClosed();
    } });
    // Add opens the prompt with empty dates, even after a refusal; Edit opens it with those of the
    // current row.
    EXPECT_EQ(m_prompted, (std::vector<std::string> { "-", "-", "-", "20240316-20240331" }));
    EXPECT_EQ(rowsAfterCancel, 1);
    EXPECT_EQ(rowsAfterRefusal, 1);
    EXPECT_EQ(rowsAfterAdd, 2);
    EXPECT_EQ(edited, "20240330");
    EXPECT_TRUE(open);
    // The cancelled prompt brings up no message; the single box belongs to the refused dates.
    EXPECT_EQ(boxes(), (std::vector<std::string> { kStartOverlaps }));
    EXPECT_EQ(cycles(), (Table { { "1", "20240301", "20240315", "" }, { "2", "20240316", "20240330", "" } }));
}

TEST_P(PayrollCyclesSetupTest, AFailedWriteShowsTheDatabaseErrorAndKeepsTheDialogAndTheTable)
{
    storeCycle(u"1", u"20240301", u"20240315");
    S setup;
    // Both answers would pass the overlap rules: the first follows cycle 1, the second lies within
    // the edited cycle's own days. The write is the one step left to fail.
    setup.setDatePrompt(scripted({ { u"20240316", u"20240331" }, { u"20240301", u"20240314" } }));
    std::vector<int> gridRows;
    bool open = false;
    runDialog(setup, { [&] {
        // Set up inside the running dialog, so the stored cycle is already in the grid when writes
        // begin to fail.
        m_fault.emplace(*m_database, "PayrollCycle");
        setup.getButton(S::kAddCommand).fireAction();
        gridRows.push_back(setup.getGrid().getRowCount());
        // Edit works on the current row, so the row is chosen explicitly after the failed Add.
        ASSERT_EQ(setup.getGrid().selectRow(0), 1);
        setup.getButton(S::kEditCommand).fireAction();
        gridRows.push_back(setup.getGrid().getRowCount());
        // Lifted before cycles() reads the table below.
        m_fault.reset();
        open = !setup.isClosed();
    } });
    EXPECT_TRUE(open);
    EXPECT_EQ(gridRows, (std::vector<int> { 1, 1 }));
    ASSERT_EQ(boxes().size(), 2u);
    for (const std::string& box : boxes()) {
        EXPECT_EQ(box.rfind("Error: Error updating the database\n\n", 0), 0u) << box;
        // A longer text than the fixed part shows that something follows the blank line.
        EXPECT_GT(box.size(), std::string("Error: Error updating the database\n\n").size()) << "with the database's error";
    }
    EXPECT_EQ(cycles(), (Table { { "1", "20240301", "20240315", "" } }));
}

INSTANTIATE_TEST_SUITE_P(Engines, PayrollCyclesSetupTest, testing::ValuesIn(allEngines()), engineName);

}
