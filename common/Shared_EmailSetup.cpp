/*
 * Shows and edits the SMTP settings kept in one database row. buildUI lays out the dialog,
 * proposes a port and then lets load replace the fields with the stored values. OK and the Enter
 * key both end in onOk, which checks the typed texts, has saveSettings write them and closes the
 * dialog once the write has succeeded.
 */
#include "common/Shared_EmailSetup.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "common/SettingsRow.h"
#include "framework/vokApplication.h"
#include "framework/vokColor.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr char16_t kEmailSetupTable[] = u"emailsetup";
constexpr int kLeft = 0;
constexpr int kRight = 2;

}

Shared_EmailSetup::Shared_EmailSetup()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setKeepsChanges(1);
}

Shared_EmailSetup::~Shared_EmailSetup() = default;

void Shared_EmailSetup::buildUI(WindowEvent&)
{
    setSize(500, 240);
    setCentered(1);
    setTitle(u"LBL_Email_Setup");
    // Set before load runs at the end of buildUI, so that a stored port replaces the proposal and
    // not the reverse.
    m_port.setText(u"25");

    m_heading.setText(u"LBL_SMTP_Setup");
    m_heading.setAlignment(kLeft);
    m_heading.setTextColor(vokColor::black());
    m_heading.setBackgroundColor(vokApplication::defaultPanelColor());
    m_serverLabel.setText(u"LBL_SMTP_Server: ");
    m_serverLabel.setAlignment(kRight);
    m_portLabel.setText(u"LBL_SMTP_Port: ");
    m_portLabel.setAlignment(kRight);
    m_accountLabel.setText(u"LBL_SMTP_Email_Account: ");
    m_accountLabel.setAlignment(kRight);
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");

    vokTablePanel* pane = getContentPane();
    // Five columns and seven rows: row 0 holds the heading, rows 2 to 4 the fields and row 6 the
    // buttons, while rows 1 and 5 are gaps of 10 and 20. The add calls below give column, row and
    // spans by these indexes.
    setUpPane(*pane, 20, 20, 20, 20, { 160, 70, vokTablePanel::kFillSize, 100, 100 }, { 25, 10, 25, 25, 25, 20, 25 });
    pane->add(&m_heading, 1, 0, 4, 1, 0);
    pane->add(&m_serverLabel, 0, 2, 1, 1, 0);
    pane->add(&m_server, 1, 2, 4, 1, 0);
    pane->add(&m_portLabel, 0, 3, 1, 1, 0);
    pane->add(&m_port, 1, 3, 1, 1, 0);
    pane->add(&m_accountLabel, 0, 4, 1, 1, 0);
    pane->add(&m_account, 1, 4, 4, 1, 0);
    pane->add(&m_okButton, 3, 6, 1, 1, 0);
    pane->add(&m_cancelButton, 4, 6, 1, 1, 0);
    load();
}

// A missing row or a failed read leaves the proposed port 25 and empty fields.
void Shared_EmailSetup::load()
{
    // The fields below are filled by position in this array, so a changed order here must be
    // followed there.
    SettingsValue values[] = { { u"smtpport", vokString() }, { u"smtpserver", vokString() }, { u"smtpemailaccount", vokString() } };
    if (readSettingsRow(theApplication.getDatabase(), kEmailSetupTable, values) != SettingsRead::Found)
        return;
    m_port.setText(values[0].value);
    m_server.setText(values[1].value);
    m_account.setText(values[2].value);
}

// Writes the texts as they stand; the checks are in onOk, so a direct caller must make its own.
int Shared_EmailSetup::saveSettings()
{
    const SettingsValue values[] = {
        { u"smtpport", m_port.getText() },
        { u"smtpserver", m_server.getText() },
        { u"smtpemailaccount", m_account.getText() },
    };
    Status status = writeSettingsRow(theApplication.getDatabase(), kEmailSetupTable, values);
    // The return value says only 1 or 0, so the error text is kept for onOk to show.
    m_saveError = status.text();
    return status ? 1 : 0;
}

void Shared_EmailSetup::onOk()
{
    const TypedText typed[] = {
        { u"smtpserver", m_server.getText(), u"LBL_SMTP_Server:" },
        { u"smtpport", m_port.getText(), u"LBL_SMTP_Port:" },
        { u"smtpemailaccount", m_account.getText(), u"LBL_SMTP_Email_Account:" },
    };
    // The mail is sent to the port as a number: a text that is none would be read as part of it.
    FieldRule port(captionFieldName(u"LBL_SMTP_Port:"), FieldKind::WholeNumber);
    // The valid range of TCP ports: 25 and 65535 pass, 0 and 65536 are refused.
    port.bounds = { 1, 65535, 0 };
    port.noun = u"a port number";
    // The column check comes first, and the port check runs only when it passes. Both fill the
    // same failure, so the user is told of one problem at a time.
    if (FieldFailure failure; !typedTextsFit(theApplication.getDatabase(), kEmailSetupTable, typed, failure)
        || !checkField(port, m_port.getText(), failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    if (saveSettings() != 1) {
        showWarning(failureText(u"Error saving the settings.", Status::failure(m_saveError)), u"Database Error", 0);
        return;
    }
    // Set after the write succeeded, so getResult stays 0 when the dialog is left in another way.
    m_result = 1;
    closeWindow();
}

void Shared_EmailSetup::onEnterKey()
{
    onOk();
}

void Shared_EmailSetup::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}
