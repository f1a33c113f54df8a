#pragma once

// The daily and monthly summary of the station: seven sections (fuel reconciliation, items,
// departments, sales tax, paid-outs, assets, account sales), each computed from the day tables
// of the period into a plain record of columns, rows of texts and column totals, which the
// summary dialogs put on their collapsible grid and print. A month reads each table once.

#include "framework/Status.h"
#include "framework/vokString.h"
#include "station/FuelReconciliation.h"
#include "station/NameTables.h"

#include <vector>

class vokCollapsableGrid;

// Daily: the one day, first == last. Monthly: the month's first and last day.
struct SummaryPeriod {
    vokString first;
    vokString last;
    int daily { 1 };
};

SummaryPeriod dailySummaryPeriod(const vokString& day);
SummaryPeriod monthlySummaryPeriod(int year, int month);

struct SummaryColumn {
    vokString name;
    int width { 0 }; // in characters; 0 is a hidden key column
    int alignment { 0 };
    int numeric { 0 };
    int keepsTotal { 0 };
};

struct SummarySection {
    vokString title;
    std::vector<SummaryColumn> columns;
    std::vector<std::vector<vokString>> rows; // cells in column order
    std::vector<double> totals; // per column: the sum of its cells where it keeps a total

    int columnIndex(const char16_t* name) const;
    vokString cell(int row, const char16_t* column) const;
    double total(const char16_t* column) const;
};

struct SummaryReport {
    vokString title;
    std::vector<SummarySection> sections;
};

// Each answers a failure with the database's error text when one of its queries failed; a failed
// section is not one to show.
[[nodiscard]] Status computeFuelReconSection(const SummaryPeriod& period, SummarySection& section);
[[nodiscard]] Status computeItemsSection(const SummaryPeriod& period, SummarySection& section);
[[nodiscard]] Status computeDepartmentSection(const SummaryPeriod& period, SummarySection& section);
[[nodiscard]] Status computeSalesTaxSection(const SummaryPeriod& period, SummarySection& section);
[[nodiscard]] Status computePaidoutsSection(const SummaryPeriod& period, SummarySection& section);
[[nodiscard]] Status computeAssetsSection(const SummaryPeriod& period, SummarySection& section);
[[nodiscard]] Status computeAccountSalesSection(const SummaryPeriod& period, SummarySection& section);

// All seven in their order, under the grid title of the period. Sections whose queries failed
// are left out; the answer is then the first failure.
[[nodiscard]] Status computeSummaryReport(const SummaryPeriod& period, SummaryReport& report);

// A run of summaries, one period after another (the days of a year, say): the name tables and
// the grade setup are read at the first summary and kept for the rest of the run, so that the
// run reads them once. Each summary is the one computeSummaryReport gives.
class SummaryReportRun {
public:
    [[nodiscard]] Status compute(const SummaryPeriod& period, SummaryReport& report);

private:
    NameTables m_names;
    FuelGradeSetup m_gradeSetup;
    bool m_gradeSetupRead { false };
};

// Adds the section as one group of the grid: its columns, then its rows; the grid totals them.
void showSummarySection(vokCollapsableGrid& grid, const SummarySection& section);
