#pragma once

// Storage of the purchasing documents: purchase orders (purchase_order_header with its
// purchase_order lines) and received goods (received_inventory). The screens fill these records
// from their grids and show what the functions answer; each save is one unit of writes (see
// DocumentSave): it stores everything or leaves the database as it found it.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <vector>

struct PurchaseLine {
    vokString itemNumber; // identityitemno
    vokString sku; // scancode
    vokString description; // itemdescription
    vokString quantity; // as entered
    vokString price; // unitprice, the cost to the store, as entered
};

struct PurchaseOrderRecord {
    vokString orderNumber; // empty until the order is first saved
    vokString supplierNumber;
    vokString employeeNumber; // of the user who saved it last
    vokString date; // YYYYMMDD, the day of the first save
    std::vector<PurchaseLine> lines;
};

struct ReceiptRecord {
    vokString supplierNumber; // empty when no vendor was chosen
    std::vector<PurchaseLine> lines;
};

// Stores the order: a new one under the next "IDENTITYORDERNO" number, dated today; a stored one
// under its number and date, its lines rewritten in place (surplus lines deleted); the header
// stamped with the logged-in employee; then every line's price becomes its product's last cost
// unless the product has a later one. A new order whose earlier save failed passes the number
// that save drew in pendingNumber and keeps it; a save that draws one leaves it there until it
// succeeds. Ok with the order's number and date filled in and pendingNumber emptied; else a
// failure telling what failed and why, the database as before, and the record unchanged.
[[nodiscard]] Status savePurchaseOrder(PurchaseOrderRecord& order, vokString& pendingNumber);

// The active order of that number with its active lines; 0 when there is no such order.
int loadPurchaseOrder(const vokString& number, PurchaseOrderRecord& order);

// Marks the order's header and lines inactive, all of them or none; a failure tells what failed
// and why.
[[nodiscard]] Status voidPurchaseOrder(const vokString& number);

// Stores one received_inventory row per line, dated today and stamped with the logged-in
// employee, all of them or none; no product's stock count or last cost changes (the stock report
// counts the received rows). A receipt without lines stores nothing and answers ok. A failure
// tells what failed and why, the database as before.
[[nodiscard]] Status saveReceivedInventory(const ReceiptRecord& receipt);
