#include "DialogTestSupport.h"

#include "FileBrowserTestSupport.h"

#include "framework/FileHelpers.h"
#include "platform/MenuInternal.h"
#include "widgets/chooseFiles.h"
#include "widgets/vokButton.h"
#include "widgets/vokFileDialog.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

using namespace plat;

namespace {

using Texts = std::vector<std::string>;

class FileDialogTest : public StockDialogTest {
protected:
    void SetUp() override
    {
        makeBrowseFolder();
        // The next browser opens where this one listed.
        vokFileBrowser().setFolder(u"c:\\browse");
    }

    void clickFile(const std::string& name, int clicks)
    {
        vokFileBrowser* browser = find<vokFileBrowser>();
        ASSERT_NE(browser, nullptr);
        int index = entryIndex(*browser, name);
        ASSERT_GE(index, 0);
        const vokRect& line = browser->getEntries()[index].rect;
        POINT p = at(*openWindow(), line.x + 30, line.y + line.height / 2);
        if (clicks == 2)
            m_driver.doubleClick(p.x, p.y);
        else
            m_driver.click(p.x, p.y);
    }
};

TEST_F(FileDialogTest, ADoubleClickOnAFileAcceptsExactlyThatFile)
{
    for (int multiSelect : { 0, 1 }) {
        SCOPED_TRACE(multiSelect);
        vokFileDialog dialog;
        dialog.setMultiSelect(multiSelect);
        std::string shownCaption;
        m_driver.whenIdle([&] {
            shownCaption = caption();
            clickFile("a.txt", 1);
            clickFile("d.txt", 2);
        });
        (void)dialog.showModal(nullptr);
        EXPECT_EQ(dialog.getResultFlag(), 1);
        EXPECT_EQ(shownCaption, "File Browser");
        std::vector<vokString> paths;
        dialog.getSelectedFiles(paths);
        EXPECT_EQ(pathTexts(paths), (Texts { "c:\\browse\\d.txt" }));
    }
}

TEST_F(FileDialogTest, OkWithoutAFileWarnsAndTheTypedNameIsNotRead)
{
    vokFileDialog dialog;
    m_driver.whenIdle([&] {
        // The way up is selected: nothing to accept.
        clickAt(find<vokTextField>(), 5, 5);
        m_driver.typeText(u"b.txt");
        m_driver.pressKey(VK_RETURN);
    });
    m_driver.whenIdle([&] {
        ASSERT_EQ(m_boxes.asked().size(), 1u);
        EXPECT_EQ(m_boxes.asked()[0].text, u"No file(s) selected.");
        EXPECT_EQ(m_boxes.asked()[0].caption, u"No selected file(s)");
        clickFile("alpha", 1);
        clickAt(find<vokButton>(0), 5, 5);
    });
    m_driver.whenIdle([&] {
        EXPECT_EQ(m_boxes.asked().size(), 2u) << "a folder is no file";
        clickFile("e.txt", 1);
        m_driver.pressKey(VK_RETURN);
    });
    (void)dialog.showModal(nullptr);
    EXPECT_EQ(dialog.getResultFlag(), 1);
    std::vector<vokString> paths;
    dialog.getSelectedFiles(paths);
    EXPECT_EQ(pathTexts(paths), (Texts { "c:\\browse\\e.txt" }));
}

TEST_F(FileDialogTest, FolderModeShowsNoFileNameAndAnswersTheCurrentFolder)
{
    vokFileDialog dialog;
    dialog.setFolderMode(1);
    bool labelPlaced = true;
    bool fieldPlaced = true;
    m_driver.whenIdle([&] {
        labelPlaced = find<vokLabel>() != nullptr;
        fieldPlaced = find<vokTextField>() != nullptr;
        clickFile("beta", 2);
    });
    m_driver.whenIdle([&] { m_driver.pressKey(VK_RETURN); });
    (void)dialog.showModal(nullptr);
    EXPECT_FALSE(labelPlaced);
    EXPECT_FALSE(fieldPlaced);
    EXPECT_EQ(dialog.getResultFlag(), 1);
    std::vector<vokString> paths;
    dialog.getSelectedFiles(paths);
    EXPECT_EQ(pathTexts(paths), (Texts { "c:\\browse\\beta" }));
}

TEST_F(FileDialogTest, ChooseFilesCopiesTheChoiceAfterOkAndEmptiesTheListOtherwise)
{
    std::vector<vokString> paths { u"old" };
    m_driver.whenIdle([&] {
        clickFile("b.txt", 1);
        m_driver.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(chooseFiles(paths, 1, u"TXT", 0, 0, 0, 0), 0);
    EXPECT_TRUE(paths.empty());

    paths.push_back(u"old");
    m_driver.whenIdle([&] {
        clickFile("b.txt", 1);
        clickFile("c.txt", 1);
        m_driver.keyDown(VK_CONTROL);
        clickFile("a.txt", 1);
        m_driver.keyUp(VK_CONTROL);
        clickAt(find<vokButton>(0), 5, 5);
    });
    EXPECT_EQ(chooseFiles(paths, 1, u"TXT", 0, 0, 0, 1), 1);
    Texts chosen = pathTexts(paths);
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (Texts { "c:\\browse\\a.txt", "c:\\browse\\c.txt" }));
}

}

namespace {

TEST_F(FileDialogTest, TheContextMenuCreatesAFolderAndRefreshOnlyRepaints)
{
    vokFileDialog dialog;
    bool listed = false;
    bool outsideListed = true;
    Texts menu;
    auto rightClick = [&](int answer) {
        scriptMenuAnswer(answer);
        vokFileBrowser* browser = find<vokFileBrowser>();
        POINT p = at(*openWindow(), browser->getX() + 100, browser->getY() + 150);
        m_driver.click(p.x, p.y, InputEvent::Button::Right);
    };
    m_driver.whenIdle([&] { rightClick(1); });
    m_driver.whenIdle([&] {
        // The name prompt is open over the file dialog.
        clickAt(find<vokTextField>(), 5, 5);
        m_driver.typeText(u"made");
        m_driver.pressKey(VK_RETURN);
    });
    m_driver.whenIdle([&] {
        for (const std::u16string& text : trackedMenus().back().texts)
            menu.push_back(vokString(text.c_str()).toUtf8());
        listed = entryIndex(*find<vokFileBrowser>(), "made") >= 0;
        std::ofstream(testing_support::testRoot() / "c" / "browse" / "outside.txt") << "x";
        rightClick(2);
    });
    m_driver.whenIdle([&] {
        outsideListed = entryIndex(*find<vokFileBrowser>(), "outside.txt") >= 0;
        m_driver.pressKey(VK_ESCAPE);
    });
    (void)dialog.showModal(nullptr);
    clearMenuScript();
    EXPECT_EQ(menu, (Texts { "New Folder", "-", "Refresh" }));
    EXPECT_TRUE(listed);
    EXPECT_TRUE(std::filesystem::is_directory(testing_support::testRoot() / "c" / "browse" / "made"));
    EXPECT_FALSE(outsideListed);
    EXPECT_EQ(dialog.getResultFlag(), 0);
}

}

namespace {

TEST_F(FileDialogTest, ANewFolderIsOneFolderHereWithAnyDotsOrAMessage)
{
    vokFileDialog dialog;
    const char16_t* const names[] = { u"v1.2", u"alpha", u"..\\up", u"a\\b" };
    for (const char16_t* name : names) {
        m_driver.whenIdle([&] {
            scriptMenuAnswer(1);
            vokFileBrowser* browser = find<vokFileBrowser>();
            POINT p = at(*openWindow(), browser->getX() + 100, browser->getY() + 150);
            m_driver.click(p.x, p.y, InputEvent::Button::Right);
        });
        m_driver.whenIdle([&, name] {
            clickAt(find<vokTextField>(), 5, 5);
            m_driver.typeText(name);
            m_driver.pressKey(VK_RETURN);
        });
    }
    bool listed = false;
    m_driver.whenIdle([&] {
        listed = entryIndex(*find<vokFileBrowser>(), "v1.2") >= 0;
        m_driver.pressKey(VK_ESCAPE);
    });
    (void)dialog.showModal(nullptr);
    clearMenuScript();
    std::filesystem::path root = testing_support::testRoot() / "c";
    EXPECT_TRUE(std::filesystem::is_directory(root / "browse" / "v1.2")) << "a dot is no file name here";
    EXPECT_TRUE(listed);
    EXPECT_FALSE(std::filesystem::exists(root / "up")) << "a name does not reach out of the folder";
    EXPECT_FALSE(std::filesystem::exists(root / "browse" / "a"));
    Texts messages;
    for (const MessageBoxRecord& box : m_boxes.asked())
        messages.push_back(vokString(box.caption.c_str()).toUtf8() + ": " + vokString(box.text.c_str()).toUtf8());
    EXPECT_EQ(messages,
        (Texts { "New Folder: The folder c:\\browse\\ALPHA could not be created.",
            "New Folder: The folder c:\\browse\\..\\UP could not be created.",
            "New Folder: The folder c:\\browse\\A\\B could not be created." }))
        << "typed letters are upper case";
}

}
