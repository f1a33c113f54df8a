#pragma once

// The flow of the station's purchase invoice screens (fuel deliveries, store purchases), one
// invoice at a time: New Invoice starts one for the day panel's date, Edit Invoice chooses a
// stored one of any date, Delete Invoice removes the one on screen once confirmed. Save checks
// the vendor's invoice number and the screen's figures, asks a new invoice for its vendor and
// draws its number from the screen's counter, writes the invoice and closes; a failed save says
// why and keeps everything entered. An invoice open with changes typed keeps the window on Escape;
// the close box, New Invoice and Edit Invoice ask whether to save them first (Yes saves them, and
// a save that fails keeps them). Each screen lays out its figures and reads,
// checks, writes and deletes them.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

#include <span>
#include <vector>

class vokComponent;
class vokDatabase;
class vokTablePanel;

// What the screen's invoices have in common, as their tables hold it.
struct PurchaseInvoiceHeader {
    vokString invoiceNo; // identityinvoiceno
    vokString supplierNo; // identitysupplierno
    vokString supplierInvoiceNo; // supplier_invoiceno
    vokString date; // sdate
};

// A screen's dialog: its title and size, and the widths of its pane's columns and the heights
// of its rows.
struct PurchaseScreenWindow {
    const char16_t* title;
    int width;
    int height;
    std::span<const int> columnWidths;
    std::span<const int> rowHeights;
};

// A screen's invoices: their table (offered by Edit Invoice), the counter a new invoice's number
// comes from, the removal of a stored invoice with its rows (false when it failed), and the text
// and caption of the error box of a failed write.
struct PurchaseScreenInvoices {
    const char16_t* table;
    const char16_t* counter;
    bool (*remove)(vokDatabase* database, const vokString& invoiceNo);
    const char16_t* saveFailureText;
    const char16_t* saveFailureCaption;
};

struct PurchaseScreenDescription {
    PurchaseScreenWindow window;
    PurchaseScreenInvoices invoices;
};

class PurchaseInvoiceDialog : public vokDialog {
public:
    ~PurchaseInvoiceDialog() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    bool holdsUnsavedWork() override;

    void setDate(const vokString& date);
    // Enables or disables the figures, the vendor's invoice number and Save.
    void setEditable(int flag);
    void clearForm();
    void newInvoice();
    void editInvoice();
    void loadInvoice(const vokString& invoiceNo);
    // Whether the invoice on screen may give way to another: changes typed into it go only after
    // the close box's question, and Yes saves them first.
    bool mayLeaveInvoice();
    void deleteInvoice();
    // 1 when the invoice was written.
    int saveInvoice();
    void saveAndClose();

    vokString getDialogDate() const { return m_dialogDate; }
    vokString getInvoiceDate() const { return m_invoiceDate; }
    vokString getSupplierNo() const { return m_supplierNo; }
    int isNewInvoice() const { return m_isNewInvoice; }
    vokLabel& getInvoiceDateLabel() { return m_invoiceDateLabel; }
    vokTextField& getInvoiceNoField() { return m_invoiceNoField; }
    vokTextField& getSupplierInvoiceField() { return m_supplierInvoiceField; }
    vokButton& getNewButton() { return m_newButton; }
    vokButton& getEditButton() { return m_editButton; }
    vokButton& getDeleteButton() { return m_deleteButton; }
    vokButton& getSaveButton() { return m_saveButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

protected:
    // The description outlives the dialog: each screen's is a constant of its own.
    explicit PurchaseInvoiceDialog(const PurchaseScreenDescription& description);

    // Places the header's captions, fields and buttons with the screen's figures in the pane.
    virtual void layOut(vokTablePanel& pane) = 0;
    virtual void clearFigures() = 0;
    // Reads the stored invoice and shows its figures; false when it cannot be read.
    virtual bool readStored(const vokString& invoiceNo, PurchaseInvoiceHeader& header) = 0;
    // Takes the typed figures for the save; false, with the reason shown, when one is refused.
    virtual bool readFigures() = 0;
    // Writes the invoice with the figures read; false when the write failed.
    virtual bool writeInvoice(const PurchaseInvoiceHeader& header) = 0;
    // Around the removal of the stored invoice: what the screen shows of its rows lets go of them
    // first, and shows them again once a failed removal is shown. Nothing by default.
    virtual void releaseStored();
    virtual void restoreStored(const vokString& invoiceNo);

    // The figures' components, which setEditable enables with the header's.
    std::vector<vokComponent*> m_figureComponents; // not owned

    vokLabel m_invoiceDateCaption;
    vokLabel m_invoiceDateLabel;
    vokLabel m_invoiceNoCaption;
    vokTextField m_invoiceNoField;
    vokLabel m_supplierInvoiceCaption;
    vokTextField m_supplierInvoiceField;
    vokButton m_newButton;
    vokButton m_editButton;
    vokButton m_deleteButton;
    vokButton m_saveButton;
    vokButton m_cancelButton;

private:
    // The invoice on screen has its row in the database now.
    void becomeStored(const vokString& invoiceNo);

    const PurchaseScreenDescription& m_description;
    vokString m_dialogDate;
    vokString m_invoiceDate;
    vokString m_supplierNo;
    int m_isNewInvoice { 1 };
};
