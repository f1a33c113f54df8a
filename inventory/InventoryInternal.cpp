/*
 * Fills the combo boxes and purchase line grids of the inventory screens and turns grid rows back
 * into lines. No state is kept here: the grid itself holds the lines, addressed by column name.
 * setUpPurchaseLineGrid therefore has to run before lines are appended or read, and a column
 * renamed there must be renamed in the append functions and in gridLines too. Lines enter from the
 * product picker or from stored records, and gridLines collects them again.
 */
#include "inventory/InventoryInternal.h"

#include "common/Shared_InvoiceItemEntry.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "inventory/PurchaseDocuments.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"

namespace inventory_internal {

void addGridColumn(vokTable& grid, const vokString& field, const vokString& title, int width, int alignment, int type,
    int visible, int editable)
{
    // The order differs from this function's own: addColumn takes editable before type, and
    // visible only after the colours. All of them are ints, so the compiler would not notice a
    // swap.
    grid.addColumn(field, title, width, alignment, editable, type, vokString(), 0, 0, vokColor::white(),
        vokColor::black(), visible, 0, 0, 0, 0, vokString(), vokString(), 255);
}

vokString flagText(int flag)
{
    return flag ? vokString(u"Y") : vokString(u"N");
}

// The combo box is emptied first, so a refused filter, a failed open and a table without matching
// rows all end the same way, with an empty list and no message.
void fillComboFromTable(vokComboBox& combo, const vokString& table, const vokString& textColumn,
    const vokString& valueColumn, Trim trim, const vokString& filterColumn, const vokString& filterValue)
{
    combo.removeAllItems();
    ScopedRecordset rows(theApplication.getDatabase());
    if (filterColumn.length() > 0 && !rows.addFilter(filterColumn, u"=", filterValue))
        return;
    // Tests for not "N" rather than for "Y", so a flag holding some other text still counts as
    // active. The filters are added before the open, and a failed moveFirst returns here because
    // the loop below reads a row before it moves.
    if (!rows.addFilter(u"isActive", u"<>", u"N") || !rows.open(table) || !rows.moveFirst())
        return;
    do {
        vokString text = rows.field(textColumn);
        if (trim == Trim::Yes)
            text.trim();
        // Only the shown text is trimmed; the value is passed on as the row holds it.
        combo.addItem(text, rows.field(valueColumn), 1);
    } while (rows.moveNext());
}

void setUpPurchaseLineGrid(vokTable& grid, const int (&widths)[4])
{
    addGridColumn(grid, u"sku", u"Sku", widths[0], kCentred);
    addGridColumn(grid, u"description", u"Description", widths[1], kCentred);
    addGridColumn(grid, u"quantity", u"Quantity", widths[2], kCentred);
    addGridColumn(grid, u"price", u"Unit\nPrice", widths[3], kCentred);
    // Hidden columns use their field name as title and a width of 1.
    for (const char16_t* hidden :
        { u"itemno", u"identitysalestaxno", u"taxrate", u"discountpercent", u"location", u"identityemployeeno", u"total" })
        addGridColumn(grid, hidden, hidden, 1, kLeft, kTextColumn, 0);
}

bool appendPickedLine(vokTable& grid, const Shared_InvoiceItemEntry& picker)
{
    if (grid.addRow() != 1)
        return false;
    // The values go to the grid's current row, so this relies on addRow having made the new row
    // the current one.
    grid.setCurrentRowValue(u"itemno", picker.identityitemno);
    grid.setCurrentRowValue(u"description", picker.itemdescription);
    grid.setCurrentRowValue(u"quantity", picker.quantity);
    grid.setCurrentRowValue(u"price", picker.unitprice);
    grid.setCurrentRowValue(u"identitysalestaxno", picker.identitysalestaxno);
    grid.setCurrentRowValue(u"taxrate", picker.taxpercent);
    grid.setCurrentRowValue(u"location", vokString());
    grid.setCurrentRowValue(u"sku", picker.scancode);
    grid.setCurrentRowValue(u"discountpercent", u"0");
    grid.setCurrentRowValue(u"identityemployeeno", theApplication.getEmployeeNumber());
    return true;
}

bool appendStoredLine(vokTable& grid, const PurchaseLine& line)
{
    if (grid.addRow() != 1)
        return false;
    grid.setCurrentRowValue(u"itemno", line.itemNumber);
    grid.setCurrentRowValue(u"description", line.description);
    grid.setCurrentRowValue(u"quantity", line.quantity);
    grid.setCurrentRowValue(u"price", line.price);
    // The tax columns start empty for a stored line, whereas a picked line takes them from the
    // picker.
    grid.setCurrentRowValue(u"identitysalestaxno", vokString());
    grid.setCurrentRowValue(u"taxrate", vokString());
    grid.setCurrentRowValue(u"location", vokString());
    grid.setCurrentRowValue(u"sku", line.sku);
    grid.setCurrentRowValue(u"discountpercent", u"0");
    return true;
}

// Only five columns are carried over. A picked line with a tax rate of 8, taken through here and
// appendStoredLine, comes back with an empty rate and a discount of 0.
std::vector<PurchaseLine> gridLines(vokTable& grid)
{
    std::vector<PurchaseLine> lines;
    int count = grid.getRowCount();
    for (int row = 0; row < count; ++row) {
        // Declared inside the loop, so a cell that yields nothing cannot leave the previous row's
        // text in this line.
        PurchaseLine line;
        grid.getCellValue(row, u"sku", line.sku);
        grid.getCellValue(row, u"description", line.description);
        grid.getCellValue(row, u"quantity", line.quantity);
        grid.getCellValue(row, u"price", line.price);
        grid.getCellValue(row, u"itemno", line.itemNumber);
        lines.push_back(line);
    }
    return lines;
}

void addPickedLine(vokTable& grid, vokWindow* window)
{
    Shared_InvoiceItemEntry picker;
    picker.showModal(window);
    if (picker.accepted == 1)
        appendPickedLine(grid, picker);
}

void deleteCurrentLine(vokTable& grid, vokComponent& asker)
{
    // The row number itself is not used; the call only tells whether there is a current row, so
    // that no question is asked when there is nothing to delete.
    int row = 0;
    if (grid.getCurrentRow(row) != 1)
        return;
    if (asker.askQuestion(u"Are you sure you want to delete the selected item?", u"Delete Confirmation", kYesNo) == kYes)
        grid.deleteCurrentRow();
}

}
