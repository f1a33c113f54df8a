/*
 * Lets the user enter or change one fuel tax in a dialog and hands the values back through
 * reference parameters. runEdit fills the widgets and passes on to runNew, which shows the dialog
 * and reads the widgets back once it was accepted. entryPasses overrides the base dialog's check
 * and judges the name, then the rate, then the choice of a percentage.
 */
#include "station/App_FuelTax.h"

#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/StationInternal.h"

namespace {

constexpr int kLeftAligned = 0;
constexpr int kRightAligned = 2;
constexpr int kYesNoQuestion = 5;
constexpr int kYes = 1;
constexpr int kRateDecimals = 6;
// The width of the taxname columns.
constexpr int kNameWidth = 30;
}

App_FuelTax::App_FuelTax()
    : SetupEditorDialog(u"LBL_Fuel_Tax")
{
    m_rateField.setNumericMode(kRateDecimals);
    m_percentCheck.setChecked(0);
}

App_FuelTax::~App_FuelTax() = default;

// The contents of the name field, rate field and check box are not set here, so what runEdit has
// put in them stays.
void App_FuelTax::buildUI(WindowEvent&)
{
    vokTablePanel* pane = beginLayout(500, 230);
    setUpCaption(m_nameCaption, u"LBL_Tax_Name:", kRightAligned);
    setUpCaption(m_rateCaption, u"LBL_Tax_Rate:", kRightAligned);
    setUpCaption(m_hintLabel, u"If unchecked, the tax rate will be applied per gallon.", kLeftAligned);
    m_percentCheck.setText(u"Apply tax rate as a percentage");
    int rowHeight = theApplication.getRowHeight();
    for (int width : { 150, vokTablePanel::kFillSize, 100, 100 })
        pane->addColumn(width);
    for (int height : { rowHeight, rowHeight, rowHeight, rowHeight, 10, 25 })
        pane->addRow(height);
    pane->add(&m_nameCaption, 0, 0, 1, 1, 0);
    pane->add(&m_nameField, 1, 0, 3, 1, 0);
    pane->add(&m_rateCaption, 0, 1, 1, 1, 0);
    pane->add(&m_rateField, 1, 1, 1, 1, 0);
    pane->add(&m_percentCheck, 1, 2, 2, 1, 0);
    pane->add(&m_hintLabel, 1, 3, 3, 1, 0);
    pane->add(&m_okButton, 2, 5, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 5, 1, 1, 0);
    // Cleared last, so that building the dialog does not count as a change by the user.
    setChanged(0);
}

int App_FuelTax::runNew(vokWindow* parent, vokString& name, double& rate, int& isPercentage)
{
    showModal(parent);
    if (!isAccepted())
        return 0;
    name = m_nameField.getText();
    rate = m_rateField.getText().toDouble();
    isPercentage = m_percentCheck.isChecked();
    return 1;
}

int App_FuelTax::runEdit(vokWindow* parent, vokString& name, double& rate, int& isPercentage)
{
    m_nameField.setText(name);
    // Formatted with kRateDecimals, the same count that the constructor gave to the field's
    // numeric mode.
    m_rateField.setText(vokString(rate, kRateDecimals));
    m_percentCheck.setChecked(isPercentage ? 1 : 0);
    // runNew shows whatever the widgets hold, so the values set above become the starting entry.
    // After a cancel the caller's variables keep what they held.
    return runNew(parent, name, rate, isPercentage);
}

// The first check that fails shows its message and ends the method, so the user sees one problem
// at a time.
bool App_FuelTax::entryPasses()
{
    vokString name = m_nameField.getText();
    if (name.trim().length() == 0) {
        showWarning(u"Please enter a tax name.", u"Error", 0);
        return false;
    }
    // The invoices' tax rows are matched to the taxes by name, as the taxname columns hold it.
    FieldFailure failure;
    // The text checked is the field's own, the same that runNew hands out as the name.
    if (!checkTextFits(captionFieldName(u"LBL_Tax_Name:"), m_nameField.getText(), kNameWidth, failure)) {
        showFieldFailure(*this, failure);
        return false;
    }
    vokString rate = m_rateField.getText();
    if (rate.trim().length() == 0) {
        showWarning(u"Please enter a tax rate.", u"Error", 0);
        return false;
    }
    if (!checkField(FieldRule(captionFieldName(u"LBL_Tax_Rate:"), FieldKind::Rate), rate, failure)) {
        showFieldFailure(*this, failure);
        return false;
    }
    // Asked last, so the question comes up for an entry that has passed the other checks. A tax
    // per gallon skips it, and an answer other than Yes refuses the entry.
    if (m_percentCheck.isChecked()
        && askQuestion(u"Warning: Fuel Tax is usually applied per gallon.\nAre you sure you want this tax to be applied "
                       u"by percentage?",
               u"Confirm selection", kYesNoQuestion)
            != kYes)
        return false;
    return true;
}
