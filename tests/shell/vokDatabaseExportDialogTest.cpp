/*
 * Runs the export dialog modally under a headless display and checks its samples, its messages and
 * the call it makes to the database. RecordingDb stands in for the application's database, and
 * m_boxes records message boxes, so each test can compare what was exported and what the user was
 * told. Because runModal() blocks until the dialog closes, the steps are queued with whenIdle()
 * before it is called, and some step has to close the dialog. The fixture sets up and clears the
 * state kept in theApplication and in the dialog class.
 */
#include "widgets/vokDatabaseExportDialog.h"

#include "data/vokDb.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/UserInternal.h"
#include "shell/ApplicationHooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The file engine with an export that records its calls and answers as told.
class RecordingDb : public vokDb {
public:
    // Notes both arguments before answering, so a call that is told to fail is counted too.
    int ExportToSQLDatabase(vokString connectionString, vokString databaseName) override
    {
        calls.push_back({ connectionString.toUtf8(), databaseName.toUtf8() });
        return answer;
    }

    // The defaulted comparison lets whole vectors of calls be compared in one check.
    struct Call {
        std::string connection;
        std::string database;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    // The export's result: with 1 the dialog closes, with 0 it reports an error and stays open.
    int answer { 1 };
};

// A window to open the export dialog over; its own actions do nothing.
class OwnerDialog : public vokDialog {
public:
    void actionPerformed(ActionEvent&) override { }
};

// Has to agree with the server, user and password that SetUp() passes to setSampleServer(). The
// catalog "tempdb" is the part that OK replaces with the application database's name.
constexpr char kSample[] = "Provider=SQLNCLI;Data Source=dbhost\\SQLEXPRESS;Initial Catalog=tempdb;User id=exporter;"
                           "Password=secret;";

class vokDatabaseExportDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        theApplication.setDatabase(&m_db);
        vokDatabaseExportDialog::setSampleServer(u"dbhost", u"exporter", u"secret");
    }
    void TearDown() override
    {
        // The application object and the sample server outlive a test, so they are reset here. The
        // database pointer must go before m_db is destroyed with the fixture.
        theApplication.clearCurrentUser();
        theApplication.setDatabase(nullptr);
        theApplication.setFocusedComponentId(-1);
        vokDatabaseExportDialog::setSampleServer(vokString(), vokString(), vokString());
        for (plat::HWND window : plat::windowsInZOrder())
            plat::DestroyWindow(window);
    }

    // Runs the dialog modally and calls the step on it once it is open; the dialog is closed
    // afterwards unless the step closed it.
    void run(vokDatabaseExportDialog& dialog, const std::function<void()>& step)
    {
        m_driver.whenIdle([&] {
            step();
            // A step that leaves the dialog open would otherwise keep runModal() from returning.
            if (!dialog.isClosed())
                dialog.close();
        });
        ASSERT_EQ(dialog.runModal(nullptr), 1);
    }

    // A null type leaves the selection empty. The type has to be chosen before the texts are set,
    // because choosing it writes samples into the connection string and the system database and
    // would overwrite them.
    static void fill(vokDatabaseExportDialog& dialog, const char16_t* type, const char16_t* connection,
        const char16_t* system, const char16_t* database)
    {
        if (type) {
            EXPECT_EQ(dialog.getConnectionType().selectText(type), 1);
        }
        dialog.getConnectionString().setText(connection);
        dialog.getSystemDatabase().setText(system);
        dialog.getApplicationDatabase().setText(database);
    }

    // The order of these members matters: each scope refers to the object declared before it and,
    // being destroyed in reverse order, ends before that object does.
    plat::HeadlessDriver m_driver;
    plat::DisplayDriverScope m_scope { m_driver };
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_boxScope { m_boxes };
    RecordingDb m_db;
};

TEST_F(vokDatabaseExportDialogTest, CtrlShiftF12OpensTheDialogModallyOverTheWindow)
{
    installApplicationHooks();
    // A user who may export (the shell's check of that is tested with the main frame).
    theApplication.setUserName(u"ADMIN");
    OwnerDialog owner;
    // Kept beyond the dialog's life to ask whether the window still exists. The opened pointer is
    // not used again once the dialog has been cancelled.
    plat::HWND exportWindow = nullptr;
    vokDatabaseExportDialog* opened = nullptr;
    // Runs inside the owner's modal loop. It queues two more steps and then presses the key: the
    // first finds the dialog that the key opened and cancels it, the second runs after that and
    // closes the owner so that the outer runModal() can return.
    m_driver.whenIdle([&] {
        m_driver.whenIdle([&] {
            for (plat::HWND window : plat::windowsInZOrder()) {
                // The framework's window object is read from the window's user data; the cast then
                // picks out the export dialog among the open windows.
                auto* object = reinterpret_cast<vokWindow*>(plat::GetWindowLongW(window, plat::GWL_USERDATA));
                if (auto* dialog = dynamic_cast<vokDatabaseExportDialog*>(object)) {
                    exportWindow = window;
                    opened = dialog;
                }
            }
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(plat::GetParent(exportWindow), owner.getHandle());
            EXPECT_FALSE(plat::IsWindowEnabled(owner.getHandle()));
            char16_t title[64] {};
            plat::GetWindowTextW(exportWindow, title, 64);
            EXPECT_EQ(std::u16string(title), u"Export to SQL Database");
            EXPECT_EQ(opened->getContentPane()->getComponentCount(), 10);
            opened->getCancelButton().fireAction();
        });
        m_driver.whenIdle([&] {
            // The run has returned: the dialog is gone and the owner works again.
            EXPECT_TRUE(plat::IsWindowEnabled(owner.getHandle()));
            owner.close();
        });
        m_driver.pressKey(plat::VK_F12, plat::HeadlessDriver::Shift | plat::HeadlessDriver::Control);
    });
    EXPECT_EQ(owner.runModal(nullptr), 1);
    ASSERT_NE(exportWindow, nullptr);
    EXPECT_FALSE(plat::IsWindow(exportWindow));
    EXPECT_TRUE(m_db.calls.empty());
}

TEST_F(vokDatabaseExportDialogTest, ChoosingAServerKindFillsInItsSamples)
{
    vokDatabaseExportDialog dialog;
    run(dialog, [&] {
        vokComboBox& type = dialog.getConnectionType();
        ASSERT_EQ(type.getItemCount(), 4);
        const char* sorted[] = { "DB2", "ORACLE", "POSTGRESQL", "SQLSERVER" };
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(type.getItem(i)->text.toUtf8(), sorted[i]);
        EXPECT_EQ(type.getSelectedIndex(), -1);
        // Set before any type is chosen, to show at the end that the samples leave the application
        // database alone.
        dialog.getApplicationDatabase().setText(u"shop");

        struct Case {
            const char16_t* type;
            const char* system;
            const char* connection;
        };
        // The types are chosen one after another in the same dialog, so each choice must replace
        // the sample before it. ORACLE has an empty one: "SAMPLE" left over from DB2 would fail
        // here.
        const Case cases[] = {
            { u"SQLSERVER", "tempdb", kSample },
            { u"DB2", "SAMPLE", kSample },
            { u"ORACLE", "", kSample },
            { u"POSTGRESQL", "admin", kSample },
        };
        for (const auto& c : cases) {
            EXPECT_EQ(type.selectText(c.type), 1);
            EXPECT_EQ(dialog.getSystemDatabase().getText().toUtf8(), c.system) << vokString(c.type).toUtf8();
            EXPECT_EQ(dialog.getConnectionString().getText().toUtf8(), c.connection) << vokString(c.type).toUtf8();
        }
        EXPECT_EQ(dialog.getApplicationDatabase().getText().toUtf8(), "shop");
    });
}

TEST_F(vokDatabaseExportDialogTest, OkReportsTheFirstMissingEntryAndExportsNothing)
{
    struct Case {
        const char16_t* type;
        const char16_t* connection;
        const char16_t* system;
        const char16_t* database;
        const char* text;
        const char* caption;
    };
    // The second case lacks the connection string and both names, yet only the connection string
    // is reported. That fixes the order of the checks, with one message for each press of OK.
    const Case cases[] = {
        { nullptr, u"x", u"y", u"z", "Please select a connection type", "No server type selected" },
        { u"DB2", u"", u"", u"", "Please enter a connection string", "No connection string entered" },
        { u"ORACLE", u"x", u"", u"z", "Please enter the system database name", "System Database Name missing" },
        { u"DB2", u"x", u"y", u"", "Please enter the application database name", "System Application Name missing" },
    };
    for (const auto& c : cases) {
        // The records are cleared for each case, so the count of one below belongs to this case
        // alone.
        m_boxes.clear();
        vokDatabaseExportDialog dialog;
        run(dialog, [&] {
            fill(dialog, c.type, c.connection, c.system, c.database);
            dialog.getOkButton().fireAction();
            EXPECT_FALSE(dialog.isClosed()) << c.text;
        });
        ASSERT_EQ(m_boxes.asked().size(), 1u) << c.text;
        const plat::MessageBoxRecord& box = m_boxes.asked()[0];
        EXPECT_EQ(vokString(box.text.c_str()).toUtf8(), c.text);
        EXPECT_EQ(vokString(box.caption.c_str()).toUtf8(), c.caption);
        // The type also carries other flags, such as the buttons; the mask leaves the icon.
        EXPECT_EQ(box.type & plat::MB_ICONMASK, plat::MB_ICONERROR) << c.text;
        EXPECT_EQ(box.owner, dialog.getHandle()) << c.text;
        EXPECT_EQ(dialog.getResult(), 0);
    }
    EXPECT_TRUE(m_db.calls.empty());
}

TEST_F(vokDatabaseExportDialogTest, OkExportsTheCompletedConnectionStringAndCloses)
{
    struct Case {
        const char16_t* type;
        const char16_t* connection;
        const char16_t* database;
        RecordingDb::Call expected;
    };
    // A null connection keeps the sample that choosing the type filled in. OK then replaces the
    // system database's name inside the string, ignoring case: for DB2 that name is "SAMPLE", so
    // "DATABASE=sample" becomes "DATABASE=shop". For POSTGRESQL it is "admin", which does not
    // occur in the string, so the string goes out unchanged.
    const Case cases[] = {
        { u"SQLSERVER", nullptr, u"shop",
            { "Provider=SQLNCLI;Data Source=dbhost\\SQLEXPRESS;Initial Catalog=shop;User id=exporter;Password=secret;",
                "shop" } },
        // A name that contains the sample name is put in once.
        { u"SQLSERVER", nullptr, u"TEMPDB_shop",
            { "Provider=SQLNCLI;Data Source=dbhost\\SQLEXPRESS;Initial Catalog=TEMPDB_shop;User id=exporter;"
              "Password=secret;",
                "TEMPDB_shop" } },
        { u"POSTGRESQL", u"host=db;dbname=postgres", u"shop", { "host=db;dbname=postgres", "shop" } },
        { u"DB2", u"DATABASE=sample;HOSTNAME=db", u"shop", { "DATABASE=shop;HOSTNAME=db", "shop" } },
    };
    for (const auto& c : cases) {
        m_db.calls.clear();
        vokDatabaseExportDialog dialog;
        run(dialog, [&] {
            EXPECT_EQ(dialog.getConnectionType().selectText(c.type), 1);
            if (c.connection)
                dialog.getConnectionString().setText(c.connection);
            dialog.getApplicationDatabase().setText(c.database);
            dialog.getOkButton().fireAction();
            EXPECT_TRUE(dialog.isClosed());
        });
        // Comparing the whole vector also proves that one press of OK exports once.
        EXPECT_EQ(m_db.calls, std::vector<RecordingDb::Call> { c.expected });
        EXPECT_EQ(dialog.getResult(), 1);
    }
    EXPECT_TRUE(m_boxes.asked().empty());
}

TEST_F(vokDatabaseExportDialogTest, AFailedExportKeepsTheDialogOpenWithTheEntriesAsTyped)
{
    m_db.answer = 0;
    vokDatabaseExportDialog dialog;
    run(dialog, [&] {
        EXPECT_EQ(dialog.getConnectionType().selectText(u"SQLSERVER"), 1);
        dialog.getApplicationDatabase().setText(u"shop");
        dialog.getOkButton().fireAction();
        EXPECT_FALSE(dialog.isClosed());
        EXPECT_TRUE(dialog.getOkButton().isEnabled());
        EXPECT_TRUE(dialog.getCancelButton().isEnabled());
        // The field still names "tempdb": the replacement goes into the string handed to the
        // export and not back into the field. A second try with another name therefore still finds
        // the name to replace.
        EXPECT_EQ(dialog.getConnectionString().getText().toUtf8(), kSample);
    });
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_EQ(vokString(m_boxes.asked()[0].text.c_str()).toUtf8(), "Error exporting the database");
    EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Database error");
    EXPECT_EQ(m_db.calls.size(), 1u);
    EXPECT_EQ(dialog.getResult(), 0);
}

// A server password with small letters can be typed: the connection string keeps its case.
TEST_F(vokDatabaseExportDialogTest, ATypedConnectionStringKeepsItsCase)
{
    vokDatabaseExportDialog dialog;
    // Typing and checking are separate steps, so the typed keys can be handled before the text is
    // read. The third step closes the dialog if OK did not, which lets runModal() return and the
    // test fail instead of hang.
    m_driver.whenIdle([&] {
        fill(dialog, u"POSTGRESQL", u"", u"admin", u"shop");
        // The typed keys go to the focused component, so the focus has to be set first.
        theApplication.setFocusedComponentId(dialog.getConnectionString().getId());
        m_driver.typeText(u"host=db;pwd=sEcret");
    });
    m_driver.whenIdle([&] {
        EXPECT_EQ(dialog.getConnectionString().getText().toUtf8(), "host=db;pwd=sEcret");
        dialog.getOkButton().fireAction();
    });
    m_driver.whenIdle([&] {
        if (!dialog.isClosed())
            dialog.close();
    });
    ASSERT_EQ(dialog.runModal(nullptr), 1);
    EXPECT_EQ(m_db.calls, (std::vector<RecordingDb::Call> { { "host=db;pwd=sEcret", "shop" } }));
}

TEST_F(vokDatabaseExportDialogTest, EnterInAFieldExportsAsOkDoesAndEscapeCancels)
{
    // Fills the dialog and presses the key in a field; closed tells whether the key closed it.
    // The dialogs and the flags outlive the runs: a step the key made needless still runs.
    auto pressInAField = [this](vokDatabaseExportDialog& dialog, plat::UINT key, bool& closed) {
        m_driver.whenIdle([&dialog, key, this] {
            fill(dialog, u"DB2", u"DATABASE=SAMPLE", u"SAMPLE", u"shop");
            theApplication.setFocusedComponentId(dialog.getApplicationDatabase().getId());
            m_driver.pressKey(key);
        });
        m_driver.whenIdle([&dialog, &closed] {
            closed = dialog.isClosed() != 0;
            if (!closed)
                dialog.close();
        });
        // Preset before the run; the second step sets it to false if it finds the dialog still
        // open. If the key closes the dialog before that step gets its turn, the flag is already
        // right.
        closed = true;
        EXPECT_EQ(dialog.runModal(nullptr), 1);
    };
    vokDatabaseExportDialog exported;
    bool exportedClosed = false;
    pressInAField(exported, plat::VK_RETURN, exportedClosed);
    EXPECT_TRUE(exportedClosed);
    EXPECT_EQ(m_db.calls, (std::vector<RecordingDb::Call> { { "DATABASE=shop", "shop" } }));
    EXPECT_TRUE(m_boxes.asked().empty());

    vokDatabaseExportDialog cancelled;
    bool cancelledClosed = false;
    pressInAField(cancelled, plat::VK_ESCAPE, cancelledClosed);
    EXPECT_TRUE(cancelledClosed);
    // Still the one call from the Enter run, as the records are not cleared in between.
    EXPECT_EQ(m_db.calls.size(), 1u) << "Escape exported";
    EXPECT_EQ(cancelled.getResult(), 0);
}

}
