/*
 * Builds the main window and routes its commands. The constructor fills the command ids, then
 * buildWindow makes menus, toolbar and cards and shows the card that fits m_loggedIn; login and
 * logout set that flag and call showCurrentCard again to switch. A command from a menu, the
 * toolbar or the login panel enters at actionPerformed, passes the shared dispatcher and ends in
 * runFrameCommand, which carries it out here or hands it to the command registry. The free
 * functions at the end do the database work behind the maintenance commands.
 */
#include "shell/mainFrame.h"

#include "common/ProductCodes.h"
#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokMenuItem.h"
#include "platform/Environment.h"
#include "platform/Shell.h"
#include "platform/Unicode.h"
#include "platform/User.h"
#include "schema/DatabaseSchema.h"
#include "shell/CommandHandlers.h"
#include "shell/CommandIds.h"
#include "shell/CommandRegistry.h"
#include "shell/SharedMenus.h"
#include "widgets/PromptHelpers.h"

namespace {

constexpr char16_t kTitle[] = u"Tankmere";
constexpr char16_t kVersion[] = u"10.1";
// The help page is installed beside the program.
constexpr char kHelpPage[] = "vokgas-help.html";
constexpr char16_t kLoginCard[] = u"Login";
constexpr char16_t kMainCard[] = u"Main";
// The punch button's text until login() sets it from the user's punch state.
constexpr char16_t kPunchIn[] = u"LBL_Punch_In";
constexpr int kGasStationEdition = 4;

// The wait cursor while it lives.
class WaitCursor {
public:
    // SetCursor answers the cursor it replaced, which is kept so that the destructor can put it
    // back on every way out of the scope.
    WaitCursor()
        : m_previous(plat::SetCursor(plat::LoadCursorW(nullptr, plat::IDC_WAIT)))
    {
    }
    ~WaitCursor() { plat::SetCursor(m_previous); }
    // A copy would put the old cursor back a second time, at the end of whichever object died
    // first.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    plat::HCURSOR m_previous;
};

}

mainFrame::mainFrame()
{
    setMaximized();
    setTitle(kTitle);
    setEditionCode(kGasStationEdition);
    setIconPath(theApplication.getImagesDirectory() + vokString(u"\\vokGas.gif"));
    m_loggedIn = 0;
    // Enter on the Login card presses Login; the Main card leaves it to the focused component.
    setDefaultButton(m_loginPanel.getLoginButton());
    // Must run before buildMenus and buildToolBar, which read the ids from m_commandIds; until
    // this call each of them is 0.
    initCommandIds();
}

mainFrame::~mainFrame()
{
    // The bar and its menus go with this object, before the window that shows them.
    if (plat::IsWindow(getHandle()))
        plat::SetMenu(getHandle(), nullptr);
}

void mainFrame::initCommandIds()
{
    using namespace command;
    // The values are matched to the members of CommandIds by position alone, so this list must
    // keep the order of the struct: the third value, kHelpIndex, lands in the third member,
    // helpIndex. All are plain ints, so two swapped lines still compile and one menu item would
    // then start the other's command. A new member needs its value at the same place here.
    m_commandIds = CommandIds {
        kBankTransactionCategoriesSetup,
        kMonthlyFuelReconReportByGrade,
        kHelpIndex,
        kFuelTypeSetup,
        kFuelTankSetup,
        kAssetTypesSetup,
        kFuelPumpsSetup,
        kPunchInOut,
        kDailySummaryReport,
        kMonthlySummaryReport,
        kMultiGradeFuelReconReport,
        kStickReadingsHistory,
        kDepartmentsAndItemSetup,
        kStoreSalesByItemHistory,
        kStoreSalesByDepartmentHistory,
        kStorePurchasesHistory,
        kFuelSalesHistory,
        kFuelPurchasesHistory,
        kFuelTaxesHistory,
        kFuelTaxSetup,
        kPrinterSetup,
        kRebuildDatabase,
        kBackupDatabase,
        kRestoreDatabase,
        kDatabaseConnectionSetup,
        kLogout,
        kExit,
        kPayoutCategoriesSetup,
    };
}

void mainFrame::buildUI(WindowEvent&)
{
    buildWindow();
}

void mainFrame::buildWindow()
{
    buildMenus();
    buildToolBar();
    buildCards();
    showCurrentCard();
}

// Marks the commands that runFrameCommand does not pass to the registry. An id added here
// therefore needs its own branch there, or choosing it does nothing.
bool mainFrame::isOwnAction(int commandId) const
{
    const CommandIds& ids = m_commandIds;
    return commandId == ids.helpIndex || commandId == ids.punchInOut || commandId == ids.rebuildDatabase
        || commandId == ids.backupDatabase || commandId == ids.restoreDatabase || commandId == ids.logout
        || commandId == ids.exit || commandId == command::kLogin || commandId == command::kLoginExit;
}

void mainFrame::addFrameItem(vokMenu& menu, const vokString& label, int commandId)
{
    // The last argument tells whether something can carry out the command: the frame itself or a
    // handler in the registry. It is worked out once, while the menus are built, so a handler
    // registered later does not change what was passed here.
    addMenuCommand(menu, label, commandId, isOwnAction(commandId) || commandRegistry().contains(commandId));
}

void mainFrame::buildMenus()
{
    const CommandIds& ids = m_commandIds;
    addFrameItem(m_setupMenu, u"Fuel Tax Setup", ids.fuelTaxSetup);
    addFrameItem(m_setupMenu, u"Fuel Type Setup", ids.fuelTypeSetup);
    addFrameItem(m_setupMenu, u"Fuel Pumps Setup", ids.fuelPumpsSetup);
    addFrameItem(m_setupMenu, u"Fuel Tank Setup", ids.fuelTankSetup);
    addFrameItem(m_setupMenu, u"Asset Types Setup", ids.assetTypesSetup);
    addFrameItem(m_setupMenu, u"Payout Categories Setup", ids.payoutCategoriesSetup);
    m_setupMenu.addSeparator();
    // The shared builders add to the same menu objects as addFrameItem, so the place of the call
    // decides where the shared entries stand, here between two separators.
    buildSharedSetupMenu(m_setupMenu);
    m_setupMenu.addSeparator();
    addFrameItem(m_setupMenu, u"Printer Setup", ids.printerSetup);
    m_setupMenu.addSeparator();
    addFrameItem(m_setupMenu, u"Logout", ids.logout);
    addFrameItem(m_setupMenu, u"Exit", ids.exit);

    addFrameItem(m_productsMenu, u"Departments and Item setup", ids.departmentsAndItemSetup);

    buildSharedBankMenu(m_bankingMenu);

    buildSharedMaintenanceMenu(m_maintenanceMenu);
    addFrameItem(m_maintenanceMenu, u"Rebuild Database", ids.rebuildDatabase);
    addFrameItem(m_maintenanceMenu, u"Backup Database", ids.backupDatabase);
    addFrameItem(m_maintenanceMenu, u"Database Connection Setup", ids.databaseConnectionSetup);

    addFrameItem(m_reportsMenu, u"Monthly Fuel-Recon Report By Grade", ids.monthlyFuelReconReportByGrade);
    addFrameItem(m_reportsMenu, u"Multi-Grade Fuel-Recon Report", ids.multiGradeFuelReconReport);
    addFrameItem(m_reportsMenu, u"Stick Readings History", ids.stickReadingsHistory);
    m_reportsMenu.addSeparator();
    addFrameItem(m_reportsMenu, u"Store Sales By Item History", ids.storeSalesByItemHistory);
    addFrameItem(m_reportsMenu, u"Store Sales By Department History", ids.storeSalesByDepartmentHistory);
    addFrameItem(m_reportsMenu, u"Store Purchases History", ids.storePurchasesHistory);
    m_reportsMenu.addSeparator();
    addFrameItem(m_reportsMenu, u"Fuel Sales History", ids.fuelSalesHistory);
    addFrameItem(m_reportsMenu, u"Fuel Purchases History", ids.fuelPurchasesHistory);
    addFrameItem(m_reportsMenu, u"Fuel Taxes History", ids.fuelTaxesHistory);
    m_reportsMenu.addSeparator();
    addFrameItem(m_reportsMenu, u"Daily Summary Report", ids.dailySummaryReport);
    addFrameItem(m_reportsMenu, u"Monthly Summary Report", ids.monthlySummaryReport);

    buildSharedPayrollMenu(m_payrollMenu);
    buildSharedToolsMenu(m_toolsMenu);
    buildSharedLanguageMenu(m_languageMenu);
    addFrameItem(m_helpMenu, u"Index", ids.helpIndex);

    // The order of this list is the order in which the menus join the bar. The bar is only filled
    // here; showCurrentCard attaches it to the window after a login.
    for (vokMenu* menu : { &m_setupMenu, &m_productsMenu, &m_bankingMenu, &m_maintenanceMenu, &m_reportsMenu,
             &m_payrollMenu, &m_toolsMenu, &m_languageMenu, &m_helpMenu })
        m_menus.addMenu(*menu);
}

void mainFrame::buildToolBar()
{
    // The buttons carry the same ids as the menu items, so a click on Logout or the clock takes
    // the same path through actionPerformed as a menu choice.
    m_toolBar.setActionHandler(this);
    m_toolBar.addButton(
        u"LBL_Logout", m_commandIds.logout, theApplication.getImagesDirectory() + vokString(u"\\button_login.gif"), 1);
    m_toolBar.addSeparator();
    m_toolBar.addButton(
        kPunchIn, m_commandIds.punchInOut, theApplication.getImagesDirectory() + vokString(u"\\button_timeclock.gif"), 1);
}

void mainFrame::buildCards()
{
    m_loginPanel.buildPanel(kVersion);
    m_loginPanel.setActionHandler(this);

    // Seven columns: the 250 wide one and the two that share the remaining width, with narrow gaps
    // around them. The rows added below are numbered 0 to 13: the toolbar's 60, a gap of 10, ten
    // that share the height (2 to 11), a gap of 5 and the status bar's 25.
    for (int width : { 10, 250, 10, vokTablePanel::kFillSize, 10, vokTablePanel::kFillSize, 5 })
        m_mainCard.addColumn(width);
    m_mainCard.addRow(60);
    m_mainCard.addRow(10);
    for (int row = 0; row < 10; ++row)
        m_mainCard.addRow(vokTablePanel::kFillSize);
    m_mainCard.addRow(5);
    m_mainCard.addRow(25);
    // The numbers are column, row, columns spanned and rows spanned. The day panel starts at
    // column 1, row 2 and covers columns 1 to 5 and rows 2 to 11; the status bar takes row 13 over
    // the full width. A change to the rows or columns above must be carried into these calls.
    m_mainCard.add(&m_toolBar, 0, 0, 7, 1, 0);
    m_mainCard.add(&m_dayPanel, 1, 2, 5, 10, 0);
    m_mainCard.add(&m_statusBar, 0, 13, 7, 1, 0);

    // showCurrentCard picks a card by these same names.
    m_cardPanel.addCard(kLoginCard, &m_loginPanel);
    m_cardPanel.addCard(kMainCard, &m_mainCard);

    vokTablePanel* pane = getContentPane();
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addRow(vokTablePanel::kFillSize);
    pane->add(&m_cardPanel, 0, 0, 1, 1, 0);
}

// Brings card and menu bar in line with m_loggedIn, so the flag must be set before the call.
void mainFrame::showCurrentCard()
{
    if (m_loggedIn) {
        m_cardPanel.showCard(kMainCard, 1);
        setMenuBar(&m_menus);
        // Comes after the card and the menu bar are in place. The prompts run on each call made
        // while logged in, so calling this function merely to refresh the window would bring them
        // up again.
        runLoginPrompts(*this);
        return;
    }
    m_cardPanel.showCard(kLoginCard, 1);
    // Takes the menu bar off the window, so that the login card shows without menus.
    setMenuBar(nullptr);
    m_loginPanel.getPasswordField().requestFocus();
}

void mainFrame::f1KeyPressed(KeyEvent&)
{
    // F1 calls the help directly and so works on the login card too, whereas the Index menu item
    // goes through actionPerformed and needs a login.
    openHelpFile();
}

void mainFrame::onCancelKey()
{
    // Closes the program from the login card only; once a user is logged in, the key does nothing
    // here.
    if (!m_loggedIn)
        theApplication.closeAllWindows();
}

void mainFrame::openHelpFile()
{
    std::filesystem::path page = plat::programFolder() / kHelpPage;
    plat::DesktopOpen opened = plat::openWithDesktop(page);
    // This text is only for the message boxes. The conversion may lose characters, so the page is
    // opened through the path itself.
    vokString where = vokString(plat::fromUtf8Lossy(page.string()).c_str());
    vokString why;
    // The first two outcomes return by themselves; the others set a reason and share the box at
    // the end, which adds where the page lies so that the user can open it by hand.
    switch (opened.outcome) {
    case plat::DesktopOpen::Outcome::Opened:
        return;
    case plat::DesktopOpen::Outcome::MissingFile:
        showErrorBox(this, vokString(u"The help page is missing: ") + where, u"Help");
        return;
    case plat::DesktopOpen::Outcome::NoOpener:
        why = u"No program to open the help page was found (xdg-open, from the xdg-utils package).";
        break;
    case plat::DesktopOpen::Outcome::OpenerFailed:
        // xdg-open ends with 3 when it finds no program for the kind of file.
        if (opened.status == 3)
            why = u"xdg-open found no program to open the help page.";
        else if (opened.status > 0)
            why = vokString(u"xdg-open could not open the help page (it ended with status ") + vokString(opened.status)
                + vokString(u").");
        else
            why = u"xdg-open could not open the help page.";
        break;
    }
    showErrorBox(this, why + vokString(u" Open it in a web browser: ") + where, u"Help");
}

void mainFrame::actionPerformed(ActionEvent& event)
{
    int commandId = event.sourceId;
    // Logged out, only the login panel's commands count: no menu or toolbar command runs
    // without a user.
    if (!m_loggedIn) {
        if (commandId == command::kLogin)
            login();
        else if (commandId == command::kLoginExit)
            theApplication.closeAllWindows();
        // Any other command that arrives while logged out is dropped without a message.
        return;
    }
    // Each command goes to both calls; the scope test in runFrameCommand makes it leave alone
    // those that are not the frame's.
    dispatchSharedMenuCommand(this, commandId);
    runFrameCommand(commandId);
}

void mainFrame::runFrameCommand(int commandId)
{
    const CommandRow* row = findCommandRow(commandId);
    // An id without a row, or with a row of another scope, is ignored silently.
    if (!row || row->scope != CommandScope::Frame)
        return;
    const CommandIds& ids = m_commandIds;
    if (!isOwnAction(commandId)) {
        commandRegistry().run(commandId, *this);
        return;
    }
    // Asked once ahead of all the branches, so a new own action needs no check of its own.
    if (!mayRunCommand(*row, this))
        return;
    if (commandId == ids.rebuildDatabase)
        rebuildDatabase();
    else if (commandId == ids.backupDatabase)
        backupDatabaseToDrive(theApplication.getDatabase());
    else if (commandId == ids.restoreDatabase)
        showManualRestoreNotice();
    else if (commandId == ids.helpIndex)
        openHelpFile();
    else if (commandId == ids.logout)
        logout();
    else if (commandId == ids.exit || commandId == command::kLoginExit)
        theApplication.closeAllWindows();
    else if (commandId == ids.punchInOut)
        punchClock();
}

void mainFrame::logout()
{
    m_loggedIn = 0;
    // The name has to be read before clearCurrentUser forgets it.
    vokApplication::log(vokString(u"Logout: ") + theApplication.getUserName());
    theApplication.clearCurrentUser();
    m_statusBar.setRightText(vokString());
    showCurrentCard();
    paint();
}

void mainFrame::rebuildDatabase()
{
    vokDatabase* database = theApplication.getDatabase();
    // False means that the user has been told already and the program stays open. Without a
    // database there is nothing to rebuild, and the shutdown follows directly.
    if (database && !rebuildApplicationDatabase(*database, this))
        return;
    showWarningBox(this, u"The application must now be shut down.", u"Warning");
    theApplication.closeAllWindows();
}

bool rebuildApplicationDatabase(vokDatabase& database, vokWindow* owner)
{
    buildDatabaseSchema(database);
    seedDatabase(database);
    // Declined, failed, or left to the database server: nothing changed, and nothing needs
    // the program to end.
    if (!database.RebuildDatabase() && database.IsConnected()) {
        showWarningBox(owner, u"The database was not rebuilt.", u"Warning");
        return false;
    }
    // Also reached when the rebuild failed and left the database closed: the connection is gone,
    // so rebuildDatabase goes on to end the program.
    return true;
}

void backupDatabaseToDrive(vokDatabase* database)
{
    if (!database)
        return;
    // The box says what it is for and proposes the drive the backups usually go to.
    vokString drive(u"C");
    // Any answer but 1 leaves without a backup.
    if (promptForDrive(nullptr, drive, u"Backup Database") != 1)
        return;
    // Created after the prompt, so the wait cursor covers just the backup and not the question.
    WaitCursor wait;
    database->BackupDatabase(drive);
}

void showManualRestoreNotice()
{
    vokApplication::showMessage(u"Please copy the backup file manually over the current file. Make sure your "
                                      u"application is shut down before you do that.",
        u"Manual Restore.");
}
