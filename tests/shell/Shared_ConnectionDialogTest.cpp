#include "shell/Shared_ConnectionDialog.h"

#include "framework/vokApplication.h"
#include "platform/FaultFileDriver.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/UserInternal.h"
#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char16_t kIni[] = u"c:\\conn\\vokGas.ini";

using setup_test::utf8;

class Shared_ConnectionDialogTest : public testing::Test, protected setup_test::ScreenDriving {
protected:
    void SetUp() override
    {
        std::optional<plat::HostPath> file = plat::mapPath(kIni);
        ASSERT_TRUE(file);
        m_file = file->path;
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
        std::filesystem::create_directories(m_file.parent_path());
    }
    void TearDown() override { closeWindows(); }

    static std::string ini(const char16_t* section, const char16_t* key)
    {
        std::array<char16_t, 300> buffer {};
        (void)plat::GetPrivateProfileStringW(section, key, u"(none)", buffer.data(), buffer.size(), kIni);
        return vokString(buffer.data()).toUtf8();
    }
    static void setIni(const char16_t* section, const char16_t* key, const char16_t* value)
    {
        ASSERT_TRUE(plat::WritePrivateProfileStringW(section, key, value, kIni));
    }
    std::string fileBytes() const
    {
        std::ifstream in(m_file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs the dialog on the test's ini file, one step per idle turn; closed after the last.
    void run(Shared_ConnectionDialog& dialog, std::vector<std::function<void()>> steps)
    {
        dialog.setIniPath(kIni);
        runDialog(dialog, std::move(steps));
    }

    // What the dialog shows: the connection type, the three fields and whether port and address
    // take input.
    static std::vector<std::string> shown(Shared_ConnectionDialog& dialog)
    {
        return { utf8(dialog.getConnectionType().getSelectedText()), utf8(dialog.getServerPort().getText()),
            utf8(dialog.getServerAddress().getText()), utf8(dialog.getImageFolder().getText()),
            dialog.getServerPort().isEnabled() ? "port on" : "port off",
            dialog.getServerAddress().isEnabled() ? "address on" : "address off" };
    }

    std::filesystem::path m_file;
};

constexpr char kRestartNotice[] = ": In order for these changes to take effect, you must restart the wholesale application.";

TEST_F(Shared_ConnectionDialogTest, LoadsTheSettingsOrTheirDefaults)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char16_t*, const char16_t*>> stored; // [section] key = value, section/key joined by '/'
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        { "no ini file", {}, { "Local Connection", "5001", "", "", "port off", "address off" } },
        { "a small y is a network connection", { { u"CONNECTIONTYPE/MultiUser", u" y " } },
            { "Network Connection", "5001", "", "", "port on", "address on" } },
        { "the start-up key names the address",
            { { u"CONNECTIONTYPE/Multiuser", u"Y" }, { u"Connection/ServerIPAddress", u"db.Example.com" },
                { u"Connection/ServerPort", u"6000" }, { u"IMAGES/ImageFolder", u"D:\\Pictures" } },
            { "Network Connection", "6000", "db.Example.com", "D:\\Pictures", "port on", "address on" } },
        { "anything else is local", { { u"CONNECTIONTYPE/MultiUser", u"N" }, { u"Connection/ServerIPAddress", u"10.0.0.2" } },
            { "Local Connection", "5001", "10.0.0.2", "", "port off", "address off" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
        for (const auto& [name, value] : c.stored) {
            std::u16string both(name);
            std::size_t slash = both.find(u'/');
            setIni(both.substr(0, slash).c_str(), both.substr(slash + 1).c_str(), value);
        }
        Shared_ConnectionDialog dialog;
        run(dialog, { [&] { EXPECT_EQ(shown(dialog), c.shown); } });
        EXPECT_EQ(dialog.getResult(), 0);
    }
    EXPECT_TRUE(boxes().empty());
}

// OK writes the keys that the next start reads, and only then shows the restart notice.
TEST_F(Shared_ConnectionDialogTest, OkWritesWhatStartUpReadsThenShowsTheRestartNotice)
{
    struct Case {
        const char* name;
        const char16_t* type;
        const char16_t* port;
        const char16_t* address;
        const char16_t* folder;
        const char* multiUser;
        int startUpMultiUser;
        const char* startUpAddress;
    };
    const Case cases[] = {
        { "a network connection", u"Network Connection", u"6000", u"10.1.2.3", u"d:\\pictures", "Y", 1, "10.1.2.3" },
        { "back to local keeps the texts of the disabled fields", u"Local Connection", nullptr, nullptr, nullptr, "N", 0,
            "10.1.2.3" },
        { "an empty address makes start-up use the local machine", u"Network Connection", u"", u"", u"", "Y", 1,
            "127.0.0.1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        Shared_ConnectionDialog dialog;
        run(dialog, { [&] {
            (void)dialog.getConnectionType().selectText(c.type);
            SelectionEvent event;
            dialog.selectionChanged(event);
            if (c.port) {
                dialog.getServerPort().setText(c.port);
                dialog.getServerAddress().setText(c.address);
                dialog.getImageFolder().setText(c.folder);
            }
            dialog.getOkButton().fireAction();
            EXPECT_TRUE(dialog.isClosed());
        } });
        EXPECT_EQ(dialog.getResult(), 1);
        EXPECT_EQ(boxes(), (std::vector<std::string> { kRestartNotice }));
        EXPECT_EQ(ini(u"CONNECTIONTYPE", u"MultiUser"), c.multiUser);
        vokString connection;
        vokString address;
        vokString dialect;
        int multiUser = -1;
        int sql = -1;
        int rebuild = -1;
        ASSERT_EQ(readConnectionSettings(kIni, connection, multiUser, address, sql, dialect, rebuild), 1);
        EXPECT_EQ(multiUser, c.startUpMultiUser);
        EXPECT_EQ(utf8(address), c.startUpAddress);
        Shared_ConnectionDialog reloaded;
        run(reloaded, { [&] {
            EXPECT_EQ(utf8(reloaded.getConnectionType().getSelectedText()), utf8(c.type));
            if (c.port) {
                EXPECT_EQ(utf8(reloaded.getServerPort().getText()), utf8(c.port));
                EXPECT_EQ(utf8(reloaded.getServerAddress().getText()), utf8(c.address));
                EXPECT_EQ(utf8(reloaded.getImageFolder().getText()), utf8(c.folder));
            }
        } });
    }
}

TEST_F(Shared_ConnectionDialogTest, TypedEntriesKeepTheirCase)
{
    Shared_ConnectionDialog dialog;
    run(dialog, {
        [&] {
            (void)dialog.getConnectionType().selectText(u"Network Connection");
            SelectionEvent event;
            dialog.selectionChanged(event);
            theApplication.setFocusedComponentId(dialog.getServerAddress().getId());
            m_driver.typeText(u"Db.Station.local");
        },
        [&] {
            theApplication.setFocusedComponentId(dialog.getImageFolder().getId());
            m_driver.typeText(u"d:\\Pictures");
        },
        [&] { dialog.onEnterKey(); },
    });
    EXPECT_EQ(dialog.getResult(), 1);
    EXPECT_EQ(ini(u"Connection", u"ServerIPAddress"), "Db.Station.local");
    EXPECT_EQ(ini(u"IMAGES", u"ImageFolder"), "d:\\Pictures");
}

// Cancel closes without writing; Escape first leaves the entry typed (it drops nothing typed).
TEST_F(Shared_ConnectionDialogTest, CancelWritesNothing)
{
    setIni(u"Connection", u"ServerPort", u"6000");
    std::string before = fileBytes();
    for (bool escape : { false, true }) {
        Shared_ConnectionDialog dialog;
        run(dialog, { [&] {
            dialog.getServerPort().setText(u"7000");
            if (escape) {
                dialog.onCancelKey();
                EXPECT_FALSE(dialog.isClosed()) << "Escape dropped the entry";
            }
            dialog.getCancelButton().fireAction();
            EXPECT_TRUE(dialog.isClosed());
        } });
        EXPECT_EQ(dialog.getResult(), 0);
    }
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(boxes().empty());
}

// An ini value is one line: a pasted line break would otherwise be refused only at its own key,
// after the keys before it had been written.
TEST_F(Shared_ConnectionDialogTest, AnEntryOfMoreThanOneLineIsNamedAndNothingIsWritten)
{
    setIni(u"CONNECTIONTYPE", u"MultiUser", u"N");
    std::string before = fileBytes();
    struct Case {
        const char* name;
        std::function<vokTextField&(Shared_ConnectionDialog&)> field;
        const char* shown;
    };
    const Case cases[] = {
        { "port", [](Shared_ConnectionDialog& d) -> vokTextField& { return d.getServerPort(); }, "Server Port" },
        { "address", [](Shared_ConnectionDialog& d) -> vokTextField& { return d.getServerAddress(); }, "Server IP" },
        { "images folder", [](Shared_ConnectionDialog& d) -> vokTextField& { return d.getImageFolder(); },
            "Image Directory" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        Shared_ConnectionDialog dialog;
        run(dialog, { [&] {
            (void)dialog.getConnectionType().selectText(u"Network Connection");
            SelectionEvent event;
            dialog.selectionChanged(event);
            c.field(dialog).setText(u"c:\\pics\n[CONNECTIONTYPE]\r\nSqlDb=Y");
            dialog.getOkButton().fireAction();
            EXPECT_FALSE(dialog.isClosed());
        } });
        EXPECT_EQ(dialog.getResult(), 0);
        EXPECT_EQ(boxes(), (std::vector<std::string> { std::string("Invalid entry: The field \"") + c.shown + "\" takes a single line of text." }));
        EXPECT_EQ(fileBytes(), before);
    }
}

TEST_F(Shared_ConnectionDialogTest, AFailedWriteIsShownAndTheDialogStaysOpenWithoutTheRestartNotice)
{
    setIni(u"CONNECTIONTYPE", u"MultiUser", u"N");
    std::string before = fileBytes();
    plat::FaultFileDriver faults(plat::fileDriver());
    Shared_ConnectionDialog dialog;
    run(dialog, {
        [&] {
            (void)dialog.getConnectionType().selectText(u"Network Connection");
            SelectionEvent event;
            dialog.selectionChanged(event);
            dialog.getServerAddress().setText(u"10.9.9.9");
            plat::ScopedFileDriver guard(faults);
            faults.arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Fail, plat::FaultPersistence::Persistent });
            dialog.getOkButton().fireAction();
            faults.disarm();
            EXPECT_FALSE(dialog.isClosed());
            EXPECT_EQ(utf8(dialog.getServerAddress().getText()), "10.9.9.9");
            EXPECT_EQ(utf8(dialog.getConnectionType().getSelectedText()), "Network Connection");
        },
    });
    EXPECT_GT(faults.injectedCount(), 0);
    EXPECT_EQ(dialog.getResult(), 0);
    ASSERT_EQ(m_boxes.asked().size(), 1u);
    EXPECT_EQ(vokString(m_boxes.asked()[0].caption.c_str()).toUtf8(), "Database Connection Setup");
    std::string text = vokString(m_boxes.asked()[0].text.c_str()).toUtf8();
    EXPECT_EQ(text.rfind("The connection settings could not be written to c:\\conn\\vokGas.ini.\n", 0), 0u) << text;
    EXPECT_TRUE(text.back() != '\n' && text.back() != '\r') << "the system's reason without its line end";
    EXPECT_EQ(fileBytes(), before);
}

}
