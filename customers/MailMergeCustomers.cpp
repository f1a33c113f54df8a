#include "customers/MailMergeCustomers.h"

#include "common/DatabaseErrorText.h"
#include "framework/ScopedRecordset.h"

MailMergeCustomers::MailMergeCustomers() = default;

MailMergeCustomers::~MailMergeCustomers() = default;

Status MailMergeCustomers::open(vokDatabase* database)
{
    close();
    auto rows = std::make_unique<ScopedRecordset>(database);
    // Without its condition the letters would go to inactive customers too: a condition that
    // cannot be added opens nothing.
    if (!rows->created() || !rows->addFilter(u"isActive", u"<>", u"N") || !rows->open(u"customers"))
        return rows->created() ? rows->moveFailure() : databaseError(database);
    m_rows = std::move(rows);
    return Status();
}

int MailMergeCustomers::id() const
{
    return m_rows ? m_rows->id() : 0;
}

void MailMergeCustomers::close()
{
    m_rows.reset();
}
