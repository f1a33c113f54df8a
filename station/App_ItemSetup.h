#pragma once

// Adds one store item under a department: its SKU, name, tax code, category, unit price and
// quantity on hand. OK checks the entries, gives the item the next item number and writes its
// inventory row (see addStoreItem), then closes; a refused or failed save says why and keeps
// the entries. addNewItem runs the dialog and hands the saved entries back.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class App_ItemSetup : public vokDialog {
public:
    App_ItemSetup();
    ~App_ItemSetup() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    // Changed since it was shown; its save is the default button.
    bool holdsUnsavedWork() override;

    // 1 with the new item's number and its entries (texts as typed, the choices' values) when
    // the run saved an item; 0 with the outputs untouched otherwise.
    int addNewItem(vokWindow* parent, const vokString& departmentNo, vokString& itemNo, vokString& sku,
        vokString& productName, vokString& taxCode, vokString& category, vokString& unitPrice, vokString& quantity);
    void save();
    void cancel();

    int isSaved() const { return m_saved; }
    vokString getItemNo() const { return m_itemNo; }
    vokTextField& getSkuField() { return m_skuField; }
    vokTextField& getNameField() { return m_nameField; }
    vokComboBox& getTaxCodeChoice() { return m_taxCodeChoice; }
    vokComboBox& getCategoryChoice() { return m_categoryChoice; }
    vokTextField& getUnitPriceField() { return m_unitPriceField; }
    vokTextField& getQuantityField() { return m_quantityField; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    vokString m_departmentNo;
    vokString m_itemNo;
    vokButton m_okButton;
    vokButton m_cancelButton;
    vokLabel m_skuCaption;
    vokLabel m_nameCaption;
    vokLabel m_taxCodeCaption;
    vokLabel m_categoryCaption;
    vokLabel m_unitPriceCaption;
    vokLabel m_quantityCaption;
    vokTextField m_skuField;
    vokTextField m_nameField;
    vokComboBox m_taxCodeChoice;
    vokComboBox m_categoryChoice;
    vokTextField m_unitPriceField;
    vokTextField m_quantityField;
    int m_saved { 0 };
};
