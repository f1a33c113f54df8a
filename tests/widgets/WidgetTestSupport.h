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

// A parent without a window that gives its children a surface of its own: what they draw stays
// there, and the presents they ask for are counted.
class SurfaceHost : public vokComponent {
public:
    SurfaceHost(int width, int height)
        : surface(width, height)
    {
    }
    vokGraphics* getGraphics(vokComponent*) override { return &surface.graphics; }
    void repaintComponent(vokComponent*) override { ++presents; }

    drawing_test::Surface surface;
    int presents { 0 };
};

// Every pixel of a surface, row by row.
inline std::vector<plat::COLORREF> pixelsOf(const drawing_test::Surface& surface)
{
    std::vector<plat::COLORREF> pixels;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            pixels.push_back(surface.pixel(x, y));
    return pixels;
}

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

// Plays a script into the focused component: characters are typed, and "{Name}" presses a key
// (Right, Left, Up, Down, Home, End, PgUp, PgDn, Back, Del, Ins, Enter), after "S-" with Shift
// and after "C-" with Ctrl: "{S-Right}", "{C-Home}".
inline void play(plat::HeadlessDriver& driver, const std::u16string& script)
{
    static const std::pair<std::u16string, plat::UINT> kKeys[] = { { u"Right", plat::VK_RIGHT },
        { u"Left", plat::VK_LEFT }, { u"Up", plat::VK_UP }, { u"Down", plat::VK_DOWN }, { u"Home", plat::VK_HOME },
        { u"End", plat::VK_END }, { u"PgUp", plat::VK_PRIOR }, { u"PgDn", plat::VK_NEXT }, { u"Back", plat::VK_BACK },
        { u"Del", plat::VK_DELETE }, { u"Ins", plat::VK_INSERT }, { u"Enter", plat::VK_RETURN } };
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != u'{') {
            driver.typeChar(script[i]);
            continue;
        }
        std::size_t end = script.find(u'}', i);
        std::u16string name = script.substr(i + 1, end - i - 1);
        unsigned modifiers = plat::HeadlessDriver::None;
        for (;;) {
            if (name.starts_with(u"S-"))
                modifiers |= plat::HeadlessDriver::Shift;
            else if (name.starts_with(u"C-"))
                modifiers |= plat::HeadlessDriver::Control;
            else
                break;
            name = name.substr(2);
        }
        plat::UINT key = 0;
        for (const auto& [keyName, virtualKey] : kKeys)
            if (keyName == name)
                key = virtualKey;
        EXPECT_NE(key, 0u) << "unknown key in a script";
        driver.pressKey(key, modifiers);
        i = end;
    }
}

class WidgetTest : public WindowTest {
protected:
    // Runs a dialog holding the components one per row of rowHeight pixels in a 300-pixel column;
    // each step runs when the input of the step before has been handled; then the dialog closes.
    void run(std::initializer_list<vokComponent*> components, int rowHeight, std::vector<std::function<void()>> steps)
    {
        run(dialog, components, rowHeight, std::move(steps));
    }

    void run(WidgetDialog& target, std::initializer_list<vokComponent*> components, int rowHeight,
        std::vector<std::function<void()>> steps)
    {
        std::vector<vokComponent*> children(components);
        target.setSize(400, 300);
        target.build = [&](TestDialog& d) {
            vokTablePanel* pane = d.getContentPane();
            pane->addColumn(300);
            for (std::size_t i = 0; i < children.size(); ++i) {
                pane->addRow(rowHeight);
                pane->add(children[i], 0, static_cast<int>(i), 1, 1, 0);
            }
            pane->addRow(-1);
            pane->setShown(1);
        };
        m_driver.whenIdle([&target, children] {
            target.getContentPane()->layout(0, 0, 300, 300);
            for (vokComponent* child : children)
                child->paint();
        });
        for (auto& step : steps)
            m_driver.whenIdle(step);
        m_driver.whenIdle([&target] { target.close(); });
        EXPECT_EQ(target.runModal(nullptr), 1);
    }

    // Client coordinates of a dialog point, as screen coordinates for the driver.
    plat::POINT point(int x, int y) { return at(dialog, x, y); }

    WidgetDialog dialog;
};
