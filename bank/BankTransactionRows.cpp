#include "bank/BankTransactionRows.h"

#include "common/DatabaseErrorText.h"
#include "common/DocumentSave.h"
#include "framework/vokDatabase.h"

#include <utility>

namespace {

constexpr char16_t kAccountKey[] = u"identityaccountno";

Status rowsFailure(vokDatabase* database, int recordsetId)
{
    return withDatabaseText(recordsetError(database, recordsetId), database);
}

}

Status BankTransactionRows::open(
    vokDatabase* database, const vokString& accountKey, const vokString& first, const vokString& last)
{
    close();
    m_database = database;
    ScopedRecordset rows(database);
    if (!rows.created())
        return databaseError(database);
    // Without every condition the register would show, and its save re-stamp, the rows of other
    // accounts: a condition that cannot be added opens nothing. The failure is told while the
    // recordset is open: its closing may replace the texts.
    if (!rows.addFilter(u"isActive", u"<>", u"N")
        || !rows.addFilter(kAccountKey, u"=", accountKey, ScopedRecordset::Compare::AsNumber)
        || !rows.addFilter(u"transdate", u">=", first) || !rows.addFilter(u"transdate", u"<=", last)
        || !rows.open(u"bank_transactions"))
        return rowsFailure(database, rows.id());
    // Rows left unsorted are still the account's rows of the range: the register shows them so.
    (void)rows.sort(u"transdate");
    m_rows = std::move(rows);
    return {};
}

void BankTransactionRows::close()
{
    // Nothing held, or a recordset the database has lost: either way none is left open.
    (void)m_rows.close();
}

bool BankTransactionRows::connected() const
{
    vokDatabase* database = m_rows.database();
    return database && database->RecordsetIsConnected(m_rows.id()) == 1;
}

Status BankTransactionRows::save(const vokString& accountKey)
{
    // Without rows held there is nothing to write.
    if (!connected())
        return {};
    DocumentSave unit(m_rows.database());
    if (Status status = unit.begin(); !status)
        return status;
    bool written = true;
    for (bool more = m_rows.moveFirst(); more && written; more = m_rows.moveNext())
        written = m_rows.setField(kAccountKey, accountKey).ok();
    if (!written || !m_rows.update())
        return unit.fail(failure());
    return unit.commit();
}

Status BankTransactionRows::failure() const
{
    return rowsFailure(m_database, m_rows.id());
}
