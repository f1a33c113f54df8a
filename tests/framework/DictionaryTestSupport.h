#pragma once

// One 400-byte record of the dictionary file: the key and the translation in UTF-16, each in a
// zero-padded 200-byte half.

#include <string>
#include <vector>

namespace dictionary_test {

inline std::vector<unsigned char> record(const std::u16string& key, const std::u16string& translation)
{
    std::vector<unsigned char> bytes(400, 0);
    for (std::size_t i = 0; i < key.size(); ++i) {
        bytes[2 * i] = static_cast<unsigned char>(key[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(key[i] >> 8);
    }
    for (std::size_t i = 0; i < translation.size(); ++i) {
        bytes[200 + 2 * i] = static_cast<unsigned char>(translation[i] & 0xFF);
        bytes[200 + 2 * i + 1] = static_cast<unsigned char>(translation[i] >> 8);
    }
    return bytes;
}

}
