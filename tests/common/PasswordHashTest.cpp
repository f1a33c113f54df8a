/*
 * Checks that hashPassword and verifyPasswordHash fit together: the text written by the first must
 * be accepted by the second with 1 for the same password and refused with 0 for another. The later
 * tests put unusual text and unreadable stored hashes through the same pair.
 */
#include "common/PasswordHash.h"

#include <gtest/gtest.h>

#include <string>

TEST(PasswordHashTest, OnlyTheSamePasswordVerifiesAndEachHashHasItsOwnSalt)
{
    vokString hash;
    ASSERT_EQ(hashPassword(u"Quilt 7", hash), 1);
    EXPECT_TRUE(hash.startsWith(u"$argon2id$", true)) << hash.toUtf8();
    EXPECT_LT(hash.length(), 128) << "fits the 128-character column";
    EXPECT_EQ(hash.find(u"Quilt", 0, false), -1) << "the password is not in its hash";

    struct Case {
        const char* name;
        const char16_t* typed;
        int expected;
    };
    const Case cases[] = {
        { "same", u"Quilt 7", 1 },
        { "other case", u"quilt 7", 0 },
        { "trailing blank", u"Quilt 7 ", 0 },
        { "shorter", u"Quilt", 0 },
        { "empty", u"", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(verifyPasswordHash(hash, c.typed), c.expected);
    }

    // The salt travels inside the text, so two hashes of one password differ and comparing them as
    // strings tells nothing; only verifyPasswordHash can.
    vokString again;
    ASSERT_EQ(hashPassword(u"Quilt 7", again), 1);
    EXPECT_NE(hash.toUtf8(), again.toUtf8());
    EXPECT_EQ(verifyPasswordHash(again, u"Quilt 7"), 1);
}

TEST(PasswordHashTest, TextsBeyondAsciiAndUnpairedSurrogatesAreTheirOwnPasswords)
{
    // Built from a code unit, since a literal cannot name a lone surrogate. A conversion that
    // replaces bad units would turn both into U+FFFD.
    const std::u16string lone1(1, char16_t(0xD800));
    const std::u16string lone2(1, char16_t(0xD801));
    vokString hash;
    ASSERT_EQ(hashPassword(lone1.c_str(), hash), 1);
    EXPECT_EQ(verifyPasswordHash(hash, lone1.c_str()), 1);
    EXPECT_EQ(verifyPasswordHash(hash, lone2.c_str()), 0) << "no lossy conversion makes them equal";
    ASSERT_EQ(hashPassword(u"Kassé€", hash), 1);
    EXPECT_EQ(verifyPasswordHash(hash, u"Kassé€"), 1);
    EXPECT_EQ(verifyPasswordHash(hash, u"Kasse€"), 0);
}

TEST(PasswordHashTest, MalformedStoredHashesFailWithoutCrashing)
{
    const std::u16string tooLong(300, u'a');
    // The third stops after its parameters, with no salt or hash behind them.
    const char16_t* stored[] = { u"", u"QUILT", u"$argon2id$v=19$m=65536,t=2,p=1$", tooLong.c_str() };
    for (const char16_t* hash : stored) {
        SCOPED_TRACE(vokString(hash).toUtf8());
        EXPECT_EQ(verifyPasswordHash(hash, u"QUILT"), 0);
    }
}
