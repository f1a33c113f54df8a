#pragma once

// Helpers that the inventory screens share: grid columns, the database's error text and the
// purchase line grid of the purchasing screens. Private to inventory/.

#include "common/DatabaseErrorText.h"
#include "framework/vokString.h"
#include "widgets/StockDialogParts.h"

#include <vector>

class vokActionHandler;
class vokButton;
class vokComboBox;
class vokComponent;
class vokTable;
class vokWindow;
class Shared_InvoiceItemEntry;
struct PurchaseLine;

namespace inventory_internal {

constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kCheckColumn = 4;
constexpr int kNumberColumn = 6;
constexpr int kYes = 1;
constexpr int kYesNo = 5;

// A column of a grid: shown or hidden, not editable unless asked.
void addGridColumn(vokTable& grid, const vokString& field, const vokString& title, int width, int alignment,
    int type = kTextColumn, int visible = 1, int editable = 0);

// The database's error texts, as common/ words them.
using ::databaseError;
using ::failureText;

// "Y" for a set flag, "N" otherwise.
vokString flagText(int flag);

// Empties the combo box and adds one entry per active row of the table (filtered further on a
// column when one is given), its text the text column, trimmed when asked, its value the value
// column, in sorted insertion.
enum class Trim {
    No,
    Yes,
};
void fillComboFromTable(vokComboBox& combo, const vokString& table, const vokString& textColumn,
    const vokString& valueColumn, Trim trim, const vokString& filterColumn = vokString(),
    const vokString& filterValue = vokString());

// The purchasing screens' line grid: the shown Sku, Description, Quantity and Unit Price columns
// with the given shares of the width, the hidden columns that travel with each line, and the
// hidden line total the printout reads.
void setUpPurchaseLineGrid(vokTable& grid, const int (&widths)[4]);
// Appends the picker's accepted line as a new row; false when the grid refused the row. A row
// refused, or a value it did not take, leaves the grid's rows damaged (vokGridBase::rowsDamaged),
// which the screens' saves check: callers may ignore the answer.
bool appendPickedLine(vokTable& grid, const Shared_InvoiceItemEntry& picker);
// Appends a stored line, as appendPickedLine does.
bool appendStoredLine(vokTable& grid, const PurchaseLine& line);
// Every row of the grid as a line, in grid order.
std::vector<PurchaseLine> gridLines(vokTable& grid);
// Runs the product picker over the window and appends the line it accepts.
void addPickedLine(vokTable& grid, vokWindow* window);
// Asks, over the component's window, whether to delete the current line and deletes it on Yes.
void deleteCurrentLine(vokTable& grid, vokComponent& asker);

}
