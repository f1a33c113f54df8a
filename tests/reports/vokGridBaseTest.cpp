#include "ReportsTestSupport.h"

#include "framework/DrawingTestSupport.h"
#include "framework/vokSelectionHandler.h"
#include "reports/vokTable.h"

#include <string>
#include <vector>

namespace {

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

std::string cell(vokTable& table, int row, const char16_t* field)
{
    vokString value;
    if (!table.getCellValue(row, field, value))
        return "<refused>";
    return value.toUtf8();
}

}

TEST(vokGridBaseTest, VisibleColumnsStandBeforeHiddenOnesAndDatesAreNeverEditable)
{
    vokTable table;
    EXPECT_EQ(table.getType(), 20);
    EXPECT_EQ(addColumn(table, u"a", 1, 1, 1), 0);
    EXPECT_EQ(addColumn(table, u"b", 5, 1, 1, 0), 1);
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
    vokString text = u"untouched";
    EXPECT_EQ(table.getChoiceText(u"accounttype", u"sav", text), 1);
    EXPECT_EQ(text.toUtf8(), "Savings");
    text = u"untouched";
    EXPECT_EQ(table.getChoiceText(u"accounttype", u"MMA", text), 0);
    EXPECT_EQ(text.toUtf8(), "untouched");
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
    EXPECT_EQ(table.setCellValue(3, u"code", u"D"), 0);
    EXPECT_EQ(table.setCellValue(0, u"other", u"D"), 0);

    int current = -1;
    ASSERT_EQ(table.getCurrentRow(current), 1);
    EXPECT_EQ(current, 2);
    ASSERT_EQ(table.deleteCurrentRow(), 1);
    ASSERT_EQ(table.getCurrentRow(current), 1);
    EXPECT_EQ(current, 1) << "the new last row becomes current";

    log.rows.clear();
    EXPECT_EQ(table.selectRow(1), 1);
    EXPECT_EQ(table.selectRow(1), 1);
    EXPECT_EQ(table.selectRow(2), 0);
    EXPECT_EQ(log.rows, (std::vector<int> { 1, 1 })) << "a repeated selection is sent again";

    EXPECT_EQ(table.sortByColumn(u"code", 0), 0) << "the scratch database cannot sort";
    ASSERT_EQ(table.getCurrentRow(current), 1);
    EXPECT_EQ(current, 0);

    table.clearModified();
    ASSERT_EQ(table.setCellValue(0, u"amount", u"1.5"), 1);
    EXPECT_EQ(table.saveChanges(), 1);
    EXPECT_EQ(table.isModified(), 1) << "a scratch grid's rows are read out by its screen";

    int row = -1;
    std::vector<std::string> walked;
    for (int more = table.moveToFirstRow(row); more; more = table.moveToNextRow(row))
        walked.push_back(cell(table, row, u"code"));
    EXPECT_EQ(walked, (std::vector<std::string> { "A", "B" }));

    EXPECT_EQ(table.deleteAllRows(), 1);
    EXPECT_EQ(table.getRowCount(), 0);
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

    table.addFilter(u"name", u"=", u"GAMMA", 0, 0);
    EXPECT_EQ(table.openTable(u"nosuchtable", 0), 0);
    EXPECT_EQ(table.getFilters().size(), 1u) << "a failed open keeps the filters";
    ASSERT_EQ(table.openTable(u"accounts", 0), 1);
    EXPECT_TRUE(table.getFilters().empty());
    EXPECT_EQ(table.getRowCount(), 1);
    ASSERT_EQ(table.openTable(u"accounts", 0), 1);
    EXPECT_EQ(table.getRowCount(), 3) << "the queue was used up by the first open";

    EXPECT_EQ(cell(table, 0, u"accountid"), "1") << "a bound grid reads columns it does not show";
    EXPECT_EQ(table.setColumnLookup(u"accounttype", u"accounttypes", u"code", u"description", 0), 1);
    EXPECT_EQ(table.getColumn(1)->choices.size(), 2u);
    vokString text;
    EXPECT_EQ(table.getChoiceText(u"accounttype", u"MMA", text), 1);
    EXPECT_EQ(text.toUtf8(), "MMA");
    EXPECT_EQ(table.getColumn(1)->extraChoices.size(), 1u);
    EXPECT_EQ(table.getChoiceText(u"accounttype", u"MMA", text), 1);
    EXPECT_EQ(table.getColumn(1)->extraChoices.size(), 1u) << "held, not looked up again";

    ASSERT_EQ(table.sortByColumn(u"name", 0), 1);
    EXPECT_EQ(table.getSortDirection(), 'A');
    EXPECT_EQ(cell(table, 0, u"name"), "ALPHA");
    ASSERT_EQ(table.sortByColumn(u"NAME", 0), 1);
    EXPECT_EQ(table.getSortDirection(), 'D');
    EXPECT_EQ(cell(table, 0, u"name"), "GAMMA");
    ASSERT_EQ(table.sortByColumn(u"accountid", 0), 1);
    EXPECT_EQ(table.getSortDirection(), 'A') << "another column sorts ascending again";

    EXPECT_EQ(table.findRow(u"name", u"beta", 1), 1) << "searched in capitals";
    int current = -1;
    ASSERT_EQ(table.getCurrentRow(current), 1);
    EXPECT_EQ(cell(table, current, u"name"), "BETA");

    ASSERT_EQ(table.setCurrentRowValue(u"name", u"BETTY"), 1);
    EXPECT_EQ(table.isModified(), 1);
    ASSERT_EQ(table.saveChanges(), 1);
    EXPECT_EQ(table.isModified(), 0);

    EXPECT_EQ(table.deleteAllRows(), 1);
    EXPECT_EQ(table.getRowCount(), 3) << "a bound grid's rows stay";
    ASSERT_EQ(table.getCurrentRow(current), 1);
    EXPECT_EQ(current, 0);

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

TEST(vokGridBasePaintTest, AGridWithoutRowsShowsEmptyStripedRowsWithoutNumbers)
{
    vokTable table;
    addColumn(table, u"code", 1, 1, 1);
    drawing_test::Surface surface(300, 200);
    table.setSize(300, 200);
    vokRect rect(0, 0, 300, 200);
    table.draw(&surface.graphics, rect);
    EXPECT_EQ(table.isScratchOpen(), 1) << "a drawn grid opens its scratch rows itself";
    const std::vector<vokRect>& rows = table.getRowRectangles();
    ASSERT_GE(rows.size(), 2u);
    const vokRect& number = table.getRowNumberRectangle();
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        plat::COLORREF stripe = i % 2 == 0 ? plat::RGB(237, 234, 218) : plat::RGB(255, 255, 255);
        EXPECT_EQ(surface.pixel(rows[i].x + 40, rows[i].y + rows[i].height / 2), stripe);
        for (int x = number.x + 2; x < number.x + number.width - 2; ++x)
            for (int y = rows[i].y + 2; y < rows[i].y + rows[i].height - 2; ++y)
                ASSERT_EQ(surface.pixel(x, y), plat::RGB(237, 234, 218)) << "no number at " << x << "," << y;
    }
}
