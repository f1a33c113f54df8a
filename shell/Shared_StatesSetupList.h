#pragma once

// The list of the states setup: every row of table states in a grid, with New, Edit, Delete,
// Select (in selection mode only) and Done. It writes the state that the form hands over; a
// write that fails shows the database's error, and the form stays with the entries.

#include "framework/vokActionHandler.h"
#include "framework/vokListPanel.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class Shared_StatesSetupList : public vokListPanel, public vokActionHandler, public vokMouseHandler {
public:
    static constexpr int kNewCommand = 1;
    static constexpr int kEditCommand = 2;
    static constexpr int kDeleteCommand = 3;
    static constexpr int kSelectCommand = 4;
    static constexpr int kDoneCommand = 5;

    Shared_StatesSetupList();
    ~Shared_StatesSetupList() override;

    int saveRecord(void* record) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

    void setSelectionMode(int flag);
    void editRecord();
    void deleteRecord();
    void selectRecord();

    vokTable& getGrid() { return m_grid; }
    vokButton& getButton(int command);
    int getSelectionMode() const { return m_selectionMode; }

private:
    void buildPanel();
    void openGrid();

    vokTable m_grid;
    int m_selectionMode { 0 };
    int m_editedRow { -1 };
    vokButton m_newButton;
    vokButton m_editButton;
    vokButton m_deleteButton;
    vokButton m_selectButton;
    vokButton m_doneButton;
};
