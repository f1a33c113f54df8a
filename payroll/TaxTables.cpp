/*
 * Loads and stores one tax year's allowance and flat-tax rates, as texts, in two tables.
 * readTaxTables takes only the annual allowance row, because writeTaxTables derives the other
 * seven from it through spreadWithholdingAllowance. The write covers both tables between one begin
 * and one commit. Both directions walk kFlatTaxColumns by index, so its order ties the entry's
 * texts to their columns.
 */
#include "payroll/TaxTables.h"

#include "common/DatabaseErrorText.h"
#include "common/DocumentSave.h"
#include "framework/MoneyText.h"
#include "framework/ScopedRecordset.h"
#include "framework/StringHelpers.h"

#include <cmath>

// Position is the link to flatTaxes: each tax takes two slots, rate then ceiling, so index 2 is
// the medicare rate and 3 its ceiling. Reordering one side alone would store values under the
// wrong column.
const char16_t* const kFlatTaxColumns[kFlatTaxFieldCount] = {
    u"SocialSecurityPercent",
    u"SocialSecurityCeiling",
    u"MedicarePercent",
    u"MedicareCeiling",
    u"DisabilityInsurancePercent",
    u"DisabilityInsuranceCeiling",
    u"OtherTaxPercent",
    u"OtherTaxCeiling",
};

namespace {

// Each failure between begin and commit leaves through here, straight after the failing step,
// while the database's error still belongs to it.
Status failWith(DocumentSave& save)
{
    return save.fail(databaseError());
}

}

std::array<AllowanceRow, 8> spreadWithholdingAllowance(const vokString& annual)
{
    double amount = annual.toDouble();
    if (!std::isfinite(amount))
        amount = 0.0;
    // An annual 5200 gives W 100.00, B 200.00, Q 1300.00 and H 2600.00. The A row keeps the typed
    // text, so reading the year back shows what was entered.
    return { {
        { u"D", moneyText(amount / 365.0) },
        { u"W", moneyText(amount / 52.0) },
        { u"B", moneyText(amount / 26.0) },
        { u"S", moneyText(amount / 24.0) },
        { u"M", moneyText(amount / 12.0) },
        { u"Q", moneyText(amount * 0.25) },
        { u"H", moneyText(amount * 0.5) },
        { u"A", annual },
    } };
}

// The allowance is taken over before the second table is opened, so an answer of 0 can still come
// with a changed annualExemption; the flat taxes are then untouched.
int readTaxTables(vokDatabase* database, TaxTablesEntry& entry)
{
    vokString year = trimmed(entry.taxYear);
    ScopedRecordset allowance(database);
    if (!allowance.addFilter(u"taxyear", u"=", year, ScopedRecordset::Compare::AsNumber)
        || !allowance.addFilter(u"payrollfrequency", u"=", u"A") || !allowance.open(kAllowanceTable))
        return 0;
    if (allowance.moveFirst())
        entry.annualExemption = allowance.field(kAllowanceColumn);
    ScopedRecordset rates(database);
    if (!rates.addFilter(u"taxyear", u"=", year, ScopedRecordset::Compare::AsNumber) || !rates.open(kOtherTaxesTable))
        return 0;
    bool found = rates.moveFirst();
    for (int index = 0; index < kFlatTaxFieldCount; ++index)
        entry.flatTaxes[index] = found ? rates.field(kFlatTaxColumns[index]) : vokString();
    return 1;
}

Status writeTaxTables(vokDatabase* database, const TaxTablesEntry& entry)
{
    vokString year = trimmed(entry.taxYear);
    DocumentSave save(database);
    if (Status status = save.begin(); !status)
        return status;
    {
        // The year's rows are reused in order, missing ones appended, surplus ones deleted.
        ScopedRecordset rows(database);
        if (!rows.addFilter(u"taxyear", u"=", year, ScopedRecordset::Compare::AsNumber) || !rows.open(kAllowanceTable))
            return failWith(save);
        std::array<AllowanceRow, 8> amounts = spreadWithholdingAllowance(entry.annualExemption);
        // A year with three rows has them overwritten as D, W and B and gets five more; one with
        // ten loses two. A reused row's old frequency does not matter, as every field here is set
        // anew.
        Status written = rows.rewriteRows(static_cast<int>(amounts.size()), [&](int index) {
            const AllowanceRow& amount = amounts[static_cast<std::size_t>(index)];
            return rows.setField(u"taxyear", year) && rows.setField(u"payrollfrequency", amount.frequency)
                && rows.setField(kAllowanceColumn, amount.amount);
        });
        if (!written || !rows.update())
            return failWith(save);
    }
    {
        ScopedRecordset rates(database);
        if (!rates.addFilter(u"taxyear", u"=", year, ScopedRecordset::Compare::AsNumber) || !rates.open(kOtherTaxesTable))
            return failWith(save);
        // The year's first row is reused; one is added only when there is none.
        if (!rates.moveFirst() && !rates.addRow())
            return failWith(save);
        bool written = rates.setField(u"taxyear", year) && rates.setField(u"marital_status", u"S");
        // Stops at the first column that fails, which also keeps update from running.
        for (int index = 0; written && index < kFlatTaxFieldCount; ++index)
            written = rates.setField(kFlatTaxColumns[index], entry.flatTaxes[index]).ok();
        if (!written || !rates.update())
            return failWith(save);
    }
    return save.commit();
}
