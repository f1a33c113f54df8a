/*
 * Shows one table's active rows in a grid over a row of buttons and turns clicks into new, edit,
 * delete, select or close. New, Select and Done go through the controller panel, which may be
 * absent, so it is tested before each use. Deleting works on the grid directly and saves at once.
 * For editing, the position noted by rememberCurrentRow is what selectEditedRow later tries first.
 */
#include "inventory/InventorySetupListPanel.h"

#include "inventory/InventoryInternal.h"
#include "widgets/vokListFormControllerPanel.h"

using namespace inventory_internal;

InventorySetupListPanel::InventorySetupListPanel(const char16_t* table, const char16_t* keyColumn)
    : m_table(table)
    , m_keyColumn(keyColumn)
{
}

InventorySetupListPanel::~InventorySetupListPanel() = default;

void InventorySetupListPanel::buildButtons()
{
    setUpButton(m_newButton, this, u"New", kNewCommand, u"\\button_new.gif");
    setUpButton(m_editButton, this, u"Edit", kEditCommand, u"\\button_edit.gif");
    setUpButton(m_deleteButton, this, u"Delete", kDeleteCommand, u"\\button_delete.gif");
    setUpButton(m_selectButton, this, u"Select", kSelectCommand, u"\\button_ok.gif");
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    m_selectButton.setVisible(m_selectionMode ? 1 : 0);

    setInsets(0, 0, 0, 0);
    // The fourth column takes the spare width, which keeps New, Edit and Delete at the left and
    // pushes Select and Done, in columns 4 and 5, to the right edge. Row 1 is only a gap of 10
    // between the grid and the buttons.
    for (int width : { 100, 100, 100, kFillSize, 100, 100 })
        addColumn(width);
    addRow(kFillSize);
    addRow(10);
    addRow(30);
    add(&m_grid, 0, 0, 6, 1, 0);
    add(&m_newButton, 0, 2, 1, 1, 0);
    add(&m_editButton, 1, 2, 1, 1, 0);
    add(&m_deleteButton, 2, 2, 1, 1, 0);
    add(&m_selectButton, 4, 2, 1, 1, 0);
    add(&m_doneButton, 5, 2, 1, 1, 0);
    m_grid.setMouseHandler(this);
}

// The filter goes in before the table is opened, so rows marked "N" never reach the grid.
void InventorySetupListPanel::openGrid()
{
    (void)m_grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    (void)m_grid.openTable(m_table, 1);
}

// Any command other than the four named here answers the Done button.
vokButton& InventorySetupListPanel::getButton(int command)
{
    switch (command) {
    case kNewCommand:
        return m_newButton;
    case kEditCommand:
        return m_editButton;
    case kDeleteCommand:
        return m_deleteButton;
    case kSelectCommand:
        return m_selectButton;
    default:
        return m_doneButton;
    }
}

void InventorySetupListPanel::setSelectionMode(int flag)
{
    m_selectionMode = flag;
    m_selectButton.setVisible(flag ? 1 : 0);
}

void InventorySetupListPanel::actionPerformed(ActionEvent& event)
{
    vokListFormControllerPanel* controller = getControllerPanel();
    int source = event.secondId;
    if (source == m_newButton.getId()) {
        if (controller)
            controller->showNewRecordForm();
    } else if (source == m_editButton.getId()) {
        editRecord();
    } else if (source == m_deleteButton.getId()) {
        deleteRecord();
    } else if (source == m_selectButton.getId()) {
        // Outside selection mode the button is hidden, and its command falls back to editing, just
        // as a double-click does.
        if (m_selectionMode)
            selectRecord();
        else
            editRecord();
    } else if (source == m_doneButton.getId()) {
        if (controller)
            controller->closeWindow();
    }
}

void InventorySetupListPanel::mouseClicked(MouseEvent& event)
{
    if (event.clickCount <= 1)
        return;
    if (m_selectionMode)
        selectRecord();
    else
        editRecord();
}

void InventorySetupListPanel::deleteRecord()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1 || row < 0)
        return;
    if (askQuestion(u"Are you sure you want to delete the selected record?", u"Confirm Deletion", kYesNo) != kYes)
        return;
    // The row is removed from the grid first and the removal is then saved. When that save fails,
    // failSave reopens the table, so the grid shows again what is really stored.
    if (m_grid.deleteCurrentRow() != 1)
        return;
    if (m_grid.saveChanges() != 1)
        (void)failSave(u"The record could not be deleted.");
}

void InventorySetupListPanel::selectRecord()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1 || row < 0) {
        showWarning(u"Please select a record first!", u"No record selected", 0);
        return;
    }
    vokString key = currentText(m_keyColumn);
    if (vokListFormControllerPanel* controller = getControllerPanel())
        controller->chooseRecord(key);
}

// Tries the remembered position first, but accepts it only if the row there still carries the key.
// If row 4 held key 12 and now holds 15, the search by key column takes over. Keys are compared as
// numbers, and false means the row is in neither place.
bool InventorySetupListPanel::selectEditedRow(const vokString& key)
{
    vokString shown;
    if (m_grid.selectRow(m_editedRow) == 1 && m_grid.getCurrentRowValue(m_keyColumn, shown) == 1
        && shown.toInt() == key.toInt())
        return true;
    return m_grid.findRow(m_keyColumn, key, 1) == 1 && m_grid.getCurrentRowValue(m_keyColumn, shown) == 1
        && shown.toInt() == key.toInt();
}

vokString InventorySetupListPanel::currentText(const char16_t* column)
{
    vokString value;
    (void)m_grid.getCurrentRowValue(column, value);
    return value;
}

void InventorySetupListPanel::rememberCurrentRow()
{
    int row = 0;
    // With no current row the earlier position is kept.
    if (m_grid.getCurrentRow(row) == 1)
        m_editedRow = row;
}

int InventorySetupListPanel::failSave(const vokString& what)
{
    // The database error is read before the grid is reopened, because reopening uses the database
    // again and could replace it. The constant 0 lets a caller return this call as its own failed
    // result.
    showWarning(failureText(what, databaseError()), u"Database Error", 0);
    openGrid();
    return 0;
}
