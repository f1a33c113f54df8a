#pragma once

// Rows written and read through the database interface on either back end, and a fixture that
// runs the business services over a seeded database on a headless screen with scripted boxes.

#include "common/Shared_SearchDialog.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokWindow.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/OdbcConnection.h"
#include "platform/UserInternal.h"
#include "support/BusinessDatabase.h"
#include "support/PostgresServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using Fields = std::vector<std::pair<const char16_t*, std::u16string>>;

// Adds one row with the fields set; false when any step failed.
inline bool addRow(vokDatabase& db, const char16_t* table, const Fields& fields)
{
    int id = 0;
    if (db.CreateRecordset(&id) != 1)
        return false;
    bool ok = db.RecordsetNew(id, table) == 1 && db.RecordsetAddRow(id, -1) == 1;
    for (const auto& [column, value] : fields)
        ok = ok && db.RecordsetSetFieldValue(id, column, value.c_str(), -1) == 1;
    ok = ok && db.RecordsetUpdate(id, -1) == 1;
    (void)db.RecordsetClose(id);
    return ok;
}

// Makes location 1 the current one on either back end, with a location 2 to write rows of that
// are not its own: the file engine keeps the main location's rows apart from the start, the SQL
// back end once a location of its table of locations is chosen. False when that failed.
inline bool useMainLocation(vokDatabase& db, Engine engine)
{
    if (engine != Engine::Postgres)
        return true;
    const char16_t* table = u"system_locations_table1234";
    // A new table has its locationid column already.
    if (db.AppendTable(table) != 1 || db.AppendColumn(table, u"locationname", 4, 100, 100, 0, 0, 0, 0, 0, vokString()) != 1
        || !addRow(db, table, { { u"locationid", u"1" }, { u"locationname", u"Main" } })
        || !addRow(db, table, { { u"locationid", u"2" }, { u"locationname", u"Elsewhere" } })
        || db.SetCurrentLocation(u"1") != 1)
        return false;
    vokString current;
    vokString name;
    return db.GetCurrentLocation(&current, &name) == 1 && current.toUtf8() == "1";
}

// A column of the rows whose key column holds the key (compared as text, all rows when the key
// column is null), in recordset order.
inline std::vector<std::string> columnOf(vokDatabase& db, const char16_t* table, const char16_t* column,
    const char16_t* keyColumn = nullptr, const std::u16string& key = {})
{
    std::vector<std::string> values;
    int id = 0;
    if (db.CreateRecordset(&id) != 1)
        return values;
    if (keyColumn)
        (void)db.RecordsetAddFilterColumn(id, keyColumn, u"=", key.c_str(), 0, 0);
    if (db.RecordsetOpen(id, table) == 1 && db.RecordsetMoveFirst(id) == 1) {
        do {
            vokString value;
            (void)db.RecordsetGetFieldValue(id, column, &value);
            values.push_back(value.toUtf8());
        } while (db.RecordsetMoveNext(id) == 1);
    }
    (void)db.RecordsetClose(id);
    return values;
}

// The rows whose key column holds the key (compared as text, all rows when the key column is
// null), each as its texts of the columns joined by "|", in recordset order.
inline std::vector<std::string> rowsOf(vokDatabase& db, const char16_t* table, const char16_t* keyColumn,
    const std::u16string& key, std::initializer_list<const char16_t*> columns)
{
    std::vector<std::string> rows;
    int id = 0;
    if (db.CreateRecordset(&id) != 1)
        return rows;
    if (keyColumn)
        (void)db.RecordsetAddFilterColumn(id, keyColumn, u"=", key.c_str(), 0, 0);
    if (db.RecordsetOpen(id, table) == 1 && db.RecordsetMoveFirst(id) == 1) {
        do {
            std::string row;
            for (const char16_t* column : columns) {
                vokString value;
                (void)db.RecordsetGetFieldValue(id, column, &value);
                row += (row.empty() ? "" : "|") + value.toUtf8();
            }
            rows.push_back(row);
        } while (db.RecordsetMoveNext(id) == 1);
    }
    (void)db.RecordsetClose(id);
    return rows;
}

// The one value of a column in the row whose key column holds the key; "(none)" without a row.
inline std::string valueOf(vokDatabase& db, const char16_t* table, const char16_t* keyColumn, const std::u16string& key,
    const char16_t* column)
{
    std::vector<std::string> values = columnOf(db, table, column, keyColumn, key);
    return values.empty() ? std::string("(none)") : values.front();
}

// Sets one column of every row whose key column holds the key; false when no row was changed.
inline bool setColumn(vokDatabase& db, const char16_t* table, const char16_t* keyColumn, const std::u16string& key,
    const char16_t* column, const std::u16string& value)
{
    int id = 0;
    if (db.CreateRecordset(&id) != 1)
        return false;
    (void)db.RecordsetAddFilterColumn(id, keyColumn, u"=", key.c_str(), 0, 0);
    bool changed = false;
    if (db.RecordsetOpen(id, table) == 1 && db.RecordsetMoveFirst(id) == 1) {
        do
            changed = db.RecordsetSetFieldValue(id, column, value.c_str(), -1) == 1;
        while (changed && db.RecordsetMoveNext(id) == 1);
    }
    changed = changed && db.RecordsetUpdate(id, -1) == 1;
    (void)db.RecordsetClose(id);
    return changed;
}

// Removes every row of a table.
inline bool emptyTable(vokDatabase& db, const char16_t* table)
{
    int id = 0;
    if (db.CreateRecordset(&id) != 1)
        return false;
    bool ok = db.RecordsetOpen(id, table) == 1;
    if (ok && db.RecordsetMoveFirst(id) == 1)
        ok = db.RecordsetDeleteAll(id, -1) == 1 && db.RecordsetUpdate(id, -1) == 1;
    (void)db.RecordsetClose(id);
    return ok;
}

// A column of every row that a search dialog lists, in grid order.
inline std::vector<std::string> listedColumn(Shared_SearchDialog& dialog, const char16_t* column)
{
    std::vector<std::string> values;
    vokTable& grid = dialog.getGrid();
    for (int row = 0; row < grid.getRowCount(); ++row) {
        vokString value;
        (void)grid.getCellValue(row, column, value);
        values.push_back(value.toUtf8());
    }
    return values;
}

inline std::vector<std::string> sorted(std::vector<std::string> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

// The caption of a window as the screen shows it.
inline std::string windowText(vokWindow& window)
{
    plat::WCHAR text[256] {};
    (void)plat::GetWindowTextW(window.getHandle(), text, 255);
    return vokString(text).toUtf8();
}

// A business test on both back ends, with a headless screen and message boxes that record what
// they were asked.
class BusinessTest : public testing::TestWithParam<Engine> {
protected:
    void TearDown() override
    {
        theApplication.setMainWindow(nullptr);
        theApplication.setFocusedComponentId(-1);
        for (plat::HWND window : plat::windowsInZOrder())
            plat::DestroyWindow(window);
    }

    // The framework window on top, as the given class; null when it is another or none.
    template <class Window>
    Window* topWindow()
    {
        // The platform lists the lowest window first.
        std::vector<plat::HWND> windows = plat::windowsInZOrder();
        for (auto handle = windows.rbegin(); handle != windows.rend(); ++handle) {
            if (auto* window = reinterpret_cast<vokWindow*>(plat::GetWindowLongW(*handle, plat::GWL_USERDATA)))
                return dynamic_cast<Window*>(window);
        }
        return nullptr;
    }

    // The texts and captions of the boxes shown so far, as "caption: text".
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> shown;
        for (const plat::MessageBoxRecord& box : m_boxes.asked())
            shown.push_back(vokString(box.caption.c_str()).toUtf8() + ": " + vokString(box.text.c_str()).toUtf8());
        return shown;
    }

    plat::HeadlessDriver m_driver;
    plat::DisplayDriverScope m_scope { m_driver };
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_boxGuard { m_boxes };
};

// Another program holding the lock of one row: on the file engine another recordset of the
// engine (what the database server sees of a second client), on PostgreSQL a transaction of a
// connection of its own.
class RowHolder {
public:
    RowHolder(BusinessDatabase& database, const char16_t* table, const char16_t* keyColumn, const std::u16string& key)
        : m_database(database)
    {
        if (database.engine() == Engine::File) {
            vokDatabase& db = database.database();
            m_held = db.CreateRecordset(&m_id) == 1 && db.RecordsetAddFilterColumn(m_id, keyColumn, u"=", key.c_str(), 0, 0) == 1
                && db.RecordsetOpen(m_id, table) == 1 && db.RecordsetMoveFirst(m_id) == 1
                && db.RecordsetLockCurrentRecord(m_id) == 1;
            return;
        }
        auto server = testing_support::postgresServer();
        std::string text = server ? server->connectionString(database.location()) : std::string();
        std::u16string sql = std::u16string(u"SELECT * FROM ") + table + u" WHERE " + keyColumn + u"='" + key + u"' FOR UPDATE";
        m_held = server && m_connection.open(std::u16string(text.begin(), text.end())) && m_connection.beginTransaction()
            && m_connection.execute(sql);
    }
    ~RowHolder() { release(); }
    RowHolder(const RowHolder&) = delete;
    RowHolder& operator=(const RowHolder&) = delete;

    bool held() const { return m_held; }
    void release()
    {
        if (!m_held)
            return;
        m_held = false;
        if (m_database.engine() == Engine::File)
            (void)m_database.database().RecordsetClose(m_id);
        else
            (void)m_connection.commit();
    }

private:
    BusinessDatabase& m_database;
    plat::OdbcConnection m_connection;
    int m_id { 0 };
    bool m_held { false };
};

// Inactive, missing and empty keys of a loader's table (row 2 inactive, none numbered 99): each
// answers 0 and leaves every field of the record, as `fields` lists them, as it was.
template <class Record, class Load>
void expectAbsentKeysLeave(const Record& kept, Load load, std::vector<std::string> (*fields)(const Record&))
{
    struct AbsentCase {
        const char* name;
        const char16_t* number;
    };
    const AbsentCase absent[] = {
        { "inactive row", u"2" },
        { "no such number", u"99" },
        { "number 0", u"0" },
        { "empty number", u"" },
    };
    for (const AbsentCase& c : absent) {
        SCOPED_TRACE(c.name);
        Record record = kept;
        EXPECT_EQ(load(c.number, record), 0);
        EXPECT_EQ(fields(record), fields(kept));
    }
}
