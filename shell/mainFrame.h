#pragma once

// The application's main window: the nine menus (attached only while a user is logged in), the
// toolbar with Logout and Punch In/Out, the status bar, and the cards "Login" and "Main". Every
// command of its menus, toolbar and login panel reaches actionPerformed, which offers it to the
// shared dispatcher and then to the frame's own table.
//
// States: logged out (card "Login", no menu bar, Enter logs in) and logged in (card "Main", menu
// bar). login() moves to logged in; Logout moves back and forgets the current user.

#include "framework/vokFrame.h"
#include "framework/vokMenu.h"
#include "framework/vokMenuBar.h"
#include "framework/vokStatusBar.h"
#include "framework/vokTablePanel.h"
#include "framework/vokToolBar.h"
#include "shell/Shared_LoginPanel.h"
#include "station/App_GasStationMain.h"
#include "widgets/vokCardPanel.h"

class mainFrame : public vokFrame {
public:
    // The ids of the frame's own commands, compared with incoming commands.
    struct CommandIds {
        int bankTransactionCategoriesSetup { 0 };
        int monthlyFuelReconReportByGrade { 0 };
        int helpIndex { 0 };
        int fuelTypeSetup { 0 };
        int fuelTankSetup { 0 };
        int assetTypesSetup { 0 };
        int fuelPumpsSetup { 0 };
        int punchInOut { 0 };
        int dailySummaryReport { 0 };
        int monthlySummaryReport { 0 };
        int multiGradeFuelReconReport { 0 };
        int stickReadingsHistory { 0 };
        int departmentsAndItemSetup { 0 };
        int storeSalesByItemHistory { 0 };
        int storeSalesByDepartmentHistory { 0 };
        int storePurchasesHistory { 0 };
        int fuelSalesHistory { 0 };
        int fuelPurchasesHistory { 0 };
        int fuelTaxesHistory { 0 };
        int fuelTaxSetup { 0 };
        int printerSetup { 0 };
        int rebuildDatabase { 0 };
        int backupDatabase { 0 };
        int restoreDatabase { 0 };
        int databaseConnectionSetup { 0 };
        int logout { 0 };
        int exit { 0 };
        int payoutCategoriesSetup { 0 };
    };

    mainFrame();
    ~mainFrame() override;

    void f1KeyPressed(KeyEvent& event) override;
    void buildUI(WindowEvent& event) override;
    void onCancelKey() override;
    void actionPerformed(ActionEvent& event) override;

    void buildWindow();
    void showCurrentCard();
    void openHelpFile();
    int login();
    int checkLogin(const vokString& userName, const vokString& password);

    int isLoggedIn() const { return m_loggedIn; }
    const CommandIds& getCommandIds() const { return m_commandIds; }
    vokMenuBar& getMenus() { return m_menus; }
    vokToolBar& getToolBar() { return m_toolBar; }
    vokStatusBar& getStatusBar() { return m_statusBar; }
    vokCardPanel& getCardPanel() { return m_cardPanel; }
    Shared_LoginPanel& getLoginPanel() { return m_loginPanel; }
    App_GasStationMain& getDayPanel() { return m_dayPanel; }

private:
    void initCommandIds();
    void buildMenus();
    void buildToolBar();
    void buildCards();
    // The frame's own actions, which need no registered handler.
    bool isOwnAction(int commandId) const;
    void addFrameItem(vokMenu& menu, const vokString& label, int commandId);
    void runFrameCommand(int commandId);
    void logout();
    void punchClock();
    void rebuildDatabase();
    void loadRights(const vokString& roleId);

    vokMenuBar m_menus;
    vokMenu m_setupMenu { u"Setup", 1000 };
    vokMenu m_productsMenu { u"Products", 1050 };
    vokMenu m_bankingMenu { u"Banking", 30 };
    vokMenu m_maintenanceMenu { u"Maintenance", 1300 };
    vokMenu m_reportsMenu { u"Reports", 1400 };
    vokMenu m_payrollMenu { u"Payroll", 60 };
    vokMenu m_toolsMenu { u"Tools", 1700 };
    vokMenu m_languageMenu { u"Language", 1800 };
    vokMenu m_helpMenu { u"Help", 1900 };
    vokToolBar m_toolBar;
    vokStatusBar m_statusBar;
    vokCardPanel m_cardPanel;
    vokTablePanel m_mainCard;
    Shared_LoginPanel m_loginPanel;
    App_GasStationMain m_dayPanel;
    int m_loggedIn { 0 };
    // Set by checkLogin when ADMIN came in with the fallback password.
    int m_mustChangePassword { 0 };
    CommandIds m_commandIds;
};

// The backup command: asks for a drive and lets the database write its backup there.
void backupDatabaseToDrive(vokDatabase* database);
// The rebuild of the menu and of the login card: the tables and seed rows, then the database's
// own rebuild. False when that rebuilt nothing and the database is still open: the box over
// `owner` has said so, and the program goes on.
bool rebuildApplicationDatabase(vokDatabase& database, vokWindow* owner);
// The restore command: tells how to restore by hand.
void showManualRestoreNotice();
