#pragma once

// The password of a bank account, the access right to its register. It is compared ignoring
// case, so table bank keeps the salted hash of its upper-case form in column passwordhash and
// never the password itself.

#include "framework/vokString.h"

class vokComponent;

inline constexpr char16_t kBankPasswordHashColumn[] = u"passwordhash";
inline constexpr int kBankPasswordLimit = 10;

// The text to store for a typed password: 1 and the hash, or 0 for an empty password or when no
// hash could be made, with the out text unchanged.
[[nodiscard]] int hashBankPassword(const vokString& password, vokString& hash);

// 1 when the typed password matches the stored hash ignoring case; 0 otherwise, and always 0
// for an empty or malformed hash.
[[nodiscard]] int bankPasswordMatches(const vokString& hash, const vokString& typed);

// Asks the user for the password of an account that has one: its hash, or the plain text that
// an earlier version stored in column userpassword (compared as typed). Blanks count as no
// password. true when the account has none or the typed one matches, which then goes to the
// typed text when given; false after Cancel, or after the warning "Invalid password".
[[nodiscard]] bool confirmBankPassword(
    vokComponent& asker, const vokString& hash, vokString older, vokString* typed = nullptr);
