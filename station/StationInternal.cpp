/*
 * Gives the station's screens one way to write grid rows, read a day's list, dress labels and
 * buttons, and run the invoice choosers. Most of the functions work on the widgets, grid or
 * recordset they are handed and keep no state between calls. Grid edits are first set on the
 * current row and reach the database only through the grid's saveChanges. The functions that take
 * a dialog show the error box themselves, while the others just return the outcome, so their
 * callers must report it.
 */
#include "station/StationInternal.h"

#include "common/DatabaseErrorText.h"
#include "common/SUPPLIERINFO.h"
#include "common/Shared_ChoiceList.h"
#include "framework/vokApplication.h"
#include "framework/vokColor.h"
#include "framework/vokComponent.h"
#include "framework/vokDialog.h"
#include "framework/vokTablePanel.h"
#include "reports/vokGridBase.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"

bool deleteEveryRow(ScopedRecordset& rows)
{
    // A successful trim is not taken as proof: the rows are counted again, and one row left makes
    // the result false. The && chain stops at the first failing step, so the count is not read
    // after a failed trim.
    int left = 0;
    return rows.trimToSize(0) && rows.rowCount(left) && left == 0;
}

bool isFlagSet(const vokString& text)
{
    return text.equals(u"Y");
}

vokString flagText(int flag)
{
    return flag ? vokString(u"Y") : vokString(u"N");
}

void setUpButton(vokButton& button, const vokString& text, int commandId, const char16_t* imageFile,
    vokActionHandler* handler)
{
    button.setText(text);
    button.setCommandId(commandId);
    button.setActionHandler(handler);
    button.setImage(theApplication.getImagesDirectory() + vokString(imageFile), 0);
}

void addGridColumn(vokTable& grid, const vokString& field, const vokString& title, int width, int alignment,
    int editable, int type, int scratchWidth)
{
    grid.addColumn(field, title, width, alignment, editable, type, u"Arial", 9, 0, vokColor::white(),
        vokColor::black(), 1, 0, 0, 0, 0, vokString(), vokString(), scratchWidth);
}

namespace {

void showSaveError(vokDialog& dialog)
{
    dialog.showError(failureText(u"Error saving the changes to the database.", databaseError()),
        u"Database Error", 0);
}

}

int saveGridChanges(vokDialog& dialog, vokGridBase& grid)
{
    if (grid.saveChanges())
        return 1;
    showSaveError(dialog);
    return 0;
}

int setCurrentRowValues(vokDialog& dialog, vokGridBase& grid, const CellValues& values)
{
    // Nothing undoes the cells set before a failing one: if the second of three fails, the first
    // stays set and the third is not tried. Nothing is written here; saveGridChanges does that.
    for (const auto& [field, value] : values) {
        if (!grid.setCurrentRowValue(field, value)) {
            showSaveError(dialog);
            return 0;
        }
    }
    return 1;
}

bool writeCurrentRow(vokGridBase& grid, const CellValues& values)
{
    for (const auto& [field, value] : values) {
        if (!grid.setCurrentRowValue(field, value))
            return false;
    }
    // With no values the loop is skipped and the changes already pending in the grid are written.
    return grid.saveChanges() == 1;
}

vokString cellText(const CellValues& cells, const vokString& column)
{
    // The first match wins when a column occurs twice. A missing column and an empty cell both
    // give empty text, so a caller cannot tell them apart.
    for (const auto& [field, value] : cells) {
        if (field.equals(column))
            return value;
    }
    return vokString();
}

namespace {

const vokColor kEditorTitleColor(53, 102, 158);
const vokColor kComputedColor(255, 0, 0);
constexpr int kRightAligned = 2;

}

void setUpEditorTitle(vokLabel& title, const vokString& text)
{
    // The title takes the date label's alignment, font and colour, so a change there alters both;
    // only the underline is its own.
    setUpEditorDateLabel(title);
    title.setText(text);
    title.setUnderline(1);
}

void setUpEditorDateLabel(vokLabel& date)
{
    date.setAlignment(kRightAligned);
    date.setFont(getApplicationFontName(), 14, 1, 0);
    date.setTextColor(kEditorTitleColor);
}

void setUpComputedCaption(vokLabel& caption)
{
    caption.setTextColor(kComputedColor);
}

void setUpCaption(vokLabel& caption, const vokString& text, int alignment)
{
    caption.setText(text);
    caption.setAlignment(alignment);
}

void layOutEditorDialog(vokDialog& dialog, vokTablePanel& panel, vokButton& done, int width, int height)
{
    dialog.setSize(width, height);
    setUpButton(done, u"LBL_Done", 2, u"\\button_close.gif", &dialog);
    vokTablePanel* pane = dialog.getContentPane();
    // Without a content pane the size and the button are already set, but neither the panel nor
    // Done is placed.
    if (!pane)
        return;
    pane->setInsets(20, 20, 20, 20);
    for (int columnWidth : { vokTablePanel::kFillSize, 100, 2, 100 })
        pane->addColumn(columnWidth);
    for (int rowHeight : { vokTablePanel::kFillSize, 10, 25 })
        pane->addRow(rowHeight);
    // The panel spans all four columns of the filling row. Done sits in column 3, row 2, a cell
    // 100 wide and 25 high, below the 10-high gap row.
    pane->add(&panel, 0, 0, 4, 1, 0);
    pane->add(&done, 3, 2, 1, 1, 0);
}

void openDayList(vokTable& list, const char16_t* table, const vokString& date)
{
    list.closeData();
    list.setPaintEnabled(0);
    list.deleteAllRows();
    // The list is reused for other dates, so the old date filter must go before the new one is
    // added.
    list.clearFilters();
    list.addFilter(u"sdate", u"=", date, 0, 0);
    list.openTable(table, 0);
    list.setPaintEnabled(1);
}

ListDeletion deleteListRow(vokComponent& asker, vokGridBase& list)
{
    constexpr int kYesNoQuestion = 5;
    constexpr int kYes = 1;
    if (asker.askQuestion(u"Delete selected item?", u"Confirm deletion", kYesNoQuestion) != kYes)
        return ListDeletion::NotDone;
    // A refused delete returns before saveChanges, so NotDone means this call wrote nothing.
    if (!list.deleteCurrentRow())
        return ListDeletion::NotDone;
    return list.saveChanges() ? ListDeletion::Deleted : ListDeletion::Failed;
}

int chooseStationInvoice(vokWindow* parent, const char16_t* table, vokString& invoiceNo)
{
    constexpr int kTextColumn = 1;
    constexpr int kChoiceColumn = 2;
    Shared_ChoiceList chooser;
    chooser.setTitle(u"LBL_Please_select_an_invoice");
    chooser.setTableName(table);
    chooser.addGridColumn(u"identityinvoiceno", u"Invoice No.", 100, kTextColumn);
    chooser.addGridColumn(u"supplier_invoiceno", u"Supplier\nInvoice Number", 100, kTextColumn);
    chooser.addGridColumn(u"identitysupplierno", u"Vendor", 200, kChoiceColumn);
    // The column holds the supplier number; the lookup shows suppliername in its place.
    chooser.setGridColumnLookup(u"identitysupplierno", u"suppliers", u"identitysupplierno", u"suppliername", 1);
    chooser.setKeyColumn(u"identityinvoiceno");
    return chooser.choose(parent, invoiceNo);
}

int chooseInvoiceVendor(vokDialog& dialog, SUPPLIERINFO& supplier)
{
    Shared_ChoiceList chooser;
    chooser.setTitle(u"Please select the vendor from whom this purchase was made");
    if (chooser.chooseSupplier(&dialog, supplier))
        return 1;
    dialog.showError(u"You must select a vendor before you can save this new invoice!", u"No vendor selected!", 0);
    return 0;
}
