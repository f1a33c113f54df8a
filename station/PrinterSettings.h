#pragma once

// The station's two printers as the printer setup stores them in the printers file: the
// report printer (type 10), on which the reports print, and the station printer (type 11) with
// its port and its receipt and active flags.

#include "framework/vokPrinterRecord.h"
#include "framework/vokString.h"

#include <vector>

constexpr int kReportPrinterType = 10;
constexpr int kStationPrinterType = 11;

struct PrinterSettings {
    vokString reportPrinter;
    vokString stationPrinter;
    int receipt { 0 };
    int active { 0 };
    vokString port;
};

enum class PrinterSettingsProblem {
    None,
    NoReportPrinter,
    // An active station printer needs a printer; an inactive one may be saved without.
    NoStationPrinter,
};
PrinterSettingsProblem checkPrinterSettings(const PrinterSettings& settings);

// The records the file gets, in this order: the station printer, then the report printer
// (whose flags are clear).
std::vector<vokPrinterRecord> makePrinterRecords(const PrinterSettings& settings);
