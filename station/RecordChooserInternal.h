#pragma once

// FIXME: the shared choice lists and search dialogs replace this chooser when they exist.
// A modal chooser of one row of a table: its active rows in a grid bound to the table, OK or
// a double click takes the current row's key, Cancel or the close box takes none.

#include "framework/vokDialog.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class RecordChooser : public vokDialog, public vokMouseHandler {
public:
    RecordChooser(const vokString& title, const vokString& table, const vokString& keyColumn);
    ~RecordChooser() override;

    // A column of the grid: kind 1 text, 2 a choice column that shows the lookup table's text
    // for the stored key.
    void addColumn(const vokString& field, const vokString& caption, int width, int kind);
    void setColumnLookup(const vokString& field, const vokString& table, const vokString& keyField,
        const vokString& textField);

    // Runs the chooser over the parent; 1 with the chosen row's key, else 0 with the key as it was.
    int choose(vokWindow* parent, vokString& key);

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;
    void acceptSelection();

    vokTable& getGrid() { return m_grid; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    vokTable m_grid;
    vokButton m_okButton;
    vokButton m_cancelButton;
    vokString m_table;
    vokString m_keyColumn;
    vokString m_chosenKey;
    int m_chosen { 0 };
};

// Lets the user choose an active vendor of table suppliers; 1 with its number.
int chooseSupplierNumber(vokWindow* parent, const vokString& title, vokString& supplierNo);
