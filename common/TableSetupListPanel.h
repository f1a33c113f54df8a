#pragma once

// The setup lists over the active rows of one table (departments, items, vendors, employees):
// the shared list panel whose Delete removes the current row from the table. A failed write
// shows the database's reason and binds the grid afresh, which drops what the write left
// pending.

#include "common/SetupListPanel.h"

class TableSetupListPanel : public SetupListPanel {
public:
    ~TableSetupListPanel() override;

    void deleteRecord() override;

protected:
    TableSetupListPanel(const char16_t* table, const char16_t* keyColumn);

    // Binds the grid to the table's active rows; the derived list adds the grid's title and
    // columns first.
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

private:
    const char16_t* m_table;
    const char16_t* m_keyColumn;
};
