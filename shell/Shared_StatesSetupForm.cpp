#include "shell/Shared_StatesSetupForm.h"

#include "common/STATEINFO.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "widgets/vokListFormControllerPanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kLeft = 0;

}

Shared_StatesSetupForm::Shared_StatesSetupForm()
{
    buildPanel();
}

Shared_StatesSetupForm::~Shared_StatesSetupForm() = default;

void Shared_StatesSetupForm::buildPanel()
{
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, nullptr);
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, nullptr);
    m_codeLabel.setText(u"LBL_State_Code:");
    m_codeLabel.setAlignment(kLeft);
    m_nameLabel.setText(u"LBL_State_Name:");
    m_nameLabel.setAlignment(kLeft);

    const int rowHeight = theApplication.getRowHeight();
    setInsets(20, 20, 20, 20);
    for (int width : { 100, kFillSize, 150, kFillSize, 100 })
        addColumn(width);
    addRow(kFillSize);
    for (int row = 0; row < 4; ++row)
        addRow(rowHeight);
    addRow(kFillSize);
    addRow(30);
    add(&m_codeLabel, 2, 1, 1, 1, 0);
    add(&m_code, 2, 2, 1, 1, 0);
    add(&m_nameLabel, 2, 3, 1, 1, 0);
    add(&m_name, 2, 4, 1, 1, 0);
    add(&m_saveButton, 0, 6, 1, 1, 0);
    add(&m_cancelButton, 4, 6, 1, 1, 0);
}

void Shared_StatesSetupForm::clearForm()
{
    m_code.setText(vokString());
    m_name.setText(vokString());
    m_storedKey = vokString();
}

void Shared_StatesSetupForm::showRecord(void* record)
{
    auto* state = static_cast<STATEINFO*>(record);
    if (!state)
        return;
    m_storedKey = state->abbreviation;
    m_code.setText(state->abbreviation);
    m_name.setText(state->statename);
}

void Shared_StatesSetupForm::actionPerformed(ActionEvent& event)
{
    vokListFormControllerPanel* controller = getControllerPanel();
    switch (event.sourceId) {
    case kSaveCommand:
        saveForm();
        return;
    case kCancelCommand:
        if (controller)
            controller->showListView();
        return;
    default:
        return;
    }
}

void Shared_StatesSetupForm::saveForm()
{
    if (m_code.getText().trim().length() == 0) {
        showWarning(u"Please enter at minimum a state code", u"Error", 0);
        return;
    }
    STATEINFO state;
    state.storedKey = m_storedKey;
    state.abbreviation = m_code.getText();
    state.statename = m_name.getText();
    vokListFormControllerPanel* controller = getControllerPanel();
    if (controller && controller->saveRecord(&state) == 1)
        controller->showListView();
}
