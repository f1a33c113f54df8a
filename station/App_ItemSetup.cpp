/*
 * Runs the modal form that adds one store item. addNewItem stores the department, shows the form
 * and looks at m_saved once it has closed to decide whether to hand anything back. While the form
 * is open, OK leads to save, which checks the entries, passes them to addStoreItem and closes the
 * window only when the item was added. m_saved and m_itemNo carry that result back to addNewItem,
 * so save sets both before it closes the window.
 */
#include "station/App_ItemSetup.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/StationInternal.h"
#include "station/StoreSetupRows.h"

#include <vector>

namespace {

// Given to the buttons in buildUI and matched against sourceId in actionPerformed, so the two must
// stay distinct.
constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kRightAligned = 2;
constexpr int kSorted = 1;
// The widths of the scancode and itemdescription columns.
constexpr int kSkuWidth = 30;
constexpr int kNameWidth = 40;

// Fills the choice with the entries, each in sorted insertion.
void fillChoice(vokComboBox& choice, void (*read)(vokDatabase*, std::vector<StoreSetupChoice>&))
{
    // Emptied first, so filling a choice again does not double its entries.
    choice.removeAllItems();
    std::vector<StoreSetupChoice> entries;
    read(theApplication.getDatabase(), entries);
    for (const StoreSetupChoice& entry : entries)
        choice.addItem(entry.text, entry.value, kSorted);
}

void fillCategories(vokComboBox& choice)
{
    fillChoice(choice, readStockCategoryChoices);
}

void fillTaxCodes(vokComboBox& choice)
{
    fillChoice(choice, readTaxCodeChoices);
}

}

App_ItemSetup::App_ItemSetup()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Product_Setup");
}

App_ItemSetup::~App_ItemSetup() = default;

void App_ItemSetup::buildUI(WindowEvent&)
{
    setSize(600, 300);
    setCentered(1);
    setTitle(u"LBL_Product_Setup");
    setUpButton(m_okButton, u"LBL_OK", kOkCommand, u"\\button_ok.gif", this);
    setUpButton(m_cancelButton, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif", this);
    m_unitPriceField.setNumericMode(2);
    m_quantityField.setNumericMode(0);

    int formRow = theApplication.getRowHeight();
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { 180, 100, 100, 100, vokTablePanel::kFillSize })
        pane->addColumn(width);
    // Row 0 is filler, rows 1 to 6 hold the six inputs, row 7 is a gap of 10, row 8 holds the
    // buttons and row 9 is filler. A seventh input needs another formRow here and the buttons
    // moved to row 9.
    for (int height : { vokTablePanel::kFillSize, formRow, formRow, formRow, formRow, formRow, formRow, 10, 25,
             vokTablePanel::kFillSize })
        pane->addRow(height);
    struct Entry {
        vokLabel* caption;
        const char16_t* text;
        vokComponent* input;
        // Columns the input covers, starting at column 1: the name's 3 give it 100 + 100 + 100 =
        // 300, the unit price's 1 gives it 100.
        int span;
    };
    const Entry entries[] = {
        { &m_skuCaption, u"Product SKU:", &m_skuField, 2 },
        { &m_nameCaption, u"Product Name:", &m_nameField, 3 },
        { &m_taxCodeCaption, u"Tax Code:", &m_taxCodeChoice, 2 },
        { &m_categoryCaption, u"Category:", &m_categoryChoice, 2 },
        { &m_unitPriceCaption, u"Unit Price:", &m_unitPriceField, 1 },
        { &m_quantityCaption, u"Quantity on-hand:", &m_quantityField, 1 },
    };
    int row = 1;
    for (const Entry& entry : entries) {
        setUpCaption(*entry.caption, entry.text, kRightAligned);
        pane->add(entry.caption, 0, row, 1, 1, 0);
        pane->add(entry.input, 1, row, entry.span, 1, 0);
        ++row;
    }
    pane->add(&m_okButton, 1, 8, 1, 1, 0);
    pane->add(&m_cancelButton, 2, 8, 1, 1, 0);

    fillCategories(m_categoryChoice);
    fillTaxCodes(m_taxCodeChoice);
    m_saved = 0;
    // Comes last, so that nothing done while building the form counts as unsaved work in
    // holdsUnsavedWork.
    setChanged(0);
}

void App_ItemSetup::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kOkCommand)
        save();
    else if (event.sourceId == kCancelCommand)
        cancel();
}

int App_ItemSetup::addNewItem(vokWindow* parent, const vokString& departmentNo, vokString& itemNo, vokString& sku,
    vokString& productName, vokString& taxCode, vokString& category, vokString& unitPrice, vokString& quantity)
{
    // save takes the department from this member and not from the form, so it has to be set before
    // the dialog is shown.
    m_departmentNo = departmentNo;
    // Cleared so that getItemNo does not return the number of an earlier run when this one saves
    // nothing.
    m_itemNo = vokString();
    showModal(parent);
    // Returning before the first assignment is what leaves the caller's strings untouched.
    if (!m_saved)
        return 0;
    itemNo = m_itemNo;
    sku = m_skuField.getText();
    productName = m_nameField.getText();
    taxCode = m_taxCodeChoice.getSelectedValue();
    category = m_categoryChoice.getSelectedValue();
    unitPrice = m_unitPriceField.getText();
    quantity = m_quantityField.getText();
    return 1;
}

void App_ItemSetup::save()
{
    NewStoreItem item;
    item.departmentNo = m_departmentNo;
    item.sku = m_skuField.getText();
    item.name = m_nameField.getText();
    item.taxCode = m_taxCodeChoice.getSelectedValue();
    item.category = m_categoryChoice.getSelectedValue();
    item.unitPrice = m_unitPriceField.getText();
    item.quantity = m_quantityField.getText();
    // A SKU cut to its column could take another item's, past the check for one in use.
    FieldFailure failure;
    // The chain stops at the first entry that fails, so failure describes that one and the user
    // gets one message at a time, in the order of the form. Nothing has reached the database by
    // then.
    if (!checkTextFits(u"Product SKU", item.sku, kSkuWidth, failure)
        || !checkTextFits(u"Product Name", item.name, kNameWidth, failure)
        || !checkField(FieldRule(u"Unit Price", FieldKind::Money), item.unitPrice, failure)
        || !checkField(FieldRule(u"Quantity on-hand", FieldKind::Quantity), item.quantity, failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    vokDatabase* database = theApplication.getDatabase();
    vokString number;
    // Added is the one outcome that closes the window. The others show their message and return
    // with the form still open, so the user can correct the entry and press OK again.
    switch (addStoreItem(database, item, number)) {
    case NewItemOutcome::Added:
        m_itemNo = number;
        m_saved = 1;
        closeWindow();
        return;
    case NewItemOutcome::NoSku:
        showWarning(u"Please enter a Barcode(SKU)", u"Error", 0);
        return;
    case NewItemOutcome::NoName:
        showWarning(u"Please enter a product name", u"Error", 0);
        return;
    case NewItemOutcome::NoUnitPrice:
        showWarning(u"Please enter the product unit price", u"Error", 0);
        return;
    case NewItemOutcome::SkuInUse:
        showWarning(u"The Barcode(SKU) you have entered is already used for another item, please enter a different one.",
            u"Error", 0);
        return;
    case NewItemOutcome::NoNumber:
        // The database's own error is added to the text here and for NotWritten; the refusals
        // above concern the user's entries and need none.
        showWarning(failureText(u"Error generating a new product number", databaseError(database)), u"Database error", 0);
        return;
    case NewItemOutcome::NotWritten:
        showError(failureText(u"Error saving the changes to the database.", databaseError(database)), u"Error", 0);
        return;
    }
}

void App_ItemSetup::cancel()
{
    // addNewItem then returns 0 and its caller adds nothing.
    m_saved = 0;
    closeWindow();
}

bool App_ItemSetup::holdsUnsavedWork()
{
    return getChanged() != 0;
}
