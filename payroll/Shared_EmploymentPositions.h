#pragma once

// The job titles that the employee form offers (table employment_positions). Add and Delete write
// at once; Save closes the dialog and tells the opener that the list may have changed. A write
// that fails shows the database's error; a title that could not be added stays in the grid as an
// unsaved change, which closing offers to save again.

#include "framework/vokActionHandler.h"
#include "framework/vokDialog.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class Shared_EmploymentPositions : public vokDialog {
public:
    static constexpr int kSaveCommand = 1;
    static constexpr int kAddCommand = 3;
    static constexpr int kDeleteCommand = 4;

    Shared_EmploymentPositions();
    ~Shared_EmploymentPositions() override;

    void buildUI(WindowEvent& event) override;
    bool canClose(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void addTitle();
    void deleteTitle();

    vokTable& getGrid() { return m_grid; }
    vokButton& getButton(int command);

    // 1 when the dialog was closed by Save.
    int saved { 0 };
    // The title last added and stored in this run; empty when none was.
    vokString lastAddedTitle;

private:
    vokTable m_grid;
    vokButton m_addButton;
    vokButton m_deleteButton;
    vokButton m_saveButton;
};
