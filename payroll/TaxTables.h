#pragma once

// The tax tables of one tax year that the tax brackets setup edits beside the brackets: the annual
// amount of one withholding allowance, spread over the eight payroll frequencies (table
// TaxBracketsPayrollFrequency), and the rates and yearly ceilings of the four flat taxes (table
// TaxBracketsOtherTaxes).

#include "framework/vokString.h"

#include <array>

class Status;
class vokDatabase;

constexpr char16_t kAllowanceTable[] = u"TaxBracketsPayrollFrequency";
constexpr char16_t kOtherTaxesTable[] = u"TaxBracketsOtherTaxes";
constexpr char16_t kAllowanceColumn[] = u"one_withholding_allowance";

// The flat taxes' fields in the order of the screen: the rate and the ceiling of social
// security, medicare, disability insurance and the further tax.
constexpr int kFlatTaxFieldCount = 8;

// What the year's allowance and flat-tax rows hold, as texts.
struct TaxTablesEntry {
    vokString taxYear;
    vokString annualExemption;
    std::array<vokString, kFlatTaxFieldCount> flatTaxes;
};

struct AllowanceRow {
    const char16_t* frequency;
    vokString amount;
};

// The annual amount of one allowance per pay period of the eight frequencies: D, W, B, S, M, Q
// and H with two decimals, A as typed. A text that reads as no finite number counts as 0.
std::array<AllowanceRow, 8> spreadWithholdingAllowance(const vokString& annual);

// Reads the year's annual allowance (kept as it was when the year has none) and its flat taxes
// (emptied when the year has none): 1 when both tables could be read.
int readTaxTables(vokDatabase* database, TaxTablesEntry& entry);

// Writes the year's eight allowance rows and its flat-tax row as one unit; a failure tells the
// database's error, and nothing is changed.
[[nodiscard]] Status writeTaxTables(vokDatabase* database, const TaxTablesEntry& entry);

// The flat-tax columns, in the order of the fields.
extern const char16_t* const kFlatTaxColumns[kFlatTaxFieldCount];
