/*
 * Checks how a lookup field divides its rectangle between the text and its buttons, how it stores
 * a text with a code, and which handler calls its buttons and F4 lead to. The rectangles are read
 * back after a draw or a dialog paint, and clicks are aimed at them. The log keeps the component
 * behind each request, which tells the two fields in one dialog apart.
 */
#include "SelectionLog.h"
#include "WidgetTestSupport.h"

#include "widgets/vokLookupField.h"

using namespace plat;

namespace {

class LookupFieldTest : public WidgetTest {
protected:
    SelectionLog log;
};

TEST_F(LookupFieldTest, TheLookupButtonTakesTheLast26PixelsAndTheTextTheRest)
{
    struct Case {
        const char* name;
        vokRect field;
        vokRect button;
        vokRect text;
    };
    // At the normal width the button starts at 10 + 150 - 26 = 134 and the text keeps 124 pixels.
    // A field of 20 pixels is narrower than the button, which is then cut to 20, and the text
    // width is 0 and not negative.
    const Case cases[] = {
        { "normal width", vokRect(10, 5, 150, 20), vokRect(134, 5, 26, 20), vokRect(10, 5, 124, 20) },
        { "narrower than the button", vokRect(10, 5, 20, 20), vokRect(10, 5, 20, 20), vokRect(10, 5, 0, 20) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vokLookupField field;
        field.setValue(u"Diesel", u"D1");
        vokRect rect = c.field;
        field.draw(&dialog.surface.graphics, &rect);
        const vokRect& button = field.getLookupButtonRect();
        const vokRect& text = field.getTextRect();
        EXPECT_EQ(button.x, c.button.x);
        EXPECT_EQ(button.width, c.button.width);
        EXPECT_EQ(button.height, c.button.height);
        EXPECT_EQ(text.x, c.text.x);
        EXPECT_EQ(text.width, c.text.width);
    }
}

TEST_F(LookupFieldTest, ValueStartsEmptyAndComesBackAsStored)
{
    vokLookupField field;
    // Both strings start filled, so the empty results show that getValue() overwrites them.
    vokString text = u"x";
    vokString code = u"y";
    EXPECT_EQ(field.getValue(text, code), 1);
    EXPECT_EQ(utf8(text), "");
    EXPECT_EQ(utf8(code), "");
    field.setValue(u"Unleaded", u"1001");
    EXPECT_EQ(field.getValue(text, code), 1);
    EXPECT_EQ(utf8(text), "Unleaded");
    EXPECT_EQ(utf8(code), "1001");
    EXPECT_EQ(field.getType(), 73);
}

TEST_F(LookupFieldTest, TheButtonAndF4AskTheListHandlerUnlessDisabled)
{
    vokLookupField field;
    vokLookupField other;
    field.setListHandler(&log);
    other.setListHandler(&log);
    int focusedAfterPress = 0;
    KeyEvent tab;
    run({ &field, &other }, 24,
        { [&] {
             other.requestFocus();
             const vokRect& button = field.getLookupButtonRect();
             m_driver.clickClient(dialog.getHandle(), button.x + 5, button.y + 5);
         },
            [&] {
                focusedAfterPress = theApplication.getFocusedComponentId();
                const vokRect& text = field.getTextRect();
                // This click on the text asks for no lookup and does not move the focus either:
                // the F4 in the next step is answered by other.
                m_driver.clickClient(dialog.getHandle(), text.x + 5, text.y + 5);
            },
            [&] { m_driver.pressKey(VK_F4); },
            [&] {
                EXPECT_EQ(other.tabKeyPressed(tab), 0);
                // Key and mouse handlers are called directly here, so the refusal has to come from
                // the field itself and not from the dialog's routing. The log must still end with
                // the F4 of other.
                field.setEnabled(0);
                KeyEvent f4;
                field.f4KeyPressed(f4);
                MouseEvent press;
                press.x = field.getLookupButtonRect().x + 5;
                press.y = field.getLookupButtonRect().y + 5;
                field.mousePressed(press);
            } });
    // The press does not take the focus; F4 went to the focused field.
    EXPECT_EQ(focusedAfterPress, other.getId());
    EXPECT_EQ(log.lookupSources, (std::vector<vokComponent*> { &field, &other }));
    EXPECT_TRUE(log.plusSources.empty());
}

// With the "+" button on, it stands just left of "...", 25 pixels wide, and a press on it asks
// the handler's plusButtonPressed; "..." still asks for the lookup.
TEST_F(LookupFieldTest, ThePlusButtonStandsLeftOfTheLookupButton)
{
    vokLookupField field;
    field.setListHandler(&log);
    vokRect rect(10, 5, 150, 20);
    field.draw(&dialog.surface.graphics, &rect);
    EXPECT_EQ(field.getPlusButtonRect().width, 0) << "off at first";
    field.setPlusVisible(1);
    // The second draw is needed for the new division: the plus button starts at 134 - 25 = 109,
    // and the text shrinks to 150 - 26 - 25 = 99.
    field.draw(&dialog.surface.graphics, &rect);
    EXPECT_EQ(field.getPlusButtonRect().x, 109);
    EXPECT_EQ(field.getPlusButtonRect().width, 25);
    EXPECT_EQ(field.getLookupButtonRect().x, 134);
    EXPECT_EQ(field.getTextRect().width, 99);

    run({ &field }, 24,
        { [&] {
             // The dialog lays the field out afresh, so the rectangles from the drawing above no
             // longer apply and are fetched inside the steps.
             const vokRect& plus = field.getPlusButtonRect();
             m_driver.clickClient(dialog.getHandle(), plus.x + 5, plus.y + 5);
         },
            [&] {
                const vokRect& button = field.getLookupButtonRect();
                m_driver.clickClient(dialog.getHandle(), button.x + 5, button.y + 5);
            } });
    EXPECT_EQ(log.plusSources, (std::vector<vokComponent*> { &field }));
    EXPECT_EQ(log.lookupSources, (std::vector<vokComponent*> { &field }));
}
}
