// Arbitrary bytes as an ini file: read the names the file seems to hold, write a key, delete
// it. What the calls answer agrees with what the caller can see, a written key reads back, and
// every other value reads as it did before.

#include "FuzzSupport.h"

#include "platform/Profile.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

using fuzz_support::check;

namespace {

constexpr char16_t kFile[] = u"C:\\fuzz\\fuzz.ini";
constexpr char16_t kKey[] = u"FuzzKey";
// Beyond 8-bit text, so that a file of any encoding must carry it exactly.
constexpr char16_t kValue[] = u"fuzz \u20AC value";
// Bounds the work per input: with the one name that namesOf adds to each list there are at most 7
// sections and 7 keys, so one readAll makes at most 49 reads, however long the file is.
constexpr std::size_t kMostNames = 6;

// The host's path of the file that kFile names by its drive path. It depends on the root that
// makeRoot creates, so it is set once before the first input.
std::filesystem::path s_file;

std::u16string read(const std::u16string& section, const std::u16string& key)
{
    char16_t buffer[260];
    plat::DWORD count = plat::GetPrivateProfileStringW(section.c_str(), key.c_str(), u"(none)", buffer, 260, kFile);
    // Must come before the next check, which indexes the buffer with the count: 260 would be one
    // past its end. At most 259 characters fit beside the closing NUL.
    check(count < 260, "a value is cut to the buffer");
    check(buffer[count] == 0 && std::char_traits<char16_t>::length(buffer) == count,
        "the count is the length of the text the caller sees");
    return std::u16string(buffer, count);
}

// Section and key names as the lines of the file spell them, in ASCII.
void namesOf(const std::uint8_t* data, std::size_t size, std::vector<std::u16string>& sections,
    std::vector<std::u16string>& keys)
{
    std::size_t start = 0;
    while (start < size && (sections.size() < kMostNames || keys.size() < kMostNames)) {
        std::size_t end = start;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        std::string line(reinterpret_cast<const char*>(data) + start, end - start);
        // Skips one line-end character, so a CR LF pair gives an empty line in between, which
        // matches neither branch below.
        start = end + 1;
        // The bytes are widened one by one below, which spells the name correctly only for ASCII,
        // and a NUL would cut it short at c_str(). ASCII text stored as UTF-16 has a NUL in each
        // character, so its lines give no names.
        if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80 || c == 0; }))
            continue;
        std::u16string text(line.begin(), line.end());
        if (!text.empty() && text.front() == u'[' && sections.size() < kMostNames) {
            // For "[Main]" the bracket is found at 5 and substr(1, 4) gives "Main"; without a
            // closing bracket the rest of the line is the name.
            sections.push_back(text.substr(1, text.find(u']') == std::u16string::npos ? std::u16string::npos : text.find(u']') - 1));
        } else if (auto equals = text.find(u'='); equals != std::u16string::npos && keys.size() < kMostNames) {
            keys.push_back(text.substr(0, equals));
        }
    }
    // Added after the loop, so that the front section is one from the file when it has any, and
    // neither list is ever empty.
    sections.push_back(u"S");
    keys.push_back(kKey);
}

std::map<std::pair<std::u16string, std::u16string>, std::u16string> readAll(
    const std::vector<std::u16string>& sections, const std::vector<std::u16string>& keys)
{
    std::map<std::pair<std::u16string, std::u16string>, std::u16string> values;
    for (const auto& section : sections) {
        for (const auto& key : keys)
            values[{ section, key }] = read(section, key);
    }
    return values;
}

// Names that differ only in ASCII case or in outer spaces and tabs count as one, so " fuzzkey " is
// the same as "FuzzKey". Without this, checkOthers would report such a spelling as a changed value
// although it addresses the written entry.
bool sameName(const std::u16string& left, const std::u16string& right)
{
    auto fold = [](char16_t character) { return character >= u'A' && character <= u'Z' ? static_cast<char16_t>(character + 32) : character; };
    auto trim = [](std::u16string text) {
        while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
            text.pop_back();
        while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
            text.erase(text.begin());
        return text;
    };
    std::u16string a = trim(left);
    std::u16string b = trim(right);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

// Every value but the written key's reads as before.
void checkOthers(const std::map<std::pair<std::u16string, std::u16string>, std::u16string>& before,
    const std::map<std::pair<std::u16string, std::u16string>, std::u16string>& after, const std::u16string& section)
{
    // Both the section and the key must match to be skipped: the same key in another section is
    // still compared. Both maps must come from the same name lists, or at() throws.
    for (const auto& [name, value] : before) {
        if (sameName(name.first, section) && sameName(name.second, kKey))
            continue;
        check(after.at(name) == value, "a value that was not written reads as before");
    }
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_file = fuzz_support::makeRoot() / "c" / "fuzz" / "fuzz.ini";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::writeFile(s_file, data, size);
    std::vector<std::u16string> sections;
    std::vector<std::u16string> keys;
    namesOf(data, size, sections, keys);
    auto before = readAll(sections, keys);

    const std::u16string& section = sections.front();
    if (plat::WritePrivateProfileStringW(section.c_str(), kKey, kValue, kFile)) {
        check(read(section, kKey) == kValue, "a written key reads back");
        checkOthers(before, readAll(sections, keys), section);
        check(plat::WritePrivateProfileStringW(section.c_str(), kKey, nullptr, kFile), "a written key can be deleted");
        check(read(section, kKey) == u"(none)", "a deleted key reads as missing");
        // Compared with the values from before the write, so the write and the delete together
        // must leave no trace in the other entries.
        checkOthers(before, readAll(sections, keys), section);
    } else {
        check(fuzz_support::readFile(s_file) == std::string(reinterpret_cast<const char*>(data), size),
            "a refused write leaves the file as it was");
    }
    return 0;
}
