#include "bank/BankPassword.h"

#include "common/PasswordHash.h"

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
