#pragma once

// The report dialogs on a seeded database of either back end: a clock standing at the given time,
// the headless screen and scripted message boxes; every window left is destroyed after the test.

#include "framework/vokDialog.h"
#include "platform/Clock.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/UserInternal.h"
#include "support/StationReportsTestSupport.h"

#include <functional>
#include <vector>

class ReportDialogsTest : public StationReportsTest {
protected:
    explicit ReportDialogsTest(const plat::SYSTEMTIME& now)
        : m_clock(now)
    {
    }

    void TearDown() override
    {
        for (plat::HWND window : plat::windowsInZOrder())
            plat::DestroyWindow(window);
        StationReportsTest::TearDown();
    }

    // Runs the dialog modally, calls the step once it is open, and closes it unless the step did.
    void run(vokDialog& dialog, const std::function<void()>& step)
    {
        m_driver.whenIdle([&] {
            step();
            // Closed as its own command closes it: nothing typed is asked about.
            if (!dialog.isClosed())
                (void)dialog.closeWindow();
        });
        ASSERT_EQ(dialog.runModal(nullptr), 1);
    }

    // Runs the dialog modally, calls each step once what the step before it did has been handled
    // and the screen is idle again, and closes the dialog unless a step did.
    void run(vokDialog& dialog, const std::vector<std::function<void()>>& steps)
    {
        for (const std::function<void()>& step : steps)
            m_driver.whenIdle(step);
        m_driver.whenIdle([&] {
            if (!dialog.isClosed())
                dialog.close();
        });
        ASSERT_EQ(dialog.runModal(nullptr), 1);
    }

    plat::ScopedClock m_clock;
    plat::HeadlessDriver m_driver;
    plat::DisplayDriverScope m_scope { m_driver };
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_boxScope { m_boxes };
};
