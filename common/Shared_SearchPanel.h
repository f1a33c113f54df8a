#pragma once

// The filter bar of the search dialogs: a column chosen from the dialog's filter columns, an
// operator chosen from a fixed list, a typed value, and the buttons Find and Show All.

#include "framework/vokActionHandler.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_SearchPanelListener;

class Shared_SearchPanel : public vokTablePanel, public vokActionHandler {
public:
    Shared_SearchPanel();
    ~Shared_SearchPanel() override;

    // Offers the column under the caption, in alphabetical order of the captions; nothing for an
    // empty column name.
    void addFilterColumn(vokString columnName, vokString caption);
    void setListener(Shared_SearchPanelListener* listener) { m_listener = listener; }
    void actionPerformed(ActionEvent& event) override;

    // Whether the column is one the bar offers, and the operator one of its operators: what a
    // search may put into a query.
    bool offersColumn(const vokString& columnName) const;
    static bool isSearchOperator(const vokString& comparisonOperator);

    vokComboBox& getColumnCombo() { return m_columnCombo; }
    vokComboBox& getOperatorCombo() { return m_operatorCombo; }
    vokTextField& getValueField() { return m_valueField; }
    vokButton& getFindButton() { return m_findButton; }
    vokButton& getShowAllButton() { return m_showAllButton; }

private:
    void buildPanel();

    vokLabel m_columnLabel;
    vokComboBox m_columnCombo;
    vokLabel m_operatorLabel;
    vokComboBox m_operatorCombo;
    vokLabel m_valueLabel;
    vokTextField m_valueField;
    vokButton m_findButton;
    vokButton m_showAllButton;
    Shared_SearchPanelListener* m_listener { nullptr }; // not owned
};
