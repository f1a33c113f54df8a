/*
 * Checks the row layout of an 8-bit bitmap and the percentage blending of its colour table.
 */
#include "platform/PaletteDib.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(PaletteDibTest, CreatesPaddedRowsAndBlendsThePalette)
{
    PaletteDib dib;
    EXPECT_FALSE(dib.create(0, 5));
    EXPECT_FALSE(dib.valid());
    ASSERT_TRUE(dib.create(5, 3));
    // Five one-byte pixels are padded to the next multiple of four, 8 bytes.
    EXPECT_EQ(dib.rowStride(), 8);
    EXPECT_EQ(dib.info()->bmiHeader.biBitCount, 8);
    dib.setPaletteColor(0, RGB(0, 102, 102));
    dib.setPaletteColor(1, RGB(200, 100, 50));
    dib.blendPalette(RGB(0, 192, 192), 10);
    // channel * 90 / 100 + target * 10 / 100, truncated.
    EXPECT_EQ(dib.palette()[0].rgbRed, 0);
    // (102 * 90 + 192 * 10) / 100 = 111; dividing each product first would give 91 + 19 = 110.
    EXPECT_EQ(dib.palette()[0].rgbGreen, 111);
    EXPECT_EQ(dib.palette()[0].rgbBlue, 111);
    EXPECT_EQ(dib.palette()[1].rgbRed, 180);
    EXPECT_EQ(dib.palette()[1].rgbGreen, 109);
    EXPECT_EQ(dib.palette()[1].rgbBlue, 64);
    dib.blendPalette(RGB(1, 2, 3), 250);
    EXPECT_EQ(dib.palette()[1].rgbRed, 1) << "at most 100 percent";
    EXPECT_EQ(dib.palette()[1].rgbBlue, 3);
}
