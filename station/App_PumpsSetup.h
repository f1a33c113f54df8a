#pragma once

// The station's pumps (table fuelpumps) in a grid bound to the table. Add and Modify change
// the grid through the pump editor; OK writes every change at once and closes, Cancel drops
// them. Pumps are not deleted here.

#include "framework/vokDialog.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class App_PumpsSetup : public vokDialog, public vokMouseHandler {
public:
    App_PumpsSetup();
    ~App_PumpsSetup() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

    void addPump();
    void modifyPump();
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
