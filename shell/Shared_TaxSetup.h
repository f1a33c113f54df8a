#pragma once

// The sales tax codes setup: the list of codes and a Done button. The opener may read the code
// of the row last selected in the list afterwards, however the dialog was closed.

#include "framework/vokDialog.h"
#include "shell/Shared_TaxSetupPanel.h"
#include "widgets/vokButton.h"

class Shared_TaxSetup : public vokDialog {
public:
    static constexpr int kDoneCommand = 1;

    Shared_TaxSetup();
    ~Shared_TaxSetup() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    vokString getSelectedTaxCodeId();

    Shared_TaxSetupPanel& getPanel() { return m_panel; }
    vokButton& getDoneButton() { return m_doneButton; }

private:
    vokButton m_doneButton;
    Shared_TaxSetupPanel m_panel;
};
