#pragma once

// What the invoice screen's shipping and address blocks read: the entries of their choices
// (ship companies, FOB codes, a company's shipping methods) and a stored address of the owner.

#include "framework/vokString.h"
#include "sales/Shared_InvoiceManager.h"

#include <vector>

class vokDatabase;

struct BlockChoice {
    vokString text;
    vokString number;
};

// Every active row of the table (and, when a filter column is given, whose number there is the
// one given) whose number can be read, in the table's order; none when the table cannot be read.
void readBlockChoices(vokDatabase* database, const vokString& table, const vokString& textColumn,
    const vokString& numberColumn, const vokString& filterColumn, const vokString& filterNumber,
    std::vector<BlockChoice>& choices);

// The active address of that number when it belongs to the owner (its kind, number and type);
// false when there is none or it cannot be read.
[[nodiscard]] bool readOwnedAddress(vokDatabase* database, const vokString& addressNo, const vokString& ownerNo,
    const vokString& kind, const vokString& type, vokString& number, InvoiceAddress& address);
