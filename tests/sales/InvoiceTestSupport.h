#pragma once

// The fixture of the sales screens' tests: a seeded database on either back end, a headless
// screen with scripted message boxes, rows written straight to the tables, and steps queued for
// the modal screens that a test opens (each step runs once the screen on top waits for input).

#include "common/CommonTestSupport.h"
#include "framework/vokApplication.h"
#include "reports/vokGridBase.h"
#include "support/GridColumn.h"
#include "widgets/vokComboBox.h"

#include <functional>
#include <typeinfo>
#include <memory>
#include <string>
#include <vector>

// The names live in a namespace of their own: other sales tests of the same program have fixtures
// of their own.
namespace invoice_test {

class InvoiceScreenTest : public BusinessTest {
protected:
    void SetUp() override
    {
        theApplication.init(u"GASSTATION", u"c:\\vokGas", u"c:\\vokgas\\images");
        m_database = std::make_unique<BusinessDatabase>(GetParam());
        theApplication.setEmployeeNumber(u"7");
    }
    void TearDown() override
    {
        theApplication.setEmployeeNumber(vokString());
        BusinessTest::TearDown();
        m_database.reset();
    }

    vokDatabase& db() { return m_database->database(); }

    // Queues a step for the screen of that class that is on top when the step runs.
    template <class Window>
    void then(std::function<void(Window&)> step)
    {
        m_driver.whenIdle([this, step = std::move(step)] {
            Window* window = topWindow<Window>();
            std::string open;
            for (plat::HWND handle : plat::windowsInZOrder()) {
                if (auto* shown = reinterpret_cast<vokWindow*>(plat::GetWindowLongW(handle, plat::GWL_USERDATA)))
                    open += std::string(" ") + typeid(*shown).name();
            }
            ASSERT_NE(window, nullptr) << "the expected screen is not on top; open, lowest first:" << open;
            step(*window);
        });
    }

    std::unique_ptr<BusinessDatabase> m_database;
};

#define REQUIRE_INVOICE_DATABASE() VOKGAS_REQUIRE_DATABASE(*m_database)

inline std::vector<std::string> comboTexts(const vokComboBox& combo)
{
    std::vector<std::string> texts;
    for (int index = 0; combo.getItem(index) != nullptr; ++index)
        texts.push_back(combo.getItem(index)->text.toUtf8());
    return texts;
}

using testing_support::gridColumn;

}
