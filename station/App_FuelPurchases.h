#pragma once

// The fuel delivery invoices of the station: New Invoice starts one for the day panel's date,
// Edit Invoice chooses a stored one of any date, Delete Invoice removes the one on screen with
// its tax rows. Save asks a new invoice for its vendor and number, stores the invoice with its
// amounts and applies the station's fuel taxes to it (see FuelPurchaseInvoice), as one unit,
// then closes; a failed save shows the error and keeps the figures.

#include "framework/vokDialog.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokSeparator.h"
#include "widgets/vokTextField.h"

class App_FuelPurchases : public vokDialog {
public:
    static constexpr int kGradeFieldCount = 12;

    App_FuelPurchases();
    ~App_FuelPurchases() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void setDate(const vokString& date);
    void setEntryEnabled(int flag);
    void clearForm();
    void newInvoice();
    void chooseInvoice();
    void loadInvoice(const vokString& invoiceNo);
    void deleteInvoice();
    int saveInvoice();
    int applyInvoiceTaxes(const vokString& date, const vokString& invoiceNo, double totalAmount, double totalGallons);
    void saveAndClose();

    vokString getDialogDate() const { return m_dialogDate; }
    vokString getInvoiceDate() const { return m_invoiceDate; }
    vokString getSupplierNo() const { return m_supplierNo; }
    int isNewInvoice() const { return m_isNewInvoice; }
    vokLabel& getInvoiceDateLabel() { return m_invoiceDateLabel; }
    vokTextField& getInvoiceNoField() { return m_invoiceNoField; }
    vokTextField& getSupplierInvoiceField() { return m_supplierInvoiceField; }
    // The gross (0), net (1) or cost per gallon (2) field of a grade: 0 Regular to 3 Diesel.
    vokTextField& getGradeField(int grade, int figure);
    vokTable& getTaxGrid() { return m_taxGrid; }
    vokButton& getNewButton() { return m_newButton; }
    vokButton& getEditButton() { return m_editButton; }
    vokButton& getDeleteButton() { return m_deleteButton; }
    vokButton& getSaveButton() { return m_saveButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    void openTaxGrid(const vokString& invoiceNo);
    // The invoice on screen has its row in the database now.
    void becomeStored(const vokString& invoiceNo);

    vokString m_dialogDate;
    vokString m_invoiceDate;
    vokString m_supplierNo;
    int m_isNewInvoice { 1 };
    vokLabel m_invoiceDateCaption;
    vokLabel m_invoiceDateLabel;
    vokLabel m_invoiceNoCaption;
    vokTextField m_invoiceNoField;
    vokLabel m_supplierInvoiceCaption;
    vokTextField m_supplierInvoiceField;
    vokSeparator m_separator;
    vokLabel m_grossCaption;
    vokLabel m_netCaption;
    vokLabel m_costCaption;
    vokLabel m_regularCaption;
    vokLabel m_plusCaption;
    vokLabel m_superCaption;
    vokLabel m_dieselCaption;
    vokTextField m_gradeFields[kGradeFieldCount];
    vokTable m_taxGrid;
    vokButton m_newButton;
    vokButton m_editButton;
    vokButton m_deleteButton;
    vokButton m_saveButton;
    vokButton m_cancelButton;
    int m_databaseFailure { 0 }; // the last failed save failed in the database
};
