/*
 * Draws text on bitmaps and windows and checks the record of it kept beside the pixels, and the
 * files written from that record. Drawing, filling and copying go through the ordinary GDI calls;
 * screenTexts then gives the entries of a surface, and writeScreenText puts those of a window into
 * a file. The fixture names its temporary folder in VOKGAS_SCREEN_TEXT and puts a HeadlessDriver
 * in place, so what a test writes can be read back from that folder. The entries are expected from
 * top to bottom, whatever the order of drawing.
 */
#include "platform/ScreenText.h"

#include "platform/Environment.h"
#include "platform/Gdi.h"
#include "platform/GdiInternal.h"
#include "platform/HeadlessDriver.h"
#include "platform/User.h"
#include "platform/UserInternal.h"
#include "platform/UserMessageBox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace plat;

namespace {

// DT_VCENTER has an effect only together with DT_SINGLELINE.
constexpr UINT kRightCentred = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;

// Each text kept for the surface as "left top right bottom text".
std::vector<std::string> kept(cairo_surface_t* surface)
{
    std::vector<std::string> texts;
    for (const ScreenTextEntry& entry : screenTexts(surface)) {
        // Narrows each UTF-16 unit to one char, which is enough because the texts drawn in these
        // tests are plain ASCII.
        std::string text(entry.text.begin(), entry.text.end());
        texts.push_back(std::to_string(entry.box.left) + " " + std::to_string(entry.box.top) + " "
            + std::to_string(entry.box.right) + " " + std::to_string(entry.box.bottom) + " " + text);
    }
    return texts;
}

// Just the texts.
std::vector<std::string> words(cairo_surface_t* surface)
{
    std::vector<std::string> texts;
    for (const ScreenTextEntry& entry : screenTexts(surface))
        texts.emplace_back(entry.text.begin(), entry.text.end());
    return texts;
}

// The rectangle comes by value, so DrawTextW gets the address of a copy and the caller's own stays
// as it was. The -1 makes it measure the text up to its terminating null.
void draw(HDC dc, const char16_t* text, RECT rect, UINT format = kRightCentred)
{
    (void)DrawTextW(dc, text, -1, &rect, format);
}

void fill(HDC dc, RECT rect)
{
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
    (void)FillRect(dc, &rect, brush);
    (void)DeleteObject(brush);
}

std::string fileText(const std::filesystem::path& file)
{
    // A path that cannot be opened, such as the empty one fileTitled returns when nothing matches,
    // gives an empty string, so the comparison fails instead of the read.
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

LRESULT paintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        // The two rectangles only meet at x = 80, so neither text takes the other's place. The
        // space that ends this one must still be there in the file.
        draw(dc, u"Totals: ", RECT { 0, 0, 80, 20 });
        draw(dc, u"8.00", RECT { 80, 0, 160, 20 });
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class ScreenTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A class stays registered after the test that made it, and registering the name a second
        // time would fail when several tests run in one process.
        if (!GetClassInfoExW(GetModuleHandleW(nullptr), u"ScreenTextWindow", nullptr)) {
            WNDCLASSEXW windowClass;
            windowClass.lpfnWndProc = paintingProc;
            windowClass.lpszClassName = u"ScreenTextWindow";
            ASSERT_NE(RegisterClassExW(&windowClass), 0);
        }
    }
    void TearDown() override
    {
        // TearDown runs before the members of the fixture are destroyed, so the windows go while
        // the headless driver is still in place.
        for (HWND window : windowsInZOrder())
            DestroyWindow(window);
    }

    HWND makeWindow(const char16_t* title)
    {
        // The origin line expected in the window's file, 30 and 40, comes from this position.
        HWND window = CreateWindowExW(
            0, u"ScreenTextWindow", title, WS_POPUP, 30, 40, 300, 200, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        return window;
    }

    // The file of the window with that title; empty when there is none.
    std::filesystem::path fileTitled(const std::string& title) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            // The tab before and the newline after make the whole title count: "Assets" does not
            // match a file that begins with "Daily Assets".
            if (fileText(entry.path()).rfind("title\t" + title + "\n", 0) == 0)
                return entry.path();
        }
        return {};
    }
    std::size_t fileCount() const
    {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder))
            ++count;
        return count;
    }

    // The order of these members matters: the environment is built from the folder's path, and
    // each scope refers to the object declared before it. Destruction runs the other way, so a
    // scope ends before what it refers to.
    std::filesystem::path m_folder { testing_support::makeTempDir("screen-text") };
    FixedEnvironment m_environment { std::map<std::string, std::string> { { "VOKGAS_SCREEN_TEXT", m_folder.string() } } };
    // Held by pointer so that a test can end the setting before the fixture goes.
    std::unique_ptr<ScopedEnvironment> m_scope { std::make_unique<ScopedEnvironment>(m_environment) };
    HeadlessDriver m_driver;
    DisplayDriverScope m_driverScope { m_driver };
};

TEST_F(ScreenTextTest, TextsGoWhereTheirPixelsGo)
{
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 200, 100);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    cairo_surface_t* surface = deviceSurface(memory);

    // A right-aligned line keeps the box its letters take, inside the rectangle given.
    draw(memory, u"FUEL", RECT { 0, 0, 100, 20 });
    std::vector<std::string> texts = kept(surface);
    ASSERT_EQ(texts.size(), 1u);
    const ScreenTextEntry first = screenTexts(surface).front();
    // Right alignment fixes the right edge at 100. The left edge depends on the font, so it is
    // only known to lie inside the rectangle.
    EXPECT_EQ(first.box.right, 100);
    EXPECT_GT(first.box.left, 0);
    EXPECT_GE(first.box.top, 0);
    EXPECT_LE(first.box.bottom, 20);

    // Drawn again in its place, a text replaces the one there; a fill covers what it paints over.
    draw(memory, u"0.00", RECT { 100, 0, 200, 20 });
    draw(memory, u"5.00", RECT { 100, 0, 200, 20 });
    EXPECT_EQ(words(surface), (std::vector<std::string> { "FUEL", "5.00" }));
    // FUEL's box lies wholly within 0 to 100 and goes; the other text starts further right and
    // stays.
    fill(memory, RECT { 0, 0, 100, 20 });
    EXPECT_EQ(words(surface), (std::vector<std::string> { "5.00" }));
    // A fill beside a text leaves it.
    fill(memory, RECT { 0, 0, 120, 20 });
    // The fill reached x = 120, into the rectangle given for "5.00", which starts at 100. The text
    // stays because its own box counts, and the right-aligned letters stand further right.
    EXPECT_EQ(words(surface), (std::vector<std::string> { "5.00" }));

    // Copies carry texts along, scaled as the pixels are; what lay under the copy is covered.
    HWND window = makeWindow(u"Copies");
    HDC screen = GetDC(window);
    cairo_surface_t* shown = windowSurface(window);
    draw(screen, u"STALE", RECT { 10, 10, 110, 30 });
    draw(memory, u"CASH", RECT { 0, 40, 100, 60 });
    ASSERT_TRUE(BitBlt(screen, 10, 10, 200, 60, memory, 0, 0, SRCCOPY));
    std::vector<ScreenTextEntry> copied = screenTexts(shown);
    // Two entries, not three: STALE at 10 to 110 by 10 to 30 lay under the copy, which takes up 10
    // to 210 by 10 to 70.
    ASSERT_EQ(copied.size(), 2u);
    std::vector<ScreenTextEntry> source = screenTexts(surface);
    for (std::size_t i = 0; i < copied.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copied[i].text, source[i].text);
        EXPECT_EQ(copied[i].box.left, source[i].box.left + 10);
        EXPECT_EQ(copied[i].box.bottom, source[i].box.bottom + 10);
    }
    // 200 by 60 pixels become 400 by 120, a factor of 2 both ways, so a top of 45 in the source
    // would land at 100 + 90 = 190. The target starts below the first copy, whose two texts keep
    // the indexes 0 and 1.
    ASSERT_TRUE(StretchBlt(screen, 0, 100, 400, 120, memory, 0, 0, 200, 60, SRCCOPY));
    std::vector<ScreenTextEntry> stretched = screenTexts(shown);
    ASSERT_EQ(stretched.size(), 4u);
    EXPECT_EQ(stretched[2].box.left, source[0].box.left * 2);
    EXPECT_EQ(stretched[2].box.top, 100 + source[0].box.top * 2);
    // A copy of a part without texts covers the texts under it; one of a surface onto itself
    // moves them.
    ASSERT_TRUE(BitBlt(screen, 0, 100, 400, 120, memory, 0, 80, SRCCOPY));
    // The source began at row 80, below CASH, so the copy brought no text and only cleared rows
    // 100 to 220, where the stretched ones lay.
    EXPECT_EQ(words(shown), (std::vector<std::string> { "5.00", "CASH" }));
    // Source rows 10 to 70 and target rows 150 to 210 do not overlap, so the texts copied stay in
    // place and appear a second time further down.
    ASSERT_TRUE(BitBlt(screen, 0, 150, 200, 60, screen, 10, 10, SRCCOPY));
    EXPECT_EQ(words(shown), (std::vector<std::string> { "5.00", "CASH", "5.00", "CASH" }));

    // Several lines are one text down to the last line drawn.
    draw(memory, u"Regular\nGallons", RECT { 0, 60, 200, 100 }, DT_CENTER);
    EXPECT_EQ(words(surface).back(), "Regular\nGallons");
    // The rectangle starts at 60; a bottom edge past 75 is meant to show that the second line
    // counts towards the box.
    EXPECT_GT(screenTexts(surface).back().box.bottom, 75);

    // The bitmap must be out of the device context before it is deleted.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(ScreenTextTest, AWindowsFileHoldsItsTitlePlaceAndTextsWhileItShows)
{
    HWND window = makeWindow(u"Daily Assets");
    HDC dc = GetDC(window);
    draw(dc, u"Amount", RECT { 0, 20, 100, 40 }, DT_SINGLELINE | DT_CENTER);
    draw(dc, u"Regular\nGallons", RECT { 0, 50, 100, 90 }, DT_CENTER);
    // Drawn last but highest in the window, so the order in the file can be told from the order of
    // drawing.
    draw(dc, u"CASH", RECT { 0, 0, 100, 20 });
    // A text whose middle lies outside the window is not shown.
    draw(dc, u"OUTSIDE", RECT { 400, 0, 500, 20 }, kRightCentred | DT_NOCLIP);
    writeScreenText(window);

    std::filesystem::path file = fileTitled("Daily Assets");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.filename().string().rfind("window-", 0), 0u);
    // The layout of a file: a title line, an origin line, then for each text its left, top, right
    // and bottom and the text itself, with tabs between them.
    std::string expected = "title\tDaily Assets\norigin\t30\t40\n";
    for (const ScreenTextEntry& entry : screenTexts(windowSurface(window))) {
        // A line break inside a text is written as a backslash and an n, which keeps each text on
        // one line of the file.
        std::string text = entry.text == u"Regular\nGallons" ? "Regular\\nGallons" : std::string(entry.text.begin(), entry.text.end());
        // OUTSIDE was drawn at x 400 to 500 of a window 300 wide; even if the surface keeps it,
        // the file must not have it.
        if (text == "OUTSIDE")
            continue;
        expected += std::to_string(entry.box.left) + "\t" + std::to_string(entry.box.top) + "\t"
            + std::to_string(entry.box.right) + "\t" + std::to_string(entry.box.bottom) + "\t" + text + "\n";
    }
    EXPECT_EQ(fileText(file), expected);
    EXPECT_NE(expected.find("\tCASH\n"), std::string::npos);
    EXPECT_LT(expected.find("\tCASH\n"), expected.find("\tAmount\n")) << "top to bottom";

    // Moved and retitled, the window is written again.
    SetWindowTextW(window, u"Assets");
    MoveWindow(window, 50, 60, 300, 200, FALSE);
    writeScreenText(window);
    EXPECT_EQ(fileText(fileTitled("Assets")).rfind("title\tAssets\norigin\t50\t60\n", 0), 0u);
    // Still one file: the new title replaced the old content instead of adding a file beside it.
    EXPECT_EQ(fileCount(), 1u);

    // Hidden or destroyed, it has no file.
    ShowWindow(window, SW_HIDE);
    writeScreenText(window);
    EXPECT_EQ(fileCount(), 0u);
    ShowWindow(window, SW_SHOW);
    writeScreenText(window);
    EXPECT_EQ(fileCount(), 1u);
    DestroyWindow(window);
    // There is no writeScreenText call before this check: destroying the window has to remove the
    // file by itself.
    EXPECT_EQ(fileCount(), 0u);
}

TEST_F(ScreenTextTest, ThePaintedWindowsAndMessageBoxesAreWrittenWhenTheProgramWaits)
{
    HWND window = makeWindow(u"Tankmere");
    std::string painted;
    std::string box;
    // This test never calls writeScreenText; the files must be there once the loop has nothing
    // left to do. The outer callback reads the window's file, then opens the box, whose own loop
    // goes idle in turn and runs the inner callback.
    m_driver.whenIdle([&] {
        painted = fileText(fileTitled("Tankmere"));
        // Has to be set up before the box opens, since runMessageBoxWindow returns only when the
        // box is closed.
        m_driver.whenIdle([&] {
            for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
                if (entry.path() != fileTitled("Tankmere"))
                    box = fileText(entry.path());
            }
            // Return closes the box. Without it the outer callback would never get to
            // PostQuitMessage, and the test would hang.
            m_driver.pressKey(VK_RETURN);
        });
        (void)runMessageBoxWindow(window, u"Error saving the changes.", u"Database save error", MB_ICONERROR);
        PostQuitMessage(0);
    });
    MSG message;
    // GetMessageW gives 0 for the quit message and -1 for an error, and the loop ends on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    EXPECT_NE(painted.find("\tTotals: \n"), std::string::npos) << painted;
    EXPECT_NE(painted.find("\t8.00\n"), std::string::npos) << painted;
    EXPECT_NE(box.find("\tDatabase save error\n"), std::string::npos) << box;
    EXPECT_NE(box.find("\tError saving the changes.\n"), std::string::npos) << box;
    EXPECT_EQ(fileCount(), 1u) << "the box's file went with it";
}

TEST_F(ScreenTextTest, WithoutTheVariableNothingIsKeptOrWritten)
{
    // Ends the fixture's setting first, so that the two environment scopes follow each other
    // instead of nesting.
    m_scope.reset();
    FixedEnvironment empty { std::map<std::string, std::string> { { "VOKGAS_SCREEN_TEXT", "" } } };
    ScopedEnvironment scope(empty);
    EXPECT_FALSE(screenTextEnabled());
    HWND window = makeWindow(u"Tankmere");
    HDC dc = GetDC(window);
    draw(dc, u"FUEL", RECT { 0, 0, 100, 20 });
    writeScreenText(window);
    // Both halves must be off: no entries on the surface, and no file in the folder.
    EXPECT_TRUE(screenTexts(windowSurface(window)).empty());
    EXPECT_EQ(fileCount(), 0u);
}

}
