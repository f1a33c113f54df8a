#pragma once

// The one application object of the process (theApplication): the main window, the database
// object, the timer manager, the folders, the component id counter, the focused component and the
// logged-in user.

#include "framework/vokColor.h"
#include "framework/vokObject.h"
#include "framework/vokString.h"
#include "framework/vokTimerManager.h"

#include <memory>
#include <vector>

class vokDatabase;
class vokPrinterRecord;
class vokWindow;

// The general setup record: business hours, receipt and invoice flags, the appointment
// increment, the order of the date parts and the telephone mask.
class GeneralSetupInfo : public vokObject {
public:
    ~GeneralSetupInfo() override;

    int startHour { 0 };
    int startMinute { 0 };
    int endHour { 0 };
    int endMinute { 0 };
    int printSmallReceipts { 0 };
    int autoShipInvoices { 0 };
    int appointmentIncrement { 0 };
    vokString datePart1;
    vokString datePart2;
    vokString datePart3;
    vokString telephoneFormat;
};

// Makes the database object that openDatabase owns: the SQL back end of the dialect when
// sqlDatabase is set, else the file engine. The layer that holds the back ends installs it at
// start-up; without one openDatabase leaves the application without a database.
using DatabaseFactory = std::unique_ptr<vokDatabase> (*)(int sqlDatabase, const vokString& sqlDialect);

class vokApplication {
public:
    vokApplication();
    vokApplication(const vokApplication&) = delete;
    vokApplication& operator=(const vokApplication&) = delete;
    virtual ~vokApplication();

    // The main window: a frame names itself when it is made (a test may name another window).
    void setMainWindow(vokWindow* frame) { m_mainWindow = frame; }
    vokWindow* getMainWindow() const { return m_mainWindow; }
    int nextComponentId() { return ++m_componentIdCounter; }
    vokTimerManager& getTimerManager() { return m_timerManager; }
    vokDatabase* getDatabase() const { return m_database; }
    // Uses a database that the caller owns (tests and tools); an owned one is deleted first.
    void setDatabase(vokDatabase* database);
    static void setDatabaseFactory(DatabaseFactory factory);
    vokString getEditionId() const { return m_editionId; }
    vokString getImagesDirectory() const { return m_imagesFolder; }
    vokString getApplicationDirectory() const { return m_applicationFolder; }
    int getRowHeight() const { return m_rowHeight; }
    int getLookAndFeel() const { return m_lookAndFeel; }

    int getFocusedComponentId() const { return m_focusedComponentId; }
    void setFocusedComponentId(int id) { m_focusedComponentId = id; }

    void init(const vokString& editionId, const vokString& applicationFolder, const vokString& imagesFolder);
    void openDatabase(const vokString& iniPath);
    void loadLookAndFeel();
    // 0 when the setup row cannot be read: the record keeps the values passed in (the callers'
    // defaults), so callers may ignore the answer.
    int loadGeneralSetup(GeneralSetupInfo& record);
    int getDateFieldOrder(vokString& part1, vokString& part2, vokString& part3);
    int getTelephoneFormat(vokString& format);
    bool hasRight(const vokString& right) const;
    void closeAllWindows();

    static void log(const vokString& text);
    static int showMessage(const vokString& text, const vokString& caption);
    static vokColor defaultPanelColor();
    // 0 when the printers cannot be listed: the list is then empty, as on a machine without
    // printers, which is all a caller can show, so callers may ignore the answer.
    static int getPrinterNames(std::vector<vokString>& names);
    // 0 when no report printer is set: the record's name stays empty, and a printer opened by it
    // is chosen in the print dialog, so callers may ignore the answer.
    static int getReportPrinter(vokPrinterRecord& record);

    // The logged-in user, written by the shell's login and time clock. No password is kept here:
    // checks go to the stored hash.
    vokString getEmployeeNumber() const { return m_employeeNumber; }
    void setEmployeeNumber(const vokString& number) { m_employeeNumber = number; }
    vokString getUserName() const { return m_userName; }
    void setUserName(const vokString& name) { m_userName = name; }
    std::vector<vokString>& getRights() { return m_rights; }
    vokString getPunchedIn() const { return m_punchedIn; }
    vokString getPunchDate() const { return m_punchDate; }
    vokString getPunchTime() const { return m_punchTime; }
    void setPunchState(const vokString& punchedIn, const vokString& date, const vokString& time);
    // Forgets the user name, employee number, rights and punch state (at logout).
    void clearCurrentUser();

private:
    vokWindow* m_mainWindow { nullptr }; // not owned
    vokTimerManager m_timerManager;
    std::unique_ptr<vokDatabase> m_ownedDatabase;
    vokDatabase* m_database { nullptr }; // the owned one, or one the caller owns

    vokString m_applicationFolder;
    vokString m_imagesFolder;
    vokString m_editionId;
    int m_componentIdCounter { 0 };
    int m_lookAndFeel { 3 };
    int m_focusedComponentId { -1 };
    vokString m_employeeNumber;
    vokString m_userName;
    std::vector<vokString> m_rights;
    vokString m_punchedIn;
    vokString m_punchDate;
    vokString m_punchTime;
    int m_rowHeight { 23 };
};

extern vokApplication theApplication;

vokString getApplicationFontName();
int getApplicationFontSize();

// 0 only for a path of no edition, which it says in a box itself; the values are then left as
// passed, so callers may ignore the answer.
int readConnectionSettings(const vokString& iniPath, vokString& connectionString, int& multiUser,
    vokString& serverAddress, int& sqlDatabase, vokString& sqlDialect, int& rebuild);
[[nodiscard]] int writeRebuildDatabaseSetting(const vokString& iniPath, int flag);
vokString getPrintersFilePath();
