#pragma once

// One business day's store sales: the active departments with their active items in one grid,
// a quantity and a unit price per item sold and an amount per department that has no items.
// Save checks every line, then rewrites the date's rows (see StoreSalesDay) and closes; a
// failed save says why and keeps everything entered. Cancel writes nothing.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokGroupItemControl.h"

class App_StoreSales : public vokDialog {
public:
    App_StoreSales();
    ~App_StoreSales() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    // Lines typed since the day was read.
    bool holdsUnsavedWork() override;

    void loadDay(const vokString& date);
    int save();
    void saveAndClose();

    vokString getDate() const { return m_date; }
    vokGroupItemControl& getGrid() { return m_grid; }
    vokButton& getSaveButton() { return m_saveButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    vokString m_date;
    vokGroupItemControl m_grid;
    vokButton m_saveButton;
    vokButton m_cancelButton;
    int m_databaseFailure { 0 }; // the last failed save failed in the database
};
