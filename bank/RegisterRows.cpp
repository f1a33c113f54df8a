/*
 * Passes a register's row changes on to its recordset and turns the numeric answers into Status
 * values. Column writes and deletes act on the current row, so moveTo or addRow has to come before
 * them.
 */
#include "bank/RegisterRows.h"

#include "common/DatabaseErrorText.h"
#include "framework/vokDatabase.h"

#include <utility>

namespace {

constexpr int kNoTransaction = -1;

}

Status RegisterRows::answer(int result) const
{
    // Only 1 counts as success. The failure is fetched at once, before another call on the
    // recordset can replace it.
    return result == 1 ? Status() : failure();
}

Status RegisterRows::failure() const
{
    return recordsetError(m_database, m_recordsetId);
}

Status RegisterRows::moveTo(int row)
{
    if (!m_database || row < 0)
        return failure();
    return answer(m_database->RecordsetSetBookmark(m_recordsetId, row));
}

Status RegisterRows::setColumn(const vokString& column, const vokString& value)
{
    if (!m_database)
        return failure();
    return answer(m_database->RecordsetSetFieldValue(m_recordsetId, column, value, kNoTransaction));
}

Status RegisterRows::writeCurrentRow(const RegisterColumnNames& names, const WBANKTRANSACTION& row)
{
    // The pairs point into the caller's names and row, which outlive the loop. Their order decides
    // what is already set when a value is refused: if the amount is refused, date to description
    // are in the row, category and posted are not. The account column is not written here.
    const std::pair<const vokString*, const vokString*> columns[] = {
        { &names.date, &row.transDate },
        { &names.number, &row.transNo },
        { &names.type, &row.transType },
        { &names.payee, &row.paidTo },
        { &names.description, &row.description },
        { &names.amount, &row.amount },
        { &names.category, &row.category },
        { &names.posted, &row.posted },
    };
    for (const auto& [column, value] : columns) {
        if (Status status = setColumn(*column, *value); !status)
            return status;
    }
    return {};
}

Status RegisterRows::addRow(const RegisterColumnNames& names, const WBANKTRANSACTION& row)
{
    if (!m_database)
        return failure();
    if (Status status = answer(m_database->RecordsetAddRow(m_recordsetId, kNoTransaction)); !status)
        return status;
    // The status is taken before the row is removed: asked for afterwards, the failure could be
    // that of the delete.
    Status status = writeCurrentRow(names, row);
    if (!status)
        (void)deleteCurrentRow(); // the refused value is the failure told; the half row goes either way
    return status;
}

Status RegisterRows::deleteCurrentRow()
{
    if (!m_database)
        return failure();
    return answer(m_database->RecordsetDeleteCurrentRow(m_recordsetId, kNoTransaction));
}

Status RegisterRows::update()
{
    if (!m_database)
        return failure();
    return answer(m_database->RecordsetUpdate(m_recordsetId, kNoTransaction));
}
