#include "WidgetTestSupport.h"

#include "widgets/vokSeries.h"

using namespace plat;

namespace {

const vokColor kGrey { 158, 158, 158 };

class SeriesTest : public WidgetTest {
protected:
    // The fuel-sales table of the main day panel.
    static void addFuelColumns(vokSeries& series)
    {
        series.addColumn(u"Grade", 60, 2, kGrey, vokColor::black(), 0);
        series.addColumn(u"Volume", 40, 2, vokColor::white(), vokColor::black(), 1);
        series.addColumn(u"Amount", 40, 2, vokColor::white(), vokColor::black(), 1);
    }

    void pressAt(int x, int y)
    {
        POINT p = point(x, y);
        m_driver.advanceTime(1000);
        m_driver.click(p.x, p.y);
    }

    void pressRow(const vokSeries& series, int row)
    {
        const vokRect& rect = series.getRow(row).rect;
        pressAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
};

TEST_F(SeriesTest, CellsKeepTheColumnTotals)
{
    vokSeries series;
    addFuelColumns(series);
    EXPECT_EQ(series.addRow(), 0);
    EXPECT_EQ(series.addRow(), 1);
    struct Step {
        int row;
        const char16_t* column;
        const char16_t* text;
        double amountTotal;
    };
    const Step steps[] = {
        { 0, u"Amount", u"12.50", 12.5 },
        { 0, u"amount", u"10", 10.0 },
        { 1, u"Amount", u"2.25", 12.25 },
        { 1, u"Amount", u"n/a", 10.0 },
        { 2, u"Amount", u"99", 10.0 },
        { -1, u"Amount", u"99", 10.0 },
        { 0, u"Price", u"99", 10.0 },
        { 0, u"Grade", u"7", 10.0 },
    };
    for (const Step& step : steps) {
        series.setCellText(step.row, step.column, step.text);
        EXPECT_DOUBLE_EQ(series.getColumn(2).total, step.amountTotal) << utf8(step.text);
    }
    ASSERT_EQ(series.getRow(0).cells.size(), 3u) << "a row is padded to the column count";
    EXPECT_EQ(utf8(series.getRow(0).cells[0]), "7");
    EXPECT_EQ(utf8(series.getRow(0).cells[1]), "");
    EXPECT_EQ(utf8(series.getRow(1).cells[2]), "n/a");
    EXPECT_DOUBLE_EQ(series.getColumn(0).total, 0.0) << "a label column keeps no total";

    series.removeAllRows();
    EXPECT_EQ(series.getRowCount(), 0);
    for (int i = 0; i < series.getColumnCount(); ++i)
        EXPECT_DOUBLE_EQ(series.getColumn(i).total, 0.0);

    vokSeries empty;
    EXPECT_EQ(empty.addRow(), 0);
    empty.setCellText(0, u"Amount", u"5");
    EXPECT_TRUE(empty.getRow(0).cells.empty()) << "a table without columns takes no cells";
}

TEST_F(SeriesTest, ModifySendsTheEditActionOnlyInEditMode)
{
    vokSeries editing;
    vokSeries plain;
    vokSeries narrow;
    EventLog log;
    for (vokSeries* series : { &editing, &plain, &narrow }) {
        series->setTitle(u"Fuel Sales");
        addFuelColumns(*series);
        series->setActionHandler(&log);
    }
    editing.setEditMode(1);
    narrow.setEditMode(1);
    std::vector<std::size_t> counts;
    run({ &editing, &plain, &narrow }, 90,
        {
            [&] {
                narrow.setSize(80, narrow.getHeight());
                narrow.paint();
                pressAt(editing.getX() + editing.getWidth() - 40, editing.getY() + 10);
            },
            [&] {
                counts.push_back(log.actions.size());
                pressAt(editing.getX() + 20, editing.getY() + 10);
            },
            [&] {
                counts.push_back(log.actions.size());
                pressAt(plain.getX() + plain.getWidth() - 40, plain.getY() + 10);
            },
            [&] {
                counts.push_back(log.actions.size());
                pressAt(narrow.getX() + 3, narrow.getY() + 10);
            },
        });
    EXPECT_EQ(counts, (std::vector<std::size_t> { 1, 1, 1 })) << "the title left of the button and a plain table send nothing";
    ASSERT_EQ(log.actions.size(), 2u) << "a title band of 90 pixels or less is all button";
    for (const ActionEvent& action : log.actions) {
        EXPECT_EQ(action.sourceId, 1001);
        EXPECT_EQ(utf8(action.text), "Edit");
    }
    EXPECT_EQ(log.actions[0].secondId, editing.getId());
    EXPECT_EQ(log.actions[1].secondId, narrow.getId());
}

TEST_F(SeriesTest, PressesAndArrowsMoveTheSelection)
{
    vokSeries series;
    addFuelColumns(series);
    for (int i = 0; i < 12; ++i) {
        int row = series.addRow();
        series.setCellText(row, u"Grade", vokString(i));
    }
    KeyEvent key;
    std::vector<std::string> states;
    auto record = [&] {
        states.push_back(std::to_string(series.getFirstVisibleItem()) + "-" + std::to_string(series.getLastVisibleRow())
            + ":" + std::to_string(series.getSelectedRow()));
    };
    int visible = 0;
    run({ &series }, 150,
        {
            [&] {
                visible = series.getVisibleItemCount();
                ASSERT_GT(visible, 1);
                ASSERT_LT(visible, 12);
                record();
                series.upKeyPressed(key);
                record();
                pressRow(series, 1);
            },
            [&] {
                record();
                const vokRect& last = series.getRow(series.getLastVisibleRow()).rect;
                pressAt(last.x + 10, last.y + last.height + 2);
            },
            [&] {
                record();
                pressRow(series, series.getLastVisibleRow());
            },
            [&] {
                series.downKeyPressed(key);
                record();
                for (int i = 0; i < 20; ++i)
                    series.downKeyPressed(key);
                record();
                series.upKeyPressed(key);
                record();
            },
        });
    int v = visible;
    auto state = [](int first, int last, int selected) {
        return std::to_string(first) + "-" + std::to_string(last) + ":" + std::to_string(selected);
    };
    EXPECT_EQ(states,
        (std::vector<std::string> { state(0, v - 1, 0), state(0, v - 1, 0), state(0, v - 1, 1), state(0, v - 1, 1),
            state(1, v, v), state(12 - v, 11, 11), state(12 - v, 11, 10) }))
        << "Up at the top changes nothing; a press below the rows selects nothing; Down at the last row scrolls";
}

TEST_F(SeriesTest, AReloadWithFewerRowsShowsThemFromTheTop)
{
    vokSeries series;
    addFuelColumns(series);
    for (int i = 0; i < 12; ++i)
        series.addRow();
    KeyEvent key;
    int scrolledTo = 0;
    run({ &series }, 150,
        {
            [&] {
                for (int i = 0; i < 20; ++i)
                    series.downKeyPressed(key);
                scrolledTo = series.getFirstVisibleItem();
                series.removeAllRows();
                for (const char16_t* grade : { u"Regular", u"Premium" })
                    series.setCellText(series.addRow(), u"Grade", grade);
                series.paint();
                pressRow(series, 0);
            },
        });
    ASSERT_GT(scrolledTo, 1);
    EXPECT_EQ(series.getFirstVisibleItem(), 0);
    EXPECT_EQ(series.getLastVisibleRow(), 1) << "both new rows are drawn";
    EXPECT_EQ(series.getSelectedRow(), 0) << "and can be pressed";
}

TEST_F(SeriesTest, WithoutNumericColumnsTheRowsReachTheBottom)
{
    vokSeries totals;
    vokSeries labels;
    addFuelColumns(totals);
    labels.addColumn(u"Item", 60, 4, kGrey, vokColor::black(), 0);
    labels.addColumn(u"Quantity", 40, 2, vokColor::white(), vokColor::black(), 0);
    for (vokSeries* series : { &totals, &labels })
        for (int i = 0; i < 20; ++i)
            series->addRow();
    run({ &totals, &labels }, 140, {});
    EXPECT_GT(labels.getVisibleItemCount(), totals.getVisibleItemCount());
    const vokRect& lastRow = labels.getRow(labels.getLastVisibleRow()).rect;
    EXPECT_GE(lastRow.getBottom() + lastRow.height - 1, labels.getY() + labels.getHeight())
        << "no room is left for one more row";
}

TEST_F(SeriesTest, ScrollToItemTakesOnlyRowsThatExist)
{
    vokSeries series;
    for (int i = 0; i < 3; ++i)
        series.addRow();
    series.scrollToItem(2);
    EXPECT_EQ(series.getFirstVisibleItem(), 2);
    series.scrollToItem(3);
    series.scrollToItem(-1);
    EXPECT_EQ(series.getFirstVisibleItem(), 2);
    EXPECT_EQ(series.getItemCount(), 3);
    EXPECT_EQ(series.getType(), 28);
}

}
