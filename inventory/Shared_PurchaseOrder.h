#pragma once

// The purchase order screen: a vendor, lines added through the product picker, and Save, which
// stores the order as one unit under its number (the next "IDENTITYORDERNO" for a new order) and
// makes each line's price its product's last cost. An order can be viewed again, changed and
// saved, voided, and printed.

#include "framework/vokDialog.h"
#include "inventory/VendorBlock.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokSeparator.h"
#include "widgets/vokTextField.h"

class Shared_PurchaseOrder : public vokDialog {
public:
    static constexpr int kSaveCommand = 1;
    static constexpr int kDoneCommand = 2;
    static constexpr int kNewOrderCommand = 3;
    static constexpr int kViewOrderCommand = 4;
    static constexpr int kVoidOrderCommand = 5;
    static constexpr int kPrintCommand = 6;
    static constexpr int kAddItemCommand = 7;
    static constexpr int kDeleteItemCommand = 8;

    Shared_PurchaseOrder();
    ~Shared_PurchaseOrder() override;

    void buildUI(WindowEvent& event) override;
    // Closing offers to save changed lines; a save that fails keeps the screen open.
    bool canClose(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void setEditable(int flag);
    int saveOrder();
    int loadOrder(const vokString& number);
    void newOrder();
    int viewOrder();
    int voidOrder();
    int printOrder();
    void addItem();
    void deleteItem();

    vokTable& getGrid() { return m_grid; }
    vokButton& getButton(int command);
    VendorBlock& getVendorBlock() { return m_vendor; }
    vokTextField& getOrderNumberField() { return m_orderNumberField; }
    vokTextField& getOrderDateField() { return m_orderDateField; }
    const vokString& getOrderNumber() const { return m_orderNumber; }
    const vokString& getVendorNumber() const { return m_vendorNumber; }

private:
    void showVendor(const vokString& number);

    vokString m_orderNumber;
    vokString m_vendorNumber;
    // The number that a failed save of the new order on screen drew; its next save uses it.
    vokString m_pendingOrderNumber;
    vokLabel m_titleLabel;
    vokSeparator m_separator;
    vokLabel m_vendorHeading;
    vokLabel m_dateLabel;
    vokLabel m_numberLabel;
    VendorBlock m_vendor;
    vokTextField m_orderNumberField;
    vokTextField m_orderDateField;
    vokTable m_grid;
    vokButton m_saveButton;
    vokButton m_doneButton;
    vokButton m_newOrderButton;
    vokButton m_viewOrderButton;
    vokButton m_voidOrderButton;
    vokButton m_printButton;
    vokButton m_addItemButton;
    vokButton m_deleteItemButton;
};
