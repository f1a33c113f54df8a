#pragma once

// The store's purchase invoices, one at a time: New Invoice starts one for the day panel's
// date, Edit Invoice chooses a stored one of any date, Delete Invoice removes the one on screen
// with its lines. The grid holds the active departments and items: an amount per department
// without items, a quantity and a unit price per item bought. Save checks the lines, asks a new
// invoice for its vendor and number, writes the header and the lines as one unit (see
// StorePurchaseInvoice) and closes; a failed save says why and keeps everything entered.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokGroupItemControl.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class App_StorePurchases : public vokDialog {
public:
    App_StorePurchases();
    ~App_StorePurchases() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void setDate(const vokString& date);
    void setEditable(int flag);
    void clearForm();
    void newInvoice();
    void editInvoice();
    void loadInvoice(const vokString& invoiceNo);
    void deleteInvoice();
    int save();
    void saveAndClose();

    vokString getDialogDate() const { return m_dialogDate; }
    vokString getInvoiceDate() const { return m_invoiceDate; }
    vokString getSupplierNo() const { return m_supplierNo; }
    int isNewInvoice() const { return m_isNewInvoice; }
    vokLabel& getDateLabel() { return m_dateLabel; }
    vokTextField& getInvoiceNoField() { return m_invoiceNoField; }
    vokTextField& getSupplierInvoiceField() { return m_supplierInvoiceField; }
    vokGroupItemControl& getGrid() { return m_grid; }
    vokButton& getNewButton() { return m_newButton; }
    vokButton& getEditButton() { return m_editButton; }
    vokButton& getDeleteButton() { return m_deleteButton; }
    vokButton& getSaveButton() { return m_saveButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    // The invoice on screen has its header in the database now.
    void becomeStored(const vokString& invoiceNo);

    vokString m_dialogDate;
    vokString m_invoiceDate;
    vokString m_supplierNo;
    int m_isNewInvoice { 1 };
    vokLabel m_dateCaption;
    vokLabel m_dateLabel;
    vokLabel m_invoiceNoCaption;
    vokTextField m_invoiceNoField;
    vokLabel m_supplierInvoiceCaption;
    vokTextField m_supplierInvoiceField;
    vokGroupItemControl m_grid;
    vokButton m_newButton;
    vokButton m_editButton;
    vokButton m_deleteButton;
    vokButton m_saveButton;
    vokButton m_cancelButton;
};
