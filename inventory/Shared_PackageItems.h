#pragma once

// The member list of one package product: the package's rows of inventory_groups in a grid
// bound to the table, with Add Item (a chooser of the active products that are no packages),
// Delete Item and OK, which offers to save the changes. While the members hold changes not saved,
// Escape leaves them and the close box asks whether to save them.

#include "framework/vokDialog.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_PackageItems : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kAddItemCommand = 3;
    static constexpr int kDeleteItemCommand = 4;

    Shared_PackageItems();
    ~Shared_PackageItems() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    bool holdsUnsavedWork() override;
    bool saveUnsavedWork() override;

    // Edits the members of the package over the parent; 1 when left through OK.
    int run(vokWindow* parent, const vokString& packageNumber, const vokString& packageName);

    void addItem();
    void deleteItem();
    void accept();

    vokTable& getGrid() { return m_grid; }
    vokTextField& getNameField() { return m_nameField; }
    vokButton& getAddItemButton() { return m_addItemButton; }
    vokButton& getDeleteItemButton() { return m_deleteItemButton; }
    vokButton& getOkButton() { return m_okButton; }
    int getResult() const { return m_result; }

private:
    bool quantitiesHold(int count);
    // Writes the member rows as one unit; false after showing why they could not be written.
    bool saveMembers();
    void openGrid();

    vokTable m_grid;
    vokLabel m_nameLabel;
    vokTextField m_nameField;
    vokString m_packageNumber;
    vokButton m_addItemButton;
    vokButton m_deleteItemButton;
    vokButton m_okButton;
    int m_result { 0 };
};
