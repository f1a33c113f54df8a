/*
 * Checks that events start out cleared and that handler interfaces deliver them to the object
 * behind them. The first test default-constructs each kind and reads it through a reference to
 * Event. The second calls one Screen through five interface pointers and compares the log its
 * overrides fill, so the order of the log is the order of the calls.
 */
#include "framework/Event.h"

#include "framework/vokActionHandler.h"
#include "framework/vokDataChangeHandler.h"
#include "framework/vokListHandler.h"
#include "framework/vokMouseHandler.h"
#include "framework/vokPOSItemChooserListener.h"
#include "framework/vokSelectionHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Kind must convert to const Event&, which lets one set of checks serve every kind. The name goes
// into the failure trace, because the failing line alone would not tell which kind was being
// checked.
template <typename Kind>
void expectFresh(const char* name)
{
    SCOPED_TRACE(name);
    // Declared without an initializer on purpose of the checks: a plain field that Kind's own
    // construction leaves unset would hold an indeterminate value here, not the expected default.
    Kind event;
    const Event& base = event;
    EXPECT_EQ(base.secondId, -1);
    EXPECT_EQ(base.text.length(), 0);
    EXPECT_EQ(base.secondText.length(), 0);
    EXPECT_EQ(base.ctrl, 0);
    EXPECT_EQ(base.alt, 0);
    EXPECT_EQ(base.shift, 0);
    EXPECT_EQ(base.leftButton, 0);
    EXPECT_EQ(base.rightButton, 0);
    EXPECT_EQ(base.window, nullptr);
}

TEST(EventTest, FreshEventsOfEveryKindStartCleared)
{
    expectFresh<Event>("Event");
    expectFresh<MouseEvent>("MouseEvent");
    expectFresh<KeyEvent>("KeyEvent");
    expectFresh<FocusEvent>("FocusEvent");
    expectFresh<ActionEvent>("ActionEvent");
    expectFresh<WindowEvent>("WindowEvent");
    expectFresh<SelectionEvent>("SelectionEvent");
    expectFresh<ChangeEvent>("ChangeEvent");
    SelectionEvent selection;
    EXPECT_EQ(selection.oldText.length() + selection.newText.length(), 0);
}

// A screen implements the interfaces beside its own base and switches on the event.
class Screen : public vokActionHandler,
               public vokSelectionHandler,
               public vokDataChangeHandler,
               public vokMouseHandler,
               public vokListHandler {
public:
    void actionPerformed(ActionEvent& event) override { log.push_back("action " + std::to_string(event.sourceId)); }
    void selectionChanged(SelectionEvent& event) override { log.push_back("selection " + event.newText.toUtf8()); }
    void dataChanged(ChangeEvent& event) override
    {
        log.push_back("change " + event.oldText.toUtf8() + ">" + event.newText.toUtf8());
    }
    void mouseClicked(MouseEvent& event) override { log.push_back("click " + std::to_string(event.clickCount)); }
    void plusButtonPressed(vokComponent*) override { log.push_back("plus"); }
    // Leaves no entry, so the seven calls made in the test below give six log lines.
    void listNotification(vokComponent*) override { }
    void lookupButtonPressed(vokComponent*) override { log.push_back("lookup"); }

    std::vector<std::string> log;
};

TEST(EventTest, HandlersReceiveTheirKindThroughTheInterface)
{
    Screen screen;
    // Each pointer exposes only its own interface, so the calls below reach Screen's overrides
    // through virtual dispatch.
    vokActionHandler* action = &screen;
    vokSelectionHandler* selection = &screen;
    vokDataChangeHandler* change = &screen;
    vokMouseHandler* mouse = &screen;
    vokListHandler* list = &screen;

    ActionEvent command;
    command.sourceId = 1001;
    action->actionPerformed(command);
    SelectionEvent chosen;
    chosen.newText = u"Regular";
    selection->selectionChanged(chosen);
    ChangeEvent edited;
    edited.oldText = u"a";
    edited.newText = u"b";
    change->dataChanged(edited);
    MouseEvent click;
    click.clickCount = 2;
    mouse->mouseClicked(click);
    list->plusButtonPressed(nullptr);
    list->listNotification(nullptr);
    list->lookupButtonPressed(nullptr);

    EXPECT_EQ(screen.log,
        (std::vector<std::string> { "action 1001", "selection Regular", "change a>b", "click 2", "plus", "lookup" }));
}

}
