/*
 * Drives dialogs through a headless message loop and checks which component gets the keys,
 * presses, moves and wheels. A test queues steps with whenIdle, then calls runModal, which runs
 * them until a step or a key closes the dialog; the recorded calls are checked afterwards. Input
 * from the driver is handled after the step that made it, so its effect is read in a later step.
 * The first test sends messages to a bare window instead.
 */
#include "WindowTestSupport.h"

#include <memory>

using namespace plat;

namespace {

std::vector<std::string> without(std::vector<std::string> calls, const std::string& dropped)
{
    std::erase(calls, dropped);
    return calls;
}

// A dialog of two rows of components: a text field and a button above, a label and a disabled
// button below.
struct Screen {
    // The build callback captures this, so a Screen must not move while its dialog is in use.
    // Columns of 100 and rows of 30 put the button at x 100 to 200, y 0 to 30, with the disabled
    // one below; the tests' points rely on these numbers.
    Screen()
    {
        dialog.setSize(400, 300);
        dialog.build = [this](TestDialog& d) {
            vokTablePanel* pane = d.getContentPane();
            pane->addColumn(100);
            pane->addColumn(100);
            pane->addRow(30);
            pane->addRow(30);
            pane->addRow(-1);
            pane->add(&text, 0, 0, 1, 1, 0);
            pane->add(&button, 1, 0, 1, 1, 0);
            pane->add(&label, 0, 1, 1, 1, 0);
            pane->add(&disabled, 1, 1, 1, 1, 0);
            disabled.setEnabled(0);
            // The layout runs on paint; place the children as a paint would.
            pane->setShown(1);
        };
    }
    void layout() { dialog.getContentPane()->layout(0, 0, 400, 300); }

    TestDialog dialog;
    RecordingComponent text { 22 };
    RecordingComponent button { 15 };
    RecordingComponent label { 10, 0 };
    RecordingComponent disabled { 15 };
};

TEST_F(WindowTest, UnboundWindowsGetFixedAnswers)
{
    WNDCLASSEXW windowClass;
    windowClass.lpfnWndProc = vokWindow::windowProc;
    windowClass.lpszClassName = u"UnboundTest";
    // A class name can be registered only once per process, so a repeated run has to skip the
    // registration.
    if (!GetClassInfoExW(nullptr, u"UnboundTest", nullptr)) {
        ASSERT_NE(RegisterClassExW(&windowClass), 0);
    }
    HWND window = CreateWindowExW(0, u"UnboundTest", u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SendMessageW(window, WM_GETDLGCODE, 0, 0), 0x87);
    EXPECT_EQ(SendMessageW(window, WM_MOUSEWHEEL, 0, 0), 0);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    MSG message;
    // GetMessageW answers FALSE for WM_QUIT and takes it off the queue, where it would otherwise
    // wait for the next loop on this thread.
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
    EXPECT_EQ(message.message, WM_QUIT);
}

TEST_F(WindowTest, BoundWindowAnswersAndDispatchesThroughTheTable)
{
    Screen screen;
    m_driver.whenIdle([&] {
        HWND handle = screen.dialog.getHandle();
        screen.layout();
        screen.text.requestFocus();
        // The delta travels in the high 16 bits, so -240 goes in as 65296. This wheel leaves no
        // entry at the text field, whose one recorded wheel is the driver's -120.
        EXPECT_EQ(SendMessageW(handle, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0), 1);
        EXPECT_EQ(SendMessageW(handle, WM_GETDLGCODE, 0, 0), 0x87);
        EXPECT_EQ(SendMessageW(handle, WM_TIMER, 1, 0), 0);
        EXPECT_EQ(SendMessageW(handle, WM_COMMAND, MAKEWPARAM(77, 0), 0), 0);
        EXPECT_EQ(SendMessageW(handle, WM_KEYDOWN, VK_UP, 0), 0);
        m_driver.pressKey(VK_F12);
        POINT point = at(screen.dialog, 10, 5);
        m_driver.wheel(point.x, point.y, -120);
        // The key and the wheel above are still waiting; closing in this step would come before
        // they are handled.
        m_driver.whenIdle([&] { screen.dialog.close(); });
    });
    EXPECT_EQ(screen.dialog.runModal(nullptr), 1);
    EXPECT_EQ(screen.dialog.commands, std::vector<int> { 77 });
    EXPECT_EQ(screen.text.count("up"), 1);
    EXPECT_EQ(screen.text.count("f12"), 1);
    EXPECT_EQ(screen.text.count("wheel"), 1);
    EXPECT_EQ(screen.text.lastWheel, -120);
}

TEST_F(WindowTest, PressesGoToTheFirstEnabledCandidateAndReleasesToTheCapture)
{
    Screen screen;
    m_driver.whenIdle([&] {
        screen.layout();
        POINT button = at(screen.dialog, 150, 10);
        POINT empty = at(screen.dialog, 300, 10);
        POINT disabled = at(screen.dialog, 150, 40);
        POINT label = at(screen.dialog, 20, 40);
        m_driver.pressButton(button.x, button.y);
        // Let go right of both columns, where there is no component: the button that took the
        // press gets the release too.
        m_driver.releaseButton(empty.x, empty.y);
        // Moves the clock on so that the next press is not paired with the last one into a double
        // click.
        m_driver.advanceTime(1000);
        m_driver.pressButton(empty.x, empty.y);
        m_driver.releaseButton(empty.x, empty.y);
        m_driver.advanceTime(1000);
        m_driver.click(disabled.x, disabled.y);
        m_driver.click(label.x, label.y, InputEvent::Button::Right);
        m_driver.click(disabled.x, disabled.y, InputEvent::Button::Right);
        m_driver.doubleClick(button.x, button.y);
        m_driver.whenIdle([&] { screen.dialog.close(); });
    });
    EXPECT_EQ(screen.dialog.runModal(nullptr), 1);
    // The first two are the press and its captured release, the other four the double click, whose
    // second press arrives as "double". The press at the empty point adds nothing.
    std::vector<std::string> buttonCalls { "press", "release", "press", "release", "double", "release" };
    EXPECT_EQ(without(screen.button.calls, "move"), buttonCalls);
    // Being disabled keeps out the left click but not the right one.
    EXPECT_TRUE(without(screen.disabled.calls, "move") == std::vector<std::string> { "right" });
    EXPECT_EQ(screen.label.count("right"), 1);
    EXPECT_EQ(screen.label.count("press"), 0);
}

TEST_F(WindowTest, CapturedDragLeftOfTheClientAreaGivesNegativeX)
{
    Screen screen;
    m_driver.whenIdle([&] {
        screen.layout();
        POINT button = at(screen.dialog, 150, 10);
        m_driver.pressButton(button.x, button.y);
        m_driver.moveMouse(button.x - 200, button.y);
        m_driver.releaseButton(button.x - 200, button.y);
        m_driver.whenIdle([&] { screen.dialog.close(); });
    });
    EXPECT_EQ(screen.dialog.runModal(nullptr), 1);
    ASSERT_EQ(screen.button.count("move"), 1);
    EXPECT_EQ(screen.button.calls.back(), "release");
    // The record is press, move, release, so entry 1 is the move. Its x is 150 - 200 = -50,
    // counted from the client area; from the button's cell at 100 it would be -150, and read as
    // unsigned 16 bits 65486.
    EXPECT_EQ(screen.button.xs[1], -50);
    EXPECT_EQ(screen.button.xs[2], -50);
}

TEST_F(WindowTest, PopupTakesPressesMovesAndDoubleClicksAsPresses)
{
    Screen screen;
    m_driver.whenIdle([&] {
        screen.layout();
        // A component whose corner lies under the open list takes no moves.
        screen.dialog.setPopup(&screen.text, vokRect(50, 20, 100, 100));
        // The list spans x 50 to 150 and y 20 to 120, so it covers the button's lower left corner:
        // 100 to 150 across, 20 to 30 down.
        EXPECT_TRUE(screen.dialog.rectOverlapsPopup(&screen.button));
        // Inside the button but outside the list, so it is the overlap that holds back the move,
        // not the point.
        POINT besideList = at(screen.dialog, 190, 5);
        m_driver.moveMouse(besideList.x, besideList.y);
        // The point is captured by value because it is a local of a step that has returned when
        // this one runs; the screen lives in the test's own frame, so a reference will do.
        m_driver.whenIdle([&, besideList] {
            EXPECT_EQ(screen.button.count("move"), 0);
            screen.dialog.setPopup(&screen.text, vokRect(0, 100, 150, 80));
            EXPECT_FALSE(screen.dialog.rectOverlapsPopup(&screen.button));
            m_driver.moveMouse(besideList.x, besideList.y);
        });
        POINT inside = at(screen.dialog, 20, 120);
        m_driver.whenIdle([&, inside] {
            EXPECT_EQ(screen.button.count("move"), 1);
            // This point is in the list but far below the text field's own cell; the text field
            // gets the input because setPopup named it.
            m_driver.moveMouse(inside.x, inside.y);
            m_driver.doubleClick(inside.x, inside.y);
        });
        m_driver.whenIdle([&] {
            EXPECT_EQ(screen.dialog.getHoverComponent(), &screen.text);
            screen.dialog.closePopup();
            screen.dialog.close();
        });
    });
    EXPECT_EQ(screen.dialog.runModal(nullptr), 1);
    // A double click is a press and a double; under a popup both count as presses.
    EXPECT_EQ(screen.text.count("press"), 2);
    EXPECT_EQ(screen.text.count("double"), 0);
    EXPECT_GE(screen.text.count("move"), 1);
    EXPECT_GE(screen.text.paints, 1);
}

TEST_F(WindowTest, TabWalksFocusableComponentsBothWaysAndWraps)
{
    Screen screen;
    std::vector<int> focused;
    m_driver.whenIdle([&] {
        screen.layout();
        focused.push_back(theApplication.getFocusedComponentId());
        // The key is handled only after this step returns, so each key needs a further nested step
        // to see where the focus went.
        m_driver.pressKey(VK_TAB);
        m_driver.whenIdle([&] {
            focused.push_back(theApplication.getFocusedComponentId());
            m_driver.pressKey(VK_TAB);
            m_driver.whenIdle([&] {
                focused.push_back(theApplication.getFocusedComponentId());
                m_driver.pressKey(VK_TAB, HeadlessDriver::Shift);
                m_driver.whenIdle([&] {
                    focused.push_back(theApplication.getFocusedComponentId());
                    screen.dialog.close();
                });
            });
        });
    });
    EXPECT_EQ(screen.dialog.runModal(nullptr), 1);
    // The dialog's focus goes to its first focusable component; the disabled button and the label
    // are passed over.
    std::vector<int> expected { screen.text.getId(), screen.button.getId(), screen.text.getId(), screen.button.getId() };
    EXPECT_EQ(focused, expected);
    // Lost once when the second Tab wraps to the text field, and again after the last reading, as
    // the dialog closes with the button focused.
    EXPECT_EQ(screen.button.count("lost"), 2);
}

TEST_F(WindowTest, TabAmongLabelsLeavesTheFocus)
{
    TestDialog dialog;
    RecordingComponent first(10, 0);
    RecordingComponent second(10, 0);
    dialog.build = [&](TestDialog& d) {
        d.getContentPane()->addColumn(-1);
        d.getContentPane()->addRow(20);
        d.getContentPane()->addRow(20);
        d.getContentPane()->add(&first, 0, 0, 1, 1, 0);
        d.getContentPane()->add(&second, 0, 1, 1, 1, 0);
    };
    m_driver.whenIdle([&] {
        // Starting from -1 lets the check below show that the focus was left alone; the walk has
        // to end although no component takes it.
        theApplication.setFocusedComponentId(-1);
        m_driver.pressKey(VK_TAB);
        m_driver.whenIdle([&] {
            EXPECT_EQ(theApplication.getFocusedComponentId(), -1);
            dialog.close();
        });
    });
    EXPECT_EQ(dialog.runModal(nullptr), 1);
    EXPECT_EQ(first.count("gained") + second.count("gained"), 0);
}

TEST_F(WindowTest, EnterAndEscapeFlagsAndTheCharacterFilter)
{
    Screen screen;
    screen.dialog.setEnterKeySwitch(1);
    m_driver.whenIdle([&] {
        screen.layout();
        m_driver.pressKey(VK_RETURN);
        // Of the letter, the backtick, control character 1 and the space, two reach the text
        // field. The space also ends the hex escape, which would take in a hex digit placed there.
        m_driver.typeText(u"a`\x01 ");
        m_driver.pressKey(VK_ESCAPE);
        m_driver.whenIdle([&] {
            EXPECT_EQ(screen.text.count("escape"), 1);
            screen.dialog.setEscapeKeySwitch(1);
            m_driver.pressKey(VK_ESCAPE);
            m_driver.whenIdle([&] { ADD_FAILURE() << "Escape did not close the dialog"; });
        });
    });
    EXPECT_EQ(screen.dialog.runModal(nullptr), 1);
    EXPECT_EQ(screen.dialog.enterKeys, 1);
    EXPECT_EQ(screen.text.count("enter"), 0);
    EXPECT_EQ(screen.text.count("char"), 2);
    EXPECT_EQ(screen.dialog.cancelKeys, 1);
    EXPECT_EQ(screen.dialog.closed, 1);
    // The step that reports the failure is still queued, which shows that Escape closed the dialog
    // before it could run.
    EXPECT_EQ(m_driver.pendingIdleSteps(), 1u);
}

TEST_F(WindowTest, ChangeFocusMovesBetweenComponentsOnce)
{
    Screen screen;
    m_driver.whenIdle([&] {
        screen.layout();
        screen.button.requestFocus();
        screen.button.requestFocus();
        EXPECT_TRUE(screen.button.hasFocus());
        // A direct change gives the focus even to a disabled component, which the Tab walk passes
        // over.
        screen.dialog.changeFocus(&screen.disabled);
        screen.dialog.close();
    });
    EXPECT_EQ(screen.dialog.runModal(nullptr), 1);
    EXPECT_EQ(screen.button.count("gained"), 1);
    EXPECT_EQ(screen.button.count("lost"), 1);
    EXPECT_EQ(screen.text.count("lost"), 1);
    EXPECT_EQ(screen.disabled.count("gained"), 1);
}

// A component that counts the presses of the window's keys, and that can keep Enter and Escape.
class KeyButton : public RecordingComponent {
public:
    void pressByKey() override { ++presses; }
    int takesDialogKey(int) override { return keeps; }
    int presses { 0 };
    int keeps { 0 };
};

// A dialog that only names its buttons: the base answers its keys.
class ButtonDialog : public vokDialog {
public:
    void buildUI(WindowEvent&) override
    {
        vokTablePanel* pane = getContentPane();
        pane->addColumn(100);
        int row = 0;
        for (vokComponent* component : { &focused, &defaultButton, &cancelButton }) {
            pane->addRow(30);
            pane->add(component, 0, row++, 1, 1, 0);
        }
        pane->setShown(1);
    }
    void actionPerformed(ActionEvent&) override { }

    KeyButton focused;
    KeyButton defaultButton;
    KeyButton cancelButton;
    // Set by the step after the key, so it is still false when the key itself has closed the
    // dialog.
    bool openAfterKey { false };
};

TEST_F(WindowTest, EnterAndEscapePressTheDefaultAndCancelButtonsWhileTheyShowAndAreEnabled)
{
    enum class Button {
        Live,
        Disabled,
        Hidden,
        None,
    };
    struct Case {
        const char* name;
        UINT key;
        Button button; // the default button for Enter, the cancel button for Escape
        int focusedKeeps;
        int presses;
        int reachesFocused;
        bool closes;
    };
    // Without a usable button the keys differ: Enter falls through to the focused component, while
    // Escape closes the dialog and the component does not see it. A component that keeps the key
    // comes before a live button.
    const Case cases[] = {
        { "Enter presses the default button", VK_RETURN, Button::Live, 0, 1, 0, false },
        { "a disabled default leaves Enter to the focus", VK_RETURN, Button::Disabled, 0, 0, 1, false },
        { "a hidden default leaves Enter to the focus", VK_RETURN, Button::Hidden, 0, 0, 1, false },
        { "no default leaves Enter to the focus", VK_RETURN, Button::None, 0, 0, 1, false },
        { "a component that keeps Enter gets it", VK_RETURN, Button::Live, 1, 0, 1, false },
        { "Escape presses the cancel button", VK_ESCAPE, Button::Live, 0, 1, 0, false },
        { "a disabled cancel button: Escape closes", VK_ESCAPE, Button::Disabled, 0, 0, 0, true },
        { "a hidden cancel button: Escape closes", VK_ESCAPE, Button::Hidden, 0, 0, 0, true },
        { "no cancel button: Escape closes", VK_ESCAPE, Button::None, 0, 0, 0, true },
        { "a component that keeps Escape gets it", VK_ESCAPE, Button::Live, 1, 0, 1, false },
    };
    // The dialogs live to the end: the step after a key that closed its dialog runs in the next
    // dialog's loop.
    std::vector<std::unique_ptr<ButtonDialog>> dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonDialog& dialog = *dialogs.emplace_back(std::make_unique<ButtonDialog>());
        dialog.setSize(200, 150);
        bool enter = c.key == VK_RETURN;
        KeyButton& button = enter ? dialog.defaultButton : dialog.cancelButton;
        // With None the button is still in the pane but is not named to the dialog, so its presses
        // must stay 0.
        if (c.button != Button::None) {
            if (enter)
                dialog.setDefaultButton(button);
            else
                dialog.setCancelButton(button);
        }
        button.setEnabled(c.button == Button::Disabled ? 0 : 1);
        button.setVisible(c.button == Button::Hidden ? 0 : 1);
        dialog.focused.keeps = c.focusedKeeps;
        m_driver.whenIdle([&dialog, this, key = c.key] {
            dialog.getContentPane()->layout(0, 0, 200, 150);
            dialog.focused.requestFocus();
            m_driver.pressKey(key);
            // If the key closed the dialog, this step is left for the next case's loop. The last
            // case keeps its dialog open, so no step remains at the end; a case added after it
            // should do the same.
            m_driver.whenIdle([&dialog] {
                dialog.openAfterKey = true;
                dialog.close();
            });
        });
        EXPECT_EQ(dialog.runModal(nullptr), 1);
        EXPECT_EQ(button.presses, c.presses);
        EXPECT_EQ(dialog.focused.count(enter ? "enter" : "escape"), c.reachesFocused);
        // Has to be read before the next case runs, as the leftover step of a closed dialog sets
        // the flag there.
        EXPECT_EQ(!dialog.openAfterKey, c.closes);
    }
}
}
