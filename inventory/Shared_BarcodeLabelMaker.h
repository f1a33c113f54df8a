/*
 * Declares a label dialog that adds one barcode entry row and a Render command to LabelMakerDialog
 * and overrides its hooks for layout, checking and adding labels.
 */
#pragma once

// Sheets of one barcode repeated on every label of the 30-label sheet.

#include "inventory/LabelMakerDialog.h"

class Shared_BarcodeLabelMaker : public LabelMakerDialog {
public:
    // Shares the switch in actionPerformed with kPrintCommand and kDoneCommand, so its value must
    // differ from theirs.
    static constexpr int kRenderCommand = 4;

    Shared_BarcodeLabelMaker();
    ~Shared_BarcodeLabelMaker() override;

    void actionPerformed(ActionEvent& event) override;

    vokTextField& getBarcodeField() { return m_barcodeField; }
    vokButton& getRenderButton() { return m_renderButton; }

protected:
    void placeFields(vokTablePanel& pane) override;
    bool checkFields() override;
    void addLabel() override;

private:
    vokLabel m_barcodeLabel;
    vokButton m_renderButton;
    vokTextField m_barcodeField;
};
