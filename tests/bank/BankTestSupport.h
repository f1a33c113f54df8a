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

    std::unique_ptr<BusinessDatabase> m_database;
};

#define REQUIRE_DATABASE() VOKGAS_REQUIRE_DATABASE(*m_database)
