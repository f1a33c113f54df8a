/*
 * Writes zip code files byte by byte into a temporary root and looks codes up in them with
 * lookupZipCode. Places become fixed 120-byte records through record and fileOf, and a ZipFile
 * puts them where theApplication's folder leads. The ZipFile has to stay alive during the lookups
 * that use it. The tests cover hits, misses, incomplete records, field ends, and the number of
 * file reads a search takes.
 */
#include "reports/lookupZipCode.h"

#include "framework/vokApplication.h"
#include "platform/FaultFileDriver.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Place {
    std::string zip;
    std::string city;
    std::string state;
};

// City takes bytes 0 to 99, state 100 to 109 and zip 110 to 119. The rest stays zero, which ends
// shorter texts; a text that fills its field has no terminator.
std::string record(const Place& place)
{
    std::string bytes(120, '\0');
    std::memcpy(bytes.data(), place.city.data(), std::min<std::size_t>(place.city.size(), 100));
    std::memcpy(bytes.data() + 100, place.state.data(), std::min<std::size_t>(place.state.size(), 10));
    std::memcpy(bytes.data() + 110, place.zip.data(), std::min<std::size_t>(place.zip.size(), 10));
    return bytes;
}

class ZipFile {
public:
    explicit ZipFile(const std::string& bytes)
    {
        theApplication.init(u"GASSTATION", u"c:\\vokgas", u"c:\\vokgas\\images");
        m_root.write("c/vokgas/vokzipcodes.sbz", bytes);
    }

private:
    TempRoot m_root { "zipcodes" };
};

// The tail is appended as it is, so a test can end the file with bytes that make no whole record.
std::string fileOf(const std::vector<Place>& places, const std::string& tail = "")
{
    std::string bytes;
    for (const auto& place : places)
        bytes += record(place);
    return bytes + tail;
}

// Codes 00100, 00200 ... in order, each with its own city.
std::vector<Place> numberedPlaces(int count)
{
    std::vector<Place> places;
    for (int i = 1; i <= count; ++i) {
        char zip[6];
        // The remainder keeps the number within five digits, so text and terminator fit the six
        // bytes.
        std::snprintf(zip, sizeof zip, "%05d", i * 100 % 100000);
        places.push_back({ zip, "City " + std::to_string(i), "S" + std::to_string(i % 50) });
    }
    return places;
}

}

TEST(lookupZipCodeTest, FindsEveryRecordAndFillsCityAndState)
{
    std::vector<Place> places = numberedPlaces(37);
    ZipFile file(fileOf(places, "trailing bytes of no whole record"));
    for (const auto& place : places) {
        SCOPED_TRACE(place.zip);
        vokString city;
        vokString state;
        ASSERT_TRUE(lookupZipCode(place.zip.c_str(), city, state));
        EXPECT_EQ(city.toUtf8(), place.city);
        EXPECT_EQ(state.toUtf8(), place.state);
    }
}

TEST(lookupZipCodeTest, MissingCodesAndWrongLengthsLeaveTheOutputs)
{
    ZipFile file(fileOf(numberedPlaces(10)));
    // Codes in a gap, before the first and after the last record, then texts that are not five
    // characters long, including a real code followed by a space.
    for (const char* zip : { "00150", "00050", "99999", "0010", "001000", "", "00100 " }) {
        SCOPED_TRACE(zip);
        vokString city(u"kept");
        vokString state(u"kept");
        EXPECT_FALSE(lookupZipCode(zip, city, state));
        EXPECT_TRUE(city.equals(vokString(u"kept")));
        EXPECT_TRUE(state.equals(vokString(u"kept")));
    }
    vokString city;
    vokString state;
    EXPECT_FALSE(lookupZipCode(nullptr, city, state));
}

TEST(lookupZipCodeTest, WholeRecordsOnlyCount)
{
    // 119 bytes are one short of a record, so nothing can be found. 241 bytes are two records and
    // one spare byte, and both records must still be reachable.
    struct Case {
        const char* name;
        std::string bytes;
        const char* zip;
        bool found;
    } const cases[] = {
        { "119 bytes", record({ "12345", "A", "B" }).substr(0, 119), "12345", false },
        { "empty", "", "12345", false },
        { "241 bytes, second record", fileOf({ { "11111", "A", "AA" }, { "22222", "B", "BB" } }, "x"), "22222", true },
        { "241 bytes, first record", fileOf({ { "11111", "A", "AA" }, { "22222", "B", "BB" } }, "x"), "11111", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZipFile file(c.bytes);
        vokString city;
        vokString state;
        EXPECT_EQ(lookupZipCode(c.zip, city, state), c.found);
    }
    vokString city;
    vokString state;
    // Points the application at a folder without the file; a lookup must then answer false.
    theApplication.init(u"GASSTATION", u"c:\\nowhere", u"c:\\nowhere\\images");
    EXPECT_FALSE(lookupZipCode("12345", city, state)) << "no file";
}

TEST(lookupZipCodeTest, LettersMatchInAnyCaseAndFieldsWithoutTerminatorEndAtTheirSize)
{
    // City and state fill their fields completely, so reading either up to a zero byte would run
    // into the next field. The record stands between A1B2C and T2X3Y to keep the file in order for
    // the search.
    std::string full(120, 'x');
    std::memcpy(full.data() + 100, "STATEFULL!", 10);
    std::memcpy(full.data() + 110, "K1A0B", 5);
    std::memset(full.data() + 115, 0, 5);
    ZipFile file(fileOf({ { "A1B2C", "Letters", "LT" } }) + full + fileOf({ { "T2X3Y", "Tee", "TT" } }));
    vokString city;
    vokString state;
    ASSERT_TRUE(lookupZipCode("a1b2c", city, state));
    EXPECT_EQ(city.toUtf8(), "Letters");
    ASSERT_TRUE(lookupZipCode("k1a0B", city, state));
    EXPECT_EQ(city.toUtf8(), std::string(100, 'x'));
    EXPECT_EQ(state.toUtf8(), "STATEFULL!");
    EXPECT_TRUE(lookupZipCode("t2x3y", city, state));
}

TEST(lookupZipCodeTest, TheSearchHalvesTheFile)
{
    const int count = 1000;
    std::vector<Place> places = numberedPlaces(count);
    ZipFile file(fileOf(places));
    // The bound, in reads of the file: the probes of a halving search, and one read to spare.
    int bound = static_cast<int>(std::log2(count)) + 2;
    for (const char* zip : { "00150", "00100", "00000", "99999" }) {
        SCOPED_TRACE(zip);
        plat::FaultFileDriver faults(plat::fileDriver());
        plat::ScopedFileDriver installed(faults);
        // For 1000 records log2 is 9.97, cut to 9, so the bound is 11 reads. The fault waits at
        // the twelfth, and an injected count of zero proves the search never got that far. Each
        // code gets its own driver, so the count starts afresh.
        faults.arm({ plat::FaultOperations::Read, bound + 1, plat::FaultKind::Fail, plat::FaultPersistence::Persistent });
        vokString city;
        vokString state;
        (void)lookupZipCode(zip, city, state);
        EXPECT_EQ(faults.injectedCount(), 0);
    }
    // An unsorted file misses codes but never loops.
    std::vector<Place> shuffled(places.rbegin(), places.rend());
    // Reversed, the file has 00100 as its last record. The larger codes met in the middle send the
    // search toward the front, away from it, so it ends without a match.
    ZipFile unsorted(fileOf(shuffled));
    vokString city;
    vokString state;
    EXPECT_FALSE(lookupZipCode("00100", city, state));
}
