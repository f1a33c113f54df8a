#pragma once

// The daily sales report: the store's sales documents of the day picked on a one-line calendar,
// in nine sections.

#include "businessreports/SalesReportsDialog.h"
#include "widgets/vokHorizontalCalendar.h"

class Shared_DailySalesReports : public SalesReportsDialog {
public:
    Shared_DailySalesReports();
    ~Shared_DailySalesReports() override;

    void buildUI(WindowEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;

    // Rebuilds the whole grid for the date (YYYYMMDD).
    void showReport(vokString date);

    void addSalesSection(vokString date);
    void addPurchasesSection(vokString date);
    void addReturnsSection(vokString date);
    void addLayawaysSection(vokString date);
    void addLayawayPaymentsSection(vokString date);
    void addGiftCertificatesSection(vokString date);
    void addPaymentsSection(vokString date);
    void addCreditsSection(vokString date);
    void addRefundsSection(vokString date);

    vokHorizontalCalendar& getDateCalendar() { return m_dateCalendar; }
    const vokString& getStartDate() const { return m_startDate; }

private:
    vokString m_startDate;
    vokHorizontalCalendar m_dateCalendar;
};
