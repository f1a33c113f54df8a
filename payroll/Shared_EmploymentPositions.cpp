#include "payroll/Shared_EmploymentPositions.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "payroll/Payroll.h"
#include "widgets/PromptHelpers.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr char16_t kTable[] = u"employment_positions";
constexpr char16_t kTitleColumn[] = u"position";
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kYes = 1;
constexpr int kYesNo = 5;

}

Shared_EmploymentPositions::Shared_EmploymentPositions()
{
    setDefaultButton(m_saveButton);
}

Shared_EmploymentPositions::~Shared_EmploymentPositions() = default;

vokButton& Shared_EmploymentPositions::getButton(int command)
{
    switch (command) {
    case kAddCommand:
        return m_addButton;
    case kDeleteCommand:
        return m_deleteButton;
    default:
        return m_saveButton;
    }
}

void Shared_EmploymentPositions::buildUI(WindowEvent&)
{
    setSize(600, 500);
    setTitle(u"LBL_Employee_Titles");
    setCentered(1);
    saved = 0;
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand);
    setUpButton(m_addButton, this, u"LBL_Add", kAddCommand);
    setUpButton(m_deleteButton, this, u"LBL_Delete", kDeleteCommand);
    if (vokTablePanel* pane = getContentPane()) {
        setUpPane(*pane, 20, 20, 20, 20, { 100, 100, kFillTrack, 100 }, { kFillTrack, 30 });
        pane->add(&m_grid, 0, 0, 4, 1, 0);
        pane->add(&m_addButton, 0, 1, 1, 1, 0);
        pane->add(&m_deleteButton, 1, 1, 1, 1, 0);
        pane->add(&m_saveButton, 3, 1, 1, 1, 0);
    }
    m_grid.setTitle(u"LBL_Employment_Titles");
    m_grid.addColumn(kTitleColumn, u"Title", 300, kCentred, 0, kTextColumn, vokString(), 0, 0, vokColor::white(),
        vokColor::black(), 1, 0, 0, 0, 0, vokString(), vokString(), 20);
    m_grid.openTable(kTable, 1);
    lastAddedTitle = vokString();
}

bool Shared_EmploymentPositions::canClose(WindowEvent&)
{
    // A save that fails keeps the dialog with the titles not saved.
    if (m_grid.isModified()
        && askQuestion(u"Would you like to save the changes?", u"Save Confirmation", kYesNo) == kYes
        && m_grid.saveChanges() != 1) {
        showWarning(failureText(u"The titles could not be saved.", databaseError()), u"Database Error", 0);
        return false;
    }
    return true;
}

void Shared_EmploymentPositions::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kSaveCommand:
        saved = 1;
        close();
        return;
    case kAddCommand:
        addTitle();
        return;
    case kDeleteCommand:
        deleteTitle();
        return;
    default:
        return;
    }
}

void Shared_EmploymentPositions::addTitle()
{
    vokString title;
    int password = 0;
    if (promptForString(this, u"Title:", title, password, vokString()) != 1)
        return;
    // A longer title would be stored cut, and the employee form could not pick it as typed.
    if (FieldFailure failure;
        !ColumnWidths(theApplication.getDatabase(), kTable).fits(kTitleColumn, title, u"Title", FieldEntry::Required, failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    if (m_grid.addRow() != 1)
        return;
    if (m_grid.setCurrentRowValue(kTitleColumn, title) != 1 || m_grid.saveChanges() != 1) {
        showWarning(failureText(u"The title could not be saved.", databaseError()), u"Database Error", 0);
        return;
    }
    lastAddedTitle = title;
}

void Shared_EmploymentPositions::deleteTitle()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1 || row < 0)
        return;
    if (askQuestion(u"Are you sure you want to delete the selected title?", u"Delete Confirmation", kYesNo) != kYes)
        return;
    if (m_grid.deleteCurrentRow() != 1)
        return;
    if (m_grid.saveChanges() != 1) {
        showWarning(failureText(u"The title could not be deleted.", databaseError()), u"Database Error", 0);
        // The row comes back as the table holds it.
        m_grid.openTable(kTable, 1);
    }
}
