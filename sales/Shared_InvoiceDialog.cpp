/*
 * Hosts one invoice panel in a single cell that fills the window, and answers the questions about
 * unsaved work by asking that panel.
 */
#include "sales/Shared_InvoiceDialog.h"

Shared_InvoiceDialog::Shared_InvoiceDialog(int shippingMode)
{
    setShippingMode(shippingMode);
    m_panel.setDoneMode(1);
}

Shared_InvoiceDialog::~Shared_InvoiceDialog() = default;

void Shared_InvoiceDialog::buildUI(WindowEvent&)
{
    setSize(1000, 700);
    setTitle(u"Invoice");
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addRow(vokTablePanel::kFillSize);
    pane->add(&m_panel, 0, 0, 1, 1, 0);
}

void Shared_InvoiceDialog::actionPerformed(ActionEvent&) { }

void Shared_InvoiceDialog::onCancelKey() { }

bool Shared_InvoiceDialog::holdsUnsavedWork()
{
    // Only changes in the grid count as unsaved work here.
    return m_panel.getGrid().isModified() != 0;
}

bool Shared_InvoiceDialog::saveUnsavedWork()
{
    // Any result other than 1 counts as not saved.
    return m_panel.saveInvoice() == 1;
}
