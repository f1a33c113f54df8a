#pragma once

// What the fuzz programs share: a root folder of their own, the input as a file or as text,
// and a check that ends the run with a message when a property does not hold.

#include "framework/vokString.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz_support {

// A fresh root with a drive C and its folder "fuzz", installed as VOKGAS_ROOT.
inline std::filesystem::path makeRoot()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vokgas-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    setenv("VOKGAS_ROOT", pattern.c_str(), 1);
    std::filesystem::create_directories(std::filesystem::path(pattern) / "c" / "fuzz");
    return pattern;
}

inline void writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes as UTF-16LE characters up to the first NUL character; an odd last byte is dropped.
inline vokString utf16Text(const std::uint8_t* data, std::size_t size)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        auto character = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (character == 0)
            break;
        text += character;
    }
    return vokString(text.c_str());
}

[[noreturn]] inline void fail(const char* property)
{
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
}

inline void check(bool holds, const char* property)
{
    if (!holds)
        fail(property);
}

}
