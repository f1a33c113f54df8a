#pragma once

// The station's screens on a headless screen over a seeded database of either back end: rows
// put in and read back by column, dialogs run with scripted steps, message boxes answered from
// a script, and writes that fail on demand.

#include "common/SetupListPanel.h"
#include "common/Shared_SearchDialog.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokDialog.h"
#include "framework/vokTablePanel.h"
#include "platform/Clock.h"
#include "platform/FaultFileDriver.h"
#include "platform/FileDriver.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/UserInternal.h"
#include "reports/vokGridBase.h"
#include "support/BusinessDatabase.h"
#include "widgets/vokGroupItemControl.h"
#include "widgets/vokLookupField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Fields = std::vector<std::pair<std::u16string, std::u16string>>;
using Rows = std::vector<std::vector<std::string>>;

inline std::string utf8(const vokString& text)
{
    return text.toUtf8();
}

inline Rows sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

inline plat::SYSTEMTIME localDate(int year, int month, int day)
{
    plat::SYSTEMTIME time {};
    time.wYear = static_cast<plat::WORD>(year);
    time.wMonth = static_cast<plat::WORD>(month);
    time.wDay = static_cast<plat::WORD>(day);
    time.wHour = 12;
    return time;
}

// Makes every write to one table fail while it lives: on PostgreSQL a trigger refuses the
// table's inserts, updates and deletes; the file engine has no such hook, so there every write
// to a file fails instead, whatever the table.
class FailingWrites {
public:
    FailingWrites(BusinessDatabase& db, const std::string& table)
        : m_db(db)
        , m_table(table)
    {
        if (db.engine() == Engine::Postgres) {
            (void)db.query("CREATE OR REPLACE FUNCTION vt_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                           "'refused by the test'; END $$ LANGUAGE plpgsql");
            (void)db.query("CREATE TRIGGER vt_refuse_" + table + " BEFORE INSERT OR UPDATE OR DELETE ON " + table
                + " FOR EACH ROW EXECUTE FUNCTION vt_refuse()");
        } else {
            m_faults = std::make_unique<plat::FaultFileDriver>(plat::fileDriver());
            m_guard = std::make_unique<plat::ScopedFileDriver>(*m_faults);
            m_faults->arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Fail, plat::FaultPersistence::Persistent });
        }
    }
    ~FailingWrites() { stop(); }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    void stop()
    {
        if (m_stopped)
            return;
        m_stopped = true;
        if (m_db.engine() == Engine::Postgres) {
            (void)m_db.query("DROP TRIGGER IF EXISTS vt_refuse_" + m_table + " ON " + m_table);
        } else {
            m_faults->disarm();
            m_guard.reset();
        }
    }

private:
    BusinessDatabase& m_db;
    std::string m_table;
    std::unique_ptr<plat::FaultFileDriver> m_faults;
    std::unique_ptr<plat::ScopedFileDriver> m_guard;
    bool m_stopped { false };
};

// The k-th file write from arm() on fails once, for the fault sweeps of the file engine: a run
// per k = 1, 2, ... until a run injects no fault.
class WriteFault {
public:
    void arm(int k)
    {
        m_guard = std::make_unique<plat::ScopedFileDriver>(m_faults);
        m_faults.arm({ plat::FaultOperations::Write, k, plat::FaultKind::Fail, plat::FaultPersistence::Once });
    }
    void disarm()
    {
        m_faults.disarm();
        m_guard.reset();
    }
    bool injected() const { return m_faults.injectedCount() > 0; }

private:
    plat::FaultFileDriver m_faults { plat::fileDriver() };
    std::unique_ptr<plat::ScopedFileDriver> m_guard;
};

class StationTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        m_db = std::make_unique<BusinessDatabase>(GetParam());
        VOKGAS_REQUIRE_DATABASE(*m_db);
        theApplication.setEmployeeNumber(u"7");
    }
    void TearDown() override
    {
        theApplication.setMainWindow(nullptr);
        theApplication.setFocusedComponentId(-1);
        theApplication.setEmployeeNumber(vokString());
        for (plat::HWND window : plat::windowsInZOrder())
            plat::DestroyWindow(window);
        m_db.reset();
    }

    vokDatabase& database() { return m_db->database(); }

    void addRows(const char16_t* table, std::initializer_list<Fields> rows)
    {
        vokDatabase& db = database();
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetOpen(id, table), 1);
        for (const Fields& fields : rows) {
            ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
            for (const auto& [name, value] : fields)
                ASSERT_EQ(db.RecordsetSetFieldValue(id, name.c_str(), value.c_str(), -1), 1);
        }
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }

    // Each row as "key label|quantity|unit price|amount".
    static std::vector<std::string> groupItemRows(vokGroupItemControl& grid)
    {
        std::vector<std::string> shown;
        for (int row = 0; row < grid.getRowCount(); ++row) {
            const vokGroupItemControl::GroupItem& item = grid.getGroupItem(row);
            shown.push_back(utf8(item.key) + " " + utf8(item.description) + "|" + utf8(item.quantity) + "|"
                + utf8(item.unitPrice) + "|" + utf8(item.amount));
        }
        return shown;
    }

    // The store the tests sell from: Grocery heads two active items (an inactive one and one of an
    // unknown department are not shown), Lottery has no items, Old is inactive.
    void addStore()
    {
        addRows(u"taxcodes",
            { { { u"identitysalestaxno", u"1" }, { u"taxname", u"State" }, { u"taxpercent", u"7.5" },
                { u"isActive", u"Y" } } });
        addRows(u"department",
            { { { u"identitydeptno", u"1" }, { u"deptdescription", u"Grocery" }, { u"isActive", u"Y" } },
                { { u"identitydeptno", u"2" }, { u"deptdescription", u"Lottery" }, { u"isActive", u"Y" } },
                { { u"identitydeptno", u"3" }, { u"deptdescription", u"Old" }, { u"isActive", u"N" } } });
        addRows(u"inventory",
            { { { u"identityitemno", u"10" }, { u"identitydeptno", u"1" }, { u"itemdescription", u"Chips" },
                  { u"identitysalestaxno", u"1" }, { u"scancode", u"111" }, { u"unitprice", u"1.5" },
                  { u"currentinventory", u"3" }, { u"isActive", u"Y" } },
                { { u"identityitemno", u"11" }, { u"identitydeptno", u"1" }, { u"itemdescription", u"Soda" },
                    { u"identitysalestaxno", u"1" }, { u"isActive", u"Y" } },
                { { u"identityitemno", u"12" }, { u"identitydeptno", u"1" }, { u"itemdescription", u"Ghost" },
                    { u"isActive", u"N" } },
                { { u"identityitemno", u"13" }, { u"identitydeptno", u"9" }, { u"itemdescription", u"Orphan" },
                    { u"isActive", u"Y" } } });
    }

    // The named columns of a table's rows, in the order the database delivers them; with a
    // filter column only the rows whose column holds the value.
    Rows rows(const char16_t* table, std::initializer_list<const char16_t*> columns, const char16_t* filterColumn = nullptr,
        const char16_t* filterValue = nullptr)
    {
        Rows found;
        vokDatabase& db = database();
        int id = 0;
        if (db.CreateRecordset(&id) != 1)
            return { { "no recordset" } };
        if (filterColumn)
            (void)db.RecordsetAddFilterColumn(id, filterColumn, u"=", filterValue, 0, 0);
        if (db.RecordsetOpen(id, table) == 1) {
            for (int more = db.RecordsetMoveFirst(id); more == 1; more = db.RecordsetMoveNext(id)) {
                std::vector<std::string> row;
                for (const char16_t* column : columns) {
                    vokString value;
                    (void)db.RecordsetGetFieldValue(id, column, &value);
                    row.push_back(utf8(value));
                }
                found.push_back(row);
            }
        } else {
            found = { { "cannot open" } };
        }
        (void)db.RecordsetClose(id);
        return found;
    }

    // Runs the dialog modally over no owner; each step runs once the input of the step before
    // has been handled, then the dialog is closed unless a step closed it.
    void runDialog(vokDialog& dialog, std::vector<std::function<void()>> steps)
    {
        for (auto& step : steps)
            m_driver.whenIdle(std::move(step));
        // A dialog that a step closed leaves this step queued for the next loop: by then the
        // dialog may be gone, so the step only acts while the run lasts.
        auto running = std::make_shared<bool>(true);
        m_driver.whenIdle([&dialog, running] {
            // Closed as its own command closes it: nothing typed is asked about.
            if (*running && !dialog.isClosed())
                (void)dialog.closeWindow();
        });
        (void)dialog.showModal(nullptr);
        *running = false;
    }

    // Runs the dialog: presses the lookup field's "+", chooses the row whose key column holds the
    // key in the setup of class Setup that opens, presses "+" again and leaves that setup with
    // Done, then presses the dialog's Done button. afterEach runs after each of the two setups;
    // selectionMode gets the setup's mode.
    template <class Setup>
    void chooseWithPlusButton(vokDialog& dialog, vokLookupField& field, const char16_t* keyColumn,
        const char16_t* key, vokComponent& doneButton, int& selectionMode, const std::function<void()>& afterEach)
    {
        auto pressPlus = [this, &dialog, &field] {
            const vokRect& plus = field.getPlusButtonRect();
            ASSERT_GT(plus.width, 0) << "the field shows its \"+\" button";
            m_driver.clickClient(dialog.getHandle(), plus.x + plus.width / 2, plus.y + plus.height / 2);
        };
        auto inSetup = [this, keyColumn, key, &selectionMode](int command) {
            return [this, keyColumn, key, &selectionMode, command] {
                auto* setup = openWindow<Setup>();
                ASSERT_NE(setup, nullptr) << "the setup is open";
                selectionMode = setup->getList().getSelectionMode();
                if (command == SetupListPanel::kSelectCommand) {
                    ASSERT_EQ(setup->getList().getGrid().findRow(keyColumn, key, 1), 1);
                }
                press(setup->getList().getButton(command));
            };
        };
        runDialog(dialog, { pressPlus, inSetup(SetupListPanel::kSelectCommand), [&] {
                               afterEach();
                               pressPlus(); }, inSetup(SetupListPanel::kDoneCommand), [&] {
                                  afterEach();
                                  press(doneButton); } });
    }

    // Runs the steps in the loop of the next dialog that opens; it must close in them.
    void inNextDialog(std::vector<std::function<void()>> steps)
    {
        for (auto& step : steps)
            m_driver.whenIdle(std::move(step));
    }

    // The framework window of a kind that is open on top, or null.
    template <class Window>
    Window* openWindow()
    {
        for (plat::HWND handle : plat::windowsInZOrder()) {
            auto* window = reinterpret_cast<vokWindow*>(plat::GetWindowLongW(handle, plat::GWL_USERDATA));
            if (auto* found = dynamic_cast<Window*>(window))
                return found;
        }
        return nullptr;
    }

    // Clicks the middle of a button of an open window. A real click, unlike firing the button's
    // action, is input that ends a dialog's loop when the press closes the dialog.
    void press(vokComponent& button)
    {
        vokWindow* window = button.getWindow();
        ASSERT_NE(window, nullptr);
        m_driver.clickClient(window->getHandle(), button.getX() + button.getWidth() / 2,
            button.getY() + button.getHeight() / 2);
    }

    // A step that picks a row in the open chooser and presses OK; nothing when none is open.
    std::function<void()> choose(int row, std::vector<std::string>* listed = nullptr, const char16_t* column = nullptr)
    {
        return [this, row, listed, column] {
            Shared_SearchDialog* chooser = openWindow<Shared_SearchDialog>();
            if (!chooser)
                return;
            if (listed) {
                listed->clear();
                for (int i = 0; i < chooser->getGrid().getRowCount(); ++i)
                    listed->push_back(cell(chooser->getGrid(), i, column));
            }
            if (row < 0) {
                press(chooser->getCancelButton());
                return;
            }
            (void)chooser->getGrid().selectRow(row);
            press(chooser->getOkButton());
        };
    }

    static std::string cell(vokGridBase& grid, int row, const char16_t* field)
    {
        vokString value;
        if (!grid.getCellValue(row, field, value))
            return "(none)";
        return utf8(value);
    }

    // The boxes shown so far as "caption: text".
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> shown;
        for (const plat::MessageBoxRecord& box : m_boxes.asked())
            shown.push_back(vokString(box.caption.c_str()).toUtf8() + ": " + vokString(box.text.c_str()).toUtf8());
        return shown;
    }

    std::unique_ptr<BusinessDatabase> m_db;
    plat::ScopedClock m_clock { localDate(2025, 3, 14) };
    plat::HeadlessDriver m_driver { 1280, 900 };
    plat::DisplayDriverScope m_scope { m_driver };
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_boxGuard { m_boxes };
};

#define STATION_ENGINES(Suite) INSTANTIATE_TEST_SUITE_P(Engines, Suite, testing::ValuesIn(allEngines()), engineName)
// Suites of what only one back end can do: fault sweeps of the file engine's files, and
// failures that only the server can be made to give.
#define STATION_FILE_ENGINE(Suite) INSTANTIATE_TEST_SUITE_P(Engine, Suite, testing::Values(Engine::File), engineName)
#define STATION_SERVER(Suite) INSTANTIATE_TEST_SUITE_P(Engine, Suite, testing::Values(Engine::Postgres), engineName)
