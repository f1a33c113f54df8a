/*
 * Checks that a bank password hash accepts its password in any mix of upper and lower case and
 * refuses altered, empty or unhashed input.
 */
#include "bank/BankPassword.h"

#include <gtest/gtest.h>

namespace {

TEST(BankPasswordTest, TheHashMatchesThePasswordIgnoringCaseAndNothingElse)
{
    vokString hash;
    ASSERT_EQ(hashBankPassword(u"Vault7", hash), 1);
    EXPECT_EQ(hash.find(u"Vault7", 0, false), -1) << "the password is not kept in the hash";
    EXPECT_GT(hash.length(), 10);

    struct Case {
        const char16_t* typed;
        int matches;
    };
    const Case cases[] = {
        { u"Vault7", 1 },
        { u"VAULT7", 1 },
        { u"vault7", 1 },
        { u"vault", 0 },
        { u"vault7 ", 0 },
        { u"", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.typed).toUtf8());
        EXPECT_EQ(bankPasswordMatches(hash, c.typed), c.matches);
    }

    // An empty password is refused with 0 and the output argument stays as it was, which the
    // preset text makes visible.
    vokString untouched = u"kept";
    EXPECT_EQ(hashBankPassword(vokString(), untouched), 0);
    EXPECT_EQ(untouched.toUtf8(), "kept");
    EXPECT_EQ(bankPasswordMatches(vokString(), vokString()), 0) << "no stored hash never matches";
    EXPECT_EQ(bankPasswordMatches(u"not a hash", u"not a hash"), 0);
}

}
