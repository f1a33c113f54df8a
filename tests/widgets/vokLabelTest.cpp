/*
 * Draws labels into off-screen surfaces and checks the pixels, then shows a label in a modal
 * dialog to check what reaches the window and the clipboard. The drawing tests hand draw() a
 * rectangle themselves, while the dialog tests go through run(), which lays the label out, paints
 * it and then carries out the test's step. Colours are compared at fixed coordinates, so the
 * surface size, the rectangle and the probed points belong together and have to be changed
 * together.
 */
#include "WidgetTestSupport.h"

#include "framework/Clipboard.h"
#include "platform/MenuInternal.h"
#include "widgets/vokLabel.h"

using namespace plat;

namespace {

constexpr COLORREF kFace = RGB(236, 233, 216);

// Columns [left, right] that hold a dark pixel.
bool inkInColumns(const drawing_test::Surface& surface, int left, int right)
{
    // Both ends of the column range are included, and the search stops at the first dark pixel.
    for (int x = left; x <= right; ++x)
        for (int y = 0; y < surface.height(); ++y) {
            COLORREF c = surface.pixel(x, y);
            // Dark means a channel sum below 384, an average under 128. The face colour sums to
            // 236 + 233 + 216 = 685 and does not count, black sums to 0 and does. A saturated
            // background such as RGB(0, 200, 0) would count as ink, so the helper suits light
            // backgrounds.
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128)
                return true;
        }
    return false;
}

int lineHeight(drawing_test::Surface& surface, const vokLabel& label)
{
    (void)surface.graphics.setFont(label.getFontFace(), label.getFontSize(), 0, 0, 0);
    return surface.graphics.getTextHeight(u"AAA");
}

TEST(vokLabelTest, ANewLabelIsRightAlignedBlackOnTheFaceColour)
{
    vokLabel label;
    EXPECT_EQ(label.getType(), 10);
    EXPECT_EQ(label.getFocusable(), 0);
    label.setText(u"LBL_Zip");
    drawing_test::Surface surface(120, 20);
    vokRect rect(0, 0, 120, 20);
    label.draw(&surface.graphics, &rect);
    EXPECT_EQ(surface.pixel(5, 2), kFace);
    // Ink near the right edge together with an empty left half is what shows the right alignment;
    // either check alone would also pass for some other placements.
    EXPECT_TRUE(inkInColumns(surface, 90, 117));
    EXPECT_FALSE(inkInColumns(surface, 0, 60));
}

TEST(vokLabelTest, AKeyWithoutTranslationDrawsItsTextAfterTheMarker)
{
    vokLabel key;
    vokLabel text;
    key.setText(u"LBL_Zip_code");
    text.setText(u"Zip code");
    drawing_test::Surface keySurface(120, 20);
    drawing_test::Surface textSurface(120, 20);
    vokRect rect(0, 0, 120, 20);
    key.draw(&keySurface.graphics, &rect);
    text.draw(&textSurface.graphics, &rect);
    // Equal pictures show that the marker is dropped and the underscore is drawn as a space, while
    // getText() still gives the key as it was stored.
    EXPECT_EQ(keySurface.picture(kFace), textSurface.picture(kFace));
    EXPECT_EQ(utf8(key.getText()), "LBL_Zip_code");
}

TEST(vokLabelTest, VerticalCodesPlaceTheLineInABand)
{
    struct Case {
        int code;
        bool top;
        bool bottom;
    };
    for (Case c : { Case { 3, false, true }, Case { 1, true, true }, Case { 4, true, true } }) {
        SCOPED_TRACE(c.code);
        vokLabel label;
        label.setText(u"Wg");
        label.setVerticalAlignment(c.code);
        drawing_test::Surface surface(80, 40);
        // The expected band depends on the font, so the height is measured and not fixed. With h =
        // 16 on 40 rows, code 3 must leave rows 0 to 23 empty and have ink in 24 to 39; codes 1
        // and 4 must keep their ink within rows 12 to 27.
        int h = lineHeight(surface, label);
        vokRect rect(0, 0, 80, 40);
        label.draw(&surface.graphics, &rect);
        if (c.code == 3) {
            EXPECT_FALSE(surface.inkInRows(0, 40 - h - 1));
            EXPECT_TRUE(surface.inkInRows(40 - h, 39));
        } else {
            // Centred: the ink lies within the middle band.
            EXPECT_FALSE(surface.inkInRows(0, (40 - h) / 2 - 1));
            EXPECT_FALSE(surface.inkInRows((40 - h) / 2 + h, 39));
        }
    }
}

TEST(vokLabelTest, BorderWinsOverUnderlineAndColoursApply)
{
    vokLabel label;
    label.setSize(60, 20);
    label.setUnderline(1);
    label.setTextColor(vokColor(200, 0, 0));
    label.setBackgroundColor(vokColor(0, 200, 0));
    drawing_test::Surface underlined(60, 20);
    vokRect rect(0, 0, 60, 20);
    label.draw(&underlined.graphics, &rect);
    EXPECT_EQ(underlined.pixel(10, 18), RGB(200, 0, 0));
    EXPECT_EQ(underlined.pixel(58, 18), RGB(0, 200, 0)) << "the line ends before the last columns";
    EXPECT_EQ(underlined.pixel(10, 5), RGB(0, 200, 0));

    // The underline stays switched on, so the second drawing has both settings and shows which of
    // them wins.
    label.setBorder(1);
    drawing_test::Surface bordered(60, 20);
    label.draw(&bordered.graphics, &rect);
    EXPECT_EQ(bordered.pixel(0, 0), RGB(92, 92, 92));
    EXPECT_EQ(bordered.pixel(58, 18), RGB(92, 92, 92));
    EXPECT_EQ(bordered.pixel(10, 17), RGB(0, 200, 0)) << "no underline";
}

TEST(vokLabelTest, ParentColoursFillWithTheParentsBackground)
{
    vokTablePanel panel;
    vokLabel label;
    label.setParent(&panel);
    label.setUseParentColors(1);
    drawing_test::Surface surface(60, 20);
    vokRect rect(0, 0, 60, 20);
    label.draw(&surface.graphics, &rect);
    // The expected colour is read from the panel, so the test keeps holding if the panel's default
    // background changes.
    vokColor background = panel.getBackgroundColor();
    EXPECT_EQ(surface.pixel(5, 5),
        RGB(static_cast<BYTE>(background.red), static_cast<BYTE>(background.green), static_cast<BYTE>(background.blue)));
}

}

namespace {

// A label in a plain dialog, which paints into its own window surface.
class WidgetPaintTest : public WindowTest {
protected:
    // The callbacks capture locals by reference. That works because runModal() carries them out
    // before this method returns.
    void run(vokLabel& label, std::function<void()> step)
    {
        dialog.setSize(300, 200);
        dialog.build = [&](TestDialog& d) {
            vokTablePanel* pane = d.getContentPane();
            pane->addColumn(200);
            pane->addRow(30);
            pane->add(&label, 0, 0, 1, 1, 0);
            pane->setShown(1);
        };
        m_driver.whenIdle([&] {
            // The layout gives the label its place in the 200 x 30 cell, so it has to come before
            // the paint.
            dialog.getContentPane()->layout(0, 0, 300, 200);
            label.paint();
            step();
        });
        // Queued after the step, so the dialog is still open while the step runs. This close is
        // what ends runModal().
        m_driver.whenIdle([&] { dialog.close(); });
        EXPECT_EQ(dialog.runModal(nullptr), 1);
    }

    TestDialog dialog;
};

TEST_F(WidgetPaintTest, WidgetsRepaintIntoTheirDialogsWindow)
{
    vokLabel label;
    label.setBackgroundColor(vokColor(0, 200, 0));
    COLORREF before = 0;
    COLORREF after = 0;
    run(label, [&] {
        before = m_driver.pixel(dialog.getHandle(), 190, 15);
        label.setBackgroundColor(vokColor(0, 0, 200));
        label.setText(u"x");
        // No paint() is called between the setters and this reading, so the new colour has to come
        // from the repaint that the setters bring about.
        after = m_driver.pixel(dialog.getHandle(), 190, 15);
    });
    EXPECT_EQ(before, RGB(0, 200, 0));
    EXPECT_EQ(after, RGB(0, 0, 200));
}

TEST_F(WidgetPaintTest, TheLabelMenuCopiesTheUntranslatedKey)
{
    vokLabel label;
    label.setText(u"LBL_Zipcode");
    run(label, [&] {
        // The answer must be in place before the right click, because that click opens the menu.
        plat::scriptMenuAnswer(2024);
        POINT inside = at(dialog, 50, 10);
        m_driver.click(inside.x, inside.y, InputEvent::Button::Right);
    });
    vokString clipboard;
    ASSERT_TRUE(getClipboardText(clipboard));
    EXPECT_EQ(utf8(clipboard), "LBL_Zipcode");
    // Guards the back() below, which is undefined on an empty vector.
    ASSERT_FALSE(plat::trackedMenus().empty());
    EXPECT_EQ(plat::trackedMenus().back().texts, (std::vector<std::u16string> { u"Copy" }));
    plat::clearMenuScript();
}

}
