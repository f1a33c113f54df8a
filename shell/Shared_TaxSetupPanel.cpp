#include "shell/Shared_TaxSetupPanel.h"

#include "common/DatabaseErrorText.h"
#include "common/IdentityKeys.h"
#include "framework/Event.h"
#include "framework/PlainDecimal.h"
#include "framework/vokApplication.h"
#include "shell/Shared_TaxItem.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr char16_t kTaxCodesTable[] = u"taxcodes";
constexpr char16_t kKeyField[] = u"identitysalestaxno";
constexpr char16_t kNameField[] = u"taxname";
constexpr char16_t kRateField[] = u"taxpercent";

// A drawn key: a whole number above 0, of at most the 15 digits a counter holds.
bool isPositiveNumber(const vokString& text)
{
    long long value = 0;
    return readPlainWholeNumber(text, { 1, 999'999'999'999'999, 0 }, value) && value > 0;
}

}

Shared_TaxSetupPanel::Shared_TaxSetupPanel()
{
    setUpButton(m_addButton, this, u"LBL_Add_Tax_Code", kAddCommand, u"\\button_add.gif");
    setUpButton(m_editButton, this, u"LBL_Edit_Tax_Code", kEditCommand, u"\\button_edit.gif");
    setInsets(0, 0, 0, 0);
    for (int width : { 10, 130, kFillSize, 130, 10 })
        addColumn(width);
    for (int height : { kFillSize, 10, 30, 10 })
        addRow(height);
    add(&m_grid, 0, 0, 5, 1, 0);
    add(&m_addButton, 0, 2, 2, 1, 0);
    add(&m_editButton, 3, 2, 2, 1, 0);
    m_grid.addColumn(kNameField, u"Tax Code\nName", 4, 0, 0, 1, vokString(), 0, 0, vokColor::white(), vokColor::black(), 1,
        0, 0, 0, 0, vokString(), vokString(), 50);
    m_grid.addColumn(kRateField, u"Rate", 2, 0, 0, 1, vokString(), 0, 0, vokColor::white(), vokColor::black(), 1, 0, 0, 0,
        0, vokString(), vokString(), 10);
    openGrid();
    m_grid.setTitle(u"LBL_Tax_Codes");
    m_grid.setMouseHandler(this);
}

Shared_TaxSetupPanel::~Shared_TaxSetupPanel() = default;

// The active codes as the database holds them; a reopen after a failed write drops what the
// write left in the grid.
void Shared_TaxSetupPanel::openGrid()
{
    m_grid.clearFilters();
    m_grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    m_grid.openTable(kTaxCodesTable, 1);
}

void Shared_TaxSetupPanel::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kAddCommand:
        addTaxCode();
        return;
    case kEditCommand:
        editTaxCode();
        return;
    default:
        return;
    }
}

void Shared_TaxSetupPanel::mouseClicked(MouseEvent& event)
{
    if (event.clickCount > 1)
        editTaxCode();
}

void Shared_TaxSetupPanel::addTaxCode()
{
    vokString name;
    vokString rate;
    vokString key;
    for (;;) {
        Shared_TaxItem editor;
        if (editor.run(getWindow(), name, rate) != 1)
            return;
        // A retry after a failed write keeps the number it was given.
        if (key.length() == 0) {
            vokString number;
            if (getNextIdentityKey(theApplication.getDatabase(), u"IDENTITYSALESTAXNO", number) == 1 && isPositiveNumber(number))
                key = number;
        }
        bool written = key.length() > 0 && m_grid.isBound() && m_grid.addRow() == 1 && m_grid.setCurrentRowValue(kKeyField, key) == 1
            && m_grid.setCurrentRowValue(kNameField, name) == 1 && m_grid.setCurrentRowValue(kRateField, rate) == 1
            && m_grid.saveChanges() == 1;
        if (written)
            return;
        // The editor comes back with what was typed.
        showWarning(failureText(u"Unable to add a new tax code", databaseError()), u"Database Error", 0);
        openGrid();
    }
}

void Shared_TaxSetupPanel::editTaxCode()
{
    vokString key;
    vokString storedName;
    vokString storedRate;
    if (m_grid.getCurrentRowValue(kNameField, storedName) != 1 || m_grid.getCurrentRowValue(kRateField, storedRate) != 1
        || m_grid.getCurrentRowValue(kKeyField, key) != 1)
        return;
    vokString name = storedName;
    vokString rate = storedRate;
    for (;;) {
        Shared_TaxItem editor;
        if (editor.run(getWindow(), name, rate) != 1)
            return;
        if (name.toUtf8() == storedName.toUtf8() && rate.toUtf8() == storedRate.toUtf8())
            return;
        bool changed = m_grid.setCurrentRowValue(kNameField, name) == 1 && m_grid.setCurrentRowValue(kRateField, rate) == 1;
        if (changed && saveChanges() == 1)
            return;
        if (!changed)
            showWarning(failureText(u"Error saving changes", databaseError()), u"Fatal Error", 0);
        // The grid shows the stored code again, and the editor comes back with the typed texts.
        openGrid();
        if (m_grid.findRow(kKeyField, key, 1) != 1 || m_grid.getCurrentRowValue(kNameField, storedName) != 1
            || m_grid.getCurrentRowValue(kRateField, storedRate) != 1)
            return;
    }
}

int Shared_TaxSetupPanel::saveChanges()
{
    if (!m_grid.isModified())
        return 1;
    if (m_grid.isBound() && m_grid.saveChanges() == 1)
        return 1;
    showWarning(failureText(u"Error saving changes", databaseError()), u"Fatal Error", 0);
    return 0;
}

vokString Shared_TaxSetupPanel::getSelectedTaxCodeId()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) == 1) {
        vokString key;
        if (m_grid.getCurrentRowValue(kKeyField, key) == 1)
            m_lastSelectedKey = key;
    }
    return m_lastSelectedKey;
}
