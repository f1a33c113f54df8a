#pragma once

// The fixture of the bank screens' tests: a seeded database on either back end, a headless screen
// with scripted message boxes, and steps queued for the modal screens a test opens.

#include "common/CommonTestSupport.h"
#include "framework/vokApplication.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class BankTest : public BusinessTest {
protected:
    void SetUp() override { m_database = std::make_unique<BusinessDatabase>(GetParam()); }

    vokDatabase& db() { return m_database->database(); }

    // Queues a step for the screen of that class that is on top when the step runs.
    template <class Window>
    void then(std::function<void(Window&)> step)
    {
        m_driver.whenIdle([this, step = std::move(step)] {
            Window* window = topWindow<Window>();
            ASSERT_NE(window, nullptr) << "the expected screen is not on top";
            step(*window);
        });
    }

    // The rows of a table (all of them when keyColumn is null) as the texts of the columns asked,
    // joined by "|".
    std::vector<std::string> rowsOf(const char16_t* table, std::initializer_list<const char16_t*> columns,
        const char16_t* keyColumn = nullptr, const std::u16string& key = {})
    {
        std::vector<std::vector<std::string>> values;
        for (const char16_t* column : columns)
            values.push_back(columnOf(db(), table, column, keyColumn, key));
        std::vector<std::string> rows(values.empty() ? 0 : values.front().size());
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (std::size_t column = 0; column < values.size(); ++column)
                rows[row] += (column ? "|" : "") + values[column][row];
        }
        return sorted(rows);
    }

    // The register rows of the tests: account 1 has 101 (deposit 100, posted), 102 (deposit 50),
    // 103 (withdrawal 30, posted) and the deactivated 109; account 2 has 201 (withdrawal 40).
    // Each row's description is "Row " and its number.
    bool addRegisterRows()
    {
        struct Stored {
            const char16_t* account;
            const char16_t* date;
            const char16_t* number;
            const char16_t* type;
            const char16_t* amount;
            const char16_t* posted;
            const char16_t* active;
        };
        const Stored stored[] = {
            { u"1", u"20250315", u"103", u"W", u"30", u"Y", u"Y" },
            { u"1", u"20250301", u"101", u"D", u"100", u"Y", u"" },
            { u"1", u"20250310", u"102", u"D", u"50", u"N", u"Y" },
            { u"1", u"20250311", u"109", u"D", u"999", u"Y", u"N" },
            { u"2", u"20250305", u"201", u"W", u"40", u"Y", u"Y" },
        };
        for (const Stored& s : stored) {
            if (!addRow(db(), u"bank_transactions",
                    { { u"identityaccountno", s.account }, { u"transdate", s.date }, { u"transno", s.number },
                        { u"transtype", s.type }, { u"transamount", s.amount }, { u"posted", s.posted },
                        { u"description", std::u16string(u"Row ") + s.number }, { u"paidto", u"" },
                        { u"isActive", s.active } }))
                return false;
        }
        return true;
    }

    std::unique_ptr<BusinessDatabase> m_database;
};

#define REQUIRE_DATABASE() VOKGAS_REQUIRE_DATABASE(*m_database)
