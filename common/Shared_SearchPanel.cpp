/*
 * Lays out the filter bar and turns its two buttons into calls on a listener. The operator list is
 * filled once in the constructor, while the columns come later from the owning dialog. A click on
 * Find passes on column, operator and value only when all three are present; Show All passes on
 * nothing. The owner can check names against the same lists before it puts them into a query.
 */
#include "common/Shared_SearchPanel.h"

#include "common/Shared_SearchPanelListener.h"
#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"

namespace {

constexpr int kFindCommand = 1;
constexpr int kShowAllCommand = 2;
constexpr int kLeftAligned = 0;

// Added in this order with sorted insertion, so the list reads "<", "<=", "=", ">", ">=",
// "contains", "endsWith", "startsWith".
constexpr const char16_t* kOperators[] = { u"=", u"<=", u">=", u"<", u">", u"contains", u"endsWith", u"startsWith" };

}

Shared_SearchPanel::Shared_SearchPanel()
{
    // Text and value of an item are the same operator, so the selected text can go to the listener
    // as it is.
    for (const char16_t* op : kOperators)
        m_operatorCombo.addItem(op, op, 1);
    buildPanel();
}

Shared_SearchPanel::~Shared_SearchPanel() = default;

void Shared_SearchPanel::buildPanel()
{
    const vokString images = theApplication.getImagesDirectory();
    m_findButton.setText(u"LBL_Find");
    m_findButton.setCommandId(kFindCommand);
    m_findButton.setActionHandler(this);
    m_findButton.setImage(images + u"\\button_search.gif", 0);
    m_showAllButton.setText(u"LBL_Show_All");
    m_showAllButton.setCommandId(kShowAllCommand);
    m_showAllButton.setActionHandler(this);
    m_showAllButton.setImage(images + u"\\button_ok.gif", 0);

    setInsets(10, 10, 10, 10);
    addColumn(kFillSize);
    // Rows of 25 pixels with gaps of 3, and of 10 before Show All.
    for (int pair = 0; pair < 6; ++pair) {
        addRow(25);
        addRow(3);
    }
    // The loop made rows 0 to 11, with controls on even rows and gaps on odd ones. This is row 12
    // for Find, followed by gap row 13 and row 14 for Show All; the add calls below rely on these
    // numbers.
    addRow(25);
    addRow(10);
    addRow(25);
    m_columnLabel.setText(u"LBL_Filter_By:");
    m_operatorLabel.setText(u"LBL_Filter_Operator:");
    m_valueLabel.setText(u"LBL_Filter_Value:");
    for (vokLabel* label : { &m_columnLabel, &m_operatorLabel, &m_valueLabel })
        label->setAlignment(kLeftAligned);
    add(&m_columnLabel, 0, 0, 1, 1, 0);
    add(&m_columnCombo, 0, 2, 1, 1, 0);
    add(&m_operatorLabel, 0, 4, 1, 1, 0);
    add(&m_operatorCombo, 0, 6, 1, 1, 0);
    add(&m_valueLabel, 0, 8, 1, 1, 0);
    add(&m_valueField, 0, 10, 1, 1, 0);
    add(&m_findButton, 0, 12, 1, 1, 0);
    add(&m_showAllButton, 0, 14, 1, 1, 0);
}

void Shared_SearchPanel::addFilterColumn(vokString columnName, vokString caption)
{
    if (columnName.length() == 0)
        return;
    // The user sees the caption, while the column name travels as the item's value and is what
    // Find reads back.
    m_columnCombo.addItem(caption, columnName, 1);
}

bool Shared_SearchPanel::offersColumn(const vokString& columnName) const
{
    if (columnName.length() == 0)
        return false;
    // The loop ends at the first index for which getItem gives null, so an empty combo box offers
    // no column.
    for (int index = 0; const vokComboBox::vokComboBoxItem* item = m_columnCombo.getItem(index); ++index) {
        if (item->value.equals(columnName))
            return true;
    }
    return false;
}

bool Shared_SearchPanel::isSearchOperator(const vokString& comparisonOperator)
{
    // Checks the array that also fills the combo box, so an operator added there is both offered
    // and accepted.
    for (const char16_t* op : kOperators) {
        if (comparisonOperator.equals(op))
            return true;
    }
    return false;
}

void Shared_SearchPanel::actionPerformed(ActionEvent& event)
{
    // Until setListener has been called, both buttons do nothing, not even show the error boxes.
    if (!m_listener)
        return;
    if (event.secondId == m_findButton.getId()) {
        vokString column = m_columnCombo.getSelectedValue();
        if (column.length() == 0) {
            showErrorBox(getWindow(), u"Please select a filter by column", u"Missing Selection");
            return;
        }
        vokString op = m_operatorCombo.getSelectedText();
        if (op.length() == 0) {
            showErrorBox(getWindow(), u"Please select a filter operator column", u"Missing Selection");
            return;
        }
        vokString value = m_valueField.getText();
        // An empty value stops here, so the bar cannot search for empty cells.
        if (value.length() == 0) {
            showErrorBox(getWindow(), u"Please enter a search value", u"Missing entry");
            return;
        }
        m_listener->onFind(column, op, value);
    } else if (event.secondId == m_showAllButton.getId()) {
        m_listener->onShowAll();
    }
}
