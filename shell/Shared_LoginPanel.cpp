/*
 * Lays out the login card and turns its button presses into commands for the panel's action
 * handler. The constructor places nothing, so buildPanel() has to run before the card is of use;
 * it fills the location list and ends with reset(). A login press switches the database to the
 * chosen location before the command goes out. The user name and password are not checked here for
 * a login; they stay in their fields, which the getters expose. A rebuild is handled on the card
 * itself.
 */
#include "shell/Shared_LoginPanel.h"

#include "common/DatabaseErrorText.h"
#include "framework/LocationRecord.h"
#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "shell/CommandIds.h"
#include "shell/LoginCheck.h"
#include "shell/mainFrame.h"
#include "widgets/PromptHelpers.h"
#include "widgets/StockDialogParts.h"

#include <vector>

namespace {

constexpr int kLeftAligned = 0;
constexpr int kRightAligned = 2;
constexpr int kCentred = 4;
constexpr char16_t kTitle[] = u"Tankmere";

void setUpFieldLabel(vokLabel& label, const char16_t* text)
{
    label.setText(text);
    label.setFont(u"Arial", 12, 1, 0);
    label.setAlignment(kLeftAligned);
    label.setTextColor(vokColor(58, 58, 58));
}

}

Shared_LoginPanel::Shared_LoginPanel() = default;

Shared_LoginPanel::~Shared_LoginPanel() = default;

void Shared_LoginPanel::buildPanel(const vokString& version)
{
    // Makes eight columns in all, the number that the title and the band span. The entries sit in
    // column 5, the one of fixed width, and the filling columns share the rest.
    for (int column = 0; column < 5; ++column)
        addColumn(kFillSize);
    addColumn(200);
    addColumn(kFillSize);
    addColumn(kFillSize);
    for (int height : { 90, 30, 30, kFillSize, 30, 30, 30, 30, 30, 30, 30, 30, 30, kFillSize, 30, 30, 20 })
        addRow(height);

    vokString title(kTitle);
    m_titleLabel.setText(title.capitalizeWords());
    m_titleLabel.setFont(u"Arial", 24, 1, 0);
    m_titleLabel.setAlignment(kCentred);
    m_bandLabel.setText(vokString());
    m_bandLabel.setBackgroundColor(vokColor(206, 203, 188));
    setUpFieldLabel(m_userNameLabel, u"LBL_User_Name:");
    setUpFieldLabel(m_passwordLabel, u"LBL_Password:");
    m_passwordField.setPasswordMode();
    setUpButton(m_loginButton, this, u"LBL_Login_To_Location:", command::kLogin, u"\\button_login.gif");
    setUpButton(m_exitButton, this, u"LBL_Exit", command::kLoginExit, u"\\button_exit.gif");
    setUpButton(
        m_rebuildButton, this, u"LBL_Rebuild_Database", command::kLoginRebuildDatabase, u"\\button_rebuilddatabase.gif");
    m_versionLabel.setText(vokString(u"Version ") + version);
    m_versionLabel.setAlignment(kRightAligned);
    m_versionLabel.setTextColor(vokColor::black());

    // Added without asking the database, so the list has an entry even when there is no
    // connection.
    m_locationCombo.addItem(u"Main Location", u"1", 1);
    std::vector<LocationRecord> locations;
    if (vokDatabase* database = theApplication.getDatabase()) {
        database->GetLocations(&locations);
        for (const LocationRecord& location : locations)
            m_locationCombo.addItem(location.locationname, location.locationid, 1);
    }

    add(&m_titleLabel, 0, 0, 8, 1, 0);
    add(&m_bandLabel, 0, 1, 8, 1, 0);
    add(&m_userNameLabel, 5, 4, 2, 1, 0);
    add(&m_userNameField, 5, 5, 1, 1, 0);
    add(&m_passwordLabel, 5, 6, 2, 1, 0);
    add(&m_passwordField, 5, 7, 1, 1, 0);
    add(&m_loginButton, 5, 9, 1, 1, 0);
    add(&m_locationCombo, 5, 10, 1, 1, 0);
    add(&m_exitButton, 5, 14, 1, 1, 0);
    add(&m_rebuildButton, 5, 15, 1, 1, 0);
    add(&m_versionLabel, 0, 7, 4, 1, 0);
    reset();
}

void Shared_LoginPanel::reset()
{
    m_userNameField.setText(u"ADMIN");
    m_passwordField.setText(vokString());
}

void Shared_LoginPanel::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case command::kLogin:
        pressLogin();
        return;
    case command::kLoginExit:
        forward(command::kLoginExit);
        return;
    case command::kLoginRebuildDatabase:
        rebuildDatabase();
        return;
    default:
        return;
    }
}

void Shared_LoginPanel::pressLogin()
{
    // A login on another location than the one chosen would show and write that location's rows.
    vokDatabase* database = theApplication.getDatabase();
    // Only a result of 1 counts as switched; anything else is reported and the login command is
    // not sent. With no database there is nothing to switch, and the command still goes to the
    // handler.
    if (database && database->SetCurrentLocation(m_locationCombo.getSelectedValue()) != 1) {
        showError(failureText(u"The location chosen could not be opened.", databaseError(database)), u"Database Error", 0);
        return;
    }
    forward(command::kLogin);
}

// Sends a new event instead of the button's own, with the panel's id as the second id.
void Shared_LoginPanel::forward(int command)
{
    ActionEvent event;
    event.sourceId = command;
    event.secondId = getId();
    fireActionEvent(event);
}

// Only ADMIN may rebuild: the password is asked for first and checked as at the login.
void Shared_LoginPanel::rebuildDatabase()
{
    vokDatabase* database = theApplication.getDatabase();
    if (!database)
        return;
    vokString password;
    int masked = 1;
    // Leaving the prompt with any result but 1 ends the rebuild without a message, whereas a wrong
    // password is reported.
    if (promptForString(getWindow(), u"Please enter the ADMIN password:", password, masked, vokString()) != 1)
        return;
    if (!verifyAdminPassword(*database, password)) {
        showWarning(u"Invalid Password", u"Error", 0);
        return;
    }
    // The request to shut down follows only a rebuild that reported success; otherwise nothing
    // more is shown from here.
    if (!rebuildApplicationDatabase(*database, getWindow()))
        return;
    showWarning(u"The application must now be shut down. Please do so now.", u"Warning", 0);
}
