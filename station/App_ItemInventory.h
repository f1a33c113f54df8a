#pragma once

// The store's departments and their items in one tree. Add Department, Add Item (through the
// item editor) and Delete Selection write at once; a deleted department or item keeps its row
// with isActive "N", and a department is deleted only once it has no items. Save writes the
// unit prices, quantities on hand and department amounts typed into the tree (see
// writeStoreSetupValues) and closes; a failed save keeps the values. Cancel drops the typed
// values only.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokGroupItemControl.h"
#include "widgets/vokLabel.h"

class App_ItemInventory : public vokDialog {
public:
    App_ItemInventory();
    ~App_ItemInventory() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    // Changed since it was shown; its save is the default button.
    bool holdsUnsavedWork() override;

    int writeChanges();
    void save();
    void addDepartment();
    void addItem();
    void deleteSelection();

    vokGroupItemControl& getTree() { return m_tree; }
    vokButton& getAddDepartmentButton() { return m_addDepartmentButton; }
    vokButton& getAddItemButton() { return m_addItemButton; }
    vokButton& getDeleteButton() { return m_deleteButton; }
    vokButton& getSaveButton() { return m_saveButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    vokLabel m_explanation;
    vokGroupItemControl m_tree;
    vokButton m_addDepartmentButton;
    vokButton m_addItemButton;
    vokButton m_deleteButton;
    vokButton m_saveButton;
    vokButton m_cancelButton;
};
