#pragma once

// A file database installed as the application database, and a folder that catches printouts.

#include "data/vokDb.h"
#include "framework/vokApplication.h"
#include "platform/Files.h"
#include "platform/Print.h"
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
        static int s_counter { 0 };
        (void)plat::CreateDirectoryW(u"C:\\gridtests", nullptr);
        path = vokString::fromUtf8("C:\\gridtests\\db" + std::to_string(++s_counter) + ".vdb");
        EXPECT_EQ(db.CreateDatabase(vokString(), path, vokString()), 1);
        EXPECT_EQ(db.OpenDatabase(path, 0, vokString()), 1);
        theApplication.setDatabase(&db);
    }
    ~ApplicationDatabase()
    {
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

// Printouts of the file printer land in a fresh folder; the print dialog answers with the file
// printer unless a test scripts another answer.
class PrintFolder {
public:
    PrintFolder() { plat::scriptPrintDialogAnswer(std::u16string(plat::kFilePrinterName)); }
    ~PrintFolder() { plat::clearPrintDialogScript(); }
    PrintFolder(const PrintFolder&) = delete;
    PrintFolder& operator=(const PrintFolder&) = delete;

    std::vector<std::filesystem::path> files() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            found.push_back(entry.path());
        return found;
    }
    // The text of the one printout, pages separated by form feeds; empty when none was printed.
    std::string text() const
    {
        std::vector<std::filesystem::path> found = files();
        if (found.size() != 1)
            return std::string();
        return testing_support::runCommand("pdftotext -layout '" + found.front().string() + "' -");
    }
    int pages() const
    {
        std::vector<std::filesystem::path> found = files();
        if (found.size() != 1)
            return 0;
        std::string info = testing_support::runCommand("pdfinfo '" + found.front().string() + "'");
        std::size_t at = info.find("Pages:");
        return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
    }

private:
    std::filesystem::path m_folder { testing_support::makeTempDir("printouts") };
    testing_support::ScopedVariable m_variable { "VOKGAS_PRINT_DIR", m_folder.string() };
};
