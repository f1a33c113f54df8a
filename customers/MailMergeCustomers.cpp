#include "customers/MailMergeCustomers.h"

#include "common/DatabaseErrorText.h"
#include "framework/ScopedRecordset.h"

MailMergeCustomers::MailMergeCustomers() = default;

MailMergeCustomers::~MailMergeCustomers() = default;

bool MailMergeCustomers::open(vokDatabase* database, vokString& error)
{
    close();
    auto rows = std::make_unique<ScopedRecordset>(database);
    // Without its condition the letters would go to inactive customers too: a condition that
    // cannot be added opens nothing.
    if (!rows->created() || !rows->addFilter(u"isActive", u"<>", u"N") || !rows->open(u"customers")) {
        error = rows->created() ? rows->moveFailure().text() : databaseError(database).text();
        return false;
    }
    m_rows = std::move(rows);
    return true;
}

int MailMergeCustomers::id() const
{
    return m_rows ? m_rows->id() : 0;
}

void MailMergeCustomers::close()
{
    m_rows.reset();
}
