/*
 * Edits one role as a name and two task lists, those held and those still available. Showing a
 * role splits the tasks between the lists, and the move buttons shift entries from one to the
 * other. These moves touch only the widgets, so Cancel drops them just by going back to the list
 * view. Save gathers the name, the held list and the remembered role number into a ROLEINFO and
 * gives it to the controller.
 */
#include "shell/Shared_RoleSetupForm.h"

#include "common/DatabaseErrorText.h"
#include "framework/vokApplication.h"
#include "shell/ROLEINFO.h"
#include "shell/RoleSetupRows.h"
#include "widgets/StockDialogParts.h"
#include "widgets/vokListFormControllerPanel.h"

namespace {

constexpr int kRightAligned = 2;

bool holds(const std::vector<vokString>& tasks, const vokString& task)
{
    for (const vokString& held : tasks) {
        if (held.compare(task) == 0)
            return true;
    }
    return false;
}

}

Shared_RoleSetupForm::Shared_RoleSetupForm()
{
    buildPanel();
}

Shared_RoleSetupForm::~Shared_RoleSetupForm() = default;

void Shared_RoleSetupForm::buildPanel()
{
    m_nameLabel.setText(u"LBL_Role_Name: ");
    m_nameLabel.setAlignment(kRightAligned);
    m_nameLabel.setFont(u"Arial", 10, 1, 0);
    m_availableList.setTitle(u"LBL_All_Available_Permissions");
    m_roleList.setTitle(u"LBL_Role_Permissions");
    setUpButton(m_grantButton, this, u">", kGrantCommand, nullptr);
    setUpButton(m_revokeButton, this, u"<", kRevokeCommand, nullptr);
    setUpButton(m_grantAllButton, this, u">>", kGrantAllCommand, nullptr);
    setUpButton(m_revokeAllButton, this, u"<<", kRevokeAllCommand, nullptr);
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_save.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");

    // Column 3, 40 wide, holds the move buttons between the lists. Each list spans two filling
    // columns and rows 2 to 7; row 4 stays free of buttons to set the single moves apart from the
    // moves of all.
    for (int width : { kFillSize, kFillSize, 5, 40, 5, kFillSize, kFillSize })
        addColumn(width);
    for (int height : { 25, 10, 30, 30, 30, 30, 30, kFillSize, 10, 25 })
        addRow(height);
    add(&m_nameLabel, 0, 0, 1, 1, 0);
    add(&m_nameField, 1, 0, 1, 1, 0);
    add(&m_availableList, 0, 2, 2, 6, 0);
    add(&m_grantButton, 3, 2, 1, 1, 0);
    add(&m_revokeButton, 3, 3, 1, 1, 0);
    add(&m_grantAllButton, 3, 5, 1, 1, 0);
    add(&m_revokeAllButton, 3, 6, 1, 1, 0);
    add(&m_roleList, 5, 2, 2, 6, 0);
    add(&m_saveButton, 5, 9, 1, 1, 0);
    add(&m_cancelButton, 6, 9, 1, 1, 0);
}

// A command outside the six also yields the revoke-all button, since a reference has to name some
// button.
vokButton& Shared_RoleSetupForm::getButton(int command)
{
    switch (command) {
    case kSaveCommand:
        return m_saveButton;
    case kCancelCommand:
        return m_cancelButton;
    case kGrantCommand:
        return m_grantButton;
    case kRevokeCommand:
        return m_revokeButton;
    case kGrantAllCommand:
        return m_grantAllButton;
    default:
        return m_revokeAllButton;
    }
}

// The held list is filled from the role itself, so a held task that the application does not list
// still shows and is saved again. With application tasks A, B, C and a role holding B and X, the
// available list gets A and C and the role's list B and X. A null role holds nothing.
void Shared_RoleSetupForm::loadRoleTasks(ROLEINFO* role)
{
    m_availableList.removeAllItems();
    m_roleList.removeAllItems();
    static const std::vector<vokString> kNone;
    const std::vector<vokString>& granted = role ? role->tasks : kNone;
    std::vector<vokString> tasks;
    // Without the tasks the form offers none to grant; the role keeps those it holds.
    if (Status status = readApplicationTasks(theApplication.getDatabase(), tasks); !status)
        showWarning(failureText(u"The permissions could not be read.", status), u"Database Error", 0);
    for (const vokString& task : tasks) {
        if (!holds(granted, task))
            m_availableList.addItem(task, task, 0);
    }
    for (const vokString& task : granted)
        m_roleList.addItem(task, task, 0);
}

void Shared_RoleSetupForm::clearForm()
{
    // Without this the next Save would go to the role shown before.
    m_roleId = vokString();
    m_nameField.setText(vokString());
    loadRoleTasks(nullptr);
}

void Shared_RoleSetupForm::showRecord(void* record)
{
    // The caller must pass a ROLEINFO, as the cast checks nothing. Null leaves the form as it was.
    auto* role = static_cast<ROLEINFO*>(record);
    if (!role)
        return;
    m_roleId = role->identityroleid;
    m_nameField.setText(role->rolename);
    loadRoleTasks(role);
}

void Shared_RoleSetupForm::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kSaveCommand:
        saveForm();
        return;
    case kCancelCommand:
        if (vokListFormControllerPanel* controller = getControllerPanel())
            controller->showListView();
        return;
    case kGrantCommand:
        moveSelected(m_availableList, m_roleList);
        return;
    case kRevokeCommand:
        moveSelected(m_roleList, m_availableList);
        return;
    case kGrantAllCommand:
        moveAll(m_availableList, m_roleList);
        return;
    case kRevokeAllCommand:
        moveAll(m_roleList, m_availableList);
        return;
    default:
        return;
    }
}

void Shared_RoleSetupForm::saveForm()
{
    vokString name = m_nameField.getText();
    // The blank test trims a copy, so the name is saved as typed: blanks alone are refused, but
    // blanks around a name are kept.
    vokString typedName = name;
    if (typedName.trim().length() == 0) {
        showWarning(u"Please assign a name to the role", u"Error", 0);
        return;
    }
    ROLEINFO role;
    role.identityroleid = m_roleId;
    role.rolename = name;
    for (int index = 0; index < m_roleList.getRowCount(); ++index) {
        vokString text;
        vokString value;
        // Tasks are added with the same string as text and value, so the text alone identifies
        // them.
        if (m_roleList.getItem(index, text, value) == 1)
            role.tasks.push_back(text);
    }
    vokListFormControllerPanel* controller = getControllerPanel();
    if (!controller)
        return;
    int saved = controller->saveRecord(&role);
    // A new role that got its number keeps it, so that the next Save updates that row.
    m_roleId = role.identityroleid;
    // On any other result the form stays open with its entries for another try.
    if (saved == 1)
        controller->showListView();
}

void Shared_RoleSetupForm::moveSelected(vokListBox& from, vokListBox& to)
{
    vokString text;
    vokString value;
    int index = from.getSelectedRow();
    // Nothing moves unless the row can be read. It is read before the removal, after which the
    // index would mean another row.
    if (from.getItem(index, text, value) != 1)
        return;
    to.addItem(text, value, 0);
    from.removeItem(index);
    from.repaint();
}

// Copies every row first and empties the source afterwards. Removing inside the loop would skip
// rows: with A, B, C, taking out A moves B to index 0 while the loop goes on to index 1.
void Shared_RoleSetupForm::moveAll(vokListBox& from, vokListBox& to)
{
    for (int index = 0; index < from.getRowCount(); ++index) {
        vokString text;
        vokString value;
        if (from.getItem(index, text, value) == 1)
            to.addItem(text, value, 0);
    }
    from.removeAllItems();
    from.repaint();
}
