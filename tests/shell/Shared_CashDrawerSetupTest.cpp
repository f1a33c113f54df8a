#include "shell/Shared_CashDrawerSetup.h"

#include "ShellTestSupport.h"
#include "support/FakeSerialLine.h"
#include "support/TypedEntry.h"
#include "support/UserRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CashDrawerSetupTest : public ShellEngineTest {
protected:
    void click(vokWindow& window, vokComponent& component)
    {
        m_driver.clickClient(window.getHandle(), component.getX() + component.getWidth() / 2,
            component.getY() + component.getHeight() / 2);
    }

    struct Shown {
        std::string deviceString;
        std::string port;
        std::string portType;
    };
    static Shown shown(Shared_CashDrawerSetup& dialog)
    {
        vokString port;
        (void)dialog.getPortCombo().getSelectedText(port);
        return { dialog.getDeviceStringField().getText().toUtf8(), port.toUtf8(),
            dialog.getPortTypes().getSelectedText().toUtf8() };
    }

    std::string stored(vokDatabase& database)
    {
        return firstRowField(database, u"cashdrawer", u"devicestring") + "|"
            + firstRowField(database, u"cashdrawer", u"portno") + "|"
            + firstRowField(database, u"cashdrawer", u"porttype") + "|"
            + firstRowField(database, u"cashdrawer", u"devicetype");
    }
};

}

TEST_P(CashDrawerSetupTest, AnEmptyTableShowsTheDefaultsAndTestSavesBeforeItKicks)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    Shared_CashDrawerSetup dialog;
    Shown atStart;
    bool openAfterTest = false;
    m_driver.whenIdle([&] {
        atStart = shown(dialog);
        click(dialog, dialog.getButton(Shared_CashDrawerSetup::kTestCommand));
    });
    m_driver.whenIdle([&] {
        openAfterTest = !dialog.isClosed();
        click(dialog, dialog.getButton(Shared_CashDrawerSetup::kCancelCommand));
    });
    (void)dialog.showModal(nullptr);
    EXPECT_EQ(atStart.deviceString, "");
    EXPECT_EQ(atStart.port, "");
    EXPECT_EQ(atStart.portType, "Serial Port");
    EXPECT_TRUE(openAfterTest);
    EXPECT_EQ(dialog.getResult(), 0);
    EXPECT_EQ(countRows(db.database(), u"cashdrawer", nullptr, ""), 1);
    EXPECT_EQ(stored(db.database()), "||Serial Por|") << "the column holds ten characters";
    EXPECT_EQ(newBoxes(),
        (Lines { "Database Error.: Unable to retrieve Cash Drawer Setup information from the database, please make "
                 "sure the cash drawer is already setup." }));
}

TEST_P(CashDrawerSetupTest, OkStoresTheValuesAsTypedInOneRowAndTestKicksThroughThePort)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    FakeSerialLine line;
    ASSERT_FALSE(line.device().empty());
    {
        Shared_CashDrawerSetup dialog;
        m_driver.whenIdle([&] {
            dialog.getDeviceStringField().setText(u"27, 112,,0;25 250");
            (void)dialog.getPortCombo().selectText(u"COM2");
            dialog.getPortTypes().selectText(u"Parallel Port");
            click(dialog, dialog.getButton(Shared_CashDrawerSetup::kTestCommand));
        });
        m_driver.whenIdle([&] { click(dialog, dialog.getButton(Shared_CashDrawerSetup::kOkCommand)); });
        (void)dialog.showModal(nullptr);
        EXPECT_EQ(dialog.getResult(), 1);
        EXPECT_TRUE(dialog.isClosed());
    }
    EXPECT_EQ(line.received(), std::string("\x1b\x70\x00\x19\xfa", 5)) << "the parallel type still opens COM2";
    EXPECT_EQ(stored(db.database()), "27, 112,,0;25 250|COM2|Parallel P|");
    EXPECT_TRUE(newBoxes().empty());

    // The next opening shows the row; OK again rewrites it without adding another.
    Shared_CashDrawerSetup again;
    Shown loaded;
    m_driver.whenIdle([&] {
        loaded = shown(again);
        (void)again.getPortCombo().selectText(u"USB1");
        click(again, again.getButton(Shared_CashDrawerSetup::kOkCommand));
    });
    (void)again.showModal(nullptr);
    EXPECT_EQ(loaded.deviceString, "27, 112,,0;25 250");
    EXPECT_EQ(loaded.port, "COM2");
    EXPECT_EQ(loaded.portType, "Parallel Port") << "chosen again from the ten characters stored";
    EXPECT_EQ(countRows(db.database(), u"cashdrawer", nullptr, ""), 1);
    EXPECT_EQ(stored(db.database()), "27, 112,,0;25 250|USB1|Parallel P|");
}

TEST_P(CashDrawerSetupTest, AStringLongerThanItsColumnIsRefusedAndCancelWritesNothing)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    Shared_CashDrawerSetup dialog;
    std::u16string longest;
    while (longest.size() < 60)
        longest += u"7,";
    bool open = false;
    m_driver.whenIdle([&] {
        dialog.getDeviceStringField().setText((longest + u"1").c_str());
        click(dialog, dialog.getButton(Shared_CashDrawerSetup::kOkCommand));
    });
    m_driver.whenIdle([&] {
        open = !dialog.isClosed();
        click(dialog, dialog.getButton(Shared_CashDrawerSetup::kCancelCommand));
    });
    (void)dialog.showModal(nullptr);
    EXPECT_TRUE(open) << "the form stays with the user's text";
    EXPECT_EQ(dialog.getDeviceStringField().getText().length(), 61);
    EXPECT_EQ(countRows(db.database(), u"cashdrawer", nullptr, ""), 0);
    EXPECT_EQ(newBoxes(), (Lines { "Invalid entry: The field \"Cash Drawer String\" takes a text of at most 60 characters." }));

    Shared_CashDrawerSetup full;
    m_driver.whenIdle([&] {
        full.getDeviceStringField().setText(longest.c_str());
        click(full, full.getButton(Shared_CashDrawerSetup::kOkCommand));
    });
    (void)full.showModal(nullptr);
    EXPECT_EQ(full.getResult(), 1);
    EXPECT_EQ(firstRowField(db.database(), u"cashdrawer", u"devicestring"), vokString(longest.c_str()).toUtf8());
}

// The string is typed key by key; one that would send other bytes than it says is named and
// nothing is written.
TEST_P(CashDrawerSetupTest, AStringOfOtherThanByteNumbersIsNamedAndNothingIsWritten)
{
    BusinessDatabase db(GetParam());
    VOKGAS_REQUIRE_DATABASE(db);
    const std::string takes = "Invalid entry: The field \"Cash Drawer String\" takes numbers from 0 to 255, one for each "
                              "byte to send, separated by commas.";
    const std::u16string refused[] = { u"27,-5", u"27,300", u"12345678901234567890", u"ESC,112", u"27.5" };
    Shared_CashDrawerSetup dialog;
    Lines shown;
    std::vector<std::string> kept;
    for (const std::u16string& typed : refused) {
        m_driver.whenIdle([&] {
            dialog.getDeviceStringField().setText(vokString());
            typeInto(m_driver, dialog.getDeviceStringField(), typed);
            click(dialog, dialog.getButton(Shared_CashDrawerSetup::kOkCommand));
        });
        m_driver.whenIdle([&] {
            Lines boxes = newBoxes();
            shown.push_back(boxes.empty() ? "(none)" : boxes[0]);
            kept.push_back(dialog.isClosed() ? "(closed)" : dialog.getDeviceStringField().getText().toUtf8());
        });
    }
    m_driver.whenIdle([&] {
        dialog.getDeviceStringField().setText(vokString());
        typeInto(m_driver, dialog.getDeviceStringField(), u"27; 112 0,255");
        click(dialog, dialog.getButton(Shared_CashDrawerSetup::kOkCommand));
    });
    (void)dialog.showModal(nullptr);
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(vokString(refused[i].c_str()).toUtf8());
        ASSERT_LT(i, shown.size());
        EXPECT_EQ(shown[i], takes);
        EXPECT_EQ(kept[i], vokString(refused[i].c_str()).toUtf8()) << "the dialog keeps the string as typed";
    }
    EXPECT_EQ(dialog.getResult(), 1);
    EXPECT_EQ(firstRowField(db.database(), u"cashdrawer", u"devicestring"), "27; 112 0,255")
        << "only the string of byte numbers is written";
}

INSTANTIATE_TEST_SUITE_P(Engines, CashDrawerSetupTest, testing::ValuesIn(allEngines()), engineName);
