#pragma once

// What the item entry dialog reads: the active stock categories its filter offers, the active
// product of a barcode, and the rate of the product's tax code.

#include "framework/vokString.h"

#include <vector>

class vokDatabase;

struct ItemEntryChoice {
    vokString text;
    vokString value;
};

// The active stock categories in the table's order; none when the table cannot be read.
void readItemEntryCategories(vokDatabase* database, std::vector<ItemEntryChoice>& categories);

struct ItemEntryProduct {
    vokString itemNumber;
    vokString departmentNo;
    vokString categoryNo;
    int isService { 0 };
    vokString description;
    vokString taxCode;
};

enum class ItemEntryRead {
    Found,
    Missing, // no active product has the barcode
    Unread, // the products cannot be read; the reason in error
    NoRecordset, // no recordset could be made
};
[[nodiscard]] ItemEntryRead readItemEntryProduct(
    vokDatabase* database, const vokString& sku, ItemEntryProduct& product, vokString& error);

// The taxpercent of the first active row of the tax code; false, with percent untouched, when
// there is none or it cannot be read.
[[nodiscard]] bool readItemEntryTaxPercent(vokDatabase* database, const vokString& taxCode, vokString& percent);
