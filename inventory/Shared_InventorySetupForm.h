/*
 * Lays out the values of one INVENTORYINFO record as widgets that the form owns by value, so they
 * live and die with it. A record comes in through showRecord as an untyped pointer, and
 * readProduct takes the record to fill by reference. Between the two the form also has to carry
 * values that have no widget, because the list writes those columns on a save as well. The getters
 * hand out references into the form, which must not be used after it is destroyed.
 */
#pragma once

// The product form of the products setup: one product, new or existing, on two tabs, with its
// picture and the actions beside the fields (pictures, purchase history, barcode labels, package
// members, a new category, tax code or department). Save checks the entries and hands the product
// to the list, which writes it; the actions write only to the form's own controls, except the
// new category, which is added to its table at once.

#include "framework/vokActionHandler.h"
#include "framework/vokFormPanel.h"
#include "framework/vokListHandler.h"
#include "widgets/vokButton.h"
#include "widgets/vokCheckBox.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokPicture.h"
#include "widgets/vokTabbedPane.h"
#include "widgets/vokTextField.h"

// The name alone is enough here, since this header uses the type only by reference; code that
// reads or fills the record's members has to include common/INVENTORYINFO.h itself.
class INVENTORYINFO;

class Shared_InventorySetupForm : public vokFormPanel, public vokActionHandler, public vokListHandler {
public:
    // Each action has its own number, and the numbers need not be consecutive. As compile-time
    // constants they can serve as case labels, where two equal numbers would not compile. Nine
    // commands face seven button members: the taxable and customizable ones share their names with
    // check boxes instead.
    static constexpr int kSaveCommand = 1;
    static constexpr int kCancelCommand = 2;
    static constexpr int kPrintBarcodesCommand = 6;
    static constexpr int kPurchaseHistoryCommand = 7;
    static constexpr int kPackageItemsCommand = 9;
    static constexpr int kImportPictureCommand = 11;
    static constexpr int kTaxableCommand = 12;
    static constexpr int kCustomizableCommand = 13;
    static constexpr int kScanPictureCommand = 14;

    Shared_InventorySetupForm();
    ~Shared_InventorySetupForm() override;

    void clearForm() override;
    // The void pointer switches off type checking, so the caller must pass an INVENTORYINFO. The
    // list's editRecord offers the address of a local variable that is gone once it returns;
    // whatever is needed later has to be copied out during the call, not kept as a pointer.
    void showRecord(void* record) override;
    void actionPerformed(ActionEvent& event) override;
    void plusButtonPressed(vokComponent* source) override;
    void listNotification(vokComponent* source) override;
    void lookupButtonPressed(vokComponent* source) override;

    int saveForm();
    void assignPicture(int scan);
    void showPurchaseHistory();
    void printBarcodes();
    void showPackageItems();
    void addCategory();
    void addTaxCode();
    void chooseDepartment();

    vokTabbedPane& getTabs() { return m_tabs; }
    vokTextField& getSkuField() { return m_skuField; }
    vokTextField& getItemNameField() { return m_itemNameField; }
    vokTextField& getItemPriceField() { return m_itemPriceField; }
    vokTextField& getLastCostField() { return m_lastCostField; }
    vokTextField& getReturnPriceField() { return m_returnPriceField; }
    // Three fields stand behind this, so the index runs from 0 to 2; 3 would already lie past the
    // end of the array.
    vokTextField& getDiscountPriceField(int index);
    vokTextField& getInitialInventoryField() { return m_initialInventoryField; }
    vokTextField& getMinimumLevelField() { return m_minimumLevelField; }
    vokTextField& getMaximumLevelField() { return m_maximumLevelField; }
    vokTextField& getReorderLevelField() { return m_reorderLevelField; }
    vokTextField& getWeightField() { return m_weightField; }
    vokTextField& getStyleField() { return m_styleField; }
    vokTextField& getMakeField() { return m_makeField; }
    vokTextField& getLocationField() { return m_locationField; }
    vokTextField& getPictureFileField() { return m_pictureFileField; }
    vokTextField& getSizeField() { return m_sizeField; }
    vokTextField& getCommissionRateField() { return m_commissionRateField; }
    vokComboBox& getTaxCodeCombo() { return m_taxCodeCombo; }
    vokComboBox& getDepartmentCombo() { return m_departmentCombo; }
    vokComboBox& getCategoryCombo() { return m_categoryCombo; }
    vokComboBox& getCommissionMethodCombo() { return m_commissionMethodCombo; }
    vokCheckBox& getIsServiceBox() { return m_isServiceBox; }
    vokCheckBox& getPackageBox() { return m_packageBox; }
    vokCheckBox& getCommissionBox() { return m_commissionBox; }
    vokCheckBox& getTaxableBox() { return m_taxableBox; }
    vokCheckBox& getCustomizableBox() { return m_customizableBox; }
    vokPicture& getPicture() { return m_picture; }
    // Expects one of the command numbers above, not a position: the save button belongs to 1 and
    // the scan button to 14.
    vokButton& getButton(int command);
    const vokString& getLoadedItemNumber() const { return m_loadedItemNumber; }
    const vokString& getLoadedSku() const { return m_loadedSku; }

private:
    void buildPanel();
    void layoutPanel();
    bool checkEntries(const vokString& sku);
    void readProduct(INVENTORYINFO& product, const vokString& sku, bool byAmount);
    void layOutTabs();
    void layOutNameAndPriceTab();
    void layOutLevelsTab();
    void fillCategories();
    void fillDepartments();
    void fillTaxCodes();
    // The item number of the saved active product whose SKU the SKU field holds; false, after
    // the given warning when there is one, when none can be read.
    bool findSavedProduct(vokString& itemNumber, const vokString& warning);

    // Members are built in this order and destroyed in reverse, so the fields, boxes and buttons
    // below go before the panels, and the tabs go last. Moving a declaration changes that order.
    vokTabbedPane m_tabs;
    vokTablePanel m_firstTab;
    vokTablePanel m_secondTab;
    vokTablePanel m_descriptionPanel;
    vokTablePanel m_otherPanel;
    vokTablePanel m_picturePanel;
    vokTablePanel m_pricePanel;
    vokTablePanel m_commissionPanel;
    vokTablePanel m_levelsPanel;
    vokTablePanel m_makePanel;
    vokTablePanel m_buttonBar;

    vokLabel m_itemNameLabel;
    vokLabel m_taxCodeLabel;
    vokLabel m_locationLabel;
    vokLabel m_itemPriceLabel;
    vokLabel m_lastCostLabel;
    vokLabel m_returnPriceLabel;
    vokLabel m_discountPriceLabels[3];
    vokLabel m_commissionRateLabel;
    vokLabel m_commissionMethodLabel;
    vokLabel m_initialInventoryLabel;
    vokLabel m_minimumLevelLabel;
    vokLabel m_maximumLevelLabel;
    vokLabel m_reorderLevelLabel;
    vokLabel m_makeLabel;
    vokLabel m_styleLabel;
    vokLabel m_weightLabel;
    vokLabel m_sizeLabel;
    vokLabel m_skuLabel;
    vokLabel m_categoryLabel;
    vokLabel m_departmentLabel;

    vokString m_loadedItemNumber;
    vokString m_loadedSku;
    // These three values have no widget on the form, yet the list writes their columns on a save.
    // They must travel from the loaded record to the saved one, or saving an unrelated change
    // would overwrite the stock on hand, the last vendor and the sort order. For a new product the
    // list replaces the current inventory with the initial one.
    vokString m_keptCurrentInventory;
    vokString m_keptLastVendorNumber;
    vokString m_keptSortOrder;

    vokTextField m_initialInventoryField;
    vokTextField m_minimumLevelField;
    vokTextField m_maximumLevelField;
    vokTextField m_reorderLevelField;
    vokTextField m_lastCostField;
    vokTextField m_returnPriceField;
    vokTextField m_discountPriceFields[3];
    vokTextField m_itemPriceField;
    vokTextField m_weightField;
    vokTextField m_itemNameField;
    vokTextField m_skuField;
    vokTextField m_styleField;
    vokTextField m_makeField;
    vokTextField m_locationField;
    // A new product does not keep a name from here: the list replaces it with one built from the
    // new item number.
    vokTextField m_pictureFileField;
    vokTextField m_sizeField;
    vokComboBox m_taxCodeCombo;
    vokComboBox m_departmentCombo;
    vokComboBox m_categoryCombo;
    vokCheckBox m_isServiceBox;
    vokCheckBox m_packageBox;
    vokCheckBox m_commissionBox;
    vokTextField m_commissionRateField;
    vokComboBox m_commissionMethodCombo;
    vokCheckBox m_taxableBox;
    vokCheckBox m_customizableBox;
    vokPicture m_picture;
    vokButton m_importPictureButton;
    vokButton m_scanPictureButton;
    vokButton m_packageItemsButton;
    vokButton m_printBarcodesButton;
    vokButton m_purchaseHistoryButton;
    vokButton m_saveButton;
    vokButton m_cancelButton;
};
