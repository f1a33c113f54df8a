/*
 * Builds the day screen from a calendar, seven summary groups and two buttons, and fills the
 * groups from the database. A new date goes through selectionChanged to loadDay, which runs the
 * seven load methods; each computes a DaySummary and gives it to showSummary. A click goes through
 * actionPerformed, which opens the matching dialog for the calendar's date and then reloads at
 * most the one group concerned. Cells are addressed by column name, so the names in the layouts
 * and those passed to showSummary must agree.
 */
#include "station/App_GasStationMain.h"

#include "framework/MoneyText.h"
#include "framework/vokApplication.h"
#include "station/App_AssetsDialog.h"
#include "station/App_FuelPurchases.h"
#include "station/App_FuelSalesDialog.h"
#include "station/App_ShortOverReport.h"
#include "station/App_StorePurchases.h"
#include "station/App_StoreSales.h"
#include "station/DaySummaries.h"
#include "station/Shared_GasStationWizard_Adjustments_Dialog.h"
#include "station/Shared_GasStationWizard_GradePrices_Dialog.h"
#include "station/Shared_GasStationWizard_Payouts_Dialog.h"
#include "station/StationInternal.h"

namespace {

constexpr int kButtonCommand = 1;
constexpr int kRight = 2;
constexpr int kCentred = 4;

const vokColor kLabelCell(158, 158, 158);
const vokColor kValueCell(255, 255, 255);

struct GroupColumn {
    const char16_t* name;
    // The widths of each layout below add up to 100: 60 + 40 for two columns, 40 + 30 + 30 for
    // three.
    int width;
    // Takes one of the alignment constants, kRight or kCentred.
    int position;
    // 1 for the amounts and the fuel volume, 0 for the label columns and the store quantities.
    int totalled;
};

struct GroupLayout {
    const char16_t* title;
    // Sized for the widest layout. A layout of two columns leaves the third entry zeroed, with a
    // null name, so loops must stop at columnCount.
    GroupColumn columns[3];
    int columnCount;
};

// The first column of each group is its label column.
constexpr GroupLayout kFuelSalesLayout { u"Fuel Sales", { { u"Type", 60, kRight, 0 }, { u"Amount", 40, kRight, 1 } }, 2 };
constexpr GroupLayout kFuelPurchasesLayout { u"Fuel Purchases",
    { { u"Grade", 40, kRight, 0 }, { u"Volume", 30, kRight, 1 }, { u"Amount", 30, kRight, 1 } }, 3 };
constexpr GroupLayout kStoreSalesLayout { u"Store Sales",
    { { u"Item", 40, kCentred, 0 }, { u"Quantity", 30, kRight, 0 }, { u"Amount", 30, kRight, 1 } }, 3 };
constexpr GroupLayout kStorePurchasesLayout { u"Store Purchases",
    { { u"Item", 40, kCentred, 0 }, { u"Quantity", 30, kRight, 0 }, { u"Amount", 30, kRight, 1 } }, 3 };
constexpr GroupLayout kPriceAdjustmentsLayout { u"Price Adjustments",
    { { u"Item", 60, kCentred, 0 }, { u"Amount", 40, kRight, 1 } }, 2 };
constexpr GroupLayout kPaidoutsLayout { u"Paidouts", { { u"Paid-To", 60, kCentred, 0 }, { u"Amount", 40, kRight, 1 } },
    2 };
constexpr GroupLayout kAssetsLayout { u"Assets", { { u"Type", 60, kCentred, 0 }, { u"Amount", 40, kRight, 1 } }, 2 };

// Adds the layout's columns to the group and connects the handler. It does not remove columns that
// are already there, so it is meant to run once for each group.
void setUpGroup(vokSeries& group, const GroupLayout& layout, vokActionHandler* handler)
{
    group.setTitle(layout.title);
    group.setEditMode(1);
    for (int i = 0; i < layout.columnCount; ++i) {
        const GroupColumn& column = layout.columns[i];
        group.addColumn(column.name, column.width, column.position, i == 0 ? kLabelCell : kValueCell,
            vokColor::black(), column.totalled);
    }
    group.setActionHandler(handler);
}
}

App_GasStationMain::App_GasStationMain()
{
    setInsets(0, 0, 0, 0);
    // Columns 1 and 3, like rows 1 and 3 below, are narrow gaps. The contents therefore stand in
    // columns 0, 2 and 4.
    for (int width : { kFillSize, 2, kFillSize, 2, kFillSize })
        addColumn(width);
    for (int height : { 230, 2, kFillSize, 2, kFillSize, 5, 25, 25 })
        addRow(height);
    add(&m_calendar, 0, 0, 1, 1, 0);
    add(&m_fuelSales, 0, 2, 1, 1, 0);
    // Spans rows 4 to 7, beside the two buttons in rows 6 and 7 of the middle column. The assets
    // group does the same on the right.
    add(&m_fuelPurchases, 0, 4, 1, 4, 0);
    add(&m_storeSales, 2, 0, 1, 1, 0);
    add(&m_storePurchases, 2, 2, 1, 3, 0);
    add(&m_fuelPricesButton, 2, 6, 1, 1, 0);
    add(&m_shortOverButton, 2, 7, 1, 1, 0);
    add(&m_priceAdjustments, 4, 0, 1, 1, 0);
    add(&m_paidouts, 4, 2, 1, 1, 0);
    add(&m_assets, 4, 4, 1, 4, 0);

    setUpGroup(m_fuelSales, kFuelSalesLayout, this);
    setUpGroup(m_fuelPurchases, kFuelPurchasesLayout, this);
    setUpGroup(m_storeSales, kStoreSalesLayout, this);
    setUpGroup(m_storePurchases, kStorePurchasesLayout, this);
    setUpGroup(m_priceAdjustments, kPriceAdjustmentsLayout, this);
    setUpGroup(m_paidouts, kPaidoutsLayout, this);
    setUpGroup(m_assets, kAssetsLayout, this);
    // Both buttons carry the same command id, which therefore cannot tell them apart;
    // actionPerformed compares component ids instead.
    setUpButton(m_fuelPricesButton, u"LBL_Fuel_Prices", kButtonCommand, u"\\button_gradeprices.gif", this);
    setUpButton(m_shortOverButton, u"LBL_Short/Over_Report", kButtonCommand, u"\\button_report.gif", this);
    m_calendar.setSelectionHandler(this);

    // Fills the screen for the date the calendar starts with. This has to follow setUpGroup,
    // because showSummary writes into columns by name.
    loadDay(m_calendar.getSelectedDate());
}

App_GasStationMain::~App_GasStationMain() = default;

// The event's new text is the date itself, so the calendar need not be asked again.
void App_GasStationMain::selectionChanged(SelectionEvent& event)
{
    loadDay(event.newText);
}

void App_GasStationMain::actionPerformed(ActionEvent& event)
{
    // Groups and buttons are told apart by the id of the component that fired.
    int source = event.secondId;
    if (source == m_fuelSales.getId()) {
        // The date is kept in a local for the whole branch, so the group is reloaded for the same
        // date the dialog was opened with. The other entry branches do likewise.
        vokString date = m_calendar.getSelectedDate();
        App_FuelSalesDialog dialog(date);
        dialog.showModal(getWindow());
        // Reloaded however the dialog was closed, since its result is not asked for here.
        loadFuelSales(date);
    } else if (source == m_fuelPurchases.getId()) {
        vokString date = m_calendar.getSelectedDate();
        App_FuelPurchases dialog;
        dialog.setDate(date);
        dialog.showModal(getWindow());
        loadFuelPurchases(date);
    } else if (source == m_storeSales.getId()) {
        vokString date = m_calendar.getSelectedDate();
        App_StoreSales dialog;
        dialog.loadDay(date);
        dialog.showModal(getWindow());
        loadStoreSales(date);
    } else if (source == m_storePurchases.getId()) {
        vokString date = m_calendar.getSelectedDate();
        App_StorePurchases dialog;
        dialog.setDate(date);
        dialog.showModal(getWindow());
        loadStorePurchases(date);
    } else if (source == m_paidouts.getId()) {
        vokString date = m_calendar.getSelectedDate();
        Shared_GasStationWizard_Payouts_Dialog dialog;
        dialog.setDate(date);
        dialog.showModal(getWindow());
        // This dialog and the adjustments dialog tell whether they were completed; if not, the
        // group keeps its rows.
        if (dialog.isDone())
            loadPaidouts(date);
    } else if (source == m_assets.getId()) {
        vokString date = m_calendar.getSelectedDate();
        App_AssetsDialog dialog(date);
        dialog.showModal(getWindow());
        loadAssets(date);
    } else if (source == m_priceAdjustments.getId()) {
        vokString date = m_calendar.getSelectedDate();
        Shared_GasStationWizard_Adjustments_Dialog dialog;
        dialog.setDate(date);
        dialog.showModal(getWindow());
        if (dialog.isDone())
            loadPriceAdjustments(date);
    } else if (source == m_fuelPricesButton.getId()) {
        // No group is reloaded after the prices dialog, so the date is passed straight on and not
        // kept.
        Shared_GasStationWizard_GradePrices_Dialog dialog;
        dialog.setDate(m_calendar.getSelectedDate());
        dialog.showModal(getWindow());
    } else if (source == m_shortOverButton.getId()) {
        // The report is computed before it is shown; the groups stay as they are.
        App_ShortOverReport dialog;
        dialog.showReport(m_calendar.getSelectedDate());
        dialog.showModal(getWindow());
    }
}

// Each call fills one group from its own summary and needs nothing from the others, which is why
// actionPerformed can run a single one of them.
void App_GasStationMain::loadDay(const vokString& date)
{
    loadFuelSales(date);
    loadFuelPurchases(date);
    loadStoreSales(date);
    loadStorePurchases(date);
    loadAssets(date);
    loadPaidouts(date);
    loadPriceAdjustments(date);
}

// labelColumn and quantityColumn must be names from the group's layout; quantityColumn is null for
// a group without quantities. The amount needs no parameter, because all seven layouts call that
// column Amount.
void App_GasStationMain::showSummary(vokSeries& group, const DaySummary& summary, const char16_t* labelColumn,
    const char16_t* quantityColumn)
{
    // Without this, a reload would put the day's lines below those already shown.
    group.removeAllRows();
    for (const DaySummaryLine& line : summary.lines) {
        int row = group.addRow();
        // A negative index gives no row to write to, so the line is passed over and the next one
        // tried.
        if (row < 0)
            continue;
        group.setCellText(row, labelColumn, line.label);
        // Needs both a quantity column in the group and a quantity in the line. A line without one
        // leaves the cell unwritten, so it does not look like a quantity of zero.
        if (quantityColumn && line.hasQuantity)
            group.setCellText(row, quantityColumn, moneyText(line.quantity));
        group.setCellText(row, u"Amount", moneyText(line.amount));
    }
}

void App_GasStationMain::loadFuelSales(const vokString& date)
{
    // A new summary for each load, so no line of another date or group is carried over. The other
    // load methods do the same.
    DaySummary summary;
    computeFuelSalesSummary(theApplication.getDatabase(), date, summary);
    showSummary(m_fuelSales, summary, u"Type", nullptr);
}

void App_GasStationMain::loadFuelPurchases(const vokString& date)
{
    DaySummary summary;
    computeFuelPurchasesSummary(theApplication.getDatabase(), date, summary);
    // The quantity goes into the column that this layout names Volume; the store groups name
    // theirs Quantity.
    showSummary(m_fuelPurchases, summary, u"Grade", u"Volume");
}

void App_GasStationMain::loadStoreSales(const vokString& date)
{
    DaySummary summary;
    computeStoreSalesSummary(theApplication.getDatabase(), date, summary);
    showSummary(m_storeSales, summary, u"Item", u"Quantity");
}

void App_GasStationMain::loadStorePurchases(const vokString& date)
{
    DaySummary summary;
    computeStorePurchasesSummary(theApplication.getDatabase(), date, summary);
    showSummary(m_storePurchases, summary, u"Item", u"Quantity");
}

void App_GasStationMain::loadAssets(const vokString& date)
{
    DaySummary summary;
    computeAssetsSummary(theApplication.getDatabase(), date, summary);
    // Assets have a label and an amount but no quantity column, hence the null.
    showSummary(m_assets, summary, u"Type", nullptr);
}

void App_GasStationMain::loadPaidouts(const vokString& date)
{
    DaySummary summary;
    computePaidoutsSummary(theApplication.getDatabase(), date, summary);
    showSummary(m_paidouts, summary, u"Paid-To", nullptr);
}

void App_GasStationMain::loadPriceAdjustments(const vokString& date)
{
    DaySummary summary;
    computePriceAdjustmentsSummary(theApplication.getDatabase(), date, summary);
    showSummary(m_priceAdjustments, summary, u"Item", nullptr);
}
