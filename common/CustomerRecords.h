#pragma once

// Writing a customer (table customers) and the price level texts that the customer form shows
// for the one-character codes the table keeps.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <span>

class CUSTOMERINFO;
class vokDatabase;

// A column of table customers and the record field that holds it.
struct CustomerColumn {
    const char16_t* column;
    vokString CUSTOMERINFO::*field;
};
// Every field of the record with its column, the number first and the balance second.
std::span<const CustomerColumn> customerColumns();

// "1" to "3" give "PRICE LEVEL1" to "PRICE LEVEL3"; every other code gives "NONE".
vokString discountLevelText(const vokString& code);
// "PRICE LEVEL1" to "PRICE LEVEL3" in any case give "1" to "3"; every other text gives "0".
vokString discountLevelCode(const vokString& text);

// Writes the record, whose discountlevel holds its code. A record whose number is not a number
// above 0 is added under the next customer number, with the picture file "cust<number>.bmp"; both
// are put into the record, and its balance is its initial balance. An existing customer keeps its
// number, and its stored balance moves by what the initial balance moved: the balance that
// postings wrote meanwhile is not written over.
// Ok when written; a failure telling what failed and why, the record as it was, otherwise.
[[nodiscard]] Status writeCustomer(vokDatabase* database, CUSTOMERINFO& record);
