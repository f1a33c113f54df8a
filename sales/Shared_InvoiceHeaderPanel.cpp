/*
 * Builds a document's header block as a grid of six captioned fields beside a note. All inputs
 * start turned off, and setEditable reaches the note alone; clear empties the texts and leaves the
 * enabled state as it was.
 */
#include "sales/Shared_InvoiceHeaderPanel.h"

namespace {

constexpr int kRightAligned = 2;

}

Shared_InvoiceHeaderPanel::Shared_InvoiceHeaderPanel()
{
    setInsets(10, 10, 10, 10);
    for (int width : { 130, 80, 80, 30, kFillSize, 100, 100 })
        addColumn(width);
    for (int row = 0; row < 6; ++row)
        addRow(22);
    addRow(kFillSize);

    const char16_t* captions[] = { u"LBL_Order_No:", u"LBL_Order_Date:", u"LBL_Order_Status:", u"LBL_Order_Total:",
        u"LBL_Paid_Total:", u"LBL_Sales_Representative:" };
    // In row order, matching captions by index, not in the order the members are declared:
    // m_salesRepresentative is declared fourth but sits last, in row 5.
    vokTextField* fields[] = { &m_orderNo, &m_orderDate, &m_orderStatus, &m_orderTotal, &m_paidTotal, &m_salesRepresentative };
    for (int index = 0; index < 6; ++index) {
        m_labels[index].setText(captions[index]);
        m_labels[index].setAlignment(kRightAligned);
        add(&m_labels[index], 0, index, 1, 1, 0);
        add(fields[index], 1, index, 2, 1, 0);
        fields[index]->setEnabled(0);
    }
    m_labels[6].setText(u"LBL_Note:");
    add(&m_labels[6], 4, 0, 3, 1, 0);
    // Spans rows 1 to 6, the six below the note's caption, including the stretching last row.
    add(&m_note, 4, 1, 3, 6, 0);
    m_note.setEnabled(0);
}

Shared_InvoiceHeaderPanel::~Shared_InvoiceHeaderPanel() = default;

void Shared_InvoiceHeaderPanel::actionPerformed(ActionEvent&) { }

void Shared_InvoiceHeaderPanel::setEditable(int flag)
{
    m_note.setEnabled(flag);
}

void Shared_InvoiceHeaderPanel::clear()
{
    for (vokTextField* field : { &m_orderNo, &m_orderDate, &m_orderStatus, &m_orderTotal, &m_paidTotal, &m_salesRepresentative })
        field->setText(vokString());
    m_note.setText(vokString());
}
