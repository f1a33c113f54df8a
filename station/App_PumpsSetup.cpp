#include "station/App_PumpsSetup.h"

#include "framework/vokTablePanel.h"
#include "station/App_Pump.h"
#include "station/StationInternal.h"

namespace {

constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kAddCommand = 3;
constexpr int kModifyCommand = 4;
constexpr int kLeftAligned = 0;
constexpr int kTextColumn = 1;

}

App_PumpsSetup::App_PumpsSetup()
{
    setTitle(u"LBL_Fuel_Pumps_Setup");
}

App_PumpsSetup::~App_PumpsSetup() = default;

void App_PumpsSetup::buildUI(WindowEvent&)
{
    setSize(500, 430);
    setTitle(u"LBL_Fuel_Pumps_Setup");
    setCentered(1);
    m_result = 0;

    layOutSetupList(*getContentPane(), m_grid, m_addButton, m_modifyButton, m_okButton, m_cancelButton, this);

    m_grid.setTitle(u"LBL_Pumps_Setup");
    addGridColumn(m_grid, u"pumpnumber", u"Pump\nNumber", 100, kLeftAligned, 0, kTextColumn, 20);
    addGridColumn(m_grid, u"pumplocation", u"Pump\nLocation", 200, kLeftAligned, 0, kTextColumn, 20);
    m_grid.setMouseHandler(this);
    (void)m_grid.openTable(u"fuelpumps", 1);
}

void App_PumpsSetup::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        (void)saveListAndClose();
        break;
    case kCancelCommand:
        (void)closeWindow();
        break;
    case kAddCommand:
        addPump();
        break;
    case kModifyCommand:
        modifyPump();
        break;
    default:
        break;
    }
}

void App_PumpsSetup::mouseClicked(MouseEvent& event)
{
    if (event.clickCount > 1)
        modifyPump();
}

void App_PumpsSetup::addPump()
{
    App_Pump editor;
    (void)editor.showModal(this);
    if (!editor.isAccepted() || !m_grid.addRow())
        return;
    if (!setCurrentRowValues(*this, m_grid,
            { { u"pumpnumber", editor.getNumberField().getText() },
                { u"pumplocation", editor.getLocationField().getText() } }))
        (void)m_grid.deleteCurrentRow();
}

void App_PumpsSetup::modifyPump()
{
    vokString number;
    if (!m_grid.getCurrentRowValue(u"pumpnumber", number))
        return;
    vokString location;
    (void)m_grid.getCurrentRowValue(u"pumplocation", location);
    App_Pump editor;
    editor.getNumberField().setText(number);
    editor.getLocationField().setText(location);
    (void)editor.showModal(this);
    if (!editor.isAccepted())
        return;
    (void)setCurrentRowValues(*this, m_grid,
        { { u"pumpnumber", editor.getNumberField().getText() },
            { u"pumplocation", editor.getLocationField().getText() } });
}

int App_PumpsSetup::saveListAndClose()
{
    return saveGridAndClose(*this, m_grid, m_result);
}
