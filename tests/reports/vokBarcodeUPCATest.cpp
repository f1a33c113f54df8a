/*
 * Draws UPC-A symbols onto in-memory surfaces and checks them by sampling pixels, by comparing
 * with a module pattern built here, and by having an external reader decode a saved picture. The
 * helpers recompute where the drawing code puts each module: placementFor works out the layout in
 * the buffer, targetX and targetY map it to the surface, and modulesOnRow reads it back as ones
 * and zeros. The tests go through both the function drawUPCABarcode and the class vokBarcodeUPCA.
 */
#include "reports/vokBarcodeUPCA.h"

#include "BarcodeReader.h"
#include "framework/DrawingTestSupport.h"
#include "framework/vokRect.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The standard's odd-parity left codes; right codes are their complements.
constexpr std::array<const char*, 10> kLeft { "0001101", "0011001", "0010011", "0111101", "0100011", "0110001",
    "0101111", "0111011", "0110111", "0001011" };

// Expects exactly twelve digits. The result has 95 modules: 3 for the start guard, 42 for six
// digits, 5 for the centre guard, 42 for the other six and 3 for the end guard.
std::string expectedModules(const std::string& digits)
{
    std::string pattern = "101";
    for (int i = 0; i < 12; ++i) {
        std::string code = kLeft[static_cast<std::size_t>(digits[static_cast<std::size_t>(i)] - '0')];
        // The right half uses the complement of the left codes, so "0001101" for 0 becomes
        // "1110010".
        if (i >= 6) {
            for (char& module : code)
                module = module == '1' ? '0' : '1';
        }
        pattern += code;
        if (i == 5)
            pattern += "01010";
    }
    return pattern + "101";
}

bool isDark(plat::COLORREF color) { return plat::GetRValue(color) < 128; }

// The margin the symbol leaves on each side: the width of one digit of the symbol's font, plus 2.
int sideMargin()
{
    // Measured and not written as a number, since the width of a digit depends on the font the
    // platform supplies.
    drawing_test::Surface probe(10, 10);
    (void)probe.graphics.setFont(u"Courier New", 12, 1, 0, 0);
    return probe.graphics.getTextWidth(u"0") + 2;
}

// Positions inside the buffer the symbol is drawn in before it is copied to the target; the buffer
// is one pixel larger than the rectangle each way.
struct Placement {
    int margin;
    int module;
    int bufferWidth;
    int bufferHeight;
};

Placement placementFor(const vokRect& rect)
{
    Placement placement { sideMargin(), 0, rect.width + 1, rect.height + 1 };
    // Whole pixels per module. With a rectangle 400 wide and a margin of 12, (401 - 24) / 95 gives
    // 3, and the pixels left over stay empty on the right.
    placement.module = (placement.bufferWidth - 2 * placement.margin) / 95;
    return placement;
}

// The target column that shows buffer column x after the stretched copy.
int targetX(const vokRect& rect, const Placement& placement, int x)
{
    // The copy shrinks the buffer by one pixel over its whole width. For a rectangle at 7 that is
    // 400 wide, column 200 lands on 7 + 200 * 400 / 401 = 206.
    return rect.x + x * rect.width / placement.bufferWidth;
}

int targetY(const vokRect& rect, const Placement& placement, int y)
{
    return rect.y + y * rect.height / placement.bufferHeight;
}

// The 95 modules as the target shows them along the given buffer row.
std::string modulesOnRow(const drawing_test::Surface& surface, const vokRect& rect, int bufferRow)
{
    Placement placement = placementFor(rect);
    std::string modules;
    for (int i = 0; i < 95; ++i) {
        // Sampling the middle of a module keeps the reading right when the shrinking copy shifts
        // an edge by a pixel.
        int centre = placement.margin + i * placement.module + placement.module / 2;
        modules += isDark(surface.pixel(targetX(rect, placement, centre), targetY(rect, placement, bufferRow))) ? '1'
                                                                                                                : '0';
    }
    return modules;
}

}

TEST(vokBarcodeUPCATest, CheckDigitIsTheModuloTenOfThreeTimesTheEvenPositionsPlusTheOdd)
{
    // Positions count from 0 here. For 03600029145 the even ones add up to 14 and the odd ones to
    // 16, so 3 * 14 + 16 = 58 and 2 is missing to the next ten. A sum that is already a multiple
    // of ten gives 0, not 10.
    struct Case {
        const char16_t* digits;
        const char16_t* check;
    } const cases[] = {
        { u"03600029145", u"2" },
        { u"00000012345", u"7" },
        { u"01234567890", u"5" },
        { u"", u"0" },
        // A non-digit counts 0.
        { u"0x600029145", u"5" },
        { u"9", u"3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(vokString(c.digits).toUtf8());
        EXPECT_TRUE(upcCheckDigit(c.digits).equals(vokString(c.check)));
    }
}

TEST(vokBarcodeUPCATest, CodesAreCompletedToTwelveDigitsAndDrawnAsTheirModules)
{
    // Spaces are trimmed, short codes get leading zeros up to eleven digits and longer ones are
    // cut to eleven; the check digit is then calculated anew. So 12345 becomes 00000012345 with 7
    // behind it, and a twelfth character that was passed in has no influence.
    struct Case {
        const char16_t* code;
        std::string digits;
    } const cases[] = {
        { u"03600029145", "036000291452" },
        { u"036000291452", "036000291452" },
        { u"12345", "000000123457" },
        { u"  12345 ", "000000123457" },
        { u"1234567890123", "123456789012" },
        // Only the first eleven characters need to be digits.
        { u"12345678901x", "123456789012" },
    };
    // The offset from the surface's corner makes a drawing that ignores the rectangle's position
    // fail.
    vokRect rect(7, 5, 400, 80);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        drawing_test::Surface surface(420, 100);
        vokBarcodeStyle style;
        EXPECT_TRUE(drawUPCABarcode(style, &surface.graphics, c.code, rect).equals(vokString()));
        EXPECT_EQ(modulesOnRow(surface, rect, 2), expectedModules(c.digits));
    }
}

TEST(vokBarcodeUPCATest, AReaderReadsTheDrawnSymbol)
{
    struct Case {
        const char16_t* code;
        const char* digits;
    } const cases[] = {
        { u"03600029145", "036000291452" },
        { u"12345", "000000123457" },
        { u"1234567890123", "123456789012" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        drawing_test::Surface surface(480, 140);
        // Leaves 40 pixels free at the left and right and 20 above and below, as readers need a
        // quiet zone around the bars.
        vokRect rect(40, 20, 400, 100);
        vokBarcodeUPCA barcode;
        EXPECT_EQ(barcode.setCode(c.code), 1);
        barcode.draw(&surface.graphics, rect);
        auto path = testing_support::makeTempDir("barcode") / "symbol.png";
        ASSERT_TRUE(plat::saveDeviceContextPng(surface.device(), path.c_str()));
        EXPECT_EQ(barcode_test::readBarcodes(path), std::vector<std::string> { c.digits });
    }
}

TEST(vokBarcodeUPCATest, GuardsAndOuterDigitsReachTwelvePixelsLowerThanTheInnerDigits)
{
    vokRect rect(0, 0, 300, 60);
    drawing_test::Surface surface(rect.width, rect.height);
    vokBarcodeStyle style;
    // Digits printed below the bars could darken the sampled rows, so they are switched off.
    style.showDigits = 0;
    ASSERT_TRUE(drawUPCABarcode(style, &surface.graphics, u"88888888888", rect).equals(vokString()));
    Placement placement = placementFor(rect);
    int height = placement.bufferHeight;
    auto darkAt = [&](int module, int row) {
        int centre = placement.margin + module * placement.module + placement.module / 2;
        return isDark(surface.pixel(targetX(rect, placement, centre), targetY(rect, placement, row)));
    };
    // Module 0 is the start guard's first bar; module 14 is a bar of d2 ("8" = 0110111 from 10).
    ASSERT_TRUE(darkAt(14, 2));
    // One bar from each of the start, centre and end guards. The buffer is 61 high, so they must
    // be dark at row 50 and light at row 56.
    for (int module : { 0, 46, 94 }) {
        SCOPED_TRACE(module);
        EXPECT_TRUE(darkAt(module, height - 11));
        EXPECT_FALSE(darkAt(module, height - 5)) << "every bar ends 8 pixels above the bottom";
    }
    // The inner bars stop twelve rows earlier: dark at row 38, light at row 44.
    EXPECT_TRUE(darkAt(14, height - 23));
    EXPECT_FALSE(darkAt(14, height - 17)) << "inner digits' bars end 20 pixels above the bottom";
}

TEST(vokBarcodeUPCATest, RefusedCodesAnswerTheMessageAndDrawNothing)
{
    // A code of zeros only is refused although it is numeric, and so are a sign and a letter
    // within the first eleven characters. The message quotes the code after trimming.
    struct Case {
        const char16_t* code;
        const char16_t* shown;
    } const cases[] = {
        { u"0", u"0" },
        { u"0000", u"0000" },
        { u"-12", u"-12" },
        { u"12a45", u"12a45" },
        { u"", u"" },
        { u"  abc ", u"abc" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(vokString(c.code).toUtf8());
        drawing_test::Surface surface(200, 60);
        vokRect rect(0, 0, 200, 60);
        vokBarcodeStyle style;
        vokString answer = drawUPCABarcode(style, &surface.graphics, c.code, rect);
        EXPECT_TRUE(answer.equals(vokString(u"Code must be numeric for a UPCA barcode: ") + c.shown)) << answer.toUtf8();
        // The class is drawn onto the same surface, so the one search below covers both ways of
        // drawing.
        vokBarcodeUPCA barcode;
        (void)barcode.setCode(c.code);
        barcode.draw(&surface.graphics, rect);
        EXPECT_EQ(surface.picture().find('#'), std::string::npos);
    }
}

TEST(vokBarcodeUPCATest, ANarrowRectangleDrawsOnePixelModulesCutAtItsEdge)
{
    drawing_test::Surface surface(120, 40);
    // At 60 pixels the division for the module width gives 0, yet a module is at least one pixel
    // wide. The 95 modules then don't fit, and whatever goes past the right edge must be cut off.
    vokRect rect(10, 5, 60, 30);
    vokBarcodeStyle style;
    style.showDigits = 0;
    ASSERT_TRUE(drawUPCABarcode(style, &surface.graphics, u"12345", rect).equals(vokString()));
    int margin = sideMargin();
    // The start guard 1 0 1 stands at the margin, one pixel a module.
    EXPECT_TRUE(isDark(surface.pixel(rect.x + margin, rect.y + 2)));
    EXPECT_FALSE(isDark(surface.pixel(rect.x + margin + 1, rect.y + 2)));
    EXPECT_TRUE(isDark(surface.pixel(rect.x + margin + 2, rect.y + 2)));
    // Scans the whole surface, which extends beyond the rectangle on every side, so a bar that
    // spills over is caught.
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            if (!rect.contains(x, y)) {
                ASSERT_FALSE(isDark(surface.pixel(x, y))) << x << "," << y;
            }
        }
    }
}

TEST(vokBarcodeUPCATest, EveryCodeIsAcceptable)
{
    // isValidCode turns nothing down, not even letters; a code is refused only when it is drawn.
    vokBarcodeUPCA barcode;
    for (const char16_t* code : { u"", u"ABC", u"036000291452" })
        EXPECT_EQ(barcode.isValidCode(code), 1);
}
