#pragma once

// Widgets in a headless dialog that draws into a surface of its own, and a recorder of the
// events they send.

#include "framework/DrawingTestSupport.h"
#include "framework/WindowTestSupport.h"
#include "framework/vokActionHandler.h"
#include "framework/vokDataChangeHandler.h"
#include "support/TestSupport.h"

#include <filesystem>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class WidgetDialog : public TestDialog {
public:
    vokGraphics* getGraphics(vokComponent*) override { return &surface.graphics; }

    drawing_test::Surface surface { 400, 300 };
};

class EventLog : public vokActionHandler, public vokDataChangeHandler {
public:
    void actionPerformed(ActionEvent& event) override { actions.push_back(event); }
    void dataChanged(ChangeEvent& event) override { changes.push_back(event); }

    // The change events as "old>new" texts.
    std::vector<std::string> changeTexts() const
    {
        std::vector<std::string> out;
        for (const ChangeEvent& change : changes)
            out.push_back(change.oldText.toUtf8() + ">" + change.newText.toUtf8());
        return out;
    }

    std::vector<ActionEvent> actions;
    std::vector<ChangeEvent> changes;
};

// Copies the drawing layer's 32-pixel test picture (blue edge, red inside) to c:\\pictures under
// the test root and answers its Windows path.
inline vokString installPicture()
{
    std::filesystem::path folder = testing_support::testRoot() / "c" / "pictures";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(VOKGAS_SOURCE_DIR) / "tests/fixtures/framework/picture32.gif",
        folder / "picture32.gif", std::filesystem::copy_options::overwrite_existing);
    return u"c:\\pictures\\picture32.gif";
}

inline std::string utf8(const vokString& text)
{
    return text.toUtf8();
}

class WidgetTest : public WindowTest {
protected:
    // Runs a dialog holding the components one per row of rowHeight pixels in a 300-pixel column;
    // each step runs when the input of the step before has been handled; then the dialog closes.
    void run(std::initializer_list<vokComponent*> components, int rowHeight, std::vector<std::function<void()>> steps)
    {
        std::vector<vokComponent*> children(components);
        dialog.setSize(400, 300);
        dialog.build = [&](TestDialog& d) {
            vokTablePanel* pane = d.getContentPane();
            pane->addColumn(300);
            for (std::size_t i = 0; i < children.size(); ++i) {
                pane->addRow(rowHeight);
                pane->add(children[i], 0, static_cast<int>(i), 1, 1, 0);
            }
            pane->addRow(-1);
            pane->setShown(1);
        };
        m_driver.whenIdle([this, children] {
            dialog.getContentPane()->layout(0, 0, 300, 300);
            for (vokComponent* child : children)
                child->paint();
        });
        for (auto& step : steps)
            m_driver.whenIdle(step);
        m_driver.whenIdle([this] { dialog.close(); });
        dialog.runModal(nullptr);
    }

    // Client coordinates of a dialog point, as screen coordinates for the driver.
    plat::POINT point(int x, int y) { return at(dialog, x, y); }

    WidgetDialog dialog;
};
