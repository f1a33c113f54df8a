/*
 * Describes the price adjustments form as constant tables plus a few callbacks, and hands them to
 * DayGroupEditor, which supplies the panel itself. The callbacks pick an item, refuse an
 * incomplete entry and work out the package figures. The tables place the fields in the layout
 * grid, name the database columns and set the checks and the clearing order. Fields are addressed
 * by index throughout, so the tables, the callbacks and the class's field constants must agree.
 */
#include "station/Shared_GasStationWizard_Adjustments.h"

#include "common/INVENTORYINFO.h"
#include "common/ItemLookup.h"
#include "common/Shared_ChoiceList.h"
#include "framework/MoneyText.h"
#include "inventory/Shared_InventorySetup.h"
#include "station/DayClosingEntries.h"
#include "station/StationInternal.h"

namespace {

using Adjustments = Shared_GasStationWizard_Adjustments;

constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kChoiceColumn = 2;

DayGroupChoice itemChoice(const INVENTORYINFO& item)
{
    return { item.itemName, item.itemNumber, item.unitPrice };
}

bool pickItem(vokWindow* parent, DayGroupChoice& choice)
{
    // A cancelled choice returns before the assignment, so the caller's earlier choice stays as it
    // was.
    Shared_ChoiceList chooser;
    INVENTORYINFO item;
    if (!chooser.chooseProduct(parent, item))
        return false;
    choice = itemChoice(item);
    return true;
}

// The products setup, where a missing product can be added before it is chosen.
bool pickItemInSetup(vokWindow* parent, DayGroupChoice& choice)
{
    vokString key = keyChosenInSetup<Shared_InventorySetup>(parent);
    INVENTORYINFO item;
    // An empty key means nothing was chosen in the setup. A key that does not load as an item is
    // treated the same way, and choice keeps its old value.
    if (key.length() == 0 || loadInventoryItem(key, item) != 1)
        return false;
    choice = itemChoice(item);
    return true;
}

std::optional<DayGroupRefusal> adjustmentRefusal(const vokString& item, std::span<const vokString> texts)
{
    // The texts come in the order of kFields, so they are read through the same index constants.
    // One problem is reported at a time, and None falls through to the empty result that lets the
    // entry pass.
    switch (checkPriceAdjustment(item, texts[Adjustments::kSoldUnits], texts[Adjustments::kUnitsPerPackage])) {
    case AdjustmentProblem::NoItem:
        return DayGroupRefusal { u"An item must be selected first!", u"Please select an item" };
    case AdjustmentProblem::NoSoldUnits:
        return DayGroupRefusal { u"Please enter the number of sold units!", u"Please enter a quantity" };
    case AdjustmentProblem::NoUnitsPerPackage:
        return DayGroupRefusal { u"Please enter the number of units in a package, 1 or more!",
            u"Please enter a quantity" };
    case AdjustmentProblem::None:
        break;
    }
    return std::nullopt;
}

void showPackageFigures(DayGroupEditor& editor)
{
    PackageAdjustment adjustment = computePackageAdjustment(editor.getField(Adjustments::kSoldUnits).getText(),
        editor.getField(Adjustments::kUnitsPerPackage).getText(), editor.getField(Adjustments::kUnitPrice).getText(),
        editor.getField(Adjustments::kPackagePrice).getText());
    // While the inputs do not yet give a result, the two figure fields are left alone, so they
    // keep the figures of the last complete computation.
    if (!adjustment.computed)
        return;
    editor.getField(Adjustments::kPackageCount).setText(vokString(adjustment.packages));
    editor.getField(Adjustments::kAdjustmentAmount).setText(moneyText(adjustment.amount));
}

// Positions below are column, row, columns spanned and rows spanned. The list at { 0, 10, 7, 1 }
// covers all seven columns of row 10, the fill row, so it takes up the spare height. Adding a row
// or column here shifts the positions behind it.
constexpr int kColumnWidths[] = { 100, 100, 110, 140, 110, 110, vokTablePanel::kFillSize };
constexpr int kRowHeights[] = { 28, 5, kFormRowHeight, 10, kFormRowHeight, kFormRowHeight, kFormRowHeight,
    kFormRowHeight, kFormRowHeight, 10, vokTablePanel::kFillSize, 5, kFormRowHeight };

// The position in this array is the field's index: Price Per Unit stands fourth because kUnitPrice
// is 3. Package Count and Adjustment Amount are computed by showPackageFigures and have a null
// instead of a column name.
constexpr DayGroupField kFields[] = {
    { u"Sold Units:", { 0, 4, 2, 1 }, { 2, 4, 1, 1 }, u"soldunits" },
    { u"Units Per Package:", { 0, 5, 2, 1 }, { 2, 5, 1, 1 }, u"unitsperpackage" },
    { u"Package Count:", { 0, 6, 2, 1 }, { 2, 6, 1, 1 }, nullptr },
    { u"Price Per Unit:", { 3, 4, 2, 1 }, { 5, 4, 1, 1 }, u"unitprice" },
    { u"Price Per Package:", { 3, 5, 2, 1 }, { 5, 5, 1, 1 }, u"packageprice" },
    { u"Adjustment Amount:", { 3, 6, 2, 1 }, { 5, 6, 1, 1 }, nullptr },
};

// The two computed figures have no check, since they are not typed input.
constexpr DayGroupCheck kChecks[] = {
    { Adjustments::kSoldUnits, u"Sold Units", FieldKind::WholeNumber, 0 },
    { Adjustments::kUnitsPerPackage, u"Units Per Package", FieldKind::WholeNumber, 0 },
    { Adjustments::kUnitPrice, u"Price Per Unit", FieldKind::Money, 0 },
    { Adjustments::kPackagePrice, u"Price Per Package", FieldKind::Money, 0 },
};

// A shown field reports every new text as a change: the units per package go first, so that no
// figure is computed from a half-emptied form. The figures worked from the entry go last: after
// an add they would otherwise stand beside empty fields as if they were the next entry's.
constexpr int kClearOrder[] = { Adjustments::kUnitsPerPackage, Adjustments::kSoldUnits, Adjustments::kUnitPrice,
    Adjustments::kPackagePrice, Adjustments::kPackageCount, Adjustments::kAdjustmentAmount };

constexpr StationGridColumn kListColumns[] = {
    { u"identityitemno", u"Item", 150, kCentred, kChoiceColumn, 10 },
    { u"soldunits", u"Sold\nQuantity", 100, kCentred, kTextColumn, 15 },
    { u"unitprice", u"Unit Price", 100, kCentred, kTextColumn, 15 },
    { u"unitsperpackage", u"Quantity Per\nPackage", 100, kCentred, kTextColumn, 15 },
    { u"packageprice", u"Package\nPrice", 100, kCentred, kTextColumn, 15 },
};

// The last value names the field that goes with the unit price itemChoice puts into the choice.
// The table's column names must match those in kListColumns, where the item is also
// identityitemno.
constexpr DayGroupChooser kItem { u"Item:", { 0, 2, 2, 1 }, { 2, 2, 3, 1 }, { 5, 2, 2, 1 }, u"identityitemno",
    u"inventory", u"identityitemno", u"itemdescription", pickItem, pickItemInSetup, Adjustments::kUnitPrice };

constexpr DayGroupDescription kAdjustments {
    .panel = { u"price_adjustments", u"SALES ADJUSTMENTS", kColumnWidths, kRowHeights },
    .chooser = kItem,
    .entry = { kFields, kChecks, adjustmentRefusal, showPackageFigures, kClearOrder, { u"^ Add", { 5, 8, 1, 1 } } },
    .list = { u"Price Adjustments", kListColumns, { 0, 10, 7, 1 }, { u"Delete Item", { 0, 12, 2, 1 } } },
    .writes = { u"identityemployeeno", u"Error saving the price adjustment.", u"Error deleting the price adjustment." },
};

}

// The description and the arrays it refers to have static storage, so they outlive every panel
// built from them.
Shared_GasStationWizard_Adjustments::Shared_GasStationWizard_Adjustments()
    : DayGroupEditor(kAdjustments)
{
}

Shared_GasStationWizard_Adjustments::~Shared_GasStationWizard_Adjustments() = default;
