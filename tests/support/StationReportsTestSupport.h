#pragma once

// A seeded database on either back end, installed as the application's database, with rows
// written straight into the day and setup tables through the database interface.

#include "data/vokDb.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokString.h"
#include "support/BusinessDatabase.h"
#include "support/SeededDatabase.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using StationRow = std::vector<std::pair<std::string, std::string>>;

class StationReportsTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        m_db = std::make_unique<BusinessDatabase>(GetParam());
        if (m_db->skipped())
            GTEST_SKIP() << "no PostgreSQL test server";
        ASSERT_TRUE(m_db->ok()) << m_db->error();
    }
    void TearDown() override { m_db.reset(); }

    vokDatabase& database() { return m_db->database(); }

    // Appends the rows to the table in one update.
    void add(const char* table, const std::vector<StationRow>& rows)
    {
        vokDatabase& db = database();
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        bool ok = db.RecordsetNew(id, vokString::fromUtf8(table)) == 1;
        for (const StationRow& row : rows) {
            ok = ok && db.RecordsetAddRow(id, -1) == 1;
            for (const auto& [column, value] : row)
                ok = ok && db.RecordsetSetFieldValue(id, vokString::fromUtf8(column), vokString::fromUtf8(value), -1) == 1;
        }
        ok = ok && db.RecordsetUpdate(id, -1) == 1;
        vokString error;
        (void)db.GetLastErrorText(&error);
        (void)db.RecordsetClose(id);
        ASSERT_TRUE(ok) << table << ": " << error.toUtf8();
    }

    // Removes every row of the table, then appends the rows.
    void replace(const char* table, const std::vector<StationRow>& rows)
    {
        vokDatabase& db = database();
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        bool ok = db.RecordsetOpen(id, vokString::fromUtf8(table)) == 1 && db.RecordsetDeleteAll(id, -1) == 1
            && db.RecordsetUpdate(id, -1) == 1;
        (void)db.RecordsetClose(id);
        ASSERT_TRUE(ok) << table;
        add(table, rows);
    }

    std::unique_ptr<BusinessDatabase> m_db;
};

// A seeded file database of its own, installed as the application's while it lives.
class InstalledSeededDatabase : public vokDb {
public:
    InstalledSeededDatabase()
    {
        static int s_counter { 0 };
        std::string path = "c:\\ft\\installed" + std::to_string(++s_counter) + ".vdb";
        m_ready = createSeededDatabase(*this, vokString::fromUtf8(path).getBuffer());
        theApplication.setDatabase(this);
    }
    ~InstalledSeededDatabase() override
    {
        theApplication.setDatabase(nullptr);
        if (IsConnected())
            (void)CloseDatabase();
    }
    bool ready() const { return m_ready; }

private:
    bool m_ready { false };
};

// A seeded file database, installed as the application's, whose named table cannot be opened,
// as a damaged table could not; its error text names the table.
class FailingDatabase : public InstalledSeededDatabase {
public:
    explicit FailingDatabase(const char* table)
        : m_table(vokString::fromUtf8(table))
    {
    }

    int RecordsetOpen(int id, vokString table) override
    {
        if (table.compare(m_table) == 0)
            return damaged();
        return vokDb::RecordsetOpen(id, table);
    }
    // Results asked of the engine fail on the table as well, however the engine answers them.
    int GetSums(const SumsRequest& request, SumsResult* result) override
    {
        if (request.table.compare(m_table) == 0)
            return damaged();
        return vokDb::GetSums(request, result);
    }
    int GetLastRow(const LastRowRequest& request, LastRowResult* result) override
    {
        if (request.table.compare(m_table) == 0)
            return damaged();
        return vokDb::GetLastRow(request, result);
    }
    int GetRows(const RowsRequest& request, RowsResult* result) override
    {
        if (request.table.compare(m_table) == 0)
            return damaged();
        return vokDb::GetRows(request, result);
    }

private:
    int damaged()
    {
        (void)SetLastError(vokString(u"Table ") + m_table + u" is damaged.");
        return 0;
    }

    vokString m_table;
};

inline std::string utf8(const vokString& text)
{
    return text.toUtf8();
}

#define STATION_REPORTS_ENGINES(suite) INSTANTIATE_TEST_SUITE_P(Engines, suite, testing::ValuesIn(allEngines()), engineName)
