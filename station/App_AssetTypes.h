#pragma once

// The station's asset types (table assettypes) in a grid bound to the table. Add asks for a
// name and numbers the type from the counter "IDENTITYASSETNO"; Modify renames the current
// type. Each change is written at once; there is no delete.

#include "framework/vokDialog.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class App_AssetTypes : public vokDialog, public vokMouseHandler {
public:
    App_AssetTypes();
    ~App_AssetTypes() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

    void addAssetType();
    void modifyAssetType();

    vokTable& getGrid() { return m_grid; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }
    vokButton& getAddButton() { return m_addButton; }
    vokButton& getModifyButton() { return m_modifyButton; }

private:
    // 1 when the column holds the name whole; else the refusal is shown.
    int nameFits(const vokString& name);

    vokTable m_grid;
    vokButton m_okButton;
    vokButton m_cancelButton;
    vokButton m_addButton;
    vokButton m_modifyButton;
};
