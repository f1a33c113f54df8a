#pragma once

// The "Tax and System Setup" dialog: the sales tax codes, the general setup and the company
// profile on three tabs. Each tab saves with its own Save button; Done saves nothing. The tax codes
// are written as each is edited; while the other tabs hold typing not saved, Escape leaves it
// and the close box asks, tab by tab, whether to save it.
//
// promptForMissingSetup runs after every login: while no active tax code or no active employee
// exists it offers to open the setup concerned.

#include "framework/vokDialog.h"
#include "shell/Shared_CompanyProfilePanel.h"
#include "shell/Shared_GeneralSetupPanel.h"
#include "shell/Shared_TaxSetupPanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokTabbedPane.h"

#include <functional>
#include <vector>

class Shared_SystemSetup : public vokDialog {
public:
    static constexpr int kDoneCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_SystemSetup();
    ~Shared_SystemSetup() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;
    bool holdsUnsavedWork() override;
    void close() override;

    void onDone();

    int getResult() const { return m_result; }
    vokTabbedPane& getTabs() { return m_tabs; }
    vokButton& getDoneButton() { return m_doneButton; }
    Shared_TaxSetupPanel& getTaxPanel() { return m_taxPanel; }
    Shared_GeneralSetupPanel& getGeneralPanel() { return m_generalPanel; }
    Shared_CompanyProfilePanel& getCompanyPanel() { return m_companyPanel; }

private:
    static constexpr int kGeneralTab = 1;
    static constexpr int kCompanyTab = 2;
    // A tab that saves with its own Save button: whether it holds typing not saved, and its save.
    struct SavingTab {
        int index;
        std::function<bool()> holdsTyping;
        std::function<int()> save;
    };
    std::vector<SavingTab> savingTabs();

    vokTabbedPane m_tabs;
    vokButton m_doneButton;
    Shared_TaxSetupPanel m_taxPanel;
    Shared_GeneralSetupPanel m_generalPanel;
    Shared_CompanyProfilePanel m_companyPanel;
    int m_result { 0 };
};

// Asks, over the main window, to set up the tax rates while table taxcodes has no active row,
// then the employees while table employee has none; a Yes opens that setup (the employees
// through their Setup menu command, with its right). Database failures skip the question
// concerned.
void promptForMissingSetup();
