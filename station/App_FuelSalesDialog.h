#pragma once

// One business day's fuel sales: a grid with one line per pump and the gallons and dollars of
// the four grades, the day's propane and the day's stick readings. Save writes the date's rows
// (see FuelSalesDay) stamped with the logged-in employee, and closes; a failed save shows the
// error and keeps the figures. Cancel writes nothing.

#include "framework/vokDialog.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class App_FuelSalesDialog : public vokDialog, public vokMouseHandler {
public:
    explicit App_FuelSalesDialog(const vokString& date);
    ~App_FuelSalesDialog() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    // Figures typed since the day was read.
    bool holdsUnsavedWork() override;
    // A click in the grid does nothing.
    void mouseClicked(MouseEvent& event) override;

    void loadDay(const vokString& date);
    int saveDay();
    void clearDay();

    vokString getDate() const { return m_date; }
    vokTable& getGrid() { return m_grid; }
    vokLabel& getDateLabel() { return m_dateLabel; }
    vokTextField& getPropaneGallons() { return m_propaneGallons; }
    vokTextField& getPropaneDollars() { return m_propaneDollars; }
    // The stick reading field of a grade: 0 Regular, 1 Plus, 2 Super, 3 Diesel.
    vokTextField& getStickField(int grade);
    vokButton& getSaveButton() { return m_saveButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    vokTable m_grid;
    vokString m_date;
    vokLabel m_dateLabel;
    vokLabel m_propaneHeader;
    vokLabel m_propaneGallonsLabel;
    vokLabel m_propaneDollarsLabel;
    vokTextField m_propaneGallons;
    vokTextField m_propaneDollars;
    vokLabel m_stickHeader;
    vokLabel m_regularLabel;
    vokLabel m_plusLabel;
    vokLabel m_superLabel;
    vokLabel m_dieselLabel;
    vokTextField m_regularStick;
    vokTextField m_plusStick;
    vokTextField m_superStick;
    vokTextField m_dieselStick;
    vokButton m_saveButton;
    vokButton m_cancelButton;
};
