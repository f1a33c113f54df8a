#include "framework/Clipboard.h"

#include "framework/vokString.h"
#include "platform/Clipboard.h"
#include "platform/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace {

class ClipboardTest : public testing::Test {
protected:
    plat::HeadlessDriver m_driver;
    plat::DisplayDriverScope m_scope { m_driver };
};

TEST(PrintableCharTest, LettersDigitsBlankAndTheListedPunctuation)
{
    for (int code : std::initializer_list<int> { 'A', 'z', '7', ' ', '@', '\'', '"', '~', '\\', '|', '<', '>', 0xE9 })
        EXPECT_TRUE(isPrintableChar(code)) << code;
    for (int code : std::initializer_list<int> { '`', 9, 13, 27, 1, 3, 22, 0, 127 })
        EXPECT_FALSE(isPrintableChar(code)) << code;
}

TEST_F(ClipboardTest, CopiedTextComesBackAndEmptyTextIsRefused)
{
    ASSERT_TRUE(setClipboardText(u"ABC"));
    EXPECT_FALSE(setClipboardText(u""));
    vokString text(u"old");
    ASSERT_TRUE(getClipboardText(text));
    EXPECT_EQ(std::u16string(text.getBuffer()), u"ABC");
    ASSERT_TRUE(setClipboardText(u"\u00e9t\u00e9 \u20ac"));
    ASSERT_TRUE(getClipboardText(text));
    EXPECT_EQ(std::u16string(text.getBuffer()), u"\u00e9t\u00e9 \u20ac");
}

TEST_F(ClipboardTest, AnImageOrAnOpenClipboardGivesNoText)
{
    m_driver.setClipboardImage();
    vokString text(u"kept");
    EXPECT_FALSE(getClipboardText(text));
    EXPECT_EQ(std::u16string(text.getBuffer()), u"kept");
    ASSERT_TRUE(plat::OpenClipboard(nullptr));
    EXPECT_FALSE(setClipboardText(u"ABC"));
    plat::CloseClipboard();
    EXPECT_FALSE(getClipboardText(text));
}

}
