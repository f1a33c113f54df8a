// Arbitrary bytes as a file database taken through its maintenance: a backup, then a rebuild,
// which reads the data file block by block, adopting what the chains no longer reach. The
// database is open again whatever the outcome; a rebuilt file opens, and rebuilding it again
// changes nothing that can be read.

#include "FuzzSupport.h"

#include "data/vokDb.h"
#include "platform/MessageBox.h"

#include <system_error>
#include <vector>

using fuzz_support::check;

namespace {

constexpr char16_t kDatabase[] = u"C:\\fuzz\\fuzz.vdb";
std::filesystem::path s_root;
std::filesystem::path s_dataFile;

// Every table, column and value that the engine reads, in its order.
std::vector<std::u16string> contentOf(vokDb& db)
{
    std::vector<std::u16string> content;
    std::vector<vokString> tables;
    db.getTablesList(&tables);
    for (const vokString& table : tables) {
        content.emplace_back(table.getBuffer());
        std::vector<vokString> columns;
        db.getTableColumnsList(table, &columns);
        for (const vokString& column : columns)
            content.emplace_back(column.getBuffer());
        int id = 0;
        if (!db.CreateRecordset(&id))
            continue;
        if (db.RecordsetOpen(id, table) && db.RecordsetMoveFirst(id)) {
            do {
                for (const vokString& column : columns) {
                    vokString value;
                    db.RecordsetGetFieldValue(id, column, &value);
                    content.emplace_back(value.getBuffer());
                }
            } while (db.RecordsetMoveNext(id));
        }
        db.RecordsetClose(id);
    }
    return content;
}

int rebuild(vokDb& db, plat::ScriptedMessageBoxes& boxes)
{
    // Yes to going on, to the backup first, and to going on after a failed backup.
    for (int answer = 0; answer < 3; ++answer)
        boxes.pushAnswer(plat::IDYES);
    int result = db.RebuildDatabase();
    boxes.clear();
    check(db.IsConnected() == 1, "the database is open again after a rebuild");
    return result;
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_root = fuzz_support::makeRoot();
    s_dataFile = s_root / "c" / "fuzz" / "fuzz.vdb";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::error_code ignored;
    std::filesystem::remove_all(s_root / "c" / "morvanebackups", ignored);
    fuzz_support::writeFile(s_dataFile, data, size);
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    vokDb db;
    if (!db.OpenDatabase(kDatabase, 0, vokString()))
        return 0;
    (void)db.BackupDatabase(u"C");
    boxes.clear();
    if (rebuild(db, boxes)) {
        auto once = contentOf(db);
        check(rebuild(db, boxes) == 1, "a rebuilt database rebuilds");
        check(contentOf(db) == once, "rebuilding a rebuilt database changes nothing that can be read");
    }
    db.CloseDatabase();
    return 0;
}
