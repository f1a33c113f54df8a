#pragma once

// The password of a bank account, the access right to its register. It is compared ignoring
// case, so table bank keeps the salted hash of its upper-case form in column passwordhash and
// never the password itself.

#include "framework/vokString.h"

inline constexpr char16_t kBankPasswordHashColumn[] = u"passwordhash";
inline constexpr int kBankPasswordLimit = 10;

// The text to store for a typed password: 1 and the hash, or 0 for an empty password or when no
// hash could be made, with the out text unchanged.
[[nodiscard]] int hashBankPassword(const vokString& password, vokString& hash);

// 1 when the typed password matches the stored hash ignoring case; 0 otherwise, and always 0
// for an empty or malformed hash.
[[nodiscard]] int bankPasswordMatches(const vokString& hash, const vokString& typed);
