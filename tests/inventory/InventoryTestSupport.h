#pragma once

// The fixture of the inventory screens' tests: a seeded database on either back end, a headless
// screen with scripted message boxes, rows written straight to the tables, and steps queued for
// the modal screens that a test opens (each step runs once the screen on top waits for input).

#include "common/CommonTestSupport.h"
#include "framework/vokApplication.h"
#include "platform/Print.h"
#include "support/GridColumn.h"
#include "support/PrintFolder.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testing_support::gridColumn;

// A typed text of the given length, for the checks of texts against their columns.
inline vokString textOfLength(int length, char16_t character = u'x')
{
    return vokString(std::u16string(static_cast<std::size_t>(length), character).c_str());
}

// The box that refuses a text longer than its column.
inline std::string tooLongBox(const std::string& field, int width)
{
    return "Invalid entry: The field \"" + field + "\" takes a text of at most " + std::to_string(width) + " characters.";
}

class InventoryTest : public BusinessTest {
protected:
    void SetUp() override
    {
        m_database = std::make_unique<BusinessDatabase>(GetParam());
        theApplication.setEmployeeNumber(u"7");
    }
    void TearDown() override
    {
        theApplication.setEmployeeNumber(vokString());
        BusinessTest::TearDown();
    }

    vokDatabase& db() { return m_database->database(); }
    bool onFileEngine() const { return GetParam() == Engine::File; }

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

    // Runs a list/form setup dialog with the step queued for it; the key chosen in it, if any.
    template <class Setup>
    vokString runSetupDialog(int selectionMode, std::function<void(Setup&)> step)
    {
        Setup setup(selectionMode);
        then<Setup>(std::move(step));
        (void)setup.showModal(nullptr);
        vokString chosen;
        setup.getSelectedKey(chosen);
        return chosen;
    }

    void addProduct(const std::u16string& number, const std::u16string& sku, const std::u16string& name,
        const Fields& more = {})
    {
        Fields fields { { u"identityitemno", number }, { u"itemnumber", number }, { u"scancode", sku },
            { u"itemdescription", name }, { u"isActive", u"Y" } };
        fields.insert(fields.end(), more.begin(), more.end());
        ASSERT_TRUE(addRow(db(), u"inventory", fields));
    }
    void addSupplier(const std::u16string& number, const std::u16string& name, const Fields& more = {})
    {
        Fields fields { { u"identitysupplierno", number }, { u"suppliername", name }, { u"isActive", u"Y" } };
        fields.insert(fields.end(), more.begin(), more.end());
        ASSERT_TRUE(addRow(db(), u"suppliers", fields));
    }
    std::string product(const std::u16string& number, const char16_t* column)
    {
        return valueOf(db(), u"inventory", u"identityitemno", number, column);
    }
    std::string identityKey(const std::u16string& name)
    {
        return valueOf(db(), u"identitykeys", u"keyname", name, u"keyvalue");
    }
    // The rows of a table whose column holds the value, as their texts of the columns asked.
    std::vector<std::string> rowsOf(const char16_t* table, const char16_t* keyColumn, const std::u16string& key,
        std::initializer_list<const char16_t*> columns)
    {
        return ::rowsOf(db(), table, keyColumn, key, columns);
    }

    // Removes the rows of a table whose column holds the value.
    bool deleteRows(const char16_t* table, const char16_t* keyColumn, const std::u16string& key)
    {
        int id = 0;
        if (db().CreateRecordset(&id) != 1)
            return false;
        bool ok = db().RecordsetAddFilterColumn(id, keyColumn, u"=", key.c_str(), 0, 0) == 1 && db().RecordsetOpen(id, table) == 1;
        if (ok && db().RecordsetMoveFirst(id) == 1)
            ok = db().RecordsetDeleteAll(id, -1) == 1 && db().RecordsetUpdate(id, -1) == 1;
        (void)db().RecordsetClose(id);
        return ok;
    }

    std::unique_ptr<BusinessDatabase> m_database;
};

#define REQUIRE_DATABASE() VOKGAS_REQUIRE_DATABASE(*m_database)

inline int occurrences(const std::string& text, const std::string& word)
{
    int count = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}
