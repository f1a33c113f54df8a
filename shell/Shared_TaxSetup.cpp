#include "shell/Shared_TaxSetup.h"

#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

Shared_TaxSetup::Shared_TaxSetup()
{
    setDefaultButton(m_doneButton);
}

Shared_TaxSetup::~Shared_TaxSetup() = default;

void Shared_TaxSetup::buildUI(WindowEvent&)
{
    setSize(700, 450);
    setTitle(u"LBL_Tax_Setup");
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, nullptr);
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { vokTablePanel::kFillSize, 10, 120 })
        pane->addColumn(width);
    pane->addRow(30);
    pane->addRow(vokTablePanel::kFillSize);
    pane->add(&m_panel, 0, 0, 1, 2, 0);
    pane->add(&m_doneButton, 2, 0, 1, 1, 0);
}

void Shared_TaxSetup::onEnterKey()
{
    closeWindow();
}

void Shared_TaxSetup::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}

vokString Shared_TaxSetup::getSelectedTaxCodeId()
{
    return m_panel.getSelectedTaxCodeId();
}
