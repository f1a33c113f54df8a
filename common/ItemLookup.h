#pragma once

// Reading one product into an INVENTORYINFO, moving its stock count and totalling its movements,
// on the application database. A product whose isActive is "N" counts as absent.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <map>

class INVENTORYINFO;
enum class RowLookup;

// 1 when the active product of that number was loaded, else 0 with the record untouched. The
// record's item number is the text as passed; its tax rate is that of its tax code.
int loadInventoryItem(vokString number, INVENTORYINFO& record);
// The same, telling a product that is not there from one that could not be looked up.
[[nodiscard]] RowLookup findInventoryItem(const vokString& number, INVENTORYINFO& record);
// The same by scan code; the code "SHIPPING" (any case) finds nothing without reading the table.
int loadInventoryItemByScanCode(vokString scanCode, INVENTORYINFO& record);
// The same, telling a product that is not there from one that could not be looked up.
[[nodiscard]] RowLookup findInventoryItemByScanCode(const vokString& scanCode, INVENTORYINFO& record);

// Adds the quantity (negative: takes it away) to the product's stock count, or, for a package,
// the member quantity times the quantity to each active member's count; a count is written
// rounded to a whole number, halves away from zero. Each count is read and written under the
// row's lock, so that two programs adjusting one product keep both changes. 1 when every count
// was written; 0 when the product is missing, a member could not be looked up or a count could
// not be written (the counts that could be are kept).
int adjustItemStock(vokString number, int quantity);

// Writes the cost and its date (YYYYMMDD) unless the stored last cost date is later; 1 also when
// it keeps the later cost, 0 when the product is missing or the write failed.
int updateItemLastCost(vokString number, vokString cost, vokString date);

// Movement totals of a product: quantities received or bought in the store, returned, and sold
// (invoices, layaways, store sales): the exact sum of the rows' quantities, fractions included.
void getItemPurchasedQuantity(vokString number, double& total);
void getItemReturnedQuantity(vokString number, double& total);
void getItemSoldQuantity(vokString number, double& total);
// The same, answering ok with the total, or the database's failure when a movement table cannot
// be read (the plain forms above then count that table as 0 and log the failure), the total then
// without that table. No rows is a total of 0.
[[nodiscard]] Status readItemPurchasedQuantity(const vokString& number, double& total);
[[nodiscard]] Status readItemReturnedQuantity(const vokString& number, double& total);
[[nodiscard]] Status readItemSoldQuantity(const vokString& number, double& total);

// The movement totals of every product at once, by the whole number its number reads as (the
// number the totals above compare): ok, or the database's failure and no totals when a movement
// table cannot be read. A product without rows has no entry.
struct ItemMovementTotals {
    double purchased { 0 };
    double returned { 0 };
    double sold { 0 };
};
[[nodiscard]] Status getItemMovementTotals(std::map<int, ItemMovementTotals>& totals);
