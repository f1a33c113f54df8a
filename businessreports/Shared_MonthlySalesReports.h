#pragma once

// The monthly sales report: the store's sales documents of the month picked on a year/month
// calendar, in nine sections.

#include "businessreports/SalesReportsDialog.h"
#include "widgets/vokYearMonthCalendar.h"

class Shared_MonthlySalesReports : public SalesReportsDialog {
public:
    Shared_MonthlySalesReports();
    ~Shared_MonthlySalesReports() override;

    void buildUI(WindowEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;

    // Rebuilds the whole grid for the month selected on the calendar.
    void showReport();
    // YYYYMM01 and YYYYMM31 of the selected month: 1, or 0 with both left as they were when the
    // calendar's month text is not six characters long.
    int getMonthRange(vokString& first, vokString& last);

    void addSalesSection();
    void addPurchasesSection();
    void addReturnsSection();
    void addLayawaysSection();
    void addLayawayPaymentsSection();
    void addGiftCertificatesSection();
    void addPaymentsSection();
    void addCreditsSection();
    void addRefundsSection();

    vokYearMonthCalendar& getMonthCalendar() { return m_monthCalendar; }

private:
    void addMonthSection(Compute compute);

    vokYearMonthCalendar m_monthCalendar;
};
