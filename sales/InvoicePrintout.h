#pragma once

// The invoice form: its header lines (number, print date, the company's block beside the
// customer's) and its total lines, worked out from what the invoice screen shows and from the
// company profile. The screen hands the result to the report preview.

#include "framework/vokColor.h"
#include "framework/vokString.h"

#include <vector>

class COMPANYPROFILE;

// What the screen shows of the invoice to print.
struct InvoicePrintSource {
    vokString invoiceNumber;
    vokString printDate; // in display form
    vokString customerName;
    vokString street; // of the bill-to block
    vokString city;
    vokString state;
    vokString zipcode;
    vokString orderTotal; // the stored totals of the header block
    vokString paidTotal;
    double subtotal { 0.0 }; // the screen's sums
    double taxTotal { 0.0 };
    double discountTotal { 0.0 };
};

struct InvoicePrintout {
    struct Line {
        int size { 10 };
        vokString leftText;
        vokString rightText;
        vokColor color;
    };

    std::vector<Line> headerLines; // top down
    std::vector<Line> totalLines; // in the order they are added: stacked from the bottom up
};

// The face every line of the form is given.
extern const char16_t kInvoiceFace[];
extern const char16_t kInvoiceReportTitle[];

InvoicePrintout computeInvoicePrintout(const InvoicePrintSource& source, const COMPANYPROFILE& company);
