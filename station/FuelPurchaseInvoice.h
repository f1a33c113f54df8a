#pragma once

// A fuel delivery invoice (table fuel_purchases, one row per invoice) and the station's fuel
// taxes applied to it (table fuel_purchases_taxes, one row per tax and invoice). Typed figures
// are stored as typed; amounts and taxes are computed here and written with two decimals.

#include "framework/vokString.h"

#include <array>
#include <vector>

class vokDatabase;

// The four grades of an invoice, in the order Regular, Plus, Super, Diesel.
constexpr int kPurchaseGradeCount = 4;

struct FuelPurchaseGrade {
    vokString grossGallons;
    vokString netGallons;
    vokString costPerGallon;
};

struct FuelPurchaseInvoice {
    vokString invoiceDate; // sdate
    vokString invoiceNo; // identityinvoiceno
    vokString supplierNo; // identitysupplierno
    vokString supplierInvoiceNo; // supplier_invoiceno
    std::array<FuelPurchaseGrade, kPurchaseGradeCount> grades;
};

// Each grade's net gallons times its cost per gallon, unrounded; their sum; the net gallons'
// sum. Gross gallons enter nothing.
struct FuelPurchaseAmounts {
    std::array<double, kPurchaseGradeCount> amounts {};
    double totalAmount { 0.0 };
    double totalGallons { 0.0 };
};

// One row of fuel_tax.
struct FuelTaxLine {
    vokString name;
    vokString rate;
    int isPercentage { 0 };
};

FuelPurchaseAmounts computeFuelPurchaseAmounts(const FuelPurchaseInvoice& invoice);

// A percentage tax takes its rate in percent of the amount, a per-gallon tax its rate per gallon.
double computeFuelTaxAmount(double rate, int isPercentage, double totalAmount, double totalGallons);

// Every fuel_tax row in the order the database delivers them; false when it cannot be read.
bool readFuelTaxes(vokDatabase* database, std::vector<FuelTaxLine>& taxes);

// The invoice of that number; false when it cannot be read or there is none.
bool readFuelPurchaseInvoice(vokDatabase* database, const vokString& invoiceNo, FuelPurchaseInvoice& invoice);

// Writes the invoice's row, added when the number has none: the typed figures, the amounts,
// empty propane figures and the employee number of the user saving it.
bool writeFuelPurchaseInvoice(vokDatabase* database, const FuelPurchaseInvoice& invoice,
    const vokString& employeeNumber);

// Applies the station's taxes to an invoice. An invoice without tax rows gets one per fuel_tax
// row at the tax's present rate, in the order of fuel_tax. Stored tax rows keep their names,
// rates and dates, each takes the present percentage flag of the tax of its name, and their
// amounts are computed again. Nothing is written while fuel_tax is empty. False on failure.
bool writeInvoiceTaxes(
    vokDatabase* database, const vokString& date, const vokString& invoiceNo, double totalAmount, double totalGallons);

// Removes the invoice's row and its tax rows as one unit (see DocumentSave).
bool deleteFuelPurchaseInvoice(vokDatabase* database, const vokString& invoiceNo);
