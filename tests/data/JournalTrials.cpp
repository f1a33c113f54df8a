/*
 * Moves one journal beside data files it was not written for and checks what opening them does.
 * tryJournalElsewhere keeps the journal and data file bytes in memory, runs refusedOrHolding first
 * beside the other database and then beside the backup, and adds each refusal to the caller's
 * totals. Both trials overwrite files on disk, so the closing writes restore `files` from those
 * bytes.
 */
#include "JournalTrials.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace filedb_test {

namespace {

std::string lastError(vokDb& db)
{
    vokString text;
    db.GetLastErrorText(&text);
    return utf8(text);
}

// Opens the database beside the journal: refused with `says` and nothing changed (true), or
// opened holding `holds` (false).
bool refusedOrHolding(const DatabaseFiles& files, const std::vector<std::uint8_t>& journal, const std::string& says,
    const std::string& holds, const Describe& describe)
{
    const auto dataPath = files.hostPath("shop.vdb");
    const auto journalPath = files.hostPath("shop.vjr");
    writeBytes(journalPath, journal);
    // Read after the journal is written and before the open, so a difference found later can only
    // come from OpenDatabase.
    const std::vector<std::uint8_t> data = readBytes(dataPath);
    vokDb db;
    if (!db.OpenDatabase(files.path("shop.vdb"), 0, vokString())) {
        const std::string text = lastError(db);
        EXPECT_NE(text.find(says), std::string::npos) << text;
        EXPECT_NE(text.find("Neither file was changed"), std::string::npos) << text;
        EXPECT_TRUE(readBytes(dataPath) == data) << "the data file is untouched";
        EXPECT_TRUE(readBytes(journalPath) == journal) << "the journal is kept";
        return true;
    }
    EXPECT_EQ(describe(db), holds) << "a journal that was not this file's changed it";
    (void)db.CloseDatabase();
    // False only keeps this trial out of the refusal count; a wrong content has already been
    // recorded by the EXPECT above.
    return false;
}

}

void tryJournalElsewhere(const DatabaseFiles& files, const DatabaseFiles& other, const std::string& otherHolds,
    const Backup& backup, const Describe& describe, JournalTrials& trials)
{
    const auto journalPath = files.hostPath("shop.vjr");
    if (!std::filesystem::exists(journalPath) || std::filesystem::file_size(journalPath) == 0)
        return;
    const std::vector<std::uint8_t> journal = readBytes(journalPath);
    const std::vector<std::uint8_t> data = readBytes(files.hostPath("shop.vdb"));

    if (refusedOrHolding(other, journal, "was written for another database file", otherHolds, describe))
        ++trials.refusedBesideOther;
    // A refused journal is still lying here, and the other database must be usable without it in a
    // later trial.
    std::filesystem::remove(other.hostPath("shop.vjr"));

    writeBytes(files.hostPath("shop.vdb"), backup.bytes);
    if (refusedOrHolding(files, journal, "was written for another state of this database", backup.holds, describe))
        ++trials.refusedBesideBackup;
    writeBytes(files.hostPath("shop.vdb"), data);
    writeBytes(journalPath, journal);
}

}
