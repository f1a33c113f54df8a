/*
 * Checks that openStationSetupScreen opens the right screen for each setup command and tells by
 * its answer whether the command was one of its own. The call blocks while the screen is open, so
 * the fixture queues a callback beforehand that identifies the window and closes it.
 */
#include "StationTestSupport.h"

#include "station/App_AssetTypes.h"
#include "station/App_FuelTaxes.h"
#include "station/App_FuelType.h"
#include "station/App_ItemInventory.h"
#include "station/App_PrinterSetup.h"
#include "station/App_PumpsSetup.h"
#include "station/App_TanksSetup.h"
#include "station/StationSetupCommands.h"

namespace {

class StationSetupCommandsTest : public StationTest {
protected:
    // The class and caption of the window that the command opens, closed again at once.
    std::string opened(int commandId, int& answer)
    {
        // Stays as it is if the callback finds no window of the framework, so the comparison then
        // fails with a readable word.
        std::string seen = "nothing";
        m_driver.whenIdle([&] {
            for (plat::HWND handle : plat::windowsInZOrder()) {
                // The window's user data holds its framework object. Windows without one are
                // skipped, since the casts below need an object.
                auto* window = reinterpret_cast<vokWindow*>(plat::GetWindowLongW(handle, plat::GWL_USERDATA));
                if (!window)
                    continue;
                // Zeroed and filled to 127 characters at most, so the text is ended even when cut.
                plat::WCHAR caption[128] {};
                (void)plat::GetWindowTextW(handle, caption, 127);
                std::string kind = dynamic_cast<App_FuelTaxes*>(window) ? "App_FuelTaxes"
                    : dynamic_cast<App_FuelType*>(window)               ? "App_FuelType"
                    : dynamic_cast<App_PumpsSetup*>(window)             ? "App_PumpsSetup"
                    : dynamic_cast<App_TanksSetup*>(window)             ? "App_TanksSetup"
                    : dynamic_cast<App_AssetTypes*>(window)             ? "App_AssetTypes"
                    : dynamic_cast<App_PrinterSetup*>(window)           ? "App_PrinterSetup"
                    : dynamic_cast<App_ItemInventory*>(window)          ? "App_ItemInventory"
                                                                        : "other";
                seen = kind + " \"" + utf8(vokString(caption)) + "\"";
                m_driver.requestClose(handle);
                // Only the first framework window counts; going on would overwrite the result and
                // close others.
                break;
            }
        });
        answer = openStationSetupScreen(nullptr, commandId);
        return seen;
    }
};

TEST_P(StationSetupCommandsTest, EachSetupCommandOpensItsScreen)
{
    struct Case {
        int command;
        const char* expected;
    };
    const Case cases[] = {
        { 10050, "App_FuelTaxes \"Fuel Tax Setup\"" },
        { 1006, "App_FuelType \"Fuel Grade Setup\"" },
        { 1009, "App_PumpsSetup \"Fuel Pumps Setup\"" },
        { 1007, "App_TanksSetup \"Fuel Tanks Setup\"" },
        { 1008, "App_AssetTypes \"Asset Types\"" },
        { 10051, "App_PrinterSetup \"Printer Setup\"" },
        { 1015, "App_ItemInventory \"Departments and Item Setup\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        int answer = -1;
        EXPECT_EQ(opened(c.command, answer), c.expected);
        EXPECT_EQ(answer, 1);
    }
    // Called directly, with no callback queued, because no window is expected.
    EXPECT_EQ(openStationSetupScreen(nullptr, 1011), 0) << "not a station setup command";
}

STATION_ENGINES(StationSetupCommandsTest);

}
