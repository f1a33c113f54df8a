#include "station/App_FuelTaxes.h"

#include "framework/vokTablePanel.h"
#include "station/App_FuelTax.h"
#include "station/StationInternal.h"

namespace {

constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kAddCommand = 3;
constexpr int kModifyCommand = 4;
constexpr int kLeftAligned = 0;
constexpr int kRightAligned = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kCheckColumn = 4;
constexpr int kRateDecimals = 6;

CellValues taxCells(const vokString& name, double rate, int isPercentage)
{
    return { { u"taxName", name }, { u"taxRate", vokString(rate, kRateDecimals) },
        { u"taxrate_is_percentage", flagText(isPercentage) } };
}

}

App_FuelTaxes::App_FuelTaxes()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Fuel_Tax_Setup");
}

App_FuelTaxes::~App_FuelTaxes() = default;

void App_FuelTaxes::buildUI(WindowEvent&)
{
    setSize(600, 500);
    setTitle(u"LBL_Fuel_Tax_Setup");
    setCentered(1);

    layOutSetupList(*getContentPane(), m_grid, m_addButton, m_modifyButton, m_okButton, m_cancelButton, this);

    m_grid.setTitle(u"LBL_Taxes_Setup");
    addGridColumn(m_grid, u"taxname", u"Tax\nName", 2, kLeftAligned, 0, kTextColumn, 30);
    addGridColumn(m_grid, u"taxrate", u"Tax\nRate", 1, kRightAligned, 0, kTextColumn, 15);
    addGridColumn(m_grid, u"taxrate_is_percentage", u"Tax Rate\nIs Percentage", 1, kCentred, 0, kCheckColumn, 1);
    m_grid.setMouseHandler(this);
    (void)m_grid.openTable(u"fuel_tax", 1);
}

void App_FuelTaxes::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        (void)saveListAndClose();
        break;
    case kCancelCommand:
        (void)closeWindow();
        break;
    case kAddCommand:
        addTax();
        break;
    case kModifyCommand:
        modifyTax();
        break;
    default:
        break;
    }
}

void App_FuelTaxes::mouseClicked(MouseEvent& event)
{
    if (event.clickCount > 1)
        modifyTax();
}

void App_FuelTaxes::addTax()
{
    vokString name;
    double rate = 0.0;
    int isPercentage = 0;
    App_FuelTax editor;
    if (!editor.runNew(this, name, rate, isPercentage) || !m_grid.addRow())
        return;
    if (!setCurrentRowValues(*this, m_grid, taxCells(name, rate, isPercentage)))
        (void)m_grid.deleteCurrentRow();
}

void App_FuelTaxes::modifyTax()
{
    vokString name;
    if (!m_grid.getCurrentRowValue(u"taxName", name))
        return;
    vokString rateText;
    vokString percentage;
    (void)m_grid.getCurrentRowValue(u"taxRate", rateText);
    (void)m_grid.getCurrentRowValue(u"taxrate_is_percentage", percentage);
    double rate = rateText.toDouble();
    int isPercentage = isFlagSet(percentage) ? 1 : 0;
    App_FuelTax editor;
    if (!editor.runEdit(this, name, rate, isPercentage))
        return;
    (void)setCurrentRowValues(*this, m_grid, taxCells(name, rate, isPercentage));
}

int App_FuelTaxes::saveListAndClose()
{
    return saveGridAndClose(*this, m_grid, m_result);
}
