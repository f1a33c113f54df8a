/*
 * Lets the user enter one amount per asset type for a business day. The constructor gives the grid
 * one row per asset type and then calls loadDay, which fills in the amounts stored for the date.
 * saveDay goes the other way: it collects the rows, checks each amount and hands the whole list to
 * writeAssetsDay. The rows are built once, so loadDay and clearDay change only the amount column,
 * and m_date keeps the date that the next save writes to.
 */
#include "station/App_AssetsDialog.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/AssetsDay.h"
#include "station/StationInternal.h"

#include <vector>

namespace {

constexpr int kSaveCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kDecimalColumn = 6;

}

App_AssetsDialog::App_AssetsDialog(const vokString& date)
{
    setDefaultButton(m_saveButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Daily_Assets");
    setUpButton(m_saveButton, u"Save", kSaveCommand, u"\\button_save.gif", this);
    setUpButton(m_cancelButton, u"Cancel", kCancelCommand, u"\\button_cancel.gif", this);

    m_grid.setTitle(u"Assets");
    addGridColumn(m_grid, u"identityassetno", u"Asset No.", 100, kCentred, 0, kTextColumn, 15);
    addGridColumn(m_grid, u"assettype", u"Asset Type", 200, kCentred, 0, kTextColumn, 40);
    addGridColumn(m_grid, u"amount", u"Amount", 100, kCentred, 1, kDecimalColumn, kTypedFigureWidth);
    m_grid.setMouseHandler(this);
    m_grid.openCacheTable(1);

    // The rows must exist before loadDay runs, because it fills in rows it finds and adds none.
    // The missing setup message needs a successful read with no types; a failed read does not
    // raise it.
    std::vector<AssetType> types;
    if (readAssetTypes(theApplication.getDatabase(), types)) {
        for (const AssetType& type : types) {
            // Without a new row, the two values below would land in whichever row was current
            // before.
            if (!m_grid.addRow())
                continue;
            m_grid.setCurrentRowValue(u"identityassetno", type.number);
            m_grid.setCurrentRowValue(u"assettype", type.name);
        }
        if (types.empty())
            showError(u"You have not setup any asset types, and that is required to enter your daily assets.",
                u"Missing Setup", 0);
    }
    loadDay(date);
}

App_AssetsDialog::~App_AssetsDialog() = default;

void App_AssetsDialog::buildUI(WindowEvent&)
{
    setSize(600, 450);
    setTitle(u"LBL_Daily_Assets");
    setCentered(1);
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addColumn(100);
    pane->addColumn(100);
    pane->addRow(vokTablePanel::kFillSize);
    pane->addRow(15);
    pane->addRow(25);
    pane->add(&m_grid, 0, 0, 3, 1, 0);
    pane->add(&m_saveButton, 1, 2, 1, 1, 0);
    pane->add(&m_cancelButton, 2, 2, 1, 1, 0);
}

void App_AssetsDialog::actionPerformed(ActionEvent& event)
{
    if (event.secondId == m_saveButton.getId())
        saveDay();
    else if (event.secondId == m_cancelButton.getId())
        closeWindow();
}

void App_AssetsDialog::mouseClicked(MouseEvent&)
{
}

// Can be called again for another date: the old amounts are cleared first, since a type with
// nothing stored for the new date is not touched by the loop and would keep the previous day's
// amount.
void App_AssetsDialog::loadDay(const vokString& date)
{
    m_date = date;
    clearDay();
    std::vector<AssetAmount> amounts;
    readAssetsDay(theApplication.getDatabase(), date, amounts);
    for (const AssetAmount& amount : amounts) {
        // A stored amount whose asset number has no row in the grid is skipped.
        if (m_grid.findRow(u"identityassetno", amount.assetNumber, 1))
            m_grid.setCurrentRowValue(u"amount", amount.amount);
    }
    // Comes last, so that the amounts just filled in do not count as unsaved work.
    m_grid.clearModified();
    setChanged(0);
}

bool App_AssetsDialog::holdsUnsavedWork()
{
    return m_grid.isModified() || getChanged();
}

// Returns 1 after writing and closing, 0 when a check or the write fails; the window then stays
// open. All rows are checked before the write, so one bad amount means nothing is written.
int App_AssetsDialog::saveDay()
{
    std::vector<AssetAmount> amounts;
    int rows = m_grid.getRowCount();
    for (int row = 0; row < rows; ++row) {
        AssetAmount amount;
        vokString name;
        m_grid.getCellValue(row, u"identityassetno", amount.assetNumber);
        m_grid.getCellValue(row, u"assettype", name);
        m_grid.getCellValue(row, u"amount", amount.amount);
        FieldFailure failure;
        // The type's name goes into the field name, so the message can point to the row, as in
        // "Amount of Tools" for a type named Tools.
        if (!checkField(FieldRule(vokString(u"Amount of ") + name, FieldKind::Money), amount.amount, failure)) {
            showFieldFailure(*this, failure);
            return 0;
        }
        amounts.push_back(amount);
    }
    vokDatabase* database = theApplication.getDatabase();
    if (!writeAssetsDay(database, m_date, amounts)) {
        showError(failureText(u"Error saving the changes, try rebuilding the database to resolve this issue if "
                              u"it persists.",
                      databaseError(database)),
            u"Database save error", 0);
        return 0;
    }
    closeWindow();
    return 1;
}

void App_AssetsDialog::clearDay()
{
    int rows = m_grid.getRowCount();
    for (int row = 0; row < rows; ++row)
        m_grid.setCellValue(row, u"amount", vokString());
}
