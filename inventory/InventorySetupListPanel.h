#pragma once

// What the setup lists of this folder share: a grid of the active rows of one table above the
// New, Edit, Delete, Select and Done buttons; New opens the form empty, Edit and a double click
// (outside selection mode) open it on the current row, Delete removes the row from the table,
// Select (in selection mode) hands the row's key to the dialog's opener. A failed write shows
// the database's reason and binds the grid afresh, which drops what the write left pending.

#include "framework/vokActionHandler.h"
#include "framework/vokListPanel.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class InventorySetupListPanel : public vokListPanel, public vokActionHandler, public vokMouseHandler {
public:
    static constexpr int kNewCommand = 1;
    static constexpr int kEditCommand = 2;
    static constexpr int kDeleteCommand = 3;
    static constexpr int kSelectCommand = 4;
    static constexpr int kDoneCommand = 5;

    ~InventorySetupListPanel() override;

    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

    void setSelectionMode(int flag);
    virtual void editRecord() = 0;
    void deleteRecord();
    void selectRecord();

    vokTable& getGrid() { return m_grid; }
    vokButton& getButton(int command);
    int getEditedRow() const { return m_editedRow; }

protected:
    InventorySetupListPanel(const char16_t* table, const char16_t* keyColumn);

    // The buttons and the layout; the derived list adds the grid's title and columns, then opens it.
    void buildButtons();
    void openGrid();
    // Makes the remembered row current when it still holds the key, else the row that does;
    // false when no row holds it.
    bool selectEditedRow(const vokString& key);
    // The current row's text of the column.
    vokString currentText(const char16_t* column);
    // Remembers the current row after a save, so that the next save of it finds it.
    void rememberCurrentRow();
    // Shows what failed with the database's reason, binds the grid afresh and answers 0.
    int failSave(const vokString& what);

    int m_selectionMode { 0 };
    int m_editedRow { -1 };
    vokTable m_grid;
    vokButton m_newButton;
    vokButton m_editButton;
    vokButton m_deleteButton;
    vokButton m_selectButton;
    vokButton m_doneButton;

private:
    const char16_t* m_table;
    const char16_t* m_keyColumn;
};
