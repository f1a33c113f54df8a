#include "station/App_StorePurchases.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "common/IdentityKeys.h"
#include "common/SUPPLIERINFO.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/StationInternal.h"
#include "station/StorePurchaseInvoice.h"

#include <vector>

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

App_StorePurchases::App_StorePurchases()
{
    setDefaultButton(m_saveButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Store_Purchases");
    m_grid.setTitle(u"LBL_Store_Purchases");
    fillStoreGrid(theApplication.getDatabase(), m_grid, StoreGridValues::None);
}

App_StorePurchases::~App_StorePurchases() = default;

void App_StorePurchases::setDate(const vokString& date)
{
    m_dialogDate = date;
    m_invoiceDate = date;
    m_dateLabel.setText(formatDisplayDate(date));
}

void App_StorePurchases::buildUI(WindowEvent&)
{
    setSize(900, 700);
    setCentered(1);
    setUpButton(m_saveButton, u"LBL_Save", kSaveCommand, u"\\button_ok.gif", this);
    setUpButton(m_cancelButton, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif", this);
    setUpButton(m_newButton, u"LBL_New_Invoice", kNewCommand, u"\\button_new.gif", this);
    setUpButton(m_editButton, u"LBL_Edit_Invoice", kEditCommand, u"\\button_edit.gif", this);
    setUpButton(m_deleteButton, u"LBL_Delete_Invoice", kDeleteCommand, u"\\button_delete.gif", this);
    setUpCaption(m_dateCaption, u"LBL_Invoice_Date:", kCentred);
    m_dateCaption.setFont(getApplicationFontName(), 10, 1, 0);
    m_dateCaption.setTextColor(vokColor(0, 0, 255));
    m_dateLabel.setAlignment(kCentred);
    m_dateLabel.setFont(getApplicationFontName(), 10, 1, 0);
    setUpCaption(m_invoiceNoCaption, u"LBL_Invoice_No:", kLeftAligned);
    setUpCaption(m_supplierInvoiceCaption, u"LBL_Supplier_Invoice_No:", kLeftAligned);

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { 100, 100, vokTablePanel::kFillSize, 100, vokTablePanel::kFillSize, 100, 100 })
        pane->addColumn(width);
    for (int height : { 25, 2, 25, 2, 25, 2, 25, 10, vokTablePanel::kFillSize, 10, 25 })
        pane->addRow(height);
    pane->add(&m_invoiceNoCaption, 0, 0, 2, 1, 0);
    pane->add(&m_invoiceNoField, 0, 2, 2, 1, 0);
    pane->add(&m_supplierInvoiceCaption, 0, 4, 2, 1, 0);
    pane->add(&m_supplierInvoiceField, 0, 6, 2, 1, 0);
    pane->add(&m_dateCaption, 3, 0, 1, 1, 0);
    pane->add(&m_dateLabel, 3, 2, 1, 1, 0);
    pane->add(&m_newButton, 5, 0, 2, 1, 0);
    pane->add(&m_editButton, 5, 2, 2, 1, 0);
    pane->add(&m_deleteButton, 5, 6, 2, 1, 0);
    pane->add(&m_grid, 0, 8, 7, 1, 0);
    pane->add(&m_saveButton, 5, 10, 1, 1, 0);
    pane->add(&m_cancelButton, 6, 10, 1, 1, 0);

    setEditable(0);
    m_deleteButton.setEnabled(0);
    m_invoiceNoField.setEnabled(0);
}

void App_StorePurchases::actionPerformed(ActionEvent& event)
{
    int source = event.secondId;
    if (source == m_saveButton.getId())
        saveAndClose();
    else if (source == m_cancelButton.getId())
        (void)closeWindow();
    else if (source == m_newButton.getId())
        newInvoice();
    else if (source == m_editButton.getId())
        editInvoice();
    else if (source == m_deleteButton.getId())
        deleteInvoice();
}

void App_StorePurchases::setEditable(int flag)
{
    m_grid.setEnabled(flag);
    m_saveButton.setEnabled(flag);
    m_supplierInvoiceField.setEnabled(flag);
}

void App_StorePurchases::clearForm()
{
    (void)m_grid.clearValues();
    m_invoiceNoField.setText(vokString());
    m_supplierInvoiceField.setText(vokString());
}

void App_StorePurchases::newInvoice()
{
    m_isNewInvoice = 1;
    m_invoiceDate = m_dialogDate;
    clearForm();
    setEditable(1);
    m_deleteButton.setEnabled(0);
    m_dateLabel.setText(formatDisplayDate(m_invoiceDate));
}

void App_StorePurchases::editInvoice()
{
    vokString invoiceNo;
    if (chooseStationInvoice(this, u"store_purchases_header", invoiceNo))
        loadInvoice(invoiceNo);
}

void App_StorePurchases::loadInvoice(const vokString& invoiceNo)
{
    m_grid.setTitle(vokString(u"Store Purchases from Invoice# ") + invoiceNo);
    (void)m_grid.clearValues();
    vokDatabase* database = theApplication.getDatabase();
    StorePurchaseHeader header;
    if (!readStorePurchaseHeader(database, invoiceNo, header))
        return;
    m_invoiceDate = header.date;
    m_dateLabel.setText(formatDisplayDate(m_invoiceDate));
    m_supplierNo = header.supplierNo;
    m_supplierInvoiceField.setText(header.supplierInvoiceNo);
    becomeStored(invoiceNo);
    setEditable(1);
    std::vector<StoredStoreLine> lines;
    readStorePurchaseLines(database, invoiceNo, lines);
    showStoredLines(m_grid, lines);
}

void App_StorePurchases::becomeStored(const vokString& invoiceNo)
{
    m_isNewInvoice = 0;
    m_invoiceNoField.setText(invoiceNo);
    m_deleteButton.setEnabled(1);
}

void App_StorePurchases::deleteInvoice()
{
    if (askQuestion(u"Delete current invoice?", u"Confirm deletion", kYesNoQuestion) != kYes)
        return;
    vokString invoiceNo = m_invoiceNoField.getText();
    if (!m_isNewInvoice && invoiceNo.length() > 0) {
        // The readers count every row, so only removing them takes the invoice out of the figures.
        vokDatabase* database = theApplication.getDatabase();
        if (!deleteStorePurchaseInvoice(database, invoiceNo)) {
            showError(failureText(u"Error deleting the invoice", databaseError(database)), u"Database error", 0);
            return;
        }
    }
    clearForm();
    setEditable(0);
    m_deleteButton.setEnabled(0);
}

int App_StorePurchases::save()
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
    StoreLines lines;
    if (!readStoreLines(*this, m_grid, lines))
        return 0;
    vokDatabase* database = theApplication.getDatabase();
    StorePurchaseHeader header;
    header.invoiceNo = m_invoiceNoField.getText();
    header.supplierNo = m_supplierNo;
    header.supplierInvoiceNo = m_supplierInvoiceField.getText();
    header.date = m_invoiceDate;
    if (m_isNewInvoice) {
        SUPPLIERINFO supplier;
        if (!chooseInvoiceVendor(*this, supplier))
            return 0;
        if (!getNextIdentityKey(database, u"IDENTITYINVOICENO", header.invoiceNo)) {
            showError(failureText(u"Error generating a new invoice#!", databaseError(database)), u"Database Error", 0);
            return 0;
        }
        header.supplierNo = supplier.supplierNumber;
    }
    InvoiceWrite written
        = writeStorePurchaseInvoice(database, header, theApplication.getEmployeeNumber(), lines.lines);
    if (written != InvoiceWrite::Written) {
        showError(failureText(u"Error saving the invoice!", databaseError(database)), u"Database Error", 0);
        return 0;
    }
    m_supplierNo = header.supplierNo;
    becomeStored(header.invoiceNo);
    return 1;
}

void App_StorePurchases::saveAndClose()
{
    if (save()) {
        (void)closeWindow();
        return;
    }
    // Every failed save has shown its own box: a refused entry its reason, a failed write the
    // database's error.
}
