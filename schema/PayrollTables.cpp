// Payroll cycles, pay, deduction, benefit and tax types and amounts, and the tax tables.

#include "SchemaInternal.h"

namespace {

// clang-format off
const SchemaColumn kPayrollSummaryColumns[] = {
    // column          type     size  width  key
    { "CreatedDate",    kText,   10,   100,   kNoKey },
    { "PayrollCycleId", kNumber, 0,    100,   kKey },
    { "EmployeeId",     kNumber, 0,    100,   kKey },
    { "GrossPay",       kText,   20,   100,   kNoKey },
    { "Taxes",          kText,   20,   100,   kNoKey },
    { "Deductions",     kText,   20,   100,   kNoKey },
    { "NetPay",         kText,   20,   100,   kNoKey },
};

const SchemaColumn kPayrollDetailColumns[] = {
    // column          type     size  width  key
    { "CreatedDate",    kText,   10,   100,   kNoKey },
    { "PayrollCycleId", kNumber, 0,    100,   kKey },
    { "EmployeeId",     kNumber, 0,    100,   kKey },
    { "PayTypeId",      kText,   20,   100,   kNoKey },
    { "PayRate",        kText,   10,   100,   kNoKey },
    { "PayHours",       kText,   10,   100,   kNoKey },
    { "PayAmount",      kText,   20,   100,   kNoKey },
};

const SchemaColumn kPayrollDeductionsColumns[] = {
    // column           type     size  width  key
    { "CreatedDate",     kText,   10,   100,   kNoKey },
    { "PayrollCycleId",  kNumber, 0,    100,   kKey },
    { "EmployeeId",      kNumber, 0,    100,   kKey },
    { "DeductionId",     kText,   20,   100,   kNoKey },
    { "DeductionAmount", kText,   20,   100,   kNoKey },
};

const SchemaColumn kPayrollBenefitsColumns[] = {
    // column          type     size  width  key
    { "CreatedDate",    kText,   10,   100,   kNoKey },
    { "PayrollCycleId", kNumber, 0,    100,   kKey },
    { "EmployeeId",     kNumber, 0,    100,   kKey },
    { "BenefitId",      kText,   20,   100,   kNoKey },
    { "BenefitHours",   kText,   10,   100,   kNoKey },
};

const SchemaColumn kPayrollTaxColumns[] = {
    // column          type     size  width  key
    { "CreatedDate",    kText,   10,   100,   kNoKey },
    { "PayrollCycleId", kNumber, 0,    100,   kKey },
    { "EmployeeId",     kNumber, 0,    100,   kKey },
    { "TaxId",          kText,   20,   100,   kNoKey },
    { "TaxAmount",      kText,   20,   100,   kNoKey },
};

const SchemaColumn kPayrollPayTypeColumns[] = {
    // column       type     size  width  key
    { "CreatedDate", kText,   10,   100,   kNoKey },
    { "PayTypeId",   kText,   20,   100,   kNoKey },
    { "PayTypeName", kText,   50,   100,   kNoKey },
};

const SchemaColumn kPayrollDeductionTypesColumns[] = {
    // column         type     size  width  key
    { "CreatedDate",   kText,   10,   100,   kNoKey },
    { "DeductionId",   kText,   20,   100,   kNoKey },
    { "DeductionName", kText,   50,   100,   kNoKey },
    { "IsBeforeTax",   kText,   1,    100,   kNoKey },
};

const SchemaColumn kPayrollBenefitTypesColumns[] = {
    // column       type     size  width  key
    { "CreatedDate", kText,   10,   100,   kNoKey },
    { "BenefitId",   kText,   20,   100,   kNoKey },
    { "BenefitName", kText,   50,   100,   kNoKey },
};

const SchemaColumn kPayrollTaxTypesColumns[] = {
    // column       type     size  width  key
    { "CreatedDate", kText,   10,   100,   kNoKey },
    { "TaxId",       kText,   20,   100,   kNoKey },
    { "TaxName",     kText,   50,   100,   kNoKey },
    { "TaxRate",     kText,   10,   100,   kNoKey },
    { "CapAmount",   kText,   20,   100,   kNoKey },
};

const SchemaColumn kPayrollCycleColumns[] = {
    // column          type     size  width  key
    { "CreatedDate",    kText,   10,   100,   kNoKey },
    { "PayrollCycleId", kNumber, 0,    100,   kKey },
    { "startdate",      kText,   10,   100,   kNoKey },
    { "enddate",        kText,   10,   100,   kNoKey },
    { "paydate",        kText,   10,   100,   kNoKey },
};

const SchemaColumn kTaxBracketsPayrollFrequencyColumns[] = {
    // column                     type     size  width  key
    { "CreatedDate",               kText,   10,   100,   kNoKey },
    { "taxyear",                   kNumber, 0,    80,    kNoKey },
    { "payrollfrequency",          kText,   1,    100,   kNoKey },
    { "one_withholding_allowance", kText,   10,   100,   kNoKey },
};

const SchemaColumn kTaxBracketsTableColumns[] = {
    // column                   type     size  width  key
    { "CreatedDate",             kText,   10,   100,   kNoKey },
    { "taxyear",                 kNumber, 0,    80,    kNoKey },
    { "payrollfrequency",        kText,   1,    100,   kNoKey },
    { "taxtype",                 kText,   1,    100,   kNoKey },
    { "marital_status",          kText,   1,    100,   kNoKey },
    { "IncomeBracketStart",      kText,   15,   100,   kNoKey },
    { "IncomeBracketEnd",        kText,   15,   100,   kNoKey },
    { "IncomeBracketTaxPercent", kText,   15,   100,   kNoKey },
};

const SchemaColumn kTaxBracketsOtherTaxesColumns[] = {
    // column                      type     size  width  key
    { "CreatedDate",                kText,   10,   100,   kNoKey },
    { "taxyear",                    kNumber, 0,    80,    kNoKey },
    { "payrollfrequency",           kText,   1,    100,   kNoKey },
    { "marital_status",             kText,   1,    100,   kNoKey },
    { "SocialSecurityPercent",      kText,   15,   100,   kNoKey },
    { "SocialSecurityCeiling",      kText,   15,   100,   kNoKey },
    { "MedicarePercent",            kText,   15,   100,   kNoKey },
    { "MedicareCeiling",            kText,   15,   100,   kNoKey },
    { "DisabilityInsurancePercent", kText,   15,   100,   kNoKey },
    { "DisabilityInsuranceCeiling", kText,   15,   100,   kNoKey },
    { "OtherTaxPercent",            kText,   15,   100,   kNoKey },
    { "OtherTaxCeiling",            kText,   15,   100,   kNoKey },
};

const SchemaColumn kEmployeePreTaxDeductionsColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identityemployeeno", kNumber, 0,    100,   kKey },
    { "deduction_type",     kText,   40,   100,   kNoKey },
    { "deduction_amount",   kText,   10,   100,   kNoKey },
};
// clang-format on

}

const SchemaTable kPayrollSummaryTable { "Payroll_Summary", kPayrollSummaryColumns };
const SchemaTable kPayrollDetailTable { "Payroll_Detail", kPayrollDetailColumns };
const SchemaTable kPayrollDeductionsTable { "Payroll_Deductions", kPayrollDeductionsColumns };
const SchemaTable kPayrollBenefitsTable { "Payroll_Benefits", kPayrollBenefitsColumns };
const SchemaTable kPayrollTaxTable { "Payroll_Tax", kPayrollTaxColumns };
const SchemaTable kPayrollPayTypeTable { "Payroll_Pay_Type", kPayrollPayTypeColumns };
const SchemaTable kPayrollDeductionTypesTable { "Payroll_Deduction_Types", kPayrollDeductionTypesColumns };
const SchemaTable kPayrollBenefitTypesTable { "Payroll_Benefit_Types", kPayrollBenefitTypesColumns };
const SchemaTable kPayrollTaxTypesTable { "Payroll_Tax_Types", kPayrollTaxTypesColumns };
const SchemaTable kPayrollCycleTable { "PayrollCycle", kPayrollCycleColumns };
const SchemaTable kTaxBracketsPayrollFrequencyTable { "TaxBracketsPayrollFrequency", kTaxBracketsPayrollFrequencyColumns };
const SchemaTable kTaxBracketsTableTable { "TaxBracketsTable", kTaxBracketsTableColumns };
const SchemaTable kTaxBracketsOtherTaxesTable { "TaxBracketsOtherTaxes", kTaxBracketsOtherTaxesColumns };
const SchemaTable kEmployeePreTaxDeductionsTable { "EmployeePreTaxDeductions", kEmployeePreTaxDeductionsColumns };
