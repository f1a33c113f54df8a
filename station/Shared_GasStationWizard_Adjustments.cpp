#include "station/Shared_GasStationWizard_Adjustments.h"

#include "common/INVENTORYINFO.h"
#include "common/ItemLookup.h"
#include "common/Shared_ChoiceList.h"
#include "framework/MoneyText.h"
#include "framework/vokApplication.h"
#include "inventory/Shared_InventorySetup.h"
#include "station/DayClosingEntries.h"
#include "station/StationInternal.h"

namespace {

constexpr int kAddCommand = 1;
constexpr int kDeleteCommand = 2;
constexpr int kRightAligned = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kChoiceColumn = 2;

}

Shared_GasStationWizard_Adjustments::Shared_GasStationWizard_Adjustments()
    : DayClosingPanel(u"price_adjustments", u"SALES ADJUSTMENTS")
{
    int formRow = theApplication.getRowHeight();
    for (int width : { 100, 100, 110, 140, 110, 110, kFillSize })
        addColumn(width);
    for (int height : { 28, 5, formRow, 10, formRow, formRow, formRow, formRow, formRow, 10, kFillSize, 5, formRow })
        addRow(height);

    add(&m_title, 0, 0, 7, 1, 0);
    setUpCaption(m_itemCaption, u"Item:", kRightAligned);
    add(&m_itemCaption, 0, 2, 2, 1, 0);
    m_itemField.setListHandler(this);
    m_itemField.setPlusVisible(1);
    add(&m_itemField, 2, 2, 3, 1, 0);
    add(&m_dateLabel, 5, 2, 2, 1, 0);

    struct Entry {
        vokLabel* caption;
        const char16_t* text;
        vokTextField* field;
        int column;
        int row;
    };
    const Entry entries[] = {
        { &m_soldUnitsCaption, u"Sold Units:", &m_soldUnitsField, 0, 4 },
        { &m_unitsPerPackageCaption, u"Units Per Package:", &m_unitsPerPackageField, 0, 5 },
        { &m_packageCountCaption, u"Package Count:", &m_packageCountField, 0, 6 },
        { &m_unitPriceCaption, u"Price Per Unit:", &m_unitPriceField, 3, 4 },
        { &m_packagePriceCaption, u"Price Per Package:", &m_packagePriceField, 3, 5 },
        { &m_adjustmentAmountCaption, u"Adjustment Amount:", &m_adjustmentAmountField, 3, 6 },
    };
    for (const Entry& entry : entries) {
        setUpCaption(*entry.caption, entry.text, kRightAligned);
        add(entry.caption, entry.column, entry.row, 2, 1, 0);
        add(entry.field, entry.column + 2, entry.row, 1, 1, 0);
    }
    setUpComputedCaption(m_packageCountCaption);
    setUpComputedCaption(m_adjustmentAmountCaption);
    m_packageCountField.setEnabled(0);
    m_adjustmentAmountField.setEnabled(0);
    for (vokTextField* field : { &m_soldUnitsField, &m_unitsPerPackageField, &m_unitPriceField, &m_packagePriceField })
        field->setDataChangeHandler(this);
    setUpButton(m_addButton, u"^ Add", kAddCommand, u"\\button_add.gif", this);
    add(&m_addButton, 5, 8, 1, 1, 0);

    m_list.setTitle(u"Price Adjustments");
    addGridColumn(m_list, u"identityitemno", u"Item", 150, kCentred, 0, kChoiceColumn, 10);
    addGridColumn(m_list, u"soldunits", u"Sold\nQuantity", 100, kCentred, 0, kTextColumn, 15);
    addGridColumn(m_list, u"unitprice", u"Unit Price", 100, kCentred, 0, kTextColumn, 15);
    addGridColumn(m_list, u"unitsperpackage", u"Quantity Per\nPackage", 100, kCentred, 0, kTextColumn, 15);
    addGridColumn(m_list, u"packageprice", u"Package\nPrice", 100, kCentred, 0, kTextColumn, 15);
    add(&m_list, 0, 10, 7, 1, 0);
    setUpButton(m_deleteButton, u"Delete Item", kDeleteCommand, u"\\button_delete.gif", this);
    add(&m_deleteButton, 0, 12, 2, 1, 0);
}

Shared_GasStationWizard_Adjustments::~Shared_GasStationWizard_Adjustments() = default;

void Shared_GasStationWizard_Adjustments::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kAddCommand)
        addAdjustment();
    else if (event.sourceId == kDeleteCommand)
        deleteAdjustment();
}

void Shared_GasStationWizard_Adjustments::dataChanged(ChangeEvent& event)
{
    int source = event.sourceId;
    if (source != m_soldUnitsField.getId() && source != m_unitsPerPackageField.getId()
        && source != m_unitPriceField.getId() && source != m_packagePriceField.getId())
        return;
    PackageAdjustment adjustment = computePackageAdjustment(m_soldUnitsField.getText(),
        m_unitsPerPackageField.getText(), m_unitPriceField.getText(), m_packagePriceField.getText());
    if (!adjustment.computed)
        return;
    m_packageCountField.setText(vokString(adjustment.packages));
    m_adjustmentAmountField.setText(moneyText(adjustment.amount));
}

void Shared_GasStationWizard_Adjustments::plusButtonPressed(vokComponent* source)
{
    if (source != &m_itemField)
        return;
    // The products setup, where a missing product can be added before it is chosen.
    Shared_InventorySetup setup(1);
    (void)setup.showModal(getWindow());
    vokString key;
    setup.getSelectedKey(key);
    INVENTORYINFO item;
    if (key.length() > 0 && loadInventoryItem(key, item) == 1)
        takeItem(item);
}

void Shared_GasStationWizard_Adjustments::listNotification(vokComponent*)
{
}

void Shared_GasStationWizard_Adjustments::lookupButtonPressed(vokComponent* source)
{
    if (source != &m_itemField)
        return;
    Shared_ChoiceList chooser;
    INVENTORYINFO item;
    if (chooser.chooseProduct(getWindow(), item))
        takeItem(item);
}

void Shared_GasStationWizard_Adjustments::takeItem(const INVENTORYINFO& item)
{
    m_itemField.setValue(item.itemName, item.itemNumber);
    m_unitPriceField.setText(item.unitPrice);
}

void Shared_GasStationWizard_Adjustments::clear()
{
    // A shown field reports every new text as a change: the units per package go first, so
    // that no figure is computed from a half-emptied form.
    for (vokTextField* field : { &m_unitsPerPackageField, &m_soldUnitsField, &m_unitPriceField, &m_packagePriceField })
        field->setText(vokString());
}

void Shared_GasStationWizard_Adjustments::openList()
{
    // The items' names are read with every load, so that an item added since shows by name.
    (void)m_list.setColumnLookup(u"identityitemno", u"inventory", u"identityitemno", u"itemdescription", 1);
    DayClosingPanel::openList();
}

void Shared_GasStationWizard_Adjustments::addAdjustment()
{
    vokString itemName;
    vokString itemNumber;
    (void)m_itemField.getValue(itemName, itemNumber);
    vokString soldUnits = m_soldUnitsField.getText();
    vokString unitsPerPackage = m_unitsPerPackageField.getText();
    switch (checkPriceAdjustment(itemNumber, soldUnits, unitsPerPackage)) {
    case AdjustmentProblem::NoItem:
        showError(u"An item must be selected first!", u"Please select an item", 0);
        return;
    case AdjustmentProblem::NoSoldUnits:
        showError(u"Please enter the number of sold units!", u"Please enter a quantity", 0);
        return;
    case AdjustmentProblem::NoUnitsPerPackage:
        showError(u"Please enter the number of units in a package, 1 or more!", u"Please enter a quantity", 0);
        return;
    case AdjustmentProblem::None:
        break;
    }
    CellValues values = { { u"sdate", m_date }, { u"identityemployeeno", theApplication.getEmployeeNumber() },
        { u"identityitemno", itemNumber }, { u"soldunits", soldUnits }, { u"unitprice", m_unitPriceField.getText() },
        { u"unitsperpackage", unitsPerPackage }, { u"packageprice", m_packagePriceField.getText() } };
    if (!m_list.addRow() || !writeCurrentRow(m_list, values)) {
        showWriteError(u"Error saving the price adjustment.");
        return;
    }
    clear();
}

void Shared_GasStationWizard_Adjustments::deleteAdjustment()
{
    deleteCurrentRow(u"Error deleting the price adjustment.");
}
