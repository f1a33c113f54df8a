// Opens a file database beside a journal of arbitrary bytes, then reads every row, adds one and
// closes. The input's first byte chooses: with bit 1 the rest is laid over a journal of three
// kept units (bytes XORed, those past its end added), else it is the journal; with bit 2 the
// checksums stay as they are, else they are set to fit, so that its units are read as written;
// with bit 4 the data file holds the units already, else only the first of them.
// A journal must end in its refusal or in a database that opens and reads, never in a crash or
// a hang; the kept journal itself beside the file that lacks its last units opens with every one.

#include "FuzzSupport.h"

#include "data/FileDbInternal.h"
#include "data/vokDb.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using fuzz_support::check;

namespace {

std::filesystem::path s_root;
std::string s_before; // the data file with the first unit only
std::string s_after; // as the units left it
std::string s_journal; // the journal of the units
const char16_t* const kPath = u"C:\\fuzz\\fuzz.vdb";
constexpr int kSeeded = 5;
constexpr int kUnits = 3;

bool addRow(vokDb& db, int key)
{
    int id = 0;
    bool done = db.CreateRecordset(&id) && db.RecordsetNew(id, u"t") && db.RecordsetAddRow(id, -1)
        && db.RecordsetSetFieldValue(id, u"k", vokString(key), -1) && db.RecordsetSetFieldValue(id, u"v", u"row", -1)
        && db.RecordsetUpdate(id, -1);
    return db.RecordsetClose(id) && done;
}

int rowCount(vokDb& db)
{
    int id = 0;
    int rows = 0;
    if (db.CreateRecordset(&id) && db.RecordsetOpen(id, u"t") && db.RecordsetMoveFirst(id)) {
        do {
            vokString value;
            db.RecordsetGetFieldValue(id, u"k", &value);
            db.RecordsetGetFieldValue(id, u"v", &value);
            ++rows;
        } while (db.RecordsetMoveNext(id));
    }
    db.RecordsetClose(id);
    return rows;
}

std::filesystem::path file(const char* name)
{
    return s_root / "c" / "fuzz" / name;
}

void makeDatabase()
{
    vokDb db;
    db.CreateDatabase(vokString(), kPath, vokString());
    db.OpenDatabase(kPath, 0, vokString());
    db.AppendTable(u"t");
    db.AppendColumn(u"t", u"k", 4, 100, 10, 0, 0, 0, 0, 0, vokString());
    db.AppendColumn(u"t", u"v", 4, 100, 12, 0, 0, 0, 0, 0, vokString());
    for (int key = 0; key < kSeeded; ++key)
        addRow(db, key);
    db.CloseDatabase();
    db.OpenDatabase(kPath, 0, vokString());
    for (int key = kSeeded; key < kSeeded + kUnits; ++key) {
        addRow(db, key);
        // The file with the first unit only, as a power cut after the last journal sync may leave it.
        if (key == kSeeded)
            s_before = fuzz_support::readFile(file("fuzz.vdb"));
    }
    // The files as a death before the close leaves them.
    s_journal = fuzz_support::readFile(file("fuzz.vjr"));
    s_after = fuzz_support::readFile(file("fuzz.vdb"));
    db.CloseDatabase();
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_root = fuzz_support::makeRoot();
    makeDatabase();
    if (s_journal.size() < 512 || s_journal.compare(0, 8, "VOKJRNL7") != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    std::vector<std::uint8_t> journal;
    if (mode & 1) {
        journal.assign(s_journal.begin(), s_journal.end());
        for (std::size_t at = 1; at < size; ++at) {
            if (at - 1 < journal.size())
                journal[at - 1] ^= data[at];
            else
                journal.push_back(data[at]);
        }
    } else {
        journal.assign(data + 1, data + size);
    }
    if (!(mode & 2))
        filedb::sealKeptUnits(&journal);
    const std::string& dataFile = mode & 4 ? s_after : s_before;
    fuzz_support::writeFile(file("fuzz.vdb"), reinterpret_cast<const std::uint8_t*>(dataFile.data()), dataFile.size());
    fuzz_support::writeFile(file("fuzz.vjr"), journal.data(), journal.size());
    std::error_code ignored;
    std::filesystem::remove(file("fuzz.vix"), ignored);

    vokDb db;
    const bool opened = db.OpenDatabase(kPath, 0, vokString()) == 1;
    if (mode & 1 && size == 1)
        check(opened && rowCount(db) == kSeeded + kUnits, "the kept journal opens the file with every unit");
    if (opened) {
        rowCount(db);
        addRow(db, 100);
        db.CloseDatabase();
    }
    return 0;
}
