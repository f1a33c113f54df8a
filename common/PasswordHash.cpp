/*
 * Turns a password into its UTF-16 bytes and hands them to libsodium, either to make a storable
 * hash text or to check one. Both public functions first pass the one-time library start-up, and
 * both hold the bytes in a wrapper whose destructor wipes them on each way out.
 */
#include "common/PasswordHash.h"

#include <sodium.h>

#include <string>

namespace {

// The password's UTF-16 characters as little-endian bytes, so that every distinct text hashes
// differently (no lossy conversion of unpaired surrogates).
std::string passwordBytes(const vokString& password)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(password.length()) * 2);
    for (int i = 0; i < password.length(); ++i) {
        char16_t character = password.charAt(i);
        // Low byte first: U+00E9 gives E9 00 and U+0141 gives 41 01.
        bytes.push_back(static_cast<char>(character & 0xFF));
        bytes.push_back(static_cast<char>(character >> 8));
    }
    return bytes;
}

bool ready()
{
    // The static local runs sodium_init once and keeps its answer; a negative result is failure, 1
    // means already initialised.
    static const bool s_ready = sodium_init() >= 0;
    return s_ready;
}

// Wipes the plain bytes of a password when it goes.
class SecretBytes {
public:
    explicit SecretBytes(std::string bytes)
        : m_bytes(std::move(bytes))
    {
    }
    ~SecretBytes() { sodium_memzero(m_bytes.data(), m_bytes.size()); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

}

int hashPassword(const vokString& password, vokString& hash)
{
    if (!ready())
        return 0;
    SecretBytes secret(passwordBytes(password));
    char text[crypto_pwhash_STRBYTES] {};
    if (crypto_pwhash_str(text, secret.bytes().data(), secret.bytes().size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return 0;
    hash = vokString::fromUtf8(text);
    return 1;
}

int verifyPasswordHash(const vokString& hash, const vokString& password)
{
    if (!ready() || hash.length() == 0 || hash.length() >= static_cast<int>(crypto_pwhash_STRBYTES))
        return 0;
    std::string stored = hash.toUtf8();
    // The UTF-8 text can be longer than the character count checked above, so its size is tested
    // again before the copy into the fixed buffer.
    if (stored.size() >= crypto_pwhash_STRBYTES)
        return 0;
    // Zero filling leaves the terminator that the verifier needs after the copied text.
    char text[crypto_pwhash_STRBYTES] {};
    stored.copy(text, stored.size());
    SecretBytes secret(passwordBytes(password));
    return crypto_pwhash_str_verify(text, secret.bytes().data(), secret.bytes().size()) == 0 ? 1 : 0;
}
