/*
 * Lets the user pick one database row and hands back its key or its loaded record. The caller
 * first collects title, table, key column, result columns and fixed conditions in the members, and
 * run copies them into a fresh search dialog, so the same chooser can run again without doubling
 * its columns. The typed choosers go another way: they show a dialog that configures itself, take
 * over just the title, and all but the invoice chooser pass the chosen key to a loader.
 */
#include "common/Shared_ChoiceList.h"

#include "common/CUSTOMERINFO.h"
#include "common/CustomerLoader.h"
#include "common/EMPLOYEEINFO.h"
#include "common/EmployeeLoader.h"
#include "common/INVENTORYINFO.h"
#include "common/ItemLookup.h"
#include "common/SUPPLIERINFO.h"
#include "common/Shared_CustomerSearchDialog.h"
#include "common/Shared_EmployeeSearchDialog.h"
#include "common/Shared_InvoiceSearchDialog.h"
#include "common/Shared_ProductSearchDialog.h"
#include "common/Shared_SupplierSearchDialog.h"
#include "common/SupplierLoader.h"

namespace {

// The column kind that takes a lookup; run passes over a lookup stored on a column of another
// kind.
constexpr int kChoiceListKind = 2;

// Runs a configured search dialog over the parent, under the chooser's title when it has one,
// and gives the chosen key.
bool chosenKey(Shared_SearchDialog& dialog, const vokString& title, vokWindow* parent, vokString& key)
{
    // An empty title keeps the one the dialog's own constructor set, such as "Please select a
    // Customer".
    if (title.length() > 0)
        dialog.setTitle(title);
    dialog.showModal(parent);
    vokString display;
    // getSelection gives key and display text together; the display text is dropped here.
    return dialog.getSelection(key, display);
}

}

Shared_ChoiceList::ChooseGridColumn::~ChooseGridColumn() = default;

Shared_ChoiceList::ChooseFilterColumn::~ChooseFilterColumn() = default;

Shared_ChoiceList::Shared_ChoiceList() = default;

Shared_ChoiceList::~Shared_ChoiceList() = default;

void Shared_ChoiceList::addGridColumn(vokString columnName, vokString caption, int width, int kind)
{
    ChooseGridColumn column;
    column.columnName = columnName;
    column.caption = caption;
    column.width = width;
    column.kind = kind;
    m_gridColumns.push_back(column);
}

// Call this after addGridColumn for the same name, because the search covers the columns added so
// far. A repeated call overwrites the lookup of that same first match.
void Shared_ChoiceList::setGridColumnLookup(vokString columnName, vokString lookupTable, vokString lookupKeyColumn,
    vokString lookupDisplayColumn, int lookupOption)
{
    for (ChooseGridColumn& column : m_gridColumns) {
        if (column.columnName.compare(columnName) != 0)
            continue;
        column.lookupTable = lookupTable;
        column.lookupKeyColumn = lookupKeyColumn;
        column.lookupDisplayColumn = lookupDisplayColumn;
        column.lookupOption = lookupOption;
        column.hasLookup = 1;
        return;
    }
}

void Shared_ChoiceList::addFilterColumn(vokString columnName, vokString comparisonOperator, vokString value,
    int compareAsNumber)
{
    ChooseFilterColumn filter;
    filter.columnName = columnName;
    filter.comparisonOperator = comparisonOperator;
    filter.value = value;
    filter.compareAsNumber = compareAsNumber;
    m_filterColumns.push_back(filter);
}

int Shared_ChoiceList::run(vokWindow* parent)
{
    // Cleared first, so that a run without a choice does not leave isChosen reporting an earlier
    // one.
    m_chosen = 0;
    Shared_SearchDialog dialog;
    dialog.setTitle(m_title);
    dialog.setTableName(m_tableName);
    for (const ChooseGridColumn& column : m_gridColumns) {
        dialog.addResultColumn(column.columnName, column.caption, column.width, column.kind);
        // Each result column also serves as a search filter, under the same caption.
        dialog.addFilterColumn(column.columnName, column.caption);
        if (column.kind == kChoiceListKind && column.hasLookup)
            dialog.setResultColumnLookup(column.columnName, column.lookupTable, column.lookupKeyColumn,
                column.lookupDisplayColumn, column.lookupOption);
    }
    for (const ChooseFilterColumn& filter : m_filterColumns)
        dialog.addFixedCondition({ filter.columnName, filter.comparisonOperator, filter.value, filter.compareAsNumber });
    // The key column doubles as the display column, since run does not use the display text.
    dialog.setKeyAndDisplayColumns(m_keyColumn, m_keyColumn);
    dialog.showModal(parent);
    vokString display;
    if (!dialog.getSelection(m_chosenKey, display))
        return 0;
    m_chosen = 1;
    return 1;
}

int Shared_ChoiceList::choose(vokWindow* parent, vokString& key)
{
    if (run(parent) != 1)
        return 0;
    // Copied after a successful run, which keeps the caller's text intact when nothing was chosen.
    key = m_chosenKey;
    return 1;
}

int Shared_ChoiceList::chooseCustomer(vokWindow* parent, CUSTOMERINFO& customer)
{
    Shared_CustomerSearchDialog dialog;
    vokString key;
    // The && stops before the load when no row was chosen, so the loader is not called without a
    // key. A load that does not return 1 also gives 0, even though the user did choose.
    return chosenKey(dialog, m_title, parent, key) && loadCustomer(key, &customer) == 1 ? 1 : 0;
}

int Shared_ChoiceList::chooseEmployee(vokWindow* parent, EMPLOYEEINFO& employee)
{
    Shared_EmployeeSearchDialog dialog;
    vokString key;
    return chosenKey(dialog, m_title, parent, key) && loadEmployee(key, &employee) == 1 ? 1 : 0;
}

int Shared_ChoiceList::chooseProduct(vokWindow* parent, INVENTORYINFO& product)
{
    Shared_ProductSearchDialog dialog;
    vokString key;
    return chosenKey(dialog, m_title, parent, key) && loadInventoryItem(key, product) == 1 ? 1 : 0;
}

int Shared_ChoiceList::chooseSupplier(vokWindow* parent, SUPPLIERINFO& supplier)
{
    Shared_SupplierSearchDialog dialog;
    vokString key;
    return chosenKey(dialog, m_title, parent, key) && loadSupplier(key, supplier) == 1 ? 1 : 0;
}

int Shared_ChoiceList::chooseInvoice(vokWindow* parent, vokString& invoiceNumber)
{
    Shared_InvoiceSearchDialog dialog;
    vokString key;
    if (!chosenKey(dialog, m_title, parent, key))
        return 0;
    invoiceNumber = key;
    return 1;
}
