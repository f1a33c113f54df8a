#pragma once

// What the item entry dialog reads: the active products its grid lists, the active stock
// categories its filter offers, the active product of a barcode, and the rate of the product's
// tax code.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <vector>

class vokDatabase;
class vokGridBase;

// Opens in the grid the active products, of the stock category of that number unless it is empty.
[[nodiscard]] Status openItemEntryProducts(vokGridBase& grid, const vokString& category);

struct ItemEntryChoice {
    vokString text;
    vokString value;
};

// The active stock categories in the table's order; none, and the failure, when the table cannot
// be read.
[[nodiscard]] Status readItemEntryCategories(vokDatabase* database, std::vector<ItemEntryChoice>& categories);

struct ItemEntryProduct {
    vokString itemNumber;
    vokString departmentNo;
    vokString categoryNo;
    int isService { 0 };
    vokString description;
    vokString taxCode;
};

// The active product of the barcode, with found true; found false when no active product has it.
[[nodiscard]] Status readItemEntryProduct(vokDatabase* database, const vokString& sku, ItemEntryProduct& product, bool& found);

// The taxpercent of the first active row of the tax code, with found true; found false, with
// percent untouched, when there is none.
[[nodiscard]] Status readItemEntryTaxPercent(vokDatabase* database, const vokString& taxCode, vokString& percent, bool& found);
