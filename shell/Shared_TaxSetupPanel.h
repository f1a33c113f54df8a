#pragma once

// The list of the active sales tax codes (table taxcodes) with Add and Edit; each code is edited
// in a Shared_TaxItem. A write that fails shows the database's error and brings the editor back
// with what was typed.

#include "framework/vokActionHandler.h"
#include "framework/vokMouseHandler.h"
#include "framework/vokTablePanel.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class Shared_TaxSetupPanel : public vokTablePanel, public vokActionHandler, public vokMouseHandler {
public:
    static constexpr int kAddCommand = 3;
    static constexpr int kEditCommand = 4;

    Shared_TaxSetupPanel();
    ~Shared_TaxSetupPanel() override;

    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

    // Asks for a name and a rate and adds the code under the next "IDENTITYSALESTAXNO" number.
    void addTaxCode();
    // Edits the name and rate of the code of the current row; its number never changes.
    void editTaxCode();
    // Writes the grid's changes when it has any: 1 when written or nothing was changed.
    int saveChanges();
    // The identitysalestaxno of the current row, kept; without a current row the one kept before.
    vokString getSelectedTaxCodeId();

    vokTable& getGrid() { return m_grid; }
    vokButton& getAddButton() { return m_addButton; }
    vokButton& getEditButton() { return m_editButton; }

private:
    void openGrid();

    vokTable m_grid;
    vokString m_lastSelectedKey;
    vokButton m_addButton;
    vokButton m_editButton;
};
