/*
 * Creates a new vokDb file for each ApplicationDatabase object and registers it with
 * theApplication for as long as that object lives. Tests call addTable first and then addRows,
 * which fills the table through a recordset.
 */
#pragma once

// A file database installed as the application database, and a folder that catches printouts.

#include "data/vokDb.h"
#include "framework/vokApplication.h"
#include "platform/Files.h"
#include "platform/Print.h"
#include "support/PrintFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using Fields = std::initializer_list<std::pair<const char16_t*, const char16_t*>>;

class ApplicationDatabase {
public:
    ApplicationDatabase()
    {
        // The counter gives every object in the process its own file, so tables of one test don't
        // meet those of the next.
        static int s_counter { 0 };
        (void)plat::CreateDirectoryW(u"C:\\gridtests", nullptr);
        path = vokString::fromUtf8("C:\\gridtests\\db" + std::to_string(++s_counter) + ".vdb");
        EXPECT_EQ(db.CreateDatabase(vokString(), path, vokString()), 1);
        EXPECT_EQ(db.OpenDatabase(path, 0, vokString()), 1);
        theApplication.setDatabase(&db);
    }
    ~ApplicationDatabase()
    {
        // Unregistered before closing, so theApplication never points at a closed or destroyed
        // database. A test may have closed it already, hence the check.
        theApplication.setDatabase(nullptr);
        if (db.IsConnected())
            (void)db.CloseDatabase();
    }
    ApplicationDatabase(const ApplicationDatabase&) = delete;
    ApplicationDatabase& operator=(const ApplicationDatabase&) = delete;

    void addTable(const char16_t* table, std::initializer_list<const char16_t*> columns)
    {
        ASSERT_EQ(db.AppendTable(table), 1);
        for (const char16_t* name : columns)
            ASSERT_EQ(db.AppendColumn(table, name, 4, 100, 40, 0, 0, 0, 0, 0, vokString()), 1);
    }
    // A failed ASSERT returns from this helper only; the calling test carries on.
    void addRows(const char16_t* table, std::initializer_list<Fields> rows)
    {
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetNew(id, table), 1);
        for (const Fields& fields : rows) {
            ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
            for (const auto& [name, value] : fields)
                ASSERT_EQ(db.RecordsetSetFieldValue(id, name, value, -1), 1);
        }
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }

    vokDb db;
    vokString path;
};
