#pragma once

// A fixed business report as plain data: its title, its own header lines, its columns with the
// width of each scratch field, its rows of texts in column order and its total lines. The report
// functions compute one from the database and show it with showFixedReport, which puts the rows
// in a scratch recordset and runs the report preview over the caller's window.
//
// Every header line is drawn in bold "Courier New" and every total line in the application's
// font at size 10, both texts in the report grey. A report whose database query fails is not
// shown: its caller shows the database's error instead of an empty report with totals of 0.00.

#include "framework/Forward.h"
#include "framework/Status.h"
#include "framework/vokString.h"

#include <vector>

constexpr int kReportLeft = 0;
constexpr int kReportRight = 2;
constexpr int kReportCentred = 4;

struct FixedReportLine {
    int size { 10 };
    vokString leftText;
    vokString rightText;
};

struct FixedReportColumn {
    const char16_t* field;
    const char16_t* title; // a line feed starts a second title line
    int weight;
    int alignment;
    int fieldWidth; // characters the scratch field keeps of a value
};

struct FixedReport {
    vokString title;
    std::vector<FixedReportLine> lines; // below the title line and the spacer line
    std::vector<FixedReportColumn> columns;
    std::vector<std::vector<vokString>> rows; // one text per column
    std::vector<FixedReportLine> totals;

    // The index of the column of that field; -1 when there is none.
    int columnIndex(const char16_t* field) const;
    // A row's text of the field as the report shows it, cut to the field's width; empty for a
    // row or field out of range.
    vokString cell(int row, const char16_t* field) const;
    // Appends a row of empty texts and answers it.
    std::vector<vokString>& addRow();
    void set(std::vector<vokString>& row, const char16_t* field, const vokString& text) const;
};

// Shows the report modally over the parent (the main window when null): 1 once the preview was
// closed; 0 when its rows could not be put into the scratch folder, after a box that says so.
int showFixedReport(vokWindow* parent, const FixedReport& report);

// Shows the report when it was computed, else the failure's text; nothing else is shown.
void showComputedReport(vokWindow* parent, const Status& computed, const FixedReport& report);

// A sum of quantities as the reports write it: a whole number without decimals, any other with up
// to three, never "-0".
vokString reportQuantity(double value);

// The word at the index of the text with the blanks in front of it; empty at the end of the text
// and at a line break. A caller that adds the result's length to the index lands on the blank or
// line break that ended the word.
vokString getWordAt(const vokString& text, int index);

// The number of the customer picked in the customer search over the parent; empty when none.
vokString chooseCustomerNumber(vokWindow* parent);

// "Customer No: " with the number, "-" and the active customer's name (empty when there is none).
vokString customerLine(const vokString& number);
