#pragma once

// Salted slow hashes of user passwords (Argon2id). A stored hash is a self-describing text of at
// most 127 characters that carries its salt and cost; only a password that is exactly the same,
// character for character, verifies against it.

#include "framework/vokString.h"

// The hash of a password: 1 and the hash text, or 0 (out of memory) with the out text unchanged.
[[nodiscard]] int hashPassword(const vokString& password, vokString& hash);

// 1 when the password matches the stored hash, 0 when it does not or the hash is malformed.
[[nodiscard]] int verifyPasswordHash(const vokString& hash, const vokString& password);
