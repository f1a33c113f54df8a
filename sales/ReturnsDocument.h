#pragma once

// Customer returns: a returns_header row and one returns row per line under one number drawn
// from "IDENTITYINVOICENO" (the counter of the sales invoices). A saved return puts its whole
// quantities back into stock; a re-save first takes out what the stored lines had put back, and a
// void takes it out for good. Each save and void is one unit of writes (see DocumentSave): all of
// it or none. The returns screen fills these records from its grid and shows what they answer.

#include "framework/Status.h"
#include "framework/vokString.h"
#include "sales/DocumentLines.h"

#include <vector>

// One line of a return, the grid's texts as the row rule left them.
struct ReturnLine {
    vokString itemNumber; // identityitemno
    vokString sku; // scancode
    vokString description; // itemdescription
    vokString quantity; // the units returned, as typed; the whole part moves stock
    vokString price; // unitprice
    vokString taxRate; // taxrate, in percent
    vokString discountPercent;
    vokString discountAmount;
};

struct ReturnDocument {
    vokString number; // empty until the return is first saved
    vokString customerNumber;
    vokString employeeNumber; // of the user who saved it last
    vokString date; // YYYYMMDD, the day of the last save
    std::vector<ReturnLine> lines;
};

// The customer of a return as its screen shows it; empty texts when the customer is not there.
struct ReturnCustomer {
    vokString name; // customername
    vokString balance; // customerbalance, as stored
    vokString paymentTerm; // paymentterm
};

// What a sale's line gives a returned line of the same scan code.
struct ReceiptLine {
    vokString price; // unitprice
    vokString taxRate;
    vokString taxAmount;
    vokString discountAmount;
    vokString discountPercent;
};

// The document sums and every row's amounts, by the on-screen row rule.
struct ReturnTotals {
    std::vector<RowAmounts> rows;
    double subtotal { 0.0 };
    double tax { 0.0 };
    double discount { 0.0 };
    double total { 0.0 };
};

// The message of a new return that has no line.
inline constexpr char16_t kBlankReturnText[] = u"Invoice does not contain any items.";

// Stores the return: a new one under the next "IDENTITYINVOICENO" number, a stored one under its
// number with its lines rewritten in place (surplus lines deleted); header and lines dated today
// and stamped with the logged-in employee. The stored lines' whole quantities leave stock, the
// new ones' enter it. A new return whose earlier save failed passes the number that save drew in
// pendingNumber and keeps it. Ok with number, date and employee filled in and pendingNumber
// emptied; else a failure telling what failed and why, the database as before (the number drawn
// aside) and the record unchanged.
[[nodiscard]] Status saveReturnDocument(ReturnDocument& document, vokString& pendingNumber);

// The active return of that number with its active lines; 0, with the record untouched, when
// there is no such return or it cannot be read.
int loadReturnDocument(const vokString& number, ReturnDocument& document);

// Marks the return's header and lines inactive and takes the lines' whole quantities out of
// stock again, all of it or none; a failure telling what failed and why.
[[nodiscard]] Status voidReturnDocument(const vokString& number);

// The active customer of that number; 0 with empty texts when there is none or it cannot be read.
int readReturnCustomer(const vokString& customerNumber, ReturnCustomer& customer);

// The first active line of the sale numbered by the receipt (trimmed; compared as numbers) with
// that scan code; 0, with the result untouched, for an empty receipt or when nothing matches.
int lookupReceiptLine(const vokString& receiptNumber, const vokString& scanCode, ReceiptLine& line);

// Applies the row rule to every row and adds the unrounded amounts into the sums.
ReturnTotals computeReturnTotals(const std::vector<RowCells>& rows);
