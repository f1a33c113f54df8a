#pragma once

// The header block of a sales document: order number, date, status, totals and sales
// representative, all display only, and a note that the owner turns on and off.

#include "framework/vokActionHandler.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextArea.h"
#include "widgets/vokTextField.h"

class Shared_InvoiceHeaderPanel : public vokTablePanel, public vokActionHandler {
public:
    Shared_InvoiceHeaderPanel();
    ~Shared_InvoiceHeaderPanel() override;

    void actionPerformed(ActionEvent& event) override;

    // The Note only; the six fields stay display only.
    void setEditable(int flag);

    void setOrderNo(const vokString& text) { m_orderNo.setText(text); }
    vokString getOrderNo() { return m_orderNo.getText(); }
    void setOrderDate(const vokString& text) { m_orderDate.setText(text); }
    void setOrderStatus(const vokString& text) { m_orderStatus.setText(text); }
    void setOrderTotal(const vokString& text) { m_orderTotal.setText(text); }
    vokString getOrderTotal() { return m_orderTotal.getText(); }
    void setPaidTotal(const vokString& text) { m_paidTotal.setText(text); }
    vokString getPaidTotal() { return m_paidTotal.getText(); }
    void setSalesRepresentative(const vokString& text) { m_salesRepresentative.setText(text); }

    void clear();

    vokTextField& getOrderNoField() { return m_orderNo; }
    vokTextField& getOrderDateField() { return m_orderDate; }
    vokTextField& getOrderStatusField() { return m_orderStatus; }
    vokTextField& getSalesRepresentativeField() { return m_salesRepresentative; }
    vokTextField& getOrderTotalField() { return m_orderTotal; }
    vokTextField& getPaidTotalField() { return m_paidTotal; }
    vokTextArea& getNoteArea() { return m_note; }

private:
    vokLabel m_labels[7];
    vokTextField m_orderNo;
    vokTextField m_orderDate;
    vokTextField m_orderStatus;
    vokTextField m_salesRepresentative;
    vokTextField m_orderTotal;
    vokTextField m_paidTotal;
    vokTextArea m_note;
};
