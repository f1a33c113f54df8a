#pragma once

// The crash loops' check of a journal a death left: beside another database of the same name,
// and beside an older copy of the data file (a backup put back), it must take nothing back.

#include "FileDbTestSupport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace filedb_test {

// What a database holds, as text to compare.
using Describe = std::function<std::string(vokDb&)>;

// A copy of the data file and what it held then.
struct Backup {
    std::vector<std::uint8_t> bytes;
    std::string holds;
};

struct JournalTrials {
    int refusedBesideOther { 0 };
    int refusedBesideBackup { 0 };
};

// When the database in `files` has a journal that is not empty: the journal is put beside the
// other database, then the backup put in the place of the data file. Each open must refuse the
// journal and leave both files as they were, or, where the journal holds nothing that could be
// taken back (a header cut short, or a backup of just the state the journal was written for),
// open with exactly what that file held. The database's own files are put back afterwards.
void tryJournalElsewhere(const DatabaseFiles& files, const DatabaseFiles& other, const std::string& otherHolds,
    const Backup& backup, const Describe& describe, JournalTrials& trials);

}
