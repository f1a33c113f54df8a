#pragma once

// The station's tanks (table fueltanks) in a grid bound to the table. Add and Modify change
// the grid through the tank editor, a new tank taking its number from the counter
// "IDENTITYTANKNO"; OK writes every change at once and closes, Cancel drops them. Tanks are not
// deleted here.

#include "framework/vokDialog.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class App_TanksSetup : public vokDialog, public vokMouseHandler {
public:
    App_TanksSetup();
    ~App_TanksSetup() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

    void addTank();
    void modifyTank();
    int saveListAndClose();

    int getResult() const { return m_result; }
    vokTable& getGrid() { return m_grid; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }
    vokButton& getAddButton() { return m_addButton; }
    vokButton& getModifyButton() { return m_modifyButton; }

private:
    int m_result { 0 };
    vokTable m_grid;
    vokButton m_okButton;
    vokButton m_cancelButton;
    vokButton m_addButton;
    vokButton m_modifyButton;
};
