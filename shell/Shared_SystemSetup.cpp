#include "shell/Shared_SystemSetup.h"

#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "shell/CommandIds.h"
#include "shell/CommandRegistry.h"
#include "shell/Shared_TaxSetup.h"
#include "shell/SetupRowsPresence.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kYes = 1;
constexpr int kYesNo = 5;

}

Shared_SystemSetup::Shared_SystemSetup()
{
    setDefaultButton(m_doneButton);
}

Shared_SystemSetup::~Shared_SystemSetup() = default;

void Shared_SystemSetup::buildUI(WindowEvent&)
{
    setSize(700, 600);
    setTitle(u"LBL_System_Setup");
    const vokString images = theApplication.getImagesDirectory();
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    m_tabs.addTab(u"Tax Codes", 4, &m_taxPanel, 1, images + vokString(u"\\button_inventory.gif"));
    m_tabs.addTab(u"System Setup", 7, &m_generalPanel, 1, images + vokString(u"\\button_setup.gif"));
    m_tabs.addTab(u"Company Profile", 9, &m_companyPanel, 1, images + vokString(u"\\button_tabularreport.gif"));

    vokTablePanel* pane = getContentPane();
    setUpPane(*pane, 20, 20, 20, 20, { vokTablePanel::kFillSize, 120, 120 }, { 30, 10, vokTablePanel::kFillSize });
    pane->add(&m_doneButton, 2, 0, 1, 1, 0);
    pane->add(&m_tabs, 0, 2, 3, 1, 0);
}

void Shared_SystemSetup::onDone()
{
    m_result = 1;
    closeWindow();
}

void Shared_SystemSetup::onEnterKey()
{
    onDone();
}

void Shared_SystemSetup::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}

std::vector<Shared_SystemSetup::SavingTab> Shared_SystemSetup::savingTabs()
{
    return {
        { kGeneralTab, [this] { return m_generalPanel.holdsUnsavedTyping(); }, [this] { return m_generalPanel.save(); } },
        { kCompanyTab, [this] { return m_companyPanel.holdsUnsavedTyping(); }, [this] { return m_companyPanel.save(); } },
    };
}

bool Shared_SystemSetup::holdsUnsavedWork()
{
    for (const SavingTab& tab : savingTabs())
        if (tab.holdsTyping())
            return true;
    return false;
}

// Each tab that holds typing not saved is shown and asked for in turn; a Yes that fails to save
// keeps the window on that tab.
void Shared_SystemSetup::close()
{
    for (const SavingTab& tab : savingTabs()) {
        if (!tab.holdsTyping())
            continue;
        m_tabs.getTabBar().selectTab(tab.index);
        vokString label;
        if (askToSaveChanges(m_tabs.getTabBar().getSelectedLabel(label)) && tab.save() != 1)
            return;
    }
    closeWindow();
}

void promptForMissingSetup()
{
    vokWindow* mainWindow = theApplication.getMainWindow();
    if (!mainWindow)
        return;
    // The tax codes are those of the Tax and System Setup command, and need its right.
    const CommandRow* taxSetup = findCommandRow(command::kTaxAndSystemSetup);
    if (activeRowsOf(theApplication.getDatabase(), u"taxcodes") == ActiveRows::None
        && mainWindow->askQuestion(u"Would you like to setup your tax rates now?", u"Tax code setup", kYesNo) == kYes
        && taxSetup && mayRunCommand(*taxSetup, mainWindow)) {
        Shared_TaxSetup setup;
        setup.showModal(mainWindow);
    }
    if (activeRowsOf(theApplication.getDatabase(), u"employee") == ActiveRows::None
        && mainWindow->askQuestion(u"Would you like to setup your employees now?", u"Employees setup", kYesNo) == kYes)
        commandRegistry().run(command::kEmployeesSetup, *mainWindow);
}
