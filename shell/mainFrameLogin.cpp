// The main frame's login, its check of the user and the time clock.

#include "shell/mainFrame.h"

#include "common/UserRights.h"
#include "framework/DateHelpers.h"
#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "shell/LoginCheck.h"
#include "shell/Shared_ChangePassword.h"
#include "shell/TimeClock.h"
#include "widgets/PromptHelpers.h"

namespace {

// The two texts double as the direction of the next punch: login() puts one on the button and
// punchClock reads it back.
constexpr char16_t kPunchIn[] = u"LBL_Punch_In";
constexpr char16_t kPunchOut[] = u"LBL_Punch_Out";

}

int mainFrame::login()
{
    vokString userName = m_loginPanel.getUserNameField().getText();
    vokString password = m_loginPanel.getPasswordField().getText();
    // checkLogin has already shown why it refused, so this branch only empties the password and
    // writes the log; the user name stays in its field.
    if (!checkLogin(userName, password)) {
        // A refused password is not kept for the next try.
        m_loginPanel.getPasswordField().setText(vokString());
        vokApplication::log(vokString(u"Login refused: ") + userName.trim());
        return 0;
    }
    // ADMIN with the fallback password sets a new password before anything else; without one the
    // login does not happen.
    if (m_mustChangePassword) {
        // Cleared before the dialog opens, so the demand does not outlive this attempt.
        m_mustChangePassword = 0;
        Shared_ChangePassword change;
        change.showModal(this);
        if (!change.isConfirmed()) {
            vokApplication::log(vokString(u"Login without a new ADMIN password: ") + theApplication.getUserName());
            // checkLogin has already stored the user in the application object, so giving up the
            // dialog must take that back. The log line above needs the name and so comes first.
            theApplication.clearCurrentUser();
            m_loginPanel.getPasswordField().setText(vokString());
            return 0;
        }
    }
    // From here on actionPerformed lets menu and toolbar commands through, and showCurrentCard
    // below picks the main card.
    m_loggedIn = 1;
    vokApplication::log(vokString(u"Login: ") + theApplication.getUserName());
    m_statusBar.setRightText(vokString(u"Logged In as ") + theApplication.getUserName() + vokString(u"  "));
    // The button offers the opposite of the current state: "Y" shows Punch Out, and anything else,
    // an empty state included, shows Punch In.
    m_toolBar.setButtonText(
        m_commandIds.punchInOut, theApplication.getPunchedIn().compare(u"Y") == 0 ? kPunchOut : kPunchIn);
    m_loginPanel.reset();
    // The groups are those of the location chosen at this login.
    m_dayPanel.loadDay(m_dayPanel.getCalendar().getSelectedDate());
    // Comes after the day is loaded, because this call also runs the login prompts.
    showCurrentCard();
    paint();
    return 1;
}

int mainFrame::checkLogin(const vokString& userName, const vokString& password)
{
    using Outcome = LoginResult::Outcome;
    m_mustChangePassword = 0;
    vokDatabase* database = theApplication.getDatabase();
    if (!database) {
        showWarningBox(this, u"Unable to verify user name: no database", u"Database Error");
        return 0;
    }
    LoginResult result = checkCredentials(*database, userName, password, getAdminFallbackPassword());
    // Each refusing outcome shows its own box and answers 0. The two accepting ones leave the
    // switch and share the code below, differing only in the password flag.
    switch (result.outcome) {
    case Outcome::DatabaseError:
        showWarningBox(this, vokString(u"Unable to verify user name: ") + result.failure.text(), u"Database Error");
        return 0;
    case Outcome::WrongAdminPassword:
        showWarningBox(this, u"Invalid Password", vokString());
        return 0;
    case Outcome::UnknownUser:
        showWarningBox(this, u"Invalid user name and/or password.", u"Error looking up user profile.");
        return 0;
    case Outcome::AcceptedWithFallback:
        m_mustChangePassword = 1;
        break;
    case Outcome::Accepted:
        break;
    }
    // A new login starts from nobody: no rights or punch state of an earlier user stay.
    theApplication.clearCurrentUser();
    theApplication.setUserName(result.userName);
    theApplication.setEmployeeNumber(result.employeeNumber);
    // compare answers 0 for equal texts, so this block runs for every number except "0". A user
    // with number "0" gets neither punch state nor rights from here.
    if (result.employeeNumber.compare(u"0") != 0) {
        theApplication.setPunchState(result.punchedIn, result.punchDate, result.punchTime);
        loadRights(result.roleId);
    }
    // The user is now stored, but m_loggedIn is still unset; login() sets it once a demanded
    // password change is done.
    return 1;
}

void mainFrame::loadRights(const vokString& roleId)
{
    // A reference to the application's own list, so clearing and filling it takes effect at once.
    std::vector<vokString>& rights = theApplication.getRights();
    rights.clear();
    if (roleId.length() == 0) {
        showWarningBox(this,
            u"Your administrator did not assign you a user role. You will not be able to access many\nof the "
            u"application components without first being assigned a security role.. See your administrator.",
            u"User is not assigned a role");
        // The login still goes on, with an empty list of rights.
        return;
    }
    if (vokDatabase* database = theApplication.getDatabase()) {
        if (loadRoleRights(*database, roleId, rights) != 1)
            vokApplication::log(vokString(u"The rights of role ") + roleId + vokString(u" could not all be read."));
    }
}

// The punch changes the button and the current punch state only after the employee's row took it.
void mainFrame::punchClock()
{
    vokDatabase* database = theApplication.getDatabase();
    if (!database)
        return;
    vokString password;
    int masked = 1;
    if (promptForString(this, u"Please enter your password:", password, masked, vokString()) != 1)
        return;
    // Being logged in is not enough for a punch: the current user's password is asked again each
    // time.
    if (!verifyCurrentUserPassword(*database, password)) {
        showWarningBox(this, u"Invalid Password", u"Error");
        return;
    }
    // The direction comes from the button, not from the stored state. A button showing kPunchIn
    // writes "Y" and, once recorded, changes to kPunchOut, so that the next click writes "N".
    bool punchingIn = m_toolBar.getButtonText(m_commandIds.punchInOut).compare(kPunchIn) == 0;
    vokString state(punchingIn ? u"Y" : u"N");
    // Date and time are taken once, so the employee's row and the application's punch state hold
    // the same values.
    vokString date = getTodayDate();
    vokString time = getTimeText();
    PunchWrite outcome = PunchWrite::DatabaseError;
    Status written = writePunch(*database, theApplication.getEmployeeNumber(), state, date, time, outcome);
    switch (outcome) {
    case PunchWrite::Recorded:
        m_toolBar.setButtonText(m_commandIds.punchInOut, punchingIn ? kPunchOut : kPunchIn);
        theApplication.setPunchState(state, date, time);
        m_toolBar.repaint();
        return;
    // The Status carries no failure here, so the box has a text of its own.
    case PunchWrite::NoEmployee:
        showInfoBox(this, u"There is no employee record for this user, so the punch was not recorded.", u"Time Clock");
        return;
    case PunchWrite::SetFieldFailed:
        showWarningBox(this, written.text(), u"Set Field Error");
        return;
    case PunchWrite::UpdateFailed:
        showWarningBox(this, written.text(), u"Update Error");
        return;
    case PunchWrite::DatabaseError:
        showWarningBox(this, vokString(u"The punch was not recorded: ") + written.text(), u"Database Error");
        return;
    }
}
