#pragma once

// The station's working day, the body of the main window's Main card: a calendar and seven
// groups that sum what is recorded for the date chosen in it (see DaySummaries). A group's
// edit cell opens the group's entry dialog for that date and rebuilds the group when the
// dialog returns. The panel keeps no date of its own: it reads the calendar when it needs one.

#include "framework/vokActionHandler.h"
#include "framework/vokSelectionHandler.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokSeries.h"
#include "widgets/vokVerticalCalendar.h"

struct DaySummary;

class App_GasStationMain : public vokTablePanel, public vokActionHandler, public vokSelectionHandler {
public:
    App_GasStationMain();
    ~App_GasStationMain() override;

    void actionPerformed(ActionEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;

    void loadDay(const vokString& date);
    void loadFuelSales(const vokString& date);
    void loadFuelPurchases(const vokString& date);
    void loadStoreSales(const vokString& date);
    void loadStorePurchases(const vokString& date);
    void loadAssets(const vokString& date);
    void loadPaidouts(const vokString& date);
    void loadPriceAdjustments(const vokString& date);

    vokVerticalCalendar& getCalendar() { return m_calendar; }
    vokSeries& getFuelSalesGroup() { return m_fuelSales; }
    vokSeries& getFuelPurchasesGroup() { return m_fuelPurchases; }
    vokSeries& getStoreSalesGroup() { return m_storeSales; }
    vokSeries& getStorePurchasesGroup() { return m_storePurchases; }
    vokSeries& getPriceAdjustmentsGroup() { return m_priceAdjustments; }
    vokSeries& getPaidoutsGroup() { return m_paidouts; }
    vokSeries& getAssetsGroup() { return m_assets; }
    vokButton& getFuelPricesButton() { return m_fuelPricesButton; }
    vokButton& getShortOverButton() { return m_shortOverButton; }

private:
    // Empties the group and writes one row per summary line: the label, the quantity where
    // the line has one, and the amount.
    void showSummary(vokSeries& group, const DaySummary& summary, const char16_t* labelColumn,
        const char16_t* quantityColumn);

    vokVerticalCalendar m_calendar;
    vokSeries m_fuelSales;
    vokSeries m_fuelPurchases;
    vokSeries m_storeSales;
    vokSeries m_storePurchases;
    vokSeries m_priceAdjustments;
    vokSeries m_paidouts;
    vokSeries m_assets;
    vokButton m_fuelPricesButton;
    vokButton m_shortOverButton;
};
