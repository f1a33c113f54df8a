#pragma once

// The modal dialog that shows the short/over panel for one date, with a Done button.

#include "framework/vokDialog.h"
#include "station/Shared_GasStationWizard_ShortOverReport.h"
#include "widgets/vokButton.h"

class App_ShortOverReport : public vokDialog {
public:
    App_ShortOverReport();
    ~App_ShortOverReport() override;

    void actionPerformed(ActionEvent& event) override;
    void showReport(vokString date);

    Shared_GasStationWizard_ShortOverReport& getPanel() { return m_panel; }
    vokButton& getDoneButton() { return m_doneButton; }

private:
    void buildDialog();

    Shared_GasStationWizard_ShortOverReport m_panel;
    vokButton m_doneButton;
};
