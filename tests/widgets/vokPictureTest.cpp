/*
 * Draws pictures onto small surfaces and drives a pair of them with simulated mouse input,
 * checking single pixels and what reaches one shared EventLog.
 */
#include "WidgetTestSupport.h"

#include "widgets/vokPicture.h"

using namespace plat;

namespace {

class PictureTest : public WidgetTest { };

TEST_F(PictureTest, WithoutAnyPictureFileAWhiteFramedBox)
{
    theApplication.init(u"GASSTATION", u"c:\\vokgas", u"c:\\vokgas\\images");
    // With the default picture left in place, the draw below might show it instead of the plain
    // box.
    std::filesystem::remove(testing_support::testRoot() / "c" / "vokgas" / "images" / "button_default.gif");
    vokPicture picture;
    EXPECT_EQ(picture.setImage(u"", 0), 1);
    drawing_test::Surface surface(40, 40);
    // Neither expected colour is black, so both the grey frame and the white inside must come from
    // draw().
    surface.clear(RGB(0, 0, 0));
    vokRect rect(0, 0, 40, 40);
    picture.draw(&surface.graphics, &rect);
    EXPECT_EQ(surface.pixel(0, 0), RGB(92, 92, 92));
    EXPECT_EQ(surface.pixel(20, 20), RGB(255, 255, 255));
}

TEST_F(PictureTest, ASmallPictureIsCentredAtItsSize)
{
    vokPicture picture;
    picture.setImage(installPicture(), 0);
    drawing_test::Surface surface(64, 64);
    vokRect rect(0, 0, 64, 64);
    picture.draw(&surface.graphics, &rect);
    // Both points lie on the middle row: x = 10 is still white margin, x = 32 is already picture.
    EXPECT_EQ(surface.pixel(10, 32), RGB(255, 255, 255));
    EXPECT_EQ(surface.pixel(32, 32), RGB(255, 0, 0));
}

TEST_F(PictureTest, ADoubleClickSendsThePathUnlessDisabled)
{
    vokPicture picture;
    vokPicture disabled;
    EventLog log;
    picture.setActionHandler(&log);
    disabled.setActionHandler(&log);
    disabled.setImage(u"c:\\pictures\\x.gif", 0);
    run({ &picture, &disabled }, 40,
        {
            [&] {
                disabled.setEnabled(0);
                POINT first = point(20, 20);
                m_driver.click(first.x, first.y);
                m_driver.doubleClick(first.x, first.y);
                MouseEvent event;
                // The handler is called directly, so the silence must come from the disabled
                // picture and not from how the driver routes events.
                disabled.mouseDoubleClicked(event);
            },
        });
    ASSERT_EQ(log.actions.size(), 1u) << "a single press sends nothing";
    EXPECT_EQ(log.actions[0].sourceId, picture.getId());
    EXPECT_EQ(log.actions[0].secondId, picture.getId());
    EXPECT_EQ(utf8(log.actions[0].text), "");
}

}
