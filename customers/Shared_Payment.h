#pragma once

// The payment of a customer against the house account: date, amount, method and for cheques,
// cards and gift certificates a reference number. Save checks the entries, posts the payment
// (the payment row, the lowered balance and, when an invoice is named, its raised paid total, as
// one unit) and has the balance worked out again. The caller runs the dialog modally and reads
// posted afterwards:
//
//     Shared_Payment payment(customerNumber, invoiceNumber);   // invoice "" for none
//     payment.showModal(window);
//     if (payment.posted == 1) ...
//
// A payment that cannot be written shows the database's reason; the dialog keeps what was
// entered and posted stays 0.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

#include <array>

class Shared_Payment : public vokDialog {
public:
    static constexpr int kSaveCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_Payment(vokString customerNumber, vokString invoiceNumber);
    ~Shared_Payment() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    // Changed since it was shown; its save is the default button.
    bool holdsUnsavedWork() override;

    // Checks and posts; the dialog closes only when the payment was written.
    void savePayment();
    void cancel();

    vokTextField& getCustomerField() { return m_customerField; }
    vokTextField& getInvoiceField() { return m_invoiceField; }
    vokTextField& getDateField() { return m_dateField; }
    vokTextField& getBalanceField() { return m_balanceField; }
    vokTextField& getAmountField() { return m_amountField; }
    vokComboBox& getMethodList() { return m_methodList; }
    vokTextField& getPaymentNumberField() { return m_paymentNumberField; }
    vokTextField& getExpirationField() { return m_expirationField; }
    vokButton& getButton(int command) { return command == kSaveCommand ? m_saveButton : m_cancelButton; }

private:
    vokString m_invoiceNumber;
    std::array<vokLabel, 8> m_labels;
    vokButton m_saveButton;
    vokButton m_cancelButton;
    vokTextField m_customerField;
    vokTextField m_invoiceField;
    vokTextField m_dateField;
    vokTextField m_balanceField;
    vokTextField m_amountField;
    vokComboBox m_methodList;
    vokTextField m_paymentNumberField;
    vokTextField m_expirationField;

public:
    // 1 once a payment was posted, else 0.
    int posted { 0 };
};

// Runs the payment dialog for the active customer of that number, naming no invoice, over the
// parent; answers the dialog's posted flag, or 0 without a dialog when there is no such customer.
int postCustomerPayment(vokWindow* parent, vokString customerNumber);
