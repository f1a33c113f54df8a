/*
 * Writes and reads rows of the login tables through the recordset calls of vokDatabase. The
 * functions open a recordset through the local Rows guard, which closes it on each return path.
 * Writers add a row, set its fields and then call RecordsetUpdate; a step that does not return 1
 * ends the work with false. Readers open with an optional filter and walk the rows, turning
 * failures into marker values so that a test's comparison shows them.
 */
#include "support/UserRows.h"

#include "common/UserPasswordEncoding.h"
#include "framework/vokDatabase.h"

namespace {

vokString text(const std::string& value)
{
    return vokString::fromUtf8(value);
}

// A recordset that closes itself.
class Rows {
public:
    explicit Rows(vokDatabase& database)
        : m_database(database)
        , m_created(database.CreateRecordset(&m_id) == 1)
    {
    }
    ~Rows()
    {
        if (m_created)
            (void)m_database.RecordsetClose(m_id);
    }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    // Needs a created recordset. The filter is added before the table is opened; without a column
    // the whole table is opened, and value and asNumber are ignored.
    bool open(const char16_t* table, const char16_t* column = nullptr, const std::string& value = {}, int asNumber = 0)
    {
        if (!m_created)
            return false;
        if (column && m_database.RecordsetAddFilterColumn(m_id, column, u"=", text(value), asNumber, 0) != 1)
            return false;
        return m_database.RecordsetOpen(m_id, table) == 1;
    }
    bool set(const char16_t* column, const std::string& value)
    {
        return m_database.RecordsetSetFieldValue(m_id, column, text(value), 0) == 1;
    }
    bool setText(const char16_t* column, const vokString& value)
    {
        return m_database.RecordsetSetFieldValue(m_id, column, value, 0) == 1;
    }
    int id() const { return m_id; }
    vokDatabase& database() { return m_database; }

private:
    vokDatabase& m_database;
    // Declared before m_created on purpose: members are initialised in this order, so the zero is
    // in place before CreateRecordset writes the id. The other way round, the zero would overwrite
    // it.
    int m_id { 0 };
    bool m_created { false };
};

}

bool addEmployee(vokDatabase& database, const TestEmployee& employee)
{
    Rows rows(database);
    if (!rows.open(u"employee") || database.RecordsetAddRow(rows.id(), 0) != 1)
        return false;
    vokString scrambled = text(employee.legacyPassword);
    // Encodes in place, so the plain text is gone from the variable before it is stored.
    encodeUserPassword(scrambled);
    // The chain stops at the first field that is refused, and the row is then not updated. The
    // first name is derived from the number: "12" gives "First12".
    bool set = rows.set(u"identityemployeeno", employee.number) && rows.set(u"username", employee.userName)
        && rows.setText(u"userpassword", scrambled) && rows.set(u"isActive", employee.isActive)
        && rows.set(u"identityroleid", employee.roleId) && rows.set(u"punchedin", employee.punchedIn)
        && rows.set(u"firstname", "First" + employee.number);
    return set && database.RecordsetUpdate(rows.id(), 0) == 1;
}

bool addLegacyAdmin(vokDatabase& database, const std::string& password)
{
    Rows rows(database);
    if (!rows.open(u"adminlogin") || database.RecordsetAddRow(rows.id(), 0) != 1)
        return false;
    vokString scrambled = text(password);
    encodeUserPassword(scrambled);
    return rows.set(u"username", "ADMIN") && rows.setText(u"userpassword", scrambled)
        && database.RecordsetUpdate(rows.id(), 0) == 1;
}

bool addRole(vokDatabase& database, const std::string& roleId, const std::string& name,
    const std::vector<std::string>& tasks)
{
    {
        // This scope closes the role's recordset before the one for the rights is created.
        Rows roles(database);
        if (!roles.open(u"userroles") || database.RecordsetAddRow(roles.id(), 0) != 1 || !roles.set(u"identityroleid", roleId)
            || !roles.set(u"rolename", name) || database.RecordsetUpdate(roles.id(), 0) != 1)
            return false;
    }
    // A role without tasks is complete with its userroles row alone.
    if (tasks.empty())
        return true;
    Rows rights(database);
    if (!rights.open(u"userrole_attributes"))
        return false;
    for (const std::string& task : tasks) {
        if (database.RecordsetAddRow(rights.id(), 0) != 1 || !rights.set(u"identityroleid", roleId)
            || !rights.set(u"application_task_name", task))
            return false;
    }
    // One update after the loop covers the rows of all tasks: three tasks mean three added rows
    // and a single call here. A failure inside the loop returns before it.
    return database.RecordsetUpdate(rights.id(), 0) == 1;
}

std::vector<std::string> columnOf(vokDatabase& database, const char16_t* table, const char16_t* filterColumn,
    const std::string& value, const char16_t* column, int asNumber)
{
    std::vector<std::string> values;
    Rows rows(database);
    if (!rows.open(table, filterColumn, value, asNumber))
        return values;
    for (int more = database.RecordsetMoveFirst(rows.id()); more == 1; more = database.RecordsetMoveNext(rows.id())) {
        vokString field;
        // An unreadable field still adds an entry, so the result keeps one entry per row and
        // positions match the row order.
        values.push_back(database.RecordsetGetFieldValue(rows.id(), column, &field) == 1 ? field.toUtf8() : "(unreadable)");
    }
    return values;
}

std::string fieldOf(vokDatabase& database, const char16_t* table, const char16_t* filterColumn,
    const std::string& value, const char16_t* column, int asNumber)
{
    std::vector<std::string> values = columnOf(database, table, filterColumn, value, column, asNumber);
    // columnOf returns an empty list both for no match and for a table that did not open, so
    // "(none)" covers both.
    return values.empty() ? "(none)" : values.front();
}

std::string firstRowField(vokDatabase& database, const char16_t* table, const char16_t* column)
{
    Rows rows(database);
    if (!rows.open(table) || database.RecordsetMoveFirst(rows.id()) != 1)
        return "(none)";
    vokString field;
    return database.RecordsetGetFieldValue(rows.id(), column, &field) == 1 ? field.toUtf8() : "(unreadable)";
}

int countRows(vokDatabase& database, const char16_t* table, const char16_t* filterColumn, const std::string& value,
    int asNumber)
{
    Rows rows(database);
    // Minus one keeps a failed open apart from a table with no matching rows, which gives 0.
    if (!rows.open(table, filterColumn, value, asNumber))
        return -1;
    int count = 0;
    for (int more = database.RecordsetMoveFirst(rows.id()); more == 1; more = database.RecordsetMoveNext(rows.id()))
        ++count;
    return count;
}
