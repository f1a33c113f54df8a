// Opens a sound file database beside an index file of arbitrary bytes, and reads it: a filtered
// read of a period, a read of every row, a row written in place and one added, and the close
// that writes the index file anew. The input's first byte chooses: with bit 2 the rest is laid
// over the sound index file (bytes XORed, those past its end added), else it is the index file;
// either is bound to the data file's state (bytes 8 to 47 replaced by the sound file's) and,
// unless bit 1 is set, its checksums are set to fit, so that its directory and sections are
// read as written. An index file must end in its refusal or in reads of the data file, never
// in a crash or a hang.

#include "FuzzSupport.h"

#include "data/FileDbIndexFile.h"
#include "data/vokDb.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path s_root;
std::string s_data;
std::string s_index;
const char16_t* const kPath = u"C:\\fuzz\\fuzz.vdb";

bool addSale(vokDb& db, int id, int key, const vokString& date)
{
    return db.RecordsetAddRow(id, -1) && db.RecordsetSetFieldValue(id, u"k", vokString(key), -1)
        && db.RecordsetSetFieldValue(id, u"d", date, -1);
}

int readPeriod(vokDb& db, const char16_t* first, const char16_t* last)
{
    int id = 0;
    int rows = 0;
    if (db.CreateRecordset(&id) && (!first || db.RecordsetAddFilterColumn(id, u"d", u">=", first, 0, 0))
        && (!last || db.RecordsetAddFilterColumn(id, u"d", u"<=", last, 0, 0)) && db.RecordsetOpen(id, u"sale")
        && db.RecordsetMoveFirst(id)) {
        do {
            vokString value;
            db.RecordsetGetFieldValue(id, u"k", &value);
            ++rows;
        } while (db.RecordsetMoveNext(id));
    }
    db.RecordsetClose(id);
    return rows;
}

// A table of 600 rows over 30 days, its index of the date made and kept by the close.
void makeDatabase()
{
    vokDb db;
    db.CreateDatabase(vokString(), kPath, vokString());
    db.OpenDatabase(kPath, 0, vokString());
    db.AppendTable(u"sale");
    db.AppendColumn(u"sale", u"k", 4, 100, 10, 0, 0, 0, 0, 0, vokString());
    db.AppendColumn(u"sale", u"d", 4, 100, 8, 0, 0, 0, 0, 0, vokString());
    int id = 0;
    db.CreateRecordset(&id);
    db.RecordsetNew(id, u"sale");
    for (int row = 0; row < 600; ++row)
        addSale(db, id, row, vokString::fromUtf8("200901" + std::string(row / 20 < 9 ? "0" : "") + std::to_string(row / 20 + 1)));
    db.RecordsetUpdate(id, -1);
    db.RecordsetClose(id);
    readPeriod(db, u"20090110", u"20090112");
    db.CloseDatabase();
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_root = fuzz_support::makeRoot();
    makeDatabase();
    s_data = fuzz_support::readFile(s_root / "c" / "fuzz" / "fuzz.vdb");
    s_index = fuzz_support::readFile(s_root / "c" / "fuzz" / "fuzz.vix");
    if (s_index.size() < 48)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::vector<std::uint8_t> index(data + 1, data + size);
    if (data[0] & 2) {
        std::vector<std::uint8_t> over(s_index.begin(), s_index.end());
        for (std::size_t at = 0; at < index.size(); ++at) {
            if (at < over.size())
                over[at] ^= index[at];
            else
                over.push_back(index[at]);
        }
        index = std::move(over);
    }
    if (index.size() >= 48)
        std::copy(s_index.begin() + 8, s_index.begin() + 48, index.begin() + 8);
    if (!(data[0] & 1))
        filedb::IndexFile::seal(&index);
    fuzz_support::writeFile(s_root / "c" / "fuzz" / "fuzz.vdb", reinterpret_cast<const std::uint8_t*>(s_data.data()), s_data.size());
    fuzz_support::writeFile(s_root / "c" / "fuzz" / "fuzz.vix", index.data(), index.size());
    vokDb db;
    if (!db.OpenDatabase(kPath, 0, vokString()))
        std::abort();
    readPeriod(db, u"20090110", u"20090112");
    readPeriod(db, u"20090115", nullptr);
    readPeriod(db, nullptr, nullptr);
    int id = 0;
    if (db.CreateRecordset(&id) && db.RecordsetAddFilterColumn(id, u"d", u"=", u"20090111", 0, 0) && db.RecordsetOpen(id, u"sale")
        && db.RecordsetMoveFirst(id)) {
        db.RecordsetSetFieldValue(id, u"d", u"20090125", -1);
        db.RecordsetUpdate(id, -1);
    }
    db.RecordsetClose(id);
    if (db.CreateRecordset(&id) && db.RecordsetNew(id, u"sale") && addSale(db, id, 1000, u"20090111"))
        db.RecordsetUpdate(id, -1);
    db.RecordsetClose(id);
    readPeriod(db, u"20090110", u"20090112");
    db.CloseDatabase();
    return 0;
}
