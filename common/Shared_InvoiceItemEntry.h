#pragma once

// The product picker through which a document line is added or changed: the active products in a
// grid, narrowed to one stock category on request, a product picked by double click or by its
// typed SKU, and the quantity, price and discount percent as typed. The caller constructs it, may
// preset scancode, quantity, unitprice and discountpercent to show a line, shows it modally and,
// when accepted is 1, reads the result members. It writes nothing to the database. Once something
// is typed, Escape leaves it and the close box asks whether to add the line (as Add to Invoice).

#include "framework/vokDialog.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

#include <functional>

// What Add New Product opens over the picker: the products setup, which lies above this layer.
// The layer that holds it installs it at start-up; until then the button is disabled.
using ProductSetupOpener = std::function<void(vokWindow& parent)>;
void setProductSetupOpener(ProductSetupOpener opener);

class Shared_InvoiceItemEntry : public vokDialog, public vokMouseHandler {
public:
    static constexpr int kAddToInvoiceCommand = 1;
    static constexpr int kCancelCommand = 2;
    static constexpr int kSelectItemCommand = 3;
    static constexpr int kFilterCommand = 4;
    static constexpr int kAddNewProductCommand = 5;

    Shared_InvoiceItemEntry();
    ~Shared_InvoiceItemEntry() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

    void loadItems();
    void filterItems();
    void addToInvoice();
    void cancel();

    vokTable& getGrid() { return m_grid; }
    vokTextField& getSkuField() { return m_skuField; }
    vokTextField& getQuantityField() { return m_quantityField; }
    vokTextField& getPriceField() { return m_priceField; }
    vokTextField& getDiscountField() { return m_discountField; }
    vokComboBox& getCategoryCombo() { return m_categoryCombo; }
    vokButton& getAddToInvoiceButton() { return m_addToInvoiceButton; }
    vokButton& getCancelButton() { return m_cancelButton; }
    vokButton& getSelectItemButton() { return m_selectItemButton; }
    vokButton& getFilterButton() { return m_filterButton; }
    vokButton& getAddNewProductButton() { return m_addNewProductButton; }

    // The results, in this order.
    int accepted { 0 };
    vokString identityitemno;
    vokString identitydeptno;
    vokString identitycategoryno;
    vokString scancode;
    vokString quantity;
    vokString unitprice;
    vokString itemdescription;
    vokString identitysalestaxno;
    vokString taxpercent;
    vokString discountpercent;
    int isService { 0 };

private:
    void pickCurrentRow();
    void openProductSetup();
    void fillCategories();
    // Lists the active products, of the stock category of that number unless it is empty, in
    // description order.
    void showItems(const vokString& category);
    // False, after telling the user which entry is wrong, when a number is not a plain decimal
    // within its bounds.
    bool checkNumbers();

    vokLabel m_categoryLabel;
    vokLabel m_hintLabel;
    vokLabel m_selectedItemLabel;
    vokLabel m_skuLabel;
    vokLabel m_quantityLabel;
    vokLabel m_priceLabel;
    vokLabel m_discountLabel;
    vokTable m_grid;
    vokTextField m_skuField;
    vokTextField m_quantityField;
    vokTextField m_priceField;
    vokTextField m_discountField;
    vokComboBox m_categoryCombo;
    vokButton m_selectItemButton;
    vokButton m_filterButton;
    vokButton m_addNewProductButton;
    vokButton m_addToInvoiceButton;
    vokButton m_cancelButton;
};
