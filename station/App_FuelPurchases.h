#pragma once

// The fuel delivery invoices of the station, in the purchase invoice flow: the gross and net
// gallons and the cost per gallon of each grade. Save stores the invoice with its amounts and
// applies the station's fuel taxes to it (see FuelPurchaseInvoice), as one unit; the grid below
// shows the invoice's tax rows.

#include "reports/vokTable.h"
#include "station/FuelPurchaseInvoice.h"
#include "station/PurchaseInvoiceDialog.h"
#include "widgets/vokSeparator.h"

class App_FuelPurchases : public PurchaseInvoiceDialog {
public:
    static constexpr int kGradeFieldCount = 12;

    App_FuelPurchases();
    ~App_FuelPurchases() override;

    int applyInvoiceTaxes(const vokString& date, const vokString& invoiceNo, double totalAmount, double totalGallons);

    // The gross (0), net (1) or cost per gallon (2) field of a grade: 0 Regular to 3 Diesel.
    vokTextField& getGradeField(int grade, int figure);
    vokTable& getTaxGrid() { return m_taxGrid; }

private:
    void layOut(vokTablePanel& pane) override;
    void clearFigures() override;
    bool readStored(const vokString& invoiceNo, PurchaseInvoiceHeader& header) override;
    bool readFigures() override;
    bool writeInvoice(const PurchaseInvoiceHeader& header) override;
    // The tax grid lets go of the rows before they are removed.
    void releaseStored() override;
    void restoreStored(const vokString& invoiceNo) override;

    void openTaxGrid(const vokString& invoiceNo);

    vokSeparator m_separator;
    vokLabel m_grossCaption;
    vokLabel m_netCaption;
    vokLabel m_costCaption;
    vokLabel m_regularCaption;
    vokLabel m_plusCaption;
    vokLabel m_superCaption;
    vokLabel m_dieselCaption;
    vokTextField m_gradeFields[kGradeFieldCount];
    vokTable m_taxGrid;
    FuelPurchaseInvoice m_invoice; // the figures of the save under way
};
