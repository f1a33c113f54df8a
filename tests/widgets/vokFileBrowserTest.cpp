/*
 * Checks how a file browser lists folders, moves between them, selects files and scrolls its
 * columns, against real files under the test root that stand for drive c. Listing and going up are
 * tested on the object alone. Clicks, keys and scroll buttons run as steps in a dialog, where
 * entries are found by name and then by the rectangle layout gave them. Browsers share the folder
 * listed last, so a new one depends on what earlier ones did and a test sets its folder first.
 */
#include "FileBrowserTestSupport.h"
#include "WidgetTestSupport.h"

#include "widgets/vokFileBrowser.h"

using namespace plat;

namespace {

using Texts = std::vector<std::string>;

class FileBrowserTest : public WidgetTest {
protected:
    // The folder is made before every test, so a test may count its entries whichever tests ran
    // earlier.
    void SetUp() override { makeBrowseFolder(); }

    POINT entryPoint(vokFileBrowser& browser, const std::string& name)
    {
        // A missing name is reported without stopping, as a fatal check cannot be used in a
        // function that returns a value. The index then falls back to 0 to stay inside the list,
        // which always has an entry where this is used.
        int index = entryIndex(browser, name);
        EXPECT_GE(index, 0) << name;
        const vokRect& line = browser.getEntries()[index < 0 ? 0 : index].rect;
        return point(line.x + 30, line.y + line.height / 2);
    }
    void clickEntry(vokFileBrowser& browser, const std::string& name, unsigned modifier = HeadlessDriver::None)
    {
        // Whatever is neither None nor Control counts as Shift. The key is held down around the
        // click and released after it, so it does not reach the next one.
        UINT key = modifier == HeadlessDriver::Control ? VK_CONTROL : VK_SHIFT;
        if (modifier != HeadlessDriver::None)
            m_driver.keyDown(key);
        POINT p = entryPoint(browser, name);
        m_driver.click(p.x, p.y);
        if (modifier != HeadlessDriver::None)
            m_driver.keyUp(key);
    }
};

TEST_F(FileBrowserTest, ListingPutsTheWayUpAndFoldersBeforeFilesAndFolderModeLeavesFilesOut)
{
    vokFileBrowser browser;
    browser.setFolder(u"c:\\browse");
    const auto& entries = browser.getEntries();
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(utf8(entries[0].name), "[Parent Directory]");
    // The way up carries its label as path too, so code that reads paths has to tell this entry
    // apart from real folders.
    EXPECT_EQ(utf8(entries[0].path), "[Parent Directory]");
    EXPECT_EQ(entries[0].folder, 1);
    // Entry 0 is the way up, 1 and 2 are folders, and 3 to 7 are files. Folder mode below keeps
    // the first three.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].folder, i < 3 ? 1 : 0) << utf8(entries[i].name);
    EXPECT_EQ(utf8(entries[entryIndex(browser, "b.txt")].path), "c:\\browse\\b.txt");

    // A browser made now opens where the last listing was.
    vokFileBrowser next;
    EXPECT_EQ(utf8(next.getFolder()), "c:\\browse");
    next.setFolderMode(1);
    next.setFolder(u"c:\\browse");
    EXPECT_EQ(next.getEntries().size(), 3u);
    // The old content must go: the selection is replaced and not added to. With nothing picked,
    // folder mode answers the open folder itself.
    std::vector<vokString> selection { u"stale" };
    next.getSelection(selection);
    EXPECT_EQ(pathTexts(selection), (Texts { "c:\\browse" }));

    // An unreadable folder lists only the way up.
    browser.setFolder(u"c:\\missing");
    EXPECT_EQ(browser.getEntries().size(), 1u);

    // A dot in a folder's name is no file name: the folder lists as any other.
    std::filesystem::path dotted = testing_support::testRoot() / "c" / "browse.old" / "v1.2";
    std::filesystem::create_directories(dotted);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // folder is listed.
    std::ofstream(dotted / "notes.txt") << "x";
    browser.setFolder(u"c:\\browse.old\\v1.2");
    ASSERT_EQ(browser.getEntries().size(), 2u);
    EXPECT_EQ(utf8(browser.getEntries()[1].path), "c:\\browse.old\\v1.2\\notes.txt");
}

TEST_F(FileBrowserTest, GoingUpCutsAtTheLastInnerBackslashAndEndsInTheDriveList)
{
    struct Case {
        const char16_t* folder;
        const char* parent;
    };
    const Case cases[] = {
        { u"c:\\browse\\alpha", "c:\\browse" },
        { u"c:\\browse\\", "c:\\" },
        { u"c:\\browse", "c:\\" },
        { u"c:", "" },
        { u"c:\\", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.folder));
        vokFileBrowser browser;
        browser.setFolder(c.folder);
        browser.goUp();
        EXPECT_EQ(utf8(browser.getFolder()), c.parent);
    }

    vokFileBrowser drives;
    // Sets the shared last folder to a known value again after the cases above, for the check at
    // the end.
    drives.setFolder(u"c:\\browse");
    drives.setFolder(vokString());
    // The drive list is the top, so going up from it stays there, and it offers no way up.
    drives.goUp();
    EXPECT_EQ(utf8(drives.getFolder()), "");
    ASSERT_FALSE(drives.getEntries().empty());
    for (const auto& entry : drives.getEntries()) {
        EXPECT_EQ(entry.folder, 1);
        EXPECT_NE(utf8(entry.name), "[Parent Directory]");
    }
    // The drive list leaves the shared last folder alone.
    vokFileBrowser later;
    EXPECT_EQ(utf8(later.getFolder()), "c:\\browse");
}

TEST_F(FileBrowserTest, MultipleSelectionChecksFilesByClickCtrlAndShift)
{
    vokFileBrowser browser;
    browser.setFolder(u"c:\\browse");
    browser.setMultiSelect(1);
    std::vector<vokString> selection;
    Texts afterCtrl;
    Texts afterFolder;
    run({ &browser }, 280,
        {
            [&] {
                clickEntry(browser, "b.txt");
                clickEntry(browser, "d.txt", HeadlessDriver::Control);
            },
            [&] {
                // Selections are read in the step after the clicks, and before the next click
                // replaces them.
                browser.getSelection(selection);
                afterCtrl = pathTexts(selection);
                clickEntry(browser, "alpha");
            },
            [&] {
                browser.getSelection(selection);
                afterFolder = pathTexts(selection);
                clickEntry(browser, "e.txt");
                clickEntry(browser, "c.txt", HeadlessDriver::Control);
                // The second Ctrl click takes the check away again but leaves c.txt as the
                // selected entry, from which the Shift click then measures its range.
                clickEntry(browser, "c.txt", HeadlessDriver::Control);
                // From the selected c.txt (unchecked) to the way up: every file, both ends included.
                clickEntry(browser, "[Parent Directory]", HeadlessDriver::Shift);
            },
        });
    // Sorting both sides keeps the test independent of the order in which checked files are
    // returned.
    std::sort(afterCtrl.begin(), afterCtrl.end());
    EXPECT_EQ(afterCtrl, (Texts { "c:\\browse\\b.txt", "c:\\browse\\d.txt" }));
    EXPECT_TRUE(afterFolder.empty());
    browser.getSelection(selection);
    // e.txt was checked before the Shift click and stays so: the range adds to the checks. Folders
    // inside it, and the way up, are left unchecked.
    Texts expected { "c:\\browse\\e.txt" };
    int c = entryIndex(browser, "c.txt");
    for (int i = 0; i <= c; ++i) {
        if (!browser.getEntries()[i].folder)
            expected.push_back(utf8(browser.getEntries()[i].path));
    }
    Texts got = pathTexts(selection);
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    // The Shift click also moves the selected entry to its own end of the range.
    EXPECT_EQ(browser.getSelectedEntry(), 0);
}

TEST_F(FileBrowserTest, DoubleClicksOpenFoldersAndSendTheFileOnce)
{
    vokFileBrowser browser;
    browser.setFolder(u"c:\\browse");
    EventLog log;
    browser.setActionHandler(&log);
    std::vector<vokString> selection;
    std::string folderAfterOpen;
    run({ &browser }, 280,
        {
            [&] {
                POINT p = entryPoint(browser, "c.txt");
                m_driver.doubleClick(p.x, p.y);
            },
            [&] {
                browser.getSelection(selection);
                POINT p = entryPoint(browser, "alpha");
                m_driver.doubleClick(p.x, p.y);
            },
            [&] {
                folderAfterOpen = utf8(browser.getFolder());
                POINT p = entryPoint(browser, "[Parent Directory]");
                m_driver.doubleClick(p.x, p.y);
            },
            [&] {
                // The Back button goes up once more.
                const vokRect& back = browser.getBackButton();
                m_driver.click(point(back.x + 5, back.y + 5).x, point(back.x + 5, back.y + 5).y);
            },
        });
    // Four double clicks or presses follow one another, but opening a folder sends no action; the
    // single one is for c.txt. It comes once although the file was pressed twice.
    ASSERT_EQ(log.actions.size(), 1u);
    EXPECT_EQ(utf8(log.actions[0].text), "c:\\browse\\c.txt");
    EXPECT_EQ(log.actions[0].sourceId, browser.getId());
    EXPECT_EQ(log.actions[0].secondId, browser.getId());
    EXPECT_EQ(pathTexts(selection), (Texts { "c:\\browse\\c.txt" }));
    EXPECT_EQ(folderAfterOpen, "c:\\browse\\alpha");
    // The path went from c:\browse to alpha, back by the way up, and then to the drive's root by
    // the Back button.
    EXPECT_EQ(utf8(browser.getFolder()), "c:\\");
}

TEST_F(FileBrowserTest, ColumnsAreAThirdOfTheListButAtLeast150PixelsWhenTheListAllows)
{
    struct Case {
        int width;
        int columnWidth;
    };
    // The numbers fit a list 16 pixels narrower than the browser: 584 / 3 gives 194, while 284 / 3
    // gives 94 and is raised to 150. At 140 the list has 124 pixels, less than the minimum, and
    // the column takes them all.
    const Case cases[] = { { 600, 194 }, { 300, 150 }, { 166, 150 }, { 140, 124 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        vokFileBrowser browser;
        browser.setFolder(u"c:\\browse");
        browser.setSize(c.width, 200);
        drawing_test::Surface surface(c.width, 200);
        vokRect rect(0, 0, c.width, 200);
        // Drawing works out the entry rectangles, so they are read after it; no dialog is needed
        // for that.
        browser.draw(&surface.graphics, &rect);
        EXPECT_EQ(browser.getEntries()[0].rect.width, c.columnWidth);
    }
}

TEST_F(FileBrowserTest, KeysAndScrollButtonsMoveByOneColumn)
{
    std::filesystem::path many = testing_support::testRoot() / "c" / "many";
    std::filesystem::create_directories(many);
    for (int i = 0; i < 40; ++i)
        std::ofstream(many / ("f" + std::to_string(i) + ".txt")) << i;
    vokFileBrowser browser;
    browser.setFolder(u"c:\\many");
    std::vector<int> firsts;
    int rows = 0;
    run({ &browser }, 200,
        {
            [&] {
                // The number of rows follows from the height given by the layout, so it is read
                // here and not assumed.
                rows = browser.getEntriesPerColumn();
                firsts.push_back(browser.getFirstEntryShown());
                browser.requestFocus();
                m_driver.pressKey(VK_RIGHT);
            },
            [&] {
                firsts.push_back(browser.getFirstEntryShown());
                m_driver.pressKey(VK_LEFT);
                // The second press finds the first column already shown and must not go below 0.
                m_driver.pressKey(VK_LEFT);
            },
            [&] {
                firsts.push_back(browser.getFirstEntryShown());
                // As many presses as there are rows carry the selection to the first entry of the
                // second column, and the view follows. One Up brings both back.
                for (int i = 0; i < rows; ++i)
                    m_driver.pressKey(VK_DOWN);
            },
            [&] {
                firsts.push_back(browser.getFirstEntryShown());
                m_driver.pressKey(VK_UP);
            },
            [&] {
                firsts.push_back(browser.getFirstEntryShown());
                const vokRect& right = browser.getRightScrollButton();
                m_driver.click(point(right.x + 3, right.y + 3).x, point(right.x + 3, right.y + 3).y);
            },
            [&] {
                firsts.push_back(browser.getFirstEntryShown());
                const vokRect& left = browser.getLeftScrollButton();
                m_driver.click(point(left.x + 3, left.y + 3).x, point(left.x + 3, left.y + 3).y);
            },
        });
    ASSERT_GT(rows, 2);
    EXPECT_EQ(firsts, (std::vector<int> { 0, rows, 0, rows, 0, rows }));
    EXPECT_EQ(browser.getFirstEntryShown(), 0);
    // The scroll buttons moved the view there and back without touching the selection, which is
    // still where Up left it.
    EXPECT_EQ(browser.getSelectedEntry(), rows - 1);
}

}
