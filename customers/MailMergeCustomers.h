#pragma once

// The customers the mail merge writes its letters to: the active rows of table customers, held
// open in a recordset that the letters read row by row.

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

    // Opens the active customers, closing those open before; false, with nothing open and the
    // database's reason in error, when they cannot be read.
    [[nodiscard]] bool open(vokDatabase* database, vokString& error);
    // The open recordset's id; 0 when none is open.
    int id() const;
    void close();

private:
    std::unique_ptr<ScopedRecordset> m_rows;
};
