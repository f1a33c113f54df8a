#pragma once

// The nine sections of the daily and monthly sales reports, each computed from one table of the
// period into a plain record of columns and rows of texts, which the report dialogs put on their
// collapsible grid:
//
//   sales, purchases, returns, layaways   one row per scan code and unit price, lines added up
//   layaway payments, payments            one row per payment type, amounts added up
//   gift certificates                     one row per certificate
//   credits, refunds                      one row with the period's total, when there is any
//
// A row made from one line shows that line's texts as stored; a row that adds lines up shows the
// sums, each added from the unrounded values and rounded once when the row is written.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <vector>

class vokCollapsableGrid;

// Daily: the one day, first == last. Monthly: YYYYMM01 to YYYYMM31, compared as text.
struct SalesReportPeriod {
    vokString first;
    vokString last;
    int daily { 1 };
};

SalesReportPeriod dailySalesReportPeriod(const vokString& day);
// The month of a YYYYMM text; false, with the period unchanged, for any other length.
bool monthlySalesReportPeriod(const vokString& monthText, SalesReportPeriod& period);

struct SalesReportColumn {
    const char16_t* title;
    int weight { 0 };
    int alignment { 0 }; // 0 left, 2 right, 4 centred
    int numeric { 0 };
};

struct SalesReportSection {
    vokString title;
    std::vector<SalesReportColumn> columns;
    std::vector<std::vector<vokString>> rows; // cells in column order
};

// Each fills the section, or answers a failure with the database's error text when its table
// could not be read; such a section is not one to show.
[[nodiscard]] Status computeSalesSection(const SalesReportPeriod& period, SalesReportSection& section);
[[nodiscard]] Status computePurchasesSection(const SalesReportPeriod& period, SalesReportSection& section);
[[nodiscard]] Status computeReturnsSection(const SalesReportPeriod& period, SalesReportSection& section);
[[nodiscard]] Status computeLayawaysSection(const SalesReportPeriod& period, SalesReportSection& section);
[[nodiscard]] Status computeLayawayPaymentsSection(const SalesReportPeriod& period, SalesReportSection& section);
[[nodiscard]] Status computeGiftCertificatesSection(const SalesReportPeriod& period, SalesReportSection& section);
[[nodiscard]] Status computePaymentsSection(const SalesReportPeriod& period, SalesReportSection& section);
[[nodiscard]] Status computeCreditsSection(const SalesReportPeriod& period, SalesReportSection& section);
[[nodiscard]] Status computeRefundsSection(const SalesReportPeriod& period, SalesReportSection& section);

// The grid titles: "Report for MM/DD/YYYY" and "Sales Report for the month of MM/YYYY" ("Sales
// Report" for a month text shorter than six characters).
vokString dailySalesReportTitle(const vokString& day);
vokString monthlySalesReportTitle(const vokString& monthText);

// Adds the section as one group of the grid: its columns, then its rows.
void showSalesReportSection(vokCollapsableGrid& grid, const SalesReportSection& section);
