#pragma once

// The main frame on the headless screen with a seeded database of either back end: steps run
// when the frame's loop (or a modal loop it opened) is idle, message boxes answer from a script
// and are recorded, and the command handlers of start-up are registered.

#include "framework/vokApplication.h"
#include "framework/vokWindow.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/User.h"
#include "platform/UserInternal.h"
#include "shell/CommandHandlers.h"
#include "shell/CommandRegistry.h"
#include "shell/mainFrame.h"
#include "support/BusinessDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The framework window of that class on top of the others; null when there is none.
template <class Window>
Window* topWindow()
{
    std::vector<plat::HWND> order = plat::windowsInZOrder();
    // The last window is the top one.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        plat::HWND handle = *it;
        if (!plat::IsWindowVisible(handle))
            continue;
        auto* window = reinterpret_cast<vokWindow*>(plat::GetWindowLongW(handle, plat::GWL_USERDATA));
        if (auto* wanted = dynamic_cast<Window*>(window))
            return wanted;
        if (window)
            return nullptr;
    }
    return nullptr;
}

class ShellTest : public testing::Test {
protected:
    void SetUp() override
    {
        commandRegistry().clear();
        registerCommandHandlers(commandRegistry());
        // These tests are about login and dispatch on a database without tax codes or employees:
        // the first-run prompts after login are left out, and tested on their own.
        setLoginPrompts({});
        theApplication.clearCurrentUser();
    }
    void TearDown() override
    {
        theApplication.clearCurrentUser();
        theApplication.setMainWindow(nullptr);
        theApplication.setFocusedComponentId(-1);
        for (plat::HWND window : plat::windowsInZOrder())
            plat::DestroyWindow(window);
        commandRegistry().clear();
        setLoginPrompts({});
    }

    // Runs the frame: each step when the step before has been handled, then the frame closes.
    void run(mainFrame& frame, std::vector<std::function<void()>> steps)
    {
        for (auto& step : steps)
            m_driver.whenIdle(step);
        m_driver.whenIdle([&frame] { frame.close(); });
        (void)frame.run();
    }

    // Fills the Login card and presses Login.
    static void logIn(mainFrame& frame, const vokString& userName, const vokString& password)
    {
        frame.getLoginPanel().getUserNameField().setText(userName);
        frame.getLoginPanel().getPasswordField().setText(password);
        frame.getLoginPanel().pressLogin();
    }

    static void send(mainFrame& frame, int commandId)
    {
        ActionEvent event;
        event.sourceId = commandId;
        frame.actionPerformed(event);
    }

    // The captions of the boxes asked so far, from the first not yet seen.
    std::vector<std::string> newBoxes()
    {
        std::vector<std::string> captions;
        const auto& asked = m_boxes.asked();
        for (; m_seenBoxes < asked.size(); ++m_seenBoxes)
            captions.push_back(vokString(asked[m_seenBoxes].caption.c_str()).toUtf8() + ": "
                + vokString(asked[m_seenBoxes].text.c_str()).toUtf8());
        return captions;
    }

    plat::HeadlessDriver m_driver;
    plat::DisplayDriverScope m_scope { m_driver };
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_boxGuard { m_boxes };
    std::size_t m_seenBoxes { 0 };
};

class ShellEngineTest : public ShellTest, public testing::WithParamInterface<Engine> { };

using Lines = std::vector<std::string>;
