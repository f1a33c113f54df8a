/*
 * Configures the generic setup list for the fuel_tax table. Constant tables describe the grid and
 * the form, and editTax is the function the description names for editing one row.
 */
#include "station/App_FuelTaxes.h"

#include "station/App_FuelTax.h"
#include "station/StationInternal.h"

namespace {

constexpr int kLeftAligned = 0;
constexpr int kRightAligned = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kCheckColumn = 4;
constexpr int kRateDecimals = 6;

// Turns the row's cells into typed values, runs the editor on them and replaces run.cells as a
// whole. A cancelled editor returns false before that, so the cells stay as they were.
bool editTax(SetupFormRun& run)
{
    vokString name = cellText(run.cells, u"taxName");
    double rate = cellText(run.cells, u"taxRate").toDouble();
    int isPercentage = isFlagSet(cellText(run.cells, u"taxrate_is_percentage")) ? 1 : 0;
    App_FuelTax editor;
    int accepted = run.isNew ? editor.runNew(&run.list, name, rate, isPercentage)
                             : editor.runEdit(&run.list, name, rate, isPercentage);
    if (!accepted)
        return false;
    // The three names here are those of kFormColumns, and must change together with them.
    run.cells = { { u"taxName", name }, { u"taxRate", vokString(rate, kRateDecimals) },
        { u"taxrate_is_percentage", flagText(isPercentage) } };
    return true;
}

constexpr StationGridColumn kColumns[] = {
    { u"taxname", u"Tax\nName", 2, kLeftAligned, kTextColumn, 30 },
    { u"taxrate", u"Tax\nRate", 1, kRightAligned, kTextColumn, 15 },
    { u"taxrate_is_percentage", u"Tax Rate\nIs Percentage", 1, kCentred, kCheckColumn, 1 },
};
constexpr const char16_t* kFormColumns[] = { u"taxName", u"taxRate", u"taxrate_is_percentage" };

constexpr SetupListDescription kFuelTaxes {
    .dialog = { u"LBL_Fuel_Tax_Setup", 600, 500, u"fuel_tax", u"LBL_Taxes_Setup", kColumns },
    .form = { editTax, u"taxName", kFormColumns },
};

}

App_FuelTaxes::App_FuelTaxes()
    : StationSetupList(kFuelTaxes)
{
}
