/*
 * Declares the dialog whose overrides supply the fields, the check and the label text to
 * LabelMakerDialog, all working on the same five text fields.
 */
#pragma once

// Sheets of one name and address repeated on every label: address labels (30 a sheet) or
// return-address labels (80 a sheet).

#include "inventory/LabelMakerDialog.h"
#include "widgets/vokRadioButton.h"

class Shared_LabelMaker : public LabelMakerDialog {
public:
    // Both commands share one switch with kPrintCommand and kDoneCommand in actionPerformed, so
    // the four values must differ.
    static constexpr int kAddressLabelsCommand = 1001;
    static constexpr int kReturnAddressLabelsCommand = 1002;

    Shared_LabelMaker();
    ~Shared_LabelMaker() override;

    void actionPerformed(ActionEvent& event) override;

    // The getters hand out the live widgets, so a reference is valid only as long as the dialog.
    vokRadioButton& getLabelKind() { return m_labelKind; }
    vokTextField& getNameField() { return m_nameField; }
    vokTextField& getAddressField() { return m_addressField; }
    vokTextField& getCityField() { return m_cityField; }
    vokTextField& getStateField() { return m_stateField; }
    vokTextField& getZipCodeField() { return m_zipCodeField; }

protected:
    void placeFields(vokTablePanel& pane) override;
    bool checkFields() override;
    void addLabel() override;

private:
    vokRadioButton m_labelKind;
    vokLabel m_nameLabel;
    vokLabel m_addressLabel;
    vokLabel m_cityStateZipLabel;
    vokTextField m_nameField;
    vokTextField m_addressField;
    vokTextField m_cityField;
    vokTextField m_stateField;
    vokTextField m_zipCodeField;
};
