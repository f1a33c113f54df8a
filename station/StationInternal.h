#pragma once

// What the station's screens and computations share inside this library (their recordsets are
// the framework's ScopedRecordset, the writes of one document one DocumentSave): the reuse of a
// date's or an invoice's rows, the save error box, the flag texts, the set-up of buttons
// and grid columns, the look and the lists of the day-closing editors, and the choosers of the
// purchase invoice screens.

#include "common/DocumentSave.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokString.h"

#include <utility>
#include <vector>

class SUPPLIERINFO;
class vokActionHandler;
class vokButton;
class vokComponent;
class vokDialog;
class vokGridBase;
class vokLabel;
class vokTable;
class vokTablePanel;
class vokWindow;

// No transaction: every database call of the station passes this id.
constexpr int kNoTransaction = -1;

// Reuses the rows that the open recordset holds, in the order delivered, for count lines: rows
// are added, or the surplus marked deleted, until there is one per line; then write(line) sets
// the columns of each line on its row, the first line on the first row. The caller updates.
// False when a step fails.
template <class Write>
[[nodiscard]] bool stageRows(ScopedRecordset& rows, int count, Write write)
{
    int stored = 0;
    if (!rows.rowCount(stored))
        return false;
    for (int row = stored; row < count; ++row) {
        if (!rows.addRow())
            return false;
    }
    if (count < stored && !rows.trimToSize(count))
        return false;
    if (count == 0)
        return true;
    if (!rows.moveFirst())
        return false;
    for (int line = 0; line < count; ++line) {
        if (!write(line))
            return false;
        // The last row has no next one.
        if (line + 1 < count && !rows.moveNext())
            return false;
    }
    return true;
}

// Marks every row of the open recordset deleted and makes sure none is left; the caller updates.
[[nodiscard]] bool deleteEveryRow(ScopedRecordset& rows);

// The width of supplier_invoiceno in both purchase invoice tables.
constexpr int kSupplierInvoiceNoWidth = 30;

// Flag columns: "Y" (ignoring case) is set, anything else is clear; writers store "Y" or "N".
bool isFlagSet(const vokString& text);
vokString flagText(int flag);

// A button with its text, command id, action handler and an image from the images folder.
void setUpButton(vokButton& button, const vokString& text, int commandId, const char16_t* imageFile,
    vokActionHandler* handler);

// The characters a day grid's figure cell keeps of what is typed: more than any figure the
// checks take, so that a longer entry reaches them whole instead of cut to the cell.
constexpr int kTypedFigureWidth = 40;

// A visible grid column with the settings the station's grids share; scratchWidth is the
// characters a scratch-table grid keeps of the column.
void addGridColumn(vokTable& grid, const vokString& field, const vokString& title, int width, int alignment,
    int editable, int type, int scratchWidth);

// The OK of the station's setup lists: writes the grid's changes when it has any, then sets the
// result flag and closes the dialog. A failed write shows the database's error and leaves the
// dialog open with the changes still in its grid. 1 when the dialog closed.
int saveGridAndClose(vokDialog& dialog, vokGridBase& grid, int& resultFlag);

// Writes a bound grid's changes; a failed write shows the database's error over the dialog and
// the changes stay in the grid. 1 when written.
int saveGridChanges(vokDialog& dialog, vokGridBase& grid);

// Sets cells of a bound grid's current row in order. A set that fails (the database could not
// stage it) shows the database's error over the dialog and stops; 1 when every cell was set.
using CellValues = std::vector<std::pair<vokString, vokString>>;
int setCurrentRowValues(vokDialog& dialog, vokGridBase& grid, const CellValues& values);

// The day-closing editors (grade prices, paid-outs, price adjustments) share their look: an
// underlined title and a date label at the top, red captions over the computed figures, and a
// dialog of fixed size that holds the editor's panel with Done (command 2) at the bottom right.
void setUpEditorTitle(vokLabel& title, const vokString& text);
void setUpEditorDateLabel(vokLabel& date);
void setUpComputedCaption(vokLabel& caption);
void setUpCaption(vokLabel& caption, const vokString& text, int alignment);
void layOutEditorDialog(vokDialog& dialog, vokTablePanel& panel, vokButton& done, int width, int height);

// An editor's list: the date's rows of its table as the database holds them, read with painting
// off.
void openDayList(vokTable& list, const char16_t* table, const vokString& date);

// Deletes the list's current row once the asker's "Delete selected item?" is answered Yes, and
// writes the deletion at once. The caller reads the list again after either outcome but
// NotDone: the SQL back end's recordset keeps a deleted row where the list looks for the rows
// after it, and a failed write leaves a row on screen that is gone from the list's recordset.
enum class ListDeletion {
    NotDone, // not confirmed, or no row is current
    Deleted,
    Failed, // the database's error tells why
};
ListDeletion deleteListRow(vokComponent& asker, vokGridBase& list);

// Sets cells of a bound grid's current row in order and writes the grid's changes; false when a
// step fails (what was not written stays pending in the grid's recordset).
[[nodiscard]] bool writeCurrentRow(vokGridBase& grid, const CellValues& values);

// The choosers of the purchase invoice screens. An invoice of the table, listed by its number,
// the supplier's invoice number and the vendor's name: 1 with the chosen number. The vendor of
// a new invoice: without one the dialog says that a vendor must be chosen, and 0.
int chooseStationInvoice(vokWindow* parent, const char16_t* table, vokString& invoiceNo);
int chooseInvoiceVendor(vokDialog& dialog, SUPPLIERINFO& supplier);

// The layout that the station's setup lists share: the grid over the whole pane, and below it
// Add (command 3) and Modify (4) at the left, OK (1) and Cancel (2) at the right, reporting to
// the handler.
void layOutSetupList(vokTablePanel& pane, vokTable& grid, vokButton& add, vokButton& modify, vokButton& ok,
    vokButton& cancel, vokActionHandler* handler);
