#pragma once

// What one inventory item sold and cost: its sales over a period (unit price times quantity of
// its invoice and layaway lines), the cost of a number of sold units priced from its receipts,
// newest first, with any rest at a fallback price, the lowest price one supplier delivered it at,
// and its sales, cost and profit over a period. Only active rows count; dates are YYYYMMDD
// texts, both ends of a period included.

#include "framework/vokString.h"

struct ITEMSALESINFO {
    vokString itemNumber; // identityitemno
    vokString sku; // scancode
    vokString description; // itemdescription
    double soldQuantity { 0.0 }; // the exact sum, fractions included
    double salesAmount { 0.0 };
    double cost { 0.0 };
    double profit { 0.0 };
};

// Each answers 1, or 0 when a table could not be read or an argument is no date or number (the
// database keeps its error); the figures then hold what could be read.
int getItemSales(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate, double& amount,
    double& quantity);
// A quantity of 0 or less costs 0 and reads nothing.
int getItemCostOfSales(const vokString& itemNumber, const vokString& date, double fallbackPrice, double quantity,
    double& cost);
// 999999.0 when the supplier never delivered the item.
int getItemSupplierCost(const vokString& itemNumber, const vokString& supplierNumber, double& price);
// 1 with the record filled when the item's active row was read; 0 otherwise, the record then
// untouched when the item is missing.
int loadItemProfit(const vokString& itemNumber, const vokString& firstDate, const vokString& lastDate, ITEMSALESINFO& row);
