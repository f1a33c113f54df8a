#pragma once

// The station's setup lists (pumps, tanks, fuel taxes, asset types): the rows of one table in a
// grid bound to the table, Add and Modify at the left, OK and Cancel at the right. Each list is
// a description (SetupListDescription): its table and grid columns, the form that edits a row,
// the column a row must have to be modified, the counter that numbers a new row, and when the
// changes are written. Add runs the form for a new row and adds the row it accepts; Modify or a
// double click runs it over the current row. OK writes what is not written yet, sets the result
// flag and closes; a failed write shows the database's error and leaves the dialog open with the
// changes still in its grid. Cancel drops what is not written. Rows are not deleted here.

#include "framework/vokDialog.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

struct SetupListDescription;

class StationSetupList : public vokDialog, public vokMouseHandler {
public:
    ~StationSetupList() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;
    // Rows added or changed and not written yet; their save is OK.
    bool holdsUnsavedWork() override;

    void addRecord();
    void modifyRecord();
    int saveListAndClose();

    int getResult() const { return m_result; }
    vokTable& getGrid() { return m_grid; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }
    vokButton& getAddButton() { return m_addButton; }
    vokButton& getModifyButton() { return m_modifyButton; }

protected:
    // The description outlives the list: each screen's is a constant of its own.
    explicit StationSetupList(const SetupListDescription& description);

private:
    // Writes the grid's changes when the list writes each change at once.
    void writeIfAtOnce();

    const SetupListDescription& m_description;
    int m_result { 0 };
    vokTable m_grid;
    vokButton m_okButton;
    vokButton m_cancelButton;
    vokButton m_addButton;
    vokButton m_modifyButton;
};
