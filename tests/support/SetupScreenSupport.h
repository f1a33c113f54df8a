#pragma once

// The setup screens on both back ends: a seeded database as the application's, a headless
// screen with scripted message boxes, modal runs driven step by step, writes that fail on
// purpose, and the rows of a table as the database holds them.

#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokDialog.h"
#include "framework/vokTablePanel.h"
#include "platform/FaultFileDriver.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/UserInternal.h"
#include "support/BusinessDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace setup_test {

inline std::string utf8(const vokString& text)
{
    return text.toUtf8();
}

// A dialog whose content pane holds one panel filling it.
class PanelHost : public vokDialog {
public:
    explicit PanelHost(vokComponent& panel)
        : m_panel(panel)
    {
    }
    void buildUI(WindowEvent&) override
    {
        setSize(700, 600);
        getContentPane()->addColumn(vokTablePanel::kFillSize);
        getContentPane()->addRow(vokTablePanel::kFillSize);
        getContentPane()->add(&m_panel, 0, 0, 1, 1, 0);
    }
    void actionPerformed(ActionEvent&) override { }

private:
    vokComponent& m_panel;
};

// Makes every write of the database fail while it lives: the file engine's writes through the
// file seam, the server's through a trigger on the table that refuses them.
class WriteFault {
public:
    WriteFault(BusinessDatabase& database, const std::string& table)
        : m_database(database)
        , m_table(table)
    {
        if (database.engine() == Engine::File) {
            m_faults.emplace(plat::fileDriver());
            m_guard.emplace(*m_faults);
            m_faults->arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Fail, plat::FaultPersistence::Persistent });
        } else {
            (void)database.query("CREATE OR REPLACE FUNCTION refuse_writes() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$$BEGIN RAISE EXCEPTION 'writes to this table are refused'; END$$");
            (void)database.query("CREATE TRIGGER refuse_writes BEFORE INSERT OR UPDATE OR DELETE ON " + table
                + " FOR EACH ROW EXECUTE FUNCTION refuse_writes()");
        }
    }
    ~WriteFault()
    {
        if (m_faults)
            m_faults->disarm();
        else
            (void)m_database.query("DROP TRIGGER IF EXISTS refuse_writes ON " + m_table);
    }
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;

private:
    BusinessDatabase& m_database;
    std::string m_table;
    std::optional<plat::FaultFileDriver> m_faults;
    std::optional<plat::ScopedFileDriver> m_guard;
};

// Screens run modally on a headless screen with scripted message boxes.
class ScreenDriving {
protected:
    ~ScreenDriving() = default;

    // Closes what a test left open.
    void closeWindows()
    {
        for (plat::HWND window : plat::windowsInZOrder())
            plat::DestroyWindow(window);
        theApplication.setMainWindow(nullptr);
        theApplication.setFocusedComponentId(-1);
    }

    // Runs the dialog modally, one step per idle turn; it is closed after the last step unless a
    // step closed it. A step may open a nested modal run: the next steps run inside it.
    void runDialog(vokDialog& dialog, std::vector<std::function<void()>> steps, vokWindow* owner = nullptr)
    {
        queue(dialog, std::move(steps));
        (void)dialog.showModal(owner);
    }
    void queue(vokDialog& dialog, std::vector<std::function<void()>> steps)
    {
        auto shared = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
        queueStep(dialog, shared, 0);
    }
    void queueStep(vokDialog& dialog, std::shared_ptr<std::vector<std::function<void()>>> steps, std::size_t next)
    {
        m_driver.whenIdle([this, &dialog, steps, next] {
            if (dialog.isClosed())
                return;
            if (next < steps->size()) {
                // The next step is queued first, so that it runs inside a modal run this one opens.
                queueStep(dialog, steps, next + 1);
                (*steps)[next]();
                // A modal run that the step ended returns at the next message, before the next
                // step: the loops look at their closed flags only when a message arrives.
                if (!dialog.isClosed())
                    (void)plat::PostMessageW(dialog.getHandle(), plat::WM_NULL, 0, 0);
            } else {
                // Closed as its own command closes it: nothing typed is asked about.
                (void)dialog.closeWindow();
            }
        });
    }

    // The open dialog of that class on top, or null.
    template <class Dialog>
    static Dialog* openDialog()
    {
        for (plat::HWND handle : plat::windowsInZOrder()) {
            auto* window = reinterpret_cast<vokWindow*>(plat::GetWindowLongW(handle, plat::GWL_USERDATA));
            if (auto* dialog = dynamic_cast<Dialog*>(window))
                return dialog->isClosed() ? nullptr : dialog;
        }
        return nullptr;
    }

    // The boxes shown so far as "caption: text".
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> out;
        for (const auto& box : m_boxes.asked())
            out.push_back(vokString(box.caption.c_str()).toUtf8() + ": " + vokString(box.text.c_str()).toUtf8());
        return out;
    }

    plat::HeadlessDriver m_driver;
    plat::DisplayDriverScope m_scope { m_driver };
    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_boxScope { m_boxes };
};

// The screens of a settings table on both back ends.
class SetupScreenTest : public testing::TestWithParam<Engine>, protected ScreenDriving {
protected:
    void SetUp() override
    {
        theApplication.init(u"GASSTATION", u"c:\\vokGas", u"c:\\vokgas\\images");
        m_database = std::make_unique<BusinessDatabase>(GetParam());
        VOKGAS_REQUIRE_DATABASE(*m_database);
    }
    void TearDown() override
    {
        m_fault.reset();
        closeWindows();
        m_database.reset();
    }

    vokDatabase& database() { return m_database->database(); }

    // Runs the panel in a dialog of its own, one step per idle turn.
    void runPanel(vokComponent& panel, std::vector<std::function<void()>> steps)
    {
        PanelHost host(panel);
        runDialog(host, std::move(steps));
    }

    // The rows of a table (of the current location), each as its columns' texts in order.
    std::vector<std::vector<std::string>> rows(const vokString& table, const std::vector<const char16_t*>& columns)
    {
        std::vector<std::vector<std::string>> out;
        int id = 0;
        if (database().CreateRecordset(&id) != 1)
            return out;
        if (database().RecordsetOpen(id, table) == 1 && database().RecordsetMoveFirst(id) == 1) {
            do {
                std::vector<std::string> row;
                for (const char16_t* column : columns) {
                    vokString value;
                    (void)database().RecordsetGetFieldValue(id, column, &value);
                    row.push_back(value.toUtf8());
                }
                out.push_back(row);
            } while (database().RecordsetMoveNext(id) == 1);
        }
        (void)database().RecordsetClose(id);
        return out;
    }

    // Deletes every row of the table (of the current location).
    void clearTable(const vokString& table)
    {
        int id = 0;
        ASSERT_EQ(database().CreateRecordset(&id), 1);
        ASSERT_EQ(database().RecordsetOpen(id, table), 1);
        while (database().RecordsetMoveFirst(id) == 1 && database().RecordsetDeleteCurrentRow(id, -1) == 1) { }
        ASSERT_EQ(database().RecordsetUpdate(id, -1), 1);
        (void)database().RecordsetClose(id);
    }

    // Adds a row with the column values.
    void addRow(const vokString& table, const std::vector<std::pair<const char16_t*, vokString>>& values)
    {
        int id = 0;
        ASSERT_EQ(database().CreateRecordset(&id), 1);
        ASSERT_EQ(database().RecordsetOpen(id, table), 1);
        ASSERT_EQ(database().RecordsetAddRow(id, -1), 1);
        for (const auto& [column, value] : values)
            ASSERT_EQ(database().RecordsetSetFieldValue(id, column, value, -1), 1);
        ASSERT_EQ(database().RecordsetUpdate(id, -1), 1);
        (void)database().RecordsetClose(id);
    }

    std::unique_ptr<BusinessDatabase> m_database;
    // A write fault that steps of a modal run switch on and off.
    std::optional<WriteFault> m_fault;
};

}
