#include "WidgetTestSupport.h"

#include "widgets/vokSeparator.h"

using namespace plat;

namespace {

TEST(vokSeparatorTest, AnEtchedLineAcrossTheMiddle)
{
    for (int height : { 10, 1 }) {
        SCOPED_TRACE(height);
        vokSeparator separator;
        EXPECT_EQ(separator.getFocusable(), 0);
        drawing_test::Surface surface(50, 12);
        surface.clear(RGB(0, 0, 0));
        vokRect rect(0, 0, 50, height);
        separator.draw(&surface.graphics, &rect);
        int middle = height / 2;
        for (int x : { 0, 25, 48 }) {
            EXPECT_EQ(surface.pixel(x, middle), RGB(128, 128, 128));
            EXPECT_EQ(surface.pixel(x, middle + 1), RGB(255, 255, 255));
        }
        EXPECT_EQ(surface.pixel(25, middle + 2), RGB(0, 0, 0));
    }
}

}
