#pragma once

// The schema as data: one array of column definitions per table, in creation order, and the
// loop that turns them into AppendTable and AppendColumn calls.

#include <span>

class vokDatabase;

// Column type codes of AppendColumn.
constexpr int kNumber = 3; // 15 characters wide on every back end, numeric flag set
constexpr int kText = 4; // ColumnSize characters wide

constexpr int kNoKey = 0;
constexpr int kKey = 1;

// One AppendColumn call. Precision, unique and protected are always 0 and the title is empty.
struct SchemaColumn {
    const char* name;
    int type;
    int size;
    int displayWidth;
    int isKey;
    int scale { 0 };
};

struct SchemaTable {
    const char* name;
    std::span<const SchemaColumn> columns;
};

// AppendTable, then one AppendColumn per column in order. No result is examined: an existing
// table or column stays as it is, so the same call creates a new table or completes an old one.
void appendTable(vokDatabase& database, const SchemaTable& table);
void appendTables(vokDatabase& database, std::span<const SchemaTable* const> tables);

// The tables, by the source that defines them.

// GasStationSetupTables.cpp
extern const SchemaTable kStationsTable;
extern const SchemaTable kFueltanksTable;
extern const SchemaTable kFueltypesTable;
extern const SchemaTable kFuelpumpsTable;
extern const SchemaTable kAssettypesTable;
extern const SchemaTable kFuelTaxTable;

// GasStationDailyTables.cpp
extern const SchemaTable kFuelPricesTable;
extern const SchemaTable kFuelSalesTable;
extern const SchemaTable kPropaneSalesTable;
extern const SchemaTable kStickreadingTable;
extern const SchemaTable kFuelPurchasesTable;
extern const SchemaTable kFuelPurchasesTaxesTable;
extern const SchemaTable kStoreItemSalesTable;
extern const SchemaTable kStoreDepartmentSalesTable;
extern const SchemaTable kStorePurchasesHeaderTable;
extern const SchemaTable kStorePurchasesTable;
extern const SchemaTable kAssetsTable;
extern const SchemaTable kPaidoutsTable;
extern const SchemaTable kPriceAdjustmentsTable;

// SystemTables.cpp
extern const SchemaTable kCompanyprofileTable;
extern const SchemaTable kCashdrawerTable;
extern const SchemaTable kEmailsetupTable;
extern const SchemaTable kGeneralsetupTable;
extern const SchemaTable kAddressesTable;
extern const SchemaTable kAdminloginTable;
extern const SchemaTable kUserrolesTable;
extern const SchemaTable kUserroleAttributesTable;
extern const SchemaTable kApplicationTasksTable;
extern const SchemaTable kCashDrawerSettingsTable;
extern const SchemaTable kIdentitykeysTable;
extern const SchemaTable kStatesTable;
extern const SchemaTable kLanguageSettingsTable;

// InventoryTables.cpp
extern const SchemaTable kDepartmentTable;
extern const SchemaTable kFobcodesTable;
extern const SchemaTable kShipcodesTable;
extern const SchemaTable kShipcompanyTable;
extern const SchemaTable kCategoriesTable;
extern const SchemaTable kInventoryTable;
extern const SchemaTable kInventoryGroupsTable;
extern const SchemaTable kTaxcodesTable;
extern const SchemaTable kItemSuppliersTable;
extern const SchemaTable kSuppliersTable;
extern const SchemaTable kPaymentstosuppliersTable;

// CustomerTables.cpp
extern const SchemaTable kCustomersTable;
extern const SchemaTable kConsenttermsTable;
extern const SchemaTable kCustomerAuthorizedContactsTable;
extern const SchemaTable kCustomerPaymentMethodsTable;
extern const SchemaTable kPaymentsTable;
extern const SchemaTable kRefundsTable;
extern const SchemaTable kCreditsTable;
extern const SchemaTable kLatefeesTable;

// EmployeeTables.cpp
extern const SchemaTable kEmployeeTable;
extern const SchemaTable kEmploymentPositionsTable;
extern const SchemaTable kPaidCommissionsTable;
extern const SchemaTable kEmployeeWorkedHoursTable;
extern const SchemaTable kEmployeeScheduleTable;

// PayrollTables.cpp
extern const SchemaTable kPayrollSummaryTable;
extern const SchemaTable kPayrollDetailTable;
extern const SchemaTable kPayrollDeductionsTable;
extern const SchemaTable kPayrollBenefitsTable;
extern const SchemaTable kPayrollTaxTable;
extern const SchemaTable kPayrollPayTypeTable;
extern const SchemaTable kPayrollDeductionTypesTable;
extern const SchemaTable kPayrollBenefitTypesTable;
extern const SchemaTable kPayrollTaxTypesTable;
extern const SchemaTable kPayrollCycleTable;
extern const SchemaTable kTaxBracketsPayrollFrequencyTable;
extern const SchemaTable kTaxBracketsTableTable;
extern const SchemaTable kTaxBracketsOtherTaxesTable;
extern const SchemaTable kEmployeePreTaxDeductionsTable;

// BankTables.cpp
extern const SchemaTable kBankTable;
extern const SchemaTable kBankTransactionsTable;

// PurchaseOrderTables.cpp
extern const SchemaTable kPurchaseOrderHeaderTable;
extern const SchemaTable kPurchaseOrderTable;
extern const SchemaTable kReceivedInventoryTable;

// InvoiceTables.cpp
extern const SchemaTable kInvoiceHeaderTable;
extern const SchemaTable kInvoiceDetailTable;
extern const SchemaTable kAccountSalesTable;

// ReturnsTables.cpp
extern const SchemaTable kReturnsHeaderTable;
extern const SchemaTable kReturnsTable;
extern const SchemaTable kShippingsTable;

// LayawayTables.cpp
extern const SchemaTable kLayawayHeaderTable;
extern const SchemaTable kLayawayTable;
extern const SchemaTable kLayawayPaymentsTable;
extern const SchemaTable kGiftCertificateTable;
