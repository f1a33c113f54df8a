#include "shell/Shared_ConnectionDialog.h"

#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "platform/Errors.h"
#include "platform/Profile.h"
#include "widgets/StockDialogParts.h"

#include <array>
#include <string>
#include <utility>

namespace {

constexpr int kRight = 2;
constexpr plat::DWORD kShortValue = 49; // 48 characters
constexpr plat::DWORD kFolderValue = 260; // 259 characters

// The keys that start-up reads: the multi-user flag and the server address (ServerIPAddress; the
// address the program connects to) and the images folder. The port is kept for the server.
struct Setting {
    const char16_t* section;
    const char16_t* key;
};
constexpr Setting kMultiUser { u"CONNECTIONTYPE", u"MultiUser" };
constexpr Setting kServerPort { u"Connection", u"ServerPort" };
constexpr Setting kServerAddress { u"Connection", u"ServerIPAddress" };
constexpr Setting kImageFolder { u"IMAGES", u"ImageFolder" };

vokString readSetting(const vokString& iniPath, const Setting& setting, const char16_t* fallback, plat::DWORD size)
{
    std::array<char16_t, kFolderValue> buffer {};
    plat::GetPrivateProfileStringW(setting.section, setting.key, fallback, buffer.data(), size, iniPath.getBuffer());
    return vokString(buffer.data());
}

// The system's text for the last error, without its line end.
vokString systemErrorText()
{
    std::array<char16_t, 512> buffer {};
    plat::FormatMessageW(plat::FORMAT_MESSAGE_FROM_SYSTEM | plat::FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        plat::GetLastError(), plat::MAKELANGID(plat::LANG_NEUTRAL, plat::SUBLANG_DEFAULT), buffer.data(),
        static_cast<plat::DWORD>(buffer.size()), nullptr);
    std::u16string text(buffer.data());
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' '))
        text.pop_back();
    return vokString(text.c_str());
}

bool holdsLineBreak(const vokString& text)
{
    return text.contains(u"\r", true) || text.contains(u"\n", true);
}

}

Shared_ConnectionDialog::Shared_ConnectionDialog()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setKeepsChanges(1);
}

Shared_ConnectionDialog::~Shared_ConnectionDialog() = default;

void Shared_ConnectionDialog::buildUI(WindowEvent&)
{
    setSize(510, 210);
    setCentered(1);
    setTitle(u"LBL_Database_Connection_Setup");

    m_connectionTypeLabel.setText(u"LBL_Connection_Type:");
    m_serverPortLabel.setText(u"LBL_Server_Port:");
    m_serverAddressLabel.setText(u"LBL_Server_IP:");
    m_imageFolderLabel.setText(u"LBL_Image_Directory:");
    for (vokLabel* label : { &m_connectionTypeLabel, &m_serverPortLabel, &m_serverAddressLabel, &m_imageFolderLabel })
        label->setAlignment(kRight);
    // Host names and folder paths keep the case they are typed in.
    for (vokTextField* field : { &m_serverPort, &m_serverAddress, &m_imageFolder })
        field->setKeepTypedCase(1);
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");

    vokTablePanel* pane = getContentPane();
    setUpPane(*pane, 20, 20, 20, 20, { 120, 100, vokTablePanel::kFillSize, 80, 80 }, { 25, 25, 25, 25, 10, 30 });
    pane->add(&m_connectionTypeLabel, 0, 0, 1, 1, 0);
    pane->add(&m_connectionType, 1, 0, 2, 1, 0);
    pane->add(&m_serverPortLabel, 0, 1, 1, 1, 0);
    pane->add(&m_serverPort, 1, 1, 1, 1, 0);
    pane->add(&m_serverAddressLabel, 0, 2, 1, 1, 0);
    pane->add(&m_serverAddress, 1, 2, 2, 1, 0);
    pane->add(&m_imageFolderLabel, 0, 3, 1, 1, 0);
    pane->add(&m_imageFolder, 1, 3, 4, 1, 0);
    pane->add(&m_okButton, 3, 5, 1, 1, 0);
    pane->add(&m_cancelButton, 4, 5, 1, 1, 0);

    m_connectionType.addItem(u"Local Connection", u"0", 1);
    m_connectionType.addItem(u"Network Connection", u"1", 1);
    m_connectionType.setSelectionHandler(this);
    load();
}

void Shared_ConnectionDialog::load()
{
    vokString multiUser = readSetting(m_iniPath, kMultiUser, u"N", kShortValue);
    multiUser.trim();
    m_connectionType.selectText(multiUser.equals(u"Y") ? u"Network Connection" : u"Local Connection");
    takeNetworkFlag();
    m_serverPort.setText(readSetting(m_iniPath, kServerPort, u"5001", kShortValue));
    m_serverAddress.setText(readSetting(m_iniPath, kServerAddress, u"", kShortValue));
    m_imageFolder.setText(readSetting(m_iniPath, kImageFolder, u"", kFolderValue));
}

void Shared_ConnectionDialog::takeNetworkFlag()
{
    m_network = m_connectionType.getSelectedValue().toInt();
    m_serverPort.setEnabled(m_network == 1 ? 1 : 0);
    m_serverAddress.setEnabled(m_network == 1 ? 1 : 0);
}

void Shared_ConnectionDialog::selectionChanged(SelectionEvent&)
{
    takeNetworkFlag();
}

void Shared_ConnectionDialog::save()
{
    takeNetworkFlag();
    // An ini value is one line; every entry is checked before any key is written.
    const std::pair<vokTextField*, const char16_t*> entries[] = {
        { &m_serverPort, u"LBL_Server_Port:" },
        { &m_serverAddress, u"LBL_Server_IP:" },
        { &m_imageFolder, u"LBL_Image_Directory:" },
    };
    for (const auto& [field, caption] : entries) {
        if (holdsLineBreak(field->getText())) {
            FieldFailure failure;
            failure.field = captionFieldName(caption);
            failure.takes = u"a single line of text";
            showFieldFailure(*this, failure);
            return;
        }
    }
    struct Write {
        const Setting& setting;
        vokString value;
    };
    const Write writes[] = {
        { kMultiUser, m_network == 1 ? u"Y" : u"N" },
        { kServerPort, m_serverPort.getText() },
        { kServerAddress, m_serverAddress.getText() },
        { kImageFolder, m_imageFolder.getText() },
    };
    for (const Write& write : writes) {
        if (!plat::WritePrivateProfileStringW(write.setting.section, write.setting.key, write.value.getBuffer(),
                m_iniPath.getBuffer())) {
            vokString text = vokString(u"The connection settings could not be written to ") + m_iniPath + u".";
            vokString reason = systemErrorText();
            if (reason.length() > 0)
                text += vokString(u"\n") + reason;
            showError(text, u"Database Connection Setup", 0);
            return;
        }
    }
    showWarning(u"In order for these changes to take effect, you must restart the wholesale application.", vokString(), 0);
    m_result = 1;
    closeWindow();
}

void Shared_ConnectionDialog::onEnterKey()
{
    save();
}

void Shared_ConnectionDialog::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}
