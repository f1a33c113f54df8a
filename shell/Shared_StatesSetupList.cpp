#include "shell/Shared_StatesSetupList.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "common/STATEINFO.h"
#include "framework/vokApplication.h"
#include "widgets/StockDialogParts.h"
#include "widgets/vokListFormControllerPanel.h"

namespace {

constexpr char16_t kStatesTable[] = u"states";
constexpr char16_t kCodeField[] = u"abbreviation";
constexpr char16_t kNameField[] = u"statename";

}

Shared_StatesSetupList::Shared_StatesSetupList()
    : SetupListPanel(kCodeField, { nullptr, nullptr, nullptr, nullptr, nullptr })
{
    m_grid.setTitle(u"LBL_States_Setup");
    m_grid.addColumn(kCodeField, u"State Code", 140, 0, 0, 1, vokString(), 0, 0, vokColor::white(), vokColor::black(), 1,
        0, 0, 0, 0, vokString(), vokString(), 20);
    m_grid.addColumn(kNameField, u"State Name", 200, 0, 0, 1, vokString(), 0, 0, vokColor::white(), vokColor::black(), 1,
        0, 0, 0, 0, vokString(), vokString(), 60);
    openGrid();
}

Shared_StatesSetupList::~Shared_StatesSetupList() = default;

// Every row, the inactive ones too; a reopen after a failed write drops what the write left in
// the grid.
void Shared_StatesSetupList::openGrid()
{
    m_grid.clearFilters();
    m_grid.openTable(kStatesTable, 1);
}

void Shared_StatesSetupList::editRecord()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1)
        return;
    STATEINFO state;
    m_grid.getCurrentRowValue(kCodeField, state.abbreviation);
    m_grid.getCurrentRowValue(kNameField, state.statename);
    state.storedKey = state.abbreviation;
    m_editedRow = row;
    if (vokListFormControllerPanel* controller = getControllerPanel())
        controller->showRecordForm(&state);
}

void Shared_StatesSetupList::deleteRecord()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1)
        return;
    if (!confirmDeletion())
        return;
    if (m_grid.deleteCurrentRow() != 1)
        return;
    if (m_grid.isBound() && m_grid.saveChanges() == 1)
        return;
    showWarning(failureText(u"The state could not be deleted", databaseError()), u"Database Error", 0);
    openGrid();
}

int Shared_StatesSetupList::saveRecord(void* record)
{
    auto* state = static_cast<STATEINFO*>(record);
    if (!state)
        return 0;
    vokString code = state->abbreviation;
    if (code.trim().length() == 0) {
        showWarning(u"Please enter a state code", u"Error", 0);
        return 0;
    }
    // A code cut to its column would stop matching the rows that name the state.
    ColumnWidths widths(theApplication.getDatabase(), kStatesTable);
    FieldFailure failure;
    if (!widths.fits(kCodeField, state->abbreviation, captionFieldName(u"LBL_State_Code:"), failure)
        || !widths.fits(kNameField, state->statename, captionFieldName(u"LBL_State_Name:"), failure)) {
        showFieldFailure(*this, failure);
        return 0;
    }
    bool placed = false;
    if (state->storedKey.length() == 0) {
        placed = m_grid.isBound() && m_grid.addRow() == 1;
    } else {
        // The row being edited, found again by its code when the grid has changed since.
        vokString shown;
        placed = m_grid.selectRow(m_editedRow) == 1 && m_grid.getCurrentRowValue(kCodeField, shown) == 1
            && shown.toUtf8() == state->storedKey.toUtf8();
        if (!placed) {
            placed = m_grid.findRow(kCodeField, state->storedKey, 1) == 1;
            int row = 0;
            if (placed && m_grid.getCurrentRow(row) == 1)
                m_editedRow = row;
        }
    }
    bool written = placed && m_grid.setCurrentRowValue(kCodeField, state->abbreviation) == 1
        && m_grid.setCurrentRowValue(kNameField, state->statename) == 1 && m_grid.isBound() && m_grid.saveChanges() == 1;
    if (written)
        return 1;
    showWarning(failureText(u"The state could not be saved", databaseError()), u"Database Error", 0);
    openGrid();
    return 0;
}
