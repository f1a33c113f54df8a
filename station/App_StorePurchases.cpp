/*
 * Supplies the store's own steps to the purchase invoice dialog: layout, clearing, reading and
 * writing. The constructor fills the grid's rows, and an invoice read later replaces only the
 * values in them. readFigures leaves the lines in m_lines and writeInvoice writes from there, so
 * the figures must be read before the write.
 */
#include "station/App_StorePurchases.h"

#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/StorePurchaseInvoice.h"

#include <vector>

namespace {

// layOut addresses these by index: columns 0 to 6 and the even rows 0 to 10. The odd rows are
// gaps, so a row inserted here shifts the numbers used there.
constexpr int kColumnWidths[] = { 100, 100, vokTablePanel::kFillSize, 100, vokTablePanel::kFillSize, 100, 100 };
constexpr int kRowHeights[] = { 25, 2, 25, 2, 25, 2, 25, 10, vokTablePanel::kFillSize, 10, 25 };

constexpr PurchaseScreenDescription kStorePurchases {
    .window = { u"LBL_Store_Purchases", 900, 700, kColumnWidths, kRowHeights },
    .invoices = { u"store_purchases_header", u"IDENTITYINVOICENO", deleteStorePurchaseInvoice, u"Error saving the invoice!", u"Database Error" },
};

}

App_StorePurchases::App_StorePurchases()
    : PurchaseInvoiceDialog(kStorePurchases)
{
    m_grid.setTitle(u"LBL_Store_Purchases");
    fillStoreGrid(theApplication.getDatabase(), m_grid, StoreGridValues::None);
    m_figureComponents.push_back(&m_grid);
}

App_StorePurchases::~App_StorePurchases() = default;

void App_StorePurchases::layOut(vokTablePanel& pane)
{
    pane.add(&m_invoiceNoCaption, 0, 0, 2, 1, 0);
    pane.add(&m_invoiceNoField, 0, 2, 2, 1, 0);
    pane.add(&m_supplierInvoiceCaption, 0, 4, 2, 1, 0);
    pane.add(&m_supplierInvoiceField, 0, 6, 2, 1, 0);
    pane.add(&m_invoiceDateCaption, 3, 0, 1, 1, 0);
    pane.add(&m_invoiceDateLabel, 3, 2, 1, 1, 0);
    pane.add(&m_newButton, 5, 0, 2, 1, 0);
    pane.add(&m_editButton, 5, 2, 2, 1, 0);
    pane.add(&m_deleteButton, 5, 6, 2, 1, 0);
    pane.add(&m_grid, 0, 8, 7, 1, 0);
    pane.add(&m_saveButton, 5, 10, 1, 1, 0);
    pane.add(&m_cancelButton, 6, 10, 1, 1, 0);
}

void App_StorePurchases::clearFigures()
{
    m_grid.clearValues();
}

bool App_StorePurchases::readStored(const vokString& invoiceNo, PurchaseInvoiceHeader& header)
{
    m_grid.setTitle(vokString(u"Store Purchases from Invoice# ") + invoiceNo);
    // The old values go before the header is read, so an invoice that cannot be read leaves no
    // figures of the previous one under the new title.
    m_grid.clearValues();
    StorePurchaseHeader stored;
    if (!readStorePurchaseHeader(theApplication.getDatabase(), invoiceNo, stored))
        return false;
    // Filled only after a successful read; on failure the caller's header stays as it was.
    header = { stored.invoiceNo, stored.supplierNo, stored.supplierInvoiceNo, stored.date };
    std::vector<StoredStoreLine> lines;
    readStorePurchaseLines(theApplication.getDatabase(), invoiceNo, lines);
    showStoredLines(m_grid, lines);
    return true;
}

bool App_StorePurchases::readFigures()
{
    return readStoreLines(*this, m_grid, m_lines);
}

bool App_StorePurchases::writeInvoice(const PurchaseInvoiceHeader& header)
{
    StorePurchaseHeader stored { header.invoiceNo, header.supplierNo, header.supplierInvoiceNo, header.date };
    // Any result other than Written becomes false, so the caller learns that the write failed but
    // not how.
    return writeStorePurchaseInvoice(theApplication.getDatabase(), stored, theApplication.getEmployeeNumber(),
               m_lines.lines)
        == InvoiceWrite::Written;
}
