#pragma once

// What the panels of the day-closing editors share: an underlined title and a date label, and
// a list bound to the editor's table that shows the date's rows as the database holds them.
// Rows are added and deleted at once; a write that fails shows the database's error, keeps
// the typed fields and shows the rows again.

#include "framework/vokActionHandler.h"
#include "framework/vokMouseHandler.h"
#include "framework/vokTablePanel.h"
#include "reports/vokTable.h"
#include "widgets/vokLabel.h"

class DayClosingPanel : public vokTablePanel, public vokActionHandler, public vokMouseHandler {
public:
    ~DayClosingPanel() override;

    // A double click in the list does nothing.
    void mouseClicked(MouseEvent& event) override;

    void loadDay(const vokString& date);
    // Empties the typed fields.
    virtual void clear() = 0;
    // Whether figures are typed that no row holds yet, and their save as a row, as the panel's
    // Add or Save button does it (a refusal says why and keeps them).
    virtual bool holdsTypedEntry() = 0;
    virtual void saveTypedEntry() = 0;

    vokString getDate() const { return m_date; }
    vokTable& getList() { return m_list; }
    vokLabel& getDateLabel() { return m_dateLabel; }

protected:
    DayClosingPanel(const char16_t* table, const char16_t* title);

    // Reads the list again.
    virtual void openList();
    void showWriteError(const vokString& message);
    // Deletes the list's current row once the user confirms; then the fields are cleared, or
    // the failure shown.
    void deleteCurrentRow(const char16_t* failureMessage);

    vokTable m_list;
    vokString m_date;
    vokLabel m_title;
    vokLabel m_dateLabel;

private:
    const char16_t* m_table;
};
