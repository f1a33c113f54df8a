#pragma once

// The customer block of a sales document: number, name, balance and payment term, display only,
// and a customer note that the owner turns on and off.

#include "framework/vokActionHandler.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextArea.h"
#include "widgets/vokTextField.h"

class Shared_InvoiceCustomerInfoPanel : public vokTablePanel, public vokActionHandler {
public:
    Shared_InvoiceCustomerInfoPanel();
    ~Shared_InvoiceCustomerInfoPanel() override;

    void actionPerformed(ActionEvent& event) override;

    // The Customer Note only; the four fields stay display only.
    void setEditable(int flag);

    void setCustomerNo(const vokString& text) { m_customerNo.setText(text); }
    vokString getCustomerNo() { return m_customerNo.getText(); }
    void setCustomerName(const vokString& text) { m_customerName.setText(text); }
    vokString getCustomerName() { return m_customerName.getText(); }
    void setCurrentBalance(const vokString& text) { m_currentBalance.setText(text); }
    void setPaymentTerm(const vokString& text) { m_paymentTerm.setText(text); }

    void clear();

    vokTextField& getCustomerNoField() { return m_customerNo; }
    vokTextField& getCustomerNameField() { return m_customerName; }
    vokTextField& getCurrentBalanceField() { return m_currentBalance; }
    vokTextField& getPaymentTermField() { return m_paymentTerm; }
    vokTextArea& getNoteArea() { return m_note; }

private:
    vokLabel m_labels[6];
    vokTextField m_customerNo;
    vokTextField m_customerName;
    vokTextField m_currentBalance;
    vokTextField m_paymentTerm;
    vokTextArea m_note;
};
