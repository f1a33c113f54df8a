/*
 * Loads one date's store lines into a grid and writes the edited lines back. loadDay sets the date
 * that save insists on, so it has to run before a save can succeed. saveAndClose builds on save:
 * it closes the window on 1, and on 0 it uses m_databaseFailure to decide whether a message is
 * still owed.
 */
#include "station/App_StoreSales.h"

#include "common/DatabaseErrorText.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/StationInternal.h"
#include "station/StoreSalesDay.h"

#include <vector>

namespace {

constexpr int kSaveCommand = 1;
constexpr int kCancelCommand = 2;

}

App_StoreSales::App_StoreSales()
{
    setDefaultButton(m_saveButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Store_Sales");
    fillStoreGrid(theApplication.getDatabase(), m_grid, StoreGridValues::None);
}

App_StoreSales::~App_StoreSales() = default;

void App_StoreSales::buildUI(WindowEvent&)
{
    setSize(800, 600);
    setCentered(1);
    setTitle(u"LBL_Store_Sales");
    setUpButton(m_saveButton, u"LBL_Save", kSaveCommand, u"\\button_ok.gif", this);
    setUpButton(m_cancelButton, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif", this);
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { 150, 150, vokTablePanel::kFillSize, 100, 100 })
        pane->addColumn(width);
    for (int height : { vokTablePanel::kFillSize, 10, 25 })
        pane->addRow(height);
    pane->add(&m_grid, 0, 0, 5, 1, 0);
    pane->add(&m_saveButton, 3, 2, 1, 1, 0);
    pane->add(&m_cancelButton, 4, 2, 1, 1, 0);
}

void App_StoreSales::actionPerformed(ActionEvent& event)
{
    // The buttons are told apart by their component ids, not by the command numbers given to them
    // in buildUI.
    if (event.secondId == m_saveButton.getId())
        saveAndClose();
    else if (event.secondId == m_cancelButton.getId())
        closeWindow();
}

void App_StoreSales::loadDay(const vokString& date)
{
    m_date = date;
    m_grid.setTitle(vokString(u"Store Sales for ") + formatDisplayDate(date));
    std::vector<StoredStoreLine> stored;
    readStoreSalesDay(theApplication.getDatabase(), date, stored);
    showStoredLines(m_grid, stored);
    // Showing the stored lines is not an edit, so the mark is cleared after them; holdsUnsavedWork
    // relies on it.
    setChanged(0);
}

bool App_StoreSales::holdsUnsavedWork()
{
    return getChanged() != 0;
}

int App_StoreSales::save()
{
    // Reset on each try; otherwise an earlier database failure would add a database message to a
    // later refused check.
    m_databaseFailure = 0;
    if (m_date.length() == 0) {
        showError(u"Date not set!", u"Invalid date", 0);
        return 0;
    }
    // The whole grid is read into local lines before anything is written, so a refused line leaves
    // the stored day untouched.
    StoreLines lines;
    if (!readStoreLines(*this, m_grid, lines))
        return 0;
    if (!writeStoreSalesDay(theApplication.getDatabase(), m_date, theApplication.getEmployeeNumber(), lines.lines)) {
        m_databaseFailure = 1;
        return 0;
    }
    return 1;
}

void App_StoreSales::saveAndClose()
{
    if (save()) {
        closeWindow();
        return;
    }
    // A check that refused the day has said why; only a failed write adds this box.
    if (m_databaseFailure)
        showError(failureText(u"Error saving changes", databaseError()), u"Database error", 0);
}
