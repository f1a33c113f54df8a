#include "station/StationSetupList.h"

#include "common/IdentityKeys.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/StationInternal.h"

namespace {

constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kAddCommand = 3;
constexpr int kModifyCommand = 4;

}

StationSetupList::StationSetupList(const SetupListDescription& description)
    : m_description(description)
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setTitle(m_description.dialog.title);
}

StationSetupList::~StationSetupList() = default;

void StationSetupList::buildUI(WindowEvent&)
{
    setSize(m_description.dialog.width, m_description.dialog.height);
    setTitle(m_description.dialog.title);
    setCentered(1);
    m_result = 0;

    setUpButton(m_okButton, u"LBL_OK", kOkCommand, u"\\button_ok.gif", this);
    setUpButton(m_cancelButton, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif", this);
    setUpButton(m_addButton, u"LBL_Add", kAddCommand, u"\\button_add.gif", this);
    setUpButton(m_modifyButton, u"LBL_Modify", kModifyCommand, u"\\button_edit.gif", this);
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { 100, 100, vokTablePanel::kFillSize, 100, 100 })
        pane->addColumn(width);
    pane->addRow(vokTablePanel::kFillSize);
    pane->addRow(30);
    pane->add(&m_grid, 0, 0, 5, 1, 0);
    pane->add(&m_addButton, 0, 1, 1, 1, 0);
    pane->add(&m_modifyButton, 1, 1, 1, 1, 0);
    pane->add(&m_okButton, 3, 1, 1, 1, 0);
    pane->add(&m_cancelButton, 4, 1, 1, 1, 0);

    m_grid.setTitle(m_description.dialog.gridTitle);
    for (const StationGridColumn& column : m_description.dialog.columns)
        addGridColumn(m_grid, column.field, column.title, column.width, column.alignment, 0, column.type,
            column.scratchWidth);
    m_grid.setMouseHandler(this);
    m_grid.openTable(m_description.dialog.table, 1);
}

void StationSetupList::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        saveListAndClose();
        break;
    case kCancelCommand:
        closeWindow();
        break;
    case kAddCommand:
        addRecord();
        break;
    case kModifyCommand:
        modifyRecord();
        break;
    default:
        break;
    }
}

bool StationSetupList::holdsUnsavedWork()
{
    return m_grid.isModified() != 0;
}

void StationSetupList::mouseClicked(MouseEvent& event)
{
    if (event.clickCount > 1)
        modifyRecord();
}

void StationSetupList::addRecord()
{
    SetupFormRun run { *this, m_grid, -1, true, {} };
    if (!m_description.form.run(run) || !m_grid.addRow())
        return;
    CellValues values;
    if (const std::optional<SetupRowNumber>& number = m_description.rowNumber) {
        vokString key;
        if (!getNextIdentityKey(theApplication.getDatabase(), number->counter, key)) {
            showWarning(number->failureText, number->failureCaption, 0);
            // A row without its number is never written: it goes again.
            m_grid.deleteCurrentRow();
            return;
        }
        values.push_back({ number->column, key });
    }
    values.insert(values.end(), run.cells.begin(), run.cells.end());
    if (!setCurrentRowValues(*this, m_grid, values)) {
        m_grid.deleteCurrentRow();
        return;
    }
    writeIfAtOnce();
}

void StationSetupList::modifyRecord()
{
    vokString key;
    if (!m_grid.getCurrentRowValue(m_description.form.keyColumn, key))
        return;
    SetupFormRun run { *this, m_grid, -1, false, {} };
    m_grid.getCurrentRow(run.row);
    for (const char16_t* column : m_description.form.columns) {
        vokString value;
        m_grid.getCurrentRowValue(column, value);
        run.cells.push_back({ column, value });
    }
    if (m_description.form.run(run) && setCurrentRowValues(*this, m_grid, run.cells))
        writeIfAtOnce();
}

void StationSetupList::writeIfAtOnce()
{
    if (m_description.writes == SetupWrites::AtOnce)
        saveGridChanges(*this, m_grid);
}

int StationSetupList::saveListAndClose()
{
    if (m_grid.isModified() && !saveGridChanges(*this, m_grid))
        return 0;
    m_result = 1;
    closeWindow();
    return 1;
}
