// The faces of the widgets: arrows, frames, marks, icons, buttons and fields, drawn with the
// primitives of the drawable. L, T, R and B below are a rectangle's left, top, right and bottom
// (R = x + width - 1, B = y + height - 1); a line leaves out its end point.
#include "framework/vokDrawable.h"

#include "framework/vokDrawableInternal.h"
#include "framework/vokLanguageDictionary.h"
#include "framework/vokLanguageSettingsRecord.h"
#include "framework/vokRect.h"

#include <algorithm>

namespace {

// Also colours disabled arrow buttons and mark labels, the dark half of etched lines and the
// outline of a combo field's text area, so a change shows in all of them.
const vokColor kGrey(128, 128, 128);
// Besides disabled captions, this outlines whatever drawButton paints, enabled or not, and colours
// the arrow of a disabled combo field.
const vokColor kDisabledCaption(158, 158, 158);
const vokColor kBlue(0, 0, 255);
// With white, this and the next two are the shades of draw3DFrame, which swaps them between the
// two sides for raised and sunken.
const vokColor kFrameLight(241, 239, 226);
const vokColor kFrameShadow(172, 168, 153);
const vokColor kFrameDarkShadow(113, 111, 100);
const vokColor kStyledShadow(141, 141, 141);
const vokColor kProgressOutline(98, 106, 115);
const vokColor kFolderBack(255, 255, 77);
const vokColor kFolderFront(166, 166, 77);
const vokColor kFileOutline(134, 134, 134);
const vokColor kGreyOutline(92, 92, 92);

// Upper limit for the length of an arrow with a shaft; a smaller rectangle shortens the arrow.
constexpr int kArrowLength = 7;
// Taken off the right of a combo field: a field 125 wide keeps 100 for its text.
constexpr int kComboButtonWidth = 25;
constexpr int kCheckMarkBoxSide = 15;

vokString translated(const vokString& text)
{
    return translate(text);
}

// Edges are inclusive: x = 10 with width 5 gives left 10 and right 14.
struct Edges {
    int left;
    int top;
    int right;
    int bottom;
};

Edges edgesOf(const vokRect& rect)
{
    return { rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1 };
}

}

// Leaves its colour set as the text colour, so a caller holds a ColorStateSaver around its calls.
void vokDrawable::line(vokColor color, int x1, int y1, int x2, int y2)
{
    m_nativeGraphic.setTextColor(color);
    m_nativeGraphic.drawLine(x1, y1, x2, y2);
}

// Draws both left and right arrows: step leads from the tip towards the tail, so it is -1 for a
// right arrow. An arrow with a shaft is clamped to a small rectangle, while a plain triangle is
// left out below 4 pixels of width or 7 of height.
void vokDrawable::horizontalArrow(vokRect* rect, vokColor color, int withShaft, int pointsRight)
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    m_nativeGraphic.setTextColor(color);
    Edges e = edgesOf(*rect);
    int w = rect->width;
    int h = rect->height;
    int step = pointsRight ? -1 : 1;
    if (withShaft) {
        // In a rectangle 20 wide, n is 7 and the arrow runs from left + 6 to left + 12.
        int n = std::min(w, kArrowLength);
        int x0 = e.left + (w - n) / 2;
        int xe = x0 + n - 1;
        int yc = e.top + h / 2 - 1;
        m_nativeGraphic.drawLine(x0, yc, xe, yc);
        m_nativeGraphic.drawLine(x0, yc + 1, xe, yc + 1);
        // The head grows from its tip, two pixels longer per column.
        int top = yc;
        int bottom = yc + 1;
        int c = pointsRight ? xe : x0;
        for (int i = 0; i <= n / 2; ++i, c += step) {
            // bottom moves before the line and top after it, because a line leaves out its end
            // point. With n = 7 the four columns hold 2, 4, 6 and 8 pixels, fewer where the
            // rectangle's edges clamp them.
            bottom = std::min(bottom + 1, e.bottom);
            m_nativeGraphic.drawLine(c, top, c, bottom);
            top = std::max(top - 1, e.top);
        }
        return;
    }
    if (w < 4 || h < 7)
        return;
    int y1 = e.top + (h - 7) / 2;
    int y2 = y1 + 6;
    // Walks from the base to the tip, taking a pixel off both ends each time: the columns hold 6,
    // 4 and 2 pixels, and the last pass, with y1 equal to y2, draws nothing.
    for (int c = e.left + (w - 4) / 2 + (pointsRight ? 0 : 4); y2 >= y1; ++y1, --y2, c -= step)
        m_nativeGraphic.drawLine(c, y1, c, y2);
}

// Built like horizontalArrow with rows in place of columns; step is 1 for an up arrow because y
// grows downwards from its tip. A plain triangle needs 7 pixels of width and 4 of height here.
void vokDrawable::verticalArrow(vokRect* rect, vokColor color, int withShaft, int pointsUp)
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    m_nativeGraphic.setTextColor(color);
    Edges e = edgesOf(*rect);
    int w = rect->width;
    int h = rect->height;
    int step = pointsUp ? 1 : -1;
    if (withShaft) {
        int n = std::min(h, kArrowLength);
        int y0 = e.top + (h - n) / 2;
        int xc = e.left + w / 2 - 1;
        m_nativeGraphic.drawLine(xc, y0, xc, y0 + n - 1);
        m_nativeGraphic.drawLine(xc + 1, y0, xc + 1, y0 + n - 1);
        int left = xc;
        int right = xc + 1;
        int row = pointsUp ? y0 : y0 + n - 1;
        // The head takes n / 2 + 1 rows: a rectangle 5 high gives n = 5 and three rows.
        for (int i = 0; i <= n / 2; ++i, row += step) {
            right = std::min(right + 1, e.right);
            m_nativeGraphic.drawLine(left, row, right, row);
            left = std::max(left - 1, e.left);
        }
        return;
    }
    if (w < 7 || h < 4)
        return;
    int x1 = e.left + (w - 7) / 2;
    int x2 = x1 + 6;
    for (int row = e.top + (h - 4) / 2 + (pointsUp ? 4 : 0); x2 >= x1; ++x1, --x2, row -= step)
        m_nativeGraphic.drawLine(x1, row, x2, row);
}

void vokDrawable::drawRightArrow(vokRect* rect, vokColor color, int withShaft)
{
    horizontalArrow(rect, color, withShaft, 1);
}

void vokDrawable::drawLeftArrow(vokRect* rect, vokColor color, int withShaft)
{
    horizontalArrow(rect, color, withShaft, 0);
}

void vokDrawable::drawUpArrow(vokRect* rect, vokColor color, int withShaft)
{
    verticalArrow(rect, color, withShaft, 1);
}

void vokDrawable::drawDownArrow(vokRect* rect, vokColor color, int withShaft)
{
    verticalArrow(rect, color, withShaft, 0);
}

// Shared by the four arrow buttons, which differ in the member function passed as arrow. The face
// goes first, as it would cover the arrow, and the frame last, over the right column and bottom
// row that the fill leaves out.
void vokDrawable::arrowButton(
    vokRect* rect, int enabled, int pressed, void (vokDrawable::*arrow)(vokRect*, vokColor, int))
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    fillFaceColor(rect);
    (this->*arrow)(rect, enabled ? vokColor::black() : kGrey, 1);
    draw3DFrame(rect, pressed ? 0 : 1);
}

void vokDrawable::drawLeftArrowButton(vokRect* rect, int enabled, int pressed)
{
    arrowButton(rect, enabled, pressed, &vokDrawable::drawLeftArrow);
}

void vokDrawable::drawRightArrowButton(vokRect* rect, int enabled, int pressed)
{
    arrowButton(rect, enabled, pressed, &vokDrawable::drawRightArrow);
}

void vokDrawable::drawUpArrowButton(vokRect* rect, int enabled, int pressed)
{
    arrowButton(rect, enabled, pressed, &vokDrawable::drawUpArrow);
}

void vokDrawable::drawDownArrowButton(vokRect* rect, int enabled, int pressed)
{
    arrowButton(rect, enabled, pressed, &vokDrawable::drawDownArrow);
}

// A grey line with a white one directly below it reads as a groove, so the mark takes two rows: y
// and y + 1.
void vokDrawable::drawEtchedHorizontalLine(int x, int y, int length)
{
    ColorStateSaver colors(m_nativeGraphic);
    line(kGrey, x, y, x + length - 1, y);
    line(vokColor::white(), x, y + 1, x + length - 1, y + 1);
}

void vokDrawable::drawEtchedVerticalLine(int x, int y, int length)
{
    ColorStateSaver colors(m_nativeGraphic);
    line(kGrey, x, y, x, y + length - 1);
    line(vokColor::white(), x + 1, y, x + 1, y + length - 1);
}

// Draws two nested rings, each light on one side and dark on the other. Swapping the sides turns a
// raised frame into a sunken one; the inside is not filled.
void vokDrawable::draw3DFrame(vokRect* rect, int raised)
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    Edges e = edgesOf(*rect);
    vokColor outerTopLeft = raised ? vokColor::white() : kFrameShadow;
    vokColor outerBottomRight = raised ? kFrameShadow : vokColor::white();
    vokColor innerTopLeft = raised ? kFrameLight : kFrameDarkShadow;
    vokColor innerBottomRight = raised ? kFrameDarkShadow : kFrameLight;
    // In each pair of lines, the second starts on the corner that the first leaves out as its end
    // point.
    line(outerTopLeft, e.left, e.bottom, e.left, e.top);
    line(outerTopLeft, e.left, e.top, e.right, e.top);
    line(outerBottomRight, e.right, e.top + 1, e.right, e.bottom);
    line(outerBottomRight, e.right, e.bottom, e.left + 1, e.bottom);
    line(innerTopLeft, e.left + 1, e.bottom - 1, e.left + 1, e.top + 1);
    line(innerTopLeft, e.left + 1, e.top + 1, e.right - 1, e.top + 1);
    line(innerBottomRight, e.right - 1, e.top + 2, e.right - 1, e.bottom - 1);
    line(innerBottomRight, e.right - 1, e.bottom - 1, e.left + 2, e.bottom - 1);
}

void vokDrawable::drawSunkenBorder(vokRect* rect)
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    // The background colour still goes back, but the text colour stays at the last grey of the
    // loop, 247.
    colors.keepTextColor();
    static constexpr int kGreys[5] = { 153, 183, 211, 233, 247 };
    Edges e = edgesOf(*rect);
    // Five nested angles along the left and top edges, from dark outside to light inside. Both
    // ends move in by k as well, which slants the ends of the shadow.
    for (int k = 0; k < 5; ++k) {
        vokColor grey(kGreys[k], kGreys[k], kGreys[k]);
        line(grey, e.left + k, e.bottom - k, e.left + k, e.top + k);
        line(grey, e.left + k, e.top + k, e.right - k, e.top + k);
    }
}

void vokDrawable::drawRoundedRect(vokRect* rect, vokColor color)
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    Edges e = edgesOf(*rect);
    // The first point is repeated at the end to close the outline. Each line starts on the point
    // that the line before it left out, and the corners are cut by two pixels.
    const int points[9][2] = {
        { e.left + 2, e.top },
        { e.right - 2, e.top },
        { e.right, e.top + 2 },
        { e.right, e.bottom - 2 },
        { e.right - 2, e.bottom },
        { e.left + 2, e.bottom },
        { e.left, e.bottom - 2 },
        { e.left, e.top + 2 },
        { e.left + 2, e.top },
    };
    for (int i = 0; i < 8; ++i)
        line(color, points[i][0], points[i][1], points[i + 1][0], points[i + 1][1]);
}

void vokDrawable::drawGreyRect(vokRect* rect)
{
    ColorStateSaver colors(m_nativeGraphic);
    m_nativeGraphic.setTextColor(kGreyOutline);
    m_nativeGraphic.drawRect(rect);
}

// Draws black text over a grey shadow made of shifted copies. Style 1 throws it down and to the
// right, 2 down, 3 up, and any other value both up-left and down-right, which takes six copies
// instead of three.
void vokDrawable::drawStyledText(vokString text, vokRect* rect, int alignment, int style)
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    m_nativeGraphic.setTextColor(kStyledShadow);
    auto copyAt = [&](int dx, int dy) {
        vokRect shifted(rect->x + dx, rect->y + dy, rect->width, rect->height);
        m_nativeGraphic.drawText(text, &shifted, alignment, 1, 1);
    };
    // The farthest copy goes first, so that nearer ones lie over it.
    for (int k = 3; k >= 1; --k) {
        if (style == 1) {
            copyAt(k, k);
        } else if (style == 2) {
            copyAt(0, k);
        } else if (style == 3) {
            copyAt(0, -k);
        } else {
            copyAt(-k, -k);
            copyAt(k, k);
        }
    }
    // The black text has to come last, or the shadow would lie over it.
    m_nativeGraphic.setTextColor(vokColor::black());
    m_nativeGraphic.drawText(text, rect, alignment, 1, 1);
}

// Shared by radio buttons and check boxes. It expects a rectangle that is not null and leaves the
// text colour changed, so both callers test the pointer and hold a ColorStateSaver first.
void vokDrawable::drawMarkWithLabel(
    vokRect* rect, const vokString& label, int checked, int enabled, int alignment, int radio)
{
    Edges e = edgesOf(*rect);
    int w = rect->width;
    int h = rect->height;
    // The mark is as high as a line of text, but never higher than the widget: height 20 and text
    // height 14 give side 14 and a mark 2 pixels below the top.
    int side = std::min(h, m_nativeGraphic.getTextHeight(label));
    int markTop = e.top + (h - side) / 2 - 1;
    bool mirrored = isRightToLeft() && label.length() > 0;
    // Right to left, a labelled mark stands at the right edge with its label before it.
    int markLeft = mirrored ? e.right - side + 1 : e.left;
    // Alignment moves a mark without a label and nothing else: 0 is left, 4 centred, any other
    // value right. drawCheckMarkBox reads the numbers differently.
    if (label.length() == 0) {
        if (alignment == 4)
            markLeft = e.left + (w - side) / 2;
        else if (alignment != 0)
            markLeft = e.right - side;
    }
    vokRect mark(markLeft, markTop, side, side);
    if (radio)
        m_nativeGraphic.drawRadioMark(&mark, checked, enabled);
    else
        m_nativeGraphic.drawCheckMark(&mark, checked, enabled);
    if (label.length() == 0)
        return;
    // The label runs on past the widget's right edge, so a long label is not cut there.
    int x = markLeft + side - 1 + 5;
    // Both directions leave four pixels between mark and label. Right to left, with left 0, width
    // 100 and side 14, the mark starts at 86 and the label gets 82 pixels, 0 to 81.
    vokRect labelRect = mirrored ? vokRect(e.left, e.top, markLeft - e.left - 4, h) : vokRect(x, e.top, x + w - 1, h);
    m_nativeGraphic.setTextColor(enabled ? vokColor::black() : kGrey);
    m_nativeGraphic.drawText(translated(label), &labelRect, 0, 1, 1);
}

void vokDrawable::drawRadioButton(
    vokRect* rect, vokString label, int checked, int enabled, int, int, int, int alignment)
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    drawMarkWithLabel(rect, label, checked, enabled, alignment, 1);
}

// With noFill set, the mark and label go straight onto what is already painted. The focus frame
// comes last because the face fill would cover it.
void vokDrawable::drawCheckBox(
    vokRect* rect, vokString label, int checked, int enabled, int, int focused, int, int alignment, int noFill)
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    if (!noFill)
        fillFaceColor(rect);
    drawMarkWithLabel(rect, label, checked, enabled, alignment, 0);
    if (focused)
        m_nativeGraphic.drawFocusRect(rect);
}

void vokDrawable::drawCheckMarkBox(vokRect* rect, int, int checked, int, int alignment)
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    Edges e = edgesOf(*rect);
    int w = rect->width;
    int h = rect->height;
    // The box is always a square of this side, even in a narrow or low cell. A cell of 40 by 20
    // gives 15: alignment 0 puts the box at left, 2 at left + 25, any other value at left + 12.
    int side = std::min({ kCheckMarkBoxSide, w, h });
    vokRect box(e.left, e.top, w, h);
    if (w > side) {
        box.width = side;
        if (alignment == 2)
            box.x = e.right - side + 1;
        else if (alignment != 0)
            box.x = e.left + (w - side) / 2;
    }
    if (h > side) {
        box.height = side;
        box.y = e.top + (h - side) / 2;
    }
    fillWhite(&box);
    draw3DFrame(&box, 0);
    if (!checked)
        return;
    Edges b = edgesOf(box);
    // The check is a cross of two diagonals, drawn after the frame and starting one pixel inside
    // it.
    line(vokColor::black(), b.left + 1, b.top + 1, b.right - 1, b.bottom - 1);
    line(vokColor::black(), b.right - 1, b.top + 1, b.left + 1, b.bottom - 1);
}

// Paints a bar of shaded rows, then its outline. A value of 0 or less draws nothing at all, not
// even the outline; a range of 0 or less draws the outline alone.
void vokDrawable::drawProgressBar(vokRect* rect, int minimum, int maximum, int value)
{
    if (!rect || value <= 0)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    Edges e = edgesOf(*rect);
    int w = rect->width;
    int h = rect->height;
    // Computed in 64 bits, so that neither the range nor the product below can overflow an int.
    long long range = static_cast<long long>(maximum) - minimum + 1;
    if (range > 0) {
        // With w = 204, minimum 0 and maximum 100, a value of 50 gives 200 * 50 / 101 = 99 pixels.
        // The maximum itself would give 198, hence the test that sets the full 200.
        long long length = static_cast<long long>(w - 4) * value / range;
        if (value == maximum || length > w - 4)
            length = w - 4;
        int middle = e.top + h / 2 - 1;
        int red = 75;
        int green = 90;
        int blue = 107;
        bool tall = h >= 101;
        if (!tall)
            fillWhite(rect);
        // In steps of 21 the red part would reach 255 after nine rows, so a tall bar moves by 1
        // per row instead. A short bar also keeps two rows free at top and bottom.
        int step = tall ? 1 : 21;
        int lastRow = tall ? e.bottom : e.bottom - 2;
        for (int row = tall ? e.top : e.top + 2; row <= lastRow; ++row) {
            // Shades go from dark to light and back. At height 20 the rows run from 2 to 17 and
            // middle is 9: red climbs from 75 in row 2 to 243 in row 10, then falls to 96 in row
            // 17.
            line(vokColor(red, green, blue), e.left + 2, row, e.left + static_cast<int>(length) + 2, row);
            red += row <= middle ? step : -step;
            red = std::clamp(red, 0, 255);
            green = std::min(red + 11, 255);
            blue = std::min(green + 11, 255);
            // A tall bar turns dark again from the row where it reached white.
            if (tall && red == 255 && green == 255 && blue == 255)
                middle = row;
        }
    }
    m_nativeGraphic.setTextColor(kProgressOutline);
    m_nativeGraphic.drawRect(rect);
}

// The rectangle is passed by value, so handing on its address cannot change the caller's.
void vokDrawable::drawTextCell(vokRect rect, vokString text, int alignment)
{
    ColorStateSaver colors(m_nativeGraphic);
    clearWhite(&rect);
    m_nativeGraphic.setTextColor(vokColor::black());
    m_nativeGraphic.drawText(translated(text), &rect, alignment, 1, 1);
}

void vokDrawable::drawFolderIcon(vokRect* rect, int)
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    int iw = std::min(rect->width, 16);
    int ih = std::min(rect->height, 11);
    int x0 = rect->x + (rect->width - iw) / 2;
    int y0 = rect->y + (rect->height - ih) / 2;
    // The outline follows the fill because it covers the last column and row that the fill leaves
    // out. Both colours stay changed until the saver ends.
    auto filledBox = [&](vokRect box, const vokColor& fill) {
        m_nativeGraphic.setBackgroundColor(fill);
        m_nativeGraphic.fillRect(&box);
        m_nativeGraphic.setTextColor(vokColor::black());
        m_nativeGraphic.drawRect(&box);
    };
    filledBox(vokRect(x0, y0 + 1, iw - 5, ih - 1), kFolderBack);
    line(vokColor::black(), x0 + 1, y0, x0 + 5, y0);
    // Overpaints part of the back's top outline, so that the tab opens into the folder; it must
    // therefore follow the back's box.
    line(kFolderBack, x0 + 1, y0 + 1, x0 + 5, y0 + 1);
    filledBox(vokRect(x0 + 2, y0 + 4, iw - 3, ih - 3), kFolderFront);
}

void vokDrawable::drawFileIcon(vokRect* rect)
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    int iw = std::min(rect->width, 11);
    int ih = std::min(rect->height, 15);
    int x0 = rect->x + (rect->width - iw) / 2;
    int y0 = rect->y + (rect->height - ih) / 2;
    // x1 is one past the last column, while y1 is the last row itself.
    int x1 = x0 + iw;
    int y1 = y0 + ih - 1;
    const int outline[7][2] = {
        { x1 - 1, y0 + 3 },
        { x1 - 1, y1 },
        { x0, y1 },
        { x0, y0 },
        { x1 - 4, y0 },
        { x1 - 4, y0 + 3 },
        { x1 - 1, y0 + 3 },
    };
    for (int i = 0; i < 6; ++i)
        line(kFileOutline, outline[i][0], outline[i][1], outline[i + 1][0], outline[i + 1][1]);
    // The diagonal closes the folded corner that the outline steps around.
    line(kFileOutline, x1 - 1, y0 + 3, x1 - 4, y0);
    // Lines of writing on every second row: at the full 11 by 15 they fall on rows 5, 7, 9 and 11,
    // six pixels long.
    for (int row = y0 + 5; row < y1 - 2; row += 2)
        line(kFileOutline, x0 + 2, row, x1 - 3, row);
}

// Breaks text at spaces from its end backwards, so the last lines fill up and the first may stay
// short: where two words fit, "aa bb cc" gives "aa" and "bb cc". Runs of spaces become one, and
// text of nothing but spaces gives no lines. Widths are those of the current font.
void vokDrawable::splitTextToWidth(vokString text, std::vector<vokString>& lines, int width)
{
    lines.clear();
    int i = text.length() - 1;
    while (i >= 0) {
        while (i >= 0 && text.charAt(i) == u' ')
            --i;
        if (i < 0)
            break;
        int end = i;
        while (i >= 0 && text.charAt(i) != u' ')
            --i;
        vokString word = text.mid(i + 1, end - i);
        // The last word is taken unmeasured, and a word that does not fit beside the line below
        // opens its own line, so a single word may be wider than width.
        if (lines.empty()) {
            lines.push_back(word);
            continue;
        }
        vokString joined = word + u" " + lines.front();
        if (m_nativeGraphic.getTextWidth(joined) <= width)
            lines.front() = joined;
        else
            lines.insert(lines.begin(), word);
    }
}

void vokDrawable::drawButtonText(const vokString& text, vokRect* rect, vokColor color)
{
    m_nativeGraphic.setTextColor(color);
    m_nativeGraphic.drawText(text, rect, 4, 1, 1);
}

// Paints the background by state, then one of three layouts: caption alone, picture at the left,
// or picture above. Outline and focus frame follow last, over whatever the layout painted.
void vokDrawable::drawButton(vokRect* rect, vokString text, int enabled, int pressed, int focused, int,
    vokString picturePath, int pictureAbove, vokColor, vokColor)
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    Edges e = edgesOf(*rect);
    int w = rect->width;
    int h = rect->height;
    if (!enabled) {
        fillDisabledColor(rect);
    } else if (pressed) {
        fillSelectionColor(rect);
    } else {
        fillFaceColor(rect);
        fillButtonFace(rect);
    }
    vokColor captionColor = enabled ? vokColor::black() : kDisabledCaption;
    if (picturePath.length() == 0) {
        drawButtonText(translated(text), rect, captionColor);
    } else if (!pictureAbove) {
        // A button of 90 by 30 gives min(30, 24) = 24: the picture covers columns 3 to 26 and the
        // caption starts at 28. Under 3 wide or 7 high, side falls below 1 and the picture is left
        // out.
        int side = std::min(w / 3, h - 6);
        int pictureX = e.left + 3;
        if (side >= 1) {
            vokRect picture(pictureX, e.top + (h - side) / 2, side, side);
            drawImage(picturePath, &picture, 0);
        }
        int textX = pictureX + side - 1 + 2;
        vokRect textRect(textX, e.top, e.right - textX + 1, h);
        if (textRect.width > 0)
            drawButtonText(translated(text), &textRect, captionColor);
    } else {
        // This layout paints its own background over the first one and picks its own caption
        // colour: white when enabled and focused, otherwise black. The text is measured and drawn
        // as passed in, without translation.
        vokColor color = vokColor::black();
        if (enabled && focused) {
            fillSelectionColor(rect);
            color = vokColor::white();
        } else {
            fillButtonFace(rect);
        }
        int lineHeight = m_nativeGraphic.getTextHeight(text);
        // At height 80 with lines of 14, the picture gets 56 rows and a one-line caption the 24
        // below.
        vokRect picture(e.left, e.top, w, h - lineHeight - 10);
        drawImage(picturePath, &picture, 0);
        if (m_nativeGraphic.getTextWidth(text) > w) {
            std::vector<vokString> lines;
            splitTextToWidth(text, lines, w);
            int top = e.bottom - lineHeight + 1;
            // Lines are stacked upwards from the bottom edge, last line first. Two lines of 14
            // need 28 rows and reach four rows into the picture, so the picture has to be drawn
            // before them.
            for (auto line = lines.rbegin(); line != lines.rend(); ++line, top -= lineHeight) {
                vokRect lineRect(e.left, top, w, lineHeight);
                drawButtonText(*line, &lineRect, color);
            }
        } else {
            int top = picture.y + picture.height;
            vokRect textRect(e.left, top, w, e.bottom - top + 1);
            drawButtonText(text, &textRect, color);
        }
    }
    m_nativeGraphic.setTextColor(kDisabledCaption);
    m_nativeGraphic.drawRect(rect);
    m_nativeGraphic.setTextColor(vokColor::black());
    if (enabled && focused) {
        vokRect inset(e.left + 2, e.top + 2, w - 4, h - 4);
        m_nativeGraphic.drawFocusRect(&inset);
    }
}

// Paints text area, frame, button and arrow in that order, each over the one before. A selected
// field is filled over its whole width, a disabled one over its text area.
void vokDrawable::drawComboField(vokRect* rect, vokString text, int enabled, int selected)
{
    if (!rect)
        return;
    ColorStateSaver colors(m_nativeGraphic);
    Edges e = edgesOf(*rect);
    fillWhite(rect);
    vokRect textArea(e.left, e.top, rect->width - kComboButtonWidth, rect->height);
    vokColor textColor = vokColor::black();
    if (!enabled) {
        fillDisabledColor(&textArea);
    } else if (selected) {
        fillSelectionColor(rect);
        textColor = vokColor::white();
    } else {
        vokRect inner(textArea.x + 4, textArea.y + 4, textArea.width - 4, textArea.height - 4);
        fillWhite(&inner);
        textArea = vokRect(e.left, e.top, rect->width - kComboButtonWidth, rect->height - 1);
    }
    if (text.length() > 0) {
        m_nativeGraphic.setTextColor(textColor);
        // The leading space keeps the text off the left border.
        m_nativeGraphic.drawText(vokString(u" ") + text, &textArea, 0, 1, 1);
    }
    m_nativeGraphic.setTextColor(kGrey);
    m_nativeGraphic.drawRect(&textArea);
    draw3DFrame(rect, 0);
    int buttonX = textArea.getRight();
    vokRect button(buttonX, e.top, e.right - buttonX + 1, rect->height - 1);
    // Always painted enabled and unpressed; the arrow's colour shows the field's state instead.
    // The arrow comes afterwards because drawButton fills this rectangle.
    drawButton(&button, vokString(), 1, 0, 0, 0, vokString(), 0, vokColor(), vokColor());
    drawDownArrow(&button, !enabled ? kDisabledCaption : selected ? kBlue
                                                                  : vokColor::black(),
        1);
}
