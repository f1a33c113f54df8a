#pragma once

// What the products setup form reads and writes beside the product itself: the active product of
// a barcode, the barcodes of every active product, and a new stock category.

#include "common/RowLookup.h"
#include "framework/Status.h"
#include "framework/vokString.h"

#include <vector>

class vokDatabase;

// The active product of that barcode: Found with its number; Missing when there is none; Failed
// when the table cannot be read.
[[nodiscard]] RowLookup findActiveProductBySku(vokDatabase* database, const vokString& sku, vokString& itemNumber);

// The barcodes of every active product, in the table's order; false when the table cannot be
// read or holds none.
[[nodiscard]] bool readActiveProductSkus(vokDatabase* database, std::vector<vokString>& skus);

enum class CategoryAdd {
    Added,
    Exists, // an active stock category of that name is there already
    Unread, // the categories cannot be read
    Failed, // the row or its number could not be written
};
// Adds an active stock category of that name under the next "IDENTITYCATEGORYNO" number, unless
// one of that name is there; outcome tells which. Unread and Failed answer the database's failure.
[[nodiscard]] Status addStockCategory(
    vokDatabase* database, const vokString& name, int separately, vokString& number, CategoryAdd& outcome);
