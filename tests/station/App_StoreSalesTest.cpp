/*
 * Follows store sales from the text typed in the grid to the rows in the item and department sales
 * tables. Plain tests first pin down how quantities are read and how grid rows become lines. The
 * dialog tests then load a day, change the grid, press Save and compare the stored rows, the
 * message boxes and what is left on screen. One test goes a step further and works the day's sales
 * tax from the saved rows.
 */
#include "StationTestSupport.h"

#include "station/App_StoreSales.h"
#include "station/StoreLines.h"
#include "station/SummaryReport.h"

namespace {

// Sales are stored under this date text. Rows seeded for 20250313 stand for another day, which a
// save of this one must leave alone.
constexpr char16_t kDay[] = u"20250314";

// Unlike a fixture that seeds in SetUp, this one leaves addStore to the tests. They must call it,
// and add their own rows, before loadDay fills the grid.
class App_StoreSalesTest : public StationTest {
protected:
    // Values are compared as stored text, so "1" and "1.00" differ and a column that was not
    // filled reads as empty. That is how a seeded row is told from a saved one, which has an
    // employee and two decimals.
    Rows itemSales(const char16_t* date)
    {
        return sorted(rows(u"store_item_sales",
            { u"identityemployeeno", u"identityitemno", u"quantity", u"unitprice", u"amount", u"identitytaxno",
                u"taxrate" },
            u"sdate", date));
    }
    // Seeded rows have no employee, so a row that starts with empty text is one that no save has
    // rewritten.
    Rows departmentSales(const char16_t* date)
    {
        return sorted(rows(u"store_department_sales", { u"identityemployeeno", u"identitydeptno", u"salesamount" },
            u"sdate", date));
    }
};

// hasItems marks a department that has item rows under it. Such a department can still carry an
// amount of its own, which one case below depends on.
StoreGridRow department(const char16_t* key, const char16_t* amount, bool hasItems = false)
{
    StoreGridRow row;
    row.key = key;
    row.label = vokString(u"Department ") + key;
    row.isDepartment = true;
    row.hasItems = hasItems;
    row.amount = amount;
    return row;
}

// Leaves the amount unset, because a line's amount is worked out from its quantity and unit price.
// The label matters too: it is what a reported problem names.
StoreGridRow item(const char16_t* key, const char16_t* quantity, const char16_t* unitPrice)
{
    StoreGridRow row;
    row.key = key;
    row.label = vokString(u"Item ") + key;
    row.quantity = quantity;
    row.unitPrice = unitPrice;
    return row;
}

// Puts a line into one string, such as "I10 3 0.13 0.39". A department line has quantity 0 and no
// unit price, hence the two spaces in "D2 0  12.50".
std::vector<std::string> lineTexts(const StoreLines& lines)
{
    std::vector<std::string> texts;
    for (const StoreLine& line : lines.lines)
        texts.push_back(std::string(line.isDepartment ? "D" : "I") + utf8(line.key) + " " + std::to_string(line.quantity)
            + " " + utf8(line.unitPrice) + " " + utf8(line.amount));
    return texts;
}

TEST(StoreLinesTest, WholeQuantitiesOnly)
{
    struct Case {
        const char16_t* text;
        bool whole;
        int quantity;
    };
    // Blank text counts as a whole 0 and outer spaces are ignored. Decimals pass if they are all
    // zeros, so 4.00 is 4 but 3.05 is refused. A minus sign is taken and a plus sign is not, a
    // digit must come before the point, and 1000000 is already too large.
    const Case cases[] = {
        { u"", true, 0 },
        { u"  ", true, 0 },
        { u"3", true, 3 },
        { u" 3 ", true, 3 },
        { u"-2", true, -2 },
        { u"4.00", true, 4 },
        { u"4.", true, 4 },
        { u"007", true, 7 },
        { u"3.7", false, 0 },
        { u"3.05", false, 0 },
        { u"3abc", false, 0 },
        { u"abc", false, 0 },
        { u".5", false, 0 },
        { u"1e3", false, 0 },
        { u"-", false, 0 },
        { u"+4", false, 0 },
        { u"1000000", false, 0 },
        { u"99999999999", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(vokString(c.text)));
        // No case expects -99, so the test also proves that a refused text sets the quantity to 0
        // rather than leaving it as it was.
        int quantity = -99;
        EXPECT_EQ(readWholeQuantity(c.text, quantity), c.whole);
        EXPECT_EQ(quantity, c.quantity);
    }
}

TEST(StoreLinesTest, TheRowsMakeLinesInGridOrderOrTheFirstProblemStopsThem)
{
    struct Case {
        const char* name;
        std::vector<StoreGridRow> rows;
        // A problem empties the result, including good lines found before it: with a valid item 10
        // and a faulty item 11, no lines are expected.
        StoreLineProblem problem;
        std::string label;
        std::vector<std::string> lines;
    };
    // The unit price is rounded before it is multiplied: 0.126 becomes 0.13, and 3 x 0.13 = 0.39,
    // where 3 x 0.126 would give 0.38. Zero or negative department amounts make no line, nor does
    // item 14 with -1 and no price. With a price, a negative quantity is reported as missing.
    // Where items 10 and 11 are both faulty, item 10 is the one named.
    const Case cases[] = {
        { "amounts, quantities and empty rows",
            { department(u"1", u"", true), item(u"10", u"3", u"0.126"), item(u"11", u"", u""), item(u"12", u"0", u"0"),
                item(u"14", u"-1", u""), department(u"2", u"12.5"), department(u"3", u"0"), item(u"15", u"2.00", u"1.5"),
                department(u"4", u"-3") },
            StoreLineProblem::None, "", { "I10 3 0.13 0.39", "D2 0  12.50", "I15 2 1.50 3.00" } },
        { "a department with items keeps a stored amount", { department(u"1", u"4", true) }, StoreLineProblem::None, "",
            { "D1 0  4.00" } },
        { "nothing entered", { department(u"1", u""), item(u"10", u"", u"") }, StoreLineProblem::None, "", {} },
        { "a quantity without a price", { item(u"10", u"2", u""), item(u"11", u"", u"1") },
            StoreLineProblem::UnitPriceMissing, "Item 10", {} },
        { "a price without a quantity", { item(u"10", u"1", u"1"), item(u"11", u"", u"1") },
            StoreLineProblem::QuantityMissing, "Item 11", {} },
        { "a negative quantity with a price", { item(u"10", u"-3", u"1") }, StoreLineProblem::QuantityMissing,
            "Item 10", {} },
        { "a fraction of a unit", { item(u"10", u"3.7", u"1") }, StoreLineProblem::QuantityNotWhole, "Item 10", {} },
        { "letters in the quantity", { item(u"10", u"2x", u"") }, StoreLineProblem::QuantityNotWhole, "Item 10", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLines lines = computeStoreLines(c.rows);
        EXPECT_EQ(lines.problem, c.problem);
        EXPECT_EQ(utf8(lines.problemLabel), c.label);
        EXPECT_EQ(lineTexts(lines), c.lines);
    }
}

TEST_P(App_StoreSalesTest, TheDaysValuesAreShownAndSaveRewritesBothTablesFromTheGrid)
{
    addStore();
    // Item 12 has a sale for the day but no row in the grid. The save writes the day from the
    // grid, so that sale is gone afterwards.
    addRows(u"store_item_sales",
        { { { u"sdate", kDay }, { u"identityitemno", u"10" }, { u"quantity", u"2" }, { u"unitprice", u"1.00" },
              { u"amount", u"2.00" }, { u"identitytaxno", u"1" }, { u"taxrate", u"7.50" }, { u"salespersonno", u"4" } },
            { { u"sdate", kDay }, { u"identityitemno", u"12" }, { u"quantity", u"5" }, { u"unitprice", u"1" } },
            { { u"sdate", u"20250313" }, { u"identityitemno", u"10" }, { u"quantity", u"9" }, { u"unitprice", u"1" } } });
    // Department 1 has items and also a stored amount. It appears on the department's own row and
    // has to come through the save, as 4.00.
    addRows(u"store_department_sales",
        { { { u"sdate", kDay }, { u"identitydeptno", u"2" }, { u"salesamount", u"30" } },
            { { u"sdate", kDay }, { u"identitydeptno", u"1" }, { u"salesamount", u"4" } } });
    App_StoreSales dialog;
    dialog.loadDay(kDay);
    EXPECT_EQ(groupItemRows(dialog.getGrid()),
        (std::vector<std::string> { "1 Grocery|||4", "10 Chips|2|1.00|2.00", "11 Soda|||",
            "2 Lottery|||30" }))
        << "values as stored; the inactive item and the item of no shown department are left out";
    runDialog(dialog, { [&] {
        vokGroupItemControl& grid = dialog.getGrid();
        // With both fields blank, Chips no longer makes a line and its stored sale disappears,
        // while Soda's new sale takes its place.
        grid.setItemValue(u"10", u"Quantity", u"");
        grid.setItemValue(u"10", u"UnitPrice", u"");
        grid.setItemValue(u"11", u"Quantity", u"3");
        grid.setItemValue(u"11", u"UnitPrice", u"0.13");
        grid.setGroupValue(u"2", u"Amount", u"45.5");
        press(dialog.getSaveButton());
    } });
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_TRUE(dialog.isClosed());
    // The amount is 3 x 0.13 = 0.39. The last two columns are the item's tax code and that code's
    // rate, neither of which is entered in the grid.
    EXPECT_EQ(itemSales(kDay), (Rows { { "7", "11", "3", "0.13", "0.39", "1", "7.50" } }))
        << "one row per line, the amount from the stored unit price";
    EXPECT_EQ(departmentSales(kDay), (Rows { { "7", "1", "4.00" }, { "7", "2", "45.50" } }));
    EXPECT_EQ(itemSales(u"20250313"), (Rows { { "", "10", "9", "1", "", "", "" } }));

    // Saving again unchanged leaves the same rows; clearing everything empties the day.
    for (bool clearAll : { false, true }) {
        SCOPED_TRACE(clearAll ? "cleared" : "unchanged");
        // A new dialog loads what the last save stored, so the unchanged pass shows that values
        // such as 45.50 go through loading and saving without drifting. It must run before the
        // pass that empties the day.
        App_StoreSales again;
        again.loadDay(kDay);
        runDialog(again, { [&] {
            if (clearAll)
                (void)again.getGrid().clearValues();
            press(again.getSaveButton());
        } });
        EXPECT_TRUE(again.isClosed());
        if (clearAll) {
            // An empty grid is a valid save: the day's rows are removed and no message appears.
            EXPECT_TRUE(itemSales(kDay).empty());
            EXPECT_TRUE(departmentSales(kDay).empty());
        } else {
            EXPECT_EQ(itemSales(kDay), (Rows { { "7", "11", "3", "0.13", "0.39", "1", "7.50" } }));
            EXPECT_EQ(departmentSales(kDay), (Rows { { "7", "1", "4.00" }, { "7", "2", "45.50" } }));
        }
    }
    EXPECT_TRUE(boxes().empty());
}

// A sale line keeps its tax code's rate as the code holds it, and the day's summary taxes the
// line at that rate, rounded once: 3 x 100.15 = 300.45 taxable, x 8.875% = 26.6649375, 26.66 (a
// rate cut to 8.88 would make it 26.67996, 26.68).
TEST_P(App_StoreSalesTest, TheSaleLineKeepsItsTaxCodesRateAndTheDaysTaxIsWorkedFromIt)
{
    addStore();
    addRows(u"taxcodes", { { { u"identitysalestaxno", u"2" }, { u"taxname", u"City" }, { u"taxpercent", u"8.875" }, { u"isActive", u"Y" } } });
    // The item is in department 1, so it gets a row in the grid, and it uses tax code 2. Soda uses
    // code 1, so a single save has to handle two rates.
    addRows(u"inventory",
        { { { u"identityitemno", u"20" }, { u"identitydeptno", u"1" }, { u"itemdescription", u"Cooler" },
            { u"identitysalestaxno", u"2" }, { u"isActive", u"Y" } } });
    App_StoreSales dialog;
    dialog.loadDay(kDay);
    runDialog(dialog, { [&] {
        dialog.getGrid().setItemValue(u"20", u"Quantity", u"3");
        dialog.getGrid().setItemValue(u"20", u"UnitPrice", u"100.15");
        dialog.getGrid().setItemValue(u"11", u"Quantity", u"2");
        dialog.getGrid().setItemValue(u"11", u"UnitPrice", u"0.60");
        press(dialog.getSaveButton());
    } });
    EXPECT_TRUE(dialog.isClosed());
    // Each rate is stored with the decimals its tax code has, 7.50 and 8.875, and is not brought
    // to a common two places.
    EXPECT_EQ(itemSales(kDay),
        (Rows { { "7", "11", "2", "0.60", "1.20", "1", "7.50" }, { "7", "20", "3", "100.15", "300.45", "2", "8.875" } }));

    // The section is worked from the saved sales, so a rate cut short by the save would show up in
    // these amounts.
    SummarySection section;
    Status status = computeSalesTaxSection(dailySummaryPeriod(kDay), section);
    ASSERT_TRUE(status.ok()) << utf8(status.text());
    std::vector<std::string> amounts;
    for (int row = 0; row < static_cast<int>(section.rows.size()); ++row)
        amounts.push_back(utf8(section.cell(row, u"Tax Name")) + " " + utf8(section.cell(row, u"Amount")));
    // Sorted because the order of the tax rows is not what is being tested.
    std::sort(amounts.begin(), amounts.end());
    // And 2 x 0.60 = 1.20 x 7.5% = 0.09 for the other code.
    EXPECT_EQ(amounts, (std::vector<std::string> { "City 26.66", "State 0.09" }));
}

TEST_P(App_StoreSalesTest, AnItemThatCannotBeLoadedAtSaveCarriesNoTax)
{
    addStore();
    // Gives the save an existing row to write over, with a tax code and rate that would show if
    // they were left in place.
    addRows(u"store_item_sales",
        { { { u"sdate", kDay }, { u"identityitemno", u"11" }, { u"quantity", u"1" }, { u"unitprice", u"2" },
            { u"identitytaxno", u"1" }, { u"taxrate", u"7.50" } } });
    App_StoreSales dialog;
    dialog.loadDay(kDay);
    runDialog(dialog, { [&] {
        dialog.getGrid().setItemValue(u"10", u"Quantity", u"2");
        dialog.getGrid().setItemValue(u"10", u"UnitPrice", u"1.25");
        // The item goes inactive while the dialog is open; its line lands in the row that held
        // another item's taxed line.
        vokDatabase& db = database();
        int id = 0;
        // These calls return 1 on success and share the id filled in here. A failed ASSERT leaves
        // the lambda before Save is pressed.
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        // Limits the recordset to item 10 before it is opened, so the update below changes no
        // other item.
        ASSERT_EQ(db.RecordsetAddFilterColumn(id, u"identityitemno", u"=", u"10", 0, 0), 1);
        ASSERT_EQ(db.RecordsetOpen(id, u"inventory"), 1);
        ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"isActive", u"N", -1), 1);
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        ASSERT_EQ(db.RecordsetClose(id), 1);
        press(dialog.getSaveButton());
    } });
    EXPECT_TRUE(dialog.isClosed());
    // Chips is still saved at 2 x 1.25 = 2.50, but with no tax code and a rate of 0. Soda can be
    // loaded and keeps its 7.50.
    EXPECT_EQ(itemSales(kDay),
        (Rows { { "7", "10", "2", "1.25", "2.50", "", "0" }, { "7", "11", "1", "2.00", "2.00", "1", "7.50" } }));
}

TEST_P(App_StoreSalesTest, ALineThatIsNotRightIsNamedAndNothingIsWritten)
{
    const std::string kUnitPriceTakes = "Invalid entry: The field \"Unit Price of Soda\" takes an amount of money from "
                                        "0.00 to 999999999.99, with at most two decimals.";
    addStore();
    // This row has no employee and an amount without decimals, so any rewrite by a save that
    // should have been refused would be visible.
    addRows(u"store_department_sales", { { { u"sdate", kDay }, { u"identitydeptno", u"2" }, { u"salesamount", u"30" } } });
    struct Case {
        const char* name;
        const char16_t* quantity;
        const char16_t* unitPrice;
        std::string message;
    };
    // A negative quantity with a price is reported as missing, not as out of range. 3.7 is within
    // the field's three decimals and fails only the whole number rule.
    const Case cases[] = {
        { "no unit price", u"2", u"", "Missing value: The unit price is missing for item Soda" },
        { "no quantity", u"", u"1.5", "Missing value: The quantity is missing for item Soda" },
        { "a negative quantity", u"-2", u"1.5", "Missing value: The quantity is missing for item Soda" },
        { "a fraction", u"3.7", u"1.5", "Invalid value: The quantity must be a whole number for item Soda" },
        { "fourteen digits of quantity", u"99999999999999", u"1.5",
            "Invalid entry: The field \"Quantity of Soda\" takes a quantity from -999999 to 999999, with at most three "
            "decimals." },
        { "letters in the unit price", u"2", u"ABC1.50", kUnitPriceTakes },
        { "a negative unit price", u"2", u"-1.5", kUnitPriceTakes },
        { "a unit price to a tenth of a cent", u"2", u"0.126", kUnitPriceTakes },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        App_StoreSales dialog;
        dialog.loadDay(kDay);
        std::vector<std::string> kept;
        runDialog(dialog, { [&] {
                               // Lottery and Chips get valid entries in the same grid, so the
                               // faulty Soda line has to hold back good values in both tables.
                               dialog.getGrid().setGroupValue(u"2", u"Amount", u"50");
                               dialog.getGrid().setItemValue(u"10", u"Quantity", u"1");
                               dialog.getGrid().setItemValue(u"10", u"UnitPrice", u"1");
                               dialog.getGrid().setItemValue(u"11", u"Quantity", c.quantity);
                               dialog.getGrid().setItemValue(u"11", u"UnitPrice", c.unitPrice);
                               press(dialog.getSaveButton());
                           },
                              [&] {
                                  EXPECT_FALSE(dialog.isClosed());
                                  kept = groupItemRows(dialog.getGrid());
                              } });
        // Said once: no write failed, so no database error follows.
        EXPECT_EQ(boxes(), (std::vector<std::string> { c.message }));
        // The rows are read by index below, so a wrong count has to stop the test here.
        ASSERT_EQ(kept.size(), 4u);
        // Compares the row up to the end of the typed quantity: 8 is the length of "11 Soda|", so
        // a quantity of 3.7 gives 11 characters. The price and amount after it differ from case to
        // case.
        EXPECT_EQ(kept[2].substr(0, 8 + utf8(vokString(c.quantity)).size()), "11 Soda|" + utf8(vokString(c.quantity)));
        EXPECT_EQ(kept[3], "2 Lottery|||50");
        EXPECT_TRUE(itemSales(kDay).empty());
        EXPECT_EQ(departmentSales(kDay), (Rows { { "", "2", "30" } }));
    }

    m_boxes.clear();
    // loadDay is not called, so there is no date to store sales under and Save stops at that.
    App_StoreSales undated;
    runDialog(undated, { [&] { press(undated.getSaveButton()); } });
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Invalid date: Date not set!" }));

    // A department's own amount is money too.
    m_boxes.clear();
    App_StoreSales badAmount;
    badAmount.loadDay(kDay);
    runDialog(badAmount, { [&] {
        // 1e5 is a number within the range in exponent notation, so it is refused for the way it
        // is written and not for its size.
        badAmount.getGrid().setGroupValue(u"2", u"Amount", u"1e5");
        press(badAmount.getSaveButton());
    } });
    EXPECT_EQ(boxes(),
        (std::vector<std::string> { "Invalid entry: The field \"Amount of Lottery\" takes an amount of money from 0.00 "
                                    "to 999999999.99, with at most two decimals." }));
    EXPECT_EQ(departmentSales(kDay), (Rows { { "", "2", "30" } }));
}

TEST_P(App_StoreSalesTest, AFailedSaveShowsTheErrorKeepsTheValuesAndTheNextSaveWritesThem)
{
    addStore();
    addRows(u"store_department_sales", { { { u"sdate", kDay }, { u"identitydeptno", u"2" }, { u"salesamount", u"30" } } });
    App_StoreSales dialog;
    dialog.loadDay(kDay);
    std::vector<std::string> kept;
    bool open = false;
    runDialog(dialog, { [&] {
        dialog.getGrid().setItemValue(u"10", u"Quantity", u"4");
        dialog.getGrid().setItemValue(u"10", u"UnitPrice", u"2.5");
        dialog.getGrid().setGroupValue(u"2", u"Amount", u"60");
        {
            // The fault is on the department table alone. The item table is able to take its rows,
            // so finding it empty below means that the save undid them or had not written them.
            // The fault ends with this block, which lets the later Save go through.
            FailingWrites failing(*m_db, "store_department_sales");
            dialog.getSaveButton().fireAction();
            open = !dialog.isClosed();
            kept = groupItemRows(dialog.getGrid());
            EXPECT_TRUE(itemSales(kDay).empty()) << "the day's two tables are one unit";
            EXPECT_EQ(departmentSales(kDay), (Rows { { "", "2", "30" } }));
        }
        press(dialog.getSaveButton());
    } });
    EXPECT_TRUE(open);
    // The grid keeps the price as typed, 2.5, beside the amount 4 x 2.5 = 10.00. The two decimals
    // of 2.50 appear once it is stored.
    EXPECT_EQ(kept,
        (std::vector<std::string> { "1 Grocery|||", "10 Chips|4|2.5|10.00", "11 Soda|||", "2 Lottery|||60" }));
    ASSERT_EQ(boxes().size(), 1u);
    // Compares the beginning of the box, since the text after the blank line is the database's own
    // reason.
    EXPECT_EQ(boxes()[0].rfind("Database error: Error saving changes\n\n", 0), 0u) << boxes()[0];
    EXPECT_TRUE(dialog.isClosed());
    // The second Save was given no new entries, so these rows come from the values that the dialog
    // kept through the failure.
    EXPECT_EQ(itemSales(kDay), (Rows { { "7", "10", "4", "2.50", "10.00", "1", "7.50" } }));
    EXPECT_EQ(departmentSales(kDay), (Rows { { "7", "2", "60.00" } }));
}

// Needed for the tests written with TEST_P. The StoreLinesTest cases use plain TEST, touch no
// database and run without it.
STATION_ENGINES(App_StoreSalesTest);

}
