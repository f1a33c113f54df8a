/*
 * Tests the grid through vokTable: columns, choices, rows, saving, painting and totals. The same
 * row and cell calls are used on two kinds of data, scratch rows that the grid keeps itself and
 * rows bound to a database table. Columns are added before data is opened, and a lookup is read
 * only while the grid is bound. The engine tests repeat failures of a bound grid on each engine of
 * allEngines(). The paint tests draw on a surface in memory, turn the grid's model and layout into
 * strings, and compare these and the pixels between passes.
 */
#include "ReportsTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include "framework/DrawingTestSupport.h"
#include "framework/vokApplication.h"
#include "framework/vokSelectionHandler.h"
#include "platform/FaultFileDriver.h"
#include "reports/vokTable.h"
#include "support/BusinessDatabase.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Keeps the row of each selection event in order of arrival, so a repeated selection shows as a
// second entry and a refused one as none.
class SelectionLog : public vokSelectionHandler {
public:
    void selectionChanged(SelectionEvent& event) override { rows.push_back(event.index); }
    std::vector<int> rows;
};

int addColumn(vokTable& table, const char16_t* field, int width, int editable, int type, int visible = 1)
{
    return table.addColumn(field, field, width, 0, editable, type, u"", 9, 2, vokColor(192, 192, 192),
        vokColor::black(), visible, 0, 0, 0, 0, u"", u"", 255);
}

std::vector<CPairValue> choices(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs)
{
    std::vector<CPairValue> out;
    for (const auto& [value, text] : pairs) {
        CPairValue pair;
        pair.value = value;
        pair.text = text;
        out.push_back(pair);
    }
    return out;
}

// Gives "<refused>" for a read the grid turns down, which cannot be mistaken for an empty cell.
std::string cell(vokTable& table, int row, const char16_t* field)
{
    vokString value;
    if (!table.getCellValue(row, field, value))
        return "<refused>";
    return value.toUtf8();
}

std::string text(const vokRect& rect)
{
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) + ","
        + std::to_string(rect.height);
}

// The grid's model, which a paint leaves as it is unless the current cell needs mending.
std::string modelOf(vokTable& table, const SelectionLog& log)
{
    // Stays -1 when the grid has no current row, so that state shows in the string too.
    int row = -1;
    (void)table.getCurrentRow(row);
    // The number of selection events is part of the string, so a paint that sent one would show as
    // a difference. The counts of choices and extra choices further down do the same for a lookup
    // read while painting.
    std::string out = "cell " + std::to_string(row) + "," + std::to_string(table.getCurrentColumn()) + " rows "
        + std::to_string(table.getFirstVisibleRow()) + ".." + std::to_string(table.getLastVisibleRow()) + " of "
        + std::to_string(table.getRowCount()) + " editable " + std::to_string(table.isCellEditable()) + " caret "
        + std::to_string(table.getCaret()) + " list " + std::to_string(table.isChoiceListOpen()) + " highlight "
        + std::to_string(table.getHighlightedChoice()) + " modified " + std::to_string(table.isModified())
        + " bound " + std::to_string(table.isBound()) + " scratch " + std::to_string(table.isScratchOpen())
        + " events " + std::to_string(log.rows.size());
    for (int i = 0; i < table.getColumnCount(); ++i) {
        const vokGridBase::ListBaseColumn* column = table.getColumn(i);
        out += " | " + column->fieldName.toUtf8() + " choices " + std::to_string(column->choices.size()) + " extra "
            + std::to_string(column->extraChoices.size());
    }
    return out;
}

// Where the last pass put things.
std::string layoutOf(vokTable& table)
{
    // Kept apart from the model because a first paint may set these rectangles freely; only a
    // second paint must leave them alone.
    std::string out = "header " + text(table.getHeaderRectangle()) + " rows " + text(table.getRowsRectangle())
        + " drawn " + std::to_string(table.getRowRectangles().size()) + " list " + text(table.getChoiceListRectangle());
    for (int i = 0; i < table.getColumnCount(); ++i) {
        const vokGridBase::ListBaseColumn* column = table.getColumn(i);
        out += " | " + text(column->cellRect);
        for (const CPairValue& choice : column->choices)
            out += " " + text(choice.rectangle);
    }
    return out;
}

// A scratch grid of a text, a choice and a decimal column, all editable, with rows codes C0 ...
void fillScratch(vokTable& table, int rows)
{
    addColumn(table, u"code", 2, 1, 1);
    addColumn(table, u"kind", 1, 1, 2);
    addColumn(table, u"amount", 1, 1, 6);
    ASSERT_EQ(table.setColumnChoices(u"kind", choices({ { u"CHK", u"Checking" }, { u"SAV", u"Savings" } })), 1);
    ASSERT_EQ(table.openCacheTable(0), 1);
    table.setPaintEnabled(0);
    for (int i = 0; i < rows; ++i) {
        ASSERT_EQ(table.addRow(), 1);
        // Row i gets a code such as "C2-a-long-code", and SAV when i is even or CHK when it is
        // odd; the amount stays empty. Tests rely on these values, and on the last row added being
        // current.
        ASSERT_EQ(table.setCurrentRowValue(u"code", vokString::fromUtf8("C" + std::to_string(i) + "-a-long-code")), 1);
        ASSERT_EQ(table.setCurrentRowValue(u"kind", i % 2 ? u"CHK" : u"SAV"), 1);
    }
    table.setPaintEnabled(1);
}

// The shaded header carries noise from the C library's generator; a pass started from the same
// seed draws the same pixels.
constexpr unsigned kNoiseSeed = 7;

}

TEST(vokGridBaseTest, VisibleColumnsStandBeforeHiddenOnesAndDatesAreNeverEditable)
{
    vokTable table;
    EXPECT_EQ(table.getType(), 20);
    EXPECT_EQ(addColumn(table, u"a", 1, 1, 1), 0);
    // A hidden column goes behind the visible ones and loses its width: b asks for 5 and is given
    // 0.
    EXPECT_EQ(addColumn(table, u"b", 5, 1, 1, 0), 1);
    // c is added third but placed at 1, before the hidden b, so b moves on to 2. The returned
    // number therefore cannot serve as the column's index; findColumn gives the real place, in any
    // case of the name.
    EXPECT_EQ(addColumn(table, u"c", 1, 1, 7), 2) << "the count minus one, not C's place";
    ASSERT_EQ(table.getColumnCount(), 3);
    EXPECT_EQ(table.getColumn(1)->fieldName.toUtf8(), "c");
    EXPECT_EQ(table.getColumn(2)->fieldName.toUtf8(), "b");
    EXPECT_EQ(table.getColumn(2)->requestedWidth, 0);
    EXPECT_EQ(table.getColumn(1)->editable, 0);
    EXPECT_EQ(table.getVisibleColumnCount(), 2);
    EXPECT_EQ(table.findColumn(u"C"), 1);
    EXPECT_EQ(table.findColumn(u"d"), -1);
}

TEST(vokGridBaseTest, ChoicesReachOnlyChoiceColumnsAndAnUnboundGridFindsOnlyThem)
{
    vokTable table;
    addColumn(table, u"accounttype", 1, 1, 2);
    addColumn(table, u"name", 1, 1, 1);
    EXPECT_EQ(table.setColumnChoices(u"ACCOUNTTYPE", choices({ { u"CHK", u"Checking" }, { u"SAV", u"Savings" } })), 1);
    EXPECT_EQ(table.setColumnChoices(u"name", choices({ { u"X", u"Y" } })), 0);
    EXPECT_TRUE(table.getColumn(1)->choices.empty());
    // The marker shows whether a search that fails writes to its output. It must not, so a caller
    // may put a default there first.
    vokString text = u"untouched";
    EXPECT_EQ(table.getChoiceText(u"accounttype", u"sav", text), 1);
    EXPECT_EQ(text.toUtf8(), "Savings");
    text = u"untouched";
    EXPECT_EQ(table.getChoiceText(u"accounttype", u"MMA", text), 0);
    EXPECT_EQ(text.toUtf8(), "untouched");
    // The call answers 1 because the column exists. It drops the choices set before, and without
    // bound data nothing is read in their place, so even CHK is no longer found.
    EXPECT_EQ(table.setColumnLookup(u"accounttype", u"accounttypes", u"code", u"description", 0), 1);
    EXPECT_TRUE(table.getColumn(0)->choices.empty()) << "an unbound grid reads no lookup";
    EXPECT_EQ(table.getChoiceText(u"accounttype", u"CHK", text), 0);
    EXPECT_EQ(table.setColumnLookup(u"missing", u"t", u"k", u"v", 0), 0);
}

TEST(vokGridBaseTest, ScratchRowsTakeOnlyGridColumnsAndKeepTheCurrentRowValid)
{
    vokTable table;
    SelectionLog log;
    table.setSelectionHandler(&log);
    addColumn(table, u"code", 1, 1, 1);
    addColumn(table, u"amount", 1, 1, 6);
    ASSERT_EQ(table.openCacheTable(0), 1);
    for (const char16_t* code : { u"A", u"B", u"C" }) {
        ASSERT_EQ(table.addRow(), 1);
        ASSERT_EQ(table.setCurrentRowValue(u"code", code), 1);
    }
    EXPECT_EQ(table.getRowCount(), 3);
    EXPECT_EQ(table.isModified(), 1);
    EXPECT_EQ(cell(table, 1, u"code"), "B");
    EXPECT_EQ(cell(table, 1, u"other"), "<refused>") << "a scratch grid has only its columns";
    // Three rows are numbered 0 to 2, so row 3 is refused; the next call is refused for its field,
    // which no column of the grid has.
    EXPECT_EQ(table.setCellValue(3, u"code", u"D"), 0);
    EXPECT_EQ(table.setCellValue(0, u"other", u"D"), 0);

    int current = -1;
    ASSERT_EQ(table.getCurrentRow(current), 1);
    EXPECT_EQ(current, 2);
    ASSERT_EQ(table.deleteCurrentRow(), 1);
    ASSERT_EQ(table.getCurrentRow(current), 1);
    EXPECT_EQ(current, 1) << "the new last row becomes current";

    // Two rows are left, so selecting row 2 is refused and sends no event, while each accepted
    // selection sends one even when that row is already current.
    log.rows.clear();
    EXPECT_EQ(table.selectRow(1), 1);
    EXPECT_EQ(table.selectRow(1), 1);
    EXPECT_EQ(table.selectRow(2), 0);
    EXPECT_EQ(log.rows, (std::vector<int> { 1, 1 })) << "a repeated selection is sent again";

    // A refused sort still has an effect: the current row goes from 1 back to 0.
    EXPECT_EQ(table.sortByColumn(u"code", 0), 0) << "the scratch database cannot sort";
    ASSERT_EQ(table.getCurrentRow(current), 1);
    EXPECT_EQ(current, 0);

    table.clearModified();
    ASSERT_EQ(table.setCellValue(0, u"amount", u"1.5"), 1);
    // For scratch rows a save that answers 1 leaves the modified mark set, so the answer does not
    // mean that the rows were stored anywhere.
    EXPECT_EQ(table.saveChanges(), 1);
    EXPECT_EQ(table.isModified(), 1) << "a scratch grid's rows are read out by its screen";

    int row = -1;
    std::vector<std::string> walked;
    // The walk ends when a move answers 0. Each successful move puts the row it reached into row,
    // so the body reads that row.
    for (int more = table.moveToFirstRow(row); more; more = table.moveToNextRow(row))
        walked.push_back(cell(table, row, u"code"));
    EXPECT_EQ(walked, (std::vector<std::string> { "A", "B" }));

    EXPECT_EQ(table.deleteAllRows(), 1);
    EXPECT_EQ(table.getRowCount(), 0);
    // Emptying a scratch grid also takes back its modified mark.
    EXPECT_EQ(table.isModified(), 0);
}

TEST(vokGridBaseTest, ABoundGridFiltersSortsSavesAndShowsUnknownLookupValuesAsThemselves)
{
    ApplicationDatabase app;
    app.addTable(u"accounts", { u"accountid", u"name", u"accounttype" });
    app.addTable(u"accounttypes", { u"code", u"description" });
    app.addRows(u"accounts",
        { { { u"accountid", u"1" }, { u"name", u"BETA" }, { u"accounttype", u"CHK" } },
            { { u"accountid", u"2" }, { u"name", u"ALPHA" }, { u"accounttype", u"SAV" } },
            { { u"accountid", u"3" }, { u"name", u"GAMMA" }, { u"accounttype", u"MMA" } } });
    app.addRows(u"accounttypes",
        { { { u"code", u"CHK" }, { u"description", u"Checking" } }, { { u"code", u"SAV" }, { u"description", u"Savings" } } });

    vokTable table;
    addColumn(table, u"name", 1, 1, 1);
    addColumn(table, u"accounttype", 1, 1, 2);

    // Filters wait in a queue until an open succeeds. The failed open leaves this one queued, the
    // next uses it and shows only GAMMA, and the one after that finds the queue empty and shows
    // all three rows.
    table.addFilter(u"name", u"=", u"GAMMA", 0, 0);
    EXPECT_EQ(table.openTable(u"nosuchtable", 0), 0);
    EXPECT_EQ(table.getFilters().size(), 1u) << "a failed open keeps the filters";
    ASSERT_EQ(table.openTable(u"accounts", 0), 1);
    EXPECT_TRUE(table.getFilters().empty());
    EXPECT_EQ(table.getRowCount(), 1);
    ASSERT_EQ(table.openTable(u"accounts", 0), 1);
    EXPECT_EQ(table.getRowCount(), 3) << "the queue was used up by the first open";

    EXPECT_EQ(cell(table, 0, u"accountid"), "1") << "a bound grid reads columns it does not show";
    // The grid is bound by now, so the lookup is read at once, and the two rows of accounttypes
    // become two choices.
    EXPECT_EQ(table.setColumnLookup(u"accounttype", u"accounttypes", u"code", u"description", 0), 1);
    EXPECT_EQ(table.getColumn(1)->choices.size(), 2u);
    vokString text;
    // MMA has no row in accounttypes, so the value serves as its own text and is kept in
    // extraChoices. The second call finds it there and adds nothing.
    EXPECT_EQ(table.getChoiceText(u"accounttype", u"MMA", text), 1);
    EXPECT_EQ(text.toUtf8(), "MMA");
    EXPECT_EQ(table.getColumn(1)->extraChoices.size(), 1u);
    EXPECT_EQ(table.getChoiceText(u"accounttype", u"MMA", text), 1);
    EXPECT_EQ(table.getColumn(1)->extraChoices.size(), 1u) << "held, not looked up again";

    ASSERT_EQ(table.sortByColumn(u"name", 0), 1);
    EXPECT_EQ(table.getSortDirection(), 'A');
    EXPECT_EQ(cell(table, 0, u"name"), "ALPHA");
    // "NAME" counts as the column already sorted by, so the direction flips from A to D and GAMMA
    // comes first.
    ASSERT_EQ(table.sortByColumn(u"NAME", 0), 1);
    EXPECT_EQ(table.getSortDirection(), 'D');
    EXPECT_EQ(cell(table, 0, u"name"), "GAMMA");
    ASSERT_EQ(table.sortByColumn(u"accountid", 0), 1);
    EXPECT_EQ(table.getSortDirection(), 'A') << "another column sorts ascending again";

    // Finding the row also makes it current, and setCurrentRowValue depends on that: it must
    // change BETA, the row with accountid 1.
    EXPECT_EQ(table.findRow(u"name", u"beta", 1), 1) << "searched in capitals";
    int current = -1;
    ASSERT_EQ(table.getCurrentRow(current), 1);
    EXPECT_EQ(cell(table, current, u"name"), "BETA");

    ASSERT_EQ(table.setCurrentRowValue(u"name", u"BETTY"), 1);
    EXPECT_EQ(table.isModified(), 1);
    ASSERT_EQ(table.saveChanges(), 1);
    EXPECT_EQ(table.isModified(), 0);

    // Answers 1 although a bound grid keeps its rows; the one effect checked is that the current
    // row is 0 afterwards.
    EXPECT_EQ(table.deleteAllRows(), 1);
    EXPECT_EQ(table.getRowCount(), 3) << "a bound grid's rows stay";
    ASSERT_EQ(table.getCurrentRow(current), 1);
    EXPECT_EQ(current, 0);

    // The grid lets go of its data and a recordset of the test's own reads the row again, so BETTY
    // can only come from the table and not from what the grid held.
    table.closeData();
    int id = 0;
    ASSERT_EQ(app.db.CreateRecordset(&id), 1);
    ASSERT_EQ(app.db.RecordsetAddFilterColumn(id, u"accountid", u"=", u"1", 0, 0), 1);
    ASSERT_EQ(app.db.RecordsetOpen(id, u"accounts"), 1);
    vokString saved;
    ASSERT_EQ(app.db.RecordsetGetFieldValue(id, u"name", &saved), 1);
    EXPECT_EQ(saved.toUtf8(), "BETTY");
    (void)app.db.RecordsetClose(id);
}

class vokGridBaseEnginesTest : public testing::TestWithParam<Engine> { };

TEST_P(vokGridBaseEnginesTest, AFailedOpenLeavesTheGridEmptyNotWithTheRowsOfTheLast)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokTable table;
    addColumn(table, u"statename", 1, 1, 1);
    ASSERT_EQ(table.openTable(u"states", 0), 1);
    // The first open has to show rows, or the empty grid after the second one would prove nothing.
    ASSERT_GT(table.getRowCount(), 0);
    EXPECT_EQ(table.openTable(u"no_such_table", 0), 0);
    EXPECT_EQ(table.isBound(), 0);
    EXPECT_EQ(table.getRowCount(), 0);
    // Row 0 existed before the failed open, so a grid still holding the old rows would answer here
    // with a name.
    EXPECT_EQ(cell(table, 0, u"statename"), "<refused>");
    int row = -1;
    EXPECT_EQ(table.getCurrentRow(row), 0);
}

// Without its condition the grid would show, and save, rows that are not its own.
TEST_P(vokGridBaseEnginesTest, AConditionTheDatabaseCannotAddOpensNothing)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokTable table;
    addColumn(table, u"abbreviation", 1, 1, 1);
    table.addFilter(u"abbreviation", u"=", u"OK", 0, 0);
    // The refusal is switched on just for this open. conditionRefused() then confirms that the
    // open failed because of it and not for some other cause.
    db.refuseCondition(1);
    EXPECT_EQ(table.openTable(u"states", 0), 0);
    db.refuseCondition(0);
    EXPECT_TRUE(db.conditionRefused());
    EXPECT_EQ(table.isBound(), 0);
    EXPECT_EQ(table.getRowCount(), 0);
    table.addFilter(u"abbreviation", u"=", u"OK", 0, 0);
    // With the condition accepted the same open succeeds and shows one row, so the earlier failure
    // left nothing behind that blocks the grid.
    ASSERT_EQ(table.openTable(u"states", 0), 1);
    EXPECT_EQ(table.getRowCount(), 1);
}

// A bound grid's value that did not reach its row keeps the row from the table.
TEST_P(vokGridBaseEnginesTest, ABoundRowWithARefusedValueIsNotSaved)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    vokTable table;
    addColumn(table, u"abbreviation", 1, 1, 1);
    table.addFilter(u"abbreviation", u"=", u"OK", 0, 0);
    ASSERT_EQ(table.openTable(u"states", 0), 1);
    ASSERT_EQ(table.selectRow(0), 1);
    // The grid shows only abbreviation, but a bound row takes any field of its table, so this
    // write is accepted. The next one names a field the table lacks, and that marks the row as
    // damaged.
    ASSERT_EQ(table.setCurrentRowValue(u"statename", u"Sooner"), 1);
    EXPECT_EQ(table.setCurrentRowValue(u"no_such_column", u"x"), 0);
    EXPECT_EQ(table.rowsDamaged(), 1);
    // The whole row is held back, including the value that was accepted: after opening again,
    // statename reads OK and not Sooner.
    EXPECT_EQ(table.saveChanges(), 0);
    table.addFilter(u"abbreviation", u"=", u"OK", 0, 0);
    ASSERT_EQ(table.openTable(u"states", 0), 1);
    EXPECT_EQ(table.rowsDamaged(), 0) << "rows opened again are whole";
    EXPECT_EQ(cell(table, 0, u"statename"), "OK");
}

// Runs each of the tests above that use GetParam() once for each engine, with engineName supplying
// the part of the test name that tells the engines apart.
INSTANTIATE_TEST_SUITE_P(Engines, vokGridBaseEnginesTest, testing::ValuesIn(allEngines()), engineName);

// Scratch rows live in a file: a write of it that fails damages the cell until the cell is written
// again (a value the cell holds is not written), a row that cannot be added damages the rows until they are emptied, and a refused read
// is counted.
TEST(vokGridBaseTest, ScratchCellsAFailedWriteOrRowDamagesUntilWrittenOrEmptied)
{
    vokTable table;
    fillScratch(table, 2);
    ASSERT_EQ(table.rowsDamaged(), 0);
    // Wraps the file driver in use. Its faults take effect only while a ScopedFileDriver puts it
    // in place, so writes outside the inner blocks go through as usual.
    plat::FaultFileDriver faults(plat::fileDriver());
    vokString held;
    // Read before the faults begin, so that exactly the value the cell holds can be written back.
    ASSERT_EQ(table.getCellValue(0, u"code", held), 1);
    {
        plat::ScopedFileDriver guard(faults);
        // Set to fail persistently, so any write would fail and be counted. A count of 0 proves
        // that setCellValue compared the values and did not touch the file.
        faults.arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Fail, plat::FaultPersistence::Persistent });
        EXPECT_EQ(table.setCellValue(0, u"code", held), 1) << "a value the cell holds needs no write";
        EXPECT_EQ(faults.injectedCount(), 0);
        EXPECT_EQ(table.rowsDamaged(), 0);
        faults.arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Fail, plat::FaultPersistence::Once });
        EXPECT_EQ(table.setCellValue(1, u"code", u"lost"), 0);
    }
    ASSERT_EQ(faults.injectedCount(), 1);
    EXPECT_EQ(table.rowsDamaged(), 1);
    // Damage is kept for the single cell, so a good write to row 0 leaves row 1 damaged.
    EXPECT_EQ(table.setCellValue(0, u"code", u"other"), 1);
    EXPECT_EQ(table.rowsDamaged(), 1) << "another cell's write mends nothing";
    // The field is found in any case, so "CODE" mends the cell that was damaged as "code".
    EXPECT_EQ(table.setCellValue(1, u"CODE", u"kept"), 1);
    EXPECT_EQ(table.rowsDamaged(), 0) << "the cell holds what was written last";

    {
        plat::ScopedFileDriver guard(faults);
        faults.arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Fail, plat::FaultPersistence::Once });
        // Row 1 is odd and holds CHK, so SAV is a real change. Had the cell held SAV already,
        // nothing would be written and the fault would never strike.
        EXPECT_EQ(table.setCellValue(1, u"kind", u"SAV"), 0);
    }
    // Deleting row 0 turns the damaged row 1 into row 0, and the damage has to move with it. The
    // write that mends it therefore names row 0.
    ASSERT_EQ(table.selectRow(0), 1);
    ASSERT_EQ(table.deleteCurrentRow(), 1);
    EXPECT_EQ(table.rowsDamaged(), 1) << "the damaged row moved up";
    EXPECT_EQ(table.setCellValue(0, u"kind", u"SAV"), 1);
    EXPECT_EQ(table.rowsDamaged(), 0);

    {
        plat::ScopedFileDriver guard(faults);
        faults.arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Fail, plat::FaultPersistence::Persistent });
        // No row came into being here, so there is no cell whose rewriting could mend the damage;
        // emptying the rows does it.
        EXPECT_EQ(table.addRow(), 0);
    }
    EXPECT_EQ(table.rowsDamaged(), 1);
    EXPECT_EQ(table.deleteAllRows(), 1);
    EXPECT_EQ(table.rowsDamaged(), 0) << "emptied rows are whole";

    ASSERT_EQ(table.addRow(), 1);
    // The count is compared with its earlier value. It rises by one for a refused getCellValue,
    // however many reads of the file fail inside that call.
    const int reads = table.failedReads();
    vokString value;
    {
        plat::ScopedFileDriver guard(faults);
        // Every read fails: the stream's seek reads ahead and passes over a failure of its own.
        faults.arm({ plat::FaultOperations::Read, 1, plat::FaultKind::Fail, plat::FaultPersistence::Persistent });
        EXPECT_EQ(table.getCellValue(0, u"code", value), 0);
    }
    EXPECT_EQ(table.failedReads(), reads + 1);
    EXPECT_EQ(table.getCellValue(0, u"nosuchfield", value), 0);
    EXPECT_EQ(table.failedReads(), reads + 1) << "a column the grid has not got is no refused read";
}

TEST(vokGridBasePaintTest, AGridWithoutRowsShowsEmptyStripedRowsWithoutNumbers)
{
    vokTable table;
    addColumn(table, u"code", 1, 1, 1);
    drawing_test::Surface surface(300, 200);
    table.setSize(300, 200);
    vokRect rect(0, 0, 300, 200);
    table.draw(&surface.graphics, rect);
    EXPECT_EQ(table.isScratchOpen(), 0) << "painting opens no recordset";
    const std::vector<vokRect>& rows = table.getRowRectangles();
    // Two rows are enough, one of each stripe: even rows are shaded and odd rows are white.
    ASSERT_GE(rows.size(), 2u);
    const vokRect& number = table.getRowNumberRectangle();
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        plat::COLORREF stripe = i % 2 == 0 ? plat::RGB(237, 234, 218) : plat::RGB(255, 255, 255);
        EXPECT_EQ(surface.pixel(rows[i].x + 40, rows[i].y + rows[i].height / 2), stripe);
        // Stays 2 pixels inside the number cell so that its edges are left out. The cell has the
        // same shade beside both stripes, so a pixel of any other colour would belong to a number.
        for (int x = number.x + 2; x < number.x + number.width - 2; ++x)
            for (int y = rows[i].y + 2; y < rows[i].y + rows[i].height - 2; ++y)
                ASSERT_EQ(surface.pixel(x, y), plat::RGB(237, 234, 218)) << "no number at " << x << "," << y;
    }
    // Until now no data was opened. Adding a row opens the scratch rows by itself, without
    // openCacheTable.
    EXPECT_EQ(table.addRow(), 1) << "the first row opens the scratch rows";
    EXPECT_EQ(table.isScratchOpen(), 1);
    EXPECT_EQ(table.getRowCount(), 1);
}

TEST(vokGridBasePaintTest, ASecondPaintChangesNothingAndDrawsTheSamePixels)
{
    ApplicationDatabase app;
    app.addTable(u"accounts", { u"name", u"accounttype" });
    app.addTable(u"accounttypes", { u"code", u"description" });
    app.addRows(u"accounts",
        { { { u"name", u"BETA" }, { u"accounttype", u"CHK" } },
            { { u"name", u"ALPHA" }, { u"accounttype", u"MMA" } } });
    app.addRows(u"accounttypes", { { { u"code", u"CHK" }, { u"description", u"Checking" } } });

    struct Case {
        const char* name;
        int focused;
        int keepsModel; // 0 where the first pass mends the current cell or reads a lookup
        std::function<void(vokTable&)> setUp;
        std::function<void(vokTable&)> afterFirstPaint;
    };
    const Case cases[] = {
        { "a grid whose screen opened no data", 1, 1, [](vokTable& table) { addColumn(table, u"code", 1, 1, 1); },
            [](vokTable& table) { EXPECT_EQ(table.isScratchOpen(), 0); } },
        { "an open choice list in the last row", 1, 0,
            [](vokTable& table) {
                fillScratch(table, 30);
                table.setCurrentCell(29, 1);
                KeyEvent key;
                // F4 opens the list of the choice cell and Down moves its highlight, so both
                // passes have an open list to draw.
                table.f4KeyPressed(key);
                table.downKeyPressed(key);
            },
            [](vokTable& table) {
                EXPECT_EQ(table.isChoiceListOpen(), 1);
                EXPECT_GT(table.getChoiceListRectangle().height, 0);
            } },
        { "a text cell with the caret at its end, without the focus", 0, 0,
            [](vokTable& table) {
                fillScratch(table, 5);
                // Row 2 holds "C2-a-long-code", which has 14 characters, so End must leave the
                // caret at 14.
                table.setCurrentCell(2, 0);
                KeyEvent key;
                table.endKeyPressed(key);
            },
            [](vokTable& table) { EXPECT_EQ(table.getCaret(), 14); } },
        { "a current row below the rows shown", 0, 0,
            [](vokTable& table) {
                fillScratch(table, 40);
                table.selectRow(0);
                table.setPaintEnabled(0);
                table.setPaintEnabled(1);
                // Row 35 is below the rows shown from row 0 on. The first pass scrolls just far
                // enough to make it the last row shown, and the second must not scroll again.
                table.selectRow(35);
            },
            [](vokTable& table) {
                EXPECT_EQ(table.getLastVisibleRow(), 35) << "the pass scrolls the current row into view";
            } },
        { "a bound grid showing a value its lookup lacks", 1, 0,
            [](vokTable& table) {
                addColumn(table, u"name", 1, 1, 1);
                addColumn(table, u"accounttype", 1, 1, 2);
                ASSERT_EQ(table.openTable(u"accounts", 0), 1);
                // The row ALPHA has the type MMA, which accounttypes lacks. Drawing it for the
                // first time adds one extra choice; the second pass must find that one and add no
                // other.
                ASSERT_EQ(table.setColumnLookup(u"accounttype", u"accounttypes", u"code", u"description", 0), 1);
            },
            [](vokTable& table) { EXPECT_EQ(table.getColumn(1)->extraChoices.size(), 1u); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vokTable table;
        SelectionLog log;
        table.setSelectionHandler(&log);
        c.setUp(table);
        drawing_test::Surface surface(420, 300);
        table.setSize(420, 300);
        theApplication.setFocusedComponentId(c.focused ? table.getId() : -1);
        std::string before = modelOf(table, log);
        std::srand(kNoiseSeed);
        table.draw(&surface.graphics, vokRect(0, 0, 420, 300));
        c.afterFirstPaint(table);
        std::string model = modelOf(table, log);
        if (c.keepsModel) {
            EXPECT_EQ(model, before) << "the paint changed the model";
        }
        std::string layout = layoutOf(table);
        std::vector<plat::COLORREF> pixels = pixelsOf(surface);
        // Without the same seed again the generator would go on from where the first pass left it,
        // and the header's noise would differ.
        std::srand(kNoiseSeed);
        table.draw(&surface.graphics, vokRect(0, 0, 420, 300));
        // Compared with the model after the first pass, not before it, so a first pass may mend
        // something as long as the second finds nothing left to mend.
        EXPECT_EQ(modelOf(table, log), model);
        EXPECT_EQ(layoutOf(table), layout);
        EXPECT_TRUE(pixelsOf(surface) == pixels) << "the second paint drew other pixels";
        // The application object outlives the table, which is destroyed at the end of this turn,
        // so its id must not stay behind as the focused one.
        theApplication.setFocusedComponentId(-1);
    }
}

TEST(vokGridBasePaintTest, APressBeforeAnyPaintHitsTheCellsTheFirstPaintShows)
{
    // A twin that has been painted tells where the cells lie.
    vokTable twin;
    // The tables under test get the same rows and the same size as the twin, so the places read
    // from the twin hold for them too.
    fillScratch(twin, 12);
    drawing_test::Surface surface(420, 300);
    twin.setSize(420, 300);
    twin.draw(&surface.graphics, vokRect(0, 0, 420, 300));
    auto centre = [&twin](int row, int column) {
        // at() throws when the row is not among those the twin shows, so the cases must name rows
        // in view.
        const vokRect& rowRect = twin.getRowRectangles().at(static_cast<std::size_t>(row - twin.getFirstVisibleRow()));
        const vokRect& cell = twin.getColumn(column)->cellRect;
        return std::pair(cell.x + cell.width / 2, rowRect.y + rowRect.height / 2);
    };

    struct Case {
        const char* name;
        int row, column; // the cell pressed; -1 presses the header
        int currentRow, currentColumn, listOpen;
    };
    // Filling leaves row 11 and column 0 current, and the header case expects exactly these back,
    // as a press there chooses no cell.
    const Case cases[] = {
        { "a text cell", 4, 0, 4, 0, 0 },
        { "a choice cell opens its list", 2, 1, 2, 1, 1 },
        { "the header", -1, 1, 11, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceHost host(420, 300);
        // Each case takes a new table, since one press already lays the grid out and would spoil
        // the check that nothing was laid out before.
        vokTable table;
        fillScratch(table, 12);
        table.setParent(&host);
        table.setSize(420, 300);
        ASSERT_TRUE(table.getRowRectangles().empty()) << "not painted yet";
        MouseEvent press;
        if (c.row < 0) {
            const vokRect& header = twin.getColumn(c.column)->cellRect;
            press.x = header.x + 5;
            press.y = header.y + 2;
        } else {
            std::tie(press.x, press.y) = centre(c.row, c.column);
        }
        // No paint has set any rectangle yet, so the press has to lay out the grid itself before
        // it can tell which cell was hit.
        table.mousePressed(press);
        int row = -1;
        ASSERT_EQ(table.getCurrentRow(row), 1);
        EXPECT_EQ(row, c.currentRow);
        EXPECT_EQ(table.getCurrentColumn(), c.currentColumn);
        EXPECT_EQ(table.isChoiceListOpen(), c.listOpen);
        EXPECT_EQ(table.getRowRectangles().size(), twin.getRowRectangles().size()) << "laid out as the twin";
        if (c.row < 0) {
            EXPECT_EQ(host.presents, 0) << "a press on no cell repaints nothing";
            // 420 * 300 white pixels are the surface as it was before the press; any drawing done
            // during the layout would leave another colour.
            EXPECT_TRUE(pixelsOf(host.surface) == std::vector<plat::COLORREF>(420 * 300, plat::RGB(255, 255, 255)))
                << "the layout drew nothing on the surface";
        }
    }
}

// A totals column's total is the sum of its cells: after cells are set, rows are loaded and rows
// are deleted.
TEST(vokGridBaseTest, ATotalsColumnSumsItsCells)
{
    ApplicationDatabase app;
    app.addTable(u"ledger", { u"amount" });
    app.addRows(u"ledger", { { { u"amount", u"10.25" } }, { { u"amount", u"abc" } }, { { u"amount", u"4" } } });
    vokTable table;
    (void)table.addColumn(u"amount", u"Amount", 1, 2, 1, 1, u"", 0, 0, vokColor(255, 255, 255), vokColor::black(), 1,
        0, 0, 0, 1, u"", u"", 20);
    // Fetches the column anew on each call, so the total is the one after the latest change.
    auto total = [&] { return table.getColumn(0)->total; };
    ASSERT_EQ(table.openTable(u"ledger", 0), 1);
    // 10.25 + 0 + 4, with "abc" counting as nothing.
    EXPECT_DOUBLE_EQ(total(), 14.25) << "loaded rows; letters count 0";
    ASSERT_EQ(table.setCellValue(1, u"amount", u"0.75"), 1);
    // Writing 0.75 over "abc" gives 10.25 + 0.75 + 4 = 15; deleting the first row then takes away
    // its 10.25 and leaves 4.75.
    EXPECT_DOUBLE_EQ(total(), 15.0);
    ASSERT_EQ(table.deleteRow(0), 1);
    EXPECT_DOUBLE_EQ(total(), 4.75);
    // The scratch rows take the place of the ledger rows, whose 4.75 must not carry over: the new
    // total is 2.5 - 1 = 1.5.
    ASSERT_EQ(table.openCacheTable(0), 1);
    ASSERT_EQ(table.addRow(), 1);
    ASSERT_EQ(table.setCurrentRowValue(u"amount", u"2.5"), 1);
    ASSERT_EQ(table.addRow(), 1);
    ASSERT_EQ(table.setCurrentRowValue(u"amount", u"-1"), 1);
    EXPECT_DOUBLE_EQ(total(), 1.5);
    ASSERT_EQ(table.deleteAllRows(), 1);
    EXPECT_DOUBLE_EQ(total(), 0.0);
}
