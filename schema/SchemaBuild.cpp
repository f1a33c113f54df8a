#include "DatabaseSchema.h"

#include "SchemaInternal.h"

#include "framework/vokDatabase.h"
#include "framework/vokString.h"

namespace {

// Creation order. Tables are defined one after another with nothing in between.
const SchemaTable* const kPayrollTables[] = {
    &kPayrollSummaryTable,
    &kPayrollDetailTable,
    &kPayrollDeductionsTable,
    &kPayrollBenefitsTable,
    &kPayrollTaxTable,
    &kPayrollPayTypeTable,
    &kPayrollDeductionTypesTable,
    &kPayrollBenefitTypesTable,
    &kPayrollTaxTypesTable,
    &kPayrollCycleTable,
    &kTaxBracketsPayrollFrequencyTable,
    &kTaxBracketsTableTable,
    &kTaxBracketsOtherTaxesTable,
    &kEmployeePreTaxDeductionsTable,
};

const SchemaTable* const kSharedTables[] = {
    &kCompanyprofileTable,
    &kCashdrawerTable,
    &kEmailsetupTable,
    &kGeneralsetupTable,
    &kAddressesTable,
    &kAdminloginTable,
    &kUserrolesTable,
    &kUserroleAttributesTable,
    &kApplicationTasksTable,
    &kEmployeeTable,
    &kEmploymentPositionsTable,
    &kPaidCommissionsTable,
    &kEmployeeWorkedHoursTable,
    &kBankTable,
    &kBankTransactionsTable,
    &kEmployeeScheduleTable,
    &kCustomersTable,
    &kConsenttermsTable,
    &kCustomerAuthorizedContactsTable,
    &kCustomerPaymentMethodsTable,
    &kDepartmentTable,
    &kFobcodesTable,
    &kShipcodesTable,
    &kShipcompanyTable,
    &kCategoriesTable,
    &kInventoryTable,
    &kInventoryGroupsTable,
    &kTaxcodesTable,
    &kItemSuppliersTable,
    &kSuppliersTable,
    &kPaymentstosuppliersTable,
    &kPurchaseOrderHeaderTable,
    &kPurchaseOrderTable,
    &kReceivedInventoryTable,
    &kInvoiceHeaderTable,
    &kInvoiceDetailTable,
    &kAccountSalesTable,
    &kReturnsHeaderTable,
    &kReturnsTable,
    &kShippingsTable,
    &kPaymentsTable,
    &kRefundsTable,
    &kCreditsTable,
    &kLatefeesTable,
    &kCashDrawerSettingsTable,
    &kLayawayHeaderTable,
    &kLayawayTable,
    &kLayawayPaymentsTable,
    &kGiftCertificateTable,
    &kIdentitykeysTable,
    &kStatesTable,
    &kLanguageSettingsTable,
};

const SchemaTable* const kGasStationTables[] = {
    &kStationsTable,
    &kFueltanksTable,
    &kFueltypesTable,
    &kFuelpumpsTable,
    &kAssettypesTable,
    &kFuelPricesTable,
    &kFuelSalesTable,
    &kPropaneSalesTable,
    &kStickreadingTable,
    &kFuelTaxTable,
    &kFuelPurchasesTable,
    &kFuelPurchasesTaxesTable,
    &kStoreItemSalesTable,
    &kStoreDepartmentSalesTable,
    &kStorePurchasesHeaderTable,
    &kStorePurchasesTable,
    &kAssetsTable,
    &kPaidoutsTable,
    &kPriceAdjustmentsTable,
};

}

void appendTable(vokDatabase& database, const SchemaTable& table)
{
    database.AppendTable(table.name);
    for (const SchemaColumn& column : table.columns) {
        database.AppendColumn(table.name, column.name, column.type, column.displayWidth,
            column.size, 0, column.scale, column.isKey, 0, 0, vokString());
    }
}

void appendTables(vokDatabase& database, std::span<const SchemaTable* const> tables)
{
    for (const SchemaTable* table : tables)
        appendTable(database, *table);
}

void buildDatabaseSchema(vokDatabase& database)
{
    createSharedTables(database);
    appendTables(database, kGasStationTables);
}

bool isNumberColumn(const vokString& table, const vokString& column)
{
    auto upper = [](vokString text) {
        text.toUpper();
        return text;
    };
    const vokString tableName = upper(table);
    const vokString columnName = upper(column);
    for (std::span<const SchemaTable* const> tables : { std::span<const SchemaTable* const>(kPayrollTables),
             std::span<const SchemaTable* const>(kSharedTables), std::span<const SchemaTable* const>(kGasStationTables) }) {
        for (const SchemaTable* defined : tables) {
            if (!upper(vokString::fromUtf8(defined->name)).equals(tableName))
                continue;
            for (const SchemaColumn& entry : defined->columns) {
                if (upper(vokString::fromUtf8(entry.name)).equals(columnName))
                    return entry.type == kNumber;
            }
        }
    }
    return false;
}

void createSharedTables(vokDatabase& database)
{
    createPayrollTables(database);
    appendTables(database, kSharedTables);
    upgradeDetailDates();
}

void createPayrollTables(vokDatabase& database)
{
    appendTables(database, kPayrollTables);
}
