#pragma once

// The customers the mail merge writes its letters to: the active rows of table customers, held
// open in a recordset that the letters read row by row.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <memory>

class ScopedRecordset;
class vokDatabase;

class MailMergeCustomers {
public:
    MailMergeCustomers();
    ~MailMergeCustomers();
    MailMergeCustomers(const MailMergeCustomers&) = delete;
    MailMergeCustomers& operator=(const MailMergeCustomers&) = delete;

    // Opens the active customers, closing those open before; the database's failure, with nothing
    // open, when they cannot be read.
    [[nodiscard]] Status open(vokDatabase* database);
    // The open recordset's id; 0 when none is open.
    int id() const;
    void close();

private:
    std::unique_ptr<ScopedRecordset> m_rows;
};
