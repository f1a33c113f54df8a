/*
 * Lays out a customer block as a grid, captioned fields on the left and a note on the right. The
 * constructor turns all inputs off; later setEditable switches the note alone, and clear empties
 * the texts without changing what is enabled.
 */
#include "sales/Shared_InvoiceCustomerInfoPanel.h"

namespace {

constexpr int kRightAligned = 2;

}

Shared_InvoiceCustomerInfoPanel::Shared_InvoiceCustomerInfoPanel()
{
    setInsets(10, 10, 10, 10);
    for (int width : { 130, 80, 80, 30, kFillSize, 100, 100 })
        addColumn(width);
    for (int row = 0; row < 5; ++row)
        addRow(22);
    addRow(kFillSize);

    m_labels[0].setText(u"LBL_Customer_Info:");
    add(&m_labels[0], 1, 0, 2, 1, 0);
    const char16_t* captions[] = { u"LBL_Customer_No:", u"LBL_Name:", u"LBL_Current_Balance:", u"LBL_Payment_Term:" };
    // Paired with captions by index: entry 0 lands in row 1, below the heading, and entry 3 in row
    // 4, so both lists must change together.
    vokTextField* fields[] = { &m_customerNo, &m_customerName, &m_currentBalance, &m_paymentTerm };
    for (int index = 0; index < 4; ++index) {
        m_labels[index + 1].setText(captions[index]);
        m_labels[index + 1].setAlignment(kRightAligned);
        add(&m_labels[index + 1], 0, index + 1, 1, 1, 0);
        add(fields[index], 1, index + 1, 2, 1, 0);
        fields[index]->setEnabled(0);
    }
    m_labels[5].setText(u"LBL_Customer_Note:");
    add(&m_labels[5], 4, 0, 3, 1, 0);
    // Spans rows 1 to 5, so the note also takes in the last row, which stretches.
    add(&m_note, 4, 1, 3, 5, 0);
    m_note.setEnabled(0);
}

Shared_InvoiceCustomerInfoPanel::~Shared_InvoiceCustomerInfoPanel() = default;

void Shared_InvoiceCustomerInfoPanel::actionPerformed(ActionEvent&) { }

void Shared_InvoiceCustomerInfoPanel::setEditable(int flag)
{
    m_note.setEnabled(flag);
}

void Shared_InvoiceCustomerInfoPanel::clear()
{
    for (vokTextField* field : { &m_customerNo, &m_customerName, &m_currentBalance, &m_paymentTerm })
        field->setText(vokString());
    m_note.setText(vokString());
}
