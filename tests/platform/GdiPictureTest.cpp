/*
 * Loads picture files from the fixtures directory and checks the size they report and the pixels
 * they draw. The tests go through one helper that reads a whole file into memory and hands the
 * bytes to OleLoadPicture, so a failed decode shows up as a null pointer. Drawing is judged by
 * reading pixels back from a memory bitmap.
 */
#include "platform/GdiPicture.h"

#include "platform/Gdi.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

using namespace plat;

namespace {

std::vector<BYTE> fixtureBytes(const char* name)
{
    std::ifstream in(std::string(VOKGAS_FIXTURES_DIR) + "/" + name, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error.
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::unique_ptr<IPicture> load(const char* name)
{
    std::vector<BYTE> bytes = fixtureBytes(name);
    return OleLoadPicture(bytes.data(), static_cast<DWORD>(bytes.size()));
}

}

TEST(GdiPictureTest, KnownFormatsLoadAtTheirSize)
{
    struct Case {
        const char* file;
        int pixels;
    };
    for (const Case& c : { Case { "picture32.gif", 32 }, Case { "picture32.jpg", 32 }, Case { "picture32.bmp", 32 },
             Case { "icon16.ico", 16 } }) {
        SCOPED_TRACE(c.file);
        auto picture = load(c.file);
        ASSERT_NE(picture, nullptr);
        // Sizes count 2540 units to the inch: 32 pixels at 96 per inch are about 847 units, and
        // 847 * 96 / 2540 rounds back to 32.
        EXPECT_EQ(MulDiv(picture->get_Width(), 96, 2540), c.pixels);
        EXPECT_EQ(MulDiv(picture->get_Height(), 96, 2540), c.pixels);
        EXPECT_EQ(MulDiv(picture->get_Width(), 300, 2540), c.pixels * 300 / 96) << "physical size on a printer";
    }
    EXPECT_EQ(load("broken.gif"), nullptr);
    EXPECT_EQ(OleLoadPicture(nullptr, 0), nullptr);
}

TEST(GdiPictureTest, RenderDrawsUprightAndScaled)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 80, 80);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    auto picture = load("picture32.gif");
    ASSERT_NE(picture, nullptr);
    LONG width = picture->get_Width();
    // The source starts at y = height and runs by -height because picture coordinates grow
    // upwards.
    LONG height = picture->get_Height();
    // The picture is red with a blue 4 x 4 block at its top left.
    ASSERT_TRUE(picture->Render(dc, 0, 0, 64, 64, 0, height, width, -height, nullptr));
    // Drawing 32 pixels onto 64 doubles them, so the 4 x 4 block covers 0 to 7 both ways.
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 7, 7), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 9, 9), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 63, 63), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 64, 64), RGB(0, 0, 0)) << "nothing outside the target";
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
