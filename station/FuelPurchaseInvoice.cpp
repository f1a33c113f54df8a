/*
 * Computes, stores, reads and deletes fuel invoices together with their tax rows. The net gallons
 * and costs of the four grades give the amounts and totals, and the tax computation works on such
 * totals. An invoice and its taxes lie in two tables joined by the invoice number and are written
 * by separate functions, so a changed invoice needs both calls for its taxes to follow. Deleting
 * handles both tables in one DocumentSave.
 */
#include "station/FuelPurchaseInvoice.h"

#include "framework/MoneyText.h"
#include "station/StationInternal.h"

namespace {

// Indexed by grade like the invoice's grades array, so both must keep the same order.
constexpr const char16_t* kGradePrefixes[kPurchaseGradeCount] = { u"reg", u"plus", u"super", u"diesel" };

// Joins prefix and suffix: grade 1 with "netgallons" gives "plusnetgallons". The grade is not
// range-checked.
vokString gradeColumn(int grade, const char16_t* suffix)
{
    vokString column = kGradePrefixes[grade];
    column += suffix;
    return column;
}

// The filter has to be set before the table is opened. Success says nothing about rows being
// found; callers test that with moveFirst or rowCount.
bool openInvoiceRows(ScopedRecordset& rows, const char16_t* table, const vokString& invoiceNo)
{
    return rows.addFilter(u"identityinvoiceno", u"=", invoiceNo) && rows.open(table);
}

// The first tax of that name wins. The pointer leads into the vector, so it holds only while the
// vector is unchanged; null means no such tax.
const FuelTaxLine* findTax(const std::vector<FuelTaxLine>& taxes, const vokString& name)
{
    for (const FuelTaxLine& tax : taxes) {
        if (tax.name.equals(name))
            return &tax;
    }
    return nullptr;
}

}

FuelPurchaseAmounts computeFuelPurchaseAmounts(const FuelPurchaseInvoice& invoice)
{
    FuelPurchaseAmounts amounts;
    for (int grade = 0; grade < kPurchaseGradeCount; ++grade) {
        const FuelPurchaseGrade& figures = invoice.grades[static_cast<std::size_t>(grade)];
        // 1000 net gallons at 2.50 and 500 at 3.00 give amounts of 2500 and 1500, a total of 4000
        // and 1500 gallons.
        double gallons = figures.netGallons.toDouble();
        double amount = gallons * figures.costPerGallon.toDouble();
        amounts.amounts[static_cast<std::size_t>(grade)] = amount;
        amounts.totalAmount += amount;
        amounts.totalGallons += gallons;
    }
    return amounts;
}

double computeFuelTaxAmount(double rate, int isPercentage, double totalAmount, double totalGallons)
{
    // With 4000 and 1500 gallons, a 2 percent tax gives 80, and a tax of 0.05 per gallon gives 75.
    return isPercentage ? rate * totalAmount / 100.0 : rate * totalGallons;
}

bool readFuelTaxes(vokDatabase* database, std::vector<FuelTaxLine>& taxes)
{
    // An empty list with true means that no taxes are set up; with false, that the table could not
    // be opened.
    taxes.clear();
    ScopedRecordset rows(database);
    if (!rows.open(u"fuel_tax"))
        return false;
    for (bool more = rows.moveFirst(); more; more = rows.moveNext()) {
        FuelTaxLine tax;
        tax.name = rows.field(u"taxname");
        tax.rate = rows.field(u"taxrate");
        tax.isPercentage = isFlagSet(rows.field(u"taxrate_is_percentage")) ? 1 : 0;
        taxes.push_back(tax);
    }
    return true;
}

bool readFuelPurchaseInvoice(vokDatabase* database, const vokString& invoiceNo, FuelPurchaseInvoice& invoice)
{
    ScopedRecordset rows(database);
    if (!openInvoiceRows(rows, u"fuel_purchases", invoiceNo) || !rows.moveFirst())
        return false;
    // Reset only once the row is found, so on false the caller's invoice keeps its contents. The
    // stored amounts are not read, since they can be computed from the figures.
    invoice = FuelPurchaseInvoice();
    invoice.invoiceNo = invoiceNo;
    invoice.invoiceDate = rows.field(u"sdate");
    invoice.supplierNo = rows.field(u"identitysupplierno");
    invoice.supplierInvoiceNo = rows.field(u"supplier_invoiceno");
    for (int grade = 0; grade < kPurchaseGradeCount; ++grade) {
        FuelPurchaseGrade& figures = invoice.grades[static_cast<std::size_t>(grade)];
        figures.grossGallons = rows.field(gradeColumn(grade, u"grossgallons"));
        figures.netGallons = rows.field(gradeColumn(grade, u"netgallons"));
        figures.costPerGallon = rows.field(gradeColumn(grade, u"costpergallon"));
    }
    return true;
}

bool writeFuelPurchaseInvoice(vokDatabase* database, const FuelPurchaseInvoice& invoice,
    const vokString& employeeNumber)
{
    ScopedRecordset rows(database);
    if (!openInvoiceRows(rows, u"fuel_purchases", invoice.invoiceNo))
        return false;
    // An existing row of this number is overwritten; otherwise a new one is added and gets the
    // number below.
    if (!rows.moveFirst() && !rows.addRow())
        return false;
    bool written = rows.setField(u"sdate", invoice.invoiceDate) && rows.setField(u"identityemployeeno", employeeNumber)
        && rows.setField(u"identitysupplierno", invoice.supplierNo) && rows.setField(u"identityinvoiceno", invoice.invoiceNo)
        && rows.setField(u"supplier_invoiceno", invoice.supplierInvoiceNo);
    // Computed from the invoice passed in, so stored amounts always follow the figures written
    // beside them; rounding happens only in moneyText.
    FuelPurchaseAmounts amounts = computeFuelPurchaseAmounts(invoice);
    // The flag ends the loop at the first refused field, and update is then never reached.
    for (int grade = 0; written && grade < kPurchaseGradeCount; ++grade) {
        const FuelPurchaseGrade& figures = invoice.grades[static_cast<std::size_t>(grade)];
        written = rows.setField(gradeColumn(grade, u"grossgallons"), figures.grossGallons)
            && rows.setField(gradeColumn(grade, u"netgallons"), figures.netGallons)
            && rows.setField(gradeColumn(grade, u"costpergallon"), figures.costPerGallon)
            && rows.setField(gradeColumn(grade, u"amount"), moneyText(amounts.amounts[static_cast<std::size_t>(grade)]));
    }
    // Blanked on every save, so propane figures already in the row are lost.
    written = written && rows.setField(u"propanegrossgallons", vokString()) && rows.setField(u"propanenetgallons", vokString())
        && rows.setField(u"propanecostpergallon", vokString()) && rows.setField(u"propaneamount", vokString());
    return written && rows.update();
}

bool writeInvoiceTaxes(
    vokDatabase* database, const vokString& date, const vokString& invoiceNo, double totalAmount, double totalGallons)
{
    std::vector<FuelTaxLine> taxes;
    if (!readFuelTaxes(database, taxes))
        return false;
    // Without taxes set up there is nothing to apply, which counts as success; stored tax rows
    // stay as they are.
    if (taxes.empty())
        return true;
    ScopedRecordset rows(database);
    int stored = 0;
    // The count decides between the two ways below: none stored creates rows from the present
    // taxes, any stored are recomputed in place. A tax set up later is therefore not added to an
    // invoice that has tax rows.
    if (!openInvoiceRows(rows, u"fuel_purchases_taxes", invoiceNo) || !rows.rowCount(stored))
        return false;
    if (stored == 0) {
        // One row per tax, reusing what rows there are.
        int wanted = static_cast<int>(taxes.size());
        // All rows are added first and then filled from the first on, one per tax.
        for (int row = stored; row < wanted; ++row) {
            if (!rows.addRow())
                return false;
        }
        if (wanted < stored && !rows.trimToSize(wanted))
            return false;
        if (!rows.moveFirst())
            return false;
        for (std::size_t line = 0; line < taxes.size(); ++line) {
            const FuelTaxLine& tax = taxes[line];
            double amount = computeFuelTaxAmount(tax.rate.toDouble(), tax.isPercentage, totalAmount, totalGallons);
            if (!rows.setField(u"sdate", date) || !rows.setField(u"identityinvoiceno", invoiceNo) || !rows.setField(u"taxname", tax.name)
                || !rows.setField(u"taxrate", tax.rate) || !rows.setField(u"taxrate_is_percentage", flagText(tax.isPercentage))
                || !rows.setField(u"calculated_taxamount", moneyText(amount)))
                return false;
            // No move after the last tax: there is no further row, and the false answer would
            // count as a failure.
            if (line + 1 < taxes.size() && !rows.moveNext())
                return false;
        }
        return rows.update().ok();
    }
    // The stored rows keep the rate they were made with; only the percentage flag follows the
    // tax as it is set up now.
    for (bool more = rows.moveFirst(); more; more = rows.moveNext()) {
        vokString rate = rows.field(u"taxrate");
        vokString percentage = rows.field(u"taxrate_is_percentage");
        // A tax no longer set up under that name leaves the stored flag in force.
        if (const FuelTaxLine* tax = findTax(taxes, rows.field(u"taxname")))
            percentage = flagText(tax->isPercentage);
        // A row stored at rate 2 is still computed with 2 after the tax was changed to 3.
        double amount = computeFuelTaxAmount(rate.toDouble(), isFlagSet(percentage) ? 1 : 0, totalAmount, totalGallons);
        if (!rows.setField(u"taxrate_is_percentage", percentage) || !rows.setField(u"calculated_taxamount", moneyText(amount)))
            return false;
    }
    return rows.update().ok();
}

bool deleteFuelPurchaseInvoice(vokDatabase* database, const vokString& invoiceNo)
{
    // An empty number would select the rows that have none.
    if (invoiceNo.length() == 0)
        return false;
    DocumentSave unit(database);
    if (!unit.begin())
        return false;
    ScopedRecordset invoice(database);
    ScopedRecordset taxes(database);
    // Both tables are opened and emptied before either is updated.
    if (!openInvoiceRows(invoice, u"fuel_purchases", invoiceNo) || !deleteEveryRow(invoice)
        || !openInvoiceRows(taxes, u"fuel_purchases_taxes", invoiceNo) || !deleteEveryRow(taxes))
        return false;
    // The commit is reached only when both updates succeeded.
    return taxes.update() && invoice.update() && unit.commit();
}
