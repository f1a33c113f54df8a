/*
 * Edits one product on a form with two tabs. buildPanel creates the widgets and fills the lists;
 * clearForm and showRecord then set them for a new or an existing product, and saveForm checks the
 * entries, reads them into an INVENTORYINFO and gives it to the controller. m_loadedItemNumber and
 * m_loadedSku identify the product shown and are empty for a new one, while the m_kept members
 * carry values without a field from showRecord back to readProduct. Buttons arrive in
 * actionPerformed, the plus buttons of the lists in plusButtonPressed. History and package items
 * look the product up in the database by its SKU.
 */
#include "inventory/Shared_InventorySetupForm.h"

#include "common/FieldCheck.h"
#include "common/INVENTORYINFO.h"
#include "common/PictureStep.h"
#include "common/ProductCodes.h"
#include "common/Shared_ChoiceList.h"
#include "framework/FileHelpers.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokWindow.h"
#include "inventory/InventoryInternal.h"
#include "inventory/InventoryServices.h"
#include "inventory/ProductSetupRows.h"
#include "inventory/Shared_Category.h"
#include "inventory/Shared_DepartmentSetup.h"
#include "inventory/Shared_PackageItems.h"
#include "reports/vokMailingLabels.h"
#include "widgets/vokListFormControllerPanel.h"

#include <utility>
#include <vector>

using namespace inventory_internal;

namespace {

// These texts are both the entries of the commission method list and the keys that saveForm and
// showRecord compare or select by, so list and code must use the same constants.
constexpr char16_t kByAmount[] = u"By Amount";
constexpr char16_t kByPercent[] = u"By Percent";

void setUpLabel(vokLabel& label, const char16_t* text, int alignment)
{
    label.setText(text);
    label.setAlignment(alignment);
}

// Without a handler the command is ignored and the box reports nothing; its state is simply read
// when the form is saved.
void setUpBox(vokCheckBox& box, const char16_t* text, vokActionHandler* handler = nullptr, int command = 0)
{
    box.setText(text);
    if (handler) {
        box.setCommandId(command);
        box.setActionHandler(handler);
    }
}

}

Shared_InventorySetupForm::Shared_InventorySetupForm()
{
    buildPanel();
}

Shared_InventorySetupForm::~Shared_InventorySetupForm() = default;

vokTextField& Shared_InventorySetupForm::getDiscountPriceField(int index)
{
    // Indexes run from 1 to 3 and others are clamped: 0 gives the first field, 2 gives array index
    // 1, and 7 gives array index 2, so the access stays inside the array.
    return m_discountPriceFields[index < 1 ? 0 : (index > 3 ? 2 : index - 1)];
}

vokButton& Shared_InventorySetupForm::getButton(int command)
{
    switch (command) {
    case kSaveCommand:
        return m_saveButton;
    case kPrintBarcodesCommand:
        return m_printBarcodesButton;
    case kPurchaseHistoryCommand:
        return m_purchaseHistoryButton;
    case kPackageItemsCommand:
        return m_packageItemsButton;
    case kImportPictureCommand:
        return m_importPictureButton;
    case kScanPictureCommand:
        return m_scanPictureButton;
    default:
        // Any command not listed gets the Cancel button, kCancelCommand included.
        return m_cancelButton;
    }
}

void Shared_InventorySetupForm::buildPanel()
{
    setUpButton(m_packageItemsButton, this, u"LBL_Package_Items", kPackageItemsCommand, u"\\button_packageitems.gif");
    setUpButton(m_importPictureButton, this, u"LBL_Import_Picture_File", kImportPictureCommand,
        u"\\button_importpicture.gif");
    setUpButton(m_scanPictureButton, this, u"LBL_Scan_Picture", kScanPictureCommand, u"\\button_scanpicture.gif");
    setUpButton(m_purchaseHistoryButton, this, u"LBL_Show_Purchase_History", kPurchaseHistoryCommand,
        u"\\button_report.gif");
    setUpButton(m_printBarcodesButton, this, u"LBL_Print_Barcodes", kPrintBarcodesCommand, u"\\button_barcode.gif");
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_save.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");
    setUpBox(m_packageBox, u"LBL_Setup_As_a_Package");
    setUpBox(m_taxableBox, u"LBL_Taxable", this, kTaxableCommand);
    setUpBox(m_customizableBox, u"LBL_Is_Customizable", this, kCustomizableCommand);
    setUpBox(m_isServiceBox, u"LBL_Is_Service");
    setUpBox(m_commissionBox, u"LBL_Calculate_Commission");

    // Every edition of the product family lays the form out alike.
    layoutPanel();

    // The tax code list offers its plus button only where the tax codes setup can be opened.
    m_taxCodeCombo.setAddButton(taxCodeSetupRunner() ? 1 : 0);
    m_departmentCombo.setAddButton(1);
    m_categoryCombo.setAddButton(1);
    // The form becomes the handler of the three lists that have a plus button, so their presses
    // reach plusButtonPressed. The commission method list is left out because its two entries are
    // fixed.
    for (vokComboBox* combo : { &m_taxCodeCombo, &m_departmentCombo, &m_categoryCombo })
        combo->setListHandler(this);

    m_commissionMethodCombo.removeAllItems();
    m_commissionMethodCombo.addItem(kByPercent, vokString(), 1);
    m_commissionMethodCombo.addItem(kByAmount, vokString(), 1);
    fillCategories();
    fillDepartments();
    fillTaxCodes();

    // The file name is not typed by the user. showRecord fills the field, takePicture receives it,
    // and readProduct takes the name from it when the product is saved.
    m_pictureFileField.setEnabled(0);
    m_loadedItemNumber = vokString();
    m_loadedSku = vokString();
    for (vokTextField* field : { &m_initialInventoryField, &m_minimumLevelField, &m_maximumLevelField,
             &m_reorderLevelField, &m_lastCostField, &m_returnPriceField, &m_discountPriceFields[0],
             &m_discountPriceFields[1], &m_discountPriceFields[2], &m_itemPriceField, &m_weightField })
        field->setNumericMode(2);
    // Off until showRecord turns it on for an existing product when a scanner is available.
    m_scanPictureButton.setEnabled(0);
}

void Shared_InventorySetupForm::layoutPanel()
{
    layOutTabs();
    layOutNameAndPriceTab();
    layOutLevelsTab();
    // The buttons stand in columns 0, 2, 4 and 6. Columns 1 and 5 are gaps of 5, and the
    // stretching column 3 parts the history and barcode buttons from Save and Cancel.
    addTracks(m_buttonBar, { 200, 5, 150, kFillSize, 120, 5, 120 }, { kFillSize });
    m_buttonBar.add(&m_purchaseHistoryButton, 0, 0, 1, 1, 0);
    m_buttonBar.add(&m_printBarcodesButton, 2, 0, 1, 1, 0);
    m_buttonBar.add(&m_saveButton, 4, 0, 1, 1, 0);
    m_buttonBar.add(&m_cancelButton, 6, 0, 1, 1, 0);
}

// The two tabs over the button bar, and the groups that each tab holds.
void Shared_InventorySetupForm::layOutTabs()
{
    setInsets(0, 0, 0, 0);
    addTracks(*this, { kFillSize }, { kFillSize, 10, 30 });
    add(&m_tabs, 0, 0, 1, 1, 0);
    add(&m_buttonBar, 0, 2, 1, 1, 0);
    m_tabs.addTab(u"Product Name and Price Info", 1, &m_firstTab, 0, vokString());
    m_tabs.addTab(u"Inventory Levels and Other Info", 2, &m_secondTab, 0, vokString());

    // Columns 1 and 3 and row 1 are gaps of 10. Column 2 is shared: in the upper row the
    // description spans columns 0 to 2, in the lower row the price group spans columns 2 to 4.
    // Changing its width therefore moves the edges of both groups.
    addTracks(m_firstTab, { kFillSize, 10, 100, 10, 200 }, { kFillSize, 10, kFillSize });
    m_firstTab.add(&m_descriptionPanel, 0, 0, 3, 1, 0);
    m_firstTab.add(&m_picturePanel, 4, 0, 1, 1, 0);
    m_firstTab.add(&m_otherPanel, 0, 2, 1, 1, 0);
    m_firstTab.add(&m_pricePanel, 2, 2, 3, 1, 0);

    addTracks(m_secondTab, { kFillSize, 10, kFillSize }, { kFillSize, 10, kFillSize });
    m_secondTab.add(&m_levelsPanel, 0, 0, 3, 1, 0);
    m_secondTab.add(&m_makePanel, 0, 2, 1, 1, 0);
    m_secondTab.add(&m_commissionPanel, 2, 2, 1, 1, 0);
}

void Shared_InventorySetupForm::layOutNameAndPriceTab()
{
    int rowHeight = theApplication.getRowHeight();
    m_descriptionPanel.setTitle(u"Item Description");
    addTracks(m_descriptionPanel, { 140, kFillSize }, { rowHeight, rowHeight, rowHeight, rowHeight, rowHeight, rowHeight, rowHeight });
    setUpLabel(m_skuLabel, u"LBL_Barcode(UPCA CODE):", kRight);
    setUpLabel(m_itemNameLabel, u"LBL_Item_Name:", kRight);
    m_descriptionPanel.add(&m_skuLabel, 0, 0, 1, 1, 0);
    m_descriptionPanel.add(&m_skuField, 1, 0, 1, 1, 0);
    m_descriptionPanel.add(&m_itemNameLabel, 0, 1, 1, 1, 0);
    m_descriptionPanel.add(&m_itemNameField, 1, 1, 1, 1, 0);
    m_descriptionPanel.add(&m_packageBox, 1, 3, 1, 1, 0);
    m_descriptionPanel.add(&m_packageItemsButton, 1, 4, 1, 1, 0);

    // The department list stands in the row the other information leaves free, so that a
    // product's department can be chosen here.
    m_otherPanel.setTitle(u"Other Information");
    addTracks(m_otherPanel, { 120, kFillSize }, { rowHeight, rowHeight, rowHeight, rowHeight, rowHeight, rowHeight, rowHeight });
    setUpLabel(m_taxCodeLabel, u"LBL_Tax_Code:", kRight);
    setUpLabel(m_categoryLabel, u"LBL_Category:", kRight);
    setUpLabel(m_departmentLabel, u"LBL_Department:", kRight);
    setUpLabel(m_locationLabel, u"LBL_Location:", kRight);
    m_otherPanel.add(&m_taxableBox, 1, 0, 1, 1, 0);
    m_otherPanel.add(&m_taxCodeLabel, 0, 1, 1, 1, 0);
    m_otherPanel.add(&m_taxCodeCombo, 1, 1, 1, 1, 0);
    m_otherPanel.add(&m_categoryLabel, 0, 2, 1, 1, 0);
    m_otherPanel.add(&m_categoryCombo, 1, 2, 1, 1, 0);
    m_otherPanel.add(&m_departmentLabel, 0, 3, 1, 1, 0);
    m_otherPanel.add(&m_departmentCombo, 1, 3, 1, 1, 0);
    m_otherPanel.add(&m_locationLabel, 0, 4, 1, 1, 0);
    m_otherPanel.add(&m_locationField, 1, 4, 1, 1, 0);
    m_otherPanel.add(&m_customizableBox, 1, 5, 1, 1, 0);
    m_otherPanel.add(&m_isServiceBox, 1, 6, 1, 1, 0);

    addTracks(m_picturePanel, { kFillSize }, { kFillSize, 2, 25, 2, 25 });
    m_picturePanel.add(&m_picture, 0, 0, 1, 1, 0);
    m_picturePanel.add(&m_importPictureButton, 0, 2, 1, 1, 0);
    m_picturePanel.add(&m_scanPictureButton, 0, 4, 1, 1, 0);

    m_pricePanel.setTitle(u"Item Price");
    addTracks(m_pricePanel, { kFillSize, 150, 30, 150, kFillSize },
        { kFillSize, rowHeight, rowHeight, rowHeight, rowHeight, rowHeight, rowHeight, kFillSize });
    setUpLabel(m_itemPriceLabel, u"LBL_Item_Price:", kLeft);
    setUpLabel(m_lastCostLabel, u"LBL_Last_Cost:", kLeft);
    setUpLabel(m_returnPriceLabel, u"LBL_Return_Price:", kLeft);
    setUpLabel(m_discountPriceLabels[0], u"LBL_Discount_Price_1:", kLeft);
    setUpLabel(m_discountPriceLabels[1], u"LBL_Discount_Price_2:", kLeft);
    setUpLabel(m_discountPriceLabels[2], u"LBL_Discount_Price_3:", kLeft);
    vokLabel* leftLabels[] = { &m_itemPriceLabel, &m_lastCostLabel, &m_returnPriceLabel };
    vokTextField* leftFields[] = { &m_itemPriceField, &m_lastCostField, &m_returnPriceField };
    // Each pass fills two rows, a label above its field: index 0 takes rows 1 and 2, index 1 rows
    // 3 and 4, index 2 rows 5 and 6. Column 1 gets the item price, last cost and return price,
    // column 3 the discount prices, so the arrays must keep the same length and order.
    for (int index = 0; index < 3; ++index) {
        m_pricePanel.add(leftLabels[index], 1, 1 + 2 * index, 1, 1, 0);
        m_pricePanel.add(leftFields[index], 1, 2 + 2 * index, 1, 1, 0);
        m_pricePanel.add(&m_discountPriceLabels[index], 3, 1 + 2 * index, 1, 1, 0);
        m_pricePanel.add(&m_discountPriceFields[index], 3, 2 + 2 * index, 1, 1, 0);
    }
}

void Shared_InventorySetupForm::layOutLevelsTab()
{
    int rowHeight = theApplication.getRowHeight();
    m_commissionPanel.setTitle(u"Commission Settings");
    addTracks(m_commissionPanel, { kFillSize, 140, 150, kFillSize, 20 }, { kFillSize, rowHeight, rowHeight, rowHeight, kFillSize });
    setUpLabel(m_commissionRateLabel, u"LBL_Commission_Rate:", kRight);
    setUpLabel(m_commissionMethodLabel, u"LBL_Commission_Method:", kRight);
    m_commissionPanel.add(&m_commissionBox, 2, 1, 2, 1, 0);
    m_commissionPanel.add(&m_commissionRateLabel, 1, 2, 1, 1, 0);
    m_commissionPanel.add(&m_commissionRateField, 2, 2, 1, 1, 0);
    m_commissionPanel.add(&m_commissionMethodLabel, 1, 3, 1, 1, 0);
    m_commissionPanel.add(&m_commissionMethodCombo, 2, 3, 1, 1, 0);

    m_levelsPanel.setTitle(u"Inventory Levels");
    addTracks(m_levelsPanel, { kFillSize, 150, 30, 150, kFillSize }, { kFillSize, rowHeight, rowHeight, rowHeight, rowHeight, kFillSize });
    setUpLabel(m_initialInventoryLabel, u"LBL_Initial_Inventory:", kLeft);
    setUpLabel(m_minimumLevelLabel, u"LBL_Minimum_Level:", kLeft);
    setUpLabel(m_maximumLevelLabel, u"LBL_Maximum_Level:", kLeft);
    setUpLabel(m_reorderLevelLabel, u"LBL_Re_order_Level:", kLeft);
    m_levelsPanel.add(&m_initialInventoryLabel, 1, 1, 1, 1, 0);
    m_levelsPanel.add(&m_initialInventoryField, 1, 2, 1, 1, 0);
    m_levelsPanel.add(&m_minimumLevelLabel, 1, 3, 1, 1, 0);
    m_levelsPanel.add(&m_minimumLevelField, 1, 4, 1, 1, 0);
    m_levelsPanel.add(&m_maximumLevelLabel, 3, 1, 1, 1, 0);
    m_levelsPanel.add(&m_maximumLevelField, 3, 2, 1, 1, 0);
    m_levelsPanel.add(&m_reorderLevelLabel, 3, 3, 1, 1, 0);
    m_levelsPanel.add(&m_reorderLevelField, 3, 4, 1, 1, 0);

    m_makePanel.setTitle(u"Make, Style, Weight, and Size");
    addTracks(m_makePanel, { kFillSize, 150, 20 }, { kFillSize, rowHeight, rowHeight, rowHeight, rowHeight, kFillSize });
    setUpLabel(m_makeLabel, u"LBL_Make: ", kRight);
    setUpLabel(m_styleLabel, u"LBL_Style: ", kRight);
    setUpLabel(m_weightLabel, u"LBL_Weight: ", kRight);
    setUpLabel(m_sizeLabel, u"LBL_Size: ", kRight);
    vokLabel* makeLabels[] = { &m_makeLabel, &m_styleLabel, &m_weightLabel, &m_sizeLabel };
    vokTextField* makeFields[] = { &m_makeField, &m_styleField, &m_weightField, &m_sizeField };
    // Row 0 is the stretching margin, so index 0 lands in row 1 and index 3 in row 4. Labels and
    // fields are paired by position, so both arrays have to be changed together.
    for (int index = 0; index < 4; ++index) {
        m_makePanel.add(makeLabels[index], 0, 1 + index, 1, 1, 0);
        m_makePanel.add(makeFields[index], 1, 1 + index, 1, 1, 0);
    }
}

// The table also holds the BANK and PAIDOUT categories, so the list is narrowed to type STOCK.
void Shared_InventorySetupForm::fillCategories()
{
    fillComboFromTable(m_categoryCombo, u"categories", u"categoryname", u"identitycategoryno", Trim::Yes, u"categorytype",
        u"STOCK");
}

void Shared_InventorySetupForm::fillDepartments()
{
    fillComboFromTable(m_departmentCombo, u"department", u"deptdescription", u"identitydeptno", Trim::Yes);
}

void Shared_InventorySetupForm::fillTaxCodes()
{
    fillComboFromTable(m_taxCodeCombo, u"taxcodes", u"taxname", u"identitysalestaxno", Trim::No);
}

// Prepares the form for a new product. With the loaded number empty the picture commands refuse to
// work, and with the loaded SKU empty saveForm looks up whatever SKU is typed.
void Shared_InventorySetupForm::clearForm()
{
    m_picture.setImage(vokString(), 0);
    for (vokTextField* field : { &m_initialInventoryField, &m_minimumLevelField, &m_maximumLevelField,
             &m_reorderLevelField, &m_lastCostField, &m_returnPriceField, &m_discountPriceFields[0],
             &m_discountPriceFields[1], &m_discountPriceFields[2], &m_itemPriceField, &m_weightField,
             &m_itemNameField, &m_skuField, &m_styleField, &m_makeField, &m_locationField, &m_pictureFileField,
             &m_sizeField, &m_commissionRateField })
        field->setText(vokString());
    // Index -1 leaves a list without a selection. For the commission method this ends up as
    // percent, since saveForm asks only whether By Amount is selected.
    for (vokComboBox* combo : { &m_commissionMethodCombo, &m_taxCodeCombo, &m_departmentCombo, &m_categoryCombo })
        combo->selectIndex(-1);
    for (vokCheckBox* box : { &m_isServiceBox, &m_packageBox, &m_commissionBox, &m_customizableBox })
        box->setChecked(0);
    // The one box that starts checked: a new product counts as taxable until the user says
    // otherwise.
    m_taxableBox.setChecked(1);
    m_loadedItemNumber = vokString();
    m_loadedSku = vokString();
    // Emptied so that a new product cannot take over the stock, vendor or sort order of the
    // product shown before.
    m_keptCurrentInventory = vokString();
    m_keptLastVendorNumber = vokString();
    m_keptSortOrder = vokString();
    m_skuField.setEnabled(1);
    // These buttons start off for a new product, and showRecord turns them on again. The package
    // items button is not switched here, because showPackageItems checks for itself whether the
    // product was saved.
    for (vokButton* button : { &m_importPictureButton, &m_scanPictureButton, &m_printBarcodesButton, &m_purchaseHistoryButton })
        button->setEnabled(0);
}

void Shared_InventorySetupForm::showRecord(void* record)
{
    // The pointer carries no type, so the caller must pass an INVENTORYINFO; null leaves the form
    // unchanged.
    auto* product = static_cast<INVENTORYINFO*>(record);
    if (!product)
        return;
    m_pictureFileField.setText(product->pictureFile);
    m_picture.setImage(product->pictureFile, 0);
    m_skuField.setText(product->sku);
    m_itemNameField.setText(product->itemName);
    m_makeField.setText(product->make);
    m_styleField.setText(product->style);
    m_weightField.setText(product->weight);
    m_sizeField.setText(product->size);
    m_locationField.setText(product->location);
    m_commissionRateField.setText(product->commissionRate);
    m_itemPriceField.setText(product->unitPrice);
    m_lastCostField.setText(product->lastCost);
    m_returnPriceField.setText(product->returnPrice);
    m_discountPriceFields[0].setText(product->discountPrice1);
    m_discountPriceFields[1].setText(product->discountPrice2);
    m_discountPriceFields[2].setText(product->discountPrice3);
    m_initialInventoryField.setText(product->initialInventory);
    m_minimumLevelField.setText(product->minimumQuantity);
    m_maximumLevelField.setText(product->maximumQuantity);
    m_reorderLevelField.setText(product->reorderLevel);
    m_isServiceBox.setChecked(product->isService);
    m_packageBox.setChecked(product->isPackage);
    m_taxableBox.setChecked(product->taxable);
    m_commissionBox.setChecked(product->commissionable);
    m_customizableBox.setChecked(product->allowModifiers);
    // A number that no active entry carries shows no selection and is saved as none: never as
    // the value of a product shown before.
    for (auto [combo, value] : { std::pair { &m_taxCodeCombo, product->salesTaxCode },
             std::pair { &m_departmentCombo, product->departmentNumber },
             std::pair { &m_categoryCombo, product->categoryNumber } }) {
        if (combo->selectValue(value) != 1)
            combo->selectIndex(-1);
    }
    // A stored A selects By Amount; P, an empty value or anything else selects By Percent.
    m_commissionMethodCombo.selectText(product->commissionMethod.equals(u"A") ? kByAmount : kByPercent);
    // Matches the text of the SKU field, so saving the product under its own SKU skips the lookup
    // that would find this very product and report it as a duplicate.
    m_loadedSku = product->sku;
    m_loadedItemNumber = product->itemNumber;
    // The form has no fields for the next three values. They are kept here and put back by
    // readProduct; otherwise the record handed to the save would carry them empty.
    m_keptCurrentInventory = product->currentInventory;
    m_keptLastVendorNumber = product->lastVendorNumber;
    m_keptSortOrder = product->sortOrder;
    // The SKU can be typed only for a new product; clearForm opens the field again.
    m_skuField.setEnabled(0);
    for (vokButton* button : { &m_importPictureButton, &m_printBarcodesButton, &m_purchaseHistoryButton })
        button->setEnabled(1);
    // The scanner is asked for each time a product is shown, so the button follows what is
    // available at that moment.
    m_scanPictureButton.setEnabled(pictureScanner() ? 1 : 0);
}

// The typed entries checked before a save, in the order the user sees them: false with the
// first failure shown.
bool Shared_InventorySetupForm::checkEntries(const vokString& sku)
{
    if (isShippingCode(sku)) {
        showWarning(u"SHIPPING is a reserved SKU name", u"Error", 0);
        return false;
    }
    if (sku.length() == 0) {
        showWarning(u"Please enter a Barcode(SKU)", u"Error", 0);
        return false;
    }
    if (m_itemNameField.getText().trim().length() == 0) {
        showWarning(u"Please enter an item name", u"Error", 0);
        return false;
    }
    // This test asks only that something was entered; whether it is a proper amount is judged by
    // the Money rule below.
    if (m_itemPriceField.getText().length() == 0) {
        showWarning(u"Please enter the item unit price", u"Error", 0);
        return false;
    }
    // Ties each rule to its field. The loop stops at the first failure, so the order of the
    // entries decides which message the user sees. The captions are the same keys as on the
    // labels, so an added or renamed label needs the same change here.
    const std::pair<FieldRule, vokTextField*> typed[] = {
        { FieldRule(captionFieldName(u"LBL_Item_Price:"), FieldKind::Money), &m_itemPriceField },
        { FieldRule(captionFieldName(u"LBL_Last_Cost:"), FieldKind::Money), &m_lastCostField },
        { FieldRule(captionFieldName(u"LBL_Return_Price:"), FieldKind::Money), &m_returnPriceField },
        { FieldRule(captionFieldName(u"LBL_Discount_Price_1:"), FieldKind::Money), &m_discountPriceFields[0] },
        { FieldRule(captionFieldName(u"LBL_Discount_Price_2:"), FieldKind::Money), &m_discountPriceFields[1] },
        { FieldRule(captionFieldName(u"LBL_Discount_Price_3:"), FieldKind::Money), &m_discountPriceFields[2] },
        { FieldRule(captionFieldName(u"LBL_Commission_Rate:"), FieldKind::Rate), &m_commissionRateField },
        { FieldRule(captionFieldName(u"LBL_Initial_Inventory:"), FieldKind::Quantity), &m_initialInventoryField },
        { FieldRule(captionFieldName(u"LBL_Minimum_Level:"), FieldKind::Quantity), &m_minimumLevelField },
        { FieldRule(captionFieldName(u"LBL_Maximum_Level:"), FieldKind::Quantity), &m_maximumLevelField },
        { FieldRule(captionFieldName(u"LBL_Re_order_Level:"), FieldKind::Quantity), &m_reorderLevelField },
    };
    for (const auto& [rule, field] : typed) {
        FieldFailure failure;
        if (!checkField(rule, field->getText(), failure)) {
            showFieldFailure(*this, failure);
            return false;
        }
    }
    // These entries must also fit their columns in table inventory. The commission rate stands in
    // both tables, so it has to pass the Rate rule first and the column check afterwards.
    const TypedText texts[] = {
        { u"scancode", sku, u"LBL_Barcode(UPCA CODE):" },
        { u"itemdescription", m_itemNameField.getText(), u"LBL_Item_Name:" },
        { u"location", m_locationField.getText(), u"LBL_Location:" },
        { u"make", m_makeField.getText(), u"LBL_Make:" },
        { u"style", m_styleField.getText(), u"LBL_Style:" },
        { u"weight", m_weightField.getText(), u"LBL_Weight:" },
        { u"itemsize", m_sizeField.getText(), u"LBL_Size:" },
        { u"commissionrate", m_commissionRateField.getText(), u"LBL_Commission_Rate:" },
    };
    if (FieldFailure failure; !typedTextsFit(theApplication.getDatabase(), u"inventory", texts, failure)) {
        showFieldFailure(*this, failure);
        return false;
    }
    return true;
}

// The product as the form shows it, with what the form keeps of the product it loaded.
void Shared_InventorySetupForm::readProduct(INVENTORYINFO& product, const vokString& sku, bool byAmount)
{
    // The SKU and the commission method are handed in by saveForm, so the record carries the same
    // values that were checked there.
    product.sku = sku;
    product.itemName = m_itemNameField.getText();
    product.isService = m_isServiceBox.isChecked();
    product.isPackage = m_packageBox.isChecked();
    product.taxable = m_taxableBox.isChecked();
    product.commissionable = m_commissionBox.isChecked();
    product.allowModifiers = m_customizableBox.isChecked();
    product.make = m_makeField.getText();
    product.style = m_styleField.getText();
    product.weight = m_weightField.getText();
    product.size = m_sizeField.getText();
    product.location = m_locationField.getText();
    product.salesTaxCode = m_taxCodeCombo.getSelectedValue();
    product.departmentNumber = m_departmentCombo.getSelectedValue();
    product.categoryNumber = m_categoryCombo.getSelectedValue();
    product.commissionRate = m_commissionRateField.getText();
    product.commissionMethod = byAmount ? vokString(u"A") : vokString(u"P");
    product.unitPrice = m_itemPriceField.getText();
    product.lastCost = m_lastCostField.getText();
    product.returnPrice = m_returnPriceField.getText();
    product.discountPrice1 = m_discountPriceFields[0].getText();
    product.discountPrice2 = m_discountPriceFields[1].getText();
    product.discountPrice3 = m_discountPriceFields[2].getText();
    product.initialInventory = m_initialInventoryField.getText();
    product.maximumQuantity = m_maximumLevelField.getText();
    product.minimumQuantity = m_minimumLevelField.getText();
    product.reorderLevel = m_reorderLevelField.getText();
    product.pictureFile = m_pictureFileField.getText();
    // From here on come the values that the form remembers instead of showing. The item number is
    // empty for a new product and the loaded one for an existing product.
    product.itemNumber = m_loadedItemNumber;
    product.currentInventory = m_keptCurrentInventory;
    product.lastVendorNumber = m_keptLastVendorNumber;
    product.sortOrder = m_keptSortOrder;
}

// Works from the cheap checks to the costly ones: single entries first, then the commission
// against the price, then the SKU lookup in the database, and last the hand-over. A failed check
// returns 0 with its message shown and the entries still in the form. Otherwise the controller's
// answer is returned, and going back to the list is left to actionPerformed.
int Shared_InventorySetupForm::saveForm()
{
    vokString sku = m_skuField.getText();
    if (!checkEntries(sku))
        return 0;
    bool byAmount = m_commissionMethodCombo.getSelectedText().equals(kByAmount);
    // The rate matters only when commission is calculated at all, so an unchecked box skips the
    // comparison. Both numbers are converted after checkEntries has passed their texts.
    if (m_commissionBox.isChecked()) {
        double price = m_itemPriceField.getText().toDouble();
        double rate = m_commissionRateField.getText().toDouble();
        // By percent, a rate of 15 on a price of 40 gives 15 * 40 / 100 = 6 and passes. By amount
        // the rate is the commission itself, so 45 on a price of 40 is refused, while 40 passes
        // because only a greater value fails.
        double commission = byAmount ? rate : rate * price / 100;
        if (commission > price) {
            showError(u"The resulting commission amount is greater than the item price.", u"Invalid commission rate", 0);
            return 0;
        }
    }
    // An unchanged SKU needs no lookup, as it would find the product being edited. For a new
    // product m_loadedSku is empty and checkEntries has already refused an empty SKU, so the
    // lookup takes place.
    if (sku.compare(m_loadedSku) != 0) {
        vokString other;
        if (findActiveProductBySku(theApplication.getDatabase(), sku, other) == RowLookup::Found) {
            showWarning(u"The Barcode(SKU) you have entered is already used for another item, please enter a different one.",
                u"Error", 0);
            return 0;
        }
    }

    INVENTORYINFO product;
    readProduct(product, sku, byAmount);
    vokListFormControllerPanel* controller = getControllerPanel();
    // Without a controller nothing can be stored, which counts as a failed save.
    return controller ? controller->saveRecord(&product) : 0;
}

void Shared_InventorySetupForm::actionPerformed(ActionEvent& event)
{
    vokListFormControllerPanel* controller = getControllerPanel();
    // Senders are told apart by component id. The taxable and customizable boxes report here as
    // well but match no branch; their state is read at the save.
    int source = event.secondId;
    if (source == m_saveButton.getId()) {
        // The list returns only after a successful save; on any other answer the form stays open
        // so that the user can correct the entries.
        if (saveForm() == 1 && controller)
            controller->showListView();
    } else if (source == m_cancelButton.getId()) {
        if (controller)
            controller->showListView();
    } else if (source == m_printBarcodesButton.getId()) {
        printBarcodes();
    } else if (source == m_purchaseHistoryButton.getId()) {
        showPurchaseHistory();
    } else if (source == m_packageItemsButton.getId()) {
        showPackageItems();
    } else if (source == m_importPictureButton.getId()) {
        assignPicture(0);
    } else if (source == m_scanPictureButton.getId()) {
        assignPicture(1);
    }
}

void Shared_InventorySetupForm::plusButtonPressed(vokComponent* source)
{
    // The source is compared by address with the three lists registered in buildPanel; any other
    // component is ignored.
    if (source == &m_taxCodeCombo)
        addTaxCode();
    else if (source == &m_categoryCombo)
        addCategory();
    else if (source == &m_departmentCombo)
        chooseDepartment();
}

// A notice from a list needs no reaction, because the selections are read when the form is saved.
void Shared_InventorySetupForm::listNotification(vokComponent*)
{
}

void Shared_InventorySetupForm::lookupButtonPressed(vokComponent*)
{
}

void Shared_InventorySetupForm::assignPicture(int scan)
{
    // The picture's name is built from the item number, so a product without one has to be saved
    // first. The loaded number is empty after clearForm, which leads to this message.
    if (m_loadedItemNumber.toInt() <= 0) {
        showInfo(u"Please select an existing item first!", u"Cannot assign a picture to unsaved items", 0);
        return;
    }
    // A scan value of 0 takes a file and any other value the scanner. Item number 57 gives the
    // picture the name prod57.
    takePicture(*this, scan == 0 ? PictureSource::File : PictureSource::Scanner, vokString(u"prod") + m_loadedItemNumber,
        pictureScanner(), m_picture, m_pictureFileField);
}

// Looks up the SKU in the field among the active products and hands back the item number. False
// covers a missing product and a failed lookup alike, and an empty warning keeps the method silent
// in both cases.
bool Shared_InventorySetupForm::findSavedProduct(vokString& itemNumber, const vokString& warning)
{
    if (findActiveProductBySku(theApplication.getDatabase(), m_skuField.getText(), itemNumber) != RowLookup::Found) {
        if (warning.length() > 0)
            showWarning(warning, vokString(), 0);
        return false;
    }
    return true;
}

void Shared_InventorySetupForm::showPurchaseHistory()
{
    if (m_skuField.getText().length() == 0) {
        showWarning(u"Please select the item for which you would like to view the history.", vokString(), 0);
        return;
    }
    // The number comes from a fresh lookup by SKU and not from m_loadedItemNumber, so the history
    // belongs to the product that the database holds under the SKU in the field.
    vokString itemNumber;
    if (!findSavedProduct(itemNumber, u"Unable to retrieve the current item history"))
        return;
    Shared_ChoiceList history;
    history.setTitle(vokString(u"Received Purchases of item: ") + m_skuField.getText());
    history.setTableName(u"received_inventory");
    history.addGridColumn(u"identityorderno", u"Order#", 100, kTextColumn);
    history.addGridColumn(u"sdate", u"Date", 100, kTextColumn);
    history.addGridColumn(u"quantity", u"Received\nQuantity", 100, kTextColumn);
    // Together the filters leave the rows of this item that have a received quantity above 0 and
    // are not marked inactive.
    history.addFilterColumn(u"identityitemno", u"=", itemNumber, 1);
    history.addFilterColumn(u"quantity", u">", u"0", 1);
    history.addFilterColumn(u"isActive", u"<>", u"N", 0);
    history.setKeyColumn(u"identityitemno");
    // choose() needs a place for the key of the selected row. The list serves only for viewing
    // here, so the key is not used.
    vokString chosen;
    history.choose(getWindow(), chosen);
}

// Prints a label for each SKU that readActiveProductSkus delivers, not just for the product on the
// form. If the SKUs cannot be read, nothing is printed.
void Shared_InventorySetupForm::printBarcodes()
{
    std::vector<vokString> skus;
    if (!readActiveProductSkus(theApplication.getDatabase(), skus))
        return;
    vokMailingLabels labels;
    // The font and the sheet layout are set before the first label is added.
    labels.setLabelFont(u"Times New Roman", 8, 0, 0, 0);
    labels.useThirtyLabelSheet();
    for (const vokString& sku : skus)
        labels.addBarcodeLabel(sku, 1);
    // A print that does not begin ends here, so print() and endPrint() run only after a successful
    // beginPrint().
    if (labels.beginPrint() != 1)
        return;
    labels.print();
    labels.endPrint();
}

void Shared_InventorySetupForm::showPackageItems()
{
    // The box is read as it stands on the form, so a tick that is not saved yet already counts.
    // The product itself must exist in the database, because its members are listed under its item
    // number.
    if (!m_packageBox.isChecked()) {
        showWarning(u"This item is not a package.", vokString(), 0);
        return;
    }
    vokString itemNumber;
    // The lookup is called directly because findSavedProduct turns a failed lookup and a missing
    // product into the same false. Only a missing product may be reported as not saved yet.
    switch (findActiveProductBySku(theApplication.getDatabase(), m_skuField.getText(), itemNumber)) {
    case RowLookup::Failed:
        return;
    case RowLookup::Missing:
        showWarning(u"This item has not been saved yet!", vokString(), 0);
        return;
    case RowLookup::Found:
        break;
    }
    if (itemNumber.length() == 0)
        return;
    Shared_PackageItems members;
    members.run(getWindow(), itemNumber, m_itemNameField.getText());
}

// Writes the new category to the database at once, apart from the product's own save, so it
// remains even when the product form is cancelled afterwards.
void Shared_InventorySetupForm::addCategory()
{
    Shared_Category editor;
    editor.showModal(getWindow());
    if (editor.isAccepted() != 1)
        return;
    vokString name = editor.getNameField().getText();
    int separately = editor.getReportSeparatelyBox().isChecked();

    vokString number;
    // Starts as Failed, so an outcome that was never set is treated as a failure. The status in
    // added supplies the reason for the Failed message, while outcome alone decides which way to
    // go.
    CategoryAdd outcome = CategoryAdd::Failed;
    Status added = addStockCategory(theApplication.getDatabase(), name, separately, number, outcome);
    switch (outcome) {
    case CategoryAdd::Unread:
        return;
    case CategoryAdd::Exists:
        showWarning(u"Category already exists!", vokString(), 0);
        return;
    case CategoryAdd::Failed:
        showWarning(failureText(u"Error adding a new record to the database", added), u"Error", 0);
        return;
    case CategoryAdd::Added:
        break;
    }
    // The new entry is appended to the list instead of reading all categories again. A negative
    // index means that it was not added, and the earlier selection then stays.
    int at = m_categoryCombo.addItem(name, number, 1);
    if (at >= 0)
        m_categoryCombo.selectValue(number);
}

void Shared_InventorySetupForm::addTaxCode()
{
    const TaxCodeSetupRunner& runner = taxCodeSetupRunner();
    vokWindow* window = getWindow();
    // An empty runner means that no tax codes setup can be opened, the same condition under which
    // buildPanel leaves out the plus button.
    if (!runner || !window)
        return;
    vokString selected = runner(*window);
    // The list is filled again before the selection, since the chosen code may have been created
    // just now and would be absent from the old entries. This happens even when nothing was
    // chosen, because codes may have changed in the setup.
    fillTaxCodes();
    if (selected.length() > 0)
        m_taxCodeCombo.selectValue(trimmed(selected));
}

void Shared_InventorySetupForm::chooseDepartment()
{
    // The argument 1 opens the setup in selection mode, in which it can hand back a chosen
    // department through getSelectedKey.
    Shared_DepartmentSetup departments(1);
    departments.showModal(getWindow());
    vokString chosen;
    departments.getSelectedKey(chosen);
    // The present selection is read before fillDepartments, because filling the list again can
    // lose it.
    vokString current = m_departmentCombo.getSelectedValue();
    // The setup may have added, renamed or removed departments.
    fillDepartments();
    // The chosen department comes first. With 3 selected before and 8 chosen, 8 is taken if the
    // new list has it. If nothing was chosen or 8 is not listed, 3 is selected again, provided it
    // is still there.
    if (chosen.length() > 0 && m_departmentCombo.selectValue(chosen) == 1)
        return;
    if (current.length() > 0)
        m_departmentCombo.selectValue(current);
}
