// Opens arbitrary bytes as a file database and walks every table: its structure, every row and
// field, a sort, a filter, and a row added and written back. A file the open refuses as damaged
// goes through the rebuild, and what the rebuild wrote is walked in turn. Damage must end in
// refusals and failed operations, never in a crash or a hang.

#include "FuzzSupport.h"

#include "framework/TableStructure.h"

#include "data/vokDb.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path s_root;
std::filesystem::path s_dataFile;

void walkDatabase(vokDb& db);

void walkTable(vokDb& db, const vokString& table)
{
    TableStructure structure;
    db.GetTableInformation(&structure, table);
    std::vector<vokString> columns;
    db.getTableColumnsList(table, &columns);

    int id = 0;
    if (!db.CreateRecordset(&id))
        return;
    db.RecordsetAddFilterColumn(id, columns.empty() ? vokString(u"x") : columns.back(), u"<>", u"zz", 1, 0);
    if (db.RecordsetOpen(id, table)) {
        int rows = 0;
        db.RecordsetGetRowCount(id, &rows);
        if (db.RecordsetMoveFirst(id)) {
            do {
                for (const vokString& column : columns) {
                    vokString value;
                    db.RecordsetGetFieldValue(id, column, &value);
                }
                db.RecordsetLockCurrentRecord(id);
            } while (db.RecordsetMoveNext(id));
        }
        if (!columns.empty()) {
            db.RecordsetSort(id, columns.front(), 0);
            db.RecordsetFilterByColumn(id, columns.front(), u"a");
            db.RecordsetFindRow(id, columns.front(), u"");
            db.RecordsetSetFieldValue(id, columns.front(), u"changed", -1);
        }
        db.RecordsetDeleteCurrentRow(id, -1);
        db.RecordsetAddRow(id, -1);
        for (const vokString& column : columns)
            db.RecordsetSetFieldValue(id, column, u"added", -1);
        db.RecordsetUpdate(id, -1);
    }
    db.RecordsetClose(id);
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
    fuzz_support::writeFile(s_dataFile, data, size);
    vokDb db;
    if (!db.OpenDatabase(u"C:\\fuzz\\fuzz.vdb", 0, vokString())) {
        // Yes to both questions of the rebuild; the backups it leaves are removed afterwards.
        plat::ScriptedMessageBoxes boxes;
        plat::ScopedMessageBoxDriver guard(boxes);
        boxes.pushAnswer(plat::IDYES);
        boxes.pushAnswer(plat::IDYES);
        db.RebuildDatabase();
        std::error_code ignored;
        std::filesystem::remove_all(s_root / "c" / "morvanebackups", ignored);
        if (!db.IsConnected())
            return 0;
    }
    walkDatabase(db);
    db.CloseDatabase();
    return 0;
}

namespace {

void walkDatabase(vokDb& db)
{
    std::vector<vokString> tables;
    db.getTablesList(&tables);
    for (const vokString& table : tables)
        walkTable(db, table);
    db.AppendTable(u"fuzzed");
    db.AppendColumn(u"fuzzed", u"value", 4, 100, 5, 0, 0, 0, 0, 0, vokString());
}

}
