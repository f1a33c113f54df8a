#pragma once

// The shipping block of a sales document: shipping company, its shipping methods, requested date,
// whether to ship on that date, F.O.B code and a note. The company and F.O.B lists are read when
// the panel is built; the methods each time a company is selected, so an owner that shows a
// stored document selects the company before the method.

#include "framework/vokActionHandler.h"
#include "framework/vokSelectionHandler.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokCheckBox.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextArea.h"
#include "widgets/vokTextField.h"

class Shared_InvoiceShippingInfoPanel : public vokTablePanel, public vokActionHandler, public vokSelectionHandler {
public:
    Shared_InvoiceShippingInfoPanel();
    ~Shared_InvoiceShippingInfoPanel() override;

    void actionPerformed(ActionEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;

    void setEditable(int flag);

    // The combos by row number: an empty number clears the selection, an unknown one changes
    // nothing; the getters give "" when nothing is selected.
    void setShipCompany(const vokString& number) { m_shipCompany.selectValue(number); }
    vokString getShipCompany() { return m_shipCompany.getSelectedValue(); }
    void setShippingMethod(const vokString& number) { m_shippingMethod.selectValue(number); }
    vokString getShippingMethod() { return m_shippingMethod.getSelectedValue(); }
    void setFob(const vokString& number) { m_fob.selectValue(number); }
    vokString getFob() { return m_fob.getSelectedValue(); }
    // Eight-digit year-month-day text.
    void setRequestedShipDate(const vokString& date) { m_requestedShipDate.setText(date); }
    vokString getRequestedShipDate() { return m_requestedShipDate.getText(); }
    void setShipOnRequestedDate(int flag) { m_shipOnRequestedDate.setChecked(flag != 0 ? 1 : 0); }
    int isShipOnRequestedDate() const { return m_shipOnRequestedDate.isChecked() != 0 ? 1 : 0; }

    // No selection in the three combos (the methods stay listed), no date, no note, unchecked.
    void clear();

    vokComboBox& getShipCompanyCombo() { return m_shipCompany; }
    vokComboBox& getShippingMethodCombo() { return m_shippingMethod; }
    vokComboBox& getFobCombo() { return m_fob; }
    vokTextField& getRequestedShipDateField() { return m_requestedShipDate; }
    vokCheckBox& getShipOnRequestedDateBox() { return m_shipOnRequestedDate; }
    vokTextArea& getNoteArea() { return m_note; }

private:
    void fillShippingMethods(const vokString& companyNo);

    vokLabel m_labels[6];
    vokComboBox m_shipCompany;
    vokComboBox m_shippingMethod;
    vokComboBox m_fob;
    vokTextField m_requestedShipDate;
    vokCheckBox m_shipOnRequestedDate;
    vokTextArea m_note;
};
