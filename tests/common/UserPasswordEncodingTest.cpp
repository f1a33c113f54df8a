/*
 * Checks that the password scrambling can be undone and which character codes it touches. Whole
 * texts are encoded and decoded again, a single pass is then tried on the codes 1 to 126 one by
 * one, and codes from 127 up must come out as they went in.
 */
#include "common/UserPasswordEncoding.h"
#include "framework/vokString.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

vokString textOf(const std::u16string& characters)
{
    vokString text;
    for (char16_t character : characters)
        text += character;
    return text;
}

TEST(UserPasswordEncodingTest, DecodingRestoresEveryTextBelowCode127)
{
    std::u16string everyCode;
    // Code 0 stays out: the results are read back through getBuffer() as zero-terminated text,
    // which would end there.
    for (char16_t code = 1; code < 127; ++code)
        everyCode += code;
    for (const std::u16string& plain : { std::u16string(), std::u16string(u"ADMIN"), std::u16string(u"s3cr3t Pass!"),
             std::u16string(u"~~~"), everyCode }) {
        vokString text = textOf(plain);
        encodeUserPassword(text);
        EXPECT_EQ(text.length(), static_cast<int>(plain.size()));
        if (!plain.empty()) {
            EXPECT_NE(std::u16string(text.getBuffer()), plain);
        }
        decodeUserPassword(text);
        EXPECT_EQ(std::u16string(text.getBuffer()), plain);
    }
}

TEST(UserPasswordEncodingTest, OnePassMapsTheCodesOneToOneBelow127)
{
    std::set<char16_t> images;
    for (char16_t code = 1; code < 127; ++code) {
        vokString text = textOf(std::u16string(1, code));
        encodeUserPasswordPass(text);
        ASSERT_EQ(text.length(), 1);
        char16_t image = text.charAt(0);
        EXPECT_GT(image, 0);
        EXPECT_LT(image, 127);
        images.insert(image);
        decodeUserPasswordPass(text);
        EXPECT_EQ(text.charAt(0), code);
    }
    // 126 codes gave 126 different images, and the range checks keep them within 1 to 126, so one
    // pass is a permutation of that range.
    EXPECT_EQ(images.size(), 126u);
}

TEST(UserPasswordEncodingTest, CodesFrom127PassThroughUnchanged)
{
    const std::u16string plain = u"\u007f\u00e9\u20ac\uffff";
    vokString text = textOf(u"a" + plain);
    encodeUserPassword(text);
    // The leading letter may be scrambled, so the comparison starts behind it.
    EXPECT_EQ(std::u16string(text.getBuffer()).substr(1), plain);
    decodeUserPassword(text);
    EXPECT_EQ(std::u16string(text.getBuffer()), u"a" + plain);

    vokString stored = textOf(plain);
    decodeUserPassword(stored);
    EXPECT_EQ(std::u16string(stored.getBuffer()), plain);
}

}
