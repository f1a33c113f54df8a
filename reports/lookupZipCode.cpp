#include "reports/lookupZipCode.h"

#include "framework/PathSeparator.h"
#include "framework/vokApplication.h"
#include "platform/Streams.h"
#include "platform/Unicode.h"

#include <array>
#include <cstring>
#include <string>

namespace {

// The zip-code file: no header, a sequence of fixed records sorted by their zip field.
//
// OFFSET  SIZE  MEANING
//      0   100  city, 8-bit text ended by a zero byte within the field
//    100    10  state, 8-bit text ended by a zero byte within the field
//    110    10  zip code, 8-bit text ended by a zero byte within the field
constexpr long kRecordSize = 120;
constexpr std::size_t kCityOffset = 0;
constexpr std::size_t kCitySize = 100;
constexpr std::size_t kStateOffset = 100;
constexpr std::size_t kStateSize = 10;
constexpr std::size_t kZipOffset = 110;
constexpr std::size_t kZipSize = 10;

using Record = std::array<char, kRecordSize>;

// A field up to its zero byte; a field without one ends with the field.
std::string field(const Record& record, std::size_t offset, std::size_t size)
{
    const char* start = record.data() + offset;
    const void* zero = std::memchr(start, 0, size);
    return std::string(start, zero ? static_cast<const char*>(zero) - start : size);
}

// The standard comparison of zero-terminated texts with A-Z counting as a-z.
int compareIgnoringCase(const std::string& first, const std::string& second)
{
    std::size_t i = 0;
    for (;; ++i) {
        int a = i < first.size() ? plat::foldCase(static_cast<unsigned char>(first[i])) : 0;
        int b = i < second.size() ? plat::foldCase(static_cast<unsigned char>(second[i])) : 0;
        if (a != b || a == 0)
            return a - b;
    }
}

}

bool lookupZipCode(const char* zip, vokString& city, vokString& state)
{
    if (!zip || std::strlen(zip) != 5)
        return false;
    std::string wanted(zip);
    // The path stays wide: the platform maps it, so folders with non-ASCII names work too.
    vokString path = theApplication.getApplicationDirectory() + getPathSeparator() + vokString(u"vokZipcodes.sbz");
    plat::FileStream file(plat::_wfopen(path.getBuffer(), u"rb"));
    if (!file)
        return false;
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    long length = std::ftell(file.get());
    if (length < kRecordSize)
        return false;
    long count = length / kRecordSize;

    long low = 0;
    long high = count - 1;
    long probes = 0;
    Record record {};
    while (low <= high) {
        long middle = low + (high - low) / 2;
        if (std::fseek(file.get(), middle * kRecordSize, SEEK_SET) != 0
            || std::fread(record.data(), 1, record.size(), file.get()) != record.size())
            return false;
        int order = compareIgnoringCase(field(record, kZipOffset, kZipSize), wanted);
        if (order == 0) {
            city = vokString(field(record, kCityOffset, kCitySize).c_str());
            state = vokString(field(record, kStateOffset, kStateSize).c_str());
            return true;
        }
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
        if (++probes > count)
            break;
    }
    return false;
}
