#pragma once

// One business day's assets: a grid with one amount per asset type. Save writes the date's
// rows of table assets (see AssetsDay) and closes; a failed save shows the error and keeps the
// amounts. Cancel writes nothing.

#include "framework/vokDialog.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class App_AssetsDialog : public vokDialog, public vokMouseHandler {
public:
    explicit App_AssetsDialog(const vokString& date);
    ~App_AssetsDialog() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    // Amounts typed since the day was read.
    bool holdsUnsavedWork() override;
    // A click in the grid does nothing.
    void mouseClicked(MouseEvent& event) override;

    void loadDay(const vokString& date);
    int saveDay();
    void clearDay();

    vokString getDate() const { return m_date; }
    vokTable& getGrid() { return m_grid; }
    vokButton& getSaveButton() { return m_saveButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    vokTable m_grid;
    vokString m_date;
    vokButton m_saveButton;
    vokButton m_cancelButton;
};
