#include "framework/vokDrawable.h"

#include "DrawingTestSupport.h"
#include "framework/vokRect.h"
#include "platform/Gdi.h"

#include <gtest/gtest.h>

#include <cstdlib>

using drawing_test::Surface;
using plat::COLORREF;
using plat::GetBValue;
using plat::GetGValue;
using plat::GetRValue;
using plat::RGB;

TEST(ShadedAreaTest, EmptyCellsGetNoShadingAndNoCaption)
{
    Surface surface(30, 30);
    for (vokRect rect : { vokRect(2, 2, 0, 20), vokRect(2, 2, 20, 0) }) {
        surface.graphics.drawShadedTitle(&rect, u"Title", 0, 0);
        surface.graphics.drawShadedTitleAlt(&rect, u"Title", 1, 0);
        EXPECT_EQ(surface.graphics.getNativeGraphic()->drawShadedArea(&rect, 0, 0, 0), 0);
    }
    vokRect first(2, 2, 0, 20);
    EXPECT_EQ(surface.pixel(2, 10), RGB(255, 255, 255));
    EXPECT_EQ(surface.graphics.getNativeGraphic()->drawShadedAreaAlt(&first, 0, 0, 0), 0);
}

TEST(ShadedAreaTest, HighlightedCellsAreTealAndBlendedTowardsTheLight)
{
    for (int alternative = 0; alternative < 2; ++alternative) {
        SCOPED_TRACE(alternative ? "vertical" : "horizontal");
        Surface surface(60, 20);
        vokRect rect(0, 0, 60, 20);
        NativeGraphic* graphic = surface.graphics.getNativeGraphic();
        EXPECT_EQ(alternative ? graphic->drawShadedAreaAlt(&rect, 0, 1, 0) : graphic->drawShadedArea(&rect, 0, 1, 0),
            1);
        int darkest = 255;
        int brightest = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x) {
                COLORREF c = surface.pixel(x, y);
                ASSERT_EQ(GetRValue(c), 0);
                ASSERT_EQ(GetGValue(c), GetBValue(c));
                darkest = std::min<int>(darkest, GetGValue(c));
                brightest = std::max<int>(brightest, GetGValue(c));
            }
        // (0,102,102) and (0,192,192) moved a tenth of the way towards (0,192,192).
        EXPECT_GE(darkest, 111);
        EXPECT_LT(darkest, 130);
        EXPECT_LE(brightest, 192);
        EXPECT_GT(brightest, 180);
    }
}

TEST(ShadedAreaTest, HorizontalShadingRunsFromLightToShadow)
{
    Surface surface(100, 10);
    vokRect rect(0, 0, 100, 10);
    (void)surface.graphics.getNativeGraphic()->drawShadedArea(&rect, 0, 0, 0);
    // The light is white, the face (236,233,216) and the shadow (172,168,153).
    EXPECT_GE(GetBValue(surface.pixel(0, 5)), 245);
    EXPECT_NEAR(GetBValue(surface.pixel(50, 5)), 216, 6);
    EXPECT_LE(GetBValue(surface.pixel(99, 5)), 170);
}

TEST(ShadedAreaTest, VerticalShadingHasRoundedSidesOnlyOnWideCells)
{
    struct Case {
        const char* name;
        int width;
        bool lightLeftEdge;
    };
    for (const Case& c : { Case { "96 wide: side bands of 16", 96, true }, Case { "5 wide: no sides", 5, false } }) {
        SCOPED_TRACE(c.name);
        Surface surface(c.width, 40);
        vokRect rect(0, 0, c.width, 40);
        (void)surface.graphics.getNativeGraphic()->drawShadedAreaAlt(&rect, 0, 0, 0);
        int middle = 40 - 1 - 20; // bitmap row 20, counted from the bottom
        COLORREF edge = surface.pixel(0, middle);
        if (c.lightLeftEdge) {
            EXPECT_GE(GetBValue(edge), 245);
            // Past the band the middle row has the face colour of the profile's flat part.
            EXPECT_NEAR(GetBValue(surface.pixel(17, middle)), 216, 6);
            EXPECT_LE(GetBValue(surface.pixel(95, middle)), 185) << "dark at the right edge";
        } else {
            EXPECT_NEAR(GetBValue(edge), 216, 6);
        }
        EXPECT_LE(GetBValue(surface.pixel(c.width / 2, 39)), 170) << "the bottom row is near the shadow";
        EXPECT_GE(GetBValue(surface.pixel(c.width / 2, 0)), 240) << "the top row is near the light";
    }
}

TEST(ShadedAreaTest, CaptionIsTransparentAndThePaintsDifferOnlyByNoise)
{
    Surface surface(120, 24);
    (void)surface.graphics.setFont(u"Arial", 9, 0, 0, 0);
    vokRect rect(0, 0, 120, 24);
    std::srand(1);
    surface.graphics.drawShadedTitle(&rect, u"Caption", 0, 0);
    EXPECT_EQ(plat::GetBkMode(surface.device()), plat::OPAQUE);
    EXPECT_TRUE(surface.inkInRows(6, 18)) << "the caption is drawn";
    std::vector<COLORREF> first;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 120; ++x)
            first.push_back(surface.pixel(x, y));
    std::srand(2);
    surface.graphics.drawShadedTitle(&rect, u"Caption", 0, 0);
    int differing = 0;
    for (int y = 0, i = 0; y < 24; ++y)
        for (int x = 0; x < 120; ++x, ++i) {
            COLORREF c = surface.pixel(x, y);
            if (c == first[static_cast<std::size_t>(i)])
                continue;
            ++differing;
            EXPECT_NEAR(GetRValue(c), GetRValue(first[static_cast<std::size_t>(i)]), 24) << x << "," << y;
        }
    EXPECT_GT(differing, 100);

    plat::SetBkMode(surface.device(), plat::TRANSPARENT);
    surface.graphics.drawShadedTitleAlt(&rect, u"Caption", 1, 1);
    EXPECT_EQ(plat::GetBkMode(surface.device()), plat::TRANSPARENT) << "a transparent mode stays";
    EXPECT_EQ(surface.pixel(0, 0), RGB(172, 168, 153)) << "the sunken frame";
}
