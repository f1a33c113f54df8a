#pragma once

// The fixture of the fixed reports' tests: a seeded database on either back end, a headless
// screen with scripted message boxes, rows written straight to the tables, and steps queued for
// the modal windows that a report opens.

#include "businessreports/FixedReport.h"
#include "common/CommonTestSupport.h"
#include "framework/vokApplication.h"
#include "platform/User.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Rows = std::vector<std::vector<std::string>>;

class FixedReportTest : public BusinessTest {
protected:
    void SetUp() override { m_database = std::make_unique<BusinessDatabase>(GetParam()); }

    vokDatabase& db() { return m_database->database(); }

    void add(const char16_t* table, const Fields& fields) { ASSERT_TRUE(addRow(db(), table, fields)) << "a row of " << vokString(table).toUtf8(); }

    // Renames a table on the server so that reading it fails, and back at the end of the scope.
    struct TableAway {
        BusinessDatabase& database;
        std::string table;
        TableAway(BusinessDatabase& server, std::string name)
            : database(server)
            , table(std::move(name))
        {
            (void)database.query("ALTER TABLE " + table + " RENAME TO " + table + "_away");
        }
        ~TableAway() { (void)database.query("ALTER TABLE " + table + "_away RENAME TO " + table); }
    };

    // Queues a step for the window of that class that is on top when the step runs.
    template <class Window>
    void then(std::function<void(Window&)> step)
    {
        m_driver.whenIdle([this, step = std::move(step)] {
            Window* window = topWindow<Window>();
            ASSERT_NE(window, nullptr) << "the expected window is not on top";
            step(*window);
        });
    }

    // Lets the loop of a window that a step closed end before the next step: it waits on until a
    // message comes, and would run that step itself.
    static void endClosedLoop() { (void)plat::PostMessageW(nullptr, plat::WM_NULL, 0, 0); }

    // Queues a step that closes the window on top and notes its title. A window that opens after
    // it keeps its loop waiting: the test then runs into its time limit.
    void closeTopWindow()
    {
        m_driver.whenIdle([this] {
            if (vokWindow* window = topWindow<vokWindow>()) {
                m_closed.push_back(windowText(*window));
                (void)window->closeWindow();
            }
        });
    }

    std::unique_ptr<BusinessDatabase> m_database;
    std::vector<std::string> m_closed; // the titles of the windows the steps closed
};

#define OPEN_REPORT_DATABASE() VOKGAS_REQUIRE_DATABASE(*m_database)

// The rows of a report as it shows them, one text per column.
inline Rows shownRows(const FixedReport& report)
{
    Rows rows;
    for (std::size_t row = 0; row < report.rows.size(); ++row) {
        std::vector<std::string> cells;
        for (const FixedReportColumn& column : report.columns)
            cells.push_back(report.cell(static_cast<int>(row), column.field).toUtf8());
        rows.push_back(cells);
    }
    return rows;
}

// One column of the shown rows.
inline std::vector<std::string> shownColumn(const FixedReport& report, const char16_t* field)
{
    std::vector<std::string> values;
    for (std::size_t row = 0; row < report.rows.size(); ++row)
        values.push_back(report.cell(static_cast<int>(row), field).toUtf8());
    return values;
}

// The report's own header lines and its total lines as "left|right".
inline std::vector<std::string> linesOf(const std::vector<FixedReportLine>& lines)
{
    std::vector<std::string> texts;
    for (const FixedReportLine& line : lines)
        texts.push_back(std::to_string(line.size) + ":" + line.leftText.toUtf8() + "|" + line.rightText.toUtf8());
    return texts;
}

// The columns as "field:title:weight:alignment:width".
inline std::vector<std::string> columnsOf(const FixedReport& report)
{
    std::vector<std::string> texts;
    for (const FixedReportColumn& column : report.columns)
        texts.push_back(vokString(column.field).toUtf8() + ":" + vokString(column.title).toUtf8() + ":"
            + std::to_string(column.weight) + ":" + std::to_string(column.alignment) + ":" + std::to_string(column.fieldWidth));
    return texts;
}
