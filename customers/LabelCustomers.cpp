/*
 * Reads the active customers into a list in one pass over an open recordset and gives back either
 * the whole list or an empty one with the recordset's failure.
 */
#include "customers/LabelCustomers.h"

#include "common/RowLookup.h"
#include "framework/ScopedRecordset.h"

Status readLabelCustomers(vokDatabase* database, std::vector<LabelCustomer>& customers)
{
    customers.clear();
    ScopedRecordset rows(database);
    bool read = rows.addFilter(u"isActive", u"<>", u"N") && rows.open(u"customers") && forEachRow(rows, [&] {
        LabelCustomer customer;
        bool fields = rows.getField(u"includeinmailinglist", customer.mailingListFlag)
            && rows.getField(u"customerzipcode", customer.filterRow.zipCode)
            && rows.getField(u"customerstate", customer.filterRow.state)
            && rows.getField(u"customertelephone", customer.filterRow.telephone)
            && rows.getField(u"gender", customer.filterRow.gender) && rows.getField(u"customername", customer.name)
            && rows.getField(u"customeraddress", customer.address) && rows.getField(u"customercity", customer.city);
        // The chain above stops at the first column that cannot be read, so a half-filled customer
        // is never added.
        if (fields)
            customers.push_back(std::move(customer));
        return fields;
    });
    if (read)
        return Status();
    // Rows read before the failure are dropped, so that the caller cannot take a part of the
    // customers for all of them.
    customers.clear();
    return rows.moveFailure();
}
