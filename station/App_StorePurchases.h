#pragma once

// The store's purchase invoices, in the purchase invoice flow. The grid holds the active
// departments and items: an amount per department without items, a quantity and a unit price
// per item bought. Save checks the lines and writes the header and the lines as one unit (see
// StorePurchaseInvoice).

#include "station/PurchaseInvoiceDialog.h"
#include "station/StoreLines.h"
#include "widgets/vokGroupItemControl.h"

class App_StorePurchases : public PurchaseInvoiceDialog {
public:
    App_StorePurchases();
    ~App_StorePurchases() override;

    vokLabel& getDateLabel() { return getInvoiceDateLabel(); }
    vokGroupItemControl& getGrid() { return m_grid; }

private:
    void layOut(vokTablePanel& pane) override;
    void clearFigures() override;
    bool readStored(const vokString& invoiceNo, PurchaseInvoiceHeader& header) override;
    bool readFigures() override;
    bool writeInvoice(const PurchaseInvoiceHeader& header) override;

    vokGroupItemControl m_grid;
    StoreLines m_lines; // the lines of the save under way
};
