#pragma once

// The list of the user role setup: a grid of the userroles rows and the New, Edit, Delete,
// Select and Done buttons. It writes the role that the form hands over, with one
// userrole_attributes row per granted task.

#include "framework/vokActionHandler.h"
#include "framework/vokListPanel.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class ROLEINFO;

class Shared_RoleSetupList : public vokListPanel, public vokActionHandler, public vokMouseHandler {
public:
    static constexpr int kNewCommand = 1;
    static constexpr int kEditCommand = 2;
    static constexpr int kDeleteCommand = 3;
    static constexpr int kSelectCommand = 4;
    static constexpr int kDoneCommand = 5;

    Shared_RoleSetupList();
    ~Shared_RoleSetupList() override;

    int saveRecord(void* record) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

    void setSelectionMode(int flag);
    void editRecord();
    void deleteRecord();
    void selectRecord();

    vokTable& getGrid() { return m_grid; }
    vokButton& getButton(int command);
    int getEditedRow() const { return m_editedRow; }

private:
    void buildPanel();
    int saveRole(ROLEINFO& role);

    vokTable m_grid;
    vokButton m_newButton;
    vokButton m_editButton;
    vokButton m_deleteButton;
    vokButton m_selectButton;
    vokButton m_doneButton;
    int m_selectionMode { 0 };
    int m_editedRow { -1 };
};
