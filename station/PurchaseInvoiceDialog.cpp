/*
 * Runs one purchase invoice at a time, its state held in m_isNewInvoice, the number field and the
 * enabled buttons. newInvoice() and loadInvoice() open the form for typing, saveInvoice() checks,
 * numbers and writes it, and deleteInvoice() clears and locks it again. The figures belong to the
 * derived screen, whose layOut(), readStored(), readFigures() and writeInvoice() are called at
 * fixed points of this flow. setDate() has to come before newInvoice(), which copies the dialog's
 * date into the invoice.
 */
#include "station/PurchaseInvoiceDialog.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "common/IdentityKeys.h"
#include "common/SUPPLIERINFO.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/StationInternal.h"

namespace {

constexpr int kSaveCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kNewCommand = 3;
constexpr int kEditCommand = 4;
constexpr int kDeleteCommand = 5;
constexpr int kLeftAligned = 0;
constexpr int kCentred = 4;
constexpr int kYesNoQuestion = 5;
constexpr int kYes = 1;

}

PurchaseInvoiceDialog::PurchaseInvoiceDialog(const PurchaseScreenDescription& description)
    : m_description(description)
{
    setDefaultButton(m_saveButton);
    setCancelButton(m_cancelButton);
    setTitle(m_description.window.title);
}

PurchaseInvoiceDialog::~PurchaseInvoiceDialog() = default;

void PurchaseInvoiceDialog::setDate(const vokString& date)
{
    // Two dates are kept because loadInvoice() replaces only m_invoiceDate; newInvoice() goes back
    // to m_dialogDate.
    m_dialogDate = date;
    m_invoiceDate = date;
    m_invoiceDateLabel.setText(formatDisplayDate(date));
}

void PurchaseInvoiceDialog::buildUI(WindowEvent&)
{
    setSize(m_description.window.width, m_description.window.height);
    setCentered(1);
    setUpButton(m_newButton, u"LBL_New_Invoice", kNewCommand, u"\\button_new.gif", this);
    setUpButton(m_editButton, u"LBL_Edit_Invoice", kEditCommand, u"\\button_edit.gif", this);
    setUpButton(m_deleteButton, u"LBL_Delete_Invoice", kDeleteCommand, u"\\button_delete.gif", this);
    setUpButton(m_saveButton, u"LBL_Save", kSaveCommand, u"\\button_ok.gif", this);
    setUpButton(m_cancelButton, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif", this);
    setUpCaption(m_invoiceNoCaption, u"LBL_Invoice_No:", kLeftAligned);
    setUpCaption(m_supplierInvoiceCaption, u"LBL_Supplier_Invoice_No:", kLeftAligned);
    setUpCaption(m_invoiceDateCaption, u"LBL_Invoice_Date:", kCentred);
    m_invoiceDateCaption.setFont(getApplicationFontName(), 10, 1, 0);
    m_invoiceDateCaption.setTextColor(vokColor(0, 0, 255));
    m_invoiceDateLabel.setAlignment(kCentred);
    m_invoiceDateLabel.setFont(getApplicationFontName(), 10, 1, 0);

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : m_description.window.columnWidths)
        pane->addColumn(width);
    for (int height : m_description.window.rowHeights)
        pane->addRow(height);
    layOut(*pane);

    // Comes after layOut(), so that figure components the screen has registered by then are
    // disabled too. Until New or Edit opens an invoice, nothing can be typed or saved.
    setEditable(0);
    m_deleteButton.setEnabled(0);
    m_invoiceNoField.setEnabled(0);
}

void PurchaseInvoiceDialog::actionPerformed(ActionEvent& event)
{
    int source = event.secondId;
    if (source == m_saveButton.getId())
        saveAndClose();
    else if (source == m_cancelButton.getId())
        closeWindow();
    else if (source == m_newButton.getId())
        newInvoice();
    else if (source == m_editButton.getId())
        editInvoice();
    else if (source == m_deleteButton.getId())
        deleteInvoice();
}

bool PurchaseInvoiceDialog::holdsUnsavedWork()
{
    // Save is enabled only through setEditable(), so its state tells whether an invoice is open.
    return m_saveButton.isEnabled() && getChanged();
}

void PurchaseInvoiceDialog::setEditable(int flag)
{
    // The pointers are used unchecked: each must be non-null and point to a living component.
    for (vokComponent* component : m_figureComponents)
        component->setEnabled(flag);
    m_supplierInvoiceField.setEnabled(flag);
    m_saveButton.setEnabled(flag);
}

void PurchaseInvoiceDialog::clearForm()
{
    m_invoiceNoField.setText(vokString());
    m_supplierInvoiceField.setText(vokString());
    clearFigures();
}

bool PurchaseInvoiceDialog::mayLeaveInvoice()
{
    // Read from left to right: without unsaved work no question is asked, and declining to save
    // lets the changes go. saveInvoice() runs only when the user wants to save, and its 0 keeps
    // the invoice on screen.
    return !holdsUnsavedWork() || !askToSaveChanges() || saveInvoice() == 1;
}

void PurchaseInvoiceDialog::newInvoice()
{
    if (!mayLeaveInvoice())
        return;
    m_isNewInvoice = 1;
    m_invoiceDate = m_dialogDate;
    clearForm();
    setEditable(1);
    m_deleteButton.setEnabled(0);
    m_invoiceDateLabel.setText(formatDisplayDate(m_invoiceDate));
    // Reset last, so that filling the form above cannot leave the new invoice marked as changed.
    setChanged(0);
}

void PurchaseInvoiceDialog::editInvoice()
{
    vokString invoiceNo;
    // The choice comes first, so cancelling it neither asks about the open invoice nor saves it.
    if (chooseStationInvoice(this, m_description.invoices.table, invoiceNo) && mayLeaveInvoice())
        loadInvoice(invoiceNo);
}

void PurchaseInvoiceDialog::loadInvoice(const vokString& invoiceNo)
{
    PurchaseInvoiceHeader header;
    // On a failed read the date, vendor, number and new-invoice flag still describe the invoice
    // that was open.
    if (!readStored(invoiceNo, header))
        return;
    m_invoiceDate = header.date;
    m_invoiceDateLabel.setText(formatDisplayDate(m_invoiceDate));
    m_supplierNo = header.supplierNo;
    m_supplierInvoiceField.setText(header.supplierInvoiceNo);
    becomeStored(invoiceNo);
    setEditable(1);
    setChanged(0);
}

// Shared by loading and saving. From here on saveInvoice() writes under the number in the field,
// without asking for a vendor or drawing a number.
void PurchaseInvoiceDialog::becomeStored(const vokString& invoiceNo)
{
    m_isNewInvoice = 0;
    m_invoiceNoField.setText(invoiceNo);
    m_deleteButton.setEnabled(1);
}

void PurchaseInvoiceDialog::deleteInvoice()
{
    if (askQuestion(u"Delete current invoice?", u"Confirm deletion", kYesNoQuestion) != kYes)
        return;
    vokString invoiceNo = m_invoiceNoField.getText();
    // Only a stored invoice has rows to remove; a new one is just cleared from the form. The
    // length is tested as well because m_isNewInvoice stays 0 after a removal, while the number
    // field is empty.
    if (!m_isNewInvoice && invoiceNo.length() > 0) {
        vokDatabase* database = theApplication.getDatabase();
        releaseStored();
        if (!m_description.invoices.remove(database, invoiceNo)) {
            showError(failureText(u"Error deleting the invoice", databaseError(database)), u"Database error", 0);
            // Runs after the error has been read and shown, since showing the rows again may use
            // the database. The form stays open with its contents.
            restoreStored(invoiceNo);
            return;
        }
    }
    clearForm();
    setEditable(0);
    m_deleteButton.setEnabled(0);
}

void PurchaseInvoiceDialog::releaseStored()
{
}

void PurchaseInvoiceDialog::restoreStored(const vokString&)
{
}

// The entries are checked before the vendor is asked for, and the number is drawn last, so a
// refused entry or a cancelled vendor choice uses no number. Members change only after a
// successful write: when writing a new invoice fails, it is still new, and the next save asks for
// the vendor and draws a number again.
int PurchaseInvoiceDialog::saveInvoice()
{
    if (m_invoiceDate.length() == 0) {
        showError(u"Date not set!", u"Invalid date", 0);
        return 0;
    }
    if (m_supplierInvoiceField.getText().trim().length() == 0) {
        showError(u"Please enter the invoice# on the original invoice", u"Invalid Supplier Invoice#", 0);
        return 0;
    }
    FieldFailure failure;
    if (!checkTextFits(captionFieldName(u"LBL_Supplier_Invoice_No:"), m_supplierInvoiceField.getText(),
            kSupplierInvoiceNoWidth, failure)) {
        showFieldFailure(*this, failure);
        return 0;
    }
    if (!readFigures())
        return 0;
    vokDatabase* database = theApplication.getDatabase();
    // For a new invoice m_supplierNo may still be that of the invoice shown before, and the number
    // field is empty; both values are replaced below before the write.
    PurchaseInvoiceHeader header { m_invoiceNoField.getText(), m_supplierNo, m_supplierInvoiceField.getText(),
        m_invoiceDate };
    if (m_isNewInvoice) {
        SUPPLIERINFO supplier;
        if (!chooseInvoiceVendor(*this, supplier))
            return 0;
        if (!getNextIdentityKey(database, m_description.invoices.counter, header.invoiceNo)) {
            showError(failureText(u"Error generating a new invoice#!", databaseError(database)), u"Database Error", 0);
            return 0;
        }
        header.supplierNo = supplier.supplierNumber;
    }
    // The error is read once the write has let go of what it began.
    if (!writeInvoice(header)) {
        showError(failureText(m_description.invoices.saveFailureText, databaseError(database)), m_description.invoices.saveFailureCaption, 0);
        return 0;
    }
    // Kept for the next save of this invoice, which takes the vendor from here.
    m_supplierNo = header.supplierNo;
    becomeStored(header.invoiceNo);
    return 1;
}

void PurchaseInvoiceDialog::saveAndClose()
{
    // A failed save has shown its own box: a refused entry its reason, a failed write the
    // database's error.
    if (saveInvoice())
        closeWindow();
}
