#include "framework/StringHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only spaces are trimmed, as vokString::trim trims them; a text and its view agree.
TEST(StringHelpersTest, TrimmedDropsTheSpacesAtBothEndsOnly)
{
    struct Case {
        const char16_t* text;
        const char16_t* trimmed;
    };
    const Case cases[] = {
        { u"", u"" },
        { u"   ", u"" },
        { u"abc", u"abc" },
        { u"  a b  ", u"a b" },
        { u"\tabc\n", u"\tabc\n" },
        { u" \tabc ", u"\tabc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.text).toUtf8());
        EXPECT_EQ(trimmed(vokString(c.text)).toUtf8(), vokString(c.trimmed).toUtf8());
        EXPECT_EQ(std::u16string(trimmed(std::u16string_view(c.text))), std::u16string(c.trimmed));
    }
}

}
