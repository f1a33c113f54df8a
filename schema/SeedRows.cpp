#include "DatabaseSchema.h"

#include "framework/ScopedRecordset.h"
#include "framework/vokString.h"

#include <span>
#include <vector>

namespace {

// One wanted row: its name and, for identity keys, the starting value.
struct SeedRow {
    const char* name;
    const char* value { nullptr };
};

// clang-format off
const SeedRow kSharedIdentityKeys[] = {
    { "IDENTITYADDRESSNO", "0" },
    { "IDENTITYSHIPCODENO", "0" },
    { "IDENTITYFOBCODENO", "0" },
    { "IDENTITYROLEID", "0" },
    { "IDENTITYSHIPCOMPANYNO", "0" },
    { "IDENTITYCATEGORYNO", "0" },
    { "IDENTITYEMPLOYEENO", "1" },
    { "IDENTITYACCOUNTNO", "0" },
    { "IDENTITYSALESTAXNO", "0" },
    { "IDENTITYPAYMENTNO", "0" },
    { "IDENTITYREFUNDNO", "0" },
    { "IDENTITYCREDITNO", "0" },
    { "IDENTITYCUSTOMERNO", "0" },
    { "IDENTITYINVOICENO", "0" },
    { "IDENTITYORDERNO", "0" },
    { "IDENTITYSUPPLIERNO", "0" },
    { "IDENTITYPAYEENO", "0" },
    { "IDENTITYITEMNO", "0" },
    { "IDENTITYDEPTNO", "0" },
    { "IDENTITYASSETNO", "0" },
    { "IDENTITYRETURNNO", "0" },
    { "IDENTITYCERTIFICATENO", "0" },
    { "IDENTITYLAYAWAYNO", "0" },
    { "IDENTITYPAYMENTMETHODNO", "0" },
    { "IDENTITYPAYROLLCODENO", "0" },
};

const SeedRow kGasStationIdentityKeys[] = {
    { "IDENTITYTANKNO", "0" },
    { "IDENTITYFUELNO", "0" },
    { "IDENTITYFUELTAXNO", "0" },
};

const SeedRow kSharedApplicationTasks[] = {
    { "PROCESS_INVOICES" },
    { "VIEW_INVOICES" },
    { "PROCESS_PURCHASEORDERS" },
    { "VIEW_PURCHASEORDERS" },
    { "PROCESS_RETURNS" },
    { "VIEW_RETURNS" },
    { "PROCESS_LAYAWAYS" },
    { "VIEW_LAYAWAYS" },
    { "PROCESS_GIFTCERTIFICATES" },
    { "VIEW_GIFTCERTIFICATES" },
    { "PROCESS_PAYMENTS" },
    { "VIEW_PAYMENTS" },
    { "PROCESS_REFUNDS" },
    { "VIEW_REFUNDS" },
    { "PROCESS_CREDITS" },
    { "VIEW_CREDITS" },
    { "PROCESS_EMPLOYEERECORDS" },
    { "VIEW_EMPLOYEERECORDS" },
    { "PROCESS_CUSTOMERRECORDS" },
    { "VIEW_CUSTOMERRECORDS" },
    { "PROCESS_VENDORRECORDS" },
    { "VIEW_VENDORRECORDS" },
    { "PROCESS_CATEGORIES" },
    { "VIEW_CATEGORIES" },
    { "PROCESS_DEPARTMENTS" },
    { "VIEW_DEPARTMENTS" },
    { "PROCESS_INVENTORY" },
    { "VIEW_INVENTORY" },
    { "PROCESS_TAXCODES" },
    { "VIEW_TAXCODES" },
    { "PROCESS_EMPLOYEESCHEDULES" },
    { "VIEW_EMPLOYEESCHEDULES" },
    { "PROCESS_BANKACCOUNTS" },
    { "VIEW_BANKACCOUNTS" },
    { "PROCESS_REBUILDDATABASE" },
    { "PROCESS_BACKUPDATABASE" },
    { "PROCESS_RESTOREDATABASE" },
    { "VIEW_REPORTS" },
    { "PROCESS_MAILMERGE" },
    { "PROCESS_CUSTOMERLABELS" },
    { "PROCESS_GENERICLABELS" },
    { "PROCESS_PAYROLLPERIODS" },
    { "VIEW_PAYROLLPERIODS" },
    { "PROCESS_PAYROLLTAXESTIMATOR" },
    { "PROCESS_EMPLOYEEHOURS" },
    { "VIEW_EMPLOYEEHOURS" },
    { "PROCESS_PAYROLL" },
    { "VIEW_PAYROLL" },
    { "VIEW_LOANPAYMENTCALCULATOR" },
    { "PROCESS_LANGUAGES" },
    { "PROCESS_USERROLES" },
    { "VIEW_USERROLES" },
    { "PROCESS_ADJUSTINVENTORYPRICES" },
    { "PROCESS_PRINTINVENTORYLABELS" },
    { "PROCESS_SYSTEMOPTIONS" },
    { "VIEW_SYSTEMOPTIONS" },
};

const SeedRow kGasStationApplicationTasks[] = {
    { "PROCESS_FUELTYPES" },
    { "VIEW_FUELTYPES" },
    { "PROCESS_FUELTAXES" },
    { "VIEW_FUELTAXES" },
    { "PROCESS_FUELTANKS" },
    { "VIEW_FUELTANKS" },
    { "PROCESS_FUELPUMPS" },
    { "VIEW_FUELPUMPS" },
    { "PROCESS_ASSETSETUP" },
    { "VIEW_ASSETSETUP" },
    { "PROCESS_FUELSALES" },
    { "VIEW_FUELSALES" },
    { "PROCESS_FUELPURCHASES" },
    { "VIEW_FUELPURCHASES" },
    { "PROCESS_STORESALES" },
    { "VIEW_STORESALES" },
    { "PROCESS_STOREPURCHASES" },
    { "VIEW_STOREPURCHASES" },
    { "PROCESS_PAIDOUTS" },
    { "VIEW_PAIDOUTS" },
    { "PROCESS_ASSETS" },
    { "VIEW_ASSETS" },
    { "PROCESS_STOREADJUSTMENTS" },
    { "VIEW_STOREADJUSTMENTS" },
};

// The 50 states and the District of Columbia, as codes.
const char* const kStates[] = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL",
    "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY", "LA", "ME",
    "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH",
    "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI",
    "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI",
    "WY",
};
// clang-format on

// One list of wanted names in one table. A list without a value column seeds names only.
struct SeedList {
    const char* table;
    const char* nameColumn;
    const char* valueColumn;
    std::span<const SeedRow> rows;
};

constexpr SeedList kSharedIdentityKeyList { "identitykeys", "keyname", "keyvalue", kSharedIdentityKeys };
constexpr SeedList kSharedTaskList { "application_tasks", "application_task_name", nullptr, kSharedApplicationTasks };
constexpr SeedList kGasStationIdentityKeyList { "identitykeys", "keyname", "keyvalue", kGasStationIdentityKeys };
constexpr SeedList kGasStationTaskList { "application_tasks", "application_task_name", nullptr, kGasStationApplicationTasks };

// A name is present when some row of the current location holds it in the name column, spaces
// around it and letter case aside. Only the missing names are added, in list order.
void addMissingRows(vokDatabase& database, const SeedList& list)
{
    ScopedRecordset recordset(database);
    if (!recordset.open(list.table))
        return;

    std::vector<bool> present(list.rows.size(), false);
    if (recordset.moveFirst()) {
        do {
            vokString value = recordset.field(list.nameColumn);
            value.trim();
            for (std::size_t i = 0; i < list.rows.size(); ++i) {
                if (value.compare(vokString(list.rows[i].name)) == 0) {
                    present[i] = true;
                    break;
                }
            }
        } while (recordset.moveNext());
    }

    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        if (present[i] || !recordset.addRow())
            continue;
        // A row is written whole or not at all; one that is not written is added at the next
        // start, as every missing row is.
        if (!recordset.setField(list.nameColumn, list.rows[i].name)
            || (list.valueColumn && !recordset.setField(list.valueColumn, list.rows[i].value)) || !recordset.update())
            return;
    }
}

// The states are seeded only into an empty table; a table with any row is left as it is.
void addStatesToEmptyTable(vokDatabase& database)
{
    ScopedRecordset recordset(database);
    if (!recordset.open("states") || recordset.moveFirst())
        return;
    for (const char* code : kStates) {
        // States half written are not stored: the table stays empty and is seeded at the next start.
        if (!recordset.addRow() || !recordset.setField("abbreviation", code) || !recordset.setField("statename", code))
            return;
    }
    // An update that fails stores no state either, with the same outcome.
    (void)recordset.update();
}

}

void seedDatabase(vokDatabase& database)
{
    seedSharedRows(database);
    addMissingRows(database, kGasStationIdentityKeyList);
    addMissingRows(database, kGasStationTaskList);
}

void seedSharedRows(vokDatabase& database)
{
    addMissingRows(database, kSharedIdentityKeyList);
    addMissingRows(database, kSharedTaskList);
    addStatesToEmptyTable(database);
}
