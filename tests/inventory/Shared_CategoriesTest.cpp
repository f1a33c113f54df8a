/*
 * Drives the category setup screen, its editor and its image assignment through their buttons,
 * then compares the grid, the message boxes and the stored rows. The fixture fills the categories
 * table and sets the number counter; run opens the screen for one category type, and edit queues
 * the answers for the next editor. Both queue their step first, because the windows are modal and
 * the step has to be waiting when they open. The tests cover which names are refused, when a
 * number is drawn, how long a name may be and where an assigned picture ends up.
 */
#include "inventory/Shared_Categories.h"

#include "InventoryTestSupport.h"
#include "inventory/Shared_Category.h"
#include "widgets/vokFileDialog.h"

#include <fstream>

namespace {

class CategoriesTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        // Without an open database the rows below cannot be added, so the fixture stops here and
        // leaves the decision to REQUIRE_DATABASE in each test.
        if (!m_database->ok())
            return;
        // The counter holds the last number drawn: starting from 11, the first category added gets
        // 12, the next 13.
        ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYCATEGORYNO", u"keyvalue", u"11"));
        // Number, type, name, active flag and reported-separately flag. Wire charges is the one
        // inactive category.
        const std::vector<std::vector<std::u16string>> categories {
            { u"1", u"BANK", u"Checking fees", u"Y", u"N" },
            { u"2", u"BANK", u"Wire charges", u"N", u"N" },
            { u"3", u"STOCK", u"Candy", u"Y", u"Y" },
            { u"4", u"PAIDOUT", u"Cleaning", u"Y", u"N" },
        };
        for (const auto& c : categories) {
            ASSERT_TRUE(addRow(db(), u"categories",
                { { u"identitycategoryno", c[0] }, { u"categorytype", c[1] }, { u"categoryname", c[2] }, { u"isActive", c[3] },
                    { u"reportedseparately", c[4] } }));
        }
    }

    // Runs the categories of a type with the step queued; answers what run answers.
    int run(const char16_t* title, const char16_t* type, std::function<void(Shared_Categories&)> step)
    {
        Shared_Categories categories;
        // Queued before run, which does not return until the screen is closed; the step must
        // therefore end by closing it.
        then<Shared_Categories>(std::move(step));
        return categories.run(nullptr, title, type);
    }
    // Queues what the next category editor gets typed and whether it is accepted.
    void edit(const char16_t* name, int separately, bool accept = true)
    {
        // Captures by value, since the editor opens after edit has returned. The name is copied as
        // a pointer only, so its text must live until then, as string literals do.
        then<Shared_Category>([=](Shared_Category& editor) {
            editor.getNameField().setText(name);
            editor.getReportSeparatelyBox().setChecked(separately);
            (accept ? editor.getOkButton() : editor.getCancelButton()).fireAction();
        });
    }
    // Names shown in the grid, sorted so that comparisons do not depend on row order.
    static std::vector<std::string> names(Shared_Categories& categories)
    {
        std::vector<std::string> listed;
        for (int row = 0; row < categories.getGrid().getRowCount(); ++row) {
            vokString name;
            (void)categories.getGrid().getCellValue(row, u"categoryname", name);
            listed.push_back(name.toUtf8());
        }
        return sorted(listed);
    }
};

TEST_P(CategoriesTest, EachTypeKeepsItsOwnActiveCategories)
{
    REQUIRE_DATABASE();
    int answer = run(u"Bank Transaction Categories Setup", u"BANK", [&](Shared_Categories& categories) {
        EXPECT_EQ(windowText(categories), "Bank Transaction Categories Setup");
        EXPECT_EQ(categories.getGrid().getTitle().toUtf8(), "Bank Transaction Categories Setup");
        EXPECT_EQ(names(categories), (std::vector<std::string> { "Checking fees" }));

        struct Case {
            const char* name;
            const char16_t* typed;
            int separately;
            const char* box; // empty: added
        };
        // The cases run in order on one open screen, so a name added by one is present for the
        // next. The two accepted ones draw 12 for Candy and 13 for Wire charges.
        const Case cases[] = {
            { "a name this type has", u"Checking fees", 0, "Warning: Category already exists" },
            { "a name only a stock category has", u"Candy", 1, "" },
            { "a name only an inactive category has", u"Wire charges", 0, "" },
            { "no name", u"  ", 0, "Warning: Please enter a category name" },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            m_boxes.clear();
            edit(c.typed, c.separately);
            categories.getButton(Shared_Categories::kAddCommand).fireAction();
            // An empty text means the name is accepted and no box may appear.
            if (*c.box)
                EXPECT_EQ(boxes(), (std::vector<std::string> { c.box }));
            else
                EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        }
        // The refused entries left no row behind, and the new Wire charges shows although the
        // inactive one of that name does not.
        EXPECT_EQ(names(categories), (std::vector<std::string> { "Candy", "Checking fees", "Wire charges" }));

        // Cancelling the editor adds nothing and draws no number.
        edit(u"Loans", 0, false);
        categories.getButton(Shared_Categories::kAddCommand).fireAction();
        // Still 11 plus the two categories added above.
        EXPECT_EQ(identityKey(u"IDENTITYCATEGORYNO"), "13");

        // Modify may take a name another category has.
        ASSERT_EQ(categories.getGrid().findRow(u"categoryname", u"Wire charges", 1), 1);
        // Renames category 13, so that two bank categories are now called Checking fees, and
        // switches its flag from N to Y.
        edit(u"Checking fees", 1);
        categories.getButton(Shared_Categories::kModifyCommand).fireAction();
        categories.getButton(Shared_Categories::kDoneCommand).fireAction();
    });
    EXPECT_EQ(answer, 0) << "Done answers 0";
    // The last field is empty for 12 and 13: adding on the screen leaves isActive unset, yet the
    // grid lists them. Inactive category 2 is untouched.
    EXPECT_EQ(sorted(rowsOf(u"categories", u"categorytype", u"BANK", { u"identitycategoryno", u"categoryname", u"reportedseparately", u"isActive" })),
        sorted({ "1|Checking fees|N|Y", "12|Candy|Y|", "13|Checking fees|Y|", "2|Wire charges|N|N" }));
    // The Candy added above went to BANK, so STOCK still has its single one.
    EXPECT_EQ(rowsOf(u"categories", u"categorytype", u"STOCK", { u"categoryname" }), (std::vector<std::string> { "Candy" }));

    answer = run(u"Payout Categories Setup", u"PAIDOUT", [](Shared_Categories& categories) {
        EXPECT_EQ(windowText(categories), "Payout Categories Setup");
        EXPECT_EQ(names(categories), (std::vector<std::string> { "Cleaning" }));
        categories.getButton(Shared_Categories::kOkCommand).fireAction();
    });
    EXPECT_EQ(answer, 1) << "OK answers 1";
}

TEST_P(CategoriesTest, ANameLongerThanItsColumnKeepsTheEditorOpenAndIsNeitherComparedNorStored)
{
    REQUIRE_DATABASE();
    // The name column takes 20 characters.
    const std::string refused = tooLongBox("Category Name", 20);
    // Typed into the editor, refused there with the editor still open, then the step ends it.
    auto refuse = [&](const char16_t* typed, const char16_t* next, bool accept) {
        // Copies typed, next and accept, which are parameters of refuse and gone by the time the
        // editor opens.
        then<Shared_Category>([=, this](Shared_Category& editor) {
            editor.getNameField().setText(typed);
            editor.getOkButton().fireAction();
            EXPECT_EQ(boxes(), (std::vector<std::string> { refused }));
            EXPECT_TRUE(editor.isShowing()) << "the editor stays with the entry";
            EXPECT_EQ(editor.getNameField().getText().toUtf8(), vokString(typed).toUtf8());
            // Cleared so that the caller's check afterwards sees only boxes raised after this
            // refusal.
            m_boxes.clear();
            editor.getNameField().setText(next);
            (accept ? editor.getOkButton() : editor.getCancelButton()).fireAction();
        });
    };
    (void)run(u"Bank Transaction Categories Setup", u"BANK", [&](Shared_Categories& categories) {
        // Exactly 20 characters, the longest name that is accepted.
        edit(u"Checking fees charge", 0);
        categories.getButton(Shared_Categories::kAddCommand).fireAction();
        EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());

        // Cut to its column the name would be the one just added.
        refuse(u"Checking fees charges", u"", false);
        categories.getButton(Shared_Categories::kAddCommand).fireAction();
        EXPECT_TRUE(boxes().empty()) << "no name in use is reported: " << testing::PrintToString(boxes());
        // 12 went to the 20-character name; the refused and cancelled entry left the counter
        // there.
        EXPECT_EQ(identityKey(u"IDENTITYCATEGORYNO"), "12") << "no number is drawn";

        ASSERT_EQ(categories.getGrid().findRow(u"categoryname", u"Checking fees", 1), 1);
        // The limit holds for Modify too: 21 characters with the exclamation mark are refused, the
        // 20 without it are saved.
        refuse(u"Checking fees, daily!", u"Checking fees, daily", true);
        categories.getButton(Shared_Categories::kModifyCommand).fireAction();
        EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
        categories.getButton(Shared_Categories::kDoneCommand).fireAction();
    });
    EXPECT_EQ(sorted(rowsOf(u"categories", u"categorytype", u"BANK", { u"identitycategoryno", u"categoryname" })),
        sorted({ "1|Checking fees, daily", "12|Checking fees charge", "2|Wire charges" }));
}

TEST_P(CategoriesTest, AssignImageStoresTheNameOfTheCopiedPicture)
{
    REQUIRE_DATABASE();
    theApplication.init(u"GASSTATION", u"c:\\vokgas", u"c:\\vokgas\\images");
    // Paths on drive c: are mapped to the folder c below the test root, so this is c:\pictures to
    // the application.
    std::filesystem::path pictures = testing_support::testRoot() / "c" / "pictures";
    std::filesystem::create_directories(pictures);
    // The temporary stream closes at the end of the statement, so the picture is fully written
    // before the dialog lists it.
    std::ofstream(pictures / "sweets.gif") << "GIF89a picture";
    vokFileBrowser().setFolder(u"c:\\pictures");
    run(u"Product Category Setup", u"STOCK", [&](Shared_Categories& categories) {
        ASSERT_EQ(categories.getGrid().findRow(u"categoryname", u"Candy", 1), 1);
        // The file dialog: a double click on the picture accepts it.
        m_driver.whenIdle([this] {
            auto* dialog = topWindow<vokFileDialog>();
            ASSERT_NE(dialog, nullptr);
            // The browser is found by type among the dialog's components; the cast gives null for
            // other kinds and the loop ends at the first match.
            vokFileBrowser* browser = nullptr;
            vokTablePanel* pane = dialog->getContentPane();
            for (int index = 0; index < pane->getComponentCount() && !browser; ++index)
                browser = dynamic_cast<vokFileBrowser*>(pane->getComponent(index));
            ASSERT_NE(browser, nullptr);
            for (const vokFileBrowser::BrowserEntry& entry : browser->getEntries()) {
                if (entry.name.toUtf8() == "sweets.gif") {
                    // Aims 30 pixels in from the entry's left edge and at half its height, so an
                    // entry at y 40 with height 20 is clicked at y 50.
                    plat::POINT point
                        = m_driver.toScreen(dialog->getHandle(), entry.rect.x + 30, entry.rect.y + entry.rect.height / 2);
                    m_driver.doubleClick(point.x, point.y);
                    // Leaves before the failure below, which closes the dialog itself so that a
                    // missing picture fails the test instead of leaving the dialog waiting.
                    return;
                }
            }
            ADD_FAILURE() << "the picture is not listed";
            (void)dialog->closeWindow();
        });
        categories.getButton(Shared_Categories::kAssignImageCommand).fireAction();
        categories.getButton(Shared_Categories::kDoneCommand).fireAction();
    });
    // The stored name is built from the category number and the picture's extension: category 3
    // and sweets.gif give category3.gif.
    EXPECT_EQ(rowsOf(u"categories", u"identitycategoryno", u"3", { u"picturefilename" }), (std::vector<std::string> { "category3.gif" }));
    EXPECT_TRUE(std::filesystem::exists(testing_support::testRoot() / "c" / "vokgas" / "images" / "category3.gif"));
}

INSTANTIATE_TEST_SUITE_P(Engines, CategoriesTest, testing::ValuesIn(allEngines()), engineName);

}
