#pragma once

// The modal dialog that asks for an SQL server's connection and hands it to the application
// database's export: the user picks a server kind, completes the sample connection string it
// fills in and names the database to create.

#include "framework/vokDialog.h"
#include "framework/vokSelectionHandler.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class vokDatabaseExportDialog : public vokDialog, public vokSelectionHandler {
public:
    vokDatabaseExportDialog();
    ~vokDatabaseExportDialog() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;

    void exportDatabase();

    // The installation's SQL Server host, user id and password that the sample connection
    // string is made of; empty until the program sets them.
    static void setSampleServer(const vokString& host, const vokString& userId, const vokString& password);
    static vokString sampleConnectionString();

    int getResult() const { return m_result; }
    vokComboBox& getConnectionType() { return m_connectionType; }
    vokTextField& getSystemDatabase() { return m_systemDatabase; }
    vokTextField& getConnectionString() { return m_connectionString; }
    vokTextField& getApplicationDatabase() { return m_applicationDatabase; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    vokComboBox m_connectionType;
    vokTextField m_systemDatabase;
    vokTextField m_connectionString;
    vokTextField m_applicationDatabase;
    vokLabel m_connectionTypeLabel;
    vokLabel m_systemDatabaseLabel;
    vokLabel m_connectionStringLabel;
    vokLabel m_applicationDatabaseLabel;
    vokButton m_okButton;
    vokButton m_cancelButton;
    int m_result { 0 };
};
