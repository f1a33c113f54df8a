#pragma once

// The search-and-pick dialog: the active rows of one table in a grid, narrowed by the filter bar
// on the left, and the key and display value of the row the user picks. The caller constructs
// it, configures it, shows it modally, asks getSelection and destroys it.

#include "common/Shared_SearchPanel.h"
#include "common/Shared_SearchPanelListener.h"
#include "framework/vokDialog.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"

#include <vector>

class Shared_SearchDialog : public vokDialog, public vokMouseHandler, public Shared_SearchPanelListener {
public:
    // A condition that every listing of the dialog applies besides the user's.
    struct FixedCondition {
        vokString columnName;
        vokString comparisonOperator;
        vokString value;
        int compareAsNumber { 0 };
    };

    Shared_SearchDialog();
    ~Shared_SearchDialog() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;
    void onFind(vokString columnName, vokString comparisonOperator, vokString value) override;
    void onShowAll() override;

    void setTableName(vokString table) { m_tableName = table; }
    void addFilterColumn(vokString columnName, vokString caption);
    void setKeyAndDisplayColumns(vokString keyColumn, vokString displayColumn);
    void addResultColumn(vokString columnName, vokString caption, int width, int kind);
    void setResultColumnLookup(vokString columnName, vokString lookupTable, vokString lookupKeyColumn,
        vokString lookupDisplayColumn, int flag);
    void addFixedCondition(const FixedCondition& condition) { m_fixedConditions.push_back(condition); }

    // The chosen row's key and display value; false, with both untouched, when no row with a
    // key was chosen.
    bool getSelection(vokString& key, vokString& display);
    void acceptSelection();

    vokTable& getGrid() { return m_grid; }
    vokLabel& getHeading() { return m_heading; }
    Shared_SearchPanel& getSearchPanel() { return m_searchPanel; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    void queueFixedConditions();
    void listRows();

    vokTable m_grid;
    vokLabel m_heading;
    Shared_SearchPanel m_searchPanel;
    vokButton m_okButton;
    vokButton m_cancelButton;
    vokString m_tableName;
    vokString m_keyColumn;
    vokString m_displayColumn;
    vokString m_chosenKey;
    vokString m_chosenDisplay;
    std::vector<FixedCondition> m_fixedConditions;
    int m_chosen { 0 };
};
