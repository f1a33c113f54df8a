#include "station/App_TanksSetup.h"

#include "common/IdentityKeys.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/App_Tank.h"
#include "station/StationInternal.h"

namespace {

constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kAddCommand = 3;
constexpr int kModifyCommand = 4;
constexpr int kLeftAligned = 0;
constexpr int kTextColumn = 1;

// The columns the editor sets, in the order they are written; identitytankno is drawn once
// and salesadjustments is never written.
constexpr const char16_t* kEditedColumns[] = {
    u"tanknumber",
    u"tankvolume",
    u"tankdepth",
    u"fueltype",
    u"dealerdailyvolume",
    u"dealerdailypercentage",
    u"federalvolume",
    u"federalpercentage",
    u"oilvolume",
    u"oilpercentage",
    u"localvolume",
    u"localpercentage",
    u"maxwater",
    u"tanklocation",
};

}

App_TanksSetup::App_TanksSetup()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Fuel_Tanks_Setup");
}

App_TanksSetup::~App_TanksSetup() = default;

void App_TanksSetup::buildUI(WindowEvent&)
{
    setSize(800, 600);
    setTitle(u"LBL_Fuel_Tanks_Setup");
    setCentered(1);
    m_result = 0;

    layOutSetupList(*getContentPane(), m_grid, m_addButton, m_modifyButton, m_okButton, m_cancelButton, this);

    m_grid.setTitle(u"LBL_Tanks_Setup");
    addGridColumn(m_grid, u"tanknumber", u"Tank#", 100, kLeftAligned, 0, kTextColumn, 20);
    addGridColumn(m_grid, u"tankvolume", u"Volume", 100, kLeftAligned, 0, kTextColumn, 20);
    addGridColumn(m_grid, u"tankdepth", u"Depth", 100, kLeftAligned, 0, kTextColumn, 20);
    addGridColumn(m_grid, u"fueltype", u"Fuel\nGrade", 100, kLeftAligned, 0, kTextColumn, 20);
    addGridColumn(m_grid, u"tanklocation", u"Location", 100, kLeftAligned, 0, kTextColumn, 20);
    m_grid.setMouseHandler(this);
    (void)m_grid.openTable(u"fueltanks", 1);
}

void App_TanksSetup::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        (void)saveListAndClose();
        break;
    case kCancelCommand:
        (void)closeWindow();
        break;
    case kAddCommand:
        addTank();
        break;
    case kModifyCommand:
        modifyTank();
        break;
    default:
        break;
    }
}

void App_TanksSetup::mouseClicked(MouseEvent& event)
{
    if (event.clickCount > 1)
        modifyTank();
}

void App_TanksSetup::addTank()
{
    App_Tank editor;
    (void)editor.showModal(this);
    if (!editor.isAccepted() || !m_grid.addRow())
        return;
    vokString number;
    if (!getNextIdentityKey(theApplication.getDatabase(), u"IDENTITYTANKNO", number)) {
        showWarning(u"Error adding a new record to the database", u"Error", 0);
        (void)m_grid.deleteCurrentRow();
        return;
    }
    CellValues values { { u"identitytankno", number } };
    for (const char16_t* column : kEditedColumns)
        values.push_back({ column, editor.getValue(column) });
    if (!setCurrentRowValues(*this, m_grid, values))
        (void)m_grid.deleteCurrentRow();
}

void App_TanksSetup::modifyTank()
{
    vokString number;
    if (!m_grid.getCurrentRowValue(u"tanknumber", number))
        return;
    App_Tank editor;
    for (const char16_t* column : kEditedColumns) {
        vokString value;
        (void)m_grid.getCurrentRowValue(column, value);
        editor.setValue(column, value);
    }
    (void)editor.showModal(this);
    if (!editor.isAccepted())
        return;
    CellValues values;
    for (const char16_t* column : kEditedColumns)
        values.push_back({ column, editor.getValue(column) });
    (void)setCurrentRowValues(*this, m_grid, values);
}

int App_TanksSetup::saveListAndClose()
{
    return saveGridAndClose(*this, m_grid, m_result);
}
