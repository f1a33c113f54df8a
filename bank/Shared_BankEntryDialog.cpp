/*
 * Builds and checks the one form behind both withdrawal and deposit; the pointer m_payee tells
 * them apart and is null for a deposit. buildUI puts the caller's preset date, amount and category
 * into the fields, and acceptEntry brings them back after its checks. accepted turns 1 only when
 * all of these pass, so every other way out reads as a cancel.
 */
#include "bank/Shared_BankEntryDialog.h"

#include "bank/BankCategories.h"
#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "framework/DateHelpers.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kRight = 2;

}

Shared_BankEntryDialog::Shared_BankEntryDialog(vokTextField* payee)
    : m_payee(payee)
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
}

Shared_BankEntryDialog::~Shared_BankEntryDialog() = default;

// The base is constructed before payeeField, so it receives no more than an address: its
// constructor may store the pointer but must not use the field behind it. The first use comes in
// buildUI, when the object is complete.
Shared_BankDebit::Shared_BankDebit()
    : Shared_BankEntryDialog(&payeeField)
{
}

Shared_BankDebit::~Shared_BankDebit() = default;

Shared_BankDeposit::Shared_BankDeposit()
    : Shared_BankEntryDialog(nullptr)
{
}

Shared_BankDeposit::~Shared_BankDeposit() = default;

vokButton& Shared_BankEntryDialog::getButton(int command)
{
    switch (command) {
    case kOkCommand:
        return m_okButton;
    case kCancelCommand:
        return m_cancelButton;
    default:
        return m_addCategoryButton;
    }
}

void Shared_BankEntryDialog::buildUI(WindowEvent&)
{
    setSize(600, m_payee ? 260 : 250);
    setTitle(m_payee ? u"LBL_Debit_Information" : u"LBL_Deposit_Information");
    setCentered(1);
    // Reset at each build, so that an acceptance from an earlier showing does not count for this
    // one.
    accepted = 0;
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");
    setUpButton(m_addCategoryButton, this, u"LBL_Add_Category", kAddCategoryCommand, u"\\button_add.gif");

    struct Row {
        const char16_t* label;
        vokComponent* field;
        int span;
    };
    // This list settles labels, fields and rows together: 5 entries for a deposit, 6 for a
    // withdrawal. m_labels has 6 elements, so a further entry needs a longer array.
    std::vector<Row> rows { { u"LBL_Transaction_Date", &m_dateField, 1 },
        { u"LBL_Transaction_Number", &transactionNumberField, 1 }, { u"LBL_Amount", &m_amountField, 1 } };
    if (m_payee)
        rows.push_back({ u"LBL_Paid_To", m_payee, 3 });
    rows.push_back({ u"LBL_Note", &noteField, 3 });
    rows.push_back({ u"LBL_Category", &m_categoryCombo, 1 });

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { vokTablePanel::kFillSize, 160, 150, 80, 80, vokTablePanel::kFillSize })
        pane->addColumn(width);
    // One row for each entry but the last, then a taller one for the category, a gap and the
    // button row. For a withdrawal these are rows 0 to 4, 5, 6 and 7, which is why the buttons
    // stand at categoryRow + 2 = 7.
    for (std::size_t row = 0; row + 1 < rows.size(); ++row)
        pane->addRow(25);
    pane->addRow(30);
    pane->addRow(10);
    pane->addRow(30);

    for (std::size_t index = 0; index < rows.size(); ++index) {
        const int row = static_cast<int>(index);
        m_labels[index].setText(rows[index].label);
        m_labels[index].setAlignment(kRight);
        pane->add(&m_labels[index], 0, row, 2, 1, 0);
        pane->add(rows[index].field, 2, row, rows[index].span, 1, 0);
    }
    const int categoryRow = static_cast<int>(rows.size()) - 1;
    pane->add(&m_addCategoryButton, 3, categoryRow, 2, 1, 0);
    pane->add(&m_okButton, 3, categoryRow + 2, 1, 1, 0);
    pane->add(&m_cancelButton, 4, categoryRow + 2, 1, 1, 0);

    m_amountField.setNumericMode(2);
    m_amountField.setText(transactionAmount);
    m_dateField.setDateMode();
    // Only a preset of 8 characters, as YYYYMMDD has, goes into the field; an empty or shorter one
    // is passed over.
    if (transactionDate.length() == 8)
        m_dateField.setText(transactionDate);
    fillBankCategoryCombo(theApplication.getDatabase(), m_categoryCombo, categoryNumber);
}

void Shared_BankEntryDialog::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        acceptEntry();
        return;
    case kCancelCommand:
        requestClose();
        return;
    case kAddCategoryCommand:
        addCategory();
        return;
    default:
        return;
    }
}

// The checks run from payee to category and stop at the first failure, which shows its message and
// leaves the dialog open for a correction.
void Shared_BankEntryDialog::acceptEntry()
{
    if (m_payee && m_payee->getText().trim().length() == 0) {
        showWarning(u"Please enter the name of the payee.", u"Missing information", 0);
        return;
    }
    vokString date = m_dateField.getText();
    // A date that names no day of the calendar is refused as well as a short one.
    if (date.length() != 8 || !isValidDateText(date)) {
        showWarning(u"Please enter a valid date", u"Missing information", 0);
        return;
    }
    FieldFailure failure;
    if (!checkField(FieldRule(captionFieldName(u"LBL_Amount"), FieldKind::Money), m_amountField.getText(), failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    // The texts against their columns in the register's table, which a back end cuts a longer text to.
    const ColumnWidths widths(theApplication.getDatabase(), u"bank_transactions");
    // The payee is measured only when the form has one; the test in front of that call also keeps
    // a deposit from reaching through a null pointer.
    if (!widths.fits(u"transno", transactionNumberField.getText(), captionFieldName(u"LBL_Transaction_Number"), failure)
        || (m_payee && !widths.fits(u"paidto", m_payee->getText(), captionFieldName(u"LBL_Paid_To"), failure))
        || !widths.fits(u"description", noteField.getText(), captionFieldName(u"LBL_Note"), failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    // Date and amount are handed over before the category lookup, which can still fail. The caller
    // therefore has to go by accepted and not by these members.
    transactionDate = date;
    transactionAmount = m_amountField.getText();
    // Nothing chosen keeps the transaction's category.
    vokString chosen = m_categoryCombo.getSelectedText();
    // The transaction would keep its earlier category under the name chosen.
    if (chosen.length() > 0) {
        // The lookup can succeed and still find no such category, so the status and found are both
        // tested.
        bool found = false;
        Status status = findBankCategoryNumber(theApplication.getDatabase(), chosen, categoryNumber, found);
        if (!status || !found) {
            showWarning(failureText(u"The category could not be read.", status), u"Database Error", 0);
            return;
        }
    }
    accepted = 1;
    closeWindow();
}

// The new category's number is dropped here, because acceptEntry looks the number up again from
// the name chosen in the combo box.
void Shared_BankEntryDialog::addCategory()
{
    vokString number;
    addBankCategory(*this, m_categoryCombo, number);
}

bool Shared_BankEntryDialog::holdsUnsavedWork()
{
    return getChanged() != 0;
}
