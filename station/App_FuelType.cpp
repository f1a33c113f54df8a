/*
 * Loads the fuel grade settings into the widgets when the dialog is built and writes them back
 * when OK is pressed. actionPerformed sends OK to save, Cancel to closeWindow and the blended
 * check box to updateBlendFields. save gathers the widgets into a new FuelGradeSettings, puts it
 * through checkSettings and blendRatiosAreValid, and closes the dialog once the database write has
 * succeeded. Between loading and saving, the widgets hold the entry; the class keeps no second
 * copy.
 */
#include "station/App_FuelType.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/FuelGradeSettings.h"
#include "station/StationInternal.h"

#include <utility>

namespace {

constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kBlendedCommand = 4;
constexpr int kRightAligned = 2;
constexpr int kCentred = 4;
// The width of the plus_lowgradepercent and plus_highgradepercent columns.
constexpr int kRatioWidth = 10;

// One caption and its cell in the table panel. Columns and rows count from 0.
struct Label {
    const char16_t* text;
    int column;
    int row;
    int columnSpan;
    bool section; // a centred, bold heading
};

// The rows follow the heights added in buildUI: 0 and 6 are the headings, 2 to 5 the starting
// inventories, 7 to 9 the blended grade. A row inserted there moves every later one, so the
// numbers here and in the pane->add calls must change together. The ratio captions span columns 0
// and 1, as their fields stand in column 3.
constexpr Label kLabels[App_FuelType::kLabelCount] = {
    { u"Starting Inventory", 1, 0, 1, true },
    { u"Regular Unleaded:", 0, 2, 1, false },
    { u"Super Unleaded:", 0, 3, 1, false },
    { u"Diesel:", 0, 4, 1, false },
    { u"Propane:", 0, 5, 1, false },
    { u"Blended Grade", 1, 6, 1, true },
    { u"Plus Unleaded:", 0, 7, 1, false },
    { u"Blend Ratio (From Regular Unleaded):", 0, 8, 2, false },
    { u"Blend Ratio (From Super Unleaded):", 0, 9, 2, false },
};

// Starting inventories are gallons; the blend ratios of a blended Plus percentages.
bool checkSettings(const FuelGradeSettings& settings, FieldFailure& failure)
{
    // Each pair joins the name used in a failure to a pointer into settings, so the texts are read
    // in place.
    const std::pair<const char16_t*, const vokString*> gallons[] = {
        { u"Regular Unleaded Starting Inventory", &settings.regularStartingInventory },
        { u"Super Unleaded Starting Inventory", &settings.superStartingInventory },
        { u"Diesel Starting Inventory", &settings.dieselStartingInventory },
        { u"Propane Starting Inventory", &settings.propaneStartingInventory },
        { u"Plus Unleaded Starting Inventory", &settings.plusStartingInventory },
    };
    // Stops at the first bad value, so the order of the array decides which one is reported when
    // several are wrong.
    for (const auto& [name, text] : gallons) {
        if (!checkField(FieldRule(name, FieldKind::Gallons), *text, failure))
            return false;
    }
    const std::pair<const char16_t*, const vokString*> ratios[] = {
        { u"Blend Ratio (From Regular Unleaded)", &settings.plusLowGradePercent },
        { u"Blend Ratio (From Super Unleaded)", &settings.plusHighGradePercent },
    };
    // Written also when Plus is not blended; a ratio cut to its column would no longer be the
    // one whose total was checked.
    for (const auto& [name, text] : ratios) {
        if (!checkTextFits(name, *text, kRatioWidth, failure))
            return false;
    }
    // Without blending, a ratio that fits its column passes whatever it holds.
    if (!settings.plusIsBlended)
        return true;
    for (const auto& [name, text] : ratios) {
        // Each ratio is judged alone here. Whether the two total 100 is tested afterwards in save:
        // 60 and 30 may each be a percentage, but together they make 90 and are refused there.
        if (!checkField(FieldRule(name, FieldKind::Percentage), *text, failure))
            return false;
    }
    return true;
}
}

App_FuelType::App_FuelType() = default;

App_FuelType::~App_FuelType() = default;

void App_FuelType::buildUI(WindowEvent&)
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setSize(600, 350);
    setTitle(u"LBL_Fuel_Grade_Setup");
    setCentered(1);

    setUpButton(m_okButton, u"LBL_OK", kOkCommand, u"\\button_ok.gif", this);
    setUpButton(m_cancelButton, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif", this);
    m_blendedCheck.setText(u"LBL_Is_Blended");
    // The check box reports to actionPerformed like the buttons, so its id must differ from
    // theirs.
    m_blendedCheck.setCommandId(kBlendedCommand);
    m_blendedCheck.setActionHandler(this);

    int rowHeight = theApplication.getRowHeight();
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    pane->addColumn(180);
    pane->addColumn(150);
    pane->addColumn(5);
    pane->addColumn(120);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addRow(20);
    pane->addRow(2);
    for (int row = 0; row < 4; ++row)
        pane->addRow(rowHeight);
    pane->addRow(20);
    for (int row = 0; row < 3; ++row)
        pane->addRow(rowHeight);
    pane->addRow(10);
    pane->addRow(rowHeight);
    pane->addRow(vokTablePanel::kFillSize);

    for (int i = 0; i < kLabelCount; ++i) {
        vokLabel& label = m_labels[i];
        label.setText(kLabels[i].text);
        if (kLabels[i].section) {
            label.setAlignment(kCentred);
            label.setFont(getApplicationFontName(), getApplicationFontSize(), 1, 0);
        } else {
            label.setAlignment(kRightAligned);
        }
        pane->add(&label, kLabels[i].column, kLabels[i].row, kLabels[i].columnSpan, 1, 0);
    }
    pane->add(&m_regularField, 1, 2, 1, 1, 0);
    pane->add(&m_superField, 1, 3, 1, 1, 0);
    pane->add(&m_dieselField, 1, 4, 1, 1, 0);
    pane->add(&m_propaneField, 1, 5, 1, 1, 0);
    pane->add(&m_plusField, 1, 7, 1, 1, 0);
    pane->add(&m_blendedCheck, 3, 7, 1, 1, 0);
    pane->add(&m_lowBlendField, 3, 8, 1, 1, 0);
    pane->add(&m_highBlendField, 3, 9, 1, 1, 0);
    pane->add(&m_okButton, 3, 2, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 3, 1, 1, 0);

    FuelGradeSettings settings;
    loadFuelGradeSettings(theApplication.getDatabase(), settings);
    m_regularField.setText(settings.regularStartingInventory);
    m_plusField.setText(settings.plusStartingInventory);
    m_superField.setText(settings.superStartingInventory);
    m_dieselField.setText(settings.dieselStartingInventory);
    m_propaneField.setText(settings.propaneStartingInventory);
    m_lowBlendField.setText(settings.plusLowGradePercent);
    m_highBlendField.setText(settings.plusHighGradePercent);
    m_blendedCheck.setChecked(settings.plusIsBlended);
    // The check box was set by code just above, so the ratio fields are brought into step by a
    // direct call. Later clicks arrive as kBlendedCommand.
    updateBlendFields();
    // Must follow the filling of the fields; otherwise loading the settings could pass for unsaved
    // work in holdsUnsavedWork.
    setChanged(0);
}

void App_FuelType::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        save();
        break;
    case kCancelCommand:
        closeWindow();
        break;
    case kBlendedCommand:
        updateBlendFields();
        break;
    default:
        break;
    }
}

// Enables the two ratio fields while the box is checked. Their text is not cleared here, and save
// reads it whether or not they are enabled.
void App_FuelType::updateBlendFields()
{
    int blended = m_blendedCheck.isChecked();
    m_lowBlendField.setEnabled(blended);
    m_highBlendField.setEnabled(blended);
}

// Each refusal or failed write returns with the dialog still open, so the user can correct the
// entry or try again.
void App_FuelType::save()
{
    FuelGradeSettings settings;
    settings.regularStartingInventory = m_regularField.getText();
    settings.plusStartingInventory = m_plusField.getText();
    settings.superStartingInventory = m_superField.getText();
    settings.dieselStartingInventory = m_dieselField.getText();
    settings.propaneStartingInventory = m_propaneField.getText();
    settings.plusIsBlended = m_blendedCheck.isChecked();
    settings.plusLowGradePercent = m_lowBlendField.getText();
    settings.plusHighGradePercent = m_highBlendField.getText();
    FieldFailure failure;
    // Comes before the test of the total, since the ratios of a blended Plus must be proper
    // percentages before their sum means anything.
    if (!checkSettings(settings, failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    if (!blendRatiosAreValid(settings)) {
        showWarning(u"Low Blend and High Blend ratio must total 100.", u"Error", 0);
        return;
    }
    vokDatabase* database = theApplication.getDatabase();
    // The same database pointer serves the write and the error text, so the message belongs to the
    // write that failed.
    if (!saveFuelGradeSettings(database, settings)) {
        showError(failureText(u"Error saving the changes to the database.", databaseError(database)), u"Error", 0);
        return;
    }
    // Set after the write and before closing: getResult gives 1 for settings that were written and
    // stays 0 after Cancel.
    m_result = 1;
    closeWindow();
}

// Reads the changed mark that buildUI clears once the loaded settings are in the fields.
bool App_FuelType::holdsUnsavedWork()
{
    return getChanged() != 0;
}
