/*
 * Lets the user choose the printer for reports and the station printer with its port and flags.
 * buildUI lays out one panel for each, fills the choices with the printer names and ports, then
 * has showSavedSettings select what was stored earlier. Save collects the controls into a
 * PrinterSettings, has it checked, turns it into printer records and stores them. The window
 * closes after a successful save or on Cancel; a problem leaves it open with the entries intact.
 */
#include "station/App_PrinterSetup.h"

#include "framework/vokApplication.h"
#include "framework/vokPrinterRecordManager.h"
#include "station/PrinterSettings.h"
#include "station/StationInternal.h"

#include <vector>

namespace {

constexpr int kSaveCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kRightAligned = 2;
constexpr int kSorted = 1;
// Row height within both panels: the report panel's 3 rows take 69, the station panel's 4 take 92.
constexpr int kPanelRow = 23;

// The text is also what gets stored: save reads the selected text into the settings, and
// showSavedSettings selects the port again by that text. Rewording an entry would keep ports
// already saved from being found.
constexpr const char16_t* kPorts[] = { u"COM1", u"COM2", u"COM3", u"COM4", u"LPT1", u"LPT2", u"LPT3", u"LPT4" };

}

App_PrinterSetup::App_PrinterSetup()
{
    setDefaultButton(m_saveButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Printer_Setup");
}

App_PrinterSetup::~App_PrinterSetup() = default;

void App_PrinterSetup::buildUI(WindowEvent&)
{
    setSize(700, 270);
    setCentered(1);
    setTitle(u"LBL_Printer_Setup");
    setUpButton(m_saveButton, u"LBL_Save", kSaveCommand, u"\\button_ok.gif", this);
    setUpButton(m_cancelButton, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif", this);
    m_receiptBox.setText(u"LBL_Is_Receipt_Printer");
    m_activeBox.setText(u"LBL_Is_Active");

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    // Columns 0 to 2 carry the report panel, column 3 is a gap of 10 and columns 4 to 6 carry the
    // station panel. The buttons take columns 5 and 6, under the right-hand panel.
    for (int width : { vokTablePanel::kFillSize, 80, 80, 10, vokTablePanel::kFillSize, 80, 80 })
        pane->addColumn(width);
    for (int height : { vokTablePanel::kFillSize, 15, 25 })
        pane->addRow(height);
    pane->add(&m_reportPanel, 0, 0, 3, 1, 0);
    pane->add(&m_stationPanel, 4, 0, 3, 1, 0);
    pane->add(&m_saveButton, 5, 2, 1, 1, 0);
    pane->add(&m_cancelButton, 6, 2, 1, 1, 0);

    m_reportPanel.setBorders(1);
    m_reportPanel.setTitle(u"Report Printer");
    m_reportPanel.addColumn(100);
    m_reportPanel.addColumn(vokTablePanel::kFillSize);
    for (int row = 0; row < 3; ++row)
        m_reportPanel.addRow(kPanelRow);
    setUpCaption(m_reportPrinterCaption, u"LBL_Printer: ", kRightAligned);
    setUpCaption(m_reportLine1, u"Reports are always printed on", kRightAligned);
    setUpCaption(m_reportLine2, u"standard size paper.", kRightAligned);
    m_reportPanel.add(&m_reportPrinterCaption, 0, 0, 1, 1, 0);
    m_reportPanel.add(&m_reportPrinterChoice, 1, 0, 1, 1, 0);
    // The two lines are one sentence split over rows 1 and 2, each spanning both columns of the
    // panel.
    m_reportPanel.add(&m_reportLine1, 0, 1, 2, 1, 0);
    m_reportPanel.add(&m_reportLine2, 0, 2, 2, 1, 0);

    m_stationPanel.setBorders(1);
    m_stationPanel.setTitle(u"Station Printer");
    m_stationPanel.addColumn(100);
    m_stationPanel.addColumn(vokTablePanel::kFillSize);
    for (int row = 0; row < 4; ++row)
        m_stationPanel.addRow(kPanelRow);
    setUpCaption(m_stationPrinterCaption, u"LBL_Printer: ", kRightAligned);
    m_stationPanel.add(&m_stationPrinterCaption, 0, 0, 1, 1, 0);
    m_stationPanel.add(&m_stationPrinterChoice, 1, 0, 1, 1, 0);
    m_stationPanel.add(&m_receiptBox, 1, 1, 1, 1, 0);
    m_stationPanel.add(&m_activeBox, 1, 2, 1, 1, 0);
    m_stationPanel.add(&m_portChoice, 1, 3, 1, 1, 0);

    std::vector<vokString> names;
    vokApplication::getPrinterNames(names);
    // Both choices offer the same names, so one printer can be picked for both purposes.
    for (const vokString& name : names) {
        m_reportPrinterChoice.addItem(name, name, kSorted);
        m_stationPrinterChoice.addItem(name, name, kSorted);
    }
    for (const char16_t* port : kPorts)
        m_portChoice.addItem(port, port, kSorted);
    // Has to follow the filling of the three choices, since it selects entries by their text.
    showSavedSettings();
}

void App_PrinterSetup::showSavedSettings()
{
    std::vector<vokPrinterRecord> records;
    vokPrinterRecordManager manager;
    // When the records cannot be loaded the dialog opens without a message and with nothing
    // preselected, ready for new settings.
    if (!manager.loadPrinters(records))
        return;
    // In file order: a later record of a type overrides an earlier one.
    for (const vokPrinterRecord& record : records) {
        // Only the name is used for the report printer; the receipt and active flags and the port
        // belong to the station printer. Records of other types are passed over.
        if (record.type == kReportPrinterType) {
            m_reportPrinterChoice.selectText(record.name);
        } else if (record.type == kStationPrinterType) {
            m_stationPrinterChoice.selectText(record.name);
            m_receiptBox.setChecked(record.receipt);
            m_activeBox.setChecked(record.active);
            m_portChoice.selectText(record.port);
        }
    }
}

void App_PrinterSetup::actionPerformed(ActionEvent& event)
{
    // Compares the event's second id with the ids of the buttons themselves, not with the command
    // ids given to them in buildUI.
    if (event.secondId == m_saveButton.getId())
        save();
    else if (event.secondId == m_cancelButton.getId())
        cancel();
}

void App_PrinterSetup::save()
{
    PrinterSettings settings;
    settings.reportPrinter = m_reportPrinterChoice.getSelectedText();
    settings.stationPrinter = m_stationPrinterChoice.getSelectedText();
    settings.receipt = m_receiptBox.isChecked();
    settings.active = m_activeBox.isChecked();
    settings.port = m_portChoice.getSelectedText();
    // The settings are checked before anything is written, so a refused choice leaves the stored
    // records as they were. Both problems return to the open dialog; None goes on to the save.
    switch (checkPrinterSettings(settings)) {
    case PrinterSettingsProblem::NoReportPrinter:
        showError(u"Please select the printer on which the reports are printed.", u"No report printer selected", 0);
        return;
    case PrinterSettingsProblem::NoStationPrinter:
        showError(u"Please select the station printer, or make the printer inactive.", u"No station printer selected", 0);
        return;
    case PrinterSettingsProblem::None:
        break;
    }
    vokPrinterRecordManager manager;
    // On failure the window stays open, so the user can try again without choosing everything
    // anew.
    if (!manager.savePrinters(makePrinterRecords(settings))) {
        showError(u"Error saving printer settings", u"Unknown error", 0);
        return;
    }
    closeWindow();
}

void App_PrinterSetup::cancel()
{
    // Nothing needs undoing: the choices live only in the controls until save writes them.
    closeWindow();
}

bool App_PrinterSetup::holdsUnsavedWork()
{
    return getChanged() != 0;
}
