/*
 * Runs popup menus and menu bars on a headless driver that feeds in mouse and key input. Tracking
 * a menu blocks until it closes, so a test queues its input first, some as plain events and some
 * as steps that run once the loop is idle, and then calls TrackPopupMenu or pump. The window
 * procedure records commands and presses in globals, which the tests compare afterwards. A
 * scripted answer can also stand in for the user, so that no input is needed.
 */
#include "platform/Menu.h"

#include "platform/HeadlessDriver.h"
#include "platform/MenuInternal.h"
#include "platform/UserInternal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;

namespace {

// Global because the window procedure is a plain function with no access to the fixture. SetUp
// empties both lists so that nothing is left from the test before.
std::vector<UINT> g_commands;
// Where the window was pressed, in client coordinates.
std::vector<POINT> g_presses;

LRESULT commandProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        g_commands.push_back(LOWORD(wParam));
    if (message == WM_LBUTTONDOWN)
        g_presses.push_back(POINT { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
    // Recorded messages go on to the default handling as well, so noting them does not change how
    // the window behaves.
    return DefWindowProcW(window, message, wParam, lParam);
}

BOOL addCommand(HMENU menu, UINT id, const char16_t* text, UINT state = MFS_ENABLED)
{
    MENUITEMINFOW info;
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_TYPE;
    info.fState = state;
    info.wID = id;
    info.dwTypeData = const_cast<char16_t*>(text);
    // The item's own id serves as the key, with FALSE for lookup by id. Since the id is new to the
    // menu, the item is appended.
    return InsertMenuItemW(menu, id, FALSE, &info);
}

BOOL addSeparator(HMENU menu, UINT key)
{
    MENUITEMINFOW info;
    info.fMask = MIIM_TYPE;
    info.fType = MFT_SEPARATOR;
    // No id is set. A key that matches no item appends the separator; key 0 would match one
    // already in the menu and insert before it.
    return InsertMenuItemW(menu, key, FALSE, &info);
}

BOOL addDropDown(HMENU bar, HMENU menu, const char16_t* text, UINT key)
{
    MENUITEMINFOW info;
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE;
    info.hSubMenu = menu;
    info.dwTypeData = const_cast<char16_t*>(text);
    // A key that no item carries puts the title at the end of the bar.
    return InsertMenuItemW(bar, key, FALSE, &info);
}

class MenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_commands.clear();
        g_presses.clear();
        clearMenuScript();
        // Window classes outlive a single test, so the class is registered by the first one and
        // found by the rest. Registering the name twice would fail.
        if (!GetClassInfoExW(GetModuleHandleW(nullptr), u"MenuTestWindow", nullptr)) {
            WNDCLASSEXW windowClass;
            windowClass.lpfnWndProc = commandProc;
            windowClass.lpszClassName = u"MenuTestWindow";
            ASSERT_NE(RegisterClassExW(&windowClass), 0);
        }
        m_window = CreateWindowExW(0, u"MenuTestWindow", u"Menus", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, nullptr,
            nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        ShowWindow(m_window, SW_SHOW);
        // The popup used by most tests: position 0 is Copy (2024), 1 the separator, 2 the greyed
        // Paste (2026) and 3 Cut (2025). The order of the ids differs from that of the positions,
        // so mixing up the two shows.
        m_popup = CreatePopupMenu();
        addCommand(m_popup, 2024, u"Copy");
        addSeparator(m_popup, 0);
        addCommand(m_popup, 2026, u"Paste", MFS_GRAYED);
        addCommand(m_popup, 2025, u"Cut");
    }
    void TearDown() override
    {
        clearMenuScript();
        // This menu is tracked but never set on a window, so no window destroys it.
        DestroyMenu(m_popup);
        for (HWND window : windowsInZOrder())
            DestroyWindow(window);
    }

    // Clicks the item at a position of the open menu once the menu loop waits.
    void clickItemWhenOpen(INT position, std::vector<std::u16string>* seen = nullptr)
    {
        // The step is queued here and runs later inside the menu loop, when the menu window exists
        // and has a position. The vector behind seen must therefore live until that loop has
        // ended.
        m_driver.whenIdle([this, position, seen] {
            HWND open = openMenuWindow();
            RECT rect;
            ASSERT_NE(open, nullptr);
            ASSERT_TRUE(openMenuItemRect(position, &rect));
            if (seen)
                seen->push_back(windowClassName(open));
            // The middle of the item keeps the click clear of the borders between items.
            m_driver.clickClient(open, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        });
    }

    // Whether the open menu shows its frame and the text of its first item.
    bool openMenuShowsItsItems() const
    {
        HWND open = openMenuWindow();
        RECT first;
        // The corner pixel belongs to the frame and must be mid grey, which tells a drawn menu
        // from an empty surface.
        if (!open || !openMenuItemRect(0, &first) || m_driver.pixel(open, 0, 0) != RGB(128, 128, 128))
            return false;
        for (INT y = first.top; y < first.bottom; ++y) {
            for (INT x = first.left; x < first.right; ++x) {
                // One dark pixel inside the first item is enough to count as its text; the
                // background is lighter than that.
                if (GetRValue(m_driver.pixel(open, x, y)) < 100)
                    return true;
            }
        }
        return false;
    }

    void pump()
    {
        MSG message;
        // No test posts a quit message. The loop relies on GetMessageW answering 0 or less once
        // there are no messages, input or idle steps left.
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // Must stay above m_scope, which refers to it: members are built in this order and destroyed
    // in reverse, so the driver outlives its scope.
    HeadlessDriver m_driver;
    DisplayDriverScope m_scope { m_driver };
    HWND m_window { nullptr };
    HMENU m_popup { nullptr };
};

}

TEST_F(MenuTest, ItemsReadBackInOrder)
{
    ASSERT_EQ(GetMenuItemCount(m_popup), 4);
    EXPECT_EQ(GetMenuItemID(m_popup, 0), 2024u);
    EXPECT_EQ(GetMenuItemID(m_popup, 3), 2025u);
    char16_t text[8] {};
    MENUITEMINFOW info;
    info.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID;
    info.dwTypeData = text;
    // Room for three characters and the terminator, so "Paste" is cut to "Pas". On return cch
    // holds the full length of 5, from which a caller can tell that the text was cut.
    info.cch = 4;
    ASSERT_TRUE(GetMenuItemInfoW(m_popup, 2026, FALSE, &info));
    EXPECT_EQ(std::u16string(text), u"Pas");
    EXPECT_EQ(info.cch, 5u);
    EXPECT_EQ(info.fState, MFS_GRAYED);
    EXPECT_FALSE(GetMenuItemInfoW(m_popup, 9, TRUE, &info));
    // An unknown handle answers -1, which keeps it apart from an empty menu with a count of 0.
    EXPECT_EQ(GetMenuItemCount(reinterpret_cast<HMENU>(0x7)), -1);
}

TEST_F(MenuTest, ClickingAnItemAnswersItsCommand)
{
    std::vector<std::u16string> seen;
    clickItemWhenOpen(3, &seen);
    // With TPM_RETURNCMD the chosen id is the result and no WM_COMMAND is posted, hence the empty
    // list at the end.
    EXPECT_EQ(TrackPopupMenu(m_popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, 150, 150, 0, m_window, nullptr), 2025);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], u"VokMenuPopup");
    EXPECT_EQ(openMenuWindow(), nullptr);
    // The menu's own window is gone and the owner alone is left. The mouse capture must be
    // released too, or later clicks would go astray.
    EXPECT_EQ(windowCount(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(MenuTest, AContextMenuShowsItsItemsBeforeThePointerMoves)
{
    bool shown = false;
    m_driver.whenIdle([&] {
        // Taken before any mouse or key event, so the menu has to be painted by opening alone.
        shown = openMenuShowsItsItems();
        m_driver.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(TrackPopupMenu(m_popup, TPM_RETURNCMD, 150, 150, 0, m_window, nullptr), 0);
    EXPECT_TRUE(shown) << "the menu is blank";
}

TEST_F(MenuTest, GreyedItemsSeparatorsAndOutsidePressesChooseNothing)
{
    // The three steps run one after another within a single menu loop. The greyed item and the
    // separator leave the menu open; the press at 5,5, away from the popup at 150,150, closes it
    // with 0.
    clickItemWhenOpen(2);
    clickItemWhenOpen(1);
    m_driver.whenIdle([this] { m_driver.click(5, 5); });
    EXPECT_EQ(TrackPopupMenu(m_popup, TPM_RETURNCMD, 150, 150, 0, m_window, nullptr), 0);
    EXPECT_EQ(openMenuWindow(), nullptr);

    m_driver.whenIdle([this] { m_driver.pressKey(VK_ESCAPE); });
    EXPECT_EQ(TrackPopupMenu(m_popup, TPM_RETURNCMD, 150, 150, 0, m_window, nullptr), 0);

    // With nothing left to happen the loop ends as dismissed.
    EXPECT_EQ(TrackPopupMenu(m_popup, TPM_RETURNCMD, 150, 150, 0, m_window, nullptr), 0);
}

TEST_F(MenuTest, ReleaseOfTheOpeningPressChoosesNothing)
{
    // The menu opens under a held right button; its release over the first item is ignored.
    m_driver.whenIdle([this] { m_driver.releaseButton(151, 151, InputEvent::Button::Right); });
    // The ignored release leaves the menu open, so Escape is needed to end the loop. Had the
    // release chosen Copy, the result would be 2024 and not 0.
    m_driver.whenIdle([this] { m_driver.pressKey(VK_ESCAPE); });
    SetCursorPos(151, 151);
    EXPECT_EQ(TrackPopupMenu(m_popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, 150, 150, 0, m_window, nullptr), 0);
}

TEST_F(MenuTest, KeyboardMovesOverSeparatorsAndChooses)
{
    SetFocus(m_window);
    m_driver.whenIdle([this] {
        // The first Down selects Copy, the second skips the separator and stops on the greyed
        // Paste, and the third reaches Cut.
        m_driver.pressKey(VK_DOWN);
        m_driver.pressKey(VK_DOWN);
        m_driver.pressKey(VK_DOWN);
        m_driver.pressKey(VK_RETURN);
    });
    EXPECT_EQ(TrackPopupMenu(m_popup, TPM_RETURNCMD, 150, 150, 0, m_window, nullptr), 2025);
    // Enter on the greyed item does nothing; Up wraps to the last item.
    m_driver.whenIdle([this] {
        m_driver.pressKey(VK_DOWN);
        m_driver.pressKey(VK_DOWN);
        m_driver.pressKey(VK_RETURN);
        // From Paste, Up goes over the separator to Copy, and Up again wraps round to Cut at the
        // end.
        m_driver.pressKey(VK_UP);
        m_driver.pressKey(VK_UP);
        m_driver.pressKey(VK_RETURN);
    });
    EXPECT_EQ(TrackPopupMenu(m_popup, TPM_RETURNCMD, 150, 150, 0, m_window, nullptr), 2025);
}

TEST_F(MenuTest, PopupStaysOnTheScreenAndNeedsAnOwner)
{
    m_driver.whenIdle([this] {
        RECT rect;
        ASSERT_TRUE(GetWindowRect(openMenuWindow(), &rect));
        // The menu is asked for at x = 1020 on a screen 1024 wide. It is moved left until its
        // right edge meets the screen edge, not cut off.
        EXPECT_EQ(rect.right, 1024);
        EXPECT_LE(rect.bottom, 768);
        m_driver.pressKey(VK_ESCAPE);
    });
    SetFocus(m_window);
    EXPECT_EQ(TrackPopupMenu(m_popup, TPM_RETURNCMD, 1020, 760, 0, m_window, nullptr), 0);
    // Without an owner window, or with a handle that is no menu, the call answers 0 straight away
    // and needs no input to end.
    EXPECT_EQ(TrackPopupMenu(m_popup, TPM_RETURNCMD, 10, 10, 0, nullptr, nullptr), 0);
    EXPECT_EQ(TrackPopupMenu(reinterpret_cast<HMENU>(0x9), TPM_RETURNCMD, 10, 10, 0, m_window, nullptr), 0);
}

TEST_F(MenuTest, ScriptedAnswersChooseOnlyEnabledItems)
{
    struct Case {
        UINT scripted;
        BOOL expected;
    } cases[] = { { 2024, 2024 }, { 2026, 0 }, { 0, 0 }, { 4711, 0 } };
    // The answers queue up and each tracked menu takes the next one, so the second loop must run
    // in the same order. A greyed item, 0 and an id the menu lacks all count as no choice.
    for (const auto& c : cases)
        scriptMenuAnswer(c.scripted);
    for (const auto& c : cases)
        EXPECT_EQ(TrackPopupMenu(m_popup, TPM_RETURNCMD, 20, 30, 0, m_window, nullptr), c.expected) << c.scripted;
    // Scripted menus are recorded with their texts and position, also when nothing was chosen.
    ASSERT_EQ(trackedMenus().size(), 4u);
    EXPECT_EQ(trackedMenus()[0].texts, (std::vector<std::u16string> { u"Copy", u"-", u"Paste", u"Cut" }));
    EXPECT_EQ(trackedMenus()[0].at.y, 30);

    // Without TPM_RETURNCMD the choice is posted to the owner.
    scriptMenuAnswer(2025);
    // The result is now TRUE for success, not the id. The command waits in the message queue until
    // pump hands it to the window procedure.
    EXPECT_EQ(TrackPopupMenu(m_popup, 0, 20, 30, 0, m_window, nullptr), TRUE);
    pump();
    EXPECT_EQ(g_commands, (std::vector<UINT> { 2025 }));
}

class MenuBarTest : public MenuTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the bar is attached to the window it creates.
        MenuTest::SetUp();
        m_bar = CreateMenu();
        HMENU file = CreatePopupMenu();
        addCommand(file, 101, u"Open");
        addCommand(file, 102, u"Exit");
        HMENU edit = CreatePopupMenu();
        addCommand(edit, 201, u"Undo", MFS_GRAYED);
        addCommand(edit, 202, u"Paste");
        addDropDown(m_bar, file, u"File", 1000);
        addDropDown(m_bar, edit, u"Edit", 1050);
        // From here on the window owns the bar and the menus below it, so TearDown does not
        // destroy them itself. The focus set next makes key presses reach this window.
        ASSERT_TRUE(SetMenu(m_window, m_bar));
        SetFocus(m_window);
    }

    POINT titleCentre(INT index)
    {
        RECT title;
        RECT outer;
        EXPECT_TRUE(menuBarItemRect(m_window, index, &title));
        EXPECT_TRUE(GetWindowRect(m_window, &outer));
        // The title rectangle counts from the window's outer corner, and mouse input needs screen
        // coordinates, so the window's position is added. The height is the middle of the band.
        return POINT { outer.left + (title.left + title.right) / 2, outer.top + kMenuBandHeight / 2 };
    }

    HMENU m_bar { nullptr };
};

TEST_F(MenuBarTest, BandTakesRoomFromTheClientArea)
{
    RECT client;
    RECT outer;
    ASSERT_TRUE(GetClientRect(m_window, &client));
    ASSERT_TRUE(GetWindowRect(m_window, &outer));
    // The band is taken from the client height while the outer rectangle stays at 100 to 400. The
    // client origin moves down by the same amount, which shifts the client coordinates of mouse
    // input.
    EXPECT_EQ(client.bottom, 300 - kMenuBandHeight);
    EXPECT_EQ(outer.top, 100);
    EXPECT_EQ(outer.bottom, 400);
    POINT origin {};
    ClientToScreen(m_window, &origin);
    EXPECT_EQ(origin.y, 100 + kMenuBandHeight);

    ASSERT_NE(menuBandSurface(m_window), nullptr);
    // Taking the bar off gives the room back and drops the band's surface, but does not destroy
    // the menu: the same handle is set again below.
    EXPECT_TRUE(SetMenu(m_window, nullptr));
    ASSERT_TRUE(GetClientRect(m_window, &client));
    EXPECT_EQ(client.bottom, 300);
    EXPECT_EQ(menuBandSurface(m_window), nullptr);
    SetMenu(m_window, m_bar);

    // A moved window keeps its band inside the rectangle it was given.
    MoveWindow(m_window, 10, 20, 200, 100, FALSE);
    ASSERT_TRUE(GetClientRect(m_window, &client));
    EXPECT_EQ(client.bottom, 100 - kMenuBandHeight);
}

TEST_F(MenuBarTest, ClickOnATitleThenAnItemPostsTheCommand)
{
    POINT file = titleCentre(0);
    m_driver.click(file.x, file.y);
    // The title click is plain input and comes first. This step waits until the loop is idle, by
    // which time the drop-down is open. Position 1 of File is Exit, id 102.
    clickItemWhenOpen(1);
    pump();
    EXPECT_EQ(g_commands, (std::vector<UINT> { 102 }));

    // Greyed items and a press outside end the menu without a command.
    g_commands.clear();
    POINT edit = titleCentre(1);
    m_driver.click(edit.x, edit.y);
    clickItemWhenOpen(0);
    // The greyed Undo did not close the menu, so this press outside is what ends the loop.
    m_driver.whenIdle([this] { m_driver.click(300, 300); });
    pump();
    EXPECT_TRUE(g_commands.empty());
    EXPECT_EQ(openMenuWindow(), nullptr);
}

TEST_F(MenuBarTest, ADropDownOpenedWithTheMouseShowsItsItemsBeforeThePointerMoves)
{
    POINT file = titleCentre(0);
    m_driver.click(file.x, file.y);
    bool shown = false;
    m_driver.whenIdle([&] {
        shown = openMenuShowsItsItems();
        // The first Escape closes the drop-down and the second leaves the bar.
        m_driver.pressKey(VK_ESCAPE);
        m_driver.pressKey(VK_ESCAPE);
    });
    pump();
    EXPECT_TRUE(shown) << "the drop-down is blank";
    EXPECT_EQ(openMenuWindow(), nullptr);
}

TEST_F(MenuBarTest, APressWhereNoMenuShowsEndsTheMenuAndReachesTheWindow)
{
    struct Case {
        const char* name;
        bool byMouse; // the drop-down opened by a click on its title, else the bar by F10
    } cases[] = {
        { "a drop-down opened with the mouse and closed with Escape", true },
        { "the bar in keyboard mode", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_presses.clear();
        if (c.byMouse) {
            POINT file = titleCentre(0);
            m_driver.click(file.x, file.y);
            // One Escape closes the drop-down but leaves the bar active with no menu showing. That
            // is the state the click below has to end.
            m_driver.whenIdle([this] { m_driver.pressKey(VK_ESCAPE); });
        } else {
            m_driver.pressKey(VK_F10);
        }
        m_driver.whenIdle([this] { m_driver.clickClient(m_window, 200, 150); });
        pump();
        // The press that ends menu mode must also reach the window, exactly once and in client
        // coordinates. If it were swallowed, the user would have to click twice.
        ASSERT_EQ(g_presses.size(), 1u) << "the press did not reach the window";
        EXPECT_EQ(g_presses[0].x, 200);
        EXPECT_EQ(g_presses[0].y, 150);
        EXPECT_TRUE(g_commands.empty());
        EXPECT_EQ(openMenuWindow(), nullptr);
    }
}

TEST_F(MenuBarTest, AltOrF10ThenArrowsAndEnter)
{
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        std::vector<UINT> expected;
    } cases[] = {
        { "alt, down, enter", { VK_MENU, VK_DOWN, VK_RETURN }, { 101 } },
        { "f10, right, down, down, enter", { VK_F10, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN }, { 202 } },
        { "f10, enter opens, left wraps", { VK_F10, VK_RETURN, VK_LEFT, VK_DOWN, VK_RETURN }, { 202 } },
        { "escape twice", { VK_F10, VK_DOWN, VK_ESCAPE, VK_ESCAPE, VK_DOWN }, {} },
        { "alt leaves", { VK_MENU, VK_MENU, VK_DOWN, VK_RETURN }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_commands.clear();
        // All keys are queued before the pump starts, so the menu loop finds them waiting once it
        // is entered.
        for (UINT key : c.keys)
            m_driver.pressKey(key);
        pump();
        EXPECT_EQ(g_commands, c.expected);
        EXPECT_EQ(openMenuWindow(), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(MenuBarTest, APointerThatRestsOnTheDropDownLeavesTheKeyboardChoice)
{
    // The pointer rests where the first drop-down opens, over its first item; a move report at
    // the same place comes after the keys have chosen the second.
    RECT outer;
    ASSERT_TRUE(GetWindowRect(m_window, &outer));
    POINT resting { outer.left + 5, outer.top + kMenuBandHeight + 5 };
    // Pumped before the menu opens, so that the place is already the known pointer position and
    // the later report there is no movement.
    m_driver.moveMouse(resting.x, resting.y);
    pump();
    g_commands.clear();
    m_driver.pressKey(VK_F10);
    m_driver.pressKey(VK_DOWN);
    m_driver.pressKey(VK_DOWN);
    // Same coordinates as before, so Exit stays selected although the pointer lies over Open.
    m_driver.moveMouse(resting.x, resting.y);
    m_driver.pressKey(VK_RETURN);
    pump();
    EXPECT_EQ(g_commands, (std::vector<UINT> { 102 }));

    // A pointer that does move picks the item under it.
    g_commands.clear();
    m_driver.pressKey(VK_F10);
    m_driver.pressKey(VK_DOWN);
    m_driver.pressKey(VK_DOWN);
    // One pixel is enough to count as movement. The item under the pointer, Open, replaces the
    // choice made by keys.
    m_driver.moveMouse(resting.x + 1, resting.y);
    m_driver.pressKey(VK_RETURN);
    pump();
    EXPECT_EQ(g_commands, (std::vector<UINT> { 101 }));
}

TEST_F(MenuBarTest, AltWithAnotherKeyOpensNothingAndAltF4Closes)
{
    m_driver.keyDown(VK_MENU);
    // Another key pressed while Alt is down means its release no longer enters the bar. Down and
    // Enter then find no active menu and no command comes.
    m_driver.keyDown('X');
    m_driver.keyUp('X');
    m_driver.keyUp(VK_MENU);
    m_driver.pressKey(VK_DOWN);
    m_driver.pressKey(VK_RETURN);
    pump();
    EXPECT_TRUE(g_commands.empty());

    m_driver.keyDown(VK_MENU);
    m_driver.keyDown(VK_F4);
    // The window closes while both keys are still held. Their releases arrive afterwards, when the
    // window no longer exists, and must do no harm.
    pump();
    m_driver.keyUp(VK_F4);
    m_driver.keyUp(VK_MENU);
    pump();
    EXPECT_FALSE(IsWindow(m_window));
    // The window's menus went with it.
    EXPECT_FALSE(IsMenu(m_bar));
}
