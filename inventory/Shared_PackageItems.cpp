/*
 * Edits the member rows of one package in a modal dialog. run stores the package number, buildUI
 * opens the grid on the rows with that number, and addItem and deleteItem change rows in the grid.
 * accept and saveUnsavedWork both write through saveMembers, which checks the quantities and then
 * saves all rows in one database unit. The grid's modified flag decides whether there is anything
 * to save, and m_result tells the caller how the dialog was left.
 */
#include "inventory/Shared_PackageItems.h"

#include "common/DocumentSave.h"
#include "common/FieldCheck.h"
#include "common/Shared_ChoiceList.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "inventory/InventoryInternal.h"

using namespace inventory_internal;

namespace {

constexpr int kChoiceColumn = 2;

}

Shared_PackageItems::Shared_PackageItems() = default;

Shared_PackageItems::~Shared_PackageItems() = default;

int Shared_PackageItems::run(vokWindow* parent, const vokString& packageNumber, const vokString& packageName)
{
    // The number must be set before the window is built, because openGrid filters on it.
    m_packageNumber = packageNumber;
    m_nameField.setText(packageName);
    showModal(parent);
    return m_result;
}

void Shared_PackageItems::buildUI(WindowEvent&)
{
    setDefaultButton(m_okButton);
    setSize(500, 450);
    setCentered(1);
    setTitle(u"LBL_Package_Items");
    // Starts each showing at 0, so a result of 1 from an earlier run cannot leak into one that is
    // left without OK or a save.
    m_result = 0;
    setUpButton(m_addItemButton, this, u"LBL_Add_Item", kAddItemCommand);
    setUpButton(m_deleteItemButton, this, u"LBL_Delete_Item", kDeleteItemCommand);
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand);
    m_nameLabel.setText(u"LBL_Package_Name");
    m_nameLabel.setAlignment(kRight);

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { 100, 100, vokTablePanel::kFillSize, 100 })
        pane->addColumn(width);
    for (int height : { 30, vokTablePanel::kFillSize, 30 })
        pane->addRow(height);
    pane->add(&m_nameLabel, 0, 0, 2, 1, 0);
    pane->add(&m_nameField, 2, 0, 2, 1, 0);
    pane->add(&m_grid, 0, 1, 4, 1, 0);
    pane->add(&m_addItemButton, 0, 2, 1, 1, 0);
    pane->add(&m_deleteItemButton, 1, 2, 1, 1, 0);
    pane->add(&m_okButton, 3, 2, 1, 1, 0);

    m_grid.setTitle(u"LBL_Package_Items");
    addGridColumn(m_grid, u"identityitemno", u"Item", 300, kLeft, kChoiceColumn);
    // The column holds the item number; the lookup matches it against inventory and supplies the
    // item description as the text.
    m_grid.setColumnLookup(u"identityitemno", u"inventory", u"identityitemno", u"itemdescription", 0);
    addGridColumn(m_grid, u"quantity", u"Quantity", 70, kRight, kNumberColumn, 1, 1);
    openGrid();
}

void Shared_PackageItems::openGrid()
{
    // Both filters have to be in place before openTable, which reads the rows they select.
    m_grid.addFilter(u"identitygroupno", u"=", m_packageNumber, 1, 0);
    m_grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    m_grid.openTable(u"inventory_groups", 1);
}

void Shared_PackageItems::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        accept();
        return;
    case kAddItemCommand:
        addItem();
        return;
    case kDeleteItemCommand:
        deleteItem();
        return;
    default:
        return;
    }
}

void Shared_PackageItems::addItem()
{
    Shared_ChoiceList chooser;
    chooser.setTitle(u"LBL_Please_select_the_item_you_wish_to_add_to_this_package");
    chooser.setTableName(u"inventory");
    chooser.addFilterColumn(u"isActive", u"<>", u"N", 0);
    chooser.addGridColumn(u"identityitemno", u"Item#", 100, kTextColumn);
    chooser.addGridColumn(u"itemdescription", u"Item Name", 300, kTextColumn);
    chooser.setKeyColumn(u"identityitemno");
    chooser.addFilterColumn(u"groupitem", u"<>", u"Y", 0);
    vokString chosen;
    // The order matters: addRow runs only after an item was chosen, so a cancelled chooser leaves
    // no blank row behind.
    if (chooser.choose(this, chosen) != 1 || m_grid.addRow() != 1)
        return;
    m_grid.setCurrentRowValue(u"identityitemno", trimmed(chosen));
    // Ties the new row to this package, whose number is also the grid's filter.
    m_grid.setCurrentRowValue(u"identitygroupno", m_packageNumber);
    m_grid.setCurrentRowValue(u"quantity", u"1");
}

void Shared_PackageItems::deleteItem()
{
    vokString member;
    // With no current row there is nothing to delete, so the question is not asked.
    if (m_grid.getCurrentRowValue(u"identityitemno", member) != 1)
        return;
    if (askQuestion(u"Are you sure you wish to delete selected item?", u"Confirm Deletion", kYesNo) != kYes)
        return;
    m_grid.deleteCurrentRow();
}

// A member's quantity is how many of it one package moves: an empty or non-numeric one would move
// none, so the save is refused with a message naming the field.
bool Shared_PackageItems::quantitiesHold(int count)
{
    FieldRule rule(u"Quantity", FieldKind::Quantity, FieldEntry::Required);
    rule.bounds.minimum = 0;
    // A quantity such as 0.333333 is within this limit, while 0.3333333 has one decimal too many.
    rule.bounds.maximumDecimals = 6;
    for (int row = 0; row < count; ++row) {
        vokString quantity;
        m_grid.getCellValue(row, u"quantity", quantity);
        FieldFailure failure;
        if (!checkField(rule, quantity, failure)) {
            // Selecting the row shows the user which member the message is about. The check ends
            // here, so later rows are looked at only on the next try.
            m_grid.selectRow(row);
            showFieldFailure(*this, failure);
            return false;
        }
    }
    return true;
}

void Shared_PackageItems::accept()
{
    // Answering No still closes with result 1 and drops the changes. Only a Yes whose save fails
    // keeps the dialog open.
    if (m_grid.isModified() && askQuestion(u"Save changes?", vokString(), kYesNo) == kYes && !saveMembers())
        return;
    m_result = 1;
    closeWindow();
}

bool Shared_PackageItems::holdsUnsavedWork()
{
    return m_grid.isModified() || getChanged();
}

bool Shared_PackageItems::saveUnsavedWork()
{
    // Unlike accept, this does not ask first. A false return means the rows are still unsaved.
    if (m_grid.isModified() && !saveMembers())
        return false;
    m_result = 1;
    return true;
}

// The member rows are one unit: every row with the package's number, or none of them. A save that
// fails shows the database's reason and keeps the rows pending for another try.
bool Shared_PackageItems::saveMembers()
{
    int count = m_grid.getRowCount();
    if (!quantitiesHold(count))
        return false;
    DocumentSave unit(theApplication.getDatabase());
    // Records that the grid handed its rows over, which sets a failed commit apart from a failure
    // before it; the two leave the grid in different states.
    bool sent = false;
    bool saved = unit.begin().ok();
    // Stamps the package number on every row, and stops at the first cell that cannot be set, so
    // that saveChanges is never reached with a row lacking it.
    for (int row = 0; saved && row < count; ++row)
        saved = m_grid.setCellValue(row, u"identitygroupno", m_packageNumber) == 1;
    if (saved) {
        sent = m_grid.saveChanges() == 1;
        saved = sent && unit.commit();
    }
    if (saved)
        return true;
    Status failure = unit.fail();
    // Rows that went out with the unit came back with its rollback.
    if (sent)
        m_grid.markModified();
    showWarning(failureText(u"Error saving changes", failure), u"Database Error", 0);
    return false;
}
