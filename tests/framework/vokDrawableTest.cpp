/*
 * Draws on a small test surface and compares single pixels or the whole picture, in which # marks
 * a painted pixel. It covers fills, outlines, ramps, single-line, multi-line, wrapped and vertical
 * text, fonts, pictures with their fallback, and the flushing of buffers through one another.
 * Filled areas leave out the last column and row of their rectangle, so several tests choose
 * rectangles one pixel larger than the area they check. Colours and fonts are set on the graphics
 * object first and stay in force for later calls.
 */
#include "framework/vokDrawable.h"

#include "DrawingTestSupport.h"
#include "framework/vokApplication.h"
#include "framework/vokGraphics.h"
#include "framework/vokRect.h"
#include "platform/Gdi.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using drawing_test::Surface;
using plat::COLORREF;
using plat::RGB;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

COLORREF colorRef(const vokColor& color)
{
    return RGB(static_cast<plat::BYTE>(color.red), static_cast<plat::BYTE>(color.green),
        static_cast<plat::BYTE>(color.blue));
}

// Copies a fixture picture to c:\pictures under the test root and answers its Windows path.
vokString installPicture(const char* name)
{
    std::filesystem::path folder = testing_support::testRoot() / "c" / "pictures";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(VOKGAS_FIXTURES_DIR) / name, folder / name,
        std::filesystem::copy_options::overwrite_existing);
    return vokString(u"c:\\pictures\\") + vokString::fromUtf8(name);
}

}

TEST(vokDrawableTest, FillsLeaveOutTheLastColumnAndRowOutlinesKeepThem)
{
    Surface surface(12, 12);
    vokRect rect(0, 0, 10, 10);
    (void)surface.graphics.setBackgroundColor(vokColor(255, 0, 0));
    EXPECT_EQ(surface.graphics.fillRect(&rect), 1);
    // Built by rule, not by hand: a 10 x 10 fill must cover columns and rows 0 to 8.
    std::string filled;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x)
            filled += (x < 9 && y < 9) ? '#' : '.';
        filled += '\n';
    }
    EXPECT_EQ(surface.picture(), filled);

    surface.clear(kWhite);
    EXPECT_EQ(surface.graphics.drawRect(&rect), 1);
    std::string framed;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x)
            framed += (x < 10 && y < 10 && (x == 0 || y == 0 || x == 9 || y == 9)) ? '#' : '.';
        framed += '\n';
    }
    EXPECT_EQ(surface.picture(), framed);
}

TEST(vokDrawableTest, EmptyRectanglesDrawNothing)
{
    Surface surface(20, 20);
    (void)surface.graphics.setBackgroundColor(vokColor(255, 0, 0));
    for (vokRect rect : { vokRect(2, 2, 0, 10), vokRect(2, 2, 10, 0) }) {
        EXPECT_EQ(surface.graphics.fillRect(&rect), 0);
        EXPECT_EQ(surface.graphics.drawRect(&rect), 0);
        EXPECT_EQ(surface.graphics.drawFocusRect(&rect), 0);
        // Both text paths are tried, on one line and on several, and neither may draw in a
        // rectangle without width or height.
        EXPECT_EQ(surface.graphics.drawText(u"AAA", &rect, 0, 1, 1), 0);
        EXPECT_EQ(surface.graphics.drawText(u"AAA", &rect, 0, 0, 0), 0);
    }
    EXPECT_EQ(surface.picture().find('#'), std::string::npos);
}

TEST(vokDrawableTest, NamedFillsSetTheirColourAndPutTheOldOnesBack)
{
    struct Case {
        const char* name;
        int (vokDrawable::*fill)(vokRect*);
        COLORREF expected;
    };
    const Case cases[] = {
        { "face", &vokDrawable::fillFaceColor, RGB(236, 233, 216) },
        { "white", &vokDrawable::fillWhite, kWhite },
        { "clear white", &vokDrawable::clearWhite, kWhite },
        { "selection", &vokDrawable::fillSelectionColor, RGB(49, 106, 197) },
        { "disabled", &vokDrawable::fillDisabledColor, RGB(220, 216, 184) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(6, 6);
        // Black, so that the white fills leave a visible trace.
        surface.clear(RGB(0, 0, 0));
        (void)surface.graphics.setBackgroundColor(vokColor(1, 2, 3));
        (void)surface.graphics.setForegroundColor(vokColor(4, 5, 6));
        // Covers pixels 1 to 3 on each axis, so 3, 3 is the last one filled and 4, 4 must stay
        // black.
        vokRect rect(1, 1, 4, 4);
        (surface.graphics.*c.fill)(&rect);
        EXPECT_EQ(surface.pixel(1, 1), c.expected);
        EXPECT_EQ(surface.pixel(3, 3), c.expected);
        EXPECT_EQ(surface.pixel(4, 4), RGB(0, 0, 0));
        EXPECT_EQ(colorRef(surface.graphics.getBackgroundColor()), RGB(1, 2, 3));
        EXPECT_EQ(colorRef(surface.graphics.getForegroundColor()), RGB(4, 5, 6));
    }
}

TEST(vokDrawableTest, LinesAreDrawnInTheTextColourWithoutTheirEndPoint)
{
    Surface surface(8, 3);
    (void)surface.graphics.setForegroundColor(vokColor(0, 128, 0));
    EXPECT_EQ(surface.graphics.drawLine(1, 1, 6, 1), 1);
    // From x 1 to x 6 paints the five pixels 1 to 5.
    EXPECT_EQ(surface.picture(), "........\n.#####..\n........\n");
    EXPECT_EQ(surface.pixel(1, 1), RGB(0, 128, 0));
}

TEST(vokDrawableTest, ColourRampsHaveOneBandPerStep)
{
    struct Case {
        const char* name;
        vokColor from;
        vokColor to;
        int height;
        std::size_t bands;
    };
    // The largest channel difference sets the number of bands: red and blue fall by 49, green by
    // 255 - 203 = 52. Only height - 1 rows are painted, so height 30 can show 29 colours at most.
    const Case cases[] = {
        { "button ramp, tall", vokColor(255, 255, 237), vokColor(206, 203, 188), 200, 52 },
        // 52 bands over 29 rows: every row is a band of its own, and some bands get no row.
        { "button ramp, low", vokColor(255, 255, 237), vokColor(206, 203, 188), 30, 29 },
        { "equal colours: one solid fill", vokColor(9, 9, 9), vokColor(9, 9, 9), 40, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(4, c.height);
        vokRect rect(0, 0, 4, c.height);
        EXPECT_EQ(surface.graphics.fillGradient(&rect, c.from, c.to, 0), 1);
        std::set<COLORREF> colors;
        for (int y = 0; y < c.height - 1; ++y)
            colors.insert(surface.pixel(2, y));
        EXPECT_EQ(colors.size(), c.bands);
        // With fewer rows than bands the top row need not show the starting colour, so it is
        // checked only in the tall case.
        if (c.height > 52) {
            EXPECT_EQ(surface.pixel(0, 0), colorRef(c.from));
        }
        EXPECT_EQ(surface.pixel(2, c.height - 1), kWhite) << "the last row stays";
    }
}

TEST(vokDrawableTest, RampOfOneHundredStepsOverOneHundredAndOneRows)
{
    Surface surface(3, 101);
    vokRect rect(0, 0, 3, 101);
    (void)surface.graphics.fillGradient(&rect, vokColor(0, 0, 0), vokColor(0, 0, 100), 1);
    // One row for each step: row y has blue y. The ramp stops at 99, as the end colour 100 would
    // be the next step.
    for (int y = 0; y < 100; ++y)
        ASSERT_EQ(surface.pixel(1, y), RGB(0, 0, static_cast<plat::BYTE>(y))) << y;
    EXPECT_EQ(surface.pixel(1, 100), kWhite);
    EXPECT_EQ(surface.pixel(2, 50), RGB(0, 0, 50)) << "the whole width, right edge included";
}

TEST(vokDrawableTest, MultiLineTextDrawsOnlyWholeLines)
{
    // Arial 9 points at 96 dpi: "AAA" is 14 high, so lines are 17 pixels apart.
    Surface surface(80, 60);
    (void)surface.graphics.setFont(u"Arial", 9, 0, 0, 0);
    EXPECT_EQ(surface.graphics.getTextHeight(u"x"), 16);
    // Lines start at rows 0, 17 and 34; the third would need rows up to 47 and the rectangle ends
    // before 40.
    vokRect twoLines(0, 0, 80, 40);
    (void)surface.graphics.drawText(u"One\nTwo\nThree", &twoLines, 0, 0, 1);
    EXPECT_TRUE(surface.inkInRows(0, 16));
    EXPECT_TRUE(surface.inkInRows(17, 33));
    EXPECT_FALSE(surface.inkInRows(34, 59)) << "the third line does not fit and is left out";

    surface.clear(kWhite);
    // In 60 rows three lines fit, the last starting at 34; a fourth at 51 would end at 64.
    vokRect tall(0, 0, 80, 60);
    (void)surface.graphics.drawText(u"Word\n\nSecond\n", &tall, 0, 0, 0);
    EXPECT_TRUE(surface.inkInRows(0, 16));
    EXPECT_FALSE(surface.inkInRows(17, 33)) << "an empty line";
    EXPECT_TRUE(surface.inkInRows(34, 50));
    EXPECT_FALSE(surface.inkInRows(51, 59)) << "a final line feed adds no line";

    // Centring a block taller than the rectangle leaves it at the top.
    surface.clear(kWhite);
    (void)surface.graphics.drawText(u"A\nB\nC\nD", &tall, 0, 0, 1);
    // Kept to be compared with the same text drawn from the top: four lines need more than 60
    // rows, so both pictures must be the same.
    std::string centred = surface.picture();
    surface.clear(kWhite);
    (void)surface.graphics.drawText(u"A\nB\nC\nD", &tall, 0, 0, 0);
    EXPECT_EQ(surface.picture(), centred);
    EXPECT_FALSE(surface.inkInRows(51, 59)) << "three of the four lines fit";
}

TEST(vokDrawableTest, SingleLineTextIsCentredVerticallyAndTransparent)
{
    Surface surface(100, 40);
    surface.clear(RGB(200, 200, 255));
    (void)surface.graphics.setFont(u"Arial", 9, 0, 0, 0);
    // The last row is left out here too, which leaves 39 rows: (39 - 14) / 2 rounds down to 12.
    vokRect rect(0, 0, 100, 40);
    (void)surface.graphics.drawText(u"Centre", &rect, 4, 1, 0);
    // The 14-pixel line box is centred in rows 0 to 38: rows 12 to 25.
    EXPECT_FALSE(surface.inkInRows(0, 11));
    EXPECT_TRUE(surface.inkInRows(12, 25));
    EXPECT_FALSE(surface.inkInRows(26, 39));
    EXPECT_EQ(surface.pixel(1, 20), RGB(200, 200, 255)) << "the background shows through";
    EXPECT_EQ(plat::GetBkMode(surface.device()), plat::OPAQUE) << "the mode is set back";
}

TEST(vokDrawableTest, SetFontUsesPointsAtTheDeviceResolution)
{
    Surface surface(10, 10);
    EXPECT_EQ(surface.graphics.setFont(u"Arial", 9, 1, 0, 0), 1);
    plat::HDC probe = plat::CreateCompatibleDC(nullptr);
    // 9 points at 96 dpi are 9 x 96 / 72 = 12 pixels; the negative height asks for the character
    // height rather than the cell height. Equal text widths then show that setFont chose a
    // matching size and weight.
    plat::HFONT font = plat::CreateFontW(-12, 0, 0, 0, plat::FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0x22, u"Arial");
    plat::SelectObject(probe, font);
    plat::SIZE expected;
    ASSERT_TRUE(plat::GetTextExtentPoint32W(probe, u"Bold text", 9, &expected));
    EXPECT_EQ(surface.graphics.getTextWidth(u"Bold text"), expected.cx);
    // The context goes first, because a font still selected into one must not be deleted.
    plat::DeleteDC(probe);
    plat::DeleteObject(font);

    // Without a device there is nothing to measure with: the width is 0, the height still answers
    // 22, and setting a font fails, but the default font can still be asked for.
    vokGraphics detached;
    EXPECT_EQ(detached.getTextWidth(u"AAA"), 0);
    EXPECT_EQ(detached.getTextHeight(u"AAA"), 22);
    EXPECT_EQ(detached.setFont(u"Arial", 9, 0, 0, 0), 0);
    EXPECT_EQ(detached.getDefaultFontName().toUtf8(), "Arial");
    EXPECT_EQ(detached.getDefaultFontSize(), 9);
}

TEST(vokDrawableTest, PicturesAreCentredAtTheirSizeOrTakeTheRectangle)
{
    struct Case {
        const char* name;
        vokRect rect;
        int stretch;
        vokRect expected;
    };
    // The picture is 32 x 32. Unstretched it is centred on an axis with room, (100 - 32) / 2 = 34
    // and (50 - 32) / 2 = 9, and shrunk to the rectangle on an axis without, here from 32 to 20.
    const Case cases[] = {
        { "wide and low: centred across, squeezed down from the top", vokRect(0, 0, 100, 20), 0,
            vokRect(34, 0, 32, 20) },
        { "room on both axes: centred", vokRect(0, 0, 100, 50), 0, vokRect(34, 9, 32, 32) },
        { "stretched", vokRect(10, 5, 60, 30), 1, vokRect(10, 5, 60, 30) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(110, 60);
        vokRect rect = c.rect;
        EXPECT_EQ(surface.graphics.drawImage(installPicture("picture32.gif"), &rect, c.stretch), 1);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 110; ++x) {
                bool inside = c.expected.contains(x, y);
                ASSERT_EQ(surface.pixel(x, y) != kWhite, inside) << x << "," << y << "\n"
                                                                 << surface.picture();
            }
        // The blue corner of the picture is at the top left: it is drawn upright.
        EXPECT_EQ(surface.pixel(c.expected.x, c.expected.y), RGB(0, 0, 255));
    }
}

TEST(vokDrawableTest, TheBufferChainStopsWhereFlushingIsNotAllowed)
{
    Surface window(20, 20);
    vokGraphics firstBuffer;
    vokGraphics secondBuffer;
    // Each buffer names its target, so a flush of the second goes to the first and from there to
    // the window.
    ASSERT_EQ(firstBuffer.createBuffer(&window.graphics, 20, 20), 1);
    ASSERT_EQ(secondBuffer.createBuffer(&firstBuffer, 20, 20), 1);
    EXPECT_EQ(vokGraphics().createBuffer(nullptr, 5, 5), 0);

    // One larger than the buffers, because a fill leaves out the last column and row.
    vokRect whole(0, 0, 21, 21);
    (void)firstBuffer.fillWhite(&whole);
    (void)secondBuffer.fillWhite(&whole);
    // Fills pixels 2 to 6, exactly the 5 x 5 area flushed below.
    vokRect area(2, 2, 6, 6);
    (void)secondBuffer.setBackgroundColor(vokColor(255, 0, 0));
    (void)secondBuffer.fillRect(&area);

    // Blocks the step into the window only. A flush answers for its own target, so the second
    // buffer still gets 1 and the first gets 0.
    window.graphics.setFlushEnabled(0);
    EXPECT_EQ(secondBuffer.flush(2, 2, 5, 5, 2, 2), 1) << "the copy reaches the first buffer";
    EXPECT_EQ(window.pixel(3, 3), kWhite) << "but not the window";
    EXPECT_EQ(firstBuffer.flush(2, 2, 5, 5, 2, 2), 0);

    window.graphics.setFlushEnabled(1);
    // Nothing was drawn in the first buffer since, so the red that now arrives proves the earlier
    // copy reached it.
    EXPECT_EQ(firstBuffer.flush(0, 0, 20, 20, 0, 0), 1);
    EXPECT_EQ(window.pixel(3, 3), RGB(255, 0, 0));

    (void)secondBuffer.setBackgroundColor(vokColor(0, 255, 0));
    (void)secondBuffer.fillRect(&area);
    EXPECT_EQ(secondBuffer.flush(2, 2, 5, 5, 2, 2), 1);
    EXPECT_EQ(window.pixel(6, 6), RGB(0, 255, 0)) << "one flush of the second buffer reaches the window";
    EXPECT_EQ(window.pixel(7, 7), kWhite);

    vokGraphics small;
    ASSERT_EQ(small.createBuffer(&window.graphics, 2, 2), 1);
    (void)small.setBackgroundColor(vokColor(0, 0, 255));
    vokRect all(0, 0, 3, 3);
    (void)small.fillRect(&all);
    // Spreads the 2 x 2 buffer over 8 x 8 pixels, so 10 to 17 on each axis turn blue.
    EXPECT_EQ(small.flushStretched(10, 10, 8, 8, 0, 0, 2, 2), 1);
    EXPECT_EQ(window.pixel(10, 10), RGB(0, 0, 255));
    EXPECT_EQ(window.pixel(17, 17), RGB(0, 0, 255));
}

TEST(vokDrawableTest, AMissingPictureFallsBackToTheDefaultButtonPicture)
{
    theApplication.init(u"GASSTATION", u"c:\\vokgas", u"c:\\vokgas\\images");
    std::filesystem::path images = testing_support::testRoot() / "c" / "vokgas" / "images";
    std::filesystem::create_directories(images);
    std::filesystem::path fallback = images / "button_default.gif";
    std::filesystem::copy_file(std::filesystem::path(VOKGAS_FIXTURES_DIR) / "picture32.gif", fallback,
        std::filesystem::copy_options::overwrite_existing);
    Surface surface(40, 40);
    vokRect rect(0, 0, 40, 40);
    EXPECT_EQ(surface.graphics.drawImage(u"c:\\vokgas\\images\\button_missing.gif", &rect, 0), 1);
    // A 32-pixel picture in 40 starts at 4, 4, so 5, 5 lies in its blue corner.
    EXPECT_EQ(surface.pixel(5, 5), RGB(0, 0, 255)) << "the default picture, centred";
    EXPECT_EQ(surface.pixel(20, 20), RGB(255, 0, 0));

    std::filesystem::remove(fallback);
    surface.clear(kWhite);
    // With the default gone too, the call still answers 1: the result does not tell whether
    // anything was drawn.
    EXPECT_EQ(surface.graphics.drawImage(u"c:\\vokgas\\images\\button_missing.gif", &rect, 0), 1);
    EXPECT_EQ(surface.picture().find('#'), std::string::npos);

    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(images / "broken.gif") << "not a picture";
    EXPECT_EQ(surface.graphics.drawImage(u"c:\\vokgas\\images\\broken.gif", &rect, 1), 1);
    EXPECT_EQ(surface.picture().find('#'), std::string::npos) << "a damaged picture draws nothing";
}

TEST(vokDrawableTest, VerticalTextReadsUpwardsPlacedByItsAlignment)
{
    // The smallest rectangle around all ink. The start values lose to the first pixel found; with
    // no ink both extents stay at -1001 and the upright check fails.
    struct Ink {
        int left { 1000 };
        int top { 1000 };
        int right { -1 };
        int bottom { -1 };
    };
    auto draw = [](int alignment) {
        Surface surface(50, 220);
        vokRect rect(10, 10, 30, 200);
        (void)surface.graphics.drawVerticalText(u"AAAA", &rect, alignment);
        Ink ink;
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 50; ++x)
                if (surface.pixel(x, y) != kWhite) {
                    ink = { std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                        std::max(ink.bottom, y) };
                }
        EXPECT_EQ(plat::GetBkMode(surface.device()), plat::OPAQUE);
        return ink;
    };
    // The text reads upwards, so its start is at the bottom: 0 puts it there, 1 at the top and 4
    // in the middle. The rectangle covers rows 10 to 209.
    Ink bottom = draw(0);
    Ink nearTop = draw(1);
    Ink centred = draw(4);
    // Ten points: a line about 15 pixels thick, centred across the 30-pixel width.
    EXPECT_GE(bottom.left, 16);
    EXPECT_LE(bottom.right, 34);
    EXPECT_GT(bottom.bottom - bottom.top, bottom.right - bottom.left) << "the text stands upright";
    EXPECT_GE(bottom.bottom, 200);
    EXPECT_LE(bottom.bottom, 209);
    EXPECT_GE(nearTop.top, 29) << "the text ends 20 pixels below the top";
    EXPECT_LE(nearTop.top, 34);
    EXPECT_LE(std::abs((centred.top - 10) - (209 - centred.bottom)), 6);
}

TEST(vokDrawableTest, WrappedTextIsCentredAndShowsOnlyWholeLines)
{
    Surface surface(80, 60);
    (void)surface.graphics.setFont(u"Arial", 9, 0, 0, 0);
    vokRect tall(0, 0, 80, 60);
    EXPECT_EQ(surface.graphics.drawWrappedText(u"Premium Regular Diesel", &tall), 1);
    EXPECT_TRUE(surface.inkInRows(0, 13));
    EXPECT_TRUE(surface.inkInRows(14, 27)) << "wrapped onto a second line";
    // The widest extent over all lines together; 79 - right is the margin on the right side.
    int left = 80;
    int right = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            if (surface.pixel(x, y) != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_LE(std::abs(left - (79 - right)), 3) << "lines are centred";

    surface.clear(kWhite);
    // Room for one line of 14 pixels, not for two.
    vokRect low(0, 0, 80, 20);
    (void)surface.graphics.drawWrappedText(u"Premium Regular Diesel", &low);
    EXPECT_TRUE(surface.inkInRows(0, 13));
    EXPECT_FALSE(surface.inkInRows(14, 59)) << "a line that does not fit whole is left out";
    vokRect empty(0, 0, 0, 20);
    EXPECT_EQ(surface.graphics.drawWrappedText(u"Premium", &empty), 0);
}
