/*
 * Checks the menu tables alone, with no windows or drawing. Menus are created in a MenuTable and
 * addressed by handle, and items are inserted by position or by the id of an existing item. The
 * order is then read back as a list of texts. The later tests hang menus below others, where a
 * lookup by id also searches the submenus and destroying a menu takes its submenus along.
 */
#include "platform/MenuModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;

namespace {

MenuItem command(UINT id, const char16_t* text)
{
    MenuItem item;
    item.id = id;
    item.text = text;
    return item;
}

MenuItem separator()
{
    MenuItem item;
    // The separator bit of the item type. The id is left alone, which is why key 0 finds
    // separators.
    item.type = 0x0800;
    return item;
}

std::vector<std::u16string> texts(const MenuTable& table, HMENU menu)
{
    std::vector<std::u16string> out;
    for (const auto& item : table.items(menu))
        out.push_back(item.isSeparator() ? u"-" : item.text);
    return out;
}

using Texts = std::vector<std::u16string>;

}

TEST(MenuModelTest, CommandKeyInsertsBeforeItsItemOrAppends)
{
    MenuTable table;
    HMENU menu = table.create(MenuTable::Kind::Popup);
    // The menu is empty and holds no id 10 yet, so the key finds nothing and the item is appended.
    ASSERT_TRUE(table.insert(menu, 10, MenuTable::Key::CommandId, command(10, u"A")));
    ASSERT_TRUE(table.insert(menu, 0, MenuTable::Key::CommandId, separator()));
    ASSERT_TRUE(table.insert(menu, 11, MenuTable::Key::CommandId, command(11, u"B")));
    EXPECT_EQ(texts(table, menu), (Texts { u"A", u"-", u"B" }));

    // A key that the menu holds puts the new item before that item.
    ASSERT_TRUE(table.insert(menu, 10, MenuTable::Key::CommandId, command(10, u"A2")));
    EXPECT_EQ(texts(table, menu), (Texts { u"A2", u"A", u"-", u"B" }));

    // Separators carry id 0, so a second separator keyed 0 lands before the first one.
    ASSERT_TRUE(table.insert(menu, 0, MenuTable::Key::CommandId, separator()));
    EXPECT_EQ(texts(table, menu), (Texts { u"A2", u"A", u"-", u"-", u"B" }));
}

TEST(MenuModelTest, PositionKeysClampToTheEnd)
{
    MenuTable table;
    HMENU menu = table.create(MenuTable::Kind::Popup);
    // Position 5 in an empty menu becomes the end, so A goes first. B at 0 then pushes A back, and
    // C at 1 lands between them.
    ASSERT_TRUE(table.insert(menu, 5, MenuTable::Key::Position, command(1, u"A")));
    ASSERT_TRUE(table.insert(menu, 0, MenuTable::Key::Position, command(2, u"B")));
    ASSERT_TRUE(table.insert(menu, 1, MenuTable::Key::Position, command(3, u"C")));
    EXPECT_EQ(texts(table, menu), (Texts { u"B", u"C", u"A" }));
}

TEST(MenuModelTest, KeyFoundInASubmenuInsertsThere)
{
    MenuTable table;
    HMENU bar = table.create(MenuTable::Kind::Bar);
    HMENU file = table.create(MenuTable::Kind::Popup);
    HMENU edit = table.create(MenuTable::Kind::Popup);
    ASSERT_TRUE(table.insert(file, 50, MenuTable::Key::CommandId, command(50, u"Open")));
    MenuItem fileTitle = command(0, u"File");
    // The link lies in the item, not in the menu: the title carries the handle of the menu it
    // opens.
    fileTitle.submenu = file;
    // No item has the id 1000, neither in the bar nor below it, so the title is appended to the
    // bar.
    ASSERT_TRUE(table.insert(bar, 1000, MenuTable::Key::CommandId, fileTitle));

    // The bar's key 50 names an item of the File menu: the Edit title goes into that menu.
    MenuItem editTitle = command(0, u"Edit");
    editTitle.submenu = edit;
    ASSERT_TRUE(table.insert(bar, 50, MenuTable::Key::CommandId, editTitle));
    EXPECT_EQ(texts(table, bar), (Texts { u"File" }));
    EXPECT_EQ(texts(table, file), (Texts { u"Edit", u"Open" }));
    // The search starts at the bar and finds the item one level down, in the File menu.
    ASSERT_NE(table.findById(bar, 50), nullptr);
    EXPECT_EQ(table.findById(bar, 50)->text, u"Open");
    EXPECT_EQ(table.findById(bar, 77), nullptr);
}

TEST(MenuModelTest, RefusesCyclesAndDeadHandlesAndDestroysDepthFirst)
{
    MenuTable table;
    HMENU bar = table.create(MenuTable::Kind::Bar);
    HMENU inner = table.create(MenuTable::Kind::Popup);
    MenuItem title = command(0, u"Inner");
    title.submenu = inner;
    ASSERT_TRUE(table.insert(bar, 1, MenuTable::Key::CommandId, title));

    MenuItem loop = command(0, u"Loop");
    loop.submenu = bar;
    // The inner menu already hangs below the bar. Taking the bar in would close a circle, and a
    // walk through the submenus would never end.
    EXPECT_FALSE(table.insert(inner, 1, MenuTable::Key::CommandId, loop));
    MenuItem self = command(0, u"Self");
    self.submenu = inner;
    EXPECT_FALSE(table.insert(inner, 1, MenuTable::Key::CommandId, self));
    MenuItem dead = command(0, u"Dead");
    // A handle that the table did not give out. It is refused as a submenu here and as the target
    // menu below.
    dead.submenu = reinterpret_cast<HMENU>(0x1);
    EXPECT_FALSE(table.insert(bar, 1, MenuTable::Key::CommandId, dead));
    EXPECT_FALSE(table.insert(reinterpret_cast<HMENU>(0x1), 1, MenuTable::Key::CommandId, command(1, u"X")));

    EXPECT_EQ(table.kind(bar), MenuTable::Kind::Bar);
    EXPECT_TRUE(table.destroy(bar));
    EXPECT_FALSE(table.exists(bar));
    // The inner menu was reachable from the bar, so it went in the same call; its handle must not
    // be used or destroyed again.
    EXPECT_FALSE(table.exists(inner));
    EXPECT_FALSE(table.destroy(bar));
    // A dead handle reads as a menu without items, so a caller can loop over it without checking
    // first.
    EXPECT_TRUE(table.items(bar).empty());
}
