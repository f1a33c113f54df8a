#include "common/TableSetupListPanel.h"

#include "common/DatabaseErrorText.h"

TableSetupListPanel::TableSetupListPanel(const char16_t* table, const char16_t* keyColumn)
    : SetupListPanel(keyColumn,
        { u"\\button_new.gif", u"\\button_edit.gif", u"\\button_delete.gif", u"\\button_ok.gif", u"\\button_close.gif" })
    , m_table(table)
    , m_keyColumn(keyColumn)
{
}

TableSetupListPanel::~TableSetupListPanel() = default;

void TableSetupListPanel::openGrid()
{
    m_grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    m_grid.openTable(m_table, 1);
}

void TableSetupListPanel::deleteRecord()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1 || row < 0)
        return;
    if (!confirmDeletion())
        return;
    if (m_grid.deleteCurrentRow() != 1)
        return;
    if (m_grid.saveChanges() != 1)
        failSave(u"The record could not be deleted.");
}

bool TableSetupListPanel::selectEditedRow(const vokString& key)
{
    vokString shown;
    if (m_grid.selectRow(m_editedRow) == 1 && m_grid.getCurrentRowValue(m_keyColumn, shown) == 1
        && shown.toInt() == key.toInt())
        return true;
    return m_grid.findRow(m_keyColumn, key, 1) == 1 && m_grid.getCurrentRowValue(m_keyColumn, shown) == 1
        && shown.toInt() == key.toInt();
}

vokString TableSetupListPanel::currentText(const char16_t* column)
{
    vokString value;
    m_grid.getCurrentRowValue(column, value);
    return value;
}

void TableSetupListPanel::rememberCurrentRow()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) == 1)
        m_editedRow = row;
}

int TableSetupListPanel::failSave(const vokString& what)
{
    showWarning(failureText(what, databaseError()), u"Database Error", 0);
    openGrid();
    return 0;
}
