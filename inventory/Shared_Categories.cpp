/*
 * Lists the categories of one type in a grid and edits them through that grid. run() sets the
 * type, loads the rows and shows the dialog; add, modify, delete and assign image then hand
 * changed cells to saveGrid, which writes them into the current row and saves. The current row of
 * m_grid is therefore the shared state that decides which category is changed. When a save fails,
 * saveGrid drops the grid's data and loads the stored rows again. Deleting marks a row inactive,
 * and loadCategories filters such rows out.
 */
#include "inventory/Shared_Categories.h"

#include "common/IdentityKeys.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "inventory/InventoryInternal.h"
#include "inventory/Shared_Category.h"

using namespace inventory_internal;

namespace {

constexpr char16_t kNumber[] = u"identitycategoryno";
constexpr char16_t kName[] = u"categoryname";
constexpr char16_t kSeparately[] = u"reportedseparately";

// The last part of a path: the file's own name.
vokString fileNameOf(const vokString& path)
{
    // The start moves past each separator found, so the last one wins: for a\b/c.gif it goes from
    // 0 to 2 to 4, which leaves c.gif. A path without a separator comes back whole.
    int start = 0;
    for (int index = 0; index < path.length(); ++index) {
        if (path.charAt(index) == u'\\' || path.charAt(index) == u'/')
            start = index + 1;
    }
    return path.mid(start, -1);
}

}

Shared_Categories::Shared_Categories()
{
    setTitle(u"LBL_Product_Categories");
    addGridColumn(m_grid, kNumber, u"Category#", 80, kLeft);
    addGridColumn(m_grid, kName, u"Category", 200, kLeft);
    addGridColumn(m_grid, u"categorytype", u"Category\nType", 100, kLeft);
    addGridColumn(m_grid, kSeparately, u"Reported\nSeparately", 100, kLeft, kCheckColumn);
}

Shared_Categories::~Shared_Categories() = default;

vokButton& Shared_Categories::getButton(int command)
{
    switch (command) {
    case kOkCommand:
        return m_okButton;
    case kDoneCommand:
        return m_doneButton;
    case kAddCommand:
        return m_addButton;
    case kModifyCommand:
        return m_modifyButton;
    case kDeleteCommand:
        return m_deleteButton;
    default:
        // Any command other than the five above gets the assign-image button, kAssignImageCommand
        // included.
        return m_assignImageButton;
    }
}

int Shared_Categories::run(vokWindow* parent, const vokString& title, const vokString& categoryType)
{
    setTitle(title);
    m_grid.setTitle(title);
    // The type must be in place before loadCategories, which filters on it.
    m_categoryType = categoryType;
    loadCategories();
    showModal(parent);
    return m_accepted;
}

void Shared_Categories::buildUI(WindowEvent&)
{
    setSize(700, 460);
    setCentered(1);
    // The answer starts at 0 when the window is built, and only kOkCommand raises it to 1.
    m_accepted = 0;
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    setUpButton(m_addButton, this, u"LBL_Add", kAddCommand, u"\\button_add.gif");
    setUpButton(m_modifyButton, this, u"LBL_Modify", kModifyCommand, u"\\button_edit.gif");
    setUpButton(m_deleteButton, this, u"LBL_Delete", kDeleteCommand, u"\\button_delete.gif");
    setUpButton(m_assignImageButton, this, u"LBL_Assign_Image_to_Category", kAssignImageCommand);

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int column = 0; column < 5; ++column)
        pane->addColumn(vokTablePanel::kFillSize);
    pane->addRow(vokTablePanel::kFillSize);
    pane->addRow(30);
    pane->add(&m_grid, 0, 0, 5, 1, 0);
    pane->add(&m_addButton, 0, 1, 1, 1, 0);
    pane->add(&m_modifyButton, 1, 1, 1, 1, 0);
    pane->add(&m_assignImageButton, 2, 1, 2, 1, 0);
    pane->add(&m_doneButton, 4, 1, 1, 1, 0);
}

void Shared_Categories::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        m_accepted = 1;
        closeWindow();
        return;
    case kDoneCommand:
        closeWindow();
        return;
    case kAddCommand:
        addCategory();
        return;
    case kModifyCommand:
        modifyCategory();
        return;
    case kDeleteCommand:
        deleteCategory();
        return;
    case kAssignImageCommand:
        assignImage();
        return;
    default:
        return;
    }
}

// Pending edits are saved before the table is opened again. The empty cell list given to saveGrid
// means that no cell is written and just the changes already in the grid are saved.
void Shared_Categories::loadCategories()
{
    // A failed save reloads the categories itself.
    if (m_grid.isModified() && !saveGrid(u"The categories could not be saved.", {}))
        return;
    m_grid.addFilter(u"categorytype", u"=", m_categoryType, 0, 0);
    // Rows that deleteCategory marked N stay in the table and are kept out of the list here.
    m_grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    m_grid.openTable(u"categories", 1);
}

// Cells are written in order and the first refusal ends the loop, so saveChanges is not reached
// with a half-filled row.
bool Shared_Categories::saveGrid(const vokString& what, std::initializer_list<Cell> cells)
{
    bool written = true;
    for (const Cell& cell : cells) {
        if (m_grid.setCurrentRowValue(cell.first, cell.second) != 1) {
            written = false;
            break;
        }
    }
    if (written && m_grid.saveChanges() == 1)
        return true;
    showWarning(failureText(what, databaseError()), u"Database Error", 0);
    // The data is closed before the reload because loadCategories saves a grid that is still
    // modified, which would lead straight back into the failed save.
    m_grid.closeData();
    loadCategories();
    return false;
}

void Shared_Categories::addCategory()
{
    if (m_categoryType.length() == 0)
        return;
    Shared_Category editor;
    editor.showModal(this);
    if (editor.isAccepted() != 1)
        return;
    // The trimmed text is used for the empty check, the duplicate search and the stored cell, so a
    // name of blanks is refused.
    vokString name = trimmed(editor.getNameField().getText());
    if (name.length() == 0) {
        showWarning(u"Please enter a category name", u"Warning", 0);
        return;
    }
    int separately = editor.getReportSeparatelyBox().isChecked();
    if (m_grid.findRow(kName, name, 1) == 1) {
        showWarning(u"Category already exists", u"Warning", 0);
        return;
    }
    // The row is added before a number is drawn, so a refused row uses up no number.
    if (m_grid.addRow() != 1) {
        showWarning(u"Error adding category", u"Warning", 0);
        return;
    }
    vokString number;
    if (getNextIdentityKey(theApplication.getDatabase(), u"IDENTITYCATEGORYNO", number) != 1) {
        showWarning(failureText(u"Error adding a new record to the database", databaseError()), u"Error", 0);
        // The added row must not reach the table with a later save.
        m_grid.closeData();
        loadCategories();
        return;
    }
    // saveGrid writes into the current row, which has to be the row just added, so nothing may
    // move the selection between addRow and here.
    saveGrid(u"The category could not be added.",
        { { kNumber, number }, { u"categorytype", m_categoryType }, { kName, name }, { u"categorydescription", vokString() },
            { kSeparately, flagText(separately) } });
}

void Shared_Categories::modifyCategory()
{
    vokString name;
    vokString separately;
    if (m_grid.getCurrentRowValue(kName, name) != 1 || m_grid.getCurrentRowValue(kSeparately, separately) != 1)
        return;
    Shared_Category editor;
    editor.getNameField().setText(name);
    // Only Y checks the box; any other stored value shows it unchecked, and flagText turns the box
    // back into a stored flag on saving.
    editor.getReportSeparatelyBox().setChecked(separately.equals(u"Y") ? 1 : 0);
    editor.showModal(this);
    if (editor.isAccepted() != 1)
        return;
    vokString edited = trimmed(editor.getNameField().getText());
    if (edited.length() == 0) {
        showWarning(u"Please enter a category name", u"Warning", 0);
        return;
    }
    saveGrid(u"The category could not be changed.",
        { { kName, edited }, { kSeparately, flagText(editor.getReportSeparatelyBox().isChecked()) } });
}

void Shared_Categories::deleteCategory()
{
    vokString active;
    if (m_grid.getCurrentRowValue(u"isActive", active) != 1)
        return;
    if (askQuestion(u"Are you sure you wish to delete the selected category?", u"Confirm Deletion", kYesNo) != kYes)
        return;
    if (active.equals(u"N"))
        return;
    // The row stays in the table and only its flag changes; the reload then drops it from the
    // list. After a failure no reload is needed, as saveGrid has already done it.
    if (saveGrid(u"The category could not be deleted.", { { u"isActive", u"N" } }))
        loadCategories();
}

void Shared_Categories::assignImage()
{
    vokString number;
    if (m_grid.getCurrentRowValue(kNumber, number) != 1)
        return;
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1)
        return;
    // The picture keeps the extension of the file chosen; the row names the file as copied.
    vokString copied = importPictureFile(vokString(u"category") + number);
    if (copied.length() == 0)
        return;
    // The picture goes to the row chosen before the file was picked, or to none.
    if (m_grid.selectRow(row) != 1)
        return;
    // Category number 12 gives the picture the name category12, so a .gif file is stored in the
    // row as category12.gif, without its folder.
    saveGrid(u"The category's picture could not be stored.", { { u"picturefilename", fileNameOf(copied) } });
}
