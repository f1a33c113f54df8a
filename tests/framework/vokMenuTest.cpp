/*
 * Builds menus, a menu bar and popups through the framework classes and checks them by reading the
 * native menus back through the plat calls. Popup choices come from a script held outside the
 * fixture: a test queues an answer, calls track, and looks at the id it gets and at the record of
 * shown menus. Code that needs a native window runs in a dialog's build callback, inside runModal,
 * and must close the dialog so that runModal returns.
 */
#include "framework/vokMenu.h"

#include "WindowTestSupport.h"
#include "framework/vokMenuBar.h"
#include "framework/vokMenuItem.h"
#include "framework/vokPopupMenu.h"
#include "platform/Menu.h"
#include "platform/MenuInternal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the entries by position (the TRUE argument), because separators have to be found as well;
// each of them becomes "-". A menu with Copy, a separator and Cut gives { "Copy", "-", "Cut" }.
std::vector<std::u16string> texts(plat::HMENU menu)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < plat::GetMenuItemCount(menu); ++i) {
        // Zeroed afresh on each round, so an entry without text reads as empty and not as the text
        // of the entry before it.
        char16_t text[64] {};
        plat::MENUITEMINFOW info;
        info.fMask = plat::MIIM_TYPE;
        info.dwTypeData = text;
        info.cch = 64;
        plat::GetMenuItemInfoW(menu, static_cast<plat::UINT>(i), plat::TRUE, &info);
        out.push_back(info.fType & plat::MFT_SEPARATOR ? u"-" : std::u16string(text));
    }
    return out;
}

using Texts = std::vector<std::u16string>;

class vokMenuTest : public WindowTest {
protected:
    // Cleared on both sides of a test: an answer left in the script would choose an item in a
    // later test's popup.
    void SetUp() override { plat::clearMenuScript(); }
    void TearDown() override
    {
        plat::clearMenuScript();
        WindowTest::TearDown();
    }
};

}

TEST_F(vokMenuTest, EntriesShowInTheOrderOfTheCallsTranslated)
{
    vokMenu setup(u"LBL_Setup", 1000);
    setup.addItem(vokMenuItem(u"LBL_Fuel_Tax_Setup", 10050));
    EXPECT_NE(setup.addSeparator(), 0);
    setup.addItem(vokMenuItem(u"Printer Setup", 10051));
    EXPECT_NE(setup.addSeparator(), 0);
    setup.addItem(vokMenuItem(u"LBL_Exit", 10057));
    EXPECT_EQ(texts(setup.getHandle()), (Texts { u"Fuel Tax Setup", u"-", u"Printer Setup", u"-", u"Exit" }));
    // Separators take up positions too, so Exit, the third real item, stands at position 4.
    EXPECT_EQ(plat::GetMenuItemID(setup.getHandle(), 4), 10057u);

    // An id the menu already holds goes before the item with that id.
    setup.addItem(vokMenuItem(u"Again", 10051));
    // Position 2 held Printer Setup with id 10051 until the new item pushed it down.
    EXPECT_EQ(texts(setup.getHandle())[2], u"Again");

    vokString label;
    int id = 0;
    setup.getTranslated(label, id);
    EXPECT_EQ(std::u16string(label.getBuffer()), u"Setup");
    EXPECT_EQ(id, 1000);
}

TEST_F(vokMenuTest, GrayedItemsKeepTheirPlaceAndIdButAreGreyed)
{
    vokMenu tools(u"Tools", 1700);
    tools.addGrayedItem(vokMenuItem(u"Loan Payment Calculator", 3401));
    tools.addItem(vokMenuItem(u"Calendar", 3402));
    EXPECT_EQ(texts(tools.getHandle()), (Texts { u"Loan Payment Calculator", u"Calendar" }));
    // Indexed by position, in the order the two items were added. The ids follow on in the same
    // way, 3401 and then 3402.
    const plat::UINT states[] = { plat::MFS_GRAYED, plat::MFS_ENABLED };
    for (int position = 0; position < 2; ++position) {
        plat::MENUITEMINFOW info;
        info.fMask = plat::MIIM_STATE | plat::MIIM_ID;
        ASSERT_TRUE(plat::GetMenuItemInfoW(tools.getHandle(), static_cast<plat::UINT>(position), plat::TRUE, &info));
        EXPECT_EQ(info.fState, states[position]);
        EXPECT_EQ(info.wID, 3401u + static_cast<plat::UINT>(position));
    }
}

TEST_F(vokMenuTest, BarHoldsDropDownsInOrderAndGoesWithItsWindow)
{
    vokMenuBar bar;
    vokMenu setup(u"Setup", 1000);
    vokMenu products(u"Products", 1050);
    vokMenu banking(u"Banking", 30);
    setup.addItem(vokMenuItem(u"Exit", 10057));
    bar.addMenu(setup);
    bar.addMenu(products);
    bar.addMenu(banking);
    EXPECT_EQ(texts(bar.getHandle()), (Texts { u"Setup", u"Products", u"Banking" }));
    // The bar holds the very handle of the drop-down and no copy of it, which is why both die
    // together below.
    EXPECT_EQ(plat::GetSubMenu(bar.getHandle(), 0), setup.getHandle());

    TestDialog dialog;
    // The bar can only be attached once the dialog has a native window, so this early call answers
    // 0 and the real one waits for the build callback.
    EXPECT_EQ(dialog.setMenuBar(&bar), 0) << "no native window yet";
    dialog.build = [&bar](TestDialog& self) {
        EXPECT_NE(self.setMenuBar(&bar), 0);
        EXPECT_EQ(self.getMenuBar(), &bar);
        EXPECT_EQ(self.getHasMenu(), 1);
        EXPECT_EQ(plat::GetMenu(self.getHandle()), bar.getHandle());
        self.close();
    };
    EXPECT_EQ(dialog.runModal(nullptr), 1);
    // Destroying a window destroys the menu attached to it together with its submenus, so the
    // handles the framework objects still carry are dead from here on.
    EXPECT_FALSE(plat::IsMenu(bar.getHandle()));
    EXPECT_FALSE(plat::IsMenu(setup.getHandle()));
    // Adding to menus that went with their window does nothing.
    setup.addItem(vokMenuItem(u"Late", 1));
    EXPECT_EQ(setup.addSeparator(), 0);
}

TEST_F(vokMenuTest, PopupAnswersTheChoiceOnceAndGreyedItemsCannotBeChosen)
{
    TestDialog owner;
    owner.build = [](TestDialog& self) {
        vokPopupMenu greyed;
        greyed.addItem(u"LBL_Copy", 2024, 1);
        greyed.addItem(u"LBL_Paste", 2026, 0);
        // The script picks Paste, which was added with a last argument of 0 and is greyed; track
        // then answers 0, the same as for a dismissed menu.
        plat::scriptMenuAnswer(2026);
        EXPECT_EQ(greyed.track(10, 10, self.getHandle()), 0);
        EXPECT_EQ(plat::trackedMenus().back().texts, (Texts { u"Copy", u"Paste" }));

        vokPopupMenu menu;
        menu.addItem(u"Copy", 2024, 1);
        menu.addSeparator();
        menu.addItem(u"Cut", 2025, 1);
        plat::scriptMenuAnswer(2025);
        EXPECT_EQ(menu.track(10, 10, self.getHandle()), 2025);
        // Tracked once: the same answer, nothing shown, no more items.
        menu.addItem(u"Late", 9, 1);
        plat::scriptMenuAnswer(2024);
        EXPECT_EQ(menu.track(10, 10, self.getHandle()), 2025);
        // One entry for the greyed popup and one for the first track of this menu; the repeated
        // call added none.
        EXPECT_EQ(plat::trackedMenus().size(), 2u);
        // Drops the answer 2024 that was queued for the repeated call, which could otherwise
        // choose Copy in the next popup.
        plat::clearMenuScript();

        // Dismissed through the drawn menu: Escape.
        vokPopupMenu drawn;
        drawn.addItem(u"Copy", 2024, 1);
        EXPECT_EQ(drawn.track(10, 10, self.getHandle()), 0);
        self.close();
    };
    EXPECT_EQ(owner.runModal(nullptr), 1);
}

TEST_F(vokMenuTest, PopupWithoutOwnerUsesTheMainWindowOrAnswersMinusOne)
{
    vokPopupMenu orphan;
    orphan.addItem(u"Copy", 2024, 1);
    // With neither an owner nor a main window there is nothing to show the popup on. The -1 does
    // not use up the popup's single showing: the same object is tracked successfully below.
    EXPECT_EQ(orphan.track(0, 0, nullptr), -1);

    TestDialog main;
    theApplication.setMainWindow(&main);
    main.build = [&orphan](TestDialog& self) {
        plat::scriptMenuAnswer(2024);
        EXPECT_EQ(orphan.track(0, 0, nullptr), 2024);
        EXPECT_EQ(plat::trackedMenus().back().owner, self.getHandle());
        self.close();
    };
    EXPECT_EQ(main.runModal(nullptr), 1);
}
