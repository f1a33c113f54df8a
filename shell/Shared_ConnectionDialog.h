#pragma once

// The connection settings of the ini file: a local or a network connection, the server's port
// and address, and the images folder. They take effect at the next start of the program.

#include "framework/vokDialog.h"
#include "framework/vokSelectionHandler.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_ConnectionDialog : public vokDialog, public vokSelectionHandler {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_ConnectionDialog();
    ~Shared_ConnectionDialog() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;

    // The ini file to read and write; set before the dialog runs.
    void setIniPath(const vokString& path) { m_iniPath = path; }
    // Writes the four settings. Only when every write succeeded does the restart notice show and
    // the dialog close; a failed write is shown and the dialog stays open with the entries.
    void save();

    int getResult() const { return m_result; }
    int getNetworkFlag() const { return m_network; }
    vokComboBox& getConnectionType() { return m_connectionType; }
    vokTextField& getServerPort() { return m_serverPort; }
    vokTextField& getServerAddress() { return m_serverAddress; }
    vokTextField& getImageFolder() { return m_imageFolder; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    void load();
    // The flag of the selected connection type (none selected counts as local), and the port and
    // address fields enabled for a network connection only.
    void takeNetworkFlag();

    vokString m_iniPath;
    int m_network { 0 };
    vokLabel m_connectionTypeLabel;
    vokLabel m_serverPortLabel;
    vokLabel m_serverAddressLabel;
    vokLabel m_imageFolderLabel;
    vokComboBox m_connectionType;
    vokTextField m_serverPort;
    vokTextField m_serverAddress;
    vokTextField m_imageFolder;
    vokButton m_okButton;
    vokButton m_cancelButton;
    int m_result { 0 };
};
