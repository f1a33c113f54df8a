/*
 * Drives the inventory dialog and the item editor through their own controls and then compares the
 * stored rows, the tree's text and the message boxes with what is expected. A test seeds the
 * database, builds the dialog, hands over a list of steps that run while the dialog is open, and
 * checks the results once the run is over. The seeding has to come first, because the tree is
 * already filled when the constructor returns. Database, message boxes and input driver are shared
 * through the fixture, so tests that loop over several cases clear the boxes on each pass.
 */
#include "StationTestSupport.h"

#include "station/App_ItemInventory.h"
#include "station/App_ItemSetup.h"
#include "station/StoreSetupRows.h"
#include "support/TypedEntry.h"
#include "widgets/vokGetStringDialog.h"

namespace {

// The helpers return sorted rows, so the tests can use fixed positions and whole-table comparisons
// whatever order the engine returns the rows in.
class App_ItemInventoryTest : public StationTest {
protected:
    // Seeds on top of addStore() what the tests count on. One category name is padded with blanks
    // to show the trimming, and one category is a SERVICE, which the item editor must leave out of
    // its list. A failed ASSERT in here returns from this helper only, so the calling test goes
    // on.
    void addStock()
    {
        addStore();
        addRows(u"categories",
            { { { u"identitycategoryno", u"1" }, { u"categoryname", u" Snacks " }, { u"categorytype", u"STOCK" },
                  { u"isActive", u"Y" } },
                { { u"identitycategoryno", u"2" }, { u"categoryname", u"Labour" }, { u"categorytype", u"SERVICE" },
                    { u"isActive", u"Y" } } });
        // The seeded departments were numbered by hand: the counter goes on after them.
        vokDatabase& db = database();
        // The handle of the recordset; CreateRecordset fills it in and the calls after it need it.
        // Each of these calls is expected to return 1.
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetAddFilterColumn(id, u"keyname", u"=", u"IDENTITYDEPTNO", 0, 0), 1);
        ASSERT_EQ(db.RecordsetOpen(id, u"identitykeys"), 1);
        ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
        // With the counter at 20 the next department gets number 21, which keeps it clear of the
        // seeded numbers. The test that adds a department relies on that 21.
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"keyvalue", u"20", -1), 1);
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }

    // Presses a row of the tree as painted last.
    void pressRow(vokGroupItemControl& tree, int row)
    {
        // The click goes to a window handle, so the tree must already have its window: this can
        // only be used inside a step of a running dialog.
        vokWindow* window = tree.getWindow();
        ASSERT_NE(window, nullptr);
        const vokRect& rect = tree.getGroupItem(row).rect;
        m_driver.advanceTime(1000);
        // Aims near the left edge and at mid height: a rect at x 0, y 40, 200 wide and 20 high is
        // hit at (20, 50).
        m_driver.clickClient(window->getHandle(), rect.x + rect.width / 10, rect.y + rect.height / 2);
    }
    // Searches departments and items alike, since both are rows of the one tree. The whole key is
    // compared, so "1" finds department 1 and not item 10. The first match wins, and -1 means that
    // no row has the key.
    static int rowOf(vokGroupItemControl& tree, const char16_t* key)
    {
        for (int row = 0; row < tree.getRowCount(); ++row) {
            if (tree.getGroupItem(row).key.equals(key))
                return row;
        }
        return -1;
    }

    Rows items()
    {
        return sorted(rows(u"inventory", { u"identityitemno", u"unitprice", u"currentinventory", u"isActive" }));
    }
    // The numbers sort as text, not by value: 1, 2, 21, 3, 8. A test that picks a row by its
    // position has to count in that order.
    Rows departments()
    {
        return sorted(rows(u"department", { u"identitydeptno", u"deptdescription", u"amount", u"isActive" }));
    }
};

TEST_P(App_ItemInventoryTest, TheTreeShowsTheStockAndSaveWritesEveryShownRow)
{
    addStock();
    App_ItemInventory dialog;
    // Each line is number and name, then quantity, unit price and amount. An item's amount is
    // worked out, 3 x 1.5 = 4.50, and is 0.00 when the figures are empty. Inactive department 3
    // and items 12 and 13 do not appear.
    EXPECT_EQ(groupItemRows(dialog.getTree()),
        (std::vector<std::string> { "1 Grocery|||", "10 Chips|3|1.5|4.50", "11 Soda|||0.00", "2 Lottery|||" }));
    runDialog(dialog, { [&] {
        vokGroupItemControl& tree = dialog.getTree();
        // One figure is changed in each of three rows and Grocery is left alone, so the checks
        // below can tell a row that was edited from one that was merely shown.
        tree.setItemValue(u"10", u"Quantity", u"7.5");
        tree.setItemValue(u"11", u"UnitPrice", u"2");
        tree.setGroupValue(u"2", u"Amount", u"12");
        press(dialog.getSaveButton());
    } });
    // The streamed message is evaluated only when the expectation fails, that is when there is at
    // least one box, so front() is not called on an empty list.
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_TRUE(dialog.isClosed());
    // Item 10's price was not edited, yet 1.5 becomes 1.50, because Save rewrites each row in the
    // tree with the price in two decimals. In the same way Grocery's empty amount becomes 0.00
    // below.
    EXPECT_EQ(items(),
        (Rows { { "10", "1.50", "7.5", "Y" }, { "11", "2.00", "0", "Y" }, { "12", "", "", "N" }, { "13", "", "", "Y" } }))
        << "a quantity is kept as typed, an empty one is 0; items not in the tree are not touched";
    EXPECT_EQ(departments(),
        (Rows { { "1", "Grocery", "0.00", "Y" }, { "2", "Lottery", "12.00", "Y" }, { "3", "Old", "", "N" } }));
}

TEST_P(App_ItemInventoryTest, ATableWithoutActiveRowsIsNothingToSave)
{
    struct Case {
        const char* name;
        bool withDepartment;
    };
    // Both cases use the same database, so the order counts: the empty one must run before the
    // department is added.
    for (const Case& c : { Case { "a fresh database", false }, Case { "departments without items", true } }) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        if (c.withDepartment)
            addRows(u"department",
                { { { u"identitydeptno", u"2" }, { u"deptdescription", u"Lottery" }, { u"isActive", u"Y" } } });
        App_ItemInventory dialog;
        runDialog(dialog, { [&] {
            // In the first case no row has the key 2. Setting the value must then do no harm, and
            // Save must still close the dialog without a box.
            dialog.getTree().setGroupValue(u"2", u"Amount", u"9");
            press(dialog.getSaveButton());
        } });
        EXPECT_TRUE(boxes().empty()) << boxes().front();
        EXPECT_TRUE(dialog.isClosed());
        if (c.withDepartment) {
            EXPECT_EQ(departments(), (Rows { { "2", "Lottery", "9.00", "Y" } }));
        }
    }
}

TEST_P(App_ItemInventoryTest, DepartmentsAreAddedByNameAndItemsThroughTheItemEditor)
{
    addStock();
    // An inactive department called Bakery, so that adding the same name later shows that only
    // active departments block a name.
    addRows(u"department", { { { u"identitydeptno", u"8" }, { u"deptdescription", u"Bakery" }, { u"isActive", u"N" } } });
    App_ItemInventory dialog;
    std::vector<std::string> categories;
    std::vector<std::string> taxCodes;
    std::vector<std::string> treeAfter;
    // A step that opens a prompt or the editor ends there, and the following step finds that
    // window open and works in it. Merging two such steps would look for the window too early.
    runDialog(dialog, {
                          [&] {
                              // A new dialog has the last item added selected: an item.
                              dialog.getAddItemButton().fireAction();
                              dialog.getAddDepartmentButton().fireAction();
                          },
                          [&] {
                              auto* prompt = openWindow<vokGetStringDialog>();
                              ASSERT_NE(prompt, nullptr) << "the name is asked for";
                              // Lottery is the name of active department 2, so this entry ends in
                              // the duplicate name box and adds nothing.
                              prompt->getField().setText(u"Lottery");
                              m_driver.pressKey(plat::VK_RETURN);
                          },
                          [&] { dialog.getAddDepartmentButton().fireAction(); },
                          [&] {
                              auto* prompt = openWindow<vokGetStringDialog>();
                              ASSERT_NE(prompt, nullptr);
                              prompt->getField().setText(u"Bakery");
                              m_driver.pressKey(plat::VK_RETURN);
                          },
                          [&] {
                              // The new department is selected: an item goes under it.
                              dialog.getAddItemButton().fireAction();
                          },
                          [&] {
                              auto* editor = openWindow<App_ItemSetup>();
                              ASSERT_NE(editor, nullptr) << "the item editor is open";
                              // Reads more slots than there should be entries and skips the empty
                              // ones. A second category, such as the SERVICE one, would therefore
                              // show up in the comparison below.
                              for (int i = 0; i < 5; ++i) {
                                  if (const auto* entry = editor->getCategoryChoice().getItem(i))
                                      categories.push_back(utf8(entry->text));
                                  if (const auto* entry = editor->getTaxCodeChoice().getItem(i))
                                      taxCodes.push_back(utf8(entry->text));
                              }
                              // Each OK stops at the first check that fails and leaves the editor
                              // open. Filling in one field between two presses walks through the
                              // checks in order: barcode, name, price, then a barcode already in
                              // use, which 111 is. The expected list of boxes depends on this
                              // order.
                              editor->getOkButton().fireAction();
                              editor->getSkuField().setText(u"111");
                              editor->getOkButton().fireAction();
                              editor->getNameField().setText(u"Bagel");
                              editor->getOkButton().fireAction();
                              editor->getUnitPriceField().setText(u"3");
                              editor->getOkButton().fireAction();
                              // A barcode that no item has yet, so the last OK gets past all the
                              // checks and adds the item.
                              editor->getSkuField().setText(u"222");
                              (void)editor->getCategoryChoice().selectText(u"Snacks");
                              press(editor->getOkButton());
                          },
                          [&] { treeAfter = groupItemRows(dialog.getTree()); },
                      });
    EXPECT_EQ(categories, (std::vector<std::string> { "Snacks" })) << "stock categories, names trimmed";
    EXPECT_EQ(taxCodes, (std::vector<std::string> { "State" }));
    EXPECT_EQ(boxes(),
        (std::vector<std::string> {
            "Invalid selection: You must select a department under which you would like to add a new item.",
            "Duplicate department name: Department name already exists", "Error: Please enter a Barcode(SKU)",
            "Error: Please enter a product name", "Error: Please enter the product unit price",
            "Error: The Barcode(SKU) you have entered is already used for another item, please enter a different "
            "one." }));
    Rows bakery = departments();
    // Three seeded departments, the inactive Bakery with number 8, and the new one. Sorted as
    // text, 21 stands third, hence index 2 below.
    ASSERT_EQ(bakery.size(), 5u);
    EXPECT_EQ(bakery[2], (std::vector<std::string> { "21", "Bakery", "", "" }))
        << "a name only an inactive department has is taken, under the counter's next number";
    std::string number = bakery[2][0];
    ASSERT_FALSE(treeAfter.empty());
    // Finds the row by its description, because the item's number is drawn while the editor runs
    // and is not known beforehand.
    Rows added = rows(u"inventory",
        { u"identityitemno", u"identitydeptno", u"identitycategoryno", u"scancode", u"itemdescription",
            u"identitysalestaxno", u"unitprice", u"currentinventory", u"picturefilename", u"isService", u"taxable",
            u"groupitem", u"commissionable", u"allowModifiers", u"isActive" },
        u"itemdescription", u"Bagel");
    ASSERT_EQ(added.size(), 1u);
    const std::string& item = added[0][0];
    // Number and picture name are built from the value just read: item 50 would have item50.bmp.
    // The price is stored as typed, "3" and not "3.00", and the quantity left blank stays empty
    // instead of becoming 0.
    EXPECT_EQ(added[0],
        (std::vector<std::string> { item, number, "1", "222", "Bagel", "", "3", "", "item" + item + ".bmp", "N", "Y", "N",
            "N", "N", "Y" }));
    EXPECT_EQ(treeAfter.back(), item + " Bagel||3|0.00") << "the new item stands under its department";
    EXPECT_EQ(treeAfter[treeAfter.size() - 2], number + " Bakery|||");
}

TEST_P(App_ItemInventoryTest, ADepartmentGoesOnlyOnceItsItemsAreGoneAndDeletionsKeepTheRows)
{
    addStock();
    App_ItemInventory dialog;
    std::vector<std::string> tree;
    runDialog(dialog, {
                          [&] { pressRow(dialog.getTree(), rowOf(dialog.getTree(), u"1")); },
                          [&] {
                              // Department 1 still holds items 10 and 11, so this is refused with
                              // a message and no question is asked. No answer is queued for that
                              // reason.
                              dialog.getDeleteButton().fireAction();
                              pressRow(dialog.getTree(), rowOf(dialog.getTree(), u"10"));
                          },
                          [&] {
                              // The answer has to be queued before the button fires, since the
                              // question is asked and answered inside that call. After No the row
                              // is still there and still selected, so the second Delete asks about
                              // the same item.
                              m_boxes.pushAnswer(plat::IDNO);
                              dialog.getDeleteButton().fireAction();
                              m_boxes.pushAnswer(plat::IDYES);
                              dialog.getDeleteButton().fireAction();
                              // The row is looked up again by key, because deleting item 10 moves
                              // item 11 from row 2 to row 1.
                              pressRow(dialog.getTree(), rowOf(dialog.getTree(), u"11"));
                          },
                          [&] {
                              m_boxes.pushAnswer(plat::IDYES);
                              dialog.getDeleteButton().fireAction();
                              // With both items gone department 1 has no children left, so the
                              // next Delete asks for confirmation where the first one was refused.
                              pressRow(dialog.getTree(), rowOf(dialog.getTree(), u"1"));
                          },
                          [&] {
                              m_boxes.pushAnswer(plat::IDYES);
                              dialog.getDeleteButton().fireAction();
                              tree = groupItemRows(dialog.getTree());
                              press(dialog.getCancelButton());
                          },
                      });
    EXPECT_EQ(tree, (std::vector<std::string> { "2 Lottery|||" }));
    EXPECT_EQ(boxes(),
        (std::vector<std::string> {
            "Invalid selection for deletion: Selected department has child items associated with it. You may not "
            "delete a department until it has no child items.",
            "Confirm Deletion: Are you sure you want to delete the selected item from inventory?",
            "Confirm Deletion: Are you sure you want to delete the selected item from inventory?",
            "Confirm Deletion: Are you sure you want to delete the selected item from inventory?",
            "Confirm Deletion: Are you sure you want to delete the selected department from inventory?\nIf you choose "
            "YES, the department will be immediately deleted permanently." }));
    // Deleting only turns isActive to N. Price and quantity keep their stored text, 1.5 and 3,
    // because Save was never pressed.
    EXPECT_EQ(items(),
        (Rows { { "10", "1.5", "3", "N" }, { "11", "", "", "N" }, { "12", "", "", "N" }, { "13", "", "", "Y" } }))
        << "Cancel does not undo a deletion";
    EXPECT_EQ(departments(),
        (Rows { { "1", "Grocery", "", "N" }, { "2", "Lottery", "", "Y" }, { "3", "Old", "", "N" } }));
}

// Each case types one bad value next to a good one and expects a single box naming the field, a
// dialog that stays open and unchanged tables.
TEST_P(App_ItemInventoryTest, ValuesTheColumnsCannotHoldAreRefusedByFieldAndNothingIsWritten)
{
    struct Case {
        const char* name;
        bool isDepartment;
        const char16_t* key;
        const char16_t* column;
        const char16_t* typed;
        std::string field;
    };
    // The field name in the message joins the column and the row's description, as in "Quantity of
    // Chips", so the user can find the cell.
    const Case cases[] = {
        { "letters in a quantity", false, u"10", u"Quantity", u"12abc", "Quantity of Chips" },
        { "a quantity past what a count holds", false, u"10", u"Quantity", u"99999999999", "Quantity of Chips" },
        { "a price longer than its column", false, u"11", u"UnitPrice", u"12345678901234567", "Unit Price of Soda" },
        { "a department amount longer than its column", true, u"2", u"Amount", u"12345678901234567",
            "Amount of Lottery" },
    };
    addStock();
    // Taken once before the loop. Since no case may write anything, the same copies hold for all
    // of them.
    const Rows storedItems = items();
    const Rows storedDepartments = departments();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        App_ItemInventory dialog;
        bool open = false;
        runDialog(dialog, { [&] {
            vokGroupItemControl& tree = dialog.getTree();
            // A valid change beside the bad one. If Save wrote rows before it had checked all of
            // them, item 10 would end up with the price 2.25.
            tree.setItemValue(u"10", u"UnitPrice", u"2.25");
            if (c.isDepartment)
                tree.setGroupValue(c.key, c.column, c.typed);
            else
                tree.setItemValue(c.key, c.column, c.typed);
            dialog.getSaveButton().fireAction();
            // Has to be read before Cancel is pressed, as that closes the dialog too and would
            // hide whether Save had kept it open.
            open = !dialog.isClosed();
            press(dialog.getCancelButton());
        } });
        EXPECT_TRUE(open);
        std::vector<std::string> shown = boxes();
        ASSERT_EQ(shown.size(), 1u);
        // rfind with position 0 matches at the start only, so this is a prefix test. The rest of
        // the text differs with the kind of column.
        EXPECT_EQ(shown[0].rfind("Invalid entry: The field \"" + c.field + "\" takes", 0), 0u) << shown[0];
        EXPECT_EQ(items(), storedItems) << "nothing is written, the other rows' changes neither";
        EXPECT_EQ(departments(), storedDepartments);
    }
}

TEST_P(App_ItemInventoryTest, FailedWritesShowTheErrorAndKeepTheTree)
{
    addStock();
    App_ItemInventory dialog;
    std::vector<std::string> kept;
    bool open = false;
    runDialog(dialog, {
                          [&] { pressRow(dialog.getTree(), rowOf(dialog.getTree(), u"11")); },
                          [&] {
                              dialog.getTree().setItemValue(u"10", u"Quantity", u"9");
                              dialog.getTree().setGroupValue(u"2", u"Amount", u"4");
                              {
                                  // Writes to the table fail for as long as this object lives. The
                                  // braces end it before the next one starts, so just one table
                                  // fails at a time.
                                  FailingWrites failing(*m_db, "department");
                                  dialog.getSaveButton().fireAction();
                                  open = !dialog.isClosed();
                              }
                              {
                                  FailingWrites failing(*m_db, "inventory");
                                  // The question before the deletion is still asked, which is why
                                  // three boxes are expected at the end: the save error, this
                                  // question and the deletion error.
                                  m_boxes.pushAnswer(plat::IDYES);
                                  dialog.getDeleteButton().fireAction();
                              }
                              kept = groupItemRows(dialog.getTree());
                              EXPECT_EQ(items()[1], (std::vector<std::string> { "11", "", "", "Y" }));
                              // Checked on Postgres only: when the departments fail, item 10 must
                              // still have its old quantity of 3 and not the 9 typed into the
                              // tree.
                              if (m_db->engine() == Engine::Postgres) {
                                  EXPECT_EQ(items()[0], (std::vector<std::string> { "10", "1.5", "3", "Y" }))
                                      << "the items go back with the departments";
                              }
                              // Nothing is typed again. This Save works from the values the tree
                              // has kept, now that writes succeed, and the final checks find 9 and
                              // 4.00 stored.
                              press(dialog.getSaveButton());
                          },
                      });
    EXPECT_TRUE(open);
    // The tree shows the edits although they were not stored: 9 x 1.5 = 13.50. Item 11 is still
    // listed because its deletion failed.
    EXPECT_EQ(kept,
        (std::vector<std::string> { "1 Grocery|||", "10 Chips|9|1.5|13.50", "11 Soda|||0.00", "2 Lottery|||4" }));
    std::vector<std::string> shown = boxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].rfind("Database error: Error saving changes\n\n", 0), 0u) << shown[0];
    EXPECT_EQ(shown[2].rfind("Database error: Error deleting the selection\n\n", 0), 0u) << shown[2];
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_EQ(items()[0], (std::vector<std::string> { "10", "1.50", "9", "Y" }));
    EXPECT_EQ(departments()[1], (std::vector<std::string> { "2", "Lottery", "4.00", "Y" }));
}

TEST_P(App_ItemInventoryTest, TheItemEditorWritesNothingWhenCancelledOrWhenNoNumberCanBeDrawn)
{
    addStock();
    // The quantity is left unset on purpose; the last check expects it to be stored empty.
    NewStoreItem item;
    item.departmentNo = u"2";
    item.sku = u"333";
    item.name = u"Scratch card";
    item.unitPrice = u"5";
    {
        App_ItemSetup editor;
        vokString number = u"unchanged";
        vokString sku;
        vokString name;
        vokString tax;
        vokString category;
        vokString price;
        vokString quantity;
        // The steps must be registered before addNewItem is called, because that call returns only
        // after the editor has been closed.
        inNextDialog({ [&] {
            editor.getSkuField().setText(u"444");
            editor.getCancelButton().fireAction();
        } });
        // Cancel gives 0 and leaves the caller's number as it was, so the caller has to look at
        // the result before using the number.
        EXPECT_EQ(editor.addNewItem(nullptr, u"2", number, sku, name, tax, category, price, quantity), 0);
        EXPECT_EQ(utf8(number), "unchanged");
    }
    EXPECT_EQ(items().size(), 4u);
    vokString number;
    {
        // Drawing a number updates the counter in identitykeys. When that fails, the item must not
        // be inserted, as it would have no number of its own.
        FailingWrites failing(*m_db, "identitykeys");
        EXPECT_EQ(addStoreItem(&database(), item, number), NewItemOutcome::NoNumber);
    }
    EXPECT_EQ(items().size(), 4u);
    // The same item goes in once the counter can be written, which shows that the earlier refusal
    // came from the counter and not from the item's data. The number filled in here is then used
    // to find the row.
    EXPECT_EQ(addStoreItem(&database(), item, number), NewItemOutcome::Added);
    EXPECT_EQ(rows(u"inventory", { u"identitydeptno", u"currentinventory" }, u"identityitemno", number.getBuffer()),
        (Rows { { "2", "" } }));
}

TEST_P(App_ItemInventoryTest, TheItemEditorRefusesASkuOrNameLongerThanItsColumn)
{
    addStock();
    // Exactly as long as the barcode column allows, so it can be stored whole as the barcode of
    // item 14.
    const std::u16string sku(30, u'7');
    addRows(u"inventory",
        { { { u"identityitemno", u"14" }, { u"identitydeptno", u"2" }, { u"itemdescription", u"Long code" },
            { u"scancode", sku }, { u"isActive", u"Y" } } });
    struct Case {
        const char* name;
        std::u16string sku;
        std::u16string productName;
        std::string refused;
    };
    // The first barcode has 32 characters. Cut down to 30 it would equal the one of item 14, so
    // the length has to be checked before the search for duplicates; the single expected box
    // proves that order. The name is 41 characters long, one more than allowed.
    const Case cases[] = {
        { "a SKU whose first 30 characters are another item's", sku + u"12", u"Card",
            "Invalid entry: The field \"Product SKU\" takes a text of at most 30 characters." },
        { "a name past 40 characters", u"555", std::u16string(41, u'n'),
            "Invalid entry: The field \"Product Name\" takes a text of at most 40 characters." },
    };
    const Rows stored = items();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        App_ItemSetup editor;
        vokString number = u"unchanged";
        vokString outSku, outName, tax, category, price, quantity;
        inNextDialog({ [&] {
            editor.getSkuField().setText(c.sku.c_str());
            editor.getNameField().setText(c.productName.c_str());
            editor.getUnitPriceField().setText(u"5");
            editor.getOkButton().fireAction();
            // A refused OK leaves the editor open. Without this Cancel addNewItem would not
            // return.
            editor.getCancelButton().fireAction();
        } });
        EXPECT_EQ(editor.addNewItem(nullptr, u"2", number, outSku, outName, tax, category, price, quantity), 0);
        EXPECT_EQ(boxes(), (std::vector<std::string> { c.refused }));
        EXPECT_EQ(items(), stored) << "no item is added";
    }
}

// The item editor's figures typed key by key: a quantity keeps its sign and is stored as typed;
// a price or quantity the item cannot hold is named and no item is added.
TEST_P(App_ItemInventoryTest, TheItemEditorTakesTypedFiguresAsTypedOrNamesThem)
{
    addStock();
    const std::string price = "Invalid entry: The field \"Unit Price\" takes an amount of money from 0.00 to 999999999.99, "
                              "with at most two decimals.";
    const std::string quantity = "Invalid entry: The field \"Quantity on-hand\" takes a quantity from -999999 to 999999, "
                                 "with at most three decimals.";
    struct Case {
        std::u16string price;
        std::u16string quantity;
        std::string box; // empty: added
    };
    // The prices fail on the sign and on a third decimal, the quantities on their size and on a
    // second point. -500 lies within -999999 to 999999 and is accepted. That case must stay last:
    // it stores barcode 555, and the cases before it expect no item with that barcode.
    const Case cases[] = {
        { u"-1.99", u"5", price },
        { u"1.999", u"5", price },
        { u"2.50", u"12345678901234567890", quantity },
        { u"2.50", u"1.2.3", quantity },
        { u"2.50", u"-500", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.price.c_str()).toUtf8() + " " + vokString(c.quantity.c_str()).toUtf8());
        m_boxes.clear();
        App_ItemSetup editor;
        vokString number;
        vokString outSku, outName, tax, category, outPrice, outQuantity;
        inNextDialog({ [&] {
                          editor.getSkuField().setText(u"555");
                          editor.getNameField().setText(u"Card");
                          typeInto(m_driver, editor.getUnitPriceField(), c.price);
                          typeInto(m_driver, editor.getQuantityField(), c.quantity);
                      },
            [&] {
                editor.getOkButton().fireAction();
                // An accepted item closes the editor by itself, so Cancel is needed only after a
                // refusal.
                if (!editor.isClosed())
                    editor.getCancelButton().fireAction();
            } });
        int added = editor.addNewItem(nullptr, u"2", number, outSku, outName, tax, category, outPrice, outQuantity);
        if (c.box.empty()) {
            EXPECT_EQ(added, 1);
            EXPECT_TRUE(boxes().empty()) << boxes().front();
            // Searched by barcode, which also proves that exactly one item was added.
            EXPECT_EQ(rows(u"inventory", { u"unitprice", u"currentinventory" }, u"scancode", u"555"),
                (Rows { { "2.50", "-500" } }))
                << "the quantity is stored with its sign";
        } else {
            EXPECT_EQ(added, 0);
            EXPECT_EQ(boxes(), (std::vector<std::string> { c.box }));
            EXPECT_TRUE(rows(u"inventory", { u"unitprice" }, u"scancode", u"555").empty()) << "no item is added";
        }
    }
}

TEST_P(App_ItemInventoryTest, ADepartmentNameLongerThanItsColumnIsRefusedBeforeTheCheckForOneInUse)
{
    addStock();
    // Fills the 40 characters of the column. The name typed later is this one plus " shop", 45
    // characters, which would match department 7 if it were cut to fit.
    const std::u16string name(40, u'G');
    addRows(u"department", { { { u"identitydeptno", u"7" }, { u"deptdescription", name }, { u"isActive", u"Y" } } });
    const Rows stored = departments();
    App_ItemInventory dialog;
    // Read after the dialog is built, so it includes department 7 and can be compared directly
    // with the tree after the refusal.
    const std::vector<std::string> treeBefore = groupItemRows(dialog.getTree());
    std::vector<std::string> tree;
    runDialog(dialog, {
                          [&] { dialog.getAddDepartmentButton().fireAction(); },
                          [&] {
                              auto* prompt = openWindow<vokGetStringDialog>();
                              ASSERT_NE(prompt, nullptr);
                              prompt->getField().setText((name + u" shop").c_str());
                              m_driver.pressKey(plat::VK_RETURN);
                          },
                          [&] {
                              tree = groupItemRows(dialog.getTree());
                              press(dialog.getCancelButton());
                          },
                      });
    // Only the length message may appear. The duplicate name box here would mean that the name had
    // been shortened before it was checked.
    EXPECT_EQ(boxes(),
        (std::vector<std::string> {
            "Invalid entry: The field \"Department Name\" takes a text of at most 40 characters." }));
    EXPECT_EQ(departments(), stored) << "no second department of that name";
    EXPECT_EQ(tree, treeBefore);
}

// GoogleTest runs the TEST_P bodies only for suites that are instantiated with parameters, so the
// fixture has to be named here for the tests above to run.
STATION_ENGINES(App_ItemInventoryTest);

}
