#include "common/DocumentSave.h"

#include "common/DatabaseErrorText.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokDatabase.h"

#include <memory>

namespace {

constexpr int kNoTransaction = -1;

// The rows of the table whose key column holds the key, compared as numbers.
bool openByKey(ScopedRecordset& rows, const vokString& table, const vokString& keyColumn, const vokString& key)
{
    return rows.addFilter(keyColumn, u"=", key, ScopedRecordset::Compare::AsNumber) && rows.open(table);
}

}

DocumentSave::DocumentSave(vokDatabase* database)
    : m_database(database)
{
}

DocumentSave::~DocumentSave()
{
    if (m_begun && !m_finished)
        (void)undo();
}

bool DocumentSave::begin()
{
    if (!m_database) {
        m_error = u"No database is open.";
        return false;
    }
    m_begun = true;
    m_finished = false;
    m_undoSteps.clear();
    m_error = vokString();
    // The file engine, also in its client mode, keeps no transactions: its writes are taken back
    // by the notes made before them.
    m_transaction = false;
    if (m_database->IsSqlDatabase() == 1) {
        if (m_database->BeginTransaction(kNoTransaction) != 1) {
            m_error = databaseError(m_database);
            m_finished = true;
            return false;
        }
        m_transaction = true;
    }
    return true;
}

bool DocumentSave::keepRows(
    const vokString& table, const vokString& keyColumn, const vokString& key, const std::vector<vokString>& columns)
{
    if (m_transaction || !m_begun || m_finished)
        return true;
    auto kept = std::make_shared<KeptRows>();
    kept->table = table;
    kept->keyColumn = keyColumn;
    kept->key = key;
    kept->columns = columns;
    ScopedRecordset rows(m_database);
    if (!openByKey(rows, table, keyColumn, key))
        return false;
    // Every column, as the open recordset names them (which the engine's client mode answers too).
    if (kept->columns.empty()) {
        int count = 0;
        if (m_database->RecordsetGetFieldCount(rows.id(), &count) != 1)
            return false;
        for (int field = 0; field < count; ++field) {
            vokString name;
            if (m_database->RecordsetGetFieldName(rows.id(), field, &name) != 1)
                return false;
            kept->columns.push_back(name);
        }
    }
    if (m_database->RecordsetMoveFirst(rows.id()) == 1) {
        do {
            std::vector<vokString> values;
            for (const vokString& column : kept->columns) {
                vokString value;
                if (m_database->RecordsetGetFieldValue(rows.id(), column, &value) != 1)
                    return false;
                values.push_back(value);
            }
            kept->rows.push_back(std::move(values));
        } while (m_database->RecordsetMoveNext(rows.id()) == 1);
    }
    m_undoSteps.push_back([this, kept] { return restore(*kept); });
    return true;
}

void DocumentSave::onUndo(std::function<bool()> step)
{
    if (!m_transaction && m_begun && !m_finished && step)
        m_undoSteps.push_back(std::move(step));
}

// The rows that hold the key now are made the kept rows again, row for row: which stored row
// takes which kept row's values does not matter, only that the same rows hold the key afterwards.
bool DocumentSave::restore(const KeptRows& kept)
{
    ScopedRecordset rows(m_database);
    if (!openByKey(rows, kept.table, kept.keyColumn, kept.key))
        return false;
    int id = rows.id();
    auto setRow = [&](const std::vector<vokString>& values) {
        for (std::size_t column = 0; column < kept.columns.size(); ++column) {
            if (m_database->RecordsetSetFieldValue(id, kept.columns[column], values[column], kNoTransaction) != 1)
                return false;
        }
        return true;
    };
    std::size_t present = 0;
    if (m_database->RecordsetMoveFirst(id) == 1) {
        do {
            if (present < kept.rows.size() && !setRow(kept.rows[present]))
                return false;
            ++present;
        } while (m_database->RecordsetMoveNext(id) == 1);
    }
    for (std::size_t surplus = present; surplus > kept.rows.size(); --surplus) {
        if (m_database->RecordsetMoveLast(id) != 1 || m_database->RecordsetDeleteCurrentRow(id, kNoTransaction) != 1)
            return false;
    }
    for (std::size_t missing = present; missing < kept.rows.size(); ++missing) {
        if (m_database->RecordsetAddRow(id, kNoTransaction) != 1 || !setRow(kept.rows[missing]))
            return false;
    }
    return m_database->RecordsetUpdate(id, kNoTransaction) == 1;
}

bool DocumentSave::fail()
{
    return fail(databaseError(m_database));
}

int DocumentSave::failWith(vokString& error, const vokString& what)
{
    (void)fail();
    error = failureText(what, m_error);
    return 0;
}

bool DocumentSave::fail(const vokString& reason)
{
    if (m_error.length() == 0)
        m_error = reason;
    return undo();
}

bool DocumentSave::commit()
{
    if (!m_begun || m_finished)
        return false;
    if (m_transaction && m_database->CommitTransaction(kNoTransaction) != 1) {
        (void)fail();
        return false;
    }
    m_finished = true;
    m_undoSteps.clear();
    return true;
}

bool DocumentSave::undo()
{
    if (!m_begun || m_finished)
        return true;
    m_finished = true;
    bool undone = true;
    if (m_transaction) {
        undone = m_database->RollbackTransaction(kNoTransaction) == 1;
    } else {
        // Newest first: a row noted twice is put back last as it was first found.
        for (auto step = m_undoSteps.rbegin(); step != m_undoSteps.rend(); ++step)
            undone = (*step)() && undone;
    }
    m_undoSteps.clear();
    if (!undone)
        m_error = m_error + vokString(u" What was written before the failure could not all be taken back.");
    return undone;
}
