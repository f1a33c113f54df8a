#pragma once

// The invoice as the invoice screen edits it: one header (a row of invoice_header) and its lines
// (rows of invoice_detail), with the document's number and whether it has been stored yet. The
// manager does all the database work of an invoice; the screen fills it and asks it to load, save
// and void.
//
// A save is one unit of writes (see DocumentSave): the header, every line, the stock the lines
// move, the document's addresses in the customer's address book and the customer's balance worked
// out again are stored together or not at all (a void likewise gives the stock back and works the
// balance out again), and a save that fails leaves the tables and the stock as
// they were, the manager's document as the screen filled it and its reason in lastError(). A new
// invoice draws its number inside that unit, so a save that fails uses none; on a database that
// keeps no transactions the number drawn stays for the next attempt instead, so a retry draws no
// second one.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <vector>

class vokWindow;

// One row of invoice_header. Every text is stored as is; the flag is 1 for "Y".
class INVOICEHEADERINFO {
public:
    vokString identityinvoiceno;
    vokString CreatedDate; // written by the database layer when the row is added
    vokString sdate; // YYYYMMDD
    vokString identityemployeeno;
    vokString identitycustomerno;
    vokString invoiceTotal; // the sum of the line totals, two decimals
    vokString paymentTotal; // the sum of the payments posted to the invoice, two decimals
    vokString identityfobcodeno;
    vokString identityshipcodeno;
    vokString identityshipcompanyno;
    vokString requestedshipdate;
    int shiponrequesteddate { 0 };
    vokString billtoaddressid;
    vokString shiptoaddressid;
};

// An address of the document, as its block shows it.
struct InvoiceAddress {
    vokString name;
    vokString street;
    vokString city;
    vokString state;
    vokString zipcode;
};

// One row of invoice_detail.
class INVOICEDETAILINFO {
public:
    vokString identityitemno;
    vokString scancode; // "SHIPPING" on the shipping line
    int isService { 0 };
    vokString weight;
    vokString itemdescription;
    vokString shippedby;
    vokString shippedquantity;
    vokString quantity;
    vokString unitprice;
    vokString taxrate; // percent
    vokString taxamount; // two decimals, written by the save
    vokString discountpercent;
    vokString discountamount;
    vokString itemTotal; // two decimals, written by the save
    vokString duedate;
    vokString identitysalestaxno;
    vokString identitycustomerno;
    vokString identityemployeeno;
    vokString sdate; // YYYYMMDD
};

class Shared_InvoiceManager {
public:
    Shared_InvoiceManager();
    virtual ~Shared_InvoiceManager();
    Shared_InvoiceManager(const Shared_InvoiceManager&) = delete;
    Shared_InvoiceManager& operator=(const Shared_InvoiceManager&) = delete;

    // A new, empty document: no number, an empty header, no lines. Always 1.
    int clear();
    // The screen's New: clear. Always 1.
    int newInvoice();
    // Removes every line; the number, the flag and the header stay.
    void clearLines();

    // The header fields the screen edits; the number, CreatedDate, invoiceTotal and paymentTotal
    // stay as they are.
    void setHeader(const vokString& sdate, const vokString& identityemployeeno, const vokString& identitycustomerno,
        const vokString& identityfobcodeno, const vokString& identityshipcodeno, const vokString& identityshipcompanyno,
        const vokString& requestedshipdate, int shiponrequesteddate, const vokString& billtoaddressid,
        const vokString& shiptoaddressid);
    // A copy of the header. Always 1.
    int getHeader(INVOICEHEADERINFO& header);

    // Appends a line; its tax amount and total stay empty until the save. An employee number that
    // is no number above 0 is replaced by the logged-in employee's.
    void addLine(const vokString& identityitemno, const vokString& scancode, int isService, const vokString& weight,
        const vokString& itemdescription, const vokString& shippedby, const vokString& shippedquantity,
        const vokString& quantity, const vokString& unitprice, const vokString& taxrate,
        const vokString& discountpercent, const vokString& discountamount, const vokString& duedate,
        const vokString& identitysalestaxno, const vokString& identitycustomerno, const vokString& identityemployeeno,
        const vokString& sdate);
    // Empties the vector and appends a copy of every line, in order, without its stored tax amount
    // and total (the screen works them out again). Always 1.
    int getLines(std::vector<INVOICEDETAILINFO>& lines);

    // The active invoice of that number with its active lines: 1, the document stored; 0 when it
    // cannot be read or is not there (voided), the document then new and empty.
    int load(const vokString& number);
    // Stores the document (a new one under the next "IDENTITYINVOICENO" number), keeps its
    // addresses, gives the stock of the lines stored before back and takes that of the lines now
    // stored out, and works out the balance of the header's customer again (one no longer active
    // has none kept), all as one unit. 1 saved; 0 with the database as before and the reason in
    // lastError().
    int save();
    // Voids the stored document: its lines and header inactive, their stock given back and the
    // customer's balance worked out again, all or none. 1 voided, the manager then holding a new
    // document; 0 with the document kept (a new document is never voided).
    int voidInvoice();

    // The addresses of the screen's bill-to and ship-to blocks, which a save keeps in the
    // customer's address book (an address without a street is not kept). A new document has none.
    void setAddresses(const InvoiceAddress& billTo, const InvoiceAddress& shipTo);

    // Why the last save or void failed: the database's error text at the failure; empty after a
    // success.
    vokString lastError() const { return m_failure.text(); }

    vokString invoiceNumber; // empty until stored
    int isNewInvoice { 1 };
    INVOICEHEADERINFO header;
    std::vector<INVOICEDETAILINFO> lines; // in the order of the screen's grid

private:
    // The unit of save().
    Status writeDocument();

    InvoiceAddress m_billTo;
    InvoiceAddress m_shipTo;
    vokString m_pendingNumber; // drawn by a failed save that could not take it back, kept for the next
    Status m_failure; // of the last save or void
};

// The sums of the invoice's active lines by the stored-line rule, unrounded: 1 when it has at
// least one active line; 0 with every sum 0 otherwise (also when the lines cannot be read).
int sumInvoiceLines(vokString& number, double& gross, double& tax, double& discount, double& total);
// The sum of the invoice's active payments: 1 when it has at least one; 0 with 0 otherwise.
int sumInvoicePayments(vokString& number, double& amount);
// Marks the invoice's active lines and its header inactive and gives the lines' whole quantities
// back to stock, as one unit: 1 when done, 0 with nothing changed.
int voidInvoiceRows(vokString& number);

// Rewrites invoiceTotal and paymentTotal of every active invoice from its active lines and
// payments, as one unit: ok when written (also when there is no invoice), with the number of
// active invoices rewritten in invoices; else the failure, nothing changed.
[[nodiscard]] Status rebuildInvoiceTotalsRows(int& invoices);
// The "Rebuild Data" command: the rebuild, then "Data Rebuilding Completed!" when it was written,
// or the database's error when it was not, in a box owned by the window given.
void rebuildInvoiceTotals(vokWindow* owner);
