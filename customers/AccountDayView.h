#pragma once

// The design that the house-account day views share: the rows of one table for one day in a
// grid, a day back and forward, deletes that wait in the grid, and the question whether to save
// before the view moves to another day or closes. A save writes the day's rows and the stored
// balance of every customer they name, before and after, as one unit; a failed save keeps the
// day and its pending changes. Each view only gives its definition.

#include "framework/vokDialog.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

#include <vector>

struct AccountDayColumn {
    const char16_t* field;
    const char16_t* title;
    int width;
    int alignment;
    int type; // 2 choice list, 6 number
};

struct AccountDayDefinition {
    const char16_t* caption;
    const char16_t* table;
    bool canAdd; // the sales view's Add, and its Modify and double click
    std::vector<AccountDayColumn> columns;
};

class AccountDayView : public vokDialog, public vokMouseHandler {
public:
    static constexpr int kDoneCommand = 1;
    static constexpr int kPreviousDayCommand = 2;
    static constexpr int kNextDayCommand = 3;
    static constexpr int kAddCommand = 4;
    static constexpr int kDeleteCommand = 5;
    static constexpr int kModifyCommand = 6;

    ~AccountDayView() override;

    void buildUI(WindowEvent& event) override;
    // The close box asks the save question as Done does; a failed save keeps the view open.
    bool canClose(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

    // Lists the rows of the day (YYYYMMDD) and titles the grid with it.
    void loadDay(const vokString& date);
    // 1 when the view may go on: nothing to save, the changes saved, or dropped by the user's No;
    // 0 when the save failed (the changes stay pending).
    int confirmSave();
    void onDone();
    void previousDay();
    void nextDay();
    // Asks, then removes the current row from the grid; the table loses it when the changes are saved.
    void deleteRow();

    const vokString& getShownDate() const { return m_shownDate; }
    vokTable& getGrid() { return m_grid; }
    vokButton& getButton(int command);

protected:
    explicit AccountDayView(const AccountDayDefinition& definition);

    // The sales view's Add and Modify; the payments view has none.
    virtual void addEntry() { }
    virtual void modifyEntry() { }

private:
    vokString dayTitle() const;

    const AccountDayDefinition& m_definition;
    vokString m_shownDate;
    vokTable m_grid;
    vokButton m_addButton;
    vokButton m_modifyButton;
    vokButton m_deleteButton;
    vokButton m_previousButton;
    vokButton m_nextButton;
    vokButton m_doneButton;
};
