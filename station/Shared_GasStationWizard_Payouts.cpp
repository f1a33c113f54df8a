#include "station/Shared_GasStationWizard_Payouts.h"

#include "common/FieldCheck.h"
#include "common/SUPPLIERINFO.h"
#include "common/Shared_ChoiceList.h"
#include "common/SupplierLoader.h"
#include "framework/vokApplication.h"
#include "inventory/Shared_VendorSetup.h"
#include "station/DayClosingEntries.h"
#include "station/StationInternal.h"

namespace {

constexpr int kAddCommand = 1;
constexpr int kDeleteCommand = 2;
constexpr int kRightAligned = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kChoiceColumn = 2;
// The width of the description column.
constexpr int kDescriptionWidth = 50;
}

Shared_GasStationWizard_Payouts::Shared_GasStationWizard_Payouts()
    : DayClosingPanel(u"paidouts", u"MONEY OUT")
{
    int formRow = theApplication.getRowHeight();
    for (int width : { 120, 130, 100, 110, kFillSize })
        addColumn(width);
    for (int height : { 28, 5, formRow, formRow, formRow, formRow, 10, formRow, formRow, formRow, kFillSize, 5, formRow })
        addRow(height);

    add(&m_title, 0, 0, 5, 1, 0);
    setUpCaption(m_vendorCaption, u"Vendor:", kRightAligned);
    add(&m_vendorCaption, 0, 2, 1, 1, 0);
    m_vendorField.setListHandler(this);
    m_vendorField.setPlusVisible(1);
    add(&m_vendorField, 1, 2, 2, 1, 0);
    add(&m_dateLabel, 3, 2, 2, 1, 0);
    setUpCaption(m_descriptionCaption, u"Description:", kRightAligned);
    add(&m_descriptionCaption, 0, 3, 1, 1, 0);
    add(&m_descriptionField, 1, 3, 1, 1, 0);
    setUpCaption(m_amountCaption, u"Amount:", kRightAligned);
    add(&m_amountCaption, 0, 4, 1, 1, 0);
    add(&m_amountField, 1, 4, 1, 1, 0);
    setUpButton(m_addButton, u"^ Add Payment", kAddCommand, u"\\button_add.gif", this);
    add(&m_addButton, 1, 5, 1, 1, 0);

    m_list.setTitle(u"PAYMENTS");
    addGridColumn(m_list, u"identityvendorno", u"Vendor", 150, kCentred, 0, kChoiceColumn, 10);
    addGridColumn(m_list, u"description", u"Description", 200, kCentred, 0, kTextColumn, 50);
    addGridColumn(m_list, u"amount", u"Amount", 100, kCentred, 0, kTextColumn, 15);
    add(&m_list, 0, 7, 5, 4, 0);
    setUpButton(m_deleteButton, u"Delete Payment", kDeleteCommand, u"\\button_delete.gif", this);
    add(&m_deleteButton, 0, 12, 2, 1, 0);
}

Shared_GasStationWizard_Payouts::~Shared_GasStationWizard_Payouts() = default;

void Shared_GasStationWizard_Payouts::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kAddCommand)
        addPayment();
    else if (event.sourceId == kDeleteCommand)
        deletePayment();
}

void Shared_GasStationWizard_Payouts::plusButtonPressed(vokComponent* source)
{
    if (source != &m_vendorField)
        return;
    // The vendors setup, where a missing vendor can be added before it is chosen.
    Shared_VendorSetup setup(1);
    (void)setup.showModal(getWindow());
    vokString key;
    setup.getSelectedKey(key);
    SUPPLIERINFO supplier;
    if (key.length() > 0 && loadSupplier(key, supplier) == 1)
        m_vendorField.setValue(supplier.name, key);
}

void Shared_GasStationWizard_Payouts::listNotification(vokComponent*)
{
}

void Shared_GasStationWizard_Payouts::lookupButtonPressed(vokComponent* source)
{
    if (source != &m_vendorField)
        return;
    Shared_ChoiceList chooser;
    SUPPLIERINFO supplier;
    if (chooser.chooseSupplier(getWindow(), supplier))
        m_vendorField.setValue(supplier.name, supplier.supplierNumber);
}

void Shared_GasStationWizard_Payouts::clear()
{
    m_descriptionField.setText(vokString());
    m_amountField.setText(vokString());
}

void Shared_GasStationWizard_Payouts::openList()
{
    // The vendors' names are read with every load, so that a vendor added since shows by name.
    (void)m_list.setColumnLookup(u"identityvendorno", u"suppliers", u"identitysupplierno", u"suppliername", 1);
    DayClosingPanel::openList();
}

void Shared_GasStationWizard_Payouts::addPayment()
{
    vokString vendorName;
    vokString vendorNumber;
    (void)m_vendorField.getValue(vendorName, vendorNumber);
    vokString amount = m_amountField.getText();
    // Empty and too small amounts have their own message below; a text that is no amount of
    // money at all (a sign, letters, three decimals) is refused by name first.
    FieldFailure failure;
    if (vendorNumber.length() != 0 && !checkField(FieldRule(u"Amount", FieldKind::Money), amount, failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    if (vendorNumber.length() != 0
        && !checkTextFits(u"Description", m_descriptionField.getText(), kDescriptionWidth, failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    switch (checkPaidout(vendorNumber, amount)) {
    case PaidoutProblem::NoVendor:
        showError(u"A vendor must be selected first!", u"Please select a vendor", 0);
        return;
    case PaidoutProblem::NoAmount:
        showError(u"An amount must be entered first!", u"Please enter an amount", 0);
        return;
    case PaidoutProblem::None:
        break;
    }
    CellValues values = { { u"sdate", m_date }, { u"identityvendorno", vendorNumber },
        { u"description", m_descriptionField.getText() }, { u"amount", amount } };
    if (!m_list.addRow() || !writeCurrentRow(m_list, values)) {
        showWriteError(u"Error saving the payment.");
        return;
    }
    clear();
}

void Shared_GasStationWizard_Payouts::deletePayment()
{
    deleteCurrentRow(u"Error deleting the payment.");
}
