#include "station/App_PrinterSetup.h"
#include "framework/vokApplication.h"
#include "framework/vokPrinterRecordManager.h"
#include "platform/Clock.h"
#include "platform/FaultFileDriver.h"
#include "platform/FileDriver.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/Print.h"
#include "platform/UserInternal.h"
#include "station/PrinterSettings.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string utf8(const vokString& text)
{
    return text.toUtf8();
}

// A record as "type name receipt active port".
std::string describe(const vokPrinterRecord& record)
{
    return std::to_string(record.type) + " " + utf8(record.name) + " " + std::to_string(record.receipt) + " "
        + std::to_string(record.active) + " " + utf8(record.port);
}

// The printer setup over an application folder of its own; the printers file lives there.
class App_PrinterSetupTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_edition = theApplication.getEditionId();
        m_folder = theApplication.getApplicationDirectory();
        m_images = theApplication.getImagesDirectory();
        std::filesystem::create_directories(m_root.folder() / "c" / "vokgas");
        theApplication.init(u"GASSTATION", u"c:\\vokGas", u"c:\\vokgas\\images");
    }
    void TearDown() override
    {
        for (plat::HWND window : plat::windowsInZOrder())
            plat::DestroyWindow(window);
        theApplication.init(m_edition, m_folder, m_images);
    }

    // Runs the dialog with the steps, then closes it unless a step did.
    void runDialog(App_PrinterSetup& dialog, std::function<void()> step)
    {
        m_driver.whenIdle(std::move(step));
        auto running = std::make_shared<bool>(true);
        m_driver.whenIdle([&dialog, running] {
            // Closed as its own command closes it: nothing typed is asked about.
            if (*running && !dialog.isClosed())
                (void)dialog.closeWindow();
        });
        (void)dialog.showModal(nullptr);
        *running = false;
    }

    // What the dialog shows: the report printer, the station printer, the two boxes and the port.
    static std::vector<std::string> shown(App_PrinterSetup& dialog)
    {
        return { utf8(dialog.getReportPrinterChoice().getSelectedText()),
            utf8(dialog.getStationPrinterChoice().getSelectedText()), std::to_string(dialog.getReceiptBox().isChecked()),
            std::to_string(dialog.getActiveBox().isChecked()), utf8(dialog.getPortChoice().getSelectedText()) };
    }

    static std::vector<std::string> stored()
    {
        std::vector<vokPrinterRecord> records;
        vokPrinterRecordManager manager;
        if (!manager.loadPrinters(records))
            return { "no file" };
        std::vector<std::string> found;
        for (const vokPrinterRecord& record : records)
            found.push_back(describe(record));
        return found;
    }

    static void store(const std::vector<vokPrinterRecord>& records)
    {
        vokPrinterRecordManager manager;
        ASSERT_EQ(manager.savePrinters(records), 1);
    }

    std::vector<std::string> boxes() const
    {
        std::vector<std::string> found;
        for (const plat::MessageBoxRecord& box : m_boxes.asked())
            found.push_back(vokString(box.caption.c_str()).toUtf8() + ": " + vokString(box.text.c_str()).toUtf8());
        return found;
    }

    TempRoot m_root { "printersetup" };
    vokString m_edition;
    vokString m_folder;
    vokString m_images;
    plat::HeadlessDriver m_driver { 1280, 900 };
    plat::DisplayDriverScope m_scope { m_driver };
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_boxGuard { m_boxes };
};

const std::string kPrinter = utf8(vokString(plat::kFilePrinterName));

TEST(PrinterSettingsTest, TheStationRecordComesFirstAndAnActiveStationPrinterNeedsAPrinter)
{
    struct Case {
        const char16_t* report;
        const char16_t* station;
        int receipt;
        int active;
        PrinterSettingsProblem expected;
    };
    const Case cases[] = {
        { u"Office", u"", 0, 0, PrinterSettingsProblem::None },
        { u"Office", u"Office", 1, 1, PrinterSettingsProblem::None },
        { u"", u"Till", 1, 1, PrinterSettingsProblem::NoReportPrinter },
        { u"Office", u"", 0, 1, PrinterSettingsProblem::NoStationPrinter },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(vokString(c.report)) + "/" + utf8(vokString(c.station)));
        PrinterSettings settings;
        settings.reportPrinter = c.report;
        settings.stationPrinter = c.station;
        settings.receipt = c.receipt;
        settings.active = c.active;
        settings.port = u"COM2";
        EXPECT_EQ(checkPrinterSettings(settings), c.expected);
        std::vector<vokPrinterRecord> records = makePrinterRecords(settings);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(describe(records[0]),
            "11 " + utf8(vokString(c.station)) + " " + std::to_string(c.receipt) + " " + std::to_string(c.active) + " COM2");
        EXPECT_EQ(describe(records[1]), "10 " + utf8(vokString(c.report)) + " 0 0 ");
    }
}

TEST_F(App_PrinterSetupTest, FirstUseOffersEveryPrinterAndSaveWritesBothRecords)
{
    App_PrinterSetup dialog;
    std::vector<std::string> before;
    std::vector<std::string> ports;
    std::vector<std::string> printers;
    runDialog(dialog, [&] {
        before = shown(dialog);
        for (int i = 0; const auto* item = dialog.getPortChoice().getItem(i); ++i)
            ports.push_back(utf8(item->text));
        for (int i = 0; const auto* item = dialog.getReportPrinterChoice().getItem(i); ++i)
            printers.push_back(utf8(item->text));
        (void)dialog.getReportPrinterChoice().selectText(plat::kFilePrinterName);
        dialog.getSaveButton().fireAction();
    });
    EXPECT_EQ(before, (std::vector<std::string> { "", "", "0", "0", "" })) << "nothing is preselected";
    EXPECT_EQ(ports, (std::vector<std::string> { "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "LPT4" }));
    EXPECT_NE(std::find(printers.begin(), printers.end(), kPrinter), printers.end());
    EXPECT_TRUE(std::is_sorted(printers.begin(), printers.end()));
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_EQ(stored(), (std::vector<std::string> { "11  0 0 ", "10 " + kPrinter + " 0 0 " }));
    vokPrinterRecord report;
    ASSERT_EQ(vokApplication::getReportPrinter(report), 1);
    EXPECT_EQ(utf8(report.name), kPrinter) << "the reports print there";
}

TEST_F(App_PrinterSetupTest, TheSavedChoicesAreShownAgainAndAPrinterNoLongerThereIsNot)
{
    App_PrinterSetup first;
    runDialog(first, [&] {
        (void)first.getReportPrinterChoice().selectText(plat::kFilePrinterName);
        (void)first.getStationPrinterChoice().selectText(plat::kFilePrinterName);
        first.getReceiptBox().setChecked(1);
        first.getActiveBox().setChecked(1);
        (void)first.getPortChoice().selectText(u"LPT1");
        first.getSaveButton().fireAction();
    });
    EXPECT_EQ(stored(), (std::vector<std::string> { "11 " + kPrinter + " 1 1 LPT1", "10 " + kPrinter + " 0 0 " }));
    App_PrinterSetup second;
    std::vector<std::string> again;
    runDialog(second, [&] {
        again = shown(second);
        second.getCancelButton().fireAction();
    });
    EXPECT_EQ(again, (std::vector<std::string> { kPrinter, kPrinter, "1", "1", "LPT1" }));

    // A later record of a type overrides an earlier one; a printer or port that is not offered
    // leaves its choice as it was.
    vokPrinterRecord gone;
    gone.name = u"Gone Printer";
    gone.type = kReportPrinterType;
    vokPrinterRecord station;
    station.name = u"Gone Printer";
    station.type = kStationPrinterType;
    station.port = u"COM9";
    vokPrinterRecord other;
    other.name = u"Not saved by the setup";
    other.type = 12;
    store({ gone, station, other });
    App_PrinterSetup third;
    std::vector<std::string> removed;
    runDialog(third, [&] { removed = shown(third); });
    EXPECT_EQ(removed, (std::vector<std::string> { "", "", "0", "0", "" }));
    EXPECT_TRUE(boxes().empty()) << boxes().front();
}

TEST_F(App_PrinterSetupTest, ARefusedOrFailedSaveKeepsTheDialogOpenAndCancelWritesNothing)
{
    struct Case {
        const char* name;
        bool report;
        bool active;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "no report printer", false, false,
            { "No report printer selected: Please select the printer on which the reports are printed." } },
        { "an active station printer without a printer", true, true,
            { "No station printer selected: Please select the station printer, or make the printer inactive." } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        App_PrinterSetup dialog;
        bool open = false;
        runDialog(dialog, [&] {
            if (c.report)
                (void)dialog.getReportPrinterChoice().selectText(plat::kFilePrinterName);
            dialog.getActiveBox().setChecked(c.active ? 1 : 0);
            dialog.getSaveButton().fireAction();
            open = !dialog.isClosed();
        });
        EXPECT_TRUE(open);
        EXPECT_EQ(boxes(), c.expected);
        EXPECT_EQ(stored(), (std::vector<std::string> { "no file" }));
    }

    m_boxes.clear();
    App_PrinterSetup failing;
    bool open = false;
    runDialog(failing, [&] {
        (void)failing.getReportPrinterChoice().selectText(plat::kFilePrinterName);
        plat::FaultFileDriver faults(plat::fileDriver());
        plat::ScopedFileDriver guard(faults);
        faults.arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Fail, plat::FaultPersistence::Persistent });
        failing.getSaveButton().fireAction();
        open = !failing.isClosed();
    });
    EXPECT_TRUE(open);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].rfind("vokPrinter.savePrinters: ", 0), 0u) << boxes()[0];
    EXPECT_EQ(boxes()[1], "Unknown error: Error saving printer settings");

    m_boxes.clear();
    store({ makePrinterRecords(PrinterSettings { u"Office", u"Till", 1, 1, u"COM3" }) });
    std::vector<std::string> before = stored();
    App_PrinterSetup cancelled;
    runDialog(cancelled, [&] {
        (void)cancelled.getReportPrinterChoice().selectText(plat::kFilePrinterName);
        cancelled.getCancelButton().fireAction();
    });
    EXPECT_TRUE(cancelled.isClosed());
    EXPECT_EQ(stored(), before) << "Cancel writes nothing";
    EXPECT_TRUE(boxes().empty());
}

}
