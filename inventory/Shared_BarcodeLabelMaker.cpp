/*
 * Supplies the parts of a label dialog that depend on a barcode entry: the entry row, the check
 * that text was typed, and the step that puts the text on m_sheet. Commands arrive in
 * actionPerformed, which passes them on to printing, rendering or closing.
 */
#include "inventory/Shared_BarcodeLabelMaker.h"

#include "framework/vokTablePanel.h"
#include "inventory/InventoryInternal.h"

using namespace inventory_internal;

Shared_BarcodeLabelMaker::Shared_BarcodeLabelMaker() = default;

Shared_BarcodeLabelMaker::~Shared_BarcodeLabelMaker() = default;

void Shared_BarcodeLabelMaker::placeFields(vokTablePanel& pane)
{
    m_barcodeLabel.setText(u"LBL_Barcode_Text");
    m_barcodeLabel.setAlignment(kLeft);
    setUpButton(m_renderButton, this, u"LBL_Render", kRenderCommand);
    pane.add(&m_barcodeLabel, 0, 0, 1, 1, 0);
    pane.add(&m_barcodeField, 1, 0, 3, 1, 0);
    pane.add(&m_renderButton, 9, 0, 2, 1, 0);
}

void Shared_BarcodeLabelMaker::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kPrintCommand:
        printLabels();
        return;
    case kDoneCommand:
        closeWindow();
        return;
    case kRenderCommand:
        // The sheet kind is set first so that render() runs with it already in place.
        setSheetKind(1);
        render();
        return;
    default:
        return;
    }
}

bool Shared_BarcodeLabelMaker::checkFields()
{
    // One character is enough to pass; an empty field warns and answers false.
    if (m_barcodeField.getText().length() > 0)
        return true;
    showWarning(u"Please enter the barcode text.", u"Missing Information", 0);
    return false;
}

void Shared_BarcodeLabelMaker::addLabel()
{
    m_sheet.addBarcodeLabel(m_barcodeField.getText(), 1);
}
