/*
 * Maintains the store's departments and items in a tree grid. Values edited in the grid are
 * written together by save, which checks all rows first and then calls writeChanges. Additions go
 * through a helper or an editor dialog, and deletions are written to the database at once; in both
 * cases the tree changes after that step has succeeded. Cancel therefore drops edited values but
 * does not bring back a deleted row.
 */
#include "station/App_ItemInventory.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/App_ItemSetup.h"
#include "station/DepartmentLookup.h"
#include "station/StationInternal.h"
#include "station/StoreLines.h"
#include "station/StoreSetupRows.h"
#include "widgets/PromptHelpers.h"

namespace {

constexpr int kSaveCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kAddDepartmentCommand = 3;
constexpr int kAddItemCommand = 4;
constexpr int kDeleteCommand = 5;
constexpr int kYesNoQuestion = 5;
constexpr int kYes = 1;
// The width of the deptdescription column.
constexpr int kDepartmentNameWidth = 40;
}

App_ItemInventory::App_ItemInventory()
{
    setDefaultButton(m_saveButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Departments_and_Item_Setup");
    m_explanation.setWordWrap(1);
    m_explanation.setText(u"A department without child items is used to enter sales at the department level. A "
                          u"department with child items is only used to group these items, and the sales must be "
                          u"entered at the item level. Items are countable by quantity, while departments are not.");
    m_tree.setTitle(u"Department and Item setup");
    // Filled in the constructor, not in buildUI, so the tree has its rows before the dialog is
    // laid out.
    fillStoreGrid(theApplication.getDatabase(), m_tree, StoreGridValues::Stock);
}

App_ItemInventory::~App_ItemInventory() = default;

void App_ItemInventory::buildUI(WindowEvent&)
{
    setSize(900, 650);
    setCentered(1);
    setTitle(u"LBL_Departments_and_Item_Setup");
    setUpButton(m_addDepartmentButton, u"LBL_Add_Department", kAddDepartmentCommand, u"\\button_new.gif", this);
    setUpButton(m_addItemButton, u"LBL_Add_Item", kAddItemCommand, u"\\button_new.gif", this);
    setUpButton(m_deleteButton, u"LBL_Delete_Selection", kDeleteCommand, u"\\button_delete.gif", this);
    setUpButton(m_saveButton, u"LBL_Save", kSaveCommand, u"\\button_ok.gif", this);
    setUpButton(m_cancelButton, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif", this);
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { 150, 150, 150, vokTablePanel::kFillSize, 100, 100 })
        pane->addColumn(width);
    for (int height : { vokTablePanel::kFillSize, 10, 22, 22, 22, 25 })
        pane->addRow(height);
    // The tree and the explanation span all six columns. Row 1 is a gap, and the explanation takes
    // rows 2 to 4 to give its wrapped text room.
    pane->add(&m_tree, 0, 0, 6, 1, 0);
    pane->add(&m_explanation, 0, 2, 6, 3, 0);
    pane->add(&m_addDepartmentButton, 0, 5, 1, 1, 0);
    pane->add(&m_addItemButton, 1, 5, 1, 1, 0);
    pane->add(&m_deleteButton, 2, 5, 1, 1, 0);
    pane->add(&m_saveButton, 4, 5, 1, 1, 0);
    pane->add(&m_cancelButton, 5, 5, 1, 1, 0);
}

void App_ItemInventory::actionPerformed(ActionEvent& event)
{
    // Buttons are matched by component id; the command ids given to setUpButton are not looked at
    // here.
    int source = event.secondId;
    if (source == m_saveButton.getId())
        save();
    else if (source == m_cancelButton.getId())
        closeWindow();
    else if (source == m_addDepartmentButton.getId())
        addDepartment();
    else if (source == m_addItemButton.getId())
        addItem();
    else if (source == m_deleteButton.getId())
        deleteSelection();
}

// Reads the grid afresh and writes what it holds at that moment, without checking it. save runs
// checkStoreGridRows beforehand, and another caller would have to do the same.
int App_ItemInventory::writeChanges()
{
    return writeStoreSetupValues(theApplication.getDatabase(), readStoreGrid(m_tree)) ? 1 : 0;
}

void App_ItemInventory::save()
{
    // Every shown row is written back: a value its column cannot hold is refused first.
    FieldFailure failure;
    if (!checkStoreGridRows(readStoreGrid(m_tree), failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    if (writeChanges()) {
        closeWindow();
        return;
    }
    // Reached when the write failed. The dialog stays open with the edits still in the tree, so
    // saving can be tried again.
    showError(failureText(u"Error saving changes", databaseError()), u"Database error", 0);
}

void App_ItemInventory::addDepartment()
{
    vokString name;
    int password = 0;
    // A false result ends the method without a message, and the tree is left alone.
    if (!promptForString(this, u"Please enter the name of the department you wish to add:", name, password, vokString()))
        return;
    // A name cut to its column could take another department's, past the check for one in use.
    FieldFailure failure;
    if (!checkTextFits(u"Department Name", name, kDepartmentNameWidth, failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    vokString number;
    // The helper supplies the number under which the new group enters the tree. If it returns
    // false, no group is added.
    if (addDepartmentByName(this, name, number))
        m_tree.addGroup(number, name);
}

void App_ItemInventory::addItem()
{
    vokString key;
    vokString label;
    int isGroup = 0;
    int hasItems = 0;
    int quantity = 0;
    double unitPrice = 0.0;
    double amount = 0.0;
    // Of these outputs, only key and isGroup are used below; the rest are there because the call
    // takes them all.
    if (!m_tree.getSelectedRow(key, label, isGroup, hasItems, quantity, unitPrice, amount)) {
        showError(u"Please select the department under which you would like to add a new item.", u"Missing selection", 0);
        return;
    }
    // Items stand under departments, so a selected item cannot serve as the parent of a new one.
    if (!isGroup) {
        showError(u"You must select a department under which you would like to add a new item.", u"Invalid selection", 0);
        return;
    }
    App_ItemSetup editor;
    vokString itemNo;
    vokString sku;
    vokString name;
    vokString taxCode;
    vokString category;
    vokString price;
    vokString onHand;
    // key tells the editor which department the item belongs to, and the strings after it bring
    // back the entry. The SKU, tax code and category are not passed on to the tree.
    if (!editor.addNewItem(this, key, itemNo, sku, name, taxCode, category, price, onHand))
        return;
    // The row has to be added before its values are set, because setItemValue finds it by itemNo.
    m_tree.addItem(key, itemNo, name);
    m_tree.setItemValue(itemNo, u"Quantity", onHand);
    m_tree.setItemValue(itemNo, u"UnitPrice", price);
}

void App_ItemInventory::deleteSelection()
{
    int selected = m_tree.getSelectedIndex();
    // Covers both no selection and an index past the last row, so getGroupItem below gets a valid
    // index.
    if (selected < 0 || selected >= m_tree.getRowCount()) {
        showError(u"Please select the department/item you wish to delete.", u"Nothing selected!", 0);
        return;
    }
    const vokGroupItemControl::GroupItem& row = m_tree.getGroupItem(selected);
    bool isDepartment = row.isGroup != 0;
    // The key is copied out of the row, which is a reference into the tree, so nothing after the
    // question depends on that reference.
    vokString key = row.key;
    if (isDepartment) {
        // A department has items while an item row stands under it.
        bool itemBelow = selected + 1 < m_tree.getRowCount() && !m_tree.getGroupItem(selected + 1).isGroup;
        // With the rows Drinks, Cola, Snacks, where Cola is an item, Drinks is refused because an
        // item follows it. Snacks is the last row, has nothing below it and may go.
        if (itemBelow) {
            showError(u"Selected department has child items associated with it. You may not delete a department until "
                      u"it has no child items.",
                u"Invalid selection for deletion", 0);
            return;
        }
    }
    const char16_t* question = isDepartment
        ? u"Are you sure you want to delete the selected department from inventory?\nIf you choose YES, the "
          u"department will be immediately deleted permanently."
        : u"Are you sure you want to delete the selected item from inventory?";
    // An answer other than Yes leaves both the table and the tree as they are.
    if (askQuestion(question, u"Confirm Deletion", kYesNoQuestion) != kYes)
        return;
    // The row leaves the tree only once the table says so.
    vokDatabase* database = theApplication.getDatabase();
    // isDepartment goes along with the key to tell which kind of row the key stands for.
    if (!deactivateStoreSetupRow(database, isDepartment, key)) {
        showError(failureText(u"Error deleting the selection", databaseError(database)), u"Database error", 0);
        return;
    }
    // Acts on the tree's current selection, not on the key saved above.
    m_tree.removeSelectedRow();
}

// Relies on the dialog's changed mark and does not compare the grid with the database.
bool App_ItemInventory::holdsUnsavedWork()
{
    return getChanged() != 0;
}
