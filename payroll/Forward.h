/*
 * Lets headers name payroll's types without including their definitions.
 */
#pragma once

// Names of payroll's types, for headers that only pass pointers or references.

class Payroll;
class Shared_EmployeeSchedule;
class Shared_EmployeeSetup;
class Shared_EmployeeSetupForm;
class Shared_EmployeeSetupList;
class Shared_EmploymentPositions;
class Shared_PayrollCycleReport;
class Shared_PayrollCyclesSetup;
class Shared_PayrollDeductionDialog;
class Shared_PayrollDialog;
class Shared_PayrollTaxBracket;
class Shared_PayrollTaxBracketsSetup;
class Shared_PayrollTaxCalculator;
class Shared_ScheduleHours;

struct AllowanceRow;
struct BENEFITTYPEINFO;
struct DEDUCTIONTYPEINFO;
struct PAYTYPEINFO;
struct PayrollCycleReportResult;
struct PayrollCycleTotals;
struct PayrollCycleWrite;
struct PayrollEntry;
struct PayrollEntryLine;
struct PayrollEntryResult;
struct PayrollTaxEntry;
struct PayrollTaxEstimate;
struct TAXTYPEINFO;
struct TaxTablesEntry;
struct TaxYearCheck;
struct WeekSchedule;
// A scoped enum without a stated type is based on int, so its size is known here and it can even
// be passed by value. The definition has to keep that type.
enum class ScheduleRead;
