#pragma once

// What the station's screens and computations share inside this library (their recordsets are
// the framework's ScopedRecordset, the writes of one document one DocumentSave): the reuse of a
// date's or an invoice's rows, the save error box, the flag texts, the set-up of buttons
// and grid columns, the look and the lists of the day-closing editors, the choosers of the
// purchase invoice screens, and the descriptions of the setup lists and the day-group editors.

#include "common/DocumentSave.h"
#include "common/FieldCheck.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokString.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

class DayGroupEditor;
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

// A column of a grid that a screen describes, as addGridColumn takes it (not editable).
struct StationGridColumn {
    const char16_t* field;
    const char16_t* title;
    int width;
    int alignment;
    int type;
    int scratchWidth;
};

// The description of a station setup list (see StationSetupList).
//
// One run of a list's form over the list: for a new row (row -1, no cells) or for the current
// row (its index and the cells of the form's columns as the grid holds them). The form answers
// true with the cells to set on the row, in order, and false when it was cancelled.
struct SetupFormRun {
    vokDialog& list;
    vokTable& grid;
    int row;
    bool isNew;
    CellValues cells;
};
using SetupForm = bool (*)(SetupFormRun& run);

// The text of a column among the cells; empty when they hold none.
vokString cellText(const CellValues& cells, const vokString& column);

// The number a new row takes from an identity counter into its column, before the form's cells.
// When none can be drawn the warning is shown and the row taken out of the grid again.
struct SetupRowNumber {
    const char16_t* counter;
    const char16_t* column;
    const char16_t* failureText;
    const char16_t* failureCaption;
};

enum class SetupWrites {
    OnOk, // OK writes every change at once, Cancel drops them
    AtOnce, // each accepted change is written when made; OK tries again what failed
};

// The dialog's title and size, the table its grid is bound to, and the grid's title and columns.
struct SetupListDialog {
    const char16_t* title;
    int width;
    int height;
    const char16_t* table;
    const char16_t* gridTitle;
    std::span<const StationGridColumn> columns;
};

// The form, the column a current row must have for Modify to run it, and the cells of the
// current row it starts from.
struct SetupListForm {
    SetupForm run;
    const char16_t* keyColumn;
    std::span<const char16_t* const> columns;
};

struct SetupListDescription {
    SetupListDialog dialog;
    SetupListForm form;
    // A new row takes no number without it.
    std::optional<SetupRowNumber> rowNumber { std::nullopt };
    SetupWrites writes { SetupWrites::OnOk };
};

// Runs a setup list in selection mode over the window: the key of the record chosen there, empty
// for none.
template <class Setup>
vokString keyChosenInSetup(vokWindow* parent)
{
    Setup setup(1);
    setup.showModal(parent);
    vokString key;
    setup.getSelectedKey(key);
    return key;
}

// The description of a day-group editor (see DayGroupEditor).
//
// A cell of the editor's panel and the columns and rows it spans.
struct PanelCell {
    int column;
    int row;
    int columns;
    int rows;
};

// A row height that is the application's form row height.
constexpr int kFormRowHeight = -1;

// The record the rows name, as chosen: its name, its number, and its price (empty for none).
struct DayGroupChoice {
    vokString name;
    vokString number;
    vokString price;
};
// Runs a chooser over the window; false when nothing was chosen.
using DayGroupPicker = bool (*)(vokWindow* parent, DayGroupChoice& choice);

// The field of the chosen record: its caption, where the caption, the field and the date label
// sit, the column the record's number is written to and shown by name from the lookup table in
// the list, the lookup and plus buttons' choosers, and the typed field that takes the record's
// price (-1 for none).
struct DayGroupChooser {
    const char16_t* caption;
    PanelCell captionCell;
    PanelCell fieldCell;
    PanelCell dateCell;
    const char16_t* column;
    const char16_t* lookupTable;
    const char16_t* lookupKey;
    const char16_t* lookupName;
    DayGroupPicker fromList;
    DayGroupPicker fromSetup;
    int priceField;
};

// A figure field and its caption: typed and written to its column, or computed and only shown
// (no column).
struct DayGroupField {
    const char16_t* caption;
    PanelCell captionCell;
    PanelCell fieldCell;
    const char16_t* column;
};

// What Add checks of a typed field once a record is chosen, before anything else: the figure of
// the kind, or without a kind a free text of at most width characters. The field is named so.
struct DayGroupCheck {
    int field;
    const char16_t* name;
    std::optional<FieldKind> kind;
    int width;
};

// What keeps Add from adding the row: the error box's text and caption.
struct DayGroupRefusal {
    const char16_t* text;
    const char16_t* caption;
};
// The chosen record's number and the fields' texts, in field order.
using DayGroupRule = std::optional<DayGroupRefusal> (*)(const vokString& chosen, std::span<const vokString> texts);
// Shows the computed fields' figures from the typed ones; run whenever a typed field changes.
using DayGroupFigures = void (*)(DayGroupEditor& editor);

// A button of the editor: its text and cell.
struct DayGroupButton {
    const char16_t* text;
    PanelCell cell;
};

// The editor's table and title, and the widths of its panel's columns and heights of its rows.
struct DayGroupPanel {
    const char16_t* table;
    const char16_t* title;
    std::span<const int> columnWidths;
    std::span<const int> rowHeights;
};

// The fields, what Add checks of them and what refuses the row, the computed figures (none
// without a function), the typed fields that clear empties in that order, and Add.
struct DayGroupEntry {
    std::span<const DayGroupField> fields;
    std::span<const DayGroupCheck> checks;
    DayGroupRule rule;
    DayGroupFigures figures;
    std::span<const int> clearOrder;
    DayGroupButton add;
};

// The list's title, columns and cell, and the Delete button under it.
struct DayGroupList {
    const char16_t* title;
    std::span<const StationGridColumn> columns;
    PanelCell cell;
    DayGroupButton remove;
};

// The column stamped with the employee number of the user adding a row (none without it), and
// the messages of a failed add and a failed delete.
struct DayGroupWrites {
    const char16_t* employeeColumn;
    const char16_t* saveFailure;
    const char16_t* deleteFailure;
};

struct DayGroupDescription {
    DayGroupPanel panel;
    DayGroupChooser chooser;
    DayGroupEntry entry;
    DayGroupList list;
    DayGroupWrites writes;
};
