#pragma once

// The stock moves of a document saved as one unit (see DocumentSave).

#include "common/RowLookup.h"
#include "framework/vokString.h"

// Whether the active product of that number is there; Failed when it could not be looked up.
[[nodiscard]] RowLookup findStockItem(const vokString& itemNumber);

// Moves the quantity of the product's stock (see adjustItemStock). A product that is not (or no
// longer) in the inventory, such as the shipping line's, has no stock to move. False when the
// product could not be looked up or a count could not be written.
[[nodiscard]] bool moveDocumentStock(const vokString& itemNumber, int quantity);

// The whole units a line's quantity text moves (2.5 moves 2), kept clear of the one value whose
// negation overflows, so that the same line can be taken out and given back.
int documentStockQuantity(const vokString& quantity);
