/*
 * Paints arrows, frames, buttons and other controls on an in-memory Surface and checks the
 * resulting pixels. Small figures are compared as text pictures, single colours pixel by pixel,
 * and two larger sheets with PNG files through expectMatchesReference. The font and colours set on
 * surface.graphics carry over from call to call, so tests that draw or measure text set the font
 * first. Tests that reuse a surface clear it where earlier pixels would disturb the next check.
 */
#include "framework/vokDrawable.h"

#include "DrawingTestSupport.h"
#include "framework/vokRect.h"
#include "platform/Gdi.h"
#include "platform/GdiPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using drawing_test::Surface;
using plat::COLORREF;
using plat::RGB;

namespace {

// The colour a new Surface is cleared to and the default background of picture(), so a pixel of
// this colour shows as '.'.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Brings a vokColor into the form pixel() returns, so the two can be compared; each channel keeps
// only its low eight bits.
COLORREF colorRef(const vokColor& color)
{
    return RGB(static_cast<plat::BYTE>(color.red), static_cast<plat::BYTE>(color.green),
        static_cast<plat::BYTE>(color.blue));
}

// Swaps x and y of a text picture: the result has width rows of height characters. A source row
// takes width + 1 characters because of its newline, so in an 11 x 11 picture pixel (5, 1) is read
// from index 1 * 12 + 5 = 17 and lands in row 5, column 1.
std::string transposed(const std::string& picture, int width, int height)
{
    std::string out;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            out += picture[static_cast<std::size_t>(y * (width + 1) + x)];
        out += '\n';
    }
    return out;
}

// Runs one arrow painter, chosen by member pointer, in black on a fresh surface that the rectangle
// fills, so no earlier drawing can show in the returned picture.
std::string arrow(void (vokDrawable::*painter)(vokRect*, vokColor, int), int width, int height, int shaft)
{
    Surface surface(width, height);
    vokRect rect(0, 0, width, height);
    (surface.graphics.*painter)(&rect, vokColor(0, 0, 0), shaft);
    return surface.picture();
}

// Pixels must match the reference exactly, except inside the text rectangles, where glyph
// rendering may differ a little between font library versions.
void expectMatchesReference(const Surface& surface, const char* name, const std::vector<vokRect>& textAreas)
{
    // The ASSERT checks leave only this function, not the calling test. Callers therefore make it
    // their last step.
    std::string path = std::string(VOKGAS_FIXTURES_DIR) + "/" + name;
    // With the variable set to any value, even an empty one, the surface is written out as the new
    // reference and nothing is compared.
    if (std::getenv("VOKGAS_UPDATE_REFERENCES")) {
        ASSERT_TRUE(plat::saveDeviceContextPng(surface.device(), path.c_str()));
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<plat::BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto picture = plat::OleLoadPicture(bytes.data(), static_cast<plat::DWORD>(bytes.size()));
    ASSERT_NE(picture, nullptr) << path;
    Surface reference(surface.width(), surface.height());
    // Picture sizes come in hundredths of a millimetre, 2540 to the inch; at 96 pixels per inch a
    // width of 6350 gives 6350 * 96 / 2540 = 240 pixels.
    ASSERT_EQ(plat::MulDiv(picture->get_Width(), 96, 2540), surface.width());
    // The picture's own y axis points upwards, so the source starts at its full height and runs by
    // a negative height; otherwise the image would arrive upside down.
    ASSERT_TRUE(picture->Render(reference.device(), 0, 0, surface.width(), surface.height(), 0,
        picture->get_Height(), picture->get_Width(), -picture->get_Height(), nullptr));
    int mismatches = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            COLORREF got = surface.pixel(x, y);
            COLORREF want = reference.pixel(x, y);
            if (got == want)
                continue;
            bool inText = false;
            for (const vokRect& area : textAreas)
                inText = inText || area.contains(x, y);
            // The largest gap in a single channel counts, not the sum of the three.
            int difference = std::max({ std::abs(plat::GetRValue(got) - plat::GetRValue(want)),
                std::abs(plat::GetGValue(got) - plat::GetGValue(want)),
                std::abs(plat::GetBValue(got) - plat::GetBValue(want)) });
            // Outside the text areas a mismatch of one step fails; inside them a channel may be
            // off by up to 96, and 97 fails.
            if (!inText || difference > 96) {
                // Counting goes on past five, but only the first five pixels are reported, which
                // keeps a shifted image from flooding the output.
                if (++mismatches <= 5)
                    ADD_FAILURE() << name << ": pixel " << x << "," << y << " is " << std::hex << got << ", not "
                                  << want;
            }
        }
    EXPECT_EQ(mismatches, 0) << name;
}

}

// The head stands on column 5 and narrows to its tip at column 8, while the shaft fills columns 2
// to 4 of rows 4 and 5. The figure sits one row above the middle of the 11 rows, so a painter that
// rounds differently fails here.
TEST(FacePaintersTest, RightArrowWithShaft)
{
    EXPECT_EQ(arrow(&vokDrawable::drawRightArrow, 11, 11, 1),
        "...........\n"
        ".....#.....\n"
        ".....##....\n"
        ".....###...\n"
        "..#######..\n"
        "..#######..\n"
        ".....###...\n"
        ".....##....\n"
        ".....#.....\n"
        "...........\n"
        "...........\n");
}

TEST(FacePaintersTest, SolidArrowsAndTheTurnedFigures)
{
    EXPECT_EQ(arrow(&vokDrawable::drawRightArrow, 10, 10, 0),
        "..........\n"
        "...#......\n"
        "...##.....\n"
        "...###....\n"
        "...###....\n"
        "...##.....\n"
        "...#......\n"
        "..........\n"
        "..........\n"
        "..........\n");
    // The up and down figures are the left and right ones with x and y swapped, not rotated: pixel
    // (5, 1) of the right arrow appears at (1, 5) in the down arrow. Only the right arrow is
    // spelled out, so a change to its literal picture must also hold for the down arrow.
    EXPECT_EQ(arrow(&vokDrawable::drawUpArrow, 11, 11, 1), transposed(arrow(&vokDrawable::drawLeftArrow, 11, 11, 1), 11, 11));
    EXPECT_EQ(arrow(&vokDrawable::drawDownArrow, 11, 11, 1), transposed(arrow(&vokDrawable::drawRightArrow, 11, 11, 1), 11, 11));
    EXPECT_EQ(arrow(&vokDrawable::drawUpArrow, 10, 10, 0), transposed(arrow(&vokDrawable::drawLeftArrow, 10, 10, 0), 10, 10));
    EXPECT_EQ(arrow(&vokDrawable::drawDownArrow, 10, 10, 0), transposed(arrow(&vokDrawable::drawRightArrow, 10, 10, 0), 10, 10));
}

TEST(FacePaintersTest, ATooSmallSolidArrowDrawsNothingAndKeepsTheColours)
{
    // Three columns are too few for a head. The colours set before the call differ from each other
    // and from the red passed in, so a painter that returned early without restoring them would be
    // noticed.
    Surface surface(3, 20);
    (void)surface.graphics.setForegroundColor(vokColor(1, 2, 3));
    (void)surface.graphics.setBackgroundColor(vokColor(4, 5, 6));
    vokRect rect(0, 0, 3, 20);
    surface.graphics.drawRightArrow(&rect, vokColor(255, 0, 0), 0);
    EXPECT_EQ(surface.picture().find('#'), std::string::npos);
    EXPECT_EQ(colorRef(surface.graphics.getForegroundColor()), RGB(1, 2, 3));
    EXPECT_EQ(colorRef(surface.graphics.getBackgroundColor()), RGB(4, 5, 6));
}

TEST(FacePaintersTest, FramesAndBorders)
{
    Surface surface(8, 8);
    vokRect rect(0, 0, 8, 8);
    surface.graphics.draw3DFrame(&rect, 1);
    EXPECT_EQ(surface.pixel(0, 0), kWhite);
    EXPECT_EQ(surface.pixel(7, 3), RGB(172, 168, 153));
    EXPECT_EQ(surface.pixel(1, 1), RGB(241, 239, 226));
    EXPECT_EQ(surface.pixel(6, 3), RGB(113, 111, 100));
    // Drawn over the first frame without clearing. The two modes swap light and dark: the outer
    // grey moves from the right edge to the left, and the inner dark line from column 6 to column
    // 1.
    surface.graphics.draw3DFrame(&rect, 0);
    EXPECT_EQ(surface.pixel(0, 3), RGB(172, 168, 153));
    EXPECT_EQ(surface.pixel(3, 7), kWhite);
    EXPECT_EQ(surface.pixel(1, 3), RGB(113, 111, 100));

    (void)surface.graphics.setForegroundColor(vokColor(9, 9, 9));
    // This painter does not restore the foreground colour: the 9, 9, 9 set just before is replaced
    // by the fill colour, and code that draws afterwards gets that one.
    surface.graphics.drawSunkenBorder(&rect);
    EXPECT_EQ(surface.pixel(0, 5), RGB(153, 153, 153));
    EXPECT_EQ(surface.pixel(4, 4), RGB(247, 247, 247));
    EXPECT_EQ(colorRef(surface.graphics.getForegroundColor()), RGB(247, 247, 247)) << "left for what comes next";

    Surface etched(6, 6);
    // The end column is exclusive: from 1 to 4 the line covers columns 1, 2 and 3.
    etched.graphics.drawEtchedHorizontalLine(1, 2, 4);
    EXPECT_EQ(etched.picture(RGB(255, 255, 255)), "......\n......\n.###..\n......\n......\n......\n")
        << "grey on row 2, white (the background here) below";
    EXPECT_EQ(etched.pixel(1, 2), RGB(128, 128, 128));
}

// Each corner loses two pixels in the outermost row and one in the next, so the sides run straight
// only in rows 2 to 4.
TEST(FacePaintersTest, RoundedOutlineCutsItsCorners)
{
    Surface surface(8, 7);
    vokRect rect(0, 0, 8, 7);
    surface.graphics.drawRoundedRect(&rect, vokColor(0, 0, 0));
    EXPECT_EQ(surface.picture(),
        "..####..\n"
        ".#....#.\n"
        "#......#\n"
        "#......#\n"
        "#......#\n"
        ".#....#.\n"
        "..####..\n");
}

TEST(FacePaintersTest, CheckMarkBoxOfAGridCell)
{
    Surface surface(40, 20);
    vokRect cell(0, 0, 40, 20);
    // The box starts at column 40 - 15 = 25 and covers rows 2 to 16, which puts its centre at (25
    // + 7, 2 + 7) = (32, 9). Pixel (30, 9) is on the centre row but off both diagonals, so it
    // stays white.
    surface.graphics.drawCheckMarkBox(&cell, 0, 1, 0, 2);
    // A 15 x 15 box flush with the right edge, two rows down.
    EXPECT_EQ(surface.pixel(25, 2), RGB(172, 168, 153));
    EXPECT_EQ(surface.pixel(24, 2), kWhite);
    EXPECT_EQ(surface.pixel(25, 1), kWhite);
    EXPECT_EQ(surface.pixel(39, 16), kWhite) << "the sunken frame's light corner";
    EXPECT_EQ(surface.pixel(32, 9), RGB(0, 0, 0)) << "the cross meets in the middle";
    EXPECT_EQ(surface.pixel(30, 9), kWhite);
}

TEST(FacePaintersTest, ProgressBarAtItsMaximumFillsTheInnerWidth)
{
    Surface surface(50, 20);
    vokRect rect(0, 0, 50, 20);
    // The last three arguments are minimum, maximum and value. At the maximum the fill ends at
    // column 47 and column 48 stays white, which keeps a gap before the frame.
    surface.graphics.drawProgressBar(&rect, 0, 2, 2);
    EXPECT_NE(surface.pixel(47, 5), kWhite);
    EXPECT_EQ(surface.pixel(48, 5), kWhite);
    EXPECT_EQ(surface.pixel(2, 2), RGB(75, 90, 107)) << "the first row's colour";
    EXPECT_EQ(surface.pixel(0, 0), RGB(98, 106, 115));

    surface.clear(kWhite);
    surface.graphics.drawProgressBar(&rect, 0, 9, 0);
    EXPECT_EQ(surface.picture().find('#'), std::string::npos) << "a value of 0 draws nothing";
    // Needs no clearing, since the check before has just shown the surface to be blank. The
    // minimum 5 lies above the maximum 1, so there is no span to divide by and no fill.
    surface.graphics.drawProgressBar(&rect, 5, 1, 3);
    EXPECT_EQ(surface.pixel(0, 0), RGB(98, 106, 115)) << "an empty range only outlines";
    EXPECT_EQ(surface.pixel(5, 5), kWhite);
}

TEST(FacePaintersTest, CaptionsAreSplitFromTheirEnd)
{
    Surface surface(10, 10);
    (void)surface.graphics.setFont(u"Arial", 9, 0, 0, 0);
    // The limit is exactly the width of the expected last line, so a text that just fits must not
    // be broken. Measuring comes after setFont because the width depends on the font.
    int width = surface.graphics.getTextWidth(u"Beta Gamma");
    std::vector<vokString> lines { vokString(u"stale") };
    // Words are gathered from the end, so the last line is the full one and the remainder goes on
    // top. The double and the trailing blanks vanish, and the stale entry shows that the vector is
    // replaced, not appended to.
    surface.graphics.splitTextToWidth(u"Alpha  Beta Gamma ", lines, width);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].toUtf8(), "Alpha");
    EXPECT_EQ(lines[1].toUtf8(), "Beta Gamma");
    // A single word wider than the limit stays whole on its own line; it is neither cut nor
    // dropped.
    surface.graphics.splitTextToWidth(u"Unbreakable", lines, 5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].toUtf8(), "Unbreakable");
    surface.graphics.splitTextToWidth(u"   ", lines, 50);
    EXPECT_TRUE(lines.empty());
}

TEST(FacePaintersTest, RadioMarkWithoutLabelIsPlacedByTheAlignment)
{
    for (int alignment : { 0, 4, 2 }) {
        SCOPED_TRACE(alignment);
        Surface surface(40, 16);
        (void)surface.graphics.setFont(u"Arial", 9, 0, 0, 0);
        vokRect rect(0, 0, 40, 16);
        surface.graphics.drawRadioButton(&rect, vokString(), 1, 1, 0, 0, 0, alignment);
        // Both start outside the surface and close in on the painted columns. With nothing painted
        // they would still pass the range checks, so the black pixel tested last is what shows
        // that a mark was drawn.
        int left = 40;
        int right = -1;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 40; ++x)
                if (surface.pixel(x, y) != kWhite) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // The mark is 16 pixels wide: alignment 0 puts it at the left edge, 4 in the middle at (40
        // - 16) / 2 = 12, and 2 at 23, where it ends at column 38 and leaves the last column free.
        int expectedLeft = alignment == 0 ? 0 : alignment == 4 ? 12
                                                               : 39 - 16;
        EXPECT_GE(left, expectedLeft);
        EXPECT_LE(right, expectedLeft + 15);
        EXPECT_EQ(surface.pixel(expectedLeft + 8, 7), RGB(0, 0, 0)) << "checked";
    }
}

TEST(FacePaintersTest, ButtonsAndComboFields)
{
    Surface surface(80, 24);
    (void)surface.graphics.setFont(u"Arial", 9, 0, 0, 0);
    vokRect rect(0, 0, 80, 24);
    surface.graphics.drawButton(&rect, u"OK", 1, 1, 0, 0, vokString(), 0, vokColor(), vokColor());
    EXPECT_EQ(surface.pixel(3, 3), RGB(49, 106, 197)) << "pressed: the selection colour";
    EXPECT_EQ(surface.pixel(0, 0), RGB(158, 158, 158));
    bool white = false;
    bool dark = false;
    for (int y = 0; y < 24; ++y)
        for (int x = 1; x < 79; ++x) {
            COLORREF c = surface.pixel(x, y);
            white = white || c == kWhite;
            // The selection colour has red 49 and blue 197, so the button's own face never counts
            // as dark; only the glyphs can.
            dark = dark || (plat::GetRValue(c) < 40 && plat::GetBValue(c) < 40);
        }
    EXPECT_FALSE(white) << "no white text";
    EXPECT_TRUE(dark) << "black text";

    // Paints the field afresh and returns the colours of its right-hand block, columns 56 to 78
    // and rows 0 to 22, where the arrow is. The outermost column and row are left out.
    auto arrowColours = [&](int enabled, int selected) {
        surface.clear(kWhite);
        surface.graphics.drawComboField(&rect, u"Regular", enabled, selected);
        std::vector<COLORREF> colours;
        for (int y = 0; y < 23; ++y)
            for (int x = 56; x < 79; ++x)
                colours.push_back(surface.pixel(x, y));
        return colours;
    };
    auto has = [](const std::vector<COLORREF>& colours, COLORREF c) {
        return std::find(colours.begin(), colours.end(), c) != colours.end();
    };
    EXPECT_TRUE(has(arrowColours(0, 0), RGB(158, 158, 158)));
    EXPECT_TRUE(has(arrowColours(1, 1), RGB(0, 0, 255)));
    auto plain = arrowColours(1, 0);
    EXPECT_TRUE(has(plain, RGB(0, 0, 0)));
    EXPECT_FALSE(has(plain, RGB(0, 0, 255)));
}

TEST(FacePaintersTest, CaptionsAreTranslatedAndFieldTextsAreNot)
{
    Surface surface(120, 20);
    (void)surface.graphics.setFont(u"Arial", 9, 0, 0, 0);
    vokRect rect(0, 0, 120, 20);
    // Passes only while the key translates to Unit Price. The second drawing starts from a cleared
    // surface, as leftover pixels would make the pictures differ.
    surface.graphics.drawTextCell(rect, u"LBL_Unit_Price", 0);
    std::string translated = surface.picture();
    surface.clear(kWhite);
    (void)surface.graphics.drawText(u"Unit Price", &rect, 0, 1, 1);
    EXPECT_EQ(surface.picture(), translated);

    surface.clear(kWhite);
    // If the field translated its text, the key and the plain words would give the same picture;
    // that they differ shows the key was drawn literally.
    surface.graphics.drawComboField(&rect, u"LBL_Unit_Price", 1, 0);
    std::string combo = surface.picture();
    surface.clear(kWhite);
    surface.graphics.drawComboField(&rect, u"Unit Price", 1, 0);
    EXPECT_NE(surface.picture(), combo) << "the combo field shows its text as given, not translated";
}

TEST(FacePaintersTest, FacesMatchTheirReferencePicture)
{
    Surface surface(240, 150);
    (void)surface.graphics.setFont(u"Arial", 9, 0, 0, 0);
    std::vector<vokRect> text;
    vokRect normal(4, 4, 70, 24);
    vokRect pressed(80, 4, 70, 24);
    vokRect disabled(156, 4, 70, 24);
    surface.graphics.drawButton(&normal, u"Save", 1, 0, 1, 0, vokString(), 0, vokColor(), vokColor());
    surface.graphics.drawButton(&pressed, u"Print", 1, 1, 0, 0, vokString(), 0, vokColor(), vokColor());
    surface.graphics.drawButton(&disabled, u"Delete", 0, 0, 0, 0, vokString(), 0, vokColor(), vokColor());
    // The text areas lie 6 pixels inside the buttons at the sides and 4 at top and bottom, so
    // frames and edges are still compared exactly.
    text.push_back((vokRect(10, 8, 58, 16)));
    text.push_back((vokRect(86, 8, 58, 16)));
    text.push_back((vokRect(162, 8, 58, 16)));

    vokRect check(4, 34, 110, 18);
    vokRect radio(120, 34, 110, 18);
    surface.graphics.drawCheckBox(&check, u"Taxable", 1, 1, 0, 1, 0, 0, 0);
    surface.graphics.drawRadioButton(&radio, u"Cash", 1, 0, 0, 0, 0, 0);
    // Starts 18 pixels into the control, at 4 + 18 = 22, so the check mark itself gets no
    // tolerance; the radio mark is treated alike.
    text.push_back((vokRect(22, 34, 92, 18)));
    text.push_back((vokRect(138, 34, 92, 18)));

    vokRect combo(4, 58, 120, 22);
    surface.graphics.drawComboField(&combo, u"Premium", 1, 0);
    // Ends at column 95, which leaves the arrow end of the field, up to column 123, under exact
    // comparison.
    text.push_back((vokRect(6, 60, 90, 18)));
    vokRect up(130, 58, 16, 16);
    vokRect down(150, 58, 16, 16);
    surface.graphics.drawUpArrowButton(&up, 1, 0);
    surface.graphics.drawDownArrowButton(&down, 0, 1);
    vokRect folder(172, 58, 20, 20);
    vokRect file(196, 58, 20, 20);
    surface.graphics.drawFolderIcon(&folder, 0);
    surface.graphics.drawFileIcon(&file);

    vokRect progress(4, 86, 120, 16);
    surface.graphics.drawProgressBar(&progress, 0, 100, 60);
    vokRect cell(130, 86, 100, 18);
    surface.graphics.drawTextCell(cell, u"Unleaded", 2);
    text.push_back((vokRect(130, 86, 100, 18)));

    vokRect styled(4, 108, 120, 24);
    surface.graphics.drawStyledText(u"Gas Station", &styled, 0, 1);
    // Reaches beyond the 120 x 24 rectangle on all sides, so glyph edges that spill over it are
    // tolerated too.
    text.push_back((vokRect(0, 104, 130, 32)));
    vokRect sunken(130, 108, 50, 36);
    surface.graphics.drawSunkenBorder(&sunken);
    vokRect grey(186, 108, 40, 36);
    surface.graphics.drawGreyRect(&grey);
    expectMatchesReference(surface, "faces.png", text);
}

TEST(FacePaintersTest, ShadedTitlesMatchTheirReferencePicture)
{
    Surface surface(200, 60);
    (void)surface.graphics.setFont(u"Arial", 9, 1, 0, 0);
    // A fixed seed makes rand give the same sequence on each run with the same C library. Painters
    // that draw on it share that sequence, so adding, removing or reordering the titles below can
    // change their shading and call for a new reference.
    std::srand(42);
    vokRect plain(0, 0, 100, 28);
    vokRect highlighted(100, 0, 100, 28);
    vokRect schedule(0, 30, 200, 28);
    surface.graphics.drawShadedTitle(&plain, u"Grade", 0, 1);
    surface.graphics.drawShadedTitle(&highlighted, u"Tank", 1, 0);
    surface.graphics.drawShadedTitleAlt(&schedule, u"Monday", 0, 1);
    expectMatchesReference(surface, "shaded-titles.png",
        { vokRect(20, 4, 60, 20), vokRect(120, 4, 60, 20), vokRect(60, 34, 80, 20) });
}
