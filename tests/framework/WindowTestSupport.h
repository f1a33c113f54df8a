#pragma once

// Components and dialogs that record what reaches them, and a fixture that runs them on a
// headless screen.

#include "framework/vokApplication.h"
#include "framework/vokDialog.h"
#include "framework/vokTablePanel.h"
#include "platform/HeadlessDriver.h"
#include "platform/UserInternal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class RecordingComponent : public vokComponent {
public:
    explicit RecordingComponent(int type = 5, int focusable = 1)
    {
        m_type = type;
        m_focusable = focusable;
    }

    void mousePressed(MouseEvent& event) override { record("press", event); }
    void mouseReleased(MouseEvent& event) override { record("release", event); }
    void mouseDoubleClicked(MouseEvent& event) override { record("double", event); }
    void rightMousePressed(MouseEvent& event) override { record("right", event); }
    void mouseMoved(MouseEvent& event) override { record("move", event); }
    void mouseWheel(MouseEvent& event) override
    {
        record("wheel", event);
        lastWheel = event.wheelDelta;
    }
    void charTyped(KeyEvent& event) override { record("char", event); }
    void enterKeyPressed(KeyEvent& event) override { record("enter", event); }
    void escapeKeyPressed(KeyEvent& event) override { record("escape", event); }
    void f12KeyPressed(KeyEvent& event) override { record("f12", event); }
    void upKeyPressed(KeyEvent& event) override { record("up", event); }
    void focusGained(FocusEvent& event) override { record("gained", event); }
    void focusLost(FocusEvent& event) override { record("lost", event); }
    void paint() override { ++paints; }

    int count(const std::string& what) const
    {
        int n = 0;
        for (const auto& call : calls)
            n += call == what ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
    std::vector<int> xs;
    int lastWheel { 0 };
    int paints { 0 };

private:
    void record(const char* what, const Event& event)
    {
        calls.push_back(what);
        xs.push_back(event.x);
    }
};

class TestDialog : public vokDialog {
public:
    void buildUI(WindowEvent&) override
    {
        ++builds;
        if (build)
            build(*this);
    }
    void windowOpened(WindowEvent&) override { ++opened; }
    void windowClosed(WindowEvent&) override { ++closed; }
    bool canClose(WindowEvent&) override { return allowClose; }
    void onEnterKey() override { ++enterKeys; }
    void onCancelKey() override
    {
        ++cancelKeys;
        close();
    }
    void actionPerformed(ActionEvent& event) override { commands.push_back(event.sourceId); }

    vokRect bounds() const { return vokRect(m_x, m_y, m_width, m_height); }

    std::function<void(TestDialog&)> build;
    int builds { 0 };
    int opened { 0 };
    int closed { 0 };
    int enterKeys { 0 };
    int cancelKeys { 0 };
    bool allowClose { true };
    std::vector<int> commands;
};

class WindowTest : public testing::Test {
protected:
    void TearDown() override
    {
        theApplication.setMainWindow(nullptr);
        theApplication.setFocusedComponentId(-1);
        for (plat::HWND window : plat::windowsInZOrder())
            plat::DestroyWindow(window);
    }

    // The screen point of a client point of a dialog.
    plat::POINT at(vokWindow& window, int x, int y) { return m_driver.toScreen(window.getHandle(), x, y); }

    plat::HeadlessDriver m_driver;
    plat::DisplayDriverScope m_scope { m_driver };
};
