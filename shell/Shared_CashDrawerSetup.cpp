#include "shell/Shared_CashDrawerSetup.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "shell/CashDrawer.h"
#include "shell/CashDrawerSettings.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr char16_t kTable[] = u"cashdrawer";
constexpr int kLeftAligned = 0;
constexpr int kRightAligned = 2;

}

Shared_CashDrawerSetup::Shared_CashDrawerSetup()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setKeepsChanges(1);
}

Shared_CashDrawerSetup::~Shared_CashDrawerSetup() = default;

vokButton& Shared_CashDrawerSetup::getButton(int command)
{
    if (command == kOkCommand)
        return m_okButton;
    if (command == kCancelCommand)
        return m_cancelButton;
    return m_testButton;
}

void Shared_CashDrawerSetup::buildUI(WindowEvent&)
{
    setSize(600, 300);
    setCentered(1);
    setTitle(u"LBL_Cash_Drawer/Receipt_Printer_Setup");
    m_result = 0;

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { 140, vokTablePanel::kFillSize, 10, 130 })
        pane->addColumn(width);
    for (int height : { 25, 25, 25, 25, 50, 25, 25, 25 })
        pane->addRow(height);

    m_deviceStringLabel.setText(u"LBL_Cash_Drawer_String: ");
    m_deviceStringLabel.setAlignment(kRightAligned);
    m_hintLabel.setText(u"Comma-separated list of numbers (ex. 27,112,231,...)");
    m_hintLabel.setAlignment(kLeftAligned);
    m_portLabel.setText(u"LBL_Port: ");
    m_portLabel.setAlignment(kRightAligned);
    m_portTypeLabel.setText(u"LBL_Port_Type: ");
    m_portTypeLabel.setAlignment(kRightAligned);
    setUpButton(m_testButton, this, u"LBL_Test", kTestCommand, u"\\button_test.gif");
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");

    pane->add(&m_deviceStringLabel, 0, 0, 1, 1, 0);
    pane->add(&m_deviceStringField, 1, 0, 3, 1, 0);
    pane->add(&m_hintLabel, 1, 1, 3, 1, 0);
    pane->add(&m_portLabel, 0, 3, 1, 1, 0);
    pane->add(&m_portCombo, 1, 3, 1, 1, 0);
    pane->add(&m_portTypeLabel, 0, 4, 1, 1, 0);
    pane->add(&m_portTypes, 1, 4, 1, 3, 0);
    pane->add(&m_testButton, 3, 5, 1, 1, 0);
    pane->add(&m_okButton, 3, 6, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 7, 1, 1, 0);

    m_portTypes.addOption(u"Serial Port", 1);
    m_portTypes.addOption(u"Parallel Port", 2);
    m_portTypes.addOption(u"USB Port", 3);
    m_portTypes.selectText(u"Serial Port");
    for (const char16_t* port : { u"COM1", u"COM2", u"COM3", u"COM4", u"LP1", u"LP2", u"USB1", u"USB2" })
        m_portCombo.addItem(port, vokString(), 1);
    loadSettings();
}

void Shared_CashDrawerSetup::loadSettings()
{
    CashDrawerSettings settings;
    if (!loadCashDrawerSettings(theApplication.getDatabase(), settings))
        return;
    const vokString& port = settings.port;
    const vokString& portType = settings.portType;
    const vokString& deviceString = settings.deviceString;
    // The column keeps the first ten characters of "Serial Port" and "Parallel Port": the stored
    // text is compared as far as the column holds it.
    vokString stored = portType.left(kPortTypeWidth);
    for (int index = 0; index < m_portTypes.getOptionCount(); ++index) {
        const vokString& option = m_portTypes.getOption(index)->text;
        if (stored.length() > 0 && option.left(kPortTypeWidth).compare(stored) == 0)
            m_portTypes.selectText(option);
    }
    if (port.length() > 0)
        m_portCombo.selectText(port);
    m_deviceStringField.setText(deviceString);
}

int Shared_CashDrawerSetup::saveSettings()
{
    // No port chosen is stored as none.
    CashDrawerSettings settings { m_portCombo.getSelectedText(), m_portTypes.getSelectedText(), m_deviceStringField.getText() };
    return saveCashDrawerSettings(theApplication.getDatabase(), settings) ? 1 : 0;
}

// A device string longer than its column would be cut by the database and then send other
// bytes than the ones typed: it is refused before anything is written.
bool Shared_CashDrawerSetup::saveWithMessage()
{
    ColumnWidths widths(theApplication.getDatabase(), kTable);
    FieldFailure failure;
    const vokString field = captionFieldName(u"LBL_Cash_Drawer_String:");
    if (!widths.fits(u"devicestring", m_deviceStringField.getText(), field, failure)) {
        showFieldFailure(*this, failure);
        return false;
    }
    if (!isByteList(m_deviceStringField.getText())) {
        failure.field = field;
        failure.takes = u"numbers from 0 to 255, one for each byte to send, separated by commas";
        showFieldFailure(*this, failure);
        return false;
    }
    if (saveSettings() == 1)
        return true;
    showWarningBox(this, failureText(u"Error saving the settings.", databaseError()), u"Database Error");
    return false;
}

void Shared_CashDrawerSetup::onOk()
{
    if (!saveWithMessage())
        return;
    m_result = 1;
    requestClose();
}

void Shared_CashDrawerSetup::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        onOk();
        return;
    case kCancelCommand:
        requestClose();
        return;
    case kTestCommand:
        if (saveWithMessage())
            openCashDrawer();
        return;
    default:
        return;
    }
}
