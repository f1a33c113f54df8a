#include "station/App_Pump.h"

#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/StationInternal.h"

namespace {

constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kRightAligned = 2;
// The width of the pumpnumber and pumplocation columns.
constexpr int kPumpTextWidth = 20;
}

App_Pump::App_Pump()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Fuel_Pump");
}

App_Pump::~App_Pump() = default;

void App_Pump::buildUI(WindowEvent&)
{
    setSize(400, 170);
    setTitle(u"LBL_Fuel_Pump");
    setCentered(1);
    m_accepted = 0;

    setUpButton(m_okButton, u"LBL_OK", kOkCommand, u"\\button_ok.gif", this);
    setUpButton(m_cancelButton, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif", this);
    m_numberLabel.setText(u"LBL_Pump_Number:");
    m_numberLabel.setAlignment(kRightAligned);
    m_locationLabel.setText(u"LBL_Pump_Location:");
    m_locationLabel.setAlignment(kRightAligned);

    int rowHeight = theApplication.getRowHeight();
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    pane->addColumn(150);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addRow(rowHeight);
    pane->addRow(rowHeight);
    pane->addRow(15);
    pane->addRow(rowHeight);
    pane->add(&m_numberLabel, 0, 0, 1, 1, 0);
    pane->add(&m_numberField, 1, 0, 1, 1, 0);
    pane->add(&m_locationLabel, 0, 1, 1, 1, 0);
    pane->add(&m_locationField, 1, 1, 2, 1, 0);
    pane->add(&m_okButton, 1, 3, 1, 1, 0);
    pane->add(&m_cancelButton, 2, 3, 1, 1, 0);
    setChanged(0);
}

void App_Pump::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kOkCommand)
        acceptEntry();
    else if (event.sourceId == kCancelCommand)
        (void)closeWindow();
}

void App_Pump::acceptEntry()
{
    vokString number = m_numberField.getText();
    if (number.trim().length() == 0) {
        showWarning(u"Please enter a pump number.", u"Error", 0);
        return;
    }
    FieldFailure failure;
    if (!checkTextFits(captionFieldName(u"LBL_Pump_Number:"), m_numberField.getText(), kPumpTextWidth, failure)
        || !checkTextFits(captionFieldName(u"LBL_Pump_Location:"), m_locationField.getText(), kPumpTextWidth, failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    m_accepted = 1;
    (void)closeWindow();
}
