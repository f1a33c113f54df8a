#pragma once

// The stock moves of a document saved as one unit (see DocumentSave): before a move changes a
// product's count, the counts it changes are noted so that the unit's undo puts them back.

#include "framework/vokString.h"

class DocumentSave;

// Notes the stock counts that adjustItemStock changes for the product: its own, or for a package
// those of its active members. A product that is not there moves nothing and needs no note.
[[nodiscard]] bool keepStockCounts(DocumentSave& save, const vokString& itemNumber);

// True when the active product of that number is there.
bool stockItemExists(const vokString& itemNumber);
