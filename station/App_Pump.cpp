#include "station/App_Pump.h"

#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"

namespace {

constexpr int kRightAligned = 2;
// The width of the pumpnumber and pumplocation columns.
constexpr int kPumpTextWidth = 20;
}

App_Pump::App_Pump()
    : SetupEditorDialog(u"LBL_Fuel_Pump")
{
}

App_Pump::~App_Pump() = default;

void App_Pump::buildUI(WindowEvent&)
{
    beginLayout(400, 170);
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

bool App_Pump::entryPasses()
{
    vokString number = m_numberField.getText();
    if (number.trim().length() == 0) {
        showWarning(u"Please enter a pump number.", u"Error", 0);
        return false;
    }
    FieldFailure failure;
    if (!checkTextFits(captionFieldName(u"LBL_Pump_Number:"), m_numberField.getText(), kPumpTextWidth, failure)
        || !checkTextFits(captionFieldName(u"LBL_Pump_Location:"), m_locationField.getText(), kPumpTextWidth, failure)) {
        showFieldFailure(*this, failure);
        return false;
    }
    return true;
}
