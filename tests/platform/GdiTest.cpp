/*
 * Checks the drawing calls by painting on small memory bitmaps and reading the pixels back. Each
 * test makes its own Canvas, which starts out white, so a pixel that is not white shows where a
 * call painted. Exact shapes are compared as pixel lists or one pixel at a time, while text is
 * compared by the bounding box of its dark pixels, with a little slack for the space beside
 * glyphs. Pens, brushes and fonts are created by the tests and follow the rule that a selected
 * object lives on until it is selected out.
 */
#include "platform/Gdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A memory device context with a white bitmap of its own.
class Canvas {
public:
    // The initialisers run in the order the members are declared: the bitmap needs the device
    // context, and the selection needs both. SelectObject hands back the bitmap that was selected
    // before, which the destructor needs.
    Canvas(int width, int height)
        : m_dc(CreateCompatibleDC(nullptr))
        , m_bitmap(CreateCompatibleBitmap(m_dc, width, height))
        , m_previous(SelectObject(m_dc, m_bitmap))
    {
        clear(kWhite);
    }
    ~Canvas()
    {
        // The old bitmap goes back in first, so that the canvas bitmap is no longer selected when
        // it is deleted.
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    // A copy would release the same device context and bitmap a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc; }
    void clear(COLORREF color)
    {
        HBRUSH brush = CreateSolidBrush(color);
        // Far larger than the canvases used here; the fill is clipped to the bitmap, so the size
        // need not be known.
        RECT all { 0, 0, 10000, 10000 };
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
    }
    // The pixels that are not white, as "x,y" texts in row order.
    std::vector<std::string> inked(int width, int height) const
    {
        std::vector<std::string> points;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (GetPixel(m_dc, x, y) != kWhite)
                    points.push_back(std::to_string(x) + "," + std::to_string(y));
        return points;
    }
    // Bounding box of the pixels darker than mid grey.
    RECT darkBox(int width, int height) const
    {
        // Starts inside out so that the first dark pixel sets all four sides. With no dark pixel
        // it stays { width, height, -1, -1 }. Unlike a usual RECT, right and bottom name the last
        // dark column and row, not the one after.
        RECT box { width, height, -1, -1 };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                COLORREF c = GetPixel(m_dc, x, y);
                // The channels must add up to less than 384: a grey of 127 gives 381 and counts, a
                // grey of 128 does not. Pale pixels from smoothed glyph edges are left out this
                // way.
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x);
                    box.bottom = std::max<LONG>(box.bottom, y);
                }
            }
        return box;
    }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};

void selectFont(HDC dc, int height, int escapement = 0)
{
    // A negative height sets the em size, so -12 means 12 pixels per em. The escapement is in
    // tenths of a degree and is passed as the orientation too, so glyphs turn together with their
    // line.
    HFONT font = CreateFontW(height, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0x22, u"Arial");
    SelectObject(dc, font);
    // Freed when it is selected out or the device goes.
    DeleteObject(font);
}

}

TEST(GdiTest, FillExcludesRightAndBottomEdge)
{
    Canvas canvas(12, 12);
    HBRUSH brush = CreateSolidBrush(kRed);
    // Covers columns and rows 0 to 8. The canvas is three pixels larger, so a fill that took in
    // the edge at 9 would show.
    RECT rect { 0, 0, 9, 9 };
    EXPECT_EQ(FillRect(canvas.dc(), &rect, brush), 1);
    DeleteObject(brush);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(GetPixel(canvas.dc(), x, y), (x < 9 && y < 9) ? kRed : kWhite) << x << "," << y;
}

TEST(GdiTest, LinesLeaveOutTheirEndPoint)
{
    struct Case {
        const char* name;
        POINT from;
        POINT to;
        std::vector<std::string> pixels;
    };
    // The pixels are listed in the row order of inked, not in drawing order: the leftwards line
    // starts at 4,2 yet lists 2,2 first. The start point is drawn and the end point is not, so a
    // line from a point to itself leaves nothing.
    const Case cases[] = {
        { "rightwards", { 1, 2 }, { 4, 2 }, { "1,2", "2,2", "3,2" } },
        { "leftwards", { 4, 2 }, { 1, 2 }, { "2,2", "3,2", "4,2" } },
        { "downwards", { 3, 0 }, { 3, 3 }, { "3,0", "3,1", "3,2" } },
        { "upwards", { 3, 3 }, { 3, 0 }, { "3,1", "3,2", "3,3" } },
        { "diagonal", { 0, 0 }, { 3, 3 }, { "0,0", "1,1", "2,2" } },
        { "a point", { 2, 2 }, { 2, 2 }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh canvas per case keeps the pixels of earlier lines out of the list.
        Canvas canvas(6, 6);
        HPEN pen = CreatePen(PS_SOLID, 1, 0);
        HGDIOBJ previous = SelectObject(canvas.dc(), pen);
        MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
        EXPECT_TRUE(LineTo(canvas.dc(), c.to.x, c.to.y));
        // With the pen selected out, the delete below frees it at once and the canvas keeps no
        // reference to it.
        SelectObject(canvas.dc(), previous);
        EXPECT_TRUE(DeleteObject(pen));
        EXPECT_EQ(canvas.inked(6, 6), c.pixels);
    }
}

TEST(GdiTest, SelectedObjectsAreFreedWhenTheLastDeviceLetsGo)
{
    Canvas canvas(2, 2);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    // The pen that a new device context starts with is a stock object, which the next check tries
    // to delete.
    HGDIOBJ previous = SelectObject(canvas.dc(), pen);
    EXPECT_FALSE(DeleteObject(previous)) << "stock objects stay";
    // Succeeds although the pen is selected: the handle is marked as deleted and the pen itself
    // goes later.
    EXPECT_TRUE(DeleteObject(pen));
    // Still selected, the pen draws until it is selected out.
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    // Ends at x = 2, which is left out, so pixels 0 and 1 of the row are painted.
    LineTo(canvas.dc(), 2, 0);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 0), kRed);
    EXPECT_EQ(SelectObject(canvas.dc(), pen), nullptr) << "a deleted object cannot be selected again";
    // The select does put the stock pen back. It answers null because the pen it replaces is freed
    // in the same step, leaving no valid handle to return.
    EXPECT_EQ(SelectObject(canvas.dc(), previous), nullptr) << "the pen is gone once selected out";
    EXPECT_FALSE(DeleteObject(pen)) << "a second delete is refused";
}

TEST(GdiTest, FocusRectangleIsDottedAndUndoesItself)
{
    Canvas canvas(8, 6);
    RECT rect { 1, 1, 7, 5 };
    EXPECT_TRUE(DrawFocusRect(canvas.dc(), &rect));
    int dots = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            // The right and bottom edges are excluded, so the frame runs over columns 1 to 6 and
            // rows 1 to 4.
            bool onFrame = x >= 1 && x <= 6 && y >= 1 && y <= 4 && (x == 1 || x == 6 || y == 1 || y == 4);
            // Dots sit where x + y is even, counted from the canvas origin and not from the corner
            // of the rectangle.
            bool dot = onFrame && (x + y) % 2 == 0;
            EXPECT_EQ(GetPixel(canvas.dc(), x, y), dot ? RGB(0, 0, 0) : kWhite) << x << "," << y;
            dots += dot;
        }
    // The frame has 2 * 6 + 2 * 4 - 4 = 16 pixels, and every second one is a dot.
    EXPECT_EQ(dots, 8);
    // Drawing inverts the pixels under the dots, so the same rectangle drawn again brings the
    // white back. This lets a caller erase the frame without saving what was below it.
    EXPECT_TRUE(DrawFocusRect(canvas.dc(), &rect));
    EXPECT_TRUE(canvas.inked(8, 6).empty());
}

TEST(GdiTest, BlitsCopyAndStretchToTheNearestPixel)
{
    Canvas source(2, 2);
    HBRUSH red = CreateSolidBrush(kRed);
    // One red pixel at 0,0; the other three stay white. After a copy the red one alone shows up in
    // inked.
    RECT corner { 0, 0, 1, 1 };
    FillRect(source.dc(), &corner, red);
    DeleteObject(red);

    Canvas target(8, 8);
    EXPECT_TRUE(BitBlt(target.dc(), 5, 5, 2, 2, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(target.inked(8, 8), (std::vector<std::string> { "5,5" }));
    target.clear(kWhite);
    // Doubling 2 x 2 to 4 x 4 turns each source pixel into a 2 x 2 block without blending, so red
    // fills exactly 0 to 1 both ways.
    EXPECT_TRUE(StretchBlt(target.dc(), 0, 0, 4, 4, source.dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(target.inked(8, 8), (std::vector<std::string> { "0,0", "1,0", "0,1", "1,1" }));
    EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 2, 2, source.dc(), 0, 0, 0x00EE0086)) << "only SRCCOPY";
}

TEST(GdiTest, PaletteBitmapRowsAreBottomUp)
{
    // A 3 x 2 bitmap: the first stored row is the bottom one, rows padded to 4 bytes.
    const BYTE bits[8] = { 1, 1, 1, 0, 2, 0, 2, 0 };
    BITMAPINFO info {};
    // Each row holds 3 index bytes and one byte of padding. The second stored row, 2 0 2, is the
    // upper one and must come out as blue, white, blue.
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biBitCount = 8;
    info.bmiColors[0] = { 255, 255, 255, 0 };
    info.bmiColors[1] = { 0, 0, 255, 0 }; // red: blue, green, red
    info.bmiColors[2] = { 255, 0, 0, 0 }; // blue
    Canvas canvas(5, 4);
    // The result is the number of rows set. The picture lands at 1,1, so it covers columns 1 to 3
    // and rows 1 to 2.
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 1, 1, 3, 2, 0, 0, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 1), kWhite);
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 1), RGB(0, 0, 255));
    for (int x = 1; x <= 3; ++x)
        EXPECT_EQ(GetPixel(canvas.dc(), x, 2), kRed);
    EXPECT_EQ(GetPixel(canvas.dc(), 4, 2), kWhite);
    // A depth of 24 bits is refused with 0 rows set.
    info.bmiHeader.biBitCount = 24;
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 3, 2, 0, 0, 0, 2, bits, &info, DIB_RGB_COLORS), 0);
}

TEST(GdiTest, TextMeasuresWithLiberationSans)
{
    // Liberation Sans: "A" advances 1366/2048 em; the line is ascent 1854 plus descent 434.
    Canvas canvas(4, 4);
    selectFont(canvas.dc(), -12);
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), u"AAA", 3, &size));
    // One "A" is 12 * 1366 / 2048, about 8 pixels, and three make 24.
    EXPECT_EQ(size.cx, 24);
    // The ascent is 10.9 pixels and the descent 2.5. Rounded apart they are 11 and 3, which gives
    // 14; the sum of 13.4 rounded once would give 13.
    EXPECT_EQ(size.cy, 14);
    // An empty text has no width but keeps the line height, so blank lines still take up room.
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), u"", 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 14);
    selectFont(canvas.dc(), -24);
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), u"AAA", 3, &size));
    EXPECT_EQ(size.cx, 48);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSY), 96);
    // The usual step from points to pixels: 9 points at 96 pixels per inch make 12 pixels.
    EXPECT_EQ(MulDiv(9, 96, 72), 12);
    EXPECT_EQ(MulDiv(-7, 1, 2), -4) << "halves round away from zero";
}

TEST(GdiTest, SingleLineTextIsPlacedByTheFormat)
{
    struct Case {
        const char* name;
        UINT format;
        int left;
        int right;
    };
    // "AAA" is 24 pixels wide in a 100-pixel rectangle from x 10.
    const Case cases[] = {
        { "left", DT_SINGLELINE | DT_VCENTER, 10, 34 },
        { "centre", DT_SINGLELINE | DT_VCENTER | DT_CENTER, 48, 72 },
        { "right", DT_SINGLELINE | DT_VCENTER | DT_RIGHT, 86, 110 },
    };
    // The free width is 100 - 24 = 76. Centred text starts at 10 + 38 = 48 and right-aligned text
    // at 10 + 76 = 86.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(130, 60);
        selectFont(canvas.dc(), -12);
        SetBkMode(canvas.dc(), TRANSPARENT);
        RECT rect { 10, 10, 110, 50 };
        // The answer is the height of the text, one line of 14 pixels, not the height of the
        // rectangle.
        EXPECT_EQ(DrawTextW(canvas.dc(), u"AAA", 3, &rect, c.format), 14);
        RECT ink = canvas.darkBox(130, 60);
        EXPECT_GE(ink.left, c.left);
        // The slack is for the small gap between a glyph's ink and its advance width, and for the
        // inclusive right side of darkBox.
        EXPECT_LE(ink.left, c.left + 1);
        EXPECT_LE(ink.right, c.right);
        EXPECT_GE(ink.right, c.right - 2);
        // The line box (14 high) is centred: rows 23 to 36; capitals stand on the baseline.
        EXPECT_GE(ink.top, 23);
        EXPECT_LE(ink.bottom, 36);
    }
}

TEST(GdiTest, TextIsClippedToItsRectangleAndOpaqueModeFillsBehindIt)
{
    Canvas canvas(60, 30);
    selectFont(canvas.dc(), -12);
    SetBkColor(canvas.dc(), kRed);
    // The eight letters need 64 pixels but the rectangle has 15, columns 5 to 19, so most of the
    // text must be cut off.
    RECT rect { 5, 5, 20, 25 };
    EXPECT_EQ(GetBkMode(canvas.dc()), OPAQUE);
    DrawTextW(canvas.dc(), u"AAAAAAAA", -1, &rect, DT_SINGLELINE | DT_VCENTER);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            if (x < 5 || x >= 20 || y < 5 || y >= 25) {
                EXPECT_EQ(GetPixel(canvas.dc(), x, y), kWhite) << x << "," << y;
            }
    // The line box starts at row 5 + (20 - 14) / 2 = 8, above the capitals, and column 19 is the
    // last one inside. The pixel therefore shows background and no ink.
    EXPECT_EQ(GetPixel(canvas.dc(), 19, 8), kRed) << "opaque background behind the text";
}

TEST(GdiTest, WordBreakShowsOnlyWholeLinesWithEditControl)
{
    Canvas canvas(120, 60);
    selectFont(canvas.dc(), -12);
    SetBkMode(canvas.dc(), TRANSPARENT);
    // Three lines of 14 pixels in a rectangle 35 high: the third is only partly visible.
    RECT rect { 0, 0, 120, 35 };
    DrawTextW(canvas.dc(), u"AAA AAA AAA AAA AAA AAA AAA AAA AAA", -1, &rect, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL);
    RECT ink = canvas.darkBox(120, 60);
    // Row 28 is where the third line would start, so ink above it means that line was dropped. The
    // lower bound of 20 proves that the second line, rows 14 to 27, was drawn.
    EXPECT_LT(ink.bottom, 28);
    EXPECT_GE(ink.bottom, 20);
    // Without this the ink of the first drawing would mix into the second bounding box.
    canvas.clear(kWhite);
    DrawTextW(canvas.dc(), u"AAA AAA AAA AAA AAA AAA AAA AAA AAA", -1, &rect, DT_CENTER | DT_WORDBREAK);
    EXPECT_GE(canvas.darkBox(120, 60).bottom, 28) << "without DT_EDITCONTROL the partial line shows";
}

TEST(GdiTest, TextWithEscapementReadsUpwards)
{
    Canvas canvas(40, 120);
    // 900 tenths of a degree is a quarter turn anticlockwise, so the text runs from the bottom of
    // the rectangle to the top.
    selectFont(canvas.dc(), -12, 900);
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT rect { 10, 10, 30, 110 };
    DrawTextW(canvas.dc(), u"AAAAAA", -1, &rect, DT_BOTTOM | DT_SINGLELINE);
    RECT ink = canvas.darkBox(40, 120);
    // 48 pixels long, standing on the bottom, 14 pixels thick from the left edge.
    EXPECT_GE(ink.top, 110 - 49);
    // Six letters of 8 pixels reach from 110 up to 62; the limits of 61 and 64 allow for rounding
    // and the gap at the last glyph.
    EXPECT_LE(ink.top, 110 - 46);
    EXPECT_LE(ink.bottom, 110);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 24);
}

TEST(GdiTest, FrameControlMarks)
{
    struct Case {
        const char* name;
        UINT state;
        COLORREF centre;
    };
    const Case cases[] = {
        { "check", DFCS_BUTTONCHECK, kWhite },
        { "check checked", DFCS_BUTTONCHECK | DFCS_CHECKED, RGB(0, 0, 0) },
        { "check inactive", DFCS_BUTTONCHECK | DFCS_INACTIVE, RGB(236, 233, 216) },
        { "radio", DFCS_BUTTONRADIO, kWhite },
        { "radio checked", DFCS_BUTTONRADIO | DFCS_CHECKED, RGB(0, 0, 0) },
        { "radio checked inactive", DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_INACTIVE, RGB(128, 128, 128) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(20, 20);
        // Green is none of the expected mark colours, so a pixel that is still green was not
        // painted.
        canvas.clear(RGB(0, 255, 0));
        // 13 x 13 pixels, columns and rows 2 to 14, which puts the centre at 8,8. Column 15 is the
        // first one outside and column 1 the last one before it.
        RECT rect { 2, 2, 15, 15 };
        EXPECT_TRUE(DrawFrameControl(canvas.dc(), &rect, DFC_BUTTON, c.state));
        EXPECT_EQ(GetPixel(canvas.dc(), 8, 8), c.centre);
        EXPECT_EQ(GetPixel(canvas.dc(), 15, 15), RGB(0, 255, 0)) << "stays inside its rectangle";
        EXPECT_EQ(GetPixel(canvas.dc(), 1, 8), RGB(0, 255, 0));
    }
}

TEST(GdiTest, MemoryBitmapsBelongToOneDeviceAndHaveLimits)
{
    Canvas first(4, 4);
    // Not a Canvas, so this device context and its bitmap have to be released by hand, with the
    // bitmap selected out first.
    HDC second = CreateCompatibleDC(first.dc());
    HBITMAP bitmap = CreateCompatibleBitmap(second, 3, 3);
    HGDIOBJ previous = SelectObject(second, bitmap);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(SelectObject(first.dc(), bitmap), nullptr) << "already selected elsewhere";
    // For a memory device context the horizontal size is the width of the bitmap selected into it.
    EXPECT_EQ(GetDeviceCaps(second, HORZRES), 3);
    SelectObject(second, previous);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(second));
    // Ten thousand million pixels are refused with null instead of an attempt to allocate them.
    EXPECT_EQ(CreateCompatibleBitmap(first.dc(), 100000, 100000), nullptr);
    // The bitmap is 4 wide, so column 4 is just outside; reading there answers CLR_INVALID and not
    // a colour.
    EXPECT_EQ(GetPixel(first.dc(), 4, 0), CLR_INVALID);
}
