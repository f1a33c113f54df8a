/*
 * Lays out a two-field form and judges its entry. buildUI places the captions, the fields and the
 * inherited buttons in three columns and four rows. entryPasses then refuses a blank number first
 * and an overlong text second; each refusal shows its own message and returns false.
 */
#include "station/App_Pump.h"

#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/StationInternal.h"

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
    vokTablePanel* pane = beginLayout(400, 170);
    setUpCaption(m_numberLabel, u"LBL_Pump_Number:", kRightAligned);
    setUpCaption(m_locationLabel, u"LBL_Pump_Location:", kRightAligned);
    int rowHeight = theApplication.getRowHeight();
    for (int width : { 150, vokTablePanel::kFillSize, vokTablePanel::kFillSize })
        pane->addColumn(width);
    for (int height : { rowHeight, rowHeight, 15, rowHeight })
        pane->addRow(height);
    pane->add(&m_numberLabel, 0, 0, 1, 1, 0);
    pane->add(&m_numberField, 1, 0, 1, 1, 0);
    pane->add(&m_locationLabel, 0, 1, 1, 1, 0);
    pane->add(&m_locationField, 1, 1, 2, 1, 0);
    pane->add(&m_okButton, 1, 3, 1, 1, 0);
    pane->add(&m_cancelButton, 2, 3, 1, 1, 0);
    // Comes last, so that a form that has just been built counts as unchanged.
    setChanged(0);
}

bool App_Pump::entryPasses()
{
    // Only this copy is trimmed, for the blank test; the field keeps its text as typed, and that
    // is what the width check below gets.
    vokString number = m_numberField.getText();
    if (number.trim().length() == 0) {
        showWarning(u"Please enter a pump number.", u"Error", 0);
        return false;
    }
    FieldFailure failure;
    // The location is checked only once the number has passed, so failure describes one field at a
    // time.
    if (!checkTextFits(captionFieldName(u"LBL_Pump_Number:"), m_numberField.getText(), kPumpTextWidth, failure)
        || !checkTextFits(captionFieldName(u"LBL_Pump_Location:"), m_locationField.getText(), kPumpTextWidth, failure)) {
        showFieldFailure(*this, failure);
        return false;
    }
    return true;
}
