#include "common/Shared_SearchDialog.h"

#include "framework/Event.h"
#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"
#include "framework/vokColor.h"
#include "framework/vokTablePanel.h"
#include "schema/DatabaseSchema.h"

#include <initializer_list>

namespace {

constexpr int kButtonCommand = 1;
constexpr int kCentred = 4;
constexpr int kLeftAligned = 0;
constexpr int kHeadingPoints = 18;
constexpr int kCellWidthCharacters = 255;

}

Shared_SearchDialog::Shared_SearchDialog()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Search_Dialog");
    m_grid.setTitle(u"LBL_Records");
}

Shared_SearchDialog::~Shared_SearchDialog() = default;

void Shared_SearchDialog::addFilterColumn(vokString columnName, vokString caption)
{
    m_searchPanel.addFilterColumn(columnName, caption);
}

void Shared_SearchDialog::setKeyAndDisplayColumns(vokString keyColumn, vokString displayColumn)
{
    m_keyColumn = keyColumn;
    m_displayColumn = displayColumn;
}

void Shared_SearchDialog::addResultColumn(vokString columnName, vokString caption, int width, int kind)
{
    m_grid.addColumn(columnName, caption, width, kCentred, 0, kind, vokString(), 0, 0, vokColor::white(),
        vokColor::black(), 1, 0, 0, 0, 0, vokString(), vokString(), kCellWidthCharacters);
}

void Shared_SearchDialog::setResultColumnLookup(vokString columnName, vokString lookupTable, vokString lookupKeyColumn,
    vokString lookupDisplayColumn, int flag)
{
    m_grid.setColumnLookup(columnName, lookupTable, lookupKeyColumn, lookupDisplayColumn, flag);
}

void Shared_SearchDialog::buildUI(WindowEvent&)
{
    setSize(1000, 600);
    setCentered(1);
    m_chosen = 0;
    m_chosenKey = vokString();
    m_chosenDisplay = vokString();
    m_searchPanel.setListener(this);

    m_cancelButton.setText(u"LBL_Cancel");
    m_cancelButton.setCommandId(kButtonCommand);
    m_cancelButton.setActionHandler(this);
    m_okButton.setText(u"LBL_OK");
    m_okButton.setCommandId(kButtonCommand);
    m_okButton.setActionHandler(this);
    m_heading.setAlignment(kLeftAligned);
    m_heading.setFont(getApplicationFontName(), kHeadingPoints, 1, 0);

    // The pane keeps its tracks between runs: a second run lays out the first run's.
    vokTablePanel* pane = getContentPane();
    if (pane->getColumns().empty()) {
        pane->setInsets(20, 20, 20, 20);
        for (int size : { 180, 10, vokTablePanel::kFillSize, 5, 80, 2, 80 })
            pane->addColumn(size);
        pane->addRow(vokTablePanel::kFillSize);
        pane->addRow(10);
        pane->addRow(30);
        pane->add(&m_searchPanel, 0, 0, 1, 1, 0);
        pane->add(&m_grid, 2, 0, 5, 1, 0);
        pane->add(&m_heading, 0, 2, 3, 1, 0);
        pane->add(&m_okButton, 4, 2, 1, 1, 0);
        pane->add(&m_cancelButton, 6, 2, 1, 1, 0);
    }

    // The prompt of the configured dialog, or the chooser's title, is caption, grid title and
    // heading at once.
    m_grid.setMouseHandler(this);
    m_grid.setTitle(getTitle());
    m_heading.setText(getTitle());
    onShowAll();
}

// Enter while a filter field has the focus ends the typing of a search, not the dialog: the rows
// listed are not yet those the search asks for.
void Shared_SearchDialog::onEnterKey()
{
    const int focused = theApplication.getFocusedComponentId();
    for (const vokComponent* field : std::initializer_list<const vokComponent*> { &m_searchPanel.getColumnCombo(),
             &m_searchPanel.getOperatorCombo(), &m_searchPanel.getValueField() }) {
        if (field->getId() == focused)
            return;
    }
    acceptSelection();
}

void Shared_SearchDialog::actionPerformed(ActionEvent& event)
{
    if (event.secondId == m_okButton.getId())
        acceptSelection();
    else if (event.secondId == m_cancelButton.getId())
        closeWindow();
}

void Shared_SearchDialog::mouseClicked(MouseEvent& event)
{
    if (event.clickCount > 1 && event.sourceId == m_grid.getId())
        acceptSelection();
}

void Shared_SearchDialog::queueFixedConditions()
{
    for (const FixedCondition& condition : m_fixedConditions)
        m_grid.addFilter(condition.columnName, condition.comparisonOperator, condition.value,
            condition.compareAsNumber, 0);
}

void Shared_SearchDialog::listRows()
{
    m_grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    m_grid.openTable(m_tableName, 1);
}

// A failed open leaves its filters queued, so every listing starts by dropping them.
void Shared_SearchDialog::onShowAll()
{
    m_grid.clearFilters();
    queueFixedConditions();
    listRows();
}

// The column and the operator go into the query as names and must be the bar's own; the value
// goes in only as a value. "<", "<=", ">" and ">=" compare numbers on a column the schema
// defines as a number (so "<" 5 does not list 10), texts on the others.
void Shared_SearchDialog::onFind(vokString columnName, vokString comparisonOperator, vokString value)
{
    if (!m_searchPanel.offersColumn(columnName) || !Shared_SearchPanel::isSearchOperator(comparisonOperator))
        return;
    const bool ordering = comparisonOperator.compare(u"<") == 0 || comparisonOperator.compare(u"<=") == 0
        || comparisonOperator.compare(u">") == 0 || comparisonOperator.compare(u">=") == 0;
    const int asNumber = ordering && isNumberColumn(m_tableName, columnName) ? 1 : 0;
    m_grid.clearFilters();
    m_grid.addFilter(columnName, comparisonOperator, value, asNumber, 0);
    queueFixedConditions();
    listRows();
}

void Shared_SearchDialog::acceptSelection()
{
    int row = -1;
    if (!m_grid.getCurrentRow(row)) {
        showErrorBox(this, u"Please select an item first!", u"Nothing selected");
        return;
    }
    vokString key;
    vokString display;
    m_grid.getCellValue(row, m_keyColumn, key);
    m_grid.getCellValue(row, m_displayColumn, display);
    m_chosenKey = key;
    m_chosenDisplay = display;
    m_chosen = 1;
    closeWindow();
}

bool Shared_SearchDialog::getSelection(vokString& key, vokString& display)
{
    if (m_chosenKey.length() == 0)
        return false;
    key = m_chosenKey;
    display = m_chosenDisplay;
    return true;
}
