/*
 * Builds the shipping block of an invoice and fills its combos from database tables. Company and
 * F.O.B. entries are read at construction, while the shipping methods depend on the company:
 * selecting one raises selectionChanged, which rebuilds the method list for it.
 */
#include "sales/Shared_InvoiceShippingInfoPanel.h"

#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "sales/InvoiceBlockRows.h"

#include <vector>

namespace {

constexpr int kRightAligned = 2;

// Adds one sorted entry per active row of the table whose number can be read; a table that
// cannot be read leaves the combo as it is.
void addActiveRows(vokComboBox& combo, const vokString& table, const vokString& textColumn, const vokString& numberColumn,
    const vokString& filterColumn = vokString(), const vokString& filterNumber = vokString())
{
    std::vector<BlockChoice> choices;
    readBlockChoices(theApplication.getDatabase(), table, textColumn, numberColumn, filterColumn, filterNumber, choices);
    for (const BlockChoice& choice : choices)
        combo.addItem(choice.text, choice.number, 1);
}

}

Shared_InvoiceShippingInfoPanel::Shared_InvoiceShippingInfoPanel()
{
    m_shipCompany.setSelectionHandler(this);
    setInsets(10, 10, 10, 10);
    // Seven columns: captions use column 0, inputs span columns 1 and 2 (80 + 80 = 160), column 3
    // is a gap of 30, and the note spans columns 4 to 6.
    for (int width : { 150, 80, 80, 30, kFillSize, 100, 100 })
        addColumn(width);
    for (int row = 0; row < 5; ++row)
        addRow(22);
    addRow(kFillSize);

    const char16_t* captions[] = { u"LBL_Shipping_Company:", u"LBL_Shipping_Method:", u"LBL_Requested_Shipping_Date:",
        u"LBL_Ship_On_Requested_Date:", u"LBL_F.O.B:" };
    // Inputs and captions are paired by index, so both arrays must keep the same order and length;
    // label 5 is left for the note.
    vokComponent* inputs[] = { &m_shipCompany, &m_shippingMethod, &m_requestedShipDate, &m_shipOnRequestedDate, &m_fob };
    for (int index = 0; index < 5; ++index) {
        m_labels[index].setText(captions[index]);
        m_labels[index].setAlignment(kRightAligned);
        add(&m_labels[index], 0, index, 1, 1, 0);
        add(inputs[index], 1, index, 2, 1, 0);
    }
    m_labels[5].setText(u"LBL_Shipping_Note:");
    add(&m_labels[5], 4, 0, 3, 1, 0);
    add(&m_note, 4, 1, 3, 5, 0);

    m_requestedShipDate.setDateMode();
    m_shipCompany.removeAllItems();
    addActiveRows(m_shipCompany, u"shipcompany", u"name", u"identityshipcompanyno");
    m_fob.removeAllItems();
    addActiveRows(m_fob, u"fobcodes", u"code", u"identityfobcodeno");
    setEditable(0);
}

Shared_InvoiceShippingInfoPanel::~Shared_InvoiceShippingInfoPanel() = default;

void Shared_InvoiceShippingInfoPanel::actionPerformed(ActionEvent&) { }

void Shared_InvoiceShippingInfoPanel::selectionChanged(SelectionEvent& event)
{
    if (event.sourceId != m_shipCompany.getId())
        return;
    const vokString company = m_shipCompany.getSelectedValue();
    // Without a company the method list stays untouched instead of being read with an empty filter
    // value.
    if (company.length() == 0)
        return;
    fillShippingMethods(company);
}

void Shared_InvoiceShippingInfoPanel::fillShippingMethods(const vokString& companyNo)
{
    // Emptying first keeps the previous company's codes from mixing with the new ones; if the read
    // fails, the list stays empty.
    m_shippingMethod.removeAllItems();
    addActiveRows(m_shippingMethod, u"shipcodes", u"code", u"identityshipcodeno", u"identityshipcompanyno", companyNo);
    m_shippingMethod.setEnabled(1);
}

void Shared_InvoiceShippingInfoPanel::setEditable(int flag)
{
    // The element type is spelled out because the inputs have different classes and a bare braced
    // list could not deduce a common pointer type.
    for (vokComponent* input :
        std::initializer_list<vokComponent*> { &m_shipCompany, &m_shippingMethod, &m_fob, &m_requestedShipDate, &m_shipOnRequestedDate, &m_note })
        input->setEnabled(flag);
}

void Shared_InvoiceShippingInfoPanel::clear()
{
    // Index -1 drops the selection but keeps the entries, so the combos need no new database read.
    m_shipCompany.selectIndex(-1);
    m_shippingMethod.selectIndex(-1);
    m_fob.selectIndex(-1);
    m_requestedShipDate.setText(vokString());
    m_note.setText(vokString());
    m_shipOnRequestedDate.setChecked(0);
}
