/*
 * Checks the day panel, which shows seven groups of figures for the calendar's date and opens the
 * dialogs that edit them. Tables are filled before the panel is built, because it loads its day on
 * construction. Some comparisons read the groups directly as text; the rest put the panel in a
 * PanelHost and click at positions computed from component sizes. In those step lists one step
 * clicks, the next works in the dialog that opened, and the step after it reads the rebuilt group.
 * Most expected figures are small sums over the rows added or typed in the same test.
 */
#include "StationTestSupport.h"

#include "framework/DateHelpers.h"
#include "station/App_AssetsDialog.h"
#include "station/App_FuelPurchases.h"
#include "station/App_FuelSalesDialog.h"
#include "station/App_GasStationMain.h"
#include "station/App_ShortOverReport.h"
#include "station/App_StorePurchases.h"
#include "station/App_StoreSales.h"
#include "station/Shared_GasStationWizard_Adjustments_Dialog.h"
#include "station/Shared_GasStationWizard_GradePrices_Dialog.h"
#include "station/Shared_GasStationWizard_Payouts_Dialog.h"

namespace {

// A dialog whose whole content pane is the day panel, as the Main card holds it.
class PanelHost : public vokDialog {
public:
    // Keeps a reference and does not own the panel, so the panel has to be declared before its
    // host and outlive it.
    explicit PanelHost(App_GasStationMain& panel)
        : m_panel(panel)
    {
    }
    void buildUI(WindowEvent&) override
    {
        // Gives the panel room for its groups and calendar, whose laid-out positions and widths
        // the click helpers use.
        setSize(1200, 800);
        vokTablePanel* pane = getContentPane();
        // A single filling column and row give the panel the entire pane.
        pane->addColumn(vokTablePanel::kFillSize);
        pane->addRow(vokTablePanel::kFillSize);
        pane->add(&m_panel, 0, 0, 1, 1, 0);
    }
    void actionPerformed(ActionEvent&) override { }

private:
    App_GasStationMain& m_panel;
};

// A group's rows as their cells joined by " | ", then its totals.
std::vector<std::string> groupRows(const vokSeries& group)
{
    // The result has at least one entry, since the totals line is added even for a group without
    // rows. Callers rely on this when they take at(0).
    std::vector<std::string> shown;
    for (int row = 0; row < group.getRowCount(); ++row) {
        std::string line;
        // An empty cell further along leaves its place visible, as in "2 |  | 4.50". The separator
        // is left out while the line is still empty.
        for (const vokString& text : group.getRow(row).cells)
            line += (line.empty() ? "" : " | ") + utf8(text);
        shown.push_back(line);
    }
    std::string totals = "Totals:";
    for (int column = 0; column < group.getColumnCount(); ++column) {
        // Only numeric columns have a total here: fuel purchases end in two figures, gallons and
        // dollars, while store sales end in one although they also show a quantity.
        if (group.getColumn(column).numeric)
            totals += " " + utf8(vokString(group.getColumn(column).total, 2));
    }
    shown.push_back(totals);
    return shown;
}

// The click helpers work only while the panel is shown inside a running host; groupRows and
// loadDay need no window.
class App_GasStationMainTest : public StationTest {
protected:
    // Every day of March 2025 has fuel sales of ten dollars per day of the month and an asset
    // of one dollar per day; the 14th also has purchases, store sales and paid-outs.
    void seedMarch()
    {
        // Day 14 thus gets 140 dollars of fuel and an asset of 14, and different days can be told
        // apart by their figures.
        for (int day = 1; day <= 31; ++day) {
            std::u16string date = makeDateText(2025, 3, day).getBuffer();
            std::u16string dollars = vokString(day * 10).getBuffer();
            std::u16string amount = vokString(day).getBuffer();
            addRows(u"fuel_sales",
                { { { u"sdate", date }, { u"pumpnumber", u"1" }, { u"regulardollarssold", dollars } } });
            addRows(u"assets", { { { u"sdate", date }, { u"identityassetno", u"7" }, { u"amount", amount } } });
        }
        addRows(u"fuel_purchases",
            { { { u"sdate", u"20250314" }, { u"regnetgallons", u"100" }, { u"regamount", u"250.00" } } });
        // Three units at 2 make the 6.00 expected for item 5. No item name is added, so the group
        // shows the number.
        addRows(u"store_item_sales",
            { { { u"sdate", u"20250314" }, { u"identityitemno", u"5" }, { u"unitprice", u"2" }, { u"quantity", u"3" } } });
        addRows(u"store_department_sales",
            { { { u"sdate", u"20250314" }, { u"identitydeptno", u"2" }, { u"salesamount", u"4.5" } } });
        addRows(u"store_purchases",
            { { { u"sdate", u"20250314" }, { u"identitydeptno", u"2" }, { u"amount", u"8" }, { u"isDepartment", u"Y" } } });
        addRows(u"paidouts", { { { u"sdate", u"20250314" }, { u"identityvendorno", u"30" }, { u"amount", u"12" } } });
        // Five units sold in packages of two make two whole packages. Each costs 1.50 instead of
        // 2.00, so the adjustment is 2 x (1.50 - 2.00) = -1.00, and the fifth unit changes
        // nothing.
        addRows(u"price_adjustments",
            { { { u"sdate", u"20250314" }, { u"identityitemno", u"5" }, { u"soldunits", u"5" },
                { u"unitsperpackage", u"2" }, { u"unitprice", u"1" }, { u"packageprice", u"1.5" } } });
    }

    // What every group shows, in the panel's order.
    static std::vector<std::vector<std::string>> allGroups(App_GasStationMain& panel)
    {
        // Comparisons are by position, so the expected lists must keep this order.
        return { groupRows(panel.getFuelSalesGroup()), groupRows(panel.getFuelPurchasesGroup()),
            groupRows(panel.getStoreSalesGroup()), groupRows(panel.getStorePurchasesGroup()),
            groupRows(panel.getPriceAdjustmentsGroup()), groupRows(panel.getPaidoutsGroup()),
            groupRows(panel.getAssetsGroup()) };
    }

    // x and y count from the component's top left corner and are shifted by its place in the
    // window's client area. A component that is not in a window yet fails the assertion, and no
    // click is sent.
    void clickAt(vokComponent& component, int x, int y)
    {
        vokWindow* window = component.getWindow();
        ASSERT_NE(window, nullptr);
        m_driver.clickClient(window->getHandle(), component.getX() + x, component.getY() + y);
    }
    // The edit cell is the right end of a group's title band.
    void pressEditCell(vokSeries& group) { clickAt(group, group.getWidth() - 45, 10); }
    // A cell in the middle of the calendar's day grid.
    void pressMiddleDay(vokVerticalCalendar& calendar) { clickAt(calendar, calendar.getWidth() / 2, 150); }
    // A month button of the first row (0 January .. 5 June).
    void pressMonth(vokVerticalCalendar& calendar, int month)
    {
        // Six equal cells lie between margins of 9 pixels, and the click goes to the middle of
        // one. With a width of 318 a cell is 50 wide, so month 1 is clicked at 9 + 50 + 25 = 84.
        // Months beyond 5 are not in this row.
        int monthWidth = (calendar.getWidth() - 18) / 6;
        clickAt(calendar, 9 + month * monthWidth + monthWidth / 2, 44);
    }
    // The two year buttons sit at opposite ends of the calendar's top band, hence one fixed offset
    // from the left and one from the right edge.
    void pressPreviousYear(vokVerticalCalendar& calendar) { clickAt(calendar, 20, 20); }
    void pressNextYear(vokVerticalCalendar& calendar) { clickAt(calendar, calendar.getWidth() - 22, 20); }

    // The fuel line seedMarch() leads to: day 14 gives "FUEL | 140.00".
    static std::string fuelOf(int day) { return "FUEL | " + utf8(vokString(day * 10.0, 2)); }
};

TEST_P(App_GasStationMainTest, JustBuiltItShowsTodaysFiguresAndAnEmptyDayShowsOnlyTheFuelRows)
{
    // Must come before the panel is built, since the first comparison looks at what the
    // constructor loaded.
    seedMarch();
    App_GasStationMain panel;
    EXPECT_EQ(utf8(panel.getCalendar().getSelectedDate()), "20250314");
    // The store sales total is 6.00 for the item plus 4.50 for the department, whose row has no
    // quantity. Items, departments, vendors and assets appear by number because no names were
    // added.
    const std::vector<std::vector<std::string>> today = {
        { "FUEL | 140.00", "PROPANE | 0.00", "Totals: 140.00" },
        { "Regular | 100.00 | 250.00", "Plus | 0.00 | 0.00", "Super | 0.00 | 0.00", "Diesel | 0.00 | 0.00",
            "Propane | 0.00 | 0.00", "Totals: 100.00 250.00" },
        { "5 | 3.00 | 6.00", "2 |  | 4.50", "Totals: 10.50" },
        { "2 | 0.00 | 8.00", "Totals: 8.00" },
        { "5 | -1.00", "Totals: -1.00" },
        { "30 | 12.00", "Totals: 12.00" },
        { "7 | 14.00", "Totals: 14.00" },
    };
    EXPECT_EQ(allGroups(panel), today);

    // A day without rows: the two fuel groups keep their fixed rows with zeros, and the other five
    // shrink to the totals line.
    panel.loadDay(u"20240101");
    EXPECT_EQ(allGroups(panel),
        (std::vector<std::vector<std::string>> { { "FUEL | 0.00", "PROPANE | 0.00", "Totals: 0.00" },
            { "Regular | 0.00 | 0.00", "Plus | 0.00 | 0.00", "Super | 0.00 | 0.00", "Diesel | 0.00 | 0.00",
                "Propane | 0.00 | 0.00", "Totals: 0.00 0.00" },
            { "Totals: 0.00" }, { "Totals: 0.00" }, { "Totals: 0.00" }, { "Totals: 0.00" }, { "Totals: 0.00" } }));
    // Loading twice in a row would double the rows if a load did not clear the groups first.
    panel.loadDay(u"20250314");
    panel.loadDay(u"20250314");
    EXPECT_EQ(allGroups(panel), today) << "reloading a day shows its rows once";
}

TEST_P(App_GasStationMainTest, TheCalendarChoosesTheDayTheGroupsShow)
{
    seedMarch();
    App_GasStationMain panel;
    PanelHost host(panel);
    vokVerticalCalendar& calendar = panel.getCalendar();
    struct Seen {
        std::string date;
        std::string fuel;
        std::string assets;
    };
    std::vector<Seen> seen;
    // Called from later steps with everything captured by reference, so the variables it uses must
    // stay alive until runDialog returns.
    auto record = [&] {
        seen.push_back({ utf8(calendar.getSelectedDate()), groupRows(panel.getFuelSalesGroup()).at(0),
            groupRows(panel.getAssetsGroup()).at(0) });
    };
    // Each step reads the effect of the previous click before making the next one. The clicks are
    // a day, a year back, a year forward, February and March, which gives five records.
    runDialog(host, {
                        [&] { pressMiddleDay(calendar); },
                        [&] {
                            record();
                            pressPreviousYear(calendar);
                        },
                        [&] {
                            record();
                            pressNextYear(calendar);
                        },
                        [&] {
                            record();
                            pressMonth(calendar, 1);
                        },
                        [&] {
                            record();
                            pressMonth(calendar, 2);
                        },
                        record,
                    });
    ASSERT_EQ(seen.size(), 5u);
    // A day of March, another than the 14th.
    const std::string& chosen = seen[0].date;
    // Dates are eight digits, year, month and day. The clicked cell has to lie in March 2025, the
    // only month with rows.
    ASSERT_EQ(chosen.substr(0, 6), "202503");
    int day = std::atoi(chosen.substr(6).c_str());
    // The panel opens on the 14th, so landing on it again would not show that the click had any
    // effect.
    EXPECT_NE(day, 14);
    EXPECT_EQ(seen[0].fuel, fuelOf(day));
    // The seeded asset is one dollar per day, so the same day number predicts this group as well.
    EXPECT_EQ(seen[0].assets, "7 | " + utf8(vokString(day * 1.0, 2)));
    // A year back: nothing recorded.
    EXPECT_EQ(seen[1].date, "2024" + chosen.substr(4));
    EXPECT_EQ(seen[1].fuel, "FUEL | 0.00");
    EXPECT_EQ(seen[1].assets, "Totals: 0.00");
    // And forward again.
    EXPECT_EQ(seen[2].date, chosen);
    EXPECT_EQ(seen[2].fuel, fuelOf(day));
    // A month cell reloads for the date the calendar then reports.
    EXPECT_EQ(seen[3].date, "202502" + chosen.substr(6));
    // February has no rows. The date check above expects the day number to survive the change of
    // month, which needs a clicked day no later than the 28th.
    EXPECT_EQ(seen[3].fuel, "FUEL | 0.00");
    // Returning to March must bring back both the date and its figures, not the zeros of February.
    EXPECT_EQ(seen[4].date, chosen);
    EXPECT_EQ(seen[4].fuel, fuelOf(day));
}

TEST_P(App_GasStationMainTest, AGroupsEditCellOpensItsDialogForTheDayAndTheGroupIsRebuiltAfter)
{
    // One pump and one asset type give each grid a row 0 to type into. No figures exist yet, so
    // whatever the groups show later was entered through the dialogs.
    addRows(u"fuelpumps", { { { u"pumpnumber", u"1" } } });
    addRows(u"assettypes", { { { u"identityassetno", u"7" }, { u"assettype", u"Cash" } } });
    App_GasStationMain panel;
    PanelHost host(panel);
    std::string salesDialogDate;
    std::string assetsDialogDate;
    std::string purchasesDialogDate;
    std::vector<std::string> fuelAfter;
    std::vector<std::string> assetsAfter;
    runDialog(host, {
                        [&] { pressEditCell(panel.getFuelSalesGroup()); },
                        [&] {
                            App_FuelSalesDialog* dialog = openWindow<App_FuelSalesDialog>();
                            ASSERT_NE(dialog, nullptr) << "the fuel sales dialog is open";
                            // Read while the dialog is open; the step ends by closing it.
                            salesDialogDate = utf8(dialog->getDate());
                            (void)dialog->getGrid().setCellValue(0, u"plusDollarsSold", u"33.5");
                            dialog->getPropaneDollars().setText(u"4");
                            press(dialog->getSaveButton());
                        },
                        [&] {
                            // Read in the step after Save, once the dialog has closed and the
                            // group has been rebuilt.
                            fuelAfter = groupRows(panel.getFuelSalesGroup());
                            pressEditCell(panel.getAssetsGroup());
                        },
                        [&] {
                            App_AssetsDialog* dialog = openWindow<App_AssetsDialog>();
                            ASSERT_NE(dialog, nullptr) << "the assets dialog is open";
                            assetsDialogDate = utf8(dialog->getDate());
                            (void)dialog->getGrid().setCellValue(0, u"amount", u"250");
                            press(dialog->getSaveButton());
                        },
                        [&] {
                            assetsAfter = groupRows(panel.getAssetsGroup());
                            pressEditCell(panel.getFuelPurchasesGroup());
                        },
                        [&] {
                            App_FuelPurchases* dialog = openWindow<App_FuelPurchases>();
                            ASSERT_NE(dialog, nullptr) << "the fuel purchases dialog is open";
                            purchasesDialogDate = utf8(dialog->getDialogDate());
                            // Left by Cancel, as only the date handed to this dialog is checked.
                            press(dialog->getCancelButton());
                        },
                    });
    EXPECT_EQ(salesDialogDate, "20250314");
    // The 33.50 typed for Plus lands in the FUEL row and the 4.00 in the PROPANE row, 37.50
    // together.
    EXPECT_EQ(fuelAfter, (std::vector<std::string> { "FUEL | 33.50", "PROPANE | 4.00", "Totals: 37.50" }));
    EXPECT_EQ(assetsDialogDate, "20250314");
    EXPECT_EQ(assetsAfter, (std::vector<std::string> { "7 | 250.00", "Totals: 250.00" }));
    EXPECT_EQ(purchasesDialogDate, "20250314");
}

TEST_P(App_GasStationMainTest, TheStoreGroupsAndTheClosingEditorsOpenForTheDay)
{
    seedMarch();
    // With these names present the groups show Lottery and Acme Dairy where the numbers 2 and 30
    // would stand. Item 5 gets no name and keeps its number.
    addRows(u"department", { { { u"identitydeptno", u"2" }, { u"deptdescription", u"Lottery" }, { u"isActive", u"Y" } } });
    addRows(u"suppliers", { { { u"identitysupplierno", u"30" }, { u"suppliername", u"Acme Dairy" }, { u"isActive", u"Y" } } });
    App_GasStationMain panel;
    PanelHost host(panel);
    std::vector<std::string> dates;
    std::vector<std::vector<std::string>> groups;
    std::vector<std::vector<std::string>> before;
    runDialog(host, {
                        [&] { pressEditCell(panel.getStoreSalesGroup()); },
                        [&] {
                            App_StoreSales* dialog = openWindow<App_StoreSales>();
                            ASSERT_NE(dialog, nullptr) << "the store sales entry is open";
                            dates.push_back(utf8(dialog->getDate()));
                            // Saving replaces the day's figure: department 2 is expected at 7.25,
                            // not at 4.50 + 7.25.
                            dialog->getGrid().setGroupValue(u"2", u"Amount", u"7.25");
                            press(dialog->getSaveButton());
                        },
                        [&] {
                            groups.push_back(groupRows(panel.getStoreSalesGroup()));
                            pressEditCell(panel.getStorePurchasesGroup());
                        },
                        [&] {
                            App_StorePurchases* dialog = openWindow<App_StorePurchases>();
                            ASSERT_NE(dialog, nullptr) << "the store purchases entry is open";
                            dates.push_back(utf8(dialog->getDialogDate()));
                            press(dialog->getCancelButton());
                        },
                        [&] { pressEditCell(panel.getPaidoutsGroup()); },
                        [&] {
                            auto* dialog = openWindow<Shared_GasStationWizard_Payouts_Dialog>();
                            ASSERT_NE(dialog, nullptr) << "the paid-outs editor is open";
                            dates.push_back(utf8(dialog->getPanel().getDate()));
                            dialog->getPanel().getVendorField().setValue(u"Acme Dairy", u"30");
                            dialog->getPanel().getAmountField().setText(u"3");
                            // Add stores the payment at once. The group still shows 12.00 after
                            // the close box, and 15.00 after a second visit in which nothing is
                            // typed and Done is pressed.
                            dialog->getPanel().getAddButton().fireAction();
                            // Left by the close box: the group stays as it was.
                            m_driver.requestClose(dialog->getHandle());
                        },
                        [&] {
                            groups.push_back(groupRows(panel.getPaidoutsGroup()));
                            pressEditCell(panel.getPaidoutsGroup());
                        },
                        [&] {
                            auto* dialog = openWindow<Shared_GasStationWizard_Payouts_Dialog>();
                            ASSERT_NE(dialog, nullptr);
                            // Done is what makes the panel rebuild the group, which then picks up
                            // the 3.00 added on the first visit.
                            press(dialog->getDoneButton());
                        },
                        [&] {
                            groups.push_back(groupRows(panel.getPaidoutsGroup()));
                            pressEditCell(panel.getPriceAdjustmentsGroup());
                        },
                        [&] {
                            auto* dialog = openWindow<Shared_GasStationWizard_Adjustments_Dialog>();
                            ASSERT_NE(dialog, nullptr) << "the price adjustments editor is open";
                            dates.push_back(utf8(dialog->getPanel().getDate()));
                            dialog->getPanel().getItemField().setValue(u"Cola", u"5");
                            // Twelve units in packages of six are two packages at 5 instead of 6,
                            // an adjustment of -2.00. With the seeded -1.00 the group must come to
                            // -3.00.
                            dialog->getPanel().getSoldUnitsField().setText(u"12");
                            dialog->getPanel().getUnitsPerPackageField().setText(u"6");
                            dialog->getPanel().getUnitPriceField().setText(u"1");
                            dialog->getPanel().getPackagePriceField().setText(u"5");
                            dialog->getPanel().getAddButton().fireAction();
                            press(dialog->getDoneButton());
                        },
                        [&] {
                            groups.push_back(groupRows(panel.getPriceAdjustmentsGroup()));
                            // Taken just before the grade prices editor opens, so the last step
                            // can tell whether visiting it changed any group.
                            before = allGroups(panel);
                            press(panel.getFuelPricesButton());
                        },
                        [&] {
                            auto* dialog = openWindow<Shared_GasStationWizard_GradePrices_Dialog>();
                            ASSERT_NE(dialog, nullptr) << "the grade prices editor is open";
                            dates.push_back(utf8(dialog->getPanel().getDate()));
                            press(dialog->getDoneButton());
                        },
                        [&] { groups.push_back({ allGroups(panel) == before ? "unchanged" : "changed" }); },
                    });
    // Five editors report their date; the second visit to the paid-outs adds none.
    EXPECT_EQ(dates, std::vector<std::string>(5, "20250314"));
    EXPECT_EQ(groups,
        (std::vector<std::vector<std::string>> { { "Lottery |  | 7.25", "Totals: 7.25" }, { "Acme Dairy | 12.00", "Totals: 12.00" },
            { "Acme Dairy | 15.00", "Totals: 15.00" }, { "5 | -3.00", "Totals: -3.00" }, { "unchanged" } }));
    // front() is evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(boxes().empty()) << boxes().front();
}

TEST_P(App_GasStationMainTest, ADayEnteredFromThePanelClosesWithTheShortOverOfWhatWasEntered)
{
    // Item 10 and department 2 have to exist before the store sales dialog can take values for
    // them; the group later shows them as Chips and Lottery.
    addStore();
    addRows(u"assettypes", { { { u"identityassetno", u"1" }, { u"assettype", u"Cash" } } });
    addRows(u"suppliers", { { { u"identitysupplierno", u"30" }, { u"suppliername", u"Acme Dairy" }, { u"isActive", u"Y" } } });
    // Two pumps, because the sales grid is filled in rows 0 and 1.
    addRows(u"fuelpumps", { { { u"pumpnumber", u"1" } }, { { u"pumpnumber", u"2" } } });
    App_GasStationMain panel;
    PanelHost host(panel);
    std::vector<std::vector<std::string>> before;
    std::vector<std::string> figures;
    std::vector<std::string> shouldHave;
    runDialog(host, {
                        [&] { pressEditCell(panel.getFuelSalesGroup()); },
                        [&] {
                            App_FuelSalesDialog* dialog = openWindow<App_FuelSalesDialog>();
                            ASSERT_NE(dialog, nullptr);
                            (void)dialog->getGrid().setCellValue(0, u"regularDollarsSold", u"5000");
                            (void)dialog->getGrid().setCellValue(1, u"dieselDollarsSold", u"610.00");
                            dialog->getPropaneGallons().setText(u"40");
                            // Propane is entered beside the pump grid but counts as fuel in the
                            // report: 5000 + 610 + 120 = 5730.00.
                            dialog->getPropaneDollars().setText(u"120.00");
                            press(dialog->getSaveButton());
                        },
                        [&] { pressEditCell(panel.getStoreSalesGroup()); },
                        [&] {
                            App_StoreSales* dialog = openWindow<App_StoreSales>();
                            ASSERT_NE(dialog, nullptr);
                            dialog->getGrid().setItemValue(u"10", u"Quantity", u"2");
                            // Two units at 1.26 make the 2.52 listed under Store Sales By Item.
                            dialog->getGrid().setItemValue(u"10", u"UnitPrice", u"1.26");
                            dialog->getGrid().setGroupValue(u"2", u"Amount", u"20");
                            press(dialog->getSaveButton());
                        },
                        [&] { pressEditCell(panel.getPaidoutsGroup()); },
                        [&] {
                            auto* dialog = openWindow<Shared_GasStationWizard_Payouts_Dialog>();
                            ASSERT_NE(dialog, nullptr);
                            dialog->getPanel().getVendorField().setValue(u"Acme Dairy", u"30");
                            dialog->getPanel().getAmountField().setText(u"5");
                            dialog->getPanel().getAddButton().fireAction();
                            press(dialog->getDoneButton());
                        },
                        [&] { pressEditCell(panel.getAssetsGroup()); },
                        [&] {
                            App_AssetsDialog* dialog = openWindow<App_AssetsDialog>();
                            ASSERT_NE(dialog, nullptr);
                            (void)dialog->getGrid().setCellValue(0, u"amount", u"5760");
                            press(dialog->getSaveButton());
                        },
                        [&] {
                            // Taken after the last entry and before the report opens, so any later
                            // difference would come from the report.
                            before = allGroups(panel);
                            press(panel.getShortOverButton());
                        },
                        [&] {
                            App_ShortOverReport* report = openWindow<App_ShortOverReport>();
                            ASSERT_NE(report, nullptr) << "the short/over report is open";
                            Shared_GasStationWizard_ShortOverReport& figuresPanel = report->getPanel();
                            // The report's texts are copied while it is open, because the step
                            // ends by closing it.
                            figures = { utf8(figuresPanel.getShouldHaveField().getText()),
                                utf8(figuresPanel.getHaveField().getText()),
                                utf8(figuresPanel.getShortOverField().getText()) };
                            vokTable& list = figuresPanel.getShouldHaveList();
                            for (int row = 0; row < list.getRowCount(); ++row)
                                shouldHave.push_back(cell(list, row, u"description") + " " + cell(list, row, u"amount"));
                            press(report->getDoneButton());
                        },
                    });
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    // 5730.00 + 2.52 + 20.00 - 5.00 gives 5747.52 that should be there. The assets come to
    // 5760.00, so the day is over by 12.48, shown as a positive figure.
    EXPECT_EQ(figures, (std::vector<std::string> { "5747.52", "5760.00", "12.48" }));
    // Paid-outs and price adjustments are listed with a minus sign, which is kept for a zero
    // amount: a day without adjustments reads -0.00.
    EXPECT_EQ(shouldHave,
        (std::vector<std::string> { "Fuel Sales 5730.00", "Store Sales By Item 2.52", "Store Sales By Department 20.00",
            "MONEY OUT -5.00", "PRICE ADJUSTMENTS -0.00" }))
        << "the fuel sales with propane and the store sales at the stored unit price, as the day panel's groups count them";
    EXPECT_EQ(allGroups(panel), before) << "the report changes no group";
    // The panel splits the same 5730.00 differently: both pumps together in FUEL, propane in its
    // own row.
    EXPECT_EQ(groupRows(panel.getFuelSalesGroup()),
        (std::vector<std::string> { "FUEL | 5610.00", "PROPANE | 120.00", "Totals: 5730.00" }));
    // The item row carries a quantity and the department row leaves it blank; 2.52 and 20.00 add
    // up to 22.52.
    EXPECT_EQ(groupRows(panel.getStoreSalesGroup()),
        (std::vector<std::string> { "Chips | 2.00 | 2.52", "Lottery |  | 20.00", "Totals: 22.52" }));
}

STATION_ENGINES(App_GasStationMainTest);

}
