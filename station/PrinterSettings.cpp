/*
 * Checks the two printers' settings for missing names and turns them into records for the printers
 * file.
 */
#include "station/PrinterSettings.h"

PrinterSettingsProblem checkPrinterSettings(const PrinterSettings& settings)
{
    // Checked first, so this is the problem reported when both names are missing.
    if (settings.reportPrinter.length() == 0)
        return PrinterSettingsProblem::NoReportPrinter;
    if (settings.active && settings.stationPrinter.length() == 0)
        return PrinterSettingsProblem::NoStationPrinter;
    return PrinterSettingsProblem::None;
}

std::vector<vokPrinterRecord> makePrinterRecords(const PrinterSettings& settings)
{
    vokPrinterRecord station;
    station.name = settings.stationPrinter;
    // Any nonzero flag is stored as 1.
    station.receipt = settings.receipt ? 1 : 0;
    station.active = settings.active ? 1 : 0;
    station.type = kStationPrinterType;
    station.port = settings.port;
    vokPrinterRecord report;
    report.name = settings.reportPrinter;
    report.type = kReportPrinterType;
    return { station, report };
}
