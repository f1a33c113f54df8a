#include "customers/Shared_Payment.h"

#include "common/CUSTOMERINFO.h"
#include "common/CustomerBalance.h"
#include "common/CustomerLoader.h"
#include "common/DatabaseErrorText.h"
#include "customers/CustomerPostings.h"
#include "framework/DateHelpers.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

#include <iterator>
#include <utility>

namespace {

constexpr int kRightAligned = 2;
constexpr int kSorted = 1;
constexpr const char16_t* kMethods[] = { u"CASH", u"CHECK", u"VISA", u"MASTERCARD", u"AMEX", u"DISCOVER",
    u"GIFT CERTIFICATE", u"OTHER" };

}

Shared_Payment::Shared_Payment(vokString customerNumber, vokString invoiceNumber)
    : m_invoiceNumber(std::move(invoiceNumber))
{
    setDefaultButton(m_saveButton);
    setCancelButton(m_cancelButton);
    m_customerField.setText(customerNumber);
    if (m_invoiceNumber.toInt() > 0) {
        m_invoiceField.setText(m_invoiceNumber);
        m_invoiceField.setEnabled(0);
    }
}

Shared_Payment::~Shared_Payment() = default;

void Shared_Payment::buildUI(WindowEvent&)
{
    setSize(550, 400);
    setTitle(u"LBL_Post_Customer_Payment(s)");
    setCentered(1);
    posted = 0;
    setUpButton(m_saveButton, this, u"LBL_Save_Payment", kSaveCommand, u"\\button_save.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    addTracks(*pane, { vokTablePanel::kFillSize, 150, 10, 150 }, {});
    addRows(*pane, 9);
    pane->addRow(10);
    addRows(*pane, 1);

    struct Row {
        const char16_t* label;
        vokComponent* field;
        int row;
        int span;
    };
    const Row rows[] = { { u"LBL_Customer:", &m_customerField, 0, 1 },
        { u"LBL_Customer_Balance:", &m_balanceField, 1, 1 }, { u"LBL_Invoice_No:", &m_invoiceField, 2, 3 },
        { u"LBL_Payment_Date:", &m_dateField, 4, 1 }, { u"LBL_Payment_Amount:", &m_amountField, 5, 1 },
        { u"LBL_Payment_By:", &m_methodList, 6, 1 }, { u"LBL_Payment_Number:", &m_paymentNumberField, 7, 3 },
        { u"LBL_Expiration_Date:", &m_expirationField, 8, 1 } };
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        const Row& row = rows[index];
        m_labels[index].setText(row.label);
        m_labels[index].setAlignment(kRightAligned);
        pane->add(&m_labels[index], 0, row.row, 1, 1, 0);
        pane->add(row.field, 1, row.row, row.span, 1, 0);
    }
    pane->add(&m_saveButton, 1, 10, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 10, 1, 1, 0);

    m_amountField.setNumericMode(2);
    m_dateField.setDateMode();
    m_dateField.setText(getTodayDate());
    m_methodList.removeAllItems();
    for (const char16_t* method : kMethods)
        m_methodList.addItem(method, vokString(), kSorted);
    m_methodList.selectText(u"CASH");
    m_customerField.setEnabled(0);
    m_balanceField.setEnabled(0);

    vokString customer = m_customerField.getText();
    CUSTOMERINFO record;
    if (customer.toInt() != 0 && loadCustomer(customer, &record) == 1)
        m_balanceField.setText(record.customerbalance);
}

void Shared_Payment::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kSaveCommand:
        savePayment();
        return;
    case kCancelCommand:
        cancel();
        return;
    default:
        return;
    }
}

void Shared_Payment::savePayment()
{
    vokString method = m_methodList.getSelectedText();
    method.trim();
    PaymentEntry entry;
    entry.customerNumber = m_customerField.getText();
    entry.invoiceNumber = m_invoiceField.getText();
    entry.date = maskedText(m_dateField);
    entry.amount = m_amountField.getText();
    entry.methodNumber = method;
    entry.paymentNumber = m_paymentNumberField.getText();
    entry.expirationDate = m_expirationField.getText();
    entry.paymentType = method;
    entry.balance = m_balanceField.getText();

    vokDatabase* database = theApplication.getDatabase();
    EntryCheck check = checkPaymentEntry(database, entry);
    if (!check.passed()) {
        showWarning(check.text, check.caption, 0);
        return;
    }
    if (Status status = postPayment(database, entry); !status) {
        // Nothing was written: the entries stay for another try.
        showWarning(vokString(u"Error posting the payment\n\n") + status.text(), u"Database Error.", 0);
        return;
    }
    posted = 1;
    // The payment is stored and has moved the balance; a balance that cannot be worked out again
    // from the rows now is said, so that Recalc Balance can be run later.
    vokString balance;
    if (Status status = recalculateCustomerBalance(database, entry.customerNumber, balance); !status)
        showWarning(
            failureText(u"The payment was posted, but the customer's balance could not be recomputed.", status),
            u"Database Error.", 0);
    closeWindow();
}

void Shared_Payment::cancel()
{
    posted = 0;
    closeWindow();
}

int postCustomerPayment(vokWindow* parent, vokString customerNumber)
{
    vokString name;
    vokString balance;
    if (!findActiveCustomer(theApplication.getDatabase(), customerNumber, name, balance))
        return 0;
    Shared_Payment payment(customerNumber, vokString());
    runDialog(payment, parent);
    return payment.posted;
}

bool Shared_Payment::holdsUnsavedWork()
{
    return getChanged() != 0;
}
