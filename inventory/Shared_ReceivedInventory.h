#pragma once

// The received inventory screen: a vendor, one line per product received through the product
// picker, and Save, which stores one received_inventory row per line, dated today, and closes the
// screen. The rows are the store's receiving record: no stock count or cost changes with them.

#include "framework/vokDialog.h"
#include "inventory/VendorBlock.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokSeparator.h"
#include "widgets/vokTextField.h"

class Shared_ReceivedInventory : public vokDialog {
public:
    static constexpr int kSaveCommand = 1;
    static constexpr int kCancelCommand = 2;
    static constexpr int kAddItemCommand = 7;
    static constexpr int kDeleteItemCommand = 8;
    static constexpr int kSelectVendorCommand = 9;

    Shared_ReceivedInventory();
    ~Shared_ReceivedInventory() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    // Lines or a vendor entered since it was shown; their save is Save's.
    bool holdsUnsavedWork() override;

    int saveItems();
    void saveAndClose();
    void selectVendor();
    void addItem();
    void deleteItem();

    vokTable& getGrid() { return m_grid; }
    vokButton& getButton(int command);
    VendorBlock& getVendorBlock() { return m_vendor; }
    const vokString& getVendorNumber() const { return m_vendorNumber; }
    int getResult() const { return m_result; }

private:
    vokString m_vendorNumber;
    vokTable m_grid;
    vokLabel m_titleLabel;
    vokSeparator m_separator;
    vokLabel m_vendorLabel;
    VendorBlock m_vendor;
    vokButton m_saveButton;
    vokButton m_cancelButton;
    vokButton m_addItemButton;
    vokButton m_deleteItemButton;
    vokButton m_selectVendorButton;
    int m_result { 0 };
};
