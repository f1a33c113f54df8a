#pragma once

// Storage and arithmetic of layaways: the header row (layaway_header), its lines (layaway) and
// its payments (layaway_payments). The layaway screen fills these records from its grids and
// shows what the functions answer. Saving and voiding are each one unit of writes (header, lines
// and the stock they move, see DocumentSave): all of them or none.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <vector>

// The number that a layaway's lines carry until it is first saved.
inline constexpr char16_t kNewLayawayMarker[] = u"NEWINVOICE";

struct LayawayLine {
    vokString itemNumber; // identityitemno
    vokString sku; // scancode
    vokString weight;
    vokString description; // itemdescription
    vokString date; // sdate, YYYYMMDD, the day the line was entered
    vokString quantity; // as typed
    vokString unitPrice; // as typed
    vokString taxRate; // the product's tax rate in percent
    vokString taxAmount; // two decimals
    vokString itemTotal; // two decimals, less the line's discount
    vokString employeeNumber; // enteredbyemployeeno
};

struct LayawayPayment {
    vokString date; // sdate
    vokString amount;
    vokString type; // paymenttype
    vokString number; // paymentno
    vokString note;
    vokString expirationDate; // paymentexpdate, written only
};

struct LayawayRecord {
    vokString number; // the marker until the layaway is first saved
    vokString customerNumber;
    std::vector<LayawayLine> lines;
    std::vector<LayawayPayment> payments;
};

// One line's amounts from its texts as typed: the tax on the gross before the discount, and the
// total less a discount of the percent.
struct LayawayLineAmounts {
    double discount { 0.0 };
    double tax { 0.0 };
    double total { 0.0 };
    vokString taxText; // two decimals
    vokString totalText; // two decimals
};
LayawayLineAmounts computeLayawayLine(
    const vokString& quantity, const vokString& unitPrice, const vokString& taxRate, const vokString& discountPercent);

// The layaway total (the sum of the lines' values, their discounts taken off as invoices do; see
// layawayLineValue) and the sum of its payments, unrounded.
struct LayawayTotals {
    double total { 0.0 };
    double paid { 0.0 };
};
LayawayTotals computeLayawayTotals(const std::vector<LayawayLine>& lines, const std::vector<LayawayPayment>& payments);

// The stock quantity of a line: the whole part of its quantity text (2.5 moves 2).
int layawayStockQuantity(const vokString& quantity);

// Reads the layaway's active lines and active payments, the customer from its first line; found
// tells whether it has an active line. A failure with the reason when it could not be read. The
// record is changed only when found.
[[nodiscard]] Status readLayaway(const vokString& number, LayawayRecord& layaway, bool& found);

// Stores a new layaway: its number (the one pendingNumber holds from a save that failed, else
// the next "IDENTITYLAYAWAYNO"), one active header dated today with the totals, every line under
// that number, each line's whole quantity taken out of its product's stock, and the customer's
// stored balance worked out again. Ok with the record's number set and pendingNumber emptied;
// else a failure telling what failed and why, the database as before (a drawn number stays in
// pendingNumber for the next try) and the record unchanged.
[[nodiscard]] Status saveNewLayaway(LayawayRecord& layaway, vokString& pendingNumber);

// Marks the stored layaway's first header row and its active lines inactive, gives each line's
// whole quantity back to stock and works the customer's balance out again, all of it or none; its
// payments stay as they are. A failure tells what failed and why.
[[nodiscard]] Status voidStoredLayaway(const vokString& number);

// Stores a payment taken on the layaway screen as an active layaway_payments row of the layaway,
// entered by that employee, then writes the header's paymentTotal and works the customer's balance
// out again, all of it or none. A failure tells what failed and why.
[[nodiscard]] Status postLayawayPayment(const vokString& number, const vokString& customerNumber,
    const LayawayPayment& payment, const vokString& employeeNumber);

// Removes one active payment row of the layaway that holds the payment's values, then writes the
// header's paymentTotal and the customer's balance, all of it or none. A failure telling what
// failed and why when no such row is stored or a write failed.
[[nodiscard]] Status deleteLayawayPayment(const vokString& number, const LayawayPayment& payment);
