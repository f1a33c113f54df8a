#pragma once

// The customer returns screen: a return is started for a customer chosen in the customer setup,
// optionally with the receipt number of the sale the goods come from (whose lines then give the
// returned lines their price, tax and discount), its lines are picked through the item entry
// dialog, and Save stores it as one unit and puts the goods back into stock. A stored return can
// be viewed again, changed and saved, printed and voided.

#include "framework/vokDialog.h"
#include "reports/vokTable.h"
#include "sales/Shared_InvoiceCustomerInfoPanel.h"
#include "sales/Shared_InvoiceHeaderPanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTabbedPane.h"
#include "widgets/vokTextField.h"

#include <utility>
#include <vector>

struct ReturnDocument;
struct ReturnLine;

class Shared_ReturnsInvoice : public vokDialog {
public:
    static constexpr int kSaveCommand = 1;
    static constexpr int kDoneCommand = 2;
    static constexpr int kNewCommand = 3;
    static constexpr int kViewCommand = 4;
    static constexpr int kVoidCommand = 5;
    static constexpr int kPrintCommand = 6;
    static constexpr int kAddItemCommand = 7;
    static constexpr int kDeleteItemCommand = 8;
    static constexpr int kEditItemCommand = 9;

    Shared_ReturnsInvoice();
    ~Shared_ReturnsInvoice() override;

    void buildUI(WindowEvent& event) override;
    // Offers to save changed lines; a save that fails keeps the window open.
    bool canClose(WindowEvent& event) override;
    // Saves and closes once the save succeeded.
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    void setEditMode(int flag);
    int newReturn();
    int viewReturn();
    int deleteItem();
    int printItems();

    int addItem();
    int editItem();
    void recalculateRows();
    int getTotals(double& total, double& zero, double& subtotal, double& tax, double& discount);

    int getNextReturnNumber(vokString& number);
    int saveReturn();
    int loadReturn(vokString number);
    int voidReturn();

    vokTable& getGrid() { return itemsTable; }
    vokButton& getButton(int command);
    vokTextField& getReceiptNumberField() { return receiptNumberField; }
    vokTabbedPane& getTabs() { return tabs; }
    Shared_InvoiceHeaderPanel& getHeaderPanel() { return headerPanel; }
    Shared_InvoiceCustomerInfoPanel& getCustomerPanel() { return customerPanel; }
    const vokString& getReturnNumber() const { return returnNumber; }
    const vokString& getCustomerNumber() const { return customerNumber; }

private:
    struct PickedLine;

    void showCustomer(const vokString& number);
    static const std::vector<std::pair<const char16_t*, vokString PickedLine::*>>& lineCells();
    PickedLine rowLine(int row);
    void applyReceipt(PickedLine& line);
    void setCurrentLine(const PickedLine& line);
    void appendStoredLine(const ReturnLine& line);
    void gridToDocument(ReturnDocument& document);
    // Recomputes the customer's stored balance; a failure is shown, the document stays saved.
    void recalculateBalance();

    vokString returnNumber;
    vokString customerNumber;
    double subtotal { 0.0 };
    double taxTotal { 0.0 };
    double discountTotal { 0.0 };
    double total { 0.0 };
    // The number that a failed save of the new return on screen drew; its next save uses it.
    vokString pendingNumber;
    vokLabel receiptLabel;
    vokTabbedPane tabs;
    Shared_InvoiceHeaderPanel headerPanel;
    Shared_InvoiceCustomerInfoPanel customerPanel;
    vokTable itemsTable;
    vokTextField receiptNumberField;
    vokButton newButton;
    vokButton viewButton;
    vokButton voidButton;
    vokButton addItemButton;
    vokButton deleteItemButton;
    vokButton editItemButton;
    vokButton printButton;
    vokButton saveButton;
    vokButton doneButton;
};
