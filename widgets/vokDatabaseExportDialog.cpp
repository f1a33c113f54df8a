#include "widgets/vokDatabaseExportDialog.h"

#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokTablePanel.h"

namespace {

constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kLeftAligned = 0;

// A server kind, the system database it suggests and the name that its connection string
// carries where the application database goes.
struct ServerKind {
    const char16_t* text;
    const char16_t* value;
    const char16_t* systemDatabase;
    const char16_t* sampleName;
};

constexpr ServerKind kServerKinds[] = {
    { u"SQLSERVER", u"0", u"tempdb", u"tempdb" },
    { u"POSTGRESQL", u"1", u"admin", u"admin" },
    { u"ORACLE", u"2", u"", u"tempdb" },
    { u"DB2", u"3", u"SAMPLE", u"SAMPLE" },
};

const ServerKind* findServerKind(const vokString& text)
{
    for (const auto& kind : kServerKinds) {
        if (text.compare(kind.text) == 0)
            return &kind;
    }
    return nullptr;
}

struct SampleServer {
    vokString host;
    vokString userId;
    vokString password;
};

SampleServer& sampleServer()
{
    static SampleServer server;
    return server;
}

}

// The title is set before the run so that the native window is created with it.
vokDatabaseExportDialog::vokDatabaseExportDialog()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Export_to_SQL_Database");
}

vokDatabaseExportDialog::~vokDatabaseExportDialog() = default;

void vokDatabaseExportDialog::setSampleServer(const vokString& host, const vokString& userId, const vokString& password)
{
    sampleServer() = SampleServer { host, userId, password };
}

vokString vokDatabaseExportDialog::sampleConnectionString()
{
    const SampleServer& server = sampleServer();
    return vokString(u"Provider=SQLNCLI;Data Source=") + server.host + vokString(u"\\SQLEXPRESS;Initial Catalog=tempdb;User id=")
        + server.userId + vokString(u";Password=") + server.password + vokString(u";");
}

void vokDatabaseExportDialog::buildUI(WindowEvent&)
{
    setSize(600, 300);
    setTitle(u"LBL_Export_to_SQL_Database");
    setCentered(1);
    m_result = 0;

    const vokString images = theApplication.getImagesDirectory();
    m_okButton.setText(u"LBL_OK");
    m_okButton.setCommandId(kOkCommand);
    m_okButton.setImage(images + vokString(u"\\button_ok.gif"), 0);
    m_okButton.setActionHandler(this);
    m_cancelButton.setText(u"LBL_Cancel");
    m_cancelButton.setCommandId(kCancelCommand);
    m_cancelButton.setImage(images + vokString(u"\\button_cancel.gif"), 0);
    m_cancelButton.setActionHandler(this);

    for (const auto& kind : kServerKinds)
        m_connectionType.addItem(kind.text, kind.value, 1);
    m_connectionType.setSelectionHandler(this);
    // A server password may hold small letters: the connection string keeps the case it is typed in.
    m_connectionString.setKeepTypedCase(1);

    m_connectionTypeLabel.setText(u"LBL_Connection_Type: ");
    m_systemDatabaseLabel.setText(u"LBL_System_Database: ");
    m_connectionStringLabel.setText(u"LBL_Connection_String:");
    m_connectionStringLabel.setAlignment(kLeftAligned);
    m_applicationDatabaseLabel.setText(u"LBL_Application_Database: ");

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    pane->addColumn(120);
    pane->addColumn(120);
    pane->addColumn(120);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addColumn(vokTablePanel::kFillSize);
    for (int row = 0; row < 5; ++row)
        pane->addRow(25);
    pane->addRow(vokTablePanel::kFillSize);
    pane->addRow(30);
    pane->add(&m_connectionTypeLabel, 0, 0, 1, 1, 0);
    pane->add(&m_connectionType, 1, 0, 2, 1, 0);
    pane->add(&m_systemDatabaseLabel, 0, 1, 1, 1, 0);
    pane->add(&m_systemDatabase, 1, 1, 2, 1, 0);
    pane->add(&m_connectionStringLabel, 0, 2, 5, 1, 0);
    pane->add(&m_connectionString, 0, 3, 5, 1, 0);
    pane->add(&m_applicationDatabaseLabel, 0, 4, 1, 1, 0);
    pane->add(&m_applicationDatabase, 1, 4, 2, 1, 0);
    pane->add(&m_okButton, 1, 6, 1, 1, 0);
    pane->add(&m_cancelButton, 2, 6, 1, 1, 0);
}

void vokDatabaseExportDialog::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kOkCommand)
        exportDatabase();
    else if (event.sourceId == kCancelCommand)
        closeWindow();
}

void vokDatabaseExportDialog::selectionChanged(SelectionEvent&)
{
    const vokString text = m_connectionType.getSelectedText();
    const ServerKind* kind = findServerKind(text);
    if (!kind)
        return;
    m_systemDatabase.setText(kind->systemDatabase);
    if (text.compare(u"SQLSERVER") == 0)
        m_connectionString.setText(sampleConnectionString());
}

void vokDatabaseExportDialog::exportDatabase()
{
    const ServerKind* kind = findServerKind(m_connectionType.getSelectedText());
    if (m_connectionType.getSelectedIndex() < 0 || !kind) {
        showError(u"Please select a connection type", u"No server type selected", 0);
        return;
    }
    if (m_connectionString.getText().length() == 0) {
        showError(u"Please enter a connection string", u"No connection string entered", 0);
        return;
    }
    if (m_systemDatabase.getText().length() == 0) {
        showError(u"Please enter the system database name", u"System Database Name missing", 0);
        return;
    }
    const vokString databaseName = m_applicationDatabase.getText();
    if (databaseName.length() == 0) {
        showError(u"Please enter the application database name", u"System Application Name missing", 0);
        return;
    }
    m_okButton.setEnabled(0);
    m_cancelButton.setEnabled(0);
    vokString connection = m_connectionString.getText();
    connection.replaceAll(kind->sampleName, databaseName.getBuffer());
    vokDatabase* database = theApplication.getDatabase();
    if (database && database->ExportToSQLDatabase(connection, databaseName) == 1) {
        m_result = 1;
        closeWindow();
        return;
    }
    showError(u"Error exporting the database", u"Database error", 0);
    m_okButton.setEnabled(1);
    m_cancelButton.setEnabled(1);
}
