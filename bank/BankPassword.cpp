/*
 * Hashes, checks and asks for account passwords. Hashing and checking both fold the text to upper
 * case first, so a hash made from "abc" is the hash of "ABC" and also accepts "Abc".
 */
#include "bank/BankPassword.h"

#include "common/PasswordHash.h"
#include "framework/vokComponent.h"
#include "widgets/PromptHelpers.h"

namespace {

vokString folded(vokString text)
{
    text.toUpper();
    return text;
}

}

int hashBankPassword(const vokString& password, vokString& hash)
{
    if (password.length() == 0)
        return 0;
    return hashPassword(folded(password), hash);
}

int bankPasswordMatches(const vokString& hash, const vokString& typed)
{
    if (hash.length() == 0)
        return 0;
    return verifyPasswordHash(hash, folded(typed));
}

bool confirmBankPassword(vokComponent& asker, const vokString& hash, vokString older, vokString* typed)
{
    older.trim();
    if (hash.length() == 0 && older.length() == 0)
        return true;
    vokString entered;
    int masked = 1;
    if (promptForString(asker.getWindow(), u"Account Password:", entered, masked, vokString()) != 1)
        return false;
    // The hash decides whenever there is one. The older plain text counts only without a hash and
    // is compared without folding, against its trimmed form.
    const bool matches = hash.length() > 0 ? bankPasswordMatches(hash, entered) == 1 : entered.equals(older);
    if (!matches) {
        asker.showWarning(u"Invalid password", u"Access denied!", 0);
        return false;
    }
    if (typed)
        *typed = entered;
    return true;
}
