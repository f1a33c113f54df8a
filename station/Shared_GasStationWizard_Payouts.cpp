/*
 * Describes the paid-outs form as constant tables and callbacks for DayGroupEditor, which supplies
 * the panel itself. A vendor comes from the chooser or the vendors setup, and paidoutRefusal turns
 * down an entry that lacks a vendor or an amount. The field constants of the class index the
 * tables and the texts given to the callback, so their order must stay in step.
 */
#include "station/Shared_GasStationWizard_Payouts.h"

#include "common/SUPPLIERINFO.h"
#include "common/Shared_ChoiceList.h"
#include "common/SupplierLoader.h"
#include "inventory/Shared_VendorSetup.h"
#include "station/DayClosingEntries.h"
#include "station/StationInternal.h"

namespace {

using Payouts = Shared_GasStationWizard_Payouts;

constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kChoiceColumn = 2;
// The width of the description column.
constexpr int kDescriptionWidth = 50;

bool pickVendor(vokWindow* parent, DayGroupChoice& choice)
{
    Shared_ChoiceList chooser;
    SUPPLIERINFO supplier;
    if (!chooser.chooseSupplier(parent, supplier))
        return false;
    // A vendor brings no price, so the third value is empty; kVendor matches this with -1 where a
    // price field would be named.
    choice = { supplier.name, supplier.supplierNumber, vokString() };
    return true;
}

// The vendors setup, where a missing vendor can be added before it is chosen.
bool pickVendorInSetup(vokWindow* parent, DayGroupChoice& choice)
{
    vokString key = keyChosenInSetup<Shared_VendorSetup>(parent);
    SUPPLIERINFO supplier;
    // Both an empty key and a key that does not load as a supplier count as no choice, and leave
    // the caller's value unchanged.
    if (key.length() == 0 || loadSupplier(key, supplier) != 1)
        return false;
    choice = { supplier.name, key, vokString() };
    return true;
}

std::optional<DayGroupRefusal> paidoutRefusal(const vokString& vendor, std::span<const vokString> texts)
{
    // The vendor is read from the chooser and the amount from the figure fields. The description
    // is not passed on, so this check does not ask for one.
    switch (checkPaidout(vendor, texts[Payouts::kAmount])) {
    case PaidoutProblem::NoVendor:
        return DayGroupRefusal { u"A vendor must be selected first!", u"Please select a vendor" };
    case PaidoutProblem::NoAmount:
        return DayGroupRefusal { u"An amount must be entered first!", u"Please enter an amount" };
    case PaidoutProblem::None:
        break;
    }
    return std::nullopt;
}

constexpr int kColumnWidths[] = { 120, 130, 100, 110, vokTablePanel::kFillSize };
constexpr int kRowHeights[] = { 28, 5, kFormRowHeight, kFormRowHeight, kFormRowHeight, kFormRowHeight, 10,
    kFormRowHeight, kFormRowHeight, kFormRowHeight, vokTablePanel::kFillSize, 5, kFormRowHeight };

// Description must stay first and Amount second, to match kDescription 0 and kAmount 1.
constexpr DayGroupField kFields[] = {
    { u"Description:", { 0, 3, 1, 1 }, { 1, 3, 1, 1 }, u"description" },
    { u"Amount:", { 0, 4, 1, 1 }, { 1, 4, 1, 1 }, u"amount" },
};

// The amount is checked first.
constexpr DayGroupCheck kChecks[] = {
    { Payouts::kAmount, u"Amount", FieldKind::Money, 0 },
    { Payouts::kDescription, u"Description", std::nullopt, kDescriptionWidth },
};

// The vendor stays for the next payment.
constexpr int kClearOrder[] = { Payouts::kDescription, Payouts::kAmount };

// The description's last value equals kDescriptionWidth, the limit set in kChecks; change the two
// together.
constexpr StationGridColumn kListColumns[] = {
    { u"identityvendorno", u"Vendor", 150, kCentred, kChoiceColumn, 10 },
    { u"description", u"Description", 200, kCentred, kTextColumn, 50 },
    { u"amount", u"Amount", 100, kCentred, kTextColumn, 15 },
};

// The same vendor number has two column names: identityvendorno in paidouts and identitysupplierno
// in suppliers.
constexpr DayGroupChooser kVendor { u"Vendor:", { 0, 2, 1, 1 }, { 1, 2, 2, 1 }, { 3, 2, 2, 1 }, u"identityvendorno",
    u"suppliers", u"identitysupplierno", u"suppliername", pickVendor, pickVendorInSetup, -1 };

// Nothing is computed from this entry, so the figures callback is null. The list covers rows 7 to
// 10, where row 10 is the fill row that gives it the spare height.
constexpr DayGroupDescription kPayouts {
    .panel = { u"paidouts", u"MONEY OUT", kColumnWidths, kRowHeights },
    .chooser = kVendor,
    .entry = { kFields, kChecks, paidoutRefusal, nullptr, kClearOrder, { u"^ Add Payment", { 1, 5, 1, 1 } } },
    .list = { u"PAYMENTS", kListColumns, { 0, 7, 5, 4 }, { u"Delete Payment", { 0, 12, 2, 1 } } },
    .writes = { nullptr, u"Error saving the payment.", u"Error deleting the payment." },
};

}

Shared_GasStationWizard_Payouts::Shared_GasStationWizard_Payouts()
    : DayGroupEditor(kPayouts)
{
}

Shared_GasStationWizard_Payouts::~Shared_GasStationWizard_Payouts() = default;
