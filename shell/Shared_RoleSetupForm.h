/*
 * Works as the form half of a list/form pair: clearForm() or showRecord() fills it, button presses
 * arrive in actionPerformed(), and a save leaves through the controller. Until then the changes
 * live only in the widgets.
 */
#pragma once

// The form of the user role setup: the role's name, the tasks it may still be granted and the
// tasks it holds, with buttons that move tasks between the two lists.

#include "framework/vokActionHandler.h"
#include "framework/vokFormPanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokListBox.h"
#include "widgets/vokTextField.h"

class ROLEINFO;

class Shared_RoleSetupForm : public vokFormPanel, public vokActionHandler {
public:
    // The ids must stay distinct, because they tell the presses apart in actionPerformed() and
    // pick the button in getButton().
    static constexpr int kSaveCommand = 1;
    static constexpr int kCancelCommand = 2;
    static constexpr int kGrantCommand = 3;
    static constexpr int kRevokeCommand = 4;
    static constexpr int kGrantAllCommand = 5;
    static constexpr int kRevokeAllCommand = 6;

    Shared_RoleSetupForm();
    ~Shared_RoleSetupForm() override;

    void clearForm() override;
    void showRecord(void* record) override;
    void actionPerformed(ActionEvent& event) override;

    // Refills both lists, dropping any moves not yet saved; null shows a role without tasks.
    void loadRoleTasks(ROLEINFO* role);

    vokTextField& getNameField() { return m_nameField; }
    vokListBox& getAvailableList() { return m_availableList; }
    vokListBox& getRoleList() { return m_roleList; }
    vokButton& getButton(int command);
    const vokString& getRoleId() const { return m_roleId; }

private:
    void buildPanel();
    void saveForm();
    static void moveSelected(vokListBox& from, vokListBox& to);
    static void moveAll(vokListBox& from, vokListBox& to);

    vokLabel m_nameLabel;
    vokTextField m_nameField;
    vokListBox m_availableList;
    vokListBox m_roleList;
    vokButton m_grantButton;
    vokButton m_revokeButton;
    vokButton m_grantAllButton;
    vokButton m_revokeAllButton;
    vokButton m_saveButton;
    vokButton m_cancelButton;
    // Shown by no widget. Empty after clearForm(), and renewed from the record after each save.
    vokString m_roleId;
};
