// A recordset's entries as the engine keeps them in memory: rows that differ from the shared
// entry only by their record offset, and rows kept whole, read back byte for byte in every way
// the engine reads them.

#include "data/FileDbInternal.h"
#include "data/vokDb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Entry = vokDb::rowEntry;

// Writes the three numbers as -1 and sets all seven flags explicitly, so a test that flips one
// flag or changes one number knows the value it starts from.
Entry baseEntry()
{
    Entry entry;
    filedb::writeText(entry.bytes, filedb::kEntryTable, filedb::kEntryTableWidth, u"sales");
    filedb::writeNumber(entry.bytes, filedb::kEntryRecordOffset, filedb::kEntryRecordOffsetWidth, -1);
    filedb::writeNumber(entry.bytes, filedb::kEntryCopyOffset, filedb::kEntryCopyOffsetWidth, -1);
    filedb::writeNumber(entry.bytes, filedb::kEntryTransaction, filedb::kEntryTransactionWidth, -1);
    for (int flag : { filedb::kEntryVisible, filedb::kEntryStored })
        filedb::writeFlag(entry.bytes, flag, true);
    for (int flag : { filedb::kEntrySelected, filedb::kEntryNew, filedb::kEntryLocked, filedb::kEntryChanged, filedb::kEntryDeleted })
        filedb::writeFlag(entry.bytes, flag, false);
    return entry;
}

// Takes the entry by value, so the caller's base stays as it was. The result is the byte pattern
// that a row added with pushRecord must read back as.
Entry withRecord(Entry entry, std::int64_t record)
{
    filedb::writeNumber(entry.bytes, filedb::kEntryRecordOffset, filedb::kEntryRecordOffsetWidth, record);
    return entry;
}

// Compares raw bytes, not parsed fields, so two entries that hold the same number written
// differently count as different.
bool same(const Entry& left, const Entry& right)
{
    return std::memcmp(left.bytes, right.bytes, sizeof left.bytes) == 0;
}

// Every way of reading the table gives the expected entries.
void expectEntries(const vokDb::EntryTable& table, const std::vector<Entry>& expected)
{
    // A size mismatch leaves this helper at once, which keeps the indexing below inside expected;
    // the calling test still goes on.
    ASSERT_EQ(table.size(), expected.size());
    std::vector<Entry> copied(expected.size());
    table.copy(0, expected.size(), copied.data());
    std::size_t index = 0;
    for (auto it = table.begin(); it != table.end(); ++it, ++index) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(same(table[index], expected[index]));
        EXPECT_TRUE(same(*it, expected[index]));
        EXPECT_TRUE(same(copied[index], expected[index]));
        // The parsed form goes with the entry: the base's for a plain one, the default one for
        // an entry that growing added (all zeros).
        vokDb::EntryState state = table.state(index);
        // An all-zero entry is taken as one that resize added, and its state must equal a default
        // EntryState instead of what stateOf parses from zeros. After growing from 5 to 8 rows,
        // rows 5 and 7 take this path, while row 6, with one byte set, is parsed.
        bool added = std::all_of(std::begin(expected[index].bytes), std::end(expected[index].bytes), [](std::uint8_t byte) { return byte == 0; });
        vokDb::EntryState parsed = added ? vokDb::EntryState {} : vokDb::EntryTable::stateOf(expected[index]);
        EXPECT_EQ(state.record, parsed.record);
        EXPECT_EQ(state.copy, parsed.copy);
        EXPECT_EQ(state.transaction, parsed.transaction);
        EXPECT_EQ(state.deleted, parsed.deleted);
        EXPECT_EQ(state.shown, parsed.shown);
        EXPECT_EQ(state.isNew, parsed.isNew);
        EXPECT_EQ(state.changed, parsed.changed);
    }
}

TEST(FileDbEntriesTest, EntriesReadBackAsTheyWereStored)
{
    const Entry base = baseEntry();
    // Each change must make the same edit to the table and to the expected vector, because the two
    // are compared afterwards. Both start with the same five plain rows.
    struct Case {
        const char* name;
        std::function<void(vokDb::EntryTable&, std::vector<Entry>&)> change;
    };
    // Inverts the flag instead of setting it, so the result always differs from the entry passed
    // in. It works on a copy.
    auto flagged = [](Entry entry, int flag) {
        filedb::writeFlag(entry.bytes, flag, !filedb::readFlag(entry.bytes, flag));
        return entry;
    };
    const Case cases[] = {
        { "records only", [](vokDb::EntryTable&, std::vector<Entry>&) {} },
        { "one row changed between plain ones",
            [&](vokDb::EntryTable& table, std::vector<Entry>& expected) {
                expected[2] = flagged(expected[2], filedb::kEntryChanged);
                table.set(2, expected[2]);
            } },
        { "a row changed twice, then back to plain",
            [&](vokDb::EntryTable& table, std::vector<Entry>& expected) {
                Entry plain = expected[1];
                // Both edits start from the plain entry, so the second replaces the locked flag
                // and does not add to it. Row 3 is changed before row 1 returns to plain, so the
                // return happens while another row still differs; expected[1] never changes.
                table.set(1, flagged(plain, filedb::kEntryLocked));
                table.set(1, flagged(plain, filedb::kEntryDeleted));
                table.set(3, flagged(expected[3], filedb::kEntrySelected));
                expected[3] = flagged(expected[3], filedb::kEntrySelected);
                table.set(1, plain);
            } },
        { "a record offset written other than writeNumber writes it",
            [&](vokDb::EntryTable& table, std::vector<Entry>& expected) {
                Entry odd = expected[0];
                // A row rebuilt from the base and the record number alone would lose this byte, so
                // the row has to come back with it intact.
                odd.bytes[filedb::kEntryRecordOffset + 40] = 7;
                expected[0] = odd;
                table.set(0, odd);
            } },
        { "rows of another table and added rows",
            [&](vokDb::EntryTable& table, std::vector<Entry>& expected) {
                Entry other = expected[4];
                filedb::writeText(other.bytes, filedb::kEntryTable, filedb::kEntryTableWidth, u"other");
                expected[4] = other;
                table.set(4, other);
                // With record -1 this entry equals the base itself; the next one differs from it
                // in both record and flag.
                expected.push_back(withRecord(base, -1));
                table.push_back(expected.back());
                expected.push_back(flagged(withRecord(base, 99999), filedb::kEntryNew));
                table.push_back(expected.back());
            } },
        { "grown with zeros, each changed on its own",
            [&](vokDb::EntryTable& table, std::vector<Entry>& expected) {
                // The table grows first because both sizes come from expected.size(): 5 + 3 = 8
                // for each. In the other order the table would get 11 rows.
                table.resize(expected.size() + 3);
                expected.resize(expected.size() + 3);
                Entry changed;
                changed.bytes[7] = 1;
                // Of the added rows 5, 6 and 7 this changes the middle one, so its neighbours must
                // still read as zeros.
                table.set(expected.size() - 2, changed);
                expected[expected.size() - 2] = changed;
            } },
        { "shrunk",
            [&](vokDb::EntryTable& table, std::vector<Entry>& expected) {
                // Row 4 is changed and then cut off by the resize, so expected needs no matching
                // edit; rows 0 to 2 must survive.
                table.set(4, flagged(expected[4], filedb::kEntryChanged));
                table.resize(3);
                expected.resize(3);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vokDb::EntryTable table;
        EXPECT_FALSE(table.holdsCopies());
        table.setBase(base);
        std::vector<Entry> expected;
        // The offsets are not in ascending order, and 2147483000 lies 647 below the largest signed
        // 32-bit value.
        for (std::int64_t record : { 1190, 21360, 123456, 2147483000, 5000 }) {
            table.pushRecord(record);
            expected.push_back(withRecord(base, record));
        }
        c.change(table, expected);
        expectEntries(table, expected);
        table.clear();
        EXPECT_TRUE(table.empty());
    }
}

// A staged copy's length is in no entry: the table keeps it with the entry's state, and an
// entry that goes back to plain takes the base's state again.
TEST(FileDbEntriesTest, StatesKeepWhatTheEntriesDoNotHold)
{
    vokDb::EntryTable table;
    const Entry base = baseEntry();
    table.setBase(base);
    for (std::int64_t record : { 1190, 5000, 9000 })
        table.pushRecord(record);
    Entry staged = withRecord(base, 5000);
    filedb::writeNumber(staged.bytes, filedb::kEntryCopyOffset, filedb::kEntryCopyOffsetWidth, 292);
    filedb::writeFlag(staged.bytes, filedb::kEntryChanged, true);
    // Parsing the bytes gives copy 292, but the length has to be set by hand and handed to set
    // along with the entry.
    vokDb::EntryState state = vokDb::EntryTable::stateOf(staged);
    state.copyLength = 77;
    table.set(1, staged, state);
    EXPECT_TRUE(table.holdsCopies());
    EXPECT_EQ(table.state(1).copyLength, 77);
    EXPECT_EQ(table.state(1).copy, 292);
    EXPECT_FALSE(table.plain(1));
    EXPECT_TRUE(table.plain(2));
    EXPECT_EQ(table.state(2).record, 9000);
    // A row without a staged copy reports -1, so the 77 given to row 1 must not show up in its
    // neighbour.
    EXPECT_EQ(table.state(2).copyLength, -1);
    // These bytes equal the base with record 5000, so the row counts as plain again; the table
    // then holds no copies, and both 292 and 77 are gone.
    table.set(1, withRecord(base, 5000));
    EXPECT_FALSE(table.holdsCopies());
    EXPECT_TRUE(table.plain(1));
    EXPECT_EQ(table.state(1).copy, -1);
    EXPECT_EQ(table.state(1).copyLength, -1);
    // A record offset past what 32-bit offsets reach is kept whole, not cut.
    Entry far = withRecord(base, 4294967296LL);
    table.push_back(far);
    EXPECT_FALSE(table.plain(3));
    // The value is 2 to the power of 32, whose low 32 bits are all zero, so a cut offset would
    // read as 0 here.
    EXPECT_EQ(table.state(3).record, 4294967296LL);
    EXPECT_TRUE(same(table[3], far));
}

}
