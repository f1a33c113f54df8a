/*
 * Checks how language settings are loaded, edited and saved, and how the text direction changes
 * drawing. The settings live in a database row, the translations in a dictionary file, and both
 * are mirrored in global objects that translate() and isRightToLeft() read. The fixture prepares
 * an empty table and a two-word file; its tests change the global record or drive the dialog with
 * queued clicks, then read the table and file back. The last two tests use no fixture and draw
 * straight on a surface under each direction. Because the globals outlive a test, they are reset
 * around it.
 */
#include "reports/vokLanguageSettings.h"

#include "framework/DictionaryTestSupport.h"
#include "framework/DrawingTestSupport.h"
#include "framework/FileHelpers.h"
#include "framework/vokLanguageDictionary.h"
#include "framework/vokLanguageSettingsRecord.h"
#include "platform/MessageBox.h"
#include "platform/UserInternal.h"
#include "reports/ReportsTestSupport.h"
#include "widgets/WidgetTestSupport.h"
#include "widgets/vokTextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Has no trailing backslash on purpose: the tests pass the folder with and without one, and both
// forms must reach the same file.
const vokString kFolder(u"c:\\vokgas\\languagetest");
const vokString kFile(u"c:\\vokgas\\languagetest\\vokDictionary.dat");

// Writes the dictionary file from key and translation pairs, 400 bytes each.
void writeDictionary(std::initializer_list<std::pair<std::u16string, std::u16string>> entries)
{
    // The records are joined in the order given, with no header and no sorting, so the rows' key
    // order seen in the dialog cannot come from this file.
    std::vector<unsigned char> bytes;
    for (const auto& [key, translation] : entries) {
        std::vector<unsigned char> record = dictionary_test::record(key, translation);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    // The folder must exist before the file can be created in it. A failed ASSERT leaves this
    // helper only; the calling test carries on.
    ASSERT_EQ(createDirectoryPath(kFolder), 1);
    plat::HANDLE handle;
    ASSERT_EQ(createFile(&handle, kFile, 0), 1);
    ASSERT_EQ(writeFile(handle, bytes.data(), static_cast<int>(bytes.size())), 1);
    EXPECT_EQ(closeFile(handle), 1);
}

// The translation the dictionary file holds for a key, read afresh.
vokString storedTranslation(const char16_t* key)
{
    // A separate dictionary object keeps the answer independent of the global one, which could
    // hold a translation that never reached the disk. The lookup result is ignored, so a key that
    // is not in the file shows up as an empty text.
    vokLanguageDictionary fresh;
    EXPECT_EQ(fresh.load(kFile), 1);
    vokString translation;
    (void)fresh.lookup(key, translation);
    return translation;
}

// Fixture for the tests that need the table, the dictionary file and the widget driver. Each test
// starts with an empty settings table and the words LBL_Save and LBL_Cancel.
class LanguageSettingsTest : public WidgetTest {
protected:
    void SetUp() override
    {
        // The record is global, so a direction or name left by an earlier test would otherwise
        // show through here.
        languageSettings() = vokLanguageSettingsRecord();
        database.addTable(u"language_settings", { u"language_name", u"is_right_to_left", u"date_format" });
        writeDictionary({ { u"LBL_Save", u"Guardar" }, { u"LBL_Cancel", u"Cancelar" } });
    }
    void TearDown() override
    {
        // The global record and dictionary are emptied before the base class tears down, so later
        // tests do not inherit this test's direction or words.
        languageSettings() = vokLanguageSettingsRecord();
        languageDictionary().removeAll();
        WidgetTest::TearDown();
    }
    // The stored settings row as name, direction and date format; empty when there is none.
    std::vector<vokString> storedRow()
    {
        // Reads through a recordset of its own, not through the global record. A table that cannot
        // be opened and a table without rows both give an empty vector; otherwise it has three
        // values, indexed in the column order below.
        int id = 0;
        EXPECT_EQ(database.db.CreateRecordset(&id), 1);
        std::vector<vokString> row;
        if (database.db.RecordsetOpen(id, u"language_settings") == 1 && database.db.RecordsetMoveFirst(id) == 1) {
            for (const char16_t* column : { u"language_name", u"is_right_to_left", u"date_format" }) {
                vokString value;
                (void)database.db.RecordsetGetFieldValue(id, column, &value);
                row.push_back(value);
            }
        }
        (void)database.db.RecordsetClose(id);
        return row;
    }
    void clickButton(vokLanguageSettings& dialog, vokButton& button)
    {
        // Five pixels in from the button's top left corner lands inside the button; at() turns
        // that dialog position into the point the driver clicks.
        plat::POINT p = at(dialog, button.getX() + 5, button.getY() + 5);
        m_driver.click(p.x, p.y);
    }

    ApplicationDatabase database;
};

TEST_F(LanguageSettingsTest, AnEmptyTableLeavesTheRecordEmptyAndTheFirstSaveAddsTheRow)
{
    // Loading succeeds although the table has no row: the direction stays empty, which counts as
    // left to right.
    EXPECT_EQ(loadLanguageSettings(kFolder), 1);
    EXPECT_EQ(languageSettings().is_right_to_left.length(), 0);
    EXPECT_FALSE(isRightToLeft());
    EXPECT_EQ(translate(u"LBL_Save").toUtf8(), "Guardar") << "the dictionary is loaded from the folder";

    languageSettings().is_right_to_left = u"N";
    languageSettings().date_format = u"MM/DD/YYYY";
    // No row exists yet, so this save has to insert one; the language name is still empty and is
    // stored that way.
    saveLanguageSettings(vokString());
    std::vector<vokString> row = storedRow();
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].length(), 0);
    EXPECT_EQ(row[1].toUtf8(), "N");
    EXPECT_EQ(row[2].toUtf8(), "MM/DD/YYYY");

    languageSettings().language_name = u"Spanish";
    saveLanguageSettings(vokString());
    // Clearing the record first proves that the name below comes from the table and not from
    // memory.
    languageSettings() = vokLanguageSettingsRecord();
    (void)loadLanguageSettings(kFolder);
    EXPECT_EQ(languageSettings().language_name.toUtf8(), "Spanish") << "the one row is rewritten";
}

TEST_F(LanguageSettingsTest, ASmallYReadsAsRightToLeftAndAFailedLoadKeepsTheRecord)
{
    database.addRows(u"language_settings",
        { { { u"language_name", u"Hebrew" }, { u"is_right_to_left", u"y" }, { u"date_format", u"DD/MM/YYYY" } } });
    (void)loadLanguageSettings(kFolder + vokString(u"\\"));
    EXPECT_TRUE(isRightToLeft());
    EXPECT_EQ(languageSettings().date_format.toUtf8(), "DD/MM/YYYY");

    // Without a database neither the load nor the save may touch the record, so Hebrew and right
    // to left must survive both calls.
    theApplication.setDatabase(nullptr);
    (void)loadLanguageSettings(kFolder);
    saveLanguageSettings(vokString());
    EXPECT_EQ(languageSettings().language_name.toUtf8(), "Hebrew");
    EXPECT_TRUE(isRightToLeft());
    // Puts the fixture's database back, since the application was left with none.
    theApplication.setDatabase(&database.db);
}

// A save whose last value the row cannot take (here a table without that column) leaves the row
// as it was, not half changed.
TEST_F(LanguageSettingsTest, ASaveThatCannotWriteEveryValueLeavesTheRowAsItWas)
{
    // Constructing this second database makes it the one the application uses, so the save and
    // load below go to it and not to the fixture's.
    ApplicationDatabase older;
    older.addTable(u"language_settings", { u"language_name", u"is_right_to_left" });
    older.addRows(u"language_settings", { { { u"language_name", u"Hebrew" }, { u"is_right_to_left", u"Y" } } });
    languageSettings().language_name = u"Spanish";
    languageSettings().is_right_to_left = u"N";
    languageSettings().date_format = u"MM/DD/YYYY";
    // The table has no date_format column, so that value cannot be written. The name and direction
    // could be, yet the reload below must still find Hebrew and Y.
    EXPECT_FALSE(saveLanguageSettings(vokString()));
    languageSettings() = vokLanguageSettingsRecord();
    (void)loadLanguageSettings(kFolder);
    EXPECT_EQ(languageSettings().language_name.toUtf8(), "Hebrew");
    EXPECT_TRUE(isRightToLeft());

    // Back on the fixture's database, whose table has all three columns but no row, the same kind
    // of save succeeds and adds the row.
    theApplication.setDatabase(&database.db);
    languageSettings().language_name = u"Spanish";
    EXPECT_TRUE(saveLanguageSettings(vokString()));
    EXPECT_EQ(storedRow()[0].toUtf8(), "Spanish");
}

TEST_F(LanguageSettingsTest, TheDialogListsTheWordsAndSaveStoresEditedTranslationsAndLeftToRight)
{
    database.addRows(u"language_settings", { { { u"language_name", u"Spanish" }, { u"is_right_to_left", u"Y" } } });
    // The folder is given with spaces around it and no final backslash; the dialog trims it and
    // appends the backslash.
    vokLanguageSettings dialog(u"  c:\\vokgas\\languagetest ");
    EXPECT_EQ(dialog.getFolder().toUtf8(), "c:\\vokgas\\languagetest\\");
    EXPECT_TRUE(isRightToLeft()) << "the constructor reloads the stored row";
    // The steps are queued before runModal because that call does not return until the dialog
    // closes; they run while it is open.
    m_driver.whenIdle([&] {
        vokTable& grid = dialog.getWordGrid();
        int count = 0;
        ASSERT_EQ(grid.getRowCount(count), 1);
        ASSERT_EQ(count, 2);
        vokString key;
        vokString translation;
        ASSERT_EQ(grid.getCellValue(0, u"englishlabel", key), 1);
        EXPECT_EQ(key.toUtf8(), "LBL_Cancel") << "rows come in key order";
        ASSERT_EQ(grid.getCellValue(1, u"foreignlabel", translation), 1);
        EXPECT_EQ(translation.toUtf8(), "Guardar");
        EXPECT_EQ(dialog.getDirection().getSelectedValue(), 1002);
        // Row 0 is LBL_Cancel and row 1 is LBL_Save. The blank text must not erase Cancelar, while
        // Salvar must replace Guardar.
        ASSERT_EQ(grid.setCellValue(0, u"foreignlabel", u"  "), 1);
        ASSERT_EQ(grid.setCellValue(1, u"foreignlabel", u"Salvar"), 1);
        clickButton(dialog, dialog.getSaveButton());
    });
    EXPECT_EQ(dialog.runModal(nullptr), 1);
    EXPECT_EQ(dialog.isClosed(), 1);
    EXPECT_EQ(translate(u"LBL_Save").toUtf8(), "Salvar");
    EXPECT_EQ(storedTranslation(u"LBL_Save").toUtf8(), "Salvar");
    EXPECT_EQ(storedTranslation(u"LBL_Cancel").toUtf8(), "Cancelar") << "a blanked translation is kept";
    std::vector<vokString> row = storedRow();
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].toUtf8(), "Spanish");
    EXPECT_EQ(row[1].toUtf8(), "N") << "saving always stores left to right";
    // The row was added without a date format, so this value was filled in on the way through the
    // dialog.
    EXPECT_EQ(row[2].toUtf8(), "MM/DD/YYYY");
}

TEST_F(LanguageSettingsTest, CancelAfterAddingAWordKeepsItInTheFileAndTheTableUnchanged)
{
    vokLanguageSettings dialog(kFolder);
    m_driver.whenIdle([&] {
        // addWord writes the pair to the file at once, so Cancel does not take it back. The grid
        // goes from two rows to three.
        dialog.addWord(u"LBL_Print", u"Imprimir");
        int count = 0;
        (void)dialog.getWordGrid().getRowCount(count);
        EXPECT_EQ(count, 3);
        clickButton(dialog, dialog.getCancelButton());
    });
    EXPECT_EQ(dialog.runModal(nullptr), 1);
    EXPECT_EQ(dialog.isClosed(), 1);
    EXPECT_EQ(storedTranslation(u"LBL_Print").toUtf8(), "Imprimir");
    EXPECT_TRUE(storedRow().empty()) << "cancel saves no settings";
}

TEST_F(LanguageSettingsTest, TextsLongerThanTheFileHoldsAreRefusedByNameAndNothingIsWritten)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver installedBoxes(boxes);
    // The two lengths sit on either side of the limit: 100 characters must be refused, 99
    // accepted.
    const std::u16string tooLong(100, u'x');
    const std::u16string longest(99, u'y');
    vokLanguageSettings dialog(kFolder);
    m_driver.whenIdle([&] {
        // Three refusals follow in order: a key of 4 + 100 = 104 characters, a translation of 100,
        // and on Save an overlong cell in the LBL_Save row. They give the messages english,
        // foreign, foreign compared below.
        dialog.addWord((u"LBL_" + tooLong).c_str(), u"Largo");
        dialog.addWord(u"LBL_Long", tooLong.c_str());
        ASSERT_EQ(dialog.getWordGrid().setCellValue(1, u"foreignlabel", (u" " + tooLong).c_str()), 1);
        clickButton(dialog, dialog.getSaveButton());
    });
    // The refused save left the dialog open, so a second step can run in it. It adds a pair that
    // just fits and then closes the dialog with Cancel.
    m_driver.whenIdle([&] {
        EXPECT_FALSE(dialog.isClosed()) << "the dialog stays with the edits";
        int count = 0;
        (void)dialog.getWordGrid().getRowCount(count);
        EXPECT_EQ(count, 2) << "a refused word gets no row";
        dialog.addWord(u"LBL_Longest", longest.c_str());
        clickButton(dialog, dialog.getCancelButton());
    });
    EXPECT_EQ(dialog.runModal(nullptr), 1);
    std::vector<std::string> shown;
    for (const auto& box : boxes.asked())
        shown.push_back(vokString(box.text.c_str()).toUtf8());
    const std::string english = "The field \"English Label\" takes a text of at most 99 characters.";
    const std::string foreign = "The field \"Foreign Translation\" takes a text of at most 99 characters.";
    EXPECT_EQ(shown, (std::vector<std::string> { english, foreign, foreign }));
    // Adding LBL_Longest rewrote the file while the overlong cell was still in the grid, yet
    // Guardar is kept: adding a word does not carry unsaved grid edits along.
    EXPECT_EQ(storedTranslation(u"LBL_Save").toUtf8(), "Guardar");
    EXPECT_EQ(translate(u"LBL_Save").toUtf8(), "Guardar");
    EXPECT_EQ(storedTranslation(u"LBL_Long").length(), 0);
    EXPECT_EQ(storedTranslation(u"LBL_Longest").toUtf8(), vokString(longest.c_str()).toUtf8()) << "99 fit";
}

TEST_F(LanguageSettingsTest, AddWordStoresTheConfirmedPairAtOnce)
{
    vokLanguageSettings dialog(kFolder);
    // The text fields of the prompt that Add Word opens over the dialog.
    auto promptField = [&dialog](int index) -> vokTextField* {
        for (plat::HWND handle : plat::windowsInZOrder()) {
            // The window object is taken from the handle's user data. Handles without one are
            // passed over, as is the dialog itself, so the topmost remaining window is taken as
            // the prompt.
            auto* window = reinterpret_cast<vokWindow*>(plat::GetWindowLongW(handle, plat::GWL_USERDATA));
            if (!window || window == &dialog)
                continue;
            vokTablePanel* pane = window->getContentPane();
            // The index drops only when a text field is met, because the cast is tested first.
            // With index 1 the first field lowers it to 0 and the second is returned; labels and
            // buttons do not count.
            for (int i = 0; i < pane->getComponentCount(); ++i)
                if (auto* field = dynamic_cast<vokTextField*>(pane->getComponent(i)); field && index-- == 0)
                    return field;
            // The search ends at the first window that qualifies, so fields of windows further
            // down are never returned by mistake.
            return nullptr;
        }
        return nullptr;
    };
    auto typeInto = [&](int index, const std::u16string& text) {
        vokTextField* field = promptField(index);
        ASSERT_NE(field, nullptr);
        // The click moves the focus to the field, so the typed text goes there.
        m_driver.clickClient(field->getWindow()->getHandle(), field->getX() + 5, field->getY() + 5);
        m_driver.typeText(text);
    };
    // Each queued step relies on the one before: open the prompt, fill both fields, confirm with
    // Return, then check the grid and close the dialog.
    m_driver.whenIdle([&] { clickButton(dialog, dialog.getAddWordButton()); });
    m_driver.whenIdle([&] {
        typeInto(0, u"LBL_Exit");
        typeInto(1, u"Salir");
    });
    m_driver.whenIdle([&] { m_driver.pressKey(plat::VK_RETURN); });
    m_driver.whenIdle([&] {
        int count = 0;
        (void)dialog.getWordGrid().getRowCount(count);
        EXPECT_EQ(count, 3) << "the added word gets a row";
        // Leaving with Cancel shows that the pair reached the file through the prompt and not
        // through the dialog's Save.
        clickButton(dialog, dialog.getCancelButton());
    });
    EXPECT_EQ(dialog.runModal(nullptr), 1);
    // The prompt's fields may take capitals; the pair must be in the file before Save.
    EXPECT_EQ(storedTranslation(u"LBL_Exit").compare(u"Salir"), 0) << storedTranslation(u"LBL_Exit").toUtf8();
}

}

namespace {

// The columns holding non-white pixels of a drawn check box or radio button.
std::pair<int, int> inkColumns(drawing_test::Surface& surface, int width, int height)
{
    // Starting from an impossible range lets the first inked pixel set both ends. Ink in columns 3
    // to 12 gives {3, 12}; an all-white surface of width 200 gives {200, -1}, which fails the
    // checks in both directions.
    int left = width;
    int right = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (surface.pixel(x, y) != plat::RGB(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return { left, right };
}

TEST(RightToLeftTest, LabelledMarksMoveToTheRightEdgeWithTheLabelBeforeThem)
{
    // Runs the check box and the radio button under both directions; the small y also counts as
    // right to left here.
    for (int rightToLeft : { 0, 1 }) {
        SCOPED_TRACE(rightToLeft);
        languageSettings().is_right_to_left = rightToLeft ? u"y" : u"N";
        for (int radio : { 0, 1 }) {
            drawing_test::Surface mark(200, 16);
            (void)mark.graphics.setFont(u"Arial", 9, 0, 0, 0);
            // The rectangle is much wider than the mark and its one-letter label, so the two
            // layouts are easy to tell apart: ink within the first 40 columns, or ink reaching
            // both ends.
            vokRect rect(0, 0, 200, 16);
            if (radio)
                mark.graphics.drawRadioButton(&rect, u"I", 1, 1, 0, 0, 0, 0);
            else
                mark.graphics.drawCheckBox(&rect, u"I", 1, 1, 0, 0, 0, 0, 1);
            auto [left, right] = inkColumns(mark, 200, 16);
            if (rightToLeft) {
                EXPECT_GT(right, 190) << "the mark stands at the right edge";
                EXPECT_LT(left, 10) << "the label starts at the left edge";
            } else {
                EXPECT_EQ(left, 0) << "the mark is at the left edge";
                EXPECT_LT(right, 40) << "the label follows the mark";
            }
        }
    }
    // No fixture cleans up here, so the global direction is reset by hand.
    languageSettings() = vokLanguageSettingsRecord();
}

}

namespace {

TEST(RightToLeftTest, ARowOfRadioOptionsRunsFromTheRightEdgeLeftwards)
{
    for (int rightToLeft : { 0, 1 }) {
        SCOPED_TRACE(rightToLeft);
        languageSettings().is_right_to_left = rightToLeft ? u"Y" : u"N";
        // The group has no parent window in this test, so it is marked as shown by hand and drawn
        // straight on the surface.
        vokRadioButton group;
        group.setShownByParent(1);
        group.setAlignment(6);
        group.addOption(u"Cash", 1);
        group.addOption(u"Card", 2);
        drawing_test::Surface surface(300, 40);
        vokRect rect(0, 0, 300, 40);
        group.draw(&surface.graphics, &rect);
        // The second option, index 1, must have been laid out before its cell is compared.
        ASSERT_EQ(group.getLastShown(), 1);
        vokRect first = group.getOption(0)->cell;
        vokRect second = group.getOption(1)->cell;
        if (rightToLeft) {
            // The first cell must end at 299 - 23 = 276. The second lies to its left, with a gap
            // of one cell height plus 5: if the first began at 240 with height 16, the second
            // would end at 219.
            EXPECT_EQ(first.getRight(), 299 - 23);
            EXPECT_EQ(second.getRight(), first.x - first.height - 5);
        } else {
            // Left to right, the first cell starts at 22 and the second 5 pixels after the right
            // end of the first.
            EXPECT_EQ(first.x, 22);
            EXPECT_EQ(second.x, first.getRight() + 5);
        }
    }
    // Restores the empty record so the direction set in the loop does not reach later tests.
    languageSettings() = vokLanguageSettingsRecord();
}

}
