/*
 * Drives dialogs through their modal life: placement on the screen, user resizing, owners disabled
 * and enabled again, refused and repeated closes, quit, failed creation, timers and closing all
 * windows. runModal and showModal return only when the dialog ends, so what should happen
 * meanwhile is queued with whenIdle beforehand. A callback queued within another runs at a later
 * idle moment, often inside a nested dialog's loop, and results are carried out in captured
 * locals. The dialogs count their builds, opens, closes and cancel keys.
 */
#include "WindowTestSupport.h"

#include "framework/vokTimerHandler.h"

using namespace plat;

namespace {

// One dialog size on one screen: expected is what bounds() must answer, shownMaximised whether the
// window itself must cover the whole screen instead.
struct PlacementCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    int width;
    int height;
    bool maximised;
    vokRect expected;
    bool shownMaximised;
};

TEST_F(WindowTest, DialogsArePlacedByTheScreenRules)
{
    // Sizes are cut to 1024 x 730 and then centred: (1024 - 800) / 2 = 112 and (768 - 580) / 2 =
    // 94. Height 700 gives y 34, which stays, while 710 gives 29, which becomes 0. A maximised
    // dialog gets 1024 x 730 whatever size was set; on the 768-high screen its y would be 19 and
    // so also becomes 0.
    const PlacementCase cases[] = {
        { "centred", 1024, 768, 800, 580, false, vokRect(112, 94, 800, 580), false },
        { "cut to 1024 x 730", 1280, 1024, 1100, 900, false, vokRect(128, 147, 1024, 730), false },
        { "centred y above 30 stays", 1024, 768, 600, 700, false, vokRect(212, 34, 600, 700), false },
        { "centred y of 30 or less goes to 0", 1024, 768, 600, 710, false, vokRect(212, 0, 600, 710), false },
        { "maximised on a small screen", 1024, 768, 300, 200, true, vokRect(0, 0, 1024, 730), true },
        { "maximised on a large screen", 1280, 1024, 300, 200, true, vokRect(128, 147, 1024, 730), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_driver.setScreenSize(c.screenWidth, c.screenHeight);
        TestDialog dialog;
        dialog.setSize(c.width, c.height);
        if (c.maximised)
            dialog.setMaximized();
        RECT placed {};
        m_driver.whenIdle([&] {
            // Measured before the close, because after runModal there is no window left to ask.
            GetWindowRect(dialog.getHandle(), &placed);
            dialog.close();
        });
        ASSERT_EQ(dialog.runModal(nullptr), 1);
        vokRect bounds = dialog.bounds();
        EXPECT_EQ(bounds.x, c.expected.x);
        EXPECT_EQ(bounds.y, c.expected.y);
        EXPECT_EQ(bounds.width, c.expected.width);
        EXPECT_EQ(bounds.height, c.expected.height);
        // Maximised on the small screen the two differ: bounds() keeps height 730 while the window
        // is 768 high.
        if (c.shownMaximised) {
            EXPECT_EQ(placed.right - placed.left, c.screenWidth);
            EXPECT_EQ(placed.bottom - placed.top, c.screenHeight);
        } else {
            EXPECT_EQ(placed.left, c.expected.x);
            EXPECT_EQ(placed.top, c.expected.y);
            EXPECT_EQ(placed.right - placed.left, c.expected.width);
        }
    }
}

// A window a user makes smaller than its layout holds stops at the size where no fixed row or
// column is squeezed, on every card: margins, gaps, a group's border and title, and what a
// group in a fill track needs count; a larger size is taken as it comes.
TEST_F(WindowTest, AUserResizeStopsWhereTheLayoutStillHolds)
{
    TestDialog dialog;
    vokTablePanel group;
    vokTablePanel inner;
    dialog.setSize(800, 600);
    dialog.build = [&](TestDialog& d) {
        vokTablePanel* pane = d.getContentPane();
        pane->setInsets(5, 5, 5, 5);
        pane->addColumn(100);
        pane->addColumn(vokTablePanel::kFillSize);
        pane->addRow(30);
        pane->addRow(vokTablePanel::kFillSize);
        pane->add(&group, 1, 1, 1, 1, 0);
        group.setTitle(u"Group");
        group.addColumn(200);
        group.addColumn(vokTablePanel::kFillSize);
        group.addRow(40);
        group.addRow(vokTablePanel::kFillSize);
        group.add(&inner, 1, 1, 1, 1, 0);
        inner.addColumn(150);
        inner.addRow(60);
        pane->setShown(1);
    };
    int paneWidth = 0;
    int paneHeight = 0;
    using Size = std::pair<int, int>;
    std::vector<Size> outers;
    std::vector<Size> clients;
    // Records the window with its frame and the client area apart, as resizes are given for the
    // whole window but the minimum applies to the client area.
    auto sizes = [&] {
        RECT rect;
        GetWindowRect(dialog.getHandle(), &rect);
        outers.emplace_back(rect.right - rect.left, rect.bottom - rect.top);
        GetClientRect(dialog.getHandle(), &rect);
        clients.emplace_back(rect.right - rect.left, rect.bottom - rect.top);
    };
    // These callbacks run in turn at successive idle moments. Each one measures the resize
    // requested by the one before it, so a new size is never read in the callback that asks for
    // it.
    m_driver.whenIdle([&] {
        dialog.getContentPane()->getMinimumSize(paneWidth, paneHeight);
        m_driver.resizeWindow(dialog.getHandle(), 573, 445);
    });
    m_driver.whenIdle([&] {
        sizes();
        m_driver.resizeWindow(dialog.getHandle(), 300, 100);
    });
    m_driver.whenIdle([&] {
        sizes();
        dialog.paint();
        EXPECT_EQ(group.getColumns()[0].size, 200) << "the group's fixed column keeps its width";
        EXPECT_EQ(inner.getColumns()[0].size, 150);
        EXPECT_EQ(inner.getRows()[0].size, 60);
        m_driver.resizeWindow(dialog.getHandle(), 700, 500);
    });
    m_driver.whenIdle([&] {
        sizes();
        dialog.close();
    });
    ASSERT_EQ(dialog.runModal(nullptr), 1);
    // Columns: 5 + 100 + 1 + (10 + 200 + 1 + 150 + 10) + 5; rows: 5 + 30 + 1 + (36 + 40 + 1 + 60 + 12) + 5,
    // the group's border and title being 10 on each side, 36 above and 12 below.
    EXPECT_EQ(paneWidth, 482);
    EXPECT_EQ(paneHeight, 190);
    ASSERT_EQ(clients.size(), 3u);
    EXPECT_EQ(outers[0], Size(573, 445)) << "larger than the minimum: taken as it comes";
    EXPECT_EQ(clients[1], Size(paneWidth, paneHeight)) << "smaller: stopped at the minimum";
    EXPECT_EQ(outers[2], Size(700, 500));
}

TEST_F(WindowTest, NestedModalRunsDisableTheirOwnersWhichStillPaint)
{
    TestDialog outer;
    TestDialog inner;
    inner.setEscapeKeySwitch(1);
    outer.setTitle(u"LBL_Outer_Dialog");
    bool outerDisabled = false;
    bool outerPainted = false;
    m_driver.whenIdle([&] {
        EXPECT_EQ(windowTitle(outer.getHandle()), u"Outer Dialog");
        // Queued before showModal blocks, so it runs inside the loop of the inner dialog while the
        // outer callback is still waiting in showModal.
        m_driver.whenIdle([&] {
            outerDisabled = !IsWindowEnabled(outer.getHandle());
            // Marks the disabled owner for painting; at the next idle moment an empty update
            // region shows that the inner loop painted it.
            InvalidateRect(outer.getHandle(), nullptr, FALSE);
            m_driver.whenIdle([&] {
                RECT update;
                outerPainted = !GetUpdateRect(outer.getHandle(), &update, FALSE);
                // A click on the disabled owner goes nowhere.
                POINT point = at(outer, 5, 5);
                m_driver.click(point.x, point.y);
                m_driver.pressKey(VK_ESCAPE);
            });
        });
        EXPECT_EQ(inner.showModal(&outer), 1);
        EXPECT_TRUE(IsWindowEnabled(outer.getHandle()));
        EXPECT_EQ(GetFocus(), outer.getHandle());
        outer.close();
    });
    EXPECT_EQ(outer.runModal(nullptr), 1);
    EXPECT_TRUE(outerDisabled);
    EXPECT_TRUE(outerPainted);
    EXPECT_EQ(inner.cancelKeys, 1);
    EXPECT_EQ(inner.closed, 1);
    EXPECT_EQ(inner.opened, 1);
    EXPECT_EQ(inner.builds, 1);
    EXPECT_EQ(outer.closed, 1);
    // Escape was pressed with both windows open and reached only the inner one.
    EXPECT_EQ(outer.cancelKeys, 0);
}

TEST_F(WindowTest, ShowModalWithoutOwnerUsesTheMainWindow)
{
    TestDialog mainWindow;
    TestDialog dialog;
    bool mainDisabled = false;
    m_driver.whenIdle([&] {
        // showModal falls back to this window when no owner is given.
        theApplication.setMainWindow(&mainWindow);
        m_driver.whenIdle([&] {
            mainDisabled = !IsWindowEnabled(mainWindow.getHandle());
            EXPECT_EQ(GetParent(dialog.getHandle()), mainWindow.getHandle());
            dialog.close();
        });
        EXPECT_EQ(dialog.showModal(nullptr), 1);
        mainWindow.close();
    });
    EXPECT_EQ(mainWindow.runModal(nullptr), 1);
    EXPECT_TRUE(mainDisabled);
}

// A second dialog over an owner that the first one holds disabled must not give the owner back:
// it stays disabled until the first dialog ends.
TEST_F(WindowTest, TwoDialogsOverOneOwnerKeepItDisabledUntilTheFirstCloses)
{
    TestDialog mainWindow;
    TestDialog first;
    TestDialog second;
    bool disabledUnderSecond = false;
    bool disabledAfterSecond = false;
    m_driver.whenIdle([&] {
        m_driver.whenIdle([&] {
            m_driver.whenIdle([&] {
                disabledUnderSecond = !IsWindowEnabled(mainWindow.getHandle());
                second.close();
            });
            // Names the main window as owner, not first, so the owner is already disabled when
            // second starts; only first, which disabled it, may enable it.
            EXPECT_EQ(second.showModal(&mainWindow), 1);
            disabledAfterSecond = !IsWindowEnabled(mainWindow.getHandle());
            first.close();
        });
        EXPECT_EQ(first.showModal(&mainWindow), 1);
        EXPECT_TRUE(IsWindowEnabled(mainWindow.getHandle()));
        EXPECT_EQ(GetFocus(), mainWindow.getHandle());
        mainWindow.close();
    });
    EXPECT_EQ(mainWindow.runModal(nullptr), 1);
    EXPECT_TRUE(disabledUnderSecond);
    EXPECT_TRUE(disabledAfterSecond);
}

TEST_F(WindowTest, ADialogThatRefusesToCloseStaysOpen)
{
    TestDialog dialog;
    dialog.allowClose = false;
    m_driver.whenIdle([&] {
        // Posted, so the refusal is checked only at the next idle moment, after the message was
        // handled.
        PostMessageW(dialog.getHandle(), WM_CLOSE, 0, 0);
        m_driver.whenIdle([&] {
            EXPECT_TRUE(IsWindow(dialog.getHandle()));
            dialog.allowClose = true;
            m_driver.requestClose(dialog.getHandle());
        });
    });
    EXPECT_EQ(dialog.runModal(nullptr), 1);
    EXPECT_EQ(dialog.closed, 1);
    EXPECT_FALSE(IsWindow(dialog.getHandle()));
}

// A screen whose component is a member, destroyed before the dialog part.
struct FocusedScreen : TestDialog {
    // The content pane is given the address of field, yet C++ destroys members before the base
    // class: while the TestDialog destructor runs, that component is already gone and must not be
    // reached.
    FocusedScreen()
    {
        build = [this](TestDialog& d) {
            d.getContentPane()->addColumn(-1);
            d.getContentPane()->addRow(-1);
            d.getContentPane()->add(&field, 0, 0, 1, 1, 0);
        };
    }
    RecordingComponent field { 22 };
};

TEST_F(WindowTest, ADialogClosesOnceWhetherItClosesWhileBuiltOrTwice)
{
    struct Case {
        const char* name;
        bool whileBuilt;
    } cases[] = { { "closed while built", true }, { "closed twice", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialog owner;
        m_driver.whenIdle([&] {
            TestDialog dialog;
            // Closing from within build still counts as a run: runModal answers 1 and closed is 1,
            // but the dialog never reports itself opened. The owner has to be enabled again on
            // this path too.
            if (c.whileBuilt)
                dialog.build = [](TestDialog& d) { d.close(); };
            else
                m_driver.whenIdle([&] {
                    dialog.close();
                    dialog.close();
                });
            EXPECT_EQ(dialog.runModal(owner.getHandle()), 1);
            EXPECT_EQ(dialog.closed, 1);
            if (c.whileBuilt) {
                EXPECT_EQ(dialog.opened, 0);
            }
            EXPECT_FALSE(IsWindow(dialog.getHandle()));
            EXPECT_TRUE(IsWindowEnabled(owner.getHandle()));
            owner.close();
        });
        EXPECT_EQ(owner.runModal(nullptr), 1);
        EXPECT_EQ(owner.closed, 1);
    }
}

TEST_F(WindowTest, ALoopEndedByQuitReportsTheCloseAndTheDialogTakesItsWindow)
{
    HWND handle = nullptr;
    {
        FocusedScreen dialog;
        m_driver.whenIdle([&] {
            handle = dialog.getHandle();
            // Quit ends the loop without destroying the window. The dialog is reported closed, yet
            // its window and focus stay until the destructor runs at the end of the block.
            PostQuitMessage(0);
        });
        EXPECT_EQ(dialog.runModal(nullptr), 1);
        EXPECT_EQ(dialog.closed, 1);
        EXPECT_TRUE(dialog.field.hasFocus());
        EXPECT_TRUE(IsWindow(handle));
        EXPECT_EQ(GetFocus(), handle);
    }
    EXPECT_FALSE(IsWindow(handle));
    // The window went without reaching the destroyed screen and without ending the program.
    MSG message;
    // GetMessageW answers 0 for a quit message, so -1 shows that destroying the window posted
    // none.
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), -1);
}

TEST_F(WindowTest, FailedRegistrationOrCreationAnswersZeroWithoutBuilding)
{
    TestDialog owner;
    m_driver.whenIdle([&] {
        TestDialog dialog;
        // Set only now that the owner has its window, so that the one failure hits the dialog.
        failNextWindowCreations(1);
        EXPECT_EQ(dialog.runModal(owner.getHandle()), 0);
        EXPECT_EQ(dialog.builds, 0);
        // A failed run must also leave the owner enabled, as no closing dialog would follow to
        // release it.
        EXPECT_TRUE(IsWindowEnabled(owner.getHandle()));
        owner.close();
    });
    EXPECT_EQ(owner.runModal(nullptr), 1);
}

// Ends itself on the third tick, stopping the timer before closing so that no further tick reaches
// it.
class TickingDialog : public TestDialog, public vokTimerHandler {
public:
    void onTimer(unsigned int timerId) override
    {
        ticks.push_back(timerId);
        if (ticks.size() == 3) {
            theApplication.getTimerManager().stopTimer(this, timerId);
            close();
        }
    }
    std::vector<unsigned int> ticks;
};

TEST_F(WindowTest, TimersTickInsideAModalLoop)
{
    TickingDialog dialog;
    dialog.build = [&](TestDialog&) {
        EXPECT_EQ(theApplication.getTimerManager().startTimer(&dialog, 7, 150), 1);
        // The same handler and id are already running: the call answers 0 and the first interval
        // holds, so three ticks take 3 x 150 = 450 and not 150.
        EXPECT_EQ(theApplication.getTimerManager().startTimer(&dialog, 7, 50), 0);
    };
    std::uint64_t start = m_driver.now();
    EXPECT_EQ(dialog.runModal(nullptr), 1);
    EXPECT_EQ(dialog.ticks, (std::vector<unsigned int> { 7, 7, 7 }));
    EXPECT_EQ(m_driver.now() - start, 450u);
    EXPECT_EQ(theApplication.getTimerManager().getTimerCount(), 0);
}

TEST_F(WindowTest, CloseAllWindowsClosesEveryOtherWindowThenTheMainOne)
{
    TestDialog mainWindow;
    TestDialog other;
    TickingDialog timed;
    m_driver.whenIdle([&] {
        theApplication.setMainWindow(&mainWindow);
        ASSERT_EQ(theApplication.getTimerManager().startTimer(&timed, 1, 1000), 1);
        // Runs inside the loop of other, which has to end before its showModal returns and the
        // main window's loop can finish.
        m_driver.whenIdle([&] { theApplication.closeAllWindows(); });
        EXPECT_EQ(other.showModal(&mainWindow), 1);
        EXPECT_EQ(other.closed, 1);
    });
    EXPECT_EQ(mainWindow.runModal(nullptr), 1);
    EXPECT_EQ(mainWindow.closed, 1);
    EXPECT_EQ(windowCount(), 0u);
    // timed was never opened, so no close of its own stops the timer; it is stopped here while the
    // handler still exists.
    theApplication.getTimerManager().stopTimer(&timed, 1);
    EXPECT_EQ(theApplication.getTimerManager().getTimerCount(), 0);
}

}
